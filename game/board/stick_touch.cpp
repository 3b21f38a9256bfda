// The stick's touch of a cell, the undo, the overflow, the defender's stick
// attacks, the stick scores and the blocking tests that steer the stick.
#include <algorithm>
#include <limits>

#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_actions.h"
#include "game/board/stick_touch_host.h"
#include "game/rules/game_config_info.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;
using Model::AttackAbilities;
using Model::PlayerSides;
using Model::PopIntent;

// Clockwise from above, the cell itself left out.
constexpr Int2 kSibling4[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
// The pops around a cell run in the order of this table, so reordering it changes which neighbour
// goes first.
constexpr Int2 kSibling8[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

constexpr float kWrongMoveStrength = 0.2f;
constexpr float kWrongMoveDuration = 0.5f;

// The setup's stick-touch ability; without a current game there is none.
bool SetupStickTouch() {
  const auto& setup = GamePlays::Setup();
  return setup && setup->StickTouch();
}

// Turns a score into the whole number to display, cutting the fraction off: 20.9 shows as 20.
// Casting NaN or a value outside the int range is undefined in C++, so those cases are answered
// before the cast.
std::int32_t ShownScore(float score) {
  if (!(score == score)) return 0;
  // As a float this limit rounds up to 2147483648, so every value that passes the test fits; 3e9
  // shows as 2147483647.
  if (score >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (score <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(score);
}

// Answers an empty key when there is no default config or it names no effect.
std::string AdditionalTouchEffectKey() {
  auto config = Model::ClientEffectConfig::Default();
  if (!config || !config->AdditionalStickTouchPower) return {};
  return *config->AdditionalStickTouchPower;
}

}  // namespace

// Lets InternalStickTouchUV hit the cell once per point of attack power, then runs the abilities,
// effects and score for the hits that landed. The answer tells the caller whether the step goes on
// (TouchOnly) or was finished here (TouchFinishStep). None means nothing was hit.
StickTouchState DudodBoard::StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) {
  if (Config.StickTouchDisabled || !HasLayers()) return StickTouchState::None;
  const GamePlayAbility& ability = Ability();
  const std::shared_ptr<DudodStick> stick = StickMain();
  // A missing stick or a power of 0 still gives one hit.
  const std::int32_t power = std::max(stick ? stick->StickAttackPower : 0, 1);
  std::int32_t hits = 0;
  bool obstacleHit = false;
  for (std::int32_t i = 0; i < power; ++i) {
    // Passes the hits landed so far, not the loop index, because a later hit reaches pieces the
    // first may not. With power 3 on Cage over Plum over Moss the counts 0, 1 and 2 take one layer
    // each.
    const PopState state = InternalStickTouchUV(u, v, hits, exactPosition, attackLayerDown);
    if (!state.PieceHit()) continue;
    hits += 1;
    // A hit that only shook its target carries no piece, hence the null test. Taking a wrap off
    // counts as an obstacle hit too.
    if ((state.Piece && (state.Piece->IsBossOrAnyObstacle() || state.Piece->IsLock())) ||
        state.Result == PopResult::Unwrap)
      obstacleHit = true;
  }
  if (hits == 0) return StickTouchState::None;
  // Recorded before the ability check, so a touch that only shakes the piece is recorded as well.
  if (RecorderExInfoEnabled()) RecordExInfo("StickTouch", u, v, hits, std::nullopt);
  // Without the touch ability the hits have only shaken something: no effects, no score, and the
  // step stays open.
  if (!SetupStickTouch()) return StickTouchState::TouchOnly;

  if (ability.Attack_AdditionalStickTouchPower > 0) {
    // Looked up even when no PieceActions is set; only the popper itself needs it.
    const OriginPositionTypes origin = FindOriginPosition(AttackAbilities::AdditionalStickTouchPower, true);
    if (PieceActions)
      PieceActions->CreatePopperPosition(*this, origin, PlayerSides::MySide, Int2{u, v},
                                         ability.Attack_AdditionalStickTouchPower, PopSiblingMode::None, true, false,
                                         AdditionalTouchEffectKey());
  }
  // Depends on the power and not on the hits: power 3 with one landed hit still shows a 1.
  if (stick && stick->StickAttackPower > 1) boardView_->CreateReduceHpPop(u, v, hits);
  if (Effects) Effects->MakeBlastingBG(u, v, hits != 1 ? 1 : 0, false);
  if (ability.Attack_StickTouchGarbage3x3) {
    FindOriginPosition(AttackAbilities::StickTouchGarbage3x3, true);
    for (Int2 d : kSibling8) {
      const std::int32_t su = u + d.x, sv = v + d.y;
      if (!LayerMain().IsInBoardUV(su, sv)) continue;
      // Only blocking Up pieces and Main obstacles are popped; plain neighbours stay.
      if (LayerUp().GetBlockPiece(su, sv) || LayerMain().GetIsObstacle(su, sv))
        PopPosition(su, sv, PopIntent::StickTouch, PopSiblingMode::ByPiece, true, false, true, false);
    }
  }
  if (ability.Attack_StickTouchSibling > 0) {
    FindOriginPosition(AttackAbilities::StickTouchSibling, true);
    // Each round pops all four neighbours again, so a value of 2 can hit what the first round laid
    // bare. Cells off the board are skipped.
    for (std::int32_t k = 0; k < ability.Attack_StickTouchSibling; ++k)
      for (Int2 d : kSibling4) {
        const std::int32_t su = u + d.x, sv = v + d.y;
        if (!LayerMain().IsInBoardUV(su, sv)) continue;
        PopPosition(su, sv, PopIntent::StickTouch, PopSiblingMode::None, true, false, true, false);
        if (Effects) Effects->MakeBlastingBG(su, sv, 0, false);
      }
  }
  if (GameConfig().CreateAttackAreaStick) CreateAttackArea(u, v, false, false);
  HandleSimplePopScore(hits, u, v);
  if (TouchHost) {
    TouchHost->ShakeHud(0.3f);
    TouchHost->ShowHitEffect(u, v, hits);
  }
  // Comes before the early returns below, so the stick is cleared whether or not the step ends.
  if (ability.Attack_StickTouchClearStick && stick) stick->ClearStick();

  // The branches from here on are tried in order and the first match decides. Paying by Hp
  // therefore leaves the attack-twice flag unspent.
  if (ability.Attack_StickTouchByHp) {
    if (Sides) Sides->HandleReduceBuffHp(AttackAbilities::StickTouchByHp);
    if (Effects) Effects->CheckShowTouchHint(false);
    return StickTouchState::TouchOnly;
  }
  if (obstacleHit && ability.Attack_StickTouchObstacleByHp) {
    if (Sides) Sides->HandleReduceBuffHp(AttackAbilities::StickTouchObstacleByHp);
    if (Effects) Effects->CheckShowTouchHint(false);
    return StickTouchState::TouchOnly;
  }
  // The first touch sets the flag and keeps the step open; the next one finds it set and falls
  // through to finish the step.
  if (ability.Attack_StickAttackTwice && !MyStickAttackTwiceFlag) {
    if (TouchHost) {
      TouchHost->CheckShowStickHint();
      TouchHost->ShowNotice("Game_Notice_StickAttackTwice", true);
    }
    MyStickAttackTwiceFlag = true;
    if (Effects) Effects->CheckShowTouchHint(false);
    return StickTouchState::TouchOnly;
  }
  if (StickStepHost) StickStepHost->FinishStep();
  return StickTouchState::TouchFinishStep;
}

// Looks for one target in the order Up, Main, Down and pops it. `count` is the number of hits
// already landed in this touch. A failed state means nothing was there to hit.
PopState DudodBoard::InternalStickTouchUV(std::int32_t u, std::int32_t v, std::int32_t count, bool exactPosition,
                                          bool attackLayerDown) {
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return PopState::GetFailed();
  if (Ability().Attack_SkipObstacle && !exactPosition) return PopState::GetFailed();
  const bool stickTouch = SetupStickTouch();
  PiecePtr target;
  // An Up piece that does not react to the touch is passed over and does not shield the layers
  // below.
  if (PiecePtr up = layerUp_->GetPieceShared(u, v); up && up->GetStickTouchPop(exactPosition)) target = up;
  PiecePtr main = layerMain_->GetPieceShared(u, v);
  if (!target && main) {
    // Such a wrap takes the hit in place of its piece, whatever `count` is.
    if (DudodHelper::PopInstead(main->WrapType())) {
      if (stickTouch) {
        main->SetWrap(Infos::PieceWrapType::None, true);
        if (TouchHost) TouchHost->ShakePiece(*main, 0.3f);
        return PopState::GetSuccess(PopResult::Unwrap, main);
      }
      if (TouchHost) TouchHost->WrongMoveShake(*main, kWrongMoveStrength, kWrongMoveDuration);
      // Success without a piece: the caller counts the hit but has nothing to inspect.
      return PopState::GetSuccess(PopResult::None, nullptr);
    }
    // A plain Main piece reacts only once an earlier hit has landed. Left untargeted it still
    // matters, since it closes the attackLayerDown way below.
    if (count > 0 || main->GetStickTouchPop(exactPosition)) target = main;
  }
  if (!target) {
    PiecePtr down = layerDown_->GetPieceShared(u, v);
    if (down && (count >= 1 || (exactPosition && down->StickTouchPopExactly()) || (attackLayerDown && !main)))
      target = down;
  }
  if (!target) return PopState::GetFailed();
  if (!stickTouch) {
    if (TouchHost) TouchHost->WrongMoveShake(*target, kWrongMoveStrength, kWrongMoveDuration);
    return PopState::GetSuccess(PopResult::None, nullptr);
  }
  const PopState state = PopPiece(target, PopIntent::StickTouch, PopSiblingMode::ByPiece, true, false, true, true);
  // Runs after the pop whatever its result was.
  HandleGarbageLinkPop(u, v);
  return state;
}

// Ignored while the automation works, as its queued targets rely on the present board.
void DudodBoard::PerformUndo() {
  if (TouchHost && TouchHost->IsStickAutomationWorking()) return;
  if (StickStepHost) {
    StickStepHost->HideUndoButton();
    if (StatsRound.StickPopTimes > 0)
      StickStepHost->ShowClickToMoveDown();
    else
      StickStepHost->HideStickIndicators();
  }
  GotoState(BoardActionStates::Undo, 0);
  if (Effects) Effects->DoControllerEvent("Vavovi.Functions.UndoPressed");
}

void DudodBoard::OnStickOverflow() {
  // The overflow is recorded and applied before the combo or the step changes.
  RecordStep(Model::ReplayActionType::Overflow, 0, 0);
  RecordApply();
  if (TouchHost) TouchHost->ShakeHud(0.5f);
  TotalCombo = 0;
  if (TouchHost && TouchHost->HasWeaponBuff(PlayerSides::MySide)) {
    // The weapon takes the blow: the step ends without costing one.
    TouchHost->RemoveWeaponBuff(PlayerSides::MySide);
    if (StickStepHost) StickStepHost->FinishStep();
  } else {
    if (Effects) Effects->DoControllerEvent("Vavovi.Functions.StickOverflow");
    // ReduceStep takes the place of FinishStep here; the two are never both called.
    if (GameConfig().StickOverflowReduceStep) {
      if (TouchHost) TouchHost->ShowLostStep();
      ReduceStep();
    } else if (StickStepHost) {
      StickStepHost->FinishStep();
    }
  }
  // The defender gains energy even when a weapon took the overflow, and at least 1: a setting of 0
  // gives 1, a setting of 2 gives 2.
  if (TouchHost)
    TouchHost->FillEnergyAll(PlayerSides::DefenderSide, std::max(Ability().Defend_StickOverflowAddEnergy, 1));
  if (StickOverflowHook) StickOverflowHook();
}

// Each visit lets one weapon attack and then chooses the next state. With two weapons and the
// twice ability the visits attack with 0, 0 and 1.
void DudodBoard::DoState_DefenderStickAttack() {
  const std::int32_t count = TouchHost ? TouchHost->WeaponBuffCount(PlayerSides::DefenderSide) : 0;
  // Also covers a board without a host: its count is 0, so the host is not used below.
  if (DefenderStickIndex < 0 || DefenderStickIndex >= count) {
    GotoState(BoardActionStates::InNewStep, 0.6f);
    return;
  }
  TouchHost->DefenderStickAttack(DefenderStickIndex);
  if (Ability().Defend_StickAttackTwice) {
    if (!DefenderStickAttackTwiceFlag) {
      // The same weapon again; the flag stays set, so only one weapon a turn attacks twice.
      DefenderStickAttackTwiceFlag = true;
      GotoState(BoardActionStates::DefendStickAttack, 0.6f);
      return;
    }
    DefenderStickIndex += 1;
  } else {
    DefenderStickIndex += 1;
    // The flag is cleared only while another weapon is due; after the last one it keeps its value.
    if (DefenderStickIndex < count) DefenderStickAttackTwiceFlag = false;
  }
  if (DefenderStickIndex < count)
    GotoState(BoardActionStates::DefendStickAttack, Duration_DefendStickAttack);
  else
    GotoState(BoardActionStates::InNewStep, 1.6f);
}

// The number of popped pieces only decides whether there is a score; its size does not enter the
// points.
void DudodBoard::HandleSkillPopScoreOnStick(std::int32_t popCount) {
  if (popCount < 1) return;
  const float points = ComboScore(GameConfig().TotalComboTimes, StatsRound.Combo);
  AddScore(points);
  if (Effects) Effects->CreatePopScoreAt(Effects->GetStickOrigin(), ShownScore(points));
}

// Takes the loss as a positive number and shows it negated: 30 appears as -30.
void DudodBoard::HandleStickReduceScore(std::int32_t scoreReduce) {
  ReduceScore(static_cast<float>(scoreReduce));
  if (TouchHost) TouchHost->ShowScoreReduce(-scoreReduce);
}

// True means the way up is free, also without layers. Main is asked before Up and Down, and only
// the first blocking piece shakes.
bool DudodBoard::TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) {
  if (!HasLayers()) return true;
  DudodPiece* blocking = nullptr;
  for (BoardLayer* layer : {layerMain_.get(), layerUp_.get()})
    if (DudodPiece* p = layer->GetPiece(u, v); p && p->IsBlockingStickUp()) {
      blocking = p;
      break;
    }
  if (!blocking)
    if (DudodPiece* down = layerDown_->GetPiece(u, v); down && down->IsBlockingStickUp()) blocking = down;
  if (!blocking) return true;
  if (effect && TouchHost) TouchHost->WrongMoveShake(*blocking, kWrongMoveStrength, kWrongMoveDuration);
  return false;
}

bool DudodBoard::TestBlockingStickPan(std::int32_t u, std::int32_t v, bool effect) {
  if (!HasLayers()) return true;
  DudodPiece* blocking = nullptr;
  for (BoardLayer* layer : {layerMain_.get(), layerUp_.get(), layerDown_.get()})
    if (DudodPiece* p = layer->GetPiece(u, v); p && p->IsBlockingStickPan()) {
      blocking = p;
      break;
    }
  if (!blocking) return true;
  if (effect && TouchHost) TouchHost->ShowSideBlocking(*blocking);
  return false;
}

// The opposite sense of TestBlockingStickUp: true means blocked, and nothing is shown.
bool DudodBoard::GetBlockStickUp(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return false;
  return layerMain_->GetBlockStickUp(u, v) || layerDown_->GetBlockStickUp(u, v) || layerUp_->GetBlockStickUp(u, v);
}

// Only the Up layer counts here; a blocking piece in Main or Down does not stop the interaction.
bool DudodBoard::GetInteractionBlocked(std::int32_t u, std::int32_t v, bool doEffect) {
  if (!HasLayers()) return false;
  DudodPiece* up = layerUp_->GetPiece(u, v);
  if (!up || !up->IsBlockingStickUp()) return false;
  if (doEffect && TouchHost) TouchHost->WrongMoveShake(*up, kWrongMoveStrength, kWrongMoveDuration);
  return true;
}

}  // namespace Vavovi::Game
