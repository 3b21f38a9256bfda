// The board catalogue's piece, wrap, monster, highlight, pet and stick
// functions.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "client/entry/scripts/game_function_binding.h"
#include "client/entry/scripts/game_targets.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/enum_formatters.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/action_helper.h"
#include "game/pieces/actions/action_request.h"
#include "game/view/board_view/board_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/tile_view/tile_view.h"
#include "model/config/monster_config.h"
#include "model/pets/level_curve.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::Functions::GameBinding {
namespace {

using Vavovi::Game::BoardLayer;
using Vavovi::Game::DudodBoard;
using Vavovi::Game::DudodPiece;
using Vavovi::Game::PiecePtr;
using Vavovi::Infos::LayerId;
using Vavovi::Infos::PieceWrapType;
using Vavovi::Model::PlayerSides;
namespace PA = Vavovi::Game::PieceActions;

// CreatePiece puts this in front of an id that lacks it, so "Apple" becomes "Piece_Apple" while
// "Piece_Apple" stays as it is. The other functions here that take a piece id use it exactly as
// given.
constexpr std::string_view PiecePrefix = "Piece_";

// The board is looked up afresh on each call and may be null. Callers keep the returned pointer in
// a local so that the board outlives the raw layer and view pointers taken from it.
std::shared_ptr<DudodBoard> Board() { return GameTargets::Board(); }

// The layer a script's id names; null for an id that names none.
BoardLayer* Layer(const DudodBoard& board, std::int32_t layerId) {
  // The cast does no range check, so any integer a script passes reaches GetLayer. The result is a
  // raw pointer that keeps nothing alive, and callers test it for null before use.
  return board.HasLayers() ? board.GetLayer(static_cast<LayerId>(layerId)) : nullptr;
}

bool OnGrid(const BoardLayer& layer, std::int32_t u, std::int32_t v) { return layer.IsInBoardUV(u, v); }

// Null means either an empty cell or one off the grid. The bounds test comes first so that the
// layer is not asked for a cell it does not have.
PiecePtr PieceAt(const BoardLayer& layer, std::int32_t u, std::int32_t v) {
  return OnGrid(layer, u, v) ? layer.GetPieceShared(u, v) : nullptr;
}

// The layer's pieces that pass `test`, column by column, collected before
// the caller changes any of them.
template <class Test>
std::vector<PiecePtr> Walk(const BoardLayer& layer, Test&& test) {
  // The list holds shared pointers, so a piece stays valid even if an earlier step of the caller's
  // loop takes it off the layer. It may have left its cell by then, which is why the removing
  // callers check again before they act.
  std::vector<PiecePtr> out;
  // The order is fixed: a 2 by 2 layer is read as (0,0), (0,1), (1,0), (1,1). MakeLightFoods
  // relies on a repeatable order, because the same shuffle draws over another order would light
  // other pieces.
  for (std::int32_t u = 0; u < layer.SizeU(); ++u)
    for (std::int32_t v = 0; v < layer.SizeV(); ++v)
      if (PiecePtr p = layer.GetPieceShared(u, v); p && test(*p)) out.push_back(std::move(p));
  return out;
}

// A null key matches no piece, so a script that passes no id changes nothing instead of hitting
// every piece.
bool KeyIs(const DudodPiece& piece, Str key) { return key && piece.TypeId() == *key; }

// A null name is looked up as an empty one, so the two give the same wrap.
PieceWrapType WrapOf(Str name) {
  return Vavovi::Infos::PieceWrapTypeFormatter::GetPieceWrapType(name.value_or(std::string()));
}

// Folds every value other than MySide into DefenderSide, so the code behind it has just two cases
// to deal with.
PlayerSides SideOf(PlayerSides side) {
  return side == PlayerSides::MySide ? PlayerSides::MySide : PlayerSides::DefenderSide;
}

// The board comes back through the reference parameter so that the caller's local keeps it alive
// while the pet list is in use. A non-null list implies a non-null board, which lets callers such
// as UseMyGamePet use the board without testing it again.
std::shared_ptr<Vavovi::Game::DudodPetList> Pets(PlayerSides side, std::shared_ptr<DudodBoard>& board) {
  board = Board();
  return board ? GameTargets::PetList(*board, SideOf(side)) : nullptr;
}

// ---- pieces ----

void CreatePiece(Ctx, std::int32_t layerId, std::int32_t u, std::int32_t v, Str pieceId) {
  // A null id is treated as empty and ends up as the bare prefix.
  std::string key = pieceId.value_or(std::string());
  if (!key.starts_with(PiecePrefix)) key.insert(0, PiecePrefix);
  auto board = Board();
  // Besides a board, this needs its LevelGoal to be set. Until then the call does nothing.
  if (!board || !board->LevelGoal) return;
  BoardLayer* layer = Layer(*board, layerId);
  if (layer && OnGrid(*layer, u, v)) layer->CreatePiece(u, v, key, false);
}

// Off its cell at once; the view shrinks away over 0.3 s and then goes. The
// piece's behaviours are not told: this is a removal, not a pop.
void PopAway(DudodBoard& board, BoardLayer& layer, std::int32_t u, std::int32_t v) {
  // The local pointer keeps the piece alive after it leaves the cell, long enough to start the
  // animation. An empty cell yields null and is skipped, so a cell listed twice by RemovePieces is
  // harmless the second time. A piece without a component leaves the layer with no animation.
  PiecePtr piece = layer.PickPiece(u, v);
  if (!piece) return;
  if (auto* tile = Vavovi::Game::PieceComponent::Of(*piece)) tile->ScaleInPop(board, true, 0);
}

void RemovePieces(Ctx, std::int32_t layerId, const CellArray& positions) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  // Cells off the grid are skipped one by one, and the rest of the list is still handled.
  for (const Cell& c : positions)
    if (OnGrid(*layer, c.U, c.V)) PopAway(*board, *layer, c.U, c.V);
}
void RemovePiecesById(Ctx, std::int32_t layerId, Str pieceId) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  // PopAway works by cell, not by piece, so each collected piece must still be the one standing on
  // its cell. Without that test, a piece that had moved or been replaced since the walk could cost
  // another piece its place.
  for (const PiecePtr& p : Walk(*layer, [&](const DudodPiece& x) { return KeyIs(x, pieceId); }))
    if (layer->GetPiece(p->U(), p->V()) == p.get()) PopAway(*board, *layer, p->U(), p->V());
}
void CleanUpByPieceIds(Ctx, std::int32_t layerId, const StringArray& pieceIds) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  // Null ids are dropped and repeated ones collapse, so each piece is tested once against the
  // whole set however the script wrote its list.
  std::set<std::string, std::less<>> keys;
  for (const auto& key : pieceIds.Items)
    if (key) keys.insert(*key);
  // These pieces go through Destroy, not through the quiet removal of PopAway. Destroying one may
  // affect others already collected, so each is checked for being popped or off the board just
  // before its turn.
  for (const PiecePtr& p : Walk(*layer, [&](const DudodPiece& x) { return keys.contains(x.TypeId()); }))
    if (!p->Popped && p->IsInBoard()) p->Destroy(*board);
}
void PlacePieceFromBase(Ctx, Str pieceId, std::int32_t u, std::int32_t v, PlayerSides fromBaseSide) {
  auto board = Board();
  // The target is always a main layer cell, checked before any request is built.
  if (!board || !board->HasLayers() || !board->LayerMain().IsInBoardUV(u, v)) return;
  // The side picks both the starting point and the sound: MySide starts from Step with
  // "Game_PieceFly", any other side from Tower with "Game_Garbage".
  const bool mine = SideOf(fromBaseSide) == PlayerSides::MySide;
  auto request = std::make_shared<PA::PieceActionRequest>();
  request->TypeHint = pieceId;
  request->Side = SideOf(fromBaseSide);
  request->OriginPosition = mine ? Vavovi::Game::OriginPositionTypes::Step : Vavovi::Game::OriginPositionTypes::Tower;
  // The find option and the cell belong together: FixedPosition makes the request use the given
  // cell instead of searching for one.
  request->FindOption = Vavovi::Model::PieceFindOptions::FixedPosition;
  request->FixedPosition = {u, v};
  request->Sound = std::string(mine ? "Game_PieceFly" : "Game_Garbage");
  Vavovi::Game::PlacerExtensions::CreatePiecePlacer(*board, std::move(request));
}
void FillMainLayer(Ctx, Str levelKey, bool fillFood) {
  if (!levelKey || levelKey->empty()) return;
  // The level is only a source for its main layer's map. Its other settings are not applied, and
  // an unknown key leaves the board as it was.
  auto level = Vavovi::Infos::LevelInfoManager::Global().GetInfo(*levelKey, false);
  auto board = Board();
  if (!level || !board || !board->HasLayers()) return;
  board->LayerMain().FillMapCode(level->LayerMain, fillFood, false, std::string_view());
}
CellArray GetPiecePositionsByTypeId(Ctx, Str typeId, std::int32_t layerId) {
  CellArray out;
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  // An empty result can mean no board, no such layer or no matching piece; the script cannot tell
  // these apart.
  if (!layer) return out;
  for (const PiecePtr& p : Walk(*layer, [&](const DudodPiece& x) { return KeyIs(x, typeId); }))
    out.push_back({p->U(), p->V()});
  return out;
}
std::int32_t GetPieceCount(Ctx, Str pieceKey, std::int32_t layerId) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  // A null key counts as zero, in line with KeyIs, which matches nothing for null.
  if (!layer || !pieceKey) return 0;
  std::int32_t count = 0;
  // Counts through the type id pointer, null for a cell without one, so no list is built and no
  // piece pointer is shared, unlike in Walk.
  for (std::int32_t u = 0; u < layer->SizeU(); ++u)
    for (std::int32_t v = 0; v < layer->SizeV(); ++v)
      if (const std::string* key = layer->GetPieceTypeId(u, v); key && *key == *pieceKey) ++count;
  return count;
}
Cell GetLastPlacedPosition(Ctx) {
  auto board = Board();
  // (-1, -1) stands for "nothing placed yet" as well as for "no board", and can't be mistaken for
  // a cell, since grid indexes start at 0.
  if (!board || !board->LastPlacedPiece) return {-1, -1};
  // The position is read from the piece now, not stored when it was placed, so it reflects the
  // coordinates the piece currently holds.
  return {board->LastPlacedPiece->U(), board->LastPlacedPiece->V()};
}
NullableString GetLastPlacedTypeId(Ctx) {
  auto board = Board();
  // A null string, not an empty one, reports that there is no board or no placed piece.
  if (!board || !board->LastPlacedPiece) return std::nullopt;
  return board->LastPlacedPiece->TypeId();
}
void LockDishPosition(Ctx, std::int32_t u, std::int32_t v) {
  auto board = Board();
  // A cell off the grid would send the next dish nowhere: it is not locked.
  if (board && board->HasLayers() && board->LayerMain().IsInBoardUV(u, v)) board->LockDishPosition(u, v);
}
void UnlockDishPosition(Ctx) {
  if (auto board = Board()) board->UnlockDishPosition();
}

