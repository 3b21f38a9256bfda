#pragma once
// The player's skewer: an ordered column of food pieces taken off the board,
// with a capacity, an attack power and the rules by which runs of equal food
// on it pop. Index 0 is the top, the piece put on last. The stick view
// creates and owns the stick; the board reaches it as its main stick.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_fwd.h"
#include "game/board/board_records.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {
struct StickInfo;
}

namespace Vavovi::Game {

using PiecePtr = std::shared_ptr<DudodPiece>;

// What the stick reads and sets of a food's behaviour (its over-heat).
class IFoodLogic {
public:
  virtual ~IFoodLogic() = default;
  virtual std::int32_t OverHot() const = 0;
  virtual void SetOverHot(DudodBoard& board, std::int32_t value) = 0;
};

// The stick view (`StickComponent`) as far as the stick calls it,
// with the looks of the pieces it holds. It owns the stick and outlives it.
class IStickView {
public:
  virtual ~IStickView() = default;
  // The board of the view; null when there is none.
  virtual DudodBoard* Board() = 0;
  // Swaps the stick on screen: `oldGone` runs once the old stick has left,
  // `newArrived` once the new one is in place (both at once when not animated).
  virtual void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate,
                          std::function<void()> oldGone, std::function<void()> newArrived) = 0;
  virtual void HideStick(bool animate, std::function<void()> done) = 0;
  virtual void SetupStickPiece(DudodPiece& piece) = 0;
  virtual void UnsetStickPiece(DudodPiece& piece) = 0;
  virtual void UpdatePiecesPosition(bool animate) = 0;
  virtual DudodPiece* FocusPiece() = 0;
  virtual void ClearFocusPiece() = 0;
  virtual void StartMatchPopEffect() = 0;
  // Looks of one piece on the stick.
  virtual void ShowMatchNotice(DudodPiece& piece, std::int32_t count) = 0;
  virtual void HideMatchNotice(DudodPiece& piece) = 0;
  // The piece falls away and is destroyed.
  virtual void GravityPop(DudodPiece& piece) = 0;
  // Stops its shake, floating and shape effects.
  virtual void StopPieceEffects(DudodPiece& piece) = 0;
};

class DudodStick {
public:
  // A null view: ArgumentNullException.
  explicit DudodStick(IStickView* stickComp);
  DudodStick(const DudodStick&) = delete;
  DudodStick& operator=(const DudodStick&) = delete;

  IStickView& StickView() const { return *view_; }
  DudodBoard* Board() const { return view_->Board(); }

  bool StickEnabled = false;
  std::int32_t TutorialStickPopCountMin = 0;
  std::shared_ptr<Model::PlayerPetItem> PetItem;
  std::shared_ptr<Model::StickInfo> StickInfo;
  std::int32_t StickSize = 0;
  std::int32_t StickAttackPower = 0;
  bool AutoMatchPop = true;
  bool AutoFinishStep = false;

  // Counts and states.
  std::int32_t PieceCount() const { return static_cast<std::int32_t>(pieces_.size()); }
  std::int32_t PieceCountStep() const { return static_cast<std::int32_t>(stepPieces_.size()); }
  std::int32_t RestSpace() const { return StickSize > PieceCount() ? StickSize - PieceCount() : 0; }
  // With no stick equipped (size 0) the stick counts as full.
  bool IsFull() const { return PieceCount() >= StickSize; }
  bool HasStick() const { return StickInfo != nullptr; }
  bool IsStartupStick() const;
  bool CanAttackLayerDown() const;
  bool CanOverflowLostStick() const;
  const std::vector<std::shared_ptr<PieceRef>>& PieceRefs() const { return pieces_; }
  std::vector<PiecePtr> Pieces() const;
  std::vector<PiecePtr> StepPieces() const;
  const std::shared_ptr<Model::StickInfo>& DefaultStick() const { return defaultStick_; }

