// Reading a picture file on a POSIX system, at the path PicturePath.h resolves.
#include "PictureFile.h"

#include "PicturePath.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    int Get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd;
};

} // namespace

std::vector<unsigned char> ReadPictureFile(const std::string& path, std::size_t maxBytes) {
    const std::string resolved = ResolvePictureFilePath(path);
    // Non-blocking so that a FIFO under a picture's name is refused at once instead of waiting
    // for a writer; it has no effect on the regular files we go on to read.
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd)
        throw EFOpenError(path);
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(path);
    if (st.st_size < 0)
        throw EFOpenError(path);
    return ReadToEnd(path, static_cast<unsigned long long>(st.st_size), maxBytes,
                     [&fd](unsigned char* buffer, std::size_t room) {
                         for (;;) {
                             const ssize_t n = ::read(fd.Get(), buffer, room);
                             if (n >= 0 || errno != EINTR)
                                 return std::ptrdiff_t(n);
                         }
                     });
}
