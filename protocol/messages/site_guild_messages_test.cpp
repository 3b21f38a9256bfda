// What the family harness does not show for the site, quest and guild
// messages: enumerations by value name, absent lists and nested records,
// the order of a progress batch, and the link getters.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_records.h"
#include "model/pets/pet_info.h"
#include "model/player/guild_membership.h"
#include "model/player/state_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/link_getters_test.h"
#include "protocol/messages/protocol_conformance_test.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi::Protocol {
namespace {

// Every test here reads or writes through ProtocolFormatter type infos, so the message families
// are registered for the whole suite and not per test.
class SiteGuildMessages : public ::testing::Test {
protected:
  // GoogleTest calls this once, before the first test of the suite, so the tests may run in any
  // order or alone under a filter.
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

// Reads one message of the given type from JSON text. The type is chosen by the caller and not
// found in the text, so a bare "{}" is enough to ask what a message looks like when its fields are
// absent.
template <class T>
std::shared_ptr<T> FromJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ProtocolFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

// The counterpart of FromJson: writes through the same type info, which lets a test check the text
// itself before reading it back.
template <class T>
std::string ToJson(const std::shared_ptr<T>& message) {
  Vessa::JsonDataWriter w;
  ProtocolFormatter::TypeInfoOf<T>()->Write(&w, Vessa::Boxed(message));
  // Without a finished text the result is an empty string, so a search for a field in it fails the
  // expectation instead of ending the test program.
  return w.ToString().value_or("");
}

// Through binary and through BSON, the two encodings the game server uses.
template <class T>
std::vector<std::shared_ptr<T>> ThroughWire(const std::shared_ptr<T>& message) {
  // One type info serves both encodings; only the writer and reader differ. The result holds the
  // binary copy first and the BSON copy second, so a loop over it checks both with the same
  // expectations.
  auto* info = ProtocolFormatter::TypeInfoOf<T>();
  // The readers look at the bytes; keep them alive.
  Vessa::BinaryDataWriter bw;
  info->Write(&bw, Vessa::Boxed(message));
  const auto binary = bw.ToBytes();
  Vessa::BinaryDataReader br(binary);
  Vessa::BsonDataWriter sw;
  info->Write(&sw, Vessa::Boxed(message));
  const auto bson = sw.ToBytes();
  Vessa::BsonDataReader sr(bson);
  return {info->Read(&br).template GetRef<T>(), info->Read(&sr).template GetRef<T>()};
}

// Checks the names in both directions for the ship position, reading alone for guild titles and
// reward types, and writing alone for the difficulty.
TEST_F(SiteGuildMessages, EnumerationsTravelByValueName) {
  using QuestModel::ShipPositionTypes;
  struct ShipCase {
    ShipPositionTypes Type;
    const char* Name;
  };
  for (const ShipCase& c : {ShipCase{ShipPositionTypes::Homeland, "Homeland"},
                            ShipCase{ShipPositionTypes::MainLineLevel, "MainLineLevel"},
                            ShipCase{ShipPositionTypes::Site, "Site"}}) {
    auto ship = std::make_shared<UpdateShipPosition>();
    ship->Type = c.Type;
    ship->Key = "K";
    const std::string json = ToJson(ship);
    // The search includes the quotes around the value, so a number such as "Type":1 would not
    // match. It also expects no space after the colon.
    EXPECT_NE(json.find(std::string(R"("Type":")") + c.Name + "\""), std::string::npos) << json;
    EXPECT_EQ(FromJson<UpdateShipPosition>(json)->Type, c.Type) << c.Name;
  }

  using GuildModel::GuildMemberTitle;
  struct TitleCase {
    const char* Json;
    GuildMemberTitle Title;
  };
  // The last row differs from the others: the text says "Owner" and the expected title is Member,
  // so that name has to read as Member and not raise an error.
  const TitleCase titles[] = {
      {R"({"MemberId":7,"Title":"Captain"})", GuildMemberTitle::Captain},
      {R"({"MemberId":7,"Title":"ViceCaptain"})", GuildMemberTitle::ViceCaptain},
      {R"({"MemberId":7,"Title":"Manager"})", GuildMemberTitle::Manager},
      {R"({"MemberId":7,"Title":"Owner"})", GuildMemberTitle::Member},
  };
  for (const TitleCase& c : titles) EXPECT_EQ(FromJson<ChangeGuildMemberTitle>(c.Json)->Title, c.Title) << c.Json;

  using GuildModel::PlayerGuildRewardTypes;
  for (const auto& [name, type] : {std::pair{"Challenge", PlayerGuildRewardTypes::Challenge},
                                   std::pair{"ResIsland", PlayerGuildRewardTypes::ResIsland},
                                   std::pair{"Adventure", PlayerGuildRewardTypes::Adventure},
                                   std::pair{"OfferQuest", PlayerGuildRewardTypes::OfferQuest}}) {
    // The leading std::string is needed: name is a plain character pointer, and a literal cannot
    // be added to a pointer with +.
    EXPECT_EQ(FromJson<ClaimGuildWeeklyReward>(std::string(R"({"RewardType":")") + name + "\"}")->RewardType, type);
  }

  auto start = std::make_shared<StartGuildAdventure>();
  start->Difficulty = Model::LevelDifficulty::Hard;
  EXPECT_NE(ToJson(start).find(R"("Difficulty":"Hard")"), std::string::npos) << ToJson(start);
}

// An absent list, an explicit empty list and a list that was never filled must all end as an empty
// vector, so that code can loop over Items or Guilds without a separate check.
TEST_F(SiteGuildMessages, AnAbsentListReadsBackEmpty) {
  EXPECT_TRUE(FromJson<ModifyQuestProgress>("{}")->Items.empty());
  EXPECT_TRUE(FromJson<GetRecommendedGuildsResult>("{}")->Guilds.empty());
  EXPECT_TRUE(FromJson<GuildReceiveCardSupplyResult>(R"({"Items":[]})")->Items.empty());
  // JSON is covered above by hand-written text; here a default-built batch is written and read in
  // the other two encodings.
  for (const auto& back : ThroughWire(std::make_shared<ModifyQuestProgress>())) EXPECT_TRUE(back->Items.empty());
}

// An absent nested record must come back absent, not as a default record
// that the cache would take for a quest, a site or a guild.
TEST_F(SiteGuildMessages, AnAbsentNestedRecordReadsBackNull) {
  // A default-built message has a null pointer in its nested field. Both encodings must write that
  // null and read it back as null.
  for (const auto& back : ThroughWire(std::make_shared<QuestStatusNotify>())) EXPECT_EQ(back->Quest, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<SiteItemNotify>())) EXPECT_EQ(back->Site, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<ClaimQuestRewardResult>())) EXPECT_EQ(back->Rewards, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<GuildDataNotify>())) EXPECT_EQ(back->Guild, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<PlayerGuildDataNotify>())) EXPECT_EQ(back->Data, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<FinishGuildAdventure>())) EXPECT_EQ(back->Info, nullptr);
  for (const auto& back : ThroughWire(std::make_shared<ClaimGuildAdventureRewardResult>()))
    EXPECT_EQ(back->Reward, nullptr);

  // A removal carries only the quest's key.
  auto removed = std::make_shared<QuestStatusNotify>();
  removed->Quest = std::make_shared<QuestModel::PlayerQuest>();
  removed->Quest->Quest = "Q1";
  removed->IsRemoved = true;
  for (const auto& back : ThroughWire(removed)) {
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(back->Quest, nullptr);
    EXPECT_EQ(back->Quest->Quest, "Q1");
    EXPECT_TRUE(back->IsRemoved);
  }
}

