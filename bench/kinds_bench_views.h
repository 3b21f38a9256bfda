#pragma once
// Piece and board views for the skill benches that keep nothing but what
// the board reads back (positions) and call back through the same headless
// world as the test doubles, so a cast costs what it costs beside the
// battle view, not the doubles' text log.
#include <functional>
#include <memory>

#include "game/board/board_views.h"
#include "game/board/dudod_tile.h"
#include "game/board/quiet_tile_view_test_support.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "testing/board/board_doubles.h"

namespace Bench {

class QuietPieceView final : public Vavovi::Game::Testing::QuietTileView {
public:
  explicit QuietPieceView(Vavovi::Game::Testing::ViewLog& log) : log_(log) {}

  bool IsAlive() const override { return alive_; }
  void Destroy() override { alive_ = false; }
  void SetParent(Engine::SceneObject*) override {}
  Engine::Vector3 GetLocalPosition() const override { return local_; }
  void SetLocalPosition(Engine::Vector3 position) override { local_ = position; }
  Engine::Vector3 GetWorldPosition() const override { return world_; }
  void SetWorldPosition(Engine::Vector3 position) override { world_ = position; }
  void MoveLocal(Engine::Vector3 target, float duration, Engine::Ease, float delay,
                 std::function<void()> onComplete) override {
    local_ = target;
    Later(delay + duration, std::move(onComplete));
  }
  void MoveLocalX(float x, float duration, Engine::Ease, float delay, std::function<void()> onComplete) override {
    local_.x = x;
    Later(delay + duration, std::move(onComplete));
  }
  void MoveLocalY(float y, float, Engine::Ease, float) override { local_.y = y; }

private:
  void Later(float seconds, std::function<void()> done) {
    if (done) Engine::Tweens::DelayedCall(log_.World(), seconds, std::move(done));
  }
  Vavovi::Game::Testing::ViewLog& log_;
  bool alive_ = true;
  Engine::Vector3 local_, world_;
};

// The board view: pieces with quiet views, held by their pieces alone.
class QuietBoardView final : public Vavovi::Game::IBoardView {
public:
  std::shared_ptr<Vavovi::Game::Testing::ViewLog> Log = std::make_shared<Vavovi::Game::Testing::ViewLog>();
  Vavovi::Game::BoardGeometry Geo;

  std::shared_ptr<Vavovi::Game::DudodPiece> CreatePiece() override {
    return std::make_shared<Vavovi::Game::DudodPiece>(std::make_shared<QuietPieceView>(*Log));
  }
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  Vavovi::Game::BoardGeometry Geometry() const override { return Geo; }
};

}  // namespace Bench
