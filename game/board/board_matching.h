#pragma once
// What the board calls of the matching, which lives above it (game/pieces):
// a match collection computed over one layer, made by the factory that
// game/pieces registers (PieceMatchCollection::RegisterWithBoard). Without a
// registered factory a layer finds no match, so fills keep what they drew.
//
// Also the rules of limited pieces and of collecting at the bottom that the
// refill asks for; they come with the area and click rules. Without them a
// refill makes no limited piece and a piece leaving at the bottom is
// destroyed with its pop.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/foundation/text.h"
#include "game/board/board_fwd.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

enum class MatchDirection : std::int32_t { Horizontal = 0, Vertical = 1, Square = 2 };

class IPieceMatchCollection {
public:
  virtual ~IPieceMatchCollection() = default;
  // Finds every run of the layer, replacing the previous result.
  virtual void Calculate(BoardLayer& layer) = 0;
  virtual std::int32_t MatchCount() const = 0;
  // The pop cursor has runs left.
  virtual bool HasPop() const = 0;
  virtual bool Contains(const DudodPiece& piece) const = 0;
  // Replaces every piece of every run still on the board by a new random
  // piece of the Default library, in run order.
  virtual void DestroyAndReGen(DudodBoard& board, bool mustNormal) = 0;
  // Pops the run at the cursor with everything crossing it; false when the
  // cursor is past the end. `typeId` receives the run's type (null for a
  // run of rainbows).
  virtual bool PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) = 0;
  virtual std::int32_t MultipleSiblingPop() const = 0;
  virtual void SetMultipleSiblingPop(std::int32_t value) = 0;
};

class BoardMatching {
public:
  using Factory = std::function<std::unique_ptr<IPieceMatchCollection>()>;
  // Main thread only; a second registration replaces the first.
  static void Register(Factory factory) { Slot() = std::move(factory); }
  static void Clear() { Slot() = nullptr; }
  // Null when nothing is registered.
  static std::unique_ptr<IPieceMatchCollection> Create() { return Slot() ? Slot()() : nullptr; }

private:
  static Factory& Slot() {
    static Factory factory;
    return factory;
  }
};

class IBoardFillRules {
public:
  virtual ~IBoardFillRules() = default;
  // The limited piece a spawn from `library` makes instead of a random one,
  // or null.
  virtual std::shared_ptr<const Infos::PieceInfo> RequestLimitedPiece(DudodBoard& board,
                                                                     Infos::SpawnLibraryType library) = 0;
  // A piece whose kind collects at the bottom leaves the board for the goal.
  virtual bool CollectPiece(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece) = 0;
};

}  // namespace Vavovi::Game
