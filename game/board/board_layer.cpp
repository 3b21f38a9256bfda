/*
 * Keeps the pieces of one board layer in a flat array, with their recorded positions and views in
 * step with it. PickPiece takes a piece out of its cell and SetPiece puts one in; both write
 * through StoreCell, so the board's cached facts about the cell age with the change. Swapping,
 * creating, destroying and clearing are built on these two. The per-cell queries answer from the
 * piece in the cell or give a fixed answer for an empty one, and the finders collect pieces or
 * cells by walking the grid. Random choices draw from the board's own generator, so the number and
 * order of draws matter to replays. DoPiecesAction and FindPiecesToArray share caches_, which also
 * marks the layer as busy.
 */
#include "game/board/board_layer.h"

#include <cmath>

#include "framework/foundation/errors.h"
#include "framework/foundation/numeric.h"
#include "game/board/board_area_seams.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/rules/game_config_info.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

using Infos::LayerId;

namespace {

// Left, right, above, below: the "beside" order.
constexpr Int2 kBeside[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Left, right, above, below, above-left, above-right, below-left, below-right.
constexpr Int2 kNear[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// The framework's eight-neighbour order: clockwise from above.
constexpr Int2 kSibling8[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Gives a copy, made once by the queries that compare a cell and then its neighbours with the same
// key. IsAttackAreaCell does without the copy.
std::string AttackAreaKey() {
  auto config = Infos::GameConfigInfo::Default();
  return config ? config->AttackAreaPiece : std::string();
}

}  // namespace

// Storage covers sizeVAll rows, not just the sizeV rows that the grid walks visit. A negative size
// counts as zero, so the array is never asked for a huge length. The board is kept as a plain
// pointer and must outlive the layer.
BoardLayer::BoardLayer(DudodBoard& board, LayerId id, std::int32_t sizeU, std::int32_t sizeV, std::int32_t sizeVAll,
                       Engine::SceneObject* space)
    : board_(&board), id_(id), sizeU_(sizeU), sizeV_(sizeV), sizeVAll_(sizeVAll), space_(space),
      pieceMap_(static_cast<std::size_t>(std::max(0, sizeU) * std::max(0, sizeVAll))) {}

// The floor comes before the cast because the cast alone rounds toward zero. Half a cell left of
// OffsetX gives -0.5, which floors to column -1; a bare cast would make it column 0.
std::int32_t BoardLayer::GetU(float x) const { return Vessa::TruncateToInt32(std::floor((x - OffsetX) / CellWidth)); }

// Rows grow downward while y grows upward. One and a half cells below OffsetY gives -1.5, which
// floors to -2 and so becomes row 2.
std::int32_t BoardLayer::GetV(float y) const {
  // The negation of the floor, not the floor of the negation: y = 0 is row 0.
  return -Vessa::TruncateToInt32(std::floor((y - OffsetY) / CellHeight));
}

// Returns a shared pointer, so the piece stays alive for the caller even if it leaves its cell
// meanwhile. A position outside the storage gives null, which lets neighbour walks step over the
// edge.
PiecePtr BoardLayer::GetPieceShared(std::int32_t u, std::int32_t v) const {
  return IsInStorage(u, v) ? Cell(u, v) : nullptr;
}

// Does no bounds check: callers test u and v first. Writing to pieceMap_ directly would skip the
// aging and leave the board answering from facts about the former piece.
void BoardLayer::StoreCell(std::int32_t u, std::int32_t v, PiecePtr piece) {
  // Cells lie column by column. With sizeVAll_ at 10, cell (2, 3) is at index 2 * 10 + 3 = 23.
  pieceMap_[static_cast<std::size_t>(u * sizeVAll_ + v)] = std::move(piece);
  board_->AgeCellFacts(id_, u, v);
}

// Empties the cell and hands the piece to the caller without destroying it. The local pointer
// keeps the piece alive once the cell has let go of it. Null means the cell was empty or outside
// the storage.
PiecePtr BoardLayer::PickPiece(std::int32_t u, std::int32_t v) {
  if (!IsInStorage(u, v)) return nullptr;
  PiecePtr piece = Cell(u, v);
  StoreCell(u, v, nullptr);
  if (!piece) return nullptr;
  if (piece->PieceView && piece->PieceView->IsAlive()) {
    // Detached, the view hangs at the scene's root. It stays where it was
    // seen: the space is offset from the world, and a view that flies or
    // falls from here starts from its cell, not from the offset.
    IPieceView& view = *piece->PieceView;
    // Read before the parent changes, because the same local placement means another world
    // position under another parent.
    const Engine::Vector3 world = view.GetWorldPosition();
    view.SetParent(nullptr);
    view.SetWorldPosition(world);
  }
  // Layer None with -1, -1 tells the piece that it no longer stands in a cell.
  piece->UpdatePosition(*board_, LayerId::None, -1, -1);
  return piece;
}

// Puts a piece into a cell and destroys any other piece there. The map and the piece's position
// are updated at once; a tween moves just the view. A null piece is ignored, while a wrong layer
// or a cell outside the storage throws before anything changes. onComplete is handed on only with
// a tween and a live view, so no caller may rely on it otherwise.
void BoardLayer::SetPiece(std::int32_t u, std::int32_t v, PiecePtr piece, bool tween, Engine::Ease ease,
                          float duration, float delay, bool curved, std::function<void()> onComplete) {
  if (!piece) return;
  if (piece->Info().Layer != id_) throw Vessa::InvalidOperationException("方块放置的层不匹配:" + piece->TypeId());
  // Tested before the displaced piece is destroyed: outside the storage
  // there is nothing to displace, and nothing may change.
  if (u < 0 || u >= sizeU_) throw Vessa::ArgumentOutOfRangeException("u:" + std::to_string(u));
  // Rows are tested against sizeVAll_, so a piece may be placed in a stored row below the sizeV_
  // rows of the grid walks.
  if (v < 0 || v >= sizeVAll_) throw Vessa::ArgumentOutOfRangeException("v:" + std::to_string(v));
  // A piece set again on its own cell is not displaced: it is picked up and stored anew, where
  // destroying it would lose the piece being placed.
  if (Cell(u, v) && Cell(u, v) != piece) {
    PiecePtr old = Cell(u, v);
    old->Pickup(*board_);
    old->Destroy(*board_);
  }
  // Has to be read before the pickup and the position update below, which change the answer. A
  // piece moved straight from another cell is not arriving and causes no recount.
  const bool arriving = !piece->IsInBoard();
  // Without this the old cell would go on holding the piece, and it would stand in two places.
  if (piece->IsInBoard()) piece->Pickup(*board_);
  StoreCell(u, v, piece);
  if (DudodBoard::RecorderExInfoEnabled())
    board_->RecordExInfo("SetPiece", u, v, static_cast<std::int32_t>(id_), piece->TypeId());
  piece->UpdatePosition(*board_, id_, u, v);
  // A popped piece keeps the cell it was given, but gets no recount and its view is left alone.
  if (piece->Popped) return;
  // A tower that comes onto the board after the goal has counted (the next
  // level of a popped stack, a placer, a level script) is counted at once;
  // otherwise the goal would read a tower fewer until its next recount.
  if (arriving && piece->Info().IsBattleTower && (id_ == Infos::LayerId::Main || id_ == Infos::LayerId::Down))
    if (auto* recount = dynamic_cast<ILevelGoalRecount*>(board_->LevelGoal.get())) recount->CalculateLevelClear();
  IPieceView* view = piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
  if (!view) return;
  // A view taken off a cell waits at the scene's root where it was seen; a
  // tweened move back under the space starts from there, so it keeps its
  // world position on the way in as it did on the way out. Other views are
  // hung as they are, keeping their local placement.
  const Engine::SceneObject* object = tween ? view->ViewObject() : nullptr;
  if (object && !object->Parent()) {
    const Engine::Vector3 world = view->GetWorldPosition();
    view->SetParent(space_);
    view->SetWorldPosition(world);
  } else {
    view->SetParent(space_);
  }
  const Engine::Vector3 target = GetPiecePosition(u, v);
  if (!tween) {
    view->SetUnitScale();
    view->SetLocalPosition(target);
    return;
  }
  // Zero or less selects the default duration; CreatePiece and CreateRandomPiece pass 0 for this.
  if (duration <= 0) duration = MoveDownDuration;
  // An earlier move still running would pull the view toward its old target against the new tween.
  view->KillTweens();
  view->SetUnitScale();
  // The bend comes from giving x and y opposite easings. With t = 0.3, x starts fast and y starts
  // slowly, so the view goes sideways first; with t = 0.7 it goes up or down first.
  if (curved) {
    Engine::Vector3 p = view->GetLocalPosition();
    // The two tweens below move x and y alone, so the depth is set at once.
    p.z = target.z;
    view->SetLocalPosition(p);
    // One draw from the board's seeded random bends the path; replays rely on it.
    const float t = board_->Random().NextFloat();
    const Engine::Ease easeX = t < 0.5f ? Engine::Ease::OutCubic : Engine::Ease::InCubic;
    const Engine::Ease easeY = t < 0.5f ? Engine::Ease::InCubic : Engine::Ease::OutCubic;
    // Both tweens have the same length and delay; the callback hangs on this one alone so that it
    // does not run twice.
    view->MoveLocalX(target.x, duration, easeX, delay > 0 ? delay : 0, std::move(onComplete));
    view->MoveLocalY(target.y, duration, easeY, delay > 0 ? delay : 0);
  } else {
    view->MoveLocal(target, duration, ease, delay > 0 ? delay : 0, std::move(onComplete));
  }
}

// Both pieces are picked before either is set, because SetPiece destroys whatever still stands in
// the target cell. If one cell is empty, this is a plain move of the other piece.
void BoardLayer::SwapPiece(std::int32_t uFrom, std::int32_t vFrom, std::int32_t uTo, std::int32_t vTo,
                           Engine::Ease ease, float duration) {
  PiecePtr from = PickPiece(uFrom, vFrom);
  PiecePtr to = PickPiece(uTo, vTo);
  if (to) SetPiece(uFrom, vFrom, to, true, ease, duration, 0, false, nullptr);
  if (from) SetPiece(uTo, vTo, from, true, ease, duration, 0, false, nullptr);
}

// Hangs the view under this layer's space at unit scale. It gives the piece no cell.
void BoardLayer::SetParent(DudodPiece& piece) {
  if (piece.PieceView && piece.PieceView->IsAlive()) {
    piece.PieceView->SetParent(space_);
    piece.PieceView->SetUnitScale();
  }
}

// The piece leaves its cell before Destroy runs, so code called from there already finds the cell
// empty.
void BoardLayer::DestroyPiece(std::int32_t u, std::int32_t v) {
  if (PiecePtr piece = PickPiece(u, v)) piece->Destroy(*board_);
}

// The occupant goes first, so the cell stays empty when the board can make no piece of this type.
// A type that belongs to another layer makes SetPiece throw, also after the occupant is gone.
PiecePtr BoardLayer::CreatePiece(std::int32_t u, std::int32_t v, std::string_view typeId, bool tween) {
  DestroyPiece(u, v);
  PiecePtr piece = board_->CreatePiece(typeId);
  if (!piece) return nullptr;
  SetPiece(u, v, piece, tween, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return piece;
}

// Unlike CreatePiece, this leaves the occupant alone until a new piece exists; SetPiece then
// displaces it. When the board offers none, the cell is unchanged.
PiecePtr BoardLayer::CreateRandomPiece(std::int32_t u, std::int32_t v, bool tween, bool mustFood,
                                       Infos::SpawnLibraryType type, std::string_view except) {
  PiecePtr piece = board_->CreateRandomPiece(mustFood, type, except);
  if (!piece) return nullptr;
  SetPiece(u, v, piece, tween, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return piece;
}

// Covers the sizeV_ rows alone: pieces in stored rows beyond them stay.
void BoardLayer::Clear() {
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      if (PiecePtr piece = PickPiece(u, v)) piece->Destroy(*board_);
}

void BoardLayer::ClearByTypeId(std::string_view typeId) {
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      if (TypeIs(u, v, typeId)) DestroyPiece(u, v);
}

// Runs the action on the pieces present at the start, column by column. Inside the action,
// DoPiecesAction, FindPiecesToArray and the GetRandomPiece that takes a condition throw because
// the layer is busy; FindPieces and FindPositions keep their own lists and may be called.
void BoardLayer::DoPiecesAction(const std::function<void(DudodPiece&)>& action) {
  if (!caches_.empty()) throw Vessa::InvalidOperationException();
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v)
      if (const PiecePtr& piece = Cell(u, v)) caches_.push_back(piece);
  // The walk runs over a copy of shared pieces, while caches_ stays filled to
  // mark the layer busy: an action that destroys a later piece leaves it
  // popped and off the board, and it is still visited.
  const std::vector<PiecePtr> snapshot = caches_;
  // Clears the busy mark on the way out even when the action throws; otherwise later walks would
  // be refused.
  struct Clear {
    std::vector<PiecePtr>& c;
    ~Clear() { c.clear(); }
  } clear{caches_};
  for (const PiecePtr& piece : snapshot) action(*piece);
}

// Shrinks the views and nothing else: the pieces stay in their cells and still answer queries.
void BoardLayer::ScaleToZero(float duration) {
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u)
      if (DudodPiece* piece = GetPiece(u, v))
        if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ScaleToZero(duration);
}

// Views enter in a wave from the first cell. With no delay, cell (2, 3) starts at 0.1 * 3 + 0.05 *
// 2 = 0.4. A null condition lets every piece take part.
void BoardLayer::DelayEnterEffect(float delay, const PiecePredicate& condition) {
  for (std::int32_t v = 0; v < sizeV_; ++v)
    for (std::int32_t u = 0; u < sizeU_; ++u) {
      DudodPiece* piece = GetPiece(u, v);
      if (!piece || (condition && !condition(*piece))) continue;
      if (!piece->PieceView || !piece->PieceView->IsAlive()) continue;
      const float start = delay + 0.1f * static_cast<float>(v) + 0.05f * static_cast<float>(u);
      piece->PieceView->ScaleEnterEffect(0.6f, start);
    }
}

void BoardLayer::SetPiecePushForce(std::int32_t u, std::int32_t v, float offsetX, float offsetY, float duration) {
  if (DudodPiece* piece = GetPiece(u, v))
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->FakePushForce(offsetX, offsetY, duration);
}

// With a positive offset the four neighbours are pushed away from the cell. The one at v - 1 gets
// a positive y because rows grow downward while y grows upward.
void BoardLayer::SetPiecePushForceSibling4(std::int32_t u, std::int32_t v, float offset, float duration) {
  SetPiecePushForce(u - 1, v, -offset, 0, duration);
  SetPiecePushForce(u + 1, v, offset, 0, duration);
  SetPiecePushForce(u, v - 1, 0, offset, duration);
  SetPiecePushForce(u, v + 1, 0, -offset, duration);
}

// Shifts the view at once and lets it spring back to where it was at the call. The piece keeps its
// cell throughout.
void BoardLayer::FakePieceMove(DudodPiece& piece, float x, float y) {
  if (!piece.PieceView || !piece.PieceView->IsAlive()) return;
  IPieceView& view = *piece.PieceView;
  const Engine::Vector3 local = view.GetLocalPosition();
  view.SetLocalPosition({local.x + x, local.y + y, 0});
  view.MoveLocal(local, MoveDownDuration, Engine::Ease::OutBack, 0, nullptr);
}

// ---- per-cell queries ----

const std::string* BoardLayer::GetPieceTypeId(std::int32_t u, std::int32_t v) const {
  DudodPiece* p = GetPiece(u, v);
  return p ? &p->TypeId() : nullptr;
}

bool BoardLayer::TypeIs(std::int32_t u, std::int32_t v, std::string_view typeId) const {
  DudodPiece* p = GetPiece(u, v);
  return p && p->TypeId() == typeId;
}

// Body of the queries below: returns `none` for an empty cell, otherwise `expr`, which may use the
// piece as p. The enclosing method must name its parameters u and v. `expr` is not evaluated for
// an empty cell, so it may follow p without a test.
#define DUDOD_CELL(expr, none)                      \
  do {                                              \
    const DudodPiece* p = GetPiece(u, v);           \
    if (!p) return none;                            \
    return expr;                                    \
  } while (false)

bool BoardLayer::GetIsOutSide(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->Info().IsOutSide, false); }
bool BoardLayer::GetIsBottom(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->Info().IsBottom, false); }
bool BoardLayer::GetIsSpawnPoint(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->IsSpawnPoint(), false); }
bool BoardLayer::GetIsDirectionChain(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->IsDirectionChain(), false);
}
bool BoardLayer::GetIsDirectionSlider(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->IsDirectionSlider(), false);
}
bool BoardLayer::GetCanPutInStick(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->CanPutInStick(), false); }
bool BoardLayer::GetCanMove(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->Info().CanDrag, false); }
bool BoardLayer::GetBlockStickUp(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->IsBlockingStickUp(), false); }
bool BoardLayer::GetBlockBlast(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->BlockBlast(), false); }
bool BoardLayer::GetIsHolding(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->Info().IsHolding, false); }
// Needs both flags: a locked piece that cannot pop gives false.
bool BoardLayer::GetIsLockedPoppable(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().IsLock && p->Info().CanPop, false);
}
bool BoardLayer::GetIsWrapped(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->WrapType() != Infos::PieceWrapType::None, false);
}
bool BoardLayer::GetIsSleeping(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->WrapType() == Infos::PieceWrapType::SleepOneStep, false);
}
Infos::DishBlockMode BoardLayer::GetBlockBlastMode(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().BlockBlastMode, Infos::DishBlockMode::None);
}
Infos::SpecialPieceType BoardLayer::GetSpecialPieceType(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().SpecialType, Infos::SpecialPieceType::None);
}
Infos::SpawnLibraryType BoardLayer::GetSpawnLibrary(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().SpawnLibrary, Infos::SpawnLibraryType::None);
}
bool BoardLayer::GetIsArea(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->IsArea(), false); }
// True for anything but the configured defend area piece, so an empty cell counts, and so does
// every cell when there is no configuration.
bool BoardLayer::GetIsDefenseEditArea(std::int32_t u, std::int32_t v) const {
  auto config = Infos::GameConfigInfo::Default();
  DUDOD_CELL(!config || p->TypeId() != config->DefendAreaPiece, true);
}
bool BoardLayer::GetIsAreaClosed(std::int32_t u, std::int32_t v) const {
  auto config = Infos::GameConfigInfo::Default();
  DUDOD_CELL(config && p->TypeId() == config->ClosedAreaPiece, false);
}
// withDish chooses between two separate kinds rather than widening the search: true accepts
// compound dishes alone, false accepts food that is not one.
bool BoardLayer::GetIsFood(std::int32_t u, std::int32_t v, bool withDish) const {
  DUDOD_CELL(p->IsFood() && (withDish ? p->IsCompondDish() : !p->IsCompondDish()), false);
}
bool BoardLayer::GetIsFloating(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->IsFloating(), false); }
bool BoardLayer::GetIsEnergyPiece(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->IsEnergyPiece(), false); }
// canNotReplace narrows the answer to garbage that is not being operated on; without it, operating
// garbage counts too.
bool BoardLayer::GetIsGarbage(std::int32_t u, std::int32_t v, bool canNotReplace) const {
  DUDOD_CELL(p->IsGarbage() && (!canNotReplace || !p->IsOperating), false);
}
// A piece being operated on does not count as an attacker; the defender query below treats its own
// kind likewise.
bool BoardLayer::GetIsAttackerPiece(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->IsAttackerPiece() && !p->IsOperating, false);
}
bool BoardLayer::GetIsDefenderPiece(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->IsDefenderPiece() && !p->IsOperating, false);
}
bool BoardLayer::GetIsAttackerBomb(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->BombType() == Infos::BombTypes::Bomb, false);
}
bool BoardLayer::GetIsDefenderBomb(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->BombType() == Infos::BombTypes::GarbageBomb, false);
}
bool BoardLayer::GetIsBattleTower(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().IsBattleTower, false);
}
bool BoardLayer::GetCanAttack(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->CanAttack(), false); }
bool BoardLayer::GetCanCounterAttack(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().CanCounterAttack, false);
}
std::int32_t BoardLayer::GetPieceAttackValue(std::int32_t u, std::int32_t v) const { DUDOD_CELL(p->Attack, 0); }
bool BoardLayer::GetAgainstCloseArea(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().AgainstCloseArea, false);
}
Infos::DirectionType BoardLayer::GetPieceDirection(std::int32_t u, std::int32_t v) const {
  DUDOD_CELL(p->Info().Direction, Infos::DirectionType::None);
}

