// The account module over the loopback login server: the version check's
// routing, the logins' outcomes and the request fields, the failures that
// keep the stored login and the one that clears the digest, the module's
// own deadline, stale answers, and the secrets that never reach a log.
#include "client/app/account_network_sub_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/zozad.h"
#include "client/texts/enum_text_classes.h"
#include "platform/engine/log.h"
#include "framework/engine/platform_logins.h"
#include "framework/net/tcp_network_client.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/preferences.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using LoginModel::CheckVersionResultV2;
using Model::AccountStatusCode;
using Servers::Fault;
using Servers::FaultKind;
using Vessa::NullableString;

// An ILoginServer that returns the address and port it was built with, unchanged and unchecked.
// UseServer puts it in the global mapper, so a test picks the end point the module connects to,
// including an empty address.
class FixedLoginServer final : public Vessa::RootObject, public Vessa::Social::ILoginServer {
public:
  static const Vessa::Type& StaticType() {
    // A function-local static is built once, on the first call, so each later call returns a
    // reference to the same Type object.
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.FixedLoginServer", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  FixedLoginServer(std::string address, std::int32_t port) : address_(std::move(address)), port_(port) {}
  std::string LoginAddress() const override { return address_; }
  std::int32_t LoginPort() const override { return port_; }

private:
  std::string address_;
  std::int32_t port_;
};

// What the boot hears from the module.
struct Heard {
  // Names in order of arrival. Tests compare the whole vector with a one-element one, which proves
  // both that the expected outcome came and that no second one followed it.
  std::vector<std::string> Events;
  // None is also what a network failure reports, so this value alone does not show that a failure
  // arrived; the tests check Events as well.
  AccountStatusCode FailCode = AccountStatusCode::None;
  std::string FailText;
  std::int64_t PlayerId = 0;
  // Counted apart from Events, because a network failure raises OnNetworkError in addition to
  // OnLoginAccountFailed and would otherwise break the one-element comparison.
  int NetworkErrors = 0;
};

class AccountLogin : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process share the name, so the folder is emptied here and removed again in
    // TearDown.
    folder_ = std::filesystem::path(::testing::TempDir()) / ("account-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    prefs_ = std::make_unique<Engine::Preferences>(folder_ / "preferences.json");
    // AppPrefs gets a raw pointer while the fixture keeps ownership, so TearDown has to set it to
    // null before prefs_ is destroyed.
    AppPrefs::SetPreferences(prefs_.get());
    UseServer("127.0.0.1", login->Port());
    auto& z = Zozad::Get();
    // Zozad is global and outlives a single test, so values left by an earlier one are reset here.
    // AnAnswerAfterCloseChangesNothing relies on the null config to show that nothing was written.
    z.Login_NonResMode.SetValue(false);
    z.Login_ResPrompt.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    auto add = [this](const char* name) {
      // The callback keeps the bare pointer, not a copy of the text, so `add` may only be given
      // string literals or other text that outlives the listener.
      return Vessa::Callback<void()>([this, name] { heard_.Events.push_back(name); });
    };
    listeners_.push_back(z.OnCheckVersionOK.AddActionListener(add("OnCheckVersionOK")));
    listeners_.push_back(z.OnRequestNewResVersion.AddActionListener(add("DoDownloadVersionInfo")));
    listeners_.push_back(z.OnRequestNewAppVersion.AddActionListener(add("DoDownloadApp")));
    listeners_.push_back(z.OnNetworkError.AddActionListener(Vessa::Callback<void()>([this] { ++heard_.NetworkErrors; })));
    listeners_.push_back(z.OnLoginAccountFailed.AddActionListener(
        Vessa::Callback<void(const AccountStatusCode&, const NullableString&)>(
            [this](const AccountStatusCode& code, const NullableString& text) {
              heard_.Events.push_back("OnLoginAccountFailed");
              heard_.FailCode = code;
              // A null text is stored as "", so a test that demands a non-empty FailText also
              // fails when no text was given.
              heard_.FailText = text.value_or("");
            })));
    listeners_.push_back(z.OnLoginAccountFinished.AddActionListener(
        Vessa::Callback<void(const std::int64_t&)>([this](const std::int64_t& id) {
          heard_.Events.push_back("OnLoginAccountFinished");
          heard_.PlayerId = id;
        })));
    // The module is made directly and not through RezModule::Create, so Attach is called by hand.
    // It has to be owned by a shared_ptr, because its queued steps and continuations hold it
    // weakly.
    module_ = std::make_shared<AccountNetworkSubSystem>();
    module_->Attach();
  }
  void TearDown() override {
    // Close comes first so that an operation still under way ends without an outcome while the
    // listeners and preferences still exist. The base class's TearDown runs last, after everything
    // here that uses its servers is gone.
    module_->Close();
    module_->Detach();
    module_.reset();
    for (const auto& l : listeners_) l->Dispose();
    server_->Dispose();
    AppPrefs::SetPreferences(nullptr);
    prefs_.reset();
    std::filesystem::remove_all(folder_);
    ServerWorld::TearDown();
  }
  void UseServer(const std::string& address, std::int32_t port) {
    // The earlier registration is withdrawn before the new one is made, so two are never held at
    // once. On the first call, from SetUp, server_ is still null.
    if (server_) server_->Dispose();
    server_ = Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::ILoginServer>(
        std::shared_ptr<Vessa::Social::ILoginServer>(std::make_shared<FixedLoginServer>(address, port)));
  }
  // Runs the main loop until the module has reported an outcome.
  bool Outcome() {
    // Both halves matter: IsWaiting is also false before the request has been sent, and an event
    // may be left from an earlier operation. A test that starts a second operation must therefore
    // reset heard_ first, or this returns true at once on the old event.
    return Pump([&] { return !heard_.Events.empty() && !module_->IsWaiting(); });
  }
  void SetVersion(AccountStatusCode code, std::vector<NullableString> flags, const char* resVersion = "7") {
    auto answer = std::make_shared<CheckVersionResultV2>();
    answer->Result = code;
    answer->Flags = std::move(flags);
    answer->GameResVersion = std::string(resVersion);
    answer->ResourceUrl = std::string("http://127.0.0.1/res/");
    answer->AppUrl = std::string("http://127.0.0.1/app/");
    login->SetVersionAnswer(answer);
  }
  std::vector<Servers::JournalEntry> Requests() const { return login->Journal(); }
  // Stores a known fast-login pair and digest. LastLoginKept compares against the same three
  // literals, so the two must be changed together.
  void StoreLastLogin() {
    AppPrefs::LastOpId(NullableString("mob"));
    AppPrefs::LastUserId(NullableString("u-1"));
    AppPrefs::MD5(NullableString("0123456789abcdef0123456789abcdef"));
  }
  bool LastLoginKept() const {
    return AppPrefs::LastOpId() == "mob" && AppPrefs::LastUserId() == "u-1" &&
           AppPrefs::MD5() == "0123456789abcdef0123456789abcdef";
  }

