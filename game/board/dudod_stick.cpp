/*
 * Holds an ordered stack of pieces taken from the board, with index 0 at the top, and finds and
 * pops matching runs in it. InternalInsert adds a piece; Match then tries three rules in turn and
 * either marks a run through IndicatePop or removes it through HandlePop_Range or HandlePop_List.
 * Those two hand the pieces to the board, then grant run rewards, score and the follow-up effects
 * of HandlePostPop, which can remove more pieces and start matching again. Initialize has to find
 * the default stick before SetupStick can be called without an info. When Board() yields null the
 * stack still changes, but the board's part is left out.
 */
#include "game/board/dudod_stick.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/config/effect_config.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

using Model::CharacterAbilities;
using Model::PlayerSides;

namespace {

// Returns the first logic of the piece that implements IFoodLogic, or null if there is none. The
// pointer is borrowed from the piece's own list, so it must not be kept longer than the piece.
IFoodLogic* FoodOf(const DudodPiece& piece) {
  for (const auto& logic : piece.Logics())
    if (auto* food = dynamic_cast<IFoodLogic*>(logic.get())) return food;
  return nullptr;
}

// A missing ref or a ref without a piece gives an empty string, so the matching code can compare
// types without null checks.
std::string TypeOf(const std::shared_ptr<PieceRef>& ref) { return ref && ref->Piece ? ref->Piece->TypeId() : std::string(); }

}  // namespace

// Null is refused here because the other methods use view_ without checking it.
DudodStick::DudodStick(IStickView* stickComp) : view_(stickComp) {
  if (!view_) throw Vessa::ArgumentNullException("stickComp");
}

// Having no StickInfo at all also counts as the startup stick.
bool DudodStick::IsStartupStick() const { return !StickInfo || StickInfo->IsStartupStick; }

bool DudodStick::CanAttackLayerDown() const {
  return StickInfo && StickInfo->HasAttackAbility(Model::AttackAbilities::StickCanAttackLayerDown);
}

// When this is true, HandleStickOverflow pops nothing and leaves the outcome to the board's
// OnStickOverflow.
bool DudodStick::CanOverflowLostStick() const {
  return HasStick() && !IsStartupStick() && board_rules::GameConfig().StickOverflowLost;
}

bool DudodStick::LimitOneEnergy() const { return StickInfo && StickInfo->LimitOneEnergy; }

// The result keeps the order and length of pieces_, top first, so its indexes can be used with
// GetPieceAt. An entry without a piece gives a null element.
std::vector<PiecePtr> DudodStick::Pieces() const {
  std::vector<PiecePtr> out;
  for (const auto& r : pieces_) out.push_back(r->Piece);
  return out;
}

std::vector<PiecePtr> DudodStick::StepPieces() const {
  std::vector<PiecePtr> out;
  for (const auto& r : stepPieces_) out.push_back(r->Piece);
  return out;
}

// Sets the fallback that SetupStick uses when it gets no info, and throws if the game setup offers
// none.
void DudodStick::Initialize() {
  const auto& setup = GamePlays::Setup();
  defaultStick_ = setup ? setup->GetDefaultStick() : nullptr;
  if (!defaultStick_) throw Vessa::NullReferenceException("Default stick not found.");
  StickEnabled = true;
}

// A null info selects the default stick. If the wanted info is already active, the view is not
// asked for anything: a stick other than the default is emptied, and callBack runs before the
// method returns.
void DudodStick::SetupStick(std::shared_ptr<Model::PlayerPetItem> petItem, std::shared_ptr<Model::StickInfo> info,
                            bool animate, std::function<void()> callBack) {
  if (!info) info = defaultStick_;
  if (!info) throw Vessa::NullReferenceException();
  if (info == StickInfo) {
    if (info != defaultStick_) ClearStick();
    if (callBack) callBack();
    return;
  }
  // The view calls back later when animated; the stick may be gone by then.
  std::weak_ptr<int> alive = life_;
  // The first callback installs the new state, the second enables the stick and reports to the
  // caller. Both capture the shared pointers by value, so the pet and the info stay alive until
  // the view has finished.
  view_->SetupStick(
      info, animate,
      [this, alive, petItem, info] {
        if (!alive.lock()) return;
        // The old pieces must go before SetStickLength runs. With an empty stack the new length
        // cannot trigger HandleStickOverflow, which would otherwise treat the former stick's
        // pieces as an overflow of the new one.
        ResetClear();
        StickInfo = info;
        PetItem = petItem;
        StickEnabled = true;
        SetStickLength(PetItem ? PetItem->GetStickLength(0) : info->StickLength);
        const auto& setup = GamePlays::Setup();
        // The pet's attack comes first, then the setup's StickTouch value, then 0. The next line
        // raises the result to at least 1, so a stick that has been set up never has zero power.
        StickAttackPower = PetItem ? PetItem->GetAttack(0)
                                   : setup ? setup->GetAttackAbilityValue(CharacterAbilities::StickTouch) : 0;
        if (StickAttackPower < 1) StickAttackPower = 1;
        // AutoFinishStep is true only for ManualOnePop. An unlisted mode keeps the flags of the
        // previous stick.
        switch (info->MatchPopMode) {
          case Model::StickMatchPopMode::Normal: AutoMatchPop = true; AutoFinishStep = false; break;
          case Model::StickMatchPopMode::ManualPop: AutoMatchPop = false; AutoFinishStep = false; break;
          case Model::StickMatchPopMode::ManualOnePop: AutoMatchPop = false; AutoFinishStep = true; break;
          default: break;
        }
        UpdateBasicUI();
      },
      [this, alive, callBack] {
        if (!alive.lock()) return;
        StickEnabled = true;
        if (callBack) callBack();
      });
}

