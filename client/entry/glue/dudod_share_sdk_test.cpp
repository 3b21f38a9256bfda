// The share and social login glue over the share SDK's stand-in: the
// login's errors and platform choice, the development build's identity
// from the settings, authorisation outcomes without tokens in the log, the
// share results and the content passed, and results after the component
// is gone.
#include "client/entry/glue/dudod_share_sdk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/entry/glue/glue_fixture_test.h"
#include "framework/foundation/errors.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/share_sdk.h"

namespace Vavovi {
namespace {

using Sdk::Share::PlatformType;
using Sdk::Share::ResponseState;

// Writes one line per answer, with the fields in a fixed order. Empty fields keep their colons, so
// a login with only an id reads "ok:wechat:::".
class Heard final : public Vessa::Social::ISocialListener {
public:
  void LogInfo(const std::string&) override {}
  void LoginSuccess(const std::string& opId, const std::string& userId, const std::string& userName,
                    const std::string& gender) override {
    Lines.push_back("ok:" + opId + ":" + userId + ":" + userName + ":" + gender);
  }
  void LoginFailed() override { Lines.push_back("failed"); }
  std::vector<std::string> Lines;
};

Sdk::Share::Table TableOf(std::map<std::string, std::string> entries) {
  return std::make_shared<const std::map<std::string, std::string>>(std::move(entries));
}

// Every test starts from newly built settings with known keys, and compares two records: the
// listener's Lines for logins and shares for share callbacks.
class ShareGlue : public Testing::GlueWorld {
protected:
  void SetUp() override {
    GlueWorld::SetUp();
    ClientSettings s;
    // Set before any component starts, because OnStart copies the keys into the SDK once.
    s.ShareAppKey = "key-1";
    s.ShareAppSecret = "secret-1";
    ApplyClientSettings(s);
    // The reader is shared by the whole program, so it is saved here and put back in TearDown.
    savedReader_ = DudodShareSDK::OperatorPreference();
  }
  void TearDown() override {
    DudodShareSDK::OperatorPreference() = savedReader_;
    // The preferences a test hands in are a local of its body and are gone by now, so the pointer
    // must not stay set.
    AppPrefs::SetPreferences(nullptr);
    GlueWorld::TearDown();
  }
  std::function<std::string()> savedReader_;
  // The SDK component goes on the same object before the step, because the glue looks for it there
  // when it starts. With withSdk false the sdk field keeps its earlier value.
  DudodShareSDK* Start(bool withSdk = true) {
    auto* object = world->CreateObject("Share");
    if (withSdk) sdk = object->AddComponent<Sdk::Share::ShareSdk>();
    auto* glue = object->AddComponent<DudodShareSDK>();
    glue->Listener = listener;
    Steps(1);
    return glue;
  }
  std::shared_ptr<Vessa::Social::SimpleImageShareContent> Content(const std::string& name) {
    auto c = std::make_shared<Vessa::Social::SimpleImageShareContent>();
    c->Title = "title";
    c->Text = "text";
    c->ImageUrl = "file:///card.png";
    // The name tells the contents apart, so "a:true" shows both which share was answered and how.
    c->CallBack = Vessa::Callback<void(bool)>([this, name](bool ok) { shares.push_back(name + (ok ? ":true" : ":false")); });
    return c;
  }
  std::shared_ptr<Heard> listener = std::make_shared<Heard>();
  Sdk::Share::ShareSdk* sdk = nullptr;
  std::vector<std::string> shares;
};

TEST_F(ShareGlue, TheKeysReachTheSdkOnlyAndBothServicesAreProvided) {
  Start();
  EXPECT_EQ(sdk->AppKey, "key-1");
  EXPECT_EQ(sdk->AppSecret, "secret-1");
  EXPECT_TRUE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::ISocial>());
  EXPECT_TRUE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::IShare>());
  for (const auto& line : logs) EXPECT_EQ(line.find("secret-1"), std::string::npos) << line;
}

