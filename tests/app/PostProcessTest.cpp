// The colour grading of finished frames and the side panels of landscape screens.
#include <gtest/gtest.h>

#include <vector>

#include "SdlFixture.h"
#include "app/PictureRegistry.h"
#include "app/PostProcess.h"
#include "app/Renderer.h"
#include "app/TextRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"

namespace {

std::uint32_t Rgb(int r, int g, int b) {
  return 0xff000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}
int R(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xff); }
int G(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xff); }
int B(std::uint32_t p) { return static_cast<int>(p & 0xff); }

TEST(GradePixels, TheNeutralMaterialLeavesTheFrameAndEachSettingDoesWhatItSays) {
  const std::vector<std::uint32_t> frame = {Rgb(200, 40, 40), Rgb(128, 128, 128), Rgb(10, 200, 90), Rgb(255, 255, 255)};
  std::vector<std::uint32_t> px = frame;
  app::GradePixels(px.data(), 2, 2, 2, engine::GradingMaterial{});
  EXPECT_EQ(px, frame);

  engine::GradingMaterial grey;
  grey.saturation = 0.f;
  px = frame;
  app::GradePixels(px.data(), 2, 2, 2, grey);
  for (std::uint32_t p : px) {
    EXPECT_NEAR(R(p), G(p), 1);
    EXPECT_NEAR(G(p), B(p), 1);
  }

  engine::GradingMaterial contrast;
  contrast.contrast = 1.5f;
  px = frame;
  app::GradePixels(px.data(), 2, 2, 2, contrast);
  EXPECT_GT(R(px[0]), 200);  // bright gets brighter
  EXPECT_LT(G(px[0]), 40);   // dark gets darker
  EXPECT_NEAR(R(px[1]), 128, 1);  // the middle stays

  engine::GradingMaterial tint;
  tint.color = {1.f, 0.5f, 0.f, 1.f};
  px = {Rgb(255, 255, 255)};
  app::GradePixels(px.data(), 1, 1, 1, tint);
  EXPECT_EQ(px[0] & 0xffffffu, 0xff8000u);
}

TEST(GradePixels, FourPixelsAtATimeGradeAsOneAtATime) {
  engine::GradingMaterial m;
  m.contrast = 1.3f;
  m.saturation = 1.6f;
  m.color = {0.9f, 1.f, 0.8f, 1.f};
  m.vignette = true;
  m.vignetteAmount = 0.2f;
  m.vignetteSoftness = 0.4f;
  m.vignetteColor = engine::Color::Hex(0x201008, 0.7f);
  std::vector<std::uint32_t> row;
  for (int i = 0; i < 9; ++i) row.push_back(Rgb((i * 37) % 256, (i * 91 + 13) % 256, (255 - i * 29) % 256) - (i % 2 ? 0x40000000u : 0u));
  const auto weights = app::VignetteWeightMap(9, 1, m);
  std::vector<std::uint32_t> together = row;
  app::GradePixels(together.data(), 9, 1, 9, m, &weights);
  for (int i = 0; i < 9; ++i) {
    std::uint32_t one = row[static_cast<std::size_t>(i)];
    std::vector<std::uint16_t> w{weights[static_cast<std::size_t>(i)]};
    app::GradePixels(&one, 1, 1, 1, m, &w);
    EXPECT_EQ(together[static_cast<std::size_t>(i)], one) << i;
  }
}

TEST(GradePixels, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
  engine::GradingMaterial m;
  m.vignette = true;
  m.vignetteAmount = 0.3f;
  m.vignetteSoftness = 0.3f;
  m.vignetteColor = engine::Color::Black();
  std::vector<std::uint32_t> px(51 * 51, Rgb(200, 200, 200));
  app::GradePixels(px.data(), 51, 51, 51, m);
  EXPECT_EQ(R(px[25 * 51 + 25]), 200);
  EXPECT_LT(R(px[0]), 40);
  EXPECT_LT(R(px[50 * 51 + 50]), 40);
  EXPECT_GT(R(px[25 * 51 + 5]), R(px[0]));
}

class PostProcessFrame : public SoftwareCanvas {};

TEST_F(PostProcessFrame, TheRendererGradesTheFrameWhileAPassIsOnAndPaintsSidePanelsWhenWide) {
  Open(400, 200);  // wider than 9:16: a column with bars beside it
  app::TextRenderer text(renderer);
  app::PictureRegistry pictures(renderer, &text);
  app::Renderer draw(renderer, pictures, text);
  engine::Runtime runtime;
  engine::Node* canvas = runtime.CreateRoot("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->CreateChild("Fill", {0, 0}, {1080, 1920})->AddComponent<engine::Image>("", engine::Color::Hex(0xc83228));
  draw.Draw(runtime);
  const Uint32 plain = Pixel(200, 100);
  const Uint32 bar = Pixel(5, 100);
  EXPECT_EQ(plain, 0xc83228u);
  engine::Node* effects = runtime.CreateRoot("Effects");
  auto* pass = effects->AddComponent<engine::ColorGradingPass>();
  pass->material.saturation = 0.f;
  auto* panels = effects->AddComponent<engine::SidePanels>();
  runtime.Step(1.0 / 60.0);  // the passes become live
  draw.Draw(runtime);
  const Uint32 graded = Pixel(200, 100);
  EXPECT_NE(graded, plain);
  EXPECT_EQ((graded >> 16) & 0xff, (graded >> 8) & 0xff) << std::hex << graded;
  EXPECT_NE(Pixel(5, 100), bar) << "the side panel is painted in the bar";
  pass->SetEnabled(false);
  panels->SetEnabled(false);
  draw.Draw(runtime);
  EXPECT_EQ(Pixel(200, 100), plain) << "a disabled pass copies the frame unchanged";
  EXPECT_EQ(Pixel(5, 100), bar);
}

}  // namespace
