// The timed turn machine: the frame tick, the work of each state, the
// gates that let the player act, and the casting of pet skills.
#include "framework/foundation/environment.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/tile_actions.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/board_kinds.h"

namespace Vavovi::Game {

using Model::PlayerSides;
using Model::SkillStatusCode;
using S = BoardActionStates;

namespace {

// One loop shared by several states: Initialize and MoveDown start it, while MatchPop, Direction,
// MyBuffAttackCheck, Win_Blast and a delayed Idle stop it. A new state that can follow MoveDown
// has to keep this pairing.
constexpr const char* SoundLoopInitialize = "Game_PieceInitialize";

}  // namespace

// Only notes the state and its delay; the work is done by a later pass through Update. When a
// handler calls this twice the last call wins, and the phase stays as it was.
void DudodBoard::GotoState(BoardActionStates state, float duration) {
  actionState_ = state;
  actionStateTimer_ = duration;
}

void DudodBoard::GotoState(BoardActionStates state, BoardActionPhase phase, float duration) {
  actionPhase_ = phase;
  GotoState(state, duration);
}

// A caller that goes on using the board after this must hold a copy of turnAlive_ and test it, or
// make the event its last act.
void DudodBoard::TurnEvent(const char* key) {
  // The host outlives a handler that destroys the board.
  if (auto host = TurnHost) host->ControllerEvent(key);
}

void DudodBoard::TurnSound(const char* key) {
  if (TurnHost) TurnHost->PlaySound(key);
}

bool DudodBoard::IsLevelClearedForTurn() { return CalculateLevelClear(); }

// Placers already started are skipped, so calling this again is harmless. One queued during the
// walk is not in the copy and waits for a later start.
void DudodBoard::StartAllPlacers() {
  // A placer's start may queue another; the copy keeps the walk valid.
  const ActionQueue placers = placers_;
  for (const auto& placer : placers)
    if (placer && !placer->IsStarted()) placer->Start();
}

// ---- the frame ----

void DudodBoard::Update(float deltaTime) {
  // A level script or a view reached from here may leave the battle and
  // destroy the board; each phase stops as soon as that happened.
  const std::weak_ptr<char> alive = turnAlive_;

  // 1. Poppers hold the machine: no delay counts, no state works.
  if (!poppers_.empty()) {
    // While a popper is left, the state's delay stands still: 0.5 seconds remaining are still 0.5
    // when the last popper is gone.
    UpdatePoppers();
    if (alive.expired()) return;
    UpdateSkillWindow();
  } else if (actionStateTimer_ > 0) {
    // 2. The delay; the work runs in the frame it runs out.
    actionStateTimer_ -= deltaTime;
    if (actionStateTimer_ <= 0) {
      // Set to 0 before the work, because the handler usually sets a new delay through GotoState,
      // which a later reset would wipe out. Overshoot is dropped: 0.02 left and a frame of 0.03
      // give 0, not -0.01.
      actionStateTimer_ = 0;
      DoCurrentActionState();
    }
  } else if (actionState_ != S::Idle) {
    // A state with no delay works on every frame until it moves on. Idle is left out, so its entry
    // in the state table runs only when a delay towards it ends.
    DoCurrentActionState();
  }
  if (alive.expired()) return;

  // 3. The resting states: hints, dish tips and the placers.
  if (actionState_ == S::Idle || actionState_ == S::UpdateDefenderSkill) {
    // The state is looked at again after the work above, so a board that has just come to rest
    // gets its tick in the same frame. A decided game stops the slow tick, but not the dish tips
    // and placers below.
    if (gameResult_ == GameResults::None) {
      slowTickTimer_ -= deltaTime;
      if (slowTickTimer_ <= 0) {
        slowTickTimer_ = Duration_Hint;
        if (HasLayers()) DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnSlowTick(*this); });
        if (alive.expired()) return;
        // The local copy keeps the host alive through its own calls even if one of them destroys
        // the board. Stick hints appear only when no move hint was shown; pet hints come in either
        // case.
        if (auto host = TurnHost; host && !IsReplaying()) {
          const bool qte = !Config.QteDisabled;
          const bool shown = host->ShowMoveHints();
          if (alive.expired()) return;
          if (!shown) host->ShowStickHints(qte);
          if (alive.expired()) return;
          host->ShowPetUseHints();
          if (alive.expired()) return;
        }
      }
    }
    energyTipsTimer_ -= deltaTime;
    if (energyTipsTimer_ <= 0) {
      energyTipsTimer_ = Duration_DishTips;
      if (HasLayers()) IndicateDish();
    }
    if (!placers_.empty()) {
      const bool emptied = UpdatePlacers();
      if (alive.expired()) return;
      if (emptied && TurnHost) {
        TurnHost->RecalculateMoveHints();
        TurnHost->RefreshStickHint();
      }
      UpdateSkillWindow();
      if (alive.expired()) return;
    }
  }

  // 4. The clocks.
  const auto& setup = GamePlays::Setup();
  if (setup && setup->RequireStepTime()) UpdateStepTime();
  if (alive.expired()) return;
  if (GamePlays::IsAnyBattle()) UpdateBattleTime();
  if (alive.expired()) return;

  // 5. The replay waits for an idle board; otherwise the AI runner plays.
  if (IsReplaying() && IsInIdleState())
    GotoState(S::Replay, Duration_Replay);
  else
    UpdateAi(deltaTime);
  if (alive.expired()) return;

  // 6. The player's ready skills cast by themselves, first pet first. The
  // setting is a read of the tree: asked only on the frames it can matter.
  if (!IsReplaying() && actionState_ == S::Idle && Config.GetAutoCastMySkill()) {
    // Without force the call refuses unless the whole board is idle. The second and third pets are
    // tried only when the one before did not count as cast, so at most one skill is cast here per
    // frame.
    SkillStatusCode status = CastMyPetSkill(0, false);
    if (alive.expired()) return;
    if (!Model::CountsAsCast(status)) {
      status = CastMyPetSkill(1, false);
      if (alive.expired()) return;
      if (!Model::CountsAsCast(status)) CastMyPetSkill(2, false);
    }
  }
}

