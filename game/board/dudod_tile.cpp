/*
 * Drives a board piece from its rule row through placement, changes of state and destruction.
 * InitializePieceInfo must run once after construction: it installs the row, attaches the
 * behaviours that the row calls for, and sets hit points and attack. After that, rule queries
 * combine the row with live state such as the wrap, while operations write the state, age the
 * board's cell facts where those read it, and then update the view if it is still alive. Events go
 * to the attached behaviours through Send, in attachment order. The piece finds its board through
 * a weak handle that MoveTo keeps in step with its layer and cell.
 */
#include "game/board/dudod_tile.h"

#include "framework/foundation/action_queue.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

using Infos::DishTypes;
using Infos::LayerId;
using Infos::PieceWrapType;
using Infos::SpecialPieceType;

namespace {

bool IceOrJam(PieceWrapType w) { return w == PieceWrapType::Ice || w == PieceWrapType::Jam; }

// Callers test the result for null before using it and then fall back to a plain answer, such as
// "not a stone" or "no match".
std::shared_ptr<Infos::GameConfigInfo> Config() { return Infos::GameConfigInfo::Default(); }

}  // namespace

// info_ starts as the Empty row because the rule properties dereference it without a null check,
// and they can be called before InitializePieceInfo.
DudodPiece::DudodPiece(std::shared_ptr<IPieceView> pieceComp)
    : PieceView(std::move(pieceComp)), info_(Infos::PieceInfo::Empty()) {
  // Tests the member, not the parameter, since pieceComp has already been moved from.
  if (!PieceView || !PieceView->IsAlive()) throw Vessa::ArgumentNullException("pieceComp");
}

DudodPiece::~DudodPiece() = default;

IPieceView* DudodPiece::View() const { return PieceView && PieceView->IsAlive() ? PieceView.get() : nullptr; }

// The three checks come before any write, so a rejected call leaves the piece as it was. Once
// init_ is set, a later exception does not reopen the piece: a second call still throws.
void DudodPiece::InitializePieceInfo(std::shared_ptr<const Infos::PieceInfo> info) {
  if (!View()) throw Vessa::NullReferenceException();
  if (!info) throw Vessa::ArgumentNullException("info");
  if (init_) throw Vessa::InvalidOperationException();
  info_ = std::move(info);
  init_ = true;
  AgeCellFacts();
  PieceView->InitializePiece(*this);
  PieceSide = info_->DefaultSide;
  AttachLogics();
  // HpMax 3 gives hp_ 3 and passes true to the view; HpMax 1 gives hp_ 1 and passes false. A boss
  // without HpMax gets 1. Any other piece stays at 0, which makes Upgrade replace it instead of
  // adding hit points.
  if (info_->HpMax > 0) {
    hp_ = info_->HpMax;
    AgeCellFacts();
    if (auto* v = View()) v->UpdateHp(hp_, hp_ > 1);
  } else if (info_->IsBoss) {
    hp_ = 1;
    AgeCellFacts();
    if (auto* v = View()) v->UpdateHp(1, false);
  }
  Attack = info_->Attack;
  ExtraScore = info_->ExtraBaseScore;
  // Sent last, so that behaviours reading hit points, Attack or ExtraScore in OnPieceInfo find the
  // final values.
  Send_OnPieceInfo();
}

// Sets the back pointer before the behaviour joins the list, so no event can reach it without its
// piece. The returned pointer is owned by logics_ and stays valid when the vector grows, because
// only the unique_ptr moves. A null logic is ignored and gives null.
DudodPieceLogic* DudodPiece::Attach(std::unique_ptr<DudodPieceLogic> logic) {
  if (!logic) return nullptr;
  logic->pieceMain_ = this;
  logics_.push_back(std::move(logic));
  return logics_.back().get();
}

DudodPieceLogic* DudodPiece::AddLogic(PieceLogicKind kind) { return Attach(PieceLogicFactories::Create(kind)); }

