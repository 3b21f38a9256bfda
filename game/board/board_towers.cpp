/*
 * Changes what stands on the board: it places a saved defence, raises towers and other pieces to
 * higher stack levels, fills in food, clears attack and closed areas, and closes qualifying rows.
 * Edits go straight to the layers, while placers, scores and energy go through PieceOps and most
 * visual effects through AreaEffects, both of which may be absent. Upgrades put a new piece in the
 * old one's cell, following PrevStackPiece to the next higher level. CheckCloseArea is the longest
 * path, marking rows at the high end of v as closed and clearing what lay on them.
 */
#include <string>

#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/defense_records.h"

namespace Vavovi::Game {

using Infos::LayerId;

namespace {

constexpr Int2 kBeside[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool ViewAlive(const DudodPiece& piece) { return piece.PieceView && piece.PieceView->IsAlive(); }

}  // namespace

// Replaces the user-editable pieces of the main and down layers with the towers of the saved
// defence. Clearing comes first, as a freshly placed tower that is itself editable would otherwise
// be destroyed too. With no setup, no layers or an empty defence, the board keeps its pieces.
void DudodBoard::SetupDefenseTower() {
  const auto& setup = GamePlays::Setup();
  if (!setup || !HasLayers()) return;
  const auto towers = setup->DefenseTowers();
  if (towers.empty()) return;
  for (std::int32_t v = 0; v < layerArea_->SizeV(); ++v)
    for (std::int32_t u = 0; u < layerArea_->SizeU(); ++u) {
      if (DudodPiece* p = layerMain_->GetPiece(u, v); p && p->CanUserEdit()) layerMain_->DestroyPiece(u, v);
      if (DudodPiece* p = layerDown_->GetPiece(u, v); p && p->CanUserEdit()) layerDown_->DestroyPiece(u, v);
    }
  for (const auto& tower : towers) {
    if (!tower || !tower->TowerKey) continue;
    const auto info = Infos::PieceInfoManager::Global().GetInfo(*tower->TowerKey, false);
    if (!info) continue;
    BoardLayer* layer = GetLayer(info->Layer);
    if (!layer) continue;
    // A saved defence is outside input: a cell off the grid is refused.
    if (!layer->IsInBoardUV(tower->U, tower->V)) {
      Vessa::Logs::LogError("defence tower " + info->Key + " off the board at " + std::to_string(tower->U) + "," +
                            std::to_string(tower->V));
      continue;
    }
    layer->CreatePiece(tower->U, tower->V, info->Key, false);
  }
}

std::int32_t DudodBoard::UpgradeTower() {
  const auto& setup = GamePlays::Setup();
  if (!setup) return RestTargetCount();
  return UpgradeTower(setup->DefenseTowerCount(), setup->DefenseTowerStackMax());
}

// Raises towers one level at a time to lift the remaining target count to requestCount, and
// returns the count it expects. With 3 remaining and 5 requested it makes two upgrades and returns
// 5, or 4 if just one can be made. No tower changes when no target remains or enough already do.
std::int32_t DudodBoard::UpgradeTower(std::int32_t requestCount, std::int32_t towerStackMax) {
  // A goal that can recount does so before the remaining count is read, so that the count reflects
  // the board as it stands now.
  if (auto* recount = dynamic_cast<ILevelGoalRecount*>(LevelGoal.get())) recount->CalculateLevelClear();
  const std::int32_t rest = RestTargetCount();
  if (rest == 0 || rest >= requestCount || !HasLayers()) return rest;
  // A generator of its own: the same seed gives the same towers, and the
  // board's random is left as it is.
  Vessa::Helpers::SeededRandom rnd(Seed);
  auto isCandidate = [](const DudodPiece& p) { return p.Info().IsBattleTower && !p.Info().PrevStackPiece().empty(); };
  std::vector<PiecePtr> candidates = layerMain_->FindPiecesToArray(isCandidate);
  for (PiecePtr& p : layerDown_->FindPiecesToArray(isCandidate)) candidates.push_back(std::move(p));
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < requestCount - rest; ++i) {
    // Draws until one upgrade succeeds. Every failed draw erases its candidate, so the loop ends
    // either with an upgrade or with an empty list.
    while (true) {
      if (candidates.empty()) return rest + count;
      const auto index = static_cast<std::size_t>(rnd.Range(0, static_cast<std::int32_t>(candidates.size())));
      const PiecePtr candidate = candidates[index];
      const auto next = candidate->Info().PrevStackPiece_Object();
      BoardLayer* layer = GetLayer(candidate->Layer());
      if (!next || next->StackNum > towerStackMax || !layer || next->Layer != layer->Id()) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        continue;
      }
      PiecePtr upgraded = layer->CreatePiece(candidate->U(), candidate->V(), next->Key, false);
      if (!upgraded) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        continue;
      }
      // The upgraded piece takes its predecessor's slot and can be drawn again, so one tower may
      // climb several levels until its next one exceeds towerStackMax.
      candidates[index] = upgraded;
      ++count;
      break;
    }
  }
  return rest + count;
}

