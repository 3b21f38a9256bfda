/*
 * Works out which cells would bring runs of three or more equal foods onto the stick, and which
 * pieces the stick could touch. CalculateFood plays each food type on a mock list of the stick's
 * keys, CalculateStickEntry chains runs through CalculateStickOneStep, and the hints are scored
 * and sorted best first. CalculateTouch does the like with the pieces GetTouchablePiece finds. The
 * board is not changed: a mask shared by these methods marks cells as taken, so it must be cleared
 * before each new hint. ShowHints shows the first food hint, so CalculateFood has to run before
 * it.
 */
#include "game/pieces/stick_hints.h"

#include <algorithm>
#include <utility>

#include "framework/foundation/errors.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

namespace {

using InfoPtr = std::shared_ptr<const Infos::PieceInfo>;

struct HintKeys {
  std::string Rainbow;
  std::string Donut;
  InfoPtr EggOpened;
};

// Without a default config the strings stay empty and EggOpened stays null, so the rules that use
// them do not apply.
HintKeys Keys() {
  HintKeys keys;
  if (auto config = Infos::GameConfigInfo::Default()) {
    keys.Rainbow = config->RainbowPiece;
    keys.Donut = config->DonutPiece;
    keys.EggOpened = config->EggOpenedPiece_Object();
  }
  return keys;
}

InfoPtr InfoOf(const std::string& key) { return Infos::PieceInfoManager::Global().GetInfo(key, false); }

// The key is the rule's: an empty configured key matches nothing.
bool Is(const std::string& value, const std::string& key) { return !key.empty() && value == key; }

// Drops every entry with this key, then puts its info in front, even if it was not listed before:
// A, B, C with key C becomes C, A, B. A key without an info is only removed.
void MoveFirst(std::vector<InfoPtr>& list, const std::string& key) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const InfoPtr& i) { return i && i->Key == key; }),
             list.end());
  if (InfoPtr info = InfoOf(key)) list.insert(list.begin(), info);
}

}  // namespace

// ---- StickFoodHint ----

std::int32_t StickFoodHint::GetPieceCountInARowFromTop(const std::string& key) const {
  const std::string rainbow = Keys().Rainbow;
  std::int32_t n = 0;
  // Entries before PieceSkip are passed over, and a rainbow counts as any food. With PieceSkip 1
  // and the entries A, B, rainbow, B, C, the key B gives 3. The clamp keeps a negative skip from
  // becoming a huge index.
  for (std::size_t i = static_cast<std::size_t>(std::max(PieceSkip, 0)); i < MockStickPieces.size(); ++i) {
    if (MockStickPieces[i] != key && !Is(MockStickPieces[i], rainbow)) break;
    ++n;
  }
  return n;
}

// None once PieceSkip covers the whole mock stick.
std::optional<std::string> StickFoodHint::GetPieceTypeIdFromTop() const {
  const auto skip = static_cast<std::size_t>(std::max(PieceSkip, 0));
  if (skip >= MockStickPieces.size()) return std::nullopt;
  return MockStickPieces[skip];
}

