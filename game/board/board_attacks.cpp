// Buff and piece attacks, the damage and defeat of pet buffs, the opening of
// the defender's turn and the attack-related cell queries.
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

using Model::PlayerSides;

namespace board_rules {

// Both return references, so the code below reads them without a null test.
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();

}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;

// The one test of readiness for the side-wide forms: the query and the attacks that follow it use
// it alike, so they agree on who can attack. Wrapped buffs and weapons never pass.
bool CanBuffAttackNow(const IBoardBuff& buff) {
  return !buff.AttackedThisTurn() && buff.Attack() >= 1 && !buff.HasWrap() && !buff.IsWeapon();
}

// Pet-card values count whole: 2.7 places two.
template <class A>
std::int32_t CardValue(const IBoardBuff& buff, A ability) {
  // The cast cuts towards zero, so a value of 0.9 counts as 0 and places nothing.
  return static_cast<std::int32_t>(buff.GetAbilityValue(ability));
}

// Returns a vector of its own, so a loop over it is not disturbed when an attack changes the row.
// A missing list gives an empty one, which makes the queries below answer false.
std::vector<BoardBuffPtr> BuffsOf(const std::shared_ptr<IBoardBuffList>& list) {
  return list ? list->Buffs() : std::vector<BoardBuffPtr>{};
}

// Every value but MySide maps to MySide.
PlayerSides OtherSide(PlayerSides side) {
  return side == PlayerSides::MySide ? PlayerSides::DefenderSide : PlayerSides::MySide;
}

}  // namespace

// ---- the buff rows and the attackable pieces ----

std::shared_ptr<IBoardBuffList> DudodBoard::GetBuffList(PlayerSides side) const {
  // Null without a host, so callers must test the list or go through BuffsOf.
  return BuffHost ? BuffHost->BuffList(side) : nullptr;
}

// Fills the side's store, which ContainsAttackablePiece and PieceAttackOne read later. They do not
// call for a collection themselves, so this has to run before them.
void DudodBoard::CollectAttackablePieces(PlayerSides side) {
  (side == PlayerSides::MySide ? myAttackablePieces_ : defenderAttackablePieces_).CollectAttackablePieces();
}

void DudodBoard::ClearAttackablePieces() {
  myAttackablePieces_.Clear();
  defenderAttackablePieces_.Clear();
}

// A row may hold null entries; they are skipped here as in the other loops over it.
bool DudodBoard::ContainsAttackableBuff(PlayerSides side) const {
  for (const auto& buff : BuffsOf(GetBuffList(side)))
    if (buff && CanBuffAttackNow(*buff)) return true;
  return false;
}

// `side` is the one being attacked. Its config switch makes it a target even with no buff in its
// row; otherwise one buff that is not a weapon is needed.
bool DudodBoard::ContainsDamagableBuff(PlayerSides side) const {
  const Infos::GameConfigInfo& config = GameConfig();
  if (side == PlayerSides::DefenderSide ? config.BuffRestAttackTower : config.BuffRestAttackStep) return true;
  for (const auto& buff : BuffsOf(GetBuffList(side)))
    if (buff && !buff->IsWeapon()) return true;
  return false;
}

bool DudodBoard::ContainsAttackablePiece(PlayerSides side) const {
  return (side == PlayerSides::MySide ? myAttackablePieces_ : defenderAttackablePieces_).ContainsAttackablePiece();
}

// `side` attacks, so the target is looked for on the other side: for MySide the defender's row and
// BuffRestAttackTower decide.
bool DudodBoard::CanBuffAttack(PlayerSides side) {
  return ContainsAttackableBuff(side) && ContainsDamagableBuff(OtherSide(side));
}

// The same pairing for pieces. The target test is still about the other side's buffs and config
// switch, not about its pieces.
bool DudodBoard::CanPieceAttack(PlayerSides side) {
  return ContainsAttackablePiece(side) && ContainsDamagableBuff(OtherSide(side));
}

// Weapons are left out of both the attacker and the target tests, so they need this query of their
// own.
bool DudodBoard::HasWeaponBuff(PlayerSides side) {
  for (const auto& buff : BuffsOf(GetBuffList(side)))
    if (buff && buff->IsWeapon()) return true;
  return false;
}

