/*
 * Shows the loaded catalog as a grid of pictures and keeps it in step with scrolling. Enabling the
 * window runs Refresh, which matches the number of items to the number of games, fills them and
 * calls Layout to place them. After that LateUpdate works from the items' world bounds each frame,
 * so it needs no word from the scroll view. The `items` list is shared by these steps and grows
 * but does not shrink when the catalog does.
 */
#include "game/catalog/OurGamesWindow.h"

#include <algorithm>

#include "engine/ui/Graphics.h"
#include "game/catalog/OurGamesManager.h"

namespace game::catalog {

void OurGamesWindow::Awake() {
  // The listeners hold a Ref and test it, so a click after the window is gone does nothing.
  engine::Ref<OurGamesWindow> self(this);
  auto close = [self] {
    if (self) self->Close();
  };
  if (_missClickBackground) _missClickBackground->onClick.AddListener(close);
  if (_closeButton) _closeButton->onClick.AddListener(close);
}

void OurGamesWindow::OnEnable() { Refresh(); }

void OurGamesWindow::Close() { node()->SetActive(false); }

void OurGamesWindow::Refresh() {
  const OurGamesManager* manager = OurGamesManager::Instance();
  std::vector<const GameData*> games;
  if (manager)
    for (const auto& game : manager->Games())
      if (game) games.push_back(game.get());
  // Empty references go first: items[0] and the loop below are used without a null test.
  std::erase_if(items, [](const engine::Ref<OurGamesDialogItem>& item) { return !item; });
  if (items.empty()) return;
  engine::Node* parent = items[0]->node()->Parent();
  while (items.size() < games.size() && itemTemplate && parent) {
    engine::Node* copy = itemTemplate.Instantiate(parent);
    auto* item = copy->GetComponent<OurGamesDialogItem>();
    if (!item) break;
    items.emplace_back(item);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    OurGamesDialogItem* item = items[i].Get();
    const bool shown = i < games.size();
    item->node()->SetName("Game_" + std::to_string(i));
    item->node()->SetActive(shown);
    if (shown) item->SetContent(*games[i]);
  }
  Layout(std::min(items.size(), games.size()));
}

void OurGamesWindow::Layout(std::size_t shown) {
  const int cols = std::max(columns, 1);
  // Rounds up: 5 games in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and no games give 0.
  const std::size_t rows = (shown + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols);
  engine::Node* content = items.empty() ? nullptr : items[0]->node()->Parent();
  if (!content) return;
  engine::Node* viewport = scroll ? scroll->node() : nullptr;
  const float viewHeight = viewport ? viewport->transform.size.y : 0.f;
  const float height = std::max(static_cast<float>(rows) * cellStep.y, viewHeight);
  content->transform.size = {static_cast<float>(cols) * cellStep.x, height};
  content->transform.pivot = {0.5f, 1.f};
  content->transform.position = {0.f, viewHeight * 0.5f};  // top edges together: the first row shows
  for (std::size_t i = 0; i < shown; ++i) {
    const auto column = static_cast<float>(i % static_cast<std::size_t>(cols));
    const auto row = static_cast<float>(i / static_cast<std::size_t>(cols));
    // Columns are centred on x = 0: with 2 columns and a step of 440 they lie at -220 and 220.
    // Rows go down from the top edge, the first at half a step.
    items[i]->node()->transform.position = {(column - (static_cast<float>(cols) - 1.f) * 0.5f) * cellStep.x,
                                            -(row + 0.5f) * cellStep.y};
  }
  if (scroll) scroll->StopMovement();
}

void OurGamesWindow::LateUpdate() {
  if (!scroll) return;
  const engine::Rect view = scroll->node()->WorldBounds();
  for (auto& ref : items) {
    OurGamesDialogItem* item = ref.Get();
    if (!item || !item->node()->ActiveSelf()) continue;
    auto* group = item->node()->GetComponent<engine::CanvasGroup>();
    if (!group) continue;
    const engine::Rect r = item->node()->WorldBounds();
    // Faded over its own height: a row half out of the view shows half, and invites a scroll.
    const float kFade = std::max(r.Height(), 1.f);
    // The largest overhang past one of the four edges, or 0 when the item lies fully inside.
    const float outside = std::max({view.yMin - r.yMin, r.yMax - view.yMax, view.xMin - r.xMin, r.xMax - view.xMax, 0.f});
    group->alpha = std::clamp(1.f - outside / kFade, 0.f, 1.f);
    // An item 400 high that is 100 outside has alpha 0.75 and still takes taps; from 200 on it
    // takes none.
    group->blocksRaycasts = outside < kFade * 0.5f;
  }
}

}  // namespace game::catalog