// Runs once, from InitializePieceInfo. Conditions that also read live state, such as CanPutInStick
// with its wrap and IsOperating, are therefore judged at that moment; a later change of wrap or
// row attaches nothing here.
void DudodPiece::AttachLogics() {
  const Infos::PieceInfo& row = *info_;
  using K = PieceLogicKind;
  // A fixed order, which is also the order events reach the behaviours; a
  // condition met twice attaches a second behaviour of the same kind.
  if (CanPutInStick()) AddLogic(K::PutInStick);
  if (IsFood()) {
    AddLogic(K::Food);
    // Attached to food in a dormant role: MakeCompondDish looks for this behaviour later and
    // switches it on when the food becomes a dish.
    AddLogic(K::SelfFloating);
  }
  if (IsSpawnPoint()) AddLogic(K::Spawn);
  if (row.DoSwapAction) AddLogic(K::Swap);
  if (row.DoDeliverAction) AddLogic(K::Deliver);
  if (row.PopByHeat || !row.PopByHeatReplacement.empty()) AddLogic(K::PopByHeat);
  if (row.IsSpring) AddLogic(K::Spring);
  if (row.RandomFan) AddLogic(K::RandomFan);
  if (row.CloneMode != Infos::PieceCloneModes::None) AddLogic(K::Clone);
  if (row.FoodFreeze) AddLogic(K::FoodFreeze);
  if (row.IsPlant) AddLogic(K::Plant);
  if (row.DishType != DishTypes::None) AddLogic(K::EmptyDish);
  const auto& setup = GamePlays::Setup();
  // A rainbow starts floating at once when the setup allows it, unlike food, which waits for a
  // dish. The cast yields null if the factory returned nothing, and the call is then skipped.
  if (IsRainbow() && setup && setup->DishFloating()) {
    if (auto* floating = dynamic_cast<ISelfFloatingLogic*>(AddLogic(K::SelfFloating))) floating->SetSelfFloating();
  }
  switch (row.SpecialType) {
    case SpecialPieceType::RainBow: AddLogic(K::Rainbow); break;
    case SpecialPieceType::Stake:
      // dynamicPiece_ borrows the behaviour owned by logics_. From here on the blocking queries
      // ask it instead of the row, so the cell facts computed from the row's answers must be aged.
      // If the cast gives null, the row keeps answering.
      dynamicPiece_ = dynamic_cast<IDynamicPiece*>(AddLogic(K::Stake));
      AgeCellFacts();
      break;
    case SpecialPieceType::Bubble: AddLogic(K::Bubble); break;
    case SpecialPieceType::Water: AddLogic(K::Water); break;
    case SpecialPieceType::BombBubble: AddLogic(K::BombBubble); break;
    case SpecialPieceType::MovableBomb:
      // Two behaviours for one type: the bomb part is attached first and so receives each event
      // before the StoneHot part.
      AddLogic(K::BombBubble);
      AddLogic(K::StoneHot);
      break;
    case SpecialPieceType::FloatButton:
      AddLogic(K::FloatButton);
      if (auto* v = View()) v->AddFloatingParticle();
      break;
    case SpecialPieceType::PlaceButton: AddLogic(K::PlaceButton); break;
    case SpecialPieceType::DeliverButton: AddLogic(K::DeliverButton); break;
    case SpecialPieceType::DirectionChain: AddLogic(K::Direction); break;
    case SpecialPieceType::RotationButton: AddLogic(K::RotationButton); break;
    case SpecialPieceType::SmallButton: AddLogic(K::SmallButton); break;
    case SpecialPieceType::StoneHot: AddLogic(K::StoneHot); break;
    case SpecialPieceType::TianGou: AddLogic(K::BossTianGou); break;
    case SpecialPieceType::Crystal: AddLogic(K::Crystal); break;
    case SpecialPieceType::Seedling: AddLogic(K::Seedling); break;
    case SpecialPieceType::LightTower: AddLogic(K::LightTower); break;
    default: break;
  }
  if (row.StepLife > 0) AddLogic(K::StepLife);
}

std::string DudodPiece::PrimaryTypeId() const {
  std::string primary = info_->PrimaryStackPiece();
  return primary.empty() ? info_->Key : primary;
}

std::string DudodPiece::ToString() const {
  return "Piece[" + std::to_string(u_) + "," + std::to_string(v_) + "][" + TypeId() + "]";
}

