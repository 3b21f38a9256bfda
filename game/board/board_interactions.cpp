// Area swaps carried out by the turn machine, limited pieces, collecting at
// the bottom, tapped pieces and the tutorial focus.
#include "game/board/board_interactions.h"

#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Game {

using Infos::LayerId;
using Infos::SpawnLibraryType;

namespace {

// Borrowed pointer that may be null; the callers below test it before use.
const GamePlayAbility* Ability() { return GamePlays::Ability().get(); }

bool MoveDishAllowed() {
  const GamePlayAbility* ability = Ability();
  auto config = Infos::GameConfigInfo::Default();
  return (ability && ability->Attack_MoveDish) || (config && config->MoveDishBlast);
}

Vessa::NullableString FoodHint(const DudodPiece& piece) {
  if (piece.IsFood()) return piece.TypeId();
  return std::nullopt;
}

class BoardInteractionFillRules final : public IBoardFillRules {
public:
  std::shared_ptr<const Infos::PieceInfo> RequestLimitedPiece(DudodBoard& board,
                                                             SpawnLibraryType library) override {
    return board.RequestLimitedPiece(library);
  }
  bool CollectPiece(DudodBoard& board, const std::shared_ptr<DudodPiece>& piece) override {
    return board.CollectPiece(piece);
  }
};

}  // namespace

std::shared_ptr<IBoardFillRules> MakeBoardInteractionFillRules() {
  return std::make_shared<BoardInteractionFillRules>();
}

// The flag, the kind and the three records describe one move, so they are dropped together; a
// record left behind could be taken for part of the next move.
void DudodBoard::ClearAreaInfos() {
  isAreaPieceMoving_ = false;
  currentAreaMove_ = Infos::SpecialPieceType::None;
  areaSwapInfo_.reset();
  areaDragInfo_.reset();
  areaLineInfo_.reset();
}

// ---- the swap's two states ----

