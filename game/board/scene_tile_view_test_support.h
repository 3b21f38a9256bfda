#pragma once
// A tile's view over a real scene object, for board tests that look at
// where a view stands and how it is drawn: it is hung, placed and read as
// the battle's tile view handle does it (a new parent keeps the local
// placement), moves jump to their target at once, and the render orders it
// is given are kept in order. Everything else does nothing.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/board/board_views.h"
#include "game/board/quiet_tile_view_test_support.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::Game::Testing {

class ScenePieceView final : public QuietTileView {
public:
  explicit ScenePieceView(Engine::SceneObject& object) : object_(&object) {}

  std::vector<std::int32_t> RenderOrders;
  // The view's world position when each tweened move began.
  std::vector<Engine::Vector3> MovedFrom;

  bool IsAlive() const override { return true; }
  void SetParent(Engine::SceneObject* parent) override { object_->SetParent(parent, false); }
  Engine::Vector3 GetLocalPosition() const override { return object_->GetTransform().LocalPosition(); }
  void SetLocalPosition(Engine::Vector3 p) override { object_->GetTransform().SetLocalPosition(p); }
  Engine::Vector3 GetWorldPosition() const override { return object_->GetTransform().Position(); }
  void SetWorldPosition(Engine::Vector3 p) override { object_->GetTransform().SetPosition(p); }
  void SetUnitScale() override { object_->GetTransform().SetLocalScale({1, 1, 1}); }
  void MoveLocal(Engine::Vector3 target, float, Engine::Ease, float, std::function<void()> done) override {
    MovedFrom.push_back(GetWorldPosition());
    SetLocalPosition(target);
    if (done) done();
  }
  void MoveLocalX(float x, float, Engine::Ease, float, std::function<void()> done) override {
    MovedFrom.push_back(GetWorldPosition());
    Engine::Vector3 p = GetLocalPosition();
    p.x = x;
    SetLocalPosition(p);
    if (done) done();
  }
  void MoveLocalY(float y, float, Engine::Ease, float) override {
    Engine::Vector3 p = GetLocalPosition();
    p.y = y;
    SetLocalPosition(p);
  }
  Engine::SceneObject* ViewObject() const override { return object_; }
  void SetRenderOrder(std::int32_t order) override { RenderOrders.push_back(order); }

private:
  Engine::SceneObject* object_;
};

// A position's bits, to compare positions exactly.
inline std::array<std::uint32_t, 3> Bits(Engine::Vector3 p) {
  return {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z)};
}

}  // namespace Vavovi::Game::Testing