// A dynamic behaviour replaces the row's answer and is not combined with it: if the row says
// blocking and the behaviour says no, the result is no. The three queries below follow the same
// rule.
bool DudodPiece::IsBlockingStickUp() const {
  return dynamicPiece_ ? dynamicPiece_->IsBlockingStickUp() : info_->IsBlockingStickUp;
}
bool DudodPiece::IsBlockingStickPan() const {
  return dynamicPiece_ ? dynamicPiece_->IsBlockingStickPan() : info_->IsBlockingStickPan;
}
bool DudodPiece::IsHolding() const { return dynamicPiece_ ? dynamicPiece_->IsHolding() : info_->IsHolding; }
bool DudodPiece::BlockBlast() const { return dynamicPiece_ ? dynamicPiece_->BlockBlast() : info_->BlockBlast; }

bool DudodPiece::IsDirectionChain() const { return info_->SpecialType == SpecialPieceType::DirectionChain; }
bool DudodPiece::IsDirectionSlider() const { return info_->SpecialType == SpecialPieceType::DirectionSlider; }
bool DudodPiece::IsArea() const {
  const auto t = info_->SpecialType;
  return t == SpecialPieceType::SwapArea || t == SpecialPieceType::DragArea || t == SpecialPieceType::LineArea;
}
bool DudodPiece::IsSpawnPoint() const { return info_->SpawnLibrary != Infos::SpawnLibraryType::None; }
bool DudodPiece::IsBlastingDish() const { return info_->DishType != DishTypes::None; }
// Compares the primary stack piece, so stacked variants sharing that primary count as stones too.
// IsBubble below compares the row's own key instead.
bool DudodPiece::IsStone() const {
  auto config = Config();
  return config && info_->PrimaryStackPiece() == config->PrimaryStoneKey();
}
bool DudodPiece::IsBubble() const {
  auto config = Config();
  return config && info_->Key == config->BubblePiece;
}
bool DudodPiece::IsDefenderPiece() const { return IsObstacle() || IsBoss() || IsGarbage() || IceOrJam(wrapType_); }
// Energy or floating alone is not enough. A rainbow wrapped in Ice is an energy piece, but the
// wrap also makes it an obstacle, so it does not attack until the wrap is gone.
bool DudodPiece::IsAttackerPiece() const {
  return (IsEnergyPiece() || isFloating_) && !IsBoss() && !IsObstacle() && !IsGarbage();
}
bool DudodPiece::IsAttackableFood() const { return info_->IsFood && DudodHelper::IsAttackable(wrapType_); }
bool DudodPiece::IsPureFood() const { return info_->IsFood && wrapType_ == PieceWrapType::None && !IsCompondDish(); }
bool DudodPiece::CanPutInStick() const {
  return info_->CanPutInStick && DudodHelper::CanPutInStick(wrapType_) && !IsOperating;
}
// Reads the Attack field, not the row's value: the field is copied from the row at initialisation
// and can be changed afterwards. A piece that is off the board, or has already attacked this turn,
// is refused whatever its attack.
bool DudodPiece::CanAttack() const {
  return info_->CanAttack && Attack >= 1 && IsInBoard() && !AttackedThisTurn && DudodHelper::CanAttack(wrapType_);
}
bool DudodPiece::ShouldRemoveAtBottom() const {
  return info_->ShouldRemoveAtBottom || wrapType_ == PieceWrapType::Ice;
}
bool DudodPiece::CanPopLayerDown() const {
  return !info_->DisablePopLayerDown && !isSmall_ &&
         (IsFood() || IsRainbow() || BombType() != Infos::BombTypes::None);
}
// The wrap's veto comes first and beats the row's own flag. StickTouchPopExactly uses the same
// order.
bool DudodPiece::StickTouchPop() const {
  if (DudodHelper::IgnoreStick(wrapType_)) return false;
  return info_->StickTouchPop || wrapType_ == PieceWrapType::Ice;
}
bool DudodPiece::StickTouchPopExactly() const {
  if (DudodHelper::IgnoreStick(wrapType_)) return false;
  return info_->StickTouchPopExactly || wrapType_ == PieceWrapType::Ice;
}