#undef DUDOD_CELL

// ---- finders ----

std::vector<DudodPiece*> BoardLayer::FindPieces(const PiecePredicate& condition) const {
  if (!condition) throw Vessa::NullReferenceException();
  std::vector<DudodPiece*> out;
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v)
      if (DudodPiece* p = GetPiece(u, v); p && condition(*p)) out.push_back(p);
  return out;
}

// The result shares ownership, so a caller may destroy pieces while going through it.
std::vector<PiecePtr> BoardLayer::FindPiecesToArray(const PiecePredicate& condition) {
  if (!caches_.empty()) throw Vessa::InvalidOperationException();
  if (!condition) throw Vessa::NullReferenceException();
  // Set up after the checks above: a refused nested call must not empty the list that an outer
  // walk is still using. The returned copy is made before this clears caches_.
  struct Clear {
    std::vector<PiecePtr>& c;
    ~Clear() { c.clear(); }
  } clear{caches_};
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v)
      if (const PiecePtr& p = Cell(u, v); p && condition(*p)) caches_.push_back(p);
  return caches_;
}

// A null condition accepts every cell here, whereas FindPieces throws on one.
std::vector<Int2> BoardLayer::FindPositions(const CellPredicate& condition) const {
  std::vector<Int2> out;
  for (std::int32_t u = 0; u < sizeU_; ++u)
    for (std::int32_t v = 0; v < sizeV_; ++v)
      if (!condition || condition({u, v})) out.push_back({u, v});
  return out;
}

