#pragma once
// Whether the defence editor's layout differs from the one it was opened
// with.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Vavovi::Game {

using DefenceCell = std::pair<std::int32_t, std::int32_t>;  // (U, V)

// True when the setup requires towers; else when any editable piece stands
// on another cell than the one recorded at the same index. More pieces than
// recorded cells cannot match the recorded layout, so that counts as
// modified instead of reading past the recorded list.
bool DefenseTowersModified(bool requiresTowers, const std::vector<DefenceCell>& pieces,
                           const std::vector<DefenceCell>& recorded);

class DudodBoard;
class DudodPiece;

// DefenseSetupComponent: the defence editor. It lays the defence level out
// again, places the player's stored towers, and lets the player drag the
// editable pieces from cell to cell. The scene hands it the pointer's cell
// (none outside the board) and whether a dialog window is open; the focus
// looks and the tower count shown are hooks.
//
// Threads: main thread only.
class DefenseSetupComponent {
public:
  virtual ~DefenseSetupComponent() = default;

  DudodBoard* _board = nullptr;
  std::vector<DefenceCell> _originPositions;
  std::vector<std::shared_ptr<DudodPiece>> _defensePieceList;
  std::set<const DudodPiece*> _defensePieceHash;
  std::shared_ptr<DudodPiece> _focusingPiece;
  bool _isDirty = false;
  std::int32_t _towerCount = 0;
  bool _lastPosInBoard = false;
  std::int32_t _lastU = -1;
  std::int32_t _lastV = -1;

  // Clears the five layers, fills them from the level's maps (Direction,
  // Down, Main, Up, Area), records the editable cells, places and upgrades
  // the stored towers, and focuses the first editable piece.
  void InitializeDefenseSetup(DudodBoard& board);
  std::vector<std::shared_ptr<DudodPiece>> GetEditablePieces() const { return _defensePieceList; }
  bool GetDefenseTowersModified() const;
  bool IsDirty() const { return _isDirty; }
  std::int32_t TowerCount() const { return _towerCount; }
  void FocusPiece(std::shared_ptr<DudodPiece> piece);
  void UpdatePosition(std::optional<DefenceCell> cell);

  // The primary button went down this frame / is held (also in the frame
  // it went down). Input is ignored while a dialog window is open.
  void PointerDown(std::optional<DefenceCell> cell, bool dialogOpen);
  void PointerMove(std::optional<DefenceCell> cell, bool dialogOpen);
  // The scene object goes: the focus look is taken off.
  void OnDestroy() { FocusPiece(nullptr); }

protected:
  virtual void ShowMoveFocus(DudodPiece&) {}
  virtual void HideFocus(DudodPiece&) {}
  virtual void UpdateTowerText(std::int32_t) {}

private:
  // Row by row from V = 0, column by column: the Main piece then the Down
  // piece of each editable cell.
  std::vector<std::shared_ptr<DudodPiece>> Scan() const;
  bool IsEditable(const DudodPiece* piece) const { return piece && _defensePieceHash.count(piece) != 0; }
};

}  // namespace Vavovi::Game
