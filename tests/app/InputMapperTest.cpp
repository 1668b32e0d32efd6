/*
 * Feeds hand-made SDL events to the input mapper and compares what comes out with exact lists.
 * Pointer calls land in a recording sink, while zooms, keys and quits arrive through callbacks
 * that the fixture connects before each test. Since the mapper remembers which buttons, keys and
 * fingers are down, the order of the events within a test matters. GoogleTest builds a new fixture
 * for each test, so neither that state nor the records carry over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputMapper.h"

namespace {

struct Call {
  std::string kind;
  int id;
  float x, y;
};

// Keeps pointer calls in order of arrival, so a test can check their sequence as well as their
// number.
class RecordingSink : public app::PointerSink {
 public:
  std::vector<Call> calls;
  void PointerDown(int id, engine::Vec2 p) override { calls.push_back({"down", id, p.x, p.y}); }
  void PointerMove(int id, engine::Vec2 p) override { calls.push_back({"move", id, p.x, p.y}); }
  void PointerUp(int id, engine::Vec2 p) override { calls.push_back({"up", id, p.x, p.y}); }
};

// The defaults describe a real left button; the tests override them to imitate other buttons and
// the mouse events SDL makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the mouse's window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mapper.sink = &sink;
    // A high-DPI window: 540 x 960 points, 1080 x 1920 pixels.
    mapper.SetMetrics({540, 960, 1080, 1920});
    mapper.onZoom = [this](float d) { zooms.push_back(d); };
    mapper.onKey = [this](const std::string& k) { keys.push_back(k); };
    mapper.onQuit = [this] { ++quits; };
  }
  app::InputMapper mapper;
  RecordingSink sink;
  std::vector<float> zooms;
  std::vector<std::string> keys;
  int quits = 0;
};

// Two pixels per point and a flipped y axis: the press at (100, 200) becomes (200, 1920 - 400) =
// (200, 1520), and the release at the bottom edge, y = 960, becomes 0.
TEST_F(InputMapperTest, MouseIsPointerZeroInPixelsWithYUp) {
  mapper.Handle(MouseMotion(10, 10));  // hover: no pointer call
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  mapper.Handle(MouseMotion(110, 300));
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 120, 960));
  ASSERT_EQ(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[0].kind, "down");
  EXPECT_EQ(sink.calls[0].id, 0);
  EXPECT_FLOAT_EQ(sink.calls[0].x, 200.f);
  EXPECT_FLOAT_EQ(sink.calls[0].y, 1920.f - 400.f);
  EXPECT_EQ(sink.calls[1].kind, "move");
  EXPECT_FLOAT_EQ(sink.calls[1].y, 1920.f - 600.f);
  EXPECT_EQ(sink.calls[2].kind, "up");
  EXPECT_FLOAT_EQ(sink.calls[2].y, 0.f);
}

// Only the fourth event gets through. The last one is dropped because the left button is already
// down, so a sink sees one down per press.
TEST_F(InputMapperTest, OtherButtonsRepeatedDownsAndTouchMiceAreIgnored) {
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 1, 1));  // an up without a down
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
  mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].kind, "down");
}

// Pointer 0 belongs to the mouse, so SDL fingers 0 and 1 are expected as pointers 1 and 2. The six
// calls are two downs, then a move and an up for each finger; the unknown finger and the replayed
// mouse add none.
TEST_F(InputMapperTest, FingersAreTheirOwnPointersAndPinchZooms) {
  mapper.Handle(Finger(SDL_FINGERDOWN, 0, 0.4f, 0.5f));
  mapper.Handle(Finger(SDL_FINGERDOWN, 1, 0.6f, 0.5f));
  EXPECT_EQ(mapper.FingersDown(), 2u);
  // Spread apart: 0.2 -> 0.4 of the width (216 px more at 1080 wide).
  mapper.Handle(Finger(SDL_FINGERMOTION, 1, 0.8f, 0.5f));
  mapper.Handle(Finger(SDL_FINGERUP, 1, 0.8f, 0.5f));
  mapper.Handle(Finger(SDL_FINGERMOTION, 0, 0.3f, 0.25f));  // one finger: no zoom
  mapper.Handle(Finger(SDL_FINGERUP, 0, 0.3f, 0.25f));
  mapper.Handle(Finger(SDL_FINGERUP, 5, 0.3f, 0.25f));  // never went down
  mapper.Handle(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // mouse replayed as touch

  ASSERT_EQ(sink.calls.size(), 6u);
  EXPECT_EQ(sink.calls[0].id, 1);
  EXPECT_EQ(sink.calls[1].id, 2);
  EXPECT_FLOAT_EQ(sink.calls[0].x, 0.4f * 1080.f);
  EXPECT_FLOAT_EQ(sink.calls[0].y, 0.5f * 1920.f);
  EXPECT_EQ(sink.calls[2].kind, "move");
  EXPECT_EQ(sink.calls[3].kind, "up");
  EXPECT_EQ(sink.calls[3].id, 2);
  // This height proves the flip, since 0.5 above is its own mirror image: a finger at 0.25 from
  // the top is at 0.75 from the bottom.
  EXPECT_FLOAT_EQ(sink.calls[4].y, 0.75f * 1920.f);
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_GT(zooms[0], 0.f);
  // The change in finger distance is measured against the window's height: 216 / 1920 * 8 = 0.9.
  // Spreading gives a positive zoom.
  EXPECT_NEAR(zooms[0], 216.f / 1920.f * 8.f, 1e-3f);
}

TEST_F(InputMapperTest, WheelZoomsAndKeysGoByNameEscapeAndBackIncluded) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  mapper.Handle(wheel);
  wheel.wheel.y = 1;
  // A flipped wheel reports the opposite sign, so y = 1 must come out as -1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  mapper.Handle(wheel);
  mapper.Handle(Key(SDLK_SPACE));
  mapper.Handle(Key(SDLK_SPACE, 1));  // key repeat
  mapper.Handle(Key(SDLK_ESCAPE));
  mapper.Handle(Key(SDLK_AC_BACK));
  EXPECT_EQ(zooms, (std::vector<float>{-2.f, -1.f}));
  // Escape and the phone's back key open the game's pause panel; they no longer quit.
  EXPECT_EQ(keys, (std::vector<std::string>{"Space", "Escape", "AC Back"}));
  EXPECT_EQ(quits, 0);
}

// Hurry is one state shared by several holders, and the callback fires only when it changes: on
// the first hold and on the last release.
TEST_F(InputMapperTest, SpaceShiftOrASecondFingerHeldHurryUntilAllAreLetGo) {
  std::vector<bool> hurry;
  int fullscreen = 0;
  mapper.onHurry = [&hurry](bool held) { hurry.push_back(held); };
  mapper.onFullscreen = [&fullscreen] { ++fullscreen; };
  auto up = [](SDL_Keycode sym) {
    SDL_Event e = Key(sym);
    e.type = SDL_KEYUP;
    return e;
  };
  mapper.Handle(Key(SDLK_SPACE));
  mapper.Handle(Key(SDLK_SPACE, 1));  // held: the repeats change nothing
  mapper.Handle(Key(SDLK_LSHIFT));
  // Shift is still held, so letting go of Space must not end the hurry.
  mapper.Handle(up(SDLK_SPACE));
  mapper.Handle(up(SDLK_LSHIFT));
  mapper.Handle(up(SDLK_LSHIFT));  // an up without its down (focus came back) is ignored
  EXPECT_EQ(hurry, (std::vector<bool>{true, false}));
  mapper.Handle(Finger(SDL_FINGERDOWN, 1, 0.3f, 0.5f));
  mapper.Handle(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
  // One finger alone does not hurry: the second finger down switched it on, and lifting either of
  // the two ends it.
  mapper.Handle(Finger(SDL_FINGERUP, 1, 0.3f, 0.5f));
  EXPECT_EQ(hurry, (std::vector<bool>{true, false, true, false}));
  mapper.Handle(Key(SDLK_F11));
  EXPECT_EQ(fullscreen, 1);
  // Space and Shift are reported as keys as well as holding the hurry. Releases and repeats add no
  // names.
  EXPECT_EQ(keys, (std::vector<std::string>{"Space", "Left Shift"})) << "F11 is the window's own";
}

}  // namespace
