// The names a card template may list, with their argument kinds: the dispatch operations of
// LimitationEvent and the actions of EventCard and EffectEvent. Content is checked against
// this one table, and the battle binds its handlers to the same names.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

enum class ArgumentKind { Int, Bool, Float };

// Dispatch operations raise the action lists; actions do the card's work.
enum class ListenerRole { Dispatch, Action };

struct VocabularyEntry {
  std::string_view name;
  ListenerRole role;
  std::optional<ArgumentKind> argument;  // every name takes no argument or exactly one
};

std::span<const VocabularyEntry> CardVocabulary();

// The entry of that name, or null when the name is not part of the vocabulary.
const VocabularyEntry* FindVocabularyEntry(std::string_view name);

std::string_view ArgumentKindName(ArgumentKind kind);

}  // namespace game
