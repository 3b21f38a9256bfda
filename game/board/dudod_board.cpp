/*
 * Answers questions about the cells of a layered board, makes and destroys pieces, and searches
 * the Main layer by area. The common answers of each cell are kept as facts: AgeCellFacts marks
 * them stale after a write, RefreshFacts builds them again from the layers, and the functions
 * ending in Live compute the same answers directly as the reference. InitializeLayer has to run
 * before there is anything to ask; until then the queries give false, zero, null or empty results.
 * InitializeRandom has to run before a random piece or cell is drawn, since these draws share one
 * seeded sequence.
 */
#include "game/board/dudod_board.h"

#include <cstdio>
#include <cstdlib>

#include "framework/foundation/errors.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

using Infos::LayerId;
using Model::AreaModes;

namespace {
// Only the four cells that share a side count as beside; diagonals do not. The order here is also
// the order in which FindConnectedAnyObstacle explores.
constexpr Int2 kBeside[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
}

// The member is tested, not the parameter, which is empty after the move. The other methods rely
// on this and use the view without a null check.
DudodBoard::DudodBoard(std::shared_ptr<IBoardView> boardComponent) : boardView_(std::move(boardComponent)) {
  if (!boardView_) throw Vessa::ArgumentNullException("boardComponent");
}

NullableKey DudodBoard::PlayingLevelKey() const {
  if (!playingLevel_) return std::nullopt;
  return playingLevel_->Key;
}

// Starts the sequence anew, so the same seed followed by the same calls gives the same pieces.
void DudodBoard::InitializeRandom(std::int32_t seed) {
  Seed = seed;
  rnd_.emplace(seed);
}

// Throws before InitializeRandom instead of seeding by itself, which would make a game impossible
// to repeat.
Vessa::Helpers::SeededRandom& DudodBoard::Random() {
  if (!rnd_) throw Vessa::InvalidOperationException();
  return *rnd_;
}

// May be called again: the new layers replace the old ones, and raw pointers to the old layers
// become invalid. Geometry, duration and fill option are copied into each layer here.
void DudodBoard::InitializeLayer() {
  const BoardGeometry g = boardView_->Geometry();
  Engine::SceneObject* space = boardView_->PieceSpace();
  auto make = [&](LayerId id, float z) {
    auto layer = std::make_unique<BoardLayer>(*this, id, BoardSizeU, BoardSizeV, BoardSizeVAll, space);
    layer->CellWidth = g.CellWidth;
    layer->CellHeight = g.CellHeight;
    layer->OffsetX = g.OffsetX;
    layer->OffsetY = g.OffsetY;
    layer->MoveDownDuration = MoveDownDuration;
    layer->PieceZ = z;
    layer->FillOption = FillOption;
    return layer;
  };
  layerMain_ = make(LayerId::Main, g.LayerMainZ);
  layerDown_ = make(LayerId::Down, g.LayerDownZ);
  layerUp_ = make(LayerId::Up, g.LayerUpZ);
  layerDirection_ = make(LayerId::Direction, g.LayerDirectionZ);
  layerArea_ = make(LayerId::Area, g.LayerAreaZ);
  // A cell outside the storage answers as empty: no piece, no stack, and the one set bit says it
  // is empty or simple food.
  outsideFacts_.Bits = BoardCellFacts::EmptyOrSimpleFood;
  // Must come after all five layers exist, because it asks the live obstacle answers. It also
  // drops facts that still point at pieces of the replaced layers.
  AgeAllCellFacts();
}

// Call this after the write, not before, since it compares the new live obstacle answer with the
// stored one. A rock set on an empty (1,1) ages that cell, then turns its obstacle answer to true
// and so ages (0,1), (2,1), (1,0) and (1,2) as well.
void DudodBoard::AgeCellFacts(LayerId layer, std::int32_t u, std::int32_t v) {
  // Outside the storage no piece sits and no facts are kept.
  if (!IsFactCell(u, v)) return;
  // Cells lie column by column, with BoardSizeVAll entries to a column. RefreshFacts and
  // CellFactsDiffer use the same formula and AgeAllCellFacts reverses it, so all four must change
  // together.
  const auto cell = static_cast<std::size_t>(u * BoardSizeVAll + v);
  cellFacts_[cell].Fresh = false;
  // Of the facts of other cells only the beside-obstacle answers of the
  // four neighbours read this cell, and only its obstacle answer, which
  // only its Main and Up pieces make: they are aged when that answer moves.
  if (layer != LayerId::Main && layer != LayerId::Up) return;
  const bool obstacle = HasLayers() && GetIsObstacleLive(u, v);
  // Replacing one food with another ends here, and the neighbours keep their facts.
  if (obstacle == obstacleAnswers_[cell]) return;
  obstacleAnswers_[cell] = obstacle;
  for (Int2 d : kBeside)
    if (IsFactCell(u + d.x, v + d.y)) cellFacts_[static_cast<std::size_t>((u + d.x) * BoardSizeVAll + v + d.y)].Fresh = false;
}

// The stored obstacle answers are rebuilt along with the ageing. Were they left behind,
// AgeCellFacts could find no difference on a later write and leave the neighbours with old
// answers.
void DudodBoard::AgeAllCellFacts() {
  for (CellFacts& f : cellFacts_) f.Fresh = false;
  for (std::size_t i = 0; i < obstacleAnswers_.size(); ++i)
    obstacleAnswers_[i] = HasLayers() && GetIsObstacleLive(static_cast<std::int32_t>(i) / BoardSizeVAll,
                                                           static_cast<std::int32_t>(i) % BoardSizeVAll);
}

// Expects a cell inside the storage and does not test it. Facts are written from a const method
// because they only repeat what the layers already say.
const DudodBoard::CellFacts& DudodBoard::RefreshFacts(std::int32_t u, std::int32_t v) const {
  CellFacts& f = cellFacts_[static_cast<std::size_t>(u * BoardSizeVAll + v)];
  // Empty facts may be marked fresh here because InitializeLayer ages every cell once the layers
  // are there.
  if (!HasLayers()) {
    f = CellFacts{};
    f.Fresh = true;
    return f;
  }
  std::uint32_t bits = 0;
  auto set = [&](std::uint32_t bit, bool on) {
    if (on) bits |= bit;
  };
  const DudodPiece* main = layerMain_->GetPiece(u, v);
  const DudodPiece* down = layerDown_->GetPiece(u, v);
  const DudodPiece* up = layerUp_->GetPiece(u, v);
  // What the live computations answer, each piece read once: a cell is
  // recomputed after every write that feeds it. The Debug cross-check and
  // CellFactsDiffer hold these to the …Live functions.
  const bool invincible = up ? up->Info().IsLock && !up->Info().CanPop : main && main->IsInvicible();
  // The level goal has no part in the kept bit, which matches GetIsTargetLive with withGoal false.
  // LevelGoal can be assigned without ageing a cell, so a bit that depended on it would go stale.
  auto target = [&](const DudodPiece* p) {
    if (!p || !p->InfoPtr() || !p->CanPop()) return false;
    // The test asks the piece's own cell, which is this one.
    if (p->U() == u && p->V() == v ? invincible : GetIsInvincibleLive(p->U(), p->V())) return false;
    return p->Info().IsBattleTower;
  };
  auto anyObstacle = [](const DudodPiece* p) { return p && p->IsBossOrAnyObstacle(); };
  auto block = [](const DudodPiece* p) { return p && p->BlockPiece(); };
  // A behaviour's blocking is asked live, and never from here: it may ask
  // the board about this very cell.
  const bool dynamic = (main && main->DynamicPiece()) || (down && down->DynamicPiece()) || (up && up->DynamicPiece());
  set(BoardCellFacts::Contains, main || down || up);
  set(BoardCellFacts::Locked, up && up->Info().IsLock);
  set(BoardCellFacts::Dynamic, dynamic);
  set(BoardCellFacts::Block, !dynamic && (block(main) || block(down) || block(up)));
  set(BoardCellFacts::Invincible, invincible);
  // An invincible cell leaves all seven bits of this block clear. A food under a lock that cannot
  // pop still sets Contains, Locked and Invincible and still counts in the stack, but is neither
  // food nor simple food.
  if (!invincible) {
    set(BoardCellFacts::Target, target(main) || target(down));
    set(BoardCellFacts::Landscape, (main && main->Info().IsLandscape) || (down && down->Info().IsLandscape));
    set(BoardCellFacts::Obstacle, (main && main->IsObstacle()) || (up && up->IsObstacle()));
    set(BoardCellFacts::AnyObstacle, anyObstacle(main) || anyObstacle(down) || anyObstacle(up));
    set(BoardCellFacts::Boss, main && main->IsBoss());
    set(BoardCellFacts::Food, main && main->IsFood());
    set(BoardCellFacts::EmptyOrSimpleFood,
        !dynamic && (main ? main->IsFood() && !main->IsEnergyPiece() && main->WrapType() == Infos::PieceWrapType::None
                          : !block(down)));
  }
  set(BoardCellFacts::BesideObstacle, GetIsBesideObstacleLive(u, v));
  // The beside bit comes from live answers of the neighbours, not from their kept facts, so
  // refreshing one cell does not refresh others.
  f.Bits = bits;
  f.Stack = (main ? main->TotalStackCount() : 0) + (down ? down->TotalStackCount() : 0) +
            (up ? up->TotalStackCount() : 0);
  // The Boss bit leaves out IsOperating, which is a plain field that can change without ageing the
  // cell. The piece is kept so that the flag can be read when the question is asked; it is
  // non-null whenever the Boss bit is set.
  f.Main = main;
  const DudodPiece* area = layerArea_->GetPiece(u, v);
  // Holds the key and not the verdict, so a changed attack-area key in the configuration takes
  // effect without ageing. The pointer reaches into the Area piece, so taking that piece away must
  // age the cell. Null means no Area piece, which counts as defend area.
  f.AreaKey = area ? &area->TypeId() : nullptr;
  f.Fresh = true;
  return f;
}

// Empty when everything agrees, otherwise the first difference found, for example "(0,1) Food".
// Without layers there is nothing to compare.
std::string DudodBoard::CellFactsDiffer() const {
  if (!HasLayers()) return {};
  using F = BoardCellFacts;
  // Each cell's live obstacle answer, asked once: the beside-obstacle answer
  // and the kept obstacle answers read it for every neighbour too, and the
  // tests walk every cell after every frame. Outside the storage it is asked
  // as the live function asks it.
  std::array<bool, static_cast<std::size_t>(BoardSizeU * BoardSizeVAll)> obstacleLive{};
  for (std::int32_t u = 0; u < BoardSizeU; ++u)
    for (std::int32_t v = 0; v < BoardSizeVAll; ++v)
      obstacleLive[static_cast<std::size_t>(u * BoardSizeVAll + v)] = GetIsObstacleLive(u, v);
  const auto obstacleAt = [&](std::int32_t u, std::int32_t v) {
    return IsFactCell(u, v) ? obstacleLive[static_cast<std::size_t>(u * BoardSizeVAll + v)] : GetIsObstacleLive(u, v);
  };
  for (std::int32_t u = 0; u < BoardSizeU; ++u)
    for (std::int32_t v = 0; v < BoardSizeVAll; ++v) {
      const bool obstacle = obstacleAt(u, v);
      const bool besideObstacle =
          obstacleAt(u - 1, v) || obstacleAt(u + 1, v) || obstacleAt(u, v - 1) || obstacleAt(u, v + 1);
      const CellFacts& f = Facts(u, v);
      // Named only when it differs: the tests walk every cell after every frame.
      const auto cell = [u, v] { return "(" + std::to_string(u) + "," + std::to_string(v) + ") "; };
      // Parts that are read at query time are joined to the kept bit before comparing: IsOperating
      // for the boss, the configured key for the area. On a Dynamic cell Block and
      // EmptyOrSimpleFood count as equal, since the facts hold no answer for them there.
      const struct {
        const char* Name;
        bool Kept, Live;
      } rows[] = {
          {"Contains", f.Has(F::Contains), ContainsPieceLive(u, v)},
          {"Locked", f.Has(F::Locked), layerUp_->GetIsLocked(u, v)},
          {"Block", f.Has(F::Dynamic) || f.Has(F::Block), f.Has(F::Dynamic) || GetBlockPieceLive(u, v)},
          {"Invincible", f.Has(F::Invincible), GetIsInvincibleLive(u, v)},
          {"Target", f.Has(F::Target), GetIsTargetLive(u, v, false)},
          {"Landscape", f.Has(F::Landscape), GetIsLandscapeLive(u, v)},
          {"Obstacle", f.Has(F::Obstacle), obstacle},
          {"BesideObstacle", f.Has(F::BesideObstacle), besideObstacle},
          {"AnyObstacle", f.Has(F::AnyObstacle), GetIsAnyObstacleLive(u, v)},
          {"Boss", f.Has(F::Boss) && !f.Main->IsOperating, GetIsBossLive(u, v)},
          {"Food", f.Has(F::Food), GetIsFoodLive(u, v)},
          {"EmptyOrSimpleFood", f.Has(F::Dynamic) || f.Has(F::EmptyOrSimpleFood),
           f.Has(F::Dynamic) || GetIsEmptyOrSimpleFoodLive(u, v)},
          {"DefendArea", !f.AreaKey || !IsAttackAreaKey(*f.AreaKey), layerArea_->GetIsInDefendArea(u, v)},
          {"ObstacleAnswer", obstacleAnswers_[static_cast<std::size_t>(u * BoardSizeVAll + v)], obstacle},
      };
      for (const auto& row : rows)
        if (row.Kept != row.Live) return cell() + row.Name;
      if (f.Stack != GetTotalStackCountLive(u, v)) return cell() + "Stack";
    }
  return {};
}

// Does not return: a stale fact would otherwise spread wrong answers through the game unnoticed.
void DudodBoard::CellFactMismatch() {
  std::fprintf(stderr, "A board cell fact differs from its live computation: a writer did not age the facts.\n");
  std::abort();
}

bool DudodBoard::IsAttackAreaKey(const std::string& typeId) const {
  // The configuration row as GameConfigInfo::Default() gives it, held while
  // the table's version stands (a copy of the shared row on every cell
  // would cost more than the comparison); its field is read as it stands.
  const auto& table = Infos::GameConfigInfoManager::Global();
  // A null row is not held as an answer, so it is asked for again on every call until one is
  // found.
  if (areaConfigVersion_ != table.Version() || !areaConfig_) {
    areaConfig_ = Infos::GameConfigInfo::Default();
    areaConfigVersion_ = table.Version();
  }
  return typeId == (areaConfig_ ? std::string_view(areaConfig_->AttackAreaPiece) : std::string_view());
}

// Like the other Live functions, this uses the layers without a null check. Callers must know that
// HasLayers() holds, as AgeCellFacts, RefreshFacts and CellFactsDiffer make sure before they call.
bool DudodBoard::ContainsPieceLive(std::int32_t u, std::int32_t v) const {
  return layerUp_->GetPiece(u, v) || layerMain_->GetPiece(u, v) || layerDown_->GetPiece(u, v);
}

bool DudodBoard::GetBlockPieceLive(std::int32_t u, std::int32_t v) const {
  return layerMain_->GetBlockPiece(u, v) || layerDown_->GetBlockPiece(u, v) || layerUp_->GetBlockPiece(u, v);
}

bool DudodBoard::GetIsInvincibleLive(std::int32_t u, std::int32_t v) const {
  // The Up piece decides when there is one: only a deadly lock makes the
  // cell invincible, whatever the Main piece is.
  if (layerUp_->GetPiece(u, v)) return layerUp_->GetIsLockedDeadly(u, v);
  return layerMain_->GetIsInvincible(u, v);
}

// A level goal, when asked for and present, decides alone; the battle-tower flag counts only
// without one. A goal that wants every piece thus makes a plain Bean a target. Invincibility is
// asked at the piece's own position, so the piece has to be on the board at that cell.
bool DudodBoard::GetIsTargetPieceLive(const DudodPiece* piece, bool withGoal) const {
  if (!piece || !piece->InfoPtr() || !piece->CanPop()) return false;
  if (GetIsInvincibleLive(piece->U(), piece->V())) return false;
  if (withGoal && LevelGoal) return LevelGoal->IsTargetPiece(*piece);
  return piece->Info().IsBattleTower;
}

// Only Main and Down pieces can make a cell a target. The Up piece matters through invincibility
// alone.
bool DudodBoard::GetIsTargetLive(std::int32_t u, std::int32_t v, bool withGoal) const {
  if (GetIsInvincibleLive(u, v)) return false;
  return GetIsTargetPieceLive(layerMain_->GetPiece(u, v), withGoal) ||
         GetIsTargetPieceLive(layerDown_->GetPiece(u, v), withGoal);
}

bool DudodBoard::GetIsLandscapeLive(std::int32_t u, std::int32_t v) const {
  return !GetIsInvincibleLive(u, v) && (layerMain_->GetIsLandscape(u, v) || layerDown_->GetIsLandscape(u, v));
}

// Down pieces are left out, and AgeCellFacts depends on that when it skips the neighbours for
// writes to other layers. If another layer is to count here, its early return has to let that
// layer through too.
bool DudodBoard::GetIsObstacleLive(std::int32_t u, std::int32_t v) const {
  return !GetIsInvincibleLive(u, v) && (layerMain_->GetIsObstacle(u, v) || layerUp_->GetIsObstacle(u, v));
}

bool DudodBoard::GetIsBesideObstacleLive(std::int32_t u, std::int32_t v) const {
  return GetIsObstacleLive(u - 1, v) || GetIsObstacleLive(u + 1, v) || GetIsObstacleLive(u, v - 1) ||
         GetIsObstacleLive(u, v + 1);
}

// Wider than GetIsObstacleLive because it includes the Down layer; the beside-obstacle answers do
// not use it.
bool DudodBoard::GetIsAnyObstacleLive(std::int32_t u, std::int32_t v) const {
  return !GetIsInvincibleLive(u, v) && (layerMain_->GetIsAnyObstacle(u, v) || layerDown_->GetIsAnyObstacle(u, v) ||
                                        layerUp_->GetIsAnyObstacle(u, v));
}

bool DudodBoard::GetIsBossLive(std::int32_t u, std::int32_t v) const {
  return !GetIsInvincibleLive(u, v) && layerMain_->GetIsBoss(u, v, true);
}

bool DudodBoard::GetIsFoodLive(std::int32_t u, std::int32_t v) const {
  return !GetIsInvincibleLive(u, v) && layerMain_->GetIsFood(u, v);
}

// A cell without a Main piece qualifies unless its Down piece blocks. With one, the piece must be
// a food that is no energy piece and has no wrap.
bool DudodBoard::GetIsEmptyOrSimpleFoodLive(std::int32_t u, std::int32_t v) const {
  if (GetIsInvincibleLive(u, v)) return false;
  if (const DudodPiece* p = layerMain_->GetPiece(u, v))
    return p->IsFood() && !p->IsEnergyPiece() && p->WrapType() == Infos::PieceWrapType::None;
  return !layerDown_->GetBlockPiece(u, v);
}

// Invincibility does not matter here: pieces under a deadly lock count in full.
std::int32_t DudodBoard::GetTotalStackCountLive(std::int32_t u, std::int32_t v) const {
  return layerUp_->GetTotalStackCount(u, v) + layerMain_->GetTotalStackCount(u, v) +
         layerDown_->GetTotalStackCount(u, v);
}

// Null for an id not listed and for every id before InitializeLayer, so callers need to test it.
// The board keeps ownership, and the pointer is good only until the layers are made again.
BoardLayer* DudodBoard::GetLayer(LayerId id) const {
  switch (id) {
    case LayerId::Main: return layerMain_.get();
    case LayerId::Down: return layerDown_.get();
    case LayerId::Up: return layerUp_.get();
    case LayerId::Direction: return layerDirection_.get();
    case LayerId::Area: return layerArea_.get();
    default: return nullptr;
  }
}

PiecePtr DudodBoard::CreatePiece(std::string_view key) {
  return CreatePiece(Infos::PieceInfoManager::Global().GetInfo(key, false));
}

// The new piece is on no layer yet; the caller has to place it. Null comes back for a missing row,
// for a Void row and when the view makes no piece.
PiecePtr DudodBoard::CreatePiece(const std::shared_ptr<const Infos::PieceInfo>& info) {
  if (!info || info->SpecialType == Infos::SpecialPieceType::Void) return nullptr;
  PiecePtr piece = boardView_->CreatePiece();
  if (!piece) return nullptr;
  piece->InitializePieceInfo(info);
  return piece;
}

PiecePtr DudodBoard::CreatePiece(Infos::SpawnLibraryType lib, std::int32_t index) {
  if (!playingLevel_) return nullptr;
  auto info = playingLevel_->GetPieceInfo(lib, index);
  if (!info) return nullptr;
  return CreatePiece(info->Key);
}

PiecePtr DudodBoard::CreateRandomPiece(bool mustFood, Infos::SpawnLibraryType type, std::string_view except) {
  if (!playingLevel_) return nullptr;
  // The row is drawn before the wrap, both from the board random.
  auto info = playingLevel_->GetRandomPieceInfo(type, Random(), mustFood, except, 10);
  // Leaving here means that no wrap is drawn. Adding a draw before this return, or moving the wrap
  // draw above it, would shift every later result of the seeded sequence.
  if (!info) return nullptr;
  PiecePtr piece = CreatePiece(info->Key);
  if (!piece) return nullptr;
  piece->SetWrap(playingLevel_->GetRandomPieceWrapType(Random()), true);
  if (RecorderExInfoEnabled()) RecordExInfo("CreateRandomPiece", 0, 0, 0, info->Key);
  return piece;
}

// Gives null without touching the board when the key is unknown, the layers are missing, the Down
// piece blocks or the Main cell is taken.
PiecePtr DudodBoard::CreatePieceOnMainLayerSafe(std::int32_t u, std::int32_t v, std::string_view key,
                                                std::int32_t stackCount) {
  auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
  if (!info || !HasLayers()) return nullptr;
  std::string finalKey(key);
  // For a grouped row the stack count chooses which key of the group is made, so the piece can
  // have another key than the one passed.
  if (info->Group) finalKey = info->Group->GetPieceKeyMinMax(stackCount);
  if (layerDown_->GetBlockPiece(u, v) || layerMain_->GetPiece(u, v)) return nullptr;
  PiecePtr piece = CreatePiece(finalKey);
  if (!piece) return nullptr;
  layerMain_->SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return piece;
}

void DudodBoard::DestroyPiece(const PiecePtr& piece) {
  if (!piece) return;
  // The argument may refer to the layer's own pointer, which Pickup can empty. This copy keeps the
  // piece alive to the end.
  PiecePtr keep = piece;
  IPieceView* view = piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
  // Read before Pickup and put back before DoPop, so that the pop shows where the piece stood.
  const Engine::Vector3 world = view ? view->GetWorldPosition() : Engine::Vector3();
  piece->Pickup(*this);
  // Set before the notification, so that whatever Send_OnPiecePopped reaches already sees the
  // piece as popped.
  piece->Popped = true;
  piece->Send_OnPiecePopped(*this);
  // Asked again because Pickup and the notification have run since the first test and may have
  // ended the view.
  if (view && piece->PieceView->IsAlive()) {
    view->SetWorldPosition(world);
    view->DoPop(*this, true);
  }
}

void DudodBoard::DoMainDownUpLayerAction(const std::function<void(DudodPiece&)>& action) {
  if (!HasLayers()) return;
  layerMain_->DoPiecesAction(action);
  layerDown_->DoPiecesAction(action);
  layerUp_->DoPiecesAction(action);
}

// ---- cell queries ----

DudodPiece* DudodBoard::GetUpperPiece(std::int32_t u, std::int32_t v) const {
  // The Up layer is not asked: for an Apple under a lock the answer is the Apple.
  if (!HasLayers()) return nullptr;
  if (DudodPiece* p = layerMain_->GetPiece(u, v)) return p;
  return layerDown_->GetPiece(u, v);
}

bool DudodBoard::GetIsHolding(std::int32_t u, std::int32_t v) const {
  return HasLayers() &&
         (layerDirection_->GetIsHolding(u, v) || layerDown_->GetIsHolding(u, v) || layerUp_->GetIsHolding(u, v));
}

bool DudodBoard::GetIsTargetPieceType(std::string_view typeId, bool isSmall) const {
  return LevelGoal && LevelGoal->IsTargetPieceType(typeId, isSmall);
}

// Without a level goal nothing is a food target; there is no fallback to battle towers as in
// GetIsTargetPieceLive.
bool DudodBoard::GetIsFoodTargetPiece(const DudodPiece* piece) const {
  if (!piece || !piece->InfoPtr() || !piece->IsFood() || !piece->CanPop()) return false;
  if (GetIsInvincible(piece->U(), piece->V())) return false;
  return LevelGoal && LevelGoal->IsTargetPiece(*piece);
}

bool DudodBoard::GetIsTargetMain(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && GetIsTargetPiece(layerMain_->GetPiece(u, v));
}

bool DudodBoard::GetIsTargetDown(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && GetIsTargetPiece(layerDown_->GetPiece(u, v));
}

bool DudodBoard::GetIsFoodTarget(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && GetIsFoodTargetPiece(layerMain_->GetPiece(u, v));
}

// A cell whose own Main piece is a target is not beside one, but a target on its own Down layer is
// enough. For the neighbours only Main pieces count.
bool DudodBoard::GetIsBesideTarget(std::int32_t u, std::int32_t v) const {
  if (GetIsTargetMain(u, v)) return false;
  if (GetIsTargetDown(u, v)) return true;
  for (Int2 d : kBeside)
    if (GetIsTargetMain(u + d.x, v + d.y)) return true;
  return false;
}

bool DudodBoard::GetIsTargetAdvanced(std::int32_t u, std::int32_t v, TargetFindModes mode) const {
  if (!HasLayers() || GetIsInvincible(u, v)) return false;
  DudodPiece* main = layerMain_->GetPiece(u, v);
  DudodPiece* down = layerDown_->GetPiece(u, v);
  switch (mode) {
    case TargetFindModes::All: return GetIsTargetPiece(main) || GetIsTargetPiece(down);
    case TargetFindModes::BlockPiece:
      // Both conditions have to hold for the same piece. A blocking Down piece under a Main target
      // that does not block gives false.
      return (main && main->BlockPiece() && GetIsTargetPiece(main)) ||
             (down && down->BlockPiece() && GetIsTargetPiece(down));
    case TargetFindModes::StickThrough:
      if (layerMain_->GetBlockStickUp(u, v)) return false;
      return GetIsTargetPiece(main) || GetIsTargetPiece(down);
    default: return false;
  }
}

// Adds StackNum of the pieces' rows, not the TotalStackCount used for the cell's stack, and skips
// pieces that are no targets.
std::int32_t DudodBoard::GetTotalTargetStackCount(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return 0;
  std::int32_t sum = 0;
  for (DudodPiece* p : {layerMain_->GetPiece(u, v), layerDown_->GetPiece(u, v)})
    if (p && GetIsTargetPiece(p)) sum += p->Info().StackNum;
  return sum;
}

bool DudodBoard::GetIsLandscapeMain(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && layerMain_->GetIsLandscape(u, v);
}
bool DudodBoard::GetIsLandscapeDown(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && layerDown_->GetIsLandscape(u, v);
}
bool DudodBoard::GetIsNearLandscape(std::int32_t u, std::int32_t v) const {
  for (Int2 d : kBeside)
    if (GetIsLandscape(u + d.x, v + d.y)) return true;
  return false;
}
bool DudodBoard::GetIsBesideLandscape(std::int32_t u, std::int32_t v) const { return GetIsNearLandscape(u, v); }
bool DudodBoard::GetIsTargetOrLandscape(std::int32_t u, std::int32_t v) const {
  return GetIsTarget(u, v) || GetIsLandscape(u, v);
}

// Differs from GetIsBesideObstacle for a cell that is itself an obstacle: the answer here is then
// false whatever its neighbours are.
bool DudodBoard::GetIsNearObstacle(std::int32_t u, std::int32_t v) const {
  if (GetIsObstacle(u, v)) return false;
  return GetIsBesideObstacle(u, v);
}
bool DudodBoard::GetIsBesideBoss(std::int32_t u, std::int32_t v) const {
  for (Int2 d : kBeside)
    if (GetIsBoss(u + d.x, v + d.y)) return true;
  return false;
}
bool DudodBoard::GetIsFloating(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && layerMain_->GetIsFloating(u, v);
}
bool DudodBoard::GetIsWrapped(std::int32_t u, std::int32_t v) const {
  return HasLayers() && !GetIsInvincible(u, v) && layerMain_->GetIsWrapped(u, v);
}
// Unlike floating and wrapped, sleeping is reported for an invincible cell too.
bool DudodBoard::GetIsSleeping(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerMain_->GetIsSleeping(u, v);
}
bool DudodBoard::GetIsBesideDefendArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerArea_->GetIsBesideDefendArea(u, v);
}
std::int32_t DudodBoard::GetLockStackCount(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return 0;
  DudodPiece* p = layerUp_->GetPiece(u, v);
  return p && p->IsLock() ? p->Info().StackNum : 0;
}
// Zero can mean no goal as well as no targets left; a caller that needs the difference has to look
// at LevelGoal.
std::int32_t DudodBoard::RestTargetCount() const { return LevelGoal ? LevelGoal->RestTargetCount() : 0; }

