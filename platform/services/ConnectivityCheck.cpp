#include "platform/services/ConnectivityCheck.h"

namespace services {

ConnectivityRequestPtr FixedConnectivityCheck::Start(const std::string& url) {
  auto request = std::make_shared<ConnectivityRequest>(url);
  ++started_;
  lastUrl_ = url;
  waiting_.emplace_back(request, online_);
  return request;
}

void FixedConnectivityCheck::Deliver() {
  // Whatever a completed request's waiter starts in response waits for the next delivery.
  auto due = std::move(waiting_);
  waiting_.clear();
  for (auto& [request, online] : due) {
    if (online) {
      Finish(*request, "", 200);
    } else {
      Finish(*request, "offline");
    }
  }
}

}  // namespace services
