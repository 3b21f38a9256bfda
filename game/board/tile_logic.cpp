/*
 * Keeps one process-wide slot per behaviour kind and builds behaviours from it. Register fills a
 * slot, Create calls what it holds and hands the caller ownership, and both ignore kinds outside
 * the enum.
 */
#include "game/board/tile_logic.h"

#include <array>

namespace Vavovi::Game {
namespace {

// Built on the first call, so a registration made during static initialisation still finds it
// constructed.
std::array<PieceLogicFactories::Factory, static_cast<std::size_t>(PieceLogicKind::Count)>& Table() {
  static std::array<PieceLogicFactories::Factory, static_cast<std::size_t>(PieceLogicKind::Count)> table;
  return table;
}

// Count is 30, so 0 to 29 pass, while a cast -1 or 30 is refused before it can index an array.
bool Valid(PieceLogicKind kind) {
  return static_cast<std::int32_t>(kind) >= 0 && kind < PieceLogicKind::Count;
}

}  // namespace

const char* PieceLogicKindName(PieceLogicKind kind) {
  static constexpr const char* names[] = {
      "PutInStick", "Food", "SelfFloating", "Spawn", "Swap", "Deliver", "PopByHeat", "Spring", "RandomFan",
      "Clone", "FoodFreeze", "Plant", "EmptyDish", "Rainbow", "Stake", "Bubble", "Water", "BombBubble",
      "StoneHot", "FloatButton", "PlaceButton", "DeliverButton", "Direction", "RotationButton", "SmallButton",
      "BossTianGou", "Crystal", "Seedling", "LightTower", "StepLife",
  };
  // Checks the length only: two swapped names would still compile, so keep the enum's order.
  static_assert(std::size(names) == static_cast<std::size_t>(PieceLogicKind::Count));
  return Valid(kind) ? names[static_cast<std::size_t>(kind)] : "";
}

void PieceLogicFactories::Register(PieceLogicKind kind, Factory factory) {
  if (Valid(kind)) Table()[static_cast<std::size_t>(kind)] = std::move(factory);
}

void PieceLogicFactories::Clear() {
  for (auto& f : Table()) f = nullptr;
}

std::unique_ptr<DudodPieceLogic> PieceLogicFactories::Create(PieceLogicKind kind) {
  if (!Valid(kind)) return nullptr;
  const auto& f = Table()[static_cast<std::size_t>(kind)];
  // Calling an empty std::function would throw, hence the test.
  return f ? f() : nullptr;
}

}  // namespace Vavovi::Game
