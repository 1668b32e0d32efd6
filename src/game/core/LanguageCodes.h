// The thirteen languages the game is translated into, in the order the pause panel lists them.
#pragma once

#include <array>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 13> LANGUAGE_CODES = {
    "en", "ru", "de", "es", "fr", "hi", "tr", "pt", "it", "ko", "ar", "zh", "ja"};

}  // namespace game
