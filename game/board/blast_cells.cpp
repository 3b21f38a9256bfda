// The two per-cell operations of a blast: the gate of an arm cell and the
// blast of one cell.
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

using Infos::DishBlockMode;

// Reduces the three layers to the strongest mode: Full beats After, and After beats None. A cell
// with After on Main and Full on Down therefore counts as Full. A board without layers reports
// None, so callers that need a real cell test HasLayers themselves.
Infos::DishBlockMode DudodBoard::GetBlockBlastMode(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return DishBlockMode::None;
  const DishBlockMode main = layerMain_->GetBlockBlastMode(u, v);
  const DishBlockMode down = layerDown_->GetBlockBlastMode(u, v);
  const DishBlockMode up = layerUp_->GetBlockBlastMode(u, v);
  if (main == DishBlockMode::Full || down == DishBlockMode::Full || up == DishBlockMode::Full)
    return DishBlockMode::Full;
  if (main == DishBlockMode::After || down == DishBlockMode::After || up == DishBlockMode::After)
    return DishBlockMode::After;
  return DishBlockMode::None;
}

bool DudodBoard::GetBlockBlast(std::int32_t u, std::int32_t v) const {
  return HasLayers() && (layerMain_->GetBlockBlast(u, v) || layerDown_->GetBlockBlast(u, v) ||
                         layerUp_->GetBlockBlast(u, v));
}

namespace {

// A Main piece of block mode After whose next stack level is not its
// primary one (a stacked ice), which the defender's ability keeps from blasts.
bool IsProtectedStack(const DudodPiece* main) {
  // A null piece must be ruled out before Info() is read. With the ability off, no stack is
  // protected.
  if (!main || !board_rules::Ability().Defend_CannotPop2StackIce) return false;
  return main->Info().BlockBlastMode == DishBlockMode::After &&
         main->Info().NextStackPiece() != main->Info().PrimaryStackPiece();
}

bool IsPenetrating(BlastOptions option) {
  return option == BlastOptions::Skill_Penetration || option == BlastOptions::Skill_FullPenetration;
}

bool IsBubbling(BlastOptions option) {
  return option == BlastOptions::Skill_OneAndBubble || option == BlastOptions::Skill_FullBubble;
}

}  // namespace

// Tells whether a cell refuses a blast outright. Mode After alone does not count as blocked,
// because CheckBlastTarget still blasts such a cell and then decides whether the arm goes on. The
// bounds test comes first, so the layers are not asked about a cell off the grid.
bool DudodBoard::CheckBlastingBlocked(std::int32_t u, std::int32_t v) const {
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return true;
  return GetBlockBlastMode(u, v) == DishBlockMode::Full || IsProtectedStack(layerMain_->GetPiece(u, v));
}

