// The settings reader: every field's form, the faults that refuse a file,
// and that no refusal ever shows a value from the file.
#include "client/app/client_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/engine/development_settings.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;

// Each value has exactly the length its field demands, 32, 16 and 24 letters and digits, so a test
// that expects a fault has to break the form on purpose.
constexpr const char* kKey = "K3yK3yK3yK3yK3yK3yK3yK3yK3yK3y00";
constexpr const char* kIv = "Iv00Iv00Iv00Iv00";
constexpr const char* kSalt = "SaltSaltSaltSaltSaltSalt";

// A settings text that carries four secrets: AesKey, AesIv, PurchaseSalt and OpToken. OpUserId and
// OpUserName are left out, so the tests can also see that a record given in part keeps its
// defaults.
std::string FullText() {
  return std::string(R"({"LoginAddress": "10.1.2.3", "LoginPort": 2011, "AesKey": ")") + kKey + R"(", "AesIv": ")" +
         kIv + R"(", "PurchaseSalt": ")" + kSalt +
         R"(", "ChannelPartnerTest": {"Operator": "0123456789ABCDEF", "OpProductCode": "FEDCBA9876543210",
             "OpToken": "abcdefghijklmn"}, "Development": true, "LoginMode": 3})";
}

// Pins the defaults themselves, so a change to one in ClientSettings or to
// OpSettings::DefaultLoginMode must be matched here. The two cipher fields must come back unset,
// not as empty strings.
TEST(ClientSettingsParse, EmptyObjectKeepsTheDefaults) {
  const auto r = ParseClientSettings("{}");
  ASSERT_TRUE(r.Settings) << r.Error;
  const ClientSettings& s = *r.Settings;
  EXPECT_EQ(s.LoginAddress, "");
  EXPECT_EQ(s.LoginPort, 2022);
  EXPECT_FALSE(s.AesKey);
  EXPECT_FALSE(s.AesIv);
  EXPECT_EQ(s.PurchaseSalt, "");
  EXPECT_EQ(s.ChannelPartnerTest.OpUserId, "123456");
  EXPECT_EQ(s.ChannelPartnerTest.OpUserName, "123456");
  EXPECT_FALSE(s.Development);
  EXPECT_TRUE(s.IsPublishingPlatform()) << "off, the build is a publishing one";
  EXPECT_EQ(s.Mode, LoginMode::MobShare);
  EXPECT_FALSE(s.HoldsSecrets());
}

TEST(ClientSettingsParse, EveryFieldIsRead) {
  const auto r = ParseClientSettings(FullText());
  ASSERT_TRUE(r.Settings) << r.Error;
  const ClientSettings& s = *r.Settings;
  EXPECT_EQ(s.LoginAddress, "10.1.2.3");
  EXPECT_EQ(s.LoginPort, 2011);
  EXPECT_EQ(s.AesKey, kKey);
  EXPECT_EQ(s.AesIv, kIv);
  EXPECT_EQ(s.PurchaseSalt, kSalt);
  EXPECT_EQ(s.ChannelPartnerTest.Operator, "0123456789ABCDEF");
  EXPECT_EQ(s.ChannelPartnerTest.OpProductCode, "FEDCBA9876543210");
  EXPECT_EQ(s.ChannelPartnerTest.OpToken, "abcdefghijklmn");
  EXPECT_EQ(s.ChannelPartnerTest.OpUserId, "123456");
  EXPECT_TRUE(s.Development);
  EXPECT_FALSE(s.IsPublishingPlatform());
  // The text gives the number 3, so this ties that number in the file format to MachineCode;
  // renumbering the enum would change what existing files mean.
  EXPECT_EQ(s.Mode, LoginMode::MachineCode);
  EXPECT_TRUE(s.HoldsSecrets());
}