// ---- wraps ----

void SetWrapType(Ctx, std::int32_t layerId, std::int32_t u, std::int32_t v, Str wrapType, bool withEffect) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  if (PiecePtr p = PieceAt(*layer, u, v)) p->SetWrap(WrapOf(wrapType), withEffect);
}
void SetWrapTypeRect(Ctx, std::int32_t layerId, std::int32_t u, std::int32_t v, std::int32_t width,
                     std::int32_t height, Str wrapType, bool withEffect) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  // The name is turned into a wrap once, before the loop, since it is the same for every cell.
  const PieceWrapType wrap = WrapOf(wrapType);
  // Clipped to the grid, in 64 bits so that huge sizes cannot overflow.
  const auto clip = [](std::int64_t from, std::int64_t size, std::int32_t limit) {
    // Gives a half-open range inside the grid. With a limit of 8, from -1 and size 3 give 0 to 2,
    // so cells 0 and 1. From 5 and size 2147483647 add up to 2147483652, which is cut to 8. A
    // negative size is harmless too: from 3 and size -2 give 3 to 1, and the loop does not run.
    return std::pair<std::int32_t, std::int32_t>{static_cast<std::int32_t>(std::clamp<std::int64_t>(from, 0, limit)),
                                                 static_cast<std::int32_t>(std::clamp<std::int64_t>(from + size, 0, limit))};
  };
  const auto [u0, u1] = clip(u, width, layer->SizeU());
  const auto [v0, v1] = clip(v, height, layer->SizeV());
  // Each cell is read when its turn comes, so a piece is looked up only after the earlier cells
  // have been wrapped. Empty cells are skipped.
  for (std::int32_t cu = u0; cu < u1; ++cu)
    for (std::int32_t cv = v0; cv < v1; ++cv)
      if (PiecePtr p = layer->GetPieceShared(cu, cv)) p->SetWrap(wrap, withEffect);
}
void SetWrapTypes(Ctx, std::int32_t layerId, const CellArray& positions, Str wrapType, bool withEffect) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  const PieceWrapType wrap = WrapOf(wrapType);
  // Cells that are empty or off the grid are passed over. A cell listed twice has the wrap set on
  // it twice.
  for (const Cell& c : positions)
    if (PiecePtr p = PieceAt(*layer, c.U, c.V)) p->SetWrap(wrap, withEffect);
}
void SetWrapTypeAll(Ctx, std::int32_t layerId, Str wrapType, bool withEffect) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  const PieceWrapType wrap = WrapOf(wrapType);
  // The test accepts everything, so this covers every piece on the layer, including those that
  // already have a wrap.
  for (const PiecePtr& p : Walk(*layer, [](const DudodPiece&) { return true; })) p->SetWrap(wrap, withEffect);
}
void SetWrapTypeByPieceId(Ctx, std::int32_t layerId, Str pieceId, Str wrapType, bool withEffect) {
  auto board = Board();
  BoardLayer* layer = board ? Layer(*board, layerId) : nullptr;
  if (!layer) return;
  const PieceWrapType wrap = WrapOf(wrapType);
  for (const PiecePtr& p : Walk(*layer, [&](const DudodPiece& x) { return KeyIs(x, pieceId); }))
    p->SetWrap(wrap, withEffect);
}
void FreezeAllFoods(Ctx) {
  auto board = Board();
  if (!board || !board->HasLayers()) return;
  // Only the main layer is searched, and the sole condition is being a food; an existing wrap does
  // not exclude a piece.
  for (const PiecePtr& p : Walk(board->LayerMain(), [](const DudodPiece& x) { return x.IsFood(); }))
    p->SetWrap(PieceWrapType::Ice, true);
}
void MakeLightFoods(Ctx, std::int32_t count) {
  auto board = Board();
  // The random source is checked up front because the shuffle below draws from the board's own
  // generator.
  if (!board || !board->HasLayers() || !board->HasRandom()) return;
  auto foods = Walk(board->LayerMain(), [](const DudodPiece& x) { return x.IsFood(); });
  // Shuffled even when nothing is lit: the draws are part of the replay.
  Vessa::Helpers::RandomHelper::Shuffle(foods, board->Random());
  // Limits the count to the foods there are. With 3 foods, a count of 5 lights all 3 and a count
  // of -2 lights none. The first entries of the shuffled list are the random choice.
  const auto lit = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(foods.size())));
  for (std::size_t i = 0; i < lit; ++i) foods[i]->SetWrap(PieceWrapType::Light, true);
}

