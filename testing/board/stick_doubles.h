#pragma once
// A stick view that owns the stick, as the battle view's does, and a food
// behaviour with its over-heat. The view records its calls in order; an
// animated swap or hide waits until the test finishes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_stick.h"
#include "game/board/tile_logic.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

class FakeStickView final : public IStickView {
public:
  FakeStickView(DudodBoard* board, std::shared_ptr<CallLog> log = std::make_shared<CallLog>());
  std::shared_ptr<CallLog> Log;
  DudodBoard* BoardPtr;
  std::shared_ptr<DudodStick> Stick;
  DudodPiece* Focus = nullptr;
  // Callbacks of an animated swap or hide, in call order.
  std::vector<std::function<void()>> Pending;
  void FinishPending();

  DudodBoard* Board() override { return BoardPtr; }
  void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate, std::function<void()> oldGone,
                  std::function<void()> newArrived) override;
  void HideStick(bool animate, std::function<void()> done) override;
  void SetupStickPiece(DudodPiece& piece) override;
  void UnsetStickPiece(DudodPiece& piece) override;
  void UpdatePiecesPosition(bool animate) override;
  DudodPiece* FocusPiece() override { return Focus; }
  void ClearFocusPiece() override;
  void StartMatchPopEffect() override;
  void ShowMatchNotice(DudodPiece& piece, std::int32_t count) override;
  void HideMatchNotice(DudodPiece& piece) override;
  void GravityPop(DudodPiece& piece) override;
  void StopPieceEffects(DudodPiece& piece) override;
};

class FoodStandIn final : public DudodPieceLogic, public IFoodLogic {
public:
  std::int32_t Heat = 0;
  std::int32_t OverHot() const override { return Heat; }
  void SetOverHot(DudodBoard&, std::int32_t value) override { Heat = value; }
};

}  // namespace Vavovi::Game::Testing
