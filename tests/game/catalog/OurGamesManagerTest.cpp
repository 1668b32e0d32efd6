// The catalog client against a real local server: download, cache, version changes, failures of
// every kind, hostile entries, the referrer, and a server that never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/services/Log.h"
#include "game/catalog/CatalogFixture.h"
#include "game/catalog/OurGamesState.h"

namespace game::catalog::testing {
namespace {

namespace fs = std::filesystem;

using OurGamesManagerTest = CatalogFixture;

// Runs the whole catalog client against a local server and checks four things together: readiness,
// log lines, files in the cache folder and the exact requests made. A start asks for the version
// first, then takes the catalog and pictures from the server or from the cache, and becomes ready
// only when every listed picture is in memory. The tests publish a catalog, start the client,
// change the server, the files or the settings, and start again. What is on disk carries over
// between starts, so tests that need a fresh download delete the data folder first.
const std::vector<Entry> kTwoGames = {{"Dice Tower", "tower.png"}, {"Card Keep", "keep.png"}};

// Binary mode keeps the bytes as they are, so the result can be compared exactly with what was
// served or written.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(OurGamesManagerTest, FirstStartDownloadsCachesAndBecomesReady) {
  Publish(3, kTwoGames);
  StartAndFinish();
  ASSERT_TRUE(manager->IsReady()) << logger.All();
  EXPECT_TRUE(logger.Has("[OurGamesManager]. Is ready. Games: Dice Tower, Card Keep")) << logger.All();
  EXPECT_TRUE(logger.Has("[GamesDataContainer]. Loading is finished"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Dice Tower", "Card Keep"}));
  EXPECT_EQ(manager->Version(), 3);
  // The version is stored as bare digits with no line end, and the catalog byte for byte as it was
  // served.
  EXPECT_EQ(ReadAll(dataDir / "OurGames" / "version.txt"), "3");
  EXPECT_EQ(ReadAll(dataDir / "OurGames" / "catalog.txt"), CatalogJson(kTwoGames));
  EXPECT_TRUE(logger.Has("Image downloaded and cached: '" + dataDir.string() + "/OurGames/tower.png'"));
  // Pictures are in memory and cached as PNG.
  ASSERT_TRUE(manager->Games()[0]->ImageSprite);
  EXPECT_EQ(manager->Games()[0]->ImageSprite->width, 64);
  EXPECT_NE(pictures.Find(manager->Games()[1]->ImageSprite->picture), nullptr);
  // Decoding the cached file itself shows that the copy on disk can be read as a picture, apart
  // from the one held in memory.
  EXPECT_TRUE(codec.Decode(*files.ReadBytes("OurGames/keep.png")));
  // The order matters as well as the names: version, then catalog, then the pictures in catalog
  // order, with each one requested once.
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"version.txt", "catalog.txt", "tower.png", "keep.png"}));
  EXPECT_EQ(OurGamesState(manager), (nlohmann::json{{"ready", true}, {"games", {"Dice Tower", "Card Keep"}}}));
}

