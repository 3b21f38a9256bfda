/*
 * Finds runs of three or more matching pieces on a layer, then either swaps their pieces for
 * random ones or pops them and rewards the larger ones with a special piece. Calculate must come
 * first: it fills matches_ with the runs and links_ with the horizontal and vertical run of each
 * piece in them. PopOneStep walks matches_ with index_, while PopMatch follows links_ into
 * crossing runs and adds up their counts. Those counts decide between a rainbow, a cross dish and
 * nothing.
 */
#include "game/pieces/board_matching.h"

#include "game/board/board_effects.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

namespace {

const std::string* RainbowKey() {
  static const std::string none;
  auto config = Infos::GameConfigInfo::Default();
  return config ? &config->RainbowPiece : &none;
}

const GamePlayAbility* Ability() { return GamePlays::Ability().get(); }

}  // namespace

// ---- PieceMatch ----

void PieceMatch::AddPiece(const PiecePtr& piece) {
  if (!piece) return;
  MatchedPieces.push_back(piece);
  // Pieces must be added in run order, since the first one fixes the start and the latest one the
  // far end. Adding (0,0), (1,0), (2,0) gives U1 0 and U2 2.
  U2 = piece->U();
  V2 = piece->V();
  if (MatchedPieces.size() == 1) {
    U1 = U2;
    V1 = V2;
  }
  if (!TypeId && piece->TypeId() != *RainbowKey()) TypeId = piece->TypeId();
}

bool PieceMatch::Contains(const DudodPiece& piece) const {
  for (const auto& p : MatchedPieces)
    if (p.get() == &piece) return true;
  return false;
}

bool PieceMatch::IsEnergyPiece(const DudodBoard& board, std::int32_t u, std::int32_t v) {
  const DudodPiece* p = board.HasLayers() ? board.LayerMain().GetPiece(u, v) : nullptr;
  return p && p->IsEnergyPiece();
}

// Reads the layer as it is now, not as it was when the run was found, so repeated calls move on as
// special pieces fill cells. With U from 0 to 3 the middle is 1; if an energy piece is there, the
// search starts again at 0.
std::optional<Int2> PieceMatch::GetEnergyPiecePosition(const DudodBoard& board) const {
  // Integer division truncates toward zero: the lower middle of an even run.
  const Int2 middle{(U1 + U2) / 2, (V1 + V2) / 2};
  if (!IsEnergyPiece(board, middle.x, middle.y)) return middle;
  if (U1 == U2) {
    if (V1 > V2) return std::nullopt;
    for (std::int32_t v = V1; v <= V2; ++v)
      if (!IsEnergyPiece(board, U1, v)) return Int2{U1, v};
    return std::nullopt;
  }
  if (V1 == V2 && U1 <= U2) {
    for (std::int32_t u = U1; u <= U2; ++u)
      if (!IsEnergyPiece(board, u, V1)) return Int2{u, V1};
  }
  return std::nullopt;
}

// ---- PieceMatchCollection ----

void PieceMatchCollection::RegisterWithBoard() {
  BoardMatching::Register([] { return std::make_unique<PieceMatchCollection>(); });
}

PieceMatchCollection::Link* PieceMatchCollection::LinkOf(const DudodPiece* piece) {
  for (Link& l : links_)
    if (l.Piece == piece) return &l;
  return nullptr;
}

const PieceMatchCollection::Link* PieceMatchCollection::LinkOf(const DudodPiece* piece) const {
  for (const Link& l : links_)
    if (l.Piece == piece) return &l;
  return nullptr;
}

PieceMatch* PieceMatchCollection::UMatch(const DudodPiece& piece) const {
  const Link* l = LinkOf(&piece);
  return l ? l->U : nullptr;
}

PieceMatch* PieceMatchCollection::VMatch(const DudodPiece& piece) const {
  const Link* l = LinkOf(&piece);
  return l ? l->V : nullptr;
}

// Runs, links and cursor are reset together because links_ holds raw pointers to the runs in
// matches_. Each cell is tried as a horizontal head, then as a vertical one: a corner at (0,0)
// lists its row first, but a plus lists its column first, from its top cell.
void PieceMatchCollection::Calculate(BoardLayer& layer) {
  matches_.clear();
  links_.clear();
  index_ = 0;
  for (std::int32_t v = 0; v < layer.SizeV(); ++v) {
    for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
      DudodPiece* p = layer.GetPiece(u, v);
      if (auto m = GetMatch(layer, p, false)) matches_.push_back(std::move(m));
      if (auto m = GetMatch(layer, p, true)) matches_.push_back(std::move(m));
    }
  }
}