// ---- monsters ----

void Monsters(DudodBoard& board, Str pieceId, std::int32_t count, Vavovi::Model::PieceFindOptions findOption,
              std::int32_t hp, std::int32_t attack, Str wrapType) {
  // Works in two passes: all victims are picked and marked first, then each is replaced. Mixing
  // the two would let a new monster, or a change caused by destroying a piece, influence the later
  // picks.
  if (!board.HasLayers() || !board.HasRandom()) return;
  // One at a time, each pick one draw over the pieces that pass at that
  // moment; the marked ones drop out of the next list.
  const auto pass = [&board, findOption](const DudodPiece& p) {
    // Pieces that are busy or already wrapped are never chosen. The IsOperating test is also what
    // keeps a piece marked in this call from being picked a second time.
    return !p.IsOperating && p.WrapType() == PieceWrapType::None &&
           PA::PieceActionHelper::PieceFindFilter(board, {p.U(), p.V()}, findOption,
                                                  PA::PieceFindAdditonalFlags::NotEnergy);
  };
  std::vector<PiecePtr> victims;
  // A count of zero or less picks nothing.
  for (std::int32_t i = 0; i < count; ++i) {
    PiecePtr piece = board.FindMainPieceRandom(pass, Vavovi::Model::AreaModes::All);
    // When no piece passes any more, the picks made so far stand. Asking for 5 with only 3
    // suitable pieces gives 3 victims.
    if (!piece) break;
    // The mark must be set before the next draw, as the filter reads it.
    piece->IsOperating = true;
    victims.push_back(std::move(piece));
  }
  const PieceWrapType wrap = WrapOf(wrapType);
  // The id is used as it stands. Unlike the script's CreatePiece, this path adds no prefix.
  const std::string key = pieceId.value_or(std::string());
  for (const PiecePtr& victim : victims) {
    // The cell is copied before the piece is destroyed, because the monster has to appear there
    // and the victim's own coordinates need not survive its removal.
    const std::int32_t u = victim->U(), v = victim->V();
    board.DestroyPiece(victim);
    // The cell is checked once more before use. If it is off the grid, or no piece is created, the
    // victim is gone without a replacement and the loop moves on to the next.
    PiecePtr monster = board.LayerMain().IsInBoardUV(u, v) ? board.LayerMain().CreatePiece(u, v, key, false) : nullptr;
    if (!monster) continue;
    // Zero or less means "leave it alone": the monster keeps the hit points, and likewise the
    // attack, it was created with.
    if (hp > 0) monster->SetHp(hp);
    if (attack > 0) monster->Attack = attack;
    if (auto* tile = Vavovi::Game::PieceComponent::Of(*monster)) tile->ScaleEnterEffect(0.3f, 0);
    // With None the wrap call is skipped altogether, so no wrap effect is requested for a plain
    // monster.
    if (wrap != PieceWrapType::None) monster->SetWrap(wrap, true);
  }
  // Runs once after all replacements, and also when none were made, since the board's pieces may
  // have changed under the current hint.
  if (auto* view = GameTargets::View(board)) view->CheckShowStickHint(true);
}

