/*
 * Builds the Sharper's practice board as a hidden full-screen panel and returns the component that
 * runs it. The panel holds a practice combination card with four cells, an empty holder for the
 * dice, and the clear and close buttons. The board component is given the card, the dice positions
 * and a function that makes one die, so it can lay out dice later without knowing how they are
 * drawn. The buttons act directly on the card and on the board.
 */
#include "game/scenes/PracticeBoard.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/CombinationCardTutorial.h"
#include "game/tutorial/TutorialDice.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const ui::TextStyle kTitleText{56.f, Color::Hex(0xffd36b), true};
const ui::ButtonStyle kButton{ui::TextStyle{42.f}, {}, {30.f, 20.f}, true};

// Returns the new group so that the caller can keep the pointer, as the board does with its own.
engine::CanvasGroup* Group(Node& node, float alpha) {
  auto* group = node.AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  return group;
}

}  // namespace

// The practice board: the copy of the combination card, six dice and the close and clear controls.
TutorialSharperForDefaultCard* BuildPracticeBoard(Node& overlay, GameContext& ctx, engine::Canvas* canvas) {
  const engine::ILocalization& loc = ctx.services.localization;
  Node* boardNode = ui::Panel(overlay, "Sharper_TutorialForDefaultCard", {}, engine::Canvas::kReferenceSize, "white",
                              Color::Hex(0x000000, 0.85f));
  auto* board = boardNode->AddComponent<TutorialSharperForDefaultCard>();
  board->board = Group(*boardNode, 1.f);
  ui::Label(*boardNode, "Title", {0.f, 700.f}, {1000.f, 90.f}, loc.Get("Tutorial/Practice_Title"), kTitleText);
  // Stands in when the content has no combination card. It is static, so the reference passed to
  // the card below stays valid after this function returns.
  static const AssetCombinationCard kFallback{};
  const AssetCombinationCard& authored = ctx.content.Specials().combinationCard ? *ctx.content.Specials().combinationCard : kFallback;
  Node* cardNode = ui::Panel(*boardNode, "PracticeCard", {0.f, 250.f}, {520.f, 700.f}, "card_magic");
  auto* card = cardNode->AddComponent<CombinationCardTutorial>(authored, ctx.services.random, loc);
  // Clockwise from the lower left: cell 0 is lower left, 1 upper left, 2 upper right, 3 lower
  // right. The same index is used for needTexts and transCells, so changing the order here changes
  // which place each index means.
  const Vec2 cells[] = {{-120.f, 60.f}, {-120.f, 260.f}, {120.f, 260.f}, {120.f, 60.f}};
  for (std::size_t i = 0; i < 4; ++i) {
    Node* cell = ui::Panel(*cardNode, "Cell_" + std::to_string(i), cells[i], {150.f, 150.f}, "white", Color::Hex(0xffffff, 0.25f));
    // The cell's picture must not catch the pointer itself.
    cell->GetComponent<engine::Image>()->raycastTarget = false;
    card->needTexts[i] = ui::Label(*cell, "Needs", {}, {140.f, 140.f}, "", ui::TextStyle{64.f, Color::Hex(0xffffff, 0.6f), true});
    card->transCells[i] = ui::Element(*cell, "Die", {}, {130.f, 130.f});
  }
  card->description = ui::Label(*cardNode, "Description", {0.f, -200.f}, {470.f, 260.f},
                                loc.Get("Combination/Descr_Standart"), ui::TextStyle{32.f});
  board->card = card;
  board->folderDice = ui::Element(*boardNode, "Dice", {0.f, -350.f}, {1000.f, 160.f});
  // Six places 160 apart, centred on the holder: value index 0 gives x = -400, index 5 gives -400
  // + 800 = 400.
  for (int v = 0; v < 6; ++v) board->positions[static_cast<std::size_t>(v)] = {-400.f + 160.f * static_cast<float>(v), 0.f};
  // The function below is stored in the board and runs after this one has returned, so it takes
  // its own copy of the reference.
  engine::Ref<engine::Canvas> canvasRef(canvas);
  // The value picks both the node's name and the picture: 3 gives "Dicey_3" and "dice_3". The die
  // is made at the folder's origin; the places are kept apart, in positions.
  board->makeDie = [canvasRef](Node& folder, int value) {
    Node* die = ui::Panel(folder, "Dicey_" + std::to_string(value), {}, {130.f, 130.f}, "dice_" + std::to_string(value));
    die->AddComponent<engine::CanvasGroup>();
    die->AddComponent<TutorialDice>(value)->canvas = canvasRef;
    return die;
  };
  ui::MakeButton(*boardNode, "Btn_PracticeClear", {-260.f, -620.f}, {420.f, 130.f}, "button",
                 loc.Get("Tutorial/Practice_Clear"), kButton)
      ->onClick.AddListener([card] { card->ClearSlots(); });
  ui::MakeButton(*boardNode, "Btn_PracticeClose", {260.f, -620.f}, {420.f, 130.f}, "button_green",
                 loc.Get("Tutorial/Practice_Close"), kButton)
      ->onClick.AddListener([board] { board->Close(); });
  boardNode->SetActive(false);
  return board;
}

}  // namespace game
