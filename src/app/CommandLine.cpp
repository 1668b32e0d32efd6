/*
 * Turns command line words into CommandLineOptions through one table, Flags(), in which each entry
 * joins a flag's name, value placeholders and help text with the function that checks and stores
 * its values. The parser finds the entry, collects as many words as it has placeholders and runs
 * that function; the help text is built from the same entries, so the two cannot drift apart. A
 * script's text can carry flags too: ScriptLaunchArguments picks a permitted subset from its
 * header line, as words in the form the parser takes.
 */
#include "app/CommandLine.h"

#include "game/catalog/OurGamesSettings.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "game/core/LanguageCodes.h"
#include "game/scripting/ScriptParser.h"

namespace app {

namespace {

// The whole text must be digits: "-1", "+5", " 5" and "12x" all fail, as does a number too large
// for 64 bits. `out` may have been written even when the result is false ("12x" leaves 12), so
// callers pass a local.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Zero is refused, and the limit is tested before the cast, so the value cannot be cut off. `out`
// keeps its old value on failure, which lets the flags pass an option field directly.
bool ParsePositiveInt(std::string_view text, int& out, int maximum) {
  std::uint64_t v = 0;
  if (!ParseUnsigned(text, v) || v == 0 || v > static_cast<std::uint64_t>(maximum)) return false;
  out = static_cast<int>(v);
  return true;
}

// "540x960" -> width and height.
bool ParseSize(std::string_view text, int& w, int& h) {
  // Splits at the first 'x', so "540x960x2" fails because "960x2" is not a number. The width may
  // already be stored when the height turns out bad; the caller must then treat both as invalid.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParsePositiveInt(text.substr(0, x), w, 16384) && ParsePositiveInt(text.substr(x + 1), h, 16384);
}

using Apply = std::function<std::string(CommandLineOptions&, const std::vector<std::string>&)>;

// The number of placeholders in `about` is also the number of strings `apply` receives.
struct Flag {
  FlagSpec about;
  Apply apply;  // returns an error text, empty when the values are good
};

// Built on first use and unchanged after that, so pointers to entries stay valid. The functions
// index v[0] and v[1] without a size check: a function that reads another value needs another
// placeholder in its entry.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {{"--help", {}, "show this help and exit"}, [](auto& o, auto&) { o.help = true; return std::string(); }},
      {{"--version", {}, "print the version and exit"}, [](auto& o, auto&) { o.version = true; return std::string(); }},
      {{"--data-dir", {"DIR"}, "folder for settings, saves and caches"},
       [](auto& o, auto& v) { o.dataDir = v[0]; return std::string(); }},
      {{"--content", {"DIR"}, "folder of the game's content files"},
       [](auto& o, auto& v) { o.contentDir = v[0]; return std::string(); }},
      {{"--seed", {"N"}, "seed of the random source (a whole number)"},
       [](auto& o, auto& v) {
         std::uint64_t s = 0;
         // Zero is a valid seed here, unlike the counts that go through ParsePositiveInt.
         if (!ParseUnsigned(v[0], s)) return "--seed needs a whole number, got '" + v[0] + "'";
         o.seed = s;
         return std::string();
       }},
      {{"--speed", {"X"}, "animation speed 0.5, 1, 1.5, 2 or 3, kept for the next start (the rules play the same)"},
       [](auto& o, auto& v) {
         // The text is compared, not the number, so "2.0" is refused although "2" is accepted.
         for (const auto& [text, value] : {std::pair{"0.5", 0.5f}, {"1", 1.f}, {"1.5", 1.5f}, {"2", 2.f}, {"3", 3.f}})
           if (v[0] == text) {
             o.speed = value;
             return std::string();
           }
         return "--speed needs one of 0.5, 1, 1.5, 2 or 3, got '" + v[0] + "'";
       }},
      {{"--screenshot", {"FILE"}, "render offscreen, write a PNG and exit"},
       [](auto& o, auto& v) { o.screenshotFile = v[0]; return std::string(); }},
      {{"--frames", {"N"}, "frames to run before the screenshot (default 120)"},
       [](auto& o, auto& v) {
         if (!ParsePositiveInt(v[0], o.frames, 1000000)) return "--frames needs a number from 1 to 1000000, got '" + v[0] + "'";
         return std::string();
       }},
      {{"--battle", {"HERO", "ENEMY"}, "start straight in a battle of HERO against ENEMY"},
       [](auto& o, auto& v) {
         // Both names are stored as typed; the parser does not check that such a hero or enemy
         // exists.
         o.battleHero = v[0];
         o.battleEnemy = v[1];
         return std::string();
       }},
      {{"--show", {}, "open a window even when a screenshot is asked for"},
       [](auto& o, auto&) { o.show = true; return std::string(); }},
      {{"--size", {"WxH"}, "window size in pixels, e.g. 540x960"},
       [](auto& o, auto& v) {
         if (!ParseSize(v[0], o.windowWidth, o.windowHeight)) return "--size needs WIDTHxHEIGHT, got '" + v[0] + "'";
         return std::string();
       }},
      {{"--scene", {"NAME"}, "open this scene first"}, [](auto& o, auto& v) { o.scene = v[0]; return std::string(); }},
      {{"--mute", {}, "start with sound off"}, [](auto& o, auto&) { o.mute = true; return std::string(); }},
      {{"--script", {"FILE"}, "play a script of inputs headless (with --show: in the window); exit 0 passed, 1 failed, 2 malformed"},
       [](auto& o, auto& v) { o.scriptFile = v[0]; return std::string(); }},
      {{"--autoplay-battle", {"HERO", "ENEMY"}, "play bot battles of HERO against ENEMY headless and print the outcomes"},
       [](auto& o, auto& v) {
         o.autoplayHero = v[0];
         o.autoplayEnemy = v[1];
         return std::string();
       }},
      {{"--count", {"K"}, "number of --autoplay-battle battles (default 1)"},
       [](auto& o, auto& v) {
         if (!ParsePositiveInt(v[0], o.count, 100000000)) return "--count needs a number from 1 to 100000000, got '" + v[0] + "'";
         return std::string();
       }},
      {{"--run", {"HERO", "EPISODE"}, "open the map of a run of HERO in EPISODE (1 to 6)"},
       [](auto& o, auto& v) {
         o.runHero = v[0];
         if (!ParsePositiveInt(v[1], o.runEpisode, 1000)) return "--run needs an episode number, got '" + v[1] + "'";
         return std::string();
       }},
      {{"--level", {"N"}, "with --run: the level the map opens at (1 to 6)"},
       [](auto& o, auto& v) {
         if (!ParsePositiveInt(v[0], o.runLevel, 1000)) return "--level needs a number, got '" + v[0] + "'";
         return std::string();
       }},
      {{"--variant", {"V"}, "with --run: the map variant of every level (1 to 3)"},
       [](auto& o, auto& v) {
         if (!ParsePositiveInt(v[0], o.runVariant, 1000)) return "--variant needs a number, got '" + v[0] + "'";
         return std::string();
       }},
      {{"--run-seed", {"N"}, "with --run: the run's seed (1 to 999999999), shared to replay the same run"},
       [](auto& o, auto& v) {
         std::uint64_t s = 0;
         if (!ParseUnsigned(v[0], s) || s < 1 || s > 999'999'999)
           return "--run-seed needs a number from 1 to 999999999, got '" + v[0] + "'";
         o.runSeed = s;
         return std::string();
       }},
      {{"--autoplay-run", {"HERO", "EPISODE"}, "let a bot play runs of HERO's EPISODE headless and print each level"},
       [](auto& o, auto& v) {
         o.autoplayRunHero = v[0];
         if (!ParsePositiveInt(v[1], o.autoplayRunEpisode, 1000)) return "--autoplay-run needs an episode number, got '" + v[1] + "'";
         return std::string();
       }},
      {{"--continue", {}, "with --autoplay-run: continue the run saved in the data folder (exit 3: no saved run)"},
       [](auto& o, auto&) { o.continueRun = true; return std::string(); }},
      {{"--analytics-log", {"FILE"}, "append the analytics calls to FILE as JSON lines (nothing is ever sent)"},
       [](auto& o, auto& v) { o.analyticsLog = v[0]; return std::string(); }},
      {{"--record", {"FILE"}, "write your inputs as a script that --script replays"},
       [](auto& o, auto& v) { o.recordFile = v[0]; return std::string(); }},
      {{"--catalog-url", {"URL"}, "base address of the server of our other games (http or https)"},
       [](auto& o, auto& v) {
         // The normalised address is stored, not the text as typed; a refusal carries the
         // normaliser's own reason.
         auto url = game::catalog::NormalizeCatalogUrl(v[0]);
         if (!url) return "--catalog-url: " + url.error();
         o.catalogUrl = *url;
         return std::string();
       }},
      {{"--lang", {"CODE"}, "display language (en, ru, de, es, fr, hi, tr, pt, it, ko, ar, zh, ja), kept for later starts"},
       [](auto& o, auto& v) {
         // The accepted codes come from LANGUAGE_CODES, while the list in the help text above is
         // written by hand, so a new language needs both changed.
         for (std::string_view code : game::LANGUAGE_CODES)
           if (code == v[0]) {
             o.language = v[0];
             return std::string();
           }
         std::string known;
         for (std::string_view code : game::LANGUAGE_CODES) known += (known.empty() ? "" : ", ") + std::string(code);
         return "--lang needs one of the known language codes " + known + "; got '" + v[0] + "'";
       }},
  };
  return flags;
}

}  // namespace