std::vector<Int2> BoardLayer::FindPositionsByTypeId(std::string_view typeId) {
  if (!int2Caches_.empty()) throw Vessa::InvalidOperationException();
  return FindPositions([&](Int2 c) { return TypeIs(c.x, c.y, typeId); });
}

// Empty cells are included, since TypeIs is false for them.
std::vector<Int2> BoardLayer::FindPositionsByTypeIdExcept(std::string_view typeId) {
  if (!int2Caches_.empty()) throw Vessa::InvalidOperationException();
  return FindPositions([&](Int2 c) { return !TypeIs(c.x, c.y, typeId); });
}

// Looks at this layer alone; GetEmptyNeignbors also leaves out cells blocked from below.
std::vector<Int2> BoardLayer::FindEmptyPositions() {
  if (!int2Caches_.empty()) throw Vessa::InvalidOperationException();
  return FindPositions([&](Int2 c) { return GetPiece(c.x, c.y) == nullptr; });
}

// Collects the group of pieces joined side by side that share the start's primary type, with the
// start first. Diagonal contact does not join. An empty start gives an empty list.
std::vector<PiecePtr> BoardLayer::FindConnectedPieces(std::int32_t u, std::int32_t v) {
  hashCaches_.clear();
  DudodPiece* start = GetPiece(u, v);
  if (!start) return {};
  FindConnectedPiecesRecursive(u, v, start->PrimaryTypeId());
  // The swap hands over the result and leaves hashCaches_ empty, so the layer does not keep the
  // found pieces alive.
  std::vector<PiecePtr> out;
  out.swap(hashCaches_);
  return out;
}

