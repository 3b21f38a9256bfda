/*
 * Chooses random targets and launches one effect at each, then leaves the pop to a guarded
 * callback that runs when the effect arrives. The callback carries cell coordinates and not the
 * piece, so it pops whatever the cell holds by then.
 */
#include "game/skills/kinds/dskill_blast.h"

#include "framework/foundation/random_helper.h"
#include "game/skills/kinds/defender_kinds_support.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode DSkill_Blast::OnDoSkill(DudodBoard& board) {
  if (SkillValue < 1) return SkillStatusCode::ValueNotValid;
  auto list = DefenderKinds::MainPieces(board, [](const DudodPiece& p) { return p.IsObstacle() && p.IsEnergyPiece(); });
  auto bombs = DefenderKinds::MainPieces(board, [](const DudodPiece& p) {
    return p.BombType() == Infos::BombTypes::GarbageBomb;
  });
  // Each group is shuffled by itself before they are joined, so bombs come only after the
  // obstacles: with 3 obstacles, 2 bombs and a count of 4, all 3 obstacles and one bomb are hit.
  Vessa::Helpers::RandomHelper::Shuffle(list, Random);
  Vessa::Helpers::RandomHelper::Shuffle(bombs, Random);
  // A piece in both groups stands in the list twice.
  list.insert(list.end(), bombs.begin(), bombs.end());
  const std::int32_t count = GetPieceCountMax(static_cast<std::int32_t>(list.size()));
  // Stored before the empty test, so a cast ending in NoDish does not leave the previous number in
  // Count().
  _count = count;
  if (count < 1) return SkillStatusCode::NoDish;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t u = list[static_cast<std::size_t>(i)]->U();
    const std::int32_t v = list[static_cast<std::size_t>(i)]->V();
    auto effect = DefenderKinds::CreateEffect(board, *this);
    DefenderKinds::FlyEffectToCell(
        board, effect, u, v, DefenderKinds::kProjectileFlight, CurvePower(),
        DefenderKinds::Guard<DSkill_Blast>(*this, board, [effect, u, v](DSkill_Blast&, DudodBoard& b) {
          DefenderKinds::DestroyEffect(effect);
          b.PopPosition(u, v, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
        }));
  }
  DelayFinishSkill(board, DefenderKinds::kFinishDelay);
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