// Each type appears once, in the order of its first piece: Apple, Bean, Apple gives Apple, Bean.
std::vector<std::string> DudodBoard::GetFoodTypesInBoard() const {
  std::vector<std::string> out;
  if (!HasLayers()) return out;
  for (DudodPiece* p : layerMain_->FindPieces([](const DudodPiece& piece) { return piece.IsFood(); })) {
    bool seen = false;
    for (const auto& t : out) seen = seen || t == p->TypeId();
    if (!seen) out.push_back(p->TypeId());
  }
  return out;
}

AreaModes DudodBoard::GetFixedAreaMode(Model::PlayerSides, bool) const { return AreaModes::All; }

// Only the topmost piece gets the focus, looked for in the order Up, Main, Down.
void DudodBoard::ShowPieceFocus(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return;
  DudodPiece* p = layerUp_->GetPiece(u, v);
  if (!p) p = layerMain_->GetPiece(u, v);
  if (!p) p = layerDown_->GetPiece(u, v);
  if (p && p->PieceView && p->PieceView->IsAlive()) p->PieceView->ShowFocus();
}

// Goes through all three layers, since the piece that was given the focus may no longer be the
// topmost one.
void DudodBoard::HidePieceFocus(std::int32_t u, std::int32_t v) const {
  if (!HasLayers()) return;
  for (DudodPiece* p : {layerUp_->GetPiece(u, v), layerMain_->GetPiece(u, v), layerDown_->GetPiece(u, v)})
    if (p && p->PieceView && p->PieceView->IsAlive()) p->PieceView->HideFocus();
}

