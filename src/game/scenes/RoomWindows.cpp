/*
 * Creates the environment shared by the map's rooms and builds their windows into it. The builders
 * each store their window in that environment, and only then is it passed on to register the room
 * platforms, so the order of calls matters. The two helpers in room_ui give the windows a common
 * look: a hidden root with a veil and a titled frame, and a hidden one-line notice.
 */
#include "game/scenes/RoomWindows.h"

#include "engine/core/Node.h"
#include "game/core/GameContext.h"
#include "game/rooms/RoomPlatforms.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace room_ui {

using engine::Color;

// The root is hidden before it is returned, and callers go on adding children to the frame while
// it is inactive. The title is 80 narrower than the frame: a frame 1040 wide gives it 960.
Window MakeWindow(engine::Node& main, const char* name, engine::Vec2 frameSize, float titleY, const std::string& title) {
  engine::Node* root = ui::Element(main, name, {0.f, 0.f}, engine::Canvas::kReferenceSize);
  ui::Panel(*root, "Veil", {}, engine::Canvas::kReferenceSize, "", Color::Black().WithAlpha(0.72f));
  engine::Node* frame = ui::Panel(*root, "Frame", {0.f, 0.f}, frameSize, "panel");
  engine::Text* label = ui::Label(*frame, "Title", {0.f, titleY}, {frameSize.x - 80.f, 100.f}, title,
                                  {66.f, Color::Hex(0xffd36b), true, Color::Hex(0x1a1410)});
  root->SetActive(false);
  return {root, frame, label};
}

engine::Node* Notice(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size, const std::string& text,
                     engine::Text** label) {
  engine::Node* notice = ui::Panel(parent, name, position, size, "panel_dark", Color::Hex(0xffffff, 0.95f));
  // A notice may lie over other controls, so its panel lets the pointer through.
  notice->GetComponent<engine::Image>()->raycastTarget = false;
  // The text keeps a margin inside the panel: a notice of 880 by 110 leaves it 840 by 94.
  engine::Text* line = ui::Label(*notice, "Text", {0.f, 0.f}, size - engine::Vec2{40.f, 16.f}, text,
                                 {38.f, Color::Hex(0xffb0a0), true, Color::Hex(0x1a1410)});
  // Callers with a fixed text leave label null; those that change the text later pass a pointer to
  // receive the line.
  if (label) *label = line;
  notice->SetActive(false);
  return notice;
}

}  // namespace room_ui

RoomsEnv BuildRoomWindows(engine::Node& main, const MapEnv& env) {
  auto rooms = std::make_shared<RoomsEnvironment>(env);
  // A new map scene is a new run: every room as authored (a continued run gets back the trade
  // window's kept card after, and starts its level's rooms as authored).
  env->records.dataRooms.Clear();
  const engine::ILocalization& loc = env->localization;
  BuildMysteryWindow(main, rooms, loc);
  BuildChestWindow(main, rooms, loc);
  BuildShopWindow(main, rooms, loc);
  BuildAnvilWindow(main, rooms, loc);
  BuildTradeWindow(main, rooms, loc);
  RegisterRoomPlatforms(*env, rooms);
  return rooms;
}

}  // namespace game
