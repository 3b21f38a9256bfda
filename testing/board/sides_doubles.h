/*
 * Lets a board test run without real sides, piece factories or a view: the code under test calls
 * three interfaces, and the doubles behind them turn the calls into text in a CallLog. The log is
 * held by shared pointer, so several doubles given the same one produce a single list that shows
 * the order of calls across them. Some answers come from public fields, which a test has to set
 * before it runs the code that asks for them.
 */
#pragma once
// Doubles of the board's seams to the two sides (no pets, no buffs), the
// popper and placer factories and the board view's effects. Each records its
// calls in order as "Name(args)" and does nothing else.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_effects.h"
#include "game/board/board_sides.h"

namespace Vavovi::Game::Testing {

// A plain list of call texts, oldest first. Entries are std::string and own their text, so they
// stay readable after the pieces or names they mention are gone. Comparisons depend on the exact
// text, so a change in how a double formats an argument also changes what its entries must be
// compared with.
struct CallLog {
  std::vector<std::string> Calls;
  std::size_t Count(const std::string& prefix) const;
  // Empties the list for every double that shares this log, not just for the one it was reached
  // through.
  void Clear() { Calls.clear(); }
};

// The answer fields are plain members with no link to the calls, so one value serves both player
// sides and all abilities until the test changes it.
class FakeSides final : public IBoardSides {
public:
  // The default argument is evaluated anew for each construction, so two doubles built without a
  // log get separate logs and their relative order is lost. Pass the same pointer to both to keep
  // it.
  explicit FakeSides(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  // Answers of FillExtraPets and FindBuffPosition.
  bool ExtraPetsFilled = true;
  // None is the starting answer; a test that needs a found position assigns one first.
  OriginPositionTypes BuffPosition = OriginPositionTypes::None;
  OriginPositionTypes PetPosition = OriginPositionTypes::None;

  // The piece is a reference and must exist, while except is a pointer and may be null, so code
  // that turns the arguments into text has to check it first.
  bool AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                           DudodPiece* except, float duration) override;
  void AniFillEnergyAll(Model::PlayerSides side, Engine::Vector3 position, std::int32_t count,
                        float duration) override;
  bool AniFillEnergyBall(Model::PlayerSides side, OriginPositionTypes from, std::int32_t count,
                         float duration) override;
  bool FillExtraPets(Model::PlayerSides side, std::int32_t count) override;
  void CreateShield(Model::PlayerSides side, OriginPositionTypes from, std::int32_t hp, bool addMode) override;
  OriginPositionTypes FindBuffPosition(Model::PlayerSides side, Model::AttackAbilities ability,
                                       bool highlight) override;
  OriginPositionTypes FindPetPosition(Model::PlayerSides side, Model::AttackAbilities ability) override;
  void HandleReduceBuffHp(Model::AttackAbilities ability) override;
  void HandleReduceBuffHpOfPet(Model::PlayerSides side, const Model::PlayerPetItem& petItem) override;
};

// Has two records: the text in the log and the condition objects in Conditions. CallLog::Clear
// empties only the text, so after a clear the conditions of earlier calls are still there and the
// two no longer start at the same call.
class FakePieceActions final : public IBoardPieceActions {
public:
  explicit FakePieceActions(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  // The conditions of the condition poppers, in call order.
  std::vector<PieceCondition> Conditions;

  // The board arrives as an argument of the call, so the double has no board member that would
  // have to be set up or reset.
  void CreatePopperPosition(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Int2 cell,
                            std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                            const std::string& effectKey) override;
  void CreatePopper(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side, Model::AreaModes areaMode,
                    PieceCondition condition, std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                    bool doCollect, bool skipDefend, const std::string& effectKey) override;
  void CreatePopperTimer(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                         float seconds) override;
  void CreatePopperFoodFloat(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                             Model::AreaModes areaMode, std::int32_t count, const std::string& effectKey) override;
  void CreateBuffHeal(DudodBoard& board, Model::PlayerSides side, std::int32_t value, std::int32_t power, bool flag1,
                      bool flag2, float delay) override;
  void CreatePlacerRainbow(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                           Model::AreaModes areaMode, std::int32_t count, const std::string& typeIdHint) override;
  void CreatePlacerDish(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                        Model::AreaModes areaMode, Infos::DishTypes dishType, const std::string& typeIdHint) override;
  void CreatePlacerGarbage(DudodBoard& board, OriginPositionTypes from, Model::PlayerSides side,
                           Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                           Model::PieceFindOptions option, std::int32_t stack, float delay) override;
  void CreateLightSourcePlacer(DudodBoard& board, Engine::Vector3 originLocal, Int2 cell, Model::PlayerSides side,
                               std::int32_t count) override;
};

// Apart from the two getters that return a position, the methods return nothing, so this double
// can steer the code under test only through those positions.
class FakeEffects final : public IBoardEffects {
public:
  explicit FakeEffects(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  // The answer of GetStickOrigin, changeable at any time. Its negative x and y make it easy to
  // tell from a default position of zeros.
  Engine::Vector3 StickOrigin{-1, -1, 0};

  void PlaySound(std::string_view name) override;
  void PlaySound_Compo() override;
  // The piece is a pointer here and may be null, unlike the references taken by the piece effects
  // further down.
  void DoControllerAction(std::string_view eventKey, DudodPiece* piece) override;
  void DoControllerEvent(std::string_view eventName) override;
  void UpdateScore() override;
  void CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) override;
  void CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) override;
  void CreateTargetPopScore(Engine::Vector3 position, std::int32_t value) override;
  void CreatePopScoreAt(Engine::Vector3 position, std::int32_t value) override;
  Engine::Vector3 GetPiecePositionCenter(std::int32_t u, std::int32_t v) override;
  // Answers straight from the field and adds nothing to the log, so a test can't count these calls
  // or see where they fall among the others.
  Engine::Vector3 GetStickOrigin() override { return StickOrigin; }
  void ShowCombo(std::int32_t combo) override;
  void HideCombo() override;
  void ShowDarkScreen(float alpha, float duration) override;
  void HideDarkScreen(float duration) override;
  void ShowStickReadyToPop(std::int32_t count) override;
  void ShowPopping() override;
  void UpdateBasicUI(bool animate) override;
  void CheckShowTouchHint(bool force) override;
  void StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) override;
  void MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) override;
  void MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t bgIndex) override;
  void StopShakeEffect(DudodPiece& piece) override;
  void GravityPop(DudodPiece& piece) override;
  void PlayDishTips(DudodPiece& piece) override;
  void StartRainbowReady(DudodPiece& piece) override;
  void IndicateRainbow(DudodPiece& piece, bool indicating) override;
};

}  // namespace Vavovi::Game::Testing