// The stick's data is reset at once, but its pieces stay in pieces_ until the view reports back.
// In between, StickSize is 0 while PieceCount() may still be positive.
void DudodStick::DisableStick(bool animate, std::function<void()> callBack) {
  StickEnabled = false;
  PetItem = nullptr;
  StickInfo = nullptr;
  StickSize = 0;
  StickAttackPower = 0;
  std::weak_ptr<int> alive = life_;
  view_->HideStick(animate, [this, alive, callBack] {
    if (!alive.lock()) return;
    ResetClear();
    UpdateBasicUI();
    if (callBack) callBack();
  });
}

// Reaching the length already counts as overflow: with length 5, the fifth piece triggers it, not
// the sixth. A length of 0 turns the check off.
void DudodStick::SetStickLength(std::int32_t length) {
  StickSize = length;
  if (PieceCount() >= StickSize && StickSize > 0) HandleStickOverflow();
}

void DudodStick::UpdateBasicUI() {
  if (DudodBoard* board = Board(); board && board->Effects) board->Effects->UpdateBasicUI(false);
}

// Moves a piece from the board to the top of the stick and returns its entry. The piece must have
// a food logic; otherwise this throws before anything has changed.
std::shared_ptr<PieceRef> DudodStick::InternalInsert(const PiecePtr& piece, bool canUndo) {
  if (!piece) throw Vessa::ArgumentNullException("piece");
  IFoodLogic* food = FoodOf(*piece);
  if (!food) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "piece");
  // Read before the piece is changed, because UnmakeCompondDishPiece below turns it into a plain
  // piece, while the entry and QueueDish still need the dish type.
  const Infos::DishTypes dishType = piece->CompondDishType();
  DudodBoard* board = Board();
  auto ref = std::make_shared<PieceRef>(piece, dishType, Infos::LayerId::Main, piece->U(), piece->V(),
                                        food->OverHot(), piece->TypeId());
  InternalInsert(ref, canUndo);
  // Off its layer first: the dish left in its cell would otherwise replace,
  // and destroy, the piece now on the stick.
  if (board && piece->IsInBoard()) piece->Pickup(*board);
  if (board) food->SetOverHot(*board, 0);
  piece->StopFloating();
  view_->SetupStickPiece(*piece);
  // A dish goes off when it is picked up: the blast is queued at the cell stored in the entry,
  // since the piece itself may have left the board by now. With Defend_CanNotPierceDish there is
  // no blast, but the piece still loses its dish form.
  if (dishType != Infos::DishTypes::None) {
    if (board && !board_rules::Ability().Defend_CanNotPierceDish)
      board->QueueDish(piece->TypeId(), ref->U, ref->V, dishType, BlastOptions::None, 1);
    piece->UnmakeCompondDishPiece();
  }
  view_->UpdatePiecesPosition(false);
  return ref;
}

// Changes only the lists and the view's focus; placing the piece in the view is left to the other
// overload.
void DudodStick::InternalInsert(const std::shared_ptr<PieceRef>& pieceRef, bool canUndo) {
  if (!pieceRef) throw Vessa::ArgumentNullException("pieceRef");
  const std::string type = TypeOf(pieceRef);
  // Gathers the entries of the same type at the top so that the new one joins them. Inserting A
  // into B, A1, C, A2 first moves A1 and then A2 to the front, which gives A2, A1, B, C, and then
  // the new A goes on top. The entries are collected first because moving them while walking
  // pieces_ would invalidate the iteration.
  if (board_rules::Ability().Attack_AutoArrangeSkillFood) {
    std::vector<std::shared_ptr<PieceRef>> same;
    for (const auto& r : pieces_)
      if (TypeOf(r) == type) same.push_back(r);
    for (const auto& r : same) {
      pieces_.erase(std::find(pieces_.begin(), pieces_.end(), r));
      pieces_.insert(pieces_.begin(), r);
    }
  }
  pieces_.insert(pieces_.begin(), pieceRef);
  if (pieceRef->Piece && view_->FocusPiece() == pieceRef->Piece.get()) view_->ClearFocusPiece();
  // The step list is a second record of the same entry. Removing an entry from pieces_ does not
  // take it out of here.
  if (canUndo) stepPieces_.insert(stepPieces_.begin(), pieceRef);
}

