#pragma once
// A connectivity check that never touches the network: each request answers at the next frame
// with the `online` value in force when it was started. For headless runs and tests that need the
// same answer every time.
#include <memory>
#include <string>

#include "platform/services/ConnectivityCheck.h"

namespace platform {

class ServiceMailbox;

class FixedConnectivityCheck : public ConnectivityCheck {
 public:
  FixedConnectivityCheck(std::shared_ptr<ServiceMailbox> mailbox, bool online);

  void SetOnline(bool online) { online_ = online; }
  int started() const { return started_; }
  const std::string& lastUrl() const { return lastUrl_; }

  ConnectivityRequestPtr Start(const std::string& url) override;

 private:
  std::shared_ptr<ServiceMailbox> mailbox_;
  // Answers still in the mailbox when this check is replaced are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool online_;
  int started_ = 0;
  std::string lastUrl_;
};

}  // namespace platform
