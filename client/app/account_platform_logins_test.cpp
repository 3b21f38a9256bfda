// The account module's platform logins over the loopback login server and
// stand-ins of the SDKs: the channel partner off and on the device, its
// stored record and role report; the social login's upgrade option; the
// fast-login pair written only when the server accepts; the publisher; the
// stores' result codes; the social network; the game centre; masked
// identities; an SDK answering after the module is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/platform_logins.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using Client::InternalLocalization;
using Model::AccountStatusCode;
using Vessa::NullableString;
namespace S = Vessa::Social;

#define DUDOD_TEST_TYPE(Name)                                                                  \
  static const Vessa::Type& StaticType() {                                                     \
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test." #Name, Vessa::TypeKind::Class}); \
    return type;                                                                               \
  }                                                                                            \
  const Vessa::Type& GetType() const override { return StaticType(); }

class FakeCP final : public Vessa::RootObject, public S::ICPAndroid {
public:
  DUDOD_TEST_TYPE(FakeCP)
  std::shared_ptr<S::ICPAndroidListener> Listener() const override { return listener; }
  void Listener(std::shared_ptr<S::ICPAndroidListener> l) override { listener = std::move(l); }
  void SetRoleData(const std::string& id, const std::string& name, const std::string& level, const std::string& zone,
                   const std::string& zoneName) override {
    roles.push_back(id + "|" + name + "|" + level + "|" + zone + "|" + zoneName);
  }
  void DoLogin() override { ++logins; }
  void DoExit() override {}
  std::shared_ptr<S::ICPAndroidListener> listener;
  std::vector<std::string> roles;
  int logins = 0;
};

class FakeSocial final : public Vessa::RootObject, public S::ISocial {
public:
  DUDOD_TEST_TYPE(FakeSocial)
  std::shared_ptr<S::ISocialListener> Listener() const override { return listener; }
  void Listener(std::shared_ptr<S::ISocialListener> l) override { listener = std::move(l); }
  void DoLogin(const std::string& opId) override { asked.push_back(opId); }
  std::shared_ptr<S::ISocialListener> listener;
  std::vector<std::string> asked;
};

class FakeLumaro final : public Vessa::RootObject, public S::ILumaro {
public:
  DUDOD_TEST_TYPE(FakeLumaro)
  std::shared_ptr<S::ILumaroListener> Listener() const override { return listener; }
  void Listener(std::shared_ptr<S::ILumaroListener> l) override { listener = std::move(l); }
  void DoLogin() override { ++logins; }
  std::shared_ptr<S::ILumaroListener> listener;
  int logins = 0;
};

class FakeFaceBookResult final : public S::IFaceBookLoginResult {
public:
  FakeFaceBookResult(bool in, bool cancelled, std::string error) : in_(in), cancelled_(cancelled), error_(std::move(error)) {}
  bool IsLoggedIn() const override { return in_; }
  std::string UserId() const override { return "fb-user-42"; }
  std::string TokenString() const override { return "fb-token-secret"; }
  std::string Error() const override { return error_; }
  bool IsUserCancelled() const override { return cancelled_; }

private:
  bool in_, cancelled_;
  std::string error_;
};

class FakeFaceBook final : public Vessa::RootObject, public S::IFaceBook {
public:
  DUDOD_TEST_TYPE(FakeFaceBook)
  void FaceBookLogin(Vessa::Callback<void(const std::shared_ptr<S::IFaceBookLoginResult>&)> cb) override {
    callback = std::move(cb);
  }
  Vessa::Callback<void(const std::shared_ptr<S::IFaceBookLoginResult>&)> callback;
};

class FakeStores final : public Vessa::RootObject, public S::IGooglePlay, public S::IUWP {
public:
  DUDOD_TEST_TYPE(FakeStores)
  void GooglePlayLogin(Vessa::Callback<void(const S::GooglePlayLoginResult&)> cb) override { google = std::move(cb); }
  void UWPLogin(Vessa::Callback<void(const S::UWPLoginResult&)> cb) override { uwp = std::move(cb); }
  Vessa::Callback<void(const S::GooglePlayLoginResult&)> google;
  Vessa::Callback<void(const S::UWPLoginResult&)> uwp;
};

class FakeLocalUser final : public Vessa::RootObject, public S::ILocalUser {
public:
  DUDOD_TEST_TYPE(FakeLocalUser)
  void Authenticate(Vessa::Callback<void(bool)> cb) override { callback = std::move(cb); }
  std::string Id() const override { return "gc-player-7"; }
  std::string UserName() const override { return "Chef"; }
  bool Underage() const override { return true; }
  Vessa::Callback<void(bool)> callback;
};

class Dialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::CommonDialogVo> {
public:
  DUDOD_TEST_TYPE(PlatformDialogs)
  void Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) override { Shown.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::CommonDialogVo>> Shown;
};

class FixedLoginServer final : public Vessa::RootObject, public S::ILoginServer {
public:
  DUDOD_TEST_TYPE(PlatformLoginServer)
  explicit FixedLoginServer(std::int32_t port) : port_(port) {}
  std::string LoginAddress() const override { return "127.0.0.1"; }
  std::int32_t LoginPort() const override { return port_; }

private:
  std::int32_t port_;
};

class PlatformLogins : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    world_ = std::make_unique<Engine::World>();
    folder_ = std::filesystem::path(::testing::TempDir()) / ("platform-logins-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    prefs_ = std::make_unique<Engine::Preferences>(folder_ / "preferences.json");
    AppPrefs::SetPreferences(prefs_.get());
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    held_.push_back(mapper.Provide<S::ILoginServer>(
        std::shared_ptr<S::ILoginServer>(std::make_shared<FixedLoginServer>(login->Port()))));
    held_.push_back(mapper.ProvideHandler<ClientModel::CommonDialogVo>(dialogs_));
    auto& z = Zozad::Get();
    z.CPUserInfo.SetValue(nullptr);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.IsInGameServer.SetValue(false);
    auto note = [this](const char* name) { return Vessa::Callback<void()>([this, name] { events_.push_back(name); }); };
    held_.push_back(z.ShowSocialLoginDialog.AddActionListener(note("ShowSocialLoginDialog")));
    held_.push_back(z.OnLoginAccountFinished.AddActionListener(
        Vessa::Callback<void(const std::int64_t&)>([this](const std::int64_t&) { events_.push_back("Finished"); })));
    held_.push_back(z.OnLoginAccountFailed.AddActionListener(
        Vessa::Callback<void(const AccountStatusCode&, const NullableString&)>(
            [this](const AccountStatusCode& code, const NullableString&) {
              events_.push_back(code == AccountStatusCode::UserIdInvalid ? "Failed:UserIdInvalid" : "Failed");
            })));
    module_ = std::make_shared<AccountNetworkSubSystem>();
    module_->Attach();
  }
  void TearDown() override {
    module_->Close();
    module_->Detach();
    module_.reset();
    for (const auto& h : held_) h->Dispose();
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    world_.reset();
    std::filesystem::remove_all(folder_);
    ServerWorld::TearDown();
  }
  template <class I, class T>
  std::shared_ptr<T> Install() {
    auto fake = std::make_shared<T>();
    held_.push_back(Vessa::Rez::RezMapper::Global()->Provide<I>(std::shared_ptr<I>(fake)));
    return fake;
  }
  void Run() {
    for (int i = 0; i < 3; ++i) device->RunQueuedActions();
  }
  bool Outcome() {
    return Pump([&] {
      return std::any_of(events_.begin(), events_.end(),
                         [](const std::string& e) { return e == "Finished" || e.rfind("Failed", 0) == 0; }) &&
             !module_->IsWaiting();
    });
  }
  // The last request of `type` the login server read.
  template <class T>
  std::shared_ptr<T> Last() const {
    std::shared_ptr<T> out;
    for (const auto& e : login->Journal())
      if (const auto r = e.Body.TryGetRef<T>()) out = r;
    return out;
  }
  int Count(std::string_view type) const {
    int n = 0;
    for (const auto& e : login->Journal()) n += e.Type.find(type) != std::string::npos;
    return n;
  }
  bool Logged(std::string_view text) const {
    for (const auto& e : device->Logs())
      if (const auto* s = e.Message.TryGet<std::string>(); s && s->find(text) != std::string::npos) return true;
    return false;
  }
  void OnAndroid() { world_->Application().Device.Platform = Engine::RuntimePlatform::Android; }

  std::unique_ptr<Engine::World> world_;
  std::filesystem::path folder_;
  std::unique_ptr<Engine::Preferences> prefs_;
  std::shared_ptr<Dialogs> dialogs_ = std::make_shared<Dialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  std::vector<std::string> events_;
  std::shared_ptr<AccountNetworkSubSystem> module_;
};

