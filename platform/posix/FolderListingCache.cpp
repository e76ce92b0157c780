/*
 * Find stamps the folder, then either searches the listing kept under that stamp or reads the
 * folder afresh. A fresh read puts every name into one NUL-separated buffer, with offsets sorted
 * ignoring case so that a binary search finds a name's run of case variants. A fresh listing is
 * kept only when its stamps have settled and it is small enough, and the least recently used
 * folder makes room. The kept map and the use counter are the only state the lookups share.
 */
#include "FolderListingCache.h"

#include "AsciiCase.h"
#include "PicturePath.h"

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace {

std::int64_t Ns(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Closes the stream when it goes out of scope; copying is deleted so that closedir runs only once.
class Directory {
public:
    explicit Directory(const std::string& path) : dir(::opendir(path.c_str())) {}
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    ~Directory() {
        if (dir)
            ::closedir(dir);
    }
    DIR* Get() const { return dir; }

private:
    DIR* dir;
};

} // namespace

// An empty folder means the working directory, as in Read; a failed stat or an entry that is no
// folder gives nothing.
std::optional<TFolderListingCache::Stamp> TFolderListingCache::StampOf(const std::string& folder) {
    struct stat st;
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    Stamp s;
    s.Device = std::uint64_t(st.st_dev);
    s.Inode = std::uint64_t(st.st_ino);
    s.ModifiedNs = Ns(st.st_mtim);
    s.ChangedNs = Ns(st.st_ctim);
    return s;
}

std::optional<TFolderListingCache::Listing> TFolderListingCache::Read(const std::string& folder) {
    const Directory dir(folder.empty() ? "." : folder);
    if (!dir.Get())
        return std::nullopt;
    Listing listing;
    while (const dirent* entry = ::readdir(dir.Get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // The offset is taken before the append, so it points at the name's first byte: "a" then
        // "bc" give Names "a\0bc\0" and Sorted {0, 2}.
        listing.Sorted.push_back(std::uint32_t(listing.Names.size()));
        listing.Names.append(entry->d_name).push_back('\0');
    }
    // The pointer is taken only after reading ends, because appending may move the buffer.
    const char* names = listing.Names.data();
    std::sort(listing.Sorted.begin(), listing.Sorted.end(),
              [names](std::uint32_t a, std::uint32_t b) {
                  const int byCase = CompareIgnoringAsciiCase(names + a, names + b);
                  // Names equal ignoring case, such as "B" and "b", fall back to strcmp, so "B"
                  // comes first and the first match found is the byte-wise smallest.
                  return byCase != 0 ? byCase < 0 : std::strcmp(names + a, names + b) < 0;
              });
    return listing;
}

std::optional<std::string> TFolderListingCache::Search(const Listing& listing,
                                                       const std::string& folder,
                                                       const std::string& name, bool mustBeFolder) {
    const char* names = listing.Names.data();
    // This is valid because Sorted is ordered by the case-blind comparison first; it lands on the
    // first entry of the matching run.
    auto at =
        std::lower_bound(listing.Sorted.begin(), listing.Sorted.end(), name,
                         [names](std::uint32_t entry, const std::string& wanted) {
                             return CompareIgnoringAsciiCase(names + entry, wanted.c_str()) < 0;
                         });
    // This walks the run in byte-wise order, and the first entry that qualifies wins.
    for (; at != listing.Sorted.end() && CompareIgnoringAsciiCase(names + *at, name.c_str()) == 0;
         ++at) {
        if (mustBeFolder) {
            // Asked afresh each time: a symbolic link can change its target without its folder
            // changing.
            struct stat st;
            if (::stat(JoinPath(folder, names + *at).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                continue;
        }
        return std::string(names + *at);
    }
    return std::nullopt;
}

std::optional<std::string> TFolderListingCache::Find(const std::string& folder,
                                                     const std::string& name, bool mustBeFolder) {
    const std::optional<Stamp> now = StampOf(folder);
    if (!now) {
        // A vanished or replaced folder leaves no listing behind to be matched later.
        kept.erase(folder);
        return std::nullopt;
    }
    if (const auto found = kept.find(folder); found != kept.end()) {
        if (found->second.Taken == *now) {
            found->second.LastUse = ++uses;
            return Search(found->second, folder, name, mustBeFolder);
        }
        // A changed stamp makes the listing stale; it is dropped before the folder is read again.
        kept.erase(found);
    }

    // The file system stamps with the wall clock.
    const auto began = std::chrono::system_clock::now();
    std::optional<Listing> listing = Read(folder);
    // This counts every attempt, including reads that fail.
    ++listings;
    if (!listing)
        return std::nullopt;
    listing->Taken = *now;
    std::optional<std::string> result = Search(*listing, folder, name, mustBeFolder);

    // For example, a start at 100 s with a 3 s settle gives 97'000'000'000, so a folder modified
    // at 98 s is searched but not kept.
    const std::int64_t settled =
        std::chrono::duration_cast<std::chrono::nanoseconds>(began.time_since_epoch() - settle)
            .count();
    if (now->ModifiedNs < settled && now->ChangedNs < settled &&
        listing->Names.size() <= MaxNameBytes) {
        // A linear scan is enough, since the map never holds more than MaxFolders entries.
        if (kept.size() >= MaxFolders)
            kept.erase(std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
                return a.second.LastUse < b.second.LastUse;
            }));
        listing->LastUse = ++uses;
        kept.emplace(folder, std::move(*listing));
    }
    return result;
}
