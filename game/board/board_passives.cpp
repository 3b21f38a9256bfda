// Passive abilities at fixed points of the turn: the player's and then the
// defender's when a new step begins, the player's when the step finishes.
// They work by creating poppers and placers; every random choice draws from
// the board's random, so the order of the steps below is part of replays.
#include <algorithm>

#include "framework/foundation/random_helper.h"
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game {

using Model::AreaModes;
using Model::AttackAbilities;
using Model::CharacterAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;
using Vessa::Helpers::RandomHelper;

namespace board_rules {

const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();

}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;

constexpr float kEnergyDuration = 0.6f;
constexpr float kPlacerDuration = 0.8f;
// The piece view's flying render order (PieceComponent's
// PieceFlyingRenderOrder): drawn above the board and everything on it.
constexpr std::int32_t kFlyingRenderOrder = 99;

// Reads one effect name, chosen by the member pointer. A missing configuration or a null field
// gives an empty string.
std::string EffectKey(const Vessa::NullableString Model::ClientEffectConfig::*field) {
  auto config = Model::ClientEffectConfig::Default();
  if (!config || !((*config).*field)) return {};
  return *((*config).*field);
}

// 0 without a setup, which the callers take as not having the ability.
std::int32_t CharacterValue(CharacterAbilities ability) {
  const auto& setup = GamePlays::Setup();
  return setup ? setup->GetAttackAbilityValue(ability) : 0;
}

// Up to `count` cells: the conditions in turn, each one's cells shuffled,
// until the count is reached. A cell found by an earlier condition is not
// taken twice.
std::vector<Int2> FindPositionsInOrder(DudodBoard& board, std::int32_t count, AreaModes area,
                                       std::initializer_list<CellPredicate> conditions) {
  // With a count of 3, two cells for the first condition and five for the second, the result is
  // both of the first and one random cell of the second.
  std::vector<Int2> out;
  for (const auto& condition : conditions) {
    // Leaving here keeps later conditions from shuffling, so they draw nothing from the random
    // once the count is reached.
    if (static_cast<std::int32_t>(out.size()) >= count) break;
    // Cells already taken are left out of the search itself, before the shuffle, so the length of
    // the shuffled list depends on the earlier picks.
    std::vector<Int2> found = board.FindPositions(
        [&](Int2 c) { return condition(c) && std::find(out.begin(), out.end(), c) == out.end(); }, area);
    RandomHelper::Shuffle(found, board.Random());
    for (Int2 c : found) {
      if (static_cast<std::int32_t>(out.size()) >= count) break;
      out.push_back(c);
    }
  }
  return out;
}

std::vector<PiecePtr> MainPieces(const DudodBoard& board, const PiecePredicate& condition) {
  std::vector<PiecePtr> out;
  // Shared pointers keep the pieces alive while the caller picks them up one by one, and the list
  // does not change when the layer does.
  for (DudodPiece* p : board.LayerMain().FindPieces(condition)) out.push_back(p->shared_from_this());
  return out;
}

}  // namespace

// Where a defender's effect starts from: the card of the buff if there is one, else the pet, else
// the tower. It never returns None, so callers can use the result as it is.
OriginPositionTypes DudodBoard::FindDefenderOriginPosition(DefendAbilities ability, bool highlight) {
  if (!BuffHost) return OriginPositionTypes::Tower;
  OriginPositionTypes pos = BuffHost->FindDefenderBuffPosition(ability, highlight);
  if (pos == OriginPositionTypes::None) pos = BuffHost->FindDefenderPetPosition(ability);
  return pos == OriginPositionTypes::None ? OriginPositionTypes::Tower : pos;
}

