// Card request rules against the server clock's now, and when a message has
// lost its purpose.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/core/card_records.h"
#include "model/guild/guild_fixture_test.h"
#include "model/guild/guild_messages.h"
#include "model/pets/pet_info.h"

namespace Vavovi::GuildModel {
namespace {

// The player who supplies and the member who asks. They must differ, or GetCanSupply would refuse
// every case as the player's own request.
constexpr std::int64_t kMe = 42;
constexpr std::int64_t kOther = 7;

// Gives every test a GuildConfig with a lifetime of 24 hours, a cap of half the request and an
// experience multiplier of 1.5. The expected numbers in the tests follow from these values and
// from the request of 5 cards.
class CardRequestRules : public Testing::GuildTest {
protected:
  void SetUp() override {
    Testing::GuildTest::SetUp();
    config = AddGuildConfig();
    config->CardSupplyTimeLimitH = 24;
    config->MaxCardSupplyRate = 0.5f;
    config->CardSupplyExpMul = 1.5f;
  }

  // Another member's request of 5 cards made at kNoon, none supplied.
  static GuildCardRequestData Request() {
    GuildCardRequestData r;
    r.Id = "req";
    r.PlayerId = kOther;
    r.Time = At(kNoon);
    r.Card = "cat";
    r.CardNumRequest = 5;
    return r;
  }
  // The supply rules read only CardNum and never compare Pet with the request's Card, so passing
  // the item of the right pet is the caller's part.
  static Model::PlayerPetItem Pet(std::int32_t spare) {
    Model::PlayerPetItem p;
    p.Pet = "cat";
    p.CardNum = spare;
    return p;
  }

