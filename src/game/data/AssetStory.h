// A hero's story: its six episodes, in order.
#pragma once

#include <string>

#include "game/data/AssetEpisode.h"
#include "game/data/NonCopyable.h"

namespace game {

// Read-only face of a story: each accessor is const and pure virtual, so code that holds an IStory
// can read the episodes but not assign them.
class IStory {
 public:
  // Virtual, so deleting a story through an IStory pointer also runs the derived destructor, which
  // releases the two strings.
  virtual ~IStory() = default;
  virtual const AssetEpisode* Episode_1() const = 0;
  virtual const AssetEpisode* Episode_2() const = 0;
  virtual const AssetEpisode* Episode_3() const = 0;
  virtual const AssetEpisode* Episode_4() const = 0;
  virtual const AssetEpisode* Episode_5() const = 0;
  virtual const AssetEpisode* Episode_6() const = 0;
};

class AssetStory final : public IStory, private NonCopyable {
 public:
  std::string _name;  // "Story_Knight"
  std::string _hero;  // English name of the hero whose story this is
  // The episode pointers are not owned: nothing here deletes them, so the episodes must outlive
  // the story. Each one is null until it is assigned.
  const AssetEpisode* episode_1 = nullptr;
  const AssetEpisode* episode_2 = nullptr;
  const AssetEpisode* episode_3 = nullptr;
  const AssetEpisode* episode_4 = nullptr;
  const AssetEpisode* episode_5 = nullptr;
  const AssetEpisode* episode_6 = nullptr;

  const std::string& Name() const { return _name; }
  const std::string& Hero() const { return _hero; }
  const AssetEpisode* Episode_1() const override { return episode_1; }
  const AssetEpisode* Episode_2() const override { return episode_2; }
  const AssetEpisode* Episode_3() const override { return episode_3; }
  const AssetEpisode* Episode_4() const override { return episode_4; }
  const AssetEpisode* Episode_5() const override { return episode_5; }
  const AssetEpisode* Episode_6() const override { return episode_6; }
  // Episode 1 to 6; null outside that range.
  const AssetEpisode* Episode(int number) const {
    // Numbers count from 1, so 0 and 7 both reach the default. A number in range can still give
    // null when that episode was never assigned, so callers check the result either way.
    switch (number) {
      case 1: return episode_1;
      case 2: return episode_2;
      case 3: return episode_3;
      case 4: return episode_4;
      case 5: return episode_5;
      case 6: return episode_6;
      default: return nullptr;
    }
  }
};

}  // namespace game