void CreateMonster(Ctx, Str pieceId, std::int32_t count, Vavovi::Model::PieceFindOptions findOption, std::int32_t hp,
                   std::int32_t attack, Str wrapType) {
  if (auto board = Board()) Monsters(*board, pieceId, count, findOption, hp, attack, wrapType);
}

std::shared_ptr<Vavovi::Model::MonsterConfigItem> MonsterItem(std::int32_t grade, std::int32_t index) {
  // Each link may be missing: no setup, no config, or no entry for this grade and index. All of
  // them come out as null, which the callers treat as "no such monster".
  const auto& setup = Vavovi::Game::GamePlays::Setup();
  auto config = setup ? setup->MonsterConfig() : nullptr;
  return config ? config->GetConfigItem(grade, index) : nullptr;
}

void CreateMonsterByConfig(Ctx, std::int32_t monsterGrade, std::int32_t index,
                           Vavovi::Model::PieceFindOptions findOption, Str wrapType) {
  if (!Vavovi::VavoviClientGlobal::DataCache()) return;
  auto board = Board();
  if (!board) return;
  auto item = MonsterItem(monsterGrade, index);
  if (!item) return;
  // Setup is used here without a test because MonsterItem returns an item only when the setup
  // exists. This line therefore has to stay after the item check.
  const std::int32_t level = Vavovi::Game::GamePlays::Setup()->MonsterLevelIndex();
  const std::int32_t hp = item->GetHp(level);
  const std::int32_t attack = item->GetAttack(level);
  // The entry supplies the piece and the count, while the script chooses only where and with what
  // wrap. Hit points or attack of zero or less are ignored in Monsters.
  Monsters(*board, item->PieceKey, item->Count, findOption, hp, attack, wrapType);
}
NullableString GetMonsterPieceId(Ctx, std::int32_t monsterGrade, std::int32_t index) {
  // The answer comes from the setup, not the board, yet a board is still required: without one the
  // script gets null.
  if (!Board()) return std::nullopt;
  auto item = MonsterItem(monsterGrade, index);
  return item ? item->PieceKey : std::nullopt;
}
std::int32_t GetMonsterPieceCount(Ctx, std::int32_t monsterGrade, std::int32_t index) {
  // As with the piece id, no board or no entry gives the neutral answer, here 0.
  if (!Board()) return 0;
  auto item = MonsterItem(monsterGrade, index);
  return item ? item->Count : 0;
}

