// What the menus ask of subsystems that are joined later or live in the front end: the catalog
// of other games (ready query and open action), the rewarded video service (loaded query and
// show), the configured web addresses, and the key presses the front end forwards (Escape and
// the phone's back key open and close the pause panel). Every hook defaults to "not there".
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

// Configuration values (content/config.json): an empty address is not offered.
struct MenuAddresses {
  std::string storePage;      // this game's store listing: the review route of the episode doors
  std::string privacyPolicy;  // the pause panel's links
  std::string termsOfUse;
};

struct CatalogHooks {
  // True once the catalog client has its catalog; empty: never ready.
  std::function<bool()> isReady;
  // Opens the catalog window.
  std::function<void()> open;
  bool Ready() const { return isReady && isReady(); }
};

struct RewardedVideoHooks {
  // True when a rewarded video is loaded and could be shown now; empty: none ever is.
  std::function<bool()> isLoaded;
  // Shows one; `onWatched` runs (on the main loop) when it was watched to the end.
  std::function<void(std::function<void()> onWatched)> show;
  bool Loaded() const { return isLoaded && isLoaded(); }
};

struct MenuHooks {
  MenuAddresses addresses;
  CatalogHooks catalog;
  RewardedVideoHooks video;
  // Key presses by front-end name ("Escape", "AC Back", "Space"), in the order they came.
  engine::Event<const std::string&> keyPressed;
};

}  // namespace game
