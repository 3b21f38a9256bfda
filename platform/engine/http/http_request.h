#pragma once
// One HTTP GET, driven by Poll once per rendered frame and never blocking
// a frame. Only http and https are fetched, redirects are not followed, and
// every wait is bounded: the connection must be made within ConnectTimeout
// and the transfer fails when no byte arrives for StallTimeout. A status
// other than 2xx, a body larger than MaxBodyBytes and a body whose length
// contradicts the announced length all fail.
//
// Main thread only. Destroying a request under way cancels it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct HttpSettings {
  std::chrono::milliseconds ConnectTimeout{5000};
  std::chrono::milliseconds StallTimeout{15000};
  std::uint64_t MaxBodyBytes = 256ull * 1024 * 1024;
};

class HttpRequest {
public:
  HttpRequest(std::string url, HttpSettings settings = {});
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Advances the transfer without waiting; true once it is done.
  bool Poll();
  bool IsDone() const { return done_; }
  // Empty while running and after a success; the reason after a failure.
  const std::string& Error() const { return error_; }
  const std::string& Url() const { return url_; }
  long Status() const { return status_; }
  // The body received so far (all of it after a success).
  const std::vector<std::uint8_t>& Bytes() const { return body_; }
  std::string Text() const { return std::string(body_.begin(), body_.end()); }
  // 0 to 1; 0 while the length is not known.
  float Progress() const;

private:
  struct Curl;
  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
  void Finish(std::string error);

  std::string url_;
  HttpSettings settings_;
  std::unique_ptr<Curl> curl_;
  std::vector<std::uint8_t> body_;
  bool tooLarge_ = false;
  bool done_ = false;
  long status_ = 0;
  std::string error_;
};

}  // namespace Engine
