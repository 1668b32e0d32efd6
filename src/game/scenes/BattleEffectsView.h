// The battle window's effect presentation, kept apart from the window's layout: the hit-visual
// manager with one element per visual kind and its two anchors, and the effect description window.
#pragma once

namespace engine {
class Node;
}

namespace game {

class ParametersEffects;
class HitVisualEffectManager;

// Builds both under `window` and wires them to the effect controller.
HitVisualEffectManager* BuildBattleEffectsView(engine::Node& window, ParametersEffects& effects);

}  // namespace game