TEST(ClientSettingsParse, TheOutsideServiceSettingsAreReadAndTheShareKeysAreSecrets) {
  const auto defaults = ParseClientSettings("{}");
  ASSERT_TRUE(defaults.Settings);
  EXPECT_EQ(defaults.Settings->SocialTest.UserId, "mobTest");
  EXPECT_EQ(defaults.Settings->SocialTest.UserName, "mobNickName");
  EXPECT_EQ(defaults.Settings->SocialTest.Gender, "m");
  EXPECT_EQ(defaults.Settings->AdLoadTimeoutSeconds, 30);
  EXPECT_EQ(defaults.Settings->AnalyticsAppId, "");
  // UserName is missing from SocialTest here, so its default must survive while its neighbours
  // change. The exclamation mark shows that the share secret, unlike the cipher key, is not held
  // to letters and digits.
  const auto r = ParseClientSettings(R"({"ShareAppKey": "k3y", "ShareAppSecret": "s3cr3t!", "AnalyticsAppId":
      "abcdefgh12345678", "AdLoadTimeoutSeconds": 5, "SocialTest": {"UserId": "u1", "Gender": "f"}})");
  ASSERT_TRUE(r.Settings) << r.Error;
  EXPECT_EQ(r.Settings->ShareAppKey, "k3y");
  EXPECT_EQ(r.Settings->ShareAppSecret, "s3cr3t!");
  EXPECT_EQ(r.Settings->AnalyticsAppId, "abcdefgh12345678");
  EXPECT_EQ(r.Settings->AdLoadTimeoutSeconds, 5);
  EXPECT_EQ(r.Settings->SocialTest.UserId, "u1");
  EXPECT_EQ(r.Settings->SocialTest.UserName, "mobNickName");
  EXPECT_EQ(r.Settings->SocialTest.Gender, "f");
  // One share value at a time, so HoldsSecrets cannot pass by looking at only one of the two.
  for (const char* text : {R"({"ShareAppKey": "k"})", R"({"ShareAppSecret": "s"})"}) {
    const auto one = ParseClientSettings(text);
    ASSERT_TRUE(one.Settings) << text;
    EXPECT_TRUE(one.Settings->HoldsSecrets()) << text;
  }
}

