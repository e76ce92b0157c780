// C++20 coroutines under one name: the standard header where the library has it, and the older
// experimental one, which emscripten's libc++ still ships instead.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace co = std;
#else
#include <experimental/coroutine>
namespace co = std::experimental;
#endif
