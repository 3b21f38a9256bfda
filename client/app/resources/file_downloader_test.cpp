// The download queue against a small responder of its own on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "client/app/app_prefs.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Answers each connection by its path ("/Android/<name>"): the bytes, then
// the connection is held open for a while before it closes.
class Responder {
public:
  struct Reply {
    std::string Bytes;
    std::chrono::milliseconds HoldOpen{0};
  };
  explicit Responder(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Responder() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const auto n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      const auto start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      const auto it = replies_.find(path);
      const Reply reply =
          it == replies_.end() ? Reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"} : it->second;
      ::send(fd, reply.Bytes.data(), reply.Bytes.size(), MSG_NOSIGNAL);
      const auto until = std::chrono::steady_clock::now() + reply.HoldOpen;
      while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
      ::close(fd);
    }
  }
  std::map<std::string, Reply> replies_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class FileDownloaderThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    root = fs::temp_directory_path() /
           ("dudod-fd-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root);
    prefs = std::make_unique<Engine::Preferences>(root / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
    PathConfig::Configure(root / "data", Engine::RuntimePlatform::Headless);
    FileDownloader::Settings().StallTimeout = 1000ms;
  }
  void TearDown() override {
    FileDownloader::StopAndClearTask();
    FileDownloader::Settings() = Engine::HttpSettings{};
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(root);
  }
  void Serve(const Responder& host) { AppPrefs::ResoureUrl(host.Base()); }
  // Frames until the queue is idle; the deadline only guards against a hang.
  static void RunFrames() {
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(FileDownloader::IsDownloading());
  }
  fs::path Download() const { return root / "data" / "Download"; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> DownloadFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(Download()))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), Download()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path root;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(FileDownloaderThreads, OneAtATimeInOrderAndAHandlersTaskWaits) {
  Responder host({{"/Android/a.bytes", {Ok("A")}},
                  {"/Android/b.bytes", {Ok("B")}},
                  {"/Android/c.bytes", {Ok("C")}},
                  {"/Android/Version/VersionNum.xml", {Ok("<r/>")}}});
  Serve(host);
  std::vector<std::string> order;
  int finished = 0;
  FileDownloader::AddFinishAll([&] { ++finished; });
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.0f);
  const auto record = [&](DownloadTask& t) {
    order.push_back(*t.Name);
    EXPECT_TRUE(FileDownloader::IsDownloading());
    t.www.reset();
  };
  FileDownloader::AddDownloadAndSaveTask("a.bytes", [&](DownloadTask& t) {
    record(t);
    // Added while "a" is current: it waits behind "b".
    FileDownloader::AddDownloadAndSaveTask("c.bytes", record, nullptr);
  }, nullptr);
  FileDownloader::AddDownloadAndSaveTask("b.bytes", record, nullptr);
  FileDownloader::AddDownloadAndSaveTask("Version/VersionNum.xml", "VersionNum.xml", record, nullptr);
  RunFrames();
  EXPECT_EQ(order, (std::vector<std::string>{"a.bytes", "b.bytes", "Version/VersionNum.xml", "c.bytes"}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(DownloadFolder(), (std::vector<std::string>{"VersionNum.xml", "a.bytes", "b.bytes", "c.bytes"}));
  EXPECT_EQ(Read(Download() / "c.bytes"), "C");
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.0f) << "the lists are emptied when the queue runs dry";

  // The finish handlers were taken out: a second run does not call them.
  FileDownloader::AddDownloadAndSaveTask("a.bytes", nullptr, nullptr);
  RunFrames();
  EXPECT_EQ(finished, 1);
}

TEST_F(FileDownloaderThreads, AFailureRunsItsHandlerOnceDropsTheQueueAndKeepsEarlierFiles) {
  Responder host({{"/Android/a.bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nnew"}},
                  {"/Android/retry.bytes", {Ok("R")}}});
  Serve(host);
  fs::create_directories(Download());
  std::ofstream(Download() / "a.bytes") << "old";
  int errors = 0, dropped = 0, retried = 0;
  FileDownloader::AddDownloadAndSaveTask("a.bytes", [&](DownloadTask&) { ADD_FAILURE() << "a cut body succeeded"; },
                                         [&](DownloadTask& t) {
                                           ++errors;
                                           EXPECT_FALSE(FileDownloader::IsDownloading());
                                           EXPECT_TRUE(t.www);
                                           // The retry starts at once.
                                           FileDownloader::AddDownloadAndSaveTask(
                                               "retry.bytes", [&](DownloadTask&) { ++retried; }, nullptr);
                                         });
  FileDownloader::AddDownloadAndSaveTask("b.bytes", [&](DownloadTask&) { ++dropped; },
                                         [&](DownloadTask&) { ++dropped; });
  RunFrames();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(dropped, 0) << "a waiting task of the failed run never runs";
  EXPECT_EQ(retried, 1);
  EXPECT_EQ(Read(Download() / "a.bytes"), "old");
  EXPECT_EQ(DownloadFolder(), (std::vector<std::string>{"a.bytes", "retry.bytes"})) << "no temporary file is left";
}

TEST_F(FileDownloaderThreads, SavePathsStayInsideTheDownloadFolder) {
  Responder host({{"/Android/x.bytes", {Ok("X")}}});
  Serve(host);
  for (const char* savePath : {"../x.bytes", "/tmp/x.bytes", "a/../../x.bytes", "a\\x.bytes"}) {
    int errors = 0;
    FileDownloader::AddDownloadAndSaveTask("x.bytes", savePath, [&](DownloadTask&) { ADD_FAILURE() << savePath; },
                                           [&](DownloadTask&) { ++errors; });
    RunFrames();
    EXPECT_EQ(errors, 1) << savePath;
  }
  EXPECT_FALSE(fs::exists(root / "data" / "x.bytes"));
  EXPECT_FALSE(fs::exists(root / "x.bytes"));
}

TEST_F(FileDownloaderThreads, TotalProgressCountsTheCurrentFraction) {
  Responder host({{"/Android/a.bytes", {Ok("A")}},
                  {"/Android/half.bytes", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n12345", 3000ms}}});
  Serve(host);
  FileDownloader::AddDownloadAndSaveTask("a.bytes", nullptr, nullptr);
  FileDownloader::AddDownloadAndSaveTask("half.bytes", nullptr, nullptr);
  FileDownloader::AddDownloadAndSaveTask("later.bytes", nullptr, nullptr);
  const auto guard = std::chrono::steady_clock::now() + 10s;
  while (FileDownloader::CurrentProgress() < 0.5f && std::chrono::steady_clock::now() < guard) {
    FileDownloader::Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(FileDownloader::TotalProgress(), 0.5f);
  FileDownloader::StopAndClearTask();
  EXPECT_FALSE(FileDownloader::IsDownloading());
}

}  // namespace
}  // namespace Vavovi
