// The ids scripts address level buttons and tiles by, the island numbers,
// and the main level the home page's Play goes on with.
#include "client/ui/pages/level_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::LevelPlayState;
using Vavovi::Model::PlayerLevelItem;

// Each case pins one edge of the cut: a one-letter table name, a long one, no dot at all, an empty
// key that leaves the bare prefix, and "A.b.c", where only the first dot cuts and the later one
// stays.
TEST(LevelKeysTest, IslandButtonIdsCutTheTableNameAtItsDot) {
  struct Case {
    const char* key;
    const char* id;
  };
  // A fixed ten-character cut would run past the end of "M.1".
  for (const Case c : {Case{"M.1", "Dialog_Level_MainLevel_1"}, Case{"MainLevel.Main1", "Dialog_Level_MainLevel_Main1"},
                       Case{"Main1", "Dialog_Level_MainLevel_Main1"}, Case{"", "Dialog_Level_MainLevel_"},
                       Case{"A.b.c", "Dialog_Level_MainLevel_b.c"}})
    EXPECT_EQ(IslandButtonBindingId(c.key), c.id) << c.key;
}

// The two dots of "Side.Tower.3" show that every dot is replaced, not just the first.
TEST(LevelKeysTest, TileIdsAndIslandNumbers) {
  EXPECT_EQ(LevelTileTreeId("Side.Tower.3"), "Dialog_Level_Side_Tower_3");
  EXPECT_EQ(LevelTileTreeId("Main1"), "Dialog_Level_Main1");
  struct Case {
    int index;
    const char* text;
  };
  // 99 shows that the number grows to three digits, and -1 shows the lowest padded value: -1 + 1
  // is 0, which gets the leading zero and reads "00".
  for (const Case c : {Case{0, "01"}, Case{8, "09"}, Case{9, "10"}, Case{99, "100"}, Case{-1, "00"}})
    EXPECT_EQ(LevelNumberText(c.index), c.text) << c.index;
}

// Sets just the two fields NextMainLevel reads.
std::shared_ptr<PlayerLevelItem> LevelKeysRecord(const char* level, LevelPlayState state) {
  auto r = std::make_shared<PlayerLevelItem>();
  r->Level = level;
  r->State = state;
  return r;
}

// All cases share one three-level line, so the expected key depends on the records alone. The
// order of the records must not matter; the order of the line must.
TEST(LevelKeysTest, PlayGoesOnWithTheFirstLevelNotCleared) {
  const std::vector<std::string> line = {"Main1", "Main2", "Main3"};
  const auto cleared = LevelPlayState::Cleared;
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<PlayerLevelItem>> records;
    const char* next;
  };
  const std::vector<Case> cases = {
      {"a new player", {}, "Main1"},
      {"one cleared, the next new", {LevelKeysRecord("Main1", cleared), LevelKeysRecord("Main2", LevelPlayState::New)},
       "Main2"},
      {"a played level is not cleared", {LevelKeysRecord("Main1", LevelPlayState::Played)}, "Main1"},
      {"records out of table order", {LevelKeysRecord("Main2", cleared), LevelKeysRecord("Main1", cleared)}, "Main3"},
      {"a gap before a cleared level", {LevelKeysRecord("Main2", cleared)}, "Main1"},
      {"everything cleared replays the last",
       {LevelKeysRecord("Main1", cleared), LevelKeysRecord("Main2", cleared), LevelKeysRecord("Main3", cleared)},
       "Main3"},
      {"null and keyless records are skipped", {nullptr, LevelKeysRecord("Main1", cleared), std::make_shared<PlayerLevelItem>()},
       "Main2"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextMainLevel(line, c.records), Vessa::NullableString(c.next)) << c.name;
  // With no main line the answer is null even though a cleared record exists, since the records
  // are not looked at.
  EXPECT_EQ(NextMainLevel({}, {LevelKeysRecord("Main1", cleared)}), std::nullopt);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
