/*
 * Plays the view's part for a real DudodStick: it logs what the stick asks for and keeps the
 * callbacks of animated changes until FinishPending runs them. Without animation the callbacks run
 * before the call returns, so tests can cover both timings.
 */
#include "testing/board/stick_doubles.h"

#include "game/board/dudod_tile.h"

namespace Vavovi::Game::Testing {

FakeStickView::FakeStickView(DudodBoard* board, std::shared_ptr<CallLog> log)
    : Log(std::move(log)), BoardPtr(board), Stick(std::make_shared<DudodStick>(this)) {}

void FakeStickView::FinishPending() {
  // The callbacks are taken out before they run, so one that starts another animated change can
  // add to Pending without disturbing the loop. What it adds waits for the next FinishPending.
  auto calls = std::move(Pending);
  Pending.clear();
  for (auto& c : calls) c();
}

void FakeStickView::SetupStick(const std::shared_ptr<Model::StickInfo>&, bool animate, std::function<void()> oldGone,
                               std::function<void()> newArrived) {
  Log->Calls.push_back(animate ? "SetupStick(animated)" : "SetupStick()");
  if (!animate) {
    if (oldGone) oldGone();
    if (newArrived) newArrived();
    return;
  }
  // Queued old before new, the same order as in the branch without animation.
  Pending.push_back(std::move(oldGone));
  Pending.push_back(std::move(newArrived));
}

void FakeStickView::HideStick(bool animate, std::function<void()> done) {
  Log->Calls.push_back("HideStick()");
  if (animate)
    Pending.push_back(std::move(done));
  else if (done)
    done();
}

void FakeStickView::SetupStickPiece(DudodPiece& piece) { Log->Calls.push_back("SetupStickPiece(" + piece.TypeId() + ")"); }
void FakeStickView::UnsetStickPiece(DudodPiece& piece) { Log->Calls.push_back("UnsetStickPiece(" + piece.TypeId() + ")"); }
void FakeStickView::UpdatePiecesPosition(bool) { Log->Calls.push_back("UpdatePiecesPosition()"); }
void FakeStickView::ClearFocusPiece() {
  Focus = nullptr;
  Log->Calls.push_back("ClearFocusPiece()");
}
void FakeStickView::StartMatchPopEffect() { Log->Calls.push_back("StartMatchPopEffect()"); }
void FakeStickView::ShowMatchNotice(DudodPiece& piece, std::int32_t count) {
  Log->Calls.push_back("ShowMatchNotice(" + piece.TypeId() + "," + std::to_string(count) + ")");
}
void FakeStickView::HideMatchNotice(DudodPiece& piece) { Log->Calls.push_back("HideMatchNotice(" + piece.TypeId() + ")"); }
void FakeStickView::GravityPop(DudodPiece& piece) {
  Log->Calls.push_back("GravityPop(" + piece.TypeId() + ")");
  // Comes last because the log entry still needs the piece's type.
  piece.Destroy();
}
void FakeStickView::StopPieceEffects(DudodPiece& piece) { Log->Calls.push_back("StopPieceEffects(" + piece.TypeId() + ")"); }

}  // namespace Vavovi::Game::Testing
