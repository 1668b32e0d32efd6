/*
 * Maps relative names to paths under a root folder and reads, replaces, moves and deletes the
 * files there through POSIX calls and std::filesystem. Each DiskDataFolder method that takes a
 * name passes it through ResolveUnderRoot before touching the disk, then works on the resulting
 * path. Reads end in ReadWholeFile, which tests file type and size; writes make the parent folders
 * first and then go through WriteFileAtomically. That function and RemoveStaleTemporaries depend
 * on each other: they share a file-name pattern and a lock, by which the clean-up run from Open
 * tells a live write from an abandoned one.
 */
#include "engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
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

// Only exact multiples are shortened, so a message never rounds the cap: 4194304 gives "4 MiB",
// 1500000 gives "1500000 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// What a file of this mode is, for messages; empty for a regular file.
std::string KindProblem(mode_t mode) {
    // The phrases are written to follow a quoted file name, and an empty string means no problem,
    // which is what callers test.
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// A size equal to the cap passes. The sign is tested before the cast, so a negative size is
// reported as too large.
std::string SizeProblem(long long size, std::size_t maxBytes) {
    if (size >= 0 && static_cast<unsigned long long>(size) <= maxBytes) return {};
    return "is larger than " + SizeText(maxBytes);
}

// `shownName` serves the messages only: ReadText passes the caller's relative name,
// ReadRegularFile the path it was given.
Result<std::string> ReadWholeFile(const fs::path& file, std::string_view shownName, std::size_t maxBytes) {
    using R = Result<std::string>;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; the type test below refuses it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENXIO) return R::Fail(Quoted(shownName) + " is not a regular file");  // a socket
        return R::Fail("cannot open " + Quoted(shownName) + ": " + ErrnoText(errno));
    }
    // The tests use the open descriptor, not the path, so the file examined is the one read even
    // if the name is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        return R::Fail("cannot read " + Quoted(shownName) + ": " + ErrnoText(error));
    }
    std::string problem = KindProblem(info.st_mode);
    if (problem.empty()) problem = SizeProblem(static_cast<long long>(info.st_size), maxBytes);
    if (!problem.empty()) {
        ::close(fd);
        return R::Fail(Quoted(shownName) + " " + problem);
    }
    std::string data;
    // The size has passed SizeProblem, so this reserves at most `maxBytes`. It is only a hint; the
    // loop reads until end of file whatever fstat said.
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; the read is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            return R::Fail("cannot read " + Quoted(shownName) + ": " + ErrnoText(error));
        }
        if (got == 0) break;
        // Tested before appending, so `data` never exceeds the cap: with a cap of 100 and 90 bytes
        // held, a block of 20 fails the read.
        if (data.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return R::Fail(Quoted(shownName) + " is larger than " + SizeText(maxBytes));
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return R::Ok(std::move(data));
}

// write may accept fewer bytes than asked, so the loop advances by what was taken until nothing is
// left. On false, errno still holds the cause, which the caller reports. Empty input succeeds
// without a call.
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

// Atomic, so the probe can be set while another thread writes. Relaxed order suffices for the
// pointer itself but publishes no other data along with it.
std::atomic<AtomicWriteProbe> writeProbe{nullptr};

// The pointer is loaded once, so the null test and the call see the same value.
void Probe(AtomicWriteStep step, const fs::path& target) {
    if (AtomicWriteProbe probe = writeProbe.load(std::memory_order_relaxed)) probe(step, target);
}

// fsync of a folder, so the entries made or renamed in it are on disk. A file system that cannot
// sync folders (EINVAL) has nothing more to give and counts as done.
Status SyncFolder(const fs::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Status::Fail("cannot open the folder " + folder.string() + ": " + ErrnoText(errno));
    int synced = ::fsync(dir);
    // Kept before close can change it; it has meaning only when `synced` is not zero.
    int error = errno;
    ::close(dir);
    if (synced != 0 && error != EINVAL)
        return Status::Fail("cannot flush the folder " + folder.string() + ": " + ErrnoText(error));
    return Status::Ok();
}

