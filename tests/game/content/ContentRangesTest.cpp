// Content numbers are bounded: every number a good game needs loads (today's content among
// them), everything beyond is refused with the loader's "file: record: field: problem" message,
// and so is a number the JSON reader cannot hold or a content file that is not a small regular
// file. Nothing in content can make the loader allocate without bound.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/TempFolder.h"
#include "game/content/ContentLoader.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Read anew on each call, so the edits of one case do not leak into the next.
ContentTexts Shipped() { return ReadContentTexts(PIPS_CONTENT_DIR); }

// Gives back a reference, so callers change the document in place. A missing record throws instead
// of returning something harmless, which keeps a case from testing nothing after a record has been
// renamed.
json& Named(json& list, const std::string& name) {
  for (json& record : list)
    if (record["name_en"] == name) return record;
  throw std::runtime_error("no " + name);
}

// The error text of loading `texts`, or "" when they load.
std::string LoadError(const ContentTexts& texts) {
  try {
    // Only a ContentError is turned into text. Any other exception passes through and fails the
    // test, so an unexpected kind of error cannot be taken for a refusal.
    LoadContentFromText(texts);
    return "";
  } catch (const ContentError& e) {
    return e.what();
  }
}

// One change to one content file: `file` picks the text by pointer to member, `change` works on
// its parsed form.
struct Edit {
  std::string ContentTexts::*file;
  std::function<void(json&)> change;
};

// Starts from the shipped texts each time, so the edit is the only difference. The text is written
// again with dump(), which means an edit can carry only numbers that the JSON type is able to
// store.
ContentTexts Edited(const Edit& edit) {
  ContentTexts texts = Shipped();
  json doc = json::parse(texts.*edit.file);
  edit.change(doc);
  texts.*edit.file = doc.dump();
  return texts;
}

// 1e309 lies beyond the largest double, about 1.8e308, so a parsed document cannot carry it the
// way the other cases do. The number is put into the raw text instead.
TEST(ContentRanges, ANumberTheReaderCannotHoldIsTheLoadersMessage) {
  for (const char* number : {"1e309", "-1e309"}) {
    ContentTexts texts = Shipped();
    // Searches for the literal spelling, one space included, so this relies on how enemies.json is
    // laid out and on some enemy whose hp starts with 8. The assertion reports it if that stops
    // being true.
    const auto at = texts.enemies.find("\"hp\": 8");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 7 characters long: four for the quoted key, then the colon, the space
    // and the digit. Should the match be the start of a longer number such as 80, the leftover 0
    // gives 1e3090, which is out of range as well.
    texts.enemies.replace(at, 7, std::string("\"hp\": ") + number);
    // Stays empty if the texts load, and an empty message fails the prefix check below, so no
    // separate failure is needed for that outcome.
    std::string message;
    try {
      LoadContentFromText(texts);
    } catch (const ContentError& e) {
      message = e.what();
    } catch (const std::exception& e) {
      // Marks an exception of the wrong type, so that the JSON library's own error cannot pass for
      // the loader's message even if the wording were similar.
      message = std::string("not a ContentError: ") + e.what();
    }
    EXPECT_EQ(message.rfind("enemies.json: not valid JSON:", 0), 0u) << message;
  }
}