  std::filesystem::path folder_;
  std::unique_ptr<Engine::Preferences> prefs_;
  std::shared_ptr<Vessa::IDisposable> server_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners_;
  std::shared_ptr<AccountNetworkSubSystem> module_;
  Heard heard_;
};

TEST_F(AccountLogin, TheVersionCheckRoutesEveryAnswer) {
  const struct {
    AccountStatusCode Code;
    std::vector<NullableString> Flags;
    const char* Event;
    bool NonRes, Prompt;
  } cases[] = {
      {AccountStatusCode::Successful, {"NRM"}, "OnCheckVersionOK", true, false},
      {AccountStatusCode::Successful, {"RPT", "NRM"}, "OnCheckVersionOK", true, true},
      // The flags are exact members: another case or a null entry is none.
      {AccountStatusCode::Successful, {"nrm", std::nullopt, "RPT "}, "OnCheckVersionOK", false, false},
      {AccountStatusCode::Successful, {}, "OnCheckVersionOK", false, false},
      // Routing leaves the flags as they were (set true before each case).
      {AccountStatusCode::RequestNewResVersion, {}, "DoDownloadVersionInfo", true, true},
      {AccountStatusCode::RequestNewAppVersion, {}, "DoDownloadApp", true, true},
      {AccountStatusCode::Maintenance, {"NRM"}, "OnLoginAccountFailed", true, true},
  };
  int version = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Code) << " " << c.Event);
    heard_ = {};
    Zozad::Get().Login_NonResMode.SetValue(true);
    Zozad::Get().Login_ResPrompt.SetValue(true);
    // A fresh number for each case, so the VersionCode check cannot pass on the text left by the
    // case before: the first expects "Ver:1.02-1", the second "Ver:1.02-2".
    const std::string resVersion = std::to_string(++version);
    SetVersion(c.Code, c.Flags, resVersion.c_str());
    module_->CheckServerVersion();
    ASSERT_TRUE(Outcome());
    // Comparing the whole list also catches an answer that is routed to two actions.
    EXPECT_EQ(heard_.Events, std::vector<std::string>{c.Event});
    EXPECT_EQ(Zozad::Get().VersionCode.Value().value_or(""), "Ver:1.02-" + resVersion);
    EXPECT_EQ(Zozad::Get().Login_NonResMode.Value(), c.NonRes);
    EXPECT_EQ(Zozad::Get().Login_ResPrompt.Value(), c.Prompt);
    EXPECT_EQ(heard_.NetworkErrors, 0);
    if (c.Code == AccountStatusCode::Maintenance) {
      EXPECT_EQ(heard_.FailCode, AccountStatusCode::Maintenance);
    }
    if (c.Code == AccountStatusCode::RequestNewAppVersion) {
      EXPECT_EQ(Zozad::Get().TargetAppUrl.Value().value_or(""), "http://127.0.0.1/app/");
    }
    // One request, and the connection closed with it.
    EXPECT_FALSE(module_->AccountClient()->IsConnected());
  }
  const auto journal = Requests();
  // Seven cases must leave exactly seven journal entries, which shows that no check was sent twice
  // or repeated on a new connection.
  ASSERT_EQ(journal.size(), std::size(cases));
  for (const auto& e : journal) EXPECT_EQ(e.Channel, 1);
}