TEST_F(OurGamesManagerTest, TheCacheServesWhileTheVersionIsTheSameOrTheServerIsAway) {
  Publish(3, kTwoGames);
  StartAndFinish();
  ASSERT_TRUE(manager->IsReady()) << logger.All();

  // Same version: only the version is asked for.
  server.ClearRequests();
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  // Neither the catalog nor a picture is fetched again, so readiness here comes from the files the
  // first start left behind.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"version.txt"});

  // The server is down: both attempts fail, the cache is used.
  settings.rootUrl = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/games-data/our-games";
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  // The client is ready without a remote version: a failed version request leads to the cached
  // catalog instead of ending the start.
  EXPECT_FALSE(manager->HasRemoteVersion());
  EXPECT_TRUE(logger.Has("GetTxtRequest error. Url: " + settings.rootUrl + "/version.txt. Result: ConnectionError"));

  // No network at all: nothing is asked, the cache is used.
  settings.rootUrl = server.Root();
  // The address points at the running server again, so the empty request list below proves that
  // the client did not try, and not merely that it failed to connect.
  network.SetReachable(false);
  server.ClearRequests();
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  EXPECT_FALSE(manager->HasInternet());
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OurGamesManagerTest, ANewVersionDeletesTheOldPicturesAndNothingElse) {
  Publish(1, kTwoGames);
  StartAndFinish();
  ASSERT_TRUE(manager->IsReady()) << logger.All();
  // These two files are not named by the old catalog. One lies inside the cache folder and one
  // beside it, and both must outlive the clearing.
  ASSERT_TRUE(files.WriteText("OurGames/notes.txt", "mine"));
  ASSERT_TRUE(files.WriteText("Settings.xml", "<settings/>"));

  // The old pictures now answer 404, so a copy found later could only be one that clearing had
  // left behind.
  server.Forget("tower.png");
  server.Forget("keep.png");
  Publish(2, {{"Rune Road", "road.png"}});
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  EXPECT_TRUE(logger.Has("Start clearing cache"));
  EXPECT_TRUE(logger.Has("Cache is cleared"));
  EXPECT_FALSE(Cached("tower.png"));
  EXPECT_FALSE(Cached("keep.png"));
  EXPECT_TRUE(Cached("road.png"));
  EXPECT_TRUE(Cached("notes.txt"));
  EXPECT_TRUE(fs::exists(dataDir / "Settings.xml"));
  EXPECT_EQ(ReadAll(dataDir / "OurGames" / "version.txt"), "2");
  EXPECT_EQ(Names(), std::vector<std::string>{"Rune Road"});
}

TEST_F(OurGamesManagerTest, CatalogContentsDecideWhatIsListed) {
  struct Case {
    const char* what;
    std::string catalog;
    bool ready;
    std::vector<std::string> names;
    std::string log;  // a line the client or the engine log must have
  };
  const std::string picture = "p.png";
  const nlohmann::json game = {{"GameName", "Other"}, {"ImagePath", picture}, {"AndroidUrl", "https://store.example/?id=1"}};
  // Each case gives the catalog text, whether the client gets ready, the names listed and one log
  // line. Leaving a single game out still ends ready, even with an empty list, whereas a catalog
  // that cannot be taken as a whole ends not ready. A count of 2.5 is read as 2, so Game0 and
  // Game1 are both listed, and the same name may appear twice.
  const std::vector<Case> cases = {
      {"three announced, two present", nlohmann::json{{"GamesCount", 3}, {"Game0", game}, {"Game1", game}}.dump(), false,
       {}, "Load exception: "},
      {"this game itself and a game without a store link",
       CatalogJson({{"My Game", picture}, {"Linkless", picture, ""}, {"Other", picture}}), true, {"Other"}, "Is ready. Games: Other"},
      {"a count with a fraction", nlohmann::json{{"GamesCount", 2.5}, {"Game0", game}, {"Game1", game}}.dump(), true,
       {"Other", "Other"}, "Int value was parsed as float for key GamesCount. Value is 2.5"},
      {"an empty catalog", R"({"GamesCount": 0})", true, {}, "Is ready. Games: "},
      {"too many games", R"({"GamesCount": 101})", false, {}, "Catalog refused: GamesCount 101 is over the limit of 100"},
      {"nested too deep", "{\"x\":" + std::string(100, '[') + std::string(100, ']') + "}", false, {}, "Catalog refused: nesting"},
      {"not JSON", "GamesCount=2", false, {}, "Load exception: "},
      {"a store link that is not a web address", CatalogJson({{"Other", picture, "javascript:alert(1)"}}), true, {},
       "left out: its store link is not an http or https address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case is published as version 1. With the folder kept, the client would see an
    // unchanged version and use the catalog cached by the case before.
    fs::remove_all(dataDir);
    server.Serve("version.txt", "1");
    server.Serve("catalog.txt", c.catalog);
    server.Serve(picture, PaintedPng(8, 8, engine::Color::White()));
    // Starts a new capture for each case, so a line logged through the engine cannot satisfy a
    // later one. Number parsing reports there and not to the client's logger.
    engine::ScopedLogCapture engineLog;
    StartAndFinish();
    EXPECT_EQ(manager->IsReady(), c.ready) << logger.All();
    EXPECT_EQ(Names(), c.names);
    EXPECT_TRUE(logger.Has(c.log) || engineLog.Contains(c.log)) << c.log << "\n" << logger.All();
    if (!c.ready) {
      EXPECT_TRUE(logger.Has("Catalog not loaded")) << logger.All();
    } else if (c.names.empty()) {
      // Ready at once, and the line ends right after the colon.
      EXPECT_TRUE(std::any_of(logger.lines.begin(), logger.lines.end(),
                              [](const auto& l) { return l.text == "[OurGamesManager]. Is ready. Games: "; }));
    }
  }
}

TEST_F(OurGamesManagerTest, AFailedRequestIsTriedOnceMoreOverHttpsWithTheSameAddress) {
  // http: the second attempt swaps in https.
  server.Serve("version.txt", "1");
  // This follows Serve because Serve replaces the whole route and would set the failure count back
  // to 0. The first request uses up the one failure. The second goes out as https to a server that
  // speaks plain HTTP only, so it fails too, and no version is known.
  server.Fail("version.txt", 1);
  StartAndFinish();
  const std::string https = "https://127.0.0.1:" + std::to_string(server.Port()) + "/games-data/our-games/version.txt";
  EXPECT_TRUE(logger.Has("GetTxtRequest error. Url: " + server.Root() + "/version.txt. Result: ProtocolError. Error: HTTP 500"))
      << logger.All();
  EXPECT_TRUE(logger.Has("GetTxtRequest. Try https version: " + https));
  EXPECT_TRUE(logger.Has("No version"));

  // https already: the same address twice, then the failure is reported.
  settings.rootUrl = "https://127.0.0.1:" + std::to_string(server.Port()) + "/games-data/our-games";
  server.ClearRequests();
  StartAndFinish();
  // Each TLS entry is one handshake the server closed, so exactly two attempts reached it and
  // neither fell back to plain http.
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"TLS", "TLS"}));
  // Counted from the log as well, because the client must report both failures and not just the
  // last.
  int tries = 0;
  for (const auto& line : logger.lines)
    if (line.text.find("GetTxtRequest error. Url: " + https) != std::string::npos) ++tries;
  EXPECT_EQ(tries, 2) << logger.All();
  EXPECT_TRUE(logger.Has("GetTxtRequest. Try https version: " + https));
  EXPECT_FALSE(manager->IsReady());
}

