// A data folder held in memory for the fuzz targets: the same contract as the disk folder
// (paths resolved under a root, the size cap, atomic replacement), no disk and no clean-up.
#pragma once

#include <map>
#include <string>

#include "engine/services/DataFolder.h"

namespace fuzz {

// Keeps files as strings in a map, so a fuzz target can exercise code that needs a data folder
// without touching the disk. Paths given to the file operations first go through Key, which yields
// one map key per resolved path or nothing when the path is refused. Byte reads and writes pass
// through the text versions and so share their rules. The size cap is applied when a file is read,
// not when it is written.
class MemoryDataFolder final : public engine::IDataFolder {
 public:
  std::filesystem::path Root() const override { return "/memory"; }

  bool Exists(std::string_view path) const override {
    const auto key = Key(path);
    return key && files_.contains(*key);
  }
  engine::Result<std::string> ReadText(std::string_view path) const override {
    using R = engine::Result<std::string>;
    const auto key = Key(path);
    if (!key) return R::Fail("refused path");
    const auto it = files_.find(*key);
    if (it == files_.end()) return R::Fail("missing");
    // A file of exactly kDataFileMaxBytes still reads; one byte more fails, with the same wording
    // UnusableReason gives.
    if (it->second.size() > engine::kDataFileMaxBytes) return R::Fail("is larger than 4 MiB");
    return R::Ok(it->second);
  }
  engine::Result<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const override {
    using R = engine::Result<std::vector<std::uint8_t>>;
    auto text = ReadText(path);
    if (!text) return R::Fail(text.error());
    return R::Ok(std::vector<std::uint8_t>(text->begin(), text->end()));
  }
  engine::Status WriteText(std::string_view path, std::string_view text) override {
    const auto key = Key(path);
    if (!key) return engine::Status::Fail("refused path");
    files_[*key] = std::string(text);
    return engine::Status::Ok();
  }
  engine::Status WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) override {
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  engine::Status Delete(std::string_view path) override {
    if (const auto key = Key(path)) files_.erase(*key);
    // Deleting a missing file or a refused path also counts as success.
    return engine::Status::Ok();
  }
  // Folders are not stored: a file's key holds its whole relative path, so writing needs no folder
  // made beforehand, and Exists answers for files alone.
  engine::Status CreateFolder(std::string_view) override { return engine::Status::Ok(); }
  engine::Status Move(std::string_view from, std::string_view to) override {
    const auto source = Key(from), target = Key(to);
    if (!source || !target) return engine::Status::Fail("refused path");
    const auto it = files_.find(*source);
    if (it == files_.end()) return engine::Status::Fail("missing");
    // The text is taken out before erase destroys the entry, and the target is written last.
    // Moving a file onto itself therefore keeps it, and an existing target is replaced.
    std::string text = std::move(it->second);
    files_.erase(it);
    files_[*target] = std::move(text);
    return engine::Status::Ok();
  }
  std::string UnusableReason(std::string_view path) const override {
    const auto key = Key(path);
    // A refused or missing path gives an empty reason, as a readable file does; only an oversized
    // file is reported.
    if (!key) return {};
    const auto it = files_.find(*key);
    return it != files_.end() && it->second.size() > engine::kDataFileMaxBytes ? "is larger than 4 MiB" : "";
  }

  // Every file, by its path under the root ("Settings.xml").
  const std::map<std::string, std::string>& Files() const { return files_; }

 private:
  static std::optional<std::string> Key(std::string_view path) {
    auto resolved = engine::ResolveUnderRoot("/memory", path);
    if (!resolved) return std::nullopt;
    // The root is stripped again, so /memory/Settings.xml is stored as Settings.xml. Both literals
    // here must stay equal to what Root returns.
    return resolved->lexically_relative("/memory").string();
  }
  std::map<std::string, std::string> files_;
};

}  // namespace fuzz
