#include "platform/localservices/FixedConnectivityCheck.h"

#include "platform/services/ServiceMailbox.h"

namespace platform {

FixedConnectivityCheck::FixedConnectivityCheck(std::shared_ptr<ServiceMailbox> mailbox, bool online)
    : mailbox_(std::move(mailbox)), online_(online) {}

ConnectivityRequestPtr FixedConnectivityCheck::Start(const std::string& url) {
  auto request = std::make_shared<ConnectivityRequest>(url);
  ++started_;
  lastUrl_ = url;
  mailbox_->Post(
      [alive = std::weak_ptr<bool>(alive_), request, online = online_] {
        if (alive.expired()) return;
        if (online) {
          Finish(*request, "", 200);
        } else {
          Finish(*request, "offline");
        }
      },
      0.0f, "the connectivity check of \"" + url + "\"");
  return request;
}

}  // namespace platform
