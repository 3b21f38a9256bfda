/*
 * Answers the board's questions about buffs and pets with whatever a test has put in plain fields,
 * and takes the orders the attack code gives. One host hands out a buff row for each side, and
 * each row holds the buffs themselves. The host, its buffs and the attack factories share a single
 * log, so the order of calls across different objects can be checked as one sequence. The getters
 * with inline bodies just return a field and leave no entry in that log.
 */
#pragma once
// Doubles of the buff rows, the pet-list calls and the attack factories of
// the passives and attacks. Buffs and rows hold plain fields a test sets;
// every call is recorded in order into the shared call log as "Name(args)".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_buffs.h"
#include "game/board/dudod_tile.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

// Each answer is read from its field at the moment of the call, so a test may change a field
// between two calls and the next call sees it.
class FakeBuff final : public IBoardBuff {
public:
  FakeBuff(std::shared_ptr<CallLog> log, std::string name, Model::PlayerSides side)
      : Log(std::move(log)), Name(std::move(name)), Owner(side) {}
  std::shared_ptr<CallLog> Log;
  std::string Name;
  Model::PlayerSides Owner;
  // With the starting 3, damage of 2 taken off leaves 1 and the buff stays in its row, while
  // damage of 3 leaves 0, which is below 1, and the row drops it.
  std::int32_t HpValue = 3;
  std::int32_t AttackValue = 1;
  bool Attacked = false;
  bool Wrapped = false;
  bool Weapon = false;
  // These two start true while the flags above start false, so a test for a buff without a pet has
  // to clear them itself.
  bool PetItem = true;
  bool PetInfo = true;
  // Each new buff reports this same position. A test with several buffs in a row must set it on
  // each one if the code under test tells them apart by position.
  OriginPositionTypes Position = OriginPositionTypes::Buff1;
  std::map<Model::AttackAbilities, float> AttackValues;
  std::map<Model::DefendAbilities, float> DefendValues;
  // A pet key the row finds it by.
  std::string PetKey;

  Model::PlayerSides Side() const override { return Owner; }
  std::int32_t Hp() const override { return HpValue; }
  std::int32_t Attack() const override { return AttackValue; }
  bool AttackedThisTurn() const override { return Attacked; }
  // Writes the field that AttackedThisTurn reads and logs nothing, so a test checks the effect
  // through Attacked and not through the log.
  void SetAttackedThisTurn(bool attacked) override { Attacked = attacked; }
  bool HasWrap() const override { return Wrapped; }
  bool IsWeapon() const override { return Weapon; }
  bool HasPetItem() const override { return PetItem; }
  bool HasPetInfo() const override { return PetInfo; }
  // The two overloads differ just in the enum type, so the argument's type picks the attack or the
  // defend lookup at compile time.
  float GetAbilityValue(Model::AttackAbilities ability) const override;
  float GetAbilityValue(Model::DefendAbilities ability) const override;
  OriginPositionTypes PositionType() const override { return Position; }
  // The same point for each buff, so an expected position in a test does not depend on which buff
  // was asked.
  Engine::Vector3 WorldPosition() const override { return {1, 2, 0}; }
  void PlayHighlight() override;
};

class FakeBuffList final : public IBoardBuffList {
public:
  explicit FakeBuffList(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  // Holds the concrete type, so a test can reach the fields of a buff that the code under test
  // sees only through the interface.
  std::vector<std::shared_ptr<FakeBuff>> Row;
  // Answer of HandleNewTurn.
  bool NewTurnChanges = false;

  // Builds a new vector on each call. A caller looping over the result is not disturbed when
  // HandleBuffDamage takes a buff out of Row meanwhile: a list taken with three buffs keeps three
  // entries.
  std::vector<BoardBuffPtr> Buffs() const override { return {Row.begin(), Row.end()}; }
  BoardBuffPtr FindBuff(Model::AttackAbilities ability) const override;
  BoardBuffPtr FindBuff(Model::DefendAbilities ability) const override;
  BoardBuffPtr FindBuffOfPet(std::string_view petKey) const override;
  // Takes the damage off Hp and drops a buff left below 1 from the row.
  void HandleBuffDamage(const BoardBuffPtr& buff, std::int32_t damage, float rate) override;
  bool HandleNewTurn() override;
  void ClearSumRecord() override;
};

// Holds both sides' rows and the prepared answers to searches about the defender and the pets. A
// test fills in the answers before it runs the code that asks.
class FakeBuffHost final : public IBoardBuffHost {
public:
  explicit FakeBuffHost(std::shared_ptr<CallLog> log);
  std::shared_ptr<CallLog> Log;
  // Both rows must exist once the constructor is done, because AttacksTest::AddBuff uses them
  // without a null check.
  std::shared_ptr<FakeBuffList> Mine, Theirs;
  std::vector<std::string> MyFavourites, DefenderFavourites;
  std::int32_t DefenderFoodCounter = 1;
  // The buff search and the pet search have separate answers, both starting as None, so a test can
  // let one succeed while the other finds nothing.
  OriginPositionTypes DefenderBuffPosition = OriginPositionTypes::None;
  OriginPositionTypes DefenderPetPosition = OriginPositionTypes::None;
  // Empty means that no pet is found, which keeps that case apart from a pet standing at 0, 0, 0.
  std::optional<Engine::Vector3> PetPosition;
  std::vector<std::pair<Int2, Int2>> Hints;
  // The landings handed to FlyPieceToPet, in order.
  std::vector<std::function<void()>> Landings;

