// The boot machine's state table, driven through the entries its partners
// answer on: the version check's outcomes, the login modes, the game-login
// outcomes and the dialogs with their buttons; the data module's recorded
// outcome stops a boot on half-read data; a dialog of an earlier boot
// presses nothing into the next.
#include "client/app/bootstrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/data_sub_system.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/ads.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/object_type.h"
#include "game/rules/rule_tables.h"
#include "model/config/social_config.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/reachability.h"
#include "platform/engine/world.h"
#include "protocol/login/login_results.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

using Model::AccountStatusCode;
using Vessa::NullableString;

// Stands in for the boot's partners: tests invoke Zozad's actions as the modules' answers and read
// the result from recorded action names, status changes and kept dialogs. Queued steps run only
// when a test lets the manual device run them, which separates what happens at once from what
// happens a pass later. SetUp builds the boot without attaching it; Start attaches and starts it,
// while the advert tests attach it alone. Zozad, the mapper and the various settings belong to the
// process, so what a test changes there has to be put back or set anew for the next one.
class Dialogs final : public Vessa::RootObject,
                      public Vessa::Rez::IRezHandler<ClientModel::CommonDialogVo>,
                      public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.BootDialogs", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::CommonDialogVo>& vo) override { Common.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  // The dialogs stay here after a press and after a new boot, so a test can press an old one late.
  std::vector<std::shared_ptr<ClientModel::CommonDialogVo>> Common;
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
};

