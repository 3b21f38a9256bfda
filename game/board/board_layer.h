#pragma once
// One 8 x 8 grid of the board: its pieces, the cell geometry, placement with
// the move of the views, whole-layer walks, per-cell queries and finders.
// Main thread only; the scratch lists make it non-re-entrant, and the
// guarded operations refuse re-entry with InvalidOperationException.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_matching.h"
#include "game/board/dudod_tile.h"
#include "game/board/layer_transforms.h"
#include "game/rules/rule_enums.h"
#include "platform/engine/ease.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;
using PiecePredicate = std::function<bool(const DudodPiece&)>;
using CellPredicate = std::function<bool(Int2)>;

class BoardLayer {
public:
  BoardLayer(DudodBoard& board, Infos::LayerId id, std::int32_t sizeU, std::int32_t sizeV, std::int32_t sizeVAll,
             Engine::SceneObject* space);

  float CellWidth = 1;
  float CellHeight = 1;
  float CellDepth = 0.3f;
  float OffsetX = 0;
  float OffsetY = 0;
  float PieceZ = -10;
  float MoveDownDuration = 0.5f;
  Infos::BoardFillOption FillOption = Infos::BoardFillOption::PushDown;

  Infos::LayerId Id() const { return id_; }
  std::int32_t SizeU() const { return sizeU_; }
  std::int32_t SizeV() const { return sizeV_; }
  std::int32_t SizeVAll() const { return sizeVAll_; }

  // Geometry.
  float GetX(std::int32_t u) const { return CellWidth * static_cast<float>(u); }
  float GetY(std::int32_t v) const { return -CellHeight * static_cast<float>(v); }
  float GetPieceZ(std::int32_t v) const { return PieceZ - CellDepth * static_cast<float>(v); }
  Engine::Vector3 GetPiecePosition(std::int32_t u, std::int32_t v) const { return {GetX(u), GetY(v), GetPieceZ(v)}; }
  float GetMidX(std::int32_t u) const { return (static_cast<float>(u) + 0.5f) * CellWidth; }
  float GetMidY(std::int32_t v) const { return (-static_cast<float>(v) - 0.5f) * CellHeight; }
  std::int32_t GetU(float x) const;
  std::int32_t GetV(float y) const;
  float GetSnapX(float x) const { return CellWidth * static_cast<float>(GetU(x)); }
  float GetSnapY(float y) const { return -CellHeight * static_cast<float>(GetV(y)); }
  bool IsInBoardU(std::int32_t u) const { return u >= 0 && u < sizeU_; }
  bool IsInBoardV(std::int32_t v) const { return v >= 0 && v < sizeV_; }
  bool IsInBoardUV(std::int32_t u, std::int32_t v) const { return IsInBoardU(u) && IsInBoardV(v); }
  bool IsInBoardX(float x) const { return IsInBoardU(GetU(x)); }
  bool IsInBoardY(float y) const { return IsInBoardV(GetV(y)); }
  bool IsInBoardXY(float x, float y) const { return IsInBoardX(x) && IsInBoardY(y); }