// powerSibling picks which row flag is read, but an Ice or Jam wrap answers yes in both cases.
bool DudodPiece::CanPopByNeignbor(bool powerSibling) const {
  return (powerSibling ? info_->CanPopByPowerSibling : info_->CanPopByNeignbor) || IceOrJam(wrapType_);
}

// Both pieces must be matchable before the rainbow shortcut applies, so a rainbow does not match a
// piece whose row forbids matching.
bool DudodPiece::MatchTo(const DudodPiece* other) const {
  if (!other || !CanMatch() || !other->CanMatch()) return false;
  if (IsRainbow() || other->IsRainbow()) return true;
  return TypeId() == other->TypeId();
}

// For callers that hold just an id. A wildcard on either side is enough: this piece may be a
// rainbow or match-all, or the id may name one. Unlike the overload above, it does not consult
// CanMatch.
bool DudodPiece::MatchTo(std::string_view typeId) const {
  if (IsRainbow()) return true;
  auto config = Config();
  if (config && typeId == config->RainbowPiece) return true;
  if (CanMatchAll()) return true;
  if (Infos::PieceInfo::CanPieceMatchAll(typeId)) return true;
  return TypeId() == typeId;
}

bool DudodPiece::GetStickTouchPop(bool exactPosition) const {
  return StickTouchPop() || (exactPosition && StickTouchPopExactly());
}

// The checks are alternatives: a floating piece on a locked cell can still be clickable through
// its row flag, the pick-up-anywhere ability or being a blasting dish.
bool DudodPiece::GetHasClickInteraction(DudodBoard& board) const {
  if (info_->ClickInteraction) return true;
  if (isFloating_ && !board.GetIsLocked(u_, v_)) return true;
  const auto& ability = GamePlays::Ability();
  if (ability && ability->Attack_StickPickUpAnywhere && (IsFood() || IsRainbow())) return true;
  return IsBlastingDish();
}

bool DudodPiece::MatchCrystal(Infos::CrystalColor color) const { return !info_->IsLock && info_->Crystal == color; }

// Layer None means the piece is leaving the grid, so MoveTo gets no board and drops the home
// handle. Behaviours are still given the board, and are told after the move, so they read the new
// place.
void DudodPiece::UpdatePosition(DudodBoard& board, LayerId layer, std::int32_t u, std::int32_t v) {
  MoveTo(layer == LayerId::None ? nullptr : &board, layer, u, v);
  jumping_ = false;
  Send_OnPositionUpdated(board);
}

void DudodPiece::MoveTo(DudodBoard* board, LayerId layer, std::int32_t u, std::int32_t v) {
  // The old home and cell are copied before the fields are overwritten, because ageing the cell
  // left needs them. The locked pointer also keeps that home alive until the end, even when home_
  // is reset.
  const std::shared_ptr<CellFactHome> left = home_.lock();
  const LayerId leftLayer = layerId_;
  const std::int32_t leftU = u_;
  const std::int32_t leftV = v_;
  layerId_ = layer;
  u_ = u;
  v_ = v;
  if (board) home_ = board->FactHome();
  else home_.reset();
  // The cell left may still read this piece (its target test asks the
  // piece's own cell), so it is aged as well as the cell reached.
  if (left) left->Board->AgeCellFacts(leftLayer, leftU, leftV);
  // Uses the new home and cell, and does nothing when the piece has just left the board.
  AgeCellFacts();
}

void DudodPiece::AgeCellFacts() const {
  if (const std::shared_ptr<CellFactHome> home = home_.lock()) home->Board->AgeCellFacts(layerId_, u_, v_);
}

void DudodPiece::Pickup(DudodBoard& board) {
  // Off the cell it records, on the board whose grid holds it: a piece set
  // on another board must leave the first one's grid, or that grid would
  // hold a piece whose writes it never hears of.
  const std::shared_ptr<CellFactHome> home = home_.lock();
  DudodBoard& from = home ? *home->Board : board;
  if (BoardLayer* layer = from.GetLayer(layerId_)) {
    // The identity test guards against a stale record: if another piece already occupies the cell,
    // it must not be picked off in this one's place.
    if (layer->GetPiece(u_, v_) == this) layer->PickPiece(u_, v_);
  }
}

