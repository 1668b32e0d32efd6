// Conditions: state paths into a dump, node properties of the live tree, and how values compare.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/scripting/Conditions.h"
#include "game/scripting/ScriptParser.h"

using namespace game::scripting;
using nlohmann::json;

namespace {

// Takes conditions from text to verdict: Parse builds a Condition, and Evaluate finds its value in
// a JSON dump obtained from a callback or in the nodes of the running scene, then reports whether
// it held and what it saw. Which words were quoted is passed along because it changes the
// comparison: hp == 30 holds where hp == "30" does not. A parse failure is recorded but does not
// stop the test, so the condition is still returned.
Condition Parse(const std::string& text) {
  std::vector<bool> quoted;
  auto words = SplitWords(text, nullptr, &quoted);
  Condition c;
  std::string error;
  EXPECT_TRUE(words && ParseCondition(*words, quoted, 0, c, error)) << text << ": " << error;
  return c;
}

TEST(ConditionsTest, StatePathsFindNestedValuesListPlacesAndDottedKeys) {
  // prefs has both "Story.Knight" and "Story" as keys, so cutting the path at every dot would end
  // inside the string "x" and miss the 2.
  const json dump = json::parse(R"({"hero": {"HP": 30}, "cards": [{"name": "Sword"}, {"name": "Axe"}],
                                    "prefs": {"Story.Knight": 2, "Story": "x"}, "effects": {"enemy": {"Poison": 3}}})");
  EXPECT_EQ(*FindStatePath(dump, "hero.HP"), 30);
  EXPECT_EQ(*FindStatePath(dump, "cards.1.name"), "Axe");
  EXPECT_EQ(*FindStatePath(dump, "prefs.Story.Knight"), 2);
  EXPECT_EQ(*FindStatePath(dump, "prefs.Story"), "x");
  EXPECT_EQ(*FindStatePath(dump, "effects.enemy.Poison"), 3);
  // These cover an absent key, a place past the end of a two-entry list, a word used as a list
  // place, and a step into a number. All give a null pointer, not a JSON null.
  for (const char* missing : {"hero.MP", "cards.2.name", "cards.x", "hero.HP.more", "villain"})
    EXPECT_EQ(FindStatePath(dump, missing), nullptr) << missing;
}

TEST(ConditionsTest, ValuesCompareByKind) {
  engine::Runtime rt;
  const json dump = json::parse(R"({"hp": 30, "name": "Knight", "boss": false, "step": null, "dice": {"count": 2}})");
  auto state = [&] { return dump; };
  struct Case {
    const char* text;
    bool held;
  };
  // Numbers compare by value, so 30 >= 30.0 holds. Different kinds are unequal, so hp != thirty
  // holds and boss == 0 does not, and booleans have no order. A missing path fails even !=.
  const Case cases[] = {
      {"hp == 30", true},        {"hp != 30", false},        {"hp < 31", true},        {"hp <= 30", true},
      {"hp > 30", false},        {"hp >= 30.0", true},       {"hp == \"30\"", false},  {"hp == thirty", false},
      {"hp != thirty", true},    {"name == Knight", true},   {"name != Knight", false}, {"name == \"Knight\"", true},
      {"name < Sharper", true},  {"boss == false", true},    {"boss != true", true},   {"boss == 0", false},
      {"boss < true", false},    {"step == null", true},     {"dice.count >= 2", true}, {"missing == 1", false},
      {"missing != 1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(Parse(c.text), rt, state).held, c.held) << c.text;
  EXPECT_EQ(Evaluate(Parse("missing == 1"), rt, state).actual, "(missing)");
  EXPECT_EQ(Evaluate(Parse("name == Sharper"), rt, state).actual, "\"Knight\"");
}

TEST(ConditionsTest, NodePropertiesReadTheLiveTree) {
  engine::Runtime rt;
  rt.RegisterScene("Battle", [](engine::Runtime& r) {
    engine::Node* canvas = r.CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* button = canvas->CreateChild("Btn_EndOfTurn");
    // x lies 0.004 off 100 and must still equal 100 in the check below.
    button->transform.position = {100.004f, -50.f};
    // Set on the button but read through its Label, which has no group of its own, so the 0.5 has
    // to come from the parent.
    button->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    button->CreateChild("Label")->AddComponent<engine::Text>("End turn");
    engine::Node* hidden = canvas->CreateChild("Hidden");
    hidden->SetActive(false);
  });
  rt.LoadSceneNow("Battle");
  // No state callback is given, so node conditions have to work without one.
  auto check = [&](const char* text) { return Evaluate(Parse(text), rt, nullptr); };
  EXPECT_TRUE(check("node Btn_EndOfTurn.exists == true").held);
  EXPECT_TRUE(check("node Btn_EndOfTurn.active == true").held);
  EXPECT_TRUE(check("node Canvas/Btn_EndOfTurn.x == 100").held);
  EXPECT_TRUE(check("node Btn_EndOfTurn.y == -50").held);
  EXPECT_TRUE(check("node Btn_EndOfTurn/Label.alpha == 0.5").held);
  EXPECT_TRUE(check("node Btn_EndOfTurn.text == \"End turn\"").held);
  EXPECT_TRUE(check("node Hidden.active == false").held);
  EXPECT_TRUE(check("node Nowhere.exists == false").held);
  // An absent node can satisfy exists == false, but any other property asked of it fails and
  // reports the node and scene.
  const auto missing = check("node Nowhere.x == 1");
  EXPECT_FALSE(missing.held);
  EXPECT_EQ(missing.actual, "(no node 'Nowhere' in scene Battle)");
  EXPECT_FALSE(check("node Hidden.text == x").held);
}

}  // namespace
