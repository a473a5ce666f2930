#pragma once
// A tiny HTTP server on 127.0.0.1 for the connectivity tests, so they never need the network:
// one thread, raw sockets, a handler that picks the reply for each request path.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace servicestest {

class LocalHttpServer {
 public:
  // The whole reply for a request path, or nothing to hold the connection open without a word.
  using Handler = std::function<std::optional<std::string>(const std::string& path)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  int connections() const { return connections_; }
  int requests() const { return requests_; }

  // "HTTP/1.1 <status> X" with the given extra header lines and body.
  static std::string Reply(int status, const std::string& headers = "",
                           const std::string& body = "ok");
  static std::string Redirect(const std::string& location);

 private:
  void Serve();

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A port on 127.0.0.1 that refuses every connection: bound, so nothing else takes it, but never
// listening.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace servicestest
