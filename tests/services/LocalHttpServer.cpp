/*
 * Serves HTTP on the loopback address for tests, and can also hold a port that refuses
 * connections. One background thread runs Serve, which accepts clients, gathers each request up to
 * its blank line and passes the path to handler_. A reply is sent and the connection closed; no
 * reply leaves the client connected in silence, as a server that hangs would. The handler runs on
 * that thread, so whatever it shares with the test needs its own guarding.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace servicestest {

namespace {

// Binds a TCP socket to 127.0.0.1 on a port the system picks; returns the socket and its port.
int BindLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then writes the chosen port back into addr.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// One accepted connection. Serve owns the descriptor and closes it when the client is dropped or
// the loop ends.
struct Client {
  int fd;
  std::string received;
  bool held = false;  // answered with silence: keep it open, ignore it
};

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, a client that has
    // hung up would raise SIGPIPE and end the test process.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = BindLoopback(port_);
  if (listen(listener_, 16) != 0) throw std::runtime_error("listen");
  // Started last, because Serve uses the listener at once.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // Serve sees the flag within one 20 ms poll. The listener is closed only after the join, so the
  // thread never polls a closed descriptor.
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::Reply(int status, const std::string& headers,
                                   const std::string& body) {
  // The extra headers are pasted in as they are, so each must end with its own line break.
  return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string LocalHttpServer::Redirect(const std::string& location) {
  return Reply(302, "Location: " + location + "\r\n", "");
}

void LocalHttpServer::Serve() {
  std::vector<Client> clients;
  while (!stop_) {
    // Rebuilt every round: slot 0 is the listener and client i is in slot i + 1.
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    for (const Client& c : clients) fds.push_back({c.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 20) <= 0) continue;
    std::vector<Client> open;
    if (fds[0].revents & POLLIN) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        ++connections_;
        // Goes into the next round's list and not into clients, because it has no slot in fds yet
        // and the loop below would read past the end.
        open.push_back({fd});  // polled from the next round on
      }
    }
    for (size_t i = 0; i < clients.size(); ++i) {
      Client& c = clients[i];
      bool keep = true;
      if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[4096];
        // Held clients are read too, and their data dropped: unread bytes would make every poll
        // return at once, and a hang-up would go unnoticed.
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n <= 0) {
          keep = false;
        } else if (!c.held) {
          c.received.append(buf, static_cast<size_t>(n));
          // A request can arrive in pieces, so the search covers everything received so far.
          if (c.received.find("\r\n\r\n") != std::string::npos) {
            ++requests_;
            // "GET /path HTTP/1.1"
            const size_t start = c.received.find(' ') + 1;
            // In "GET /path HTTP/1.1" start is 4 and the next space is at 9, so the 5 characters
            // "/path" are taken.
            const std::string path = c.received.substr(start, c.received.find(' ', start) - start);
            if (std::optional<std::string> reply = handler_(path)) {
              SendAll(c.fd, *reply);
              keep = false;
            } else {
              c.held = true;
            }
          }
        }
      }
      if (keep) {
        open.push_back(std::move(c));
      } else {
        close(c.fd);
      }
    }
    clients = std::move(open);
  }
  // Clients still connected at the stop, held ones among them, are closed here.
  for (const Client& c : clients) close(c.fd);
}

// Bound but never listening: the port stays reserved, so no other program can take it, and
// connecting to it is refused.
RefusingPort::RefusingPort() { fd_ = BindLoopback(port_); }

RefusingPort::~RefusingPort() { close(fd_); }

}  // namespace servicestest
