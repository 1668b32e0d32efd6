// The game's sounds and music, synthesized in memory (additive and FM tones with envelopes,
// deterministic noise), looked up by name. Each clip is made the first time its samples are asked
// for (the sound device makes them on its own thread, off the frame), so starting costs nothing.
// Pure (no SDL).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

class SoundBank {
 public:
  // Names every clip, none made yet: "dice_roll", "card_hit", "heal", "coin", "step", "chest",
  // "shop", "anvil", "level_up", "card_pick", "card_put", "forge", "trade",
  // "mystery_box", "music_map", "music_battle", ...
  explicit SoundBank(int sampleRate = 44100);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip, or null for an unknown name.
  std::shared_ptr<const engine::AudioClip> Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Peak level every clip is scaled to: several at once plus music must not clip.
  static constexpr float kEffectPeak = 0.5f;
  static constexpr float kMusicPeak = 0.3f;
  static constexpr float kSoftPeak = 0.25f;  // picking up and putting down cards
  // The enemy's hit: the hurt cue and the hero's hit cue start together over the music.
  static constexpr float kHurtPeak = 0.35f;
  static constexpr float kHitPeak = 0.3f;

 private:
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
};

}  // namespace app