std::unique_ptr<PieceMatch> PieceMatchCollection::GetMatch(BoardLayer& layer, DudodPiece* start, bool vertical) {
  // Looks only at the direction in hand, so a piece may be in one horizontal and one vertical run,
  // but never in two of the same direction.
  auto joined = [&](const DudodPiece* p) {
    const Link* l = LinkOf(p);
    return l && (vertical ? l->V : l->U) != nullptr;
  };
  if (!start || !start->CanMatch() || joined(start)) return nullptr;
  const std::string& rainbow = *RainbowKey();
  std::string chainType = start->TypeId();
  std::int32_t count = 1;
  const std::int32_t size = vertical ? layer.SizeV() : layer.SizeU();
  auto at = [&](std::int32_t j) {
    return vertical ? layer.GetPiece(start->U(), j) : layer.GetPiece(j, start->V());
  };
  for (std::int32_t b = (vertical ? start->V() : start->U()) + 1; b < size; ++b) {
    const DudodPiece* p = at(b);
    // In Apple, rainbow, Bean, Bean the Apple head stops at the first Bean with a count of 2. The
    // rainbow is later tried as a head itself, takes Bean as its type and reaches 3.
    if (!p || !p->CanMatch() || joined(p) || !p->MatchTo(chainType)) break;
    ++count;
    // A rainbow or match-all head takes the type of the next piece.
    if (chainType == rainbow || Infos::PieceInfo::CanPieceMatchAll(chainType)) chainType = p->TypeId();
  }
  if (count < 3) return nullptr;
  auto match = std::make_unique<PieceMatch>(vertical ? MatchDirection::Vertical : MatchDirection::Horizontal);
  const std::int32_t first = vertical ? start->V() : start->U();
  for (std::int32_t j = 0; j < count; ++j) {
    const std::int32_t u = vertical ? start->U() : first + j;
    const std::int32_t v = vertical ? first + j : start->V();
    PiecePtr p = layer.GetPieceShared(u, v);
    Link* l = LinkOf(p.get());
    if (!l) {
      // A piece already linked in the other direction keeps its entry and only gains this run. The
      // stored raw pointer stays good when the unique_ptr is moved into matches_.
      links_.push_back({p.get(), nullptr, nullptr});
      l = &links_.back();
    }
    (vertical ? l->V : l->U) = match.get();
    match->AddPiece(p);
  }
  return match;
}

bool PieceMatchCollection::Contains(const DudodPiece& piece) const {
  for (const auto& m : matches_)
    if (m->Contains(piece)) return true;
  return false;
}

