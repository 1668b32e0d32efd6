/*
 * Changes the play options in the shared Settings record and shows their values. NextSpeed and
 * ToggleHighContrast edit the record and then call Store, which saves before Refresh rewrites the
 * captions and contrast marks.
 */
#include "game/menus/PlayOptions.h"

#include <cmath>
#include <iterator>

#include "engine/core/Node.h"
#include "game/data/DataMap.h"
#include "game/data/Settings.h"
#include "game/menus/LocalizedTerm.h"
#include "game/save/XMLSettings.h"

namespace game {

std::string PlayOptions::SpeedText(float speed) {
  const float allowed = XMLSettings::AllowedSpeed(speed);
  // Rounding to whole tenths keeps float noise out of the text: 1.5 becomes 15 and reads "1.5x",
  // while 2 becomes 20 and reads "2x".
  const int tenths = static_cast<int>(std::lround(allowed * 10.f));
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : std::string()) + "x";
}

void PlayOptions::NextSpeed() {
  const float now = XMLSettings::AllowedSpeed(settings.Speed);
  const auto& speeds = XMLSettings::kSpeeds;
  // Stays 0 if no entry equals the current speed, so the second entry comes next; the modulo below
  // wraps the last entry to the first.
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size(speeds); ++i)
    if (speeds[i] == now) at = i;
  settings.Speed = speeds[(at + 1) % std::size(speeds)];
  Store();
}

void PlayOptions::ToggleHighContrast() {
  settings.HighContrast = !settings.HighContrast;
  Store();
}

void PlayOptions::Store() {
  if (xmlSettings) xmlSettings->Update_Settings();
  Refresh();
}

void PlayOptions::Refresh() {
  // Handing the caption its own term back changes only the suffix, and SetTerm redraws the text at
  // once.
  if (speedCaption) speedCaption->SetTerm(speedCaption->term, ": " + SpeedText(settings.Speed));
  // Before any run there is no seed to share.
  if (seedCaption)
    seedCaption->SetTerm(seedCaption->term, ": " + (map_.RunSeed ? std::to_string(map_.RunSeed) : std::string("-")));
  if (contrastOn) contrastOn->SetActive(settings.HighContrast);
  if (contrastOff) contrastOff->SetActive(!settings.HighContrast);
}

}  // namespace game
