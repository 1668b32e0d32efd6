#include "engine/services/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Built by appending: g++ 12 gives a false -Wrestrict warning on `"\"" + std::string(...)`.
std::string Quoted(std::string_view path) {
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.push_back('"');
    quoted.append(path);
    quoted.push_back('"');
    return quoted;
}

std::string ErrnoText(int error) { return std::strerror(error); }

Result<std::string> ReadWholeFile(const fs::path& file, std::string_view shownName) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return Result<std::string>::Fail(Quoted(shownName) + " is a folder");
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail("cannot open " + Quoted(shownName) + ": " + ErrnoText(errno));
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return Result<std::string>::Fail("cannot read " + Quoted(shownName) + ": " + ErrnoText(error));
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return Result<std::string>::Ok(std::move(data));
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::atomic<AtomicWriteProbe> writeProbe{nullptr};

void Probe(AtomicWriteStep step, const fs::path& target) {
    if (AtomicWriteProbe probe = writeProbe.load(std::memory_order_relaxed)) probe(step, target);
}

// fsync of a folder, so the entries made or renamed in it are on disk. A file system that cannot
// sync folders (EINVAL) has nothing more to give and counts as done.
Status SyncFolder(const fs::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Status::Fail("cannot open the folder " + folder.string() + ": " + ErrnoText(errno));
    int synced = ::fsync(dir);
    int error = errno;
    ::close(dir);
    if (synced != 0 && error != EINVAL)
        return Status::Fail("cannot flush the folder " + folder.string() + ": " + ErrnoText(error));
    return Status::Ok();
}

}  // namespace

void SetAtomicWriteProbe(AtomicWriteProbe probe) { writeProbe.store(probe, std::memory_order_relaxed); }

Status CreateFoldersDurably(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return Status::Ok();
    // The folders to make, the deepest first.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec) return Status::Fail("cannot create the folder " + folder.string() + ": " + ec.message());
    if (!fs::is_directory(folder, ec)) return Status::Fail(folder.string() + " is not a folder");
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (Status synced = SyncFolder(it->parent_path()); !synced) return synced;
    return Status::Ok();
}

Result<fs::path> ResolveUnderRoot(const fs::path& root, std::string_view path) {
    using R = Result<fs::path>;
    fs::path resolved = root;
    bool anyPart = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return R::Fail("path " + Quoted(path) + " leaves the data folder");
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return R::Fail("path " + Quoted(path) + " has a forbidden character");
        resolved /= fs::path(std::string(part));
        anyPart = true;
    }
    if (!anyPart) return R::Fail("path " + Quoted(path) + " names no file");
    return R::Ok(std::move(resolved));
}

fs::path DefaultDataFolderRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "pips-and-perils";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "pips-and-perils";
    return fs::current_path() / "pips-and-perils-data";
}

Status WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path folder = target.parent_path();
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".tmp-XXXXXX");
    std::string pattern = (folder / tempName).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Status::Fail("cannot create a temporary file in " + folder.string() + ": " + ErrnoText(errno));
    Probe(AtomicWriteStep::Created, target);

    auto fail = [&](const std::string& what) {
        int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(pattern.c_str());
        return Status::Fail(what + " " + target.string() + ": " + ErrnoText(error));
    };
    const std::size_t half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.substr(0, half))) return fail("cannot write");
    Probe(AtomicWriteStep::HalfWritten, target);
    if (!WriteAll(fd, bytes.substr(half))) return fail("cannot write");
    // The data must be on disk before the name points at it, or a power loss after the rename
    // could leave an empty or partial file under the old name.
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close");
    Probe(AtomicWriteStep::Flushed, target);
    if (::rename(pattern.c_str(), target.c_str()) != 0) return fail("cannot replace");
    Probe(AtomicWriteStep::Renamed, target);

    // The rename is only durable once the folder entry is on disk too.
    if (Status synced = SyncFolder(folder); !synced) return synced;
    Probe(AtomicWriteStep::FolderFlushed, target);
    return Status::Ok();
}

DiskDataFolder::DiskDataFolder(fs::path root) : root_(fs::absolute(std::move(root))) {}

bool DiskDataFolder::Exists(std::string_view path) const {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return false;
    std::error_code ec;
    return fs::exists(*file, ec);
}

Result<std::string> DiskDataFolder::ReadText(std::string_view path) const {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return Result<std::string>::Fail(file.error());
    return ReadWholeFile(*file, path);
}

Result<std::vector<std::uint8_t>> DiskDataFolder::ReadBytes(std::string_view path) const {
    using R = Result<std::vector<std::uint8_t>>;
    auto text = ReadText(path);
    if (!text) return R::Fail(text.error());
    return R::Ok(std::vector<std::uint8_t>(text->begin(), text->end()));
}

Status DiskDataFolder::WriteText(std::string_view path, std::string_view text) {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return Status::Fail(file.error());
    if (Status made = CreateFoldersDurably(file->parent_path()); !made)
        return Status::Fail("cannot create folder for " + Quoted(path) + ": " + made.error());
    std::error_code ec;
    if (fs::is_directory(*file, ec)) return Status::Fail(Quoted(path) + " is a folder");
    return WriteFileAtomically(*file, text);
}

Status DiskDataFolder::WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status DiskDataFolder::Delete(std::string_view path) {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return Status::Fail(file.error());
    std::error_code ec;
    fs::remove(*file, ec);
    if (ec) return Status::Fail("cannot delete " + Quoted(path) + ": " + ec.message());
    return Status::Ok();
}

Status DiskDataFolder::CreateFolder(std::string_view path) {
    auto folder = ResolveUnderRoot(root_, path);
    if (!folder) return Status::Fail(folder.error());
    if (Status made = CreateFoldersDurably(*folder); !made)
        return Status::Fail("cannot create folder " + Quoted(path) + ": " + made.error());
    return Status::Ok();
}

Status DiskDataFolder::Move(std::string_view from, std::string_view to) {
    auto source = ResolveUnderRoot(root_, from);
    if (!source) return Status::Fail(source.error());
    auto target = ResolveUnderRoot(root_, to);
    if (!target) return Status::Fail(target.error());
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    fs::rename(*source, *target, ec);
    if (ec) return Status::Fail("cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + ec.message());
    return Status::Ok();
}

}  // namespace engine
