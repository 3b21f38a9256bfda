// The registrar's own rules: registering once, rows merged in position
// order from any order, and a position or key given twice refused.
#include "protocol/messages/protocol_formatter.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/protocol_conformance_test.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {
namespace {

// Both tests below need the families already registered, so the setup belongs to the suite and
// runs once, before its first test.
class ProtocolFormatterTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

TEST_F(ProtocolFormatterTest, ASecondConstructionRegistersNothingMore) {
  const auto family = ProtocolFormatter::Family();
  // The count, the family and the login entry are taken before the repeated calls, so each can be
  // compared with its value afterwards.
  const std::size_t count = family->TypeInfos().size();
  Vessa::ClassTypeInfo* login = ProtocolFormatter::TypeInfoOf<GameLogin>();
  ProtocolFormatter();
  ProtocolFormatter::Initialize();
  EXPECT_EQ(ProtocolFormatter::Family(), family);
  EXPECT_EQ(family->TypeInfos().size(), count);
  // These are pointer comparisons: a fresh entry with equal contents would fail too. Type, full
  // name and key must all lead to the one entry.
  EXPECT_EQ(ProtocolFormatter::TypeInfoOf<GameLogin>(), login);
  EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("Vavovi.Protocol.GameLogin"), login);
  EXPECT_EQ(Vessa::ObjectType::GetTypeInfo("f3208a21-09ab-448b-8031-78ea37a0057f"), login);
}

TEST_F(ProtocolFormatterTest, RowsAreAddedOnlyBeforeTheRegistration) {
  // The row repeats a registered type, but the error expected is the one for a wrong state, not
  // the ArgumentException of a duplicate.
  const std::vector<ProtocolTypeRow> rows = {MessageRow<GameLogin>(251, "00000000-0000-0000-0000-000000000001")};
  EXPECT_THROW(ProtocolFormatter::AddTypes(rows), Vessa::InvalidOperationException);
}

TEST(ProtocolRows, AreOrderedByPositionAndRefusedTwice) {
  // Positions 5, 0, 1 come back as 0, 1, 5; the gap between 1 and 5 is accepted.
  const auto ordered = ProtocolFormatter::OrderRows({MessageRow<HeartBeat>(5, "k5"), MessageRow<DebugLogin>(0, "k0"),
                                                     MessageRow<GameLogin>(1, "k1")});
  // An ASSERT, because the indexing below needs three elements.
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0].Position, 0);
  EXPECT_EQ(ordered[1].Position, 1);
  EXPECT_EQ(ordered[2].Position, 5);

  struct Case {
    const char* What;
    std::vector<ProtocolTypeRow> Rows;
  };
  // Each case breaks one rule only: position 5 twice with keys a and b, then key a twice at
  // positions 5 and 6.
  const std::vector<Case> cases = {
      {"position", {MessageRow<HeartBeat>(5, "a"), MessageRow<GameLogin>(5, "b")}},
      {"key", {MessageRow<HeartBeat>(5, "a"), MessageRow<GameLogin>(6, "a")}},
  };
  for (const Case& c : cases) EXPECT_THROW(ProtocolFormatter::OrderRows(c.Rows), Vessa::ArgumentException) << c.What;
}

}  // namespace
}  // namespace Vavovi::Protocol
