// LoginModelSender over an in-memory login connection: every request goes
// out as itself with the caller's method and channel, its answer completes
// the future before the answer's event, refusals and error answers fail the
// future and raise nothing; plus the (empty) updater family and the two
// registrars.
#include "protocol/login/login_model_sender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/net/network_client_test_support.h"
#include "framework/types/error_result.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "testing/manual_device.h"
#include "protocol/login/login_model_formatter.h"

namespace Vavovi::LoginModel {
namespace {

using Vessa::Boxed;
using Vessa::ErrorResult;
using Vessa::Networking::NetworkDeliveryMethods;
using Vessa::Networking::Testing::LoopbackTransport;
using Vessa::Testing::ManualDevice;

// One send operation, called with a fresh request; it answers what a test
// needs to check the packet and to complete the future.
struct SendCase {
  std::string Name;
  const Vessa::Type* RequestType;
  bool AnsweredByVersionCheck;
  // Sends a fresh request and records how its future ends in `log`.
  std::function<void(LoginModelSender&, NetworkDeliveryMethods, std::int32_t, std::vector<std::string>& log)> Send;
  // Calls the operation with a null request.
  std::function<void(LoginModelSender&)> SendNull;
};

template <class Res>
void Watch(const std::shared_ptr<Vessa::Networking::IFuture<Res>>& future, std::vector<std::string>& log) {
  future->OnResult([&log](const std::shared_ptr<Res>& r) { log.push_back(r ? "result" : "result:null"); });
  future->OnError([&log](const std::shared_ptr<ErrorResult>& e) { log.push_back("error:" + e->StatusCode.value_or("")); });
}

std::vector<SendCase> AllSends() {
  std::vector<SendCase> cases;
#define VAVOVI_LOGIN_SEND_CASE(Req, Res)                                                                    \
  cases.push_back(SendCase{                                                                                 \
      #Req, &Req::StaticType(), std::is_same_v<Res, CheckVersionResultV2>,                                 \
      [](LoginModelSender& s, NetworkDeliveryMethods m, std::int32_t c, std::vector<std::string>& log) {  \
        Watch(s.Send##Req(std::make_shared<Req>(), m, c), log);                                             \
      },                                                                                                    \
      [](LoginModelSender& s) { s.Send##Req(nullptr, NetworkDeliveryMethods::Default, 1); }});
  VAVOVI_LOGIN_REQUESTS(VAVOVI_LOGIN_SEND_CASE)
#undef VAVOVI_LOGIN_SEND_CASE
  return cases;
}

class LoginModelSenderTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { LoginModelFormatter(); }

  void SetUp() override {
    device = ManualDevice::Install();
    client = std::make_shared<LoopbackTransport>(32, 32);
    client->SetName("Login");
    sender = std::make_shared<LoginModelSender>();
    sender->SetRequester(client);
  }
  void TearDown() override {
    sender->SetRequester(nullptr);
    client->Dispose();
  }

  void Connect() {
    client->Connect("10.0.0.2", 7100);
    device->RunQueuedActions();
    ASSERT_TRUE(client->IsConnected());
  }
  void Reply(Boxed body, std::int32_t channel) {
    client->Reply(std::move(body), channel);
    device->RunQueuedActions();
  }
  void Listen() {
    versionHeard = sender->CheckVersionResultV2Notify.Add(
        [this](const std::shared_ptr<CheckVersionResultV2>&) { log.push_back("event:version"); });
    loginHeard = sender->UserLoginResultV2Notify.Add(
        [this](const std::shared_ptr<UserLoginResultV2>&) { log.push_back("event:login"); });
  }

  std::shared_ptr<ManualDevice> device;
  std::vector<std::string> log;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<LoginModelSender> sender;
  std::shared_ptr<Vessa::IDisposable> versionHeard, loginHeard;
};

TEST_F(LoginModelSenderTest, EachRequestGoesOutAsItselfAndItsAnswerCompletesTheFutureBeforeTheEvent) {
  Connect();
  Listen();
  const auto cases = AllSends();
  ASSERT_EQ(cases.size(), 16u);
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    client->Sent.clear();
    c.Send(*sender, NetworkDeliveryMethods::Default, 1, log);
    ASSERT_EQ(client->Sent.size(), 1u);
    EXPECT_EQ(client->Sent[0].Body.GetType(), c.RequestType);
    EXPECT_EQ(client->Sent[0].Channel, 1);
    // The client sends Default as ReliableOrdered: one answer per channel.
    EXPECT_EQ(client->Sent[0].Method, NetworkDeliveryMethods::ReliableOrdered);
    if (c.AnsweredByVersionCheck) {
      Reply(Boxed(std::make_shared<CheckVersionResultV2>()), 1);
      EXPECT_EQ(log, (std::vector<std::string>{"result", "event:version"}));
    } else {
      Reply(Boxed(std::make_shared<UserLoginResultV2>()), 1);
      EXPECT_EQ(log, (std::vector<std::string>{"result", "event:login"}));
    }
  }
}

TEST_F(LoginModelSenderTest, TheCallersChannelIsKept) {
  Connect();
  sender->SendPasswordLoginV2(std::make_shared<PasswordLoginV2>(), NetworkDeliveryMethods::Default, 5);
  ASSERT_EQ(client->Sent.size(), 1u);
  EXPECT_EQ(client->Sent[0].Channel, 5);
}

TEST_F(LoginModelSenderTest, ANullRequestIsAnArgumentErrorAndSendsNothing) {
  Connect();
  for (const SendCase& c : AllSends()) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(c.SendNull(*sender), Vessa::ArgumentNullException);
  }
  EXPECT_TRUE(client->Sent.empty());
}

TEST_F(LoginModelSenderTest, SendingUnboundIsAProgrammingError) {
  LoginModelSender unbound;
  EXPECT_THROW(unbound.SendCheckVersionV2(std::make_shared<CheckVersionV2>(), NetworkDeliveryMethods::Default, 1),
               Vessa::InvalidOperationException);
}

TEST_F(LoginModelSenderTest, AnAnswerWithoutSubscriberCompletesTheFutureOnly) {
  Connect();
  auto answer = std::make_shared<UserLoginResultV2>();
  answer->PlayerId = 77;
  std::shared_ptr<UserLoginResultV2> seen;
  auto future = sender->SendMobShareFastLogin(std::make_shared<MobShareFastLogin>(), NetworkDeliveryMethods::Default, 2);
  future->OnResult([&](const std::shared_ptr<UserLoginResultV2>& r) { seen = r; });
  Reply(Boxed(answer), 2);
  EXPECT_EQ(seen, answer);
}

TEST_F(LoginModelSenderTest, RefusalsAndErrorAnswersFailTheFutureAndRaiseNoEvent) {
  Listen();
  // Not connected.
  Watch(sender->SendPasswordLoginV2(std::make_shared<PasswordLoginV2>(), NetworkDeliveryMethods::Default, 1), log);
  EXPECT_EQ(log, (std::vector<std::string>{"error:ConnectionClosed"}));

  Connect();
  log.clear();
  Watch(sender->SendRegisterV2(std::make_shared<RegisterV2>(), NetworkDeliveryMethods::Default, 1), log);
  Watch(sender->SendRegisterV2(std::make_shared<RegisterV2>(), NetworkDeliveryMethods::Default, 1), log);
  EXPECT_EQ(log, (std::vector<std::string>{"error:ChannelNotIdle"}));

  log.clear();
  auto error = std::make_shared<ErrorResult>();
  error->StatusCode = "InternalError";
  Reply(Boxed(error), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"error:InternalError"}));
}

TEST_F(LoginModelSenderTest, AfterCloseTheNextRequestMustConnectAgain) {
  Connect();
  Watch(sender->SendCheckVersionV2(std::make_shared<CheckVersionV2>(), NetworkDeliveryMethods::Default, 1), log);
  Reply(Boxed(std::make_shared<CheckVersionResultV2>()), 1);
  client->Close("bye");
  Watch(sender->SendMD5LoginV2(std::make_shared<MD5LoginV2>(), NetworkDeliveryMethods::Default, 1), log);
  EXPECT_EQ(log, (std::vector<std::string>{"result", "error:ConnectionClosed"}));
  Connect();
  Watch(sender->SendMD5LoginV2(std::make_shared<MD5LoginV2>(), NetworkDeliveryMethods::Default, 1), log);
  Reply(Boxed(std::make_shared<UserLoginResultV2>()), 1);
  EXPECT_EQ(log.back(), "result");
}

TEST_F(LoginModelSenderTest, BodiesOfOtherTypesRaiseNoEvent) {
  Listen();
  client->OnPackageReceived(Boxed(std::make_shared<PasswordLoginV2>()));
  client->OnPackageReceived(Boxed(std::make_shared<CheckVersionResultV2>()));
  EXPECT_EQ(log, (std::vector<std::string>{"event:version"}));
}

TEST(LoginModelUpdaterFamily, HoldsTheTwoAnswersUpdatersUnderTheirFullNames) {
  LoginModelUpdaterFamily family;
  EXPECT_EQ(family.Key(), LoginModelFormatter::FamilyKey);
  EXPECT_EQ(family.GetName(), LoginModelFormatter::FamilyName);
  EXPECT_EQ(family.Version(), "0");
  std::vector<std::string> names;
  for (const auto& updater : family.Updaters()) names.push_back(updater->GetName().value_or(""));
  EXPECT_EQ(names, (std::vector<std::string>{"Vavovi.LoginModel.CheckVersionResultV2",
                                             "Vavovi.LoginModel.UserLoginResultV2"}));
}

TEST(LoginModelInitializers, OfferTheSenderAndTheUpdaterFamilyUnderTheFamilyKeyOnce) {
  LoginModelSenderInitializer();
  LoginModelSenderInitializer();
  LoginModelUpdaterInitializer();
  LoginModelUpdaterInitializer();
  const auto* entries = Vessa::ObjectType::GetAssetImplements(std::string(LoginModelFormatter::FamilyKey));
  ASSERT_NE(entries, nullptr);
  int senders = 0, families = 0;
  for (const auto& entry : *entries) {
    senders += &entry->ServiceType() == &LoginModelSender::StaticType() ? 1 : 0;
    families += &entry->ServiceType() == &LoginModelUpdaterFamily::StaticType() ? 1 : 0;
  }
  EXPECT_EQ(senders, 1);
  EXPECT_EQ(families, 1);
}

}  // namespace
}  // namespace Vavovi::LoginModel

