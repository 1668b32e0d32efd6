// The game's persistent data folder (settings, story files, the picture cache). Paths are
// relative to its root, written "/Settings.xml" or "OurGames/pic.png"; names that would leave
// the root are refused, since some of them come from downloaded content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Result.h"

namespace engine {

class IDataFolder {
public:
    virtual ~IDataFolder() = default;

    // The folder's absolute root on disk.
    virtual std::filesystem::path Root() const = 0;
    // True when `path` names an existing file or folder; false for refused paths.
    virtual bool Exists(std::string_view path) const = 0;
    // Whole file as text (bytes unchanged). Only a regular file (or a link to one) of at most
    // the folder's size cap is read; anything else fails at once.
    virtual Result<std::string> ReadText(std::string_view path) const = 0;
    // Whole file as bytes.
    virtual Result<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const = 0;
    // Replaces the file atomically (temporary file, flush to disk, rename); creates missing
    // parent folders. On failure the previous file is untouched.
    virtual Status WriteText(std::string_view path, std::string_view text) = 0;
    // As WriteText, for bytes.
    virtual Status WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) = 0;
    // Removes a file or an empty folder; removing something missing succeeds.
    virtual Status Delete(std::string_view path) = 0;
    // Creates the folder and its parents; an existing folder succeeds.
    virtual Status CreateFolder(std::string_view path) = 0;
    // Renames `from` to `to` (replacing `to`), both under the root.
    virtual Status Move(std::string_view from, std::string_view to) = 0;
    // Why `path` can never be read as one of the folder's files: it is not a regular file (a
    // folder, a named pipe, a device, a link to one) or it is larger than the size cap. Empty
    // when it is a readable kind of file, or missing; a read that fails for another reason
    // (permissions, a disk error) may work later, this kind never does.
    virtual std::string UnusableReason(std::string_view path) const = 0;
};

// The size cap of the data folder's files (settings, story files, preferences): 4 MiB.
inline constexpr std::size_t kDataFileMaxBytes = std::size_t{4} << 20;

// A data folder that cannot hold the game's files (see DiskDataFolder::Open).
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `file` whole when it is a regular file (a link to one is followed) of at most
// `maxBytes`. A named pipe, a device, a folder or a larger file fails at once, without
// blocking or reading it; so does a file that grows past the cap while it is read.
Result<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// True for the names WriteFileAtomically gives its temporary files: ".<name>.tmp-XXXXXX".
bool IsTemporaryFileName(std::string_view name);

// Turns a relative name into a path under `root`: separators are '/', empty and "." parts are
// skipped, ".." parts, backslashes and NUL characters are refused, and the root itself is
// refused (there is no file to read or write there).
Result<std::filesystem::path> ResolveUnderRoot(const std::filesystem::path& root, std::string_view path);

// The per-user default: $XDG_DATA_HOME/pips-and-perils, else ~/.local/share/pips-and-perils,
// else ./pips-and-perils-data when neither variable is set.
std::filesystem::path DefaultDataFolderRoot();

// Writes `bytes` to `target` durably and atomically: a temporary file beside it (close-on-exec,
// locked while it is written) written whole and fsynced, renamed over `target`, then the folder
// fsynced, so that a crash or a power loss at any moment leaves either the previous file or the
// new one, whole. Fails (and removes the temporary file) when any step fails; a failed folder
// fsync is reported after the rename. A temporary file left by a killed process is removed by
// the next DiskDataFolder::Open.
Status WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Creates `folder` and its missing parents, fsyncing the folder above each one it creates, so
// the new folders survive a power loss with the files later written into them.
Status CreateFoldersDurably(const std::filesystem::path& folder);

// The steps of WriteFileAtomically, in order, for crash tests.
enum class AtomicWriteStep { Created, HalfWritten, Flushed, Renamed, FolderFlushed };
// Test seam: when set, called at each step of every atomic write in this process (the crash test
// of the run save pauses there, so that kills land inside writes). Null: none.
using AtomicWriteProbe = void (*)(AtomicWriteStep step, const std::filesystem::path& target);
void SetAtomicWriteProbe(AtomicWriteProbe probe);

// The real data folder on disk. The root is created on first write (or by Open).
class DiskDataFolder final : public IDataFolder {
public:
    explicit DiskDataFolder(std::filesystem::path root = DefaultDataFolderRoot(),
                            std::size_t maxFileBytes = kDataFileMaxBytes);
    DiskDataFolder(const DiskDataFolder&) = delete;
    DiskDataFolder& operator=(const DiskDataFolder&) = delete;

    std::filesystem::path Root() const override { return root_; }
    bool Exists(std::string_view path) const override;
    Result<std::string> ReadText(std::string_view path) const override;
    Result<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const override;
    Status WriteText(std::string_view path, std::string_view text) override;
    Status WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) override;
    Status Delete(std::string_view path) override;
    Status CreateFolder(std::string_view path) override;
    Status Move(std::string_view from, std::string_view to) override;
    std::string UnusableReason(std::string_view path) const override;

    // Makes the root ready for the game's files, or says why it cannot be: the file-system
    // root is refused, and so is anything that is not (and cannot be made) a folder in which
    // files can be created. A missing root is created. Temporary files of our own naming that
    // a write killed midway left behind (not locked by a live write) are removed.
    Status Open();
    std::size_t MaxFileBytes() const { return maxFileBytes_; }

private:
    std::filesystem::path root_;
    std::size_t maxFileBytes_;
};

}  // namespace engine