void BoardLayer::FindConnectedPiecesRecursive(std::int32_t u, std::int32_t v, const std::string& typeId) {
  const PiecePtr piece = GetPieceShared(u, v);
  if (!piece || piece->PrimaryTypeId() != typeId) return;
  // hashCaches_ is both the result and the list of visited pieces. Without this test two matching
  // neighbours would call each other without end.
  for (const PiecePtr& seen : hashCaches_)
    if (seen == piece) return;
  hashCaches_.push_back(piece);
  for (Int2 d : kBeside) FindConnectedPiecesRecursive(u + d.x, v + d.y, typeId);
}

PiecePtr BoardLayer::GetRandomPiece(Infos::SpecialPieceType type, std::int32_t tryCount) {
  return GetRandomPieceTry([type](const DudodPiece& p) { return p.Info().SpecialType == type; }, tryCount);
}

// Samples cells instead of searching, so null does not prove that no piece matches. Three tries
// take at most six draws, fewer when an early one succeeds.
PiecePtr BoardLayer::GetRandomPieceTry(const PiecePredicate& condition, std::int32_t tryCount) {
  auto& rnd = board_->Random();
  for (std::int32_t i = 0; i < tryCount; ++i) {
    // Column first, then row: two draws per try.
    const std::int32_t u = rnd.Range(0, sizeU_);
    const std::int32_t v = rnd.Range(0, sizeV_);
    const PiecePtr piece = GetPieceShared(u, v);
    if (piece && condition(*piece)) return piece;
  }
  return nullptr;
}

