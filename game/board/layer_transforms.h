#pragma once
// What the layer transforms add beside BoardLayer: the borders of an area
// (read lazily from the layer), the cell targets of the board rotations,
// and the view effects the transforms show.
#include <cstdint>
#include <iterator>
#include <utility>
#include <string>

#include "game/board/board_records.h"
#include "game/board/dudod_tile.h"
#include "game/board/pop_modes.h"
#include "game/rules/rule_enums.h"

namespace Vavovi::Game {

class BoardLayer;

// One side of one cell.
struct BorderInfo {
  std::int32_t U = 0;
  std::int32_t V = 0;
  Infos::DirectionType Direction = Infos::DirectionType::None;
  friend bool operator==(const BorderInfo&, const BorderInfo&) = default;
};

// The cell offset of a direction: up is toward row 0; None stays.
Int2 DirectionOffset(Infos::DirectionType direction);
// Up and down, left and right swap; None has no opposite and stays None.
Infos::DirectionType OppositeDirection(Infos::DirectionType direction);

// Where a rotation sends the piece at (u, v), before the wrap at the
// edges. The rings and quadrants are those of the 8 x 8 board whatever
// the layer's size; None and unknown modes leave the cell.
Int2 RotationTarget(Infos::RotationModes mode, std::int32_t u, std::int32_t v, std::int32_t sizeU,
                    std::int32_t sizeV);

// The borders of the cells of one kind: rows from the top, columns from the
// left, and per cell the sides whose neighbour is of another kind (an empty
// or outside neighbour counts as another), left, right, up, down. Each walk
// reads the layer as it is while it walks; the layer must outlive it.
class BorderSequence {
public:
  class iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = BorderInfo;
    using difference_type = std::ptrdiff_t;
    using pointer = const BorderInfo*;
    using reference = const BorderInfo&;

    iterator() = default;
    const BorderInfo& operator*() const { return current_; }
    const BorderInfo* operator->() const { return &current_; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      Advance();
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) {
      return a.done_ == b.done_ && (a.done_ || a.index_ == b.index_);
    }

  private:
    friend class BorderSequence;
    iterator(const BorderSequence* owner, bool done) : owner_(owner), done_(done) {}
    void Advance();
    const BorderSequence* owner_ = nullptr;
    // Cell (row-major) times four sides; the next side to test.
    std::int32_t index_ = -1;
    bool done_ = true;
    BorderInfo current_;
  };

  BorderSequence(const BoardLayer& layer, std::string typeId) : layer_(&layer), typeId_(std::move(typeId)) {}
  iterator begin() const {
    iterator it(this, false);
    it.Advance();
    return it;
  }
  iterator end() const { return iterator(this, true); }

private:
  const BoardLayer* layer_;
  std::string typeId_;
};

// The view effects of the transforms; unset on the board, the model works
// alone and a piece the move removes is destroyed at once.
class ILayerTransformEffects {
public:
  virtual ~ILayerTransformEffects() = default;
  // The pop-in-scale of a piece already taken off its layer; with
  // `doDestroy` the effect destroys the piece when it ends.
  virtual void ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) = 0;
  // The refusal shake of a piece that will not pop.
  virtual void WrongEffect(DudodPiece& piece, float duration, float strength) = 0;
};

}  // namespace Vavovi::Game
