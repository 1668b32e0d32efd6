/*
 * Hands web addresses to an external program, or records them, after both openers apply the same
 * check. Success from SystemUrlOpener means that the program started, not that a page was shown.
 */
#include "engine/services/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/services/Http.h"
#include "engine/services/Log.h"

extern char** environ;

namespace engine {
namespace {

bool Accepted(std::string_view url) {
    if (IsWebAddress(url)) return true;
    Log::Warning("OpenUrl: refused \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
}

}  // namespace

bool SystemUrlOpener::Open(std::string_view url) {
    if (!Accepted(url)) return false;
    std::string address(url);
    // The spawn call wants a null-terminated array of mutable pointers; program_ and address own
    // the characters until it returns.
    std::vector<char*> argv = {program_.data(), address.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("OpenUrl: cannot start " + program_ + ": " + std::strerror(error));
        return false;
    }
    // The opener may run for a while (some wait for the browser); reap it off the main loop.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries; without a completed wait the ended
        // child would stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingUrlOpener::Open(std::string_view url) {
    if (!Accepted(url)) return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace engine