// Runs each malformed text through the parser and checks that no settings come back, that the
// error mentions the expected key and that fragments of the planted values stay out of it. The
// values are in capitals that no real key name contains, so a hit can only come from a value.
TEST(ClientSettingsParse, FaultsNameTheKeyAndNeverTheValue) {
  struct Case {
    const char* text;
    const char* named;  // what the error must mention
  };
  // Several rows miss the form by one step: ports 0 and 65536 sit just outside 1 to 65535, the
  // first AesKey has 31 characters, the second has 32 but one is a hyphen. The two rows with half
  // a cipher pair hold a well-formed value, and the error must name the absent partner. OpToken
  // and AnalyticsAppId have the right length in the wrong case.
  const Case cases[] = {
      {"", "JSON"},
      {"[1]", "object"},
      {R"({"LoginPort": 0})", "\"LoginPort\""},
      {R"({"LoginPort": 65536})", "\"LoginPort\""},
      {R"({"LoginPort": 20.5})", "\"LoginPort\""},
      {R"({"LoginPort": "2022"})", "\"LoginPort\""},
      {R"({"AesKey": "SECRETSECRETSECRETSECRETSECRET0", "AesIv": "Iv00Iv00Iv00Iv00"})", "\"AesKey\""},
      {R"({"AesKey": "SECRETSECRETSECRETSECRETSECRET-0", "AesIv": "Iv00Iv00Iv00Iv00"})", "\"AesKey\""},
      {R"({"AesKey": "SECRETSECRETSECRETSECRETSECRET00"})", "\"AesIv\""},
      {R"({"AesIv": "SECRET00SECRET00"})", "\"AesKey\""},
      {R"({"PurchaseSalt": "SECRETSECRETSECRET"})", "\"PurchaseSalt\""},
      {R"({"PurchaseSalt": 5})", "\"PurchaseSalt\""},
      {R"({"Development": 1})", "\"Development\""},
      {R"({"LoginMode": 10})", "\"LoginMode\""},
      {R"({"LoginMode": -1})", "\"LoginMode\""},
      {R"({"ChannelPartnerTest": []})", "\"ChannelPartnerTest\""},
      {R"({"ChannelPartnerTest": {"OpToken": "SECRETSECRETSE"}})", "\"ChannelPartnerTest.OpToken\""},
      {R"({"ChannelPartnerTest": {"Operator": "0123456789abcdef"}})", "\"ChannelPartnerTest.Operator\""},
      {R"({"ChannelPartnerTest": {"OpUserId": ""}})", "\"ChannelPartnerTest.OpUserId\""},
      {R"({"ChannelPartnerTest": {"SECRETKEY": 1}})", "ChannelPartnerTest"},
      {R"({"Aes_Key": "SECRETSECRETSECRETSECRETSECRET00"})", "\"Aes_Key\" is not a setting"},
      {R"({"ShareAppSecret": "SECRET SECRET"})", "\"ShareAppSecret\""},
      {R"({"ShareAppKey": 7})", "\"ShareAppKey\""},
      {R"({"AnalyticsAppId": "SECRETSECRETSECR"})", "\"AnalyticsAppId\""},
      {R"({"AdLoadTimeoutSeconds": 0})", "\"AdLoadTimeoutSeconds\""},
      {R"({"SocialTest": {"UserId": ""}})", "\"SocialTest.UserId\""},
      {R"({"SocialTest": {"SECRETKEY": "x"}})", "SocialTest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ParseClientSettings(c.text);
    EXPECT_FALSE(r.Settings);
    EXPECT_NE(r.Error.find(c.named), std::string::npos) << r.Error;
    // Both fragments are needed: SECRET00SECRET00 contains the first but not the second,
    // SECRETSECRETSECRET the second but not the first.
    EXPECT_EQ(r.Error.find("SECRET0"), std::string::npos) << r.Error;
    EXPECT_EQ(r.Error.find("SECRETSE"), std::string::npos) << r.Error;
  }
}

TEST(ClientSettingsParse, ANullCipherCountsAsAbsentAndAnEmptySaltIsNone) {
  // JSON null is taken for a missing member, so two nulls satisfy the both-or-neither rule, and an
  // empty salt passes although it lacks the 24 characters.
  const auto r = ParseClientSettings(R"({"AesKey": null, "AesIv": null, "PurchaseSalt": ""})");
  ASSERT_TRUE(r.Settings) << r.Error;
  EXPECT_FALSE(r.Settings->AesKey);
  EXPECT_FALSE(r.Settings->HoldsSecrets());
}

class ClientSettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    // Test name and process id make the folder unique, so tests run in parallel processes do not
    // touch each other's files; remove_all clears what an aborted run with the same id may have
    // left.
    folder = fs::temp_directory_path() /
             ("dudod-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Writes settings.json in the test folder and gives it exactly `mode`: fs::permissions replaces
  // the bits set at creation, so the umask has no say in the result.
  fs::path Write(const std::string& text, fs::perms mode) {
    const fs::path file = folder / "settings.json";
    { std::ofstream(file) << text; }
    fs::permissions(file, mode);
    return file;
  }

  fs::path folder;
};

TEST_F(ClientSettingsFile, OwnerOnlyRuleAppliesToFilesThatHoldSecrets) {
  using P = fs::perms;
  struct Case {
    const char* name;
    bool secrets;
    P mode;
    bool accepted;
  };
  const Case cases[] = {
      {"secrets, owner only", true, P::owner_read | P::owner_write, true},
      {"secrets, owner read only", true, P::owner_read, true},
      {"secrets, group may read", true, P::owner_read | P::owner_write | P::group_read, false},
      {"secrets, others may read", true, P::owner_read | P::owner_write | P::others_read, false},
      {"secrets, group may write", true, P::owner_read | P::group_write, false},
      {"no secrets, everyone may read", false, P::owner_read | P::owner_write | P::group_read | P::others_read, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write(c.secrets ? FullText() : R"({"LoginAddress": "127.0.0.1", "Development": true})", c.mode);
    const auto r = LoadClientSettings(file);
    EXPECT_EQ(r.Settings.has_value(), c.accepted) << r.Error;
    if (!c.accepted) {
      // A refusal must say which file it is about, yet show none of the four secrets FullText
      // carries.
      EXPECT_NE(r.Error.find(file.string()), std::string::npos) << r.Error;
      for (const char* secret : {kKey, kIv, kSalt, "abcdefghijklmn"})
        EXPECT_EQ(r.Error.find(secret), std::string::npos) << "the refusal shows a secret";
    }
  }
}

TEST_F(ClientSettingsFile, UnreadableFilesAreErrorsNotDefaults) {
  // A path that was named but cannot be read must not fall back to the defaults, or the client
  // would start with other settings than it was told to use.
  const fs::path missing = folder / "absent.json";
  auto r = LoadClientSettings(missing);
  EXPECT_FALSE(r.Settings);
  EXPECT_NE(r.Error.find("cannot be read"), std::string::npos) << r.Error;

  r = LoadClientSettings(folder);
  EXPECT_FALSE(r.Settings);
  EXPECT_NE(r.Error.find("not a regular file"), std::string::npos) << r.Error;

  // A malformed file holding a secret: the fault is named, the text is not.
  const fs::path bad = Write(std::string(R"({"AesKey": ")") + kKey + "\"", fs::perms::owner_read | fs::perms::owner_write);
  // The object is never closed, so parsing fails with the key still in the text; an error that
  // quoted its surroundings would show it.
  r = LoadClientSettings(bad);
  EXPECT_FALSE(r.Settings);
  EXPECT_NE(r.Error.find("JSON"), std::string::npos) << r.Error;
  EXPECT_EQ(r.Error.find(kKey), std::string::npos) << r.Error;
}

TEST_F(ClientSettingsFile, TheOptionWinsThenTheConfigFolderFileWhenItExists) {
  EXPECT_EQ(ChooseClientSettingsFile("", folder), std::nullopt) << "no file: the defaults";
  // Nothing needs to exist at this path: an explicit option is returned unchecked, so a mistyped
  // name surfaces when the file is loaded and not as silent defaults.
  EXPECT_EQ(ChooseClientSettingsFile("/x/given.json", folder), fs::path("/x/given.json"));
  Write("{}", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ChooseClientSettingsFile("", folder), folder / "settings.json");
  EXPECT_EQ(ChooseClientSettingsFile("/x/given.json", folder), fs::path("/x/given.json"));
  // A link to nothing is still chosen, so that reading it reports the fault.
  fs::remove(folder / "settings.json");
  fs::create_symlink(folder / "nowhere.json", folder / "settings.json");
  EXPECT_EQ(ChooseClientSettingsFile("", folder), folder / "settings.json");
  EXPECT_FALSE(LoadClientSettings(folder / "settings.json").Settings);
}

TEST(ClientSettingsApply, HandsOnTheLoginModeAndTheDevelopmentFlag) {
  ClientSettings s;
  s.Development = true;
  s.Mode = LoginMode::MachineCode;
  s.LoginAddress = "127.0.0.1";
  ApplyClientSettings(s);
  EXPECT_EQ(OpSettings::GetLoginMode(), LoginMode::MachineCode);
  EXPECT_TRUE(Vessa::Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild);
  EXPECT_EQ(CurrentClientSettings().LoginAddress, "127.0.0.1");
  // Applying the defaults must undo both handed-on values. It also puts the process-wide state
  // back for tests that run later in the same process.
  ApplyClientSettings(ClientSettings{});
  EXPECT_EQ(OpSettings::GetLoginMode(), LoginMode::MobShare);
  EXPECT_FALSE(Vessa::Extensions::Tessel::DevelopmentSettings::IsDevelopmentBuild);
  EXPECT_TRUE(CurrentClientSettings().IsPublishingPlatform());
}

}  // namespace
}  // namespace Vavovi
