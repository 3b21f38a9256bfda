/*
 * Answers taps on pieces by changing the board and then handing control back to the host. A
 * handler looks up its host, and in all but the dish its tapped piece too, and leaves before
 * recording anything if one of them is missing or the tap has no effect. Handlers that close with
 * FinishStep call UndoStickActions before they record their Click. Those that close with MatchPop
 * leave the stick's actions standing, and MatchPop's argument tells whether the step must end. The
 * host call comes last, after the board has changed and the Click is recorded.
 */
#include "game/pieces/logic/tapped_logics.h"

#include <string>
#include <vector>

#include "framework/foundation/logs.h"
#include "game/board/board_area_seams.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Game::PieceLogic {

using Infos::LayerId;
using Infos::PieceWrapType;
using Model::ReplayActionType;

namespace {

// Makes an owning pointer from a raw one. Going through weak_from_this gives null for a piece that
// no shared pointer owns, where shared_from_this would throw.
PiecePtr SharedOf(DudodPiece* piece) { return piece ? piece->weak_from_this().lock() : nullptr; }

// Only a piece on the board can be tapped; a popped piece (cell -1) reads as
// no tap at all.
DudodPiece* Tapped(const DudodPieceLogic& logic, const DudodBoard& board) {
  DudodPiece* me = logic.PieceMain();
  // Layers are tested here so that the handlers can use LayerMain, LayerDown and LayerUp without a
  // test of their own.
  return me && me->IsInBoard() && board.HasLayers() ? me : nullptr;
}

// Takes charge of the piece: it either ends up on Main or is destroyed. A null piece is refused
// without a log entry, so callers can pass on the result of a pick or a creation unchecked. A true
// result proves the piece is not null.
bool PlaceOnMain(DudodBoard& board, std::int32_t u, std::int32_t v, const PiecePtr& piece, bool tween) {
  if (!piece) return false;
  if (!board.LayerMain().IsInBoardUV(u, v) || piece->Info().Layer != LayerId::Main) {
    Vessa::Logs::LogError(std::string("piece ") + piece->TypeId() + " cannot stand on the Main layer");
    piece->Destroy();
    return false;
  }
  // Without a tween the duration is 0, which leaves the caller free to play a movement of its own.
  board.LayerMain().SetPiece(u, v, piece, tween, Engine::Ease::OutBack, tween ? board.LayerMain().MoveDownDuration : 0,
                             0, false, nullptr);
  return true;
}

}  // namespace

void PieceLogic_Bubble::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  // The pop removes the piece from the board, so this reference keeps it alive until the handler
  // returns.
  const PiecePtr keep = SharedOf(me);
  // The cell is copied before the pop, because a popped piece no longer knows it and the score
  // still needs it afterwards.
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  host->UndoStickActions();
  board.RecordStep(ReplayActionType::Click, u, v);
  if (board.PieceOps)
    board.PieceOps->PopPiece(keep, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
  board.HandleSimplePopScore(1, u, v);
  host->FinishStep();
}

void PieceLogic_BombBubble::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  // Any wrap stops the bomb, and only the notice differs. Leaving here comes before the record,
  // the counters and the pop, so a refused tap costs the player nothing.
  if (me->WrapType() != PieceWrapType::None) {
    host->WrongEffect(*me, 0.2f, 0.5f);
    host->ShowSmallNotifyText(me->WrapType() == PieceWrapType::SleepOneStep ? "Game_Notice_PieceSleepOneStep"
                                                                              : "Game_Notice_PieceWrapped");
    return;
  }
  const PiecePtr keep = SharedOf(me);
  board.RecordStep(ReplayActionType::Click, me->U(), me->V());
  // The same use is counted twice, once for the round and once for the level.
  ++board.StatsRound.SkillUseTimes;
  ++board.StatsLevel.SkillUseTimes;
  if (board.PieceOps)
    board.PieceOps->PopPiece(keep, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
  bool forceFinishStep = true;
  const GamePlayAbility* ability = GamePlays::Ability().get();
  // With the ability, the first bomb raises the host's flag and calls MatchPop(false), leaving the
  // step open. A second bomb finds the flag up and calls MatchPop(true). Nothing here lowers the
  // flag again.
  if (ability && ability->Attack_StickAttackTwice && !host->MyStickAttackTwiceFlag()) {
    host->CheckShowStickHint(true);
    host->CheckShowTouchHint(true);
    host->ShowSmallNotifyText("Game_Notice_StickAttackTwice");
    host->SetMyStickAttackTwiceFlag(true);
    host->CheckShowTouchHint(true);
    forceFinishStep = false;
  }
  host->MatchPop(forceFinishStep);
}

// Needs only the host: the answer is the same wherever the dish stands, and no step is recorded or
// ended.
void PieceLogic_EmptyDish::OnClickInteraction(DudodBoard& board) {
  if (auto host = PieceBehaviourHost(board)) host->ShowSmallNotifyText("Game_Notice_BlastDishLater");
}

