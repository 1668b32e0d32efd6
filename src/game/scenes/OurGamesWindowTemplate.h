// The catalog window built in code: a dimmed background that closes it, a panel with a title and
// a close button, and a scrolling grid of picture buttons (one authored item; more are copied
// from it as the catalog needs).
#pragma once

namespace engine {
class ILocalization;
class Node;
class Runtime;
}  // namespace engine

namespace game {

namespace catalog {
class OurGamesWindow;
}

inline constexpr const char* kOurGamesWindowName = "OurGamesWindow";

// Builds the window, hidden, as the last child of `canvas` (so it lies over the screen's other
// elements). Showing its node opens it.
catalog::OurGamesWindow* BuildOurGamesWindow(engine::Node& canvas, const engine::ILocalization& localization);

// The catalog button's action on any screen: shows the window on the active canvas tagged
// "MainCanvas", building it there first if the screen has none. False when there is no canvas.
bool OpenOurGamesWindow(engine::Runtime& runtime, const engine::ILocalization& localization);

// Whether the catalog button should show: the catalog client is ready.
bool OurGamesReady();

}  // namespace game