// ---- one attack ----

bool DudodBoard::BuffAttackOne(const BoardBuffPtr& buff, float delay) {
  // Wrap and weapon are not tested here; the side-wide forms below sift those out before they
  // call.
  if (!buff || buff->Attack() < 1 || !buff->HasPetItem() || !buff->HasPetInfo() || buff->AttackedThisTurn())
    return false;
  // Marked before the attack is created, so nothing that runs during creation can choose the same
  // buff again. The mark and the true answer do not depend on AttackActions being set.
  buff->SetAttackedThisTurn(true);
  if (AttackActions) AttackActions->CreateBuffAttack(*this, buff, delay);
  return true;
}

// Takes the first ready buff in row order. Since that one is then marked, the next call moves on
// to the next ready buff.
bool DudodBoard::BuffAttackOne(PlayerSides side) {
  // The turn machine asks CanBuffAttack first; a side with no attacker starts nothing.
  for (const auto& buff : BuffsOf(GetBuffList(side)))
    if (buff && CanBuffAttackNow(*buff)) return BuffAttackOne(buff, 0);
  return false;
}

std::int32_t DudodBoard::BuffAttackAll(PlayerSides side, float delaySpan) {
  // The attackers are chosen before the first attack starts, so what an attack changes cannot add
  // to the choice.
  std::vector<BoardBuffPtr> attackers;
  for (const auto& buff : BuffsOf(GetBuffList(side)))
    if (buff && CanBuffAttackNow(*buff)) attackers.push_back(buff);
  std::int32_t count = 0;
  // The delay grows with the attacks started, not with the buffs tried: with a span of 0.2 they
  // start at 0, 0.2 and 0.4, and a refused buff leaves no gap.
  for (const auto& buff : attackers)
    if (BuffAttackOne(buff, static_cast<float>(count) * delaySpan)) ++count;
  return count;
}

// The piece counterpart of the buff attack, with the same rule: mark first, then create, and
// answer true even when no AttackActions is set.
bool DudodBoard::PieceAttackOne(PlayerSides side, const PiecePtr& piece, float delay) {
  if (!piece || piece->Attack < 1 || !piece->InfoPtr() || piece->AttackedThisTurn) return false;
  piece->AttackedThisTurn = true;
  if (AttackActions) AttackActions->CreatePieceAttack(*this, *piece, side, delay);
  return true;
}

// Takes the front of the collected pieces. An empty store starts nothing and answers false.
bool DudodBoard::PieceAttackOne(PlayerSides side) {
  const auto& list = side == PlayerSides::MySide ? myAttackablePieces_ : defenderAttackablePieces_;
  const auto pieces = list.GetAttackablePieces();
  if (pieces.empty()) return false;
  return PieceAttackOne(side, pieces.front(), 0);
}

// ---- buffs that pay Hp, damaged and defeated buffs ----

namespace {

// Deals one point of damage and recalculates the board's abilities only if no Hp is left: from 2
// to 1 nothing is recalculated, from 1 to 0 it is. A null list or buff is ignored, so the callers
// below pass on their lookups unchecked.
void ReduceOneHp(DudodBoard& board, const std::shared_ptr<IBoardBuffList>& list, const BoardBuffPtr& buff) {
  if (!list || !buff) return;
  buff->PlayHighlight();
  list->HandleBuffDamage(buff, 1, 1.0f);
  if (buff->Hp() < 1) board.CalculateAbility();
}

}  // namespace

// Attack abilities are looked up in the player's row, defend abilities, in the overload below, in
// the defender's.
void DudodBoard::HandleReduceBuffHp(Model::AttackAbilities ability) {
  auto list = GetBuffList(PlayerSides::MySide);
  ReduceOneHp(*this, list, list ? list->FindBuff(ability) : nullptr);
}

void DudodBoard::HandleReduceBuffHp(Model::DefendAbilities ability) {
  auto list = GetBuffList(PlayerSides::DefenderSide);
  ReduceOneHp(*this, list, list ? list->FindBuff(ability) : nullptr);
}

// Finds the buff by its pet instead of an ability, so the caller has to name the row.
void DudodBoard::HandleReduceBuffHp(PlayerSides side, std::string_view petKey) {
  auto list = GetBuffList(side);
  ReduceOneHp(*this, list, list ? list->FindBuffOfPet(petKey) : nullptr);
}

