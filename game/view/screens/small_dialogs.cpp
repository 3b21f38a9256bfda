/*
 * Turns plain values into what the small battle dialogs display, so the rules can be tested
 * without a scene. Apart from the clear-stick confirmation, which holds two call-backs between its
 * opening and its answer, the functions keep no state and return a fresh result.
 */
#include "game/view/screens/small_dialogs.h"

#include <algorithm>

#include "model/config/battle_config.h"
#include "model/pets/level_conditions.h"

namespace Vavovi::Game {

ConditionProgress MakeConditionProgress(std::int32_t current, std::int32_t required) {
  ConditionProgress p;
  // Raising the requirement to 1 first also keeps the division below from dividing by zero: 1 of 0
  // becomes "1/1" with a full bar, and -2 of 3 becomes "0/3".
  p.Required = std::max<std::int32_t>(required, 1);
  p.Shown = current < 1 ? 0 : std::min(current, p.Required);
  p.Fill = static_cast<float>(p.Shown) / static_cast<float>(p.Required);
  p.Text = std::to_string(p.Shown) + "/" + std::to_string(p.Required);
  return p;
}

RankDetailPage MakeRankDetailPage(std::int32_t level, const std::vector<std::shared_ptr<Model::RankConfig>>& bands) {
  RankDetailPage page;
  const auto count = static_cast<std::int32_t>(bands.size());
  if (count == 0) return page;
  // Levels count from 1 and the vector from 0. With three bands, level 9 becomes 3 and reads
  // bands[2], with no next page.
  page.Level = std::clamp<std::int32_t>(level, 1, count);
  const auto& band = bands[static_cast<std::size_t>(page.Level - 1)];
  // A null band leaves the page hidden, though its level is already set.
  if (!band) return page;
  page.Visible = true;
  page.RankText = std::to_string(band->Rank) + "+";
  page.NextEnabled = page.Level < count;
  page.PreviousEnabled = page.Level > 1;
  return page;
}

std::shared_ptr<ClientModel::HotpotDetailVo> MakeChestDetail(std::int32_t rankLevel, std::int32_t buttonIndex,
                                                             Engine::Vector3 position) {
  auto vo = std::make_shared<ClientModel::HotpotDetailVo>();
  vo->RankLV = rankLevel;
  vo->Quality = buttonIndex;
  vo->Pos = position;
  vo->OffSetPos = Engine::Vector3{};
  vo->Type = Model::HotpotTypes::All;
  return vo;
}

ConditionReward MakeConditionReward(Model::CurrencyTypes type, std::int32_t value, bool isClaimed) {
  ConditionReward r;
  if (type == Model::CurrencyTypes::None) return r;
  r.Visible = true;
  r.IconIndex = static_cast<std::int32_t>(type);
  r.Value = value;
  r.IconAlpha = isClaimed ? 0.5f : 1.0f;
  return r;
}

bool IsBattleCondition(const Model::LevelCondition* condition) {
  // A dynamic_cast of null gives null, so a missing condition is simply not a battle condition.
  return dynamic_cast<const Model::LvCondition_TimesBattle*>(condition) ||
         dynamic_cast<const Model::LvCondition_TimesBattleWin*>(condition) ||
         dynamic_cast<const Model::LvCondition_TimesBattleWinStar3*>(condition);
}

PieceMessageShow MakePieceMessageShow(Functions::TutorialDialogModes mode) {
  using M = Functions::TutorialDialogModes;
  PieceMessageShow s;
  s.PopUp = mode == M::FullScreenClose || mode == M::ConfirmButton;
  s.Tip = mode == M::Tips || mode == M::TipsNoClose;
  s.NextButton = mode != M::TipsNoClose;
  s.NextActs = mode != M::TipsNoClose;
  s.HoldOn = mode != M::Tips && mode != M::TipsNoClose;
  return s;
}

void ClearStickDialog::SetupDialog(Vessa::Callback<void()> yes, Vessa::Callback<void()> no) {
  _yesCallback = std::move(yes);
  _noCallback = std::move(no);
  PopUp();
}

void ClearStickDialog::Answer(bool yes) {
  // The chosen call-back is moved out before closing and clearing, so it may set up the dialog
  // again without its new call-backs being wiped. A second answer finds nothing to run.
  auto taken = yes ? std::move(_yesCallback) : std::move(_noCallback);
  Close();
  _yesCallback = {};
  _noCallback = {};
  if (taken) taken();
}

}  // namespace Vavovi::Game