void DudodBoard::UpgradePieces() {
  if (!playingLevel_) return;
  for (const auto& entry : playingLevel_->PieceUpgrades)
    if (entry) UpgradePiece(entry->Piece, entry->Count);
}

// Brings pieces of the given key up towards maxCount, first by moving to higher pieces and then by
// adding Hp. With maxCount 5, Hp 0 and StackNum 2, n starts at 3; if two higher pieces exist, n
// ends at 1 and the new piece gets Hp 1 + 1 = 2.
void DudodBoard::UpgradePiece(std::string_view key, std::int32_t maxCount) {
  if (!HasLayers()) return;
  auto ofKey = [&](const DudodPiece& p) { return p.TypeId() == key; };
  std::vector<PiecePtr> pieces = layerMain_->FindPiecesToArray(ofKey);
  for (BoardLayer* layer : {layerUp_.get(), layerDown_.get()})
    for (PiecePtr& p : layer->FindPiecesToArray(ofKey)) pieces.push_back(std::move(p));
  for (const PiecePtr& piece : pieces) {
    if (piece->TotalStackCount() >= maxCount) continue;
    BoardLayer* layer = GetLayer(piece->Layer());
    if (!layer) continue;
    std::int32_t n = maxCount - piece->Hp() - piece->Info().StackNum;
    auto info = piece->InfoPtr();
    bool changed = false;
    // Bounded by the group's length: each level is a later entry.
    while (n > 0) {
      auto higher = info->PrevStackPiece_Object();
      if (!higher) break;
      info = higher;
      --n;
      changed = true;
    }
    // A higher piece that belongs on another layer cannot take this cell, so the old piece is left
    // as it was. The check must stay ahead of the destruction below.
    if (info->Layer != layer->Id()) continue;
    const std::int32_t u = piece->U();
    const std::int32_t v = piece->V();
    const std::int32_t oldHp = piece->Hp();
    if (changed) {
      piece->Pickup(*this);
      piece->Destroy(*this);
    }
    PiecePtr made = CreatePiece(info->Key);
    if (!made) continue;
    layer->SetPiece(u, v, made, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    if (n > 0) made->SetHp(n + (oldHp == 0 ? 1 : oldHp));
  }
}

bool DudodBoard::GetCanDefenseEdit(std::int32_t, std::int32_t) const { return true; }

void DudodBoard::CreateAttackAreaRow(std::int32_t v) {
  auto config = Infos::GameConfigInfo::Default();
  if (!config || !config->OptionCanCreateAttackArea || Config.DisableMakeMoveArea || gameResult_ != GameResults::None)
    return;
  if (!HasLayers()) return;
  for (std::int32_t u = 0; u < layerArea_->SizeU(); ++u) InternalCreateAttackArea(u, v, false, true);
}

void DudodBoard::RemoveAllClosedArea() {
  if (!HasLayers()) return;
  auto config = Infos::GameConfigInfo::Default();
  const std::string closedKey = config ? config->ClosedAreaPiece : std::string();
  const std::string attackKey = config ? config->AttackAreaPiece : std::string();
  // Picking removes the piece from its layer; the local pointer then keeps it alive while the
  // effect is started on it.
  auto take = [&](BoardLayer& layer, std::int32_t u, std::int32_t v) {
    PiecePtr piece = layer.PickPiece(u, v);
    if (piece && AreaEffects) AreaEffects->ScaleInPop(*piece, true, 0);
  };
  for (std::int32_t v = 0; v < layerDown_->SizeV(); ++v)
    for (std::int32_t u = 0; u < layerDown_->SizeU(); ++u) {
      if (DudodPiece* p = layerDown_->GetPiece(u, v); p && p->TypeId() == closedKey) take(*layerDown_, u, v);
      if (DudodPiece* p = layerArea_->GetPiece(u, v); p && p->TypeId() == attackKey) take(*layerArea_, u, v);
      if (DudodPiece* p = layerUp_->GetPiece(u, v); p && p->PopInstead()) take(*layerUp_, u, v);
    }
  if (AreaEffects) AreaEffects->ClearMyBorder();
}

// Fills empty main cells inside the attack area, except where the down layer holds a blocking
// piece. With animate set it just requests a placer for each cell and creates no piece here;
// otherwise random pieces are put down at once.
void DudodBoard::FillFoodOnMyArea(bool animate) {
  if (!playingLevel_ || !HasLayers()) return;
  for (std::int32_t v = 0; v < layerMain_->SizeV(); ++v)
    for (std::int32_t u = 0; u < layerMain_->SizeU(); ++u) {
      if (layerMain_->GetPiece(u, v) || !layerArea_->GetIsInAttackArea(u, v) || layerDown_->GetBlockPiece(u, v))
        continue;
      if (animate) {
        if (PieceOps) PieceOps->AddFoodPlacer(u, v, 0.5f);
        continue;
      }
      PiecePtr made = CreateRandomPiece(false, Infos::SpawnLibraryType::Default, "");
      if (!made) continue;
      if (made->Info().Layer != LayerId::Main) {
        made->Destroy();
        continue;
      }
      layerMain_->SetPiece(u, v, made, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      if (ViewAlive(*made)) made->PieceView->ScaleEnterEffect(0.3f, 0);
    }
}

void DudodBoard::FillFoodOnEmptyPlace(std::int32_t count) {
  if (!HasLayers() || !PieceOps) return;
  const auto cells = PieceOps->FindPositions(
      count, [this](Int2 c) { return !layerMain_->GetPiece(c.x, c.y) && !layerDown_->GetBlockPiece(c.x, c.y); });
  for (Int2 c : cells) PieceOps->AddFoodPlacer(c.x, c.y, 1.0f);
}

void DudodBoard::FillFoods() {
  if (!HasLayers()) return;
  const auto cells = FindPositions(
      [&](Int2 c) { return !layerMain_->GetPiece(c.x, c.y) && !layerDown_->GetBlockPiece(c.x, c.y); },
      Model::AreaModes::All);
  for (Int2 c : cells) {
    PiecePtr food = CreateRandomPiece(true, Infos::SpawnLibraryType::Default, "");
    if (!food) continue;
    if (food->Info().Layer != LayerId::Main) {
      food->Destroy();
      continue;
    }
    layerMain_->SetPiece(c.x, c.y, food, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    if (ViewAlive(*food)) food->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  }
}

bool DudodBoard::GetIsBattleTowerMain(std::int32_t u, std::int32_t v) const {
  const DudodPiece* p = HasLayers() ? layerMain_->GetPiece(u, v) : nullptr;
  return p && p->Info().IsBattleTower;
}
bool DudodBoard::GetIsBattleTowerDown(std::int32_t u, std::int32_t v) const {
  const DudodPiece* p = HasLayers() ? layerDown_->GetPiece(u, v) : nullptr;
  return p && p->Info().IsBattleTower;
}
// True on a cell whose down layer holds a tower, or directly next to a main-layer tower; diagonals
// do not count. With a single main tower at (3,3), (2,3) is beside it, while (2,2) and (3,3)
// itself are not.
bool DudodBoard::GetIsBesideBattleTower(std::int32_t u, std::int32_t v) const {
  if (GetIsBattleTowerMain(u, v)) return false;
  if (GetIsBattleTowerDown(u, v)) return true;
  for (Int2 d : kBeside)
    if (GetIsBattleTowerMain(u + d.x, v + d.y)) return true;
  return false;
}
bool DudodBoard::GetIsBesideAttackArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerArea_->GetIsBesideAttackArea(u, v);
}
bool DudodBoard::GetIsInOrBesideAttackArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerArea_->GetIsInOrBesideAttackArea(u, v);
}
bool DudodBoard::GetIsInOrNearAttackArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerArea_->GetIsInOrNearAttackArea(u, v);
}
bool DudodBoard::GetAgainstCloseArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && (layerMain_->GetAgainstCloseArea(u, v) || layerDown_->GetAgainstCloseArea(u, v) ||
                         layerUp_->GetAgainstCloseArea(u, v));
}

}  // namespace Vavovi::Game