// Searches the whole grid, so null does mean no match. It draws once when something is found and
// not at all otherwise; another number of draws would shift later random results.
PiecePtr BoardLayer::GetRandomPiece(const PiecePredicate& condition) {
  auto found = FindPiecesToArray(condition);
  if (found.empty()) return nullptr;
  return found[static_cast<std::size_t>(board_->Random().Range(0, static_cast<std::int32_t>(found.size())))];
}

bool BoardLayer::GetIsBesidePiece(std::int32_t u, std::int32_t v, std::string_view typeId) const {
  for (Int2 d : kBeside)
    if (TypeIs(u + d.x, v + d.y, typeId)) return true;
  return false;
}

bool BoardLayer::GetIsNearPiece(std::int32_t u, std::int32_t v, std::string_view typeId) const {
  for (Int2 d : kNear)
    if (TypeIs(u + d.x, v + d.y, typeId)) return true;
  return false;
}

// A neighbour outside the board does not count as empty, so a cell at the edge is not beside an
// empty one merely for being there. The cell itself is not looked at.
bool BoardLayer::GetIsBesideEmpty(std::int32_t u, std::int32_t v) const {
  for (Int2 d : kBeside)
    if (IsInBoardUV(u + d.x, v + d.y) && !GetPiece(u + d.x, v + d.y)) return true;
  return false;
}

