// The dish and rainbow queues, their indication and blast passes, and the
// blast shapes.
#include <utility>

#include "framework/foundation/errors.h"
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game {

namespace board_rules {
const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();
}  // namespace board_rules

using Infos::DishTypes;
using Model::PlayerSides;
using Model::PopIntent;

namespace {

// The eight neighbours, clockwise from up.
constexpr Int2 kAround[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Gives the configured type id of a dish shape. Other shapes give an empty key, which QueueDish
// takes as nothing to create.
std::string DishKey(DishTypes type) {
  const Infos::GameConfigInfo& config = board_rules::GameConfig();
  switch (type) {
    case DishTypes::Horizontal: return config.DishHori;
    case DishTypes::Vertical: return config.DishVert;
    case DishTypes::Cross: return config.DishAutoLine;
    case DishTypes::Around: return config.DishAround;
    default: return {};
  }
}

// Tells whether a type id names an obstacle or a boss. An unknown or empty id that has no info
// counts as the player's, so a dish without a source blasts for the player's side.
bool IsDefenderContent(const std::string& key) {
  auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
  return info && (info->IsObstacle || info->IsBoss);
}

}  // namespace

// Puts a new dish on the cell and queues its blast for a later PopBlastings. Returns null, with
// the board unchanged, when the cell is off the board or held by something other than food or a
// dish, when the shape has no key, or when the piece can't be created.
PiecePtr DudodBoard::QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, DishTypes dishType,
                               BlastOptions option, std::int32_t power) {
  if (!HasLayers() || !layerMain_->IsInBoardUV(u, v)) return nullptr;
  // An empty cell passes too; food or a dish already there is replaced by the SetPiece below.
  if (DudodPiece* held = layerMain_->GetPiece(u, v); held && !held->IsFood() && !held->IsCompondDish())
    return nullptr;
  const std::string key = DishKey(dishType);
  if (key.empty()) return nullptr;
  PiecePtr dish = CreatePiece(key);
  if (!dish) return nullptr;
  layerMain_->SetPiece(u, v, dish, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  dish->PickedDishContentId = std::string(fromTypeId);
  // The reference keeps the cell and the source id as they are now. HandlePieceBlast later centres
  // the blast on this cell and reads the side from this id.
  auto ref = std::make_shared<PieceRef>(dish, dish->CompondDishType(), dish->Layer(), u, v, power,
                                        std::string(fromTypeId));
  ref->BlastOption = option;
  blastingDishPieces_.push_back(std::move(ref));
  return dish;
}

// Queues a rainbow to blast all pieces of one type. A null piece or one that isn't a rainbow is a
// caller's error and throws; a rainbow already popped is quietly ignored.
void DudodBoard::QueueRainbow(const PiecePtr& piece, const NullableKey& sourceTypeId, BlastOptions option) {
  if (!piece) throw Vessa::NullReferenceException();
  if (!piece->IsRainbow()) throw Vessa::InvalidOperationException();
  if (piece->Popped) return;
  piece->IsOperating = true;
  if (Effects) Effects->StartRainbowReady(*piece);
  std::string kind = sourceTypeId.value_or(std::string());
  auto info = Infos::PieceInfoManager::Global().GetInfo(kind, false);
  // The source type can't serve as a target if it is missing, unknown or matches everything, so a
  // random type of the level is drawn. Without a level the type stays empty and HandleRainbowBlast
  // tries to draw again.
  if (!sourceTypeId || !info || info->CanMatchAll)
    kind = playingLevel_ ? playingLevel_->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, Random())
                         : std::string();
  auto ref =
      std::make_shared<PieceRef>(piece, piece->CompondDishType(), piece->Layer(), piece->U(), piece->V(), 0, kind);
  ref->BlastOption = option;
  blastingRainbowPieces_.push_back(std::move(ref));
}

// Sets off a piece that carries energy and returns whether there was one. Dishes and bombs pop at
// once, while a rainbow waits in its queue; the type hint matters to the rainbow alone.
bool DudodBoard::QueueEnergyPiece(std::int32_t u, std::int32_t v, const NullableKey& typeHint) {
  if (!HasLayers()) return false;
  PiecePtr piece = layerMain_->GetPieceShared(u, v);
  if (!piece) return false;
  if (piece->IsCompondDish() || piece->BombType() != Infos::BombTypes::None) {
    PopPiece(piece, PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    return true;
  }
  if (piece->IsRainbow()) {
    QueueRainbow(piece, typeHint, BlastOptions::None);
    return true;
  }
  return false;
}

// The two queues drop entries by different tests. A rainbow goes once it is popped, a dish once it
// has left the board, so a rainbow off the board but not yet popped still gets its blast.
void DudodBoard::CleanPoppedBlasting() {
  std::erase_if(blastingRainbowPieces_, [](const auto& r) { return !r->Piece || r->Piece->Popped; });
  std::erase_if(blastingDishPieces_, [](const auto& r) { return !r->Piece || !r->Piece->IsInBoard(); });
}

// Previews what the next PopBlastings will do, with the same priority: the first rainbow alone, or
// all dishes if no rainbow waits. A type drawn here for a rainbow is stored in its reference, so
// the later blast starts from the type that was shown.
void DudodBoard::HighLightBlastings() {
  if (!blastingRainbowPieces_.empty()) {
    HandlePieceBlast(blastingRainbowPieces_.front(), false);
    return;
  }
  // The blasts of the indication change nothing but the rainbow draws, so
  // the queue stays; a copy keeps the walk safe all the same.
  const auto dishes = blastingDishPieces_;
  for (const auto& ref : dishes) HandlePieceBlast(ref, false);
}

// How long the preview lasts, in the same order of priority as the blasts: a waiting rainbow sets
// the time even if dishes wait too, and zero means there is nothing to preview.
float DudodBoard::GetBlastIndicateDuration() const {
  if (!blastingRainbowPieces_.empty()) return 1.5f;
  if (!blastingDishPieces_.empty()) return 0.2f;
  return 0;
}

// Runs one pass: a single rainbow, or every queued dish when no rainbow is left. With two rainbows
// and three dishes queued, the dishes blast in the third call.
void DudodBoard::PopBlastings() {
  CleanPoppedBlasting();
  if (!blastingRainbowPieces_.empty()) {
    std::shared_ptr<PieceRef> ref = blastingRainbowPieces_.front();
    // The entry leaves the queue before anything pops, so pops that add to the queue can't disturb
    // it; the local pointer keeps the reference alive.
    blastingRainbowPieces_.erase(blastingRainbowPieces_.begin());
    PopPiece(ref->Piece, PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
    HandlePieceBlast(ref, true);
    return;
  }
  // Dishes queued by this pass's pops wait for the next pass.
  std::vector<std::shared_ptr<PieceRef>> dishes;
  dishes.swap(blastingDishPieces_);
  for (const auto& ref : dishes) {
    // A dish blasted earlier in this pass may have taken this one off the board.
    if (!ref->Piece || !ref->Piece->IsInBoard()) continue;
    PopPiece(ref->Piece, PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
    HandlePieceBlast(ref, true);
  }
}

// A defender's dish clears the attack area on the cells it crosses, while a player's dish creates
// it if the game config allows. Either hook may be unset, and then the cell stays as it is.
void DudodBoard::HandleBlastingArea(std::int32_t u, std::int32_t v, PlayerSides dishSide) {
  if (dishSide == PlayerSides::DefenderSide) {
    if (RemoveAttackAreaHook) RemoveAttackAreaHook(u, v);
  } else if (board_rules::GameConfig().CreateAttackAreaDish && CreateAttackAreaHook) {
    CreateAttackAreaHook(u, v);
  }
}

// Blasts outward from the dish in one direction, one cell at a time, up to `count` cells. From
// column 4 with du = -1 and a count of 3 it visits 3, 2 and 1. The dish's own cell is left to the
// caller, and hits add to the `popCount` shared by all arms.
void DudodBoard::BlastArm(const std::shared_ptr<PieceRef>& ref, std::int32_t du, std::int32_t dv,
                          std::int32_t count, std::int32_t through, std::int32_t bgIndex, bool doPop, bool source,
                          PlayerSides side, std::int32_t& popCount) {
  // Each arm works on its own copy, so what one arm uses up is still there for the next.
  std::int32_t e = through;
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t u = ref->U + du * i, v = ref->V + dv * i;
    // The cell that stops the arm gets no attack area change either, as the break comes first.
    if (!CheckBlastTarget(*ref, u, v, ref->Power, doPop, bgIndex, e, popCount, source)) break;
    if (doPop) HandleBlastingArea(u, v, side);
  }
}

// Previews or carries out one queued blast, depending on `doPop`. Both runs share the same path
// over the cells, so the preview matches the blast; combo, score and statistics follow only in the
// real one.
void DudodBoard::HandlePieceBlast(const std::shared_ptr<PieceRef>& ref, bool doPop) {
  if (!ref || !ref->Piece || !HasLayers()) return;
  // The pops below may drop the queue's reference to the piece.
  const PiecePtr piece = ref->Piece;
  if (piece->IsRainbow()) {
    HandleRainbowBlast(ref, doPop);
    return;
  }
  if (piece->Info().SpecialType != Infos::SpecialPieceType::Dish) return;
  const DishTypes dishType = piece->Info().DishType;
  if (dishType != DishTypes::Horizontal && dishType != DishTypes::Vertical && dishType != DishTypes::Cross &&
      dishType != DishTypes::Around)
    return;

  const GamePlayAbility& ability = board_rules::Ability();
  const std::int32_t u = ref->U, v = ref->V, power = ref->Power;
  const PlayerSides side = IsDefenderContent(ref->OverrideTypeId) ? PlayerSides::DefenderSide : PlayerSides::MySide;
  // Read before the blast, because HandleBlastingArea below can change the attack area on this
  // very cell.
  const bool source = GetIsInAttackArea(u, v);
  // Cells per arm, the dish's own not counted. With an attack length of 2 and a permanent bonus of
  // 1, a player's dish reaches 3 cells each way; the defender gets no bonus.
  std::int32_t count = side == PlayerSides::DefenderSide ? ability.Defend_DishLength
                                                         : ability.Attack_DishLength + PermanentDishLength;
  // Skill options replace the length for both sides, bonus included. The Around shape doesn't use
  // the length at all.
  if (ref->BlastOption == BlastOptions::Skill_FullPenetration || ref->BlastOption == BlastOptions::Skill_FullBubble)
    count = 8;
  else if (ref->BlastOption == BlastOptions::Skill_OneAndBubble)
    count = 1;

  if (doPop) {
    piece->Pickup(*this);
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->DoPop(*this, true);
    HandleBlastingArea(u, v, side);
  }

  std::int32_t popCount = 0;
  if (dishType == DishTypes::Around) {
    for (Int2 d : kAround) {
      if (DoBlast(*ref, u + d.x, v + d.y, power, doPop, PopSiblingMode::None, 0, source)) popCount += 1;
      if (doPop) HandleBlastingArea(u + d.x, v + d.y, side);
    }
  } else {
    // A blocked cell ends a line or cross blast here, before any arm, combo, score or sound.
    if (CheckBlastingBlocked(u, v)) return;
    const std::int32_t bg = dishType == DishTypes::Cross ? 1 : 0;
    if (DoBlast(*ref, u, v, power, doPop, PopSiblingMode::None, bg, source)) popCount = 1;
    // In the After mode each arm starts with an allowance of one for CheckBlastTarget; otherwise
    // it starts with none.
    const std::int32_t through = GetBlockBlastMode(u, v) == Infos::DishBlockMode::After ? 1 : 0;
    // Cross satisfies this test and the next, so it sends out four arms where a line sends two.
    if (dishType == DishTypes::Horizontal || dishType == DishTypes::Cross) {
      BlastArm(ref, -1, 0, count, through, bg, doPop, source, side, popCount);
      BlastArm(ref, 1, 0, count, through, bg, doPop, source, side, popCount);
    }
    if (dishType == DishTypes::Vertical || dishType == DishTypes::Cross) {
      BlastArm(ref, 0, -1, count, through, bg, doPop, source, side, popCount);
      BlastArm(ref, 0, 1, count, through, bg, doPop, source, side, popCount);
    }
  }

  if (!doPop) {
    if (Effects) Effects->PlaySound("Game_DishIndicate");
    return;
  }
  // Blasts made by a skill don't raise the combo, though the current combo is still shown.
  if (ref->BlastOption == BlastOptions::None) IncreaseCombo();
  if (Effects) Effects->ShowCombo(StatsRound.Combo);
  HandleDishBlastScore(dishType, popCount, u, v);
  if (Effects) Effects->PlaySound("Game_DishPop");
  // Once the game has a result, blasts still run and score but no longer count in the statistics.
  if (gameResult_ == GameResults::None) {
    // Around isn't a line, so it is counted together with Cross.
    const bool line = dishType == DishTypes::Horizontal || dishType == DishTypes::Vertical;
    (line ? StatsRound.LineDishBlast : StatsRound.CrossDishBlast) += 1;
    (line ? StatsLevel.LineDishBlast : StatsLevel.CrossDishBlast) += 1;
  }
  if (Effects) Effects->DoControllerAction("Vavovi.Functions.DishBlast", piece.get());
  if (Sides) Sides->HandleReduceBuffHp(Model::AttackAbilities::AdditionalDishPowerByHp);
}

void DudodBoard::HandleRainbowBlast(const std::shared_ptr<PieceRef>& ref, bool doPop) {
  const PiecePtr rainbow = ref->Piece;
  auto draw = [this] {
    return playingLevel_ ? playingLevel_->GetRandomPieceTypeId(Infos::SpawnLibraryType::Default, Random())
                         : std::string();
  };
  // Written back to the reference, not kept in a local, so the preview and the blast agree on the
  // type.
  if (ref->OverrideTypeId.empty()) ref->OverrideTypeId = draw();
  if (ref->OverrideTypeId.empty()) return;
  // PopBlastings pops the rainbow before this runs, so it may have no cell to look up; off the
  // board it counts as inside the attack area.
  const bool source = !rainbow->IsInBoard() || GetIsInAttackArea(rainbow->U(), rainbow->V());

  if (doPop) {
    rainbow->Pickup(*this);
    if (rainbow->PieceView && rainbow->PieceView->IsAlive()) rainbow->PieceView->DoPop(*this, true);
  }

  // Six searches in all, each failed one followed by a new draw.
  std::vector<PiecePtr> found;
  for (int search = 0; search < 6; ++search) {
    const std::string key = ref->OverrideTypeId;
    found = layerMain_->FindPiecesToArray([&key](const DudodPiece& p) { return p.TypeId() == key; });
    if (!found.empty()) break;
    ref->OverrideTypeId = draw();
  }

  std::int32_t popCount = 0;
  for (const PiecePtr& target : found) {
    // The list was made before the first blast, and an earlier target's blast may have removed
    // this one.
    if (!target->IsInBoard()) continue;
    // Read before DoBlast, which can take the piece off the board; the attack area hook still
    // needs the cell.
    const std::int32_t tu = target->U(), tv = target->V();
    if (DoBlast(*ref, tu, tv, ref->Power, doPop, PopSiblingMode::ByPiece, 3, source)) popCount += 1;
    if (doPop && board_rules::GameConfig().CreateAttackAreaRainbow && CreateAttackAreaHook) CreateAttackAreaHook(tu, tv);
  }

  if (!doPop) {
    if (Effects) {
      Effects->IndicateRainbow(*rainbow, true);
      Effects->ShowDarkScreen(0.6f, 0.8f);
      Effects->PlaySound("Game_RainbowIndicate");
    }
    return;
  }
  if (Effects) Effects->IndicateRainbow(*rainbow, false);
  // This runs even if no target was found, so a rainbow that hits nothing still raises the combo.
  if (ref->BlastOption == BlastOptions::None) IncreaseCombo();
  if (Effects) {
    Effects->ShowCombo(StatsRound.Combo);
    Effects->HideDarkScreen(0.8f);
  }
  HandleRainbowBlastScore(popCount, ref->U, ref->V);
  if (Effects) Effects->PlaySound("Game_RainbowBlast");
  if (gameResult_ == GameResults::None) {
    StatsRound.RainbowBlast += 1;
    StatsLevel.RainbowBlast += 1;
  }
  // Pieces of the same type on the stick go along with those on the board.
  if (auto stick = StickMain()) stick->PopPieceByTypeId(ref->OverrideTypeId);
  if (Effects) Effects->DoControllerAction("Vavovi.Functions.RainbowBlast", rainbow.get());
  if (Sides) Sides->HandleReduceBuffHp(Model::AttackAbilities::AdditionalDishPowerByHp);
}

}  // namespace Vavovi::Game

namespace Vavovi::Game {

// Tells whether the given area holds at least one dish that isn't already operating and meets the
// condition. An empty condition accepts every such dish.
bool DudodBoard::CheckDishReplacer(Model::AreaModes areaMode, const PiecePredicate& condition) const {
  for (DudodPiece* p : FindMainPieces([](const DudodPiece&) { return true; }, areaMode))
    if (p->IsCompondDish() && !p->IsOperating && (!condition || condition(*p))) return true;
  return false;
}

// Plays the dish tip on each energy piece of the main layer; without layers or effects there is
// nothing to show.
void DudodBoard::IndicateDish() {
  if (!HasLayers() || !Effects) return;
  for (DudodPiece* p : layerMain_->FindPieces([](const DudodPiece& piece) { return piece.IsEnergyPiece(); }))
    Effects->PlayDishTips(*p);
}

}  // namespace Vavovi::Game