// Exposes the descriptions without the functions that apply them; the copy is made once, so the
// returned reference stays valid.
const std::vector<FlagSpec>& FlagTable() {
  static const std::vector<FlagSpec> table = [] {
    std::vector<FlagSpec> t;
    for (auto& f : Flags()) t.push_back(f.about);
    return t;
  }();
  return table;
}

// Stops at the first error, with the options applied so far still in the result, so check `error`
// before using them. A repeated flag overwrites the earlier one: "--seed 1 --seed 2" leaves 2.
ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseOutcome out;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    const Flag* flag = nullptr;
    // Names must match exactly, so "--seed=5" is an unknown argument; the value has to be a
    // separate word.
    for (auto& f : Flags())
      if (f.about.name == arg) flag = &f;
    if (!flag) {
      out.error = "unknown argument '" + arg + "'";
      return out;
    }
    std::vector<std::string> values;
    for (std::size_t k = 0; k < flag->about.values.size(); ++k) {
      // A value may not look like a flag: "--screenshot --frames 3" forgot the file name.
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
        // Names the placeholder that is missing: "--battle knight" alone reports "--battle needs
        // ENEMY".
        out.error = std::string(arg) + " needs " + std::string(flag->about.values[k]);
        return out;
      }
      // Advancing the outer index here makes the outer loop resume after the last value.
      values.push_back(arguments[++i]);
    }
    if (std::string e = flag->apply(out.options, values); !e.empty()) {
      out.error = e;
      return out;
    }
  }
  return out;
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

