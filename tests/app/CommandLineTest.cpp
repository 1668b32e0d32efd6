/*
 * Feeds argument lists to ParseCommandLine and checks either the options it fills or the text of
 * its error. Tests that expect success assert ok() before they read options and print the error if
 * that fails. The last test holds the usage text against the flag table the parser's module
 * exposes.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::ParseCommandLine;

TEST(CommandLine, GoodFlagsFillTheOptions) {
  // The list mixes flags with no value (--show, --mute), one value and two (--battle), so a flag
  // that took the wrong number of words would upset its neighbours.
  const auto out = ParseCommandLine({"--data-dir", "/tmp/d", "--content", "c", "--seed", "42", "--screenshot", "s.png",
                                     "--frames", "7", "--battle", "Knight", "Goblin", "--show", "--size", "800x600", "--mute",
                                     "--catalog-url", "https://games.example/our-games/", "--lang", "ja"});
  ASSERT_TRUE(out.ok()) << out.error;
  const auto& o = out.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "c");
  // This has to be an assertion that stops the test: dereferencing an empty optional on the next
  // line is undefined.
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.frames, 7);
  EXPECT_EQ(o.battleHero, "Knight");
  EXPECT_EQ(o.battleEnemy, "Goblin");
  EXPECT_TRUE(o.show);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  // The address was given with a trailing slash and is expected back without it.
  EXPECT_EQ(o.catalogUrl, "https://games.example/our-games");
  EXPECT_EQ(o.language, "ja");
}

TEST(CommandLine, RunFlagsFillTheOptions) {
  const auto out = ParseCommandLine({"--run", "Sharper", "1", "--level", "4", "--variant", "2", "--analytics-log", "a.jsonl"});
  ASSERT_TRUE(out.ok()) << out.error;
  EXPECT_EQ(out.options.runHero, "Sharper");
  EXPECT_EQ(out.options.runEpisode, 1);
  EXPECT_EQ(out.options.runLevel, 4);
  EXPECT_EQ(out.options.runVariant, 2);
  EXPECT_EQ(out.options.analyticsLog, "a.jsonl");
  const auto bot = ParseCommandLine({"--autoplay-run", "Knight", "1", "--count", "3"});
  ASSERT_TRUE(bot.ok()) << bot.error;
  EXPECT_EQ(bot.options.autoplayRunHero, "Knight");
  EXPECT_EQ(bot.options.count, 3);
  const auto shared = ParseCommandLine({"--run", "Knight", "1", "--run-seed", "424242", "--speed", "1.5"});
  ASSERT_TRUE(shared.ok()) << shared.error;
  EXPECT_EQ(shared.options.runSeed, 424242u);
  // 1.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(shared.options.speed, 1.5f);
  // The episode has to be a number, and neither it nor the hero may be left out.
  EXPECT_FALSE(ParseCommandLine({"--run", "Knight", "one"}).ok());
  EXPECT_FALSE(ParseCommandLine({"--run", "Knight"}).ok());
}

TEST(CommandLine, DefaultsWithoutFlags) {
  const auto out = ParseCommandLine(std::vector<std::string>{});
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.options.frames, 120);
  // A missing seed stays empty instead of becoming 0, so the caller can tell it from a seed that
  // was given.
  EXPECT_FALSE(out.options.seed.has_value());
  EXPECT_TRUE(out.options.screenshotFile.empty());
}

TEST(CommandLine, BadCommandLinesAreErrorsNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // Several cases sit at an edge: 0 and 1000000000 lie just outside 1 to 999999999, "12x" starts
  // like a number but does not end as one, and --screenshot must not take the following --frames
  // as its file name.
  const Case cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"game.txt"}, "unknown argument"},
      {{"--seed"}, "--seed needs N"},
      {{"--seed", "abc"}, "whole number"},
      {{"--seed", "-3"}, "whole number"},
      {{"--speed", "4"}, "--speed needs one of 0.5, 1, 1.5, 2 or 3"},
      {{"--speed", "fast"}, "--speed needs one of"},
      {{"--run-seed", "0"}, "--run-seed needs a number from 1 to 999999999"},
      {{"--run-seed", "1000000000"}, "--run-seed needs a number from 1"},
      {{"--frames", "0"}, "--frames needs a number"},
      {{"--frames", "12x"}, "--frames needs a number"},
      {{"--battle", "Knight"}, "--battle needs ENEMY"},
      {{"--screenshot", "--frames", "3"}, "--screenshot needs FILE"},
      {{"--size", "800"}, "WIDTHxHEIGHT"},
      {{"--size", "0x600"}, "WIDTHxHEIGHT"},
      {{"--catalog-url", "file:///etc"}, "--catalog-url: \"file:///etc\" is not an http or https address"},
      // An unknown language names the thirteen known codes.
      {{"--lang", "xx"}, "en, ru, de, es, fr, hi, tr, pt, it, ko, ar, zh, ja; got 'xx'"},
      {{"--lang", "EN"}, "got 'EN'"},
      {{"--lang"}, "--lang needs CODE"},
  };
  for (const Case& c : cases) {
    const auto out = ParseCommandLine(c.args);
    // Naming the case by args[0] relies on each entry having at least one argument.
    EXPECT_FALSE(out.ok()) << c.args[0];
    // Only a fragment is searched for, so the wording around it may change; the full message is
    // printed when it is missing.
    EXPECT_NE(out.error.find(c.fragment), std::string::npos) << "got: " << out.error;
  }
}

TEST(CommandLine, UsageListsEveryFlagOfTheTable) {
  const std::string usage = app::UsageText("pips");
  // Walking the table itself means a flag added there but left out of the usage text fails here
  // without a change to this test.
  for (const auto& f : app::FlagTable()) EXPECT_NE(usage.find(std::string(f.name)), std::string::npos) << f.name;
  // The names of a flag's values have to be shown too, not just the flag.
  EXPECT_NE(usage.find("--battle HERO ENEMY"), std::string::npos);
}

}  // namespace
