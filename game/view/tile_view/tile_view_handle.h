#pragma once
// The piece's side of a piece view: what DudodPiece holds as PieceView. It
// names its view by handle, never by address, so the piece may outlive the
// view; once the view has gone (or begun its clean-up) it reads as not
// alive and every call does nothing.
#include <memory>

#include "game/board/board_views.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/stick/stick_board_view.h"
#include "platform/engine/handle.h"

namespace Vavovi::Game {

class PieceComponent;

class PieceViewHandle final : public IPieceView, public IEffectTarget, public IStickPieceLooks {
public:
  explicit PieceViewHandle(Engine::Ref<PieceComponent> view) : view_(std::move(view)) {}

  // The view while it is alive, else null.
  PieceComponent* View() const;

  bool IsAlive() const override;
  // The view's object, which flights follow; null once the view has gone.
  Engine::SceneObject* EffectObject() override;
  void InitializePiece(DudodPiece& piece) override;
  void Destroy() override;
  void UpdateHp(std::int32_t hp, bool show) override;
  void HitEffect() override;
  void ScaleUpDownEffect(float scale, float duration, std::int32_t loops, float delay) override;
  void MakePowerPiece() override;
  void MakeRainbowPiece() override;
  void MakeCompondDish_Hori() override;
  void MakeCompondDish_Vert() override;
  void MakeCompondDish_Cross() override;
  void MakeCompondDish_Around() override;
  void UnmakeCompondDishPiece() override;
  void UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType previous, bool withEffect) override;
  void SetSmall(bool small) override;
  void SetFloating(float offset, float duration) override;
  void StopFloatingEffect() override;
  void StartEffectActor(std::string_view name) override;
  void AddFloatingParticle() override;
  void ScaleToZero(float duration) override;
  void ScaleEnterEffect(float duration, float start) override;
  void FakePushForce(float offsetX, float offsetY, float duration) override;
  void ShowFocus() override;
  void HideFocus() override;
  void DoPop(DudodBoard& board, bool destroy) override;
  void SetParent(Engine::SceneObject* parent) override;
  Engine::Vector3 GetLocalPosition() const override;
  void SetLocalPosition(Engine::Vector3 position) override;
  Engine::Vector3 GetWorldPosition() const override;
  void SetWorldPosition(Engine::Vector3 position) override;
  void SetUnitScale() override;
  void KillTweens() override;
  void MoveLocal(Engine::Vector3 target, float duration, Engine::Ease ease, float delay,
                 std::function<void()> onComplete) override;
  void MoveLocalX(float x, float duration, Engine::Ease ease, float delay, std::function<void()> onComplete) override;
  void MoveLocalY(float y, float duration, Engine::Ease ease, float delay) override;
  void FakeMove(float offsetX, float offsetY, float duration, Engine::Ease ease) override;
  void FakeMove(DudodBoard& board, std::int32_t u, std::int32_t v, float duration, Engine::Ease ease) override;
  void ScaleSqueeze() override;
  void HintEffect(Infos::DirectionType direction, bool focus) override;
  void SetImageOpacity(float opacity) override;
  // What a goal does with a taken piece. The settle calls back at once when
  // the view cannot animate it (gone, or without a shape), so a goal's
  // arrival is never lost.
  Engine::SceneObject* ViewObject() const override;
  void SetRenderOrder(std::int32_t order) override;
  void ScaleBeforeCollect(std::function<void()> onReady) override;

  // The looks the stick asks for.
  void ShakeEffect(float strength, float rotation, float vibration) override;
  void ShowMatchNotice(std::int32_t count) override;
  void HideMatchNotice() override;
  void GravityPop() override;
  void StopEffects() override;
  void SetImageIndex(std::int32_t index) override;
  void SetRenderOrderFlying() override;

private:
  Engine::Ref<PieceComponent> view_;
};

}  // namespace Vavovi::Game