class Boot : public ::testing::Test {
protected:
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    world_ = std::make_unique<Engine::World>();
    folder_ = std::filesystem::path(::testing::TempDir()) / ("boot-" + std::to_string(::getpid()));
    // The folder has to exist before the preferences are opened on a file inside it.
    std::filesystem::create_directories(folder_);
    prefs_ = std::make_unique<Engine::Preferences>(folder_ / "preferences.json");
    AppPrefs::SetPreferences(prefs_.get());
    dialogs_ = std::make_shared<Dialogs>();
    // One object serves both dialog types, but each type needs its own registration and its own
    // handle to dispose.
    handlers_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CommonDialogVo>(dialogs_));
    handlers_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs_));
    auto& z = Zozad::Get();
    // Leftovers of an earlier test would blur the results: a countdown still set, for one, would
    // let the challenge test pass without the boot doing anything.
    z.Login_NonResMode.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.BootStatus.SetValue(BootStatusCode::None);
    z.CountDownDialog.SetValue(nullptr);
    auto note = [this](const char* name) { return Vessa::Callback<void()>([this, name] { fired_.push_back(name); }); };
    handlers_.push_back(z.AccountCheckServerVersion.AddActionListener(note("AccountCheckServerVersion")));
    handlers_.push_back(z.AccountAndroidMachineCodeLogin.AddActionListener(note("AccountAndroidMachineCodeLogin")));
    handlers_.push_back(z.AccountAndroidCPLogin.AddActionListener(note("AccountAndroidCPLogin")));
    // The recorded label is not always the action's name: this one drops "Ios", and the fast login
    // below gains "Mob". Tests have to ask for the label.
    handlers_.push_back(z.AccountIosGameCenterLogin.AddActionListener(note("AccountGameCenterLogin")));
    handlers_.push_back(z.AccountGooglePlayLogin.AddActionListener(note("AccountGooglePlayLogin")));
    handlers_.push_back(z.AccountUWPLogin.AddActionListener(note("AccountUWPLogin")));
    handlers_.push_back(z.AccountLumaroLogin.AddActionListener(note("AccountLumaroLogin")));
    handlers_.push_back(z.ShowSocialLoginDialog.AddActionListener(note("ShowSocialLoginDialog")));
    handlers_.push_back(z.InitializeLocalData.AddActionListener(note("InitializeLocalData")));
    handlers_.push_back(z.DownloadAssetbundle.AddActionListener(note("DownloadAssetbundle")));
    handlers_.push_back(z.GameLogin.AddActionListener(note("GameLogin")));
    handlers_.push_back(z.HandleApplicationQuit.AddActionListener(note("HandleApplicationQuit")));
    // Adds the arguments to the label, so one string proves both the login chosen and what it was
    // given: "op" and "user" give "AccountMobFastLogin:op,user". A null argument reads as empty.
    auto pair = [this](const char* name) {
      return Vessa::Callback<void(const NullableString&, const NullableString&)>(
          [this, name](const NullableString& a, const NullableString& b) {
            fired_.push_back(std::string(name) + ":" + a.value_or("") + "," + b.value_or(""));
          });
    };
    handlers_.push_back(z.AccountFastLogin.AddActionListener(pair("AccountMobFastLogin")));
    handlers_.push_back(z.AccountMD5Login.AddActionListener(pair("AccountMD5Login")));
    handlers_.push_back(z.BootStatus.Tree()->AddDataListener<BootStatusCode>(
        z.BootStatus.Path(), Vessa::Callback<void(const BootStatusCode&)>(
                                 [this](const BootStatusCode& s) { statuses_.push_back(s); })));
    // Left unattached because Attach takes the login mode from the settings, and each test picks
    // its mode first.
    boot_ = std::make_shared<Bootstrapper>();
  }
  // Some tests have detached the boot already, so Detach must bear a second call. The handles
  // capture the fixture and go before its members do, and AppPrefs drops its pointer before the
  // preferences are destroyed.
  void TearDown() override {
    boot_->Detach();
    boot_.reset();
    for (const auto& h : handlers_) h->Dispose();
    // The mode is shared by the process; without this the next test would begin with the mode of
    // this one.
    OpSettings::SetLoginMode(OpSettings::DefaultLoginMode);
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    world_.reset();
    std::filesystem::remove_all(folder_);
  }
  // The mode has to be stored before Attach, which reads it once; a mode set later would not reach
  // this boot.
  void Start(LoginMode mode = LoginMode::MobShare) {
    OpSettings::SetLoginMode(mode);
    boot_->Attach();
    Zozad::Get().StartBoot.Invoke();
  }
  // Three passes, because a queued step may queue another that only the next pass runs. Tests that
  // care about the exact pass call the device themselves.
  void Run() {
    for (int i = 0; i < 3; ++i) device_->RunQueuedActions();
  }
  // Compares whole strings, so a login with arguments is found only together with them:
  // "AccountMD5Login" alone does not match "AccountMD5Login:ann,feed".
  bool Fired(const std::string& name) const { return std::find(fired_.begin(), fired_.end(), name) != fired_.end(); }
  // A null ip gives an answer without an address, which differs from an empty one. The result is
  // always Successful, so only address and port can decide whether the game login starts.
  void SetAnswer(const char* ip, std::int32_t port) {
    auto answer = std::make_shared<LoginModel::UserLoginResultV2>();
    answer->Result = AccountStatusCode::Successful;
    answer->GameSeverIP = ip ? NullableString(ip) : std::nullopt;
    answer->GameServerPort = port;
    Zozad::Get().TargetGameServerConfig.SetValue(answer);
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Engine::World> world_;
  std::filesystem::path folder_;
  std::unique_ptr<Engine::Preferences> prefs_;
  std::shared_ptr<Dialogs> dialogs_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handlers_;
  std::vector<std::string> fired_;
  std::vector<BootStatusCode> statuses_;
  std::shared_ptr<Bootstrapper> boot_;
};

TEST_F(Boot, WithoutInternetTheRetryDialogChecksAgainOnEveryPress) {
  world_->Application().Device.InternetReachability = Engine::NetworkReachability::NotReachable;
  Start();
  EXPECT_FALSE(Fired("AccountCheckServerVersion"));
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  EXPECT_EQ(dialogs_->Common[0]->ContentText.value_or(""), Client::InternalLocalization::Bootstrap_TurnOnNetworkConnection());
  // Pressed while still offline: the step runs again, ends in a second dialog and still sends no
  // check.
  dialogs_->Common[0]->OnClick();
  EXPECT_EQ(dialogs_->Common.size(), 2u);
  EXPECT_FALSE(Fired("AccountCheckServerVersion"));
  world_->Application().Device.InternetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The second dialog's button runs the same step, which now finds a network and goes on to the
  // version check.
  dialogs_->Common[1]->OnClick();
  EXPECT_TRUE(Fired("AccountCheckServerVersion"));
  EXPECT_EQ(Zozad::Get().BootStatus.Value(), BootStatusCode::RequestingUrl);
}

