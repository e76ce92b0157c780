// Reading a picture file on a POSIX system, where "\" is no separator and names tell case apart.
#include "PictureFile.h"

#include "AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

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

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + '/' + name;
}

// The entry of dir whose name equals name ignoring ASCII case; the byte-wise smallest when
// several do, so the same folder always gives the same answer. Only folders qualify when the
// path goes on below the entry.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name,
                                            bool mustBeFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? "." : dir, ec);
    std::optional<std::string> best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!EqualIgnoringAsciiCase(entry, name))
            continue;
        if (mustBeFolder) {
            std::error_code statError;
            if (!it->is_directory(statError))
                continue;
        }
        if (!best || entry < *best)
            best = std::move(entry);
    }
    return best;
}

// The path as the file system sees it: separators mapped and, where the name as written does not
// exist, each missing component replaced by the entry that matches it ignoring ASCII case (an
// exact match wins, then the byte-wise smallest). Components that match nothing are kept as
// written, so the result then names a file that does not exist.
std::string ResolvePictureFilePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    if (native.empty() || Exists(native))
        return native;

    std::vector<std::string> components;
    for (std::size_t start = 0; start <= native.size();) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        if (end > start)
            components.push_back(native.substr(start, end - start));
        start = end + 1;
    }

    std::string resolved = native.front() == '/' ? "/" : "";
    bool found = true;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        const bool last = i + 1 == components.size();
        std::string next = Join(resolved, component);
        // Once a component matched nothing, the rest cannot be looked up; keep it as written.
        if (found && component != "." && component != ".." && !Exists(next)) {
            if (auto match = FindIgnoringCase(resolved, component, !last))
                next = Join(resolved, *match);
            else
                found = false;
        }
        resolved = std::move(next);
    }
    // A trailing separator names a folder; dropping it could turn the path into a file's.
    if (native.back() == '/' && resolved.back() != '/')
        resolved += '/';
    return resolved;
}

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
