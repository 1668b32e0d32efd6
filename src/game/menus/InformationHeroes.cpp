/*
 * Maps the shown hero to an information window, then opens or closes it. Fades are handed to
 * standartAnimation when it is set, while hiding after a close is left to a routine here.
 */
#include "game/menus/InformationHeroes.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/Graphics.h"
#include "game/data/DataHero.h"
#include "game/presentation/StandartAnimationGame.h"
#include "game/save/XmlFileSupport.h"

namespace game {

bool InformationHeroes::SearchXmlHero(const std::string& nameFile) const { return folder_.Exists(StoryFileName(nameFile)); }

// Gives null when no hero is shown, when the Sharper or the Enchantress has no story file, or for
// another name; the Knight needs no file.
engine::Node* InformationHeroes::WindowForShownHero() const {
  if (dataHero.IsSelectedNull) return nullptr;
  if (dataHero.Name_En == "Knight") return winInformationKnight.Get();
  if (dataHero.Name_En == "Sharper") return SearchXmlHero("Sharper") ? winInformationTrickter.Get() : nullptr;
  if (dataHero.Name_En == "Enchantress") return SearchXmlHero("Enchantress") ? winInformationWizard.Get() : nullptr;
  return nullptr;
}

void InformationHeroes::OpenWindow() {
  engine::Node* window = WindowForShownHero();
  if (!window) return;
  window->SetActive(true);
  window->SetAsLastSibling();
  if (standartAnimation)
    if (auto* group = window->GetComponent<engine::CanvasGroup>())
      standartAnimation->EnableAlphaForCanvasGroup(group, 1.f, kFadeSpeed, true);
}

void InformationHeroes::CloseWindow(engine::Ref<engine::Node> window) {
  if (!window) return;
  if (standartAnimation)
    if (auto* group = window->GetComponent<engine::CanvasGroup>())
      standartAnimation->DisableAlphaForCanvasGroup(group, 0.f, kFadeSpeed, true);
  if (IsActiveAndEnabled()) StartRoutine(HideLater(std::move(window)), "InformationHeroes.Hide");
}

// The window is taken by value because the routine outlives the call that started it.
engine::Routine InformationHeroes::HideLater(engine::Ref<engine::Node> window) {
  // A full fade at 2 a second takes 0.5 s, so the window is still active until the fade has ended.
  co_await engine::Wait(kHideAfterSeconds);
  if (window) window->SetActive(false);
}

}  // namespace game