// Runs the player's passives for a new step. Each block is skipped when its number is 0 or, where
// it needs one, its helper is missing; moving a block changes which random numbers the later ones
// get.
void DudodBoard::HandleMyPassive_NewStep() {
  if (!HasLayers()) return;
  const GamePlayAbility& ability = Ability();
  const PlayerSides side = PlayerSides::MySide;

  if (ability.Attack_AddEnergy > 0 && !Config.DisableEnergyBall && Sides)
    Sides->AniFillEnergyBall(side, FindOriginPosition(AttackAbilities::AddEnergy, true), ability.Attack_AddEnergy,
                             kEnergyDuration);
  if (ability.Attack_AddEnergyForHigherOne > 0 && BuffHost)
    BuffHost->AniFillEnergyForHigherOne(side, FindOriginPosition(AttackAbilities::AddEnergyForHigherOne, true),
                                        ability.Attack_AddEnergyForHigherOne, kEnergyDuration);
  if (ability.Attack_StickClearEachStep) {
    FindOriginPosition(AttackAbilities::StickClearEachStep, true);
    // The stick is emptied before this step's placers and poppers are created.
    if (auto stick = StickMain()) stick->ClearStick();
  }
  if (ability.Attack_FillEmptyPlace) {
    FindOriginPosition(AttackAbilities::FillEmptyPlace, true);
    // The cells are visited column by column. The random foods are made in this order, so
    // exchanging the loops would put other foods in the same cells.
    for (std::int32_t u = 0; u < layerMain_->SizeU(); ++u)
      for (std::int32_t v = 0; v < layerMain_->SizeV(); ++v) {
        // Only a cell that is empty in the main layer and not blocked by the layer below gets a
        // food.
        if (layerMain_->GetPiece(u, v) || layerDown_->GetBlockPiece(u, v)) continue;
        PiecePtr food = layerMain_->CreateRandomPiece(u, v, false, true, Infos::SpawnLibraryType::Default, "");
        // The piece may be missing or have no living view; without a view it still fills the cell,
        // just without the entering effect.
        if (food && food->PieceView && food->PieceView->IsAlive()) food->PieceView->ScaleEnterEffect(0.3f, 0);
      }
  }
  if (ability.Attack_CreateDishEachStep > 0 && !Config.DisableMakeDish && AttackActions) {
    // Asked once before the loop, so several dishes share one origin.
    const OriginPositionTypes from = FindOriginPosition(AttackAbilities::CreateDishEachStep, true);
    for (std::int32_t i = 0; i < ability.Attack_CreateDishEachStep; ++i)
      AttackActions->CreatePlacerDish(*this, from, side, AreaModes::All, Infos::DishTypes::Line, {}, {}, 0);
  }
  // Draws one favourite food of the given side and places it `value` times as the same kind.
  // Without favourites nothing is drawn. Ability and character each call it and so get a pick of
  // their own.
  auto fillFavourite = [&](std::int32_t value, OriginPositionTypes from, PlayerSides who) {
    if (!BuffHost) return;
    const std::vector<std::string> foods = BuffHost->FindFavorateFoods(who);
    if (foods.empty()) return;
    // Drawn before AttackActions is tested, so a board without it uses up the same random numbers.
    const std::int32_t pick = Random().Range(0, static_cast<std::int32_t>(foods.size()));
    if (AttackActions)
      AttackActions->CreateFoodPlacers(*this, foods[static_cast<std::size_t>(pick)], value, from, who,
                                       kPlacerDuration);
  };
  if (ability.Attack_FillEnergyFoodEachStep > 0)
    fillFavourite(ability.Attack_FillEnergyFoodEachStep,
                  FindOriginPosition(AttackAbilities::FillEnergyFoodEachStep, true), side);
  if (ability.Attack_CreateDonutEachStep > 0 && AttackActions)
    AttackActions->CreateDonutPlacers(*this, ability.Attack_CreateDonutEachStep,
                                      FindOriginPosition(AttackAbilities::CreateDonutEachStep, true), side,
                                      kPlacerDuration);
  // Comes on top of the ability of the same name above: when both are set, both run, this one with
  // Step as its origin.
  if (const std::int32_t v = CharacterValue(CharacterAbilities::FillEnergyFoodEachStep); v > 0)
    fillFavourite(v, OriginPositionTypes::Step, side);

  // Fills the count by rank: bosses, then obstacles, locked cells that can be popped, landscape
  // and last plain food. With a count of 3, one boss and one obstacle on the board, the third is a
  // random locked cell if there is one.
  auto popObstacles = [&](std::int32_t count, OriginPositionTypes from) {
    const std::vector<Int2> cells =
        FindPositionsInOrder(*this, count, AreaModes::All,
                             {[this](Int2 c) { return GetIsBoss(c.x, c.y); },
                              [this](Int2 c) { return GetIsObstacle(c.x, c.y); },
                              [this](Int2 c) { return GetIsLockedPoppable(c.x, c.y); },
                              [this](Int2 c) { return GetIsLandscape(c.x, c.y); },
                              [this](Int2 c) { return GetIsFood(c.x, c.y); }});
    // As with the favourite foods, the cells are drawn whether or not there is anything to create
    // the popper.
    if (AttackActions)
      AttackActions->CreatePopperPositions(*this, from, side, AreaModes::All, cells, count, 1, PopSiblingMode::None,
                                           true, false, EffectKey(&Model::ClientEffectConfig::PopObstacleEachStep));
  };
  if (ability.Attack_PopObstacleEachStep > 0)
    popObstacles(ability.Attack_PopObstacleEachStep, FindOriginPosition(AttackAbilities::PopObstacleEachStep, true));
  // A second search of its own: it starts with an empty list and does not know which cells the
  // call above chose.
  if (const std::int32_t v = CharacterValue(CharacterAbilities::ClearObstacleEachStep); v > 0)
    popObstacles(v, OriginPositionTypes::Step);
  if (const std::int32_t v = CharacterValue(CharacterAbilities::FoodFloatingEachStep); v > 0 && PieceActions)
    PieceActions->CreatePopperFoodFloat(*this, OriginPositionTypes::Step, side, AreaModes::All, v,
                                        EffectKey(&Model::ClientEffectConfig::FloatFoodEachStep));
}

