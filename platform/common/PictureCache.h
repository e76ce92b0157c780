// Pictures decoded and scaled before, kept by what they were made from: the file's bytes, and the
// size they were scaled to. A picture box that loads a file with the same bytes again (the pile
// pictures, 64 times in a run) reuses the bitmap instead of decoding it. The bytes are found by
// their size and a quick hash, then compared whole, so two files that share a hash never share
// a picture.
// Only pictures that decoded without error belong here, so that a broken file is decoded, and
// its error reported, on every load. The least recently used pictures go first when a new one
// would pass either bound.
#pragma once

#include "TBitmap.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

using TPictureBytes = std::shared_ptr<const std::vector<unsigned char>>;

struct TPictureKey {
    std::uint64_t FileSize = 0;
    std::uint64_t Hash = 0; // HashContent of the bytes
    int Width = 0;
    int Height = 0;

    bool operator==(const TPictureKey&) const = default;
};

class TPictureCache {
public:
    TPictureCache(std::size_t maxEntries, std::size_t maxBytes)
        : maxEntries(maxEntries), maxBytes(maxBytes) {}

    // The picture stored under key from the same bytes, which then counts as used most recently;
    // null when none is.
    std::shared_ptr<const TBitmap> Find(const TPictureKey& key, const TPictureBytes& bytes);
    // Keeps bytes with the picture, sharing them with the caller, and tells whether it did: a
    // picture that with its bytes is larger than the byte bound is not kept. The caller may go on
    // using its pointer after the cache dropped it.
    bool Insert(const TPictureKey& key, TPictureBytes bytes,
                std::shared_ptr<const TBitmap> picture);

    std::size_t Entries() const { return index.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    struct KeyHash {
        std::size_t operator()(const TPictureKey& key) const;
    };
    struct Entry {
        TPictureKey Key;
        TPictureBytes Bytes;
        std::shared_ptr<const TBitmap> Picture;
        std::size_t Size() const { return Picture->ByteCount() + Bytes->size(); }
    };

    std::size_t maxEntries;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    std::list<Entry> order; // most recently used first
    std::unordered_map<TPictureKey, std::list<Entry>::iterator, KeyHash> index;
};

// The pictures every picture box of the program shares: 64 of them and 20 MiB, which holds the
// whole picture set of 36 at 137 x 209 even at a device pixel ratio of 2 (458 KB a picture, with
// files of up to 110 KB).
TPictureCache& SharedPictureCache();
