// The boot machine's download rows against the loopback resource host:
// accepted lists and digests load the packs without a fetch; missing lists
// or a wrong digest fetch them, and a finished fetch checks the version a
// second time; the size question comes only for a size above 0 with the
// prompt flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/bootstrapper.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/resources/path_config.h"
#include "client/app/resources/resource_download_manager.h"
#include "client/app/resources/resource_version_cache.h"
#include "client/app/zozad.h"
#include "client/texts/md5_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/preferences.h"
#include "platform/engine/world.h"
#include "servers/loopback/http_resource_host.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Puts the boot through real HTTP fetches into a folder on disk, so that a download is judged by
// the files it leaves. The fixture serves a one-file update at version 2 and records actions,
// status changes and log lines, while each test prepares the local folder and then plays the
// account module's part through CheckVersionAnswered. RunDownloads has to follow before a test
// looks for fetched files. The list helpers serve both the host and the local folder, so two lists
// disagree only where a test gives them different numbers or contents.
std::string Digest(const std::string& content) {
  const std::string hex = Client::MD5Helper::ComputeMD5(content);
  std::string out;
  // Joins the hex pairs with dashes, so "0a1b2c" becomes "0a-1b-2c". The index is 0 for the first
  // pair, which therefore gets no dash in front.
  for (std::size_t i = 0; i < hex.size(); i += 2) out += (i ? "-" : "") + hex.substr(i, 2);
  return out;
}
std::string NumXml(int num) {
  return "<?xml version=\"1.0\"?><VersionNum><Item FileName=\"a.bytes\" Num=\"" + std::to_string(num) + "\"/></VersionNum>";
}
// Takes the content itself, not its digest. A caller makes a mismatch by listing one content here
// and writing another to disk.
std::string Md5Xml(const std::string& a) {
  return "<?xml version=\"1.0\"?><VersionMD5><Item FileName=\"a.bytes\" MD5=\"" + Digest(a) + "\"/></VersionMD5>";
}
// The folders are made first because an ofstream creates none and would fail silently. Binary mode
// keeps the bytes as given, so their digest holds, and the temporary stream is closed at the end
// of its statement, so the file is complete on return.
void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Keeps each dialog instead of answering it, so a test can look at the state before it presses
// OnNo or OnYes.
class YesNoDialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.BootDownloadDialogs", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { Shown.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> Shown;
};

// Answers one size whatever resource is asked for. The default of 0 means no size question, so
// only the test of that question has to set it.
class FixedSizes final : public Vessa::RootObject, public IServerResourceInfoService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.FixedSizes", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  float GetResFileSizeM(std::string_view) override { return Size; }
  float Size = 0;
};