// Removes the temporary files that killed writes left in `folder` and its subfolders (links are
// not followed). A file whose lock a live write holds is kept.
void RemoveStaleTemporaries(const fs::path& folder) {
    constexpr int kMaxEntries = 10'000;  // a data folder holds a few dozen files
    std::error_code ec;
    // The error_code forms are used throughout, so a folder that cannot be walked ends the
    // clean-up early instead of throwing.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    int seen = 0;
    for (; !ec && it != fs::recursive_directory_iterator() && ++seen <= kMaxEntries; it.increment(ec)) {
        // Entries directly in `folder` have depth 0. A file a/b/c/f has depth 3 and is still
        // examined, but a folder at that depth is not entered.
        if (it.depth() >= 3) it.disable_recursion_pending();
        std::error_code typeError;
        // is_regular_file follows links, so links need a test of their own.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (!IsTemporaryFileName(it->path().filename().string())) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // LOCK_NB makes this fail at once, and the file stay, while a writer holds the lock. The
        // unlink happens before close gives the lock up.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

}  // namespace

void SetAtomicWriteProbe(AtomicWriteProbe probe) { writeProbe.store(probe, std::memory_order_relaxed); }

Status CreateFoldersDurably(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return Status::Ok();
    // The folders to make, the deepest first.
    std::vector<fs::path> missing;
    // Collected before anything is created, since afterwards new folders look like old ones. With
    // only /a present, /a/b/c gives the list /a/b/c, /a/b.
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        // The file-system root is its own parent; without this stop the loop could run forever.
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec) return Status::Fail("cannot create the folder " + folder.string() + ": " + ec.message());
    if (!fs::is_directory(folder, ec)) return Status::Fail(folder.string() + " is not a folder");
    // Goes from the outermost folder inwards: in the example above /a is flushed for the entry b,
    // then /a/b for the entry c.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (Status synced = SyncFolder(it->parent_path()); !synced) return synced;
    return Status::Ok();
}

Result<std::string> ReadRegularFile(const fs::path& file, std::size_t maxBytes) {
    return ReadWholeFile(file, file.string(), maxBytes);
}

bool IsTemporaryFileName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kSuffix = 6;  // mkstemp's XXXXXX
    // The shortest match has 13 characters: a dot, one character of name, the five of the mark and
    // the six of the suffix, as in ".a.tmp-Ab12Cd". This test also keeps the subtraction below
    // from wrapping.
    if (name.size() < 1 + 1 + kMark.size() + kSuffix || name.front() != '.') return false;
    const std::size_t mark = name.size() - kSuffix - kMark.size();
    if (name.substr(mark, kMark.size()) != kMark) return false;
    // The cast is needed because isalnum is undefined for negative char values.
    for (char c : name.substr(name.size() - kSuffix))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Works on the text alone, so it also serves names that do not exist yet. For example
// "/a//./b.xml" becomes a/b.xml under the root, the leading slash giving just an empty part.
Result<fs::path> ResolveUnderRoot(const fs::path& root, std::string_view path) {
    using R = Result<fs::path>;
    fs::path resolved = root;
    bool anyPart = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Advanced before the skips below, so that an empty or "." part cannot stall the loop.
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // Refused even where the path would stay inside, as in "a/../b".
        if (part == "..") return R::Fail("path " + Quoted(path) + " leaves the data folder");
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
            return R::Fail("path " + Quoted(path) + " has a forbidden character");
        // A part holds no '/', so it cannot be absolute; appending an absolute path would replace
        // the root instead of extending it.
        resolved /= fs::path(std::string(part));
        anyPart = true;
    }
    if (!anyPart) return R::Fail("path " + Quoted(path) + " names no file");
    return R::Ok(std::move(resolved));
}

fs::path DefaultDataFolderRoot() {
    // A variable counts only when its value starts with '/'; an empty or relative one is passed
    // over like an unset one.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "pips-and-perils";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "pips-and-perils";
    return fs::current_path() / "pips-and-perils-data";
}

Status WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path folder = target.parent_path();
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // Settings.xml gives ".Settings.xml.tmp-XXXXXX", a form IsTemporaryFileName must keep
    // recognising.
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".tmp-XXXXXX");
    std::string pattern = (folder / tempName).string();
    // Close-on-exec, so no child process keeps it open; locked while it is written, so the
    // clean-up of a later Open (in this or another process) leaves it alone until then.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    // mkostemp has by now replaced the X characters in `pattern`, which from here on holds the
    // real name for unlink and rename.
    if (fd < 0) return Status::Fail("cannot create a temporary file in " + folder.string() + ": " + ErrnoText(errno));
    ::flock(fd, LOCK_EX);
    Probe(AtomicWriteStep::Created, target);

    // For failures up to and including the rename, while the temporary name still exists. errno is
    // copied before close and unlink can change it, and a descriptor already closed is left alone.
    auto fail = [&](const std::string& what) {
        int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(pattern.c_str());
        return Status::Fail(what + " " + target.string() + ": " + ErrnoText(error));
    };
    // Written in two parts so that a probe can stop between them: 5 bytes go as 2 and 3.
    const std::size_t half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.substr(0, half))) return fail("cannot write");
    Probe(AtomicWriteStep::HalfWritten, target);
    if (!WriteAll(fd, bytes.substr(half))) return fail("cannot write");
    // The data must be on disk before the name points at it, or a power loss after the rename
    // could leave an empty or partial file under the old name.
    if (::fsync(fd) != 0) return fail("cannot flush");
    int closed = ::close(fd);
    // Cleared before the result is tested, so that `fail` does not close the descriptor a second
    // time.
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

