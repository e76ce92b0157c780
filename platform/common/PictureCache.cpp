#include "PictureCache.h"

std::size_t TPictureCache::KeyHash::operator()(const TPictureKey& key) const {
    return std::size_t(key.Hash) ^ std::size_t(key.Width) * 31 ^ std::size_t(key.Height) * 1009;
}

std::shared_ptr<const TBitmap> TPictureCache::Find(const TPictureKey& key,
                                                   const TPictureBytes& bytes) {
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    const TPictureBytes& kept = found->second->Bytes;
    if (kept != bytes && *kept != *bytes)
        return nullptr;
    order.splice(order.begin(), order, found->second);
    return found->second->Picture;
}

bool TPictureCache::Insert(const TPictureKey& key, TPictureBytes fileBytes,
                           std::shared_ptr<const TBitmap> picture) {
    if (!picture || !fileBytes || maxEntries == 0)
        return false;
    Entry entry{key, std::move(fileBytes), std::move(picture)};
    if (entry.Size() > maxBytes)
        return false;
    // A key holds one picture: the newest bytes under it win.
    if (const auto found = index.find(key); found != index.end()) {
        bytes -= found->second->Size();
        order.erase(found->second);
        index.erase(found);
    }
    while (!order.empty() && (index.size() >= maxEntries || bytes + entry.Size() > maxBytes)) {
        bytes -= order.back().Size();
        index.erase(order.back().Key);
        order.pop_back();
    }
    bytes += entry.Size();
    order.push_front(std::move(entry));
    index.emplace(key, order.begin());
    return true;
}

TPictureCache& SharedPictureCache() {
    static TPictureCache cache(64, std::size_t{20} << 20);
    return cache;
}
