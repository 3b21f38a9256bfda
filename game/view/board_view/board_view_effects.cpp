/*
 * Turns the board's effect requests into calls on the board view, the head-up display, the piece
 * views and the BoardZozad entries. Board-wide requests go through View(), Board() or Hud(), which
 * look the target up again on each call and give null once the board view is going away. Piece
 * requests go through ViewOf and depend on the piece's own view; only those that need the board to
 * carry them out ask for it as well. The two pops must not leave a piece drawn, so they fall back
 * to destroying it. MissingBoardSeams stands apart and reports which of a board's seams are still
 * unset.
 */
#include "game/view/board_view/board_view_effects.h"

#include "framework/foundation/function_context.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/tile_view/tile_view.h"
#include "model/quests/quest_event_objects.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game {

using Engine::Vector3;

namespace {
// This does not look at the board view, so an operation built on it alone, such as
// StopShakeEffect, still reaches the piece's view after the board view has gone.
PieceComponent* ViewOf(DudodPiece& piece) { return PieceComponent::Of(piece); }

// Scale, in its look, of a rainbow being indicated.
constexpr float kIndicatedRainbowScale = 1.5f;

// A piece as the value of a controller event: the quest listeners read an
// event's value as a reference object, which the board's piece is not. It
// keeps the piece alive, so a listener that reads it after the pop reads
// the piece as it was popped, never a freed one.
class PieceEventValue final : public Vessa::RootObject, public Model::IQuestEventPiece {
public:
  // The piece must not be null: the answers below read through piece_ without a test.
  // DoControllerAction keeps to this by boxing a plain null when it has no piece to hold.
  explicit PieceEventValue(std::shared_ptr<const DudodPiece> piece) : piece_(std::move(piece)) {}
  static const Vessa::Type& StaticType() {
    // A function-local static is built on first use and then shared, so every value of this class
    // reports the same Type object.
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.PieceEventValue"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // This and the answers below are read from the piece when a listener asks; nothing is copied at
  // construction.
  std::int32_t FavorateFoodIndex() const override { return piece_->Info().FavorateFoodIndex; }
  Model::QuestDishType InfoDishType() const override { return DishOf(piece_->Info().DishType); }
  bool IsBattleTower() const override { return piece_->Info().IsBattleTower; }
  Model::QuestDishType CompondDishType() const override { return DishOf(piece_->CompondDishType()); }
  bool IsRainbow() const override { return piece_->IsRainbow(); }
  bool IsBoss() const override { return piece_->IsBoss(); }
  bool IsBossOrAnyObstacle() const override { return piece_->IsBossOrAnyObstacle(); }

private:
  // The two enumerations share their numbers.
  static Model::QuestDishType DishOf(Infos::DishTypes dish) { return static_cast<Model::QuestDishType>(dish); }
  std::shared_ptr<const DudodPiece> piece_;
};
}  // namespace

// Only a handle to the view is stored. The board holds this object, so an owning pointer here
// could keep the view alive through its own board.
BoardViewEffects::BoardViewEffects(BoardComponent& view) : view_(view.GetRefAs<BoardComponent>()) {}

BoardComponent* BoardViewEffects::View() const {
  BoardComponent* view = view_.Get();
  // A view that is destroyed or merely marked for destruction counts as gone, even if the handle
  // still resolves to it. Every board-wide operation relies on this one test.
  return view && !view->IsDestroyed() && !view->IsPendingDestroy() ? view : nullptr;
}

DudodBoard* BoardViewEffects::Board() const {
  BoardComponent* view = View();
  // The pointer is borrowed from the view's shared pointer. It is meant for use within one call
  // and should not be stored; each operation fetches it anew.
  return view ? view->BoardMain().get() : nullptr;
}

IndicatorComponent* BoardViewEffects::Hud() const {
  BoardComponent* view = View();
  // Null has two causes here, no usable view or a view without a live display, and the callers
  // treat both as nothing to show.
  return view ? view->LiveHud() : nullptr;
}

// --- sounds and the level scripts' controller ------------------------------------------

void BoardViewEffects::PlaySound(std::string_view name) {
  // The sound does not go through the view, which serves only as the sign that the battle is still
  // shown. The name is copied into a string because the entry takes a NullableString, not a view
  // of characters.
  if (View()) BoardZozad::PlaySound(Vessa::NullableString(std::string(name)));
}

void BoardViewEffects::PlaySound_Compo() {
  if (BoardComponent* view = View()) view->PlaySound_Compo();
}

void BoardViewEffects::DoControllerAction(std::string_view eventKey, DudodPiece* piece) {
  // As with sounds, the view is only a gate: once it has gone, the controller receives no more
  // events from here.
  if (!View()) return;
  // The raw pointer is turned into an owning one so that the event can outlast the caller's use of
  // the piece. The lock gives null for a piece that no shared pointer owns; the action is then
  // still sent, with a null value, just as for a null piece.
  std::shared_ptr<const DudodPiece> held = piece ? piece->weak_from_this().lock() : nullptr;
  Vessa::Boxed value = held ? Vessa::Boxed(std::make_shared<PieceEventValue>(std::move(held))) : Vessa::Boxed(nullptr);
  BoardZozad::DoControllerAction(
      std::make_shared<Vessa::FunctionContext>(Vessa::NullableString(std::string(eventKey)), std::move(value)));
}

void BoardViewEffects::DoControllerEvent(std::string_view eventName) {
  if (View()) BoardZozad::DoControllerEvent(Vessa::NullableString(std::string(eventName)));
}

// --- the score bar and floating numbers -------------------------------------------------

void BoardViewEffects::UpdateScore() {
  if (BoardComponent* view = View()) view->UpdateScore();
}

void BoardViewEffects::CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  if (BoardComponent* view = View()) view->CreatePopScore(u, v, value);
}

