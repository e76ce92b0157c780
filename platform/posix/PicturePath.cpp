#include "PicturePath.h"

#include "FolderListingCache.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name ignoring ASCII case; the byte-wise smallest when several
// do, so the same folder always gives the same answer. Only folders qualify when the path goes on
// below the entry. The listings are kept between loads: a picture folder can hold many thousands
// of entries, and the program loads a picture every few milliseconds at full speed.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name,
                                            bool mustBeFolder) {
    static TFolderListingCache listings;
    return listings.Find(dir, name, mustBeFolder);
}

} // namespace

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
        std::string next = JoinPath(resolved, component);
        // Once a component matched nothing, the rest cannot be looked up; keep it as written.
        if (found && component != "." && component != ".." && !Exists(next)) {
            if (auto match = FindIgnoringCase(resolved, component, !last))
                next = JoinPath(resolved, *match);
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

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}