void StickFoodHint::CalculateScoreAndShrink() {
  Score = ScoreRate_Relieve * static_cast<float>(RelievePieceCount) +
          ScoreRate_Redundent * static_cast<float>(RedundantCount);
  // Only the longest run earns a bonus, and only one: a run of 7 gets the rate for 6, a run of 3
  // gets none.
  if (MaxMatchCount >= 6)
    Score += ScoreRate_Match6;
  else if (MaxMatchCount == 5)
    Score += ScoreRate_Match5;
  else if (MaxMatchCount == 4)
    Score += ScoreRate_Match4;
  if (MatchedKeys.size() >= 2) Score += ScoreRate_MultipleMatch * static_cast<float>(MatchedKeys.size() - 1);
  Score += ScoreRate_EnergyForMe * static_cast<float>(EnergyForMe) +
           ScoreRate_EnergyForDefender * static_cast<float>(EnergyForDefender);
  // A run up a column to a higher cell passes the lower one on its way.
  for (std::size_t i = 0; i + 1 < Positions.size();) {
    // The index stays put after an erase so that the next pair is compared too: (2,7), (2,6),
    // (2,5) shrinks to (2,5) alone. Clicked cells are kept, since the stick does not pass them on
    // its way.
    const HintPosition& a = Positions[i];
    const HintPosition& b = Positions[i + 1];
    if (a.U == b.U && b.V < a.V && !a.Click && !b.Click)
      Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

std::optional<std::array<float, 2>> StickFoodHint::GetQtePosition(const IStickHintHost& host) const {
  // The result is the mean of the cells' centres, which needs at least one cell to divide by.
  if (Positions.empty()) return std::nullopt;
  float x = 0, y = 0;
  for (const HintPosition& p : Positions) {
    const auto c = host.GetPiecePositionCenter(p.U, p.V);
    x += c[0];
    y += c[1];
  }
  const auto n = static_cast<float>(Positions.size());
  return std::array<float, 2>{x / n, y / n};
}

// ---- StickTouchHint ----

void StickTouchHint::CalculateScore() {
  if (!Info) {
    Score = 0;
    return;
  }
  float base = 0;
  // The first kind that fits decides the base, so the order of these tests is a ranking: a boss
  // that is also an obstacle scores as a boss. A piece of none of these kinds keeps base 0 and
  // still gets the two terms below.
  if (Info->IsBattleTower)
    base = Info->StackNum == 1 ? ScoreRate_TowerLastStack : ScoreRate_Tower;
  else if (Info->IsLandscape)
    base = ScoreRate_Landscape;
  else if (Info->IsBoss)
    base = ScoreRate_Boss;
  else if (Info->PopInstead)
    base = ScoreRate_Lock;
  else if (Info->IsObstacle)
    base = ScoreRate_Obstacle;
  else if (Info->StickTouchPop)
    base = ScoreRate_Other;
  Score = base + ScoreRate_Redundent * static_cast<float>(Redundent) + ScoreRate_V * static_cast<float>(Position.y);
}

// ---- StickHintCollection ----

// The seed of a collection given no effect random: any fixed value.
constexpr std::uint64_t kOwnHintSeed = 0x5eed'41d5u;

// Swaps each entry with one drawn from the whole list. It makes one draw per entry even when
// nothing moves, so the number of draws depends on the list's size alone. Range must leave n out,
// as j is used as an index.
template <class List>
void StickHintCollection::Shuffle(List& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = random_->Range(0, n);
    if (i != j) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

// Needs a board that already has a playing level and throws otherwise. A random passed in is only
// pointed to, so it must outlive the collection; without one, random_ points at this object's own
// member.
StickHintCollection::StickHintCollection(DudodBoard* board, IStickHintHost* host, Engine::EffectRandom* random)
    : board_(board), host_(host), ownRandom_(kOwnHintSeed), random_(random ? random : &ownRandom_) {
  if (!board_) throw Vessa::ArgumentNullException("board");
  const auto& level = board_->PlayingLevel();
  if (!level) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "board");
  for (const auto& info : level->GetPieceInfos(Infos::SpawnLibraryType::Default)) foodTypes_.push_back(info);
  // An opened egg can form a run even when the level's spawn list does not name it; the test keeps
  // it from being listed twice.
  if (InfoPtr egg = Keys().EggOpened) {
    const bool listed =
        std::any_of(foodTypes_.begin(), foodTypes_.end(), [&](const InfoPtr& i) { return i && i->Key == egg->Key; });
    if (!listed) foodTypes_.push_back(egg);
  }
  // A separate list for the shuffles of CalculateStickEntry, so that they leave the order of
  // foodTypes_ alone.
  foodTypesTemp_ = foodTypes_;
}

// The mask is a fixed 8 by 8 grid indexed by column, then row; cells outside it are ignored here
// and read as unmarked below.
void StickHintCollection::MarkPosition(std::int32_t u, std::int32_t v, bool value) {
  if (u >= 0 && u < 8 && v >= 0 && v < 8) mask_[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] = value;
}

bool StickHintCollection::GetIsMarked(std::int32_t u, std::int32_t v) const {
  return u >= 0 && u < 8 && v >= 0 && v < 8 && mask_[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)];
}

void StickHintCollection::ClearMask() { mask_ = {}; }

void StickHintCollection::Clear() {
  FoodHints.clear();
  TouchHints.clear();
}

// Null for a marked cell, so a food taken by the current hint is no longer seen. The pointer
// refers to the piece's own key and is not owned by the caller.
const std::string* StickHintCollection::GetTypeIdForStick(std::int32_t u, std::int32_t v) const {
  if (GetIsMarked(u, v) || !board_->HasLayers()) return nullptr;
  const DudodPiece* piece = board_->LayerMain().GetPiece(u, v);
  if (!piece || piece->IsFloating() || !piece->CanPutInStick()) return nullptr;
  return &piece->TypeId();
}

// Climbs from the bottom row to the first food the stick could take, and sets v to its row, or to
// -1 with a null result. Marked foods are passed over: with foods in rows 7 and 6 and row 7
// marked, v is 6. The blocking tests come before the food test, so a blocker in the same cell ends
// the column first.
const std::string* StickHintCollection::GetUnblockedButtomId(std::int32_t u, std::int32_t& v) const {
  v = -1;
  if (!board_->HasLayers()) return nullptr;
  const BoardLayer& main = board_->LayerMain();
  for (std::int32_t row = main.SizeV() - 1; row >= 0; --row) {
    const DudodPiece* up = board_->LayerUp().GetPiece(u, row);
    if (up && (up->IsBlockingStickUp() || up->StickTouchPop())) return nullptr;
    const DudodPiece* piece = main.GetPiece(u, row);
    if (piece && (piece->IsBlockingStickUp() || piece->StickTouchPop())) return nullptr;
    if (const std::string* type = GetTypeIdForStick(u, row)) {
      v = row;
      return type;
    }
  }
  return nullptr;
}

std::int32_t StickHintCollection::EnergyPets(Model::PlayerSides side, const Infos::PieceInfo& food) const {
  return host_ ? host_->GetEnergyMatchedPetCount(side, food) : 0;
}

// Tries to complete one run of this food. On success the hint takes in the run and its cells stay
// marked; on failure the hint is unchanged and the marks made here are undone.
bool StickHintCollection::CalculateStickOneStep(StickFoodHint& hint, const Infos::PieceInfo& foodType,
                                                bool powerPiece) {
  const std::string& key = foodType.Key;
  const HintKeys keys = Keys();
  const std::int32_t onTop = hint.GetPieceCountInARowFromTop(key);
  std::int32_t rest = hint.RestCount();
  // Gives up early when even filling the stick could not make three: two on top with one free slot
  // may work, one on top with one free slot cannot.
  if (rest <= 0 || onTop + rest < 3) return false;
  std::int32_t count = onTop;
  std::int32_t added = 0;
  std::vector<HintPosition> positions;
  auto take = [&](std::int32_t u, std::int32_t v, bool click) {
    positions.emplace_back(u, v, click);
    MarkPosition(u, v, true);
    ++count;
    ++added;
    --rest;
  };
  // Power pieces are clicked directly and need no open column. The ability widens the choice from
  // floating foods of this type to all of this type; rainbows fit either way.
  if (rest >= 1 && powerPiece && board_->HasLayers()) {
    const bool anywhere = GamePlays::Ability() && GamePlays::Ability()->Attack_StickPickUpAnywhere;
    const auto condition = [&](const DudodPiece& p) {
      if (board_->GetIsLocked(p.U(), p.V()) || !DudodHelper::CanPutInStick(p.WrapType()) ||
          GetIsMarked(p.U(), p.V()))
        return false;
      if (anywhere) return p.TypeId() == key || p.IsRainbow();
      return (p.IsFloating() && p.TypeId() == key) || p.IsRainbow();
    };
    for (DudodPiece* p : board_->FindMainPieces(condition, Model::AreaModes::All)) {
      // The finder may return more pieces than the stick has room for.
      if (rest <= 0) break;
      take(p->U(), p->V(), true);
    }
  }
  // One sweep over the columns; a column is asked again after each take.
  if (board_->HasLayers())
    for (std::int32_t column = 0; column < board_->LayerMain().SizeU() && rest > 0; ++column) {
      while (rest > 0) {
        std::int32_t v = -1;
        const std::string* t = GetUnblockedButtomId(column, v);
        // Rainbow and donut join a run of any type. Another food ends the column, as the stick
        // would have to pierce it before reaching what lies above.
        if (!t || !(*t == key || Is(*t, keys.Rainbow) || Is(*t, keys.Donut))) break;
        take(column, v, false);
      }
    }
  // The cells are released so that the next type tried for the same hint can use them.
  if (count < 3) {
    for (const HintPosition& p : positions) MarkPosition(p.U, p.V, false);
    return false;
  }
  hint.Positions.insert(hint.Positions.end(), positions.begin(), positions.end());
  // Each taken cell is entered under the run's key, even if it held a rainbow or a donut.
  for (std::int32_t i = 0; i < added; ++i) hint.MockStickPieces.push_back(key);
  hint.PieceSkip += count;
  // Only foods that were already on the mock stick count as relieved, while the pop count covers
  // the whole run: two on top and two taken add 2 here and 4 to PopCount.
  hint.RelievePieceCount += onTop;
  hint.PopCount += count;
  hint.MaxMatchCount = std::max(hint.MaxMatchCount, count);
  hint.EnergyForMe += count * EnergyPets(Model::PlayerSides::MySide, foodType);
  hint.EnergyForDefender += count * EnergyPets(Model::PlayerSides::DefenderSide, foodType);
  return true;
}

// The given type has to make the first run. If it cannot, PopCount stays 0 and CalculateFood drops
// the hint.
void StickHintCollection::CalculateStickEntry(StickFoodHint& hint, const Infos::PieceInfo& foodType, bool powerPiece) {
  if (!CalculateStickOneStep(hint, foodType, powerPiece)) return;
  // Each further step either consumes entries past PieceSkip or takes at
  // least three cells, so the loop ends.
  while (hint.RestCount() > 2) {
    // Types are tried in a drawn order, but the food now on top goes first, since it may already
    // have part of a run. Each successful step changes the top, so the order is made anew every
    // round.
    Shuffle(foodTypesTemp_);
    if (auto top = hint.GetPieceTypeIdFromTop()) MoveFirst(foodTypesTemp_, *top);
    bool stepped = false;
    const auto types = foodTypesTemp_;
    for (const InfoPtr& type : types)
      if (type && CalculateStickOneStep(hint, *type, powerPiece)) {
        stepped = true;
        break;
      }
    if (!stepped) break;
  }
}

std::vector<std::string> StickHintCollection::StickKeys() const {
  std::vector<std::string> keys;
  // An empty slot becomes an empty key, so that indexes still match the stick's slots.
  if (auto stick = board_->StickMain())
    for (const auto& p : stick->Pieces()) keys.push_back(p ? p->TypeId() : std::string());
  return keys;
}

void StickHintCollection::CalculateFood(bool powerPiece) {
  Clear();
  if (board_->IsReplaying()) return;
  const auto stick = board_->StickMain();
  const std::int32_t size = stick ? stick->StickSize : 0;
  // The stick's top food moves to the front of foodTypes_ and so is tried first. The final sort is
  // stable, so its hint also wins among equal scores.
  if (stick)
    if (PiecePtr top = stick->GetPieceAt(0)) MoveFirst(foodTypes_, top->TypeId());
  const std::vector<std::string> keys = StickKeys();
  const auto types = foodTypes_;
  for (const InfoPtr& type : types) {
    if (!type) continue;
    // Each type is tried on the full board, without the cells taken for the type before.
    ClearMask();
    StickFoodHint hint;
    hint.MockStickPieces = keys;
    hint.StickSize = size;
    hint.OriginPieceCount = hint.Count();
    CalculateStickEntry(hint, *type, powerPiece);
    if (hint.PopCount > 0) {
      hint.CalculateScoreAndShrink();
      FoodHints.push_back(std::move(hint));
    }
  }
  // When no run can be made directly, look for one that opens up after first taking a single spare
  // piece, which needs a free slot.
  if (FoodHints.empty() && stick && stick->RestSpace() >= 1 && board_->HasLayers()) {
    for (std::int32_t column = 0; column < board_->LayerMain().SizeU(); ++column) {
      ClearMask();
      std::int32_t v = -1;
      const std::string* found = GetUnblockedButtomId(column, v);
      if (!found || (host_ && host_->HasClickInteractionPiece(column, v))) continue;
      const std::string t = *found;
      for (const InfoPtr& type : types) {
        if (!type) continue;
        ClearMask();
        // Marking the spare cell lets the run use the food above it and keeps the cell from being
        // taken twice.
        MarkPosition(column, v, true);
        StickFoodHint hint;
        // The spare piece goes on top of the held ones: A taken onto B, B gives A, B, B.
        hint.MockStickPieces.push_back(t);
        hint.MockStickPieces.insert(hint.MockStickPieces.end(), keys.begin(), keys.end());
        hint.Positions.emplace_back(column, v, false);
        hint.StickSize = size;
        hint.OriginPieceCount = hint.Count();
        hint.RedundantCount = 1;
        CalculateStickEntry(hint, *type, powerPiece);
        if (hint.PopCount >= 1) {
          hint.CalculateScoreAndShrink();
          FoodHints.push_back(std::move(hint));
        }
      }
    }
  }
  std::stable_sort(FoodHints.begin(), FoodHints.end(),
                   [](const StickFoodHint& a, const StickFoodHint& b) { return a.Score > b.Score; });
}

// Shows nothing and returns false without a host, with the skill panel open, without food hints,
// or while the stick's step count is above 0.
bool StickHintCollection::ShowHints(bool showQte) {
  if (!host_ || host_->IsSkillPanelOpen()) return false;
  const auto stick = board_->StickMain();
  if (FoodHints.empty() || (stick && stick->PieceCountStep() > 0)) return false;
  const StickFoodHint& best = FoodHints.front();
  for (std::size_t i = 0; i < best.Positions.size(); ++i) {
    // The delay follows the place in the list, so the third cell gets 0.4 even if an earlier cell
    // holds no piece now.
    const HintPosition& p = best.Positions[i];
    if (!board_->HasLayers()) break;
    if (DudodPiece* piece = board_->LayerMain().GetPiece(p.U, p.V))
      host_->ShowFocusShort(*piece, static_cast<float>(i) * 0.2f);
  }
  // A hint without positions has no place for its indicator.
  if (showQte)
    if (auto qte = best.GetQtePosition(*host_)) host_->ShowStickHintIndicator((*qte)[0], (*qte)[1] - 0.5f);
  return true;
}

// Climbs one column from the bottom and lists the pieces a stick would touch, each with the number
// of foods picked up before it. With a budget of 2, foods in rows 7 and 6 and a touchable piece in
// row 5, that piece is listed with 2; with a budget of 1 the food in row 6 ends the walk.
std::vector<TouchableResult> StickHintCollection::GetTouchablePiece(std::int32_t u, std::int32_t redundent) const {
  std::vector<TouchableResult> out;
  const auto stick = board_->StickMain();
  if (!board_->HasLayers() || !stick) return out;
  std::int32_t budget = std::min(redundent, stick->RestSpace());
  std::int32_t taken = 0;
  const BoardLayer& main = board_->LayerMain();
  // The main and down layers end the walk alike.
  auto lower = [&](DudodPiece& p) {
    // The return value says whether the walk goes on. A StickTouchPop piece is listed and ends it,
    // a StickTouchPopExactly piece is listed and passed, and a food that was not picked up ends it
    // unlisted.
    if (p.StickTouchPop()) {
      out.push_back({&p, taken});
      return false;
    }
    if (p.StickTouchPopExactly()) {
      out.push_back({&p, taken});
      return true;
    }
    return !(p.Info().CanPutInStick || p.IsBlockingStickUp());
  };
  for (std::int32_t row = main.SizeV() - 1; row >= 0; --row) {
    DudodPiece* piece = main.GetPiece(u, row);
    if (budget > 0 && piece && piece->CanPutInStick() && !board_->GetIsLocked(u, row)) {
      --budget;
      ++taken;
      continue;
    }
    // A piece in the up layer hides the main and down layers of its cell. Unlike in the lower
    // layers, one with StickTouchPop is listed and the walk continues above it.
    if (DudodPiece* up = board_->LayerUp().GetPiece(u, row)) {
      if (up->StickTouchPop())
        out.push_back({up, taken});
      else if (up->Info().IsBlockingStickUp)
        break;
      continue;
    }
    if (piece) {
      if (!lower(*piece)) break;
      continue;
    }
    // The down layer counts only where the main layer is empty.
    if (DudodPiece* down = board_->LayerDown().GetPiece(u, row))
      if (!lower(*down)) break;
  }
  return out;
}

// The list is emptied first, so during a replay, or with a full or missing stick, no old hints
// remain.
void StickHintCollection::CalculateTouch(std::int32_t redundent) {
  TouchHints.clear();
  const auto stick = board_->StickMain();
  if (board_->IsReplaying() || !stick || stick->IsFull() || !board_->HasLayers()) return;
  for (std::int32_t column = 0; column < board_->LayerMain().SizeU(); ++column)
    for (const TouchableResult& r : GetTouchablePiece(column, redundent)) {
      // A slot must still be free on reaching the piece: with 2 free slots, a piece behind 2 foods
      // is left out. The count only grows up the column, so the rest can be skipped.
      if (r.Redundent >= stick->RestSpace()) break;
      StickTouchHint hint;
      hint.Info = InfoOf(r.Piece->TypeId());
      hint.Position = Int2{r.Piece->U(), r.Piece->V()};
      hint.Redundent = r.Redundent;
      hint.CalculateScore();
      TouchHints.push_back(std::move(hint));
    }
  if (TouchHints.empty()) return;
  // Shuffling before a stable sort leaves equal scores in a drawn order instead of always
  // favouring the left columns.
  Shuffle(TouchHints);
  std::stable_sort(TouchHints.begin(), TouchHints.end(),
                   [](const StickTouchHint& a, const StickTouchHint& b) { return a.Score > b.Score; });
}

}  // namespace Vavovi::Game