// Takes a piece off the board and sends it to the defender's pet, where it is destroyed on
// arrival. If no pet position is found it falls off through GravityPop instead.
void DudodBoard::PickUpToPet(const PiecePtr& piece, DefendAbilities ability) {
  piece->Pickup(*this);
  // Above the board from the moment it leaves, whether it then flies to
  // the card or falls off; it is destroyed where it ends either way, so
  // nothing puts the order back.
  if (IPieceView* view = piece->View()) view->SetRenderOrder(kFlyingRenderOrder);
  std::optional<Engine::Vector3> pet;
  if (BuffHost) pet = BuffHost->FindGamePetPosition(PlayerSides::DefenderSide, ability);
  // A position can only have come from BuffHost, so the pointer needs no second test inside.
  if (pet) {
    // The flight ends later, when the board may be gone. The callback holds the board as a bare
    // pointer and touches it only while this token lives; the piece it holds by shared pointer, so
    // it lasts through the flight.
    std::weak_ptr<char> alive = attacksAlive_;
    DudodBoard* self = this;
    BuffHost->FlyPieceToPet(*piece, *pet, PlayerSides::DefenderSide, [alive, self, piece] {
      if (alive.expired()) return;
      piece->Destroy(*self);
    });
  } else if (Effects) {
    Effects->GravityPop(*piece);
  }
}

