/*
 * Passes the model's calls on to a view that may already have ended. Each entry first resolves the
 * stored handle through View(), so no entry keeps a raw view pointer from one call to the next.
 * Plain looks go straight through the WITH_VIEW macro; placement and moves work on the view's
 * transform and tweens directly. A move checks the view twice, once when it starts and again when
 * its callback is due.
 */
#include "game/view/tile_view/tile_view_handle.h"

#include "game/view/tile_view/tile_view.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

// Two checks are needed: the handle alone turns null only when the component itself is gone, while
// IsAlive() already turns false when its clean-up starts. The pointer is good for the current call
// only and must not be stored.
PieceComponent* PieceViewHandle::View() const {
  PieceComponent* v = view_.Get();
  return v && v->IsAlive() ? v : nullptr;
}

bool PieceViewHandle::IsAlive() const { return View() != nullptr; }

// Every call below does nothing once the view is gone.
#define WITH_VIEW(call) \
  if (PieceComponent* pv = View()) pv->call

// The macro is a bare if statement, so use it as a whole statement of its own; an else written
// after it would bind to the hidden if. The arguments are evaluated only when the view is alive.
void PieceViewHandle::InitializePiece(DudodPiece& piece) { WITH_VIEW(InitializePiece(piece)); }
void PieceViewHandle::Destroy() { WITH_VIEW(Destroy()); }
void PieceViewHandle::UpdateHp(std::int32_t hp, bool show) { WITH_VIEW(UpdateHp(hp, show)); }
void PieceViewHandle::HitEffect() { WITH_VIEW(HitEffect()); }
void PieceViewHandle::ScaleUpDownEffect(float scale, float duration, std::int32_t loops, float delay) {
  WITH_VIEW(ScaleUpDownEffect(scale, duration, loops, delay));
}
void PieceViewHandle::MakePowerPiece() { WITH_VIEW(MakePowerPiece()); }
void PieceViewHandle::MakeRainbowPiece() { WITH_VIEW(MakeRainbowPiece()); }
void PieceViewHandle::MakeCompondDish_Hori() { WITH_VIEW(MakeCompondDish_Hori()); }
void PieceViewHandle::MakeCompondDish_Vert() { WITH_VIEW(MakeCompondDish_Vert()); }
void PieceViewHandle::MakeCompondDish_Cross() { WITH_VIEW(MakeCompondDish_Cross()); }
void PieceViewHandle::MakeCompondDish_Around() { WITH_VIEW(MakeCompondDish_Around()); }
void PieceViewHandle::UnmakeCompondDishPiece() { WITH_VIEW(UnmakeCompondDishPiece()); }
void PieceViewHandle::UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType previous, bool withEffect) {
  WITH_VIEW(UpdateWrap(wrap, previous, withEffect));
}
void PieceViewHandle::SetSmall(bool small) { WITH_VIEW(SetSmall(small)); }
void PieceViewHandle::SetFloating(float offset, float duration) { WITH_VIEW(SetFloating(offset, duration)); }
void PieceViewHandle::StopFloatingEffect() { WITH_VIEW(StopFloatingEffect()); }
void PieceViewHandle::StartEffectActor(std::string_view name) { WITH_VIEW(StartEffectActor(name)); }
void PieceViewHandle::AddFloatingParticle() { WITH_VIEW(AddFloatingParticle()); }
void PieceViewHandle::ScaleToZero(float duration) { WITH_VIEW(ScaleToZero(duration)); }
// The view receives start as its delay parameter, so it is a wait before the effect and not a
// starting scale.
void PieceViewHandle::ScaleEnterEffect(float duration, float start) { WITH_VIEW(ScaleEnterEffect(duration, start)); }
void PieceViewHandle::FakePushForce(float offsetX, float offsetY, float duration) {
  WITH_VIEW(FakePushForce(offsetX, offsetY, duration));
}
void PieceViewHandle::ShowFocus() { WITH_VIEW(ShowFocus()); }
void PieceViewHandle::HideFocus() { WITH_VIEW(HideFocus()); }
void PieceViewHandle::DoPop(DudodBoard& board, bool destroy) { WITH_VIEW(DoPop(board, destroy)); }
void PieceViewHandle::FakeMove(float offsetX, float offsetY, float duration, Engine::Ease ease) {
  WITH_VIEW(FakeMove(offsetX, offsetY, duration, ease));
}
void PieceViewHandle::FakeMove(DudodBoard& board, std::int32_t u, std::int32_t v, float duration, Engine::Ease ease) {
  WITH_VIEW(FakeMove(board, u, v, duration, ease));
}
void PieceViewHandle::ScaleSqueeze() { WITH_VIEW(ScaleSqueeze()); }
void PieceViewHandle::HintEffect(Infos::DirectionType direction, bool focus) {
  WITH_VIEW(HintEffect(direction, focus));
}

