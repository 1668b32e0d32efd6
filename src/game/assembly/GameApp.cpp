#include "game/assembly/GameApp.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/catalog/OurGamesSettings.h"
#include "game/catalog/OurGamesState.h"
#include "game/catalog/OurGamesManager.h"
#include "game/menus/MenuConfig.h"
#include "game/scenes/MenuShell.h"
#include "game/scenes/OurGamesWindowTemplate.h"
#include "game/scenes/StartScene.h"
#include "game/shell/Game.h"
#include "game/shell/AnimationSpeed.h"
#include "game/shell/HighContrastLook.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/PlacementChoice.h"
#include "game/menus/Pause.h"
#include "game/menus/KeyboardButtons.h"
#include "game/menus/RunSeedField.h"
#include "game/save/XMLSettings.h"
#include "game/scripting/BattleState.h"
#include "game/scripting/MenuState.h"
#include "game/scripting/SpecialsState.h"
#include "game/scripting/MapState.h"
#include "game/scripting/RoomsState.h"
#include "game/scripting/TutorialState.h"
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
  // A folder that cannot hold the player's files stops start-up before anything is read or written.
  if (auto opened = files_.Open(); !opened) throw engine::DataFolderError(opened.error());
  events_.Install();
  scripting::RegisterBattleState(statePanels_, runtime_);
  scripting::RegisterSpecialsState(statePanels_, runtime_);
  scripting::RegisterMapState(statePanels_, runtime_);
  scripting::RegisterRoomsState(statePanels_, runtime_);
  scripting::RegisterTutorialState(statePanels_, runtime_, files_);
  // The button the menus' focus ring is on, by name (null until an arrow was pressed).
  statePanels_.Register("keys", [this] {
    KeyboardButtons* buttons = KeyboardButtons::Of(runtime_);
    engine::Button* focused = buttons ? buttons->Focused() : nullptr;
    return nlohmann::json{{"focus", focused ? nlohmann::json(focused->node()->Name()) : nlohmann::json(nullptr)}};
  });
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

  // The speed and contrast are needed by the first scene, whichever it is.
  XMLSettings::ReadDisplay(files_, "/Settings.xml", records_.settings);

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
  SetUpCatalog();
}

void GameApp::SetUpCatalog() {
  auto settings = catalog::LoadOurGamesSettings(config_.contentDir);
  if (!settings) throw ContentError(catalog::kOurGamesSettingsFile, "", "", settings.error());
  if (!config_.catalogUrl.empty()) {
    auto url = catalog::NormalizeCatalogUrl(config_.catalogUrl);
    if (!url) throw std::invalid_argument("--catalog-url: " + url.error());
    settings->rootUrl = *url;
  }
  // No answer is allowed to be larger than the largest thing the catalog takes in.
  http_ = std::make_shared<engine::CurlHttpClient>(settings->limits.maxPictureBytes);
  std::weak_ptr<engine::CurlHttpClient> http = http_;
  runtime_.inputPhase = [previous = std::move(runtime_.inputPhase), http] {
    if (previous) previous();
    if (auto client = http.lock()) client->Poll();
  };
  ourGames_ = std::make_unique<catalog::OurGamesServices>(catalog::OurGamesServices{
      *http_, files_, imageCodec_, network_, *urls_, pictures_, std::move(*settings)});
  context_->ourGames = ourGames_.get();
  statePanels_.Register("catalog", [] { return catalog::OurGamesState(catalog::OurGamesManager::Instance()); });
  // The hero screen's catalog button: shown once the client is ready, it opens the window.
  context_->menus.catalog.isReady = [] { return OurGamesReady(); };
  context_->menus.catalog.open = [this] { OpenOurGamesWindow(runtime_, localization_); };
}

GameApp::~GameApp() {
  // The runtime may outlive this object (a test reopening the game on the same runtime).
  if (sceneLoadedListener_) runtime_.sceneLoaded.RemoveListener(sceneLoadedListener_);
  Flush();
  runtime_.Shutdown();  // components use the services below: the tree goes first
  engine::core_log::SetSink(nullptr);
}

void GameApp::Start() {
  BuildMenuShell(*context_);  // the audio manager, the presentation passes and the pause panel
  // --speed is kept for the next start, as a pick on the pause panel is.
  if (config_.launch.speed > 0.f) {
    records_.settings.Speed = XMLSettings::AllowedSpeed(config_.launch.speed);
    if (engine::Node* shell = runtime_.FindByName("Shell"))
      if (auto* xml = shell->GetComponent<XMLSettings>()) xml->Update_Settings();
  }
  // The clock keeper rides on the shell that outlives the scenes.
  engine::Node* clock = runtime_.FindByName("Shell");
  if (!clock) {
    clock = runtime_.CreateRoot("AnimationSpeed");
    runtime_.DontDestroyOnLoad(clock);
  }
  auto* speed = clock->AddComponent<AnimationSpeed>(records_.settings);
  speed->enemyTurn = [this] {
    engine::Node* window = runtime_.FindWithTag(AccessObjects::kTag);
    auto* access = window ? window->GetComponent<AccessObjects>() : nullptr;
    Battle* battle = access ? access->battle.Get() : nullptr;
    return battle && battle->attackEnemy && battle->attackEnemy->Attacking();
  };
  animationSpeed_ = speed;
  // Every screen takes the high-contrast look (the pause panel has its own).
  sceneLoadedListener_ = runtime_.sceneLoaded.AddListener([this](const std::string&) {
    if (engine::Node* screen = runtime_.FindWithTag("MainCanvas"); screen && !screen->GetComponent<HighContrastLook>())
      screen->AddComponent<HighContrastLook>(records_.settings);
  });
  RegisterStartScene(*context_);
  RegisterGameScenes(*context_);
  const std::string first = config_.startScene.empty() ? runtime_.SceneNames().front() : config_.startScene;
  if (!runtime_.HasScene(first)) throw std::runtime_error("unknown scene \"" + first + "\"");
  runtime_.LoadSceneNow(first);
}

void GameApp::KeyPress(std::string_view key) {
  const std::string name(key);
  // A seed being typed on the episode screen takes its keys (Enter included) for itself.
  engine::Node* screen = runtime_.FindWithTag("MainCanvas");
  RunSeedField* seed = screen ? screen->GetComponent<RunSeedField>() : nullptr;
  const bool typing = seed && seed->Typing();
  context_->menus.keyPressed.Invoke(name);
  if (typing) return;
  // Under the open pause panel the table takes no keys; the panel's buttons do.
  const bool paused = Pause::Instance && Pause::Instance->Shown();
  if (!paused)
    if (PlacementChoice* choice = PlacementChoice::Of(runtime_); choice && choice->HandleKey(key)) return;
  if (KeyboardButtons* buttons = KeyboardButtons::Of(runtime_); buttons && buttons->HandleKey(name)) return;
  if (paused) return;
  // I opens the backpack wherever its button is on the screen (the map).
  if (key == "I")
    if (engine::Node* backpack = runtime_.FindByName("Btn_Inventory"); backpack && backpack->ActiveInHierarchy())
      if (auto* button = backpack->GetComponent<engine::Button>()) button->Click();
}

void GameApp::HoldHurry(bool held) {
  if (AnimationSpeed* speed = animationSpeed_.Get()) speed->hurryHeld = held;
}

void GameApp::Flush() {
  if (prefs_)
    if (auto st = prefs_->Save(); !st) engine::Log::Error("preferences: " + st.error());
}

}  // namespace game