void BoardViewEffects::CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  if (BoardComponent* view = View()) view->CreateAdditionalPopScore(u, v, value);
}

void BoardViewEffects::CreateTargetPopScore(Vector3 position, std::int32_t value) {
  if (BoardComponent* view = View()) view->CreateTargetPopScore(position, value);
}

void BoardViewEffects::CreatePopScoreAt(Vector3 position, std::int32_t value) {
  // This reaches the CreatePopScore overload that takes a position, while CreatePopScore above
  // passes a cell as u and v.
  if (BoardComponent* view = View()) view->CreatePopScore(position, value);
}

// The floating numbers stand in world space.
Vector3 BoardViewEffects::GetPiecePositionCenter(std::int32_t u, std::int32_t v) {
  // The last argument, true, asks for the world position. Without a view the result is a default
  // Vector3, which a caller cannot tell from a real position with the same value.
  BoardComponent* view = View();
  return view ? view->GetPiecePositionCenter(u, v, true) : Vector3{};
}

Vector3 BoardViewEffects::GetStickOrigin() {
  BoardComponent* view = View();
  // The side is fixed to MySide, so the defender's stick anchor is never returned.
  return view ? view->GetOriginPosition(OriginPositionTypes::Stick, Model::PlayerSides::MySide, true) : Vector3{};
}

// --- the head-up display ---------------------------------------------------------------

void BoardViewEffects::ShowCombo(std::int32_t combo) {
  if (IndicatorComponent* hud = Hud()) hud->ShowCombo(combo);
}

void BoardViewEffects::HideCombo() {
  if (IndicatorComponent* hud = Hud()) hud->HideCombo();
}

void BoardViewEffects::ShowDarkScreen(float alpha, float duration) {
  if (IndicatorComponent* hud = Hud()) hud->ShowBlackScreen(alpha, duration);
}

void BoardViewEffects::HideDarkScreen(float duration) {
  if (IndicatorComponent* hud = Hud()) hud->HideBlackScreen(duration);
}

void BoardViewEffects::ShowStickReadyToPop(std::int32_t count) {
  if (IndicatorComponent* hud = Hud()) hud->ShowStickReadyToPop(count);
}