// The defender's counterpart of HandleMyPassive_NewStep, under the same rule: the order of the
// blocks decides which random numbers each one gets.
void DudodBoard::HandleDefenderPassive_NewStep() {
  if (!HasLayers()) return;
  const GamePlayAbility& ability = Ability();
  const Infos::GameConfigInfo& config = GameConfig();
  const PlayerSides side = PlayerSides::DefenderSide;
  // Read before the new step's statistics replace the step just played.
  const bool noTarget = StatsRound.TargetCollected < 1;
  // Passes true for the highlight, so asking for an origin also shows the card. That is why the
  // helpers below ask only after testing their number.
  auto origin = [this](DefendAbilities a) { return FindDefenderOriginPosition(a, true); };

  if (ability.Defend_AddEnergy > 0 && !Config.DisableEnergyBall && Sides)
    Sides->AniFillEnergyBall(side, origin(DefendAbilities::AddEnergy), ability.Defend_AddEnergy, kEnergyDuration);
  if (ability.Defend_AddEnergyForHigherOne > 0 && BuffHost)
    BuffHost->AniFillEnergyForHigherOne(side, origin(DefendAbilities::AddEnergyForHigherOne),
                                        ability.Defend_AddEnergyForHigherOne, kEnergyDuration);

  using Find = Model::PieceFindOptions;
  // The common path for placers given by a number. With `times` at 0 or below it returns without
  // asking for the origin, so no card is highlighted for an ability that is not there.
  auto placers = [&](BoardPlacerKind kind, std::int32_t times, DefendAbilities a, Find find, std::int32_t value) {
    if (times > 0) CreateSidePlacers(kind, times, origin(a), side, find, value);
  };
  // True when the step just played collected no target at all; a single one is enough to spare the
  // player this and the lock further down.
  if (noTarget)
    placers(BoardPlacerKind::Stone, ability.Defend_NoComboPopAddStone, DefendAbilities::NoComboPopAddStone,
            Find::FoodUp7, 1);
  // Garbage does not go through the helper: it needs PieceActions and makes one placer for each
  // unit, all from the same origin.
  if (ability.Defend_AddGarbageEachStep > 0 && PieceActions) {
    const OriginPositionTypes from = origin(DefendAbilities::AddGarbageEachStep);
    for (std::int32_t i = 0; i < ability.Defend_AddGarbageEachStep; ++i)
      PieceActions->CreatePlacerGarbage(*this, from, side, AreaModes::All, Model::SkillOpenAreaMode::One,
                                        Find::FoodUp7, 1, 0);
  }
  placers(BoardPlacerKind::Bubble, ability.Defend_AddBubbleEachStep, DefendAbilities::AddBubbleEachStep,
          Find::FoodAll, 0);
  placers(BoardPlacerKind::Stone, ability.Defend_AddStoneEachStep, DefendAbilities::AddStoneEachStep, Find::FoodUp7,
          1);
  placers(BoardPlacerKind::StoneHot, ability.Defend_AddStoneHotEachStep, DefendAbilities::AddStoneHotEachStep,
          Find::FoodUp7, 1);
  placers(BoardPlacerKind::Mushroom, ability.Defend_CreateMushroomEachStep, DefendAbilities::CreateMushroomEachStep,
          Find::FoodUp7, 1);
  placers(BoardPlacerKind::Egg, ability.Defend_AddEggClosedEachStep, DefendAbilities::AddEggClosedEachStep,
          Find::FoodUp7, 0);
  placers(BoardPlacerKind::Ice, ability.Defend_CreateIceEachStep, DefendAbilities::CreateIceEachStep, Find::FoodUp7,
          1);
  placers(BoardPlacerKind::FreezeFood, ability.Defend_FreezeFoodEachStep, DefendAbilities::FreezeFoodEachStep,
          Find::FoodUp7, 1);
  placers(BoardPlacerKind::Lock, ability.Defend_AddLockEachStep, DefendAbilities::AddLockEachStep, Find::FoodUp7, 1);
  // The number is handed over as the value here and not as the times: with 3 there is one call
  // with value 3, where the calls above would ask for three placers.
  if (ability.Defend_LockTargetEachStep > 0)
    placers(BoardPlacerKind::LockOnTarget, 1, DefendAbilities::LockTargetEachStep, Find::TargetNotLocked,
            ability.Defend_LockTargetEachStep);

  if (ability.Defend_PickupDishEachStep > 0) {
    // Pieces that are already operating are left out, so no dish is picked up in the middle of
    // something else.
    std::vector<PiecePtr> dishes =
        MainPieces(*this, [](const DudodPiece& p) { return p.IsCompondDish() && !p.IsOperating; });
    RandomHelper::Shuffle(dishes, Random());
    // Shuffling and then cutting leaves a random choice: two of five dishes for an ability of 2.
    // The minimum matters, since resizing beyond the end would add null pointers, which
    // PickUpToPet would dereference.
    dishes.resize(std::min(dishes.size(), static_cast<std::size_t>(ability.Defend_PickupDishEachStep)));
    // Called for the highlight alone, so the position it returns is dropped. It runs once for all
    // the dishes, even when none was found.
    FindDefenderOriginPosition(DefendAbilities::PickUpDishEachStep, true);
    for (const auto& dish : dishes) PickUpToPet(dish, DefendAbilities::PickUpDishEachStep);
  }
  // Aims at dishes that are obstacles; the player's own blast at the end of the step takes those
  // that are not.
  if (ability.Defend_BlastEachStep > 0 && PieceActions)
    PieceActions->CreatePopper(
        *this, origin(DefendAbilities::BlastEachStep), side, AreaModes::All,
        [](const DudodPiece& p) { return p.IsCompondDish() && p.IsObstacle(); }, ability.Defend_BlastEachStep, 1,
        PopSiblingMode::None, true, false, {});
  // Unlike the player's dishes above, these are given the garbage key from the configuration.
  if (ability.Defend_CreateDishEachStep > 0 && AttackActions) {
    const OriginPositionTypes from = origin(DefendAbilities::CreateDishEachStep);
    for (std::int32_t i = 0; i < ability.Defend_CreateDishEachStep; ++i)
      AttackActions->CreatePlacerDish(*this, from, side, AreaModes::All, Infos::DishTypes::Line, {},
                                      config.PrimaryGarbageKey(), 0);
  }
  // Shared by the changes of dish food below, which differ in their number, their origin and the
  // key of the piece they bring in. The number is tested first, so an absent ability highlights
  // nothing.
  auto contentChange = [&](std::int32_t count, DefendAbilities a, const std::string& key) {
    if (count > 0 && AttackActions)
      AttackActions->CreatePopperDishContentChange(
          *this, origin(a), side, AreaModes::All, [](const DudodPiece& p) { return p.IsFood(); }, count, key,
          "Game_Garbage");
  };
  contentChange(ability.Defend_DishFoodToStoneEachStep, DefendAbilities::DishFoodToStoneEachStep,
                config.GetStoneKey(1));
  contentChange(ability.Defend_DishFoodToStoneHotEachStep, DefendAbilities::DishFoodToStoneHotEachStep,
                config.StoneHotPiece);
  contentChange(ability.Defend_DishFoodToGarbageEachStep, DefendAbilities::DishFoodToGarbageEachStep,
                config.PrimaryGarbageKey());
  contentChange(ability.Defend_DishFoodToEggClosedEachStep, DefendAbilities::DishFoodToEggClosedEachStep,
                config.EggClosedPiece);
  contentChange(ability.Defend_DishFoodToBubbleEachStep, DefendAbilities::DishFoodToBubbleEachStep,
                config.BubblePiece);
  if (noTarget)
    placers(BoardPlacerKind::Lock, ability.Defend_MakeLockIfNoMatch, DefendAbilities::MakeLockIfNoMatch,
            Find::FoodUp7, 1);

  if (ability.Defend_PickupSameFoodEachStep > 0 && playingLevel_) {
    // The kind is drawn from the level's Default library and not from what lies on the board. It
    // can be one with no piece in the layer; then nothing is picked up, though the random has been
    // used.
    auto kind = playingLevel_->GetRandomPieceInfo(Infos::SpawnLibraryType::Default, Random(), true, "", 10);
    if (kind) {
      const std::string key = kind->Key;
      // Energy pieces of the drawn kind stay on the board, as do pieces that are operating.
      std::vector<PiecePtr> foods = MainPieces(
          *this, [&key](const DudodPiece& p) { return p.TypeId() == key && !p.IsEnergyPiece() && !p.IsOperating; });
      RandomHelper::Shuffle(foods, Random());
      // With an ability of 3 and two foods of the kind both go; as with the dishes, the minimum
      // keeps null entries out.
      foods.resize(std::min(foods.size(), static_cast<std::size_t>(ability.Defend_PickupSameFoodEachStep)));
      FindDefenderOriginPosition(DefendAbilities::PickUpSameFoodEachStep, true);
      for (const auto& food : foods) PickUpToPet(food, DefendAbilities::PickUpSameFoodEachStep);
    }
  }
  if (ability.Defend_FillEnergyFoodEachStep > 0 && BuffHost) {
    // Found before the foods are looked up, so the card is highlighted even if the defender has no
    // favourite.
    const OriginPositionTypes from = origin(DefendAbilities::FillEnergyFoodEachStep);
    const std::vector<std::string> foods = BuffHost->FindFavorateFoods(side);
    if (!foods.empty()) {
      // Drawn ahead of the AttackActions test, like the player's pick.
      const std::int32_t pick = Random().Range(0, static_cast<std::int32_t>(foods.size()));
      if (AttackActions)
        AttackActions->CreateFoodPlacers(*this, foods[static_cast<std::size_t>(pick)],
                                         ability.Defend_FillEnergyFoodEachStep, from, side, kPlacerDuration);
    }
  }
  if (ability.Defend_UpgradeObstacleOrBoss > 0 && AttackActions)
    AttackActions->CreatePopperUpgradeAnyObstacle(*this, origin(DefendAbilities::UpgrageObstacleOrBoss), side,
                                                  AreaModes::All, ability.Defend_UpgradeObstacleOrBoss,
                                                  EffectKey(&Model::ClientEffectConfig::UpgradeGarbageOrBossEachStep));
}

