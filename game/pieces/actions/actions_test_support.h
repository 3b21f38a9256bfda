#pragma once
// The placement tests' fixture: the pieces fixture with the factories set
// on the board, a recording battle view for anchors and projectiles, and
// fixed frames of the headless world the board view's doubles run in.
#include <memory>
#include <string>
#include <vector>

#include "game/pieces/actions/action_factories.h"
#include "game/pieces/tiles_test_support.h"
#include "platform/engine/world.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

class RecordingActionView final : public PieceActions::IPieceActionView {
public:
  std::vector<std::string> Calls;
  std::vector<std::shared_ptr<RecordingEffect>> Projectiles;
  // The effect service has nothing to play: every projectile is none.
  bool AnswersNone = false;
  Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, Model::PlayerSides) override {
    return {static_cast<float>(origin), -1, 0};
  }
  void SetRenderOrderFlying(DudodPiece& piece) override { Calls.push_back("Flying(" + piece.TypeId() + ")"); }
  void SetRenderOrderNormal(DudodPiece& piece) override { Calls.push_back("Normal(" + piece.TypeId() + ")"); }
  std::shared_ptr<IFlyingEffect> StartAsProjectile(std::string_view key) override {
    if (AnswersNone) return nullptr;
    auto effect = std::make_shared<RecordingEffect>(std::string(key));
    Projectiles.push_back(effect);
    return effect;
  }
};

class ActionsTest : public PiecesTest {
protected:
  void SetUp() override {
    PiecesTest::SetUp();
    log = std::make_shared<CallLog>();
    board->Effects = std::make_shared<FakeEffects>(log);
    actionView = std::make_shared<RecordingActionView>();
    auto actions = std::make_shared<BoardPieceActions>();
    actions->View = actionView;
    board->PieceActions = actions;
  }
  // The newest headless world: the one the board view's doubles made last.
  Engine::World& World() { return *Engine::World::Current(); }
  // One frame of `unscaled` seconds; `frame` is its number while it runs.
  std::int32_t Step(float unscaled) {
    ++frame;
    World().Step(unscaled);
    return frame;
  }
  void StepFrames(std::int32_t frames, float unscaled) {
    for (std::int32_t i = 0; i < frames; ++i) Step(unscaled);
  }
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }

  std::shared_ptr<CallLog> log;
  std::shared_ptr<RecordingActionView> actionView;
  std::int32_t frame = 0;
};

}  // namespace Vavovi::Game::Testing
