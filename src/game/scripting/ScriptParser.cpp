/*
 * Turns play-script text into a list of steps, stopping at the first line that cannot be read.
 * ParseScript cuts the text into lines, SplitWords cuts a line into words with a flag for each
 * quoted one, and LineReader picks the step kind from the first word and fills in the rest through
 * the number, target and condition parsers. Targets are not looked up in the scene here, so one
 * naming no node still parses. FormatNumber and QuoteWord go the other way and write numbers and
 * words in the form scripts use.
 */
#include "game/scripting/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/scripting/Conditions.h"
#include "game/scripting/SceneQuery.h"

namespace game::scripting {

namespace {

// Accepts the text only when all of it is one finite number. from_chars takes no leading '+', so
// that is stripped first; it does read "inf" and "nan", which isfinite then refuses.
bool ParseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Takes whole numbers from 0 to 100,000,000; "5x" fails because the number must reach the end of
// the text. `out` may already have changed when this returns false.
bool ParseCount(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 100'000'000;
}

// A coordinate: a number that single precision holds (1e39 does not: it would be infinite).
bool ParseCoordinate(std::string_view text, float& out) {
  double value = 0;
  if (!ParseDouble(text, value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(value);
  return true;
}

// "x,y" as two numbers.
bool ParsePair(std::string_view text, engine::Vec2& out) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  float x = 0, y = 0;
  if (!ParseCoordinate(text.substr(0, comma), x) || !ParseCoordinate(text.substr(comma + 1), y)) return false;
  out = {x, y};
  return true;
}

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s (0.6 of a frame) gives 1 and 0.005 s gives
// 0. The limit of 1e6 s in SecondsAt comes to 60,000,000 frames, which fits an int.
int SecondsToFrames(double seconds) { return static_cast<int>(std::llround(seconds / kFrameSeconds)); }

// Reads one line's words into `step`. `words` and `quoted` run in parallel and, like `step`,
// belong to the caller, so a reader must not outlive them. The helper methods set `error` before
// they return false, and a step that failed may be partly filled.
struct LineReader {
  const std::vector<std::string>& words;
  const std::vector<bool>& quoted;
  Step& step;
  std::string error;

  bool Need(std::size_t count, const char* usage) {
    if (words.size() == count) return true;
    error = std::string("expected '") + usage + "'";
    return false;
  }
  bool TargetAt(std::size_t i, Target& out) {
    auto t = ParseTarget(words[i]);
    if (!t) {
      error = "'" + words[i] + "' is not a target (a node name or path, optionally +dx,dy, or canvas x,y)";
      return false;
    }
    out = *t;
    return true;
  }
  bool CountAt(std::size_t i, int& out) {
    if (ParseCount(words[i], out)) return true;
    error = "'" + words[i] + "' is not a whole number of frames";
    return false;
  }
  bool SecondsAt(std::size_t i, double& out) {
    if (ParseDouble(words[i], out) && out >= 0 && out <= 1e6) return true;
    error = "'" + words[i] + "' is not a number of seconds";
    return false;
  }
  // Optional trailing "KEYWORD N".
  bool OptionalCount(std::size_t i, const char* keyword, int& out, const char* usage) {
    // With nothing after the words before i, `out` keeps the default the caller put there. "tap
    // Card_0 hold 5" has i = 2 and four words, so the count is read from index 3.
    if (words.size() == i) return true;
    if (words.size() != i + 2 || words[i] != keyword) {
      error = std::string("expected '") + usage + "'";
      return false;
    }
    return CountAt(i + 1, out);
  }

  bool Read() {
    const std::string& command = words[0];
    if (command == "wait") {
      step.kind = StepKind::Wait;
      if (!Need(2, "wait SECONDS") || !SecondsAt(1, step.seconds)) return false;
      step.frames = SecondsToFrames(step.seconds);
      return true;
    }
    if (command == "frames") {
      step.kind = StepKind::Frames;
      return Need(2, "frames N") && CountAt(1, step.frames);
    }
    if (command == "tap") {
      step.kind = StepKind::Tap;
      step.frames = kDefaultTapHoldFrames;
      if (words.size() < 2) return Need(2, "tap TARGET [hold FRAMES]");
      return TargetAt(1, step.target) && OptionalCount(2, "hold", step.frames, "tap TARGET [hold FRAMES]");
    }
    if (command == "drag") {
      step.kind = StepKind::Drag;
      step.frames = kDefaultDragFrames;
      const char* usage = "drag TARGET to TARGET [over FRAMES]";
      // The command itself is a word, so Need(0, ...) cannot succeed: it serves here to set the
      // usage message and return false.
      if (words.size() < 4 || words[2] != "to") return Need(0, usage);
      return TargetAt(1, step.target) && TargetAt(3, step.to) && OptionalCount(4, "over", step.frames, usage);
    }
    if (command == "down" || command == "move" || command == "up") {
      step.kind = command == "down" ? StepKind::Down : command == "move" ? StepKind::Move : StepKind::Up;
      const std::string usage = command + " TARGET [id N]";
      if (words.size() < 2) return Need(2, usage.c_str());
      return TargetAt(1, step.target) && OptionalCount(2, "id", step.pointerId, usage.c_str());
    }
    if (command == "scroll") {
      step.kind = StepKind::Scroll;
      if (!Need(3, "scroll TARGET DX,DY") || !TargetAt(1, step.target)) return false;
      if (ParsePair(words[2], step.wheel)) return true;
      error = "'" + words[2] + "' is not a wheel motion DX,DY";
      return false;
    }
    if (command == "press") {
      step.kind = StepKind::Press;
      if (!Need(2, "press KEY")) return false;
      step.key = words[1];
      return true;
    }
    if (command == "until" || command == "expect") {
      step.kind = command == "until" ? StepKind::Until : StepKind::Expect;
      step.seconds = kDefaultUntilTimeoutSeconds;
      // `used` is the number of words the condition took after the command. If it took three, as
      // in "until hero.HP >= 10 timeout 5", next is 4, and the line must hold either 4 words, or 6
      // with "timeout" at index 4.
      auto used = ParseCondition(words, quoted, 1, step.condition, error);
      if (!used) return false;
      const std::size_t next = 1 + *used;
      if (step.kind == StepKind::Expect) return Need(next, "expect CONDITION");
      if (words.size() == next) return true;
      if (words.size() != next + 2 || words[next] != "timeout") return Need(0, "until CONDITION [timeout SECONDS]");
      return SecondsAt(next + 1, step.seconds);
    }
    if (command == "dump" || command == "screenshot") {
      step.kind = command == "dump" ? StepKind::Dump : StepKind::Screenshot;
      if (!Need(2, command == "dump" ? "dump FILE" : "screenshot FILE")) return false;
      step.file = words[1];
      return true;
    }
    error = "unknown step '" + command +
            "' (steps: wait, frames, tap, drag, down, move, up, scroll, press, until, expect, dump, screenshot)";
    return false;
  }
};

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

// A quote opens a quoted word only at the word's start; inside a bare word it is an ordinary
// character. `quoted` is appended to and not cleared, so it must come in empty to match the words.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error,
                                                   std::vector<bool>* quoted) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (quoted) quoted->push_back(c == '"');
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // Only a quote or a backslash can be escaped; before other characters the backslash is
        // kept as it stands.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
          continue;
        }
        word += q;
      }
      if (!closed) {
        if (error) *error = "a quoted text is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<Target> ParseTarget(std::string_view text) {
  Target t;
  t.text = std::string(text);
  if (text.empty()) return std::nullopt;
  // Tried first, so "120,-340" is a point and never a node name with an offset.
  if (ParsePair(text, t.point)) {
    t.isPoint = true;
    return t;
  }
  // A trailing "+dx,dy" or "-dx,dy" is an offset from the node's centre.
  const auto comma = text.rfind(',');
  if (comma != std::string_view::npos) {
    float dy = 0;
    if (!ParseCoordinate(text.substr(comma + 1), dy)) return std::nullopt;
    const std::string_view left = text.substr(0, comma);
    // "Card_0+10,-20" has dy = -20 and left = "Card_0+10"; the last sign, at index 6, splits it
    // into the path "Card_0" and dx = 10. A sign at index 0 would leave no path.
    const auto sign = left.find_last_of("+-");
    float dx = 0;
    if (sign == std::string_view::npos || sign == 0 || !ParseCoordinate(left.substr(sign), dx)) return std::nullopt;
    t.path = std::string(left.substr(0, sign));
    t.offset = {dx, dy};
  } else {
    t.path = std::string(text);
  }
  // The path cannot be empty here, since empty text and a sign at index 0 were both refused, so
  // front() and back() are valid.
  if (t.path.front() == '/' || t.path.back() == '/' || t.path.find("//") != std::string::npos) return std::nullopt;
  return t;
}