// Made absolute once, so a later change of the working directory does not move the root.
DiskDataFolder::DiskDataFolder(fs::path root, std::size_t maxFileBytes)
    : root_(fs::absolute(std::move(root))), maxFileBytes_(maxFileBytes) {}

Status DiskDataFolder::Open() {
    const std::string shown = Quoted(root_.string());
    std::error_code ec;
    // Resolves links and ".." where the path exists and accepts a missing tail, so a root given as
    // "/tmp/.." is recognised below as "/".
    const fs::path real = fs::weakly_canonical(root_, ec);
    if (ec) return Status::Fail("cannot use " + shown + " as the data folder: " + ec.message());
    if (real == real.root_path())
        return Status::Fail("cannot use " + shown + " as the data folder: it is the file-system root");
    if (!fs::exists(real, ec))
        if (Status made = CreateFoldersDurably(real); !made)
            return Status::Fail("cannot use " + shown + " as the data folder: cannot create it: " + made.error());
    if (!fs::is_directory(real, ec))
        return Status::Fail("cannot use " + shown + " as the data folder: it is not a folder");
    // Whether files can be created there is only known by creating one.
    std::string probe = (real / ".probe.tmp-XXXXXX").string();
    // The probe's name fits IsTemporaryFileName, so one left by a process killed here is removed
    // by a later Open.
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return Status::Fail("cannot use " + shown + " as the data folder: cannot create files in it: " +
                            ErrnoText(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    // Runs last, once the folder is known to be usable; what it cannot remove does not make Open
    // fail.
    RemoveStaleTemporaries(real);
    return Status::Ok();
}

// Applies the same two tests in the same order as ReadWholeFile, and the two must stay in step. It
// uses stat, which follows links. A refused name also gives an empty answer.
std::string DiskDataFolder::UnusableReason(std::string_view path) const {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return {};
    struct stat info {};
    if (::stat(file->c_str(), &info) != 0) return {};
    std::string problem = KindProblem(info.st_mode);
    if (problem.empty()) problem = SizeProblem(static_cast<long long>(info.st_size), maxFileBytes_);
    return problem;
}

bool DiskDataFolder::Exists(std::string_view path) const {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return false;
    std::error_code ec;
    return fs::exists(*file, ec);
}

Result<std::string> DiskDataFolder::ReadText(std::string_view path) const {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return Result<std::string>::Fail(file.error());
    // Passes the relative name for messages, so they do not show where the root lies.
    return ReadWholeFile(*file, path, maxFileBytes_);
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
    // Tested here for a clear message; otherwise the whole temporary file would be written before
    // the rename failed.
    if (fs::is_directory(*file, ec)) return Status::Fail(Quoted(path) + " is a folder");
    return WriteFileAtomically(*file, text);
}

Status DiskDataFolder::WriteBytes(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    // A view of the vector's own memory, without a copy. The length goes with it, so zero bytes in
    // the data are kept.
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status DiskDataFolder::Delete(std::string_view path) {
    auto file = ResolveUnderRoot(root_, path);
    if (!file) return Status::Fail(file.error());
    std::error_code ec;
    // remove sets no error for a missing file, but does for a folder that still has entries.
    fs::remove(*file, ec);
    if (ec) return Status::Fail("cannot delete " + Quoted(path) + ": " + ec.message());
    return Status::Ok();
}

Status DiskDataFolder::CreateFolder(std::string_view path) {
    // The root itself cannot be named here: "/" fails even though that folder may exist.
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
    // rename sets `ec` anew, so a parent folder that could not be made shows up as the error of
    // this call.
    fs::rename(*source, *target, ec);
    if (ec) return Status::Fail("cannot move " + Quoted(from) + " to " + Quoted(to) + ": " + ec.message());
    return Status::Ok();
}

}  // namespace engine
