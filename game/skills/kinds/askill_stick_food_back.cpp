/*
 * Sends pieces from the stick, or newly made ones once it runs out, to board cells and swaps them
 * in when they land. For each piece OnDoSkill tries three searches, best result first: a cell that
 * completes three in line, a food beside a piece of the same type, then a random food. One excepts
 * list runs through the cast: the first search avoids the cells in it, and all three add their
 * picks. _count holds the open flights, and the landing that brings it to zero finishes the skill.
 */
#include "game/skills/kinds/askill_stick_food_back.h"

#include <algorithm>

#include "framework/foundation/logs.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/actions/action_view.h"
#include "game/rules/level_records.h"
#include "game/skills/kinds/stick_kinds_view.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

// How many keys an empty stick slot draws before it settles for a fallback.
constexpr std::int32_t kKeyDraws = 6;

bool Contains(const ASkill_StickFoodBack::Excepts& excepts, Int2 cell) {
  return std::find(excepts.begin(), excepts.end(), cell) != excepts.end();
}

void Add(ASkill_StickFoodBack::Excepts& excepts, Int2 cell) {
  if (!Contains(excepts, cell)) excepts.push_back(cell);
}

}  // namespace

// An occupied cell is judged by its piece alone, which must be of one of the four kinds that may
// be replaced. An empty cell is usable unless the lower layer has a block piece there.
bool ASkill_StickFoodBack::GetCanPlaceFoodBack(DudodBoard& board, Int2 cell) {
  if (const DudodPiece* piece = board.LayerMain().GetPiece(cell.x, cell.y))
    return piece->IsFood() || piece->IsGarbage() || piece->IsStone() || piece->IsBubble();
  return !board.LayerDown().GetBlockPiece(cell.x, cell.y);
}

// Finds a cell where a piece of pieceKey would stand in line with two others of that key, and
// picks one such option at random. The landing cell and both partners are then added to excepts,
// so that a later call does not build on them or land on them. Returns nothing, and leaves excepts
// as it was, when no option remains.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindPoppablePosition(DudodBoard& board,
                                                                                          const std::string& pieceKey,
                                                                                          Excepts& excepts) {
  const BoardLayer& main = board.LayerMain();
  const std::int32_t sizeU = main.SizeU();
  const std::int32_t sizeV = main.SizeV();
  // Cells off the grid and empty cells hold no key, so they never match.
  auto is = [&main, &pieceKey](std::int32_t u, std::int32_t v) {
    const std::string* key = main.GetPieceKey(u, v);
    return key && *key == pieceKey;
  };
  std::vector<PosOption> options;
  auto consider = [&](Int2 position, Int2 match1, Int2 match2) {
    if (!Contains(excepts, position) && GetCanPlaceFoodBack(board, position)) options.emplace_back(position, match1, match2);
  };
  for (std::int32_t v = 0; v < sizeV; ++v) {
    for (std::int32_t u = 0; u < sizeU; ++u) {
      // Each (u, v) starts a window of three cells, first along the row, then down the column, and
      // the three tests for each cover which of the cells is the one to fill. With the key at (2,
      // 0) and (3, 0) on a wide enough board, u = 2 offers (4, 0) and u = 1 offers (1, 0); with it
      // at (2, 0) and (4, 0), u = 2 offers (3, 0).
      if (is(u, v) && is(u + 1, v) && u + 2 < sizeU) consider({u + 2, v}, {u, v}, {u + 1, v});
      if (is(u, v) && is(u + 2, v) && u + 1 < sizeU) consider({u + 1, v}, {u, v}, {u + 2, v});
      // No size test is needed here: the cell to fill is the loop's own, and the two partners fail
      // the key test when they are off the grid.
      if (is(u + 2, v) && is(u + 1, v)) consider({u, v}, {u + 1, v}, {u + 2, v});
      if (is(u, v) && is(u, v + 1) && v + 2 < sizeV) consider({u, v + 2}, {u, v}, {u, v + 1});
      if (is(u, v) && is(u, v + 2) && v + 1 < sizeV) consider({u, v + 1}, {u, v}, {u, v + 2});
      if (is(u, v + 2) && is(u, v + 1)) consider({u, v}, {u, v + 1}, {u, v + 2});
    }
  }
  // Drops options whose partners are already reserved, since consider looked only at the landing
  // cell. Going backwards keeps the indices still to be visited valid after an erase.
  for (std::size_t i = options.size(); i-- > 0;) {
    const PosOption& o = options[i];
    if (Contains(excepts, o.Position) || Contains(excepts, o.Match1) || Contains(excepts, o.Match2))
      options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (options.empty()) return std::nullopt;
  const PosOption picked = options[static_cast<std::size_t>(Random.Range(0, static_cast<std::int32_t>(options.size())))];
  Add(excepts, picked.Position);
  Add(excepts, picked.Match1);
  Add(excepts, picked.Match2);
  return picked;
}

// Second choice: a food of another type that has a piece of pieceKey beside it, so the new piece
// at least lands next to its own kind. There are no match partners, so the option repeats the one
// cell three times.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindRandomSiblingPlaceBackOne(
    DudodBoard& board, const std::string& pieceKey, Excepts& excepts) {
  const BoardLayer& main = board.LayerMain();
  std::vector<DudodPiece*> pieces = board.FindMainPieces(
      [&main, &pieceKey](const DudodPiece& p) {
        return p.IsFood() && p.TypeId() != pieceKey && main.GetIsBesidePiece(p.U(), p.V(), pieceKey);
      },
      Model::AreaModes::All);
  if (pieces.empty()) return std::nullopt;
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  const Int2 cell{pieces.front()->U(), pieces.front()->V()};
  Add(excepts, cell);
  return PosOption(cell, cell, cell);
}

