#pragma once
// The arithmetic of the small battle dialogs: a condition's progress and the
// rank-detail pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/foundation/callback.h"
#include "model/core/currency_records.h"

namespace Vavovi::Model {
struct LevelCondition;
struct RankConfig;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

// A condition's progress as the condition dialog shows it: the required
// number raised to 1, the shown value capped at it and raised to 0.
struct ConditionProgress {
  std::int32_t Shown = 0;
  std::int32_t Required = 1;
  float Fill = 0;
  std::string Text;  // "{shown}/{required}"
};
ConditionProgress MakeConditionProgress(std::int32_t current, std::int32_t required);

// One page of the rank detail. The level is clamped into the bands, so a
// rank level past the configured ones shows the last band; with no bands
// nothing is shown.
struct RankDetailPage {
  bool Visible = false;
  std::int32_t Level = 1;
  std::string RankText;  // the band's lower bound followed by "+"
  bool NextEnabled = false;
  bool PreviousEnabled = false;
};
RankDetailPage MakeRankDetailPage(std::int32_t level, const std::vector<std::shared_ptr<Model::RankConfig>>& bands);

// A chest button's click in the rank detail: the details of the quality of
// the button's index at the rank level shown at the time of the click.
std::shared_ptr<ClientModel::HotpotDetailVo> MakeChestDetail(std::int32_t rankLevel, std::int32_t buttonIndex,
                                                             Engine::Vector3 position);

// The condition's currency reward: shown for a reward type other than None,
// the icon by the type's value, half transparent once the level is claimed.
struct ConditionReward {
  bool Visible = false;
  std::int32_t IconIndex = 0;
  std::int32_t Value = 0;
  float IconAlpha = 1;
};
ConditionReward MakeConditionReward(Model::CurrencyTypes type, std::int32_t value, bool isClaimed);

// The go-to button leads to the challenge mode for the three battle
// conditions (battles, battle wins, three-star battle wins) only.
bool IsBattleCondition(const Model::LevelCondition* condition);

// How a piece message shows in its mode: popped up (the two closing modes),
// as a tip, or not at all; the next button hidden for a tip that does not
// close; and what its next button does.
struct PieceMessageShow {
  bool PopUp = false;
  bool Tip = false;
  bool NextButton = true;
  bool NextActs = true;  // false: the next button does nothing
  bool HoldOn = true;    // the tutorial waits 0.1 s before it goes on
};
PieceMessageShow MakePieceMessageShow(Functions::TutorialDialogModes mode);

// The clear-stick confirmation: each side takes its call-back, both are
// cleared, the dialog closes, then the taken one runs.
class ClearStickDialog {
public:
  virtual ~ClearStickDialog() = default;
  void SetupDialog(Vessa::Callback<void()> yes, Vessa::Callback<void()> no);
  void HandleYes() { Answer(true); }
  void HandleNo() { Answer(false); }

protected:
  virtual void PopUp() {}
  virtual void Close() {}

private:
  void Answer(bool yes);
  Vessa::Callback<void()> _yesCallback, _noCallback;
};

}  // namespace Vavovi::Game
