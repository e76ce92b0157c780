// Pictures decoded and scaled before, kept by what they were made from: the file's bytes, and the
// size they were scaled to. A picture box that loads a file with the same bytes again (the pile
// pictures, 64 times in a run) reuses the bitmap instead of decoding it. The bytes are compared
// whole, which costs less than hashing them and cannot be fooled by two files made to share a
// hash; files of the same length are rare enough that a look-up compares one, seldom two.
// Only pictures that decoded without error belong here, so that a broken file is decoded, and
// its error reported, on every load. The least recently used pictures go first when a new one
// would pass either bound.
#pragma once

#include "TBitmap.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

using TPictureBytes = std::shared_ptr<const std::vector<unsigned char>>;

class TPictureCache {
public:
    TPictureCache(std::size_t maxEntries, std::size_t maxBytes)
        : maxEntries(maxEntries), maxBytes(maxBytes) {}

    // The picture made from the same bytes at width x height, which then counts as used most
    // recently; null when none is.
    std::shared_ptr<const TBitmap> Find(const TPictureBytes& bytes, int width, int height);
    // Keeps bytes with the picture made from them, sharing them with the caller, and tells
    // whether it did: a picture that with its bytes is larger than the byte bound is not kept.
    // The caller may go on using its pointer after the cache dropped it.
    bool Insert(TPictureBytes bytes, std::shared_ptr<const TBitmap> picture);

    std::size_t Entries() const { return order.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    struct Entry {
        TPictureBytes Bytes;
        std::shared_ptr<const TBitmap> Picture;
        std::size_t Size() const { return Picture->ByteCount() + Bytes->size(); }
    };
    std::list<Entry>::iterator Match(const TPictureBytes& bytes, int width, int height);

    std::size_t maxEntries;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    std::list<Entry> order; // most recently used first; at most 64 in the program
};

// The pictures every picture box of the program shares: 64 of them and 20 MiB, which holds the
// whole picture set of 36 at 137 x 209 even at a device pixel ratio of 2 (458 KB a picture, with
// files of up to 110 KB).
TPictureCache& SharedPictureCache();
