/*
 * Runs one GET on a curl multi handle that holds a single easy handle, so that a transfer can
 * advance a little on each Poll. The constructor sets all options and starts nothing on the
 * network itself. Poll drives curl, which calls OnData for the body and the debug hook for its
 * info texts, and then judges the result. Every outcome goes through Finish, which drops the curl
 * handles; after that only the stored answer may be used.
 */
#include "platform/engine/http/http_request.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace Engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl takes this time-out in whole seconds, so it is rounded up: 1500 ms becomes 2. The floor of
// 1 matters because 0 would turn the stall check off.
long Seconds(std::chrono::milliseconds ms) {
  const auto s = std::chrono::ceil<std::chrono::seconds>(ms).count();
  return s < 1 ? 1 : static_cast<long>(s);
}

}  // namespace

struct HttpRequest::Curl {
  CURLM* Multi = nullptr;
  CURL* Easy = nullptr;
  // More bytes came after the announced length: the body is not what the
  // server said it sent.
  bool Excess = false;
  // The easy handle must leave the multi handle before either is cleaned up. The null tests cover
  // a constructor that got only one of them.
  ~Curl() {
    if (Multi && Easy) curl_multi_remove_handle(Multi, Easy);
    if (Easy) curl_easy_cleanup(Easy);
    if (Multi) curl_multi_cleanup(Multi);
  }
};

HttpRequest::HttpRequest(std::string url, HttpSettings settings)
    : url_(std::move(url)), settings_(settings), curl_(std::make_unique<Curl>()) {
  GlobalInit();
  curl_->Multi = curl_multi_init();
  curl_->Easy = curl_easy_init();
  if (!curl_->Multi || !curl_->Easy) {
    Finish("the HTTP client could not start");
    return;
  }
  CURL* e = curl_->Easy;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.ConnectTimeout.count()));
  // No byte for the stall time-out ends the transfer.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, Seconds(settings_.StallTimeout));
  // This refuses a body by its announced length. A chunked body announces none, so OnData counts
  // the bytes as well.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.MaxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  // Bytes past the announced length are only ever reported as an info text;
  // the debug hook is the one place that sees them. Nothing is printed.
  curl_debug_callback onDebug = [](CURL*, curl_infotype type, char* text, std::size_t size, void* curl) -> int {
    static constexpr char kExcess[] = "Excess found";
    constexpr std::size_t kExcessLength = sizeof(kExcess) - 1;
    if (type == CURLINFO_TEXT && size >= kExcessLength && std::memcmp(text, kExcess, kExcessLength) == 0)
      static_cast<Curl*>(curl)->Excess = true;
    return 0;
  };
  curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, onDebug);
  curl_easy_setopt(e, CURLOPT_DEBUGDATA, curl_.get());
  // Curl calls the debug hook only in verbose mode.
  curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
  if (curl_multi_add_handle(curl_->Multi, e) != CURLM_OK) Finish("the HTTP client could not start");
}

HttpRequest::~HttpRequest() = default;

// Static because curl calls it through a plain function pointer, with the request passed as self.
// A body of exactly MaxBodyBytes is accepted; a chunk that would go past it is dropped whole.
std::size_t HttpRequest::OnData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  const std::size_t n = size * count;
  if (request->body_.size() + n > request->settings_.MaxBodyBytes) {
    request->tooLarge_ = true;
    return 0;  // aborts the transfer
  }
  request->body_.insert(request->body_.end(), data, data + n);
  return n;
}

bool HttpRequest::Poll() {
  if (done_) return true;
  int running = 0;
  if (curl_multi_perform(curl_->Multi, &running) != CURLM_OK) {
    Finish("the HTTP client failed");
    return true;
  }
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(curl_->Multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The result is copied first because Finish frees the handles, and the message with them. For
    // the same reason the function returns after one finished transfer instead of reading the
    // queue again.
    const CURLcode code = msg->data.result;
    curl_easy_getinfo(curl_->Easy, CURLINFO_RESPONSE_CODE, &status_);
    // Tested before the general error, since an abort by OnData reaches curl as a mere write
    // error.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
      Finish("the body is larger than allowed");
    } else if (code != CURLE_OK) {
      Finish(curl_easy_strerror(code));
    } else if (status_ < 200 || status_ > 299) {
      Finish("HTTP status " + std::to_string(status_));
    } else {
      // Stays negative when no length was announced, which skips the comparison. With 3 announced
      // and 5 sent, curl delivers only 3 bytes and the sizes agree, so only Excess reveals it.
      curl_off_t announced = -1;
      curl_easy_getinfo(curl_->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      if (curl_->Excess || (announced >= 0 && static_cast<std::uint64_t>(announced) != body_.size()))
        Finish("the body's length differs from the announced length");
      else
        Finish({});
    }
    return true;
  }
  return done_;
}

// An empty error means success and keeps the body; any other text discards what had arrived.
void HttpRequest::Finish(std::string error) {
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  done_ = true;
  // The connection is released at once; the answer stays readable.
  curl_.reset();
}

float HttpRequest::Progress() const {
  if (done_) return error_.empty() ? 1.0f : 0.0f;
  curl_off_t total = 0;
  if (!curl_ || !curl_->Easy) return 0.0f;
  curl_easy_getinfo(curl_->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
  if (total <= 0) return 0.0f;
  const float p = static_cast<float>(body_.size()) / static_cast<float>(total);
  return p < 0 ? 0 : (p > 1 ? 1 : p);
}

}  // namespace Engine