TEST_F(ShareGlue, LoginErrorsAndTheDevelopmentIdentity) {
  auto* bare = Start(false);
  // This component has no SDK either, so the exception type shows that a missing id is checked
  // first.
  EXPECT_THROW(bare->DoLogin(std::nullopt), Vessa::ArgumentNullException);
  EXPECT_THROW(bare->DoLogin(std::string("wechat")), Vessa::NullReferenceException);
  Develop(true);
  ClientSettings s = CurrentClientSettings();
  s.SocialTest.UserId = "tester";
  ApplyClientSettings(s);
  auto* glue = Start();
  glue->DoLogin(std::string("wechat"));
  // Only UserId was changed above; the name and gender are the settings' defaults. No frame is
  // stepped before the check, so the answer must have come inside the call.
  EXPECT_EQ(listener->Lines, (std::vector<std::string>{"ok:wechat:tester:mobNickName:m"})) << "at once";
  EXPECT_TRUE(sdk->Requests().empty());
}

TEST_F(ShareGlue, APublishingLoginAuthorisesTheChosenPlatformAndAlwaysAnswers) {
  auto* glue = Start();
  // Has to be the first login of the test: once "wechat" has been used, the platform is kept and
  // "guest" would be authorised with it.
  glue->DoLogin(std::string("guest"));
  EXPECT_TRUE(listener->Lines.empty());
  Steps(2);
  EXPECT_EQ(listener->Lines, (std::vector<std::string>{"failed"})) << "no platform ever chosen still answers";
  listener->Lines.clear();
  sdk->AuthData[PlatformType::WeChat] = TableOf({{"unionID", "u-9"}, {"userName", "Ann"}, {"userGender", "f"}});
  // The identity and the outcome are separate: the listener's fields come from AuthData, while
  // this table carries a token that must not appear in any log line.
  sdk->AuthOutcomes.push_back({ResponseState::Success, TableOf({{"token", "tok-SECRET"}})});
  glue->DoLogin(std::string("wechat"));
  Steps(2);
  // Another id keeps the platform chosen before; the answer names that id.
  sdk->AuthOutcomes.push_back({ResponseState::Fail, TableOf({{"stack", "s1"}, {"msg", "denied"}})});
  glue->DoLogin(std::string("qq"));
  Steps(2);
  sdk->AuthOutcomes.push_back({ResponseState::Cancel, nullptr});
  // Outcomes are used in order, so the last login gets only Begin and adds no line to the
  // listener.
  sdk->AuthOutcomes.push_back({ResponseState::Begin, nullptr});
  glue->DoLogin(std::string("wechat"));
  glue->DoLogin(std::string("wechat"));
  Steps(2);
  EXPECT_EQ(listener->Lines, (std::vector<std::string>{"ok:wechat:u-9:Ann:f", "failed", "failed"}));
  // The "guest" login sent nothing, so the four requests are the wechat, qq and the last two
  // wechat logins, and index 1 is the qq one.
  EXPECT_EQ(sdk->Requests().size(), 4u);
  EXPECT_EQ(sdk->Requests()[1].Platform, PlatformType::WeChat);
  EXPECT_EQ(Count("authorize success !Platform :WeChat"), 1);
  EXPECT_EQ(Count("fail! throwable stack = s1; error msg = denied"), 1);
  EXPECT_EQ(Count("cancel !"), 1);
  for (const auto& line : logs) EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
}

TEST_F(ShareGlue, ASuccessWithoutStoredDataStillSucceeds) {
  auto* glue = Start();
  glue->DoLogin(std::string("wechat"));
  Steps(2);
  EXPECT_EQ(listener->Lines, (std::vector<std::string>{"ok:wechat:::"}));
}

