// Keyframe curves as the editors author them: cubic Hermite segments whose tangents are scaled by
// the key interval, held at the end values outside the keys. Used for authored easing and clips.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope (value per second) arriving at the key; infinity makes a step
  float outTangent = 0.f;  // slope leaving the key; infinity holds the value until the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Fast start, gentle stop: (t0, v0) to (t1, v1) leaving at twice the mean slope, arriving flat.
  static AnimationCurve EaseOut(float t0, float v0, float t1, float v1);
  // The same value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // Value at `time`; the first / last key's value before / after the keys; 0 with no keys.
  float Evaluate(float time) const;

  // Inserts a key in time order (a key at an existing time replaces it); returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  // Time of the last key (0 with no keys).
  float Duration() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
