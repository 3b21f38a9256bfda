/*
 * Animates two battle overlays: the banner announcing whose turn it is, and the picture of a stick
 * being upgraded. The banner stays in the scene, hidden, and is shown again by each turn action;
 * the upgrade plays once from its start and then destroys its own object. Both build a tween
 * sequence tied to the component or its object, and their call-backs reach scene parts through
 * handles that are tested before use.
 */
#include "game/view/screens/turn_windows.h"

#include "client/texts/text_helper.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/dudod_board.h"
#include "game/board/zozad_entries.h"
#include "game/view/board_view/board_component.h"
#include "game/view/goals/level_goals.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {
// Sets the ease and hands the tween back, so it can be inserted in one expression.
Engine::Tweens::FloatTween Linear(Engine::Tweens::FloatTween tween) {
  tween->SetEase(Engine::Ease::Linear);
  return tween;
}
}  // namespace

TurnBanner TurnBannerFor(Model::PlayerSides side) {
  // Any side other than the player's own gets the defender's banner.
  if (side != Model::PlayerSides::MySide) return {1, "ClientText.Game_Notice_DefenderTurn"};
  return {0, "ClientText.Game_Notice_MyTurn"};
}

void TurnDialogComponent::OnStart() {
  // Remembered before the first animation, since each showing ends with the scale at zero.
  _originScale = GetTransform().LocalScale();
  GetSceneObject().SetActive(false);
  // The listener reaches the dialog through a handle, which reads as absent
  // once the dialog has gone.
  auto self = GetRefAs<TurnDialogComponent>();
  listener_ = Vessa::Rez::RezTree::Global()->AddActionListener<Model::PlayerSides>(
      Vessa::Rez::RezPath(BoardZozad::ShowTurnDialogPath), [self](const Model::PlayerSides& side) {
        if (self) self->OnShowTurnDialog(side);
      });
}

// Drops the subscription and stops the running sequence, so neither acts on a destroyed dialog.
void TurnDialogComponent::OnDestroy() {
  if (listener_) listener_->Dispose();
  listener_.reset();
  if (running_) running_->Kill();
  running_.reset();
}

const DudodBoard* TurnDialogComponent::FindBoard() const {
  // A board set from outside takes precedence over searching the scene. The pointer is borrowed,
  // and null when no board view exists.
  if (Board) return Board;
  const auto* view = GetWorld().FindFirstOfType<BoardComponent>(true);
  return view ? view->BoardMain().get() : nullptr;
}

void TurnDialogComponent::OnShowTurnDialog(Model::PlayerSides side) {
  const auto* board = FindBoard();
  // The banner belongs to battles only: without a board, with another kind of goal or outside
  // battle mode, nothing is shown and no sound plays.
  const auto* goal = board ? dynamic_cast<const LevelGoalComponent*>(board->LevelGoal.get()) : nullptr;
  if (!goal || !goal->BattleMode()) return;
  const TurnBanner banner = TurnBannerFor(side);
  if (TurnImage) TurnImage->UpdateIndex(banner.ImageIndex);
  if (Message) Message->SetText(Client::TextHelper::GetText(banner.TextKey));
  BoardZozad::PlaySound("Game_Turn");
  ShowUp();
}

void TurnDialogComponent::ShowUp() {
  GetSceneObject().SetActive(true);
  // A turn may change while the last banner is still up; the old sequence must stop, or both would
  // drive the same scale.
  if (running_) running_->Kill();
  auto& transform = GetTransform();
  // Grows from half size in 0.5 s, holds for 0.7 s and shrinks away in 0.3 s, so the banner is up
  // for 1.5 s.
  transform.SetLocalScale(_originScale * 0.5f);
  auto grow = Engine::Tweens::Scale(transform, _originScale, 0.5f);
  grow->SetEase(Engine::Ease::OutBack);
  auto shrink = Engine::Tweens::Scale(transform, 0.0f, 0.3f);
  shrink->SetEase(Engine::Ease::InQuad);
  auto object = GetSceneObject().GetRef();
  running_ = Engine::Tweens::CreateSequence(GetWorld());
  running_->Append(grow).AppendInterval(0.7f).Append(shrink).AppendCallback([object] {
    if (object) object->SetActive(false);
  });
  running_->SetTarget(GetRef());
}

void StickUpgradeComponent::OnStart() {
  auto& transform = GetTransform();
  Engine::Vector3 place = transform.LocalPosition();
  // The height set in the scene is the resting place; the object starts at InitY and returns there
  // at the end.
  _originY = place.y;
  place.y = InitY;
  transform.SetLocalPosition(place);
  if (OldStick) OldStick->GetSceneObject().SetActive(true);
  if (NewStick) NewStick->GetSceneObject().SetActive(false);
  if (Effect) Effect->GetSceneObject().SetActive(false);

  auto& world = GetWorld();
  auto moveIn = Engine::Tweens::MoveLocalY(transform, _originY, 0.5f);
  moveIn->SetEase(Engine::Ease::OutQuad);
  auto sequence = Engine::Tweens::CreateSequence(world);
  sequence->Append(moveIn);
  // Local copies let the call-backs below capture the handles themselves and not this component.
  auto oldStick = OldStick;
  auto newStick = NewStick;
  auto effect = Effect;
  auto object = GetSceneObject().GetRef();
  // Runs when the move in ends at 0.5 s. The glow starts fully transparent so that its fade at 1.0
  // s has something to raise.
  sequence->AppendCallback([effect] {
    if (!effect) return;
    effect->GetSceneObject().SetActive(true);
    effect->SetColor(Engine::Color{1, 1, 1, 0});
  });
  // The old stick fades while the glow comes up, then the new stick
  // appears under the glow and the glow fades.
  if (oldStick) sequence->Insert(1.0f, Linear(Engine::Tweens::Fade(*oldStick.Get(), 0, 0.5f)));
  if (effect) sequence->Insert(1.0f, Linear(Engine::Tweens::Fade(*effect.Get(), 1, 0.5f)));
  // At 1.5 s the old stick has faded out and the glow is at its brightest, which hides the swap.
  // The new stick starts half visible and becomes solid between 2.0 and 2.5 s.
  sequence->InsertCallback(1.5f, [oldStick, newStick] {
    BoardZozad::PlaySound("UI_Upgrade");
    if (oldStick) oldStick->GetSceneObject().SetActive(false);
    if (!newStick) return;
    newStick->GetSceneObject().SetActive(true);
    newStick->SetColor(Engine::Color{1, 1, 1, 0.5f});
  });
  if (newStick) sequence->Insert(2.0f, Linear(Engine::Tweens::Fade(*newStick.Get(), 1, 0.5f)));
  if (effect) sequence->Insert(2.0f, Linear(Engine::Tweens::Fade(*effect.Get(), 0, 0.5f)));
  auto moveOut = Engine::Tweens::MoveLocalY(transform, InitY, 0.5f);
  moveOut->SetEase(Engine::Ease::InQuad);
  // The new stick stays on view from 2.5 s until it leaves at 4.0 s; the move out takes until 4.5
  // s.
  sequence->Insert(4.0f, moveOut);
  // The object removes itself, so whoever created it need not clean it up.
  sequence->InsertCallback(Duration, [object] {
    if (object) object->GetWorld().Destroy(object.Get());
  });
  sequence->SetTarget(object);
}

}  // namespace Vavovi::Game