// Sends the same order `times` times, one placer each; zero or a negative count sends none.
void DudodBoard::CreateSidePlacers(BoardPlacerKind kind, std::int32_t times, OriginPositionTypes from,
                                   PlayerSides side, Model::PieceFindOptions find, std::int32_t value) {
  if (!AttackActions) return;
  BoardPlacerOrder order;
  order.Kind = kind;
  order.From = from;
  order.Side = side;
  order.Find = find;
  order.Value = value;
  // Bubbles must not open attack areas where they land; the other kinds keep the order's default.
  if (kind == BoardPlacerKind::Bubble) order.OpenArea = Model::SkillOpenAreaMode::None;
  for (std::int32_t i = 0; i < times; ++i) AttackActions->CreatePlacer(*this, order);
}

// Pays out what the buff's own abilities give on damage. A value below 1 gives nothing, and a buff
// without a pet item is passed over. Only the defender's side has locks and garbage here; the
// player's side has energy alone.
void DudodBoard::HandleBuffDamaged(const BoardBuffPtr& buff) {
  if (!buff || !buff->HasPetItem()) return;
  const OriginPositionTypes from = buff->PositionType();
  const PlayerSides side = buff->Side();
  if (side == PlayerSides::DefenderSide) {
    // Damage sends the lock placers with the value 2, defeat with 3.
    CreateSidePlacers(BoardPlacerKind::Lock, CardValue(*buff, Model::DefendAbilities::DamagedLockTarget), from, side,
                      Model::PieceFindOptions::TargetUp7, 2);
    const std::int32_t garbage = CardValue(*buff, Model::DefendAbilities::DamagedMakeGarbage);
    if (PieceActions)
      for (std::int32_t i = 0; i < garbage; ++i)
        PieceActions->CreatePlacerGarbage(*this, from, side, Model::AreaModes::All, Model::SkillOpenAreaMode::One,
                                          Model::PieceFindOptions::FoodAll, 1, 0);
    const std::int32_t energy = CardValue(*buff, Model::DefendAbilities::DamagedAddEnergy);
    // On damage the energy flies from the buff's position by way of Sides; on defeat it is filled
    // directly through BuffHost.
    if (energy >= 1 && Sides) Sides->AniFillEnergyAll(PlayerSides::DefenderSide, buff->WorldPosition(), energy, 0.6f);
  } else {
    const std::int32_t energy = CardValue(*buff, Model::AttackAbilities::DamagedAddEnergy);
    if (energy >= 1 && Sides) Sides->AniFillEnergyAll(PlayerSides::MySide, buff->WorldPosition(), energy, 0.6f);
  }
}

