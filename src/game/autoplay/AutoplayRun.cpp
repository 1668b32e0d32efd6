/*
 * Plays whole runs of the real game without a window, from the first level to the boss or a
 * defeat, and prints what happens on the way. RunAutoplayRuns starts a GameApp on a data folder,
 * starts or continues a run, and hands it to a RunBot. On each frame the bot looks at the live
 * scene, makes at most one kind of move (battle, event window, room window or a step on the map)
 * and lets the runtime advance. The run is over when the game leaves the map scene or the
 * simulated time is used up. Save events are printed as they come, so a killed process can be
 * compared with its log.
 */
#include "game/autoplay/AutoplayRun.h"

#include <algorithm>
#include <set>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/assembly/GameApp.h"
#include "game/autoplay/BattleBot.h"
#include "game/autoplay/RoomBot.h"
#include "game/battle/Battle.h"
#include "game/battle/UICounter.h"
#include "engine/ui/Button.h"
#include "game/content/ContentLoader.h"
#include "game/core/SceneNames.h"
#include "game/scripting/StateDump.h"
#include <cstdlib>
#include "game/map/DynamicCamera.h"
#include "game/map/EnemyPlatform.h"
#include "game/map/GlobalEvents.h"
#include "game/map/MovomentHero.h"
#include "game/map/RoomPlatform.h"
#include "game/map/RunStart.h"
#include "game/map/SetMaps.h"
#include "game/map/SetPositionHero.h"
#include "game/map/StandartPlatform.h"
#include "game/save/InstalSaveGame.h"
#include "game/save/LoadSaveGame.h"
#include "game/save/RunSave.h"
#include "game/save/SaveGame.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include <atomic>
#include <chrono>
#include <thread>

