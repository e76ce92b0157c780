#include "PictureFile.h"

#include <algorithm>

std::vector<unsigned char>
ReadToEnd(const std::string& path, unsigned long long size, std::size_t maxBytes,
          const std::function<std::ptrdiff_t(unsigned char* buffer, std::size_t room)>& read) {
    if (size > maxBytes)
        throw EPictureFileTooLarge(path, maxBytes);
    // One byte past the size given, so a file that grew meanwhile is noticed; never more than one
    // byte past the bound.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                throw EPictureFileTooLarge(path, maxBytes);
            bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const std::ptrdiff_t n = read(bytes.data() + filled, bytes.size() - filled);
        if (n < 0)
            throw EFOpenError(path);
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes)
        throw EPictureFileTooLarge(path, maxBytes);
    bytes.resize(filled);
    return bytes;
}
