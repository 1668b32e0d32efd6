/*
 * Builds the map scene of a run: camera, world, hero, counters, windows and the links between
 * them. BuildMapScene calls the Build functions in a fixed order, because they pass results on
 * through the shared MapEnvironment: the world needs the camera, the warning and the battle need
 * the hero, the battle needs the counters, and the spell chest and backpack need the fade. The map
 * holder stays inactive meanwhile and is switched on near the end; a continued run is then laid
 * over the fresh start. RegisterMapScene ties the builder to its scene name.
 */
#include "game/scenes/MapScene.h"

#include <algorithm>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "engine/ui/Animator.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"
#include "game/inventory/InventoryOpener.h"
#include "game/inventory/UnloadingHeroes.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/specials/Modifier.h"
#include "game/specials/ModifierSharper.h"
#include "game/specials/SpellBookChest.h"
#include "game/scenes/InventoryWindow.h"
#include "game/scenes/PracticeBoard.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"
#include "game/map/DynamicCamera.h"
#include "game/map/DynamicCameraInput.h"
#include "game/map/GlobalEvents.h"
#include "game/map/LevelMapBuilder.h"
#include "game/map/MapBackground.h"
#include "game/map/MapBattleLink.h"
#include "game/map/MovomentHero.h"
#include "game/map/SetCounterMainMap.h"
#include "game/map/SetMaps.h"
#include "game/save/StoryOrder.h"
#include "game/save/InstalSaveGame.h"
#include "game/save/SaveGame.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleWindow.h"
#include "game/scenes/RoomWindows.h"
#include "game/scenes/UiParts.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseAnalyticsManager.h"
#include "game/services/MainThreadDispatcher.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr float kMapScale = 0.01f;  // 100 map units to one camera unit
constexpr Vec2 kBackgroundSize{2400.f, 3600.f};

// Looks up a text and uses the fallback when the lookup hands the key back unchanged. If
// "Map/Backpack" comes back as "Map/Backpack", the button reads "Backpack". An empty translation
// differs from its key, so it is kept and shows as empty.
std::string Term(const engine::ILocalization& loc, const char* term, const char* fallback) {
  std::string text = loc.Get(term);
  return text == term ? fallback : text;
}

// The camera and the persistent services (the rewarded-video facade, the main-thread queue).
void BuildCameraAndServices(engine::Runtime& rt, MapEnvironment& env) {
  Node* cameraNode = rt.CreateRoot("Main Camera");
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = 10.f;
  camera->background = Color::Hex(0x22301f);
  auto* dynamic = cameraNode->AddComponent<DynamicCamera>();
  dynamic->_camera = camera;
  cameraNode->CreateChild("AudioManager");
  // BuildWorld reads this for the map input and the ground, so the camera has to be built first.
  env.camera = dynamic;
  // The two services are marked to survive scene changes. On a later visit to the map their static
  // pointers are still set, and the tests keep a second copy from being made.
  if (!AdsManager::Instance) {
    Node* ads = rt.CreateRoot("AdsManager");
    ads->AddComponent<AdsManager>();
    rt.DontDestroyOnLoad(ads);
  }
  if (!MainThreadDispatcher::current) {
    Node* dispatcher = rt.CreateRoot("MainThreadDispatcher");
    dispatcher->AddComponent<MainThreadDispatcher>();
    rt.DontDestroyOnLoad(dispatcher);
  }
}