void PieceLogic_PlaceButton::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  // Tested before PickOne, which takes the piece off the stick: a tap on a button whose Main cell
  // is taken must leave the stick as it was.
  if (board.LayerMain().GetPiece(u, v)) return;
  const auto stick = board.StickMain();
  const PiecePtr piece = stick ? stick->PickOne() : nullptr;
  if (!piece) return;
  if (!PlaceOnMain(board, u, v, piece, true)) return;
  board.RecordStep(ReplayActionType::Click, u, v);
  host->MatchPop(true);
}

void PieceLogic_DeliverButton::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  // The empty cells are listed once, before any is filled, so the pieces made below do not affect
  // which cells are chosen.
  const std::vector<Int2> cells = board.LayerMain().GetEmptyNeignbors(u, v);
  if (cells.empty()) return;
  // The Up layer can name a spawn library for the button's own cell; None falls back to Default.
  Infos::SpawnLibraryType library = board.LayerUp().GetCreationLibrary(u, v);
  if (library == Infos::SpawnLibraryType::None) library = Infos::SpawnLibraryType::Default;
  for (Int2 c : cells) {
    // Pieces are made in the order the cells are listed, so changing that order would change which
    // random piece lands where.
    const PiecePtr made = board.CreateRandomPiece(false, library, {});
    // The piece is set in its cell at once, and FakeMove then shows it flying out from the button.
    // Dereferencing it is sound because PlaceOnMain returns false for null.
    if (PlaceOnMain(board, c.x, c.y, made, false) && board.AreaEffects)
      board.AreaEffects->FakeMove(*made, u, v, 0.2f, Engine::Ease::OutBack);
  }
  board.RecordStep(ReplayActionType::Click, u, v);
  host->MatchPop(true);
}

void PieceLogic_RotationButton::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  // Holds the button while its layer is rebuilt around it, since its cell is read again after the
  // turn.
  const PiecePtr keep = SharedOf(me);
  const Infos::RotationModes mode = me->Info().RotationMode;
  host->UndoStickActions();
  // The board turns its Main, Down and Up layers, in that order.
  board.LayerMain().DoRotation(mode);
  board.LayerDown().DoRotation(mode);
  board.LayerUp().DoRotation(mode);
  // The button was turned with its layer: the step names its new cell.
  board.RecordStep(ReplayActionType::Click, me->U(), me->V());
  host->FinishStep();
}

void PieceLogic_SmallButton::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  if (!me || !host) return;
  // Foods that are already small are left out, so an empty list means the tap would change
  // nothing. The handler then stops before it touches the stick.
  const std::vector<PiecePtr> foods = board.LayerMain().GetNeignbors(
      me->U(), me->V(), [](const DudodPiece& p) { return p.IsFood() && !p.IsSmall(); });
  if (foods.empty()) return;
  for (const PiecePtr& p : foods)
    if (p) p->SetSmall(true);
  host->UndoStickActions();
  board.RecordStep(ReplayActionType::Click, me->U(), me->V());
  host->FinishStep();
}

void PieceLogic_Stake::OnClickInteraction(DudodBoard& board) {
  DudodPiece* me = Tapped(*this, board);
  auto host = PieceBehaviourHost(board);
  // A stake already pressed ignores further taps until OnNewStep raises it again.
  if (!me || !host || _pressed) return;
  // A food lying under the stake on the Down layer keeps it from being pressed.
  if (const DudodPiece* down = board.LayerDown().GetPiece(me->U(), me->V()); down && down->IsFood()) return;
  host->UndoStickActions();
  // Set before FinishStep, so whatever the host runs there finds the stake open. Set afterwards,
  // it would also overwrite a reset that arrived during that call.
  _pressed = true;
  board.RecordStep(ReplayActionType::Click, me->U(), me->V());
  host->FinishStep();
}

// Every factory call builds a new object, so state such as the stake's pressed flag belongs to one
// piece and is not shared by its kind.
void RegisterTappedLogics() {
  PieceLogicFactories::Register(PieceLogicKind::Bubble, [] { return std::make_unique<PieceLogic_Bubble>(); });
  PieceLogicFactories::Register(PieceLogicKind::BombBubble, [] { return std::make_unique<PieceLogic_BombBubble>(); });
  PieceLogicFactories::Register(PieceLogicKind::EmptyDish, [] { return std::make_unique<PieceLogic_EmptyDish>(); });
  PieceLogicFactories::Register(PieceLogicKind::PlaceButton,
                                [] { return std::make_unique<PieceLogic_PlaceButton>(); });
  PieceLogicFactories::Register(PieceLogicKind::DeliverButton,
                                [] { return std::make_unique<PieceLogic_DeliverButton>(); });
  PieceLogicFactories::Register(PieceLogicKind::RotationButton,
                                [] { return std::make_unique<PieceLogic_RotationButton>(); });
  PieceLogicFactories::Register(PieceLogicKind::SmallButton,
                                [] { return std::make_unique<PieceLogic_SmallButton>(); });
  PieceLogicFactories::Register(PieceLogicKind::Stake, [] { return std::make_unique<PieceLogic_Stake>(); });
  PieceLogicFactories::Register(PieceLogicKind::FloatButton,
                                [] { return std::make_unique<PieceLogic_FloatButton>(); });
}

}  // namespace Vavovi::Game::PieceLogic
