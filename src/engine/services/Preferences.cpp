/*
 * Keeps integers and texts in an ordered map and, for the file-backed store, mirrors them to JSON.
 * FilePreferences leaves the values to a MemoryPreferences and tracks a dirty flag: changes set
 * it, a successful Save clears it, and the destructor saves if it is still set. Loading happens
 * once, in the constructor, and values arrive only after the whole file has passed its checks.
 * Once saveBlocked_ is set, it stays set for the life of the object and every Save fails.
 */
#include "engine/services/Preferences.h"

#include <limits>

#include "engine/services/DataFolder.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"

namespace engine {

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds a text, which leads to the fallback just as a missing
    // key does.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    // Looking up first avoids building a key string when the key exists. Assigning to the variant
    // also switches its kind, so a text becomes an integer.
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::string(value));
    else it->second = std::string(value);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Erasing by iterator is needed because std::map::erase accepts no string_view key before
    // C++23.
    if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

std::vector<PreferenceEntry> MemoryPreferences::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    // The map's own order makes the result sorted by key; the field of the other kind keeps its
    // default.
    for (const auto& [key, value] : values_) {
        PreferenceEntry entry;
        entry.key = key;
        if (const int* integer = std::get_if<int>(&value)) {
            entry.kind = PreferenceEntry::Kind::Integer;
            entry.integer = *integer;
        } else {
            entry.kind = PreferenceEntry::Kind::Text;
            entry.text = std::get<std::string>(value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

FilePreferences::FilePreferences(IDataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {
    Load();
}

FilePreferences::~FilePreferences() {
    if (!dirty_) return;
    // A destructor has no way to return the failure, so it is logged instead.
    Status saved = Save();
    if (!saved) Log::Error("Preferences: could not save on close: " + saved.error());
}

void FilePreferences::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    dirty_ = true;
}

void FilePreferences::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    dirty_ = true;
}

void FilePreferences::DeleteKey(std::string_view key) {
    // Deleting a missing key leaves the store clean and avoids a needless write. The setters, by
    // contrast, mark it dirty even when the value is unchanged.
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    dirty_ = true;
}

void FilePreferences::DeleteAll() {
    values_.DeleteAll();
    dirty_ = true;
}

// File layout: { "ints": { key: number }, "texts": { key: text } }; keeping the kinds in
// separate objects keeps an integer stored as text from coming back as an integer.
Status FilePreferences::Save() {
    // Tested before the dirty flag, so a blocked store reports failure even with nothing to write.
    if (!saveBlocked_.empty()) return Status::Fail(saveBlocked_);
    // A clean store still writes when the file is missing, so the first Save of a new store
    // creates it.
    if (!dirty_ && folder_.Exists(fileName_)) return Status::Ok();
    // Starting from explicit objects makes an empty section come out as {}; a default json value
    // would be null, which Load rejects.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json texts = nlohmann::json::object();
    for (const PreferenceEntry& entry : values_.Entries()) {
        if (entry.kind == PreferenceEntry::Kind::Integer) ints[entry.key] = entry.integer;
        else texts[entry.key] = entry.text;
    }
    nlohmann::json document = {{"ints", std::move(ints)}, {"texts", std::move(texts)}};
    Status written = folder_.WriteText(fileName_, WriteJson(document, 1));
    // After a failed write the flag stays set, so a later Save or the destructor tries again.
    if (written) dirty_ = false;
    return written;
}

void FilePreferences::Load() {
    if (!folder_.Exists(fileName_)) return;
    auto text = folder_.ReadText(fileName_);
    if (!text) {
        // Not a regular file, or over the size cap: it never will be readable, so it is kept
        // aside and replaced like a malformed one.
        if (std::string unusable = folder_.UnusableReason(fileName_); !unusable.empty())
            return KeepBadFileAside(unusable, "cannot be used");
        // Otherwise unreadable is not malformed: leave the file where it is, it may be readable later.
        saveBlocked_ = "Preferences: cannot read " + fileName_ + ": " + text.error();
        Log::Error(saveBlocked_);
        return;
    }
    auto document = ParseJson(*text);
    if (!document) return KeepBadFileAside(document.error());
    if (!document->is_object()) return KeepBadFileAside("top level is not an object");

    // Values are gathered here first, so a bad entry late in the file cannot leave values_ half
    // filled.
    MemoryPreferences loaded;
    for (const char* section : {"ints", "texts"}) {
        auto found = document->find(section);
        // A missing section counts as empty: {"ints": {"a": 1}} loads one integer. Other top-level
        // names are ignored, and the next written save drops them.
        if (found == document->end()) continue;
        if (!found->is_object()) return KeepBadFileAside(std::string("\"") + section + "\" is not an object");
        for (const auto& [key, value] : found->items()) {
            if (section[0] == 'i') {
                // For example, 2147483648 is an integer but one above the int maximum, so the file
                // is set aside rather than the value cut down. 3.0 is refused as well, since the
                // parser holds it as a floating-point number.
                if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
                    value.get<long long>() > std::numeric_limits<int>::max())
                    return KeepBadFileAside("\"" + key + "\" is not a 32-bit integer");
                loaded.SetInt(key, value.get<int>());
            } else {
                if (!value.is_string()) return KeepBadFileAside("\"" + key + "\" is not a text");
                loaded.SetString(key, value.get<std::string>());
            }
        }
    }
    // Filling values_ directly, not through this class's own setters, leaves dirty_ false, so
    // loading alone causes no rewrite.
    for (const PreferenceEntry& entry : loaded.Entries()) {
        if (entry.kind == PreferenceEntry::Kind::Integer) values_.SetInt(entry.key, entry.integer);
        else values_.SetString(entry.key, entry.text);
    }
}

// Takes the first free name from .bad-1 to .bad-999, so earlier copies are not overwritten: with
// prefs.json.bad-1 present, the file becomes prefs.json.bad-2. After a successful move saving
// stays enabled and can create a new file under the original name.
void FilePreferences::KeepBadFileAside(const std::string& reason, const char* what) {
    std::string kept;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = fileName_ + ".bad-" + std::to_string(n);
        if (!folder_.Exists(candidate)) {
            kept = candidate;
            break;
        }
    }
    // With all 999 names taken, this fails without touching the file and follows the same path as
    // a failed move.
    Status moved = kept.empty() ? Status::Fail("no free name") : folder_.Move(fileName_, kept);
    if (moved) {
        Log::Error("Preferences: " + fileName_ + " " + what + " (" + reason + "); kept it as " + kept +
                   " and started empty");
    } else {
        saveBlocked_ = "Preferences: " + fileName_ + " " + what + " (" + reason +
                       ") and could not be moved aside (" + moved.error() + "); started empty, saving disabled";
        Log::Error(saveBlocked_);
    }
}

}  // namespace engine