void DudodBoard::DoAreaSwap_StateBegin(const AreaSwapInfo& info) {
  BoardLayer& main = LayerMain();
  PiecePtr a = main.GetPieceShared(info.UFrom, info.VFrom);
  if (!a) return;
  // Both pieces are held by shared pointers before the first Pickup, which keeps them alive while
  // off the layer. Both are lifted before either is set, so neither lands on the other: ab becomes
  // ba by placing a at the target, then b at the source. An empty target leaves the source empty.
  PiecePtr b = main.GetPieceShared(info.UTo, info.VTo);
  a->IsSwapping = true;
  a->Pickup(*this);
  if (b) {
    b->IsSwapping = true;
    b->Pickup(*this);
  }
  main.SetPiece(info.UTo, info.VTo, a, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (b) main.SetPiece(info.UFrom, info.VFrom, b, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
}

// Decides whether the swap made by StateBegin stands. The info names the cells as they were before
// it, so the moved piece is now at the To cell and the displaced one, if there was one, at the
// From cell. True keeps the swap; false means it was undone or there was no moved piece.
bool DudodBoard::DoAreaSwap_StateAction(const AreaSwapInfo& info) {
  BoardLayer& main = LayerMain();
  PiecePtr moved = main.GetPieceShared(info.UTo, info.VTo);
  PiecePtr displaced = main.GetPieceShared(info.UFrom, info.VFrom);
  if (!moved) return false;
  // Run on each way out below, or a piece would stay marked as swapping.
  const auto clearMarks = [&] {
    moved->IsSwapping = false;
    if (displaced) displaced->IsSwapping = false;
  };
  if (displaced && displaced->IsEnergyPiece() && moved->IsEnergyPiece()) {
    clearMarks();
    if (MoveHost) {
      // The hints are crossed: the From cell, which now holds the displaced piece, gets the type
      // of the moved one, and the other way round.
      MoveHost->QueueEnergyPiece(info.UFrom, info.VFrom, FoodHint(*moved));
      MoveHost->QueueEnergyPiece(info.UTo, info.VTo, FoodHint(*displaced));
    }
    return true;
  }
  std::unique_ptr<IPieceMatchCollection> matches = main.CalculateMatches();
  const bool matchesPop = matches && matches->HasPop();
  const GamePlayAbility* ability = Ability();
  // Comes before the undo, so a dish or floating piece stands without a match. If it is itself in
  // a match that pops, it is left to that match instead of being popped here as well.
  if (MoveDishAllowed() && (moved->IsCompondDish() || moved->IsFloating())) {
    clearMarks();
    if (matchesPop && matches->Contains(*moved)) return true;
    if (MoveHost) {
      MoveHost->PopPiece(moved);
      MoveHost->PlayComboSound();
    }
    return true;
  }
  const bool freeByHp = ability && ability->Attack_SwapPieceFreeByHp;
  if (!matchesPop && !freeByHp) {
    moved->Pickup(*this);
    if (displaced) displaced->Pickup(*this);
    clearMarks();
    main.SetPiece(info.UFrom, info.VFrom, moved, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
    if (displaced) main.SetPiece(info.UTo, info.VTo, displaced, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
    return false;
  }
  clearMarks();
  if (MoveHost) {
    // With a match the swap is free and the ability is merely shown; without one the ability is
    // charged in buff hit points.
    if (freeByHp) {
      if (matchesPop)
        MoveHost->ShowAbilityOrigin("SwapPieceFreeByHp");
      else
        MoveHost->HandleReduceBuffHp("SwapPieceFreeByHp");
    } else if (ability && ability->Attack_SwapPieceAllArea) {
      MoveHost->ShowAbilityOrigin("SwapPieceAllArea");
    }
  }
  return true;
}

void DudodBoard::DoAreaSwap_MatchPop() {
  std::unique_ptr<IPieceMatchCollection> matches = LayerMain().CalculateMatches();
  if (!matches || !matches->HasPop() || !MoveHost) return;
  const GamePlayAbility* ability = Ability();
  // Set before the loop, so the extra power is in force for each run popped in it.
  if (ability && ability->Attack_AdditionalPopPower > 0) {
    MoveHost->ShowAbilityOrigin("AdditionalPopPower");
    matches->SetMultipleSiblingPop(ability->Attack_AdditionalPopPower);
  }
  Vessa::NullableString typeId;
  while (matches->PopOneStep(*this, typeId)) {
    MoveHost->HandleMatchPopScore(*matches);
    if (ability && ability->Attack_BoardMatchPopStick && typeId && MoveHost->StickContainsTypeId(*typeId)) {
      MoveHost->ShowAbilityOrigin("BoardMatchPopStick");
      MoveHost->StickPopBackEffect();
      MoveHost->StickPopPieceByTypeId(*typeId);
    }
    // Cleared so that a run that sets no type cannot pop the stick for the previous run's type.
    typeId.reset();
  }
  MoveHost->IncreaseCombo();
  MoveHost->PlayComboSound();
}

// ---- limited pieces ----

void DudodBoard::CountLimitedPiece() {
  // Recounted from zero, so pieces that left the board free their places; the early returns leave
  // the count at 0.
  LimitedPieceCount = 0;
  if (!playingLevel_ || !HasLayers()) return;
  auto limited = playingLevel_->LimitedPiece_Object();
  if (!limited) return;
  BoardLayer* layer = GetLayer(limited->Layer);
  if (!layer) return;
  for (std::int32_t u = 0; u < layer->SizeU(); ++u)
    for (std::int32_t v = 0; v < layer->SizeV(); ++v)
      if (const DudodPiece* p = layer->GetPiece(u, v); p && p->TypeId() == limited->Key) ++LimitedPieceCount;
}

// All refusals come before the counters change, so a refused request leaves them as they were.
// With a span of 3, step counts 1 and 2 refuse and 3 grants, if the other limits allow it.
std::shared_ptr<const Infos::PieceInfo> DudodBoard::RequestLimitedPiece(SpawnLibraryType spawnType) {
  const auto& level = playingLevel_;
  if (!level || level->LimitedPieceCount <= 0) return nullptr;
  if (LimitedPieceCount >= level->LimitedPieceCount) return nullptr;
  Model::LevelStats* round = MoveHost ? MoveHost->StatsRound() : nullptr;
  if (round && round->RoundLimitedPieceCreated > 0) return nullptr;
  if (level->LimitedPieceSpawn != SpawnLibraryType::None && level->LimitedPieceSpawn != spawnType) return nullptr;
  auto limited = level->LimitedPiece_Object();
  if (!limited) return nullptr;
  if (LimitedPieceStep < level->LimitedPieceStepSpan) return nullptr;
  // Counted at the grant, before the piece is on the board, so further requests of the same refill
  // meet the new count.
  ++LimitedPieceCount;
  if (round) ++round->RoundLimitedPieceCreated;
  LimitedPieceStep = 0;
  return limited;
}

// ---- collecting ----

bool DudodBoard::CollectPiece(const PiecePtr& piece) {
  if (!piece || piece->Popped || piece->IsBlastingDish()) return false;
  // Position is read before Pickup and put back after the notice, so the goal or the pop starts
  // where the piece lay. The view is tested again because it may have ended in between.
  const bool hasView = piece->PieceView && piece->PieceView->IsAlive();
  const Engine::Vector3 position = hasView ? piece->PieceView->GetWorldPosition() : Engine::Vector3{};
  piece->Pickup(*this);
  piece->Popped = true;
  piece->Send_OnPiecePopped(*this);
  if (hasView && piece->PieceView->IsAlive()) piece->PieceView->SetWorldPosition(position);
  // Expires with the board; the callback checks it before it touches this.
  std::weak_ptr<char> alive = interactionsAlive_;
  auto winResult = [this, alive] {
    // The goal may answer after the game it counted for has gone.
    if (alive.expired() || !MoveHost) return;
    if (MoveHost->IsIdle()) MoveHost->EnterGameResult();
  };
  if (MoveHost && MoveHost->GoalHandleCollect(*piece, winResult)) {
    Model::LevelStats* round = MoveHost->StatsRound();
    if (round) ++round->TargetCollected;
    if (Model::LevelStats* level = MoveHost->StatsLevel()) ++level->TargetCollected;
    MoveHost->ShowCombo(round ? round->TargetCollected : 0);
    return true;
  }
  // A refused piece has already been picked up and marked as popped, so false does not mean that
  // it is still in play.
  if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->DoPop(*this, true);
  return false;
}

// ---- tapped pieces ----

DudodPiece* DudodBoard::GetClickInteractionPiece(std::int32_t u, std::int32_t v) {
  if (!HasLayers()) return nullptr;
  DudodPiece* up = LayerUp().GetPiece(u, v);
  if (up && up->GetHasClickInteraction(*this)) return up;
  // A lock shields what lies beneath, but a clickable upper piece has already been returned. Any
  // other upper piece lets the search go on.
  if (up && up->IsLock()) return nullptr;
  if (DudodPiece* main = LayerMain().GetPiece(u, v); main && main->GetHasClickInteraction(*this)) return main;
  if (DudodPiece* down = LayerDown().GetPiece(u, v); down && down->GetHasClickInteraction(*this)) return down;
  return nullptr;
}

void DudodBoard::DoClickInteraction(std::int32_t u, std::int32_t v) {
  if (DudodPiece* piece = GetClickInteractionPiece(u, v)) piece->Send_OnClickInteraction(*this);
}

bool DudodBoard::GetCanDrag(std::int32_t u, std::int32_t v, bool enableEmpty) const {
  if (!HasLayers()) return false;
  if (LayerUp().GetBlockStickUp(u, v) || LayerDown().GetBlockPiece(u, v)) return false;
  const DudodPiece* main = LayerMain().GetPiece(u, v);
  // enableEmpty decides for a cell without a main piece; it does not override a piece that cannot
  // be dragged.
  return main ? main->Info().CanDrag : enableEmpty;
}

// ---- tutorial focus ----

void DudodBoard::CancelHighlightPieces(LayerId layerId) {
  tutorialPositions_.clear();
  if (MoveHost) MoveHost->CancelTutorialHighlight(layerId);
  Config.PieceMoveDisabled = false;
}

}  // namespace Vavovi::Game