TEST_F(AccountLogin, TheResourceAddressIsSentOnlyAfterAFinishedDownload) {
  const struct {
    bool Finished;
    const char* Sent;
  } cases[] = {{false, ""}, {true, "http://stored/"}};
  for (const auto& c : cases) {
    heard_ = {};
    AppPrefs::DownloadFinished(c.Finished);
    AppPrefs::ResoureUrl(NullableString("http://stored/"));
    module_->CheckServerVersion();
    ASSERT_TRUE(Outcome());
    ASSERT_EQ(heard_.Events, std::vector<std::string>{"OnCheckVersionOK"}) << heard_.FailText;
    const auto journal = Requests();
    ASSERT_FALSE(journal.empty());
    // The journal grows across the loop, so the request of this round is its last entry.
    const auto request = journal.back().Body.GetRef<LoginModel::CheckVersionV2>();
    EXPECT_EQ(request->ResourceUrl.value_or(""), c.Sent) << c.Finished;
    EXPECT_EQ(request->AppVersion.value_or(""), "1.02");
    EXPECT_EQ(request->Operator.value_or(""), "mob");
    EXPECT_FALSE(request->SkipResCheck);
  }
}

TEST_F(AccountLogin, ADeviceCodeLoginLeavesTheGameServerAndDigest) {
  // Asked before any login has brought resource sizes: an unknown size is 0 and not an error.
  EXPECT_EQ(module_->GetResFileSizeM("data"), 0.0f);
  module_->MachineCodeLogin();
  ASSERT_TRUE(Outcome());
  ASSERT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFinished"});
  const auto config = Zozad::Get().TargetGameServerConfig.Value();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->PlayerId, heard_.PlayerId);
  EXPECT_TRUE(config->NamesGameServer());
  EXPECT_EQ(config->GameServerPort, game->Port());
  // Two empty digests would also compare equal here; the next check rules that out.
  EXPECT_EQ(AppPrefs::MD5(), config->MD5.value_or(""));
  EXPECT_FALSE(AppPrefs::MD5().empty());
  const auto journal = Requests();
  ASSERT_FALSE(journal.empty());
  const auto request = journal.back().Body.GetRef<LoginModel::AndroidMachineCodeLoginV2>();
  EXPECT_EQ(request->UserId.value_or(""), AppPrefs::UserId());
  EXPECT_EQ(request->Operator.value_or(""), "mob");
  EXPECT_EQ(request->AppVersion.value_or(""), "1.02");
  EXPECT_EQ(request->Platform, 13);
  EXPECT_FALSE(request->MachineId.value_or("").empty());
  EXPECT_FALSE(request->OsVersion.value_or("").empty());
  EXPECT_FALSE(request->SkipResCheck);
  // The digest then logs the same player in.
  heard_ = {};
  // The id is copied before the second login, so the comparison below is between the first login's
  // player and the one the digest brings back.
  const std::int64_t player = config->PlayerId;
  module_->MD5Login(config->UserId, config->MD5);
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFinished"});
  EXPECT_EQ(heard_.PlayerId, player);
}