// ---- the state table ----

void DudodBoard::DoCurrentActionState() {
  // A step usually runs InNextStep, ActionInit, the blast and match states, MoveDown until the
  // board settles, Direction, MyBuffAttackCheck and the player's attacks. Then come DefenderTurn,
  // the defender's skills and attacks, and InNewStep. Cases choose the next state themselves;
  // actionPhase_ decides where a settled board goes.
  const auto& level = PlayingLevel();
  auto config = Infos::GameConfigInfo::Default();
  switch (actionState_) {
    // These states never leave by themselves: the machine passes through here without effect until
    // something else calls GotoState.
    case S::None:
    case S::BattleAssessment:
    case S::DefenseSetup:
      break;
    case S::OpenDoor:
      // The next state is set before the host is called and the event comes last, so nothing here
      // touches the board after a handler that may have destroyed it.
      GotoState(S::Initialize, Duration_OpenDoor);
      if (TurnHost) {
        TurnHost->OpenDoor();
        if (level) TurnHost->PlayBgm(level->BgmId);
        TurnHost->PlaySound("Voice_GameStart");
      }
      TurnEvent("Vavovi.Functions.LevelDoorOpening");
      break;
    case S::LevelGoalPreview:
      GotoState(S::Initialize, Duration_LevelGoalPreview);
      break;
    case S::Initialize:
      DoState_Initialize();
      break;
    case S::ActionInit:
      CleanPoppedBlasting();
      // No matches are looked for while settleAfterRefill_ is set, so those left standing by a
      // cut-off settling are not popped here. InNextStep clears the flag, and the next step sees
      // them again.
      matches_ = HasLayers() && !settleAfterRefill_ ? LayerMain().CalculateMatches() : nullptr;
      if (HasBlasting()) {
        GotoState(S::BlastIndicate, 0);
      } else if (MatchesToPop()) {
        const auto& ability = GamePlays::Ability();
        if (ability && ability->Attack_AdditionalPopPower > 0) {
          FindOriginPosition(Model::AttackAbilities::AdditionalPopPower, true);
          matches_->SetMultipleSiblingPop(ability->Attack_AdditionalPopPower);
        }
        matchWaveNote_ = LookAtMainLayer();
        GotoState(S::MatchPop, 0);
      } else {
        matches_.reset();
        GotoState(S::MoveDown, 0);
      }
      break;
    case S::GameStart:
      DoState_GameStart();
      break;
    case S::Idle:
      // Worked only when Idle was entered with a delay.
      if (TurnHost) TurnHost->StopSoundLoop(SoundLoopInitialize);
      // Brings the next slow tick, and with it the hints, 0.3 seconds after the board comes to
      // rest instead of a full Duration_Hint later.
      slowTickTimer_ = 0.3f;
      break;
    case S::InNewStep: {
      const std::weak_ptr<char> alive = turnAlive_;
      slowTickTimer_ = 0.3f;
      TurnEvent("Vavovi.Functions.PiecesStep");
      if (alive.expired()) return;
      NewStep();
      break;
    }
    case S::InNextStep:
      if (TurnHost) TurnHost->ClearTargetHighlight();
      if (HasLayers()) DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnNextStep(*this); });
      // Lets DoState_MoveDown send the piece action once more; without this reset pieces would act
      // in the first step only.
      pieceActionDone_ = false;
      ForgetSettling();
      GotoState(S::ActionInit, 0);
      break;
    case S::BlastIndicate: {
      CleanPoppedBlasting();
      HighLightBlastings();
      // Taken once and used for whichever state follows, so the indication gets its time even when
      // no blasting is left to pop.
      const float delay = GetBlastIndicateDuration();
      if (HasBlasting()) {
        GotoState(S::BlastPop, delay);
      } else if (MatchesToPop()) {
        GotoState(S::MatchPop, delay);
      } else {
        matches_.reset();
        GotoState(S::MoveDown, delay);
      }
      break;
    }
    case S::BlastPop:
      PopBlastings();
      CleanPoppedBlasting();
      // Popping can leave further blastings, and these go back to BlastIndicate to be shown first.
      // Waiting matches come only when no blasting is left, and the fall comes after both.
      if (HasBlasting()) {
        GotoState(S::BlastIndicate, Duration_BlastPop);
      } else if (MatchesToPop()) {
        GotoState(S::MatchPop, Duration_BlastPop);
      } else {
        matches_.reset();
        GotoState(S::MoveDown, Duration_BlastPop);
      }
      break;
    case S::MoveDown:
      if (TurnHost) TurnHost->PlaySoundLoop(SoundLoopInitialize);
      DoState_MoveDown();
      break;
    case S::MatchPop:
      if (TurnHost) TurnHost->StopSoundLoop(SoundLoopInitialize);
      DoState_MatchPop();
      break;
    case S::Direction:
      if (TurnHost) TurnHost->StopSoundLoop(SoundLoopInitialize);
      DoState_Direction();
      break;
    case S::DirectionFinish:
      // The move or rotation may have made matches or gaps. The phase is SecondStep by now, so a
      // MoveDown from here settles into MyBuffAttackCheck and not into Direction again.
      matches_ = HasLayers() ? LayerMain().CalculateMatches() : nullptr;
      if (MatchesToPop())
        GotoState(S::MatchPop, 0);
      else if (HasLayers() && LayerMain().NeedFillRow())
        GotoState(S::MoveDown, 0);
      else
        GotoState(S::MyBuffAttackCheck, 0);
      break;
    case S::Reshuffle:
      GotoState(S::Idle, 0);
      break;
    case S::StepTimeUp:
      HandleStepTimeUp();
      break;
    case S::SwapBegin:
      if (AreaSwap()) {
        const AreaSwapInfo swap = *AreaSwap();
        DoAreaSwap_StateBegin(swap);
        GotoState(S::SwapAction, Duration_Swap);
      } else {
        GotoState(S::Idle, 0);
      }
      break;
    case S::SwapAction:
      if (AreaSwap()) {
        // A copy, so the swap can still be read while the calls below work on the board's own area
        // records, which ClearAreaInfos then drops.
        const AreaSwapInfo swap = *AreaSwap();
        if (DoAreaSwap_StateAction(swap)) {
          DoAreaSwap_MatchPop();
          ClearAreaInfos();
          if (TurnHost) TurnHost->RecalculateMoveHints();
          GotoState(S::Idle, 0);
        } else {
          ClearAreaInfos();
          RecordCancel();
          GotoState(S::Idle, Duration_SwapBack);
        }
      } else {
        GotoState(S::Idle, 0);
      }
      break;
    case S::CastMySkillAuto:
      // Casts one skill per visit. UpdateMySkillAuto comes back here when the skill is done, so
      // the ready pets take turns until none casts or the level is cleared.
      if (IsLevelClearedForTurn())
        GotoState(S::GameResult, 0.5f);
      else if (AutoCastSkill(PlayerSides::MySide))
        GotoState(S::UpdateMySkillAuto, 0);
      else
        GotoState(S::MyBuffAttackCheck, 0);
      break;
    case S::UpdateMySkillAuto:
      UpdateMySkillCasting(S::CastMySkillAuto);
      break;
    case S::UpdateMySkill:
      UpdateMySkillCasting(S::Idle);
      break;
    case S::CastDefenderSkill:
      if (AutoCastSkill(PlayerSides::DefenderSide)) {
        GotoState(S::UpdateDefenderSkill, 0);
      } else {
        // Collected before the attack checks below. DefenderBuffAttack follows even when no buff
        // can attack, because DoDefenderAttack sorts out pieces, weapon buffs and the next step.
        CollectAttackablePieces(PlayerSides::DefenderSide);
        if ((CanBuffAttack(PlayerSides::DefenderSide) || HasWeaponBuff(PlayerSides::DefenderSide)) && TurnHost) {
          TurnHost->ShowBuffAttack(PlayerSides::DefenderSide);
          if (!Config.DisableTurnDialog) TurnHost->ShowNotice("ClientText.Game_Notice_DefenderBuffAttack");
        }
        GotoState(S::DefenderBuffAttack, 0);
      }
      break;
    case S::UpdateDefenderSkill:
      if (!TurnHost || !TurnHost->UpdateSkillCasting(PlayerSides::DefenderSide))
        GotoState(S::CastDefenderSkill, Duration_NextSkill);
      UpdateSkillWindow();
      break;
    case S::MyBuffAttackCheck:
      if (TurnHost) TurnHost->StopSoundLoop(SoundLoopInitialize);
      CollectAttackablePieces(PlayerSides::MySide);
      // The order matters: a cleared level ends the turn before more skills or attacks are spent,
      // automatic skills go before attacks, and the defender's turn comes only when nothing is
      // left to do and no result is found.
      if (IsLevelClearedForTurn()) {
        GotoState(S::GameResult, 0.5f);
      } else if (config && config->AutoCastMySkill && TurnHost && TurnHost->IsAnySkillReady(PlayerSides::MySide) &&
                 !TurnHost->IsBuffListFull(PlayerSides::MySide)) {
        GotoState(S::CastMySkillAuto, 0);
      } else if (CanBuffAttack(PlayerSides::MySide) || CanPieceAttack(PlayerSides::MySide)) {
        const std::int32_t rank = RoundRanking();
        if (TurnHost) {
          TurnHost->ShowRoundRank(rank);
          if (TurnHost->IsTowerGoal() && !Config.DisableTurnDialog)
            TurnHost->ShowNotice("ClientText.Game_Notice_MyBuffAttack");
        }
        GotoState(S::MyBuffAttack, 0);
      } else if (!GameResultCheck()) {
        const std::int32_t rank = RoundRanking();
        if (TurnHost) TurnHost->ShowRoundRank(rank);
        GotoState(S::DefenderTurn, Duration_MyTurn);
      }
      break;
    case S::MyBuffAttack:
      DoMyAttack(true);
      break;
    case S::MyPieceAttack:
      DoMyAttack(false);
      break;
    case S::DefenderBuffAttack:
      DoDefenderAttack(true);
      break;
    case S::DefenderPieceAttack:
      DoDefenderAttack(false);
      break;
    case S::DefendStickAttack:
      DoState_DefenderStickAttack();
      break;
    case S::GameResult:
      // When a result is found no state is set here, so the one GameResultCheck leaves behind
      // stands.
      if (!GameResultCheck()) GotoState(S::Idle, 0);
      break;
    case S::DefenderTurn:
      DefenderTurn();
      // Comes after DefenderTurn, so it replaces any state set during that call.
      GotoState(S::CastDefenderSkill, Duration_Attack);
      break;
    case S::Undo:
      UpdateUndo();
      break;
    case S::Lose_Final:
      HandleLoseFinal();
      break;
    case S::Clear:
      DoState_Clear();
      break;
    case S::Win_CreateBonus:
      DoState_WinCreateBonus();
      break;
    case S::Win_Blast:
      if (TurnHost) TurnHost->StopSoundLoop(SoundLoopInitialize);
      // With the Win phase set, each fall caused by the bonus blasts settles back into Win_Blast
      // instead of starting a turn.
      GotoPhase(BoardActionPhase::Win);
      DoState_WinBlast();
      break;
    case S::Win_CheckFinal:
      DoState_WinCheckFinal();
      break;
    case S::Win_Final:
      GotoState(S::Idle, 0);
      if (TurnHost) {
        TurnHost->AniFakeMoveOutAllPets();
        TurnHost->SetBattlePhase(Model::BattlePhase::None);
      }
      HandleWinFinal();
      break;
    case S::Replay:
      // Idle is set first, because the replayed step may pass through gates such as IsInIdleState
      // that refuse in any other state.
      GotoState(S::Idle, 0);
      ReplayNextStep();
      break;
  }
}

