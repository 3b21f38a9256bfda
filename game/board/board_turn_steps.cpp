// The two step boundaries: the end of the player's step, and the preparation
// of the next one (the work of InNewStep), each in its fixed order.
#include <algorithm>
#include <cmath>

#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game {

using Model::PlayerSides;
using S = BoardActionStates;

// Works only in the three states where the player's step can end; in another state it returns with
// nothing changed, so a second call in the same step finds InNextStep and spends nothing. The step
// is charged first, and the event and the state change come last. NewStep takes over once the
// machine has reached InNewStep.
void DudodBoard::FinishStep() {
  if (actionState_ != S::Idle && actionState_ != S::StepTimeUp && actionState_ != S::UpdateMySkill) return;
  // The passives and the event may destroy the board. This token expires with it, and after each
  // such call it must be checked before another member is touched.
  const std::weak_ptr<char> alive = turnAlive_;
  auto config = Infos::GameConfigInfo::Default();

  RecordApply();
  // With PreventZeroStep the last step is kept: 2 becomes 1, but 1 stays 1 and StepUsed does not
  // grow. Without it 1 becomes 0. Zero stays zero either way.
  if (Config.PreventZeroStep ? StepRest > 1 : StepRest > 0) {
    --StepRest;
    ++StepUsed;
  }
  UpdateBasicUI(false);
  // Reads the round's counts, which stay until NewStep clears them. One count above zero is enough
  // to keep TotalCombo.
  if (StatsRound.StickPopTimes == 0 && StatsRound.BoardPopTimes == 0 && StatsRound.Combo == 0 &&
      StatsRound.SkillUseTimes == 0 && StatsRound.PieceDragged == 0)
    TotalCombo = 0;
  if (config && config->FillMyPetsBeforeFinishStep && TurnHost) TurnHost->FillPets(PlayerSides::MySide);
  HandleMyPassive_FinishStep();
  if (alive.expired()) return;

  if (TurnHost) {
    TurnHost->HideStickIndicators();
    TurnHost->HideUndoButton();
    TurnHost->HideMatchCount();
    TurnHost->ShowStickDownRing(0.3f);
  }
  if (HasTutorialFocusingPieces()) CancelHighlightPieces(Infos::LayerId::None);
  if (TurnHost) {
    TurnHost->HideStepTime();
    TurnHost->UpdateSkillWindow(false);
    TurnHost->ClearHints();
  }

  DefenderStickIndex = 0;
  MyStickAttackTwiceFlag = false;
  DefenderStickAttackTwiceFlag = false;
  if (TurnHost) TurnHost->ClearStickTouchAiming();

  TurnEvent("Vavovi.Functions.LevelFinishStep");
  if (alive.expired()) return;
  // Comes after the event, so its handlers still see the state in which the step ended.
  GotoState(S::InNextStep, BoardActionPhase::FirstStep, Duration_NextStep);
}

