// What outlives every scene besides the application object: the audio manager with the settings
// file it applies, the colour grading and its activator, the landscape adapter, and the pause
// panel (with its keys) and the OK window on their own canvas above every screen.
#pragma once

namespace game {

struct GameContext;

// Builds the shell under the runtime's persistent root; safe to call once per application.
void BuildMenuShell(GameContext& ctx);

// The native names of the thirteen languages, in LANGUAGE_CODES order (the dropdown's labels).
extern const char* const kLanguageLabels[13];

}  // namespace game