// ---- area-filtered finders ----

namespace {

// Which filter an area mode keeps; the two "then" modes choose theirs once,
// by whether the first filter has any result at the time of the call.
enum class AreaFilter { None, All, Attack, AttackAndBesides, Defend, Top };

}  // namespace

// The predicate runs only for modes that start with Attack and name a second area. If one match
// lies in the attack area, AttackThenDefend returns attack cells alone, and matches in the defend
// area are left out.
static AreaFilter ChooseFilter(AreaModes mode, const std::function<bool(AreaFilter)>& any) {
  switch (mode) {
    case AreaModes::All: return AreaFilter::All;
    case AreaModes::Attack: return AreaFilter::Attack;
    case AreaModes::AttackAndBesides: return AreaFilter::AttackAndBesides;
    case AreaModes::AttackThenDefend: return any(AreaFilter::Attack) ? AreaFilter::Attack : AreaFilter::Defend;
    case AreaModes::Defend:
    case AreaModes::DefendThenTop: return AreaFilter::Defend;
    case AreaModes::AttackThenTop: return any(AreaFilter::Attack) ? AreaFilter::Attack : AreaFilter::Top;
    default: return AreaFilter::None;
  }
}

static bool PassesFilter(const BoardLayer& area, AreaFilter f, std::int32_t u, std::int32_t v) {
  switch (f) {
    case AreaFilter::All: return true;
    case AreaFilter::Attack: return area.GetIsInAttackArea(u, v);
    case AreaFilter::AttackAndBesides: return area.GetIsInOrBesideAttackArea(u, v);
    case AreaFilter::Defend: return area.GetIsInDefendArea(u, v);
    case AreaFilter::Top: return v == 0;
    default: return false;
  }
}