  std::shared_ptr<IBoardBuffList> BuffList(Model::PlayerSides side) override;
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities ability, bool highlight) override;
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities ability) override;
  std::optional<Engine::Vector3> FindGamePetPosition(Model::PlayerSides side, Model::DefendAbilities ability) override;
  void AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                 float duration) override;
  void FillEnergyAll(Model::PlayerSides side, std::int32_t value) override;
  std::vector<std::string> FindFavorateFoods(Model::PlayerSides side) override;
  std::int32_t EnergyIncrementByFoodCounter(Model::PlayerSides side) override;
  void HandlePetsNewTurn(Model::PlayerSides side) override;
  void ShowTurnDialog(Model::PlayerSides side) override;
  void DoControllerAction(std::string_view eventKey, const BoardBuffPtr& buff) override;
  // The callback comes by value but the piece by reference. A test that runs a kept landing later
  // must make sure that whatever the callback refers to is still alive.
  void FlyPieceToPet(DudodPiece& piece, Engine::Vector3 petPosition, Model::PlayerSides petSide,
                     std::function<void()> arrived) override;
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard& board) override;
};

// Besides the shared log, keeps some arguments in their own types, so a test can compare an order
// field by field without taking a log text apart.
class FakeAttackActions final : public IBoardAttackActions {
public:
  explicit FakeAttackActions(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  std::vector<BoardPlacerOrder> Placers;
  std::vector<PieceCondition> Conditions;
  // One inner list holds the cells of one order, stored by value, so it stays valid after the
  // caller's own vector is gone.
  std::vector<std::vector<Int2>> PopperCells;

  void CreatePlacer(DudodBoard& board, const BoardPlacerOrder& order) override;
  void CreatePlacerBombGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                               Model::AreaModes area, Model::SkillOpenAreaMode openArea, std::int32_t count,
                               std::int32_t power, bool detonate, const std::string& typeHint) override;
  void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                        Infos::DishTypes dishType, const std::string& typeHint, const std::string& contentChangeKey,
                        std::int32_t scoreAdd) override;
  void CreateFoodPlacers(DudodBoard& board, const std::string& foodKey, std::int32_t count, OriginPositionTypes from,
                         Model::PlayerSides side, float duration) override;
  void CreateDonutPlacers(DudodBoard& board, std::int32_t count, OriginPositionTypes from, Model::PlayerSides side,
                          float duration) override;
  void CreatePopperPositions(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                             Model::AreaModes area, const std::vector<Int2>& cells, std::int32_t count,
                             std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                             const std::string& effectKey) override;
  void CreatePopperFood(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                        std::int32_t count, std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                        const std::string& effectKey) override;
  void CreatePopperTarget(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes area,
                          bool bossTaunt, std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                          bool doCollect, bool skipDefend, const std::string& effectKey) override;
  void CreatePopperDishContentChange(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                     Model::AreaModes area, PieceCondition condition, std::int32_t count,
                                     const std::string& changeKey, const std::string& sound) override;
  void CreatePopperUpgradeAnyObstacle(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                                      Model::AreaModes area, std::int32_t count, const std::string& effectKey) override;
  // Unlike the other popper calls, this one is given neither an origin position nor a side.
  void CreatePopperStickFoodAttack(DudodBoard& board, Model::AreaModes area, std::int32_t count, std::int32_t power,
                                   PopSiblingMode siblingMode, const std::string& effectName) override;
  // A buff knows its own side, so no side is passed here, while the piece attack below is told the
  // side explicitly.
  void CreateBuffAttack(DudodBoard& board, const BoardBuffPtr& buff, float delay) override;
  void CreatePieceAttack(DudodBoard& board, DudodPiece& piece, Model::PlayerSides side, float delay) override;
};

// "Stone", "Lock", ... as the placer kinds are named.
const char* PlacerKindName(BoardPlacerKind kind);

}  // namespace Vavovi::Game::Testing