TEST_F(ShareGlue, ShareResultsReachTheAwaitedContentOnly) {
  auto* glue = Start();
  const struct {
    std::vector<ResponseState> States;
    const char* Want;
  } cases[] = {{{ResponseState::Success}, "a:true"},
               {{ResponseState::Fail}, "a:false"},
               {{ResponseState::Begin, ResponseState::BeginUPLoad, ResponseState::Cancel}, "a:false"}};
  for (const auto& c : cases) {
    shares.clear();
    sdk->ShareOutcomes.push_back(c.States);
    glue->ShowShareMenu(Content("a"));
    Steps(2);
    EXPECT_EQ(shares, (std::vector<std::string>{c.Want}));
  }
  shares.clear();
  // One outcome for two shares: the first gets Begin and never finishes, the second gets the
  // default success. A result delivered to the wrong content would read "first:true".
  sdk->ShareOutcomes.push_back({ResponseState::Begin});
  glue->ShowShareMenu(Content("first"));
  glue->ShowShareMenu(Content("second"));
  Steps(2);
  EXPECT_EQ(shares, (std::vector<std::string>{"second:true"})) << "a replaced share never hears";
  const auto& list = sdk->Requests().back();
  EXPECT_EQ(list.Kind, "list");
  EXPECT_EQ(list.X, 100);
  EXPECT_EQ(list.Y, 100);
  EXPECT_EQ(list.Content.Title, "title");
  EXPECT_EQ(list.Content.Comment, "text");
  EXPECT_EQ(list.Content.Type, Sdk::Share::ContentType::Image);
  EXPECT_EQ(list.Content.ClientShare, true);
}

// A platform list names no single platform, so the empty preference expects Unknown for both
// calls. With "wechat" the share goes to the moments and the invitation to WeChat itself.
TEST_F(ShareGlue, TheOperatorPreferenceChoosesBetweenTheListAndWeChat) {
  auto* glue = Start();
  const struct {
    const char* Preference;
    PlatformType SharePlatform;
    PlatformType InvitePlatform;
    const char* ShareKind;
  } cases[] = {{"", PlatformType::Unknown, PlatformType::Unknown, "list"},
               {"wechat", PlatformType::WeChatMoments, PlatformType::WeChat, "share"}};
  // The preference is read from the program's preferences at every share.
  const auto file = std::filesystem::path(::testing::TempDir()) / "share_glue_prefs.json";
  // A file left by an earlier run could bring in an old preference.
  std::filesystem::remove(file);
  Engine::Preferences prefs(file);
  AppPrefs::SetPreferences(&prefs);
  for (const auto& c : cases) {
    // Changed while the same component keeps running, so a preference read once at the start would
    // fail the second case.
    prefs.SetString("mobOpId", c.Preference);
    glue->Share(Content("s"));
    EXPECT_EQ(sdk->Requests().back().Kind, c.ShareKind) << c.Preference;
    EXPECT_EQ(sdk->Requests().back().Platform, c.SharePlatform) << c.Preference;
    EXPECT_EQ(sdk->Requests().back().Content.ClientShare.has_value(), std::string(c.ShareKind) == "list")
        << "set by the menu only";
    glue->Invite("join us");
    const auto& invite = sdk->Requests().back();
    EXPECT_EQ(invite.Platform, c.InvitePlatform) << c.Preference;
    EXPECT_EQ(invite.Content.Text, "join us");
    EXPECT_EQ(invite.Content.Type, Sdk::Share::ContentType::Text);
    EXPECT_FALSE(invite.Content.Title);
    // The Share call above stored its content, so an empty result here shows that Invite removed
    // it.
    EXPECT_FALSE(glue->PickUpShareContent()) << "an invitation clears the awaited share";
  }
}

TEST_F(ShareGlue, ResultsAfterTheComponentIsGoneReachNothing) {
  auto* glue = Start();
  glue->DoLogin(std::string("wechat"));
  glue->ShowShareMenu(Content("gone"));
  // Destroys the glue component alone. The SDK component stays on the object with both requests
  // pending, so its handlers can still be called during the steps below.
  world->Destroy(glue);
  Steps(3);
  EXPECT_TRUE(listener->Lines.empty());
  EXPECT_TRUE(shares.empty());
  // The mapper no longer offers the service once its component is gone.
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Social::ISocial>());
}

}  // namespace
}  // namespace Vavovi