void DudodBoard::UpdateUndo() {
  RecordStep(Model::ReplayActionType::Undo, 0, 0);
  const std::int32_t pieces = TurnHost ? TurnHost->UndoStickActions() : 0;
  UpdateBasicUI(false);
  if (TurnHost) TurnHost->RefreshStickHint();
  // Each piece taken back adds 0.1 seconds to a base of 0.1: three pieces give 0.4, and an undo
  // with nothing to take back still waits 0.1.
  GotoState(S::Idle, 0.1f * static_cast<float>(pieces) + 0.1f);
}

void DudodBoard::UpdateMySkillCasting(BoardActionStates next) {
  // True means the skill is still running; the state stays and is asked again next frame. Without
  // a host the casting counts as finished at once.
  if (TurnHost && TurnHost->UpdateSkillCasting(PlayerSides::MySide)) return;
  if (TurnHost) {
    TurnHost->RefreshStickHint();
    TurnHost->RecalculateMoveHints();
  }
  if (IsLevelClearedForTurn()) {
    GotoState(S::GameResult, 0.5f);
  } else {
    const std::weak_ptr<char> alive = turnAlive_;
    // Raised before the next state is set, so a state chosen by a handler gives way to next.
    RaiseTutorialEvent();
    if (alive.expired()) return;
    GotoState(next, Duration_NextSkill);
  }
  UpdateSkillWindow();
}

