/*
 * Plays hero-against-enemy battles without a window and reports each as a line of text.
 * RunAutoplay checks the options, then has one AutoplayRunner play all the battles, so the content
 * is loaded once. Each battle gets new records and preferences and a freshly seeded generator;
 * then the battle scene is loaded, and a BattleBot and the runtime take turns, one fixed frame at
 * a time. An empty scene is loaded around each battle, so the old tree is gone before the records
 * it worked on are replaced.
 */
#include "game/autoplay/Autoplay.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/services/ContentFolder.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/autoplay/BattleBot.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "game/battle/UICounter.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BattleWindow.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/core/GameContext.h"

namespace game {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kBattleScene = "AutoplayBattle";
constexpr const char* kEmptyScene = "AutoplayEmpty";

}  // namespace

// Battles of one run get seeds of their own, so any one of them can be replayed alone.
std::uint64_t BattleSeed(std::uint64_t seed, int index) {
  // Unsigned arithmetic wraps, so large seeds are fine. The + 1 keeps seed 0, battle 0 from giving
  // 0: it gives 1, and battle 1 gives 2. Different indexes under one seed cannot collide, since
  // the shift and xor below can be undone.
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) + 1;
  x ^= x >> 31;
  return x;
}

struct AutoplayRunner::Impl {
  Content content;
  engine::LocalizationTable localization{"en"};
  engine::Random random;
  engine::NullAudioBackend backend;
  engine::AudioMixer mixer;
  // Must stay below backend and mixer: members are built in declaration order and this one takes
  // both.
  engine::AudioSystem audio{backend, mixer};
  // Nothing in a battle writes files before its ending is closed, which the bot never does.
  engine::DiskDataFolder files{std::filesystem::temp_directory_path() / "pips-autoplay-unused"};
  engine::Runtime runtime;

  // Per battle.
  std::unique_ptr<GameRecords> records;
  std::unique_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<BattleEnvironment> env;
  BattleWindowParts parts;

  explicit Impl(const std::string& dir) : content(LoadContent(dir)) {
    RegisterScenes();
  }
  explicit Impl(const ContentTexts& texts) : content(LoadContentFromText(texts)) { RegisterScenes(); }

  void RegisterScenes() {
    for (const LocalizedText& t : content.Texts())  // the bot reads English only
      if (t.language == "en") localization.SetText(t.term, t.language, t.text);
    runtime.RegisterScene(kEmptyScene, [](engine::Runtime&) {});
    // The builder captures this, so an Impl must not move; the runner keeps it behind a
    // unique_ptr.
    runtime.RegisterScene(kBattleScene, [this](engine::Runtime& rt) { BuildBattle(rt); });
    runtime.LoadSceneNow(kEmptyScene);
  }

  // Runs while kBattleScene loads. It dereferences records and prefs, so Play has to create both
  // first, and it fills env and parts for Play to use afterwards.
  void BuildBattle(engine::Runtime& rt) {
    engine::Node* canvas = rt.CreateRoot("Canvas");
    canvas->SetTag("MainCanvas");
    canvas->transform.size = engine::Canvas::kReferenceSize;
    canvas->AddComponent<engine::Canvas>();
    engine::Node* main = canvas->CreateChild("WinMainMenu");
    main->SetTag(AccessObjects::kTag);
    auto* access = main->AddComponent<AccessObjects>();
    env = std::make_shared<BattleEnvironment>(
        BattleEnvironment{*records, content, random, *prefs, localization, audio, files});
    BuildEpisodeModifier(*main, env);
    parts = BuildBattleWindow(*main, env, access);
    // Activated last, once the episode modifier is built and parts is filled.
    parts.window->SetActive(true);
  }
};

AutoplayRunner::AutoplayRunner(const std::string& contentDir)
    : impl_(std::make_unique<Impl>(contentDir.empty() ? engine::DefaultContentFolder() : contentDir)) {}

AutoplayRunner::AutoplayRunner(const ContentTexts& texts) : impl_(std::make_unique<Impl>(texts)) {}

// Members go in reverse order, records and env before the runtime, so the runtime is shut down
// here while they still exist.
AutoplayRunner::~AutoplayRunner() { impl_->runtime.Shutdown(); }

const Content& AutoplayRunner::GameContent() const { return impl_->content; }
std::size_t AutoplayRunner::NodeCount() const { return impl_->runtime.NodeCount(); }

