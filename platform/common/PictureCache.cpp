#include "PictureCache.h"

#include <cstring>

std::size_t TPictureCache::KeyHash::operator()(const TPictureKey& key) const {
    // The digest is already uniformly spread; its first bytes are hash enough.
    std::size_t h;
    std::memcpy(&h, key.Digest.data(), sizeof h);
    return h ^ std::size_t(key.Width) * 31 ^ std::size_t(key.Height) * 1009;
}

std::shared_ptr<const TBitmap> TPictureCache::Find(const TPictureKey& key) {
    const auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    order.splice(order.begin(), order, found->second);
    return found->second->Picture;
}

void TPictureCache::Insert(const TPictureKey& key, std::shared_ptr<const TBitmap> picture) {
    if (!picture || maxEntries == 0 || picture->ByteCount() > maxBytes)
        return;
    if (const auto found = index.find(key); found != index.end()) {
        bytes -= found->second->Picture->ByteCount();
        order.erase(found->second);
        index.erase(found);
    }
    while (!order.empty() &&
           (index.size() >= maxEntries || bytes + picture->ByteCount() > maxBytes)) {
        bytes -= order.back().Picture->ByteCount();
        index.erase(order.back().Key);
        order.pop_back();
    }
    bytes += picture->ByteCount();
    order.push_front({key, std::move(picture)});
    index.emplace(key, order.begin());
}

TPictureCache& SharedPictureCache() {
    static TPictureCache cache(64, std::size_t{16} << 20);
    return cache;
}