// Each entry of a batch is one increment: the same item twice stays twice,
// in detection order, and the order is part of equality.
TEST_F(SiteGuildMessages, AProgressBatchKeepsEveryIncrementInOrder) {
  // Makes a new object on each call, so two entries with equal values in a batch are still two
  // separate objects.
  auto item = [](const char* quest, int index, int increment) {
    auto i = std::make_shared<ModifyQuestProgressItem>();
    i->Quest = quest;
    i->ItemIndex = index;
    i->ValueIncrement = increment;
    return i;
  };
  auto batch = std::make_shared<ModifyQuestProgress>();
  // The first two entries are equal on purpose. Together they add 2 + 2 = 4 to item 0 of Q1; if
  // equal entries were merged, only 2 would remain. The last entry shows that a negative increment
  // travels too.
  batch->Items = {item("Q1", 0, 2), item("Q1", 0, 2), item("Q2", 1, -1)};
  for (const auto& back : ThroughWire(batch)) {
    ASSERT_EQ(back->Items.size(), 3u);
    // The batch read back shares no objects with the one written, so this holds only if the
    // comparison goes into the list and compares the items by their fields.
    EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(back), Vessa::Boxed(batch)));
  }
  struct Case {
    const char* What;
    std::vector<std::shared_ptr<ModifyQuestProgressItem>> Items;
  };
  // Each row departs from the batch in one way. "reordered" has exactly the same three entries, so
  // only their order can tell it apart, and "one fewer" drops just the repeated entry, which a
  // comparison as sets would miss.
  const Case different[] = {
      {"reordered", {item("Q1", 0, 2), item("Q2", 1, -1), item("Q1", 0, 2)}},
      {"one fewer", {item("Q1", 0, 2), item("Q2", 1, -1)}},
      {"other increment", {item("Q1", 0, 2), item("Q1", 0, 3), item("Q2", 1, -1)}},
      {"other index", {item("Q1", 0, 2), item("Q1", 1, 2), item("Q2", 1, -1)}},
  };
  for (const Case& c : different) {
    auto other = std::make_shared<ModifyQuestProgress>();
    other->Items = c.Items;
    EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(other), Vessa::Boxed(batch))) << c.What;
  }
}