// A mode with a choice walks twice, first up to one match and then in full, so the condition can
// be called more than once for a piece and should have no side effects. Pieces arrive column by
// column, and this order decides which one a random index picks.
void DudodBoard::WalkMainPieces(const PiecePredicate& condition, AreaModes areaMode,
                                const std::function<void(DudodPiece&)>& sink) const {
  if (!HasLayers()) return;
  if (!condition) throw Vessa::NullReferenceException();
  const BoardLayer& main = *layerMain_;
  const BoardLayer& area = *layerArea_;
  auto walk = [&](AreaFilter f, bool firstOnly, const std::function<void(DudodPiece&)>& out) {
    for (std::int32_t u = 0; u < main.SizeU(); ++u)
      for (std::int32_t v = 0; v < main.SizeV(); ++v) {
        DudodPiece* p = main.GetPiece(u, v);
        if (p && PassesFilter(area, f, u, v) && condition(*p)) {
          out(*p);
          if (firstOnly) return;
        }
      }
  };
  const AreaFilter f = ChooseFilter(areaMode, [&](AreaFilter first) {
    bool found = false;
    walk(first, true, [&](DudodPiece&) { found = true; });
    return found;
  });
  if (f != AreaFilter::None) walk(f, false, sink);
}

// Works like WalkMainPieces but visits cells, including those without a piece. A missing condition
// accepts every cell, and that is allowed only with the mode All.
void DudodBoard::WalkPositions(const CellPredicate& condition, AreaModes areaMode,
                               const std::function<void(Int2)>& sink) const {
  if (!HasLayers()) return;
  if (!condition && areaMode != AreaModes::All) throw Vessa::NullReferenceException();
  const BoardLayer& main = *layerMain_;
  const BoardLayer& area = *layerArea_;
  auto walk = [&](AreaFilter f, bool firstOnly, const std::function<void(Int2)>& out) {
    for (std::int32_t u = 0; u < main.SizeU(); ++u)
      for (std::int32_t v = 0; v < main.SizeV(); ++v)
        if (PassesFilter(area, f, u, v) && (!condition || condition({u, v}))) {
          out({u, v});
          if (firstOnly) return;
        }
  };
  const AreaFilter f = ChooseFilter(areaMode, [&](AreaFilter first) {
    bool found = false;
    walk(first, true, [&](Int2) { found = true; });
    return found;
  });
  if (f != AreaFilter::None) walk(f, false, sink);
}