// ---- tutorial highlights ----

std::vector<Vavovi::Functions::UVPosition> Positions(const CellArray& cells) {
  // Order and duplicates are kept, and cells are not checked against the grid at this point.
  std::vector<Vavovi::Functions::UVPosition> out;
  out.reserve(cells.size());
  for (const Cell& c : cells) out.emplace_back(c.U, c.V);
  return out;
}

void HighlightPieces(Ctx, const CellArray& positions, std::int32_t layerId, Vavovi::Functions::FingerDir) {
  auto board = Board();
  if (board && board->HasLayers()) board->HighlightPieces(Positions(positions), static_cast<LayerId>(layerId), false);
}
void HighlightPiecesMultiple(Ctx, const CellArray& positions, std::int32_t layerId) {
  auto board = Board();
  // Differs from HighlightPieces only in the last argument, true instead of false.
  if (board && board->HasLayers()) board->HighlightPieces(Positions(positions), static_cast<LayerId>(layerId), true);
}
void HighlightPieceDrag(Ctx, const Cell& posFrom, const Cell& posTo, std::int32_t layerId, Vavovi::Functions::FingerDir) {
  auto board = Board();
  if (!board || !board->HasLayers()) return;
  board->HighlightPieceDrag(Vavovi::Functions::UVPosition(posFrom.U, posFrom.V),
                            Vavovi::Functions::UVPosition(posTo.U, posTo.V), static_cast<LayerId>(layerId));
}
void HighlightPiecesByTypeId(Ctx, Str typeId, std::int32_t layerId) {
  auto board = Board();
  if (board && board->HasLayers()) board->HighlightPiecesByTypeId(typeId.value_or(std::string()), static_cast<LayerId>(layerId));
}
void CancelHighlightPieces(Ctx, std::int32_t layerId) {
  if (auto board = Board()) board->CancelHighlightPieces(static_cast<LayerId>(layerId));
}
void HighlightSkill(Ctx, PlayerSides side, std::int32_t index, bool highlight) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  // The index matters only when switching the highlight on. Switching it off closes the finger
  // tips without regard to the index.
  if (!pets) return;
  if (highlight) pets->ShowFingerTips(index);
  else pets->CloseFingerTips();
}
void HighlightPet(Ctx, PlayerSides side, Str pet, bool highlight) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (!pets) return;
  // Off is handled before the pet is looked at, so a script can clear the highlight with a null
  // pet. On with a null pet does nothing.
  if (!highlight) pets->CloseFingerTips();
  else if (pet) pets->ShowFingerTips(std::string_view(*pet));
}