TEST_F(PlatformLogins, OffTheDeviceTheChannelPartnerLoginSendsTheTestRecordAtOnce) {
  const auto cp = Install<S::ICPAndroid, FakeCP>();
  login->RegisterIdentity("AndroidCPLoginV2_1", CurrentClientSettings().ChannelPartnerTest.OpUserId);
  Zozad::Get().AccountAndroidCPLogin.Invoke();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  const auto sent = Last<LoginModel::AndroidCPLoginV2_1>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->OpUserId.value_or(""), "123456");
  EXPECT_EQ(sent->OpUserName.value_or(""), "123456");
  EXPECT_EQ(cp->logins, 0) << "no SDK is asked";
  EXPECT_FALSE(module_->CPLoginMode());
}

TEST_F(PlatformLogins, OnTheDeviceTheSdkIsAskedOnceAndItsRecordReusedUntilALogout) {
  OnAndroid();
  const auto cp = Install<S::ICPAndroid, FakeCP>();
  login->RegisterIdentity("AndroidCPLoginV2_1", "cp-user", "cp-token");
  Run();
  EXPECT_TRUE(cp->listener) << "the module listens from its start";
  Zozad::Get().AccountAndroidCPLogin.Invoke();
  EXPECT_EQ(cp->logins, 1);
  EXPECT_TRUE(module_->CPLoginMode());
  cp->listener->LoginSuccess(9, "op", "cp-user", "Chef", "cp-token", "product");
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  ASSERT_TRUE(Zozad::Get().CPUserInfo.Value());
  EXPECT_EQ(Last<LoginModel::AndroidCPLoginV2_1>()->OpToken.value_or(""), "cp-token");
  events_.clear();
  Zozad::Get().AccountAndroidCPLogin.Invoke();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(cp->logins, 1) << "the stored record goes again";
  EXPECT_EQ(Count("AndroidCPLoginV2_1"), 2);
  cp->listener->LogoutNotify();
  Run();
  EXPECT_FALSE(Zozad::Get().CPUserInfo.Value());
  Zozad::Get().AccountAndroidCPLogin.Invoke();
  EXPECT_EQ(cp->logins, 2);
}