void PieceViewHandle::SetImageOpacity(float opacity) { WITH_VIEW(SetImageOpacity(opacity)); }
void PieceViewHandle::SetRenderOrder(std::int32_t order) { WITH_VIEW(SetRenderOrder(order)); }
void PieceViewHandle::ShakeEffect(float strength, float rotation, float vibration) {
  WITH_VIEW(StartShakeEffect(strength, rotation, vibration));
}
void PieceViewHandle::ShowMatchNotice(std::int32_t count) { WITH_VIEW(ShowMatchNotice(count)); }
void PieceViewHandle::HideMatchNotice() { WITH_VIEW(HideMatchNotice()); }
// Takes the fall that needs no board, not the view's own GravityPop(board, doDestroy). The view
// ends itself afterwards, and this handle then reads as gone.
void PieceViewHandle::GravityPop() { WITH_VIEW(GravityFall()); }
void PieceViewHandle::SetImageIndex(std::int32_t index) { WITH_VIEW(SetImageIndex(index)); }
void PieceViewHandle::SetRenderOrderFlying() { WITH_VIEW(SetRenderOrderFlying()); }

#undef WITH_VIEW

// Passing true also puts the shape back to its resting scale, which is the small size for a small
// piece.
void PieceViewHandle::StopEffects() {
  PieceComponent* v = View();
  if (!v) return;
  v->StopShakeEffect();
  v->StopFloatingEffect();
  v->StopShapeEffect(true);
}

Engine::SceneObject* PieceViewHandle::ViewObject() const {
  PieceComponent* view = View();
  return view ? &view->GetSceneObject() : nullptr;
}

// When there is nothing to animate, onReady runs before this call returns, so the caller must have
// its own state ready beforehand. An empty dish, for example, is alive but has no shape and takes
// this path.
void PieceViewHandle::ScaleBeforeCollect(std::function<void()> onReady) {
  PieceComponent* v = View();
  if (!v || !v->Shape()) {
    if (onReady) onReady();
    return;
  }
  v->ScaleBeforeCollect(std::move(onReady));
}

// Gives the same object as ViewObject(). Whoever follows it over several frames has to ask again
// each time, since the view can end in between.
Engine::SceneObject* PieceViewHandle::EffectObject() {
  PieceComponent* view = View();
  return view ? &view->GetSceneObject() : nullptr;
}

void PieceViewHandle::SetParent(Engine::SceneObject* parent) {
  if (PieceComponent* v = View()) v->GetSceneObject().SetParent(parent, false);
}
// A gone view gives the zero vector, which looks the same as a piece really standing at the
// origin; ask IsAlive() where the difference matters.
Engine::Vector3 PieceViewHandle::GetLocalPosition() const {
  PieceComponent* v = View();
  return v ? v->GetTransform().LocalPosition() : Engine::Vector3{};
}
void PieceViewHandle::SetLocalPosition(Engine::Vector3 position) {
  if (PieceComponent* v = View()) v->GetTransform().SetLocalPosition(position);
}
Engine::Vector3 PieceViewHandle::GetWorldPosition() const {
  PieceComponent* v = View();
  return v ? v->GetTransform().Position() : Engine::Vector3{};
}
void PieceViewHandle::SetWorldPosition(Engine::Vector3 position) {
  if (PieceComponent* v = View()) v->GetTransform().SetPosition(position);
}
void PieceViewHandle::SetUnitScale() {
  if (PieceComponent* v = View()) v->GetTransform().SetLocalScale({1, 1, 1});
}
// Names only the view's own object as the target. The shape and image are objects of their own and
// are not named here.
void PieceViewHandle::KillTweens() {
  if (PieceComponent* v = View()) v->GetWorld().Tweens().Kill(&v->GetSceneObject());
}

namespace {
// The callback runs only while the view still stands: a move that ends on a
// view gone in between says nothing to the board.
std::function<void()> WhileAlive(Engine::Ref<PieceComponent> view, std::function<void()> done) {
  // An empty callback stays empty, so the moves below attach nothing to their tween.
  if (!done) return nullptr;
  // Captures the handle by value and not the pointer, since the view may end while the tween is
  // still running.
  return [view, done = std::move(done)] {
    if (PieceComponent* v = view.Get(); v && v->IsAlive()) done();
  };
}
}  // namespace

// On a gone view onComplete is dropped without being called, unlike in ScaleBeforeCollect, so a
// caller must not wait for it unconditionally.
void PieceViewHandle::MoveLocal(Engine::Vector3 target, float duration, Engine::Ease ease, float delay,
                                std::function<void()> onComplete) {
  PieceComponent* v = View();
  if (!v) return;
  auto t = Engine::Tweens::MoveLocal(v->GetTransform(), target, duration);
  t->SetEase(ease).SetDelay(delay);
  if (auto cb = WhileAlive(view_, std::move(onComplete))) t->OnComplete(std::move(cb));
}
void PieceViewHandle::MoveLocalX(float x, float duration, Engine::Ease ease, float delay,
                                 std::function<void()> onComplete) {
  PieceComponent* v = View();
  if (!v) return;
  auto t = Engine::Tweens::MoveLocalX(v->GetTransform(), x, duration);
  t->SetEase(ease).SetDelay(delay);
  if (auto cb = WhileAlive(view_, std::move(onComplete))) t->OnComplete(std::move(cb));
}
// Offers no completion callback, so there is nothing to guard once the tween has been made.
void PieceViewHandle::MoveLocalY(float y, float duration, Engine::Ease ease, float delay) {
  PieceComponent* v = View();
  if (!v) return;
  Engine::Tweens::MoveLocalY(v->GetTransform(), y, duration)->SetEase(ease).SetDelay(delay);
}

}  // namespace Vavovi::Game
