/*
 * Moves the idle board into the defence edit, reloads one side's pets, and opens or closes the
 * skill panel of a pet card. The board talks to its view through three optional hosts
 * (DefenseHost, TurnHost, StartHost) and tests for each, so a missing one only drops its part.
 * Reloads for both sides share one helper, and a tap on a card that is already pressed ends in
 * HideSkillPanel, which resets both sides.
 */
#include <memory>

#include "game/board/board_defense_host.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"

namespace Vavovi::Game {

using Model::PlayerSides;

void DudodBoard::GotoDefenseSetup() {
  if (actionState_ != BoardActionStates::Idle) return;
  const auto& setup = GamePlays::Setup();
  // A battle setup is first turned into a defence landing. With a defence setup in place, or none,
  // this whole block is skipped and the defender's pets stay as loaded.
  if (setup && !setup->IsDefenseSetup()) {
    GamePlays::SetupDefenseLanding();
    if (DefenseHost) {
      DefenseHost->ReloadAllPets(PlayerSides::DefenderSide, Seed);
      // The fade ends frames later: by then the board may be gone or
      // playing another game.
      const std::weak_ptr<int> alive = lifeToken_;
      // The token is tested before gameGeneration_, because reading a member through this is only
      // valid while the board lives. The generation is copied now, so a reset in between makes the
      // two differ.
      DefenseHost->FadeInDefenderCards([this, alive, game = gameGeneration_] {
        if (alive.expired() || gameGeneration_ != game) return;
        if (TurnHost) TurnHost->PreviewAllPets(PlayerSides::DefenderSide, 0.3f);
      });
    }
    if (StartHost) {
      StartHost->ShowInfoText(PlayerSides::DefenderSide, setup->GetDisplayName(PlayerSides::DefenderSide),
                              setup->GetCharacterLevel(PlayerSides::DefenderSide));
      StartHost->HideInfoText(PlayerSides::MySide);
    }
  }
  if (TurnHost) TurnHost->HideSettingsButton();
  if (DefenseHost) DefenseHost->SetStickEnabled(false);
  if (TurnHost) TurnHost->HideStickIndicators();
  if (DefenseHost) DefenseHost->ShowDefenseEditStart();
  GotoState(BoardActionStates::DefenseSetup, 0);
  if (DefenseHost) {
    DefenseHost->HideStickCount();
    DefenseHost->ClearMyBorder();
    DefenseHost->SetupDefenseSetup();
  }
}

namespace {

void ReloadSkills(DudodBoard& board, PlayerSides side) {
  if (board.DefenseHost) board.DefenseHost->ReloadAllPets(side, board.Seed);
  board.CalculateAbility();
  if (board.DefenseHost) board.DefenseHost->SetInitialEnergy(side);
  if (board.TurnHost) board.TurnHost->PreviewAllPets(side, 0.1f);
}

}  // namespace

void DudodBoard::ReloadMySkills() { ReloadSkills(*this, PlayerSides::MySide); }

void DudodBoard::ReloadDefenderSkills() { ReloadSkills(*this, PlayerSides::DefenderSide); }

void DudodBoard::ShowMyPetSkillPanel(std::int32_t index) {
  if (!CanUserMove() || gameResult_ != GameResults::None || !IsSkillIdle()) return;
  // This test comes before the automation and assessment checks, so an open panel can still be
  // closed while either would refuse a new one.
  if (DefenseHost && DefenseHost->IsCardPressed(PlayerSides::MySide, index)) {
    HideSkillPanel();
    return;
  }
  if (TurnHost && TurnHost->IsStickAutomationWorking()) return;
  if (actionState_ == BoardActionStates::BattleAssessment) return;
  // From here on the host is known to exist, so the calls below use it untested.
  if (!DefenseHost || !DefenseHost->HasPet(PlayerSides::MySide, index)) return;
  if (TurnHost) TurnHost->CloseSkillTips();
  DefenseHost->UnpressCards(PlayerSides::DefenderSide);
  DefenseHost->PressCard(PlayerSides::MySide, index);
  if (DefenseHost->RequireUndoStickAction(index) && TurnHost) TurnHost->UndoStickActions();
  DefenseHost->ShowPetSkillPanel(PlayerSides::MySide, index);
  TurnEvent("Vavovi.Functions.SkillPanelOpened");
}

void DudodBoard::ShowDefenderSkillPanel(std::int32_t index) {
  const auto& setup = GamePlays::Setup();
  if (!setup || !setup->ShowDefenderCards()) return;
  if (!CanUserMove() || gameResult_ != GameResults::None || !IsSkillIdle()) return;
  if (DefenseHost && DefenseHost->IsCardPressed(PlayerSides::DefenderSide, index)) {
    HideSkillPanel();
    return;
  }
  if (TurnHost && TurnHost->IsStickAutomationWorking()) return;
  if (actionState_ == BoardActionStates::BattleAssessment) return;
  if (!DefenseHost || !DefenseHost->HasPet(PlayerSides::DefenderSide, index)) return;
  if (TurnHost) TurnHost->CloseSkillTips();
  DefenseHost->UnpressCards(PlayerSides::MySide);
  DefenseHost->PressCard(PlayerSides::DefenderSide, index);
  DefenseHost->ShowPetSkillPanel(PlayerSides::DefenderSide, index);
}

// Both sides are unpressed, so the caller need not know whose panel is open.
void DudodBoard::HideSkillPanel() {
  if (DefenseHost) {
    DefenseHost->UnpressCards(PlayerSides::MySide);
    DefenseHost->UnpressCards(PlayerSides::DefenderSide);
  }
  if (TurnHost) TurnHost->CloseSkillTips();
  if (StartHost) StartHost->CheckShowStickHint(true);
  TurnEvent("Vavovi.Functions.SkillPanelClosed");
}

}  // namespace Vavovi::Game
