/*
 * Forwards requests from pets, buffs, tips and the tutorial to the live board view, its HUD or its
 * board model. Each request looks its target up afresh, starting from the stored handle, and stops
 * quietly at the first link that is absent. No target is cached between calls, so a view that
 * disappears between two calls is noticed at the next one.
 */
#include "game/view/pets/board_pet_host.h"

#include "client/texts/client_text.h"
#include "game/board/board_buffs.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/skills/buff.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game {

BoardPetHost::BoardPetHost(BoardComponent& board) : board_(board.GetRefAs<BoardComponent>()) {}

// A view already marked for destruction counts as gone, even though its handle may still resolve
// until the engine removes it.
BoardComponent* BoardPetHost::View() const {
  BoardComponent* view = board_.Get();
  return view && !view->IsPendingDestroy() ? view : nullptr;
}

std::shared_ptr<ISkillBoardView> BoardPetHost::SkillBoardView() {
  BoardComponent* view = View();
  return view ? view->SkillBoardView() : nullptr;
}

// The lock is released on return, so the pointer is for immediate use and must not be stored. The
// cast also yields null when the indicator is some other implementation.
IndicatorComponent* BoardPetHost::Hud() const {
  BoardComponent* view = View();
  const auto indicator = view ? view->Indicator.lock() : nullptr;
  return dynamic_cast<IndicatorComponent*>(indicator.get());
}

// The pointer is borrowed; the caller gets no share in the board's lifetime.
DudodBoard* BoardPetHost::BoardMain() {
  BoardComponent* view = View();
  return view ? view->BoardMain().get() : nullptr;
}

IEffectBoardView* BoardPetHost::EffectView() {
  BoardComponent* view = View();
  return view ? &view->EffectBoardView() : nullptr;
}

void BoardPetHost::ShowSkillText(Model::PlayerSides side, const std::string& text) {
  if (IndicatorComponent* hud = Hud()) hud->ShowSkillText(side, text);
}

void BoardPetHost::HideSkillText() {
  if (IndicatorComponent* hud = Hud()) hud->HideSkillText();
}

// Takes a text key and looks up the wording, unlike ShowSmallNotifyText, which expects finished
// text.
void BoardPetHost::ShowNotice(std::string_view textKey) {
  if (IndicatorComponent* hud = Hud()) hud->ShowSmallNotifyText(Client::ClientText::TextOf(textKey));
}

void BoardPetHost::ClearSkillAiming() {
  if (BoardComponent* view = View()) view->ClearSkillAiming();
}

// Asks the piece's own tile and not the board view, so it does not depend on the view being alive.
// A piece without a tile gives a default vector, which a caller cannot tell from a real position.
Engine::Vector3 BoardPetHost::PiecePosition(const DudodPiece& piece) {
  if (PieceComponent* tile = PieceComponent::Of(piece)) return tile->GetTransform().Position();
  return {};
}

void BoardPetHost::ShowReduceHpPop(Engine::Vector3 worldPosition, std::int32_t value) {
  if (BoardComponent* view = View()) view->CreateReduceHpPop(worldPosition, value);
}

void BoardPetHost::CalculateAbility() {
  if (DudodBoard* board = BoardMain()) board->CalculateAbility();
}

std::shared_ptr<Model::StickInfo> BoardPetHost::CarriedStickInfo() const {
  BoardComponent* view = View();
  // This method is const and BoardMain is not, so the lookup is repeated here.
  DudodBoard* board = view ? view->BoardMain().get() : nullptr;
  const auto stick = board ? board->StickMain() : nullptr;
  return stick ? stick->StickInfo : nullptr;
}

void BoardPetHost::ResetStickToDefault() {
  DudodBoard* board = BoardMain();
  if (const auto stick = board ? board->StickMain() : nullptr) stick->SetupStick(nullptr, nullptr, true, nullptr);
}

void BoardPetHost::DoControllerAction(std::string_view eventKey, const std::shared_ptr<DudodBuff>& buff) {
  DudodBoard* board = BoardMain();
  // The buff host is checked separately, since a board may exist without one.
  if (board && board->BuffHost) board->BuffHost->DoControllerAction(eventKey, buff);
}

void BoardPetHost::ShowMultipleBuffNotice(bool notEnoughSpace) {
  IndicatorComponent* hud = Hud();
  if (!hud) return;
  // A lack of space is shown in red; success uses the banner's default look.
  if (notEnoughSpace)
    hud->ShowBigNotifyText(Client::ClientText::Game_Notice_NotEnoughSpaceForMultiple(), IndicatorComponent::Red,
                           nullptr);
  else
    hud->ShowBigNotifyText(Client::ClientText::Game_Notice_CreateMultipleBuff());
}

void BoardPetHost::ShowSmallNotifyText(const std::string& text) {
  if (IndicatorComponent* hud = Hud()) hud->ShowSmallNotifyText(text);
}

void BoardPetHost::CheckShowStickHint() {
  if (BoardComponent* view = View()) view->CheckShowStickHint(true);
}

void BoardPetHost::ShowBlackScreen(float alpha, float duration) {
  if (IndicatorComponent* hud = Hud()) hud->ShowBlackScreen(alpha, duration);
}

void BoardPetHost::HideBlackScreen(float duration) {
  if (IndicatorComponent* hud = Hud()) hud->HideBlackScreen(duration);
}

void BoardPetHost::SetStickIndicatorHighlight(bool highlight) {
  if (IndicatorComponent* hud = Hud()) hud->SetStickIndicatorHighlight(highlight);
}

}  // namespace Vavovi::Game