namespace game {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kThinkSeconds = 0.3;  // between two taps on the map
constexpr double kRoomSeconds = 0.4;   // between two taps in a room window
constexpr int kHopTries = 4;
// Simulated seconds one battle step may last before the bot presses the end of turn button itself.
constexpr double kLongestTurnSeconds = 60.0;

// Gives each run of a series its own seed. Seed 0, run 0 gives 7, as the products are 0 and 7 >>
// 29 is 0. Overflow wraps and is harmless.
std::uint64_t RunSeed(std::uint64_t seed, int index) {
  std::uint64_t x = seed * 0xD1B54A32D192ED03ull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull + 7;
  x ^= x >> 29;
  return x;
}

// Returns the first match in root order, or null. Components are looked up afresh on most frames
// because scenes and maps come and go under the bot.
template <class T>
T* Find(engine::Runtime& runtime, bool includeInactive = false) {
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

// A lost run is neither won nor stuck. Battles are counted when they begin but turns when they
// end, so a battle cut off by the time limit adds no turns.
struct RunOutcome {
  bool won = false, stuck = false;
  int levels = 0, battles = 0, turns = 0;
  double seconds = 0;
};

// One run's player.
class RunBot {
 public:
  RunBot(GameApp& app, engine::Random& random, std::ostream& out)
      : app_(app), rt_(app.Context().runtime), random_(random), out_(out),
        rooms_(app.Records(), app.Context().runtime, app.GameContent().NullItem()) {}
  // The listeners capture this and the SaveGame may outlive the bot, so they are taken off here.
  // If the component is already gone, the Ref is null and there is nothing to remove.
  ~RunBot() {
    if (SaveGame* save = save_.Get()) {
      save->saved.RemoveListener(savedListener_);
      save->cleared.RemoveListener(clearedListener_);
    }
  }
  RunBot(const RunBot&) = delete;
  RunBot& operator=(const RunBot&) = delete;

  // Needs the game map to be the active scene already; with any other scene it returns at once
  // with a run that is not won.
  RunOutcome Play(double maxSeconds) {
    RunOutcome o;
    double t = 0;
    install_ = Find<InstalSaveGame>(rt_, true);
    while (t < maxSeconds) {
      const std::string scene = rt_.ActiveScene();
      // Leaving the map scene ends the run, after a defeat as well as a victory. Only wonEpisode_,
      // set when a boss is beaten, tells them apart.
      if (scene != scenes::kGameMap) {
        o.won = wonEpisode_;
        break;
      }
      // Comes before the wait below, so the save listeners are in place while a continued run is
      // still being installed.
      Watch();
      if (install_ && !install_->Finished()) {
        // A continued run is played from the level it was saved at, once that is installed.
        rt_.Step(kFrameSeconds);
        t += kFrameSeconds;
        continue;
      }
      SetMaps* maps = Find<SetMaps>(rt_);
      // 0 stands for no level known yet and changes nothing, so a missing SetMaps for a few frames
      // is not taken for a new level.
      const int now = maps ? maps->CurrentLevel() : 0;
      if (now != level_ && now != 0) {
        // The line is for the level just left. A run continued at level 3 goes from 0 to 3, prints
        // nothing here and counts one level.
        if (level_ != 0) PrintLevel(level_, battlesAtLevel_);
        level_ = now;
        battlesAtLevel_ = 0;
        ++o.levels;
      }
      const bool battleEnded = Tick(battlesAtLevel_, o);
      (void)battleEnded;
      rt_.Step(kFrameSeconds);
      t += kFrameSeconds;
    }
    // The last level has no successor to trigger its line. A run that ends still on the map gets
    // none, as that level is unfinished.
    if (level_ != 0 && (o.won || rt_.ActiveScene() != scenes::kGameMap)) PrintLevel(level_, battlesAtLevel_);
    o.stuck = t >= maxSeconds;
    if (o.stuck) Describe();
    o.seconds = t;
    return o;
  }

 private:
  // Where a stuck run stands, for whoever reads the log.
  void Describe() {
    MovomentHero* hero = Find<MovomentHero>(rt_);
    GlobalEvents* events = Find<GlobalEvents>(rt_, true);
    Battle* battle = Find<Battle>(rt_);
    engine::Log::Warning(std::string("stuck run: scene ") + rt_.ActiveScene() + ", platform " +
                         (hero && hero->gabPlatform ? hero->gabPlatform->Name() : "none") + ", walking " +
                         (hero && hero->isMov ? "yes" : "no") + ", camera input " +
                         (DynamicCamera::CameraActive() ? "on" : "off") + ", events " +
                         (events && events->Running() ? "running" : "none") + ", battle " +
                         (battle ? (battle->Ended() ? "ended" : "running") : "none") +
                         (battle && battle->uiCounter ? ", step " + std::to_string(battle->uiCounter->_step) : "") +
                         (battle && battle->btnEndOfTurn && battle->btnEndOfTurn->IsInteractable() ? ", end of turn ready" : "") +
                         ", hero " + std::to_string(app_.Records().dataHero.HP) + ", enemy " +
                         std::to_string(app_.Records().dataEnemy._hp) + " " + app_.Records().dataEnemy._name);
    // Setting the variable to anything, even to nothing, adds the dice, cards and inventory to the
    // warning.
    if (std::getenv("PIPS_AUTOPLAY_DUMP")) {
      const nlohmann::json dump = scripting::BuildStateDump(app_.Context(), &app_.StatePanels());
      engine::Log::Warning(dump["dice"].dump() + "\n" + dump["cards"].dump() + "\n" + dump["inventory"].dump());
    }
  }

  // A level's line, once.
  void PrintLevel(int level, int battles) {
    // Both the save listener and the level change in Play ask for the same line; the first one
    // prints it. Returning here also means TakeCounts is called only for a line that is printed.
    if (printedLevel_ == level) return;
    printedLevel_ = level;
    // Uses the last map name that was not empty, because NowMap may be blank by now. A name the
    // content does not know is printed as it stands.
    const AssetMap* map = app_.GameContent().FindMap(lastMap_);
    const RoomsUsed used = rooms_.TakeCounts();
    out_ << "level=" << level << " map=" << (map ? map->id : lastMap_) << " battles=" << battles << Counters()
         << " chests=" << used.chests << " shops=" << used.shops << " anvils=" << used.anvils << " trades=" << used.trades
         << std::endl;
  }

  // Starts with a space so it can be put straight after another field.
  std::string Counters() const {
    const DataHero& hero = app_.Records().dataHero;
    return " hero_hp=" + std::to_string(hero.HP) + "/" + std::to_string(hero.maxHP) + " coins=" + std::to_string(hero.Money) +
           " dice=" + std::to_string(hero.NumberDicey) + " hero_level=" + std::to_string(hero.Level);
  }

  // The run save's writes, said as they become durable; a continued run's first level once it
  // is installed.
  void Watch() {
    // The component may be missing at first, so the search is repeated until it is found, and
    // again if the one found is destroyed.
    if (!save_) {
      if (SaveGame* save = Find<SaveGame>(rt_, true)) {
        save_ = save;
        savedListener_ = save->saved.AddListener([this](int nowMap) {
          // The teleport saves as the level is left: that level's line comes first.
          if (level_ != 0) PrintLevel(level_, battlesAtLevel_);
          const auto& maps = app_.Records().dataMap.NowListMaps;
          // nowMap counts from 0 and the output from 1: nowMap 0 prints saved=1 with the first map
          // of the list. An index outside the list prints a question mark instead of reading past
          // the end.
          const std::string map = nowMap >= 0 && static_cast<std::size_t>(nowMap) < maps.size() ? maps[static_cast<std::size_t>(nowMap)] : "?";
          // std::endl flushes, so the line is out even if the process is killed right after.
          out_ << "saved=" << nowMap + 1 << " map=" << map << std::endl;
        });
        clearedListener_ = save->cleared.AddListener([this] { out_ << "saved=none" << std::endl; });
      }
    }
    if (!announced_)
      if (InstalSaveGame* install = install_.Get(); install && install->Finished()) {
        announced_ = true;
        SetMaps* maps = Find<SetMaps>(rt_);
        out_ << "continued=" << (maps ? maps->CurrentLevel() : 0) << " map=" << app_.Records().dataMap.NowMap << Counters()
             << std::endl;
      }
  }

  // One frame's decision. Returns true when a battle ended in it.
  bool Tick(int& battlesAtLevel, RunOutcome& o) {
    const double now = rt_.time.time;
    // Kept for PrintLevel, which may run when the current name is already cleared.
    if (!app_.Records().dataMap.NowMap.empty()) lastMap_ = app_.Records().dataMap.NowMap;
    Battle* battle = Find<Battle>(rt_);
    if (battle) {
      // A battle not seen before gets its own bot. The parts are gathered from the running Battle,
      // since here the game built the window itself.
      if (!bot_ || botBattle_ != battle) {
        // Cleared first, so that parts not set below do not keep values from the battle before.
        parts_ = {};
        parts_.window = battle->node();
        parts_.battle = battle;
        parts_.uiCounter = battle->uiCounter.Get();
        parts_.effects = battle->parametersEffects.Get();
        parts_.dicey = battle->_dicey.Get();
        parts_.cards = battle->_cards.Get();
        parts_.scrollCards = battle->scrollCards.Get();
        parts_.attackEnemy = battle->attackEnemy.Get();
        bot_ = std::make_unique<BattleBot>(parts_, app_.Records(), rt_);
        botBattle_ = battle;
        ++battlesAtLevel;
        ++o.battles;
        closing_ = false;
      }
      if (battle->Ended()) {
        // nextTap_ was pushed one second ahead on the last fighting frame, so the ending stays up
        // that long. closing_ makes sure it is closed once, however many frames the battle
        // remains.
        if (!closing_ && now >= nextTap_) {
          closing_ = true;
          if (parts_.uiCounter) o.turns += (parts_.uiCounter->_step + 1) / 2;
          const bool heroWon = app_.Records().dataEnemy._hp <= 0;
          // Everything the line prints is read before the ending is closed, so it describes the
          // battle just fought.
          const bool boss = app_.Records().dataEnemy.NowEnemy && app_.Records().dataEnemy.NowEnemy->isBoss();
          const SetMaps* maps = Find<SetMaps>(rt_);
          out_ << "battle=" << (heroWon ? "won" : "lost") << " enemy=" << app_.Records().dataEnemy._name
               << " level=" << (maps ? maps->CurrentLevel() : 0) << "\n";
          if (heroWon) {
            battle->EndBattle_HeroWin();
            if (boss) {
              // Play reads this flag once the scene has changed; until then the run simply goes
              // on.
              wonEpisode_ = true;
              battle->TapNewEpisode();
            }
          } else {
            battle->EndBattle_EnemyWin();
          }
        }
        return true;
      }
      bot_->Tick();
      // A turn the battle bot cannot finish (a die that keeps coming back to the tray) is ended
      // by hand after a while, as a player would.
      const int step = parts_.uiCounter ? parts_.uiCounter->_step : 0;
      // A changed step restarts the clock, so the limit applies to each step and not to the whole
      // battle.
      if (step != turnStep_) {
        turnStep_ = step;
        turnStart_ = now;
      } else if (now - turnStart_ > kLongestTurnSeconds && battle->btnEndOfTurn && battle->btnEndOfTurn->IsInteractable()) {
        battle->btnEndOfTurn->Click();
        // Starts the wait again, so a press that changes nothing is repeated after another 60
        // seconds and not on the next frame.
        turnStart_ = now;
      }
      nextTap_ = now + 1.0;
      return false;
    }
    // Forgetting the battle matters: a later one could be allocated at the same address and would
    // otherwise be taken for the old one.
    botBattle_ = nullptr;
    if (now < nextTap_) return false;
    // Order of precedence: an event first, then a room window, and walking only when neither has
    // anything to do.
    if (GlobalEvents* events = Find<GlobalEvents>(rt_); events && events->Running()) {
      TakeEvent(*events);
      nextTap_ = now + 2.0;
      return false;
    }
    if (rooms_.Tick()) {
      nextTap_ = now + kRoomSeconds;
      return false;
    }
    Walk();
    return false;
  }

  // The checks are independent, so several windows open together are all closed in one call. A
  // card has to be chosen before its window is ended.
  void TakeEvent(GlobalEvents& events) {
    if (events.eventNewDice && events.eventNewDice->ActiveSelf()) events.EndEventNewDice();
    if (events.eventNewSpellSlot && events.eventNewSpellSlot->ActiveSelf()) events.EndEventNewSpellSlot();
    if (events.eventNewHero && events.eventNewHero->ActiveSelf()) events.EndEventNewHero();
    if (events.eventNewCard && events.eventNewCard->ActiveSelf()) {
      events.ChooseCard(random_.Range(0, 2));
      events.EndEventNewCard();
    }
  }

  // The next hop toward the goal (food first when hurt), tapped through the camera.
  void Walk() {
    MovomentHero* hero = Find<MovomentHero>(rt_);
    SetMaps* maps = Find<SetMaps>(rt_);
    // A tap is of use only when the hero stands still and the camera accepts input.
    if (!hero || !maps || hero->isMov || !DynamicCamera::CameraActive()) return;
    engine::Node* here = hero->gabPlatform.Get();
    engine::Node* map = maps->CurrentMap();
    // The hero's platform must belong to the current map; otherwise the links would lead through
    // another map's platforms.
    if (!here || !map || here->Parent() != map) return;
    const DataHero& data = app_.Records().dataHero;
    // Below 60 percent, in whole numbers: with a maximum of 30, 17 health is hurt (170 < 180) and
    // 18 is not.
    const bool hurt = data.HP * 10 < data.maxHP * 6;
    engine::Node* next = hurt ? NextHop(*here, Goal::Food) : nullptr;
    // Each goal is tried only if the one before gave no step: food when hurt, then rooms, then the
    // way out.
    if (!next) next = NextHop(*here, Goal::Room);
    if (!next) next = NextHop(*here, Goal::Exit);
    if (!next) return;
    // A hop the walking rules do not take from here (another neighbour lies on the way, or was
    // just visited): after a few tries the bot goes round it.
    repeats_ = here == lastHere_ && next == lastNext_ ? repeats_ + 1 : 0;
    lastHere_ = here;
    lastNext_ = next;
    // repeats_ is 0 on the first tap of a hop, so the fifth tap in a row bars it. That tap is
    // still made; the next search looks for another way.
    if (repeats_ >= kHopTries) {
      refused_.insert({here, next});
      repeats_ = 0;
    }
    Tap(*next);
    nextTap_ = rt_.time.time + kThinkSeconds;
  }

  // The room object is the platform's first child. The value -1 stands for no room, which includes
  // an object already due to be destroyed but still in the tree.
  static RoomKind KindOf(const engine::Node& platform) {
    const engine::Node* object = platform.GetChild(0);
    if (!object || object->DestroyRequested()) return static_cast<RoomKind>(-1);
    const RoomPlatform* room = object->GetComponent<RoomPlatform>();
    return room ? room->Kind() : static_cast<RoomKind>(-1);
  }

  enum class Goal { Food, Room, Exit };

  // Breadth first over the links; the goal is food (when hurt), a room worth visiting, else the
  // teleport or the boss.
  engine::Node* NextHop(engine::Node& from, Goal want) {
    const bool food = want == Goal::Food;
    std::deque<engine::Node*> queue{&from};
    // Serves as both the visited set and the way back: each platform maps to the one it was
    // reached from, and the start to null.
    std::map<engine::Node*, engine::Node*> cameFrom{{&from, nullptr}};
    std::vector<engine::Node*> order{&from};  // discovery order: the nearest first
    engine::Node* goal = nullptr;
    while (!queue.empty() && !goal) {
      engine::Node* u = queue.front();
      queue.pop_front();
      const RoomKind kind = KindOf(*u);
      const bool isGoal = u != &from && (food              ? kind == RoomKind::Food
                                         : want == Goal::Room ? rooms_.WorthVisiting(*u)
                                                              : (kind == RoomKind::Teleport || (kind == RoomKind::Enemy && BossOn(*u))));
      // The queue is first in, first out, so the first goal taken from it is one with the fewest
      // hops.
      if (isGoal) {
        goal = u;
        break;
      }
      // An enemy still there is fought, not walked through: the path may end on it, not cross it.
      if (u != &from && kind == RoomKind::Enemy) continue;
      const auto* platform = u->GetComponent<StandartPlatform>();
      if (!platform) continue;
      // A refused hop is barred in its own direction only; the same link may still be used the
      // other way.
      for (const auto& n : platform->platforms)
        if (n && !cameFrom.count(n.Get()) && !refused_.count({u, n.Get()})) {
          cameFrom[n.Get()] = u;
          queue.push_back(n.Get());
          order.push_back(n.Get());
        }
    }
    if (!goal) {
      // No clear way: fight the nearest enemy on the way.
      if (want != Goal::Exit) return nullptr;
      // order holds only platforms the search reached, and it never went past an enemy, so the one
      // found here can be walked to.
      for (engine::Node* node : order)
        if (node != &from && KindOf(*node) == RoomKind::Enemy) {
          goal = node;
          break;
        }
      if (!goal) return nullptr;
    }
    // Walks back from the goal to the platform right after the start. For A to B to C with goal C,
    // C came from B and B from A, so B is returned; a goal next to the start is returned itself.
    engine::Node* step = goal;
    while (cameFrom[step] && cameFrom[step] != &from) step = cameFrom[step];
    return step;
  }

  // NextHop asks only after KindOf has said Enemy, so an object about to be destroyed does not get
  // this far.
  static bool BossOn(const engine::Node& platform) {
    const engine::Node* object = platform.GetChild(0);
    const auto* enemy = object ? object->GetComponent<EnemyPlatform>() : nullptr;
    return enemy && enemy->EnemyPattern && enemy->EnemyPattern->isBoss();
  }

  void Tap(engine::Node& platform) {
    DynamicCamera* camera = Find<DynamicCamera>(rt_);
    if (!camera || !camera->_camera) return;
    const engine::Vec2 world = platform.WorldPosition();
    const engine::Vec2 screenSize = app_.Events().screenSize;
    engine::Vec2 screen = camera->_camera->WorldToScreen(world, screenSize);
    // Off the screen (or under the counters): the player pans there first.
    if (screen.x < 60 || screen.x > screenSize.x - 60 || screen.y < 200 || screen.y > screenSize.y - 300) {
      camera->PlaceAt(world);
      // The camera has moved, so the point is worked out again; the old one would now lie over
      // something else.
      screen = camera->_camera->WorldToScreen(world, screenSize);
    }
    app_.Events().Click(screen);
  }

  GameApp& app_;
  engine::Runtime& rt_;
  engine::Random& random_;
  std::ostream& out_;
  RoomBot rooms_;
  std::unique_ptr<BattleBot> bot_;
  // Only compared with the battle found in the current frame and never followed, so it may outlast
  // the object.
  Battle* botBattle_ = nullptr;
  BattleWindowParts parts_;
  bool closing_ = false;
  bool wonEpisode_ = false;
  int turnStep_ = -1;
  double turnStart_ = 0;
  double nextTap_ = 0;
  std::string lastMap_;
  std::set<std::pair<const engine::Node*, const engine::Node*>> refused_;
  // These two are only compared as well, to notice the same hop being tapped again.
  const engine::Node* lastHere_ = nullptr;
  const engine::Node* lastNext_ = nullptr;
  int repeats_ = 0;
  int level_ = 0;
  int battlesAtLevel_ = 0;
  int printedLevel_ = 0;
  engine::Ref<SaveGame> save_;
  engine::Event<int>::ListenerId savedListener_ = 0;
  engine::Event<>::ListenerId clearedListener_ = 0;
  engine::Ref<InstalSaveGame> install_;
  bool announced_ = false;
};

// The probe receives just the step and the path, so the length of the pause reaches it through
// this variable.
std::atomic<int> writePauseMs{0};

// Crash tests: a pause in the middle of writing a file's bytes and before its rename, so that
// kills at random moments land inside writes too.
void PauseInsideWrites(engine::AtomicWriteStep step, const std::filesystem::path&) {
  if (step == engine::AtomicWriteStep::HalfWritten || step == engine::AtomicWriteStep::Flushed)
    std::this_thread::sleep_for(std::chrono::milliseconds(writePauseMs.load()));
}

}  // namespace

// Exit codes: 0 done, 1 bad content or a stuck run, 2 a bad count, hero or episode, or a saved run
// that is not the one asked for, 3 no saved run to continue.
int RunAutoplayRuns(const AutoplayRunOptions& options, std::ostream& out, std::ostream& err) {
  if (options.count < 1) {
    err << "pips: --count needs a number of runs of at least 1\n";
    return 2;
  }
  // A temporary folder of the seed's unless one is named; a fresh run starts it empty, a
  // continued one needs what the killed run left there.
  const bool temporary = options.dataDir.empty();
  const std::filesystem::path data =
      temporary ? std::filesystem::temp_directory_path() / ("pips-autoplay-run-" + std::to_string(options.seed))
                : std::filesystem::path(options.dataDir);
  std::error_code ec;
  // Done before GameApp opens the folder, so nothing from an earlier run with this seed is loaded.
  // A folder that does not exist is no error.
  if (temporary && !options.continueRun) std::filesystem::remove_all(data, ec);
  // Set before the app is made, so writes during its start are slowed down too.
  if (options.writePauseMs > 0) {
    writePauseMs = options.writePauseMs;
    engine::SetAtomicWriteProbe(PauseInsideWrites);
  }
  // Declared before app so that it outlives it on every return: the app keeps a reference to it.
  engine::Runtime runtime;
  std::unique_ptr<GameApp> app;
  try {
    AppConfig config;
    config.contentDir = options.contentDir.empty() ? std::string(PIPS_CONTENT_DIR) : options.contentDir;
    config.dataDir = data;
    config.launch.seed = options.seed;
    config.openUrls = false;
    app = std::make_unique<GameApp>(runtime, config);
    app->Start();
  } catch (const ContentError& e) {
    err << "pips: bad content: " << e.what() << "\n";
    return 1;
  }
  if (std::string problem = CheckRunStart(app->GameContent(), options.hero, options.episode, {}); !problem.empty()) {
    err << "pips: " << problem << "\n";
    return 2;
  }
  GameContext& context = app->Context();
  engine::IPreferences& prefs = context.services.prefs;
  if (options.continueRun) {
    if (!runsave::HasSavedRun(prefs)) {
      err << "pips: no saved run in " << data.string() << "\n";
      return 3;
    }
    // Checks the save before any scene is loaded, so a broken one is reported with its fault and
    // dropped. The run itself is restored in the loop below.
    runsave::RunSaveRead read = runsave::ReadRunSave(prefs, app->GameContent(), app->Records().plot, app->Records().dataCards);
    if (!read.run) {
      DropBrokenRun(context, *read.fault);
      err << "pips: no saved run to continue: " << read.fault->Message() << "\n";
      return 3;
    }
    if (read.run->hero->name_en != options.hero || read.run->episode != options.episode) {
      err << "pips: the saved run is " << read.run->hero->name_en << "'s episode " << read.run->episode << ", not "
          << options.hero << "'s episode " << options.episode << "\n";
      return 2;
    }
  }
  const double wallStart = options.wallSeconds ? options.wallSeconds() : 0.0;
  double simulated = 0;
  int won = 0;
  bool stuck = false;
  for (int i = 0; i < options.count; ++i) {
    // Goes back to the first scene of the build, so a run does not begin inside the map the last
    // one ended on.
    runtime.LoadSceneNow(runtime.SceneNames().front());
    engine::Random random(RunSeed(options.seed, i));
    // The game draws from its own generator and the bot from another, so the bot's choices do not
    // shift the game's rolls. The xor gives the two different seeds.
    context.services.random.Seed(RunSeed(options.seed, i) ^ 0x5eedull);
    if (i == 0 && options.continueRun) {
      // A true result means a failure here. Only the first run continues the save; later ones
      // start anew.
      if (ContinueSavedRun(context)) {
        err << "pips: no saved run to continue\n";
        return 3;
      }
      runtime.LoadSceneNow(scenes::kGameMap);
    } else {
      // A new run forgets the one before, as declining the continue window does (other keys stay).
      runsave::EraseRun(prefs, app->GameContent());
      if (engine::Status st = prefs.Save(); !st) engine::Log::Error("preferences: " + st.error());
      StartRun(context, options.hero, options.episode, {});
    }
    // Made inside the loop, so its listeners, level and refused hops end with the run.
    RunBot bot(*app, random, out);
    const RunOutcome o = bot.Play(options.maxRunSeconds);
    simulated += o.seconds;
    won += o.won ? 1 : 0;
    stuck = stuck || o.stuck;
    // A stuck run is printed as lost, with stuck=true added at the end.
    out << "run=" << (o.won ? "won" : "lost") << " episode=" << options.episode << " levels=" << o.levels
        << " battles=" << o.battles << " turns=" << o.turns << " seconds=" << static_cast<long long>(o.seconds + 0.5)
        << (o.stuck ? " stuck=true" : "") << std::endl;
  }
  const double wall = options.wallSeconds ? options.wallSeconds() - wallStart : 0.0;
  out << "runs=" << options.count << " won=" << won
      << " simulated_per_wall=" << static_cast<long long>(wall > 0 ? simulated / wall : 0) << std::endl;
  // The app goes first: while the probe is still set, so that writes made on closing are paused
  // too, and before the folder is removed, so that nothing is written back into it.
  app.reset();
  engine::SetAtomicWriteProbe(nullptr);
  // A folder named by the caller stays, since a later continued run needs its files.
  if (temporary) std::filesystem::remove_all(data, ec);
  return stuck ? 1 : 0;
}

}  // namespace game
