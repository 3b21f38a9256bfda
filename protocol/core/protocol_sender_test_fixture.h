#pragma once
// The sender's test fixture, with the checks of one send operation and of
// one received type, shared by the test files that each take a few domains
// (every operation and event in one file took some 4.9 GiB of compiler
// memory under the sanitizers). A test file claims its domains before
// including this header:
//
//   #define VAVOVI_SENDER_TESTS_Login(...) __VA_ARGS__
//   #include "protocol/core/protocol_sender_test_fixture.h"
//
// and its tests expand VAVOVI_PROTOCOL_SENDABLE_REQUESTS(VAVOVI_SENDER_SEND_ROW)
// and VAVOVI_PROTOCOL_RECEIVED over the subscribe and raise rows. A test file
// checks that its types raise only their own events among its domains'; the
// receivers are found by the body's exact type (protocol_sender_test.cpp).
// These test files are compiled one to a unit, also in the batched trees: each
// claims its domains by macro, which one batch cannot hold twice.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/types/error_result.h"
#include "protocol/core/internal/all_messages.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/protocol_sender_test_support_test.h"

namespace Vavovi::Protocol::Testing {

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

  // Sends a new request through `send` with a method and channel of its own
  // (the next of a cycle): the client sees that very request, its type, the
  // method and the channel; the answer of the listed result type completes
  // the future.
  template <class Req, class Res>
  void CheckSend(std::shared_ptr<Vessa::Networking::IFuture<Res>> (ProtocolSender::*send)(
                     const std::shared_ptr<Req>&, Vessa::Networking::NetworkDeliveryMethods, std::int32_t),
                 const char* name) {
    using Vessa::Networking::NetworkDeliveryMethods;
    static constexpr NetworkDeliveryMethods methods[] = {
        NetworkDeliveryMethods::Default, NetworkDeliveryMethods::ReliableOrdered, NetworkDeliveryMethods::Unreliable};
    SCOPED_TRACE(name);
    auto sent = std::make_shared<Req>();
    auto future = ((*sender).*send)(sent, methods[row % 3], row % 32);
    const auto answer = AnswerOf<Res>();
    ASSERT_EQ(request->Sent.size(), static_cast<std::size_t>(row + 1));
    const auto& last = request->Sent.back();
    EXPECT_EQ(last.Request.template TryGetRef<Req>(), sent);
    EXPECT_EQ(last.RequestType, &sent->GetType());
    EXPECT_EQ(last.Method, methods[row % 3]);
    EXPECT_EQ(last.Channel, row % 32);
    bool heard = false;
    future->OnResult([&](const std::shared_ptr<Res>& result) { heard = result == answer; });
    request->Answer(Vessa::Boxed(answer));
    EXPECT_TRUE(heard);
    ++row;
  }

  // Every event subscribed records the name of its type; raising a type
  // must then be heard by its own event alone, with the very record.
  template <class Type>
  void Subscribe(Vessa::Networking::NetworkEvent<const std::shared_ptr<Type>&>& event, const char* name) {
    subscriptions.push_back(event.Add(
        [this, name](const std::shared_ptr<Type>& record) { heard.push_back(record ? name : "null"); }));
  }
  template <class Type>
  void CheckRaise(const char* name) {
    heard.clear();
    request->OnPackageReceived(Vessa::Boxed(std::make_shared<Type>()));
    EXPECT_EQ(heard, std::vector<std::string>{name});
    ++row;
  }

  std::shared_ptr<RecordingRequest> request = std::make_shared<RecordingRequest>();
  std::shared_ptr<ProtocolSender> sender = std::make_shared<ProtocolSender>();
  int row = 0;
  std::vector<std::string> heard;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subscriptions;
};

}  // namespace Vavovi::Protocol::Testing

// Every domain the including file did not claim is another test file's.
#ifndef VAVOVI_SENDER_TESTS_Login
#define VAVOVI_SENDER_TESTS_Login(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Levels
#define VAVOVI_SENDER_TESTS_Levels(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Pets
#define VAVOVI_SENDER_TESTS_Pets(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Vitality
#define VAVOVI_SENDER_TESTS_Vitality(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Cooking
#define VAVOVI_SENDER_TESTS_Cooking(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Daily
#define VAVOVI_SENDER_TESTS_Daily(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_CustomData
#define VAVOVI_SENDER_TESTS_CustomData(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Battles
#define VAVOVI_SENDER_TESTS_Battles(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Debug
#define VAVOVI_SENDER_TESTS_Debug(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Sites
#define VAVOVI_SENDER_TESTS_Sites(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Ads
#define VAVOVI_SENDER_TESTS_Ads(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Season
#define VAVOVI_SENDER_TESTS_Season(...)
#endif
#ifndef VAVOVI_SENDER_TESTS_Guild
#define VAVOVI_SENDER_TESTS_Guild(...)
#endif

#define VAVOVI_SENDER_SEND_ROW(Domain, Req, Res) \
  VAVOVI_SENDER_TESTS_##Domain(CheckSend<Req, Res>(&ProtocolSender::Send##Req, #Req);)
#define VAVOVI_SENDER_SUBSCRIBE_ROW(Domain, Type) VAVOVI_SENDER_TESTS_##Domain(Subscribe(sender->Type##Notify, #Type);)
#define VAVOVI_SENDER_RAISE_ROW(Domain, Type) VAVOVI_SENDER_TESTS_##Domain(CheckRaise<Type>(#Type);)