// The player's passives as a step ends: poppers first, then the stick, then the automatic swaps.
// The refill that goes with the swaps therefore comes after the poppers have chosen their origin
// and been created.
void DudodBoard::HandleMyPassive_FinishStep() {
  if (!HasLayers()) return;
  const GamePlayAbility& ability = Ability();
  const PlayerSides side = PlayerSides::MySide;

  if (ability.Attack_PopFoodEachStep > 0 && AttackActions)
    AttackActions->CreatePopperFood(*this, FindOriginPosition(AttackAbilities::PopFoodEachStep, true), side,
                                    AreaModes::All, ability.Attack_PopFoodEachStep, 1, PopSiblingMode::Sibling, true,
                                    EffectKey(&Model::ClientEffectConfig::PopFoodEachStep));
  if (ability.Attack_PopTargetEachStep > 0 && AttackActions)
    AttackActions->CreatePopperTarget(*this, FindOriginPosition(AttackAbilities::PopTargetEachStep, true), side,
                                      AreaModes::All, true, 1, ability.Attack_PopTargetEachStep,
                                      PopSiblingMode::ByPiece, true, true,
                                      EffectKey(&Model::ClientEffectConfig::PopTargetEachStep));
  if (ability.Attack_FloatFoodEachStep > 0 && PieceActions)
    PieceActions->CreatePopperFoodFloat(*this, FindOriginPosition(AttackAbilities::FloatFoodEachStep, true), side,
                                        AreaModes::All, ability.Attack_FloatFoodEachStep,
                                        EffectKey(&Model::ClientEffectConfig::FloatFoodEachStep));
  // The filter leaves out dishes that are obstacles, which the defender's blast is after.
  if (ability.Attack_BlastEachStep > 0 && PieceActions)
    PieceActions->CreatePopper(
        *this, FindOriginPosition(AttackAbilities::BlastEachStep, true), side, AreaModes::All,
        [](const DudodPiece& p) { return p.IsCompondDish() && !p.IsObstacle(); }, ability.Attack_BlastEachStep, 1,
        PopSiblingMode::None, true, false, EffectKey(&Model::ClientEffectConfig::BlastEachStep));
  if (ability.Attack_StickFoodAttackEachStep > 0) {
    auto stick = StickMain();
    // Never more than the stick holds, and 0 without a stick: an ability of 3 with two pieces
    // gives 2.
    const std::int32_t n = std::min(ability.Attack_StickFoodAttackEachStep, stick ? stick->PieceCount() : 0);
    if (AttackActions)
      AttackActions->CreatePopperStickFoodAttack(*this, AreaModes::All, n, 1, PopSiblingMode::ByPiece,
                                                 "EffectActor.StickFootAttack");
    // Cleared only after the attack was created, and by the same number, so the attack is made
    // while its pieces still lie on the stick.
    if (stick) stick->ClearStickFromTop(n, false);
  }
  if (ability.Attack_MoveMatchPiece > 0) {
    // The board is filled before the hints are worked out, so that they count the new foods too.
    // This happens even if no hint comes back.
    FillFoods();
    std::vector<std::pair<Int2, Int2>> hints;
    // Without BuffHost the list stays empty and nothing is swapped.
    if (BuffHost) hints = BuffHost->CalculateMoveHints(*this);
    const std::int32_t n = std::min(ability.Attack_MoveMatchPiece, static_cast<std::int32_t>(hints.size()));
    // With no hint the card is not highlighted and nothing is shuffled, so the random stays where
    // it was.
    if (n >= 1) {
      FindOriginPosition(AttackAbilities::MoveMatchPiece, true);
      // The swaps are the first n of the shuffled hints: with an ability of 2 and five hints, two
      // random ones are made.
      RandomHelper::Shuffle(hints, Random());
      for (std::int32_t i = 0; i < n; ++i) {
        const auto [from, to] = hints[static_cast<std::size_t>(i)];
        // Swaps directly in the layer and not through DoPieceMove, so no pending swap is recorded
        // and the player's count of dragged pieces does not grow.
        layerMain_->SwapPiece(from.x, from.y, to.x, to.y, Engine::Ease::OutBack, 0);
        if (Effects) {
          Effects->MakeBlastingBG(from.x, from.y, 0, false);
          Effects->MakeBlastingBG(to.x, to.y, 0, false);
        }
        // One timer for each swap, created even when there are no effects to show.
        if (PieceActions) PieceActions->CreatePopperTimer(*this, OriginPositionTypes::Stick, side, 0.3f);
      }
    }
  }
}

}  // namespace Vavovi::Game
