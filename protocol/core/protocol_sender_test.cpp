// The request sender: refusals, the operations each build offers, bodies of
// other types, and the order of an event's subscribers. Each operation and
// each event is tested in protocol_sender_<domains>_test.cpp.
#include "protocol/core/protocol_sender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/core/protocol_sender_test_fixture.h"
#include "protocol/messages/protocol_formatter.h"

namespace Vavovi::Protocol {
namespace {

using Testing::ProtocolSenderTest;
using Vessa::Networking::NetworkDeliveryMethods;

template <class Req, class Res>
bool RefusesAnAbsentRequest(ProtocolSender& sender,
                            std::shared_ptr<Vessa::Networking::IFuture<Res>> (ProtocolSender::*send)(
                                const std::shared_ptr<Req>&, NetworkDeliveryMethods, std::int32_t)) {
  try {
    (sender.*send)(nullptr, NetworkDeliveryMethods::Default, 1);
  } catch (const Vessa::ArgumentNullException&) {
    return true;
  }
  return false;
}

// Every operation of the build, so that one whose domain no file defines
// fails to link here (the per-domain test files each call only their own domains').
TEST_F(ProtocolSenderTest, AnAbsentRequestIsRefusedBeforeAnythingIsSent) {
  std::vector<std::string> notRefused;
  int operations = 0;
#define VAVOVI_ABSENT_ROW(Domain, Req, Res) \
  ++operations;                             \
  if (!RefusesAnAbsentRequest(*sender, &ProtocolSender::Send##Req)) notRefused.push_back(#Req);
  VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_ABSENT_ROW)
#undef VAVOVI_ABSENT_ROW
  EXPECT_EQ(notRefused, std::vector<std::string>{});
  EXPECT_GT(operations, 100);
  EXPECT_TRUE(request->Sent.empty());
}

TEST_F(ProtocolSenderTest, SendingBeforeAClientIsBoundIsAProgrammingError) {
  ProtocolSender unbound;
  EXPECT_THROW(unbound.SendHeartBeat(std::make_shared<HeartBeat>(), NetworkDeliveryMethods::Default, 3),
               Vessa::InvalidOperationException);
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
