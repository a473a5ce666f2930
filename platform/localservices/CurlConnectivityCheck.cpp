#include "platform/localservices/CurlConnectivityCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "platform/localservices/CurlLibrary.h"
#include "platform/services/ServiceMailbox.h"
#include "platform/services/UrlRules.h"

namespace platform {

struct CurlConnectivityCheck::Share {
  std::mutex mutex;
  bool cancelled = false;         // the check is gone: stop, and let no answer through
  std::vector<CURLM*> transfers;  // running ones, so cancelling can wake them

  bool Cancelled() {
    std::lock_guard lock(mutex);
    return cancelled;
  }
};

namespace {

// Counts workers across every check. Never destroyed: a worker may still be finishing while the
// process runs its static destructors.
struct WorkerCount {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
};

WorkerCount& Workers() {
  static auto* workers = new WorkerCount;
  return *workers;
}

void WorkerEnded() {
  WorkerCount& w = Workers();
  {
    std::lock_guard lock(w.mutex);
    --w.running;
  }
  w.changed.notify_all();
}

// The network library once it has started; null when it cannot.
const CurlLibrary* Network() {
  // curl_global_init is not safe to race with other curl calls: once, from the main thread,
  // before the first worker exists (at the first check: most runs never ask, and it is not free).
  // Never cleaned up, as a worker may outlive everything else.
  static const CurlLibrary* const ready = []() -> const CurlLibrary* {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return nullptr;
    const CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      engine::Log::Error("connectivity: the network library did not start ({}); every check fails",
                         curl->easy_strerror(code));
      return nullptr;
    }
    return curl;
  }();
  return ready;
}

long Milliseconds(float seconds) {
  // 0 would mean "no limit" to curl.
  return std::max(1L, static_cast<long>(seconds * 1000.0f));
}

// The body is not needed: once its first bytes arrive the address has answered.
size_t StopAtBody(char*, size_t, size_t, void* stopped) {
  *static_cast<bool*>(stopped) = true;
  return 0;
}

struct Transfer {
  CURLcode result = CURLE_OK;
  bool cancelled = false;
};

// Runs the multi loop so that cancelling (curl_multi_wakeup) ends a wait at once.
Transfer RunTransfer(CurlConnectivityCheck::Share& box, CURLM* multi) {
  const CurlLibrary& curl = *Network();
  Transfer t;
  {
    std::lock_guard lock(box.mutex);
    if (box.cancelled) {
      t.cancelled = true;
      return t;
    }
    box.transfers.push_back(multi);
  }
  for (;;) {
    int running = 0;
    curl.multi_perform(multi, &running);
    int queued = 0;
    bool done = false;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        t.result = msg->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;
    {
      std::lock_guard lock(box.mutex);
      if (box.cancelled) {
        t.cancelled = true;
        break;
      }
    }
    curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::lock_guard lock(box.mutex);
  box.transfers.erase(std::find(box.transfers.begin(), box.transfers.end(), multi));
  return t;
}

void SetOptions(CURL* easy, const std::string& url, const ConnectivityOptions& options,
                bool* stoppedAtBody, char* errorText) {
  const CurlLibrary& curl = *Network();
  curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
#if LIBCURL_VERSION_NUM >= 0x075500
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &StopAtBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, stoppedAtBody);
  curl.easy_setopt(easy, CURLOPT_USERAGENT, "Lanesplit connectivity check");
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

// Hands the outcome (an empty error for success, and the HTTP status) to the main thread.
using Answer = std::function<void(std::string error, long status)>;

// The worker's whole life. Everything it uses is its own or shared with the check.
void Fetch(std::shared_ptr<CurlConnectivityCheck::Share> box, std::string url,
           ConnectivityOptions options, Answer answer) {
  // Started only once the library is up (Start).
  const CurlLibrary& curl = *Network();
  std::string error;
  long status = 0;
  bool cancelled = false;
  CURL* easy = curl.easy_init();
  CURLM* multi = curl.multi_init();
  if (!easy || !multi) {
    error = "could not start a transfer";
  } else {
    bool stoppedAtBody = false;
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(easy, url, options, &stoppedAtBody, errorText);
    curl.multi_add_handle(multi, easy);
    const Transfer t = RunTransfer(*box, multi);
    cancelled = t.cancelled;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool answered = t.result == CURLE_OK || (t.result == CURLE_WRITE_ERROR && stoppedAtBody);
    if (!answered) {
      error = errorText[0] ? errorText : curl.easy_strerror(t.result);
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    curl.multi_remove_handle(multi, easy);
  }
  if (easy) curl.easy_cleanup(easy);
  if (multi) curl.multi_cleanup(multi);
  if (!cancelled && !box->Cancelled()) answer(std::move(error), status);
  // Before saying we are done: these may be the last things keeping the mailbox and the share.
  answer = nullptr;
  box.reset();
  WorkerEnded();
}

}  // namespace

// How a script waiting for answers names a check.
std::string Awaiting(const std::string& url) {
  return url.empty() ? "the connectivity check (no address configured)"
                     : fmt::format("the connectivity check of {:?}", url);
}

ConnectivityOptions ConnectivityOptions::FromEnvironment() {
  ConnectivityOptions options;
  const char* offline = std::getenv("LANESPLIT_OFFLINE");
  options.forceOffline = offline && *offline && std::string(offline) != "0";
  return options;
}

CurlConnectivityCheck::CurlConnectivityCheck(std::shared_ptr<ServiceMailbox> mailbox,
                                             ConnectivityOptions options)
    : options_(options), mailbox_(std::move(mailbox)), share_(std::make_shared<Share>()) {}

CurlConnectivityCheck::~CurlConnectivityCheck() {
  std::lock_guard lock(share_->mutex);
  share_->cancelled = true;
  // Transfers run only once the library is up.
  for (CURLM* multi : share_->transfers) Network()->multi_wakeup(multi);
}

ConnectivityRequestPtr CurlConnectivityCheck::Start(const std::string& url) {
  auto request = std::make_shared<ConnectivityRequest>(url);
  std::string why;
  if (options_.forceOffline) {
    engine::Log::Info("connectivity: offline by setting, {:?} not checked", url);
    AnswerLater(request, "offline");
    return request;
  }
  if (url.empty()) {
    // A shipped game must not call a placeholder host: with nothing configured the check answers
    // as a device with a network would, through the same delivery as a real answer.
    engine::Log::Info(
        "connectivity: no check address is configured; answering online without "
        "a request");
    AnswerLater(request, "");
    return request;
  }
  if (!IsWebUrl(url, &why)) {
    engine::Log::Warn("connectivity: not checking {:?}: {}", url, why);
    AnswerLater(request, "not an http or https address: " + why);
    return request;
  }
  if (!Network()) {
    AnswerLater(request, "the network library did not start");
    return request;
  }
  // The worker keeps only a weak hold on the request: an answer nobody waits for is dropped.
  // The token says an answer is on its way until the answer has been handed over (or dropped).
  Answer answer = [mailbox = mailbox_, share = share_, weak = std::weak_ptr(request),
                   awaited = mailbox_->Expect(Awaiting(url))](std::string error,
                                                              long status) mutable {
    // The token moves on with the answer: once it is handed over nothing of it is left here.
    mailbox->PostFromWorker(
        [share, weak, awaited = std::move(awaited), error = std::move(error), status]() mutable {
          const ConnectivityRequestPtr waiting = weak.lock();
          if (!waiting || share->Cancelled()) return;
          if (error.empty()) {
            engine::Log::Info("connectivity: {:?} answered (HTTP {})", waiting->url(), status);
          } else {
            engine::Log::Info("connectivity: {:?} failed: {}", waiting->url(), error);
          }
          Finish(*waiting, std::move(error), status);
        });
  };
  {
    std::lock_guard lock(Workers().mutex);
    ++Workers().running;
  }
  try {
    std::thread(Fetch, share_, url, options_, std::move(answer)).detach();
  } catch (const std::exception& e) {
    WorkerEnded();
    engine::Log::Error("connectivity: could not start a worker for {:?}: {}", url, e.what());
    AnswerLater(request, "could not start a worker");
  }
  return request;
}

void CurlConnectivityCheck::AnswerLater(const ConnectivityRequestPtr& request, std::string error) {
  mailbox_->Post(
      [share = share_, request, error = std::move(error)]() mutable {
        if (!share->Cancelled()) Finish(*request, std::move(error));
      },
      0.0f, Awaiting(request->url()));
}

int CurlConnectivityCheck::RunningWorkers() {
  std::lock_guard lock(Workers().mutex);
  return Workers().running;
}

bool CurlConnectivityCheck::WaitForWorkers(std::chrono::milliseconds timeout) {
  WorkerCount& w = Workers();
  std::unique_lock lock(w.mutex);
  return w.changed.wait_for(lock, timeout, [&w] { return w.running == 0; });
}

}  // namespace platform