// Last resort, which ignores the key; it fails only when the search finds no food on the board.
std::optional<ASkill_StickFoodBack::PosOption> ASkill_StickFoodBack::FindRandomPlaceBackOne(DudodBoard& board,
                                                                                            Excepts& excepts) {
  std::vector<DudodPiece*> pieces =
      board.FindMainPieces([](const DudodPiece& p) { return p.IsFood(); }, Model::AreaModes::All);
  if (pieces.empty()) return std::nullopt;
  Vessa::Helpers::RandomHelper::Shuffle(pieces, Random);
  const Int2 cell{pieces.front()->U(), pieces.front()->V()};
  Add(excepts, cell);
  return PosOption(cell, cell, cell);
}

SkillStatusCode ASkill_StickFoodBack::OnDoSkill(DudodBoard& board) {
  // Filled first, even when the cast is then refused.
  board.FillFoods();
  if (SkillValue <= 0) return SkillStatusCode::PlaceNotFound;
  std::int32_t pieces = SkillValue;
  if (pieces > StickKinds::kMaxFlights) {
    Vessa::Logs::LogError("ASkill_StickFoodBack: SkillValue " + std::to_string(pieces) + " sends only " +
                          std::to_string(StickKinds::kMaxFlights) + " pieces");
    pieces = StickKinds::kMaxFlights;
  }
  const auto stick = board.StickMain();
  Excepts excepts;
  std::int32_t sent = 0;
  for (std::int32_t i = 0; i < pieces; ++i) {
    // Null when there is no stick or nothing in its first slot; the type is then drawn from the
    // level instead.
    const auto ref = stick ? stick->GetPieceRefAt(0) : nullptr;
    PiecePtr piece = ref ? ref->Piece : nullptr;
    std::string key;
    std::optional<PosOption> option;
    if (piece) {
      key = piece->TypeId();
      option = FindPoppablePosition(board, key, excepts);
    } else {
      // With no stick piece the type is still open, so up to six keys are drawn and the first that
      // completes a line is kept. If none does, the last key drawn goes on to the searches below.
      for (std::int32_t draw = 0; draw < kKeyDraws && !option; ++draw) {
        key = board.PlayingLevel() ? board.PlayingLevel()->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, Random)
                                   : std::string();
        option = FindPoppablePosition(board, key, excepts);
      }
    }
    if (!option) option = FindRandomSiblingPlaceBackOne(board, key, excepts);
    if (!option) option = FindRandomPlaceBackOne(board, excepts);
    // Pieces already sent keep flying.
    if (!option) break;
    // Taken off only once a place is known, so a piece that finds none stays on the stick.
    if (stick) stick->InternalRemoveAt(0);
    if (!piece) {
      piece = board.CreatePiece(key);
      // The turn is used up without a flight: neither sent nor _count rises, and the loop goes on
      // to the next piece.
      if (!piece) {
        Vessa::Logs::LogError("ASkill_StickFoodBack: no piece \"" + key + "\" can be made; its place stays as it is");
        continue;
      }
      board.LayerMain().SetParent(*piece);
      // A new piece has no place on the stick to start from, so it is set at the stick's anchor
      // when both views exist.
      if (IStickKindView* view = StickKinds::ViewOf(*this); view && piece->PieceView && piece->PieceView->IsAlive())
        piece->PieceView->SetWorldPosition(
            view->GetOriginPosition(OriginPositionTypes::Stick, Model::PlayerSides::MySide, true));
    }
    // Two counts are needed: sent only grows and decides the status returned below, while _count
    // is lowered again by the landings.
    ++sent;
    ++_count;
    PieceBack(board, piece, option->Position.x, option->Position.y);
  }
  if (sent < 1) return SkillStatusCode::PlaceNotFound;
  if (stick) stick->StickView().UpdatePiecesPosition(false);
  return SkillStatusCode::Success;
}

void ASkill_StickFoodBack::PieceBack(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v) {
  StickKinds::PrepareFlight(board, *this, *piece);
  // The flight aims at a cell, not at a piece, so Land takes whatever stands there on arrival.
  StickKinds::FlyPieceToCell(board, piece, u, v, kFlightDuration, CurvePower(),
                             StickKinds::Guard<ASkill_StickFoodBack>(
                                 *this, board, [piece, u, v](ASkill_StickFoodBack& self, DudodBoard& b) {
                                   self.Land(b, piece, u, v);
                                 }));
}

void ASkill_StickFoodBack::Land(DudodBoard& board, const PiecePtr& piece, std::int32_t u, std::int32_t v) {
  // A piece destroyed while it flew has nothing left to place.
  if (!piece->Popped) {
    BoardLayer& main = board.LayerMain();
    Infos::DishTypes dish = Infos::DishTypes::None;
    // Looked up at landing, since the board may have changed during the flight. The old piece's
    // dish is read before it is destroyed and is given to the new piece once that is in place.
    if (PiecePtr old = main.GetPieceShared(u, v)) {
      dish = old->CompondDishType();
      old->Pickup(board);
      old->Destroy(board);
    }
    main.SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    StickKinds::PlayCombo(board);
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
    if (auto* actionView = PieceActions::PieceActionViewOf(board)) actionView->SetRenderOrderNormal(*piece);
    if (dish != Infos::DishTypes::None) piece->MakeCompondDish(board, dish, false);
  }
  // Stands outside the test above, so the flight of a piece destroyed on its way is counted down
  // too; otherwise the cast would not end.
  if (--_count < 1) FinishSkill();
}

}  // namespace Vavovi::Game
