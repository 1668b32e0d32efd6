// The catalog window drawn by the real game binary from a local server: the pictures sent are
// the pictures shown, in catalog order, and a bad server address is a usage error.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/catalog/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path GameBinary() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "pips"; }

TEST(CatalogScreenshot, TheWindowShowsTheServersPictures) {
  using game::catalog::testing::CatalogJson;
  using game::catalog::testing::PaintedPng;
  engine::testing::TempFolder folder;
  game::catalog::testing::LocalHttpServer server;
  server.Serve("version.txt", "1");
  server.Serve("catalog.txt", CatalogJson({{"Red Game", "red.png"}, {"Blue Game", "blue.png"}}));
  server.Serve("red.png", PaintedPng(64, 48, engine::Color{1.f, 0.f, 0.f, 1.f}));
  server.Serve("blue.png", PaintedPng(64, 48, engine::Color{0.f, 0.f, 1.f, 1.f}));
  auto run = [&](const std::string& args) {
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + GameBinary().string() +
                            "' --data-dir '" + (folder.path() / "data").string() + "' " + args + " > '" +
                            (folder.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const fs::path png = folder.path() / "catalog.png";
  ASSERT_EQ(run("--scene OurGames --catalog-url " + server.Root() + " --screenshot '" + png.string() + "' --frames 240"), 0);
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) + y * img->pitch)[x] & 0xffffff;
  };
  // The first row of the grid: two pictures side by side below the title (the screen's colour
  // grading shifts colours a little, never a red into a blue).
  auto dominant = [](Uint32 rgb, int channel) {
    const int c[3] = {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
    for (int k = 0; k < 3; ++k)
      if (k != channel && c[k] > 60) return false;
    return c[channel] > 200;
  };
  EXPECT_TRUE(dominant(at(320, 555), 0)) << std::hex << at(320, 555);
  EXPECT_TRUE(dominant(at(760, 555), 2)) << std::hex << at(760, 555);
  SDL_FreeSurface(img);

  EXPECT_EQ(run("--catalog-url ftp://example/x --screenshot '" + png.string() + "'"), 2);
}

}  // namespace