// The pointers stay owned by the layer and are usable only while their pieces live. Use them
// before changing the board.
std::vector<DudodPiece*> DudodBoard::FindMainPieces(const PiecePredicate& condition, AreaModes areaMode) const {
  std::vector<DudodPiece*> out;
  WalkMainPieces(condition, areaMode, [&](DudodPiece& p) { out.push_back(&p); });
  return out;
}

PiecePtr DudodBoard::FindMainPieceRandom(const PiecePredicate& condition, AreaModes areaMode) {
  // The cache is shared by all calls. It holds something on entry only if a condition has called
  // back into this method after a match, and going on would mix the two searches. The test stands
  // before the guard object, so the refused call does not empty the outer one's cache.
  if (!pieceCache_.empty()) throw Vessa::InvalidOperationException();
  struct Clear {
    std::vector<PiecePtr>& c;
    ~Clear() { c.clear(); }
  } clear{pieceCache_};
  WalkMainPieces(condition, areaMode,
                 [&](DudodPiece& p) { pieceCache_.push_back(layerMain_->GetPieceShared(p.U(), p.V())); });
  // No match means no draw, so a search without result leaves the random sequence where it was.
  if (pieceCache_.empty()) return nullptr;
  const auto i = Random().Range(0, static_cast<std::int32_t>(pieceCache_.size()));
  // The result is copied out before the guard's destructor empties the cache.
  return pieceCache_[static_cast<std::size_t>(i)];
}

