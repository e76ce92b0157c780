// Reading a picture file on Windows, which takes the path as the program builds it: "\" is the
// separator and names are found whatever their letter case.
#include "PictureFile.h"

#include <windows.h>

#include <algorithm>

namespace {

class Win32FileHandle {
public:
    explicit Win32FileHandle(HANDLE handle) : handle(handle) {}
    Win32FileHandle(const Win32FileHandle&) = delete;
    Win32FileHandle& operator=(const Win32FileHandle&) = delete;
    ~Win32FileHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    HANDLE Get() const { return handle; }
    explicit operator bool() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

} // namespace

std::vector<unsigned char> ReadPictureFile(const std::string& path, std::size_t maxBytes) {
    // Others may read the file meanwhile, but not write it.
    Win32FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A folder does not open this way; a pipe or a device would, but is not a picture.
    if (!file || GetFileType(file.Get()) != FILE_TYPE_DISK)
        throw EFOpenError(path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size))
        throw EFOpenError(path);
    return ReadToEnd(path, static_cast<unsigned long long>(size.QuadPart), maxBytes,
                     [&file](unsigned char* buffer, std::size_t room) {
                         DWORD read = 0;
                         const auto wanted = DWORD(std::min<std::size_t>(room, 1u << 30));
                         if (!ReadFile(file.Get(), buffer, wanted, &read, nullptr))
                             return std::ptrdiff_t(-1);
                         return std::ptrdiff_t(read);
                     });
}