std::shared_ptr<PieceRef> DudodStick::InternalRemoveTop() { return InternalRemoveAt(0); }

// Takes out the entry alone; the view is not told, so callers must detach the piece themselves. An
// index out of range gives null.
std::shared_ptr<PieceRef> DudodStick::InternalRemoveAt(std::int32_t index) {
  if (index < 0 || index >= PieceCount()) return nullptr;
  auto ref = pieces_[static_cast<std::size_t>(index)];
  pieces_.erase(pieces_.begin() + index);
  return ref;
}

// Looks for this very entry, not for an equal type, and does nothing if it is not on the stick.
void DudodStick::InternalRemove(const std::shared_ptr<PieceRef>& pieceRef) {
  if (!pieceRef) return;
  auto it = std::find(pieces_.begin(), pieces_.end(), pieceRef);
  if (it != pieces_.end()) pieces_.erase(it);
}

// CheckMatch runs after the removal so that it judges the remaining pieces. The picked piece is no
// longer in pieces_ by then, so its own match notice is hidden separately.
PiecePtr DudodStick::PickOne() {
  auto ref = InternalRemoveTop();
  if (!ref) return nullptr;
  CheckMatch();
  if (ref->Piece) view_->HideMatchNotice(*ref->Piece);
  return ref->Piece;
}

std::shared_ptr<PieceRef> DudodStick::GetPieceRefAt(std::int32_t index) const {
  if (index < 0 || index >= PieceCount()) return nullptr;
  return pieces_[static_cast<std::size_t>(index)];
}

PiecePtr DudodStick::GetPieceAt(std::int32_t index) const {
  auto ref = GetPieceRefAt(index);
  return ref ? ref->Piece : nullptr;
}

// An index out of range and an entry without a piece both give nullopt, so callers cannot tell
// them apart.
NullableKey DudodStick::GetPieceTypeIdAt(std::int32_t index) const {
  auto piece = GetPieceAt(index);
  if (!piece) return std::nullopt;
  return piece->TypeId();
}

bool DudodStick::ContainsTypeId(std::string_view typeId) const {
  if (typeId.empty()) return false;
  for (const auto& r : pieces_)
    if (r->Piece && r->Piece->TypeId() == typeId) return true;
  return false;
}

// A null argument is never found, even if some entry has no piece.
bool DudodStick::ContainsPiece(const DudodPiece* piece) const {
  for (const auto& r : pieces_)
    if (piece && r->Piece.get() == piece) return true;
  return false;
}

// Stops at the first other type or missing piece. For A, A, B, A and type A the result is 2.
std::int32_t DudodStick::GetPieceCountInARowFromTop(std::string_view typeId) const {
  std::int32_t n = 0;
  for (const auto& r : pieces_) {
    if (!r->Piece || r->Piece->TypeId() != typeId) break;
    ++n;
  }
  return n;
}

// Removes one entry without treating it as a match: no score, no run reward, only optional energy
// and the falling animation. The view is told to release the piece before that animation starts.
void DudodStick::TakeOff(std::int32_t index, bool increaseEnergy) {
  auto ref = InternalRemoveAt(index);
  if (!ref || !ref->Piece) return;
  const PiecePtr piece = ref->Piece;
  view_->UnsetStickPiece(*piece);
  DudodBoard* board = Board();
  // Attack_StickDoubleEnergy launches the same energy fill a second time instead of doubling the
  // amount.
  if (increaseEnergy && board && board->Sides) {
    board->Sides->AniFillEnergyByFood(PlayerSides::MySide, *piece, 1, true, nullptr, 0.6f);
    if (board_rules::Ability().Attack_StickDoubleEnergy)
      board->Sides->AniFillEnergyByFood(PlayerSides::MySide, *piece, 1, true, nullptr, 0.6f);
  }
  view_->GravityPop(*piece);
}

// The index stays fixed because each removal moves the next piece into its place. Index 1 and
// count 2 on A, B, C, D leave A, D. The result can be smaller than count when the stack runs out.
std::int32_t DudodStick::PopPieceFromTop(std::int32_t index, std::int32_t count, bool increaseEnergy) {
  std::int32_t n = 0;
  while (n < count && index >= 0 && index < PieceCount()) {
    TakeOff(index, increaseEnergy);
    ++n;
  }
  return n;
}

// The last index is worked out again each round, as the stack gets shorter with every removal.
std::int32_t DudodStick::PopPieceFromBottom(std::int32_t count, bool increaseEnergy) {
  std::int32_t n = 0;
  while (n < count && PieceCount() > 0) {
    TakeOff(PieceCount() - 1, increaseEnergy);
    ++n;
  }
  return n;
}