// The result runs clockwise from the cell above. A null condition accepts every neighbouring
// piece.
std::vector<PiecePtr> BoardLayer::GetNeignbors(std::int32_t u, std::int32_t v, const PiecePredicate& condition) {
  std::vector<PiecePtr> out;
  for (Int2 d : kSibling8) {
    if (!IsInBoardUV(u + d.x, v + d.y)) continue;
    const PiecePtr p = GetPieceShared(u + d.x, v + d.y);
    if (p && (!condition || condition(*p))) out.push_back(p);
  }
  return out;
}

PiecePtr BoardLayer::GetRandomNeignbor(std::int32_t u, std::int32_t v) {
  std::vector<PiecePtr> found;
  for (Int2 d : kSibling8)
    if (PiecePtr p = GetPieceShared(u + d.x, v + d.y)) found.push_back(std::move(p));
  if (found.empty()) return nullptr;
  return found[static_cast<std::size_t>(board_->Random().Range(0, static_cast<std::int32_t>(found.size())))];
}

// A cell counts as free when this layer holds no piece there and the Down layer has no blocking
// one. Without a Down layer the second test is dropped.
std::vector<Int2> BoardLayer::GetEmptyNeignbors(std::int32_t u, std::int32_t v) {
  std::vector<Int2> out;
  BoardLayer* down = board_->GetLayer(LayerId::Down);
  for (Int2 d : kSibling8) {
    const std::int32_t nu = u + d.x;
    const std::int32_t nv = v + d.y;
    if (!IsInBoardUV(nu, nv) || GetPiece(nu, nv)) continue;
    if (down && down->GetBlockPiece(nu, nv)) continue;
    out.push_back({nu, nv});
  }
  return out;
}

