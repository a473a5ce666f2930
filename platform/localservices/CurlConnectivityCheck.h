#pragma once
// The desktop's connectivity check: an HTTP GET with libcurl on a worker thread per request.
//
// The worker owns copies of everything it needs and posts its answer to the service hub's mailbox,
// which it holds for as long as it runs, so the check (and the engine around it) may go away while
// a request runs: the check's destructor tells its workers to stop, which they do at once, an
// answer already posted is dropped, and nothing they do afterwards touches the check. Only http and
// https addresses are fetched, redirects included; anything else fails at the next delivery with a
// log line and never leaves the machine. An empty address (none configured) makes no request and
// answers "online" at the next delivery, as a device with a network would.
//
// Each request runs under the mailbox's Expect token (named "connectivity check of <url>"), so a
// script can wait for its answer (ScenarioRunner's `await`).
#include <chrono>
#include <memory>
#include <string>

#include "platform/services/ConnectivityCheck.h"

namespace platform {

class ServiceMailbox;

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
      std::shared_ptr<ServiceMailbox> mailbox,
      ConnectivityOptions options = ConnectivityOptions::FromEnvironment());
  ~CurlConnectivityCheck() override;
  CurlConnectivityCheck(const CurlConnectivityCheck&) = delete;
  CurlConnectivityCheck& operator=(const CurlConnectivityCheck&) = delete;

  const ConnectivityOptions& options() const { return options_; }

  ConnectivityRequestPtr Start(const std::string& url) override;

  // Workers of every check in the process that have not ended yet.
  static int RunningWorkers();
  // Waits until no worker runs, at most `timeout`; true when none is left. The app calls it just
  // before it exits so no transfer is cut off halfway through the TLS library's own shutdown.
  static bool WaitForWorkers(std::chrono::milliseconds timeout);

  struct Share;  // between the check and its workers: whether to stop, and what to wake

 private:
  // Answers `request` at the next delivery without a request; an empty error means "online".
  void AnswerLater(const ConnectivityRequestPtr& request, std::string error);

  ConnectivityOptions options_;
  std::shared_ptr<ServiceMailbox> mailbox_;
  std::shared_ptr<Share> share_;
};

}  // namespace platform
