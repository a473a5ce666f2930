#pragma once
// "Is the network there?" The game asks by fetching one address and only cares whether that ended
// in an error. Answers reach the game through the service hub's mailbox, on the main thread at the
// start of a later frame, never inside the call that asked, so a routine can simply
//
//   auto check = platform::ServiceHub::Get().connectivity().Start(url);
//   auto answered = [check] { return check->finished(); };  // a named local: see engine::Until
//   co_await engine::Until{answered};
//   if (check->ok()) ...
#include <memory>
#include <string>
#include <utility>

namespace platform {

class ConnectivityCheck;

// One check. Its state changes only on the main thread, when the check delivers answers.
class ConnectivityRequest {
 public:
  explicit ConnectivityRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool finished() const { return finished_; }
  // Finished without an error: the address answered with a status below 400.
  bool ok() const { return finished_ && error_.empty(); }
  // Why it failed; empty while running and after success.
  const std::string& error() const { return error_; }
  // The last HTTP status seen (after redirects), 0 when none arrived.
  long status() const { return status_; }

 private:
  friend class ConnectivityCheck;
  std::string url_;
  bool finished_ = false;
  std::string error_;
  long status_ = 0;
};

using ConnectivityRequestPtr = std::shared_ptr<ConnectivityRequest>;

class ConnectivityCheck {
 public:
  virtual ~ConnectivityCheck() = default;

  // Starts a check of `url`. Never blocks; the answer is posted to the hub's mailbox.
  virtual ConnectivityRequestPtr Start(const std::string& url) = 0;

 protected:
  // Main thread only. An empty `error` means success.
  static void Finish(ConnectivityRequest& request, std::string error, long status = 0) {
    request.error_ = std::move(error);
    request.status_ = status;
    request.finished_ = true;
  }
};

}  // namespace platform