TEST_F(PlatformLogins, TheChannelPartnersFailuresForgetTheRecordAndFailTheLogin) {
  OnAndroid();
  for (const bool dataProblem : {false, true}) {
    SCOPED_TRACE(dataProblem ? "a data problem" : "a failure");
    events_.clear();
    const auto cp = Install<S::ICPAndroid, FakeCP>();
    Zozad::Get().CPUserInfo.SetValue(nullptr);
    Zozad::Get().AccountAndroidCPLogin.Invoke();
    ASSERT_TRUE(cp->listener);
    if (dataProblem) cp->listener->LoginDataProblem();
    else cp->listener->LoginFailed();
    Run();
    EXPECT_EQ(events_, std::vector<std::string>{"Failed:UserIdInvalid"});
    EXPECT_FALSE(Zozad::Get().CPUserInfo.Value());
    held_.back()->Dispose();
  }
}

TEST_F(PlatformLogins, TheRoleReportFollowsEveryGameLoginOnceTheSdkWasUsed) {
  OnAndroid();
  VavoviClientGlobal::TestScope scope;
  const auto cp = Install<S::ICPAndroid, FakeCP>();
  auto data = std::make_shared<Model::GameData>();
  data->PlayerName = NullableString("Chef");
  data->CharacterLevel = 12;
  VavoviClientGlobal::DataCache()->PlayerPubId = NullableString("P77");
  VavoviClientGlobal::DataCache()->SetData(data);
  Zozad::Get().IsInGameServer.SetValue(true);
  EXPECT_TRUE(cp->roles.empty()) << "the SDK was not used yet";
  Zozad::Get().IsInGameServer.SetValue(false);
  Zozad::Get().AccountAndroidCPLogin.Invoke();
  Zozad::Get().IsInGameServer.SetValue(true);
  Zozad::Get().IsInGameServer.SetValue(false);
  Zozad::Get().IsInGameServer.SetValue(true);
  EXPECT_EQ(cp->roles, (std::vector<std::string>{"P77|Chef|12|1|Default", "P77|Chef|12|1|Default"}));
}

