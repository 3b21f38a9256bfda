// Which replay of a level is picked for watching, and which are refused.
#include "game/view/screens/replay_choice.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vavovi::Game {
namespace {

// Builds an item that passes each check when asked for "L1" with the same version, so a test can
// change one thing and know what caused the refusal. Column 7 is the last on the board, as the
// refusal of column 8 below shows.
std::shared_ptr<Model::PlayerReplayItem> Item(std::int64_t id, std::int32_t version, const char* level = "L1") {
  auto item = std::make_shared<Model::PlayerReplayItem>();
  item->PlayerId = id;
  item->Record = std::make_shared<Model::ReplayInfo>();
  item->Record->Level = level;
  item->Record->Version = version;
  auto step = std::make_shared<Model::ReplayStep>();
  step->Action = 2;
  step->U = 7;
  step->V = 7;
  item->Record->Steps.push_back(step);
  return item;
}

TEST(ReplayChoice, TheListIsWalkedInReverseKeepingTheLevelsVersionOnly) {
  Model::PlayerReplayData data;
  data.Id = "L1";
  // Ids 1 to 5; 2 of an old version, 4 without a record.
  data.Replays = {Item(1, 3), Item(2, 2), Item(3, 3), Item(4, 3), Item(5, 3)};
  data.Replays[3]->Record = nullptr;
  // The null entry comes last and is thus the first one met in the reverse walk; it must be
  // skipped, not end the search.
  data.Replays.push_back(nullptr);
  // Candidates in order: 5, 3, 1.
  struct Case {
    float random;
    std::int64_t id;
  };
  // 0.34 times 3 truncates to index 1 and 0.99 times 3 to index 2. 1.0 and 7.0 both reach 3 and
  // come back to 2, while -0.5 is raised to 0.
  for (const Case& c : {Case{0.0f, 5}, Case{0.34f, 3}, Case{0.99f, 1}, Case{1.0f, 1}, Case{-0.5f, 5}, Case{7.0f, 1}}) {
    SCOPED_TRACE(c.random);
    const auto picked = GetPrimaryReplayItem(&data, "L1", 3, c.random);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->PlayerId, c.id);
  }
  EXPECT_EQ(GetPrimaryReplayItem(&data, "L2", 3, 0), nullptr);  // data of another level
  EXPECT_EQ(GetPrimaryReplayItem(&data, "L1", 9, 0), nullptr);  // no record of this version
  EXPECT_EQ(GetPrimaryReplayItem(nullptr, "L1", 3, 0), nullptr);
}

// Each case damages one property of a good record.
TEST(ReplayChoice, ARecordThatCouldNotBePlayedIsRefused) {
  struct Case {
    const char* name;
    std::function<void(Model::ReplayInfo&)> spoil;
  };
  const Case cases[] = {
      {"another level", [](Model::ReplayInfo& r) { r.Level = "L9"; }},
      {"no level", [](Model::ReplayInfo& r) { r.Level.reset(); }},
      {"a column off the board", [](Model::ReplayInfo& r) { r.Steps[0]->U = 8; }},
      {"a row off the board", [](Model::ReplayInfo& r) { r.Steps[0]->V = 200; }},
      {"an unknown action", [](Model::ReplayInfo& r) { r.Steps[0]->Action = 25; }},
      {"a missing step", [](Model::ReplayInfo& r) { r.Steps.push_back(nullptr); }},
      {"too many steps", [](Model::ReplayInfo& r) { r.Steps.resize(kMaxReplaySteps + 1, r.Steps[0]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = Item(1, 3);
    // The untouched record is accepted first, which proves that the refusal after it comes from
    // the damage.
    EXPECT_TRUE(IsReplayWatchable(*item->Record, "L1", 3));
    c.spoil(*item->Record);
    EXPECT_FALSE(IsReplayWatchable(*item->Record, "L1", 3));
    Model::PlayerReplayData data;
    data.Id = "L1";
    data.Replays = {item};
    // The damaged record is the sole entry, so the pick has nothing to fall back on and returns
    // null.
    EXPECT_EQ(GetPrimaryReplayItem(&data, "L1", 3, 0), nullptr);
  }
}

}  // namespace
}  // namespace Vavovi::Game
