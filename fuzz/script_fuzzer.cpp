// The script reader and conditions: any text parses without a crash, either into steps or into
// an error naming a line of the text; every until/expect condition evaluates against a state
// dump and a small scene tree without a crash; words survive quoting (what the recorder writes
// reads back as it was), and the numbers the recorder formats read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/scripting/Conditions.h"
#include "game/scripting/ScriptParser.h"

namespace {

// A dump shaped like the game's: nested objects, lists, dotted keys, every kind of value.
const nlohmann::json& Dump() {
  static const nlohmann::json dump = nlohmann::json::parse(R"({
    "scene": "Battle", "step": 3, "hero": {"HP": 30, "maxHP": 30, "name": "Knight"},
    "enemy": {"HP": 12, "name": "Goblin", "boss": false},
    "cards": [{"name": "Sword", "CountLifeCard": 0}, {"name": "Mirror", "CountLifeCard": -1}],
    "dice": [1, 6, 3], "effects": {"hero": {"Poison": 2}, "enemy": {}},
    "prefs": {"Story.Knight": 2, "Story": "x", "a.b.c": null}, "empty": [], "ratio": 0.25})");
  return dump;
}

engine::Runtime& Tree() {
  static engine::Runtime* runtime = [] {
    auto* rt = new engine::Runtime();
    engine::Node* canvas = rt->CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* panel = canvas->CreateChild("Panel");
    panel->CreateChild("Btn_EndOfTurn")->AddComponent<engine::Text>()->text = "End of turn";
    panel->CreateChild("Card_0")->CreateChild("Cell");
    panel->CreateChild("Hidden")->SetActive(false);
    return rt;
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = game::scripting::ParseScript(text);
  if (!parsed.ok()) {
    fuzz::Check(parsed.error->line >= 1, "an error names a line");
    fuzz::Check(!parsed.error->message.empty(), "an error says what is wrong");
  } else {
    for (const auto& step : parsed.script.steps) {
      fuzz::Check(step.line >= 1, "a step knows its line");
      if (step.kind == game::scripting::StepKind::Until || step.kind == game::scripting::StepKind::Expect) {
        const auto outcome = game::scripting::Evaluate(step.condition, Tree(), [] { return Dump(); });
        fuzz::Check(outcome.held || !outcome.actual.empty(), "a condition that fails says what it found");
        game::scripting::FindStatePath(Dump(), step.condition.path);
      }
      // A step's words, quoted as the recorder quotes them, read back as they were.
      for (const std::string* word : {&step.key, &step.file, &step.target.path}) {
        if (word->empty() || word->find('\n') != std::string::npos) continue;
        const auto back = game::scripting::SplitWords(game::scripting::QuoteWord(*word));
        fuzz::Check(back && back->size() == 1 && (*back)[0] == *word, "a quoted word reads back whole");
      }
    }
    for (const std::string& word : parsed.script.launchArguments) {
      const auto back = game::scripting::SplitWords(game::scripting::QuoteWord(word));
      fuzz::Check(back && back->size() == 1 && (*back)[0] == word, "a quoted header word reads back whole");
    }
  }
  // Each line of the input as one word: quoting must carry any bytes but a line end.
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string word(text.substr(start, end - start));
    const auto back = game::scripting::SplitWords(game::scripting::QuoteWord(word));
    fuzz::Check(back && back->size() == 1 && (*back)[0] == word, "any line reads back whole when quoted");
    if (auto target = game::scripting::ParseTarget(word); target && target->isPoint) {
      const std::string written = game::scripting::FormatNumber(target->point.x) + "," +
                                  game::scripting::FormatNumber(target->point.y);
      fuzz::Check(game::scripting::ParseTarget(written).has_value(), "a formatted point reads back");
    }
    start = end + 1;
  }
  return 0;
}
