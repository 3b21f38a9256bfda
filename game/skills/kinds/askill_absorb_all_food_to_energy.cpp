/*
 * Checks that value, power and plain foods are there, then hands the foods and a ball count to
 * GatherToEnergy. With _limit the foods are shuffled and cut to SkillValue and the ball count is
 * fixed; without it every plain food goes. The callback handed along starts the delayed finish.
 */
#include "game/skills/kinds/askill_absorb_all_food_to_energy.h"

#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/skills/kinds/support_kind_host.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode ASkill_AbsorbAllFoodToEnergy::OnCheckSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  return SupportKinds::PlainFoods(board).empty() ? SkillStatusCode::NoFood : SkillStatusCode::Success;
}

SkillStatusCode ASkill_AbsorbAllFoodToEnergy::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1 || SkillPower < 1) return SkillStatusCode::ValueNotValid;
  std::vector<PiecePtr> pieces = SupportKinds::PlainFoods(board);
  std::int32_t balls = static_cast<std::int32_t>(pieces.size());
  if (_limit) {
    Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
    // Fewer foods than the value: all of them go, and the pets still get
    // SkillValue balls.
    if (static_cast<std::int32_t>(pieces.size()) > SkillValue) pieces.resize(static_cast<std::size_t>(SkillValue));
    balls = SkillValue;
  }
  // Caps the unlimited case: 12 foods with a SkillValue of 5 all gather but give 5 balls, while 3
  // foods give 3.
  if (balls > SkillValue) balls = SkillValue;
  // The callback holds the skill weakly, so a skill gone by then is just not finished.
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  SupportKinds::GatherToEnergy(board, Model::PlayerSides::MySide, PositionType, std::move(pieces), balls,
                               [weak](DudodBoard& b) {
                                 auto self = std::static_pointer_cast<ASkill_AbsorbAllFoodToEnergy>(weak.lock());
                                 if (self) self->DelayFinishSkill(b, 0.7f);
                               });
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
