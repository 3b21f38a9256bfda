#pragma once
// Stick hints: food hints plan a short sequence of taps that lets runs of
// equal food pop on the stick; touch hints name the cells where a stick run
// would hit a piece that reacts to the stick. Hints never change the board
// by themselves: they read the board and the stick, and shuffle with the
// engine's effect random. A tap on the hint indicator plays the best food
// hint's cells, so their order is part of what a run of recorded taps
// replays: it comes from the effect random, which a run seeds, never from
// the machine's entropy.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/stick_automation.h"
#include "model/pets/board_enums.h"
#include "platform/engine/random.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

// The pet lists and views the hints read and show through.
class IStickHintHost {
public:
  virtual ~IStickHintHost() = default;
  // Pets of `side` whose energy food is `food`.
  virtual std::int32_t GetEnergyMatchedPetCount(Model::PlayerSides side, const Infos::PieceInfo& food) const = 0;
  virtual bool HasClickInteractionPiece(std::int32_t u, std::int32_t v) const = 0;
  virtual bool IsSkillPanelOpen() const = 0;
  // The board view's centre of a cell.
  virtual std::array<float, 2> GetPiecePositionCenter(std::int32_t u, std::int32_t v) const = 0;
  virtual void ShowFocusShort(DudodPiece& piece, float delay) = 0;
  virtual void ShowStickHintIndicator(float x, float y) = 0;
};

class StickFoodHint {
public:
  static constexpr float ScoreRate_Relieve = 5.0f;
  static constexpr float ScoreRate_Redundent = -5.0f;
  static constexpr float ScoreRate_Match6 = 20.0f;
  static constexpr float ScoreRate_Match5 = 10.0f;
  static constexpr float ScoreRate_Match4 = 7.0f;
  static constexpr float ScoreRate_Match3 = 5.0f;
  static constexpr float ScoreRate_MultipleMatch = 2.0f;
  static constexpr float ScoreRate_EnergyForMe = 2.0f;
  static constexpr float ScoreRate_EnergyForDefender = 1.0f;

  std::vector<std::string> MockStickPieces;
  std::vector<HintPosition> Positions;
  std::vector<std::string> MatchedKeys;
  std::int32_t StickSize = 0;
  std::int32_t OriginPieceCount = 0;
  std::int32_t RelievePieceCount = 0;
  std::int32_t PopCount = 0;
  std::int32_t RedundantCount = 0;
  std::int32_t MaxMatchCount = 0;
  std::int32_t EnergyForMe = 0;
  std::int32_t EnergyForDefender = 0;
  std::int32_t PieceSkip = 0;
  float Score = 0;

  std::int32_t Count() const { return static_cast<std::int32_t>(MockStickPieces.size()); }
  std::int32_t RestCount() const { return StickSize - Count(); }
  bool IsFull() const { return Count() >= StickSize; }
  // Entries after the first PieceSkip equal to `key` or the rainbow, in a row.
  std::int32_t GetPieceCountInARowFromTop(const std::string& key) const;
  // The first entry after PieceSkip; none when there is none.
  std::optional<std::string> GetPieceTypeIdFromTop() const;
  void CalculateScoreAndShrink();
  // The average of the cells' centres; none for a hint without positions.
  std::optional<std::array<float, 2>> GetQtePosition(const IStickHintHost& host) const;
};

class StickTouchHint {
public:
  static constexpr float ScoreRate_Tower = 5.0f;
  static constexpr float ScoreRate_TowerLastStack = 7.0f;
  static constexpr float ScoreRate_Boss = 4.0f;
  static constexpr float ScoreRate_Landscape = 3.0f;
  static constexpr float ScoreRate_Lock = 2.0f;
  static constexpr float ScoreRate_Obstacle = 1.0f;
  static constexpr float ScoreRate_Other = 0.6f;
  static constexpr float ScoreRate_V = 0.5f;
  static constexpr float ScoreRate_Redundent = -5.0f;

  std::shared_ptr<const Infos::PieceInfo> Info;
  Int2 Position;
  std::int32_t Redundent = 0;
  float Score = 0;
  void CalculateScore();
};

struct TouchableResult {
  DudodPiece* Piece = nullptr;
  std::int32_t Redundent = 0;
};

class StickHintCollection {
public:
  // A null board: ArgumentNullException "board"; a board without a playing
  // level: ArgumentException. A null host shows and counts nothing. The
  // shuffles draw from `random`, the world's effect random in a scene
  // (it must outlive the collection); without one, from a generator of the
  // collection's own with a fixed seed, so a run is still repeatable.
  StickHintCollection(DudodBoard* board, IStickHintHost* host, Engine::EffectRandom* random = nullptr);
  // Not copied: a copy would draw from the original's own generator.
  StickHintCollection(const StickHintCollection&) = delete;
  StickHintCollection& operator=(const StickHintCollection&) = delete;

  std::vector<StickFoodHint> FoodHints;
  std::vector<StickTouchHint> TouchHints;

  void CalculateFood(bool powerPiece);
  void CalculateTouch(std::int32_t redundent);
  void Clear();
  const StickFoodHint* GetBestFoodHint() const { return FoodHints.empty() ? nullptr : &FoodHints.front(); }
  const StickTouchHint* GetBestTouchHint() const { return TouchHints.empty() ? nullptr : &TouchHints.front(); }
  bool ShowHints(bool showQte);
  // The column walk of a touch, bottom first (all of it: the caller stops).
  std::vector<TouchableResult> GetTouchablePiece(std::int32_t u, std::int32_t redundent) const;
  const std::vector<std::shared_ptr<const Infos::PieceInfo>>& FoodTypes() const { return foodTypes_; }

  // The steps, open for tests.
  const std::string* GetTypeIdForStick(std::int32_t u, std::int32_t v) const;
  const std::string* GetUnblockedButtomId(std::int32_t u, std::int32_t& v) const;
  bool CalculateStickOneStep(StickFoodHint& hint, const Infos::PieceInfo& foodType, bool powerPiece);
  void CalculateStickEntry(StickFoodHint& hint, const Infos::PieceInfo& foodType, bool powerPiece);
  void MarkPosition(std::int32_t u, std::int32_t v, bool value);
  bool GetIsMarked(std::int32_t u, std::int32_t v) const;
  void ClearMask();

private:
  std::vector<std::string> StickKeys() const;
  std::int32_t EnergyPets(Model::PlayerSides side, const Infos::PieceInfo& food) const;

  DudodBoard* board_;
  IStickHintHost* host_;
  std::array<std::array<bool, 8>, 8> mask_{};
  // Every position in turn swaps with one drawn from the whole list, as
  // the board's own shuffle walks.
  template <class List>
  void Shuffle(List& list);

  Engine::EffectRandom ownRandom_;
  Engine::EffectRandom* random_;
  std::vector<std::shared_ptr<const Infos::PieceInfo>> foodTypes_;
  std::vector<std::shared_ptr<const Infos::PieceInfo>> foodTypesTemp_;
};

}  // namespace Vavovi::Game