std::vector<Int2> DudodBoard::FindPositions(const CellPredicate& condition) const {
  return HasLayers() ? layerMain_->FindPositions(condition) : std::vector<Int2>();
}

std::vector<Int2> DudodBoard::FindPositions(const CellPredicate& condition, AreaModes areaMode) const {
  std::vector<Int2> out;
  WalkPositions(condition, areaMode, [&](Int2 c) { out.push_back(c); });
  return out;
}

// Same pattern as FindMainPieceRandom, with a cache of its own, so a search for a piece may run
// inside a search for a cell.
std::optional<Int2> DudodBoard::FindRandomPosition(const CellPredicate& condition, AreaModes areaMode) {
  if (!int2Cache_.empty()) throw Vessa::InvalidOperationException();
  struct Clear {
    std::vector<Int2>& c;
    ~Clear() { c.clear(); }
  } clear{int2Cache_};
  WalkPositions(condition, areaMode, [&](Int2 c) { int2Cache_.push_back(c); });
  if (int2Cache_.empty()) return std::nullopt;
  const auto i = Random().Range(0, static_cast<std::int32_t>(int2Cache_.size()));
  return int2Cache_[static_cast<std::size_t>(i)];
}

// The start cell itself is not tested first, but it joins the result if it is an obstacle and one
// of its neighbours leads back to it. With obstacles at (1,0) and (2,0) only, starting from (0,0)
// gives these two in that order.
std::vector<Int2> DudodBoard::FindConnectedAnyObstacle(std::int32_t u, std::int32_t v) const {
  std::vector<Int2> set;
  for (Int2 d : kBeside) FindConnectedAnyObstacleRecursive(u + d.x, v + d.y, set);
  return set;
}

// Cells outside the storage are no obstacles, so the walk ends at the border. A cell must be in
// the set before its neighbours are followed, or two adjacent obstacles would call each other
// without end.
void DudodBoard::FindConnectedAnyObstacleRecursive(std::int32_t u, std::int32_t v, std::vector<Int2>& set) const {
  if (!GetIsAnyObstacle(u, v)) return;
  for (Int2 c : set)
    if (c == Int2{u, v}) return;
  set.push_back({u, v});
  for (Int2 d : kBeside) FindConnectedAnyObstacleRecursive(u + d.x, v + d.y, set);
}

}  // namespace Vavovi::Game
