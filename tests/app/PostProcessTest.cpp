// The colour grading of finished frames and the side panels of landscape screens.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include <cstdlib>

#include <algorithm>
#include <cstdlib>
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

TEST(ApplyVignette, MixesAsTheWholeGradingDoesForEveryColour) {
  // Towards black (its own quick way) and towards a colour, over an odd size.
  for (const engine::Color colour : {engine::Color::Black().WithAlpha(0.45f), engine::Color::Hex(0x301808, 0.8f)}) {
    engine::GradingMaterial m;
    m.vignette = true;
    m.vignetteAmount = 0.3f;
    m.vignetteSoftness = 0.5f;
    m.vignetteColor = colour;
    std::vector<std::uint32_t> frame(37 * 23);
    for (std::size_t i = 0; i < frame.size(); ++i)
      frame[i] = static_cast<std::uint32_t>(i * 2654435761u) | (i % 3 ? 0xff000000u : 0x40000000u);
    std::vector<std::uint32_t> reference = frame;
    app::GradePixels(reference.data(), 37, 23, 37, m);  // neutral colours: only the vignette changes them
    app::ApplyVignette(frame.data(), 37, 23, 37, m);
    EXPECT_EQ(frame, reference);
  }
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

// The graded frame is made without reading the frame back (pictures and texts graded when made,
// fills when drawn, the vignette laid over the ring); it must look as the old whole-frame pass made
// it: the plain frame read back and graded pixel by pixel. Checked on every way the game draws: a
// memory surface, a window's software renderer (which writes into the frame itself) and, where the
// machine has one, a graphics card's renderer.
struct GradedFrames {
  std::vector<std::uint32_t> plain, reference, graded, plainAgain;
};

std::vector<std::uint32_t> ReadFrame(SDL_Renderer* renderer, int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) px.clear();
  return px;
}

GradedFrames DrawPlainAndGraded(SDL_Renderer* renderer, int w, int h) {
  app::TextRenderer text(renderer);
  app::PictureRegistry pictures(renderer, &text);
  app::Renderer draw(renderer, pictures, text);
  engine::Runtime runtime;
  engine::Node* canvas = runtime.CreateRoot("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->CreateChild("Back", {0, 0}, {1080, 1920})->AddComponent<engine::Image>("", engine::Color::Hex(0x3c5a80));
  canvas->CreateChild("Panel", {0, 200}, {900, 700})->AddComponent<engine::Image>("panel");
  canvas->CreateChild("Tinted", {-200, -500}, {400, 160})->AddComponent<engine::Image>("button", engine::Color::Hex(0x60c0ff));
  canvas->CreateChild("Glass", {250, -500}, {420, 300})->AddComponent<engine::Image>("white", engine::Color::Hex(0xe0c890, 0.4f));
  canvas->CreateChild("Label", {0, 300}, {900, 200})->AddComponent<engine::Text>("Graded 123", 120.f, engine::Color::Hex(0xffd24a));
  auto* faded = canvas->CreateChild("Faded", {0, -800}, {900, 150})->AddComponent<engine::Text>("Faded", 100.f, engine::Color::White());
  faded->color.a = 0.5f;
  GradedFrames out;
  draw.Draw(runtime);
  out.plain = ReadFrame(renderer, w, h);

  engine::Node* effects = runtime.CreateRoot("Effects");
  auto* pass = effects->AddComponent<engine::ColorGradingPass>();
  // The menus' grading, with a warm tint.
  pass->material.contrast = 1.08f;
  pass->material.saturation = 1.12f;
  pass->material.color = {1.f, 0.96f, 0.92f, 1.f};
  pass->material.vignette = true;
  pass->material.vignetteAmount = 0.3f;
  pass->material.vignetteSoftness = 0.5f;
  pass->material.vignetteColor = engine::Color::Black().WithAlpha(0.45f);
  out.reference = out.plain;
  if (!out.reference.empty()) app::GradePixels(out.reference.data(), w, h, w, pass->material);
  runtime.Step(1.0 / 60.0);
  draw.Draw(runtime);
  out.graded = ReadFrame(renderer, w, h);
  pass->SetEnabled(false);
  draw.Draw(runtime);
  out.plainAgain = ReadFrame(renderer, w, h);
  return out;
}

void ExpectLooksGraded(const GradedFrames& f, const char* how) {
  ASSERT_FALSE(f.plain.empty()) << how;
  ASSERT_EQ(f.graded.size(), f.reference.size()) << how;
  int worst = 0;
  std::size_t off = 0;
  for (std::size_t i = 0; i < f.graded.size(); ++i) {
    const int d = std::max({std::abs(R(f.graded[i]) - R(f.reference[i])), std::abs(G(f.graded[i]) - G(f.reference[i])),
                            std::abs(B(f.graded[i]) - B(f.reference[i]))});
    worst = std::max(worst, d);
    if (d > 3) ++off;
  }
  // Rounding differs by a few levels. A colour the grading pushes past full (the yellow label) is
  // clamped before it is blended instead of after: its antialiased edge pixels come out darker
  // by up to the overshoot times their coverage.
  EXPECT_LT(off, f.graded.size() / 100) << how << ": worst " << worst;
  EXPECT_LE(worst, 24) << how;
  EXPECT_EQ(f.plainAgain, f.plain) << how << ": switching grading off draws the pictures and texts as they were";
}

TEST_F(PostProcessFrame, AGradedFrameMatchesThePlainFrameGradedAfterwards) {
  Open(270, 480);
  ExpectLooksGraded(DrawPlainAndGraded(renderer, 270, 480), "a memory surface");
}

TEST(PostProcessWindow, AGradedFrameMatchesThePlainFrameGradedAfterwardsOnEveryRenderer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(TTF_Init(), 0);
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer only the software renderer, and no OpenGL probe for the window's
  // pixels (as the game's offscreen window does): the system's OpenGL driver's own allocations,
  // freed with the unloaded library, read as leaks.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const std::initializer_list<Uint32> kinds = {Uint32{SDL_RENDERER_SOFTWARE}};
#else
  const std::initializer_list<Uint32> kinds = {Uint32{SDL_RENDERER_SOFTWARE}, Uint32{SDL_RENDERER_ACCELERATED}};
#endif
  for (const Uint32 kind : kinds) {
    SDL_Window* window = SDL_CreateWindow("graded", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kind);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & kind))
      ExpectLooksGraded(DrawPlainAndGraded(renderer, 270, 480), kind == SDL_RENDERER_SOFTWARE ? "a window, software" : info.name);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  TTF_Quit();
  SDL_Quit();
}

}  // namespace
