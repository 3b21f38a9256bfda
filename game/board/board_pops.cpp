// The pop rule of the board and its cell-level entries.
#include "framework/foundation/errors.h"
#include "framework/foundation/random_helper.h"
#include "game/board/board_effects.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/rules/game_config_info.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game {

using Infos::LayerId;
using Model::PlayerSides;
using Model::PopIntent;

namespace board_rules {

const GamePlayAbility& Ability();
const Infos::GameConfigInfo& GameConfig();

}  // namespace board_rules

namespace {

using board_rules::Ability;
using board_rules::GameConfig;

// Up, right, down, left, since v grows downwards. PopSiblings4 walks the offsets as listed, so
// their order decides which neighbour pops and scores first.
constexpr Int2 kSibling4[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr Int2 kSibling8AndSelf[] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// These two modes spread whatever the popped piece is, and in PopPosition even from an empty cell.
// ByPiece asks the piece through CanPopNeignbor instead.
bool SpreadsAlways(PopSiblingMode mode) { return mode == PopSiblingMode::Sibling || mode == PopSiblingMode::PowerSibling; }

void CountPop(PieceRecordItem& record, PopIntent intent) {
  record.TotalPopCount += 1;
  const auto i = static_cast<std::size_t>(intent);
  if (i < record.PopCounts.size()) record.PopCounts[i] += 1;
}

void CountPop(std::map<std::string, PieceRecordItem, std::less<>>& records, const std::string& key, PopIntent intent) {
  auto [it, added] = records.try_emplace(key);
  if (added) it->second.PieceKey = key;
  CountPop(it->second, intent);
}

// Intents with no event of their own, such as Attack, Replace and MatchInStick, are reported under
// the normal pop event.
const char* PopEventKey(PopIntent intent) {
  switch (intent) {
    case PopIntent::Sibling: return "Vavovi.Functions.PiecePopSibling";
    case PopIntent::MatchInBoard: return "Vavovi.Functions.PiecePopMatch";
    case PopIntent::Blast: return "Vavovi.Functions.PiecePopBlast";
    case PopIntent::StickTouch: return "Vavovi.Functions.PiecePopStickTouch";
    case PopIntent::Bomb: return "Vavovi.Functions.PiecePopBomb";
    case PopIntent::Skill: return "Vavovi.Functions.PiecePopSkill";
    default: return "Vavovi.Functions.PiecePopNormal";
  }
}

std::string EffectKey(const Vessa::NullableString Model::ClientEffectConfig::*field) {
  auto config = Model::ClientEffectConfig::Default();
  if (!config || !((*config).*field)) return {};
  return *((*config).*field);
}

bool IsCountedObstacle(const DudodPiece& p) { return p.IsBossOrAnyObstacle(); }

}  // namespace

namespace board_rules {

// Callers get a reference in either case and need no null check. Without a current ability it is
// one shared fallback, built on first use with ScoreMultiplier set to 1.
const GamePlayAbility& Ability() {
  static const GamePlayAbility* none = [] {
    static GamePlayAbility a(nullptr);
    a.ScoreMultiplier = 1;
    return &a;
  }();
  const auto& current = GamePlays::Ability();
  return current ? *current : *none;
}

// A null default config and an InvalidOperationException both lead to the same default-constructed
// config; other exceptions pass through to the caller.
const Infos::GameConfigInfo& GameConfig() {
  static const Infos::GameConfigInfo empty;
  try {
    if (auto config = Infos::GameConfigInfo::Default()) return *config;
  } catch (const Vessa::InvalidOperationException&) {
  }
  return empty;
}

}  // namespace board_rules

// Records are filed under PrimaryTypeId, so a lookup by the TypeId of a stack level can return
// null although that piece was popped.
const PieceRecordItem* DudodBoard::GetRoundPiecePopRecord(std::string_view pieceKey) const {
  auto it = RoundPiecePopRecords.find(pieceKey);
  return it == RoundPiecePopRecords.end() ? nullptr : &it->second;
}

const PieceRecordItem* DudodBoard::GetLevelPiecePopRecord(std::string_view pieceKey) const {
  auto it = LevelPiecePopRecords.find(pieceKey);
  return it == LevelPiecePopRecords.end() ? nullptr : &it->second;
}

bool DudodBoard::GetIsInAttackArea(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerArea_->GetIsInAttackArea(u, v);
}

// A buff with the ability wins over a pet with it, and Step is the answer when neither has a
// position. The highlight flag goes to the buff search alone; PopAsSibling and
// HandleGarbageLinkPop call this for that flag and drop the result.
OriginPositionTypes DudodBoard::FindOriginPosition(Model::AttackAbilities ability, bool highlight) {
  if (!Sides) return OriginPositionTypes::Step;
  OriginPositionTypes pos = Sides->FindBuffPosition(PlayerSides::MySide, ability, highlight);
  if (pos == OriginPositionTypes::None) pos = Sides->FindPetPosition(PlayerSides::MySide, ability);
  return pos == OriginPositionTypes::None ? OriginPositionTypes::Step : pos;
}

void DudodBoard::PopSiblings4(std::int32_t u, std::int32_t v, PopSiblingMode mode, bool skipDefend) {
  for (Int2 d : kSibling4) PopAsSibling(u + d.x, v + d.y, mode, skipDefend);
}

// A null piece, one already popped and one that cannot pop are refused here, before
// PopPieceOnBoard counts or reports anything, so a refusal leaves no record.
PopState DudodBoard::PopPiece(const PiecePtr& piece, PopIntent intent, PopSiblingMode siblingMode,
                              bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
  if (!piece || piece->Popped || !piece->CanPop()) return PopState::GetFailed();
  // The layers may hold the last reference: keep the piece for the whole pop.
  PiecePtr keep = piece;
  return PopPieceOnBoard(keep, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
}

// Counts and reports the pop first, then lets rainbows, blasting dishes, protection, Hp and ice
// end it early. Past those checks the piece leaves, and the goal, next stack level, dish, layer
// beneath, neighbours and bomb follow in that order. A failed state can still mean a change, as
// with ReduceHp and Unwrap.
PopState DudodBoard::PopPieceOnBoard(const PiecePtr& piece, PopIntent intent, PopSiblingMode siblingMode,
                                     bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
  const GamePlayAbility& ability = Ability();
  const Infos::GameConfigInfo& config = GameConfig();
  const Infos::DishTypes dishType = piece->CompondDishType();
  const bool inBoard = piece->IsInBoard();
  const std::int32_t u = piece->U();
  const std::int32_t v = piece->V();
  const LayerId layer = piece->Layer();

  const std::string key = piece->PrimaryTypeId();
  // Attempts are counted, not removals: a pop that merely takes one Hp or meets a protected target
  // adds one as well.
  CountPop(RoundPiecePopRecords, key, intent);
  CountPop(LevelPiecePopRecords, key, intent);
  if (piece->IsFood()) {
    CountPop(RoundFoodPopRecord, intent);
    CountPop(LevelFoodPopRecord, intent);
  }

  // Neighbours popped from this cell get this flag as their skipDefend, in place of the caller's.
  // It is read now, so an attack area opened through the hook further down does not change it.
  const bool inAttackArea = GetIsInAttackArea(u, v);

  if (PieceActions) {
    // Extra poppers depend on the intent alone, so a pop that fails later still creates them. A
    // blast can create two, one for each dish ability; the match popper spreads to siblings, the
    // dish ones do not.
    if (intent == PopIntent::MatchInBoard && ability.Attack_AdditionalPopPower > 0)
      PieceActions->CreatePopperPosition(*this, FindOriginPosition(Model::AttackAbilities::AdditionalPopPower, true),
                                         PlayerSides::MySide, {u, v}, ability.Attack_AdditionalPopPower,
                                         PopSiblingMode::Sibling, true, false,
                                         EffectKey(&Model::ClientEffectConfig::AdditionalPopPower));
    if (intent == PopIntent::Blast && ability.Attack_AdditionalDishPower > 0)
      PieceActions->CreatePopperPosition(*this, FindOriginPosition(Model::AttackAbilities::AdditionalDishPower, true),
                                         PlayerSides::MySide, {u, v}, ability.Attack_AdditionalDishPower,
                                         PopSiblingMode::None, true, false,
                                         EffectKey(&Model::ClientEffectConfig::AdditionalDishPower));
    if (intent == PopIntent::Blast && ability.Attack_AdditionalDishPowerByHp > 0)
      PieceActions->CreatePopperPosition(
          *this, FindOriginPosition(Model::AttackAbilities::AdditionalDishPowerByHp, true), PlayerSides::MySide,
          {u, v}, ability.Attack_AdditionalDishPowerByHp, PopSiblingMode::None, true, false,
          EffectKey(&Model::ClientEffectConfig::AdditionalDishPower));
  }

  if (Effects) Effects->DoControllerAction(PopEventKey(intent), piece.get());

  // An attack destroys the rainbow even when queueRainbow is set. A queued one stays on the board
  // yet counts as success. With queueRainbow off the code goes on and pops it like another piece.
  if (piece->IsRainbow()) {
    if (intent == PopIntent::Attack) {
      if (Effects) Effects->PlaySound("Game_Attack_Mid");
      piece->Destroy(*this);
      return PopState::GetSuccess(PopResult::Pop, piece);
    }
    if (queueRainbow) {
      QueueRainbow(piece, std::nullopt, BlastOptions::None);
      return PopState::GetSuccess(PopResult::QueueRainbow, piece);
    }
  }

  // A dish that is already blasting is not popped again, but it does not block a spreading pop:
  // unless its cell is invincible, the unconditional modes still reach its neighbours before the
  // failure is returned.
  if (piece->IsBlastingDish()) {
    if (SpreadsAlways(siblingMode) && inBoard && !GetIsInvincible(u, v)) PopSiblings4(u, v, siblingMode, inAttackArea);
    return PopState::GetFailed();
  }

  if (piece->WrapType() == Infos::PieceWrapType::Light) MakeLightSourcePop(piece);

  // Hits are counted here: a tower with 2 Hp that takes two pops to remove adds 2 to
  // TowerPopTimes.
  if (piece->Info().IsBattleTower) {
    StatsRound.TowerPopTimes += 1;
    StatsLevel.TowerPopTimes += 1;
  }
  if (IsCountedObstacle(*piece)) {
    StatsRound.ObstaclePopTimes += 1;
    StatsLevel.ObstaclePopTimes += 1;
  }
  if (piece->IsBoss()) {
    StatsRound.BossPopTimes += 1;
    StatsLevel.BossPopTimes += 1;
  }

  IPieceView* view = piece->PieceView && piece->PieceView->IsAlive() ? piece->PieceView.get() : nullptr;
  const Engine::Vector3 world = view ? view->GetWorldPosition() : Engine::Vector3();

  // Returns before ReduceHp, so a protected target loses no Hp, although this pop has already been
  // counted and reported.
  if (inBoard && !skipDefend && config.OptionProtectTargetFromDefendArea && GetIsTargetPiece(piece.get()) &&
      GetIsInDefendArea(u, v))
    return PopState::GetFailed(PopResult::DefendArea);

  if (RecorderExInfoEnabled()) RecordExInfo("PopPiece", u, v, piece->Hp(), piece->TypeId());
  // A piece with 2 Hp takes two pops: 2 to 1 ends in ReduceHp, 1 to 0 goes on and removes it. One
  // that starts at 0 leaves at the first pop. An invincible piece stays whatever its Hp and also
  // answers ReduceHp.
  if (piece->Hp() > 0) piece->ReduceHp(*this, 1);
  if (piece->Hp() > 0 || piece->IsInvicible()) return PopState::GetFailed(PopResult::ReduceHp);

  if (piece->WrapType() == Infos::PieceWrapType::Ice && intent != PopIntent::Replace) {
    piece->SetWrap(Infos::PieceWrapType::None, true);
    return PopState::GetFailed(PopResult::Unwrap);
  }

  // The piece leaves.
  if (piece->Info().FavorateFoodIndex > 0 && collectEnergy && Sides) {
    Sides->AniFillEnergyByFood(PlayerSides::MySide, *piece, 1, true, nullptr, 0.6f);
    if (!inBoard && ability.Attack_StickDoubleEnergy)
      Sides->AniFillEnergyByFood(PlayerSides::MySide, *piece, 1, true, nullptr, 0.6f);
    // The other side is fed while the game has no result, and for a stick piece only with
    // StickIncreaseMyEnergyOnly off. A stick pop with that option and the double ability on gives
    // my side two fills and the other side none.
    if (gameResult_ == GameResults::None && (inBoard || !config.StickIncreaseMyEnergyOnly))
      Sides->AniFillEnergyByFood(PlayerSides::DefenderSide, *piece, 1, true, nullptr, 0.6f);
  }

  // Extra score is paid out at the last level of a stack; before that it is handed to the next
  // level below.
  const std::string nextKey = piece->Info().NextStackPiece();
  const bool hasNext = makeStack && !nextKey.empty();
  if (piece->ExtraScore > 0 && !hasNext) HandlePieceExtraPopScore(*piece);

  piece->Pickup(*this);
  // Set before the listeners run: if one of them pops this piece again, PopPiece refuses it.
  piece->Popped = true;
  piece->Send_OnPiecePopped(*this);
  if (view && piece->PieceView->IsAlive()) view->SetWorldPosition(world);

  if (piece->Info().PopCreateAttackArea && CreateAttackAreaHook) CreateAttackAreaHook(u, v);

  auto popView = [&] {
    if (piece->PieceView && piece->PieceView->IsAlive()) piece->PieceView->DoPop(*this, true);
  };
  if (LevelGoal) {
    // The goal may answer much later (its count runs through the main
    // thread's queue): by then the board may be gone or playing another game.
    std::weak_ptr<int> alive = lifeToken_;
    // The generation is copied at the pop, so it no longer matches once the game has been reset or
    // restarted. The token must be tested first, because reading gameGeneration_ through a
    // destroyed board would touch freed memory.
    const bool taken = LevelGoal->HandleCollect(*piece, [this, alive, game = gameGeneration_] {
      if (alive.lock() && gameGeneration_ == game) OnGoalWinResult();
    });
    if (taken) {
      StatsRound.TargetCollected += 1;
      StatsLevel.TargetCollected += 1;
      if (Effects) Effects->ShowCombo(StatsRound.TargetCollected);
    } else {
      popView();
    }
  } else {
    popView();
  }

  // Turns true once the next level sits in the cell. If none can be created or the layer is
  // missing, the pop goes on as for a last level and may leave a dish or give energy.
  bool successor = false;
  if (hasNext) {
    if (PiecePtr next = CreatePiece(nextKey)) {
      if (BoardLayer* target = GetLayer(layer)) {
        target->SetPiece(u, v, next, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
        successor = true;
        next->ExtraScore += piece->ExtraScore;
        if (dishType != Infos::DishTypes::None) next->MakeCompondDish(*this, dishType, false);
      }
    }
  }
  // With 8 rows, a stone at v 7 is in the last row and leaves no dish, while one at v 6 does. An
  // attack plays a sound where other intents queue the dish.
  if (!successor && dishType != Infos::DishTypes::None && inBoard &&
      !(piece->IsStone() && v == layerMain_->SizeV() - 1) && piece->TypeId() != config.EggClosedPiece) {
    if (intent == PopIntent::Attack) {
      if (Effects) Effects->PlaySound("Game_Attack_Mid");
    } else {
      QueueDish(piece->TypeId(), u, v, dishType, BlastOptions::None, 1);
    }
  }

  if (!successor && Sides) {
    if (piece->Info().IsBattleTower && config.PopTowerIncreaseMyEnergy)
      Sides->AniFillEnergyAll(PlayerSides::MySide, world, 1, 0.6f);
    if (piece->Info().IsLandscape && config.PopLandscapeIncreaseMyEnergy)
      Sides->AniFillEnergyAll(PlayerSides::MySide, world, 1, 0.6f);
  }

  // The Main cell is looked at again, because a next level or a dish put there keeps the piece
  // beneath covered. The inner pop uses mode None, so it does not spread, and it is scored here
  // because callers score just the pop they asked for.
  if (layer == LayerId::Main && inBoard && !layerMain_->GetPiece(u, v) && piece->CanPopLayerDown()) {
    PiecePtr down = layerDown_->GetPieceShared(u, v);
    if (down && down->ShouldRemoveFromLayerDown()) {
      const PopState r =
          PopPiece(down, PopIntent::Sibling, PopSiblingMode::None, collectEnergy, queueRainbow, makeStack, skipDefend);
      if (r.Success) HandleSimplePopScore(1, u, v);
    }
  }

  // A piece that held a compound dish, a small piece and an invincible cell do not spread,
  // whichever mode was asked for.
  const bool spreads =
      SpreadsAlways(siblingMode) || (siblingMode == PopSiblingMode::ByPiece && piece->CanPopNeignbor());
  if (spreads && dishType == Infos::DishTypes::None && inBoard && !piece->IsSmall() && !GetIsInvincible(u, v))
    PopSiblings4(u, v, siblingMode, inAttackArea);

  // Comes last, when the bomb is off the board and marked as popped, so two bombs side by side do
  // not keep setting each other off.
  if (piece->BombType() != Infos::BombTypes::None && inBoard) PopBomb(*piece, u, v);

  return PopState::GetSuccess(PopResult::Pop, piece);
}

// Attack means different things for the two kinds: a Bomb pops each of its nine cells that many
// times, while a GarbageBomb pops each once and uses it to choose the garbage piece. Other bomb
// types do nothing here.
void DudodBoard::PopBomb(DudodPiece& bomb, std::int32_t u, std::int32_t v) {
  const Infos::GameConfigInfo& config = GameConfig();
  const bool garbage = bomb.BombType() == Infos::BombTypes::GarbageBomb;
  if (bomb.BombType() != Infos::BombTypes::Bomb && !garbage) return;
  const std::int32_t power = bomb.Attack;
  if (garbage) {
    // The nine pops come before the filling loop: garbage placed at once could be hit by a later
    // pop, such as that of another bomb caught in the blast.
    for (Int2 d : kSibling8AndSelf) {
      const std::int32_t cu = u + d.x, cv = v + d.y;
      const PopState r = PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, true, false, true, false);
      if (r.Success) HandleSimplePopScore(1, cu, cv);
      if (RemoveAttackAreaHook) RemoveAttackAreaHook(cu, cv);
    }
    const std::string key = config.GetGarbageKey(power);
    auto place = [&](std::int32_t cu, std::int32_t cv) {
      PiecePtr g = CreatePiece(key);
      if (!g) return;
      layerMain_->SetPiece(cu, cv, g, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
      if (g->PieceView && g->PieceView->IsAlive()) g->PieceView->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
    };
    for (Int2 d : kSibling8AndSelf) {
      const std::int32_t cu = u + d.x, cv = v + d.y;
      if (layerMain_->IsInBoardUV(cu, cv) && !layerMain_->GetPiece(cu, cv) && !layerDown_->GetBlockPiece(cu, cv))
        place(cu, cv);
    }
    // The bomb's own cell is filled without the block piece test, so garbage appears there even
    // when Down holds a piece that kept it out of the loop above.
    if (!layerMain_->GetPiece(u, v)) place(u, v);
  } else {
    for (Int2 d : kSibling8AndSelf) {
      const std::int32_t cu = u + d.x, cv = v + d.y;
      // Counts successful pops in this cell. A Rock3 under power 2 goes to Rock2 and then Rock1,
      // which gives 2 and shows a number; a hit that just lowers Hp does not count.
      std::int32_t popped = 0;
      for (std::int32_t i = 0; i < power; ++i) {
        const PopState r = PopPosition(cu, cv, PopIntent::Bomb, PopSiblingMode::None, true, false, true, true);
        if (r.Success) {
          HandleSimplePopScore(1, cu, cv);
          ++popped;
        }
      }
      if (config.CreateAttackAreaBomb && CreateAttackAreaHook) CreateAttackAreaHook(cu, cv);
      if (popped >= 2) boardView_->CreateReduceHpPop(cu, cv, popped);
    }
  }
  const PlayerSides side = garbage ? PlayerSides::DefenderSide : PlayerSides::MySide;
  if (PieceActions) PieceActions->CreatePopperTimer(*this, OriginPositionTypes::Stick, side, 0.2f);
  if (Effects) {
    Effects->PlaySound("Game_Bomb");
    Effects->StartEffectActorUV(u, v, garbage ? "EffectActor.BombGarbage" : "EffectActor.Bomb");
  }
}

// Picks the piece that a pop at this cell hits: an Up piece that takes pops in its place, else
// Main, else Down. If that piece fails to pop, the layers below it are not tried.
PopState DudodBoard::PopPosition(std::int32_t u, std::int32_t v, PopIntent intent, PopSiblingMode siblingMode,
                                 bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
  if (!HasLayers()) return PopState::GetFailed();
  if (PiecePtr up = layerUp_->GetPieceShared(u, v); up && up->PopInstead()) {
    const PopSiblingMode mode = SpreadsAlways(siblingMode) ? siblingMode : PopSiblingMode::None;
    return PopPiece(up, intent, mode, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  if (PiecePtr main = layerMain_->GetPieceShared(u, v)) {
    // Queued without entering PopPiece or looking at queueRainbow, so a caller that passes false
    // still gets QueueRainbow. An attack goes on to PopPiece, which destroys the piece.
    if (main->IsRainbow() && intent != PopIntent::Attack) {
      QueueRainbow(main, std::nullopt, BlastOptions::None);
      return PopState::GetSuccess(PopResult::QueueRainbow, main);
    }
    return PopPiece(main, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  if (PiecePtr down = layerDown_->GetPieceShared(u, v))
    return PopPiece(down, intent, siblingMode, collectEnergy, queueRainbow, makeStack, skipDefend);
  // An empty cell still passes an unconditional mode on to its neighbours, but the answer stays a
  // failure even if they pop.
  if (SpreadsAlways(siblingMode)) PopSiblings4(u, v, siblingMode, skipDefend);
  return PopState::GetFailed();
}

// Searches the layers like PopPosition, but asks the piece found for CanPopByBlast first. A
// refusal ends the blast in this cell without trying lower layers, and an empty cell spreads
// nothing. A cover on Up keeps just the Sibling mode; PowerSibling becomes None.
PopState DudodBoard::PopPositionBlast(std::int32_t u, std::int32_t v, PopSiblingMode popNeignbor,
                                      bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend) {
  if (!HasLayers()) return PopState::GetFailed();
  if (PiecePtr up = layerUp_->GetPieceShared(u, v); up && up->PopInstead()) {
    if (!up->CanPopByBlast()) return PopState::GetFailed();
    const PopSiblingMode mode = popNeignbor == PopSiblingMode::Sibling ? PopSiblingMode::Sibling : PopSiblingMode::None;
    return PopPiece(up, PopIntent::Blast, mode, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  if (PiecePtr main = layerMain_->GetPieceShared(u, v)) {
    if (!main->CanPopByBlast()) return PopState::GetFailed();
    if (main->IsRainbow()) {
      QueueRainbow(main, std::nullopt, BlastOptions::None);
      return PopState::GetSuccess(PopResult::QueueRainbow, main);
    }
    return PopPiece(main, PopIntent::Blast, popNeignbor, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  if (PiecePtr down = layerDown_->GetPieceShared(u, v)) {
    if (!down->CanPopByBlast()) return PopState::GetFailed();
    return PopPiece(down, PopIntent::Blast, popNeignbor, collectEnergy, queueRainbow, makeStack, skipDefend);
  }
  return PopState::GetFailed();
}

bool DudodBoard::PopAsSibling(std::int32_t u, std::int32_t v, PopSiblingMode siblingMode, bool skipDefend) {
  if (!HasLayers()) return false;
  // Asked before the pop, which may remove the very piece that makes this cell a target.
  const bool targetOrLandscape = GetIsTargetOrLandscape(u, v);
  DudodPiece* chosen = nullptr;
  for (BoardLayer* layer : {layerUp_.get(), layerMain_.get(), layerDown_.get()}) {
    DudodPiece* p = layer->GetPiece(u, v);
    if (p && p->CanPop()) {
      chosen = p;
      break;
    }
  }
  if (!chosen) return false;
  bool lets = chosen->CanPopByNeignbor(siblingMode == PopSiblingMode::PowerSibling);
  // With this ability a compound dish on Main pops beside another pop even where its own rule
  // refuses. The position call serves its highlight; the result is not used.
  if (!lets && chosen->Layer() == LayerId::Main && Ability().Attack_PopNearDish && chosen->IsCompondDish()) {
    FindOriginPosition(Model::AttackAbilities::PopNearDish, true);
    lets = true;
  }
  if (!lets) return false;
  // Mode None keeps the spread one step deep: a neighbour popped this way does not spread to its
  // own neighbours.
  const PopState r = PopPosition(u, v, PopIntent::Sibling, PopSiblingMode::None, true, false, true, skipDefend);
  if (r.Success) HandleSimplePopScore(1, u, v);
  // True even when that pop failed; the attack area it then opens is part of
  // what replays reproduce.
  if (skipDefend && targetOrLandscape && GameConfig().CreateAttackAreaPopTarget && CreateAttackAreaHook)
    CreateAttackAreaHook(u, v);
  return true;
}

// Each pass pops what the cell holds at that moment: power 3 on a Rock3 pops Rock3, Rock2 and
// Rock1, while on a single food the later passes fail. Without multipleSiblingPop each pass
// spreads as its piece decides; with it the centre takes its passes first and the neighbours
// follow at the end.
void DudodBoard::PopPositionMultiple(std::int32_t u, std::int32_t v, std::int32_t power, bool multipleSiblingPop,
                                     PopIntent intent, bool skipDefend, const PopCallBack& popCallBack) {
  if (power < 1) return;
  auto onSuccess = [&](const PopState& r) {
    if (popCallBack && r.Piece) popCallBack(*r.Piece, Int2{u, v});
    HandleSimplePopScore(1, u, v);
  };
  if (!multipleSiblingPop) {
    for (std::int32_t i = 0; i < power; ++i) {
      const PopState r = PopPosition(u, v, intent, PopSiblingMode::ByPiece, true, false, true, skipDefend);
      if (r.Success) onSuccess(r);
    }
    return;
  }
  bool spreads = false;
  for (std::int32_t i = 0; i < power; ++i) {
    const PopState r = PopPosition(u, v, intent, PopSiblingMode::None, true, false, true, skipDefend);
    if (!r.Success) continue;
    if (r.Piece && r.Piece->CanPopNeignbor()) spreads = true;
    onSuccess(r);
  }
  if (!spreads) return;
  // One popped piece that spreads is enough to get here. Power 3 then tries the four neighbours
  // three times, twelve attempts in all.
  for (std::int32_t i = 0; i < power; ++i) PopSiblings4(u, v, PopSiblingMode::PowerSibling, skipDefend);
}

void DudodBoard::OnGoalWinResult() {
  if (GoalWinResultHook) GoalWinResultHook();
}

}  // namespace Vavovi::Game

namespace Vavovi::Game {

void DudodBoard::HandleGarbageLinkPop(std::int32_t u, std::int32_t v) {
  if (!board_rules::Ability().Attack_StickTouchGarbageLink) return;
  FindOriginPosition(Model::AttackAbilities::StickTouchObstacleLink, true);
  // The link is searched once, before the first pop, so removing one obstacle does not cut off
  // those behind it.
  for (Int2 cell : FindConnectedAnyObstacle(u, v)) {
    if (cell == Int2{u, v}) continue;
    PopPosition(cell.x, cell.y, PopIntent::StickTouch, PopSiblingMode::ByPiece, true, false, true, true);
  }
}

bool DudodBoard::GetIsBesideTargetPoppable(std::int32_t u, std::int32_t v) const {
  return GetIsFoodTarget(u, v) || GetIsBesideTarget(u, v);
}

std::int32_t DudodBoard::GetSiblingTargetCount(std::int32_t u, std::int32_t v) const {
  // The cell itself counts through its Down layer alone and the four neighbours through
  // GetIsTarget, so the result runs from 0 to 5.
  std::int32_t n = GetIsTargetDown(u, v) ? 1 : 0;
  for (Int2 d : kSibling4) n += GetIsTarget(u + d.x, v + d.y) ? 1 : 0;
  return n;
}

std::int32_t DudodBoard::GetSiblingLandscapeCount(std::int32_t u, std::int32_t v) const {
  std::int32_t n = GetIsLandscapeDown(u, v) ? 1 : 0;
  for (Int2 d : kSibling4) n += GetIsLandscape(u + d.x, v + d.y) ? 1 : 0;
  return n;
}

bool DudodBoard::GetIsEnergyPiece(std::int32_t u, std::int32_t v) const {
  if (!HasLayers() || GetIsInvincible(u, v)) return false;
  // A piece on Main settles the answer, even with a no; Up is looked at when Main is empty.
  if (const DudodPiece* main = layerMain_->GetPiece(u, v)) return main->IsEnergyPiece();
  const DudodPiece* up = layerUp_->GetPiece(u, v);
  return up && up->IsEnergyPiece();
}

bool DudodBoard::GetIsLockedPoppable(std::int32_t u, std::int32_t v) const {
  return HasLayers() && layerUp_->GetIsLockedPoppable(u, v);
}

bool DudodBoard::GetIsBesideLockPoppable(std::int32_t u, std::int32_t v) const {
  for (Int2 d : {Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}})
    if (GetIsLockedPoppable(u + d.x, v + d.y)) return true;
  return false;
}

}  // namespace Vavovi::Game

namespace Vavovi::Game {

// Dark-wrapped pieces attract the light first, then pieces that absorb it. Sending the light to
// one of them returns a failed state although a placer was created. Success comes from the last
// path alone, where a light piece is made and popped on the spot because the goal wants it.
PopState DudodBoard::MakeLightSourcePop(const PiecePtr& piece) {
  if (!piece || !HasLayers()) return PopState::GetFailed();
  std::vector<DudodPiece*> sinks = FindMainPieces(
      [](const DudodPiece& p) { return p.WrapType() == Infos::PieceWrapType::Dark; }, Model::AreaModes::All);
  if (sinks.empty())
    sinks = FindMainPieces([](const DudodPiece& p) { return p.Info().AbsorbLightSource; }, Model::AreaModes::All);
  const bool hasView = piece->PieceView && piece->PieceView->IsAlive();
  const Engine::Vector3 local = hasView ? piece->PieceView->GetLocalPosition() : Engine::Vector3();
  if (!sinks.empty()) {
    // Just the front piece is used, yet the whole list is shuffled with the board's random source.
    // A single pick would consume different draws and shift the random results that come after.
    Vessa::Helpers::RandomHelper::Shuffle(sinks, Random());
    const DudodPiece* target = sinks.front();
    if (PieceActions)
      PieceActions->CreateLightSourcePlacer(*this, local, Int2{target->U(), target->V()}, PlayerSides::MySide, 1);
    return PopState::GetFailed();
  }
  const std::string& key = board_rules::GameConfig().LightSourcePiece;
  if (key.empty() || !GetIsTargetPieceType(key, piece->IsSmall())) return PopState::GetFailed();
  PiecePtr light = CreatePiece(key);
  if (!light) return PopState::GetFailed();
  if (light->PieceView && light->PieceView->IsAlive()) light->PieceView->SetLocalPosition(local);
  return PopPiece(light, PopIntent::MatchInStick, PopSiblingMode::ByPiece, true, false, true, false);
}

void DudodBoard::MakeLightSourceDisappear(const DudodPiece& piece) {
  // This light piece is for show: it is not put on a layer or popped here, so no record or goal
  // changes.
  PiecePtr light = CreatePiece(board_rules::GameConfig().LightSourcePiece);
  if (!light) return;
  if (light->PieceView && light->PieceView->IsAlive() && piece.PieceView && piece.PieceView->IsAlive())
    light->PieceView->SetWorldPosition(piece.PieceView->GetWorldPosition());
  if (Effects) {
    Effects->GravityPop(*light);
    Effects->PlaySound("Game_Garbage");
  }
}

}  // namespace Vavovi::Game