// "# pips-args: --seed 7 --mute --battle A B" gives --seed 7 --battle A B: --mute is not in the
// permitted list. The values are not checked here; ParseCommandLine does that when it is given the
// words.
std::vector<std::string> ScriptLaunchArguments(std::string_view text) {
  static constexpr std::string_view kHeader = "# pips-args:";
  std::vector<std::string> out;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    // The header must begin in the first column; a line indented before it is passed over.
    if (line.rfind(kHeader, 0) != 0) continue;
    // Words as the script reader splits them: a quoted word keeps its spaces and line ends.
    const auto words = game::scripting::SplitWords(std::string_view(line).substr(kHeader.size()));
    // Words that cannot be split, such as those with broken quoting, give an empty result; later
    // lines are not tried.
    if (!words) break;
    const std::vector<std::string>& all = *words;
    // Permitted flags with their number of values, which must agree with the placeholders in
    // Flags(). Flags that name the data folder or output files, such as --data-dir and --record,
    // are absent, so a script cannot set them this way.
    static const std::map<std::string, int, std::less<>> kAllowed = {
        {"--seed", 1}, {"--speed", 1}, {"--battle", 2}, {"--scene", 1}, {"--content", 1}, {"--run", 2}, {"--level", 1}, {"--variant", 1}, {"--run-seed", 1},
        {"--lang", 1}};
    for (std::size_t i = 0; i < all.size(); ++i) {
      auto it = kAllowed.find(all[i]);
      // Only this word is skipped. The values of a flag that is not permitted are then examined as
      // words themselves and normally dropped in the same way.
      if (it == kAllowed.end()) continue;
      // The last flag lacks values: "--battle A" at the end is left out, while flags collected
      // before it are kept.
      if (i + static_cast<std::size_t>(it->second) >= all.size()) break;
      for (int k = 0; k <= it->second; ++k) out.push_back(all[i + static_cast<std::size_t>(k)]);
      i += static_cast<std::size_t>(it->second);
    }
    // The first header line decides; any further ones are ignored.
    break;
  }
  return out;
}

std::string UsageText(std::string_view programName) {
  std::ostringstream s;
  s << "Usage: " << programName << " [options]\n\nOptions:\n";
  for (auto& f : FlagTable()) {
    std::string left = "  ";
    left.append(f.name);
    for (auto v : f.values) {
      left += ' ';
      left.append(v);
    }
    s << left;
    // Pads the left part to 28 columns: "  --seed N" is 10 long and gets 18 spaces. "
    // --autoplay-battle HERO ENEMY" is already 30 and gets none, which is why a separate space
    // always follows.
    for (std::size_t pad = left.size(); pad < 28; ++pad) s << ' ';
    s << ' ' << f.help << '\n';
  }
  return s.str();
}

}  // namespace app
