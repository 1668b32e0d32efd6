// Sounds and music by name. The front end fills it with synthesized clips at start-up; headless
// runs fill it with silent clips of the same names and lengths, so game code plays by name alike.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:
  void Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) clips_[clip->Name()] = std::move(clip);
  }
  // The clip, or null when there is none of that name.
  const AudioClip* Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
  }
  std::size_t Size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