// The controller event goes out first, with the buff, then the statistics, the placers and energy,
// and the ability recalculation last. It does not take the buff out of its row.
void DudodBoard::HandleBuffDefeated(const BoardBuffPtr& buff) {
  if (!buff || !buff->HasPetItem()) return;
  const OriginPositionTypes from = buff->PositionType();
  const PlayerSides side = buff->Side();
  // The totals are read before the recalculation at the end, so they do not yet reflect it.
  const GamePlayAbility& ability = Ability();
  if (side == PlayerSides::DefenderSide) {
    if (BuffHost) BuffHost->DoControllerAction("Vavovi.Functions.DefenderPetDefeated", buff);
    StatsLevel.OpponentPetDefeated += 1;
    // This reward comes from the board's totals, while the effects after it come from the defeated
    // buff's own abilities.
    if (ability.Attack_DefeatPopTarget > 0 && AttackActions)
      AttackActions->CreatePopperTarget(*this, from, side, Model::AreaModes::All, true, ability.Attack_DefeatPopTarget,
                                        3, PopSiblingMode::ByPiece, true, true, {});
    CreateSidePlacers(BoardPlacerKind::Lock, CardValue(*buff, Model::DefendAbilities::DefeatedLockTarget), from, side,
                      Model::PieceFindOptions::TargetUp7, 3);
    const std::int32_t garbage = CardValue(*buff, Model::DefendAbilities::DefeatedMakeGarbage);
    // Differs from the other garbage only in where it lands: FoodBottom instead of FoodAll. Both
    // counts are added up when a buff has both.
    const std::int32_t bottom = CardValue(*buff, Model::DefendAbilities::DefeatedMakeGarbageBottom);
    if (PieceActions) {
      for (std::int32_t i = 0; i < garbage; ++i)
        PieceActions->CreatePlacerGarbage(*this, from, side, Model::AreaModes::All, Model::SkillOpenAreaMode::One,
                                          Model::PieceFindOptions::FoodAll, 1, 0);
      for (std::int32_t i = 0; i < bottom; ++i)
        PieceActions->CreatePlacerGarbage(*this, from, side, Model::AreaModes::All, Model::SkillOpenAreaMode::One,
                                          Model::PieceFindOptions::FoodBottom, 1, 0);
    }
    const std::int32_t bombs = CardValue(*buff, Model::DefendAbilities::DefeatedMakeGarbageBomb);
    // One call carries the whole bomb count, unlike the garbage above, which takes one call per
    // piece.
    if (bombs > 0 && AttackActions)
      AttackActions->CreatePlacerBombGarbage(*this, from, side, Model::AreaModes::All, Model::SkillOpenAreaMode::One,
                                             bombs, 1, false, {});
    CreateSidePlacers(BoardPlacerKind::Bubble, CardValue(*buff, Model::DefendAbilities::DefeatedMakeBubble), from,
                      side, Model::PieceFindOptions::FoodAll, 0);
    const std::int32_t energy = CardValue(*buff, Model::DefendAbilities::DefeatedAddEnergy);
    if (energy > 0 && BuffHost) BuffHost->FillEnergyAll(PlayerSides::DefenderSide, energy);
  } else {
    if (BuffHost) BuffHost->DoControllerAction("Vavovi.Functions.AttackerPetDefeated", buff);
    StatsLevel.MyPetDefeated += 1;
    const std::int32_t energy = CardValue(*buff, Model::AttackAbilities::DefeatedAddEnergy);
    if (energy > 0 && BuffHost) BuffHost->FillEnergyAll(PlayerSides::MySide, energy);
    // On this side the number of locks is a board total and not a value of the defeated buff.
    CreateSidePlacers(BoardPlacerKind::Lock, ability.Defend_DefeatLockTarget, from, side,
                      Model::PieceFindOptions::TargetUp7, 3);
    // Added up over the level's defeats: a value of 2 and then one of 1 lengthen it by 3.
    PermanentDishLength += CardValue(*buff, Model::AttackAbilities::DefeatedDishLength);
  }
  // Needed for both sides, so it stands after the branches, when the effects above have read their
  // values.
  CalculateAbility();
}

// ---- the defender's turn ----

void DudodBoard::DefenderTurn() {
  DefenderStickAttackTwiceFlag = false;
  if (!Config.DisableTurnDialog && BuffHost) BuffHost->ShowTurnDialog(PlayerSides::DefenderSide);

  const auto& setup = GamePlays::Setup();
  // Without a setup there are no balls, and the bonuses below are then skipped too, since they
  // only raise a count above zero.
  std::int32_t balls = setup ? setup->DefenderEnergyBallEachStep() : 0;
  if (balls > 0 && !Config.DisableEnergyBall) {
    const Infos::GameConfigInfo& config = GameConfig();
    // Both bonuses can apply in one turn: a base of 2 with increases of 1 and 3 sends 2 + 1 + 3 =
    // 6 balls in a single call.
    if (BuffHost && BuffHost->EnergyIncrementByFoodCounter(PlayerSides::DefenderSide) == 0)
      balls += config.IncreaseEnergyEmptyRound;
    // Applies from the start step downwards: with a start of 5, it holds at 5 remaining steps and
    // fewer, not at 6.
    if (FastEnergyModeStartStep >= StepRest) balls += config.IncreaseEnergyRestRounds;
    if (Sides) Sides->AniFillEnergyBall(PlayerSides::DefenderSide, OriginPositionTypes::None, balls, 0.6f);
  }

  if (BuffHost) BuffHost->HandlePetsNewTurn(PlayerSides::MySide);
  // The player's buffs get their new turn as the defender's begins. Abilities are recalculated
  // only if the list answers true, while the defender's list just has its sum record cleared.
  if (auto mine = GetBuffList(PlayerSides::MySide); mine && mine->HandleNewTurn()) CalculateAbility();
  if (auto theirs = GetBuffList(PlayerSides::DefenderSide)) theirs->ClearSumRecord();

  // The overflow is handled before the defender's skills are cast, and only for a full stick that
  // really holds one.
  if (auto stick = StickMain(); stick && stick->IsFull() && stick->HasStick()) stick->HandleStickOverflow();
  if (Effects) Effects->DoControllerEvent("Vavovi.Functions.DefenderTurn");
  GotoState(BoardActionStates::CastDefenderSkill, 0.2f);
}

