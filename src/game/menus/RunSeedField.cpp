/*
 * Edits a run seed as a string of digits and keeps it in the map's TypedSeed, where 0 means that
 * none is typed. Tap switches between typing and keeping, and the key listener feeds OnKey, which
 * ignores keys unless typing is on.
 */
#include "game/menus/RunSeedField.h"

#include "engine/services/Localization.h"
#include "game/data/DataMap.h"
#include "game/menus/LocalizedTerm.h"

namespace game {

void RunSeedField::Awake() {
  if (map_.TypedSeed > 0) digits_ = std::to_string(map_.TypedSeed);
  engine::Ref<RunSeedField> self(this);
  listener_ = keys_.AddListener([self](const std::string& key) {
    if (self) self->OnKey(key);
  });
  Show();
}

void RunSeedField::OnDestroy() { keys_.RemoveListener(listener_); }

void RunSeedField::Tap() {
  if (typing_)
    Keep();
  else
    typing_ = true;
  Show();
}

bool RunSeedField::OnKey(const std::string& key) {
  if (!typing_) return false;
  // "7" from the row of digits, "Keypad 7" from the number pad.
  const std::string digit = key.rfind("Keypad ", 0) == 0 ? key.substr(7) : key;
  if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') {
    // A leading zero or a tenth digit is dropped, though the key still counts as used. Nine digits
    // fit std::stoull easily.
    if (digits_.size() < kMaxDigits && !(digits_.empty() && digit[0] == '0')) digits_ += digit;
  } else if (key == "Backspace") {
    if (!digits_.empty()) digits_.pop_back();
  } else if (key == "Return" || key == "Keypad Enter") {
    Keep();
  } else {
    return false;
  }
  Show();
  return true;
}

void RunSeedField::Keep() {
  typing_ = false;
  // std::stoull throws on an empty string, so that case is taken first.
  map_.TypedSeed = digits_.empty() ? 0 : std::stoull(digits_);
}

void RunSeedField::Show() {
  if (!caption) return;
  const std::string value = !digits_.empty() ? digits_ : typing_ ? std::string() : localization_.Get("Menu/Random seed");
  caption->SetTerm(caption->term, ": " + value + (typing_ ? "_" : ""));
}

}  // namespace game
