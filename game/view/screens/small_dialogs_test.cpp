// The small dialogs: the condition's progress and reward, the piece
// message's modes, the clear-stick confirmation and the rank-detail pages.
#include "game/view/screens/small_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/config/battle_config.h"
#include "model/pets/level_conditions.h"

namespace Vavovi::Game {
namespace {

// Shown, Required, Fill and Text are checked together, since the bar and the text must agree on
// the same capped numbers.
TEST(ConditionProgress, TheValueIsCappedAtTheRequiredNumberWhichIsAtLeastOne) {
  struct Case {
    std::int32_t current, required, shown, shownRequired;
    float fill;
    const char* text;
  };
  // The cases cover a value over the requirement, none, a negative one, requirements of zero and
  // below, and a part: 1 of 4 fills 0.25, which a float holds exactly, so plain equality is
  // enough.
  for (const Case& c : {Case{5, 3, 3, 3, 1.0f, "3/3"}, Case{0, 3, 0, 3, 0.0f, "0/3"}, Case{-2, 3, 0, 3, 0.0f, "0/3"},
                        Case{1, 0, 1, 1, 1.0f, "1/1"}, Case{0, -5, 0, 1, 0.0f, "0/1"}, Case{1, 4, 1, 4, 0.25f, "1/4"}}) {
    SCOPED_TRACE(c.text);
    const auto p = MakeConditionProgress(c.current, c.required);
    EXPECT_EQ(p.Shown, c.shown);
    EXPECT_EQ(p.Required, c.shownRequired);
    EXPECT_EQ(p.Fill, c.fill);
    EXPECT_EQ(p.Text, c.text);
  }
}

TEST(RankDetail, PagesStayInsideTheBandsAndNoBandsShowNothing) {
  std::vector<std::shared_ptr<Model::RankConfig>> bands;
  // Asked while the list is still empty: the page must come back hidden instead of indexing into
  // nothing.
  EXPECT_FALSE(MakeRankDetailPage(1, bands).Visible);
  // Three bands give a first, a middle and a last page, the fewest that show each combination of
  // the two buttons used below.
  for (std::int32_t rank : {0, 100, 250}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    bands.push_back(band);
  }
  struct Case {
    std::int32_t asked, level;
    const char* text;
    bool next, previous;
  };
  // Level 9 lands on band 3 and levels 0 and -4 on band 1. The buttons follow the clamped level,
  // not the one asked for, so a page past the end offers no next page.
  for (const Case& c : {Case{1, 1, "0+", true, false}, Case{2, 2, "100+", true, true}, Case{3, 3, "250+", false, true},
                        Case{9, 3, "250+", false, true}, Case{0, 1, "0+", true, false}, Case{-4, 1, "0+", true, false}}) {
    SCOPED_TRACE(c.asked);
    const auto page = MakeRankDetailPage(c.asked, bands);
    EXPECT_TRUE(page.Visible);
    EXPECT_EQ(page.Level, c.level);
    EXPECT_EQ(page.RankText, c.text);
    EXPECT_EQ(page.NextEnabled, c.next);
    EXPECT_EQ(page.PreviousEnabled, c.previous);
  }
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST(SmallDialogs, TheConditionRewardAndTheGoToButton) {
  // The value 9 is passed on purpose: a reward of type None stays hidden even with an amount.
  EXPECT_FALSE(MakeConditionReward(Model::CurrencyTypes::None, 9, false).Visible);
  const auto open = MakeConditionReward(Model::CurrencyTypes::Experience, 40, false);
  EXPECT_TRUE(open.Visible);
  EXPECT_EQ(open.IconIndex, static_cast<std::int32_t>(Model::CurrencyTypes::Experience));
  EXPECT_EQ(open.Value, 40);
  EXPECT_EQ(open.IconAlpha, 1.0f);
  // Claiming changes the transparency only; the same reward stays visible.
  EXPECT_EQ(MakeConditionReward(Model::CurrencyTypes::Experience, 40, true).IconAlpha, 0.5f);

  const Model::LvCondition_TimesBattle battles;
  const Model::LvCondition_TimesBattleWin wins;
  const Model::LvCondition_TimesBattleWinStar3 stars;
  // The pointers are cast to the base type, so the check has to find the real type at run time as
  // it does for a loaded condition.
  for (const Model::LevelCondition* c : {static_cast<const Model::LevelCondition*>(&battles),
                                         static_cast<const Model::LevelCondition*>(&wins),
                                         static_cast<const Model::LevelCondition*>(&stars)})
    EXPECT_TRUE(IsBattleCondition(c));
  EXPECT_FALSE(IsBattleCondition(nullptr));
}

TEST(SmallDialogs, AChestButtonShowsItsQualityAtTheLevelShown) {
  // Level and button index differ, so swapping the two would be noticed. The offset must stay zero
  // while the position is passed on.
  const auto vo = MakeChestDetail(4, 2, Engine::Vector3{1, 2, 3});
  EXPECT_EQ(vo->RankLV, 4);
  EXPECT_EQ(vo->Quality, 2);
  EXPECT_EQ(vo->Pos, (Engine::Vector3{1, 2, 3}));
  EXPECT_EQ(vo->OffSetPos, (Engine::Vector3{}));
  EXPECT_EQ(vo->Type, Model::HotpotTypes::All);
}

// Lists the expected flags for six modes, so a change to one mode's rule shows up beside its
// neighbours.
TEST(SmallDialogs, APieceMessageShowsByItsMode) {
  using M = Functions::TutorialDialogModes;
  struct Case {
    M mode;
    bool popUp, tip, next, acts, holdOn;
  };
  // Only TipsNoClose loses its next button, and both tip modes skip the wait. The two delayed
  // modes neither pop up nor show as a tip, yet keep an active button.
  const Case cases[] = {
      {M::FullScreenClose, true, false, true, true, true},  {M::ConfirmButton, true, false, true, true, true},
      {M::Tips, false, true, true, true, false},            {M::TipsNoClose, false, true, false, false, false},
      {M::TipsDelayClose, false, false, true, true, true},  {M::TipsDelayCloseFast, false, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const auto s = MakePieceMessageShow(c.mode);
    EXPECT_EQ(s.PopUp, c.popUp);
    EXPECT_EQ(s.Tip, c.tip);
    EXPECT_EQ(s.NextButton, c.next);
    EXPECT_EQ(s.NextActs, c.acts);
    EXPECT_EQ(s.HoldOn, c.holdOn);
  }
}

// Logs the opening and closing hooks into the same list as the call-backs, which makes their order
// visible.
class RecordingClearStick final : public ClearStickDialog {
public:
  // Must be set before SetupDialog, because PopUp writes through it at once.
  std::vector<std::string>* Log = nullptr;

protected:
  void PopUp() override { Log->push_back("pop up"); }
  void Close() override { Log->push_back("close"); }
};

TEST(SmallDialogs, TheClearStickConfirmationRunsItsSideOnceAfterClosing) {
  for (bool yes : {true, false}) {
    std::vector<std::string> log;
    RecordingClearStick dialog;
    dialog.Log = &log;
    dialog.SetupDialog(Vessa::Callback<void()>([&] { log.push_back("yes"); }),
                       Vessa::Callback<void()>([&] { log.push_back("no"); }));
    if (yes) dialog.HandleYes();
    else dialog.HandleNo();
    // The second answer is always yes. After a first no, it proves that the side not taken was
    // cleared as well: the dialog closes again, but no call-back runs.
    dialog.HandleYes();
    EXPECT_EQ(log, (std::vector<std::string>{"pop up", "close", yes ? "yes" : "no", "close"}));
  }
}

}  // namespace
}  // namespace Vavovi::Game
