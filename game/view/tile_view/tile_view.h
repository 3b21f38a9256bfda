#pragma once
// The scene view of one board piece. The piece calls it through the handle
// ViewHandle() gives (its PieceView); the view only draws and never changes
// the model.
//
// Ownership: the view owns its model (PieceMain, from InitializePiece on);
// the piece holds only the handle, which reads as gone once the view's
// clean-up has started, so a call from the model on a view that is gone does
// nothing. Every delayed step and tween callback holds the view by handle
// and checks it, and the clean-up, which runs once, lets go of the model
// last: after it nothing of the view reaches the model again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"
#include "game/view/tile_view/tile_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/ease.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vavovi::Game {

class PieceViewHandle;

class PieceComponent final : public Engine::ComponentBase<PieceComponent> {
public:
  PieceComponent() = default;
  // A clone copies the declared fields only (PopStarCount, EffectTypes),
  // never the bound piece or the looks: it starts from a fresh component.
  PieceComponent(const PieceComponent&) = delete;
  ~PieceComponent() override;

  std::string_view TypeName() const override { return "PieceComponent"; }
  static const Engine::FieldTable& Fields();

  static constexpr std::int32_t MaxEffectCount = 40;
  static constexpr std::int32_t PieceHighlightRenderOrder = 3;
  static constexpr std::int32_t PieceFlyingRenderOrder = 99;
  static constexpr Engine::Vector3 ShapeScale_Normal{0.89f, 0.89f, 0.89f};
  static constexpr Engine::Vector3 ShapeScale_Small{0.534f, 0.534f, 0.534f};
  static constexpr Engine::Vector3 ShapeOffset{0.5f, -0.5f, 0};
  static constexpr Engine::Vector3 ActionOffset{0.5f, -0.5f, -1};

  // Settings of the piece template.
  std::int32_t PopStarCount = 1;
  // The object carrying the effect template table (an IPieceEffectTypes).
  Engine::Ref<Engine::SceneObject> EffectTypes;

  // The view as the piece holds it; the same handle on every call.
  std::shared_ptr<IPieceView> ViewHandle();
  // The view of a piece whose PieceView came from ViewHandle(); null otherwise
  // or once the view is gone.
  static PieceComponent* Of(const DudodPiece& piece);
  // Clones `pieceTemplate` (carrying a PieceComponent) under `parent` and
  // makes a piece bound to it, neither initialised nor placed; null when the
  // template has no PieceComponent.
  static std::shared_ptr<DudodPiece> CreatePiece(const Engine::SceneObject& pieceTemplate,
                                                Engine::SceneObject* parent);

  // False once the clean-up has started or the object is going.
  bool IsAlive() const;

  // ---- set-up, placement, render order ----
  DudodPiece* PieceMain() const { return pieceMain_.get(); }
  Engine::SceneObject* Shape() const { return shape_.Get(); }
  Engine::SceneObject* ShapeImage() const { return image_.Get(); }
  Engine::Vector3 ShapeSizeScale() const;

  void InitializePiece(DudodPiece& piece);
  void SetPosition(Engine::Vector3 position, bool global);
  Engine::Vector3 GetPosition(bool global) const;
  void SetRenderOrderNormal() { SetRenderOrder(0); }
  void SetRenderOrderHighLight() { SetRenderOrder(PieceHighlightRenderOrder); }
  void SetRenderOrderFlying() { SetRenderOrder(PieceFlyingRenderOrder); }
  void SetRenderOrder(std::int32_t order);
  template <class T>
  T* GetShapeChildComponent(std::string_view child) const;