// ---- pets, energy and skills ----

void AddGamePet(Ctx, PlayerSides side, Str pet, std::int32_t level, bool tween) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (!pets) return;
  // Builds a new item for the pet instead of looking one up, with one card and version 1. Pet and
  // level are passed on as the script gave them, without a range check.
  auto item = std::make_shared<Vavovi::Model::PlayerPetItem>();
  item->Pet = pet;
  item->Level = level;
  item->CardNum = 1;
  item->Version = 1;
  pets->AddGamePet(std::move(item), tween);
}
void RemoveGamePet(Ctx, PlayerSides side, Str pet) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (pets && pet) pets->RemoveGamePet(*pet, true);
}
void RemoveAllGamePets(Ctx, PlayerSides side, bool tween) {
  std::shared_ptr<DudodBoard> board;
  if (auto pets = Pets(side, board)) pets->DeleteAllGamePets(tween);
}
void RemoveAllGameBuffs(Ctx, PlayerSides side) {
  auto board = Board();
  // Buffs are held apart from the pets, so this goes to the buff list directly and leaves the pets
  // in place.
  if (auto buffs = board ? GameTargets::BuffList(*board, SideOf(side)) : nullptr) buffs->Clear();
}
void BringGamePetToBoard(Ctx, PlayerSides side, Str pet) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (pets && pet) pets->BringPetToBoard(*pet);
}
void FillGamePetEnergyToMax(Ctx, PlayerSides side, Str pet) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (pets && pet) pets->FillEnergyMaxForPet(*pet);
}
void FillAllPetEnergyToMax(Ctx, PlayerSides side) {
  std::shared_ptr<DudodBoard> board;
  if (auto pets = Pets(side, board)) pets->FillEnergyMaxForAll();
}
void FillPetCards(Ctx, PlayerSides side) {
  std::shared_ptr<DudodBoard> board;
  if (auto pets = Pets(side, board)) pets->FillPets();
}
void AddEnergy(Ctx, PlayerSides side, std::int32_t count) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  // Pets has to run first, because it is the call that fills in the board used here.
  auto* view = board ? GameTargets::View(*board) : nullptr;
  // Energy switched off through SetEnergyEnabled stops this call before any animation starts, as
  // does a count below 1.
  if (!pets || !view || count < 1 || pets->EnergyDisabled) return;
  const bool mine = SideOf(side) == PlayerSides::MySide;
  // The energy flies from the same kind of origin PlacePieceFromBase uses: Step for MySide, Tower
  // for the other side.
  const auto from = view->GetOriginPosition(
      mine ? Vavovi::Game::OriginPositionTypes::Step : Vavovi::Game::OriginPositionTypes::Tower, SideOf(side), true);
  pets->AniFillEnergyAll(from, count, Vavovi::Game::DudodPetList::Duration_FillEnergy);
}
void SetEnergyEnabled(Ctx, PlayerSides side, bool enabled) {
  std::shared_ptr<DudodBoard> board;
  // The list stores the opposite of what the script passes, so enabled = true clears the flag. Of
  // the functions here, AddEnergy tests it itself.
  if (auto pets = Pets(side, board)) pets->EnergyDisabled = !enabled;
}
NullableString GetFirstEnergyFullPet(Ctx, PlayerSides side) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (!pets) return std::nullopt;
  // "First" follows the order of the pets on the board, not which one filled up earliest.
  for (const auto& pet : pets->InBoardPets())
    if (pet->IsEnergyMax()) return pet->PetKey();
  return std::nullopt;
}
std::int32_t GetFirstSkillReadyIndex(Ctx, PlayerSides side) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  if (!pets) return -1;
  // The index returned is a position in this list, counted from 0, so it holds only until the pets
  // on the board change. -1 means that no pet can cast, or that there is no list.
  const auto hand = pets->InBoardPets();
  for (std::size_t i = 0; i < hand.size(); ++i)
    if (hand[i]->CanSkillCast()) return static_cast<std::int32_t>(i);
  return -1;
}
std::int32_t GetLastUsedSkillIndex(Ctx, PlayerSides side) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  return pets ? pets->LastUsedSkillIndex : -1;
}
void CastMySkill(Ctx, std::int32_t index, bool force) {
  // The board refuses or records the cast as the player's own would be.
  if (auto board = Board()) board->CastMyPetSkill(index, force);
}
void UseMyGamePet(Ctx, Str pet) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(PlayerSides::MySide, board);
  if (!pets || !pet) return;
  // The cast works by index, so the key is translated first. A negative index means the pet is not
  // among those on the board, and nothing is cast.
  const std::int32_t index = pets->IndexOfInBoardPet(*pet);
  if (index < 0) return;
  // The cast is forced, while CastMySkill leaves that choice to the script. The pressed state is
  // cleared afterwards whatever became of the cast.
  board->CastMyPetSkill(index, true);
  pets->UnsetGamePetPressing();
}
void SetSkillEnergy(Ctx, PlayerSides side, std::int32_t index, std::int32_t energy) {
  std::shared_ptr<DudodBoard> board;
  auto pets = Pets(side, board);
  // The hand's own index lookup throws past the hand; a script's index may be anything.
  if (auto pet = pets ? pets->GetDudodPet(index) : nullptr) pet->SetEnergy(energy);
}