// Lets the pieces fall off without energy, unlike ResetClear, which destroys their views directly.
void DudodStick::ClearStick() { ClearStickFromTop(PieceCount(), false); }

void DudodStick::ClearStickFromTop(std::int32_t count, bool increaseEnergy) {
  PopPieceFromTop(0, count, increaseEnergy);
  view_->UpdatePiecesPosition(false);
  UpdateBasicUI();
}

void DudodStick::ClearStickFromBottom(std::int32_t count, bool increaseEnergy) {
  PopPieceFromBottom(count, increaseEnergy);
  view_->UpdatePiecesPosition(false);
  UpdateBasicUI();
}

// A stick that can be lost keeps its pieces here; any other loses either the whole stack or the
// bottom 4. With Attack_StickClearEachStep nothing happens, and the board is not notified either.
void DudodStick::HandleStickOverflow() {
  const GamePlayAbility& ability = board_rules::Ability();
  if (ability.Attack_StickClearEachStep) return;
  DudodBoard* board = Board();
  if (!CanOverflowLostStick()) {
    view_->StartMatchPopEffect();
    if (ability.Attack_StickOverflowCleanAll || board_rules::GameConfig().StickOverflowClearAll)
      PopPieceFromTop(0, PieceCount(), false);
    else
      PopPieceFromBottom(4, false);
    // Each garbage placer gets a last argument 0.1 larger than the one before: 0, 0.1, 0.2 and so
    // on.
    if (ability.Defend_StickOverflowGarbage && board && board->PieceActions) {
      for (std::int32_t i = 0; i < GamePlays::Option_OverflowGarbage; ++i)
        board->PieceActions->CreatePlacerGarbage(*board, OriginPositionTypes::Stick, PlayerSides::MySide,
                                                 Model::AreaModes::All, Model::SkillOpenAreaMode::Sibling4,
                                                 Model::PieceFindOptions::FoodUp7, 1, 0.1f * static_cast<float>(i));
    }
  }
  if (board) board->OnStickOverflow();
  UpdateBasicUI();
}