// Makes at most one attack per visit and names its own state again, so each attack gets its delay.
// When buffs run out, the visit only switches to MyPieceAttack. With one buff attack and one piece
// attack the visits are: buff, switch, piece, then DefenderTurn.
void DudodBoard::DoMyAttack(bool buffAttack) {
  const PlayerSides me = PlayerSides::MySide;
  if (IsLevelClearedForTurn()) {
    GotoState(S::GameResult, 0);
  } else if (buffAttack && CanBuffAttack(me)) {
    BuffAttackOne(me);
    GotoState(S::MyBuffAttack, Duration_BuffAttack);
  } else if (CanPieceAttack(me)) {
    if (buffAttack) {
      GotoState(S::MyPieceAttack, Duration_PieceAttack);
    } else {
      PieceAttackOne(me);
      GotoState(S::MyPieceAttack, Duration_PieceAttack);
    }
  } else if (!GameResultCheck()) {
    GotoState(S::DefenderTurn, Duration_MyTurn);
  }
}

void DudodBoard::DoDefenderAttack(bool buffAttack) {
  const PlayerSides defender = PlayerSides::DefenderSide;
  // With no steps left the defender does not attack at all, unless the level sets its own losing
  // rule.
  if (StepRest < 1 && !Config.CustomGameLose) {
    GotoState(S::GameResult, 0);
  } else if (buffAttack && CanBuffAttack(defender)) {
    BuffAttackOne(defender);
    GotoState(S::DefenderBuffAttack, Duration_BuffAttack);
  } else if (CanPieceAttack(defender)) {
    // In the buff state this visit only moves on to the piece state; the first piece attacks after
    // the delay.
    if (!buffAttack) PieceAttackOne(defender);
    GotoState(S::DefenderPieceAttack, Duration_PieceAttack);
  } else if (HasWeaponBuff(defender)) {
    GotoState(S::DefendStickAttack, Duration_DefenderTurn);
  } else {
    GotoState(S::InNewStep, Duration_DefenderTurn);
  }
}