TEST_F(OurGamesManagerTest, StoreLinksCarryThisGamesReferrerEscaped) {
  Publish(1, {{"Dice Tower", "tower.png", "https://play.example/store/apps/details?id=com.studio.tower"},
              {"Card Keep", "keep.png", "https://shop.example/keep#top"}});
  StartAndFinish();
  ASSERT_TRUE(manager->IsReady()) << logger.All();
  // The first link already has a query, so the referrer is added with &. The second has none, so
  // it starts with ? and goes in before #top, since anything after # is not sent to the store. The
  // unknown name opens nothing and is only logged.
  manager->OpenLink("Dice Tower");
  manager->OpenLink("Card Keep");
  manager->OpenLink("Nobody");
  EXPECT_EQ(urls.Opened(), (std::vector<std::string>{
                               "https://play.example/store/apps/details?id=com.studio.tower"
                               "&referrer=utm_source%3Dmy_games%26utm_medium%3DMy_Game",
                               "https://shop.example/keep?referrer=utm_source%3Dmy_games%26utm_medium%3DMy_Game#top"}));
  EXPECT_TRUE(logger.Has("OpenOurGameLink: 'Dice Tower'. URL: 'https://play.example/"));
  EXPECT_TRUE(logger.Has("Wrong gama name: 'Nobody'"));

  // A name that would add its own parameters stays one value.
  GameData data;
  data.AndroidUrl = "https://play.example/?id=1";
  // The name is escaped twice, once as a value inside the referrer and once with the referrer as a
  // whole. Spaces become underscores, & becomes %26 and then %2526, and = becomes %3D and then
  // %253D.
  EXPECT_EQ(data.GetUrl("Pips & Perils=1"),
            "https://play.example/?id=1&referrer=utm_source%3Dmy_games%26utm_medium%3DPips_%2526_Perils%253D1");
}

