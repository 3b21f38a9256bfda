#pragma once
// Doubles of the area moves, tapped pieces, limited pieces and collecting:
// a host that records what the moves ask of the turn machine, pops, scores,
// stick, goal and views; a matcher of straight runs of three (the board's
// own library sits below the real one); the kinds these tests add to the
// board sample, and a text form of the layers over them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_interactions.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Game::Testing {

// Every call in order as "Name(args)"; the answers are plain fields.
class MoveHostRecorder final : public IBoardMoveHost {
public:
  explicit MoveHostRecorder(DudodBoard& board) : board_(board) {}
  std::vector<std::string> Calls;
  bool Idle = true;
  // Types the goal takes; its callback is kept for the test to call.
  std::vector<std::string> GoalTypes;
  std::function<void()> WinResult;
  std::vector<std::string> StickTypes;
  Model::LevelStats Round;
  Model::LevelStats Level;
  bool HasStats = true;

  bool IsIdle() override { return Idle; }
  void EnterSwapBegin() override;
  void EnterGameResult() override { Calls.push_back("EnterGameResult"); }
  void FinishStep() override { Calls.push_back("FinishStep"); }
  Model::LevelStats* StatsRound() override { return HasStats ? &Round : nullptr; }
  Model::LevelStats* StatsLevel() override { return HasStats ? &Level : nullptr; }
  void PopPiece(const std::shared_ptr<DudodPiece>& piece) override;
  void QueueEnergyPiece(std::int32_t u, std::int32_t v, const Vessa::NullableString& hint) override;
  void HandleMatchPopScore(IPieceMatchCollection&) override { Calls.push_back("HandleMatchPopScore"); }
  void IncreaseCombo() override { Calls.push_back("IncreaseCombo"); }
  void HandleReduceBuffHp(std::string_view ability) override {
    Calls.push_back("HandleReduceBuffHp(" + std::string(ability) + ")");
  }
  bool StickContainsTypeId(const std::string& typeId) override;
  void StickPopBackEffect() override { Calls.push_back("StickPopBackEffect"); }
  void StickPopPieceByTypeId(const std::string& typeId) override {
    Calls.push_back("StickPopPieceByTypeId(" + typeId + ")");
  }
  bool GoalHandleCollect(DudodPiece& piece, std::function<void()> winResult) override;
  void ShowAbilityOrigin(std::string_view ability) override {
    Calls.push_back("ShowAbilityOrigin(" + std::string(ability) + ")");
  }
  void PlayComboSound() override { Calls.push_back("PlayComboSound"); }
  void ShowCombo(std::int32_t count) override { Calls.push_back("ShowCombo(" + std::to_string(count) + ")"); }
  void CancelTutorialHighlight(Infos::LayerId layer) override {
    Calls.push_back("CancelTutorialHighlight(" + std::to_string(static_cast<int>(layer)) + ")");
  }

private:
  DudodBoard& board_;
};

// Straight runs of three or more equal type ids, rows then columns.
class RunMatcher final : public IPieceMatchCollection {
public:
  std::vector<std::vector<std::shared_ptr<DudodPiece>>> Runs;
  std::size_t Cursor = 0;
  std::int32_t SiblingPops = 0;

  void Calculate(BoardLayer& layer) override;
  std::int32_t MatchCount() const override { return static_cast<std::int32_t>(Runs.size()); }
  bool HasPop() const override { return Cursor < Runs.size(); }
  bool Contains(const DudodPiece& piece) const override;
  void DestroyAndReGen(DudodBoard&, bool) override {}
  // Destroys the next run's pieces; a MoveHostRecorder on the board logs
  // the step among its calls.
  bool PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) override;
  std::int32_t MultipleSiblingPop() const override { return SiblingPops; }
  void SetMultipleSiblingPop(std::int32_t value) override { SiblingPops = value; }
};

// One character a cell, '.' empty: a b c d draggable foods, A an undraggable
// food, x a draggable blocking piece, k a button, r a draggable rainbow,
// z a draggable collected gem, * the limited piece; Up: L lock, u button, q stick blocker;
// Down: w blocking piece, p button; Area: S swap, G drag, N line, Y a plain
// area piece.
const std::map<char, std::string>& MovesLegend();
void SetMoveRows(DudodBoard& board, const std::vector<std::string>& rows);
std::vector<std::string> GetMoveRows(const BoardLayer& layer);
void LoadMovesRules(const char* samplePath);

}  // namespace Vavovi::Game::Testing
