// The guild membership rules of the save and the public profile's cases that
// the family harness does not show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/types/json_data.h"
#include "model/core/model_formatter.h"
#include "model/player/guild_membership.h"
#include "model/player/player_records.h"
#include "model/player/profile_records.h"

namespace Vavovi::Model {
namespace {

using ::Vavovi::GuildModel::GuildMemberTitle;
using ::Vavovi::GuildModel::PlayerGuildRewardTypes;

// The rows have to be handed over before the formatter is constructed, so Register comes first.
// The test framework runs this once, ahead of the suite's first test.
class MembershipRecords : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    PlayerRecords::Register();
    ModelFormatter();
  }
};

// Writes through the type information the formatter holds for T, the same path the save takes. A
// writer without text gives "", so a later search fails as an ordinary expectation.
template <class T>
std::string ToJson(const std::shared_ptr<T>& record) {
  Vessa::JsonDataWriter w;
  ModelFormatter::TypeInfoOf<T>()->Write(&w, Vessa::Boxed(record));
  return w.ToString().value_or("");
}

template <class T>
std::shared_ptr<T> FromJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ModelFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

// The counters hold 1, 2, 3 and 4, ten in all, so the sum left after a reset tells which one was
// cleared: 9, 8, 7 or 6. Only the Challenge and OfferQuest flags are set, which gives the tests
// both flag states.
std::shared_ptr<PlayerGuildData> Member() {
  auto g = std::make_shared<PlayerGuildData>();
  g->GuildId = "g-17";
  g->GuildName = "Hotpot Lovers";
  g->GuildTitle = GuildMemberTitle::ViceCaptain;
  g->GuildContribution = 40;
  g->ChallengePoint = 1;
  g->ResIslandPoint = 2;
  g->AdventurePoint = 3;
  g->OfferQuestPoint = 4;
  g->ChallengeClaimable = true;
  g->OfferQuestClaimable = true;
  g->TotalGuildContribution = 900;
  return g;
}

// Reset clears the guild's id and the four counters. Name, title, both contributions and the claim
// flags outlive it, so GuildId alone tells whether the player is in a guild.
TEST_F(MembershipRecords, ResetDropsTheGuildAndThePointsButKeepsTheFlags) {
  auto g = Member();
  g->Reset();
  EXPECT_FALSE(g->GuildId.has_value());
  EXPECT_EQ(0, g->ChallengePoint + g->ResIslandPoint + g->AdventurePoint + g->OfferQuestPoint);
  EXPECT_TRUE(g->ChallengeClaimable);
  EXPECT_TRUE(g->OfferQuestClaimable);
  EXPECT_EQ("Hotpot Lovers", g->GuildName.value_or(""));
  EXPECT_EQ(GuildMemberTitle::ViceCaptain, g->GuildTitle);
  EXPECT_EQ(40, g->GuildContribution);
  EXPECT_EQ(900, g->TotalGuildContribution);
}

TEST_F(MembershipRecords, EachRewardKindOwnsOnePointCounterAndOneFlag) {
  struct Case {
    PlayerGuildRewardTypes Kind;
    bool Claimable;
    int PointsLeftAfterReset;  // sum of the other three counters
  };
  // Each sum leaves out the kind's own counter: for ResIsland, whose counter is 2, 1 + 3 + 4 = 8
  // must remain.
  const Case cases[] = {
      {PlayerGuildRewardTypes::Challenge, true, 2 + 3 + 4},
      {PlayerGuildRewardTypes::ResIsland, false, 1 + 3 + 4},
      {PlayerGuildRewardTypes::Adventure, false, 1 + 2 + 4},
      {PlayerGuildRewardTypes::OfferQuest, true, 1 + 2 + 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    auto g = Member();
    EXPECT_EQ(c.Claimable, g->GetIsClaimable(c.Kind));
    g->ResetPoint(c.Kind);
    // This shows a change only for Challenge and OfferQuest; the other two flags were already
    // false.
    EXPECT_FALSE(g->GetIsClaimable(c.Kind));
    EXPECT_EQ(c.PointsLeftAfterReset, g->ChallengePoint + g->ResIslandPoint + g->AdventurePoint + g->OfferQuestPoint);
    EXPECT_EQ("g-17", g->GuildId.value_or(""));
  }
}

TEST_F(MembershipRecords, AKindOutsideTheEnumerationIsNeverClaimableAndResetsNothing) {
  // The cast lets a number without an enumerator through, so both methods have to cope with one:
  // the answer is false and all ten points stay.
  for (const int raw : {-1, 4, 1000}) {
    auto g = Member();
    const auto kind = static_cast<PlayerGuildRewardTypes>(raw);
    EXPECT_FALSE(g->GetIsClaimable(kind));
    g->ResetPoint(kind);
    EXPECT_TRUE(g->ChallengeClaimable);
    EXPECT_EQ(1 + 2 + 3 + 4, g->ChallengePoint + g->ResIslandPoint + g->AdventurePoint + g->OfferQuestPoint);
  }
}

TEST_F(MembershipRecords, TitlesTravelAsValueNames) {
  const std::string json = ToJson(Member());
  EXPECT_NE(std::string::npos, json.find(R"("GuildTitle":"ViceCaptain")")) << json;
  auto pub = std::make_shared<PlayerPublicInfo>();
  pub->GuildTitle = GuildMemberTitle::Captain;
  EXPECT_NE(std::string::npos, ToJson(pub).find(R"("GuildTitle":"Captain")"));
}

TEST_F(MembershipRecords, APublicProfileWithoutStatisticsStaysWithoutThem) {
  auto pub = std::make_shared<PlayerPublicInfo>();
  // The id is too large for 32 bits, so the round trip would also reveal a narrowing.
  pub->PlayerId = 8'000'000'001;
  const auto back = FromJson<PlayerPublicInfo>(ToJson(pub));
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(nullptr, back->Brief);
  EXPECT_EQ(8'000'000'001, back->PlayerId);

  // The last argument of Clone decides what becomes of a null nested record: with false Brief
  // stays null, with true the clone receives a new one.
  const auto* info = ModelFormatter::TypeInfoOf<PlayerPublicInfo>();
  const auto plain = info->Clone(Vessa::Boxed(pub), Vessa::Boxed(), false).GetRef<PlayerPublicInfo>();
  ASSERT_NE(nullptr, plain);
  EXPECT_EQ(nullptr, plain->Brief);
  const auto filled = info->Clone(Vessa::Boxed(pub), Vessa::Boxed(), true).GetRef<PlayerPublicInfo>();
  ASSERT_NE(nullptr, filled);
  EXPECT_NE(nullptr, filled->Brief);
}

}  // namespace
}  // namespace Vavovi::Model