class BootDownloadThreads : public ::testing::Test {
protected:
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    world_ = std::make_unique<Engine::World>();
    // The process id and the test's name keep the folders of parallel runs and of different tests
    // apart.
    root_ = fs::temp_directory_path() /
            ("dudod-boot-download-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    prefs_ = std::make_unique<Engine::Preferences>(root_ / "prefs.json");
    AppPrefs::SetPreferences(prefs_.get());
    PathConfig::Configure(root_ / "data", Engine::RuntimePlatform::Headless);
    host_ = std::make_unique<Servers::HttpResourceHost>(root_ / "host");
    // List and file carry the same content, so a finished fetch passes its digest check and
    // differs from the local copy only where a test wants it to.
    Write(root_ / "host" / "Android" / "Version" / "VersionNum.xml", NumXml(2));
    Write(root_ / "host" / "Android" / "Version" / "VersionMD5.xml", Md5Xml(kA));
    Write(root_ / "host" / "Android" / "a.bytes", kA);
    host_->Start();

    auto& z = Zozad::Get();
    // Zozad outlives the fixture, so values an earlier test left there are put back before the
    // boot can read them.
    z.Login_NonResMode.SetValue(false);
    z.Login_ResPrompt.SetValue(false);
    z.TargetResUrl.SetValue(Vessa::NullableString(host_->Base()));
    z.BootStatus.SetValue(BootStatusCode::None);
    dialogs_ = std::make_shared<YesNoDialogs>();
    held_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs_));
    sizes_ = std::make_shared<FixedSizes>();
    held_.push_back(Vessa::Rez::RezMapper::Global()->Provide<IServerResourceInfoService>(
        std::shared_ptr<IServerResourceInfoService>(sizes_)));
    // Captures the bare pointer, which is enough for the string literals passed below, and the
    // fixture itself, so these listeners must be disposed before it goes.
    auto count = [this](const char* name) {
      return Vessa::Callback<void()>([this, name] { fired_.push_back(name); });
    };
    held_.push_back(z.AccountCheckServerVersion.AddActionListener(count("AccountCheckServerVersion")));
    held_.push_back(z.DownloadAssetbundle.AddActionListener(count("DownloadAssetbundle")));
    held_.push_back(z.ShowSocialLoginDialog.AddActionListener(count("ShowSocialLoginDialog")));
    held_.push_back(z.AddUiResLog.AddActionListener(
        Vessa::Callback<void(const Vessa::LogMessageType&, const Vessa::NullableString&)>(
            [this](const Vessa::LogMessageType&, const Vessa::NullableString& text) {
              resLines_.push_back(text.value_or(""));
            })));
    // Added after the status was reset to None above, so that write is not among the recorded
    // ones.
    held_.push_back(z.BootStatus.Tree()->AddDataListener<BootStatusCode>(
        z.BootStatus.Path(), Vessa::Callback<void(const BootStatusCode&)>(
                                 [this](const BootStatusCode& s) { statuses_.push_back(s); })));
    boot_ = std::make_shared<Bootstrapper>();
    boot_->Attach();
  }
  // The order matters: the boot stops listening and the downloads stop while the host and the
  // folder still exist, and AppPrefs lets go of its raw pointer before the preferences are
  // destroyed.
  void TearDown() override {
    boot_->Detach();
    boot_.reset();
    FileDownloader::StopAndClearTask();
    for (const auto& h : held_) h->Dispose();
    Zozad::Get().TargetResUrl.SetValue(std::nullopt);
    Zozad::Get().Login_ResPrompt.SetValue(false);
    ResourceVersionCache::Instance().Clear();
    host_.reset();
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    world_.reset();
    fs::remove_all(root_);
  }

  // The boot up to the version check's answer.
  void CheckVersionAnswered() {
    Zozad::Get().StartBoot.Invoke();
    // Drops the states of the start, so Saw tells only of what follows the answer. The fired
    // actions stay, which is why the version check of the start is part of later counts.
    statuses_.clear();
    Zozad::Get().OnCheckVersionOK.Invoke();
  }
  // The 30 second limit turns a stuck download into failed expectations instead of a hang. With
  // nothing under way it returns at once.
  static void RunDownloads() {
    const auto guard = std::chrono::steady_clock::now() + 30s;
    while (FileDownloader::IsDownloading() && std::chrono::steady_clock::now() < guard) {
      FileDownloader::Poll();
      std::this_thread::sleep_for(1ms);
    }
  }
  fs::path Download() const { return root_ / "data" / "Download"; }
  // The lists of an update, version `num`, listing the digest of `listed`,
  // with `a` on disk.
  void AcceptUpdate(const std::string& a, int num, const std::string& listed) {
    Write(Download() / "Version" / "VersionNum.xml", NumXml(num));
    Write(Download() / "Version" / "VersionMD5.xml", Md5Xml(listed));
    Write(Download() / "a.bytes", a);
    // Lists already read could hide the files just written, so the cache is emptied and the next
    // check goes to the disk.
    ResourceVersionCache::Instance().Clear();
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(fired_.begin(), fired_.end(), name)); }
  bool Saw(BootStatusCode s) const { return std::find(statuses_.begin(), statuses_.end(), s) != statuses_.end(); }
  // Compares with what the key reads as now, so the count does not depend on the language or on
  // the text being loaded.
  int CheckStartLines() const {
    const std::string line = Client::TextHelper::GetText("ClientText.Boot_CheckVersion_Start");
    return static_cast<int>(std::count(resLines_.begin(), resLines_.end(), line));
  }

  const std::string kA = "new a";
  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Engine::World> world_;
  fs::path root_;
  std::unique_ptr<Engine::Preferences> prefs_;
  std::unique_ptr<Servers::HttpResourceHost> host_;
  std::shared_ptr<YesNoDialogs> dialogs_;
  std::shared_ptr<FixedSizes> sizes_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  std::vector<std::string> fired_;
  std::vector<std::string> resLines_;
  std::vector<BootStatusCode> statuses_;
  std::shared_ptr<Bootstrapper> boot_;
};