TEST_F(Boot, NonResModeReadsTheBuiltInDataAndLogsInOneStepLater) {
  Start(LoginMode::MachineCode);
  // Set after the start and still honoured, because the boot looks at this flag when the version
  // check is answered.
  Zozad::Get().Login_NonResMode.SetValue(true);
  statuses_.clear();
  Zozad::Get().OnCheckVersionOK.Invoke();
  EXPECT_TRUE(Fired("InitializeLocalData"));
  EXPECT_FALSE(Fired("DownloadAssetbundle"));
  // The login waits for the next queue pass, behind the read of the data. No data module is
  // attached here, so no failed outcome can hold it back.
  EXPECT_FALSE(Fired("AccountAndroidMachineCodeLogin"));
  device_->RunQueuedActions();
  EXPECT_TRUE(Fired("AccountAndroidMachineCodeLogin"));
  // With the earlier states cleared, this exact list shows that the boot went to the login without
  // passing through a download state.
  EXPECT_EQ(statuses_, std::vector<BootStatusCode>{BootStatusCode::LoginAccount});
  EXPECT_TRUE(AppPrefs::DownloadFinished());
}

TEST_F(Boot, LoginModesPickTheirLogin) {
  // Stored tells whether a saved login exists. GooglePlay and MobShare appear both ways: without
  // one they fall back to their own login or to the choices, with one they log in fast. Password
  // mode uses its own pair, UserId and MD5.
  const struct {
    LoginMode Mode;
    bool Stored;
    const char* Want;
  } cases[] = {
      {LoginMode::MachineCode, false, "AccountAndroidMachineCodeLogin"},
      {LoginMode::CPAndroid, false, "AccountAndroidCPLogin"},
      {LoginMode::IosGameCenter, false, "AccountGameCenterLogin"},
      {LoginMode::UWP, false, "AccountUWPLogin"},
      {LoginMode::Lumaro, false, "AccountLumaroLogin"},
      {LoginMode::GooglePlay, false, "AccountGooglePlayLogin"},
      {LoginMode::GooglePlay, true, "AccountMobFastLogin:op,user"},
      {LoginMode::MobShare, false, "ShowSocialLoginDialog"},
      {LoginMode::MobShare, true, "AccountMobFastLogin:op,user"},
      {LoginMode::FaceBook, true, "AccountMobFastLogin:op,user"},
      {LoginMode::Password, true, "AccountMD5Login:ann,feed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Mode) << " " << c.Stored);
    // Only the op id and the MD5 are emptied for a case that is not stored; both user ids stay
    // set, so half a pair must already count as no saved login.
    AppPrefs::LastOpId(NullableString(c.Stored ? "op" : ""));
    AppPrefs::LastUserId(NullableString("user"));
    AppPrefs::UserId(NullableString("ann"));
    AppPrefs::MD5(NullableString(c.Stored ? "feed" : ""));
    // The old boot is withdrawn before the new one attaches, so a single boot answers the action.
    // A new one per case also starts from fresh state.
    boot_->Detach();
    boot_ = std::make_shared<Bootstrapper>();
    fired_.clear();
    Start(c.Mode);
    // Enters at the login step itself, so neither the version check nor the data read has a part
    // in the result.
    Zozad::Get().DoLoginAccount.Invoke();
    EXPECT_TRUE(Fired(c.Want)) << ::testing::PrintToString(fired_);
  }
  // Mode 8 with only one of the pair offers the login choices.
  AppPrefs::LastOpId(NullableString("op"));
  AppPrefs::LastUserId(NullableString(""));
  boot_->Detach();
  boot_ = std::make_shared<Bootstrapper>();
  Start(LoginMode::MobShare);
  fired_.clear();
  Zozad::Get().DoLoginAccount.Invoke();
  EXPECT_TRUE(Fired("ShowSocialLoginDialog"));
  // The label a fast login with an empty user id would have left, so this rules out a call with
  // half the pair.
  EXPECT_FALSE(Fired("AccountMobFastLogin:op,"));
}

TEST_F(Boot, TheGameLoginStartsOnlyWithAnAddressAndAPort) {
  const struct {
    const char* Ip;
    std::int32_t Port;
    // True only for the first case: an empty address, a missing one and port 0 each stop the game
    // login on their own.
    bool Starts;
  } cases[] = {{"127.0.0.1", 2112, true}, {"", 2112, false}, {nullptr, 2112, false}, {"127.0.0.1", 0, false}};
  Start();
  for (const auto& c : cases) {
    fired_.clear();
    SetAnswer(c.Ip, c.Port);
    // The player id is the same for every case, so it cannot be what decides.
    Zozad::Get().OnLoginAccountFinished.Invoke(7);
    EXPECT_EQ(Fired("GameLogin"), c.Starts) << (c.Ip ? c.Ip : "null") << ":" << c.Port;
  }
  // Holds after the refused cases as well: they start no game login, yet the status still reads
  // LoginGame at the end.
  EXPECT_EQ(Zozad::Get().BootStatus.Value(), BootStatusCode::LoginGame);
}

TEST_F(Boot, AChallengeShowsTheCountDownAndNoDialog) {
  Start();
  Zozad::Get().OnLoginGameFailed.Invoke(NullableString("ChallengingByAnotherPlayer"));
  // Passes are run before looking for a dialog, so one that was merely queued would be seen too.
  Run();
  EXPECT_TRUE(dialogs_->Common.empty());
  // SetUp emptied this value, so the countdown can only come from the challenge above.
  EXPECT_TRUE(Zozad::Get().CountDownDialog.Value());
  Zozad::Get().OnLoginGameFailed.Invoke(NullableString("LoginMD5NotMatch"));
  Run();
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  // A search from the end limited to position 0 is a test for the beginning. The part after the
  // line break depends on the status text and is left open.
  EXPECT_EQ(dialogs_->Common[0]->ContentText.value_or("").rfind(Client::InternalLocalization::Account_LoginFailed() + "\r\n", 0), 0u);
  // Its button only offers the login choices.
  AppPrefs::LastOpId(NullableString("op"));
  dialogs_->Common[0]->OnClick();
  EXPECT_TRUE(Fired("ShowSocialLoginDialog"));
  // Unlike the dialog of a refused account login, this button leaves the saved login alone.
  EXPECT_EQ(AppPrefs::LastOpId(), "op");
}

TEST_F(Boot, TheAccountFailureDialogClearsThePairOnlyAfterARefusal) {
  // None stands for a login that got no verdict on the account, so the saved pair is kept; an
  // incorrect password is a refusal, and the pair must not be tried again.
  const struct {
    AccountStatusCode Code;
    bool Kept;
  } cases[] = {{AccountStatusCode::None, true}, {AccountStatusCode::PasswordIncorrect, false}};
  Start();
  for (const auto& c : cases) {
    dialogs_->Common.clear();
    fired_.clear();
    // Stored anew for each case, so that the pair being there or gone is the doing of this case's
    // dialog.
    AppPrefs::LastOpId(NullableString("op"));
    AppPrefs::LastUserId(NullableString("user"));
    Zozad::Get().OnLoginAccountFailed.Invoke(c.Code, NullableString("why"));
    EXPECT_TRUE(dialogs_->Common.empty()) << "queued";
    Run();
    ASSERT_EQ(dialogs_->Common.size(), 1u);
    EXPECT_EQ(dialogs_->Common[0]->ContentText.value_or(""),
              Client::InternalLocalization::Account_LoginFailed() + "\r\nwhy");
    EXPECT_EQ(dialogs_->Common[0]->ButtonText.value_or(""), Client::InternalLocalization::ButtonText_OK());
    dialogs_->Common[0]->OnClick();
    EXPECT_TRUE(Fired("ShowSocialLoginDialog"));
    // Looked at after the press. A kept pair lets a later start log in fast; a cleared one leads
    // to the login choices.
    EXPECT_EQ(!AppPrefs::LastOpId().empty(), c.Kept) << static_cast<int>(c.Code);
    EXPECT_EQ(!AppPrefs::LastUserId().empty(), c.Kept);
  }
}

TEST_F(Boot, ANewApplicationKeepsTheStateAndItsButtonQuits) {
  Start();
  Zozad::Get().TargetAppUrl.SetValue(NullableString("mailto:nobody@example.org"));
  Zozad::Get().OnRequestNewAppVersion.Invoke();
  // Still the state of the start: asking for a new application does not move the boot on.
  EXPECT_EQ(Zozad::Get().BootStatus.Value(), BootStatusCode::RequestingUrl);
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  dialogs_->Common[0]->OnClick();
  EXPECT_TRUE(Fired("HandleApplicationQuit"));
}

TEST_F(Boot, HalfReadDataNeverLogsIn) {
  // The data module with no built-in resources: its read stops at once,
  // but only while no earlier load left a configuration in force (the read
  // then keeps it, as a second boot of the process would).
  Infos::GameConfigInfoManager::Global().Clear();
  auto data = std::make_shared<DataSubSystem>();
  // Attached before the version check is answered, so that the module is there to take the read
  // and record its outcome.
  data->Attach();
  // Machine code needs no saved login, so a login that does not happen can only be put down to the
  // data.
  Start(LoginMode::MachineCode);
  Zozad::Get().Login_NonResMode.SetValue(true);
  Zozad::Get().OnCheckVersionOK.Invoke();
  // Enough passes for a queued login to run, so its absence below is not just a matter of waiting.
  Run();
  // Detached before any check can end the test: the service the module
  // provides would keep it, and its listeners, for the next tests.
  const DataLoadOutcome outcome = data->LastLoadOutcome();
  data->Detach();
  EXPECT_FALSE(Fired("AccountAndroidMachineCodeLogin"));
  // Accepts any outcome but success: the boot has to stop whichever way the read failed.
  EXPECT_NE(outcome, DataLoadOutcome::Succeeded);
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  EXPECT_EQ(dialogs_->Common[0]->ContentText.value_or(""), Client::InternalLocalization::Bootstrap_DataCorrupted());
}

// Dialogs shown before the configuration's texts were loaded once printed
// raw markers ("Login Failed  miss-text:TimeOut"). Every failure kind of the
// boot reads as words in the stored language, and in English for a
// language without built-in texts.
TEST_F(Boot, EveryFailureDialogReadsAsWordsBeforeTheConfigurationIsRead) {
  // The built-in texts follow the stored language, so the manager must read the same preferences
  // that the loop below writes.
  Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(prefs_.get());
  // The fixture's preferences go at its end; so does this hold on them,
  // however the test ends.
  struct Unset {
    ~Unset() { Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr); }
  } const unset;
  // Fail brings the boot to one failure through the entry its partner would use. Some dialogs come
  // at once and others from the queue, so the loop runs the queue after every kind.
  struct Kind {
    const char* Name;
    std::function<void()> Fail;
    const char* English;  // the dialog's content in English
  };
  const Kind kinds[] = {
      {"no network",
       [&] {
         world_->Application().Device.InternetReachability = Engine::NetworkReachability::NotReachable;
         Zozad::Get().StartBoot.Invoke();
         // The network is back before the next kind runs; the dialog was already shown within
         // StartBoot.
         world_->Application().Device.InternetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
       },
       "Please turn on the network connection"},
      {"account server unreachable",
       [] { Zozad::Get().OnLoginAccountFailed.Invoke(AccountStatusCode::None, NullableString("miss-text:TimeOut")); },
       "Login Failed\r\nFailed to connect to account server"},
      {"account refusal",
       [] {
         // The marker has no built-in words here, so the second line is dropped and "Login Failed"
         // stands alone. In the case above, the marker is replaced by the text about the
         // unreachable server.
         Zozad::Get().OnLoginAccountFailed.Invoke(AccountStatusCode::PasswordIncorrect,
                                                  NullableString("miss-brf:PasswordIncorrect"));
       },
       "Login Failed"},
      {"game login timed out", [] { Zozad::Get().OnLoginGameFailed.Invoke(NullableString("TimeOut")); },
       "Login Failed\r\nGame login failed"},
      {"game login without a save", [] { Zozad::Get().OnLoginGameFailed.Invoke(NullableString("DataNotFound")); },
       "Login Failed\r\nThe game is successfully logged in, but there is a problem with the data."},
      {"new application", [] { Zozad::Get().OnRequestNewAppVersion.Invoke(); },
       "Need to download new version of client"},
      {"corrupt data",
       [] {
         // A configuration still in force would let the read succeed, and no dialog would come.
         // This happens anew for each language.
         Infos::GameConfigInfoManager::Global().Clear();
         auto data = std::make_shared<DataSubSystem>();
         data->Attach();
         Zozad::Get().Login_NonResMode.SetValue(true);
         Zozad::Get().OnCheckVersionOK.Invoke();
         data->Detach();
         // Cleared again because the same kinds run once more for the next language.
         Zozad::Get().Login_NonResMode.SetValue(false);
       },
       "Data description file is corrupted"},
  };
  // English tells which text to expect: it is true for the English codes and for each case that
  // falls back to English, including no stored language at all.
  struct Language {
    const char* Stored;  // null: no preference
    bool English;
  };
  const Language languages[] = {{"zh_cn", false}, {"zh_tw", false}, {"en_us", true}, {"en_uk", true},
                                {"jp", true},     {"fr", true},     {nullptr, true}};
  // No configuration texts: every status text reads as a marker.
  Vessa::DataStorage::Clear(true);
  Start(LoginMode::MachineCode);
  for (const Language& language : languages) {
    if (language.Stored) prefs_->SetString("Language", language.Stored);
    else prefs_->DeleteKey("Language");
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.Name) + " in " + (language.Stored ? language.Stored : "(none)"));
      dialogs_->Common.clear();
      kind.Fail();
      Run();
      ASSERT_EQ(dialogs_->Common.size(), 1u);
      const std::string content = dialogs_->Common[0]->ContentText.value_or("");
      const std::string button = dialogs_->Common[0]->ButtonText.value_or("");
      // The button is checked along with the content, since it too is looked up before any texts
      // are loaded.
      for (const std::string& text : {content, button}) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("miss-text:"), std::string::npos) << text;
        EXPECT_EQ(text.find("miss-brf:"), std::string::npos) << text;
      }
      if (language.English) {
        EXPECT_EQ(content, kind.English);
      } else {
        // Only the difference from the English words is checked, which is enough to show that the
        // stored language was used.
        EXPECT_NE(content, kind.English) << "in the stored language";
      }
    }
  }
}

