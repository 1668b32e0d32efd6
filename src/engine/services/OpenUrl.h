// Opening an address in the system browser or store (review page, privacy policy, other
// games). Only http and https addresses are opened; anything else is refused and logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands `url` to the system; false (with a log line) when refused or when it could not start.
    virtual bool Open(std::string_view url) = 0;
};

// Starts `xdg-open URL` as a separate program, with an argument list and no shell.
class SystemUrlOpener final : public IUrlOpener {
public:
    // `program` is looked up on PATH; tests may pass a harmless one such as "true".
    explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    bool Open(std::string_view url) override;

private:
    std::string program_;
};

// Remembers the addresses it accepted, for tests; refuses the same addresses as the real one.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