// The world: the ground following the camera, the hero figure, the level maps' holder.
SetMaps* BuildWorld(engine::Runtime& rt, const MapEnv& env, GameContext& ctx) {
  Node* holder = rt.CreateRoot("Map");
  holder->SetActive(false);  // the maps are built when everything they reach exists
  holder->transform.scale = {kMapScale, kMapScale};
  // Kept in the environment because BuildMapScene comes back to this node once there is a canvas
  // to give to its input component.
  env->holder = holder;
  auto* input = holder->AddComponent<DynamicCameraInput>();
  input->camera = env->camera;

  Node* ground = holder->CreateChild("MapBackground", {}, kBackgroundSize);
  auto* groundSprite = ground->AddComponent<engine::SpriteRenderer>();
  groundSprite->sortingOrder = kBackgroundOrder;
  auto* background = ground->AddComponent<MapBackground>(ctx.records.plot);
  background->_background = groundSprite;
  for (int e = 1; e <= 6; ++e) background->_sprites.push_back("map_background_" + std::to_string(e));
  // Episodes count from 1 and the sprites from 0, so episode 3 takes entry 2. The clamp keeps the
  // index within the six names: episode 0 would show the first ground and episode 9 the last. The
  // names must be pushed before this line.
  groundSprite->sprite = background->_sprites[static_cast<std::size_t>(std::clamp(ctx.records.plot.nowEpisode, 1, 6) - 1)];
  // Gives the camera the ground node, which is how the two are joined.
  env->camera->mainBackGround = ground;

  Node* heroNode = holder->CreateChild("Hero", {}, kHeroSize);
  heroNode->SetTag("Hero");
  heroNode->transform.pivot = {0.5f, 0.45f};
  auto* figure = heroNode->AddComponent<engine::SpriteRenderer>();
  figure->sortingOrder = kHeroOrder;
  auto* movement = heroNode->AddComponent<MovomentHero>(env);
  movement->rect = figure;
  // The figure and its movement are published here for the warning, the battle and the run start,
  // so those steps have to come after BuildWorld.
  env->heroFigure = heroNode;
  env->movomentHero = movement;

  auto* maps = holder->AddComponent<SetMaps>(env);
  // The level to start from is set while the holder is still inactive, before the maps are built.
  maps->startLevel = ctx.options.runLevel;
  return maps;
}

// The counters along the top: health bar and text, level, experience still needed, dice, coins.
SetCounterMainMap* BuildCounters(Node& main, const MapEnv& env) {
  auto* counters = main.AddComponent<SetCounterMainMap>(env);
  Node* panel = ui::Child(main, "Counters", {0.f, 850.f}, {1040.f, 190.f});
  // The panel lies over the top of the map, and with its raycast target off it takes no taps of
  // its own.
  panel->AddComponent<engine::Image>("panel")->raycastTarget = false;
  ui::Bar hp = ui::MakeBar(*panel, "uiHP_Hero_Black", {-250.f, 30.f}, {SetCounterMainMap::kBarWidth, 60.f}, "bar_fill_hp");
  counters->uiHP_Hero_Black = hp.back;
  counters->uiHP_Hero_Red = hp.fill;
  // A child of the bar's back rather than of the panel, so the text keeps its place on the bar if
  // the bar is moved.
  counters->counterHP_Hero = ui::Label(*hp.back, "counterHP_Hero", {0.f, 0.f}, {420.f, 56.f}, 40.f);
  counters->counterLevel_Hero = ui::Label(*panel, "counterLevel_Hero", {-330.f, -45.f}, {280.f, 56.f}, 40.f);
  ui::Decoration(*panel, "IconNextLevel", {-140.f, -45.f}, {48.f, 48.f}, "icon_hourglass");
  counters->counterToTheNextLevel_Hero = ui::Label(*panel, "counterToTheNextLevel_Hero", {-60.f, -45.f}, {110.f, 56.f}, 40.f);
  ui::Decoration(*panel, "IconDice", {120.f, 30.f}, {70.f, 70.f}, "icon_dice");
  counters->counterDicey_Hero = ui::Label(*panel, "counterDicey_Hero", {205.f, 30.f}, {100.f, 60.f}, 46.f);
  ui::Decoration(*panel, "IconCoins", {330.f, 30.f}, {70.f, 70.f}, "coin");
  counters->counterMoney_Hero = ui::Label(*panel, "counterMoney_Hero", {425.f, 30.f}, {120.f, 60.f}, 46.f,
                                          {}, Color::Hex(0xffd36b));
  // BuildBattle copies this pointer into the battle environment, so the counters have to exist
  // before the battle.
  env->counters = counters;
  return counters;
}

