// Pictures made while the game runs (the catalog's downloaded pictures), by name: the game puts
// decoded bitmaps here and sets an Image's sprite to the name; the front end draws them like its
// painted pictures. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/Image.h"

namespace engine {

class PictureStore {
public:
    PictureStore() = default;
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    struct Entry {
        Bitmap bitmap;
        std::uint64_t generation = 0;  // changes whenever the picture under the name is replaced
    };

    // Puts `bitmap` under `name`, replacing what was there. A bitmap whose pixel count does not
    // match its size is refused (false).
    bool Set(std::string name, Bitmap bitmap);
    // The picture under `name`, or nullptr.
    const Entry* Find(std::string_view name) const;
    void Remove(std::string_view name);
    std::size_t Count() const { return entries_.size(); }

private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t nextGeneration_ = 0;
};

}  // namespace engine