// ---- the states' own handlers ----

void DudodBoard::DoState_Initialize() {
  const auto& setup = GamePlays::Setup();
  const std::weak_ptr<char> alive = turnAlive_;
  if (setup && setup->RequireAssessment()) {
    // Neither an assessment nor a defence setup reaches GameStart from here. The assessment fills
    // the board without using the returned delay.
    InitializePiece(false, false);
    if (TurnHost) {
      TurnHost->SetBattlePhase(Model::BattlePhase::Assessment);
      TurnHost->SetupGoalCounter(0);
      TurnHost->SetupAssessmentScreen();
      TurnHost->ShowTargetHints(0.5f);
      TurnHost->PreviewAllPets(PlayerSides::MySide, 0.5f);
      TurnHost->PreviewAllPets(PlayerSides::DefenderSide, 0.5f);
    }
    GotoState(S::BattleAssessment, 0.1f);
    TurnEvent("Vavovi.Functions.LevelStarted");
    return;
  }
  if (setup && setup->IsDefenseSetup()) {
    if (TurnHost) TurnHost->PreviewAllPets(PlayerSides::DefenderSide, 0.5f);
    // The event is raised while the board is idle; GotoDefenseSetup comes afterwards, and only if
    // the board survived the handlers.
    GotoState(S::Idle, 0);
    TurnEvent("Vavovi.Functions.LevelStarted");
    if (alive.expired()) return;
    GotoDefenseSetup();
    return;
  }
  if (TurnHost) TurnHost->PlaySoundLoop(SoundLoopInitialize);
  // The returned time becomes the delay of GameStart, so the game does not start until the filling
  // has had its time.
  const float fillDelay = InitializePiece(true, !IsReplaying());
  if (TurnHost) {
    TurnHost->HideGoalRewardPreview();
    TurnHost->ShowStickCount();
    TurnHost->CalculateFoodHints();
    TurnHost->SetupGoalCounter(1.5f);
  }
  GotoState(S::GameStart, fillDelay);
  TurnEvent("Vavovi.Functions.LevelStarted");
}

