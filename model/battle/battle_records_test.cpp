// The byte layouts of the replay record and the defence setup, and the
// cases of the battle records that the family harness does not show. The
// expected bytes are written out by hand from the layouts: texts as a 16-bit
// length and their bytes, lists as a 16-bit count, a nested record behind a
// present byte (1 present, 0 absent), numbers little-endian.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/defense_records.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"

namespace Vavovi::Model {
namespace {

// Both battle test suites register the types in the same way. Should they share one program, the
// second registration returns early instead of failing on a ModelFormatter that already exists.
class BattleRecords : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AddBattleModelTypes();
    ModelFormatter();
  }
};

// Writes through the type information that the formatter holds, so a test sees the registered
// layout, including the leading present byte of the record itself.
template <class T>
std::vector<std::uint8_t> BinaryOf(const std::shared_ptr<T>& record) {
  Vessa::BinaryDataWriter w;
  ModelFormatter::TypeInfoOf<T>()->Write(&w, Vessa::Boxed(record));
  return w.ToBytes();
}

// The counterpart of BinaryOf: expects the same leading present byte and hands back a new record.
template <class T>
std::shared_ptr<T> FromBinary(const std::vector<std::uint8_t>& bytes) {
  Vessa::BinaryDataReader r(bytes);
  return ModelFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

// Action is a byte field, hence the cast; the highest action, 24, fits easily.
std::shared_ptr<ReplayStep> Step(ReplayActionType action, std::uint8_t u, std::uint8_t v) {
  auto s = std::make_shared<ReplayStep>();
  s->Action = static_cast<std::uint8_t>(action);
  s->U = u;
  s->V = v;
  return s;
}

// Builds a new replay on each call, so a test may change its copy. The seed has four different
// bytes to expose a wrong byte order, and one step carries a checkpoint while the other has none.
std::shared_ptr<ReplayInfo> SampleReplay() {
  auto replay = std::make_shared<ReplayInfo>();
  replay->Level = "L1";
  replay->Seed = 0x01020304;
  replay->Version = 7;
  auto step = Step(ReplayActionType::FireAndFinishStep, 3, 5);
  auto init = std::make_shared<ReplayExInfo>();
  init->Name = "init";
  init->Value = 99;
  step->ExInfos.push_back(init);
  replay->Steps.push_back(step);
  replay->Steps.push_back(Step(ReplayActionType::PetSkill2, 0, 0));
  replay->ExInfoEnabled = true;
  return replay;
}

// Checks both directions against the same hand-written bytes. A round trip alone would not notice
// a layout that changed in writer and reader together.
TEST_F(BattleRecords, ReplayIsWrittenInItsBinaryLayout) {
  const std::vector<std::uint8_t> expected = {
      1,                       // present
      2, 0, 'L', '1',          // Level
      4, 3, 2, 1,              // Seed
      7, 0, 0, 0,              // Version
      2, 0,                    // Steps: 2
      1, 24, 3, 5,             //   present, Action FireAndFinishStep, U, V
      1, 0,                    //   ExInfos: 1
      1, 4, 0, 'i', 'n', 'i', 't', 0, 0, 99, 0, 0, 0, 0, 0,  // present, Name, U, V, Value, Message null
      1, 15, 0, 0, 0, 0,       //   present, Action PetSkill2, U, V, ExInfos: 0
      1,                       // ExInfoEnabled
  };
  const auto replay = SampleReplay();
  EXPECT_EQ(BinaryOf(replay), expected);
  const auto back = FromBinary<ReplayInfo>(expected);
  replay->Steps[0]->ExInfos[0]->Message = "";  // the binary encoding keeps no null text
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(back), Vessa::Boxed(replay)));
}

// Action is a plain byte on every encoding, never the value's name.
TEST_F(BattleRecords, ReplayActionsTravelAsNumbers) {
  auto replay = std::make_shared<ReplayInfo>();
  replay->Steps.push_back(Step(ReplayActionType::FireAndFinishStep, 0, 0));
  Vessa::JsonDataWriter json;
  ModelFormatter::TypeInfoOf<ReplayInfo>()->Write(&json, Vessa::Boxed(replay));
  // Looking at the text itself matters here: a reader that also accepted names would hide a change
  // in what is written.
  const std::string text = json.ToString().value_or("");
  EXPECT_NE(text.find("\"Action\":24"), std::string::npos) << text;

  Vessa::BsonDataWriter bson;
  ModelFormatter::TypeInfoOf<ReplayInfo>()->Write(&bson, Vessa::Boxed(replay));
  Vessa::BsonDataReader r(bson.ToBytes());
  const auto back = ModelFormatter::TypeInfoOf<ReplayInfo>()->Read(&r).GetRef<ReplayInfo>();
  ASSERT_EQ(back->Steps.size(), 1u);
  EXPECT_EQ(back->Steps[0]->Action, 24);
}