void DudodBoard::NewStep() {
  if (actionState_ != S::InNewStep) return;
  // With CustomGameLose a step is prepared even when none is left.
  if (StepRest < 1 && !Config.CustomGameLose) {
    // Before the reseed: a game that ends here draws nothing more.
    GotoState(S::GameResult, Duration_Check_Lose);
    return;
  }
  const std::weak_ptr<char> alive = turnAlive_;
  const auto& setup = GamePlays::Setup();
  auto config = Infos::GameConfigInfo::Default();

  if (!Config.DisableTurnDialog && TurnHost) TurnHost->ShowTurnDialog(PlayerSides::MySide);
  if (config && config->NewStepRemoveOneStickPiece) {
    if (auto stick = StickMain(); stick && stick->PieceCount() >= 1) stick->PopPieceFromBottom(1, false);
  }

  // 5. The board random restarts from its own next value.
  auto& rnd = Random();
  // The seed is itself a draw, so it depends on the draws made before. A draw added above this
  // line changes the values of the whole step.
  rnd.SetSeed(rnd.NextInt());

  // Set before the rest of the work, because UpdateSkillWindow further down acts only when the
  // player may move, which needs Idle without a delay.
  GotoState(S::Idle, 0);
  energyTipsTimer_ = Duration_DishTips;
  slowTickTimer_ = 2.5f;
  if (TurnHost) TurnHost->ShowTargetHints(0);
  ClearAreaInfos();

  if (config && config->FillFoodCountEachStep >= 1) FillFoodOnEmptyPlace(config->FillFoodCountEachStep);

  if (HasLayers()) {
    for (std::int32_t u = 0; u < LayerMain().SizeU(); ++u)
      for (std::int32_t v = 0; v < LayerMain().SizeV(); ++v)
        if (DudodPiece* p = LayerMain().GetPiece(u, v); p && p->Info().CanAttack) p->AttackedThisTurn = false;
  }
  ClearAttackablePieces();

  // 9. Only the bottom row of the 8-row board: rows from 7 down to the end.
  if (config && config->OptionRemoveButtomLock && HasLayers()) {
    const std::string lockKey = config->PrimaryLockKey();
    BoardLayer& up = LayerUp();
    for (std::int32_t v = 7; v < up.SizeV(); ++v)
      for (std::int32_t u = 0; u < up.SizeU(); ++u) {
        DudodPiece* p = up.GetPiece(u, v);
        if (!p || p->PrimaryTypeId() != lockKey) continue;
        // The piece leaves the layer first; the returned pointer keeps hold of it for the effect.
        PiecePtr picked = up.PickPiece(u, v);
        if (picked && Effects) Effects->GravityPop(*picked);
      }
  }

  StartAllPlacers();
  if (HasLayers()) DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnNewStep(*this); });
  HandleMyPassive_NewStep();
  HandleDefenderPassive_NewStep();
  if (alive.expired()) return;

  if (setup) {
    const std::int32_t shield = setup->GetAttackAbilityValue(Model::CharacterAbilities::AddStepShieldEachStep);
    if (shield >= 1) {
      const std::int32_t maxShield = config ? config->MaxShield : StepShield + shield;
      // The sum is capped: 4 plus 3 under a MaxShield of 5 gives 5. Without a config the cap
      // equals the sum, so nothing is cut.
      StepShield = std::min(StepShield + shield, maxShield);
      if (TurnHost) TurnHost->ShowShield(true);
    }
  }
  StartAllPlacers();

  DefenderStickIndex = 0;
  UpdateSkillWindow();
  if (TurnHost) {
    TurnHost->FillPets(PlayerSides::MySide);
    TurnHost->FillPets(PlayerSides::DefenderSide);
    TurnHost->UpdatePetStates(PlayerSides::MySide);
    TurnHost->UpdatePetStates(PlayerSides::DefenderSide);
  }
  if (HasLayers()) CheckCloseArea();
  if (TurnHost) TurnHost->CloseSkillTips();

  // 16. After the pets' skill seeds.
  if (TurnHost) {
    TurnHost->NextSkillSeed(PlayerSides::MySide);
    TurnHost->NextSkillSeed(PlayerSides::DefenderSide);
  }
  // Moves the board random on by one, so its place among the other draws is part of the sequence.
  LastRandomValue = Random().NextInt();

  if (!Config.DisableEnergyBall && TurnHost && setup) {
    // Both additions can apply in one step. The food counter is read here, ahead of the
    // ResetEnergyCounters calls near the end.
    std::int32_t balls = setup->AttackerEnergyBallEachStep();
    if (config && TurnHost->EnergyIncrementByFoodCounter() == 0) balls += config->IncreaseEnergyEmptyRound;
    if (config && FastEnergyModeStartStep >= StepRest) balls += config->IncreaseEnergyRestRounds;
    TurnHost->AniFillEnergyBall(PlayerSides::MySide, balls, 0.6f);
  }

  if (TurnHost) {
    TurnHost->DefenderStickNewTurn();
    TurnHost->DefenderPetsNewTurn();
    if (TurnHost->DefenderBuffsNewTurn()) CalculateAbility();
    TurnHost->ClearMySummedRecord();
  }

  // 19. Attack-area rows grown by score, in single precision, division first.
  if (config && config->OptionScoreGrowArea && setup && HasLayers()) {
    float stars = static_cast<float>(setup->GetStarScore(3));
    // Also keeps the division below from a zero or negative star score.
    if (stars < 2) stars = 1;
    const std::int32_t rows = LayerArea().SizeV();
    const float grown = (Score + ScoreFromDefender) / stars * static_cast<float>(rows);
    // Truncated; a score past three stars opens no row beyond the layer,
    // and a value out of the integer range is never converted.
    const std::int32_t target =
        std::isnan(grown) ? 0 : static_cast<std::int32_t>(std::clamp(grown, 0.0f, static_cast<float>(rows)));
    // Opens only the rows gained since the last step, counted from the bottom: with 8 rows, a
    // counter of 4 and a target of 6, rows 3 and 2 open.
    for (std::int32_t k = scoreToOpenAttackAreaRow_ + 1; k <= target; ++k) CreateAttackAreaRow(rows - k);
    scoreToOpenAttackAreaRow_ = target;
  }

  if (TurnHost) {
    TurnHost->ShowStickDownRing(0.3f);
    TurnHost->HideStickIndicators();
    // Equality shows the warning at one step count only, while the energy addition above goes on
    // for lower counts too.
    if (StepRest == FastEnergyModeStartStep && !Config.StepRedTextDisabled) {
      TurnHost->ShowStepRestWarning(StepRest);
      TurnHost->PlaySound("Game_HurryUp");
    }
    TurnHost->RecalculateMoveHints();
    TurnHost->RefreshStickHint();
  }

  MyStickAttackTwiceFlag = false;
  DefenderStickAttackTwiceFlag = false;
  RaiseTutorialEvent();
  if (alive.expired()) return;
  TurnEvent("Vavovi.Functions.LevelNewStep");
  if (alive.expired()) return;

  // Cleared after LevelNewStep, so its handlers can still read the finished round.
  StatsRound.Clear();
  RoundPiecePopRecords.clear();
  RoundFoodPopRecord.PopCounts.fill(0);
  if (TurnHost) {
    TurnHost->ResetEnergyCounters(PlayerSides::MySide);
    TurnHost->ResetEnergyCounters(PlayerSides::DefenderSide);
  }

  ResetPlayerStepEndTime();
  CountLimitedPiece();
  ++LimitedPieceStep;
  if (TurnHost) TurnHost->HideCombo();
}

}  // namespace Vavovi::Game
