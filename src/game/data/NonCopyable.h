// Base for records that have an identity: the game compares them by address, so a copy
// would be a second, silently different record.
#pragma once

namespace game {

struct NonCopyable {
  NonCopyable() = default;
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
  NonCopyable(NonCopyable&&) = delete;
  NonCopyable& operator=(NonCopyable&&) = delete;
  ~NonCopyable() = default;
};

}  // namespace game
