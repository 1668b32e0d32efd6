// A small HTTP server on 127.0.0.1 for tests, on a thread of its own: serves given bytes by path,
// can fail a path a number of times, stall a path (accept, never answer), and records what was
// asked. Connections that open with a TLS handshake are counted and closed (it speaks plain HTTP
// only). Bounded: every wait is short and the thread ends with the object.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game::catalog::testing {

class LocalHttpServer {
 public:
  static constexpr const char* kFolder = "/games-data/our-games";

  LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 16);
    thread_ = std::thread([this] { Loop(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    for (int fd : stalled_) ::close(fd);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // The catalog's base address on this server.
  std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + kFolder; }

  // Answers GET <folder>/<name> with `body` and `status`.
  void Serve(const std::string& name, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    routes_[std::string(kFolder) + "/" + name] = Route{status, std::move(body), 0, false};
  }
  // The next `times` requests of the name get a 500.
  void Fail(const std::string& name, int times) {
    std::lock_guard lock(mutex_);
    routes_[std::string(kFolder) + "/" + name].failuresLeft = times;
  }
  // Requests of the name are accepted and never answered.
  void Stall(const std::string& name) {
    std::lock_guard lock(mutex_);
    routes_[std::string(kFolder) + "/" + name].stall = true;
  }
  void Forget(const std::string& name) {
    std::lock_guard lock(mutex_);
    routes_.erase(std::string(kFolder) + "/" + name);
  }
  // Paths asked for, in order, below the folder ("version.txt"), or "TLS" for a handshake.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  struct Route {
    int status = 404;
    std::string body;
    int failuresLeft = 0;
    bool stall = false;
  };

  void Loop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client >= 0) Handle(client);
    }
  }

  // Reads the request head (at most 16 KiB, at most 2 s), or the first bytes of a handshake.
  std::string ReadHead(int client) {
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char buffer[4096];
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      head.append(buffer, static_cast<std::size_t>(got));
      if (!head.empty() && static_cast<unsigned char>(head[0]) == 0x16) break;  // a TLS ClientHello
    }
    return head;
  }

  void Handle(int client) {
    const std::string head = ReadHead(client);
    if (!head.empty() && static_cast<unsigned char>(head[0]) == 0x16) {
      Record("TLS");
      ::close(client);
      return;
    }
    std::string path;
    if (head.rfind("GET ", 0) == 0) path = head.substr(4, head.find(' ', 4) - 4);
    Route route;
    {
      std::lock_guard lock(mutex_);
      const std::string folder = std::string(kFolder) + "/";
      requests_.push_back(path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path);
      auto it = routes_.find(path);
      if (it != routes_.end()) {
        if (it->second.failuresLeft > 0) {
          --it->second.failuresLeft;
          route = Route{500, "failing on purpose", 0, false};
        } else {
          route = it->second;
        }
      }
    }
    if (route.stall) {
      stalled_.push_back(client);  // closed when the server goes
      return;
    }
    std::string answer = "HTTP/1.1 " + std::to_string(route.status) + (route.status < 400 ? " OK" : " Error") +
                         "\r\nContent-Length: " + std::to_string(route.body.size()) +
                         "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + route.body;
    std::size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
  }

  void Record(std::string what) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(what));
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::vector<int> stalled_;  // the server thread's only
};

// A loopback port with nothing listening: connections are refused (a server that is down).
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace game::catalog::testing