TEST_F(BootDownloadThreads, AcceptedListsAndDigestsLoadThePacksWithoutAFetch) {
  AcceptUpdate(kA, 2, kA);
  CheckVersionAnswered();
  EXPECT_EQ(Count("DownloadAssetbundle"), 1);
  EXPECT_TRUE(Saw(BootStatusCode::DownloadAssetBundle));
  EXPECT_FALSE(Saw(BootStatusCode::DownloadVersionInfo));
  EXPECT_FALSE(FileDownloader::IsDownloading());
}

TEST_F(BootDownloadThreads, MissingListsOrAWrongDigestFetchThenCheckTheVersionAgain) {
  // The second case lists the digest of "old a" while the disk holds another content, so its lists
  // are present but its file fails the check.
  const struct {
    const char* What;
    bool Accepted;
    std::string File;
  } cases[] = {
      {"no lists", false, ""},
      {"an older update whose file fails its digest", true, "a file changed on disk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    fired_.clear();
    resLines_.clear();
    fs::remove_all(Download());
    if (c.Accepted) AcceptUpdate(c.File, 1, "old a");
    // Needed for the case without lists too, since AcceptUpdate, which also clears the cache, is
    // skipped there.
    ResourceVersionCache::Instance().Clear();
    CheckVersionAnswered();
    EXPECT_EQ(Count("DownloadAssetbundle"), 0) << "no pack is loaded from what does not check";
    EXPECT_TRUE(Saw(BootStatusCode::DownloadVersionInfo));
    EXPECT_FALSE(AppPrefs::DownloadFinished());
    RunDownloads();
    EXPECT_TRUE(AppPrefs::DownloadFinished());
    std::ifstream in(Download() / "a.bytes", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kA);
    // The start, then the second check after the fetch.
    EXPECT_EQ(Count("AccountCheckServerVersion"), 2);
    EXPECT_EQ(CheckStartLines(), 2);
    // Nobody answers the second check here, so the boot rests in the state that check set.
    EXPECT_EQ(statuses_.back(), BootStatusCode::RequestingUrl);
  }
}

TEST_F(BootDownloadThreads, TheSizeQuestionComesOnlyForASizeWithThePromptFlag) {
  // The asking case must stay last: the presses after the loop use its dialog and its recorded
  // actions.
  const struct {
    float Size;
    bool Prompt;
    bool Asks;
  } cases[] = {
      {0.0f, true, false},
      {2.5f, false, false},
      {2.5f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + (c.Prompt ? " with the flag" : " without the flag"));
    fired_.clear();
    dialogs_->Shown.clear();
    fs::remove_all(Download());
    ResourceVersionCache::Instance().Clear();
    sizes_->Size = c.Size;
    Zozad::Get().Login_ResPrompt.SetValue(c.Prompt);
    CheckVersionAnswered();
    RunDownloads();
    ASSERT_EQ(dialogs_->Shown.size(), c.Asks ? 1u : 0u);
    // Two is the check of the start plus the one after the fetch; one means the boot still waits
    // at the question.
    EXPECT_EQ(Count("AccountCheckServerVersion"), c.Asks ? 1 : 2) << "asked: nothing is fetched until the answer";
  }
  // "No" offers the login choices and fetches nothing; "Yes" fetches.
  auto asked = dialogs_->Shown.at(0);
  asked->OnNo();
  EXPECT_EQ(Count("ShowSocialLoginDialog"), 1);
  // Gives a fetch wrongly begun by "No" the time to finish, so the missing file below really shows
  // that none was started.
  RunDownloads();
  EXPECT_FALSE(fs::exists(Download() / "a.bytes"));
  asked->OnYes();
  RunDownloads();
  EXPECT_TRUE(fs::exists(Download() / "a.bytes"));
  // The list was last cleared at the start of the asking case: one check from that start and one
  // after this fetch make 2.
  EXPECT_EQ(Count("AccountCheckServerVersion"), 2);
}

}  // namespace
}  // namespace Vavovi
