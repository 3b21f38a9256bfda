#pragma once
// What the client quest conditions read of the battle: the piece or buff an
// event carries as its value, and the board's statistics of the step that
// has just ended. The board layer builds on the model, so the conditions
// see the board's objects only through these views; the board's pieces and
// buffs implement them, and the board installs its step statistics while a
// battle's board lives.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/foundation/text.h"
#include "model/pets/level_stats.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {

// The dish types of the rule tables, by the same numbers.
enum class QuestDishType : std::int32_t { None = 0, Line = 1, Horizontal = 2, Vertical = 3, Cross = 4, Around = 5 };

// A piece handed as an event's value.
class IQuestEventPiece {
public:
  virtual ~IQuestEventPiece() = default;
  // Of the piece's type: its favourite-food index (below 1: no food that
  // feeds pets), its dish type, whether it is a battle tower.
  virtual std::int32_t FavorateFoodIndex() const = 0;
  virtual QuestDishType InfoDishType() const = 0;
  virtual bool IsBattleTower() const = 0;
  // Of the piece itself: the dish a food was made into (None otherwise).
  virtual QuestDishType CompondDishType() const = 0;
  virtual bool IsRainbow() const = 0;
  virtual bool IsBoss() const = 0;
  virtual bool IsBossOrAnyObstacle() const = 0;
};

// A buff handed as an event's value.
class IQuestEventBuff {
public:
  virtual ~IQuestEventBuff() = default;
  // The buff stands for a pet card that acts as a stick.
  virtual bool HasStickPetItem() const = 0;
};

// The pops of one piece type (or of all foods) in the step: the total and
// one count per PopIntent value.
struct QuestPopRecord {
  std::int32_t TotalPopCount = 0;
  std::array<std::int32_t, 11> PopCounts{};
};

// The statistics of the step that has just ended.
class IQuestStepBoard {
public:
  virtual ~IQuestStepBoard() = default;
  virtual const LevelStats& StatsRound() const = 0;
  // The step's pops of a piece type; null when none of it popped.
  virtual const QuestPopRecord* GetRoundPiecePopRecord(const std::string& pieceKey) const = 0;
  virtual const QuestPopRecord& RoundFoodPopRecord() const = 0;
  // The piece key of a favourite food 1 to 6; null for any other value.
  virtual Vessa::NullableString GetFoodKey(PetFoodType food) const = 0;
};

struct QuestStepBoard {
  // The board in battle (not owned), null outside a battle: the one-step
  // conditions then add nothing. Main thread only.
  static const IQuestStepBoard* Get();
  static void Set(const IQuestStepBoard* board);
};

}  // namespace Vavovi::Model