TEST_F(PlatformLogins, TheSocialLoginSendsTheUpgradeOptionOnceAndWritesThePairOnlyWhenAccepted) {
  const auto social = Install<S::ISocial, FakeSocial>();
  login->RegisterIdentity("MobShareLogin", "wx-1");
  Zozad::Get().AccountMobLogin.Invoke(NullableString("wechat"), NullableString("NewName"));
  ASSERT_EQ(social->asked, std::vector<std::string>{"wechat"});
  social->listener->LoginSuccess("wechat", "wx-1", "Chef", "f");
  Run();
  EXPECT_TRUE(AppPrefs::LastOpId().empty()) << "nothing written before the server's verdict";
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  EXPECT_EQ(Last<LoginModel::MobShareLogin>()->UpgradePlayerName.value_or(""), "NewName");
  EXPECT_EQ(AppPrefs::LastOpId(), "wechat");
  EXPECT_EQ(AppPrefs::LastUserId(), "wx-1");
  // A second login: no upgrade option; the server refuses this identity,
  // so the stored pair goes instead of becoming it.
  events_.clear();
  Zozad::Get().AccountMobLogin.Invoke(NullableString("wechat"), std::nullopt);
  social->listener->LoginSuccess("wechat", "wx-unknown", "Chef", "f");
  Run();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Failed:UserIdInvalid");
  EXPECT_EQ(Last<LoginModel::MobShareLogin>()->UpgradePlayerName.value_or(""), "");
  EXPECT_TRUE(AppPrefs::LastOpId().empty());
  EXPECT_TRUE(AppPrefs::LastUserId().empty());
}

TEST_F(PlatformLogins, ASocialFailureClearsThePairAndBringsBackTheChoices) {
  const auto social = Install<S::ISocial, FakeSocial>();
  AppPrefs::LastOpId(NullableString("wechat"));
  AppPrefs::LastUserId(NullableString("wx-1"));
  Zozad::Get().AccountMobLogin.Invoke(NullableString("wechat"), std::nullopt);
  social->listener->LoginFailed();
  Run();
  EXPECT_EQ(events_, (std::vector<std::string>{"Failed:UserIdInvalid", "ShowSocialLoginDialog"}));
  EXPECT_TRUE(AppPrefs::LastOpId().empty());
}

TEST_F(PlatformLogins, ThePublishersRefusalChangesNothingAndItsSuccessLogsIn) {
  const auto lumaro = Install<S::ILumaro, FakeLumaro>();
  login->RegisterIdentity("LumaroLogin", "open-9");
  Zozad::Get().AccountLumaroLogin.Invoke();
  ASSERT_EQ(lumaro->logins, 1);
  lumaro->listener->LoginFailed();
  Run();
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(dialogs_->Shown.empty());
  EXPECT_EQ(Count("LumaroLogin"), 0);
  auto user = std::make_shared<S::LumaroUser>();
  user->OpenID = "open-9";
  user->NickName = "Chef";
  lumaro->listener->LoginSuccess(user);
  Run();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  EXPECT_EQ(AppPrefs::LastOpId(), "mob");
  EXPECT_EQ(AppPrefs::LastUserId(), "open-9");
}