TEST_F(OurGamesManagerTest, HostileEntriesReachNothingOutsideTheCache) {
  // A file the player owns, outside the cache, and links planted inside the cache towards it.
  const fs::path outside = temp.path() / "outside.png";
  const std::string precious = PaintedPng(4, 4, engine::Color::Black());
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the client starts.
  std::ofstream(outside, std::ios::binary) << precious;
  fs::create_directories(dataDir / "OurGames");
  fs::create_directory_symlink(temp.path(), dataDir / "OurGames" / "away");
  fs::create_symlink(outside, dataDir / "OurGames" / "link.png");

  // Eight entries aim outside the cache or at its own files, by absolute path, by climbing, by
  // backslash, by an empty name, by a reserved name and through the two links. The ninth is
  // ordinary and must still be listed.
  const std::vector<Entry> hostile = {
      {"Absolute", outside.string()},      {"Up", "../../outside.png"},   {"Inside up", "pics/../../../outside.png"},
      {"Backslash", "..\\..\\outside.png"}, {"Empty", ""},                 {"Own file", "catalog.txt"},
      {"Link", "link.png"},                 {"Through a link", "away/outside.png"}, {"Good", "good.png"},
  };
  // The first round refuses the names while downloading. The second brings a new version, so the
  // same names also pass through the deletion of old pictures.
  for (int version = 1; version <= 2; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    Publish(version, hostile);
    server.ClearRequests();
    StartAndFinish();
    EXPECT_TRUE(manager->IsReady()) << logger.All();
    EXPECT_EQ(Names(), std::vector<std::string>{"Good"});
    for (const char* name : {"Absolute", "Up", "Inside up", "Backslash", "Empty", "Own file", "Link", "Through a link"})
      EXPECT_TRUE(logger.Has(std::string("(\"") + name + "\") left out: its ImagePath is refused")) << name;
    // Version 2 cleared the cache through the same checks.
    EXPECT_EQ(ReadAll(outside), precious);
    EXPECT_TRUE(fs::is_symlink(dataDir / "OurGames" / "link.png"));
    // A refused entry must not even be asked for, so no request may carry the name of the outside
    // file.
    for (const auto& request : server.Requests()) EXPECT_EQ(request.find("outside"), std::string::npos) << request;
  }

  // A cache folder that is itself a link away: nothing is written or read through it.
  fs::remove_all(dataDir / "OurGames");
  fs::create_directory(temp.path() / "elsewhere");
  fs::create_directory_symlink(temp.path() / "elsewhere", dataDir / "OurGames");
  StartAndFinish();
  EXPECT_FALSE(manager->IsReady());
  // The version and catalog are still being served here, so an empty target shows that the link
  // stopped the writing.
  EXPECT_TRUE(fs::is_empty(temp.path() / "elsewhere"));
  EXPECT_TRUE(logger.Has("Can't create directory: " + dataDir.string() + "/OurGames. Error: the cache folder is a symbolic link"))
      << logger.All();
}

TEST_F(OurGamesManagerTest, PicturesAndTextsAreMeasuredBeforeTheyAreTrusted) {
  settings.limits.maxPictureBytes = 4000;
  settings.limits.maxPictureWidth = 100;
  settings.limits.maxPictureHeight = 100;
  Publish(1, {{"Big", "big.png"}, {"Wide", "wide.png"}, {"Text", "text.png"}, {"Fine", "fine.png"}});
  // The 5000 bytes exceed the limit of 4000 and are refused as a download, before their content
  // matters. The wide picture is small in bytes but 200 pixels across against 100. The text passes
  // the byte limit and fails when its header is read.
  std::string big(5000, 'x');
  server.Serve("big.png", big);
  server.Serve("wide.png", PaintedPng(200, 10, engine::Color::White()));
  server.Serve("text.png", "this is not a picture");
  StartAndFinish();
  EXPECT_FALSE(manager->IsReady());
  EXPECT_TRUE(logger.Has("GetTextureRequest error. Url: " + server.Root() + "/big.png. Result: DataProcessingError"))
      << logger.All();
  EXPECT_TRUE(logger.Has("wide.png: 200 x 10 is over the limit of 100 x 100"));
  EXPECT_TRUE(logger.Has("text.png: cannot read picture header"));
  EXPECT_TRUE(logger.Has("texture is null. Url: " + server.Root() + "/text.png"));
  // One picture that fails is enough to keep the client from being ready, though the ones that
  // succeed are still cached for a later start.
  EXPECT_TRUE(logger.Has("Images not loaded"));
  EXPECT_TRUE(Cached("fine.png")) << "the other pictures still load";
  EXPECT_FALSE(Cached("text.png"));

  // Texts: a catalog over the limit is not loaded, downloaded or cached.
  fs::remove_all(dataDir);
  settings.limits.maxTextBytes = 64;
  Publish(1, {{"A long name for a game in the catalog", "a.png"}});
  StartAndFinish();
  EXPECT_TRUE(logger.Has("Catalog not loaded")) << logger.All();
  EXPECT_FALSE(Cached("catalog.txt"));
}