// Pops the cell, then puts a replacement piece on Main if a rule names one. The layers must exist
// and (u, v) must be on the grid; CheckBlastTarget checks both before it calls this. Returns true
// if at least one pop succeeded, whatever the replacement does.
bool DudodBoard::DoBlast(const PieceRef& ref, std::int32_t u, std::int32_t v, std::int32_t power, bool doPop,
                         PopSiblingMode popNeignbor, std::int32_t bgIndex, bool sourceInAttackArea) {
  // The indicate phase only marks the cell. Returning false here keeps the caller's popNum
  // unchanged.
  if (!doPop) {
    if (Effects) Effects->MakeBlastingBG(u, v, bgIndex, true);
    return false;
  }
  const std::string content = ref.Piece ? ref.Piece->PickedDishContentId : std::string();
  const auto contentInfo = Infos::PieceInfoManager::Global().GetInfo(content, false);
  // Power is the number of pop attempts, so power 3 can take three levels off a stack. Bubble
  // options and obstacle or boss content cut it to 1, and a power of 0 or less is raised to 1.
  std::int32_t pops = power;
  if (IsBubbling(ref.BlastOption)) pops = 1;
  if (contentInfo && (contentInfo->IsObstacle || contentInfo->IsBoss)) pops = 1;
  if (pops < 1) pops = 1;

  bool popped = false;
  for (std::int32_t i = 0; i < pops; ++i) {
    const PopState r = PopPositionBlast(u, v, popNeignbor, true, false, true, sourceInAttackArea);
    // The first failed attempt ends the loop, so a power larger than the stack does no harm: the
    // levels already popped still count.
    if (!r.Success) break;
    popped = true;
  }
  if (Effects) {
    // Both pieces are looked up again here, since the pops may have removed or changed them.
    if (DudodPiece* p = layerMain_->GetPiece(u, v)) Effects->StopShakeEffect(*p);
    if (DudodPiece* p = layerDown_->GetPiece(u, v)) Effects->StopShakeEffect(*p);
  }

  const Infos::GameConfigInfo& config = board_rules::GameConfig();
  const GamePlayAbility& ability = board_rules::Ability();
  std::string key;
  // The bubble options decide the key before content or ability are looked at, so they win even
  // over the defender's conversion to stone.
  if (IsBubbling(ref.BlastOption)) {
    key = config.BubblePiece;
  } else {
    // An unset rule key names no piece, so an empty content matches none.
    for (const std::string& k : {config.PrimaryGarbageKey(), config.PrimaryStoneKey(), config.StoneHotPiece,
                                 config.BubblePiece, config.DonutPiece}) {
      if (!k.empty() && k == content) {
        key = k;
        break;
      }
    }
    // The defender's conversion applies only if the content matched no rule key, and not for
    // bgIndex 3. If both flags are set, stone wins over bubble.
    if (key.empty() && bgIndex != 3) {
      if (ability.Defend_DishBlastingToStone)
        key = config.PrimaryStoneKey();
      else if (ability.Defend_DishBlastingToBubble)
        key = config.BubblePiece;
    }
  }
  // An empty key leaves the cell as the pops left it. The pop effect that follows is shown even if
  // nothing popped.
  if (!key.empty()) CreatePieceOnMainLayerSafe(u, v, key, ability.Defend_DishPower);
  if (Effects) Effects->MakeDishPopEffectUV(u, v, bgIndex);
  return popped;
}

// Returns whether the arm may go on past this cell, which is separate from whether the cell was
// blasted. popNum grows by one per popped cell, not per level. e counts the After cells met so
// far, so the caller must carry it from cell to cell.
bool DudodBoard::CheckBlastTarget(const PieceRef& ref, std::int32_t u, std::int32_t v, std::int32_t power,
                                  bool doPop, std::int32_t bgIndex, std::int32_t& e, std::int32_t& popNum,
                                  bool sourceInAttackArea) {
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return false;
  // Penetrating options skip the block modes, the stack protection and the count in e.
  if (IsPenetrating(ref.BlastOption)) {
    if (DoBlast(ref, u, v, power, doPop, PopSiblingMode::None, bgIndex, sourceInAttackArea)) popNum += 1;
    return true;
  }
  // The mode has to be read before DoBlast, which may remove the very piece that blocks.
  const DishBlockMode mode = GetBlockBlastMode(u, v);
  if (mode == DishBlockMode::Full) return false;
  if (IsProtectedStack(layerMain_->GetPiece(u, v))) return false;
  if (DoBlast(ref, u, v, power, doPop, PopSiblingMode::None, bgIndex, sourceInAttackArea)) popNum += 1;
  if (mode == DishBlockMode::After) {
    e += 1;
    // The cell is already blasted when the limit is tested. With a limit of 1, the first After
    // cell gives 1 <= 1 and the arm goes on; the second gives 2 <= 1 and it ends.
    return e <= board_rules::Ability().Attack_DishBlastThough;
  }
  return true;
}

// Dish and rainbow blasts use up the same buff. Without Sides the call does nothing.
void DudodBoard::HandleDishBlasted() {
  if (Sides) Sides->HandleReduceBuffHp(Model::AttackAbilities::AdditionalDishPowerByHp);
}

void DudodBoard::HandleRainbowBlasted() {
  if (Sides) Sides->HandleReduceBuffHp(Model::AttackAbilities::AdditionalDishPowerByHp);
}

}  // namespace Vavovi::Game