TEST_F(AccountLogin, ARefusedLoginClearsTheDigestAndReportsTheNoticeOrTheCodesText) {
  // Registering first makes sure the account exists, so the later refusal comes from the wrong
  // password and not from an unknown name.
  module_->Register("ann", "right-password");
  ASSERT_TRUE(Outcome());
  ASSERT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFinished"});
  const auto kept = Zozad::Get().TargetGameServerConfig.Value();
  heard_ = {};
  // Puts a non-empty digest and a pair in place just before the refused login. The empty digest
  // checked afterwards is then the work of the refusal, and the remaining pair shows that the
  // refusal left it alone.
  StoreLastLogin();
  module_->PasswordLogin("ann", "wrong-password");
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFailed"});
  EXPECT_EQ(heard_.FailCode, AccountStatusCode::PasswordIncorrect);
  EXPECT_EQ(heard_.FailText, Model::AccountStatusCodeText::GetText(AccountStatusCode::PasswordIncorrect));
  EXPECT_EQ(AppPrefs::MD5(), "");
  // The pair goes with the failure dialog's button, not here.
  EXPECT_EQ(AppPrefs::LastOpId(), "mob");
  // Compares shared pointers, not contents: the refused login must leave the very same config
  // object in place.
  EXPECT_EQ(Zozad::Get().TargetGameServerConfig.Value(), kept);
  EXPECT_EQ(heard_.NetworkErrors, 0);
}