namespace Vavovi::Game {

// Closes rows from the highest v downwards and stops at the first that does not qualify, so the
// rows handled are contiguous. At most five rows are examined: with ten rows these are 9 to 5, and
// with four they are 3 to 0. Returns true only if at least one new closed mark was placed.
bool DudodBoard::CheckCloseArea() {
  if (Config.DisableCloseArea || !HasLayers()) return false;
  auto config = Infos::GameConfigInfo::Default();
  const bool closeDirection = config && config->OptionCloseDirection;
  const std::string closedKey = config ? config->ClosedAreaPiece : std::string();
  const std::int32_t sizeU = layerArea_->SizeU();
  const std::int32_t sizeV = layerArea_->SizeV();
  // A row qualifies when each cell is a swap area or is blocked on the main or down layer, and no
  // cell in this row or in row a - 1 objects through GetAgainstCloseArea.
  auto rowCloses = [&](std::int32_t a) {
    for (std::int32_t u = 0; u < sizeU; ++u) {
      if (GetAgainstCloseArea(u, a) || GetAgainstCloseArea(u, a - 1)) return false;
      const bool swapArea = layerArea_->GetSpecialPieceType(u, a) == Infos::SpecialPieceType::SwapArea;
      if (!swapArea && !layerMain_->GetBlockPiece(u, a) && !layerDown_->GetBlockPiece(u, a)) return false;
    }
    return true;
  };
  // Cells with a direction piece keep everything they hold, unless the config allows closing them
  // too.
  auto skipped = [&](std::int32_t u, std::int32_t a) { return layerDirection_->GetPiece(u, a) && !closeDirection; };
  std::int32_t closed = 0;
  for (std::int32_t a = sizeV - 1; a > sizeV - 6 && a >= 0; --a) {
    if (!rowCloses(a)) break;
    for (std::int32_t u = 0; u < sizeU; ++u) {
      if (skipped(u, a)) continue;
      if (DudodPiece* down = layerDown_->GetPiece(u, a)) {
        // A blocking down piece stays in place and is not counted, so a row full of them adds
        // nothing to closed.
        if (down->BlockPiece()) continue;
        PiecePtr old = layerDown_->PickPiece(u, a);
        if (old && AreaEffects) AreaEffects->ScaleInPop(*old, true, 0);
      }
      PiecePtr mark = layerDown_->CreatePiece(u, a, closedKey, false);
      if (!mark) continue;
      ++closed;
      if (mark->PieceView && mark->PieceView->IsAlive())
        mark->PieceView->ScaleEnterEffect(0.3f, 0.5f + 0.1f * static_cast<float>(u));
      if (AreaEffects) {
        // The callback may run after the board has gone, so it tests a weak copy of the token
        // before touching this. The score is given from the callback rather than at the moment of
        // closing.
        std::weak_ptr<int> life = AreasLifeToken;
        AreaEffects->ShowCloseAreaIndication(u, a, 0.1f * static_cast<float>(u), [this, life, u, a] {
          if (life.expired()) return;
          if (PieceOps) PieceOps->HandleCloseAreaScore(u, a);
        });
      }
    }
    for (std::int32_t u = 0; u < sizeU; ++u) {
      if (skipped(u, a)) continue;
      const float delay = 0.1f * static_cast<float>(u);
      if (DudodPiece* up = layerUp_->GetPiece(u, a); up && up->IsLock()) {
        PiecePtr lock = layerUp_->PickPiece(u, a);
        if (lock && AreaEffects) AreaEffects->ScaleInPop(*lock, true, delay);
      }
      // Held as a shared pointer because the piece is still needed for its type and its effect
      // after leaving the layer.
      PiecePtr main = layerMain_->GetPieceShared(u, a);
      if (!main) continue;
      if (PieceOps && config && config->CloseAreaAddMyEnergy)
        PieceOps->FillEnergyByFood(Model::PlayerSides::MySide, main);
      if (PieceOps && config && config->CloseAreaAddDefenderEnergy)
        PieceOps->FillEnergyByFood(Model::PlayerSides::DefenderSide, main);
      // The energy hand-over may already have taken it.
      if (layerMain_->GetPiece(u, a) != main.get()) continue;
      layerMain_->PickPiece(u, a);
      // A rainbow, or a piece answering IsCompondDish, asks for a placer as it is cleared. Rainbow
      // is tested first, so a piece answering to both requests just the rainbow placer.
      if (main->IsRainbow()) {
        if (PieceOps) PieceOps->AddRainbowPlacer();
      } else if (main->IsCompondDish()) {
        if (PieceOps) PieceOps->AddDishPlacer(main->CompondDishType(), main->TypeId());
      }
      if (AreaEffects) AreaEffects->ScaleInPop(*main, true, delay);
    }
  }
  if (closed == 0) return false;
  // Requested once per call, however many rows were closed.
  if (PieceOps) PieceOps->AddTimerPopper(1.3f);
  if (AreaEffects) AreaEffects->DoControllerEvent("Vavovi.Functions.MoveAreaClosed");
  return true;
}

}  // namespace Vavovi::Game
