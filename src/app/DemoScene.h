// A stand-in scene built in code that shows what the front end draws (dice, cards, slots, marks,
// effect icons, bars, a button, a little map) until the game registers its own scenes.
#pragma once

#include "app/App.h"

namespace app {

// Registers the scene "Demo" and says on stdout that it is a demo.
void RegisterDemoScene(AppContext& context);

}  // namespace app
