/*
 * Holds the small steps that pop skills put together into a cast: test the values, mark cells,
 * create an effect, and settle it on landing. The functions keep no state of their own and work on
 * the skill and board passed in. Missing views, effects and sounds are mostly skipped quietly, but
 * BoardView() is used without a test.
 */
#include "game/skills/kinds/pop_kinds_support.h"

#include <limits>
#include <string>
#include <string_view>

#include "framework/foundation/logs.h"
#include "game/board/board_effects.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"
#include "game/skills/skill_kind_view.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Game::PopKinds {

bool ValueNotValid(const DudodSkill& skill) { return skill.SkillValue < 1 || skill.SkillPower < 1; }

std::int32_t BoundedPower(const DudodSkill& skill) {
  // Only the upper end is cut: 300 becomes 256, while 0 or a negative power comes back as it is,
  // so ValueNotValid has to be asked first.
  if (skill.SkillPower <= kMaxPowerPops) return skill.SkillPower;
  Vessa::Logs::LogError("skill power " + std::to_string(skill.SkillPower) + " cut to " + std::to_string(kMaxPowerPops) +
                        " pops per landing");
  return kMaxPowerPops;
}

std::int32_t ScaledCap(std::int32_t value, std::int32_t factor) {
  // Widened before the multiplication, not after: 2,000,000,000 × 3 is 6,000,000,000 here and is
  // then held at 2,147,483,647.
  const std::int64_t wide = static_cast<std::int64_t>(value) * factor;
  if (wide > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (wide < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(wide);
}

void MarkCell(const DudodSkill& skill, std::int32_t u, std::int32_t v) {
  if (ISkillKindView* marks = KindViewOf(skill)) marks->ShowSkillAiming(u, v, true);
}

void ClearAiming(const DudodSkill& skill) {
  if (skill.SkillView) skill.SkillView->ClearSkillAiming();
}

LifePtr LifeOf(DudodSkill& skill, DudodBoard& board) {
  // The skill must be owned by a shared_ptr; otherwise weak_from_this gives an empty pointer and
  // every guarded landing is skipped. The raw board pointer may be used only while the token
  // lives.
  return std::make_shared<const Life>(Life{skill.weak_from_this(), board.TurnLifeToken(), &board});
}

std::shared_ptr<IFlyingEffect> CreateSkillEffect(DudodBoard& board, const DudodSkill& skill) {
  // Read in place: the view takes a view of the key, so no copy per flight.
  std::string_view key;
  if (skill.Info) {
    const auto& actor =
        skill.Side == Model::PlayerSides::DefenderSide ? skill.Info->DefendEffectActor : skill.Info->AttackEffectActor;
    if (actor) key = *actor;
  }
  return board.BoardView()->CreateProjectileAtOriginPosition(key, static_cast<std::int32_t>(skill.FocusPosition()),
                                                             static_cast<std::int32_t>(skill.Side));
}

std::shared_ptr<IFlyingEffect> CreateImageEffect(DudodBoard& board, const DudodSkill& skill) {
  return board.BoardView()->CreateImageEffectAtOriginPosition(
      static_cast<std::int32_t>(skill.FocusPosition()), static_cast<std::int32_t>(skill.Side), kImageSortingOrder);
}

void Impact(const std::shared_ptr<IFlyingEffect>& effect) {
  if (!effect) return;
  effect->SendMessage("Impact");
  effect->DestroyAfter(kImpactLinger);
}

void DestroyNow(const std::shared_ptr<IFlyingEffect>& effect) {
  if (effect) effect->DestroyAfter(0);
}

void PlayCombo(DudodBoard& board) {
  if (board.Effects) board.Effects->PlaySound_Compo();
}

}  // namespace Vavovi::Game::PopKinds
