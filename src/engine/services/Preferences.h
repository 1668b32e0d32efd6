// The key-value preferences store: the run save and the small settings live here as integers
// and texts. Each key holds one value of one kind; reading it as the other kind gives the
// default (0 or ""), and setting the other kind replaces it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/Result.h"

namespace engine {

class IDataFolder;

// One stored value, for state dumps.
struct PreferenceEntry {
    enum class Kind { Integer, Text };
    std::string key;
    Kind kind = Kind::Integer;
    int integer = 0;
    std::string text;
};

class IPreferences {
public:
    virtual ~IPreferences() = default;

    // True when `key` holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    // The integer under `key`; `fallback` when missing or held as text.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    // Stores an integer under `key`, replacing any value.
    virtual void SetInt(std::string_view key, int value) = 0;
    // The text under `key`; `fallback` when missing or held as an integer.
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    // Stores a text under `key`, replacing any value.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Removes `key`; a missing key is fine.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Makes the current values durable; a store without storage always succeeds.
    virtual Status Save() = 0;
    // Every value, sorted by key.
    virtual std::vector<PreferenceEntry> Entries() const = 0;
};

// Preferences held in memory only, for tests and for running without a data folder.
class MemoryPreferences : public IPreferences {
public:
    MemoryPreferences() = default;
    MemoryPreferences(const MemoryPreferences&) = delete;
    MemoryPreferences& operator=(const MemoryPreferences&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    Status Save() override { return Status::Ok(); }
    std::vector<PreferenceEntry> Entries() const override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

// Preferences persisted as JSON in the data folder. Changes stay in memory until Save (the
// front end calls it at the end of frames that changed something, and on quit); the
// destructor saves unsaved changes. A malformed file, or one that is not a regular file or is
// over the data folder's size cap, is moved aside as "<name>.bad-N" and the store starts empty,
// so nothing the player had is destroyed.
class FilePreferences final : public IPreferences {
public:
    // Loads `fileName` from `folder` at once; the folder must outlive the store.
    explicit FilePreferences(IDataFolder& folder, std::string fileName = "prefs.json");
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    int GetInt(std::string_view key, int fallback = 0) const override { return values_.GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        return values_.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Writes the file atomically when something changed since the last save or load.
    Status Save() override;
    std::vector<PreferenceEntry> Entries() const override { return values_.Entries(); }

    // True when there are changes not yet saved.
    bool IsDirty() const { return dirty_; }

private:
    void Load();
    void KeepBadFileAside(const std::string& reason, const char* what = "is malformed");

    IDataFolder& folder_;
    std::string fileName_;
    MemoryPreferences values_;
    bool dirty_ = false;
    // Set when an existing file could be neither loaded nor moved aside: saving would
    // overwrite it, so Save refuses with this message.
    std::string saveBlocked_;
};

}  // namespace engine