// Walks up from the bottom, so it marks the pieces that PopPieceFromBottom would take for the same
// count. An entry without a living view gets no mark but still uses up one of the count.
void DudodStick::ShowClearStickPreview(std::int32_t count) {
  for (std::int32_t i = PieceCount() - 1, n = 0; i >= 0 && n < count; --i, ++n) {
    const auto& piece = pieces_[static_cast<std::size_t>(i)]->Piece;
    if (piece && piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ShowFocus();
  }
}

void DudodStick::HideClearStickPreview() {
  for (const auto& r : pieces_)
    if (r->Piece && r->Piece->PieceView && r->Piece->PieceView->IsAlive()) r->Piece->PieceView->HideFocus();
}

// Empties the stack without energy, score or matching. The step list is left as it is.
void DudodStick::ResetClear() {
  // Taken out first: a view whose destruction reaches the stick finds it empty.
  auto held = std::move(pieces_);
  pieces_.clear();
  for (const auto& r : held)
    if (r->Piece && r->Piece->PieceView && r->Piece->PieceView->IsAlive()) r->Piece->PieceView->Destroy();
}

// ---- matching ----

bool DudodStick::Match(bool pop) {
  // The first rule that succeeds ends the call, so one call handles one match and InternalMatchPop
  // has to loop. With pop false the match is only shown.
  if (Match_UniversalPiece(pop)) return true;
  if (Match_PowerPiece(pop)) return true;
  return Match_Standard(pop);
}

// Looks for a run around each universal piece, from the top down, by measuring how far one
// matching type reaches on either side of it.
bool DudodStick::Match_UniversalPiece(bool pop) {
  const std::int32_t m = RunLength();
  const std::int32_t n = PieceCount();
  auto piece = [this](std::int32_t i) -> const DudodPiece* { return pieces_[static_cast<std::size_t>(i)]->Piece.get(); };
  auto universal = [&](std::int32_t i) { return piece(i) && piece(i)->CanMatchAll(); };
  // One side's scan: universal pieces count, the first other piece fixes the
  // type, the first piece of another type ends it.
  auto scan = [&](std::int32_t from, std::int32_t step, std::int32_t& count, std::string& type) {
    count = 0;
    type.clear();
    for (std::int32_t j = from; j >= 0 && j < n; j += step) {
      if (universal(j)) {
        ++count;
        continue;
      }
      const std::string t = piece(j) ? piece(j)->TypeId() : std::string();
      if (type.empty()) {
        type = t;
        ++count;
        continue;
      }
      if (t != type) break;
      ++count;
    }
  };
  for (std::int32_t i = 0; i < n; ++i) {
    if (!universal(i)) continue;
    std::int32_t a = 0, b = 0;
    std::string upper, lower;
    // The upper side means smaller indexes. Neither count includes the universal piece itself,
    // hence the + 1 in the sums below.
    scan(i - 1, -1, a, upper);
    scan(i + 1, 1, b, lower);
    std::int32_t start = 0, length = 0;
    std::string type;
    // Two different types cannot share one run, so each side is tried alone with the universal
    // piece, the upper one first. For A, A, universal, B, B and a run length of 3, a is 2 and b is
    // 2: the range starts at 0 with length 3 and type A, and both B pieces stay.
    if (!upper.empty() && !lower.empty() && upper != lower) {
      if (a + 1 >= m) {
        start = i - a, length = a + 1, type = upper;
      } else if (b + 1 >= m) {
        start = i, length = b + 1, type = lower;
      } else {
        continue;
      }
    } else if (a + b + 1 >= 3) {
      // Both sides join here. The type stays empty when the run holds nothing but universal
      // pieces, and HandlePop_Range then has to choose one.
      start = i - a, length = a + b + 1, type = !upper.empty() ? upper : lower;
    } else {
      continue;
    }
    if (!pop) {
      std::vector<std::int32_t> indexes;
      for (std::int32_t k = start; k < start + length; ++k) indexes.push_back(k);
      IndicatePop(indexes);
      return true;
    }
    return HandlePop_Range(start, length, type);
  }
  return false;
}

// A power piece matches its own type anywhere on the stick, not only next to it. With power A, B,
// A, A and a run length of 3 the list is 0, 2, 3, and B stays behind.
bool DudodStick::Match_PowerPiece(bool pop) {
  const std::int32_t m = RunLength();
  const std::int32_t n = PieceCount();
  for (std::int32_t i = 0; i < n; ++i) {
    const DudodPiece* p = pieces_[static_cast<std::size_t>(i)]->Piece.get();
    if (!p || !p->IsPowerPiece()) continue;
    std::vector<std::int32_t> list{i};
    for (std::int32_t j = 0; j < n; ++j)
      if (j != i && TypeOf(pieces_[static_cast<std::size_t>(j)]) == p->TypeId()) list.push_back(j);
    if (static_cast<std::int32_t>(list.size()) < m) continue;
    if (!pop) {
      IndicatePop(list);
      return true;
    }
    return HandlePop_List(std::move(list), p->TypeId());
  }
  return false;
}

// Finds the first unbroken run of one type. For B, A, A, A and a run length of 3, B alone is too
// short, so i jumps to 1; j then reaches 3 and the range is index 1, length 3.
bool DudodStick::Match_Standard(bool pop) {
  const std::int32_t m = RunLength();
  const std::int32_t n = PieceCount();
  for (std::int32_t i = 0; i < n;) {
    const std::string type = TypeOf(pieces_[static_cast<std::size_t>(i)]);
    std::int32_t j = i;
    while (j + 1 < n && TypeOf(pieces_[static_cast<std::size_t>(j + 1)]) == type) ++j;
    const std::int32_t length = j - i + 1;
    if (length >= m) {
      if (!pop) {
        std::vector<std::int32_t> indexes;
        for (std::int32_t k = i; k <= j; ++k) indexes.push_back(k);
        IndicatePop(indexes);
        return true;
      }
      return HandlePop_Range(i, length, type);
    }
    i = j + 1;
  }
  return false;
}

// The indexes must be valid positions in pieces_, as they are used unchecked. Every marked piece
// is told the size of the whole match.
void DudodStick::IndicatePop(const std::vector<std::int32_t>& indexes) {
  const auto count = static_cast<std::int32_t>(indexes.size());
  for (std::int32_t i : indexes)
    if (const auto& p = pieces_[static_cast<std::size_t>(i)]->Piece) view_->ShowMatchNotice(*p, count);
  DudodBoard* board = Board();
  IBoardEffects* effects = board ? board->Effects.get() : nullptr;
  if (!effects) return;
  effects->CheckShowTouchHint(true);
  effects->DoControllerEvent("Vavovi.Functions.StickMatched");
  // The ready-to-pop hint is for sticks that do not pop by themselves. A tutorial minimum of 0
  // means no minimum.
  if (!AutoMatchPop && (TutorialStickPopCountMin == 0 || count >= TutorialStickPopCountMin))
    effects->ShowStickReadyToPop(count);
}

// Handles one entry already taken out of pieces_. The reference parameters carry the running
// totals and the energy flag from one entry to the next.
void DudodStick::PopEntry(const std::shared_ptr<PieceRef>& entry, const std::string& typeId, bool& collectEnergy,
                          std::int32_t& power, std::int32_t& rainbow) {
  const PiecePtr piece = entry->Piece;
  if (!piece) return;
  view_->UnsetStickPiece(*piece);
  view_->HideMatchNotice(*piece);
  if (piece->IsRainbow()) ++rainbow;
  if (piece->IsPowerPiece()) ++power;
  if (DudodBoard* board = Board()) {
    if (piece->IsRainbow())
      board->QueueRainbow(piece, typeId, BlastOptions::None);
    else
      board->PopPiece(piece, Model::PopIntent::MatchInStick, PopSiblingMode::ByPiece, collectEnergy, false, true,
                      false);
  }
  // Once LimitOneEnergy applies, only the first piece of a match can collect energy; the flag
  // never turns true again within that match.
  collectEnergy = collectEnergy && !LimitOneEnergy();
}

bool DudodStick::HandlePop_Range(std::int32_t index, std::int32_t count, std::string typeId) {
  DudodBoard* board = Board();
  // A run of universal pieces has no type of its own. One is drawn from the foods on the board, or
  // from the level's default library if the board has none.
  if (typeId.empty() && board) {
    const std::vector<std::string> foods = board->GetFoodTypesInBoard();
    if (!foods.empty()) {
      typeId = foods[static_cast<std::size_t>(board->Random().Range(0, static_cast<std::int32_t>(foods.size())))];
    } else if (const auto& level = board->PlayingLevel()) {
      typeId = level->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, board->Random(), true, "", 30);
    }
  }
  // Nothing has been removed yet, so returning false is correct and also lets the loop in
  // InternalMatchPop end instead of finding the same run forever.
  if (typeId.empty()) return false;
  bool collect = true;
  std::int32_t power = 0, rainbow = 0, popped = 0;
  // The index stays put while the following pieces move up into it. The bound is read again each
  // round because the stack shrinks.
  for (std::int32_t k = 0; k < count && index >= 0 && index < PieceCount(); ++k) {
    auto entry = InternalRemoveAt(index);
    PopEntry(entry, typeId, collect, power, rainbow);
    ++popped;
  }
  // Rewards and score use the number of entries really removed, not the requested count.
  LongRunRewards(typeId, popped);
  if ((board = Board())) {
    board->HandleStickPopScore(popped, power, rainbow);
    if (board->Effects) board->Effects->ShowPopping();
  }
  HandlePostPop(typeId);
  return true;
}

