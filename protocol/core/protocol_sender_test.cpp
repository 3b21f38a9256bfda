// The request sender: every generated operation sends its own request type
// with the caller's method and channel and answers a future of its own
// result type; every generated event hears exactly its own type.
#include "protocol/core/protocol_sender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/core/protocol_sender_test_support_test.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {
namespace {

using Testing::RecordingRequest;
using Vessa::Networking::NetworkDeliveryMethods;

// A reply of the result type; the framework's answer without data is one
// shared instance.
template <class T>
std::shared_ptr<T> AnswerOf() {
  if constexpr (std::is_same_v<T, Vessa::EmptyResult>) return Vessa::EmptyResult::Empty();
  else return std::make_shared<T>();
}

class ProtocolSenderTest : public ::testing::Test {
protected:
  void SetUp() override { sender->SetRequester(request); }

  std::shared_ptr<RecordingRequest> request = std::make_shared<RecordingRequest>();
  std::shared_ptr<ProtocolSender> sender = std::make_shared<ProtocolSender>();
};

TEST_F(ProtocolSenderTest, AnAbsentRequestIsRefusedBeforeAnythingIsSent) {
  EXPECT_THROW(sender->SendGameLogin(nullptr, NetworkDeliveryMethods::Default, 1), Vessa::ArgumentNullException);
  EXPECT_THROW(sender->SendOpenPetSlot(nullptr, NetworkDeliveryMethods::Default, 1), Vessa::ArgumentNullException);
  EXPECT_TRUE(request->Sent.empty());
}

TEST_F(ProtocolSenderTest, SendingBeforeAClientIsBoundIsAProgrammingError) {
  ProtocolSender unbound;
  EXPECT_THROW(unbound.SendHeartBeat(std::make_shared<HeartBeat>(), NetworkDeliveryMethods::Default, 3),
               Vessa::InvalidOperationException);
}

// Each operation in turn, with a method and channel of its own: the client
// sees that very request, its type, the method and the channel; the answer
// of the listed result type completes the future.
TEST_F(ProtocolSenderTest, EveryOperationSendsItsRequestWithTheCallersMethodAndChannel) {
  const NetworkDeliveryMethods methods[] = {NetworkDeliveryMethods::Default, NetworkDeliveryMethods::ReliableOrdered,
                                            NetworkDeliveryMethods::Unreliable};
  int row = 0;
  auto check = [&](const auto& sent, auto future, auto answer, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(request->Sent.size(), static_cast<std::size_t>(row + 1));
    const auto& last = request->Sent.back();
    EXPECT_EQ(last.Request.template TryGetRef<typename std::decay_t<decltype(sent)>::element_type>(), sent);
    EXPECT_EQ(last.RequestType, &sent->GetType());
    EXPECT_EQ(last.Method, methods[row % 3]);
    EXPECT_EQ(last.Channel, row % 32);
    bool heard = false;
    future->OnResult([&](const decltype(answer)& result) { heard = result == answer; });
    request->Answer(Vessa::Boxed(answer));
    EXPECT_TRUE(heard);
    ++row;
  };
#define VAVOVI_SEND_ROW(Domain, Req, Res)                                                        \
  {                                                                                              \
    auto sent = std::make_shared<Req>();                                                         \
    auto future = sender->Send##Req(sent, methods[row % 3], row % 32);                           \
    check(sent, future, AnswerOf<Res>(), #Req);                                                  \
  }
  VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_SEND_ROW)
#undef VAVOVI_SEND_ROW
}

// Whether ProtocolSender has a send operation for each request, asked of the
// type so that a missing one is an answer, not a compile error.
#define VAVOVI_OFFERS(Domain, Req, Res)                                                      \
  template <class Sender>                                                                  \
  concept Offers##Req = requires(Sender& s, const std::shared_ptr<Req>& r) {               \
    { s.Send##Req(r, NetworkDeliveryMethods::Default, 1) };                                \
  };
VAVOVI_PROTOCOL_REQUESTS(VAVOVI_OFFERS)
#undef VAVOVI_OFFERS

#if defined(DUDOD_DEBUG_REQUESTS)
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// The developer cheats are offered exactly in development builds (a release
// caller of one fails to compile); every other request in every build.
TEST(ProtocolSenderOperations, DeveloperCheatsExistOnlyInDevelopmentBuilds) {
  std::vector<std::string> ordinaryMissing, cheatsWrong;
  int cheats = 0;
#define VAVOVI_ORDINARY(Domain, Req, Res) \
  if (!Offers##Req<ProtocolSender>) ordinaryMissing.push_back(#Req);
#define VAVOVI_CHEAT(Domain, Req, Res)                                        \
  ++cheats;                                                                   \
  if (Offers##Req<ProtocolSender> != kDevelopmentBuild) cheatsWrong.push_back(#Req);
  VAVOVI_PROTOCOL_REQUESTS_MARKED(VAVOVI_ORDINARY, VAVOVI_CHEAT)
#undef VAVOVI_ORDINARY
#undef VAVOVI_CHEAT
  EXPECT_TRUE(ordinaryMissing.empty()) << ordinaryMissing.front();
  EXPECT_TRUE(cheatsWrong.empty()) << cheatsWrong.front() << (kDevelopmentBuild ? " is missing" : " is offered");
  // DebugClientError and AddStatEvent are reports, not cheats.
  EXPECT_TRUE(OffersDebugClientError<ProtocolSender>);
  EXPECT_TRUE(OffersAddStatEvent<ProtocolSender>);
  EXPECT_EQ(cheats, 4);
}

TEST_F(ProtocolSenderTest, ARefusedSendComesBackAsTheClientsFailedFuture) {
  request->Refusal = Vessa::Networking::MakeErrorResult(Vessa::StatusCodes::ChannelNotIdle);
  std::shared_ptr<Vessa::ErrorResult> failed;
  sender->SendGetTVReplays(std::make_shared<GetTVReplays>(), NetworkDeliveryMethods::Default, 1)
      ->OnError([&](const std::shared_ptr<Vessa::ErrorResult>& e) { failed = e; });
  EXPECT_EQ(failed, request->Refusal);
}

// One counter per event; each received type raised once must move its own
// counter and no other, and the event carries the very record.
TEST_F(ProtocolSenderTest, EachReceivedTypeRaisesOnlyItsOwnEventWithTheRecord) {
  std::vector<std::string> heard;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subscriptions;
#define VAVOVI_SUBSCRIBE(Domain, Type)                                               \
  subscriptions.push_back(sender->Type##Notify.Add(                                  \
      [&heard](const std::shared_ptr<Type>& record) { heard.push_back(record ? #Type : "null"); }));
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_SUBSCRIBE)
#undef VAVOVI_SUBSCRIBE
#define VAVOVI_RAISE(Domain, Type)                                                   \
  {                                                                                  \
    heard.clear();                                                                   \
    request->OnPackageReceived(Vessa::Boxed(std::make_shared<Type>()));              \
    EXPECT_EQ(heard, std::vector<std::string>{#Type});                               \
  }
  VAVOVI_PROTOCOL_RECEIVED(VAVOVI_RAISE)
#undef VAVOVI_RAISE
}

// A type whose descriptor names a protocol result as its base: the sender
// finds receivers by the body's exact type, so the base's event stays quiet.
struct DerivedLoginAnswer final : Vessa::RootObject {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Protocol.Testing.DerivedLoginAnswer", Vessa::TypeKind::Class,
                          &GameLoginResult::StaticType()});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
};

TEST_F(ProtocolSenderTest, BodiesOfOtherTypesRaiseNoEvent) {
  ASSERT_TRUE(DerivedLoginAnswer::StaticType().IsSubclassOf(GameLoginResult::StaticType()));
  int raised = 0;
  auto login = sender->GameLoginResultNotify.Add([&](const std::shared_ptr<GameLoginResult>&) { ++raised; });
  auto empty = sender->SetCustomDataResultNotify.Add([&](const std::shared_ptr<SetCustomDataResult>&) { ++raised; });
  auto error = std::make_shared<Vessa::ErrorResult>();
  for (const Vessa::Boxed& body : {Vessa::Boxed(std::make_shared<DerivedLoginAnswer>()),
                                   Vessa::Boxed(Vessa::EmptyResult::Empty()), Vessa::Boxed(error), Vessa::Boxed()})
    request->OnPackageReceived(body);
  EXPECT_EQ(raised, 0);
}

TEST_F(ProtocolSenderTest, SubscribersAreCalledInOrderAndRemovingTakesTheLastOccurrence) {
  std::string calls;
  using Handler = Vessa::Networking::NetworkEvent<const std::shared_ptr<KickedNotify>&>::Handler;
  Handler a([&](const std::shared_ptr<KickedNotify>&) { calls += "A"; });
  Handler b([&](const std::shared_ptr<KickedNotify>&) { calls += "B"; });
  std::shared_ptr<Vessa::IDisposable> self;
  Handler once([&](const std::shared_ptr<KickedNotify>&) {
    calls += "O";
    self->Dispose();
  });
  sender->KickedNotifyNotify.Add(a);
  sender->KickedNotifyNotify.Add(b);
  sender->KickedNotifyNotify.Add(a);
  self = sender->KickedNotifyNotify.Add(once);
  const auto push = Vessa::Boxed(std::make_shared<KickedNotify>());
  request->OnPackageReceived(push);
  EXPECT_EQ(calls, "ABAO");
  sender->KickedNotifyNotify.Remove(a);
  calls.clear();
  request->OnPackageReceived(push);
  EXPECT_EQ(calls, "AB");
}

TEST(ProtocolSenderInitializer, OffersTheSenderUnderTheFamilyKeyOnce) {
  ProtocolSenderInitializer first;
  ProtocolSenderInitializer second;
  const auto* entries = Vessa::ObjectType::GetAssetImplements(std::string(ProtocolFormatter::FamilyKey));
  ASSERT_NE(entries, nullptr);
  int senders = 0;
  for (const auto& entry : *entries) senders += &entry->ServiceType() == &ProtocolSender::StaticType() ? 1 : 0;
  EXPECT_EQ(senders, 1);
}

}  // namespace
}  // namespace Vavovi::Protocol
