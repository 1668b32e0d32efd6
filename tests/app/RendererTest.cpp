#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "app/PictureRegistry.h"
#include "app/Renderer.h"
#include "app/TextRenderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace {

// The canvas is 1080 x 1920 units drawn into 108 x 192 pixels: 10 units a pixel, origin centre.
class RendererTest : public SoftwareCanvas {
 protected:
  void SetUp() override {
    SoftwareCanvas::SetUp();
    text = std::make_unique<app::TextRenderer>(renderer);
    pictures = std::make_unique<app::PictureRegistry>(renderer, text.get());
    draw = std::make_unique<app::Renderer>(renderer, *pictures, *text);
    draw->defaultBackground = engine::Color::Black();
    canvas = runtime.CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    draw.reset();
    pictures.reset();
    text.reset();
    SoftwareCanvas::TearDown();
  }
  engine::Node* Rect(engine::Node* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color c) {
    engine::Node* n = parent->CreateChild("Rect");
    n->transform.position = pos;
    n->transform.size = size;
    n->AddComponent<engine::Image>("", c);
    return n;
  }
  engine::Runtime runtime;
  std::unique_ptr<app::TextRenderer> text;
  std::unique_ptr<app::PictureRegistry> pictures;
  std::unique_ptr<app::Renderer> draw;
  engine::Node* canvas = nullptr;
};

TEST_F(RendererTest, PositionsAreFromTheCentreWithYUpAndPivotsAnchorTheRect) {
  // Upper-right quadrant, pivot at its bottom-left corner: pixels x 54..74, y 76..96 (top-down).
  engine::Node* n = Rect(canvas, {0, 0}, {200, 200}, engine::Color::Hex(0xff0000));
  n->transform.position = {0, 0};
  n->transform.pivot = {0, 0};
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(60, 90), 0xff0000u);
  EXPECT_EQ(Pixel(50, 90), 0x000000u);   // left of the pivot
  EXPECT_EQ(Pixel(60, 100), 0x000000u);  // below the pivot
  EXPECT_EQ(Pixel(60, 70), 0x000000u);   // above the top
}

TEST_F(RendererTest, LaterSiblingsDrawOnTopAndChildrenFollowParents) {
  engine::Node* a = Rect(canvas, {-100, 0}, {400, 400}, engine::Color::Hex(0x0000ff));
  Rect(a, {100, 150}, {100, 100}, engine::Color::Hex(0x00ff00));  // at canvas (0, 150)
  Rect(canvas, {0, 0}, {100, 100}, engine::Color::Hex(0xff0000));
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(54, 96), 0xff0000u);  // the last sibling covers the centre
  EXPECT_EQ(Pixel(44, 96), 0x0000ffu);  // a spans 24..64 px
  EXPECT_EQ(Pixel(54, 81), 0x00ff00u);  // the child, drawn over its parent
  a->transform.position = {-300, 0};     // moving the parent moves the child
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(34, 81), 0x00ff00u);
  EXPECT_EQ(Pixel(54, 81), 0x000000u);
}

TEST_F(RendererTest, GroupAlphaMultipliesAndFilledImagesShowTheirFraction) {
  engine::Node* group = canvas->CreateChild("Group");
  group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  Rect(group, {-270, 0}, {200, 200}, engine::Color::Hex(0xffffff));
  auto* half = Rect(canvas, {270, 0}, {400, 100}, engine::Color::Hex(0x00ff00))->GetComponent<engine::Image>();
  half->type = engine::ImageType::Filled;
  half->fillAmount = 0.25f;
  draw->Draw(runtime);
  const Uint32 grey = Pixel(27, 96);
  EXPECT_NEAR(static_cast<int>(grey & 0xff), 128, 3);
  // The bar spans x 61..101 px; a quarter is 61..71.
  EXPECT_EQ(Pixel(64, 96), 0x00ff00u);
  EXPECT_EQ(Pixel(80, 96), 0x000000u);
  group->GetComponent<engine::CanvasGroup>()->alpha = 0.f;
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(27, 96), 0x000000u);
}