TEST_F(PlatformLogins, TheStoresResultCodes) {
  const auto stores = std::make_shared<FakeStores>();
  held_.push_back(Vessa::Rez::RezMapper::Global()->Provide<S::IGooglePlay>(std::shared_ptr<S::IGooglePlay>(stores)));
  held_.push_back(Vessa::Rez::RezMapper::Global()->Provide<S::IUWP>(std::shared_ptr<S::IUWP>(stores)));
  login->RegisterIdentity("GooglePlayLogin", "gp-1");
  login->RegisterIdentity("UWPLogin", "uwp-1");
  const struct {
    bool Google;
    std::int32_t Code;
    const char* Id;
    const char* Expect;  // the last event; "dialog" for a failure dialog
  } cases[] = {
      {true, 0, "gp-1", "Finished"},     {true, 12501, "", "ShowSocialLoginDialog"}, {true, 7, "", "dialog"},
      {false, 0, "uwp-1", "Finished"},   {false, 12501, "", "ShowSocialLoginDialog"}, {false, 7, "", "dialog"},
      {true, 0, "gp-unknown", "Failed"}, // the server refuses: then back to the choices
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Google ? "Google Play " : "Windows store ") + std::to_string(c.Code) + " " + c.Id);
    events_.clear();
    dialogs_->Shown.clear();
    if (c.Google) {
      Zozad::Get().AccountGooglePlayLogin.Invoke();
      S::GooglePlayLoginResult r;
      r.Code = c.Code;
      r.Id = c.Id;
      r.Name = "Chef";
      stores->google(r);
    } else {
      Zozad::Get().AccountUWPLogin.Invoke();
      S::UWPLoginResult r;
      r.Code = c.Code;
      r.Id = c.Id;
      r.Name = "Chef";
      stores->uwp(r);
    }
    Run();
    if (c.Code == 0) {
      ASSERT_TRUE(Outcome());
    }
    const std::string expect = c.Expect;
    if (expect == "dialog") {
      ASSERT_EQ(dialogs_->Shown.size(), 1u);
      const std::string text = c.Google ? InternalLocalization::Account_GooglePlayLoginFailed()
                                        : InternalLocalization::Account_UWPLoginFailed();
      EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""), text + " : 7");
      dialogs_->Shown[0]->OnClick();
      EXPECT_EQ(events_, std::vector<std::string>{"ShowSocialLoginDialog"});
    } else if (expect == "Failed") {
      EXPECT_EQ(events_, (std::vector<std::string>{"Failed:UserIdInvalid"}));
    } else {
      ASSERT_FALSE(events_.empty());
      EXPECT_EQ(events_.back(), expect);
      EXPECT_TRUE(dialogs_->Shown.empty());
    }
  }
}

TEST_F(PlatformLogins, MissingStoreAndSocialNetworkAdaptersOnlyLogTheirLine) {
  Zozad::Get().AccountGooglePlayLogin.Invoke();
  Zozad::Get().AccountUWPLogin.Invoke();
  Zozad::Get().AccountFaceBookLogin.Invoke();
  Zozad::Get().AccountAndroidCPLogin.Invoke();  // off the device: its test record
  Run();
  EXPECT_TRUE(Logged("GooglePlay interface not found."));
  EXPECT_TRUE(Logged("UWP interface not found."));
  EXPECT_TRUE(Logged("Facebook interface not found."));
  EXPECT_TRUE(dialogs_->Shown.empty());
}

