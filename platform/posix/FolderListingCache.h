// Looking up a folder entry by name while ignoring ASCII letter case, without listing the folder
// on every lookup: a folder's listing is kept and used again as long as the folder's identity,
// modification time and change time are what they were when it was listed (any entry added,
// removed or renamed changes both times).
//
// A time stamp only moves on with the file system's clock tick, which is much coarser than its
// nanosecond field suggests (a few ms on Linux; 2 s on FAT), so two changes within one tick leave
// the same stamp. A listing is therefore kept only when the folder's stamps were already settle
// older than the moment the listing began (3 s unless a test asks for less); one read sooner is
// used for that lookup alone, and the folder is listed again next time. A change after a kept
// listing then always moves a stamp past the one kept, however quickly it follows.
//
// Not for concurrent use. Only needed where the file system itself tells letter case apart.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TFolderListingCache {
public:
    static constexpr std::chrono::seconds DefaultSettle{3};
    explicit TFolderListingCache(std::chrono::nanoseconds settle = DefaultSettle)
        : settle(settle) {}

    // Folders whose listings are kept at a time; a lookup rarely involves more than two.
    static constexpr std::size_t MaxFolders = 8;
    // A folder with more names than this (in bytes) is listed on each lookup instead of kept.
    static constexpr std::size_t MaxNameBytes = std::size_t{32} << 20;

    // The entry of folder ("" for the working directory) whose name equals name ignoring ASCII
    // case: the byte-wise smallest when several do. With mustBeFolder only entries that are
    // folders (after following a symbolic link) count. Nothing when none does or the folder
    // cannot be read.
    std::optional<std::string> Find(const std::string& folder, const std::string& name,
                                    bool mustBeFolder);

    // How often a folder was read.
    long Listings() const { return listings; }

private:
    struct Stamp {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::int64_t ModifiedNs = 0;
        std::int64_t ChangedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The names one after another, each ended by a NUL, and where each starts, sorted by the
    // name in lower case and then byte-wise.
    struct Listing {
        Stamp Taken;
        std::string Names;
        std::vector<std::uint32_t> Sorted;
        std::uint64_t LastUse = 0;
    };

    static std::optional<Stamp> StampOf(const std::string& folder);
    static std::optional<Listing> Read(const std::string& folder);
    static std::optional<std::string> Search(const Listing& listing, const std::string& folder,
                                             const std::string& name, bool mustBeFolder);

    std::chrono::nanoseconds settle;
    std::unordered_map<std::string, Listing> kept;
    std::uint64_t uses = 0;
    long listings = 0;
};