// ---- the stick ----

void MatchPop(Ctx, bool finishStep) {
  // The pop button's own path: it checks the switches and records the step.
  auto board = Board();
  if (board && board->ReplayHost) board->ReplayHost->MatchPop(finishStep);
}
// Works like Pets: the board is handed back so that the caller holds it while using the stick, and
// a missing board or stick gives null.
std::shared_ptr<Vavovi::Game::DudodStick> Stick(std::shared_ptr<DudodBoard>& board) {
  board = Board();
  return board ? board->StickMain() : nullptr;
}
void ClearStick(Ctx) {
  std::shared_ptr<DudodBoard> board;
  if (auto stick = Stick(board)) stick->ClearStick();
}
void SetupStick(Ctx, Str key, bool animate) {
  std::shared_ptr<DudodBoard> board;
  auto stick = Stick(board);
  if (!stick) return;
  // A null key skips the lookup and ends in the same error as an unknown one. Either way the
  // present stick is left untouched.
  auto info = key ? Vessa::DataStorage::GetObject<Vavovi::Model::StickInfo>(*key) : nullptr;
  if (!info) {
    Vessa::Logs::LogError(Boxed("Stick not found : " + key.value_or(std::string())));
    return;
  }
  stick->SetupStick(nullptr, std::move(info), animate, nullptr);
}
void DisableStick(Ctx) {
  std::shared_ptr<DudodBoard> board;
  if (auto stick = Stick(board)) stick->DisableStick(false, nullptr);
}
void SetStickCenter(Ctx) {
  auto board = Board();
  auto* view = board ? GameTargets::View(*board) : nullptr;
  // This acts on the stick's view component, not on the stick itself, so it needs a view as well
  // as a board.
  if (auto* stick = view ? view->StickComponentMain() : nullptr) stick->SetInitialPosition();
}
void SetStickHintEnabled(Ctx, bool enabled) {
  if (auto board = Board()) board->SetStickHintEnabled(enabled);
}
void SetStickPopCountMin(Ctx, std::int32_t min) {
  std::shared_ptr<DudodBoard> board;
  // The number is stored as given, with no lower limit.
  if (auto stick = Stick(board)) stick->TutorialStickPopCountMin = min;
}
void UnsetStickPopCount(Ctx) {
  std::shared_ptr<DudodBoard> board;
  // Puts the minimum back to 0, not to an earlier value: after settings of 2 and then 3, one call
  // gives 0.
  if (auto stick = Stick(board)) stick->TutorialStickPopCountMin = 0;
}
bool IsStickFull(Ctx) {
  std::shared_ptr<DudodBoard> board;
  auto stick = Stick(board);
  // False also covers the case of no stick, so it does not prove that a stick with room exists.
  return stick && stick->IsFull();
}
std::int32_t GetStickFoodCount(Ctx) {
  std::shared_ptr<DudodBoard> board;
  auto stick = Stick(board);
  // An empty stick and a missing one both give 0.
  return stick ? stick->PieceCount() : 0;
}
std::int32_t GetStickFoodCountStep(Ctx) {
  std::shared_ptr<DudodBoard> board;
  auto stick = Stick(board);
  return stick ? stick->PieceCountStep() : 0;
}

}  // namespace