  // The same record that the rules read, so a test can change a limit through it between two
  // checks.
  std::shared_ptr<GuildConfig> config;
};

TEST_F(CardRequestRules, ExpiresOneTickAfterItsLifetime) {
  const GuildCardRequestData r = Request();
  EXPECT_FALSE(r.GetTimeIsOver(At(kNoon)));
  EXPECT_FALSE(r.GetTimeIsOver(At(kNoon + 24 * kHour))) << "exactly the lifetime old";
  EXPECT_TRUE(r.GetTimeIsOver(At(kNoon + 24 * kHour + 1)));
  // The age is negative here and so stays below the limit; a late clock does not expire a request.
  EXPECT_FALSE(r.GetTimeIsOver(At(kNoon - kHour))) << "a clock behind the request";
  // Nothing is supplied yet, so the removal comes from the expiry alone.
  EXPECT_TRUE(r.NeedRemove(At(kNoon + 25 * kHour)));
  EXPECT_FALSE(r.NeedRemove(At(kNoon + kHour)));
}

TEST_F(CardRequestRules, ExtremeLifetimesDoNotOverflow) {
  // The lifetime in ticks leaves 64 bits for these limits.
  GuildCardRequestData r = Request();
  r.Time = At(0);
  config->CardSupplyTimeLimitH = INT32_MAX;
  // Even the longest age, from tick 0 to the largest DateTime, is shorter than INT32_MAX hours. A
  // product wrapped to 64 bits could turn negative and expire the request.
  EXPECT_FALSE(r.GetTimeIsOver(Vessa::DateTime::MaxValue()));
  config->CardSupplyTimeLimitH = INT32_MIN;
  // An age of 0 is already greater than a negative limit.
  EXPECT_TRUE(r.GetTimeIsOver(At(0)));
  r.Time = Vessa::DateTime::MaxValue();
  // The age is as negative as it can get, yet still greater than INT32_MIN hours.
  EXPECT_TRUE(r.GetTimeIsOver(At(0)));
}

TEST_F(CardRequestRules, WithoutGuildConfigurationNothingCanBeSupplied) {
  // Both steps matter: the default configuration is cached, so clearing the data alone could leave
  // the rules reading the record added in SetUp.
  Data.Clear();
  Testing::ResetGuildDefaults();
  const GuildCardRequestData r = Request();
  const auto pet = Pet(10);
  EXPECT_TRUE(r.GetTimeIsOver(At(kNoon)));
  EXPECT_FALSE(r.GetCanSupply(kMe, &pet, At(kNoon)));
  EXPECT_EQ(r.GetSupplyCardCount(&pet), 0);
  Model::CardLevelUpItem row;
  row.CardNum = 4;
  row.Experience = 100;
  // With the configuration in place the same call would earn 38, so the 0 comes from its absence.
  EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(&row, 1), 0);
}

TEST_F(CardRequestRules, SupplySupplyFinishAndRest) {
  const struct {
    std::int32_t Request, Supply, Rest;
    bool Finished;
  } cases[] = {{5, 0, 5, false}, {5, 4, 1, false}, {5, 5, 0, true}, {5, 7, 0, true},
               {0, 0, 0, true},  {-3, 0, 0, true}, {INT32_MAX, INT32_MIN, INT32_MAX, false}};
  // The rest never goes below 0: 7 supplied of 5 and a request of -3 both give 0. In the last case
  // 4294967295 cards are missing, which is reported as INT32_MAX instead of wrapping to -1.
  for (const auto& c : cases) {
    GuildCardRequestData r = Request();
    r.CardNumRequest = c.Request;
    r.CardNumSupply = c.Supply;
    EXPECT_EQ(r.GetCardRest(), c.Rest) << c.Request << "/" << c.Supply;
    EXPECT_EQ(r.GetSupplyFinish(), c.Finished) << c.Request << "/" << c.Supply;
  }
}

TEST_F(CardRequestRules, CanSupplyOnlyToAnotherMembersOpenRequestOnceWithSpareCards) {
  const auto spare = Pet(10);
  const auto none = Pet(0);
  // Change edits a fresh open request, so each refusal has a single cause. The request of no cards
  // sets CardNumSupply to -1 because with 0 it would be refused as fully supplied and the test for
  // 0 cards would not be reached.
  const struct {
    const char* Why;
    void (*Change)(GuildCardRequestData&);
    const Model::PlayerPetItem* Pet;
    std::int64_t Now;
    bool Can;
  } cases[] = {
      {"an open request", [](GuildCardRequestData&) {}, &spare, kNoon + kHour, true},
      {"expired", [](GuildCardRequestData&) {}, &spare, kNoon + 24 * kHour + 1, false},
      {"fully supplied", [](GuildCardRequestData& r) { r.CardNumSupply = 5; }, &spare, kNoon, false},
      {"the player's own request", [](GuildCardRequestData& r) { r.PlayerId = kMe; }, &spare, kNoon, false},
      {"a request of no cards", [](GuildCardRequestData& r) { r.CardNumRequest = 0; r.CardNumSupply = -1; }, &spare,
       kNoon, false},
      {"supplied already", [](GuildCardRequestData& r) { r.SuppliedPlayers = {3, kMe}; }, &spare, kNoon, false},
      {"others supplied", [](GuildCardRequestData& r) { r.SuppliedPlayers = {3, 4}; }, &spare, kNoon, true},
      {"no spare cards", [](GuildCardRequestData&) {}, &none, kNoon, false},
      {"the pet not owned", [](GuildCardRequestData&) {}, nullptr, kNoon, false},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so a change made by one does not carry over to the next.
    GuildCardRequestData r = Request();
    c.Change(r);
    EXPECT_EQ(r.GetCanSupply(kMe, c.Pet, At(c.Now)), c.Can) << c.Why;
  }
}

TEST_F(CardRequestRules, SupplyCountIsTheSmallestOfCapMissingAndSpare) {
  const struct {
    std::int32_t Supplied, Spare, Count;
  } cases[] = {
      {0, 10, 3},  // cap ceil(0.5 x 5) = 3
      {4, 10, 1},  // one missing
      {0, 2, 2},   // two spare
      {5, 10, 0},  // nothing missing
      {0, 0, 0},   // no spare cards
  };
  for (const auto& c : cases) {
    GuildCardRequestData r = Request();
    r.CardNumSupply = c.Supplied;
    const auto pet = Pet(c.Spare);
    EXPECT_EQ(r.GetSupplyCardCount(&pet), c.Count) << c.Supplied << " supplied, " << c.Spare << " spare";
  }
  EXPECT_EQ(Request().GetSupplyCardCount(nullptr), 0);
  config->MaxCardSupplyRate = 1e30f;  // a cap beyond 32 bits from data
  const auto pet = Pet(10);
  // With the cap out of the way, the 5 missing cards are fewer than the 10 spare ones and decide
  // the count.
  EXPECT_EQ(Request().GetSupplyCardCount(&pet), 5);
}

TEST_F(CardRequestRules, ExperienceIsTheShareOfTheLevelUpRowRaisedToAWholeNumber) {
  Model::CardLevelUpItem row;
  row.CardNum = 4;
  row.Experience = 100;
  // Half the row, 2 of 4 cards, gives 0.5 x 100 x 1.5 = 75. Supplying 8 counts as the full 4 and
  // gives 150, while -2 counts as none.
  const struct {
    std::int32_t Supply, Reward;
  } cases[] = {{1, 38}, {2, 75}, {4, 150}, {8, 150}, {0, 0}, {-2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(&row, c.Supply), c.Reward) << c.Supply;

  row.CardNum = 0;  // a row that asks for no cards: any supply is the whole step
  // 1 / 0 is infinite in float and is clamped to 1, which leaves 100 x 1.5 = 150.
  EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(&row, 1), 150);
  // 0 / 0 fails the test for greater than 0 and so counts as no share.
  EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(&row, 0), 0);
  EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(nullptr, 3), 0);
  row.CardNum = 1;
  row.Experience = INT32_MAX;
  // The multiplier of 1.5 takes the reward to about 3.2 billion, beyond 32 bits.
  EXPECT_EQ(GuildCardRequestData::GetSupplyExpReward(&row, 1), INT32_MAX) << "saturates, never wraps";
}

