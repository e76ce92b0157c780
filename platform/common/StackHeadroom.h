// How much of the calling thread's stack is still free. Every command started inside another's
// pause runs on the same stack, so the bound on nesting comes from this, whatever limit the
// system set for the stack.
#pragma once

#include <cstddef>

// The bytes between the deepest address the stack may reach and the caller's frame; a very large
// number where the system sets no limit the program can find.
std::size_t StackHeadroom();

// What one more handler may need at most: a command, a paint with a picture to decode, and an
// error box with the toolkit's text layout, with room to spare. Sanitizers make every frame
// several times larger.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t HandlerStackReserve = std::size_t{1} << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr std::size_t HandlerStackReserve = std::size_t{1} << 20;
#else
inline constexpr std::size_t HandlerStackReserve = std::size_t{256} << 10;
#endif
#else
inline constexpr std::size_t HandlerStackReserve = std::size_t{256} << 10;
#endif
