#pragma once
// Headless doubles of the piece view and the board view. They record every
// call in order ("Name(args)") into one shared log. A timed call that calls
// back runs as a delayed call of the engine's tweens for its delay plus its
// duration, in a headless world of the log's own; Advance steps that
// world's frames, whose fixed step drains the test device's main-thread
// queue and whose frames move the device's clock, as the client's loop does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_views.h"
#include "game/board/dudod_tile.h"

namespace Engine {
class World;
}

namespace Vavovi::Game::Testing {

struct ViewLog {
  ViewLog();
  ~ViewLog();
  ViewLog(const ViewLog&) = delete;
  ViewLog& operator=(const ViewLog&) = delete;

  // Frames of the log's world: 1/60 s, fixed, so a timing is the same on
  // every run. Each frame moves the device's clock and its UTC by as much.
  static constexpr double FrameDelta = 1.0 / 60.0;

  std::vector<std::string> Calls;
  // Seconds of frames run by Advance.
  double Now = 0;
  // The headless world the timed calls run in.
  Engine::World& World() { return *world_; }

  // Runs whole frames until `seconds` more have passed (a remainder of less
  // than half a frame runs none): each frame's fixed steps drain the
  // device's queue, its tween phase completes the timed calls that fall due.
  void Advance(float seconds);
  void Clear() { Calls.clear(); }
  std::size_t Count(const std::string& prefix) const;
  // Ends the world with whatever it still runs (flights, timed calls and the
  // pieces their callbacks hold) and puts an empty one in its place. Those
  // pieces' views hold this log, which owns the world: a battle left with
  // one in the air would otherwise keep itself alive through them.
  void RestartWorld();

private:
  static std::unique_ptr<Engine::World> MakeWorld();
  std::unique_ptr<Engine::World> world_;
  double stepped_ = 0;
};

class FakePieceView final : public IPieceView {
public:
  explicit FakePieceView(std::shared_ptr<ViewLog> log) : log_(std::move(log)) {}

  bool Alive = true;
  Engine::SceneObject* Parent = nullptr;
  Engine::Vector3 Local;
  Engine::Vector3 World;
  DudodPiece* Piece = nullptr;

  bool IsAlive() const override { return Alive; }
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
  Engine::Vector3 GetLocalPosition() const override { return Local; }
  void SetLocalPosition(Engine::Vector3 position) override;
  Engine::Vector3 GetWorldPosition() const override { return World; }
  void SetWorldPosition(Engine::Vector3 position) override;
  void SetUnitScale() override;
  void KillTweens() override;
  void MoveLocal(Engine::Vector3 target, float duration, Engine::Ease ease, float delay,
                 std::function<void()> onComplete) override;
  void MoveLocalX(float x, float duration, Engine::Ease ease, float delay, std::function<void()> onComplete) override;
  void MoveLocalY(float y, float duration, Engine::Ease ease, float delay) override;

private:
  void Log(std::string call);
  void Later(float delay, float duration, std::function<void()> done);
  std::shared_ptr<ViewLog> log_;
};

class FakeBoardView final : public IBoardView, public std::enable_shared_from_this<FakeBoardView> {
public:
  explicit FakeBoardView(std::shared_ptr<ViewLog> log = std::make_shared<ViewLog>()) : Log(std::move(log)) {}

  std::shared_ptr<ViewLog> Log;
  BoardGeometry Geo;
  // Every view made, in order (the board view owns the piece views).
  std::vector<std::shared_ptr<FakePieceView>> Views;
  struct DamageNumber {
    std::int32_t U, V, Amount;
  };
  std::vector<DamageNumber> DamageNumbers;

  std::shared_ptr<DudodPiece> CreatePiece() override;
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override;
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return Geo; }
  // The view of a piece made here.
  static FakePieceView& ViewOf(const DudodPiece& piece);
};

}  // namespace Vavovi::Game::Testing