bool DudodStick::HandlePop_List(std::vector<std::int32_t> matchedIndexes, const std::string& typeId) {
  if (typeId.empty()) throw Vessa::InvalidOperationException();
  // Indexes must be sorted and unique: a repeated one would remove whichever piece had moved into
  // the emptied place.
  std::sort(matchedIndexes.begin(), matchedIndexes.end());
  matchedIndexes.erase(std::unique(matchedIndexes.begin(), matchedIndexes.end()), matchedIndexes.end());
  bool collect = true;
  std::int32_t power = 0, rainbow = 0, popped = 0;
  // From the highest index down, so the lower indexes stay where they are.
  for (auto it = matchedIndexes.rbegin(); it != matchedIndexes.rend(); ++it) {
    auto entry = InternalRemoveAt(*it);
    if (!entry) continue;
    PopEntry(entry, typeId, collect, power, rainbow);
    ++popped;
  }
  LongRunRewards(typeId, popped);
  if (DudodBoard* board = Board()) {
    board->HandleStickPopScore(popped, power, rainbow);
    if (board->Effects) board->Effects->ShowPopping();
  }
  HandlePostPop(typeId);
  return true;
}

// Each handler returns true when its reward replaces the smaller ones, and false to let the next
// one run too. A run of 7 can try the rewards for six, five and four in turn; a run of 3 gets
// none.
void DudodStick::LongRunRewards(const std::string& typeId, std::int32_t count) {
  if (count >= 6) {
    if (!HandleMatch6(typeId, count) && !HandleMatch5(typeId)) HandleMatch4(typeId);
  } else if (count == 5) {
    if (!HandleMatch5(typeId)) HandleMatch4(typeId);
  } else if (count == 4) {
    HandleMatch4(typeId);
  }
}

