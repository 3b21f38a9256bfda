#pragma once
// The arrows of the Direction layer collected into ordered lists of cells:
// chains, which the direction views walk, and sliders, conveyor lines the
// Main pieces move along one cell at a time, new pieces entering at the
// head (the first cell; the tail is the last).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/dudod_tile.h"

namespace Vavovi::Game {

class DirectionList {
public:
  void AppendPosition(std::int32_t u, std::int32_t v) { positions_.push_back({u, v}); }
  void PreppendPosition(std::int32_t u, std::int32_t v) { positions_.insert(positions_.begin(), Int2{u, v}); }
  std::int32_t Count() const { return static_cast<std::int32_t>(positions_.size()); }
  // Out of range: ArgumentOutOfRangeException.
  Int2 operator[](std::int32_t index) const { return GetPosition(index); }
  Int2 GetPosition(std::int32_t index) const;
  const std::vector<Int2>& GetPositions() const { return positions_; }
  std::vector<Int2>& GetPositions() { return positions_; }
  std::optional<Int2> GetItemSafe(std::int32_t i) const;
  // "(u,v)" of every cell, joined with ",".
  std::string ToString() const;

private:
  std::vector<Int2> positions_;
};

class DirectionGroup {
public:
  // Collects the chains, then the sliders, rows from the top and cells from
  // the left; marks each piece an arrow feeds with its SourceDirection.
  void Collect(const BoardLayer& layer);
  const std::vector<DirectionList>& GetChains() const { return chains_; }
  std::int32_t ChainCount() const { return static_cast<std::int32_t>(chains_.size()); }
  // Out of range: ArgumentOutOfRangeException.
  const DirectionList& GetChain(std::int32_t index) const;
  const std::vector<DirectionList>& GetSliders() const { return sliders_; }
  // Empties the lists; the marks stay until the next Collect.
  void Clear();
  // A slider cell whose Main cell is empty.
  bool NeedFill(const DudodBoard& board) const;
  // Each slider walked from its tail: gaps close and one piece enters at a
  // free head. True when nothing moved.
  bool DoSlide(DudodBoard& board);

private:
  void CollectChain(const BoardLayer& layer);
  void CollectSlider(const BoardLayer& layer);
  static void MarkSourceDirection(const BoardLayer& layer, std::int32_t u, std::int32_t v,
                                  Infos::DirectionType dir);
  bool Marked(Int2 cell) const;
  void Mark(Int2 cell);
  // The arrow of `special` kind with a direction at a free cell of the
  // layer, or null.
  DudodPiece* FreeArrow(const BoardLayer& layer, Int2 cell, Infos::SpecialPieceType special) const;

  std::vector<DirectionList> chains_;
  std::vector<DirectionList> sliders_;
  std::int32_t marksWidth_ = 0;
  std::int32_t marksHeight_ = 0;
  std::vector<bool> marks_;
};

}  // namespace Vavovi::Game