namespace Vavovi::LoginModel {
namespace {

// What a log entry would show anywhere: its text, or a record's JSON form.
std::string Shown(const Boxed& message) {
  if (const auto* text = message.TryGet<std::string>()) return *text;
  if (const auto* ref = message.TryGetObject())
    if (const auto* object = dynamic_cast<const Vessa::Object*>(ref->get())) return object->ToString();
  if (message.IsObject() && Vessa::ObjectType::GetTypeInfo(message.GetType())) {
    Vessa::JsonDataWriter writer;
    Vessa::ObjectType::WriteObject(&writer, message);
    return writer.ToString().value_or("");
  }
  return message.ToDebugString();
}

// A device that keeps network entries gets each one with its secrets
// marked; one that keeps none gets none, so nothing is redacted for it.
TEST_F(LoginModelSenderTest, APasswordNeverReachesALog) {
  Connect();
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "a device that keeps network entries" : "a device that keeps none");
    device->ClearLogs();
    device->SetKeepsNetworkLogs(keeps);
    client->Sent.clear();
    auto login = std::make_shared<PasswordLoginV2>();
    login->UserId = "ana";
    login->Password = "hunter2-secret";
    sender->SendPasswordLoginV2(login, NetworkDeliveryMethods::Default, 1);
    // The request itself goes out whole: only what is logged is redacted.
    ASSERT_EQ(client->Sent.size(), 1u);
    EXPECT_EQ(client->Sent[0].Body.TryGetRef<PasswordLoginV2>()->Password, "hunter2-secret");
    bool uploadLogged = false;
    for (const auto& entry : device->NetworkLogs()) {
      const std::string shown = Shown(entry.Message);
      EXPECT_EQ(shown.find("hunter2"), std::string::npos) << shown;
      if (entry.Direction == Vessa::Networking::NetworkDirection::Upload) {
        uploadLogged = true;
        EXPECT_NE(shown.find("\"Password\":\"******\""), std::string::npos) << shown;
        // The account is a credential of this login too.
        EXPECT_NE(shown.find("\"UserId\":\"******\""), std::string::npos) << shown;
      }
    }
    EXPECT_EQ(uploadLogged, keeps);
    if (!keeps) {
      EXPECT_TRUE(device->NetworkLogs().empty());
    }
    for (const auto& entry : device->Logs()) EXPECT_EQ(Shown(entry.Message).find("hunter2"), std::string::npos);
    Reply(Boxed(std::make_shared<UserLoginResultV2>()), 1);
  }
}

}  // namespace
}  // namespace Vavovi::LoginModel
