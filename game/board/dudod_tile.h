#pragma once
// One piece of the board: its rule row, its place, its wrap, dish, hit
// points and flags, and its behaviours. Every rule property is read from
// the row and the wrap on each call; nothing is cached.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/cell_fact_home.h"
#include "game/board/tile_logic.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

// A board cell: x is the column (U), y the row (V).
struct Int2 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  static const Int2 Zero;
  friend bool operator==(Int2, Int2) = default;
  // A new cell; the sum wraps as the board's 32-bit cells do.
  Int2 Add(Int2 other) const {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(other.x)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(other.y))};
  }
  std::int32_t GetHashCode() const { return x ^ y; }
  // "(u,v)".
  std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};
inline const Int2 Int2::Zero{};

class DudodPiece : public std::enable_shared_from_this<DudodPiece> {
public:
  using LayerId = Infos::LayerId;
  using PieceWrapType = Infos::PieceWrapType;
  using DishTypes = Infos::DishTypes;

  // A null view, or one whose scene object is gone: ArgumentNullException.
  explicit DudodPiece(std::shared_ptr<IPieceView> pieceComp);
  ~DudodPiece();
  DudodPiece(const DudodPiece&) = delete;
  DudodPiece& operator=(const DudodPiece&) = delete;

  // Once per piece: NullReferenceException when the view is gone,
  // ArgumentNullException for a null row, InvalidOperationException the
  // second time.
  void InitializePieceInfo(std::shared_ptr<const Infos::PieceInfo> info);

  // Plain fields.
  std::shared_ptr<IPieceView> PieceView;
  // The view while its scene object lives, else null: calls on a gone view
  // are skipped.
  IPieceView* View() const;
  bool Popped = false;
  bool Collected = false;
  bool IsOperating = false;
  std::optional<Int2> SourceDirection;
  std::string PickedDishContentId;
  bool IsSwapping = false;
  std::int32_t ExtraScore = 0;
  bool IsSkillAimed = false;
  bool AttackedThisTurn = false;
  std::int32_t Attack = 0;
  Infos::PieceSides PieceSide = Infos::PieceSides::None;

  // Read by the board's cell facts: written only through the operations
  // below, each of which ages the facts of the cells around the piece's
  // own on the board whose grid holds it (cell_fact_home.h).
  bool IsPowerPiece() const { return isPowerPiece_; }
  std::int32_t Hp() const { return hp_; }

  // Identity and position.
  const Infos::PieceInfo& Info() const { return *info_; }
  const std::shared_ptr<const Infos::PieceInfo>& InfoPtr() const { return info_; }
  const std::string& TypeId() const { return info_->Key; }
  std::string PrimaryTypeId() const;
  LayerId Layer() const { return layerId_; }
  std::int32_t U() const { return u_; }
  std::int32_t V() const { return v_; }
  bool IsInBoard() const { return layerId_ != LayerId::None && u_ >= 0 && v_ >= 0; }
  PieceWrapType WrapType() const { return wrapType_; }
  DishTypes CompondDishType() const { return compondDishTypes_; }
  bool IsCompondDish() const { return compondDishTypes_ != DishTypes::None; }
  bool IsSmall() const { return isSmall_; }
  bool IsFloating() const { return isFloating_; }
  bool IsJumping() const { return jumping_; }
  bool CanUserEdit() const { return true; }
  std::string ToString() const;

  // Pass-through rule properties.
  bool IsFood() const { return info_->IsFood; }
  bool IsBoss() const { return info_->IsBoss; }
  bool IsStove() const { return info_->IsStove; }
  bool IsLock() const { return info_->IsLock; }
  Infos::BombTypes BombType() const { return info_->BombType; }
  bool PopInstead() const { return info_->PopInstead; }
  bool MakeFloating() const { return info_->MakeFloating; }
  bool ShouldRemoveFromLayerDown() const { return info_->ShouldRemoveFromLayerDown; }
  bool DisablePopLayerDown() const { return info_->DisablePopLayerDown; }
  bool CanPop() const { return info_->CanPop; }
  bool CanPopNeignbor() const { return info_->CanPopNeignbor; }
  bool CanPopByBlast() const { return info_->CanPopByBlast; }
  bool CanMatch() const { return info_->CanMatch; }
  bool CanMatchAll() const { return info_->CanMatchAll; }
  bool CanJump() const { return info_->CanJump; }

  // Blocking properties: the dynamic behaviour first, else the row.
  bool IsBlockingStickUp() const;
  bool IsBlockingStickPan() const;
  bool IsHolding() const;
  bool BlockPiece() const { return dynamicPiece_ ? dynamicPiece_->BlockPiece() : info_->BlockPiece; }
  bool BlockBlast() const;

  // Rule properties combining the row and the wrap.
  bool IsRainbow() const { return info_->SpecialType == Infos::SpecialPieceType::RainBow; }
  bool IsGarbage() const { return info_->SpecialType == Infos::SpecialPieceType::Garbage; }
  bool IsDirectionChain() const;
  bool IsDirectionSlider() const;
  bool IsArea() const;
  bool IsSpawnPoint() const;
  bool IsBlastingDish() const;
  bool IsStone() const;
  bool IsBubble() const;
  // Read by every cell query of the board, so kept inline.
  bool IsObstacle() const { return info_->IsObstacle || IsIceOrJam(); }
  bool IsInvicible() const { return info_->Invincible || wrapType_ == PieceWrapType::Dark; }
  bool IsBossOrAnyObstacle() const {
    return info_->IsObstacle || info_->IsBoss || IsGarbage() || info_->IsLandscape || IsIceOrJam();
  }
  bool IsDefenderPiece() const;
  bool IsEnergyPiece() const {
    return IsCompondDish() || IsRainbow() || isPowerPiece_ || info_->BombType != Infos::BombTypes::None;
  }
  bool IsAttackerPiece() const;
  bool IsAttackableFood() const;
  bool IsPureFood() const;
  bool CanPutInStick() const;
  bool CanAttack() const;
  bool ShouldRemoveAtBottom() const;
  bool CanPopLayerDown() const;
  bool StickTouchPop() const;
  bool StickTouchPopExactly() const;
  std::int32_t TotalStackCount() const {
    std::int32_t kind = 0;
    if (info_->IsObstacle || info_->IsBoss || IsGarbage() || info_->IsLandscape) kind = 2;
    else if (info_->IsFood) kind = 1;
    return hp_ + info_->StackNum + kind + (wrapType_ != PieceWrapType::Ice ? 1 : 0);
  }

