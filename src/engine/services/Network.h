// Whether the device has a network to reach an address over, as the platform reports it: the
// question a client asks before it tries a download, so that without a network nothing is sent.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class INetworkStatus {
public:
    virtual ~INetworkStatus() = default;
    // True when the platform has a network over which `host` could be reached: for a loopback
    // host ("localhost", 127.x.x.x, [::1]) the loopback interface being up, for any other host
    // some other interface that is up, running and has an address. Says nothing of whether the
    // host answers.
    virtual bool Reachable(std::string_view host) const = 0;
};

// The host part of an http or https address ("http://user@Host:8080/x" -> "host"); empty when
// the address has none.
std::string HostOfAddress(std::string_view url);
// True for "localhost", 127.0.0.0/8 and ::1 (with or without brackets).
bool IsLoopbackHost(std::string_view host);

// Asks the system's interface list (getifaddrs) at every call.
class SystemNetworkStatus final : public INetworkStatus {
public:
    bool Reachable(std::string_view host) const override;
};

// A fixed answer, for tests: a device with or without a network.
class FixedNetworkStatus final : public INetworkStatus {
public:
    explicit FixedNetworkStatus(bool reachable) : reachable_(reachable) {}
    bool Reachable(std::string_view) const override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace engine