// The order matters to OnDestroy handlers: they find the piece off the grid, marked Popped and
// with IsInBoard false. The view goes last so that handlers can still use it.
void DudodPiece::Destroy(DudodBoard& board) {
  // The layers and queues may hold the last reference: keep the piece
  // alive until its own destruction is done.
  auto keep = weak_from_this().lock();
  Pickup(board);
  Popped = true;
  // MoveTo rather than UpdatePosition, so this step sends no OnPositionUpdated for a piece that is
  // going away.
  MoveTo(nullptr, LayerId::None, -1, -1);
  Send_OnDestroy();
  if (auto* v = View()) v->Destroy();
}

// For pieces without a board at hand: it leaves the grid, the recorded cell and Popped untouched,
// so a piece standing on a cell needs the overload above.
void DudodPiece::Destroy() {
  Send_OnDestroy();
  if (auto* v = View()) v->Destroy();
}

void DudodPiece::MakePowerPiece() {
  SetIsPowerPiece(true);
  if (auto* v = View()) v->MakePowerPiece();
}

void DudodPiece::SetIsPowerPiece(bool value) {
  isPowerPiece_ = value;
  AgeCellFacts();
}

void DudodPiece::MakeRainbowPiece() {
  auto config = Config();
  auto rainbow = config ? Infos::PieceInfoManager::Global().GetInfo(config->RainbowPiece, false) : nullptr;
  if (rainbow) info_ = rainbow;
  // Must follow the change of row: besides clearing the flag it ages the cell facts, which covers
  // the new row as well.
  SetIsPowerPiece(false);
  if (auto* v = View()) v->MakeRainbowPiece();
}

// Line is a request and not a stored result: it becomes Horizontal or Vertical. Asking for Line on
// a Horizontal piece therefore passes this first test and draws again. None changes nothing here;
// UnmakeCompondDishPiece clears a dish.
void DudodPiece::MakeCompondDish(DudodBoard& board, DishTypes dishType, bool combineEffect) {
  if (dishType == compondDishTypes_) return;
  switch (dishType) {
    case DishTypes::Line: MakeCompondDish_Random(board); break;
    case DishTypes::Horizontal: MakeCompondDish_Hori(); break;
    case DishTypes::Vertical: MakeCompondDish_Vert(); break;
    case DishTypes::Cross: MakeCompondDish_Cross(); break;
    case DishTypes::Around: MakeCompondDish_Around(); break;
    default: break;
  }
  // Floating is granted only while the game has no result. It then needs the config option or the
  // ability, a food piece, and a setup that allows floating dishes.
  if (board.GameResult() == GameResults::None && dishType != DishTypes::None) {
    auto config = Config();
    const auto& ability = GamePlays::Ability();
    const auto& setup = GamePlays::Setup();
    const bool floating = (config && config->OptionDishFoodFloating) || (ability && ability->Attack_DishFoodFloating);
    if (floating && IsFood() && setup && setup->DishFloating()) {
      for (const auto& logic : logics_) {
        if (auto* self = dynamic_cast<ISelfFloatingLogic*>(logic.get())) {
          self->SetSelfFloating();
          break;
        }
      }
    }
  }
  // Chosen by the requested type, so a Line request plays the line effect whichever direction was
  // drawn.
  if (combineEffect) {
    auto* v = View();
    if (v && (dishType == DishTypes::Line || dishType == DishTypes::Horizontal || dishType == DishTypes::Vertical))
      v->StartEffectActor("EffectActor.CombineDishLine");
    else if (v && (dishType == DishTypes::Cross || dishType == DishTypes::Around))
      v->StartEffectActor("EffectActor.CombineDishCross");
  }
}

void DudodPiece::MakeCompondDish_Random(DudodBoard& board) {
  // One draw from the board's seeded random; replays depend on it.
  if (board.Random().Range(1, 3) == 1) MakeCompondDish_Hori();
  else MakeCompondDish_Vert();
}