std::string FormatNumber(double value) {
  char buffer[400];  // "%.2f" of any double fits
  // Rounding a number beyond 2^53 / 100 to two decimals could move it; it has none anyway.
  std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value) < 1e15 ? RoundTo(value, 2) : value);
  // 12.50 becomes "12.5" and 100.00 becomes "100": the point keeps the zeros before it from being
  // stripped, then goes itself.
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string QuoteWord(std::string_view word) {
  // Every character SplitWords ends a word at, and every other control character (a carriage
  // return splits a word as a space does), is only safe inside quotes.
  const bool plain = !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 names, are not taken for control
    // characters where char is signed.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == ' ' || c == '"' || c == '#' || c == '\\';
  });
  if (plain) return std::string(word);
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  bool headerSeen = false;
  int lineNumber = 0;
  std::size_t start = 0;
  // `start` may equal the size, which reads the empty line after a final line break; the last line
  // then moves it one past the size to end the loop.
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    const std::string line = Trim(raw);
    // SplitWords would drop the header as a comment, so it is caught before that. The first one
    // counts and later ones are skipped.
    if (line.rfind(kLaunchArgumentsHeader, 0) == 0) {
      if (headerSeen) continue;
      headerSeen = true;
      std::string error;
      auto words = SplitWords(std::string_view(line).substr(std::string_view(kLaunchArgumentsHeader).size()), &error);
      if (!words) {
        out.error = ScriptError{lineNumber, error};
        return out;
      }
      out.script.launchArguments = std::move(*words);
      continue;
    }
    std::string error;
    std::vector<bool> quoted;
    auto words = SplitWords(line, &error, &quoted);
    if (!words) {
      out.error = ScriptError{lineNumber, error};
      return out;
    }
    if (words->empty()) continue;
    Step step;
    step.line = lineNumber;
    for (std::size_t w = 0; w < words->size(); ++w)
      step.text += (w ? " " : "") + (quoted[w] ? "\"" + (*words)[w] + "\"" : (*words)[w]);
    LineReader reader{*words, quoted, step, {}};
    if (!reader.Read()) {
      out.error = ScriptError{lineNumber, reader.error};
      return out;
    }
    out.script.steps.push_back(std::move(step));
  }
  return out;
}

}  // namespace game::scripting