// The first ability present in this order decides the result, and later ones are not looked at.
bool DudodStick::HandleMatch6(const std::string& typeId, std::int32_t count) {
  DudodBoard* board = Board();
  const auto& setup = GamePlays::Setup();
  if (!board || !setup) return false;
  IBoardSides* sides = board->Sides.get();
  IBoardPieceActions* actions = board->PieceActions.get();
  const auto o = OriginPositionTypes::Stick;
  const auto me = PlayerSides::MySide;
  if (setup->StickMakeRainbow()) {
    if (actions) actions->CreatePlacerRainbow(*board, o, me, Model::AreaModes::All, 1, typeId);
    return true;
  }
  // The shield grows with the run: for a run of 8 and an ability value of 3 it is 8 + 3 - 6 = 5.
  if (setup->ContainsAttackAbility(CharacterAbilities::Match6AddShield)) {
    if (sides)
      sides->CreateShield(me, o, count + setup->GetAttackAbilityValue(CharacterAbilities::Match6AddShield) - 6, true);
    return true;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match6AddEnergy)) {
    if (sides) sides->AniFillEnergyBall(me, o, setup->GetAttackAbilityValue(CharacterAbilities::Match6AddEnergy), 0.6f);
    return true;
  }
  // If FillExtraPets returns false, the player gets an energy ball sized by the ability's power
  // instead.
  if (setup->ContainsAttackAbility(CharacterAbilities::Match6DrawCard)) {
    if (sides && !sides->FillExtraPets(me, setup->GetAttackAbilityValue(CharacterAbilities::Match6DrawCard)))
      sides->AniFillEnergyBall(me, o, setup->GetAttackAbilityPower(CharacterAbilities::Match6DrawCard), 0.6f);
    return true;
  }
  // Healing returns false, so LongRunRewards still tries the rewards for five and four afterwards.
  if (setup->ContainsAttackAbility(CharacterAbilities::Match6AddHp)) {
    if (actions)
      actions->CreateBuffHeal(*board, me, setup->GetAttackAbilityValue(CharacterAbilities::Match6AddHp),
                              setup->GetAttackAbilityPower(CharacterAbilities::Match6AddHp), false, false, 0);
    return false;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match6FoodFloat)) {
    if (actions) {
      auto effects = Model::ClientEffectConfig::Default();
      actions->CreatePopperFoodFloat(*board, OriginPositionTypes::SkillFocus, me, Model::AreaModes::All,
                                     setup->GetAttackAbilityValue(CharacterAbilities::Match6FoodFloat),
                                     effects ? effects->FloatFoodEachStep.value_or("") : std::string());
    }
    return false;
  }
  return false;
}

bool DudodStick::HandleMatch5(const std::string& typeId) { return HandleMatch45(typeId, true); }
bool DudodStick::HandleMatch4(const std::string& typeId) { return HandleMatch45(typeId, false); }

// Serves both run lengths: five selects the alternate ability value and a Cross dish, four the
// normal value and a Line dish.
bool DudodStick::HandleMatch45(const std::string& typeId, bool five) {
  DudodBoard* board = Board();
  const auto& setup = GamePlays::Setup();
  if (!board || !setup) return false;
  IBoardSides* sides = board->Sides.get();
  IBoardPieceActions* actions = board->PieceActions.get();
  const auto o = OriginPositionTypes::Stick;
  const auto me = PlayerSides::MySide;
  auto value = [&](CharacterAbilities a) {
    return five ? setup->GetAttackAbilityValueAlt(a) : setup->GetAttackAbilityValue(a);
  };
  if (setup->StickMakeDish()) {
    const Infos::DishTypes dish = five ? Infos::DishTypes::Cross : Infos::DishTypes::Line;
    if (actions) {
      actions->CreatePlacerDish(*board, o, me, Model::AreaModes::All, dish, typeId);
      // Extra dishes come on top of the first one, so a value of 2 makes three requests in total.
      // They start from the position found for CreateDoubleDish, not from the stick.
      const std::int32_t more = board_rules::Ability().Attack_CreateAdditionalDish;
      if (more > 0) {
        const OriginPositionTypes from = board->FindOriginPosition(Model::AttackAbilities::CreateDoubleDish, true);
        for (std::int32_t i = 0; i < more; ++i)
          actions->CreatePlacerDish(*board, from, me, Model::AreaModes::All, dish, typeId);
      }
    }
    return true;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match45AddShield)) {
    if (sides) sides->CreateShield(me, o, value(CharacterAbilities::Match45AddShield), true);
    return true;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match45AddEnergy)) {
    if (sides) sides->AniFillEnergyBall(me, o, value(CharacterAbilities::Match45AddEnergy), 0.6f);
    return true;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match45DrawCard)) {
    if (sides && !sides->FillExtraPets(me, value(CharacterAbilities::Match45DrawCard)))
      sides->AniFillEnergyBall(me, o, setup->GetAttackAbilityPower(CharacterAbilities::Match45DrawCard), 0.6f);
    return true;
  }
  // As this returns false, a run of five goes on to HandleMatch4 and heals twice, first with the
  // alternate value and then with the normal one.
  if (setup->ContainsAttackAbility(CharacterAbilities::Match45AddHp)) {
    if (actions)
      actions->CreateBuffHeal(*board, me, value(CharacterAbilities::Match45AddHp),
                              setup->GetAttackAbilityPower(CharacterAbilities::Match45AddHp), false, false, 0);
    return false;
  }
  if (setup->ContainsAttackAbility(CharacterAbilities::Match45FoodFloat)) {
    if (actions) {
      auto effects = Model::ClientEffectConfig::Default();
      actions->CreatePopperFoodFloat(*board, OriginPositionTypes::SkillFocus, me, Model::AreaModes::All,
                                     value(CharacterAbilities::Match45FoodFloat),
                                     effects ? effects->FloatFoodEachStep.value_or("") : std::string());
    }
    return false;
  }
  return false;
}