  // ---- persistent looks ----
  void UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType last, bool withEffect);
  void SetSmall(bool small);
  void MakePowerPiece();
  void MakeRainbowPiece();
  void DestroyShape();
  void MakeCompondDish_Hori();
  void MakeCompondDish_Vert();
  void MakeCompondDish_Around();
  void MakeCompondDish_Cross();
  void UnmakeCompondDishPiece();
  void BackLightEffect(std::int32_t index);
  void SetCompondDishEffectVisible(bool visible);
  void SetDishImageVisible(bool visible);
  void SetImageIndex(std::int32_t index);
  void ReadyBlastEffect();
  void UpdateHp(std::int32_t hp, bool showNumber);
  void SetStoveSmokeParticle(std::int32_t level);
  void RemoveStoveSmokeParticle();
  void AddFloatingParticle();
  void HideDirectionLight();
  void DirectionMove(DudodBoard& board, std::int32_t targetU, std::int32_t targetV, float rotation, float size);
  void DirectionIndicate();
  void DirectionIndicateOff();

  // ---- short moves ----
  void FakeMove(float x, float y, float duration, Engine::Ease ease);
  void FakeMove(DudodBoard& board, std::int32_t uFrom, std::int32_t vFrom, float duration, Engine::Ease ease);
  void FakePushForce(float offsetX, float offsetY, float duration);
  void StopShapeEffect(bool resetScale);
  void Destroy();

  // ---- pops ----
  void DoPop(DudodBoard& board, bool doDestroy);
  void StandardPop(DudodBoard& board, bool doDestroy);
  void FoodPop(DudodBoard& board, bool doDestroy);
  void TowerPop(DudodBoard& board, bool doDestroy);
  void GarbagePop(DudodBoard& board, bool doDestroy);
  void PlantPop(DudodBoard& board, bool doDestroy);
  void GravityPop(DudodBoard& board, bool doDestroy);
  // The fall of the gravity pop: the view drops away and ends itself.
  void GravityFall();
  void UnlockPop(DudodBoard& board, bool doDestroy);
  void CustomPop(DudodBoard& board, bool doDestroy);
  void ScaleInPop(DudodBoard& board, bool doDestroy, float delay);
  void GarbageEffect(DudodBoard& board);
  void ScaleBeforeCollect(std::function<void()> callBack);

  // ---- transient effects ----
  void ScaleUpDownEffect(float scale, float duration, std::int32_t times, float delay);
  void ScaleUpDownRepeatedly(float scale, float duration, float delay);
  void ScaleEnterEffect(float duration, float delay);
  void ScaleToZero(float duration);
  void ScaleTo(float scale);
  void ScaleToOrigin(float duration);
  void ScaleSqueeze();
  void WrongEffect(float strength, float duration);
  void HintEffect(Infos::DirectionType dir, bool focus);
  void HitEffect();
  void SmallShake(float strength);
  void StartShakeEffect(float strengh, float rotate, float vibrator);
  void StopShakeEffect();
  void SetFloating(float offset, float duration);
  void StopFloatingEffect();
  void BossTianGouSkill();
  void ShowFocus();
  void ShowFocusShort(float delay);
  void ShowMoveFocus();
  void HideFocus();
  void DisableFocus();
  void ShowMatchNotice(std::int32_t matchCount);
  void HideMatchNotice();
  void ShowSideBlockingNotice();
  void DishTipsBitMove();
  void StartEffectActor(std::string_view name);
  void RainbowHaloEffect();
  void ChangeToGarbageEffect();
  void StopDynamicEffect();
  void SetImageOpacity(float alpha);
  void SetImageFadeYoyo(float target, float duration);
  void SetImageColorYoyo(Engine::Color color, float target, float duration);
  void StopImageFadeAnimation();
  void HideRandomFan();
  void DoRandomFan(std::function<void()> callBack);

  // ---- read by tests and the battle's own checks ----
  bool WrongWaving() const { return wrongWaving_; }
  Engine::SceneObject* WrapOverlay() const { return wrap_.Get(); }
  Engine::SceneObject* PowerEffect() const { return powerEffect_.Get(); }
  Engine::SceneObject* DishEffect() const { return dishEffect_.Get(); }
  Engine::SceneObject* DynamicEffect() const { return dynamicEffect_.Get(); }
  Engine::SceneObject* HpDigits() const { return hpDigi_.Get(); }
  Engine::SceneObject* TargetNotice() const { return targetNotice_.Get(); }
  Engine::SceneObject* MatchNotice() const { return matchNotice_.Get(); }
  Engine::SceneObject* BlockingNotice() const { return blockingNotice_.Get(); }

protected:
  void OnDestroy() override;

private:
  friend class PieceViewHandle;

  Engine::SceneObject& Self() const { return GetSceneObject(); }
  Engine::Ref<PieceComponent> Handle();
  Engine::SceneObject* Template(PieceEffectKind kind) const;
  // A clone of the template under the view, with its local values (or its
  // world placement when `keepWorld`); null without the template.
  Engine::SceneObject* MakeChild(PieceEffectKind kind, bool keepWorld = false);
  Engine::SceneObject* MakeUnder(PieceEffectKind kind, Engine::SceneObject* parent);
  Engine::SceneObject* EffectSpaceOf(DudodBoard& board) const;
  Engine::SpriteRenderer* ImageSprite() const;
  void KillTweens(Engine::SceneObject* obj, bool complete = false) const;
  void KillAndDestroy(Engine::Ref<Engine::SceneObject>& field);
  void DetachAndDestroy();
  void ScaleShapeTo(float k, float duration);
  void InitializeEmptyDish(Infos::DishTypes dishType);
  void MakeDish(PieceEffectKind kind, std::int32_t backLight);
  void ShowFocusNotice(PieceEffectKind kind);
  void CleanUp();

  std::shared_ptr<DudodPiece> pieceMain_;
  std::shared_ptr<PieceViewHandle> handle_;
  Engine::Ref<Engine::SceneObject> shape_;
  Engine::Ref<Engine::SceneObject> image_;
  Engine::Ref<Engine::SceneObject> wrap_;
  Engine::Ref<Engine::SceneObject> powerEffect_;
  Engine::Ref<Engine::SceneObject> blockingNotice_;
  Engine::Ref<Engine::SceneObject> targetNotice_;
  Engine::Ref<Engine::SceneObject> matchNotice_;
  Engine::Ref<Engine::SceneObject> dishEffect_;
  Engine::Ref<Engine::SceneObject> dynamicEffect_;
  Engine::Ref<Engine::SceneObject> hpDigi_;
  bool wrongWaving_ = false;
  bool destroy_ = false;
};

}  // namespace Vavovi::Game

#include "platform/engine/scene_object.h"

namespace Vavovi::Game {
template <class T>
T* PieceComponent::GetShapeChildComponent(std::string_view child) const {
  Engine::SceneObject* shape = shape_.Get();
  if (!shape) return nullptr;
  for (int i = 0; i < shape->ChildCount(); ++i) {
    Engine::SceneObject* c = shape->GetChild(i);
    if (c && c->Name() == child) return c->GetComponent<T>();
  }
  return nullptr;
}
}  // namespace Vavovi::Game
