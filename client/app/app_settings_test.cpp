// The kept settings and the operator settings: defaults, the integer form
// of switches, the credentials file of the login digest, and the services
// the client vocabulary resolves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "client/app/app_prefs.h"
#include "client/app/data_service.h"
#include "client/app/op_settings.h"
#include "client/texts/app_services.h"
#include "client/texts/file_helper.h"
#include "client/app/zozad.h"
#include "framework/data/data_storage.h"
#include "model/config/social_config.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

// AppPrefs is reached through static calls and works on whichever Preferences object it was last
// handed. The fixture owns that object and gives each test a folder of its own, so no test reads
// what another one stored.
class AppPrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The test's name keeps tests apart within a run, and the process id keeps apart runs that go
    // on at the same time.
    folder = fs::temp_directory_path() /
             ("dudod-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    // A run that broke off before TearDown may have left a folder under a process id that is now
    // in use again; its prefs.json would spoil the checks of defaults.
    fs::remove_all(folder);
    fs::create_directories(folder);
    prefs = std::make_unique<Engine::Preferences>(folder / "prefs.json");
    AppPrefs::SetPreferences(prefs.get());
  }
  void TearDown() override {
    // Has to come before prefs is destroyed with the fixture, as AppPrefs was handed only the raw
    // pointer.
    AppPrefs::SetPreferences(nullptr);
    fs::remove_all(folder);
  }
  // Reads the file from disk instead of asking prefs, so a value is found under whatever key it
  // was written.
  std::string PrefsFileText() const {
    std::ifstream in(folder / "prefs.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string AllLogs() const {
    std::string out;
    for (const auto& entry : device->Logs()) out += entry.Message.Get<std::string>() + "\n";
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  fs::path folder;
  std::unique_ptr<Engine::Preferences> prefs;
};

TEST_F(AppPrefsTest, FreshInstallationDefaults) {
  EXPECT_FALSE(AppPrefs::DownloadFinished());
  EXPECT_TRUE(AppPrefs::EnableSound());
  EXPECT_TRUE(AppPrefs::EnableBGM());
  EXPECT_FALSE(AppPrefs::EnableMSC());
  EXPECT_EQ(AppPrefs::UserId(), "");
  EXPECT_EQ(AppPrefs::MD5(), "");
  EXPECT_EQ(AppPrefs::ResoureUrl(), "");
}

TEST_F(AppPrefsTest, SwitchesAreIntegersAndOnlyOneReadsTrue) {
  AppPrefs::EnableMSC(true);
  EXPECT_EQ(prefs->GetInt("MSC"), 1);
  EXPECT_TRUE(AppPrefs::EnableMSC());
  AppPrefs::EnableSound(false);
  // The fallback 9 tells a stored 0 from a missing key, which would read as 9.
  EXPECT_EQ(prefs->GetInt("Sound", 9), 0);
  EXPECT_FALSE(AppPrefs::EnableSound());
  // Written past AppPrefs, whose setters gave 1 and 0 above. A getter that tested for non-zero
  // would read this 2 as true.
  prefs->SetInt("Sound", 2);
  EXPECT_FALSE(AppPrefs::EnableSound()) << "a stored 2 reads false";
  AppPrefs::DownloadFinished(true);
  EXPECT_TRUE(AppPrefs::DownloadFinished());
  AppPrefs::UserId(std::string("player"));
  AppPrefs::ResoureUrl(std::nullopt);
  EXPECT_EQ(prefs->GetString("userId"), "player");
  EXPECT_EQ(AppPrefs::ResoureUrl(), "");
}

TEST_F(AppPrefsTest, TheDigestLivesInAnOwnerOnlyFileNeverInThePreferences) {
  AppPrefs::MD5(std::string("D1G3ST"));
  EXPECT_EQ(AppPrefs::MD5(), "D1G3ST");
  EXPECT_FALSE(prefs->HasKey("MD5"));
  EXPECT_EQ(PrefsFileText().find("D1G3ST"), std::string::npos);
  const auto perms = fs::status(AppPrefs::CredentialsFile()).permissions();
  // The mask drops the owner's bits: mode 0600 leaves 0, while 0640 would leave 0040 and fail.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  AppPrefs::MD5(std::nullopt);
  EXPECT_EQ(AppPrefs::MD5(), "") << "null reads back as empty";
  EXPECT_EQ(AllLogs().find("D1G3ST"), std::string::npos);
}

TEST_F(AppPrefsTest, ACredentialsFileOthersMayReadIsRefusedWithoutPrintingIt) {
  AppPrefs::MD5(std::string("S3CRET"));
  // Makes the mode 0604: a single read bit for others is enough for the refusal.
  fs::permissions(AppPrefs::CredentialsFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_EQ(AppPrefs::MD5(), "");
  const std::string logs = AllLogs();
  // The refusal has to show in the log, yet the digest must not be part of the line.
  EXPECT_NE(logs.find("credentials"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("S3CRET"), std::string::npos);
  // A new digest narrows the file again.
  AppPrefs::MD5(std::string("N3W"));
  EXPECT_EQ(AppPrefs::MD5(), "N3W");
}

// What cannot be the server's digest at the credentials file's place (a
// folder or a link to one, bytes that are no text, a file grown past any
// digest's size) reads as not set, is left as it is, and the one log line
// says what is wrong with it without printing it.
TEST_F(AppPrefsTest, ACredentialsFileThatHoldsNoDigestIsRefusedAndLeftAsItIs) {
  const fs::path file = AppPrefs::CredentialsFile();
  // The length is passed because the text begins with a zero byte; built from the pointer alone,
  // the string would be empty.
  const std::string noText("\x00\xff\xfe\"\\\n\xe4\xb8", 9);  // the end of a character cut off
  const std::string tooLarge(AppPrefs::MaxCredentialsBytes + 1, 'a');
  // The stream is a temporary that closes at the end of its statement, so the bytes are written
  // before the mode is set. Narrowing the mode matters: under a common umask others could read the
  // file, and it would be refused for that instead of for its content.
  const auto write = [&](const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  };
  // Kept also chooses the check at the end of the loop: empty means the case made a folder or a
  // link to one, so there are no bytes to compare.
  const struct {
    const char* Name;
    std::function<void()> Make;
    const char* Line;
    std::string Kept;  // the file's bytes afterwards (a file cases)
  } cases[] = {
      {"no text", [&] { write(noText); }, "refused the credentials file, which holds no text", noText},
      {"a byte past the bound", [&] { write(tooLarge); }, "refused the credentials file, which is larger than 64 KiB",
       tooLarge},
      {"a folder", [&] { fs::create_directories(file); }, "refused the credentials file, which is no plain file", ""},
      {"a link to a folder",
       [&] {
         // The link's target must exist, since is_directory below follows the link and would
         // answer false for a dangling one.
         fs::create_directories(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", file);
       },
       "refused the credentials file, which is no plain file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(file);
    c.Make();
    // Drops whatever the set-up logged, so the count of one below belongs to the single read that
    // follows.
    device->ClearLogs();
    EXPECT_EQ(AppPrefs::MD5(), "");
    ASSERT_EQ(device->Logs().size(), 1u) << AllLogs();
    EXPECT_NE(AllLogs().find(c.Line), std::string::npos) << AllLogs();
    // The wording for a wrong mode would show that the case was refused for another reason than
    // the one it sets up.
    EXPECT_EQ(AllLogs().find("others may read"), std::string::npos) << AllLogs();
    if (!c.Kept.empty()) {
      EXPECT_EQ(ReadAll(file), c.Kept) << "left in place";
    } else {
      EXPECT_TRUE(fs::is_directory(file));
    }
  }
  // A file of the bound's size is still read whole.
  fs::remove_all(file);
  // Together with the case of one byte more, this fixes the bound as inclusive.
  const std::string atTheBound(AppPrefs::MaxCredentialsBytes, 'b');
  write(atTheBound);
  EXPECT_EQ(AppPrefs::MD5(), atTheBound);
}

TEST(OpSettings, ConstantsLoginModeAndSwitches) {
  Vessa::Testing::ManualDevice::Install();
  EXPECT_EQ(OpSettings::Version, "1.02");
  EXPECT_EQ(OpSettings::OpCode, "mob");
  EXPECT_EQ(OpSettings::GetLoginMode(), LoginMode::MobShare);
  EXPECT_EQ(static_cast<int>(LoginMode::MobShare), 8);
  OpSettings::SetLoginMode(LoginMode::MachineCode);
  EXPECT_EQ(OpSettings::GetLoginMode(), LoginMode::MachineCode);
  // The mode is static state, so it is put back for whatever runs later in this process.
  OpSettings::SetLoginMode(OpSettings::DefaultLoginMode);

  Model::SocialConfig::SetDefault(nullptr);
  Vessa::DataStorage::Clear(true);
  EXPECT_FALSE(OpSettings::AdsEnabled()) << "false before data";
  EXPECT_FALSE(OpSettings::InAppPurchaseEnabled());
  auto config = std::make_shared<Model::SocialConfig>();
  config->Platform = Model::AdsPlatforms::IronSource;
  config->InAppPurchaseEnabled = true;
  Model::SocialConfig::SetDefault(config);
  // The returned object stands for the registration; disposing of it below takes the service away
  // again.
  const auto registration = RegisterOperatorSettings();
  const auto service = Client::FindOperatorSettings();
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->AdsEnabled());
  EXPECT_TRUE(service->InAppPurchaseEnabled());
  // Changes the object already set as default, without a second SetDefault: an answer kept from
  // the first call would still be true.
  config->Platform = Model::AdsPlatforms::None;
  EXPECT_FALSE(service->AdsEnabled()) << "read at every call";
  registration->Dispose();
  EXPECT_EQ(Client::FindOperatorSettings(), nullptr);
  Model::SocialConfig::SetDefault(nullptr);
}

// The file helper's log lines go to the global entry of that path and kind.
TEST(AppServices, TheFileHelpersLogEntryIsZozads) {
  // The entry's argument types are checked when compiling and its path when running, as both must
  // agree for a line to arrive.
  static_assert(std::is_same_v<decltype(Zozad::Get().AddUiResLog),
                               Vessa::Rez::RezAction<Vessa::LogMessageType, Vessa::NullableString>>);
  EXPECT_EQ(Zozad::Get().AddUiResLog.Path().ToString(), Client::FileHelper::ResLogPath);
}

}  // namespace
}  // namespace Vavovi