void BoardViewEffects::ShowPopping() {
  if (IndicatorComponent* hud = Hud()) hud->ShowPopping();
}

// The board's own refresh of the display's figures.
void BoardViewEffects::UpdateBasicUI(bool animate) {
  // This goes through the board and not through Hud(), so whether a display is there to be
  // refreshed is left to the board.
  if (DudodBoard* board = Board()) board->UpdateBasicUI(animate);
}

void BoardViewEffects::CheckShowTouchHint(bool force) {
  if (BoardComponent* view = View()) view->CheckShowTouchHint(force);
}

// --- cells ----------------------------------------------------------------------------

void BoardViewEffects::StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) {
  if (BoardComponent* view = View()) view->StartEffectActorUV(u, v, name);
}

void BoardViewEffects::MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) {
  if (BoardComponent* view = View()) view->MakeBlastingBG(u, v, bgIndex, shake);
}

void BoardViewEffects::MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t bgIndex) {
  if (BoardComponent* view = View()) view->MakeDishPopEffectUV(u, v, bgIndex);
}

void BoardViewEffects::CreateAttackAreaEffect(std::int32_t u, std::int32_t v) {
  if (BoardComponent* view = View()) view->CreateAttackAreaEffect(u, v);
}

void BoardViewEffects::CreateDefendAreaEffect(std::int32_t u, std::int32_t v) {
  if (BoardComponent* view = View()) view->CreateDefendAreaEffect(u, v);
}

void BoardViewEffects::UpdateMyBorder() {
  if (BoardComponent* view = View()) view->UpdateMyBorder();
}

void BoardViewEffects::ClearMyBorder() {
  if (BoardComponent* view = View()) view->ClearMyBorderDisplay();
}

// The close-area score is a game rule that runs in this callback: without
// the view (it has gone, the battle with it) nothing is scored, as the
// board's guarded callback would skip it anyway.
void BoardViewEffects::ShowCloseAreaIndication(std::int32_t u, std::int32_t v, float delay,
                                               std::function<void()> onFinished) {
  BoardComponent* view = View();
  if (!view) return;
  // The callback is moved into the lambda, since the indication finishes after this method may
  // have returned. The cell passed on finishing is dropped because the seam's callback takes no
  // argument, and an empty callback is allowed.
  view->CreateCloseAreaIndicate(u, v, delay, [done = std::move(onFinished)](Int2) {
    if (done) done();
  });
}

// --- pieces ---------------------------------------------------------------------------

void BoardViewEffects::StopShakeEffect(DudodPiece& piece) {
  if (PieceComponent* p = ViewOf(piece)) p->StopShakeEffect();
}

// A piece whose view cannot fall (none, or another kind of view) is
// destroyed at once: it has left the board and must not stay drawn.
void BoardViewEffects::GravityPop(DudodPiece& piece) {
  // Three cases follow: with a piece view and a board the piece falls; with a board only it is
  // destroyed through that board; with no board it is destroyed without one, even if it has a
  // piece view.
  DudodBoard* board = Board();
  PieceComponent* p = ViewOf(piece);
  if (p && board) p->GravityPop(*board, true);
  else if (board) piece.Destroy(*board);
  else piece.Destroy();
}

void BoardViewEffects::PlayDishTips(DudodPiece& piece) {
  if (PieceComponent* p = ViewOf(piece)) p->DishTipsBitMove();
}

void BoardViewEffects::StartRainbowReady(DudodPiece& piece) {
  PieceComponent* p = ViewOf(piece);
  if (!p) return;
  // The arguments are strength 0.05, rotate 5 and vibrato 0.03, in the same order as in
  // StartShakeEffect below.
  p->StartShakeEffect(0.05f, 5, 0.03f);
  p->ReadyBlastEffect();
}

// The indication ends only as the rainbow blasts, and its look goes with it.
void BoardViewEffects::IndicateRainbow(DudodPiece& piece, bool indicating) {
  PieceComponent* p = ViewOf(piece);
  // A call with indicating false returns here and restores neither the render order nor the scale.
  if (!p || !indicating) return;
  p->SetRenderOrderFlying();
  p->ScaleTo(kIndicatedRainbowScale);
  p->RainbowHaloEffect();
}