// One event window: a framed panel with a title, a picture and a button that ends the event.
Node* EventWindow(Node& events, const std::string& name, const std::string& title, const std::string& picture) {
  // Makes the shared part of an event window, hidden at first; the caller adds the button. An
  // empty picture name leaves the picture out, and then a search for "Picture" in the window has
  // nothing to find, which matters for the new-hero event.
  Node* window = ui::Child(events, name, {0.f, 0.f}, {900.f, 760.f});
  window->AddComponent<engine::Image>("panel");
  ui::Label(*window, "Title", {0.f, 300.f}, {820.f, 90.f}, 64.f, title, Color::Hex(0xffd36b));
  if (!picture.empty()) ui::Decoration(*window, "Picture", {0.f, 30.f}, {300.f, 300.f}, picture);
  window->SetActive(false);
  return window;
}

// The level-up events: a new die, a new spell slot, a new hero, the choice of two cards.
GlobalEvents* BuildEvents(Node& main, const MapEnv& env, const engine::ILocalization& loc) {
  // A full-screen parent for the four event windows, whose dark image dims the map behind them. It
  // is hidden at the end of this function, so an event needs both this node and its own window
  // switched on.
  Node* eventsNode = ui::Child(main, "GlobalEvents", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  eventsNode->AddComponent<engine::Image>("white", Color::Hex(0x000000, 0.6f));
  auto* events = eventsNode->AddComponent<GlobalEvents>(env);
  const std::string ok = Term(loc, "Map/Event_Ok", "Great!");
  Node* dice = EventWindow(*eventsNode, "Event_NewDice", Term(loc, "Map/Event_NewDice", "A new die!"), "icon_dice");
  // The listeners in this function hold events as a plain pointer. The buttons lie below the node
  // that carries the component, so they belong to the same tree.
  ui::MakeButton(*dice, "Btn_EndEventNewDice", {0.f, -280.f}, {420.f, 130.f}, "button_green", ok)
      ->onClick.AddListener([events] { events->EndEventNewDice(); });
  Node* slot = EventWindow(*eventsNode, "Event_NewSpellSlot", Term(loc, "Map/Event_NewSpellSlot", "A new spell slot!"), "card_magic");
  ui::MakeButton(*slot, "Btn_EndEventNewSpellSlot", {0.f, -280.f}, {420.f, 130.f}, "button_green", ok)
      ->onClick.AddListener([events] { events->EndEventNewSpellSlot(); });
  Node* hero = EventWindow(*eventsNode, "Event_NewHero", Term(loc, "Map/Event_NewHero", "A new hero!"), "hero_knight");
  ui::MakeButton(*hero, "Btn_EndEventNewHero", {0.f, -280.f}, {420.f, 130.f}, "button_green", ok)
      ->onClick.AddListener([events] { events->EndEventNewHero(); });
  Node* card = ui::Child(*eventsNode, "Event_NewCard", {0.f, 0.f}, {1060.f, 1200.f});
  card->AddComponent<engine::Image>("panel");
  ui::Label(*card, "Title", {0.f, 520.f}, {980.f, 90.f}, 60.f, Term(loc, "Map/Event_NewCard", "Choose a new card"),
            Color::Hex(0xffd36b));
  // Index 0 is the left place at x = -255 and index 1 the right one at x = 255. ChooseCard takes
  // this index from 0, although the nodes are numbered from 1.
  for (int i = 0; i < 2; ++i) {
    Node* folder = ui::Child(*card, i == 0 ? "ForCard_1" : "ForCard_2", {i == 0 ? -255.f : 255.f, 60.f}, {470.f, 650.f});
    // Fully transparent: it gives the button an area to be tapped without drawing anything over
    // the card.
    folder->AddComponent<engine::Image>("white", Color::Clear());
    folder->AddComponent<engine::Button>()->onClick.AddListener([events, i] { events->ChooseCard(i); });
    (i == 0 ? events->ForCard_1 : events->ForCard_2) = folder;
  }
  // Starts under the left card. GlobalEvents gets the node as BtnTakeNewCard and can move or hide
  // it from there.
  auto* take = ui::MakeButton(*card, "BtnTakeNewCard", {-255.f, -420.f}, {380.f, 130.f}, "button_green",
                              Term(loc, "Map/Event_Take", "Take"));
  take->onClick.AddListener([events] { events->EndEventNewCard(); });
  events->BtnTakeNewCard = take->node();
  card->SetActive(false);
  events->eventNewDice = dice;
  events->eventNewSpellSlot = slot;
  events->eventNewHero = hero;
  events->eventNewCard = card;
  // Finds the picture that EventWindow made, so the event can swap in one of the sprites listed
  // below.
  events->spriteHero = hero->Find("Picture");
  events->spriteHeroes = {"hero_knight", "hero_sharper", "hero_enchantress"};
  // Each pair joins the address of an animator field in GlobalEvents with its window, so the loop
  // both adds the animator and stores it. No states are added to these animators.
  for (auto [target, window] : {std::pair{&events->Event_NewDice, dice}, std::pair{&events->Event_NewSpellSlot, slot},
                                std::pair{&events->Event_NewHero, hero}, std::pair{&events->Event_NewCard, card}})
    *target = window->AddComponent<engine::Animator>();  // the events' "EndAnimation" flag
  eventsNode->SetActive(false);
  env->events = events;
  return events;
}

// The warning shown when an enemy is tapped without a damage card on the table.
void BuildWarning(Node& main, const MapEnv& env, const engine::ILocalization& loc) {
  Node* warning = ui::Child(main, "Warnings", {0.f, -700.f}, {960.f, 170.f});
  warning->AddComponent<engine::Image>("panel_dark")->raycastTarget = false;
  ui::Label(*warning, "Text", {0.f, 0.f}, {900.f, 150.f}, 40.f,
            Term(loc, "Map/Warning_NoDamageCard", "Put a card that deals damage on your table to fight"));
  warning->SetActive(false);
  env->warningPanel = warning;
  // Needs the movement component that BuildWorld stored, so the warning cannot be built before the
  // world.
  env->movomentHero->activWarnings = warning;
}

// The battle window over the map, joined to the map's counters, music, camera and enemy.
void BuildBattle(Node& main, const MapEnv& env, GameContext& ctx, AccessObjects* access, MapBattleLink* link,
                 const std::shared_ptr<BattleEnvironment>& battleEnv) {
  // The counters and the link are filled in before BuildBattleWindow, which receives this
  // environment and may read them while it builds.
  battleEnv->mapCounters = env->counters.Get();
  battleEnv->map = link;
  // The card positions go into the records shared with the rest of the game, replacing whatever an
  // earlier scene left there.
  ctx.records.dataInventory.PosCards = layout::kPosCards;
  ctx.records.dataEnemy.PosCardsEnemy = layout::kPosCardsEnemy;
  BattleWindowParts parts = BuildBattleWindow(main, battleEnv, access);
  parts.battle->hero = env->heroFigure;
  Node* marker = main.CreateChild("EpisodeMarker");
  // The marker carries the episode that follows the current one, capped at the last: episode 3
  // gives 4, and episode 6 stays at 6.
  parts.battle->episodeMarker = marker->AddComponent<XMLSaveEpisode>(ctx.services.files, std::min(ctx.records.plot.nowEpisode + 1, 6));
  // The last boss of a story opens the next hero's story.
  if (ctx.records.plot.nowEpisode == 6 && ctx.records.plot.nowHero)
    parts.battle->episodeMarker->newHero = NextStoryHero(ctx.content, ctx.records.plot.nowHero->Name_en());
  // BuildInventory reads this to place its button just below the battle window.
  env->battleWindow = parts.window;
}

// The quick fade over everything: a black veil that closes in 0.25 s and opens again each time
// the animator enters "Fast_Blackout_Start".
void BuildFade(Node& canvas, const MapEnv& env) {
  Node* veil = ui::Child(canvas, "Fast_Blackout", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  // The veil covers the whole screen, so both the image and the group below are kept from catching
  // taps; otherwise it would swallow input even while invisible.
  veil->AddComponent<engine::Image>("white", Color::Black())->raycastTarget = false;
  auto* group = veil->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  group->blocksRaycasts = false;
  auto* animator = veil->AddComponent<engine::Animator>();
  auto idle = std::make_shared<engine::AnimationClip>();
  // Idle holds the veil at alpha 0. The empty target name means the animator's own node, unlike a
  // track that names a child.
  idle->tracks.push_back({"", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Constant(0.f, 0.1f, 0.f)});
  auto fade = std::make_shared<engine::AnimationClip>();
  // Alpha climbs from 0 to 1 at 0.25 s and is back at 0 at 0.5 s, so the screen is fully black for
  // a moment in the middle, when a window can be swapped unseen.
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.f, 0.f, 0.25f, 1.f);
  curve.AddKey(0.5f, 0.f);
  fade->tracks.push_back({"", engine::AnimatedProperty::Alpha, curve});
  animator->AddState("Idle", idle);
  animator->AddState("Fast_Blackout_Start", fade);
  // The way back to Idle names no condition and waits for the clip to play through once, so the
  // fade can be started again.
  animator->AddTransition({"Fast_Blackout_Start", "Idle", "", true, 1.f});
  env->fastBlackout = animator;
}

// The backpack over the map: a button at the bottom opens the inventory window behind the
// quick fade; the window takes every tap while it is open. The button is one of the map's own
// controls: it sits under the battle window, which covers it (and takes the taps there) while a
// battle is open.
void BuildInventory(Node& canvas, Node& main, const MapEnv& env, GameContext& ctx) {
  Node* openerNode = ui::Child(canvas, "InventoryOpener", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  // Switched off before the opener component is added, because switching the node on is the signal
  // that opens the backpack.
  openerNode->SetActive(false);
  auto* opener = openerNode->AddComponent<InventoryOpener>(ctx.records.plot);
  opener->audio = &ctx.services.audio;
  // The fade has to be built by now, or the opener would receive an empty reference.
  opener->blackout = env->fastBlackout;
  opener->template_Backpack = MakeBackpackTemplate({ctx.records.dataInventory, ctx.records.dataCards, ctx.content.NullItem(),
                                                    ctx.services.localization, &ctx.services.audio});
  // The spell book view gets an environment of its own with the shared records and services. The
  // battle's map link, map counters and run save are set on the other one and do not appear here.
  opener->template_SpellBook = MakeSpellBookViewTemplate(std::make_shared<const BattleEnvironment>(BattleEnvironment{
      ctx.records, ctx.content, ctx.services.random, ctx.services.prefs, ctx.services.localization, ctx.services.audio,
      ctx.services.files}));
  engine::Ref<Node> openerRef(openerNode);
  engine::Button* button = ui::MakeButton(main, "Btn_Inventory", {-350.f, -850.f}, {340.f, 130.f}, "button",
                                          Term(ctx.services.localization, "Map/Backpack", "Backpack"), 44.f);
  button->onClick.AddListener([openerRef] {
    // A tap counts only while the opener exists, is not already switched on and the map camera is
    // active. Repeated taps therefore do not open the backpack twice.
    if (openerRef && !openerRef->ActiveSelf() && DynamicCamera::CameraActive()) openerRef->SetActive(true);
  });
  // The button was added last and would lie over the battle window. Taking the window's index
  // pushes the window one place up: with the window at 4, the button becomes 4 and the window 5.
  // The parent test matters because an index under another parent would say nothing about the
  // order here.
  if (Node* battle = env->battleWindow.Get(); battle && battle->Parent() == &main)
    button->node()->SetSiblingIndex(battle->SiblingIndex());
}

}  // namespace

// Builds the whole scene in one pass. Steps that need each other's results are joined through env,
// battleEnv or a field set afterwards, so moving a call usually means checking what it reads from
// those.
void BuildMapScene(GameContext& ctx, engine::Runtime& rt) {
  auto env = std::make_shared<MapEnvironment>(ctx.records, ctx.content, ctx.services.random, ctx.services.prefs,
                                              ctx.services.localization, ctx.services.audio);
  // The room kinds are registered before any map can be built from them.
  RegisterMapRooms(*env);
  env->bridge = &ctx.services.bridge;
  DataHero& hero = ctx.records.dataHero;
  // The hero's offsets live in records that outlast the scene, so they are set again for this map.
  hero.offsetX = 0.f;
  hero.offsetY = 100.f;
  BuildCameraAndServices(rt, *env);
  // The episode's rules for the hero: dressing coin rooms as the maps are built, then the run
  // start's and the battles' hooks.
  auto battleEnv = std::make_shared<BattleEnvironment>(BattleEnvironment{
      ctx.records, ctx.content, ctx.services.random, ctx.services.prefs, ctx.services.localization, ctx.services.audio,
      ctx.services.files});
  Modifier* modifier = BuildEpisodeModifier(*rt.CreateRoot("EpisodeModifier"), battleEnv);
  // The function is stored inside the environment it uses. A shared pointer in the capture would
  // make the environment own itself and keep it alive for good; the weak one is locked for the
  // length of a call. Just food rooms with coins are dressed.
  env->decorateRoom = [weak = std::weak_ptr<MapEnvironment>(env)](Node& object, const RoomDefinition& room) {
    if (auto shared = weak.lock(); shared && room.kind == RoomKind::Food && room.coins) DressCoinRoom(object, shared);
  };
  SetMaps* maps = BuildWorld(rt, env, ctx);
  // The run start: the hero's records, the start cards, then the episode mode's start hook.
  auto* unloading = env->heroFigure->AddComponent<UnloadingHeroes>(ctx.records.plot, hero, ctx.records.dataInventory,
                                                                   ctx.content.NullItem());
  // The modifier and the movement have to be in place before UnloadHeroes is called below, since
  // that call uses the component as it is then.
  unloading->modifier = modifier;
  unloading->movomentHero = env->movomentHero.Get();
  // The component is disabled and its work is called by hand, so the run start happens at this
  // point in the order and not at some later update.
  unloading->SetEnabled(false);
  unloading->UnloadHeroes();

  Node* canvasNode = rt.CreateRoot("Canvas");
  canvasNode->SetTag("MainCanvas");
  canvasNode->transform.size = engine::Canvas::kReferenceSize;
  auto* canvas = canvasNode->AddComponent<engine::Canvas>();
  // The world was built before the canvas, so the map input gets its canvas afterwards.
  env->holder->GetComponent<DynamicCameraInput>()->canvas = canvas;
  Node* main = ui::Child(*canvasNode, "WinMainMenu", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  main->SetTag(AccessObjects::kTag);
  auto* access = main->AddComponent<AccessObjects>();
  env->firebase = main->AddComponent<FirebaseAnalyticsManager>(AnalyticsLogFor(ctx));
  auto* link = main->AddComponent<MapBattleLink>(env);

  // The run save: written by the teleport at every level change, erased by the battle at the end.
  auto* save = main->AddComponent<SaveGame>(ctx.records, ctx.content, ctx.services.prefs);
  // The save needs the maps to know the state of the run; it is also stored in the environment
  // and, below, in the battle's.
  save->setMaps = maps;
  env->saveGame = save;

  BuildCounters(*main, env);
  BuildWarning(*main, env, ctx.services.localization);
  // Set before BuildBattle, which passes the environment on to the battle window.
  battleEnv->runSave = save;  // a lost run and a beaten boss erase the run save
  BuildBattle(*main, env, ctx, access, link, battleEnv);
  BuildEvents(*main, env, ctx.services.localization);
  RoomsEnv rooms = BuildRoomWindows(*main, env);
  BuildFade(*canvasNode, env);
  // The Enchantress's new cards go into her spell book through the spell chest.
  engine::Ref<SpellBookChest> chest =
      BuildSpellBookChest(*main, ctx.records, ctx.services.localization, env->fastBlackout.Get());
  // The second modifier is used only if it really is a ModifierSharper. For another type the cast
  // gives null, the Ref is empty, and dressing a card does nothing.
  if (env->events)
    env->events->dressCard = [sharper = engine::Ref<ModifierSharper>(
                                  dynamic_cast<ModifierSharper*>(modifier->Modifiers[1].Get()))](Node& view) {
      if (sharper) sharper->RenderModSharper(view);
    };
  // Shared by the level-up events and the rooms. The card is set before the chest opens, so the
  // chest has it on opening, and it is passed by address, so the card must live on in its owner.
  const auto openChest = [chest](const AssetItem& card) {
    if (!chest) return;
    chest->SetNewCard(&card);
    chest->Open();
  };
  if (env->events) env->events->openEnchantressChest = openChest;
  // Cards from chests and shops come to her the same way.
  rooms->openSpellBookChest = openChest;
  // Copies the function assigned a few lines up; done earlier, it would copy an empty one.
  if (env->events) rooms->dressCard = env->events->dressCard;
  // Lets the rooms ask whether the chest is still open. Without a chest the answer is false, so
  // nothing waits for it.
  rooms->spellBookChestOpen = [chest] { return chest && chest->IsOpen(); };
  // Has to follow the battle and the fade: it reads the battle window's place among its siblings
  // and hands the fade to the opener.
  BuildInventory(*canvasNode, *main, env, ctx);
  access->Sharper_TutorialForDefaultCard = BuildPracticeBoard(*canvasNode, ctx, canvas)->node();
  // The backpack opener and the practice board joined the canvas after the veil, so the veil is
  // moved to the end again to cover them too.
  canvasNode->Find("Fast_Blackout")->SetAsLastSibling();
  // Runs after UnloadHeroes has set up the hero's records and before the maps are switched on.
  env->counters->ResetForRunStart();

  // Switching the holder on lets the maps be built; the rooms, windows and hooks they reach have
  // been set up above.
  maps->node()->SetActive(true);

  // A continued run: the saved one is installed over the fresh start.
  if (ctx.options.continueRun) {
    // Cleared at once, so the request is used up by this visit and the next entry to the map
    // starts fresh unless it is set again.
    ctx.options.continueRun = false;
    auto* install = main->AddComponent<InstalSaveGame>(ctx);
    install->setMaps = maps;
    install->setCounterMainMap = env->counters;
  }
}

// Makes a log that asks the runtime for the time whenever it needs it, not once at creation. The
// runtime is held by plain pointer and so has to outlive the log.
std::shared_ptr<AnalyticsLog> AnalyticsLogFor(GameContext& ctx) {
  engine::Runtime* runtime = &ctx.runtime;
  return std::make_shared<AnalyticsLog>(ctx.options.analyticsLog, [runtime] { return runtime->time.time; });
}

// The runtime keeps the builder and runs it when the scene is loaded, so the context must stay
// alive and at the same address until then.
void RegisterMapScene(GameContext& ctx) {
  GameContext* context = &ctx;
  ctx.runtime.RegisterScene(scenes::kGameMap, [context](engine::Runtime& rt) { BuildMapScene(*context, rt); });
}

}  // namespace game