// ---- cell queries ----

namespace {

// A Main piece hides the other layer: the second layer is read only when the Main cell is empty.
const DudodPiece* MainOr(const BoardLayer& main, const BoardLayer& other, std::int32_t u, std::int32_t v) {
  if (const DudodPiece* p = main.GetPiece(u, v)) return p;
  return other.GetPiece(u, v);
}

}  // namespace

// Looks at Main and then Up. An invincible cell is never a target, nor is a piece that is being
// operated on.
bool DudodBoard::GetIsAttackerPiece(std::int32_t u, std::int32_t v) const {
  if (!HasLayers() || GetIsInvincible(u, v)) return false;
  const DudodPiece* p = MainOr(*layerMain_, *layerUp_, u, v);
  return p && p->IsAttackerPiece() && !p->IsOperating;
}

bool DudodBoard::GetIsDefenderPiece(std::int32_t u, std::int32_t v) const {
  if (!HasLayers() || GetIsInvincible(u, v)) return false;
  const DudodPiece* p = MainOr(*layerMain_, *layerUp_, u, v);
  return p && p->IsDefenderPiece() && !p->IsOperating;
}

// Reads the Main layer alone, without the fallback to Up and without the IsOperating test of the
// two queries above.
bool DudodBoard::GetIsAttackableFood(std::int32_t u, std::int32_t v) const {
  if (!HasLayers() || GetIsInvincible(u, v)) return false;
  const DudodPiece* p = layerMain_->GetPiece(u, v);
  return p && p->IsAttackableFood();
}

// Falls back to the Down layer, not Up, and does not ask about invincibility: this concerns the
// piece that attacks, not its target.
bool DudodBoard::GetCanAttack(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return false;
  const DudodPiece* p = MainOr(*layerMain_, *layerDown_, u, v);
  return p && p->CanAttack();
}

// Both layers are asked, so a Main piece that cannot counter does not hide a Down piece that can.
bool DudodBoard::GetCanCounterAttack(std::int32_t u, std::int32_t v) const {
  return HasLayers() && (layerMain_->GetCanCounterAttack(u, v) || layerDown_->GetCanCounterAttack(u, v));
}

// The layers add up: 2 on Main and 3 on Down give 5.
std::int32_t DudodBoard::GetPieceAttackValue(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return 0;
  return layerMain_->GetPieceAttackValue(u, v) + layerDown_->GetPieceAttackValue(u, v);
}

bool DudodBoard::GetIsBattleTower(std::int32_t u, std::int32_t v) const {
  return HasLayers() && (layerMain_->GetIsBattleTower(u, v) || layerDown_->GetIsBattleTower(u, v));
}

bool DudodBoard::GetCanPlaceAttackerPiece(std::int32_t u, std::int32_t v, bool includeImptyPlace,
                                          bool includeObstacle) const {
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return false;
  // A block or a lock on the Up layer refuses the cell before the flags are looked at, so an empty
  // cell under a lock is refused too.
  if (GetBlockPiece(u, v) || layerUp_->GetIsLocked(u, v)) return false;
  const DudodPiece* p = layerMain_->GetPiece(u, v);
  // For an empty cell the caller's flag alone is the answer.
  if (!p) return includeImptyPlace;
  // Tested before the obstacle flag, so includeObstacle can never let a boss or an energy piece be
  // replaced.
  if (p->IsEnergyPiece() || p->IsBoss()) return false;
  return p->CanPutInStick() || (includeObstacle && p->IsObstacle());
}

}  // namespace Vavovi::Game