TEST_F(CardRequestRules, CardObjectIsLookedUpOnEveryCall) {
  const GuildCardRequestData r = Request();
  // The request holds only the key, and no record is stored under it yet.
  EXPECT_EQ(r.GetCardObject(), nullptr);
  Data.Add("cat", std::make_shared<GuildLevelConfig>());
  EXPECT_EQ(r.GetCardObject(), nullptr) << "a record of another type";
  auto pet = std::make_shared<Model::PetInfo>();
  Data.Add("cat", pet);
  // The same request now finds the pet, which shows that the earlier null results were not
  // remembered.
  EXPECT_EQ(r.GetCardObject(), pet);
  GuildCardRequestData empty;
  EXPECT_EQ(empty.GetCardObject(), nullptr);
}

// Sets only the lifetime, because removal does not depend on the supply cap or the experience
// multiplier.
class MessageRemoval : public Testing::GuildTest {
protected:
  void SetUp() override {
    Testing::GuildTest::SetUp();
    AddGuildConfig()->CardSupplyTimeLimitH = 24;
  }
};

TEST_F(MessageRemoval, ByKindTheMessageNeedsItsPayload) {
  auto open = std::make_shared<GuildCardRequestData>();
  open->Time = Vessa::DateTime(kNoon);
  open->CardNumRequest = 5;
  // A copy, so filling it leaves the open request open for the other cases.
  auto full = std::make_shared<GuildCardRequestData>(*open);
  full->CardNumSupply = 5;
  // Several cases also fill payloads of other kinds to show that only the one selected by Type
  // counts: a notice message with text and a replay but no Notice is still removed. The unnamed
  // kind has no payload at all and is kept.
  const struct {
    const char* Why;
    GuildMessageType Type;
    Vessa::NullableString Text;
    bool Notice, Replay;
    std::shared_ptr<GuildCardRequestData> Request;
    std::int64_t Now;
    bool Remove;
  } cases[] = {
      {"chat", GuildMessageType::Chat, "hi", false, false, nullptr, kNoon, false},
      {"empty chat", GuildMessageType::Chat, "", false, false, nullptr, kNoon, true},
      {"chat without text", GuildMessageType::Chat, std::nullopt, true, true, open, kNoon, true},
      {"notice", GuildMessageType::SystemNotice, std::nullopt, true, false, nullptr, kNoon, false},
      {"no notice", GuildMessageType::SystemNotice, "hi", false, true, nullptr, kNoon, true},
      {"replay", GuildMessageType::Replay, std::nullopt, false, true, nullptr, kNoon, false},
      {"no replay", GuildMessageType::Replay, "hi", true, false, nullptr, kNoon, true},
      {"open request", GuildMessageType::CardRequest, std::nullopt, false, false, open, kNoon, false},
      {"no request", GuildMessageType::CardRequest, "hi", true, true, nullptr, kNoon, true},
      {"full request", GuildMessageType::CardRequest, std::nullopt, false, false, full, kNoon, true},
      {"expired request", GuildMessageType::CardRequest, std::nullopt, false, false, open, kNoon + 25 * kHour, true},
      {"unnamed kind", static_cast<GuildMessageType>(7), std::nullopt, false, false, nullptr, kNoon, false},
  };
  for (const auto& c : cases) {
    GuildMessageItem m;
    m.MessageType = c.Type;
    m.Message = c.Text;
    if (c.Notice) m.Notice = std::make_shared<Model::NoticeInfo>();
    if (c.Replay) m.Replay = std::make_shared<Model::BattleNotifyItem>();
    m.CardRequest = c.Request;
    EXPECT_EQ(m.NeedRemove(At(c.Now)), c.Remove) << c.Why;
  }
}

}  // namespace
}  // namespace Vavovi::GuildModel
