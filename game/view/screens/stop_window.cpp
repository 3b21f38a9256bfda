/*
 * Ends the current game early by the kind of setup in play. A replay goes straight home; a battle
 * match or a plain level sends a cancelled result and goes home only once the server has answered.
 * On failure the player stays, sees the error, and the caller's handler may allow another try.
 */
#include "game/view/screens/stop_window.h"

#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/view/screens/battle_requests.h"
#include "game/view/screens/screen_zozad.h"
#include "model/battle/finish_level_info.h"

namespace Vavovi::Game {

namespace {

// The record is left unset, and both the battle and the level request share this body.
std::shared_ptr<Model::FinishLevelInfo> GiveUpInfo(const GameSetups::DudodGameSetup& setup) {
  auto info = std::make_shared<Model::FinishLevelInfo>();
  if (const auto level = setup.PlayingLevel()) info->LevelKey = level->Key;
  info->Score = 0;
  info->TargetCleared = false;
  info->TowerCleared = false;
  info->Cancelled = true;
  return info;
}

template <class Res>
void AttachGiveUp(const RequestFuture<Res>& future, std::weak_ptr<void> alive, std::function<void()> failed) {
  // Going home does not depend on the window, so it still happens if the window has gone by the
  // time the answer arrives.
  future->OnResult([](const std::shared_ptr<Res>&) { ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home); })
      .OnError([alive, failed = std::move(failed)](const std::shared_ptr<Vessa::ErrorResult>& e) {
        if (e) Vessa::Rez::RezMapper::Global()->Handle(e);
        // The weak handle expires with the window, so a late failure never reaches a handler whose
        // captures may have died with it.
        if (alive.lock() && failed) failed();
      });
}

}  // namespace

void StopWindow::LoseAndExitThisLevel(std::function<void()> failed) {
  const auto& setup = GamePlays::Setup();
  if (!setup) return;
  // Checked first, because a watched battle can carry a match too and must not be reported as
  // given up.
  if (setup->Replay()) {
    ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
    return;
  }
  if (setup->BattleMatch()) {
    auto request = std::make_shared<Protocol::FinishBattle>();
    request->Info = GiveUpInfo(*setup);
    request->Info->Towers = setup->DefenseTowers();
    AttachGiveUp<Protocol::FinishBattleResult>(BattleRequests().FinishBattle(request), alive_, std::move(failed));
    return;
  }
  if (setup->PlayingLevel()) {
    auto request = std::make_shared<Protocol::FinishLevel>();
    request->Info = GiveUpInfo(*setup);
    AttachGiveUp<Protocol::FinishLevelResult>(BattleRequests().FinishLevel(request), alive_, std::move(failed));
  }
}

}  // namespace Vavovi::Game