// This and the other direct setters overwrite any earlier dish type without a check. The type is
// stored before the facts are aged and the view is told, so both see the new dish.
void DudodPiece::MakeCompondDish_Hori() {
  compondDishTypes_ = DishTypes::Horizontal;
  AgeCellFacts();
  if (auto* v = View()) v->MakeCompondDish_Hori();
}
void DudodPiece::MakeCompondDish_Vert() {
  compondDishTypes_ = DishTypes::Vertical;
  AgeCellFacts();
  if (auto* v = View()) v->MakeCompondDish_Vert();
}
void DudodPiece::MakeCompondDish_Cross() {
  compondDishTypes_ = DishTypes::Cross;
  AgeCellFacts();
  if (auto* v = View()) v->MakeCompondDish_Cross();
}
void DudodPiece::MakeCompondDish_Around() {
  compondDishTypes_ = DishTypes::Around;
  AgeCellFacts();
  if (auto* v = View()) v->MakeCompondDish_Around();
}
void DudodPiece::UnmakeCompondDishPiece() {
  compondDishTypes_ = DishTypes::None;
  AgeCellFacts();
  if (auto* v = View()) v->UnmakeCompondDishPiece();
}

// Takes one of two routes. With hit points, value is added: hp_ 2 and value 3 give 5. Without
// them, the piece is replaced by another of its group: StackNum 2 and value 1 ask the group for
// the key for 3. No group, or a piece off the board, means no change.
void DudodPiece::Upgrade(DudodBoard& board, std::int32_t value) {
  if (hp_ >= 1) {
    hp_ += value;
    AgeCellFacts();
    if (auto* v = View()) {
      v->UpdateHp(hp_, true);
      v->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
    }
    return;
  }
  const auto& group = info_->Group;
  if (!group || !IsInBoard()) return;
  const std::string key = group->GetPieceKeyMinMax(value + info_->StackNum);
  if (key.empty()) return;
  // The replacement and the layer are obtained before the old piece is destroyed, so a failure in
  // either leaves the old piece on its cell.
  auto piece = board.CreatePiece(key);
  if (!piece) return;
  BoardLayer* layer = board.GetLayer(layerId_);
  if (!layer) return;
  // Copied because Destroy resets the recorded cell to -1, -1, and the new piece must land where
  // the old one stood.
  const auto u = u_;
  const auto v = v_;
  auto keep = weak_from_this().lock();
  Destroy(board);
  layer->SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (auto* view = piece->View()) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

// An unchanged wrap returns early, so the view plays no effect. The previous wrap is passed on so
// that the view can tell what was removed.
void DudodPiece::SetWrap(PieceWrapType wrap, bool withEffect) {
  if (wrap == wrapType_) return;
  const auto previous = wrapType_;
  wrapType_ = wrap;
  AgeCellFacts();
  if (auto* v = View()) v->UpdateWrap(wrap, previous, withEffect);
}

void DudodPiece::StartFloating() {
  if (isFloating_) return;
  isFloating_ = true;
  if (auto* v = View()) v->SetFloating(0.5f, 1.0f);
}

void DudodPiece::StopFloating() {
  if (!isFloating_) return;
  isFloating_ = false;
  if (auto* v = View()) v->StopFloatingEffect();
}

// Sets the value directly: it is not clamped, no OnReduceHp is sent and no damage number is
// queued.
void DudodPiece::SetHp(std::int32_t value) {
  hp_ = value;
  AgeCellFacts();
  if (auto* v = View()) v->UpdateHp(value, value > 1);
}

void DudodPiece::ReduceHp(DudodBoard& board, std::int32_t value) {
  if (IsInvicible()) {
    if (auto* v = View()) v->HitEffect();
    // Sent even though no hit points were lost, so a handler must not take this event as proof
    // that hp_ fell.
    Send_OnReduceHp(board);
  } else {
    hp_ -= value;
    // Counts the full hit, not the loss: hp_ 2 hit for 5 ends at 0 with 5 pending. Hits of 2 and 3
    // before the queue runs add up, so the first action shows 5 and resets the sum, and the second
    // finds less than 1 and returns.
    hpReduce_ += value;
    if (hp_ < 0) hp_ = 0;
    AgeCellFacts();
    if (auto* v = View()) {
      v->UpdateHp(hp_, true);
      v->HitEffect();
    }
    Send_OnReduceHp(board);
  }
  // The damage number runs later on the main thread: it holds the piece and
  // the board view weakly and does nothing when either is gone.
  std::weak_ptr<DudodPiece> weakPiece = weak_from_this();
  std::weak_ptr<IBoardView> weakView = board.BoardView();
  // Captured by value because the piece may have moved or been destroyed by the time the action
  // runs, and the number belongs at the cell that was hit.
  const auto u = u_;
  const auto v = v_;
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weakPiece, weakView, u, v] {
    auto piece = weakPiece.lock();
    if (!piece || piece->hpReduce_ < 1) return;
    const auto amount = piece->hpReduce_;
    piece->hpReduce_ = 0;
    if (auto view = weakView.lock()) view->CreateReduceHpPop(u, v, amount);
  }));
}

