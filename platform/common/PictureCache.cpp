#include "PictureCache.h"

// A walk over a few dozen entries that compares lengths and sizes first: cheaper than any index
// for the 64 the program keeps.
std::list<TPictureCache::Entry>::iterator TPictureCache::Match(const TPictureBytes& fileBytes,
                                                               int width, int height) {
    for (auto entry = order.begin(); entry != order.end(); ++entry)
        if (entry->Picture->Width() == width && entry->Picture->Height() == height &&
            entry->Bytes->size() == fileBytes->size() &&
            (entry->Bytes == fileBytes || *entry->Bytes == *fileBytes))
            return entry;
    return order.end();
}

std::shared_ptr<const TBitmap> TPictureCache::Find(const TPictureBytes& fileBytes, int width,
                                                   int height) {
    const auto found = Match(fileBytes, width, height);
    if (found == order.end())
        return nullptr;
    order.splice(order.begin(), order, found);
    return found->Picture;
}

bool TPictureCache::Insert(TPictureBytes fileBytes, std::shared_ptr<const TBitmap> picture) {
    if (!picture || !fileBytes || maxEntries == 0)
        return false;
    Entry entry{std::move(fileBytes), std::move(picture)};
    if (entry.Size() > maxBytes)
        return false;
    // The same bytes at the same size hold one picture: the newest.
    if (const auto found = Match(entry.Bytes, entry.Picture->Width(), entry.Picture->Height());
        found != order.end()) {
        bytes -= found->Size();
        order.erase(found);
    }
    while (!order.empty() && (order.size() >= maxEntries || bytes + entry.Size() > maxBytes)) {
        bytes -= order.back().Size();
        order.pop_back();
    }
    bytes += entry.Size();
    order.push_front(std::move(entry));
    return true;
}

TPictureCache& SharedPictureCache() {
    static TPictureCache cache(64, std::size_t{20} << 20);
    return cache;
}