TEST_F(SiteGuildMessages, LinkGettersAnswerOnlyARecordOfTheirTypeUnderTheKey) {
  // This object is not passed on to CheckLinkGetters: the getters take only the message's key and
  // look it up through the static Model::ModelData::GetObject.
  Model::Testing::FakeModelData data;
  const auto quest = std::make_shared<QuestModel::QuestInfo>();
  const auto site = std::make_shared<QuestModel::SiteInfo>();
  const auto pet = std::make_shared<Model::PetInfo>();
  data.Add("Q1", quest);
  data.Add("S1", site);
  data.Add("P1", pet);
  // Another type under the key each getter asks for.
  data.Add("Q2", std::make_shared<QuestModel::SiteInfo>());
  // Together with Q2 above, these keys exist but hold the wrong type, which is a different case
  // from a key that is not there at all.
  data.Add("S2", std::make_shared<QuestModel::QuestInfo>());
  data.Add("P2", std::make_shared<QuestModel::QuestInfo>());

  using Testing::Link;
  // A row gives the message name, the key field with its getter, a key of the right type, a key of
  // another type, and the record expected. For ClaimQuestReward, Q1 must give quest, while Q2
  // holds a SiteInfo that must not come back as a QuestInfo.
  const Testing::LinkCase cases[] = {
      {"ModifyQuestProgressItem",
       Link(ModifyQuestProgressItem{}, &ModifyQuestProgressItem::Quest,
            [](const ModifyQuestProgressItem& m) { return m.GetQuestObject(); }),
       "Q1", "Q2", quest},
      {"ClaimQuestReward",
       Link(ClaimQuestReward{}, &ClaimQuestReward::Quest, [](const ClaimQuestReward& m) { return m.GetQuestObject(); }),
       "Q1", "Q2", quest},
      {"BuyTimeLimitedQuest",
       Link(BuyTimeLimitedQuest{}, &BuyTimeLimitedQuest::Quest,
            [](const BuyTimeLimitedQuest& m) { return m.GetQuestObject(); }),
       "Q1", "Q2", quest},
      {"UpdateQuestIsNew",
       Link(UpdateQuestIsNew{}, &UpdateQuestIsNew::Quest, [](const UpdateQuestIsNew& m) { return m.GetQuestObject(); }),
       "Q1", "Q2", quest},
      {"QuestProgressNotify",
       Link(QuestProgressNotify{}, &QuestProgressNotify::Quest,
            [](const QuestProgressNotify& m) { return m.GetQuestObject(); }),
       "Q1", "Q2", quest},
      {"BuySiteShopItem",
       Link(BuySiteShopItem{}, &BuySiteShopItem::Site, [](const BuySiteShopItem& m) { return m.GetSiteObject(); }),
       "S1", "S2", site},
      {"GuildRequestCard",
       Link(GuildRequestCard{}, &GuildRequestCard::Card, [](const GuildRequestCard& m) { return m.GetCardObject(); }),
       "P1", "P2", pet},
  };
  Testing::CheckLinkGetters(cases);
}