// Does not rebuild the result: matches_ and links_ still refer to the replaced pieces until
// Calculate runs again.
void PieceMatchCollection::DestroyAndReGen(DudodBoard& board, bool mustNormal) {
  for (const auto& m : matches_) {
    for (const PiecePtr& piece : m->MatchedPieces) {
      // A piece shared by two runs is off the board after its first
      // replacement and is replaced once.
      if (!piece->IsInBoard()) continue;
      const std::int32_t u = piece->U();
      const std::int32_t v = piece->V();
      BoardLayer* layer = board.GetLayer(piece->Layer());
      piece->Destroy(board);
      PiecePtr fresh = board.CreateRandomPiece(mustNormal, Infos::SpawnLibraryType::Default, {});
      if (layer && fresh) layer->SetPiece(u, v, fresh, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    }
  }
}

PieceMatch* PieceMatchCollection::PopOneStep(DudodBoard& board) {
  if (index_ >= matches_.size()) return nullptr;
  PieceMatch* m = matches_[index_].get();
  if (m->Popped) {
    ++index_;
    return nullptr;
  }
  PopMatch(board, m);
  board.StatsRound.BoardMatchPopTimes += 1;
  board.StatsLevel.BoardMatchPopTimes += 1;
  if (!board.Config.DisableMakeDish) {
    // The cells popped when each merged run shares one cell with the run
    // it crosses.
    const std::int32_t n = m->PopNum - m->MatchLineNum + 1;
    // PopNum has a shared cell once, and n takes off one more for each merged run. A lone run of
    // four stays 4 - 1 + 1 = 4. Two crossing runs of three give 5 - 2 + 1 = 4, a cross dish; three
    // crossing four gives 6 - 2 + 1 = 5, a rainbow.
    if (n >= 5) {
      MakeRainbow(*m, board);
    } else if (n == 4) {
      MakeCrossDish(*m, board);
      const GamePlayAbility* ability = Ability();
      const std::int32_t more = ability ? ability->Attack_CreateAdditionalDish : 0;
      if (more >= 1) {
        // Called once for all the extra dishes. Each MakeCrossDish below looks for a cell anew and
        // so avoids the dishes already made.
        board.FindOriginPosition(Model::AttackAbilities::CreateDoubleDish, true);
        for (std::int32_t i = 0; i < more; ++i) MakeCrossDish(*m, board);
      }
    }
  }
  while (index_ < matches_.size() && matches_[index_]->Popped) ++index_;
  return m;
}

// Writes typeId only when a run was popped. A run without a type clears it, so the caller's
// earlier value cannot pass for this run's.
bool PieceMatchCollection::PopOneStep(DudodBoard& board, Vessa::NullableString& typeId) {
  PieceMatch* m = PopOneStep(board);
  if (!m) return false;
  if (m->TypeId) {
    typeId = *m->TypeId;
  } else {
    typeId.reset();
  }
  return true;
}

void PieceMatchCollection::PopMatch(DudodBoard& board, PieceMatch* m) {
  if (!m || m->Popped) return;
  // Set before the loop: a crossing run finds its way back here through the shared piece, and this
  // flag ends the recursion.
  m->Popped = true;
  auto config = Infos::GameConfigInfo::Default();
  bool onArea = false;
  if (config && board.HasLayers()) {
    // One piece over the attack area is enough for the whole run. Decided before the pops, while
    // the pieces still have their cells; a crossing run decides for itself.
    for (const PiecePtr& p : m->MatchedPieces) {
      const DudodPiece* area = board.LayerArea().GetPiece(p->U(), p->V());
      if (area && area->TypeId() == config->AttackAreaPiece) {
        onArea = true;
        break;
      }
    }
  }
  const bool createArea = onArea || (config && config->CreateAttackAreaFar);
  // The pops below may take a piece off the board (then its cell is off the
  // grid and the board refuses it); the run keeps the pieces alive.
  for (const PiecePtr& p : m->MatchedPieces) {
    m->PopNum += 1;
    const std::int32_t u = p->U();
    const std::int32_t v = p->V();
    // Must come before the pop, after which the piece may no longer be in the board.
    if (createArea && board.CreateAttackAreaHook && p->IsInBoard()) board.CreateAttackAreaHook(u, v);
    if (p->IsRainbow()) {
      board.QueueRainbow(p, m->TypeId, BlastOptions::None);
    } else {
      board.PopPosition(u, v, Model::PopIntent::MatchInBoard, PopSiblingMode::ByPiece, true, false, true, false);
    }
    for (PieceMatch* crossing : {UMatch(*p), VMatch(*p)}) {
      // One of the two is m itself, already marked and skipped. The - 1 below leaves out the
      // shared cell: 3 + (3 - 1) = 5 for two runs of three.
      if (!crossing || crossing->Popped) continue;
      PopMatch(board, crossing);
      m->PopNum += crossing->PopNum - 1;
      m->MatchLineNum += crossing->MatchLineNum;
    }
  }
}

void PieceMatchCollection::MakeRainbow(const PieceMatch& match, DudodBoard& board) {
  const std::optional<Int2> pos = match.GetEnergyPiecePosition(board);
  if (!pos || !board.HasLayers()) return;
  PiecePtr piece = board.LayerMain().CreatePiece(pos->x, pos->y, *RainbowKey(), false);
  if (piece) {
    if (piece->PieceView && piece->PieceView->IsAlive()) {
      piece->PieceView->ScaleUpDownEffect(2.0f, 0.3f, 2, 0);
      piece->PieceView->StartEffectActor("EffectActor.CombineRainbow");
    }
    // Once the game has a result the piece is still made and shown, but neither counted nor
    // reported to the controller.
    if (board.GameResult() == GameResults::None) {
      board.StatsRound.RainbowMade += 1;
      board.StatsLevel.RainbowMade += 1;
      if (board.Effects) board.Effects->DoControllerAction("Vavovi.Functions.RainbowMadeInBoard", piece.get());
    }
  }
  if (board.Effects) board.Effects->PlaySound("Game_DishMake2");
}

void PieceMatchCollection::MakeCrossDish(const PieceMatch& match, DudodBoard& board) {
  MakeDish(match, board, Infos::DishTypes::Cross);
}

void PieceMatchCollection::MakeLineDish(const PieceMatch& match, DudodBoard& board) {
  MakeDish(match, board, Infos::DishTypes::Line);
}

void PieceMatchCollection::MakeDish(const PieceMatch& match, DudodBoard& board, Infos::DishTypes dishType) {
  const std::optional<Int2> pos = match.GetEnergyPiecePosition(board);
  if (!pos || !board.HasLayers()) return;
  // A run made only of rainbow keys has no TypeId, so its dish falls back to the rainbow key.
  std::string type = Vessa::IsNullOrEmpty(match.TypeId) ? *RainbowKey() : *match.TypeId;
  const GamePlayAbility* ability = Ability();
  if (ability && ability->Defend_DishFoodToStone) {
    auto config = Infos::GameConfigInfo::Default();
    type = config ? config->PrimaryStoneKey() : std::string();
  }
  PiecePtr piece = board.LayerMain().CreatePiece(pos->x, pos->y, type, false);
  if (piece) {
    piece->MakeCompondDish(board, dishType, true);
    if (piece->IsFood() && board.GameResult() == GameResults::None) {
      auto& round = dishType == Infos::DishTypes::Line ? board.StatsRound.LineDishMade : board.StatsRound.CrossDishMade;
      auto& level = dishType == Infos::DishTypes::Line ? board.StatsLevel.LineDishMade : board.StatsLevel.CrossDishMade;
      round += 1;
      level += 1;
      if (board.Effects) board.Effects->DoControllerAction("Vavovi.Functions.DishMadeInBoard", piece.get());
    }
  }
  if (board.Effects) board.Effects->PlaySound("Game_DishMake2");
}

}  // namespace Vavovi::Game
