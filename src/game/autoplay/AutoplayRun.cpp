#include "game/autoplay/AutoplayRun.h"

#include <algorithm>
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
#include "game/specials/SpellBookChest.h"
#include "game/data/AssetItem.h"
#include "game/data/CardLists.h"

namespace game {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kThinkSeconds = 0.3;  // between two taps on the map
constexpr double kLongestTurnSeconds = 60.0;

std::uint64_t RunSeed(std::uint64_t seed, int index) {
  std::uint64_t x = seed * 0xD1B54A32D192ED03ull + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull + 7;
  x ^= x >> 29;
  return x;
}

template <class T>
T* Find(engine::Runtime& runtime, bool includeInactive = false) {
  for (engine::Node* root : runtime.Roots())
    if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

struct RunOutcome {
  bool won = false, stuck = false;
  int levels = 0, battles = 0, turns = 0;
  double seconds = 0;
};

// One run's player.
class RunBot {
 public:
  RunBot(GameApp& app, engine::Random& random, std::ostream& out) : app_(app), rt_(app.Context().runtime), random_(random), out_(out) {}

  RunOutcome Play(double maxSeconds) {
    RunOutcome o;
    double t = 0;
    int level = 0;
    int battlesAtLevel = 0;
    while (t < maxSeconds) {
      const std::string scene = rt_.ActiveScene();
      if (scene != scenes::kGameMap) {
        o.won = wonEpisode_;
        break;
      }
      SetMaps* maps = Find<SetMaps>(rt_);
      const int now = maps ? maps->CurrentLevel() : 0;
      if (now != level && now != 0) {
        if (level != 0) PrintLevel(level, battlesAtLevel);
        level = now;
        battlesAtLevel = 0;
        ++o.levels;
      }
      const bool battleEnded = Tick(battlesAtLevel, o);
      (void)battleEnded;
      rt_.Step(kFrameSeconds);
      t += kFrameSeconds;
    }
    if (level != 0 && (o.won || rt_.ActiveScene() != scenes::kGameMap)) PrintLevel(level, battlesAtLevel);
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
    if (std::getenv("PIPS_AUTOPLAY_DUMP")) {
      const nlohmann::json dump = scripting::BuildStateDump(app_.Context(), &app_.StatePanels());
      engine::Log::Warning(dump["dice"].dump() + "\n" + dump["cards"].dump() + "\n" + dump["inventory"].dump());
    }
  }

  void PrintLevel(int level, int battles) {
    const DataHero& hero = app_.Records().dataHero;
    const AssetMap* map = app_.GameContent().FindMap(lastMap_);
    out_ << "level=" << level << " map=" << (map ? map->id : lastMap_) << " battles=" << battles << " hero_hp=" << hero.HP
         << "/" << hero.maxHP << " coins=" << hero.Money << " dice=" << hero.NumberDicey << " hero_level=" << hero.Level
         << "\n";
  }

  // One frame's decision. Returns true when a battle ended in it.
  bool Tick(int& battlesAtLevel, RunOutcome& o) {
    const double now = rt_.time.time;
    if (!app_.Records().dataMap.NowMap.empty()) lastMap_ = app_.Records().dataMap.NowMap;
    Battle* battle = Find<Battle>(rt_);
    if (battle) {
      if (!bot_ || botBattle_ != battle) {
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
        if (!closing_ && now >= nextTap_) {
          closing_ = true;
          if (parts_.uiCounter) o.turns += (parts_.uiCounter->_step + 1) / 2;
          const bool heroWon = app_.Records().dataEnemy._hp <= 0;
          const bool boss = app_.Records().dataEnemy.NowEnemy && app_.Records().dataEnemy.NowEnemy->isBoss();
          const SetMaps* maps = Find<SetMaps>(rt_);
          out_ << "battle=" << (heroWon ? "won" : "lost") << " enemy=" << app_.Records().dataEnemy._name
               << " level=" << (maps ? maps->CurrentLevel() : 0) << "\n";
          if (heroWon) {
            battle->EndBattle_HeroWin();
            if (boss) {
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
      if (step != turnStep_) {
        turnStep_ = step;
        turnStart_ = now;
      } else if (now - turnStart_ > kLongestTurnSeconds && battle->btnEndOfTurn && battle->btnEndOfTurn->IsInteractable()) {
        battle->btnEndOfTurn->Click();
        turnStart_ = now;
      }
      nextTap_ = now + 1.0;
      return false;
    }
    botBattle_ = nullptr;
    if (now < nextTap_) return false;
    if (GlobalEvents* events = Find<GlobalEvents>(rt_); events && events->Running()) {
      TakeEvent(*events);
      nextTap_ = now + 2.0;
      return false;
    }
    // The Enchantress's spell chest: the new spell goes onto a free die value of her book, else
    // over a spell that deals no damage (her hits stay), else anywhere.
    if (SpellBookChest* chest = Find<SpellBookChest>(rt_, true); chest && chest->IsOpen()) {
      const auto& book = app_.Records().dataInventory.Items_Children;
      std::vector<int> free, harmless, any;
      for (int v = 0; v < 6; ++v) {
        const AssetItem* spell = book[static_cast<std::size_t>(v)];
        any.push_back(v);
        if (IsEmptyCard(spell)) free.push_back(v);
        else if (!spell->isDamageCard()) harmless.push_back(v);
      }
      const std::vector<int>& from = !free.empty() ? free : !harmless.empty() ? harmless : any;
      chest->ActivationIconDice(from[static_cast<std::size_t>(random_.Range(0, static_cast<int>(from.size())))]);
      chest->BtnSet();
      nextTap_ = now + 2.0;
      return false;
    }
    Walk();
    return false;
  }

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
    if (!hero || !maps || hero->isMov || !DynamicCamera::CameraActive()) return;
    engine::Node* here = hero->gabPlatform.Get();
    engine::Node* map = maps->CurrentMap();
    if (!here || !map || here->Parent() != map) return;
    const DataHero& data = app_.Records().dataHero;
    const bool hurt = data.HP * 10 < data.maxHP * 6;
    engine::Node* next = NextHop(*here, hurt);
    if (!next) next = NextHop(*here, false);
    if (!next) return;
    Tap(*next);
    nextTap_ = rt_.time.time + kThinkSeconds;
  }

  static RoomKind KindOf(const engine::Node& platform) {
    const engine::Node* object = platform.GetChild(0);
    if (!object || object->DestroyRequested()) return static_cast<RoomKind>(-1);
    const RoomPlatform* room = object->GetComponent<RoomPlatform>();
    return room ? room->Kind() : static_cast<RoomKind>(-1);
  }

  // Breadth first over the links; the goal is food (when hurt), else the teleport or the boss.
  engine::Node* NextHop(engine::Node& from, bool food) {
    std::deque<engine::Node*> queue{&from};
    std::map<engine::Node*, engine::Node*> cameFrom{{&from, nullptr}};
    std::vector<engine::Node*> order{&from};  // discovery order: the nearest first
    engine::Node* goal = nullptr;
    while (!queue.empty() && !goal) {
      engine::Node* u = queue.front();
      queue.pop_front();
      const RoomKind kind = KindOf(*u);
      const bool isGoal = u != &from && (food ? kind == RoomKind::Food
                                              : (kind == RoomKind::Teleport ||
                                                 (kind == RoomKind::Enemy && BossOn(*u))));
      if (isGoal) {
        goal = u;
        break;
      }
      // An enemy still there is fought, not walked through: the path may end on it, not cross it.
      if (u != &from && kind == RoomKind::Enemy) continue;
      const auto* platform = u->GetComponent<StandartPlatform>();
      if (!platform) continue;
      for (const auto& n : platform->platforms)
        if (n && !cameFrom.count(n.Get())) {
          cameFrom[n.Get()] = u;
          queue.push_back(n.Get());
          order.push_back(n.Get());
        }
    }
    if (!goal) {
      // No clear way: fight the nearest enemy on the way.
      if (food) return nullptr;
      for (engine::Node* node : order)
        if (node != &from && KindOf(*node) == RoomKind::Enemy) {
          goal = node;
          break;
        }
      if (!goal) return nullptr;
    }
    engine::Node* step = goal;
    while (cameFrom[step] && cameFrom[step] != &from) step = cameFrom[step];
    return step;
  }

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
      screen = camera->_camera->WorldToScreen(world, screenSize);
    }
    app_.Events().Click(screen);
  }

  GameApp& app_;
  engine::Runtime& rt_;
  engine::Random& random_;
  std::ostream& out_;
  std::unique_ptr<BattleBot> bot_;
  Battle* botBattle_ = nullptr;
  BattleWindowParts parts_;
  bool closing_ = false;
  bool wonEpisode_ = false;
  int turnStep_ = -1;
  double turnStart_ = 0;
  double nextTap_ = 0;
  std::string lastMap_;
};

}  // namespace

int RunAutoplayRuns(const AutoplayRunOptions& options, std::ostream& out, std::ostream& err) {
  if (options.count < 1) {
    err << "pips: --count needs a number of runs of at least 1\n";
    return 2;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("pips-autoplay-run-" + std::to_string(options.seed));
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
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
  const double wallStart = options.wallSeconds ? options.wallSeconds() : 0.0;
  double simulated = 0;
  int won = 0;
  bool stuck = false;
  for (int i = 0; i < options.count; ++i) {
    runtime.LoadSceneNow(runtime.SceneNames().front());
    engine::Random random(RunSeed(options.seed, i));
    app->Context().services.random.Seed(RunSeed(options.seed, i) ^ 0x5eedull);
    app->Context().services.prefs.DeleteAll();
    StartRun(app->Context(), options.hero, options.episode, {});
    RunBot bot(*app, random, out);
    const RunOutcome o = bot.Play(options.maxRunSeconds);
    simulated += o.seconds;
    won += o.won ? 1 : 0;
    stuck = stuck || o.stuck;
    out << "run=" << (o.won ? "won" : "lost") << " episode=" << options.episode << " levels=" << o.levels
        << " battles=" << o.battles << " turns=" << o.turns << " seconds=" << static_cast<long long>(o.seconds + 0.5)
        << (o.stuck ? " stuck=true" : "") << "\n";
  }
  const double wall = options.wallSeconds ? options.wallSeconds() - wallStart : 0.0;
  out << "runs=" << options.count << " won=" << won
      << " simulated_per_wall=" << static_cast<long long>(wall > 0 ? simulated / wall : 0) << "\n";
  app.reset();
  std::filesystem::remove_all(data, ec);
  return stuck ? 1 : 0;
}

}  // namespace game