TEST(ContentRanges, NumbersAGoodGameNeedsLoad) {
  // Most of the values sit on the limits that the refusal test below crosses by one: 9999 loads
  // and 10000 does not, 99 loads and 100 does not. Moving a limit in the loader means changing
  // both tests.
  const std::vector<Edit> edits = {
      {&ContentTexts::cards, [](json& d) { Named(d["cards"], "Sword")["idxPatternCard"] = 9999; }},
      {&ContentTexts::cards,
       [](json& d) {
         auto& t = Named(d["cards"], "Sword")["template"];
         t["CountLifeCard"] = 99;
         t["MinWorthCard"] = 99;
         // Replaces the whole list, so the integer bounds -99 and 99 and the longest delay, 60
         // seconds, are tried together in one card.
         t["EventCard"] = {"DiceFixed(99)", "DiceyAdditional(-99)", "DiceyDemage(true)", "DestroyCard(60)"};
       }},
      {&ContentTexts::cards, [](json& d) { Named(d["cards"], "Hourglass")["template"]["counter"] = 99; }},
      {&ContentTexts::cards, [](json& d) { Named(d["cards"], "Mirror")["template"]["CountLifeCard"] = -99; }},
      {&ContentTexts::enemies,
       [](json& d) {
         auto& rat = Named(d["enemies"], "Rat");
         rat["hp"] = 9999;
         rat["money"] = 9999;
         rat["expirience"] = 9999;
         rat["lvl"] = 99;
       }},
      {&ContentTexts::heroes,
       [](json& d) {
         auto& knight = Named(d["heroes"], "Knight");
         knight["hp"] = 9999;
         // Entry 7 is the last of the eight shipped levels, so this overwrites a value and leaves
         // the length of the table alone.
         knight["levelHealth"][7] = 9999;
         knight["levelExperience"][7] = 9999;
       }},
  };
  // Each edit is loaded by itself. The edits carry no description, so the index is printed to tell
  // which one was refused.
  for (std::size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(LoadError(Edited(edits[i])), "") << "edit " << i;
}

TEST(ContentRanges, NumbersBeyondTheRangesAreRefusedAtLoad) {
  struct Case {
    Edit edit;
    const char* message;
  };
  // The inner lambda runs later, inside Edited, when these parameters are gone. It therefore
  // captures by value; references would dangle. The same holds for the helpers below.
  auto cardField = [](const char* field, json value) {
    return Edit{&ContentTexts::cards, [=](json& d) { Named(d["cards"], "Sword")[field] = value; }};
  };
  // Differs from cardField in that it writes one level deeper, into the card's "template" object,
  // although the loader's message names the field without that level.
  auto templateField = [](const char* card, const char* field, json value) {
    return Edit{&ContentTexts::cards, [=](json& d) { Named(d["cards"], card)["template"][field] = value; }};
  };
  // Overwrites the first action of Sword, which is why the expected messages say EventCard[0].
  auto action = [](const char* text) {
    return Edit{&ContentTexts::cards, [=](json& d) { Named(d["cards"], "Sword")["template"]["EventCard"][0] = text; }};
  };
  auto enemy = [](const char* field, json value) {
    return Edit{&ContentTexts::enemies, [=](json& d) { Named(d["enemies"], "Rat")[field] = value; }};
  };
  auto hero = [](std::function<void(json&)> change) {
    return Edit{&ContentTexts::heroes, [=](json& d) { change(Named(d["heroes"], "Knight")); }};
  };
  // Big numbers take two ways out. 2147483647 can still be read and gets the usual range message,
  // while 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer, and
  // idxPatternCard then reports "out of the integer range". For list entries such as
  // levelExperience[0] the range message covers both.
  const std::vector<Case> cases = {
      {cardField("idxPatternCard", 10000),
       "cards.json: card \"Sword\": field \"idxPatternCard\": must be between 0 and 9999"},
      {cardField("idxPatternCard", 2147483647),
       "cards.json: card \"Sword\": field \"idxPatternCard\": must be between 0 and 9999"},
      {cardField("idxPatternCard", 18446744073709551615ull),
       "cards.json: card \"Sword\": field \"idxPatternCard\": out of the integer range"},
      {templateField("Sword", "CountLifeCard", 100),
       "cards.json: card \"Sword\": field \"CountLifeCard\": must be between -99 and 99"},
      {templateField("Sword", "CountLifeCard", -2147483648ll),
       "cards.json: card \"Sword\": field \"CountLifeCard\": must be between -99 and 99"},
      {templateField("Sword", "MinWorthCard", 2147483647),
       "cards.json: card \"Sword\": field \"MinWorthCard\": must be between 0 and 99"},
      {templateField("Hourglass", "counter", 100),
       "cards.json: card \"Hourglass\": field \"counter\": must be between 1 and 99"},
      {action("DiceFixed(2147483647)"),
       "cards.json: card \"Sword\": field \"EventCard[0]\": \"DiceFixed\" takes an integer between -99 and 99, got "
       "\"2147483647\""},
      {action("DiceyAdditional(-100)"),
       "cards.json: card \"Sword\": field \"EventCard[0]\": \"DiceyAdditional\" takes an integer between -99 and 99"},
      {action("DiceyRandomReturn(100)"), "cards.json: card \"Sword\": field \"EventCard[0]\": \"DiceyRandomReturn\""},
      {action("DestroyCard(nan)"),
       "cards.json: card \"Sword\": field \"EventCard[0]\": \"DestroyCard\" takes a number of seconds between 0 and 60"},
      {action("DestroyCard(-1)"), "cards.json: card \"Sword\": field \"EventCard[0]\": \"DestroyCard\" takes a number"},
      {Edit{&ContentTexts::cards,
            [](json& d) {
              auto& list = Named(d["cards"], "Sword")["template"]["EventCard"];
              // Sword ships with one entry here, so 20 more make 21, one above the limit of 20.
              for (int i = 0; i < 20; ++i) list.push_back("DiceyAdditional(1)");
            }},
       "cards.json: card \"Sword\": field \"EventCard\": has 21 entries, at most 20 are allowed"},
      {enemy("hp", 10000), "enemies.json: enemy \"Rat\": field \"hp\": must be between 1 and 9999"},
      {enemy("hp", -2147483648ll), "enemies.json: enemy \"Rat\": field \"hp\": must be between 1 and 9999"},
      {enemy("money", 10000), "enemies.json: enemy \"Rat\": field \"money\": must be between 0 and 9999"},
      {enemy("expirience", 2147483647), "enemies.json: enemy \"Rat\": field \"expirience\": must be between 0 and 9999"},
      {enemy("lvl", 100), "enemies.json: enemy \"Rat\": field \"lvl\": must be between 0 and 99"},
      {hero([](json& k) { k["hp"] = 2147483647; }),
       "heroes.json: hero \"Knight\": field \"hp\": must be between 1 and 9999"},
      {hero([](json& k) { k["levelHealth"][3] = 10000; }),
       "heroes.json: hero \"Knight\": field \"levelHealth[3]\": must be an integer between 1 and 9999"},
      {hero([](json& k) { k["levelExperience"][0] = 18446744073709551615ull; }),
       "heroes.json: hero \"Knight\": field \"levelExperience[0]\": must be an integer between 1 and 9999"},
      {hero([](json& k) {
         // The eight shipped levels and 100 more give the 108 in the message.
         for (int i = 0; i < 100; ++i) k["levelHealth"].push_back(10);
       }),
       "heroes.json: hero \"Knight\": field \"levelHealth\": has 108 entries, at most 100 are allowed"},
      {hero([](json& k) {
         // The Knight ships with two start cards, and 40 more give the 42 in the message. A change
         // to his starting deck changes that number.
         for (int i = 0; i < 40; ++i) k["startCard"].push_back("Sword");
       }),
       "heroes.json: hero \"Knight\": field \"startCard\": has 42 cards, at most 30 fit the table and the bag"},
  };
  for (const Case& c : cases) {
    const std::string message = LoadError(Edited(c.edit));
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << "\n  got: " << message << "\n  want: " << c.message;
  }
}

// The shipped files in a folder of their own, one of them replaced by `make`.
struct ContentFolder {
  engine::testing::TempFolder temp;
  // The order matters: copy all files, remove the one to be replaced, then call `make` on the free
  // path. Creating a pipe or a symlink where a file still exists would fail. `temp` is a member,
  // so it exists before this body runs and lives as long as the object.
  explicit ContentFolder(const char* replaced, const std::function<void(const fs::path&)>& make) {
    fs::copy(PIPS_CONTENT_DIR, temp.path(), fs::copy_options::recursive);
    fs::remove(temp.path() / replaced);
    make(temp.path() / replaced);
  }
  // Loads the folder again on each call, so the checks below that ask twice also show that the
  // refusal repeats.
  std::string Error() const {
    try {
      LoadContent(temp.path().string());
      return "";
    } catch (const ContentError& e) {
      return e.what();
    }
  }
};

TEST(ContentRanges, AContentFileMustBeASmallRegularFile) {
  const ContentFolder huge("cards.json", [](const fs::path& p) {
    std::ofstream out(p, std::ios::binary);
    // Spaces after the document leave it valid JSON, so size is the only reason to refuse it. With
    // kContentFileMaxBytes spaces added, the file exceeds the limit by the length of the real
    // cards.json.
    out << ReadText(fs::path(PIPS_CONTENT_DIR) / "cards.json") << std::string(kContentFileMaxBytes, ' ');
  });
  EXPECT_NE(huge.Error().find("cards.json: ") , std::string::npos);
  EXPECT_NE(huge.Error().find("is larger than 16 MiB"), std::string::npos) << huge.Error();

  // /dev/zero has no end, so a loader that read up to the end of the file would not come back. The
  // refusal has to come from the kind of file the link leads to.
  const ContentFolder device("stories.json", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
  EXPECT_NE(device.Error().find("stories.json: "), std::string::npos);
  EXPECT_NE(device.Error().find("is a device"), std::string::npos) << device.Error();

  const ContentFolder folder("heroes.json", [](const fs::path& p) { fs::create_directory(p); });
  EXPECT_NE(folder.Error().find("is a folder"), std::string::npos) << folder.Error();

  // A pipe is refused without waiting for a writer.
  const ContentFolder pipe("effects.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
  EXPECT_NE(pipe.Error().find("is a named pipe"), std::string::npos) << pipe.Error();

  // The control case: the same remove and replace, but with an identical regular file. It shows
  // that the refusals above come from the kind or size of the file and not from loading out of a
  // temporary folder.
  const ContentFolder fine("cards.json", [](const fs::path& p) { fs::copy_file(fs::path(PIPS_CONTENT_DIR) / "cards.json", p); });
  EXPECT_EQ(fine.Error(), "");
}

}  // namespace
}  // namespace game