void DudodBoard::DoState_GameStart() {
  GameStartTime = Vessa::Environment::CurrentDevice().UtcNow().ToLocalTime();
  const auto& setup = GamePlays::Setup();
  auto config = Infos::GameConfigInfo::Default();
  if (TurnHost) {
    if (config && config->DefenderInitMaxEnergy) TurnHost->MaximunEnergy(PlayerSides::DefenderSide);
    // Initial energy is given only to a side that also earns energy balls each step. Stored energy
    // has no such condition and comes on top: an initial 3 and a storage of 2 give two fills, 3
    // and 2.
    if (!Config.DisableEnergyBall && setup) {
      if (config && config->AttackerInitialEnergy > 0 && setup->AttackerEnergyBallEachStep() > 0)
        TurnHost->AniFillEnergyBall(PlayerSides::MySide, config->AttackerInitialEnergy, 0.6f);
      const std::int32_t storage = setup->GetAttackAbilityValue(Model::CharacterAbilities::EnergyBallStorage);
      if (storage > 0) TurnHost->AniFillEnergyBall(PlayerSides::MySide, storage, 0.6f);
      if (config && config->DefenderInitialEnergy > 0 && setup->DefenderEnergyBallEachStep() > 0)
        TurnHost->AniFillEnergyBall(PlayerSides::DefenderSide, config->DefenderInitialEnergy, 0.6f);
    }
    TurnHost->UpdatePetStates(PlayerSides::MySide);
    TurnHost->UpdatePetStates(PlayerSides::DefenderSide);
  }
  const auto& level = PlayingLevel();
  // MoveDown fills the board row by row and, in the Initialize phase, ends in EndInitializePhase.
  // Without random food the board goes straight to Idle.
  GotoState(level && level->FillRandomFood ? S::MoveDown : S::Idle, Duration_Initialize);
  if (TurnHost) {
    TurnHost->ShowGoalBar();
    if (GamePlays::IsAnyBattle()) TurnHost->PlaySound("Game_Start");
  }
  if (setup) setup->OnGameStart();
}

// A settling is the run of pops and falls until nothing matches. Its notes are dropped when it
// ends and again when a step begins, so waves are never carried into the next one.
void DudodBoard::ForgetSettling() {
  waveEndLooks_.clear();
  wavesThisSettling_ = 0;
  settleAfterRefill_ = false;
}

// The delay serves the FirstStep phase only. Direction then moves the phase to SecondStep, so a
// later settling in the same step goes on to the attacks.
void DudodBoard::GotoSettledState(float firstStepDelay) {
  ForgetSettling();
  switch (actionPhase_) {
    case BoardActionPhase::Initialize: EndInitializePhase(); break;
    case BoardActionPhase::FirstStep: GotoState(S::Direction, firstStepDelay); break;
    case BoardActionPhase::SecondStep: GotoState(S::MyBuffAttackCheck, 0); break;
    case BoardActionPhase::Win: GotoState(S::Win_Blast, 0); break;
  }
}

void DudodBoard::EndInitializePhase() {
  if (HasLayers()) DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnInitialize(*this); });
  if (TurnHost) TurnHost->RefreshStickHint();
  GotoState(S::Idle, Duration_MoveDown);
  ResetPlayerStepEndTime();
  TurnEvent("Vavovi.Functions.LevelInitializeStep");
}

void DudodBoard::DoState_MoveDown() {
  if (!HasLayers()) return;
  if (actionPhase_ == BoardActionPhase::FirstStep && !pieceActionDone_) {
    // Set before the pieces are told. MoveDown is visited once per row, and without the flag each
    // row would trigger the piece action again.
    pieceActionDone_ = true;
    DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnPieceAction(*this); });
  }
  // Both run every time: the slide and the fill each advance one row.
  const bool slid = DirectionSlide();
  const bool filled = LayerMain().FillRow();
  UpdateBasicUI(false);
  // False from either call means there is more to move, so the state repeats after a delay.
  // Matches are looked for only once both are done, never on a board still falling.
  if (!slid || !filled) {
    GotoState(S::MoveDown, Duration_MoveDown);
    return;
  }
  auto config = Infos::GameConfigInfo::Default();
  if (config && config->OptionAutoFillEmpty) FillFoodOnMyArea(false);
  if (settleAfterRefill_) {
    // The last refill of a settling that would not end: what it matches
    // stands until a later step pops it.
    matches_.reset();
    GotoSettledState(Duration_MoveDown);
    return;
  }
  matches_ = LayerMain().CalculateMatches();
  if (MatchesToPop())
    GotoState(S::MatchPop, Duration_MoveDown);
  else
    GotoSettledState(Duration_MoveDown);
}

