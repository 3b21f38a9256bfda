// Request senders: binding to a request, receivers by exact body type, and
// what a receiver may do to senders while a package is being handed out.
#include "framework/net/network_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/net/network_test_support.h"
#include "testing/manual_device.h"

namespace Vessa::Networking {
namespace {

using Testing::Notice;
using Testing::Ping;
using Testing::Pong;
using Testing::PongChild;

// A request that sends nothing and hands out packages when told.
class FakeRequest final : public NetworkRequest {
public:
  bool Push(const Boxed&, NetworkDeliveryMethods, std::int32_t) override { return true; }
  void Deliver(const Boxed& package) { OnPackageReceived(package); }
  std::vector<std::string> SentTypes;

protected:
  std::shared_ptr<ErrorResult> SendRequest(const Boxed&, const Type& requestType, NetworkDeliveryMethods,
                                           std::int32_t, const PendingFactory&) override {
    SentTypes.emplace_back(requestType.ShortName());
    return nullptr;
  }
};

// A generated-style sender: one receiver per received type, each recording
// what it saw; `OnPong` lets a test act from inside a receiver.
class RecordingSender final : public NetworkSender {
public:
  explicit RecordingSender(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
    RegisterReceiver<Pong>([this](const std::shared_ptr<Pong>& p) {
      log_.push_back(name_ + ":Pong:" + std::to_string(p->Value));
      if (OnPong) OnPong();
    });
    RegisterReceiver<Notice>([this](const std::shared_ptr<Notice>& n) { log_.push_back(name_ + ":Notice:" + n->Text); });
  }
  void RegisterAgain() { RegisterReceiver<Pong>([](const std::shared_ptr<Pong>&) {}); }
  std::shared_ptr<IFuture<Pong>> SendPing(const std::shared_ptr<Ping>& request) {
    if (!request) throw ArgumentNullException("request");
    return Request()->Send<Ping, Pong>(request, NetworkDeliveryMethods::ReliableOrdered, 1);
  }
  std::function<void()> OnPong;

private:
  std::string name_;
  std::vector<std::string>& log_;
};

class NetworkSenderTest : public ::testing::Test {
protected:
  void SetUp() override { Vessa::Testing::ManualDevice::Install(); }
  std::vector<std::string> log;
  std::shared_ptr<FakeRequest> request = std::make_shared<FakeRequest>();
};

TEST_F(NetworkSenderTest, AReceiverHearsOnlyBodiesOfItsExactType) {
  RecordingSender sender("a", log);
  sender.SetRequester(request);
  request->Deliver(Boxed(std::make_shared<Pong>(1)));
  request->Deliver(Boxed(std::make_shared<PongChild>(2)));  // derived type: no receiver
  request->Deliver(Boxed(std::make_shared<Ping>(3)));       // type without receiver
  request->Deliver(Boxed());                                // no body
  request->Deliver(Boxed(std::int32_t{4}));                 // not an object
  request->Deliver(Boxed(std::make_shared<Notice>("n")));
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pong:1", "a:Notice:n"}));
}

TEST_F(NetworkSenderTest, BindingDecidesWhichRequestASenderHears) {
  auto other = std::make_shared<FakeRequest>();
  RecordingSender a("a", log), b("b", log);
  a.SetRequester(request);
  a.SetRequester(request);  // the same request again: still one subscription
  b.SetRequester(request);
  request->Deliver(Boxed(std::make_shared<Pong>(1)));
  a.SetRequester(other);  // moved
  request->Deliver(Boxed(std::make_shared<Pong>(2)));
  other->Deliver(Boxed(std::make_shared<Pong>(3)));
  b.SetRequester(nullptr);  // detached
  request->Deliver(Boxed(std::make_shared<Pong>(4)));
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pong:1", "b:Pong:1", "b:Pong:2", "a:Pong:3"}));
  EXPECT_EQ(a.Request(), other);
  EXPECT_EQ(b.Request(), nullptr);
}

TEST_F(NetworkSenderTest, AReceiverMayRebindOrDestroySendersDuringTheHandOut) {
  struct Case {
    const char* Name;
    // What a's receiver does to b (bound after a) while the package is handed out.
    std::function<void(RecordingSender& a, std::unique_ptr<RecordingSender>& b, std::shared_ptr<FakeRequest>& other)> Act;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"b moved away", [](auto&, auto& b, auto& other) { b->SetRequester(other); }, {"a:Pong:1"}},
      {"b destroyed", [](auto&, auto& b, auto&) { b.reset(); }, {"a:Pong:1"}},
      {"a moves itself", [](auto& a, auto&, auto& other) { a.SetRequester(other); }, {"a:Pong:1", "b:Pong:1"}},
      {"a detaches itself", [](auto& a, auto&, auto&) { a.SetRequester(nullptr); }, {"a:Pong:1", "b:Pong:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    auto shared = std::make_shared<FakeRequest>();
    auto other = std::make_shared<FakeRequest>();
    RecordingSender a("a", log);
    auto b = std::make_unique<RecordingSender>("b", log);
    a.SetRequester(shared);
    b->SetRequester(shared);
    a.OnPong = [&] { c.Act(a, b, other); };
    shared->Deliver(Boxed(std::make_shared<Pong>(1)));
    EXPECT_EQ(log, c.Expected);
  }
}

TEST_F(NetworkSenderTest, RegistrationAndSendErrors) {
  RecordingSender sender("a", log);
  EXPECT_THROW(sender.RegisterAgain(), DuplicateKeyException);
  sender.SetRequester(request);
  EXPECT_THROW(sender.SendPing(nullptr), ArgumentNullException);
  EXPECT_THROW((request->Send<Ping, Pong>(nullptr, NetworkDeliveryMethods::Default, 1)), ArgumentNullException);
  EXPECT_THROW(request->Send(Boxed(), NetworkDeliveryMethods::Default, 1), ArgumentNullException);
  sender.SendPing(std::make_shared<Ping>(1));
  request->Send(Boxed(std::make_shared<Ping>(2)), NetworkDeliveryMethods::Default, 1);
  // The typed send names the request's type, the untyped one the root object type.
  EXPECT_EQ(request->SentTypes, (std::vector<std::string>{"Ping", "Object"}));
}

}  // namespace
}  // namespace Vessa::Networking