TEST_F(PlatformLogins, TheSocialNetworkLogsInWithItsTokenAndNeverLogsIt) {
  const auto fb = Install<S::IFaceBook, FakeFaceBook>();
  login->RegisterIdentity("FaceBookLogin", "fb-user-42", "fb-token-secret");
  Zozad::Get().AccountFaceBookLogin.Invoke();
  fb->callback(std::make_shared<FakeFaceBookResult>(true, false, ""));
  Run();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  EXPECT_EQ(Last<LoginModel::FaceBookLogin>()->TokenString.value_or(""), "fb-token-secret");
  EXPECT_FALSE(Logged("fb-token-secret"));
  EXPECT_FALSE(Logged("fb-user-42")) << "the user id is masked";
  EXPECT_EQ(AppPrefs::LastUserId(), "fb-user-42");
  // Neither logged in nor cancelled: the dialog with the SDK's error.
  events_.clear();
  Zozad::Get().AccountFaceBookLogin.Invoke();
  fb->callback(std::make_shared<FakeFaceBookResult>(false, false, "no network"));
  Run();
  ASSERT_EQ(dialogs_->Shown.size(), 1u);
  EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""), InternalLocalization::Account_FaceBookLoginFailed() + " : no network");
  dialogs_->Shown[0]->OnClick();
  EXPECT_EQ(events_, std::vector<std::string>{"ShowSocialLoginDialog"});
  // Cancelled: straight back to the choices.
  events_.clear();
  Zozad::Get().AccountFaceBookLogin.Invoke();
  fb->callback(std::make_shared<FakeFaceBookResult>(false, true, ""));
  Run();
  EXPECT_EQ(events_, std::vector<std::string>{"ShowSocialLoginDialog"});
  EXPECT_EQ(dialogs_->Shown.size(), 1u);
}

TEST_F(PlatformLogins, TheGameCentreLogsInWithTheLocalPlayerOrShowsItsHelp) {
  // Without a local player: the failure and its help.
  Zozad::Get().AccountIosGameCenterLogin.Invoke();
  Run();
  ASSERT_EQ(dialogs_->Shown.size(), 1u);
  EXPECT_EQ(dialogs_->Shown[0]->ContentText.value_or(""), InternalLocalization::Account_IosLoginGameCenterHelp());
  dialogs_->Shown.clear();
  const auto user = Install<S::ILocalUser, FakeLocalUser>();
  login->RegisterIdentity("IosGameCenterLogin", "gc-player-7");
  Zozad::Get().AccountIosGameCenterLogin.Invoke();
  user->callback(false);
  Run();
  EXPECT_EQ(dialogs_->Shown.size(), 1u);
  Zozad::Get().AccountIosGameCenterLogin.Invoke();
  user->callback(true);
  Run();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(events_.back(), "Finished");
  const auto sent = Last<LoginModel::IosGameCenterLogin>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->UserId.value_or(""), "gc-player-7");
  EXPECT_TRUE(sent->Underage);
  EXPECT_EQ(sent->MachineCode.value_or("x"), "");
  EXPECT_TRUE(AppPrefs::LastOpId().empty()) << "the game centre keeps no fast-login pair";
}

TEST_F(PlatformLogins, AnSdkAnsweringAfterTheModuleIsGoneReachesNothing) {
  const auto fb = Install<S::IFaceBook, FakeFaceBook>();
  const auto social = Install<S::ISocial, FakeSocial>();
  Zozad::Get().AccountFaceBookLogin.Invoke();
  Zozad::Get().AccountMobLogin.Invoke(NullableString("wechat"), std::nullopt);
  module_->Close();
  module_->Detach();
  module_.reset();
  fb->callback(std::make_shared<FakeFaceBookResult>(true, false, ""));
  social->listener->LoginSuccess("wechat", "wx-1", "Chef", "f");
  Run();
  PumpFor(std::chrono::milliseconds(20));
  EXPECT_EQ(Count("Login"), 0);
  EXPECT_TRUE(events_.empty());
  module_ = std::make_shared<AccountNetworkSubSystem>();
}

TEST(MaskIdentity, KeepsTheEndsOnly) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {{"", ""}, {"abcd", "****"}, {"abcde", "ab*de"}, {"user-123456", "us*******56"}};
  for (const auto& c : cases) EXPECT_EQ(MaskIdentity(c.In), c.Out) << c.In;
}

}  // namespace
}  // namespace Vavovi
