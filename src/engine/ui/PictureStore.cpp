/*
 * Keeps decoded pictures by name and stamps each accepted one from a single counter, so a reader
 * can tell that a picture was replaced.
 */
#include "engine/ui/PictureStore.h"

namespace engine {

bool PictureStore::Set(std::string name, Bitmap bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return false;
    // The product is taken in size_t, at four elements per pixel: 2 x 3 needs 24.
    const auto expected = static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4u;
    if (bitmap.pixels.size() != expected) return false;
    entries_.insert_or_assign(std::move(name), Entry{std::move(bitmap), ++nextGeneration_});
    return true;
}

const PictureStore::Entry* PictureStore::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void PictureStore::Remove(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

}  // namespace engine