// Appends one row per script name to the caller's table and leaves existing rows alone. The
// functions above have internal linkage, so a new one cannot be reached from outside until it gets
// a row here. The string is the name tied to the function, so renaming a C++ function does not
// alter it, but editing the string does.
void AddPieceRows(std::vector<Row>& r) {
  r.push_back(Make<&CreatePiece>("CreatePiece"));
  r.push_back(Make<&RemovePieces>("RemovePieces"));
  r.push_back(Make<&RemovePiecesById>("RemovePiecesById"));
  r.push_back(Make<&CleanUpByPieceIds>("CleanUpByPieceIds"));
  r.push_back(Make<&PlacePieceFromBase>("PlacePieceFromBase"));
  r.push_back(Make<&FillMainLayer>("FillMainLayer"));
  r.push_back(Make<&GetPiecePositionsByTypeId>("GetPiecePositionsByTypeId"));
  r.push_back(Make<&GetPieceCount>("GetPieceCount"));
  r.push_back(Make<&GetLastPlacedPosition>("GetLastPlacedPosition"));
  r.push_back(Make<&GetLastPlacedTypeId>("GetLastPlacedTypeId"));
  r.push_back(Make<&LockDishPosition>("LockDishPosition"));
  r.push_back(Make<&UnlockDishPosition>("UnlockDishPosition"));
  r.push_back(Make<&SetWrapType>("SetWrapType"));
  r.push_back(Make<&SetWrapTypeRect>("SetWrapTypeRect"));
  r.push_back(Make<&SetWrapTypes>("SetWrapTypes"));
  r.push_back(Make<&SetWrapTypeAll>("SetWrapTypeAll"));
  r.push_back(Make<&SetWrapTypeByPieceId>("SetWrapTypeByPieceId"));
  r.push_back(Make<&FreezeAllFoods>("FreezeAllFoods"));
  r.push_back(Make<&MakeLightFoods>("MakeLightFoods"));
  r.push_back(Make<&CreateMonster>("CreateMonster"));
  r.push_back(Make<&CreateMonsterByConfig>("CreateMonsterByConfig"));
  r.push_back(Make<&GetMonsterPieceId>("GetMonsterPieceId"));
  r.push_back(Make<&GetMonsterPieceCount>("GetMonsterPieceCount"));
  r.push_back(Make<&HighlightPieces>("HighlightPieces"));
  r.push_back(Make<&HighlightPiecesMultiple>("HighlightPiecesMultiple"));
  // A second name for the same function, so both names behave alike, and a change to
  // HighlightPiecesMultiple affects both.
  r.push_back(Make<&HighlightPiecesMultiple>("HighlightPiecesNoHint"));
  r.push_back(Make<&HighlightPieceDrag>("HighlightPieceDrag"));
  r.push_back(Make<&HighlightPiecesByTypeId>("HighlightPiecesByTypeId"));
  r.push_back(Make<&CancelHighlightPieces>("CancelHighlightPieces"));
  r.push_back(Make<&HighlightSkill>("HighlightSkill"));
  r.push_back(Make<&HighlightPet>("HighlightPet"));
  r.push_back(Make<&AddGamePet>("AddGamePet"));
  r.push_back(Make<&RemoveGamePet>("RemoveGamePet"));
  r.push_back(Make<&RemoveAllGamePets>("RemoveAllGamePets"));
  r.push_back(Make<&RemoveAllGameBuffs>("RemoveAllGameBuffs"));
  r.push_back(Make<&BringGamePetToBoard>("BringGamePetToBoard"));
  r.push_back(Make<&FillGamePetEnergyToMax>("FillGamePetEnergyToMax"));
  r.push_back(Make<&FillAllPetEnergyToMax>("FillAllPetEnergyToMax"));
  r.push_back(Make<&FillPetCards>("FillPetCards"));
  r.push_back(Make<&AddEnergy>("AddEnergy"));
  r.push_back(Make<&SetEnergyEnabled>("SetEnergyEnabled"));
  r.push_back(Make<&GetFirstEnergyFullPet>("GetFirstEnergyFullPet"));
  r.push_back(Make<&GetFirstSkillReadyIndex>("GetFirstSkillReadyIndex"));
  r.push_back(Make<&GetLastUsedSkillIndex>("GetLastUsedSkillIndex"));
  r.push_back(Make<&CastMySkill>("CastMySkill"));
  r.push_back(Make<&UseMyGamePet>("UseMyGamePet"));
  r.push_back(Make<&SetSkillEnergy>("SetSkillEnergy"));
  r.push_back(Make<&MatchPop>("MatchPop"));
  r.push_back(Make<&ClearStick>("ClearStick"));
  r.push_back(Make<&SetupStick>("SetupStick"));
  r.push_back(Make<&DisableStick>("DisableStick"));
  r.push_back(Make<&SetStickCenter>("SetStickCenter"));
  r.push_back(Make<&SetStickHintEnabled>("SetStickHintEnabled"));
  r.push_back(Make<&SetStickPopCountMin>("SetStickPopCountMin"));
  r.push_back(Make<&UnsetStickPopCount>("UnsetStickPopCount"));
  r.push_back(Make<&IsStickFull>("IsStickFull"));
  r.push_back(Make<&GetStickFoodCount>("GetStickFoodCount"));
  r.push_back(Make<&GetStickFoodCountStep>("GetStickFoodCountStep"));
}

}  // namespace VavoviScripts::Functions::GameBinding
