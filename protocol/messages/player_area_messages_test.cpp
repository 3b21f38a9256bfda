// What the family harness does not show for the login, level, chest, pet,
// item, daily and player-name messages: the link getters, an unknown kick
// reason, a latency that is not a number, clones of absent and present
// nested records, and the shared records without fields.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/battle/notify_records.h"
#include "model/config/social_config.h"
#include "model/core/currency_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/link_getters_test.h"
#include "protocol/messages/protocol_conformance_test.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi::Protocol {
namespace {

// Shared fixture for tests that read, write, compare or clone messages through the type system.
class PlayerAreaMessages : public ::testing::Test {
protected:
  // googletest runs this once before the first test of the suite, so the families are registered
  // before a test body asks for type information.
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

// Reads one message through the formatter's type information for T, the same entry the binary and
// BSON checks below use. The result can be null, so callers assert on it before using it.
template <class T>
std::shared_ptr<T> PlayerFromJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ProtocolFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

// Compares by type and content, not by address, and takes null on either side: two nulls are
// equal, a null and a record are not.
bool Equal(const std::shared_ptr<Vessa::RootObject>& a, const std::shared_ptr<Vessa::RootObject>& b) {
  return Vessa::ObjectType::ObjectEquals(Vessa::Boxed::FromObject(a), Vessa::Boxed::FromObject(b));
}

// Each getter is tried with a key that holds the right type and with one that holds a wrong type.
// The wrong one matters because a lookup that cast without checking would hand out a PetInfo as a
// level.
TEST_F(PlayerAreaMessages, LinkGettersAnswerOnlyARecordOfTheirTypeUnderTheKey) {
  Model::Testing::FakeModelData data;
  const auto level = std::make_shared<Model::LevelBasicInfo>();
  const auto side = std::make_shared<Model::SideLevelInfo>();
  const auto pet = std::make_shared<Model::PetInfo>();
  const auto item = std::make_shared<Model::InventoryItemInfo>();
  const auto site = std::make_shared<QuestModel::SiteInfo>();
  // The letter stands for the expected type and "1" for a match: "L1" is a level, "P1" a pet. The
  // shared pointers are kept so that the table can expect exactly these instances.
  data.Add("L1", level);
  data.Add("B1", side);
  data.Add("P1", pet);
  data.Add("I1", item);
  data.Add("S1", site);
  // Under the "2" keys, a record of another type than the getter's.
  data.Add("L2", std::make_shared<Model::PetInfo>());
  data.Add("B2", std::make_shared<Model::LevelBasicInfo>());
  data.Add("P2", std::make_shared<Model::LevelBasicInfo>());
  data.Add("I2", std::make_shared<Model::PetInfo>());
  data.Add("S2", std::make_shared<Model::LevelBasicInfo>());

  using Testing::Link;
  // Each row gives a message name, a setter and getter pair, the matching key, the mismatching key
  // and the expected record. A new message with a link getter needs a row here, as nothing in this
  // table finds it by itself.
  const Testing::LinkCase cases[] = {
      {"StartLevel", Link(StartLevel{}, &StartLevel::LevelKey, [](const StartLevel& m) { return m.GetLevelKeyObject(); }),
       "L1", "L2", level},
      {"AdsClaimExLevelReward",
       Link(AdsClaimExLevelReward{}, &AdsClaimExLevelReward::LevelKey,
            [](const AdsClaimExLevelReward& m) { return m.GetLevelKeyObject(); }),
       "L1", "L2", level},
      {"LevelAddNotify", Link(LevelAddNotify{}, &LevelAddNotify::Key, [](const LevelAddNotify& m) { return m.GetKeyObject(); }),
       "L1", "L2", level},
      {"LevelPlayingStateNotify",
       Link(LevelPlayingStateNotify{}, &LevelPlayingStateNotify::CurrentLevel,
            [](const LevelPlayingStateNotify& m) { return m.GetCurrentLevelObject(); }),
       "L1", "L2", level},
      {"StartBlackIronActivityResult",
       Link(StartBlackIronActivityResult{}, &StartBlackIronActivityResult::LevelKey,
            [](const StartBlackIronActivityResult& m) { return m.GetLevelKeyObject(); }),
       "B1", "B2", side},
      {"GetReplay", Link(GetReplay{}, &GetReplay::LevelKey, [](const GetReplay& m) { return m.GetLevelKeyObject(); }), "L1",
       "L2", level},
      {"OpenSiteChest", Link(OpenSiteChest{}, &OpenSiteChest::Site, [](const OpenSiteChest& m) { return m.GetSiteObject(); }),
       "S1", "S2", site},
      {"PetLevelUp", Link(PetLevelUp{}, &PetLevelUp::Key, [](const PetLevelUp& m) { return m.GetKeyObject(); }), "P1", "P2",
       pet},
      {"PetLevelUpResult",
       Link(PetLevelUpResult{}, &PetLevelUpResult::Key, [](const PetLevelUpResult& m) { return m.GetKeyObject(); }), "P1",
       "P2", pet},
      {"PetStrengthen", Link(PetStrengthen{}, &PetStrengthen::Key, [](const PetStrengthen& m) { return m.GetKeyObject(); }),
       "P1", "P2", pet},
      {"PetStrengthenResult",
       Link(PetStrengthenResult{}, &PetStrengthenResult::Key, [](const PetStrengthenResult& m) { return m.GetKeyObject(); }),
       "P1", "P2", pet},
      {"InventoryUpdateNotify",
       Link(InventoryUpdateNotify{}, &InventoryUpdateNotify::Item,
            [](const InventoryUpdateNotify& m) { return m.GetItemObject(); }),
       "I1", "I2", item},
  };
  Testing::CheckLinkGetters(cases);
}

TEST_F(PlayerAreaMessages, AKickReasonTheClientDoesNotKnowReadsAsNone) {
  using Model::KickedReasons;
  // Pairs the JSON text with the reason expected after reading.
  struct Case {
    const char* Json;
    KickedReasons Reason;
  };
  // Two known names read as themselves. An unknown name, a known name in the wrong case and an
  // empty string all read as None, so matching is exact: "BlackList" is known, "blacklist" is not.
  for (const Case& c : {Case{R"({"Reason":"BlackList"})", KickedReasons::BlackList},
                        Case{R"({"Reason":"NoInteraction"})", KickedReasons::NoInteraction},
                        Case{R"({"Reason":"Maintenance"})", KickedReasons::None},
                        Case{R"({"Reason":"blacklist"})", KickedReasons::None},
                        Case{R"({"Reason":""})", KickedReasons::None}}) {
    const auto kicked = PlayerFromJson<KickedNotify>(c.Json);
    // Stops before the dereference below if the reader gave no message; an unknown reason must not
    // cost the whole message.
    ASSERT_NE(kicked, nullptr) << c.Json;
    EXPECT_EQ(kicked->Reason, c.Reason) << c.Json;
  }
}

// A latency that is not a number travels as it is and, by ordinary float
// equality, makes a heartbeat unequal even to a copy of itself.
TEST_F(PlayerAreaMessages, AHeartBeatWhoseLatencyIsNotANumberEqualsNoHeartBeat) {
  // One beat goes through both binary and BSON, since a format could keep ordinary floats and
  // still lose a value that is not a number.
  auto beat = std::make_shared<HeartBeat>();
  beat->Latency = std::numeric_limits<float>::quiet_NaN();
  auto* info = ProtocolFormatter::TypeInfoOf<HeartBeat>();
  Vessa::BinaryDataWriter bw;
  info->Write(&bw, Vessa::Boxed(beat));
  const auto binary = bw.ToBytes();
  Vessa::BinaryDataReader br(binary);
  Vessa::BsonDataWriter sw;
  info->Write(&sw, Vessa::Boxed(beat));
  const auto bson = sw.ToBytes();
  Vessa::BsonDataReader sr(bson);
  for (const auto& back : {info->Read(&br).GetRef<HeartBeat>(), info->Read(&sr).GetRef<HeartBeat>()}) {
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(std::isnan(back->Latency));
    // NaN compares unequal to itself, so the copy differs even though the latency arrived as it
    // was sent.
    EXPECT_FALSE(Equal(back, beat));
  }
  EXPECT_FALSE(Equal(beat, Vessa::ObjectType::Clone(beat)));
  // The counterpart with an ordinary number: without it, an Equal that always answered false would
  // pass the checks above. 0.25 is exact in binary, so rounding plays no part.
  auto other = std::make_shared<HeartBeat>();
  other->Latency = 0.25f;
  auto same = std::make_shared<HeartBeat>();
  same->Latency = 0.25f;
  EXPECT_TRUE(Equal(other, same));
}

// A nested record the source lacks: a clone with automatic creation gets a
// new empty one, a plain clone none; a present one is copied deeply.
TEST_F(PlayerAreaMessages, ClonesFillAnAbsentNestedRecordOnlyWithAutomaticCreationAndCopyAPresentOneDeeply) {
  struct Case {
    const char* What;
    // Clones a source with the nested record absent (or present), and
    // answers the source's and the clone's nested records.
    std::function<std::pair<std::shared_ptr<Vessa::RootObject>, std::shared_ptr<Vessa::RootObject>>(bool present,
                                                                                                   bool autoNew)>
        CloneNested;
    std::shared_ptr<Vessa::RootObject> Empty;
  };
  // Builds a case's CloneNested from a message and a pointer to its nested member. The message
  // argument serves only to name the type; each call makes a fresh source, so cases do not affect
  // one another.
  auto nested = [](auto message, auto field) {
    // Captures by copy because the lambda is stored in the table and outlives this call; a
    // reference to field would dangle.
    return [=](bool present, bool autoNew) {
      using Message = decltype(message);
      auto source = std::make_shared<Message>();
      using Nested = typename std::decay_t<decltype(source.get()->*field)>::element_type;
      if (present) (*source).*field = std::make_shared<Nested>();
      // The null target makes Clone create the message itself; it is typed so that the call names
      // the overload's target type.
      auto copy = Vessa::ObjectType::Clone(source, std::shared_ptr<Message>(), autoNew);
      return std::pair<std::shared_ptr<Vessa::RootObject>, std::shared_ptr<Vessa::RootObject>>((*source).*field,
                                                                                               (*copy).*field);
    };
  };
  // Empty is a default-built record of the nested type, the standard that an automatically created
  // one is measured against.
  const Case cases[] = {
      {"GameLoginResult.Social", nested(GameLoginResult{}, &GameLoginResult::Social),
       std::make_shared<Model::SocialConfig>()},
      {"PlayerBriefUpdateNotify.Stats", nested(PlayerBriefUpdateNotify{}, &PlayerBriefUpdateNotify::Stats),
       std::make_shared<Model::PlayerBriefInfo>()},
      {"PetItemNotify.Item", nested(PetItemNotify{}, &PetItemNotify::Item), std::make_shared<Model::PlayerPetItem>()},
      {"StickItemNotify.Item", nested(StickItemNotify{}, &StickItemNotify::Item),
       std::make_shared<Model::PlayerStickItem>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Source and clone both lack the record here, and a plain clone has to leave it so.
    EXPECT_EQ(c.CloneNested(false, false).second, nullptr);
    const auto filled = c.CloneNested(false, true).second;
    ASSERT_NE(filled, nullptr);
    // Compares the addresses of the type objects, so a record of another type fails even if its
    // content looked alike.
    EXPECT_EQ(&filled->GetType(), &c.Empty->GetType());
    EXPECT_TRUE(Equal(filled, c.Empty));
    // (With automatic creation the copy may hold more: the nested record's
    // own absent records are filled too.)
    for (const bool autoNew : {false, true}) {
      // Runs with and without automatic creation, because a present record must be copied rather
      // than shared in both modes.
      const auto [source, copy] = c.CloneNested(true, autoNew);
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(copy, source) << "the copy shares the source's record";
      // Equality is asked only of the plain clone, whose copy has nothing added.
      if (!autoNew) {
        EXPECT_TRUE(Equal(copy, source));
      }
    }
  }
}

// Cloning into an existing message replaces the target's list: the entries are new objects, in
// source order, with nothing left over.
TEST_F(PlayerAreaMessages, AListClonedIntoATargetHoldsCopiesOfTheSourcesEntriesOnly) {
  auto source = std::make_shared<GetTVReplaysResult>();
  for (int i = 0; i < 2; ++i) source->Replays.push_back(std::make_shared<Model::BattleNotifyItem>());
  // Makes the two entries differ, so swapping them or copying one twice would fail the comparison
  // below.
  source->Replays[1]->Level = "second";
  auto target = std::make_shared<GetTVReplaysResult>();
  const auto stale = std::make_shared<Model::BattleNotifyItem>();
  stale->Level = "stale";
  // Three entries against the source's two: appending would leave five and overwriting in place
  // without shrinking would leave three, so a size of two rules out both.
  target->Replays = {stale, stale, stale};

  // Clone answers the target it was given, not another message.
  EXPECT_EQ(Vessa::ObjectType::Clone(source, target), target);
  ASSERT_EQ(target->Replays.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // New objects are required, neither the source's nor the old ones, while the content has to
    // match entry by entry.
    EXPECT_NE(target->Replays[i], source->Replays[i]);
    EXPECT_NE(target->Replays[i], stale);
    EXPECT_TRUE(Equal(target->Replays[i], source->Replays[i]));
  }
  // The stale record may still be held elsewhere, as it is here, so reusing it as storage would
  // change data behind its holder's back.
  EXPECT_EQ(stale->Level, "stale") << "cloning wrote into an entry the target held";

  // A list absent from the JSON reads as empty, not as a failed read.
  const auto fromEmpty = PlayerFromJson<GetTVReplaysResult>("{}");
  ASSERT_NE(fromEmpty, nullptr);
  EXPECT_TRUE(fromEmpty->Replays.empty());
}

// The records without fields that the updaters hand on are one shared
// instance each; any record of the type equals it, a missing one does not,
// and a clone is a record of its own: the shared one is never handed out.
template <class T>
void CheckSharedEmpty() {
  SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
  const std::shared_ptr<T> shared = T::Empty();
  ASSERT_NE(shared, nullptr);
  // A second call must give the same pointer, so holders can rely on one instance.
  EXPECT_EQ(T::Empty(), shared);
  EXPECT_TRUE(Equal(shared, std::make_shared<T>()));
  // Null is not the same as an empty record, although neither carries any data.
  EXPECT_FALSE(Equal(shared, nullptr));
  EXPECT_TRUE(Equal(nullptr, nullptr));
  const auto copy = Vessa::ObjectType::Clone(shared);
  ASSERT_NE(copy, nullptr);
  // If Clone returned the shared instance, whoever received the clone would hold the one object
  // that everyone else uses.
  EXPECT_NE(copy, shared);
  EXPECT_TRUE(Equal(copy, shared));
}

// Covers one record from the daily tasks and one from mail; another type with a static Empty()
// needs only a further line.
TEST_F(PlayerAreaMessages, TheSharedRecordsWithoutFieldsAreOneInstanceEqualToAnyOfTheirType) {
  CheckSharedEmpty<DailyTaskClearNotify>();
  CheckSharedEmpty<ReadMailResult>();
}

}  // namespace
}  // namespace Vavovi::Protocol