void BoardViewEffects::FakeMove(DudodPiece& piece, std::int32_t uFrom, std::int32_t vFrom, float duration,
                                Engine::Ease ease) {
  DudodBoard* board = Board();
  PieceComponent* p = ViewOf(piece);
  // Both the piece view and the board are needed. Lacking either, the move is simply not shown, as
  // nothing here has to be destroyed.
  if (p && board) p->FakeMove(*board, uFrom, vFrom, duration, ease);
}

// The piece has already left its layer: with `doDestroy` its view must go
// even where it cannot shrink first.
void BoardViewEffects::ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) {
  // With doDestroy false and no way to shrink, the piece is left untouched; with doDestroy true it
  // is destroyed, through the board if there is one. The delay counts only when the view does the
  // shrinking, so the fallback destroys at once.
  DudodBoard* board = Board();
  PieceComponent* p = ViewOf(piece);
  if (p && board) p->ScaleInPop(*board, doDestroy, delay);
  else if (doDestroy && board) piece.Destroy(*board);
  else if (doDestroy) piece.Destroy();
}

void BoardViewEffects::StartShakeEffect(DudodPiece& piece, float strength, float rotate, float vibrato) {
  if (PieceComponent* p = ViewOf(piece)) p->StartShakeEffect(strength, rotate, vibrato);
}

void BoardViewEffects::BossTianGouSkill(DudodPiece& piece) {
  if (PieceComponent* p = ViewOf(piece)) p->BossTianGouSkill();
}

void BoardViewEffects::ScaleUpDownRepeatedly(DudodPiece& piece, float scale, float duration, float delay) {
  if (PieceComponent* p = ViewOf(piece)) p->ScaleUpDownRepeatedly(scale, duration, delay);
}

void BoardViewEffects::ScaleToOrigin(DudodPiece& piece, float duration) {
  if (PieceComponent* p = ViewOf(piece)) p->ScaleToOrigin(duration);
}

void BoardViewEffects::SetActive(DudodPiece& piece, bool active) {
  // IsAlive is tested before the scene object is touched, because the piece may still lead to a
  // view that has ended.
  if (PieceComponent* p = ViewOf(piece); p && p->IsAlive()) p->GetSceneObject().SetActive(active);
}

// The interface names the duration first; the view takes the strength first.
void BoardViewEffects::WrongEffect(DudodPiece& piece, float duration, float strength) {
  if (PieceComponent* p = ViewOf(piece)) p->WrongEffect(strength, duration);
}

std::vector<std::string> MissingBoardSeams(const DudodBoard& board) {
  std::vector<std::string> missing;
  // The parameter is generic because the seams have different types; a seam only has to be
  // testable as true or false.
  auto need = [&missing](const auto& seam, const char* name) {
    if (!seam) missing.emplace_back(name);
  };
  // A seam is checked only if it is listed here, so a newly required one needs its own line or its
  // absence goes unreported. The names come out in this order: with just TurnHost and Sides unset,
  // the result is Sides, then TurnHost.
  need(board.PieceOps, "PieceOps");
  need(board.AreaEffects, "AreaEffects");
  need(board.DefenseHost, "DefenseHost");
  need(board.StartHost, "StartHost");
  need(board.MoveHost, "MoveHost");
  need(board.Sides, "Sides");
  need(board.PieceActions, "PieceActions");
  need(board.Effects, "Effects");
  need(board.TurnHost, "TurnHost");
  need(board.ResultHost, "ResultHost");
  need(board.TouchHost, "TouchHost");
  need(board.ReplayHost, "ReplayHost");
  need(board.TransformEffects, "TransformEffects");
  need(board.BuffHost, "BuffHost");
  need(board.AttackActions, "AttackActions");
  need(board.StickStepHost, "StickStepHost");
  return missing;
}

}  // namespace Vavovi::Game