void DudodBoard::DoState_Direction() {
  const auto& level = PlayingLevel();
  const bool direction = level && level->DoDirection;
  const Infos::RotationModes rotation = level ? level->BoardRotationMode : Infos::RotationModes::None;
  if (HasLayers() && (direction || rotation != Infos::RotationModes::None)) {
    if (direction) {
      const auto outOfBound = [this](DudodPiece& piece) { HandleDirectionOutOfBound(piece); };
      // The Main and Up layers move; the Down layer stays. Rotation comes afterwards and so works
      // on the moved pieces.
      LayerMain().DoDirectionMove(true, outOfBound);
      LayerUp().DoDirectionMove(true, outOfBound);
      auto config = Infos::GameConfigInfo::Default();
      if (config && config->OptionAutoFillEmpty) FillFoodOnMyArea(false);
    }
    if (rotation != Infos::RotationModes::None) {
      DoRotation(rotation);
    }
    DoMainDownUpLayerAction([this](DudodPiece& p) { p.Send_OnDirectionAction(*this); });
    GotoState(S::DirectionFinish, BoardActionPhase::SecondStep, Duration_Direction);
  } else {
    GotoState(S::MyBuffAttackCheck, BoardActionPhase::SecondStep, 0);
  }
}

void DudodBoard::HandleDirectionOutOfBound(DudodPiece& first) {
  DudodPiece* piece = &first;
  PiecePtr next;  // keeps each created stack level alive while it is handled
  // A stack key that leads back to itself would never end; the stack is
  // never deeper than its kinds, which a bound of the piece table covers.
  for (int guard = 0; piece && guard < 64; ++guard) {
    // The next key and the position are read before the piece is collected or popped, since either
    // may use up the piece or its view.
    const std::string nextKey = piece->Info().NextStackPiece();
    const Engine::Vector3 position =
        piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView->GetWorldPosition() : Engine::Vector3{};
    if (PieceActions) {
      if (piece->IsRainbow())
        PieceActions->CreatePlacerRainbow(*this, OriginPositionTypes::Stick, PlayerSides::MySide,
                                          Model::AreaModes::All, 1, std::string());
      else if (piece->IsCompondDish())
        PieceActions->CreatePlacerDish(*this, OriginPositionTypes::Stick, PlayerSides::MySide,
                                       Model::AreaModes::All, piece->CompondDishType(), piece->TypeId());
    }
    // A stack is taken level by level. If the goal collects them, a three-level stack adds 3 to
    // the collected targets and raises the combo each time.
    if (LevelGoal && LevelGoal->HandleCollect(*piece, nullptr)) {
      ++StatsRound.TargetCollected;
      ++StatsLevel.TargetCollected;
      if (TurnHost) TurnHost->ShowCombo(StatsRound.TargetCollected);
    } else if (AreaEffects) {
      AreaEffects->ScaleInPop(*piece, true, 0);
    }
    if (nextKey.empty()) return;
    PiecePtr created = CreatePiece(nextKey);
    if (!created) return;
    if (created->PieceView && created->PieceView->IsAlive()) created->PieceView->SetWorldPosition(position);
    // This lets go of the level just handled, which piece still points to until the next line
    // moves it on.
    next = std::move(created);
    piece = next.get();
  }
}

void DudodBoard::DoState_Clear() {
  canUserMoveInternal_ = false;
  if (TurnHost) {
    TurnHost->UndoStickActions();
    TurnHost->FillPets(PlayerSides::MySide);
    TurnHost->SetInBoardPetsInBoard(PlayerSides::MySide);
    TurnHost->DefeatInBoardPets(PlayerSides::DefenderSide);
    TurnHost->ClearBuffs(PlayerSides::MySide);
    TurnHost->ClearBuffs(PlayerSides::DefenderSide);
  }
  // Follows the clearing of buffs and precedes the read of the ability below, so the rainbow bonus
  // comes from the recalculated values.
  CalculateAbility();
  if (TurnHost) {
    TurnHost->CloseSkillTips();
    TurnHost->ClearSkillAiming();
    TurnHost->ClearStickTouchAiming();
    if (!IsReplaying()) TurnHost->HideSettingsButton();
  }
  // Waiting placers start first; the second call then starts the bonus rainbows queued in between.
  StartAllPlacers();
  if (PieceActions) {
    const auto& ability = GamePlays::Ability();
    const std::int32_t rainbows = ability ? ability->Attack_AdditionalRainbowBonus : 0;
    PieceActions->CreatePlacerRainbow(*this, OriginPositionTypes::Step, PlayerSides::MySide, Model::AreaModes::All,
                                      rainbows, std::string());
    StartAllPlacers();
  }
  if (HasLayers()) RemoveAllClosedArea();
  GotoState(S::MoveDown, BoardActionPhase::Win, 0);
  TurnEvent("Vavovi.Functions.LevelCleared");
}

// ---- gates ----

bool DudodBoard::IsSkillIdle() {
  return !TurnHost ||
         (TurnHost->IsUpdaterIdle(PlayerSides::MySide) && TurnHost->IsUpdaterIdle(PlayerSides::DefenderSide));
}