// Two replays with the same steps in another order are different replays, and so are two that
// differ in ExInfoEnabled alone.
TEST_F(BattleRecords, ReplayEqualityFollowsStepOrderAndTheCheckpointSwitch) {
  const auto a = SampleReplay();
  auto swapped = Vessa::ObjectType::Clone(a);
  // The swap touches the clone's own list; the original keeps its order, or the comparison would
  // prove nothing.
  std::swap(swapped->Steps[0], swapped->Steps[1]);
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(swapped)));
  auto switched = Vessa::ObjectType::Clone(a);
  switched->ExInfoEnabled = false;
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(switched)));
}

// The values sit at the edges of their types: 300 is 0x012c, so its low byte 0x2c comes first, and
// -1 becomes four 0xff bytes.
TEST_F(BattleRecords, DefenceSetupIsWrittenInItsBinaryLayout) {
  auto setup = std::make_shared<PlayerDefenseInfo>();
  setup->Level = "D";
  setup->LevelVersion = 2;
  setup->Score = 300;
  auto tower = std::make_shared<PlayerDefenseTowerItem>();
  tower->TowerKey = "T";
  tower->U = 255;
  tower->V = 7;
  setup->Towers.push_back(tower);
  // Deliberately not the length of Towers, which is 1. The count is a field of its own and is
  // written as given, not derived from the list.
  setup->TowerCount = 10;
  setup->TowerIncrement = -1;
  setup->TowerModified = true;
  auto pet = std::make_shared<PlayerPetItem>();
  pet->Pet = "p";
  pet->Level = 1;
  setup->Pets.push_back(pet);
  const std::vector<std::uint8_t> expected = {
      1,                          // present
      1, 0, 'D',                  // Level
      2, 0, 0, 0,                 // LevelVersion
      0x2c, 1, 0, 0,              // Score 300
      1, 0,                       // Towers: 1
      1, 1, 0, 'T', 255, 7, 0,    //   present, TowerKey, U, V, IsAttackerTower
      10, 0, 0, 0,                // TowerCount
      0xff, 0xff, 0xff, 0xff,     // TowerIncrement -1
      1,                          // TowerModified
      1, 0,                       // Pets: 1
      1, 1, 0, 'p',               //   present, Pet
      0, 0, 0, 0, 1, 0, 0, 0,     //   Version, Level
      0, 0, 0, 0, 0, 0, 0, 0,     //   CardNum, CardNumTotal
      0, 0, 0,                    //   IsNew, SocialSharedNewCard, SocialInvited
      0, 0, 0, 0,                 //   Strengthen
      0, 0, 0, 0, 0, 0, 0, 0,     //   CDStartTimeStamp
      0, 0, 0, 0, 0, 0, 0, 0,     //   CDEndTimeStamp
      0,                          // CardDeck absent
  };
  EXPECT_EQ(BinaryOf(setup), expected);
  const auto back = FromBinary<PlayerDefenseInfo>(expected);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(back), Vessa::Boxed(setup)));
  // U is unsigned, so the byte 0xff must come back as 255 and not as -1.
  EXPECT_EQ(back->Towers[0]->U, 255);
}

// Cloning into an existing record replaces its list rather than adding to it: the towers x and y
// give way to the single a.
TEST_F(BattleRecords, CloneIntoATargetReplacesItsListsAndHonoursAutoNewForTheDeck) {
  auto source = std::make_shared<PlayerDefenseInfo>();
  source->Towers.push_back(std::make_shared<PlayerDefenseTowerItem>());
  source->Towers[0]->TowerKey = "a";
  auto target = std::make_shared<PlayerDefenseInfo>();
  for (const char* key : {"x", "y"}) {
    target->Towers.push_back(std::make_shared<PlayerDefenseTowerItem>());
    target->Towers.back()->TowerKey = key;
  }
  Vessa::ObjectType::Clone(source, target, false);
  ASSERT_EQ(target->Towers.size(), 1u);
  EXPECT_EQ(target->Towers[0]->TowerKey, "a");
  // The elements are copied as well, so changing a tower of the copy does not reach the source.
  EXPECT_NE(target->Towers[0], source->Towers[0]);
  EXPECT_EQ(target->CardDeck, nullptr);
  // A null target asks for a new record. With the last argument true a missing deck is created,
  // while the call above, with false, left it null.
  EXPECT_NE(Vessa::ObjectType::Clone(source, std::shared_ptr<PlayerDefenseInfo>(), true)->CardDeck, nullptr);
}

