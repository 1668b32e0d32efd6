// Text from outside (server answers, catalog names) as it may appear in a log line: control
// characters shown as '?', and at most `maxBytes` bytes, with "..." after a cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::catalog {

inline std::string ShownText(std::string_view text, std::size_t maxBytes = 120) {
  std::string out;
  const bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  out.reserve(text.size() + 3);
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (cut) out += "...";
  return out;
}

}  // namespace game::catalog
