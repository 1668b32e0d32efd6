// The order of the stories: beating the last boss of one story opens the next hero's.
#pragma once

#include <string>

namespace game {

class Content;

// The hero whose story follows `hero`'s in the content's story list; empty after the last story
// (or for a hero without a story).
std::string NextStoryHero(const Content& content, const std::string& hero);

}  // namespace game