BattleOutcome AutoplayRunner::Play(const std::string& hero, const std::string& enemy, std::uint64_t seed,
                                   double maxBattleSeconds) {
  Impl& s = *impl_;
  s.runtime.LoadSceneNow(kEmptyScene);  // the previous battle's tree goes before its records
  s.parts = {};
  s.env.reset();
  s.records = std::make_unique<GameRecords>();
  s.prefs = std::make_unique<engine::MemoryPreferences>();
  // Seeded before the scene is built, so draws made through env during building repeat with the
  // seed too.
  s.random.Seed(seed);
  PrepareQuickBattle(*s.records, s.content, hero.c_str(), enemy.c_str());
  s.runtime.LoadSceneNow(kBattleScene);

  BattleBot bot(s.parts, *s.records, s.runtime);
  BattleOutcome outcome;
  double seconds = 0;
  // A Ref and not a plain pointer: if the battle's node is destroyed during a step, the loop ends
  // and the battle counts as stuck.
  engine::Ref<Battle> battle = s.parts.battle;
  while (battle && !battle->Ended() && seconds < maxBattleSeconds) {
    bot.Tick();
    s.runtime.Step(kFrameSeconds);
    // Simulated time, not wall time. The limit is tested before a frame, so the total can pass it
    // by up to one frame.
    seconds += kFrameSeconds;
  }
  const auto& records = *s.records;
  outcome.stuck = !battle || !battle->Ended();
  // Decided by the enemy's health alone, so if both sides reach 0 the hero is the winner.
  outcome.heroWon = !outcome.stuck && records.dataEnemy._hp <= 0;
  outcome.seconds = seconds;
  outcome.heroHp = records.dataHero.HP;
  outcome.heroMaxHp = records.dataHero.maxHP;
  outcome.enemyHp = records.dataEnemy._hp;
  outcome.enemyMaxHp = s.parts.uiCounter ? s.parts.uiCounter->maxHP_Enemy : 0;
  // Without a counter, or with one whose maximum is still 0, the maximum comes from the enemy's
  // own data.
  if (outcome.enemyMaxHp == 0 && records.dataEnemy.NowEnemy) outcome.enemyMaxHp = records.dataEnemy.NowEnemy->Hp();
  // Odd steps begin hero turns: _step 1 and 2 give 1 turn, 3 and 4 give 2.
  outcome.turns = s.parts.uiCounter ? (s.parts.uiCounter->_step + 1) / 2 : 0;
  // Only after the outcome is filled in, because uiCounter is part of the scene being left.
  s.runtime.LoadSceneNow(kEmptyScene);
  s.parts = {};
  return outcome;
}

std::string FormatOutcome(const BattleOutcome& o) {
  std::ostringstream line;
  // A stuck battle has no winner, whatever the health says. Adding 0.5 before the cast rounds the
  // seconds: 12.4 prints 12 and 12.5 prints 13.
  line << "winner=" << (o.stuck ? "none" : o.heroWon ? "hero" : "enemy") << " turns=" << o.turns
       << " hero_hp=" << o.heroHp << "/" << o.heroMaxHp << " enemy_hp=" << o.enemyHp << "/" << o.enemyMaxHp
       << " seconds=" << static_cast<long long>(o.seconds + 0.5);
  return line.str();
}

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  if (options.count < 1) {
    err << "pips: --count needs a number of battles of at least 1\n";
    return 2;
  }
  std::unique_ptr<AutoplayRunner> runner;
  try {
    runner = std::make_unique<AutoplayRunner>(options.contentDir);
  } catch (const ContentError& e) {
    err << "pips: bad content: " << e.what() << "\n";
    return 1;
  }
  const Content& content = runner->GameContent();
  // Both names are checked before the first battle, so a bad one costs no simulation and the
  // answer can list the known names.
  if (!content.FindHero(options.hero)) {
    err << "pips: unknown hero '" << options.hero << "'; known heroes:";
    for (const AssetHeroes* h : content.Heroes()) err << " " << h->name_en;
    err << "\n";
    return 2;
  }
  if (!content.FindEnemy(options.enemy)) {
    err << "pips: unknown enemy '" << options.enemy << "'; known enemies:";
    bool first = true;
    for (const AssetEnemy* e : content.Enemies()) {
      err << (first ? " " : ", ") << e->Name_En();
      first = false;
    }
    err << "\n";
    return 2;
  }
  const double wallStart = options.wallSeconds ? options.wallSeconds() : 0.0;
  double simulated = 0;
  int heroWins = 0;
  bool stuck = false;
  for (int i = 0; i < options.count; ++i) {
    const BattleOutcome o = runner->Play(options.hero, options.enemy, BattleSeed(options.seed, i), options.maxBattleSeconds);
    simulated += o.seconds;
    heroWins += o.heroWon ? 1 : 0;
    // A stuck battle does not stop the rest; it only turns the exit code into 1.
    stuck = stuck || o.stuck;
    out << FormatOutcome(o) << "\n";
  }
  const double wall = options.wallSeconds ? options.wallSeconds() - wallStart : 0.0;
  // Simulated seconds per wall second: 600 simulated in 2 real ones print 300. The test on wall
  // avoids dividing by zero when there is no clock.
  out << "battles=" << options.count << " hero_wins=" << heroWins
      << " simulated_per_wall=" << static_cast<long long>(wall > 0 ? simulated / wall : 0) << "\n";
  return stuck ? 1 : 0;
}

}  // namespace game