// Reuses the first step-life behaviour, which exists already if the row's StepLife was above 0,
// and attaches one otherwise. This avoids two counters running on one piece.
void DudodPiece::SetStepLife(std::int32_t value) {
  IStepLifeLogic* stepLife = nullptr;
  for (const auto& logic : logics_)
    if ((stepLife = dynamic_cast<IStepLifeLogic*>(logic.get()))) break;
  if (!stepLife) stepLife = dynamic_cast<IStepLifeLogic*>(AddLogic(PieceLogicKind::StepLife));
  if (stepLife) stepLife->SetRestSteps(value);
}

void DudodPiece::SetSmall(bool small) {
  if (small == isSmall_) return;
  isSmall_ = small;
  if (auto* v = View()) v->SetSmall(small);
}

template <class F>
void DudodPiece::Send(F&& f) {
  // By index: a handler that attaches a behaviour must not invalidate the walk.
  for (std::size_t i = 0; i < logics_.size(); ++i) f(*logics_[i]);
}

void DudodPiece::Send_OnPieceInfo() { Send([](DudodPieceLogic& l) { l.OnPieceInfo(); }); }
void DudodPiece::Send_OnInitialize(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnInitialize(b); }); }
void DudodPiece::Send_OnPieceAction(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnPieceAction(b); }); }
void DudodPiece::Send_OnPiecePopped(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnPiecePopped(b); }); }
void DudodPiece::Send_OnPieceCollect(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnPieceCollect(b); }); }
void DudodPiece::Send_OnDirectionAction(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnDirectionAction(b); }); }
void DudodPiece::Send_OnPositionUpdated(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnPositionUpdated(b); }); }
void DudodPiece::Send_OnSlowTick(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnSlowTick(b); }); }
void DudodPiece::Send_OnClickInteraction(DudodBoard& b) {
  Send([&](DudodPieceLogic& l) { l.OnClickInteraction(b); });
}
void DudodPiece::Send_OnNextStep(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnNextStep(b); }); }
void DudodPiece::Send_OnNewStep(DudodBoard& b) {
  // The wrap is lifted before the event goes out, so behaviours handling the new step read rule
  // queries for an unwrapped piece.
  if (wrapType_ == PieceWrapType::SleepOneStep) SetWrap(PieceWrapType::None, true);
  Send([&](DudodPieceLogic& l) { l.OnNewStep(b); });
}
void DudodPiece::Send_OnUndoBoard(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnUndoBoard(b); }); }
void DudodPiece::Send_OnReduceHp(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.OnReduceHp(b); }); }
void DudodPiece::Send_DirectionMove(DudodBoard& b) { Send([&](DudodPieceLogic& l) { l.DirectionMove(b); }); }
void DudodPiece::Send_DirectionIndicate() { Send([](DudodPieceLogic& l) { l.DirectionIndicate(); }); }
// Carries no board because the Destroy overload without one sends it too. A behaviour that needs
// the board at this point must have kept its own way to reach it.
void DudodPiece::Send_OnDestroy() { Send([](DudodPieceLogic& l) { l.OnDestroy(); }); }

}  // namespace Vavovi::Game