// A waiting hotpot keeps its slot's duration and has no finish time. A cooking one keeps the
// finish time, and its duration is worked out as the whole seconds left from now.
TEST_F(BattleRecords, HotpotsAtStakeAreMadeFromEitherSlot) {
  HotpotSlotItem waiting;
  waiting.Hotpot = "h";
  waiting.Duration = 60;
  const HotpotBattleItem fromStore(waiting, 2);
  EXPECT_FALSE(fromStore.IsCookingHotpot);
  EXPECT_EQ(fromStore.Index, 2);
  EXPECT_EQ(fromStore.Hotpot, "h");
  EXPECT_FALSE(fromStore.HasFinishTime);
  EXPECT_EQ(fromStore.Duration, 60);

  const Vessa::DateTime now(637134336000000000LL);
  CookingSlotItem cooking;
  cooking.Hotpot = "c";
  // 59.9 s left gives 59; a finish already passed gives 0.
  const std::pair<std::int64_t, std::int32_t> cases[] = {{599000000, 59}, {600000000, 60}, {-10000000, 0}, {0, 0}};
  // A tick is 100 nanoseconds, so ten million make a second: 599000000 ticks are 59.9 seconds, cut
  // to 59. A finish one second in the past gives 0, not -1, though FinishTime itself is kept
  // unchanged.
  for (const auto& [ticksLeft, seconds] : cases) {
    cooking.FinishTime = Vessa::DateTime(now.Ticks() + ticksLeft);
    const HotpotBattleItem item(cooking, 1, now);
    EXPECT_TRUE(item.IsCookingHotpot);
    EXPECT_TRUE(item.HasFinishTime);
    EXPECT_EQ(item.FinishTime.Ticks(), cooking.FinishTime.Ticks());
    EXPECT_EQ(item.Duration, seconds) << ticksLeft;
  }
}

// A lookup goes by record type as well as by key. Two records are stored under one key, and each
// getter finds the one of its own type.
TEST_F(BattleRecords, LevelLinksResolveOnlyLevelRecords) {
  Testing::FakeModelData data;
  auto level = std::make_shared<LevelBasicInfo>();
  auto challenge = std::make_shared<LevelChallengeInfo>();
  data.Add("lv", level);
  data.Add("lv", challenge);
  FinishLevelInfo result;
  // No key has been set yet; the getter answers null rather than failing, as it does below for a
  // key that no record has.
  EXPECT_EQ(result.GetLevelKeyObject(), nullptr);
  result.LevelKey = "lv";
  EXPECT_EQ(result.GetLevelKeyObject(), level);
  EXPECT_EQ(result.GetLevelChallengeObject(), challenge);
  ReplayInfo replay;
  replay.Level = "nothing";
  EXPECT_EQ(replay.GetLevelObject(), nullptr);
  replay.Level = "lv";
  EXPECT_EQ(replay.GetLevelObject(), level);
}

// Data that lacks fields must still load: missing lists become empty and missing nested records
// stay null, so code that reads Hotpot or Replay has to allow for null.
TEST_F(BattleRecords, AbsentListsReadBackEmptyAndAbsentRecordsNull) {
  Vessa::JsonDataReader r(R"({"StorageId":"s"})");
  const auto notify = ModelFormatter::TypeInfoOf<BattleNotifyItem>()->Read(&r).GetRef<BattleNotifyItem>();
  EXPECT_EQ(notify->StorageId, "s");
  EXPECT_TRUE(notify->DefeatedDefendPets.empty());
  EXPECT_EQ(notify->Hotpot, nullptr);
  EXPECT_EQ(notify->Replay, nullptr);
  const auto copy = Vessa::ObjectType::Clone(notify, std::shared_ptr<BattleNotifyItem>(), true);
  EXPECT_NE(copy->Hotpot, nullptr) << "autoNew makes a new hotpot for a missing one";
}

}  // namespace
}  // namespace Vavovi::Model
