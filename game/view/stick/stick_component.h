#pragma once
// The player's stick on screen and the battle's touch input. The component
// owns the stick model, its step list and its automation; every rendered
// frame it reads the primary pointer and turns presses, drags and releases
// into board operations (pierces, clicks, piece drags, stick pops and the
// level-clear speed-up). The stick object is a child of the board view's
// object, so the board view's update runs before this input in a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/dudod_stick.h"
#include "game/board/dudod_tile.h"
#include "game/board/stick_automation.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class IStickBoardView;
class StickSteps;

namespace PieceActions {
class TimerAction;
}

class StickComponent final : public Engine::ComponentBase<StickComponent>,
                             public IStickView,
                             public IStickAutomationHost {
public:
  StickComponent();
  // A clone takes the settings and makes a stick model of its own: it
  // starts from a fresh component given the declared fields and
  // CopyRunState's.
  StickComponent(const StickComponent&) = delete;
  ~StickComponent() override;
  std::string_view TypeName() const override { return "StickComponent"; }

  // Scene settings.
  float StickBackSpeed = 0.1f;
  float PieceOffsetX = 0;
  float PieceOffsetY = 0;
  float PieceSpan = 0.8f;
  float PieceMoveDuration = 0.1f;
  float PierceScale = 1.5f;
  float PierceScaleDuration = 0.3f;
  Engine::Ref<Engine::SceneObject> PierceEffect;
  float PierceEffectDuration = 0.3f;
  Engine::Ref<Engine::SceneObject> MatchPopParticleType;
  // The stick's picture; its IStickShape component takes the sprite index.
  Engine::Ref<Engine::SceneObject> Shape;

  // The board view: a component that implements IStickBoardView. Unset, the
  // first such component of the parent object is taken when the stick is
  // created. Null once that component is gone.
  void SetBoardView(Engine::Component& boardView);
  IStickBoardView* BoardView() const;
  DudodBoard* BoardMain() const;

  const std::shared_ptr<DudodStick>& StickMain() const { return stick_; }
  StickSteps& Steps() const { return *steps_; }
  StickAutomation& Automation() const { return *automation_; }

  // Gesture state, open for the board view and tests.
  std::int32_t LastU() const { return lastU_; }
  std::int32_t LastV() const { return lastV_; }
  void SetLastUV(std::int32_t u, std::int32_t v) {
    lastU_ = u;
    lastV_ = v;
  }
  float LastMouseDownTime() const { return lastMouseDownTime_; }
  bool AttackableIndicate() const { return attackableIndicate_; }
  bool HasPendingStickChange() const { return changeAction_ != nullptr; }

  // Placement, in the board view's local space.
  std::int32_t GetStickU() const override;
  std::int32_t GetStickV() const override;
  float StickLocalY() const override;
  float GetStickInitialY() const override;
  float GetStickInvisibleY() const;
  float GetStickStartX() const;
  void UpdateLocalPosition(float x, float y) override;
  void SetInitialPosition();
  void SetInvisiblePosition();
  bool IsInActionArea(std::int32_t u, std::int32_t v) const;
  bool IsInActionArea();
  // The main layer's cell of the pointer's local point, possibly off the grid.
  Int2 GetMouseUVPosition();
  // While the automation moves the stick or has queued items.
  bool IsStickAutomationWorking() const { return automation_->IsWorking(); }

  // The stick view as the model calls it.
  DudodBoard* Board() override { return BoardMain(); }
  void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate, std::function<void()> oldGone,
                  std::function<void()> newArrived) override;
  void HideStick(bool animate, std::function<void()> done) override { DisableStick(animate, std::move(done)); }
  void DisableStick(bool animate, std::function<void()> callBack);
  void SetupStickPiece(DudodPiece& piece) override;
  void UnsetStickPiece(DudodPiece& piece) override;
  void UpdatePiecesPosition(bool tween) override;
  DudodPiece* FocusPiece() override { return focusPiece_.lock().get(); }
  void ClearFocusPiece() override { focusPiece_.reset(); }
  void HideFocus();
  void StartMatchPopEffect() override { StartMatchPopParticleEffect(); }
  void StartMatchPopParticleEffect();
  Engine::SceneObject* MatchPopParticleEffect() const { return matchPopParticleEffect_.Get(); }
  void ShowMatchNotice(DudodPiece& piece, std::int32_t count) override;
  void HideMatchNotice(DudodPiece& piece) override;
  void GravityPop(DudodPiece& piece) override;
  void StopPieceEffects(DudodPiece& piece) override;
  void ShakeEffect();
  // The fly-off of a board match that pops the stick: a dummy per matched
  // piece flies from that piece to the stick and is destroyed on arrival.
  void StickPopBackEffect(const std::vector<PiecePtr>& matchedPieces);

  // The automation's host.
  bool IsSkillIdle() const override;
  bool IsIdle() const override;
  void ReadyShowHint() override;
  void DoClickInteraction(std::int32_t u, std::int32_t v) override;
  bool TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) override;
  void HideSkillPanel() override;
  bool HasTouchHints() const override;
  float FrameTime() const override;
  float CellWidth() const override;
  void CheckShowStickHint(bool force) override;
  void ShowSiblingPopEffect(std::int32_t u, std::int32_t v) override;
  void UpdatePetStates() override;

  // Input handlers; the frame's input runs them.
  void HandleMouseDown();
  void HandleMouseUp();
  void HandleMouseUp_Clearing();
  void HandleMouseMove();
  void HandleBoardMove(bool moveStick);
  void HandlePieceMove(std::int32_t u, std::int32_t v);
  void HandleStickMoveBusy();
  void HandleStickBack();
  // A direct drag of the stick up into the board, piercing on its way; the
  // frame's input does not use it.
  void HandleStickMove();
  // The piece the stick would take next at (u, v): none when the stick is
  // full; else the first Main piece at the cell, one or two rows above,
  // that may go on the stick with no cover or floor piece blocking it.
  DudodPiece* GetFocusPiece(std::int32_t u, std::int32_t v);

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  // The board view the original found.
  void CopyRunState(const StickComponent& o);

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  void MakeModel();
  float CellHeightValue() const;
  float ColumnX(std::int32_t u) const;
  float RowY(std::int32_t v) const;
  std::int32_t ColumnOf(float x) const;
  std::int32_t RowOf(float y) const;
  bool InGrid(float x, float y) const;
  Engine::Vector2 MouseLocal();
  void StopStickTweens();
  void KillChangeAction();
  // A board timer that holds the turn machine; `call` runs only while this
  // change is still the current one and the stick is alive.
  void StartChangeTimer(float seconds, std::function<void()> call);
  void ApplyShape(const std::shared_ptr<Model::StickInfo>& info);
  bool Gone() const;

  Engine::Ref<Engine::Component> boardViewRef_;
  IStickBoardView* boardView_ = nullptr;
  std::shared_ptr<DudodStick> stick_;
  std::unique_ptr<StickSteps> steps_;
  std::unique_ptr<StickAutomation> automation_;
  Engine::Ref<Engine::SceneObject> matchPopParticleEffect_;
  float stickZ_ = 0;
  float lastMouseDownTime_ = 0;
  float lastY_ = 0;
  float lastStickY_ = 0;
  std::int32_t downU_ = 0, downV_ = 0;
  bool lastPosInBoard_ = false;
  std::int32_t lastU_ = 0, lastV_ = 0;
  bool pressingMoved_ = false;
  std::weak_ptr<DudodPiece> focusPiece_;
  bool attackableIndicate_ = false;
  std::shared_ptr<PieceActions::TimerAction> changeAction_;
  // Bumped by every hide or change: a timer of an earlier one finds it
  // changed and calls nothing, even when its queue ticks it once more.
  std::uint64_t changeGeneration_ = 0;
  // Held weakly by every timer and tween callback: none reaches a freed stick.
  std::shared_ptr<StickComponent*> self_;
};

}  // namespace Vavovi::Game
