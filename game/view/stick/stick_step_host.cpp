/*
 * Passes the calls of a stick's step and of a replay on to whatever the stick leads to at that
 * moment. Both hosts keep just a handle to the stick and resolve it anew in each call, then go on
 * to the stick itself, its board, its board view, its automation or its steps. A link that is null
 * ends the call there, with a neutral result where one is due. The two hosts differ in when they
 * count the stick as gone.
 */
#include "game/view/stick/stick_step_host.h"

#include "game/board/dudod_board.h"
#include "game/view/stick/stick_board_view.h"
#include "game/view/stick/stick_component.h"
#include "game/board/stick_actions.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

StickStepHost::StickStepHost(StickComponent& stick) : stick_(stick.GetRefAs<StickComponent>()) {}

// A stick whose destruction is pending but not yet done still resolves here, so a step can go on
// reaching its board and view until IsDestroyed turns true.
StickComponent* StickStepHost::Stick() const {
  StickComponent* stick = stick_.Get();
  return stick && !stick->IsDestroyed() ? stick : nullptr;
}

namespace {
// Taking null lets callers nest BoardOf(Stick()) and test once: a missing stick and a stick
// without a board both come out as null.
DudodBoard* BoardOf(StickComponent* stick) { return stick ? stick->BoardMain() : nullptr; }
IStickBoardView* ViewOf(StickComponent* stick) { return stick ? stick->BoardView() : nullptr; }
}  // namespace

StickTouchState StickStepHost::StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) {
  DudodBoard* board = BoardOf(Stick());
  return board ? board->StickTouch(u, v, exactPosition, attackLayerDown) : StickTouchState::None;
}

void StickStepHost::RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) {
  if (DudodBoard* board = BoardOf(Stick())) board->RecordStep(action, u, v);
}

void StickStepHost::RecordCancel() {
  if (DudodBoard* board = BoardOf(Stick())) board->RecordCancel();
}

void StickStepHost::FinishStep() {
  if (DudodBoard* board = BoardOf(Stick())) board->FinishStep();
}

bool StickStepHost::HasTutorialFocus() const {
  DudodBoard* board = BoardOf(Stick());
  return board && board->HasTutorialFocusingPieces();
}

void StickStepHost::SetLastUV(std::int32_t u, std::int32_t v) {
  if (StickComponent* stick = Stick()) stick->SetLastUV(u, v);
}

// The fallback is a plain number, not a marker: with the stick gone, LastU and LastV together read
// as cell 0, 0.
std::int32_t StickStepHost::LastU() const {
  StickComponent* stick = Stick();
  return stick ? stick->LastU() : 0;
}

std::int32_t StickStepHost::LastV() const {
  StickComponent* stick = Stick();
  return stick ? stick->LastV() : 0;
}

void StickStepHost::SetInitialPosition() {
  if (StickComponent* stick = Stick()) stick->SetInitialPosition();
}

void StickStepHost::HideFocus() {
  if (StickComponent* stick = Stick()) stick->HideFocus();
}

void StickStepHost::ShakeStick() {
  if (StickComponent* stick = Stick()) stick->ShakeEffect();
}

// The display calls from here on need a live stick and a view; either one missing drops the call
// without a report to the caller.
void StickStepHost::ShowUndoButton() {
  if (IStickBoardView* view = ViewOf(Stick())) view->ShowUndoButton();
}

void StickStepHost::HideUndoButton() {
  if (IStickBoardView* view = ViewOf(Stick())) view->HideUndoButton();
}

void StickStepHost::ShowStickFull(bool matched, bool withText) {
  if (IStickBoardView* view = ViewOf(Stick())) view->ShowStickFull(matched, withText);
}

void StickStepHost::HideStickIndicators() {
  if (IStickBoardView* view = ViewOf(Stick())) view->HideStickIndicators();
}

void StickStepHost::ShowClickToMoveDown() {
  if (IStickBoardView* view = ViewOf(Stick())) view->ShowClickToMoveDown();
}

void StickStepHost::HideMatchCount() {
  if (IStickBoardView* view = ViewOf(Stick())) view->HideMatchCount();
}

void StickStepHost::UpdatePetStates() {
  if (IStickBoardView* view = ViewOf(Stick())) view->UpdatePetStates();
}

void StickStepHost::FillPets() {
  if (IStickBoardView* view = ViewOf(Stick())) view->FillPets();
}

StickViewReplayHost::StickViewReplayHost(StickComponent& stick) : stick_(stick.GetRefAs<StickComponent>()) {}

// Stricter than the step host: with IsPendingDestroy true and IsDestroyed false, SetLastUV there
// still reaches the stick, while AddAutomationTarget here is dropped.
StickComponent* StickViewReplayHost::Stick() const {
  StickComponent* stick = stick_.Get();
  return stick && !stick->IsDestroyed() && !stick->IsPendingDestroy() ? stick : nullptr;
}

void StickViewReplayHost::AddAutomationTarget(std::int32_t u, std::int32_t v) {
  if (StickComponent* stick = Stick()) stick->Automation().AddAutomationTarget(u, v);
}

bool StickViewReplayHost::IsAutomationWorking() const {
  StickComponent* stick = Stick();
  return stick && stick->Automation().IsWorking();
}

// False can mean that the stick is gone as well as that its steps returned false; the caller can't
// tell which.
bool StickViewReplayHost::MatchPop(bool forceFinishStep) {
  StickComponent* stick = Stick();
  return stick && stick->Steps().MatchPop(forceFinishStep);
}

void StickViewReplayHost::UndoStickActions() {
  if (StickComponent* stick = Stick()) stick->Steps().UndoStickActions();
}

// Zero without a stick, so a sum of frame times stands still instead of advancing.
float StickViewReplayHost::FrameTime() const {
  StickComponent* stick = Stick();
  return stick ? stick->FrameTime() : 0.0f;
}

}  // namespace Vavovi::Game
