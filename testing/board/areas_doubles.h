#pragma once
// A headless double of what the attack areas and the spreading behaviours
// call of the pops, the goal, the blast queue and the battle view. It
// records every call in order ("Name(args)"); a pop or a collection takes
// the piece off the board through DudodBoard::DestroyPiece and answers
// success, so a test sees the board the real pop would leave in the plain
// cases.
#include <functional>
#include <string>
#include <vector>

#include "game/board/board_area_seams.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game::Testing {

class AreasDouble final : public IBoardPieceOps, public IBoardAreaEffects {
public:
  explicit AreasDouble(DudodBoard& board) : board_(board) {}

  std::vector<std::string> Calls;
  std::size_t Count(const std::string& prefix) const;
  // Installs a new double as both seams of the board.
  static std::shared_ptr<AreasDouble> Install(DudodBoard& board);

  PopState PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                    bool queueRainbow, bool makeStack, bool skipDefend) override;
  PopState PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                         PopSiblingMode siblingMode) override;
  bool CollectPiece(const PiecePtr& piece) override;
  void QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                 BlastOptions option, std::int32_t power) override;
  void HandleCloseAreaScore(std::int32_t u, std::int32_t v) override;
  void FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) override;
  void AddRainbowPlacer() override;
  void AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) override;
  void AddTimerPopper(float seconds) override;
  void AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) override;
  // The first `count` cells in column order that meet the condition; no draw.
  std::vector<Int2> FindPositions(std::int32_t count, const CellPredicate& condition) override;

  void FakeMove(DudodPiece& piece, std::int32_t uFrom, std::int32_t vFrom, float duration, Engine::Ease ease) override;
  void ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) override;
  void StartShakeEffect(DudodPiece& piece, float strength, float rotate, float vibrato) override;
  void StopShakeEffect(DudodPiece& piece) override;
  void BossTianGouSkill(DudodPiece& piece) override;
  void ScaleUpDownRepeatedly(DudodPiece& piece, float scale, float duration, float delay) override;
  void ScaleToOrigin(DudodPiece& piece, float duration) override;
  void SetActive(DudodPiece& piece, bool active) override;
  void UpdateMyBorder() override;
  void ClearMyBorder() override;
  void CreateAttackAreaEffect(std::int32_t u, std::int32_t v) override;
  void CreateDefendAreaEffect(std::int32_t u, std::int32_t v) override;
  // Recorded; the callbacks wait in Indications until a test runs them.
  void ShowCloseAreaIndication(std::int32_t u, std::int32_t v, float delay,
                               std::function<void()> onFinished) override;
  std::vector<std::function<void()>> Indications;
  void DoControllerEvent(std::string_view eventName) override;

private:
  void Log(std::string call) { Calls.push_back(std::move(call)); }
  DudodBoard& board_;
};

}  // namespace Vavovi::Game::Testing