// No free neighbour gives nullopt and takes no draw.
std::optional<Int2> BoardLayer::GetRandomEmptyNeignbor(std::int32_t u, std::int32_t v) {
  const auto cells = GetEmptyNeignbors(u, v);
  if (cells.empty()) return std::nullopt;
  return cells[static_cast<std::size_t>(board_->Random().Range(0, static_cast<std::int32_t>(cells.size())))];
}

// Reads the configuration only for an occupied cell, and compares without
// copying the key: every cell query of the board asks this.
bool BoardLayer::IsAttackAreaCell(std::int32_t u, std::int32_t v) const {
  const DudodPiece* p = GetPiece(u, v);
  if (!p) return false;
  const auto config = Infos::GameConfigInfo::Default();
  return p->TypeId() == (config ? std::string_view(config->AttackAreaPiece) : std::string_view());
}

bool BoardLayer::GetIsInAttackArea(std::int32_t u, std::int32_t v) const { return IsAttackAreaCell(u, v); }

// Beside means the four sides; the Near query below also accepts the corners. For an area piece at
// (3, 3), cell (4, 4) is near it but not beside it.
bool BoardLayer::GetIsInOrBesideAttackArea(std::int32_t u, std::int32_t v) const {
  const std::string key = AttackAreaKey();
  return TypeIs(u, v, key) || GetIsBesidePiece(u, v, key);
}

bool BoardLayer::GetIsInOrNearAttackArea(std::int32_t u, std::int32_t v) const {
  const std::string key = AttackAreaKey();
  return TypeIs(u, v, key) || GetIsNearPiece(u, v, key);
}

// The area's own cells are left out, so this finds the cells along its outer edge.
bool BoardLayer::GetIsBesideAttackArea(std::int32_t u, std::int32_t v) const {
  const std::string key = AttackAreaKey();
  return !TypeIs(u, v, key) && GetIsBesidePiece(u, v, key);
}

// The exact opposite of GetIsInAttackArea, so an empty cell belongs to the defend area.
bool BoardLayer::GetIsInDefendArea(std::int32_t u, std::int32_t v) const { return !IsAttackAreaCell(u, v); }

// Row 0 always qualifies. Elsewhere the cell must be in the attack area and have an empty cell on
// one of its four sides: attack cell (3, 4) qualifies when (3, 5) is on the board and empty.
bool BoardLayer::GetIsBesideDefendArea(std::int32_t u, std::int32_t v) const {
  if (v == 0) return true;
  return IsAttackAreaCell(u, v) && GetIsBesideEmpty(u, v);
}

}  // namespace Vavovi::Game