TEST_F(RendererTest, RotationTurnsARectCounterClockwise) {
  // A wide bar turned 90 degrees becomes tall.
  engine::Node* n = Rect(canvas, {0, 0}, {800, 100}, engine::Color::Hex(0xffffff));
  n->transform.rotation = 90.f;
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(54, 96 - 30), 0xffffffu);
  EXPECT_EQ(Pixel(54 + 30, 96), 0x000000u);
}

TEST_F(RendererTest, WorldSpritesDrawThroughTheCameraBeneathTheCanvas) {
  engine::Node* world = runtime.CreateRoot("World");
  auto* cam = world->CreateChild("Camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = 9.6f;  // 192 px high: 10 px a world unit
  cam->background = engine::Color::Hex(0x202020);
  engine::Node* s = world->CreateChild("Sprite");
  s->transform.position = {2.f, 0.f};
  s->transform.size = {2.f, 2.f};
  auto* sprite = s->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "white";
  sprite->color = engine::Color::Hex(0x00ffff);
  world->SetSiblingIndex(0);  // world first
  Rect(canvas, {300, 0}, {100, 100}, engine::Color::Hex(0xff0000));  // over the sprite's right side
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(70, 96), 0x00ffffu);
  EXPECT_EQ(Pixel(84, 96), 0xff0000u);
  EXPECT_EQ(Pixel(5, 5), 0x202020u);
}

TEST_F(RendererTest, TextIsDrawnInsideItsRect) {
  if (!text->HasFont()) GTEST_SKIP() << "no font installed";
  engine::Node* n = canvas->CreateChild("Label");
  n->transform.size = {1000, 400};
  n->AddComponent<engine::Text>("HELLO", 300.f, engine::Color::White());
  draw->Draw(runtime);
  int lit = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x)
      if ((Pixel(x, y) & 0xff) > 128) {
        ++lit;
        EXPECT_TRUE(x >= 4 && x < 104 && y >= 76 && y < 116) << x << "," << y;
      }
  EXPECT_GT(lit, 50);
}

// Opaque pictures are copied, not blended, but only while the tint is opaque too; pictures made
// at their drawn size stay under the cap however many sizes an animation asks for.
TEST_F(RendererTest, OpaquePicturesBlendUnderATranslucentTintAndSizedPicturesStayCapped) {
  Rect(canvas, {0, 0}, {1080, 1920}, engine::Color::Hex(0x0000ff));
  engine::Node* top = canvas->CreateChild("White");
  top->transform.size = {400, 400};
  auto* image = top->AddComponent<engine::Image>("white", engine::Color::Hex(0xff0000, 0.5f));
  draw->Draw(runtime);
  const Uint32 mixed = Pixel(54, 96);
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>(mixed & 0xff), 127, 2);
  image->color = engine::Color::Hex(0xff0000);
  draw->Draw(runtime);
  EXPECT_EQ(Pixel(54, 96), 0xff0000u);
  EXPECT_EQ(Pixel(10, 10), 0x0000ffu);
  EXPECT_GE(draw->LastFrame().culled, 1u);  // the background under the full-screen rect is skipped

  image->sprite = "panel";
  for (int i = 0; i < 300; ++i) {
    top->transform.size = {200.f + 5.f * static_cast<float>(i), 300.f + 3.f * static_cast<float>(i)};
    draw->Draw(runtime);
    ASSERT_LE(draw->SizedBytes(), draw->SizedByteCap());
  }
  EXPECT_NE(Pixel(54, 96), 0x0000ffu);  // the panel's middle covers the background
}

TEST(Viewport, WiderThanNineBySixteenIsLetterboxed) {
  const auto wide = app::ComputeViewport(1600, 900);
  EXPECT_EQ(wide.h, 900);
  EXPECT_EQ(wide.w, 506);
  EXPECT_EQ(wide.x, (1600 - 506) / 2);
  const auto tall = app::ComputeViewport(1080, 2340);
  EXPECT_EQ(tall.w, 1080);
  EXPECT_EQ(tall.h, 2340);
}

}  // namespace
