// A catalog client against a real local server: a data folder that lasts across "starts" of the
// game (each start a fresh runtime and manager), the real HTTP client polled once a frame, and
// loggers that keep every line.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Image.h"
#include "engine/services/Network.h"
#include "engine/services/OpenUrl.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/PictureStore.h"
#include "game/catalog/LocalHttpServer.h"
#include "game/catalog/OurGamesManager.h"
#include "game/core/IGameLogger.h"

namespace game::catalog::testing {

// Lets tests run the games catalog from download to cache over real HTTP on the local machine.
// Publish turns a list of entries into a version file, a JSON catalog and painted pictures on the
// server; Start then builds a new runtime and manager, and Finish steps frames until start-up
// ends. The server, data folder and picture store outlive a Start, so a second one meets whatever
// the first left behind. Names and Cached read the outcome, and the logger keeps the lines of the
// latest start for failure messages.
class RecordingLogger final : public IGameLogger {
 public:
  struct Line {
    bool error;
    std::string text;
  };
  std::vector<Line> lines;
  void Log(std::string_view message) override { lines.push_back({false, std::string(message)}); }
  void LogError(std::string_view message) override { lines.push_back({true, std::string(message)}); }
  // Matches a fragment anywhere in a line, in plain messages and errors alike; check the error
  // flag in lines where the difference matters.
  bool Has(std::string_view fragment) const {
    for (const auto& l : lines)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string out;
    for (const auto& l : lines) out += (l.error ? "E " : "I ") + l.text + "\n";
    return out;
  }
};

// A picture painted here: a flat colour with a lighter square in the middle.
inline std::string PaintedPng(int width, int height, engine::Color colour) {
  engine::Bitmap b;
  b.width = width;
  b.height = height;
  // Four bytes per pixel. The sizes are widened before multiplying so that the product is not
  // computed in int.
  b.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The comparisons are strict: for 64 by 48 the lighter area is x 17 to 47 and y 13 to 35.
      const bool inner = x > width / 4 && x < width * 3 / 4 && y > height / 4 && y < height * 3 / 4;
      const float k = inner ? 1.f : 0.7f;
      // Rows are stored one after another, so pixel (1, 1) of a 64-wide picture starts at byte (64
      // + 1) * 4 = 260.
      std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u];
      p[0] = static_cast<std::uint8_t>(colour.r * 255.f * k);
      p[1] = static_cast<std::uint8_t>(colour.g * 255.f * k);
      p[2] = static_cast<std::uint8_t>(colour.b * 255.f * k);
      p[3] = 255;
    }
  auto png = engine::StbImageCodec().EncodePng(b);
  // A failed encoding gives an empty string, not an exception.
  return png ? std::string(png->begin(), png->end()) : std::string();
}

struct Entry {
  std::string name;
  std::string image;
  // Set this to an empty string to leave AndroidUrl out of the catalog altogether.
  std::string android = "https://play.example/store/apps/details?id=com.studio.game";
};

// Games are keyed from zero, so two entries give GamesCount 2 with Game0 and Game1. The order of
// the list is kept in these numbers.
inline std::string CatalogJson(const std::vector<Entry>& entries) {
  nlohmann::json catalog = {{"GamesCount", entries.size()}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    nlohmann::json game = {{"GameName", entries[i].name}, {"ImagePath", entries[i].image}};
    if (!entries[i].android.empty()) game["AndroidUrl"] = entries[i].android;
    catalog["Game" + std::to_string(i)] = game;
  }
  return catalog.dump();
}

class CatalogFixture : public ::testing::Test {
 protected:
  engine::testing::TempFolder temp;
  // Members are initialised in declaration order: the path needs temp, and files needs this path,
  // so these three must stay in this order.
  std::filesystem::path dataDir = temp.path() / "data";
  engine::DiskDataFolder files{dataDir};
  engine::CurlHttpClient http;
  engine::StbImageCodec codec;
  engine::FixedNetworkStatus network{true};
  engine::RecordingUrlOpener urls;
  engine::PictureStore pictures;
  LocalHttpServer server;
  RecordingLogger logger;
  OurGamesSettings settings;
  std::unique_ptr<OurGamesServices> services;
  std::unique_ptr<engine::Runtime> runtime;
  // Not owned: the component lives in the runtime and goes with it. It is null until the first
  // Start, and a pointer kept from an earlier Start dangles after the next one.
  OurGamesManager* manager = nullptr;

  CatalogFixture() {
    settings.rootUrl = server.Root();
    settings.gameName = "My Game";
    settings.requestTimeoutSeconds = 5.0;
  }
  ~CatalogFixture() override {
    runtime.reset();  // the manager goes before the services it uses
  }

  // Serves a catalog of `version` with a painted picture for each entry's ImagePath.
  void Publish(int version, const std::vector<Entry>& entries) {
    server.Serve("version.txt", std::to_string(version) + "\n");
    server.Serve("catalog.txt", CatalogJson(entries));
    const engine::Color colours[] = {engine::Color::Hex(0xc0392b), engine::Color::Hex(0x2e86c1),
                                     engine::Color::Hex(0x27ae60), engine::Color::Hex(0x8e44ad)};
    // Skips entries without a picture, paths containing "..", and the two catalog file names,
    // since serving a picture under those would overwrite the version or the catalog just
    // published. The four colours repeat from the fifth entry.
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].image.empty() && entries[i].image.find("..") == std::string::npos &&
          entries[i].image != "version.txt" && entries[i].image != "catalog.txt")
        server.Serve(entries[i].image, PaintedPng(64, 48, colours[i % 4]));
  }

  // A new start of the game: a fresh runtime and manager on the same data folder.
  OurGamesManager* Start() {
    // The old manager has to be gone before services is replaced below, because it works with the
    // previous object.
    runtime.reset();
    logger.lines.clear();
    services = std::make_unique<OurGamesServices>(OurGamesServices{http, files, codec, network, urls, pictures, settings});
    runtime = std::make_unique<engine::Runtime>();
    // Requests advance only when polled, so without this hook no download would ever complete.
    runtime->inputPhase = [this] { http.Poll(); };
    runtime->RegisterScene("Test", [](engine::Runtime&) {});
    runtime->LoadSceneNow("Test");
    manager = runtime->CreateRoot("Game")->AddComponent<OurGamesManager>(*services);
    // The logger is handed over before start-up begins, so the routine's first lines are recorded
    // too.
    manager->Init(&logger);
    manager->PostStartGame();
    return manager;
  }
  // Steps frames (each giving the network a millisecond) until the start-up routine ends.
  bool Finish(double wallSeconds = 20.0) {
    // The limit is in real time because the server answers in real time, while each step advances
    // the game by a fixed 1/60 second however fast the loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!manager->StartUpFinished() && std::chrono::steady_clock::now() < deadline) {
      runtime->Step(1.0 / 60.0);
      // Sleeps only while a request is open; waits inside the game pass at full speed.
      if (http.ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return manager->StartUpFinished();
  }
  OurGamesManager* StartAndFinish() {
    Start();
    // EXPECT is used because ASSERT cannot return from a function with a result. The test
    // therefore goes on after a timeout, with the whole log in the failure message.
    EXPECT_TRUE(Finish()) << logger.All();
    return manager;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& g : manager->Games()) out.push_back(g->GameName);
    return out;
  }
  // Looks at the disk directly, bypassing the manager, so it shows what the next start will find.
  bool Cached(const std::string& name) const { return std::filesystem::exists(dataDir / "OurGames" / name); }
};

}  // namespace game::catalog::testing