  // The game setup's default stick: NullReferenceException "Default stick
  // not found." when there is none.
  void Initialize();
  void SetupStick(std::shared_ptr<Model::PlayerPetItem> petItem, std::shared_ptr<Model::StickInfo> info,
                  bool animate, std::function<void()> callBack);
  void DisableStick(bool animate, std::function<void()> callBack);
  void SetStickLength(std::int32_t length);

  // A piece without its food behaviour: ArgumentException.
  std::shared_ptr<PieceRef> InternalInsert(const PiecePtr& piece, bool canUndo);
  void InternalInsert(const std::shared_ptr<PieceRef>& pieceRef, bool canUndo);
  std::shared_ptr<PieceRef> InternalRemoveTop();
  std::shared_ptr<PieceRef> InternalRemoveAt(std::int32_t index);
  void InternalRemove(const std::shared_ptr<PieceRef>& pieceRef);
  PiecePtr PickOne();

  std::shared_ptr<PieceRef> GetPieceRefAt(std::int32_t index) const;
  PiecePtr GetPieceAt(std::int32_t index) const;
  NullableKey GetPieceTypeIdAt(std::int32_t index) const;
  bool ContainsTypeId(std::string_view typeId) const;
  bool ContainsPiece(const DudodPiece* piece) const;
  std::int32_t GetPieceCountInARowFromTop(std::string_view typeId) const;

  // Matching and match pops.
  bool Match(bool pop);
  bool InternalMatchPop();
  void PopPieceByTypeId(std::string_view typeId);
  // Re-checks the matches after the stick changed (shows them only).
  void CheckMatch() { Match(false); }

  std::int32_t PopPieceFromTop(std::int32_t index, std::int32_t count, bool increaseEnergy);
  std::int32_t PopPieceFromBottom(std::int32_t count, bool increaseEnergy);
  void ClearStick();
  void ClearStickFromTop(std::int32_t count, bool increaseEnergy);
  void ClearStickFromBottom(std::int32_t count, bool increaseEnergy);
  void HandleStickOverflow();
  void ShowClearStickPreview(std::int32_t count);
  void HideClearStickPreview();
  void ResetClear();
  // Ends this step's undo list without undoing it.
  void ClearStepPieces() { stepPieces_.clear(); }

  // The steps of matching, open for tests of the rules one by one.
  bool Match_UniversalPiece(bool pop);
  bool Match_PowerPiece(bool pop);
  bool Match_Standard(bool pop);
  bool HandlePop_Range(std::int32_t index, std::int32_t count, std::string typeId);
  bool HandlePop_List(std::vector<std::int32_t> matchedIndexes, const std::string& typeId);
  bool HandleMatch6(const std::string& typeId, std::int32_t count);
  bool HandleMatch5(const std::string& typeId);
  bool HandleMatch4(const std::string& typeId);
  bool HandleMatch3(const std::string&) { return false; }
  void HandlePostPop(const std::string& typeId);

private:
  std::int32_t RunLength() const { return TutorialStickPopCountMin > 0 ? TutorialStickPopCountMin : 3; }
  void IndicatePop(const std::vector<std::int32_t>& indexes);
  void PopEntry(const std::shared_ptr<PieceRef>& entry, const std::string& typeId, bool& collectEnergy,
                std::int32_t& power, std::int32_t& rainbow);
  void LongRunRewards(const std::string& typeId, std::int32_t count);
  bool HandleMatch45(const std::string& typeId, bool five);
  void TakeOff(std::int32_t index, bool increaseEnergy);
  bool LimitOneEnergy() const;
  void UpdateBasicUI();

  IStickView* view_;
  std::vector<std::shared_ptr<PieceRef>> pieces_;
  std::vector<std::shared_ptr<PieceRef>> stepPieces_;
  std::shared_ptr<Model::StickInfo> defaultStick_;
  // The view's later callbacks hold this weakly: they do nothing once the stick is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Vavovi::Game