TEST_F(Boot, ADialogOfAnEarlierBootPressesNothing) {
  world_->Application().Device.InternetReachability = Engine::NetworkReachability::NotReachable;
  Start();
  ASSERT_EQ(dialogs_->Common.size(), 1u);
  world_->Application().Device.InternetReachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // A second start gives the boot a new number, and the dialog shown above still carries the old
  // one.
  Zozad::Get().StartBoot.Invoke();
  // The second boot has just sent its own version check, which must not be taken for an effect of
  // the press.
  fired_.clear();
  // With the network back, a dialog of the current boot would send the check, as the first test
  // shows, so only the stale number can explain the silence.
  dialogs_->Common[0]->OnClick();
  EXPECT_FALSE(Fired("AccountCheckServerVersion"));
}

// Only a build that is not a publishing one has the boot's ad stand-in,
// which answers every load and completes every show one queue pass later.
TEST_F(Boot, TheAdStandInServesOnlyADevelopmentBuild) {
  // The settings are shared by the process; the copy is the base for both rounds and is applied
  // again at the end.
  const ClientSettings saved = CurrentClientSettings();
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development);
    ClientSettings settings = saved;
    settings.Development = development;
    ApplyClientSettings(settings);
    // The same boot is attached once per round, so Attach has to work again after Detach.
    boot_->Attach();
    const auto ads = Vessa::Rez::RezMapper::Global()->Get<Vessa::Ads::IAdsPlatform>();
    ASSERT_EQ(ads != nullptr, development);
    if (ads) {
      std::vector<std::string> heard;
      ads->LoadRewardAd("r", Vessa::Ads::LoadCallback([&] { heard.push_back("loaded"); }));
      ads->ShowRewardAd("r", nullptr, Vessa::Ads::ShowCallback([&](Vessa::AdState s) {
                          heard.push_back("shown " + std::to_string(static_cast<int>(s)));
                        }));
      // Empty callbacks and a null argument are allowed: the queue pass below must get through
      // these calls without anything to tell.
      ads->LoadInterstitial("i", {});
      ads->ShowInterstitial("i", nullptr, {});
      EXPECT_TRUE(heard.empty()) << "nothing answers at once";
      device_->RunQueuedActions();
      // One pass delivers both answers in the order of the calls. The digit is the numeric value
      // of the state the show ended with.
      EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "shown 1"}));
    }
    boot_->Detach();
    EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<Vessa::Ads::IAdsPlatform>()) << "gone with the module";
  }
  ApplyClientSettings(saved);
}

