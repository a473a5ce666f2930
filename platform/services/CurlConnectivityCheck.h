#pragma once
// The desktop's connectivity check: an HTTP GET with libcurl on a worker thread per request.
//
// The worker owns copies of everything it needs and posts its answer to a mailbox that it shares
// with the check, so the check (and the engine around it) may go away while a request runs: the
// check's destructor tells its workers to stop, which they do at once, and nothing they do
// afterwards touches the check. Only http and https addresses are fetched, redirects included;
// anything else fails at the next delivery with a log line and never leaves the machine.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/ConnectivityCheck.h"

namespace services {

struct ConnectivityOptions {
  float connectTimeoutSeconds = 5.0f;
  float totalTimeoutSeconds = 5.0f;  // the whole request, redirects included
  int maxRedirects = 3;
  // Every request fails as "offline" without touching the network (machines without internet,
  // tests, CI).
  bool forceOffline = false;

  // The defaults, with forceOffline set when LANESPLIT_OFFLINE is set to anything but "" or "0".
  static ConnectivityOptions FromEnvironment();
};

class CurlConnectivityCheck : public ConnectivityCheck {
 public:
  explicit CurlConnectivityCheck(
      ConnectivityOptions options = ConnectivityOptions::FromEnvironment());
  ~CurlConnectivityCheck() override;
  CurlConnectivityCheck(const CurlConnectivityCheck&) = delete;
  CurlConnectivityCheck& operator=(const CurlConnectivityCheck&) = delete;

  const ConnectivityOptions& options() const { return options_; }

  ConnectivityRequestPtr Start(const std::string& url) override;
  void Deliver() override;

  // Workers of every check in the process that have not ended yet.
  static int RunningWorkers();
  // Waits until no worker runs, at most `timeout`; true when none is left. The app calls it just
  // before it exits so no transfer is cut off halfway through the TLS library's own shutdown.
  static bool WaitForWorkers(std::chrono::milliseconds timeout);

  struct Mailbox;  // shared between the check and its workers

 private:
  void FailLater(const ConnectivityRequestPtr& request, std::string error);

  ConnectivityOptions options_;
  std::shared_ptr<Mailbox> mailbox_;
  uint64_t nextId_ = 1;
  // Requests still waiting for their worker. Weak, so a request nobody holds any more is dropped.
  std::unordered_map<uint64_t, std::weak_ptr<ConnectivityRequest>> running_;
  // Requests that failed before any worker was started; answered at the next delivery.
  std::vector<std::pair<ConnectivityRequestPtr, std::string>> failedEarly_;
};

}  // namespace services