  bool CanPopByNeignbor(bool powerSibling) const;
  bool MatchTo(const DudodPiece* other) const;
  bool MatchTo(std::string_view typeId) const;
  bool GetStickTouchPop(bool exactPosition) const;
  bool GetHasClickInteraction(DudodBoard& board) const;
  bool MatchCrystal(Infos::CrystalColor color) const;

  // State operations.
  // Called by the layer that sets the piece on a cell or takes it off.
  void UpdatePosition(DudodBoard& board, LayerId layer, std::int32_t u, std::int32_t v);
  // Takes the piece off the cell it records, on the board whose grid holds
  // it (the given board when no live board does).
  void Pickup(DudodBoard& board);
  void Destroy(DudodBoard& board);
  void Destroy();
  void MakePowerPiece();
  // The flag alone, without the view's effect (setups and tests).
  void SetIsPowerPiece(bool value);
  void MakeRainbowPiece();
  void MakeCompondDish(DudodBoard& board, DishTypes dishType, bool combineEffect);
  void MakeCompondDish_Random(DudodBoard& board);
  void MakeCompondDish_Hori();
  void MakeCompondDish_Vert();
  void MakeCompondDish_Cross();
  void MakeCompondDish_Around();
  void UnmakeCompondDishPiece();
  void Upgrade(DudodBoard& board, std::int32_t value);
  void SetWrap(PieceWrapType wrap, bool withEffect);
  void StartFloating();
  void StopFloating();
  void SetHp(std::int32_t value);
  void ReduceHp(DudodBoard& board, std::int32_t value);
  void SetStepLife(std::int32_t value);
  void SetSmall(bool small);

  // Behaviours, in attachment order.
  template <class T>
  T* AddLogic() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  template <class T>
  T* GetLogic() const {
    for (const auto& logic : logics_)
      if (auto* t = dynamic_cast<T*>(logic.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddLogic() {
    if (T* t = GetLogic<T>()) return t;
    return AddLogic<T>();
  }
  // The registered behaviour of a kind; null when the kind has none.
  DudodPieceLogic* AddLogic(PieceLogicKind kind);
  const std::vector<std::unique_ptr<DudodPieceLogic>>& Logics() const { return logics_; }
  IDynamicPiece* DynamicPiece() const { return dynamicPiece_; }

  void Send_OnPieceInfo();
  void Send_OnInitialize(DudodBoard& board);
  void Send_OnPieceAction(DudodBoard& board);
  void Send_OnPiecePopped(DudodBoard& board);
  void Send_OnPieceCollect(DudodBoard& board);
  void Send_OnDirectionAction(DudodBoard& board);
  void Send_OnPositionUpdated(DudodBoard& board);
  void Send_OnSlowTick(DudodBoard& board);
  void Send_OnClickInteraction(DudodBoard& board);
  void Send_OnNextStep(DudodBoard& board);
  // Ends a SleepOneStep wrap first, then forwards the event.
  void Send_OnNewStep(DudodBoard& board);
  void Send_OnUndoBoard(DudodBoard& board);
  void Send_OnReduceHp(DudodBoard& board);
  void Send_DirectionMove(DudodBoard& board);
  void Send_DirectionIndicate();
  void Send_OnDestroy();

  // The damage not yet shown by a damage number.
  std::int32_t PendingHpReduce() const { return hpReduce_; }

private:
  bool IsIceOrJam() const { return wrapType_ == PieceWrapType::Ice || wrapType_ == PieceWrapType::Jam; }
  // The place and its board (null: none), the cells left and reached aged.
  void MoveTo(DudodBoard* board, LayerId layer, std::int32_t u, std::int32_t v);
  // After a write to a fact's input: ages the cells the piece feeds.
  void AgeCellFacts() const;
  DudodPieceLogic* Attach(std::unique_ptr<DudodPieceLogic> logic);
  void AttachLogics();
  template <class F>
  void Send(F&& f);

  bool init_ = false;
  bool isPowerPiece_ = false;
  std::int32_t hp_ = 0;
  std::shared_ptr<const Infos::PieceInfo> info_;
  LayerId layerId_ = LayerId::None;
  std::int32_t u_ = -1;
  std::int32_t v_ = -1;
  PieceWrapType wrapType_ = PieceWrapType::None;
  DishTypes compondDishTypes_ = DishTypes::None;
  bool jumping_ = false;
  bool isSmall_ = false;
  bool isFloating_ = false;
  IDynamicPiece* dynamicPiece_ = nullptr;
  std::int32_t hpReduce_ = 0;
  std::vector<std::unique_ptr<DudodPieceLogic>> logics_;
  // The board whose grid holds the piece; empty off the board.
  std::weak_ptr<CellFactHome> home_;
};

}  // namespace Vavovi::Game