// The ad manager takes the platform the configuration names; on the desktop
// the stand-in serves it, so a rewarded advert completes (its reward then
// asked of the server). With ads off in the configuration nothing serves.
TEST_F(Boot, ARewardedAdvertCompletesThroughTheStandInOnTheConfiguredPlatform) {
  const ClientSettings saved = CurrentClientSettings();
  ClientSettings settings = saved;
  settings.Development = true;
  ApplyClientSettings(settings);
  auto social = std::make_shared<Model::SocialConfig>();
  // The test keeps its own pointer to the default configuration, so changing Platform on it below
  // is seen by the advert manager without a new default.
  Model::SocialConfig::SetDefault(social);
  boot_->Attach();
  struct Case {
    const char* Name;
    Model::AdsPlatforms Platform;
    std::vector<std::string> Heard;
  };
  const Case cases[] = {{"the desktop's platform", Model::AdsPlatforms::Custom, {"AdComplete"}},
                        {"ads off", Model::AdsPlatforms::None, {"PlatformNotFound"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    social->Platform = c.Platform;
    std::vector<std::string> heard;
    Vessa::Ads::AdsManager::ShowRewardAd("ViewAdVitalityRecover", nullptr,
                                         Vessa::Ads::ShowCallback([&](Vessa::AdState s) {
                                           // Names instead of numbers make a failed comparison
                                           // readable.
                                           heard.push_back(Vessa::ObjectType::EnumToString(
                                               Vessa::TypeOf<Vessa::AdState>(), static_cast<std::int64_t>(s)));
                                         }));
    // The load answers one queue pass later, the show one more.
    for (int pass = 0; pass < 3; ++pass) device_->RunQueuedActions();
    // Comparing the whole list also shows that the callback ran exactly once. The passes end
    // inside this round, while the list captured by reference is still alive.
    EXPECT_EQ(heard, c.Heard);
  }
  boot_->Detach();
  // The default configuration outlives the test, so it is withdrawn for those that follow.
  Model::SocialConfig::SetDefault(nullptr);
  ApplyClientSettings(saved);
}

}  // namespace
}  // namespace Vavovi
