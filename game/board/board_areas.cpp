/*
 * Opens and closes attack cells on the Area layer, refills empty Main cells and unlocks crystal
 * locks. The opening and closing forms check their gates, then pass each cell to a per-cell step
 * that changes the layer and answers whether the cell counts; the border is redrawn once
 * afterwards if one did. A cell without an Area piece is the defender's ground. Crystals are
 * counted on Main and their locks destroyed on Up. The effects, the pops and the piece views are
 * optional, so each is tested before use.
 */
#include "game/board/board_areas.h"

#include <array>

#include "game/board/dudod_board.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"

namespace Vavovi::Game {

using Infos::LayerId;
using Infos::SpecialPieceType;
using Model::AreaModes;
using Model::PlayerSides;
using Model::SkillOpenAreaMode;

namespace {

// Callers test the result for null and hold the shared pointer while they read its keys.
std::shared_ptr<Infos::GameConfigInfo> GameConfig() { return Infos::GameConfigInfo::Default(); }

// A missing config counts as the option being off.
bool CanCreateAttackArea() {
  auto config = GameConfig();
  return config && config->OptionCanCreateAttackArea;
}

// Above first, then clockwise, the cell itself first.
constexpr std::array<Int2, 5> kSibling4AndSelf{{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
// v grows downwards, so (0, -1) is the cell above. Pops and effects follow this order: from (5, 5)
// it goes to (5, 4), (6, 4) and round to (4, 4).
constexpr std::array<Int2, 9> kSibling8AndSelf{{
    {0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
}};

// An empty cell matches no key, so GetPiece's result can be passed in unchecked.
bool IsType(const DudodPiece* piece, const std::string& key) { return piece && piece->TypeId() == key; }

}  // namespace

// Answers whether the cell is an attack cell afterwards, not whether it changed: one already open
// gives true with no effect. The option, the game result and the border redraw are left to the
// callers.
bool DudodBoard::InternalCreateAttackArea(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate) {
  if (!HasLayers() || !layerArea_->IsInBoardUV(u, v)) return false;
  // forceCreate lifts this test and the next one, but neither the grid bounds nor the refusal of
  // special areas below.
  if (!forceCreate && mustNoDefendArea && layerArea_->GetIsInDefendArea(u, v)) return false;
  if (!forceCreate && GetIsTargetAdvanced(u, v, TargetFindModes::BlockPiece)) return false;
  auto config = GameConfig();
  const std::string attackKey = config ? config->AttackAreaPiece : std::string();
  const std::string closedKey = config ? config->ClosedAreaPiece : std::string();
  // The closed-area kind stands on the Down layer, so this test never holds
  // with the sample rules; kept, since replays reproduce what it lets through.
  if (IsType(layerArea_->GetPiece(u, v), closedKey)) return false;
  // A swap, drag or line area keeps its cell and refuses. The attack piece itself has the
  // DefendArea type in the sample rules, so its key must be compared before a defend-area piece is
  // cleared away.
  if (DudodPiece* existing = layerArea_->GetPiece(u, v)) {
    if (existing->Info().SpecialType != SpecialPieceType::DefendArea) return false;
    if (existing->TypeId() == attackKey) return true;
    // PickPiece empties the cell and hands the piece over, so it can still be shown shrinking
    // while the new one takes its place.
    PiecePtr old = layerArea_->PickPiece(u, v);
    if (old && AreaEffects) AreaEffects->ScaleInPop(*old, true, 0);
  }
  // Runs after all refusals, so a refused or already open cell keeps its Down piece. The pop's
  // result is not read; the opening goes on either way.
  if (DudodPiece* down = layerDown_->GetPiece(u, v); down && down->Info().PopOnAttackAreaOpen && PieceOps)
    PieceOps->PopLayerPiece(*layerDown_, u, v, Model::PopIntent::Normal, PopSiblingMode::ByPiece);
  // Without an attack-area row nothing opens, and the answer says so.
  PiecePtr made = layerArea_->CreatePiece(u, v, attackKey, false);
  if (!made) return false;
  if (made->PieceView && made->PieceView->IsAlive()) made->PieceView->ScaleEnterEffect(0.3f, 0);
  if (AreaEffects) AreaEffects->CreateAttackAreaEffect(u, v);
  return true;
}

// Unlike the neighbourhood forms, this one refuses a cell the Down layer marks as outside.
bool DudodBoard::CreateAttackArea(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate) {
  if (!CanCreateAttackArea() || Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  if (!HasLayers() || layerDown_->GetIsOutSide(u, v)) return false;
  if (!InternalCreateAttackArea(u, v, mustNoDefendArea, forceCreate)) return false;
  if (AreaEffects) AreaEffects->UpdateMyBorder();
  return true;
}

// `|=` does not short-circuit, so every cell is tried after the first success. Cells off the grid
// are turned away one by one: from (0, 0) three of the five can open.
bool DudodBoard::CeeateAttackAreaSibling4(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate) {
  if (!CanCreateAttackArea() || Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  bool opened = false;
  for (Int2 d : kSibling4AndSelf) opened |= InternalCreateAttackArea(u + d.x, v + d.y, mustNoDefendArea, forceCreate);
  if (opened && AreaEffects) AreaEffects->UpdateMyBorder();
  return opened;
}

// Cells that were open already also set `opened`, so repeating the call still redraws and answers
// true.
bool DudodBoard::CeeateAttackAreaSibling8(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate) {
  if (!CanCreateAttackArea() || Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  bool opened = false;
  for (Int2 d : kSibling8AndSelf) opened |= InternalCreateAttackArea(u + d.x, v + d.y, mustNoDefendArea, forceCreate);
  if (opened && AreaEffects) AreaEffects->UpdateMyBorder();
  return opened;
}

// None or an unlisted mode value opens nothing. The game result and the script switch are tested
// inside the chosen form.
bool DudodBoard::CreateAttackArea(std::int32_t u, std::int32_t v, SkillOpenAreaMode mode, bool mustNoDefendArea,
                                  bool forceCreate) {
  if (!CanCreateAttackArea()) return false;
  switch (mode) {
    case SkillOpenAreaMode::One: return CreateAttackArea(u, v, mustNoDefendArea, forceCreate);
    case SkillOpenAreaMode::Sibling4: return CeeateAttackAreaSibling4(u, v, mustNoDefendArea, forceCreate);
    case SkillOpenAreaMode::Sibling8: return CeeateAttackAreaSibling8(u, v, mustNoDefendArea, forceCreate);
    default: return false;
  }
}

// Answers true for a grid cell even when there was nothing to take away; callers use that only to
// decide on the redraw and their own answer.
bool DudodBoard::InternalRemoveAttackArea(std::int32_t u, std::int32_t v) {
  if (!HasLayers() || !layerArea_->IsInBoardUV(u, v)) return false;
  auto config = GameConfig();
  // As in the opening step, the closed-area kind is looked for here.
  if (IsType(layerArea_->GetPiece(u, v), config ? config->ClosedAreaPiece : std::string())) return false;
  DudodPiece* existing = layerArea_->GetPiece(u, v);
  // An empty cell and a piece of the DefendArea type are both left as they are, without effects.
  if (existing && existing->Info().SpecialType != SpecialPieceType::DefendArea) {
    PiecePtr old = layerArea_->PickPiece(u, v);
    if (old && AreaEffects) AreaEffects->ScaleInPop(*old, true, 0);
    if (AreaEffects) AreaEffects->CreateDefendAreaEffect(u, v);
  }
  return true;
}

// Closing does not ask the option, so areas can be taken away in a game that cannot open them.
bool DudodBoard::RemoveAttackArea(std::int32_t u, std::int32_t v) {
  if (Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  if (!InternalRemoveAttackArea(u, v)) return false;
  if (AreaEffects) AreaEffects->UpdateMyBorder();
  return true;
}

// At (0, 0) the three cells inside the grid answer true, so the border is redrawn even if no piece
// was there.
bool DudodBoard::RemoveAttackAreaSibling4(std::int32_t u, std::int32_t v) {
  if (Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  bool any = false;
  for (Int2 d : kSibling4AndSelf) any |= InternalRemoveAttackArea(u + d.x, v + d.y);
  if (any && AreaEffects) AreaEffects->UpdateMyBorder();
  return any;
}

bool DudodBoard::RemoveAttackAreaSibling8(std::int32_t u, std::int32_t v) {
  if (Config.DisableMakeMoveArea || gameResult_ != GameResults::None) return false;
  bool any = false;
  for (Int2 d : kSibling8AndSelf) any |= InternalRemoveAttackArea(u + d.x, v + d.y);
  if (any && AreaEffects) AreaEffects->UpdateMyBorder();
  return any;
}

bool DudodBoard::RemoveAttackArea(std::int32_t u, std::int32_t v, SkillOpenAreaMode mode) {
  switch (mode) {
    case SkillOpenAreaMode::One: return RemoveAttackArea(u, v);
    case SkillOpenAreaMode::Sibling4: return RemoveAttackAreaSibling4(u, v);
    case SkillOpenAreaMode::Sibling8: return RemoveAttackAreaSibling8(u, v);
    default: return false;
  }
}

// Goes by the attack key instead of the special type, so swap, drag and line areas stay. It asks
// neither the script switch nor the game result.
void DudodBoard::RemoveAllAttackArea() {
  if (!HasLayers()) return;
  auto config = GameConfig();
  if (!config) return;
  bool any = false;
  for (std::int32_t u = 0; u < layerArea_->SizeU(); ++u)
    for (std::int32_t v = 0; v < layerArea_->SizeV(); ++v)
      if (IsType(layerArea_->GetPiece(u, v), config->AttackAreaPiece)) {
        layerArea_->DestroyPiece(u, v);
        any = true;
      }
  if (any && AreaEffects) AreaEffects->UpdateMyBorder();
}

// With tryOtherSide true the answer is the plain mode, Attack or Defend; with false it is the
// two-step one.
AreaModes DudodBoard::GetAreaMode(PlayerSides side, bool tryOtherSide) const {
  if (side == PlayerSides::MySide) return tryOtherSide ? AreaModes::Attack : AreaModes::AttackThenDefend;
  return tryOtherSide ? AreaModes::Defend : AreaModes::DefendThenTop;
}

// The closed mark is read from the Down layer, not from the Area layer where attack cells stand.
bool DudodBoard::GetIsAreaClosed(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerDown_->GetIsAreaClosed(u, v);
}

// Rows run from the top, each from the left. Swapping the loops would give the random picks to
// other cells.
void DudodBoard::FillFoodOnEmptyArea() {
  if (!playingLevel_ || !HasLayers()) return;
  for (std::int32_t v = 0; v < layerMain_->SizeV(); ++v)
    for (std::int32_t u = 0; u < layerMain_->SizeU(); ++u) {
      // A block piece on the Down layer keeps its Main cell empty.
      if (layerMain_->GetPiece(u, v) || layerDown_->GetBlockPiece(u, v)) continue;
      PiecePtr made = layerMain_->CreateRandomPiece(u, v, false, false, Infos::SpawnLibraryType::Default, "");
      if (made && made->PieceView && made->PieceView->IsAlive()) made->PieceView->ScaleEnterEffect(0.3f, 0);
    }
}

// `k` counts pieces without a view too, so the delay follows the piece's place in the walk: the
// third starts at 2 * 0.04 = 0.08.
void DudodBoard::SetAreaVisible(bool visible, bool animate) {
  if (!HasLayers()) return;
  std::int32_t k = 0;
  for (const PiecePtr& piece : layerArea_->FindPiecesToArray([](const DudodPiece&) { return true; })) {
    if (AreaEffects) AreaEffects->SetActive(*piece, visible);
    if (animate && piece->PieceView && piece->PieceView->IsAlive()) {
      if (visible) piece->PieceView->ScaleEnterEffect(0.3f, static_cast<float>(k) * 0.04f);
      else piece->PieceView->ScaleToZero(0);
    }
    ++k;
  }
}

// Starting is staggered by 0.04 per piece; on stopping, all of them return together.
void DudodBoard::SetAreaScaleRepeatedly(bool enabled) {
  if (!HasLayers() || !AreaEffects) return;
  std::int32_t k = 0;
  for (const PiecePtr& piece : layerArea_->FindPiecesToArray([](const DudodPiece&) { return true; })) {
    if (enabled) AreaEffects->ScaleUpDownRepeatedly(*piece, 0.8f, 0.3f, static_cast<float>(k) * 0.04f);
    else AreaEffects->ScaleToOrigin(*piece, 0.3f);
    ++k;
  }
}

// Call this once the crystal has left the Main layer, since only a count of zero unlocks: with two
// reds, the first one gone leaves 1 and the locks hold.
void DudodBoard::HandleCrystalActivated(Infos::CrystalColor color) {
  if (color != Infos::CrystalColor::None && CountCrystal(color) == 0) DestroyCrystalLock(color);
}

std::int32_t DudodBoard::CountCrystal(Infos::CrystalColor color) const {
  if (color == Infos::CrystalColor::None || !HasLayers()) return 0;
  std::int32_t n = 0;
  for (DudodPiece* p : layerMain_->FindPieces([&](const DudodPiece& piece) { return piece.MatchCrystal(color); }))
    if (p) ++n;
  return n;
}

// Does not count crystals itself. The locks are gathered first because DestroyPiece changes the
// layer being searched.
void DudodBoard::DestroyCrystalLock(Infos::CrystalColor color) {
  if (color == Infos::CrystalColor::None) return;
  if (HasLayers()) {
    for (const PiecePtr& lock : layerUp_->FindPiecesToArray(
             [&](const DudodPiece& p) { return p.Info().Crystal == color && p.IsLock(); }))
      DestroyPiece(lock);
  }
  // The event fires even when no lock was found; a colour without an event name fires none.
  const std::string_view event = CrystalUnlockedEvent(color);
  if (!event.empty() && AreaEffects) AreaEffects->DoControllerEvent(event);
}

}  // namespace Vavovi::Game
