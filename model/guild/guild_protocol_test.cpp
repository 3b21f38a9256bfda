// What the guild server relies on of the messages beyond the family's
// invariants: bodies read by their packet key, null texts and empty lists
// kept where the encoding keeps them, the field-less push and exact float
// equality.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "framework/types/binary_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {
namespace {

class GuildMessages : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. The tests find message types by full name, which
  // needs the families registered.
  static void SetUpTestSuite() { GuildModel::Testing::RegisterFamilies(); }

  // ReadObject is given no type, so the type has to come from the written text itself. A result of
  // another type gives null, which is why callers assert on the pointer first.
  template <class T>
  static std::shared_ptr<T> JsonRoundTrip(const std::shared_ptr<T>& message) {
    Vessa::JsonDataWriter w;
    Vessa::ObjectType::WriteObject(&w, Vessa::Boxed(message));
    Vessa::JsonDataReader r(w.ToString().value_or("null"));
    return Vessa::ObjectType::ReadObject(&r).template TryGetRef<T>();
  }
};

TEST_F(GuildMessages, ABodyIsReadByThePacketKey) {
  // The body holds bare fields and no type name. The full name looked up below decides how it is
  // read, as with a packet.
  Vessa::JsonDataReader r(R"({"ServerTime":"2020-01-01T00:00:00","GameResVersion":"7"})");
  Vessa::ClassTypeInfo* info = Vessa::ObjectType::GetClassTypeInfo("Vavovi.GuildProtocol.GuildHeartBeatResult");
  ASSERT_NE(info, nullptr);
  const auto result = info->Read(&r).TryGetRef<GuildHeartBeatResult>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GameResVersion, "7");
  EXPECT_EQ(result->ServerTime, Vessa::DateTime(2020, 1, 1));
}

TEST_F(GuildMessages, ALoginKeepsItsNullTextsInJson) {
  auto login = std::make_shared<GuildLogin>();
  // 1099511627776 does not fit in 32 bits, so a narrowed id would fail the equality check at the
  // end.
  login->PlayerId = 1LL << 40;
  login->GuildId = "g";
  login->MD5 = "digest";
  const auto back = JsonRoundTrip(login);
  ASSERT_NE(back, nullptr);
  // These two texts were never set. They must come back as null and not as empty strings.
  EXPECT_EQ(back->PlayerName, std::nullopt);
  EXPECT_EQ(back->ClientVersion, std::nullopt);
  // Also covers the fields not checked one by one, such as PlayerId, GuildId and MD5.
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(back), Vessa::Boxed(login)));
}

TEST_F(GuildMessages, EmptyListsAndAbsentMessagesComeBackAsSent) {
  const auto result = JsonRoundTrip(std::make_shared<GuildLoginResult>());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->Messages.empty());

  const auto added = JsonRoundTrip(std::make_shared<GuildMessageAddedNotify>());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Message, nullptr);

  // A body that lacks a field leaves it at its default.
  Vessa::JsonDataReader r("{}");
  // An empty object names no type, so the reader is again chosen by full name.
  const auto removed = Vessa::ObjectType::GetClassTypeInfo("Vavovi.GuildProtocol.GuildMessageRemovedNotify")
                           ->Read(&r)
                           .TryGetRef<GuildMessageRemovedNotify>();
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->Id, std::nullopt);
}

TEST_F(GuildMessages, TheSupplySignalHasNoDataAndAnyTwoAreEqual) {
  using Vessa::Boxed;
  // Two separate objects, so equality cannot come from comparing pointers.
  const auto a = std::make_shared<GuildReceiveCardSupplyNotify>();
  const auto b = std::make_shared<GuildReceiveCardSupplyNotify>();
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  // An object differs from a null of the same type, while two such nulls are equal.
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(std::shared_ptr<GuildReceiveCardSupplyNotify>())));
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(std::shared_ptr<GuildReceiveCardSupplyNotify>()),
                                              Boxed(std::shared_ptr<GuildReceiveCardSupplyNotify>())));

  // With no fields to carry, the binary form must still tell a present message from a null one.
  Vessa::BinaryDataWriter w;
  Vessa::ObjectType::GetClassTypeInfo("Vavovi.GuildProtocol.GuildReceiveCardSupplyNotify")->Write(&w, Boxed(a));
  const auto bytes = w.ToBytes();
  Vessa::BinaryDataReader r(bytes);
  EXPECT_NE(Vessa::ObjectType::GetClassTypeInfo("Vavovi.GuildProtocol.GuildReceiveCardSupplyNotify")
                ->Read(&r)
                .TryGetRef<GuildReceiveCardSupplyNotify>(),
            nullptr);
}

TEST_F(GuildMessages, HeartBeatLatencyComparesExactly) {
  using Vessa::Boxed;
  auto a = std::make_shared<GuildHeartBeat>();
  auto b = std::make_shared<GuildHeartBeat>();
  a->Latency = b->Latency = 0.25f;
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  // The next float above 0.25 is about 0.00000003 away, so a comparison with a usual tolerance
  // would call the two equal.
  b->Latency = std::nextafter(0.25f, 1.0f);
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(b)));
  a->Latency = std::numeric_limits<float>::quiet_NaN();
  // The same object stands on both sides, so a shortcut for identical pointers would break this
  // check.
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Boxed(a), Boxed(a))) << "NaN never equals itself";
}

}  // namespace
}  // namespace Vavovi::GuildProtocol
