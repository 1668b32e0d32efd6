/*
 * Extracts the host from a URL and judges from the local interface list whether traffic to it
 * could leave. HostOfAddress returns lower case and keeps IPv6 brackets, a form IsLoopbackHost
 * understands, and Reachable uses that test to pick the kind of interface to look for.
 */
#include "engine/services/Network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>

namespace engine {

std::string HostOfAddress(std::string_view url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    // Cutting the path off first keeps an '@' or ':' inside it from being taken for user info or a
    // port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        std::size_t close = rest.find(']');
        if (close == std::string_view::npos) return {};
        host = rest.substr(0, close + 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::string out(host);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    in_addr address{};
    std::string text(host);
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool SystemNetworkStatus::Reachable(std::string_view host) const {
    const bool loopback = IsLoopbackHost(host);
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // getifaddrs lists interfaces without an address too, with a null pointer here.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        const bool isLoopback = (flags & IFF_LOOPBACK) != 0;
        found = loopback == isLoopback;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace engine
