#pragma once
// A board view whose flights wait for the test's frames: each flight lands
// on the first Step whose summed delta reaches its duration, in the order
// the flights started. Pieces and their views are the board doubles'.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_views.h"
#include "testing/board/board_doubles.h"

namespace Vavovi::Game::Testing {

class RecordingEffect final : public IFlyingEffect {
public:
  explicit RecordingEffect(std::string name) : Name(std::move(name)) {}
  std::string Name;
  std::vector<std::string> Messages;
  float DestroyedAfter = -1;
  void SendMessage(std::string_view name) override { Messages.emplace_back(name); }
  void DestroyAfter(float seconds) override { DestroyedAfter = seconds; }
};

class FlightBoardView final : public IBoardView {
public:
  FlightBoardView() : inner_(std::make_shared<FakeBoardView>()) {}
  FakeBoardView& Inner() { return *inner_; }

  struct Flight {
    std::string Description;
    float Duration;
    float Elapsed = 0;
    std::function<void()> Landed;
  };
  std::vector<Flight> Pending;
  std::vector<std::string> Started;
  // The path of every flight to a cell, in the order they started.
  std::vector<CellFlightPath> CellPaths;
  // Each flight to a piece's bend, in the order they were started.
  std::vector<float> PieceCurvePowers;
  std::vector<std::shared_ptr<RecordingEffect>> Effects;

  // Advances every pending flight by `delta` and lands the ones that arrive.
  void Step(float delta);
  void StepFrames(std::int32_t frames, float delta) {
    for (std::int32_t i = 0; i < frames; ++i) Step(delta);
  }

  std::shared_ptr<DudodPiece> CreatePiece() override { return inner_->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override {
    inner_->CreateReduceHpPop(u, v, amount);
  }
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return inner_->Geometry(); }

  std::shared_ptr<IFlyingEffect> CreateProjectileAtOriginPosition(std::string_view effectKey, std::int32_t origin,
                                                                  std::int32_t side) override;
  std::shared_ptr<IFlyingEffect> CreateImageEffectAtOriginPosition(std::int32_t origin, std::int32_t side,
                                                                   std::int32_t sortingOrder) override;
  void CurveMoveToUV(const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u, std::int32_t v, float duration,
                     FlightLanding landed, CellFlightPath path = {}) override;
  void CurveMoveToPiece(const std::shared_ptr<IFlyingEffect>& effect, const std::shared_ptr<DudodPiece>& piece,
                        float duration, FlightLanding landed,
                        float curvePower = CellFlightPath{}.CurvePower) override;

private:
  std::shared_ptr<FakeBoardView> inner_;
};

}  // namespace Vavovi::Game::Testing