// Applies the abilities that react to any popped match, whatever its length. These are independent
// checks, so several can act on one match.
void DudodStick::HandlePostPop(const std::string& typeId) {
  if (typeId.empty()) return;
  DudodBoard* board = Board();
  if (!board) return;
  const GamePlayAbility& ability = board_rules::Ability();
  IBoardSides* sides = board->Sides.get();
  IBoardPieceActions* actions = board->PieceActions.get();
  const auto o = OriginPositionTypes::Stick;
  const auto me = PlayerSides::MySide;
  auto effects = Model::ClientEffectConfig::Default();
  const std::string popKey = effects ? effects->AdditionalPopPower.value_or("") : std::string();
  // The filters hold their own copy of typeId and therefore do not depend on the caller's string.
  // They split the board's pieces of this type into plain food and dishes.
  auto sameFood = [typeId](const DudodPiece& p) { return !p.IsCompondDish() && p.TypeId() == typeId; };
  auto sameDish = [typeId](const DudodPiece& p) { return p.IsCompondDish() && p.TypeId() == typeId; };
  if (ability.Attack_StickMatchPopBoard > 0) {
    if (sides) sides->FindBuffPosition(me, Model::AttackAbilities::StickMatchPopBoard, true);
    if (actions)
      actions->CreatePopper(*board, o, me, Model::AreaModes::All, sameFood, ability.Attack_StickMatchPopBoard, 1,
                            PopSiblingMode::ByPiece, true, false, popKey);
  }
  if (ability.Attack_StickMatchPopBoardByHp > 0) {
    if (sides) sides->FindBuffPosition(me, Model::AttackAbilities::StickMatchPopBoardByHp, true);
    if (actions)
      actions->CreatePopper(*board, o, me, Model::AreaModes::All, sameFood, ability.Attack_StickMatchPopBoardByHp,
                            1, PopSiblingMode::ByPiece, true, false, popKey);
    if (sides) sides->HandleReduceBuffHp(Model::AttackAbilities::StickMatchPopBoardByHp);
  }
  if (ability.Attack_StickMatchBlastDish > 0 && actions)
    actions->CreatePopper(*board, o, me, Model::AreaModes::All, sameDish, ability.Attack_StickMatchBlastDish, 1,
                          PopSiblingMode::ByPiece, true, false, std::string());
  // This leads back into InternalMatchPop and may reach this method again. Each deeper round needs
  // another successful match, which takes pieces off the stick, so the recursion runs out.
  if (ability.Attack_BoardMatchPopStick) PopPieceByTypeId(typeId);
  if (StickInfo && PetItem && StickInfo->HasAttackAbility(Model::AttackAbilities::StickPopByHp) && sides)
    sides->HandleReduceBuffHpOfPet(me, *PetItem);
}

// Repeats because a removal can bring equal pieces together. With a run length of 3, A, A, B, B,
// B, A first loses the B pieces, and the three A pieces then match as well.
bool DudodStick::InternalMatchPop() {
  bool any = false;
  while (Match(true)) any = true;
  for (const auto& r : pieces_)
    if (r->Piece) view_->StopPieceEffects(*r->Piece);
  view_->UpdatePiecesPosition(false);
  if (any) {
    // Whatever did not match falls off too, without energy.
    if (board_rules::Ability().Attack_StickClearWhenPopped) ClearStick();
    if (DudodBoard* board = Board(); board && board->Effects) board->Effects->PlaySound_Compo();
  }
  return any;
}

// Pops every piece of one type wherever it sits, without run rewards or a HandleStickPopScore
// call.
void DudodStick::PopPieceByTypeId(std::string_view typeId) {
  if (typeId.empty()) return;
  bool collect = true;
  for (std::int32_t i = 0; i < PieceCount();) {
    // The copied pointer keeps the entry alive after InternalRemoveAt, as its piece is still
    // needed for the view and the board.
    const auto entry = pieces_[static_cast<std::size_t>(i)];
    if (entry->Piece && entry->Piece->TypeId() == typeId) {
      InternalRemoveAt(i);
      view_->UnsetStickPiece(*entry->Piece);
      view_->HideMatchNotice(*entry->Piece);
      if (DudodBoard* board = Board())
        board->PopPiece(entry->Piece, Model::PopIntent::MatchInStick, PopSiblingMode::ByPiece, collect, false, true,
                        false);
    } else {
      // Moves on only when nothing was removed; after a removal the next piece already sits at i.
      ++i;
    }
    if (LimitOneEnergy()) collect = false;
  }
  // The gaps may have joined pieces into new runs, so matching starts again. It runs even if no
  // piece of this type was found.
  InternalMatchPop();
}

}  // namespace Vavovi::Game
