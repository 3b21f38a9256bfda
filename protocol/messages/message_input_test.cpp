// Messages are outside input: a truncated or oversized body read as any
// message is an error of the readers, never a crash, and a list count the
// server sends never sizes an allocation before its items are there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/core/record_conformance_test.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/protocol_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

class MessageInput : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

// Every prefix of a well-formed body, read as every registered message in
// both encodings: each read either gives a message or throws the readers'
// error.
TEST_F(MessageInput, TruncatedBodiesAreErrorsForEveryMessage) {
  std::vector<std::vector<std::uint8_t>> bodies;
  {
    Vessa::BinaryDataWriter w;
    ProtocolFormatter::TypeInfoOf<GetTVReplaysResult>()->Write(&w, Vessa::Boxed(Model::Conformance::Filled<GetTVReplaysResult>(1)));
    bodies.push_back(w.ToBytes());
  }
  {
    Vessa::BsonDataWriter w;
    ProtocolFormatter::TypeInfoOf<FinishLevel>()->Write(&w, Vessa::Boxed(Model::Conformance::Filled<FinishLevel>(2)));
    bodies.push_back(w.ToBytes());
  }
  for (const auto& body : bodies) {
    // Every eighth prefix keeps the test quick; the fuzz target covers the rest.
    for (std::size_t n = 0; n < body.size(); n += 8) {
      const std::span<const std::uint8_t> bytes(body.data(), n);
      for (const auto& type : ProtocolFormatter::Family()->TypeInfos()) {
        auto* info = dynamic_cast<Vessa::ClassTypeInfo*>(type.get());
        ASSERT_NE(info, nullptr);
        try {
          Vessa::BinaryDataReader r(bytes);
          info->Read(&r);
        } catch (const Vessa::Exception&) {
        }
        try {
          Vessa::BsonDataReader r(bytes);
          info->Read(&r);
        } catch (const Vessa::Exception&) {
        }
      }
    }
  }
}

// A present GetTVReplaysResult whose list claims two billion items and
// holds none.
TEST_F(MessageInput, AHugeListCountWithoutItemsIsAnError) {
  const std::vector<std::uint8_t> body = {1, 0xFF, 0xFF, 0xFF, 0x7F};
  Vessa::BinaryDataReader r(body);
  EXPECT_THROW(ProtocolFormatter::TypeInfoOf<GetTVReplaysResult>()->Read(&r), Vessa::Exception);
}

}  // namespace
}  // namespace Vavovi::Protocol
