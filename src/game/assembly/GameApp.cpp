#include "game/assembly/GameApp.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/menus/MenuConfig.h"
#include "game/scenes/MenuShell.h"
#include "game/scenes/StartScene.h"
#include "game/shell/Game.h"
#include "game/scripting/BattleState.h"
#include "game/scripting/MenuState.h"
#include "game/scripting/SpecialsState.h"
#include "game/scripting/MapState.h"
#include "game/core/SceneNames.h"
#include "game/data/CardLists.h"

namespace game {

namespace {
// Names and lengths of the game's sounds; the front end replaces them with synthesized clips.
struct SoundName {
  const char* name;
  double seconds;
};
constexpr SoundName kSounds[] = {{"dice_roll", 0.45}, {"card_hit", 0.3}, {"heal", 0.6},     {"coin", 0.35},
                                 {"step", 0.15},      {"chest", 0.8},    {"shop", 0.7},      {"anvil", 0.6},
                                 {"level_up", 1.4},   {"music_map", 16}, {"music_battle", 12},
                                 {"music_menu", 16}};
}  // namespace

GameApp::GameApp(engine::Runtime& runtime, AppConfig config, engine::IAudioBackend* audioBackend)
    : runtime_(runtime),
      config_(std::move(config)),
      files_(config_.dataDir.empty() ? engine::DefaultDataFolderRoot() : config_.dataDir),
      localization_("en"),
      random_(config_.launch.seed),
      audio_(audioBackend ? *audioBackend : static_cast<engine::IAudioBackend&>(nullAudio_), mixer_),
      events_(runtime) {
  events_.Install();
  scripting::RegisterBattleState(statePanels_, runtime_);
  scripting::RegisterSpecialsState(statePanels_, runtime_);
  scripting::RegisterMapState(statePanels_, runtime_);
  engine::core_log::SetSink([](engine::core_log::Level level, const std::string& message) {
    engine::Log::Write(level == engine::core_log::Level::Error     ? engine::LogLevel::Error
                       : level == engine::core_log::Level::Warning ? engine::LogLevel::Warning
                                                                   : engine::LogLevel::Info,
                       message);
  });
  prefs_ = std::make_unique<engine::FilePreferences>(files_);
  if (config_.openUrls)
    urls_ = std::make_unique<engine::SystemUrlOpener>();
  else
    urls_ = std::make_unique<engine::RecordingUrlOpener>();

  mixer_.AddGroup("Music");
  mixer_.AddGroup("Sound");
  for (const auto& s : kSounds)
    if (!audio_.Clips().Find(s.name)) audio_.Clips().Add(engine::AudioClip::FromLength(s.name, s.seconds));

  content_ = LoadContent(config_.contentDir);
  content_.FillDataCards(records_.dataCards);
  // Every card place holds the empty card record from the start, before any run fills them.
  ClearCards(records_.dataInventory.Items_Parent, content_.NullItem());
  ClearCards(records_.dataInventory.Items_Children, content_.NullItem());
  for (const LocalizedText& t : content_.Texts()) localization_.SetText(t.term, t.language, t.text);
  // The language: --lang picks it and stores it as a pick in the pause panel would; otherwise
  // the language file, read now so a scene opened first (--battle) is already in it.
  if (!config_.language.empty()) {
    localization_.SetLanguage(config_.language);
    SaveLanguageFile(files_, localization_);
  } else {
    LoadLanguageFile(files_, localization_);

  }

  Plot& plot = records_.plot;
  plot.Knight = content_.FindHero("Knight");
  plot.Sharper = content_.FindHero("Sharper");
  plot.Enchantress = content_.FindHero("Enchantress");
  plot.HeroStory_Knight = content_.FindStoryOf("Knight");
  plot.HeroStory_Sharper = content_.FindStoryOf("Sharper");
  plot.HeroStory_Enchantress = content_.FindStoryOf("Enchantress");

  context_ = std::make_unique<GameContext>(GameContext{
      runtime_,
      GameServices{files_, *prefs_, localization_, random_, *urls_, audio_, bridge_, &Device()},
      content_,
      records_,
      config_.launch,
  });
  context_->menus.addresses = LoadMenuConfig(config_.contentDir);
  scripting::RegisterMenuState(statePanels_, *context_);
}

GameApp::~GameApp() {
  Flush();
  runtime_.Shutdown();  // components use the services below: the tree goes first
  engine::core_log::SetSink(nullptr);
}

void GameApp::Start() {
  BuildMenuShell(*context_);  // the audio manager, the presentation passes and the pause panel
  RegisterStartScene(*context_);
  RegisterGameScenes(*context_);
  const std::string first = config_.startScene.empty() ? runtime_.SceneNames().front() : config_.startScene;
  if (!runtime_.HasScene(first)) throw std::runtime_error("unknown scene \"" + first + "\"");
  runtime_.LoadSceneNow(first);
}

void GameApp::KeyPress(std::string_view key) { context_->menus.keyPressed.Invoke(std::string(key)); }

void GameApp::Flush() {
  if (prefs_)
    if (auto st = prefs_->Save(); !st) engine::Log::Error("preferences: " + st.error());
}

}  // namespace game