// The guild and quest records these messages nest come from other families;
// a body cut anywhere inside them is the readers' error in binary, and in
// BSON some record or that error, never a crash or another exception.
template <class T>
void CheckCutBodies() {
  // All calls fail on the same source lines, so the type name in the trace is what tells which
  // message broke.
  SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
  auto* info = ProtocolFormatter::TypeInfoOf<T>();
  // A filled message is needed here: in a default-built one the nested pointers are null and the
  // lists empty, so no cut would fall inside a nested record.
  const auto message = Model::Conformance::Filled<T>(1);
  Vessa::BinaryDataWriter bw;
  info->Write(&bw, Vessa::Boxed(message));
  Vessa::BsonDataWriter sw;
  info->Write(&sw, Vessa::Boxed(message));
  const auto binary = bw.ToBytes();
  const auto bson = sw.ToBytes();
  // Tries every length from 0, the empty body, up to one byte short of the whole. For a body of 10
  // bytes that is 0 to 9; the full length is left out because it must read without an error.
  for (std::size_t n = 0; n < binary.size(); ++n) {
    // The prefix is copied, so the buffer really ends at the cut and the reader cannot find the
    // missing bytes behind it.
    const std::vector<std::uint8_t> cut(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(n));
    Vessa::BinaryDataReader r(cut);
    EXPECT_THROW(info->Read(&r), Vessa::Exception) << n << " of " << binary.size() << " bytes";
  }
  for (std::size_t n = 0; n < bson.size(); ++n) {
    const std::vector<std::uint8_t> cut(bson.begin(), bson.begin() + static_cast<std::ptrdiff_t>(n));
    // The reader is built inside the try, so an error from its constructor is accepted as well.
    // Only Vessa::Exception is caught; any other exception leaves the function and fails the test.
    try {
      Vessa::BsonDataReader r(cut);
      (void)info->Read(&r);
    } catch (const Vessa::Exception&) {
    }
  }
}

TEST_F(SiteGuildMessages, BodiesCutInsideNestedRecordsAreErrorsNotCrashes) {
  CheckCutBodies<GetGuildDataResult>();
  CheckCutBodies<GetRecommendedGuildsResult>();
  CheckCutBodies<PlayerGuildDataNotify>();
  CheckCutBodies<QuestStatusNotify>();
  CheckCutBodies<SiteItemNotify>();
  CheckCutBodies<ModifyQuestProgress>();
  CheckCutBodies<GuildReceiveCardSupplyResult>();
}

}  // namespace
}  // namespace Vavovi::Protocol
