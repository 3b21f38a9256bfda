#include "game/pieces/actions/obstacle_placers.h"

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/action_queue.h"
#include "game/board/board_effects.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::PieceActions {

namespace {

using Functions::GuiTypes;
constexpr std::string_view kStartSound = "Game_Garbage";

const Infos::GameConfigInfo& Config() {
  static const Infos::GameConfigInfo fallback;
  auto config = Infos::GameConfigInfo::Default();
  return config ? *config : fallback;
}

}  // namespace

// The last placed piece is named when the step runs, not at the landing.
void QueuePlacedPiece(DudodBoard& board, DudodPiece& piece, std::string_view event) {
  std::weak_ptr<int> alive = board.AreasLifeToken;
  DudodBoard* b = &board;
  PiecePtr placed = piece.shared_from_this();
  Vessa::QueuedAction::Do([alive, b, placed, event = std::string(event)] {
    if (alive.expired()) return;
    b->LastPlacedPiece = placed;
    if (!event.empty() && b->Effects) b->Effects->DoControllerEvent(event);
  });
}

void ObstaclePlacer::OnStart() {
  const std::string key = Key();
  const Model::PieceFindOptions option = SearchOption();
  PiecePtr made;
  if (FloatingFirst() && Config().OptionOverrideFloatingFood)
    made = ReplacePiece(option, PieceFindAdditonalFlags::NotEnergy | PieceFindAdditonalFlags::Floating, key,
                        Request().Duration, kStartSound, {});
  if (!made)
    made = ReplacePiece(option, PieceFindAdditonalFlags::NotEnergy, key, Request().Duration, kStartSound, {});
  if (!made) {
    SetFinished(true);
    return;
  }
  if (TakesPowerAsHp()) made->SetHp(Request().Power);
}

void ObstaclePlacer::OnPiecePlaced(DudodPiece& piece) {
  if (ClosesArea()) Board().RemoveAttackArea(piece.U(), piece.V(), Request().OpenAreaMode);
  QueuePlacedPiece(Board(), piece, Event());
}

std::string GarbagePlacer::Key() const { return Config().GetGarbageKey(Request().Power); }
std::string_view GarbagePlacer::Event() const { return GuiTypes::GarbageBlaced; }
std::string IcePlacer::Key() const { return Config().GetIceKey(Request().Power); }
std::string_view IcePlacer::Event() const { return GuiTypes::IcePlaced; }
std::string StonePlacer::Key() const { return Config().GetStoneKey(Request().Power); }
std::string_view StonePlacer::Event() const { return GuiTypes::StonePlaced; }
std::string BubblePlacer::Key() const { return Config().BubblePiece; }
std::string_view BubblePlacer::Event() const { return GuiTypes::BubblePlaced; }
std::string MonsterPlacer::Key() const { return Request().TypeHint.value_or(std::string()); }
std::string_view MonsterPlacer::Event() const { return GuiTypes::HotStonePlaced; }
std::string BossTianGouPlacer::Key() const { return Config().TianGouPiece; }
std::string_view BossTianGouPlacer::Event() const { return GuiTypes::BossTianGouPlaced; }

EggPlacer::EggPlacer(DudodBoard* board, std::shared_ptr<PieceActionRequest> request, bool opened)
    : ObstaclePlacer(board, std::move(request)), opened_(opened) {}
std::string EggPlacer::Key() const { return opened_ ? Config().EggOpenedPiece : Config().EggClosedPiece; }
std::string_view EggPlacer::Event() const { return opened_ ? std::string_view() : GuiTypes::EggClosedPlaced; }

void StovePlacer::OnStart() {
  const PieceActionRequest& r = Request();
  PiecePtr stove = PlacePieceBottom(r.FindOption, PieceFindAdditonalFlags::NotEnergy, Config().StovePiece,
                                    r.Duration, r.Delay, kStartSound);
  if (!stove) {
    SetFinished(true);
    return;
  }
  if (r.Power > 0) stove->SetStepLife(r.Power);
}

void StovePlacer::OnPiecePlaced(DudodPiece& piece) {
  Board().RemoveAttackArea(piece.U(), piece.V(), Request().OpenAreaMode);
  QueuePlacedPiece(Board(), piece, GuiTypes::StovePlaced);
}

}  // namespace Vavovi::Game::PieceActions