// Three ways to lose the server: no connection, a connection closed before the answer, and silence
// until the deadline. Each must report one failure, keep the stored pair and digest, and leave the
// connection closed.
TEST_F(AccountLogin, NetworkFailuresKeepTheStoredLogin) {
  const struct {
    const char* Name;
    Fault Plan;
    bool StopServer;
    const char* Status;
  } cases[] = {
      {"refused connect", Fault{}, true, "ClientError"},
      {"closed before the answer", Fault{FaultKind::CloseAfterBytes, 0}, false, "ConnectionClosed"},
      {"never answered", Fault{FaultKind::NeverAnswer}, false, "TimeOut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    heard_ = {};
    StoreLastLogin();
    if (c.StopServer) login->Stop();
    login->SetFault(c.Plan);
    module_->MachineCodeLogin();
    if (c.Plan.Kind == FaultKind::NeverAnswer) {
      // The deadline counts from the moment the request is marked as sent. Moving the clock
      // earlier would shift the start as well and leave nothing elapsed.
      ASSERT_TRUE(Pump([&] { return module_->IsWaiting(); }));
      // One tick short of the deadline changes nothing.
      device->SetUtcNow(device->UtcNow() + Vessa::TimeSpan::FromSeconds(6));
      Zozad::Get().SecondAction.Invoke();
      // An absent event cannot be waited for, so the loop runs for a short fixed time to let a
      // wrongly queued report arrive.
      PumpFor(std::chrono::milliseconds(20));
      EXPECT_TRUE(heard_.Events.empty());
      // 6 s plus this 1 s makes the 7 s of RequestTimeOut. Moving the clock is not enough by
      // itself: the module looks at it on the one-second tick, which the test raises by hand.
      device->SetUtcNow(device->UtcNow() + Vessa::TimeSpan::FromSeconds(1));
      Zozad::Get().SecondAction.Invoke();
    }
    ASSERT_TRUE(Outcome());
    EXPECT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFailed"});
    // A failure that did not come from a server answer carries None, which sets it apart from a
    // refusal such as PasswordIncorrect.
    EXPECT_EQ(heard_.FailCode, AccountStatusCode::None);
    // What the player and the log read is a text, never a marker of a
    // text the configuration has not given yet.
    for (const auto& entry : device->Logs()) {
      const std::string line = entry.Message.Get<std::string>();
      EXPECT_EQ(line.find("miss-"), std::string::npos) << line;
    }
    EXPECT_EQ(heard_.FailText.find("miss-"), std::string::npos) << heard_.FailText;
    EXPECT_FALSE(heard_.FailText.empty());
    EXPECT_TRUE(LastLoginKept());
    // Outcome does not look at NetworkErrors, so this signal may still be on its way and gets its
    // own wait.
    EXPECT_TRUE(Pump([&] { return heard_.NetworkErrors == 1; }));
    EXPECT_FALSE(module_->AccountClient()->IsConnected());
    // No reconnection follows a one-request connection.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(module_->AccountClient()->State(), Vessa::Networking::ConnectionState::Closed);
    login->ClearFault();
    // The end point registered in SetUp is not registered again, so the cases that follow depend
    // on the server coming back on the same port.
    if (c.StopServer) login->Start();
  }
}

TEST_F(AccountLogin, AFailedVersionCheckConnectionNamesTheAccountServer) {
  StoreLastLogin();
  login->Stop();
  module_->CheckServerVersion();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFailed"});
  EXPECT_EQ(heard_.FailCode, AccountStatusCode::None);
  // The version check has a fixed text for a failed connection, so the exact words are compared
  // here, while the logins' network failures are only required to give some text.
  EXPECT_EQ(heard_.FailText, "Failed to connect to account server");
  EXPECT_TRUE(Pump([&] { return heard_.NetworkErrors == 1; }));
  EXPECT_TRUE(LastLoginKept());
}

TEST_F(AccountLogin, AnEmptyOverrideIsNoEndPoint) {
  // Neither the override nor the settings name a host: the connect fails,
  // it never reaches some built-in address.
  UseServer("", login->Port());
  module_->CheckServerVersion();
  ASSERT_TRUE(Outcome());
  EXPECT_EQ(heard_.Events, std::vector<std::string>{"OnLoginAccountFailed"});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(AccountLogin, AnAnswerAfterCloseChangesNothing) {
  login->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(100)});
  module_->MachineCodeLogin();
  // Waiting for the request to be sent places Close between the request and its answer. Closing
  // sooner would test a connect that was given up instead.
  ASSERT_TRUE(Pump([&] { return module_->IsWaiting(); }));
  module_->Close();
  // The answer is delayed by 100 ms, so 300 ms of running the loop leaves ample time for it to
  // show up if Close had not cut it off.
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(heard_.Events.empty());
  EXPECT_FALSE(Zozad::Get().TargetGameServerConfig.Value());
}

TEST_F(AccountLogin, SecretsNeverReachALog) {
  const std::string password = "Pw-7f3a9c1e55";
  std::vector<std::string> lines;
  // Engine log lines are gathered separately and later joined with those from EveryLogLine, so
  // both sources are searched. The listener writes into a local vector, and the returned handle is
  // what removes it again.
  const auto engineLog = Engine::AddLogListener([&](const Engine::LogMessage& m) { lines.emplace_back(m.Text); });
  module_->Register("bob", password);
  ASSERT_TRUE(Outcome());
  heard_ = {};
  module_->PasswordLogin("bob", password);
  ASSERT_TRUE(Outcome());
  const auto config = Zozad::Get().TargetGameServerConfig.Value();
  // The digest is dereferenced on the next line, so both the config and its optional value are
  // checked first.
  ASSERT_TRUE(config && config->MD5);
  const std::string digest = *config->MD5;
  heard_ = {};
  module_->MD5Login(config->UserId, config->MD5);
  ASSERT_TRUE(Outcome());
  heard_ = {};
  module_->MachineCodeLogin();
  ASSERT_TRUE(Outcome());
  Engine::RemoveLogListener(engineLog);
  auto all = EveryLogLine();
  all.insert(all.end(), lines.begin(), lines.end());
  // With no lines at all the loop below would pass without having checked anything.
  ASSERT_FALSE(all.empty());
  for (const auto& line : all) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find(digest), std::string::npos) << line;
  }
  // Nor the preferences file: the digest lives in the owner-only file.
  std::ifstream file(folder_ / "preferences.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(digest), std::string::npos);
}

}  // namespace
}  // namespace Vavovi