  // Pieces in cells. GetPiece never throws: outside the storage is empty.
  DudodPiece* GetPiece(std::int32_t u, std::int32_t v) const {
    return IsInStorage(u, v) ? pieceMap_[static_cast<std::size_t>(u * sizeVAll_ + v)].get() : nullptr;
  }
  PiecePtr GetPieceShared(std::int32_t u, std::int32_t v) const;
  PiecePtr PickPiece(std::int32_t u, std::int32_t v);
  void SetPiece(std::int32_t u, std::int32_t v, PiecePtr piece, bool tween, Engine::Ease ease, float duration,
                float delay, bool curved, std::function<void()> onComplete);
  void SwapPiece(std::int32_t uFrom, std::int32_t vFrom, std::int32_t uTo, std::int32_t vTo, Engine::Ease ease,
                 float duration);
  void SetParent(DudodPiece& piece);
  void DestroyPiece(std::int32_t u, std::int32_t v);
  PiecePtr CreatePiece(std::int32_t u, std::int32_t v, std::string_view typeId, bool tween);
  PiecePtr CreateRandomPiece(std::int32_t u, std::int32_t v, bool tween, bool mustFood,
                             Infos::SpawnLibraryType type, std::string_view except);
  void Clear();
  // Layer transforms.
  // One conveyor step of the direction chains; a piece pushed off the board
  // goes to `outOfBoundAction`.
  void DoDirectionMove(bool autoFill, const std::function<void(DudodPiece&)>& outOfBoundAction);
  void DoRotation(Infos::RotationModes rotation);
  // The snapshot the transforms move from, of the cells in play.
  void CreateMapCache();
  void ClearMapCache();
  // Moves a piece to a cell, the target wrapped around the edges; the
  // target's occupant leaves the map without being destroyed (in a
  // transform it moves on its own turn). A duration of 0 is the default.
  void UnsafeMovePiece(const PiecePtr& piece, std::int32_t u, std::int32_t v, Engine::Ease ease, float duration);
  // The single-piece moves of the rotation modes (in-out-quad over 1 s).
  void RotationClockwise(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationCounterClockwise(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationClockwise4x4(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationCounterClockwise4x4(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationClockwise13CounterClockwise24(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationClockwise24CounterClockwise13(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationUpDown(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  void RotationUpDown4(std::int32_t u, std::int32_t v, const PiecePtr& piece);
  // Shuffles the foods and energy pieces until no match is left (at most
  // ten passes). Uses the scratch lists: InvalidOperationException when
  // they are in use.
  void Shuffle(Engine::Ease ease, float duration, float delay, bool curved);
  BorderSequence FindBorders(std::string typeId) const { return BorderSequence(*this, std::move(typeId)); }
  // Pops this layer's piece of a cell; a rainbow is queued instead.
  PopState PopPiece(std::int32_t u, std::int32_t v, Model::PopIntent intent, PopSiblingMode popNeignbor);
  // The magic items' pops; true when something was popped.
  bool MagicItemPopPiece(std::int32_t u, std::int32_t v);
  bool MagicItemPopRow(std::int32_t v);
  bool MagicItemPopColumn(std::int32_t u);
  bool MagicItemPopCross(std::int32_t u, std::int32_t v);
  bool MagicItemPopKind(std::int32_t u, std::int32_t v);
  // Pops the pieces of this layer that go when the Main cell above is empty.
  void ClearEmptyPositionFromMainLayer();
  void ClearByTypeId(std::string_view typeId);
  // Collects the pieces column by column, then runs the action on each; a
  // piece destroyed by the action is still visited (popped, off the board).
  void DoPiecesAction(const std::function<void(DudodPiece&)>& action);

  // View effects.
  void ScaleToZero(float duration);
  void DelayEnterEffect(float delay, const PiecePredicate& condition);
  void SetPiecePushForce(std::int32_t u, std::int32_t v, float offsetX, float offsetY, float duration);
  void SetPiecePushForceSibling4(std::int32_t u, std::int32_t v, float offset, float duration);
  void FakePieceMove(DudodPiece& piece, float x, float y);

  // Per-cell queries.
  const std::string* GetPieceTypeId(std::int32_t u, std::int32_t v) const;
  const std::string* GetPieceKey(std::int32_t u, std::int32_t v) const { return GetPieceTypeId(u, v); }
  bool GetBlockPiece(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->BlockPiece();
  }
  bool GetIsOutSide(std::int32_t u, std::int32_t v) const;
  bool GetIsBottom(std::int32_t u, std::int32_t v) const;
  bool GetIsSpawnPoint(std::int32_t u, std::int32_t v) const;
  bool GetIsDirectionChain(std::int32_t u, std::int32_t v) const;
  bool GetIsDirectionSlider(std::int32_t u, std::int32_t v) const;
  bool GetCanPutInStick(std::int32_t u, std::int32_t v) const;
  bool GetCanMove(std::int32_t u, std::int32_t v) const;
  bool GetBlockStickUp(std::int32_t u, std::int32_t v) const;
  bool GetBlockBlast(std::int32_t u, std::int32_t v) const;
  bool GetIsHolding(std::int32_t u, std::int32_t v) const;
  bool GetIsLocked(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->Info().IsLock;
  }
  bool GetIsLockedPoppable(std::int32_t u, std::int32_t v) const;
  bool GetIsLockedDeadly(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->Info().IsLock && !p->Info().CanPop;
  }
  bool GetIsWrapped(std::int32_t u, std::int32_t v) const;
  bool GetIsSleeping(std::int32_t u, std::int32_t v) const;
  bool GetIsInvincible(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->IsInvicible();
  }
  Infos::DishBlockMode GetBlockBlastMode(std::int32_t u, std::int32_t v) const;
  Infos::SpecialPieceType GetSpecialPieceType(std::int32_t u, std::int32_t v) const;
  Infos::SpawnLibraryType GetSpawnLibrary(std::int32_t u, std::int32_t v) const;
  Infos::SpawnLibraryType GetCreationLibrary(std::int32_t u, std::int32_t v) const { return GetSpawnLibrary(u, v); }
  bool GetIsArea(std::int32_t u, std::int32_t v) const;
  bool GetIsDefenseEditArea(std::int32_t u, std::int32_t v) const;
  bool GetIsAreaClosed(std::int32_t u, std::int32_t v) const;
  bool GetIsFood(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->IsFood();
  }
  bool GetIsFood(std::int32_t u, std::int32_t v, bool withDish) const;
  bool GetIsFloating(std::int32_t u, std::int32_t v) const;
  bool GetIsEnergyPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsObstacle(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->IsObstacle();
  }
  bool GetIsAnyObstacle(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->IsBossOrAnyObstacle();
  }
  bool GetIsGarbage(std::int32_t u, std::int32_t v, bool canNotReplace) const;
  bool GetIsBoss(std::int32_t u, std::int32_t v, bool canNotReplace) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->IsBoss() && (!canNotReplace || !p->IsOperating);
  }
  bool GetIsAttackerPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsDefenderPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsAttackerBomb(std::int32_t u, std::int32_t v) const;
  bool GetIsDefenderBomb(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscape(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p && p->Info().IsLandscape;
  }
  bool GetIsBattleTower(std::int32_t u, std::int32_t v) const;
  bool GetCanAttack(std::int32_t u, std::int32_t v) const;
  bool GetCanCounterAttack(std::int32_t u, std::int32_t v) const;
  std::int32_t GetPieceAttackValue(std::int32_t u, std::int32_t v) const;
  bool GetAgainstCloseArea(std::int32_t u, std::int32_t v) const;
  std::int32_t GetTotalStackCount(std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = GetPiece(u, v);
    return p ? p->TotalStackCount() : 0;
  }
  Infos::DirectionType GetPieceDirection(std::int32_t u, std::int32_t v) const;

  // Finders. Column order: u from 0, then v from 0. The sequences are read
  // at once into vectors (the board's callers enumerate at once).
  std::vector<DudodPiece*> FindPieces(const PiecePredicate& condition) const;
  std::vector<PiecePtr> FindPiecesToArray(const PiecePredicate& condition);
  std::vector<Int2> FindPositions(const CellPredicate& condition) const;
  std::vector<Int2> FindPositionsByTypeId(std::string_view typeId);
  std::vector<Int2> FindPositionsByTypeIdExcept(std::string_view typeId);
  std::vector<Int2> FindEmptyPositions();
  std::vector<PiecePtr> FindConnectedPieces(std::int32_t u, std::int32_t v);
  PiecePtr GetRandomPiece(Infos::SpecialPieceType type, std::int32_t tryCount);
  PiecePtr GetRandomPieceTry(const PiecePredicate& condition, std::int32_t tryCount);
  PiecePtr GetRandomPiece(const PiecePredicate& condition);

  // Neighbourhoods and areas.
  bool GetIsBesidePiece(std::int32_t u, std::int32_t v, std::string_view typeId) const;
  bool GetIsNearPiece(std::int32_t u, std::int32_t v, std::string_view typeId) const;
  bool GetIsBesideEmpty(std::int32_t u, std::int32_t v) const;
  std::vector<PiecePtr> GetNeignbors(std::int32_t u, std::int32_t v, const PiecePredicate& condition);
  PiecePtr GetRandomNeignbor(std::int32_t u, std::int32_t v);
  std::vector<Int2> GetEmptyNeignbors(std::int32_t u, std::int32_t v);
  std::optional<Int2> GetRandomEmptyNeignbor(std::int32_t u, std::int32_t v);
  bool GetIsInAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsInOrBesideAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsInOrNearAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsInDefendArea(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideDefendArea(std::int32_t u, std::int32_t v) const;

  // Fills and refills (board_fill.cpp). Map codes list the rows from the
  // top, each from the left; `except` empty excludes nothing.
  void FillMapCode(std::string_view str, bool fillRandom, bool mustNormal, std::string_view except);
  void FillRandom(bool mustFood);
  void FillRandom(std::string_view str, bool mustFood);
  void FillRandomAll(bool mustFood, bool fake);
  void FillAll(const std::shared_ptr<const Infos::PieceInfo>& pieceInfo);
  // Null when no matching is registered (board_matching.h).
  std::unique_ptr<IPieceMatchCollection> CalculateMatches();
  bool NeedFillRow();
  // True when the call moved and created nothing.
  bool FillRow();
  bool FillRow_MoveDown();
  bool FillRow_FillAll();
  bool FillRow_SlideDown(bool straight);
  bool FillRow_Wind();
  void FillOneRow();
  void MoveDown();
  void RemoveButtomPieces();
  void RemoveBottomPiece(const PiecePtr& piece);
  bool CanSlideDown(std::int32_t u, std::int32_t v, bool mustTopPiece = false) const;
  std::int32_t GetBottomEmptyRowCount() const;
  bool IsRowEmpty(std::int32_t v) const;
  std::int32_t GetBottomEmptyCount(std::int32_t u) const;
  std::int32_t GetRowIndexOfEmpty(std::int32_t u, bool exceptHolding) const;
  bool BoardContainsEmpty(bool exceptHolding) const;
  bool SlideSideFlag() const { return slideSideFlag_; }

private:
  // Random fill of the empty, unblocked cells, with the match check; cells
  // whose token is "Void" stay empty when tokens are given.
  void FillRandomCells(const std::vector<std::string_view>* tokens, bool mustFood, bool fake);
  bool IsHeldCell(std::int32_t u, std::int32_t v) const;
  // Alternates the side of diagonal slides; lives as long as the layer.
  bool slideSideFlag_ = false;

private:
  bool IsInStorage(std::int32_t u, std::int32_t v) const {
    return u >= 0 && v >= 0 && u < sizeU_ && v < sizeVAll_;
  }
  // The one writer of the grid: the board's cell facts are aged after it.
  void StoreCell(std::int32_t u, std::int32_t v, PiecePtr piece);
  const PiecePtr& Cell(std::int32_t u, std::int32_t v) const {
    return pieceMap_[static_cast<std::size_t>(u * sizeVAll_ + v)];
  }
  bool TypeIs(std::int32_t u, std::int32_t v, std::string_view typeId) const;
  bool IsAttackAreaCell(std::int32_t u, std::int32_t v) const;
  void FindConnectedPiecesRecursive(std::int32_t u, std::int32_t v, const std::string& typeId);

  DudodBoard* board_;
  Infos::LayerId id_;
  std::int32_t sizeU_;
  std::int32_t sizeV_;
  std::int32_t sizeVAll_;
  Engine::SceneObject* space_;
  std::vector<PiecePtr> pieceMap_;
  std::vector<PiecePtr> caches_;
  // The connected search's visited set, kept as a list in the order the
  // pieces were added (a set keyed by address would make no order).
  std::vector<PiecePtr> hashCaches_;
  std::vector<Int2> int2Caches_;
  // Layer transforms.
  // Null outside DoRotation and DoDirectionMove; laid out as pieceMap_.
  std::vector<PiecePtr> _pieceMapCache;
  const PiecePtr& CacheCell(std::int32_t u, std::int32_t v) const {
    return _pieceMapCache[static_cast<std::size_t>(u * sizeVAll_ + v)];
  }
  void MoveToRotationTarget(Infos::RotationModes mode, std::int32_t u, std::int32_t v, const PiecePtr& piece);
};

}  // namespace Vavovi::Game