// Unlike CanUserMove this lets a replay through, which Update relies on to schedule the next
// replayed step. In return it refuses for any popped window and while the stick automation works.
bool DudodBoard::IsInIdleState() {
  if (!canUserMoveInternal_ || gameResult_ != GameResults::None) return false;
  if (actionState_ != S::Idle || actionStateTimer_ > 0 || HasPieceActions()) return false;
  if (!IsSkillIdle()) return false;
  return !TurnHost || (!TurnHost->IsStickAutomationWorking() && !TurnHost->IsAnyWindowPopped());
}

bool DudodBoard::CanUserMove() {
  if (!canUserMoveInternal_ || gameResult_ != GameResults::None) return false;
  if (actionState_ != S::Idle || actionStateTimer_ > 0 || HasPieceActions() || IsReplaying()) return false;
  if (!IsSkillIdle()) return false;
  if (TurnHost && (TurnHost->IsWindowPopped(TurnWindowLayer::Dialog) ||
                   TurnHost->IsWindowPopped(TurnWindowLayer::Normal) ||
                   TurnHost->IsWindowPopped(TurnWindowLayer::TopDialog)))
    return false;
  // Asked last, so the time and network check runs only for a board that is otherwise ready.
  return CheckTimeAndNetworkStatus();
}

void DudodBoard::UpdateSkillWindow() {
  if (poppers_.empty() && TurnHost && CanUserMove()) TurnHost->UpdateSkillWindow(true);
}

// ---- skills ----

SkillStatusCode DudodBoard::CastMyPetSkill(std::int32_t index, bool forceCast) {
  if (!forceCast && !IsInIdleState()) return SkillStatusCode::NotInIdleState;
  const BoardActionStates saved = actionState_;
  // The state changes before the cast, so the skill runs with the board already in UpdateMySkill.
  // A refusal restores the saved state with no delay, which under forceCast drops a delay still
  // running.
  GotoState(S::UpdateMySkill, 0);
  const SkillStatusCode status = TurnHost ? TurnHost->ShowAndCastSkill(index) : SkillStatusCode::None;
  if (!Model::CountsAsCast(status)) {
    GotoState(saved, 0);
    return status;
  }
  // Index 0 is recorded as PetSkill1 and index 2 as the value two above it. A cast outside 0 to 3
  // still counts in the statistics but leaves no replay step.
  if (index >= 0 && index <= 3)
    RecordStep(static_cast<Model::ReplayActionType>(static_cast<std::int32_t>(Model::ReplayActionType::PetSkill1) +
                                                    index),
               0, 0);
  ++StatsRound.SkillUseTimes;
  ++StatsLevel.SkillUseTimes;
  RecordApply();
  return status;
}

bool DudodBoard::AutoCastSkill(PlayerSides side) {
  SkillStatusCode status = SkillStatusCode::None;
  if (TurnHost) {
    // Tries the pets in order and stops at the first cast. The player's side also stops once the
    // level is cleared; the status is then still that of an uncounted try, so the answer is false.
    for (std::int32_t i = 0; i < 3; ++i) {
      if (side == PlayerSides::DefenderSide) {
        status = TurnHost->AutoShowAndCastSkill(i);
      } else {
        if (IsLevelCleared()) break;
        status = TurnHost->ShowAndCastSkill(i);
      }
      if (Model::CountsAsCast(status)) break;
    }
  }
  if (!Model::CountsAsCast(status)) return false;
  TurnHost->HideSkillPanel();
  return true;
}

void DudodBoard::RaiseTutorialEvent() {
  const auto host = TurnHost;
  if (!host) return;
  const std::weak_ptr<char> alive = turnAlive_;
  const auto stick = StickMain();
  // The first match wins: a ready skill, then food hints, then a missing touch hint or a missing
  // or full stick, and last the touch hint. The defender's event below is separate and may follow
  // any of them.
  if (host->IsAnySkillReady(PlayerSides::MySide))
    host->ControllerEvent("Vavovi.Functions.SkillReadyAttack");
  else if (AutoStickEnabled() && host->HasFoodHints())
    host->ControllerEvent("Vavovi.Functions.StickHintIndicator");
  else if (!host->HasTouchHint() || !stick || stick->IsFull())
    host->ControllerEvent("Vavovi.Functions.StickNoHintIndicator");
  else
    host->ControllerEvent("Vavovi.Functions.TouchHintIndicator");
  // The host is still held here; the board may be gone.
  if (alive.expired()) return;
  if (host->IsAnySkillReady(PlayerSides::DefenderSide))
    host->ControllerEvent("Vavovi.Functions.SkillReadyDefend");
}

}  // namespace Vavovi::Game
