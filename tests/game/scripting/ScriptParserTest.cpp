// Reading play scripts: every step form, targets, the recording header, and malformed lines
// reported with their line numbers.
#include <gtest/gtest.h>

#include "game/scripting/ScriptParser.h"

using namespace game::scripting;

namespace {

// Feeds text to the script parser and checks the result at three levels: a whole script with its
// header and steps, single malformed lines with their error and line number, and the small pieces
// (targets, numbers, quoted words) that steps are built from. Nothing is played, so no runtime or
// scene is needed and targets are only names.
TEST(ScriptParserTest, ReadsEveryStepFormWithDefaultsAndComments) {
  const auto parsed = ParseScript(
      "# a quick battle\n"
      "# pips-args: --seed 7 --battle Knight \"Big Rat\"\n"
      "\n"
      "wait 0.5\n"
      "frames 3   # settle\n"
      "tap Btn_EndOfTurn\n"
      "tap 10,-20 hold 4\n"
      "drag Dicey_0 to Card_0+10,-20\n"
      "drag Dicey_1 to Battle/Table/Card_1 over 0\n"
      "down 1,2 id 1\n"
      "move 3,4\n"
      "up 3,4 id 1\n"
      "scroll Map 0,-3\n"
      "press Escape\n"
      "until node Btn_EndOfTurn.active == true timeout 2.5\n"
      "expect enemy._hp < 30\n"
      "expect node Title.text == \"Pips & Perils\"\n"
      "dump out/state.json\n"
      "screenshot shot.png\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error->message;
  const Script& s = parsed.script;
  EXPECT_EQ(s.launchArguments, (std::vector<std::string>{"--seed", "7", "--battle", "Knight", "Big Rat"}));
  // The steps are indexed below, so a wrong count has to stop the test here. Comments and blank
  // lines yield no step.
  ASSERT_EQ(s.steps.size(), 16u);

  EXPECT_EQ(s.steps[0].kind, StepKind::Wait);
  // Waits are stored as frames at 60 a second, so 0.5 seconds becomes 30.
  EXPECT_EQ(s.steps[0].frames, 30);
  // Lines count from one and include the two comments and the blank line above the first step.
  EXPECT_EQ(s.steps[0].line, 4);
  EXPECT_EQ(s.steps[1].frames, 3);
  // The step keeps its source text without the trailing comment and the spaces before it.
  EXPECT_EQ(s.steps[1].text, "frames 3");
  EXPECT_EQ(s.steps[2].frames, kDefaultTapHoldFrames);
  EXPECT_EQ(s.steps[2].target.path, "Btn_EndOfTurn");
  EXPECT_TRUE(s.steps[3].target.isPoint);
  EXPECT_EQ(s.steps[3].target.point, (engine::Vec2{10, -20}));
  EXPECT_EQ(s.steps[3].frames, 4);
  EXPECT_EQ(s.steps[4].frames, kDefaultDragFrames);
  EXPECT_EQ(s.steps[4].to.path, "Card_0");
  EXPECT_EQ(s.steps[4].to.offset, (engine::Vec2{10, -20}));
  EXPECT_EQ(s.steps[5].to.path, "Battle/Table/Card_1");
  // Zero frames is a legal drag length and must not be replaced by the default.
  EXPECT_EQ(s.steps[5].frames, 0);
  EXPECT_EQ(s.steps[6].kind, StepKind::Down);
  EXPECT_EQ(s.steps[6].pointerId, 1);
  // The move names no id and falls back to pointer 0, even though the line before it pressed
  // pointer 1.
  EXPECT_EQ(s.steps[7].pointerId, 0);
  EXPECT_EQ(s.steps[9].wheel, (engine::Vec2{0, -3}));
  EXPECT_EQ(s.steps[10].key, "Escape");

  const Step& until = s.steps[11];
  EXPECT_EQ(until.kind, StepKind::Until);
  EXPECT_TRUE(until.condition.isNode);
  EXPECT_EQ(until.condition.path, "Btn_EndOfTurn");
  EXPECT_EQ(until.condition.property, "active");
  EXPECT_DOUBLE_EQ(until.seconds, 2.5);
  EXPECT_EQ(s.steps[12].condition.op, CompareOp::Less);
  EXPECT_EQ(s.steps[12].condition.path, "enemy._hp");
  EXPECT_EQ(s.steps[13].condition.expected, "Pips & Perils");
  // The quotes are stripped from the value but remembered, since a quoted value is compared as a
  // string.
  EXPECT_TRUE(s.steps[13].condition.expectedQuoted);
  EXPECT_EQ(s.steps[14].file, "out/state.json");
  EXPECT_EQ(s.steps[15].kind, StepKind::Screenshot);
}

TEST(ScriptParserTest, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"frames 2\njump Card_0\n", 2, "unknown step 'jump'"},
      {"wait\n", 1, "wait SECONDS"},
      {"wait -1\n", 1, "seconds"},
      {"frames 1.5\n", 1, "whole number"},
      {"tap\n", 1, "tap TARGET"},
      {"tap Card_0 hold\n", 1, "hold FRAMES"},
      {"tap /Card_0\n", 1, "not a target"},
      {"drag Dicey_0 Card_0\n", 1, "drag TARGET to TARGET"},
      {"drag Dicey_0 to Card_0 over x\n", 1, "whole number"},
      {"until hero.HP\n", 1, "expected a condition"},
      {"until hero.HP = 3\n", 1, "not a comparison"},
      {"until hero.HP == 3 timeout\n", 1, "timeout SECONDS"},
      {"expect hero.HP == 3 extra\n", 1, "expect CONDITION"},
      {"expect node Btn.colour == red\n", 1, "unknown node property 'colour'"},
      {"expect node Btn == 1\n", 1, "names no node property"},
      {"\n\nexpect node Title.text == \"open\n", 3, "not closed"},
      {"dump\n", 1, "dump FILE"},
      {"scroll Map 3\n", 1, "wheel motion"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseScript(c.text);
    // Has to stop the test on failure, because the next lines dereference the error.
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
    EXPECT_NE(parsed.error->message.find(c.says), std::string::npos) << c.text << " -> " << parsed.error->message;
  }
}

TEST(ScriptParserTest, TargetsAndNumbers) {
  struct Case {
    const char* text;
    bool point;
    const char* path;
    // Compared with the point for a bare position and with the offset for a named target; a name
    // without an offset expects zero.
    engine::Vec2 at;
  };
  // An offset is split off at the end of the name: Item_4_P-3,+7 is the node Item_4_P moved by -3
  // and 7, with the digits and underscores before it left in the name. A pair of numbers alone is
  // a point and has an empty path.
  const Case cases[] = {
      {"Card_0", false, "Card_0", {}},
      {"-12.5,300", true, "", {-12.5f, 300}},
      {"Item_4_P-3,+7", false, "Item_4_P", {-3, 7}},
      {"_DefaultCard(Clone)", false, "_DefaultCard(Clone)", {}},
      {"Canvas/EnemyPanel/Name+0,5", false, "Canvas/EnemyPanel/Name", {0, 5}},
  };
  for (const Case& c : cases) {
    auto t = ParseTarget(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->isPoint, c.point) << c.text;
    EXPECT_EQ(t->path, c.path) << c.text;
    EXPECT_EQ(t->isPoint ? t->point : t->offset, c.at) << c.text;
  }
  // An empty target, words in place of numbers, an offset with only one valid number, and paths
  // with an empty part in the middle or at the end.
  for (const char* bad : {"", "a,b", "Card_0+x,1", "A//B", "Card/"}) EXPECT_FALSE(ParseTarget(bad)) << bad;

  EXPECT_EQ(FormatNumber(12.0), "12");
  // Rounding to two decimals leaves zero here, which must be written without a minus sign.
  EXPECT_EQ(FormatNumber(-0.001), "0");
  EXPECT_EQ(FormatNumber(3.14159), "3.14");
  EXPECT_EQ(FormatNumber(-2.5), "-2.5");
  EXPECT_EQ(QuoteWord("Big Rat"), "\"Big Rat\"");
  EXPECT_EQ(QuoteWord("Knight"), "Knight");
  // Quoting and splitting must undo each other: the inner quotes survive, the spaces do not divide
  // the word, and the # does not start a comment.
  EXPECT_EQ(*SplitWords(QuoteWord("say \"hi\" #1")), (std::vector<std::string>{"say \"hi\" #1"}));
}

}  // namespace