TEST_F(OurGamesManagerTest, AMissingPictureIsFetchedAloneOnTheNextStart) {
  Publish(1, kTwoGames);
  // One failure is enough for this start to miss the picture, since a second plain request would
  // have been answered normally.
  server.Fail("keep.png", 1);
  StartAndFinish();
  EXPECT_FALSE(manager->IsReady());
  EXPECT_TRUE(logger.Has("Images not loaded"));
  server.ClearRequests();
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  // The catalog and tower.png come from the cache, so a start after a partial download asks only
  // for what is still absent.
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"version.txt", "keep.png"}));
}

TEST_F(OurGamesManagerTest, ACachedPictureThatNoLongerReadsIsFetchedAgainOnTheNextStart) {
  Publish(1, kTwoGames);
  StartAndFinish();
  ASSERT_TRUE(manager->IsReady()) << logger.All();
  // Keeps the file name but spoils the content, so the cache still seems complete until the
  // picture is decoded.
  ASSERT_TRUE(files.WriteText("OurGames/keep.png", "scrambled"));
  StartAndFinish();
  // The start that finds the spoilt file only removes it and ends not ready. The download happens
  // on the start after that, when the file is simply missing.
  EXPECT_FALSE(manager->IsReady());
  EXPECT_TRUE(logger.Has("Unreadable cached picture removed: '" + dataDir.string() + "/OurGames/keep.png'")) << logger.All();
  server.ClearRequests();
  StartAndFinish();
  EXPECT_TRUE(manager->IsReady()) << logger.All();
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"version.txt", "keep.png"}));
}

TEST_F(OurGamesManagerTest, AServerThatNeverAnswersKeepsNoFrameWaiting) {
  settings.requestTimeoutSeconds = 1.0;
  // No Serve is needed, because Stall creates the route and the server checks for a stall before
  // it sends any answer.
  server.Stall("version.txt");
  Start();
  // Frames go on while the request hangs: had a frame waited for the network, the request would
  // have timed out by now.
  for (int frame = 0; frame < 120; ++frame) runtime->Step(1.0 / 60.0);
  // Just one request is open, as the catalog is not asked for until the version has been answered
  // or has failed.
  EXPECT_EQ(http.ActiveCount(), 1u);
  EXPECT_FALSE(manager->StartUpFinished());
  EXPECT_FALSE(manager->IsReady());
  EXPECT_EQ(runtime->time.frameCount, 120u);
  ASSERT_TRUE(Finish());
  EXPECT_FALSE(manager->IsReady());
  EXPECT_TRUE(logger.Has("Result: ConnectionError")) << logger.All();
  EXPECT_TRUE(logger.Has("No version"));
}

TEST_F(OurGamesManagerTest, WithoutALoggerNothingIsSaid) {
  Publish(1, kTwoGames);
  Start();
  // Takes the logger away after the start but before the requests finish. The list must be wholly
  // empty at the end, so the start itself may not have logged anything either.
  manager->Init(nullptr);
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(manager->IsReady());
  EXPECT_TRUE(logger.lines.empty());
}

}  // namespace
}  // namespace game::catalog::testing
