/*
 * Finds a hero's successor by comparing each story but the last with the given hero and returning
 * its right-hand neighbour.
 */
#include "game/save/StoryOrder.h"

#include "game/content/ContentLoader.h"

namespace game {

std::string NextStoryHero(const Content& content, const std::string& hero) {
  const auto stories = content.Stories();
  // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < stories.size(); ++i)
    if (stories[i]->Hero() == hero) return stories[i + 1]->Hero();
  return {};
}

}  // namespace game
