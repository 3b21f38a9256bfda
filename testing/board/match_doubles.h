/*
 * Puts a board's surroundings under a test's control: views and start host write down what they
 * are told, while setup and goal answer from plain fields. MatchBoardView hands its one log to
 * each piece view it creates, so the calls of different pieces stand in a single sequence.
 * StartHostRecorder keeps a separate list, so the order between its calls and the view calls can't
 * be read from the two. SetRows and GetRows fill and read the board's layers, and need rule tables
 * that know the keys in use.
 */
#pragma once
// Headless views for the fills, hints and shuffler tests: each piece view
// is the board doubles' FakePieceView with the fake moves, squeezes and
// hint effects recorded in the same log; a compact text form of a layer
// (one character per cell, rows from the top); and the rule document of the
// board sample with the kinds these tests add (bottoms, spawn points,
// holders, pieces leaving at the bottom).
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_start.h"
#include "game/board/dudod_board.h"
#include "game/board/setups/dudod_game_setup.h"
#include "testing/board/board_doubles.h"

namespace Vavovi::Game::Testing {

// Passes each call to inner_ except the two FakeMove overloads, ScaleSqueeze and HintEffect, which
// it logs itself. FakePushForce is not one of these and goes to inner_ too. Position and other
// view state therefore live in inner_ alone, and a new forwarder should keep no copy here.
class MatchPieceView final : public IPieceView {
public:
  // The order of the members matters: log_ is declared first, so it copies the pointer before
  // inner_ takes it by move. With the two fields swapped, log_ would copy an emptied pointer and
  // the first FakeMove would dereference null.
  explicit MatchPieceView(std::shared_ptr<ViewLog> log) : log_(log), inner_(std::move(log)) {}
  // Gives tests the state that the forwarded calls leave behind; the reference is valid as long as
  // this view.
  FakePieceView& Inner() { return inner_; }

  bool IsAlive() const override { return inner_.IsAlive(); }
  void InitializePiece(DudodPiece& piece) override { inner_.InitializePiece(piece); }
  void Destroy() override { inner_.Destroy(); }
  void UpdateHp(std::int32_t hp, bool show) override { inner_.UpdateHp(hp, show); }
  void HitEffect() override { inner_.HitEffect(); }
  void ScaleUpDownEffect(float s, float d, std::int32_t l, float de) override { inner_.ScaleUpDownEffect(s, d, l, de); }
  void MakePowerPiece() override { inner_.MakePowerPiece(); }
  void MakeRainbowPiece() override { inner_.MakeRainbowPiece(); }
  void MakeCompondDish_Hori() override { inner_.MakeCompondDish_Hori(); }
  void MakeCompondDish_Vert() override { inner_.MakeCompondDish_Vert(); }
  void MakeCompondDish_Cross() override { inner_.MakeCompondDish_Cross(); }
  void MakeCompondDish_Around() override { inner_.MakeCompondDish_Around(); }
  void UnmakeCompondDishPiece() override { inner_.UnmakeCompondDishPiece(); }
  void UpdateWrap(Infos::PieceWrapType w, Infos::PieceWrapType p, bool e) override { inner_.UpdateWrap(w, p, e); }
  void SetSmall(bool small) override { inner_.SetSmall(small); }
  void SetFloating(float o, float d) override { inner_.SetFloating(o, d); }
  void StopFloatingEffect() override { inner_.StopFloatingEffect(); }
  void StartEffectActor(std::string_view name) override { inner_.StartEffectActor(name); }
  void AddFloatingParticle() override { inner_.AddFloatingParticle(); }
  void ScaleToZero(float d) override { inner_.ScaleToZero(d); }
  void ScaleEnterEffect(float d, float s) override { inner_.ScaleEnterEffect(d, s); }
  void FakePushForce(float x, float y, float d) override { inner_.FakePushForce(x, y, d); }
  void ShowFocus() override { inner_.ShowFocus(); }
  void HideFocus() override { inner_.HideFocus(); }
  void DoPop(DudodBoard& board, bool destroy) override { inner_.DoPop(board, destroy); }
  void SetParent(Engine::SceneObject* parent) override { inner_.SetParent(parent); }
  Engine::Vector3 GetLocalPosition() const override { return inner_.GetLocalPosition(); }
  void SetLocalPosition(Engine::Vector3 p) override { inner_.SetLocalPosition(p); }
  Engine::Vector3 GetWorldPosition() const override { return inner_.GetWorldPosition(); }
  void SetWorldPosition(Engine::Vector3 p) override { inner_.SetWorldPosition(p); }
  void SetUnitScale() override { inner_.SetUnitScale(); }
  void KillTweens() override { inner_.KillTweens(); }
  void MoveLocal(Engine::Vector3 t, float d, Engine::Ease e, float de, std::function<void()> done) override {
    inner_.MoveLocal(t, d, e, de, std::move(done));
  }
  void MoveLocalX(float x, float d, Engine::Ease e, float de, std::function<void()> done) override {
    inner_.MoveLocalX(x, d, e, de, std::move(done));
  }
  void MoveLocalY(float y, float d, Engine::Ease e, float de) override { inner_.MoveLocalY(y, d, e, de); }

  void FakeMove(float offsetX, float offsetY, float duration, Engine::Ease ease) override;
  void FakeMove(DudodBoard& board, std::int32_t u, std::int32_t v, float duration, Engine::Ease ease) override;
  void ScaleSqueeze() override;
  void HintEffect(Infos::DirectionType direction, bool focus) override;

  // The cell of the last FakeMove from a cell.
  std::optional<Int2> FakeMovedFrom;

private:
  // The same object inner_ received, so forwarded and own entries share one list.
  std::shared_ptr<ViewLog> log_;
  FakePieceView inner_;
};

// Answers without a scene: the piece space is null, the geometry is default-constructed and hp
// pops are dropped. Code run over this view must not dereference PieceSpace().
class MatchBoardView final : public IBoardView {
public:
  // The default argument is evaluated on each construction, so two boards built without a log
  // record separately. Pass the same pointer to both to get one common sequence.
  explicit MatchBoardView(std::shared_ptr<ViewLog> log = std::make_shared<ViewLog>()) : Log(std::move(log)) {}
  // CreatePiece copies this pointer into each view. Assigning another log later affects only the
  // pieces made afterwards.
  std::shared_ptr<ViewLog> Log;
  // Grows by one with each CreatePiece and is not trimmed when pieces are destroyed, so its size
  // counts the pieces created, not those on the board.
  std::vector<std::shared_ptr<MatchPieceView>> Views;

  std::shared_ptr<DudodPiece> CreatePiece() override;
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return {}; }
  static MatchPieceView& ViewOf(const DudodPiece& piece);
};

// A setup with plain fields.
class TestGameSetup final : public GameSetups::DudodGameSetup {
public:
  // Null until the test assigns a level, and PlayingLevel() passes that null on.
  std::shared_ptr<Infos::LevelInfo> Level;
  std::int32_t Steps = 20;
  std::int32_t Shield = 2;
  bool ShieldEnabled = true;
  std::int32_t FixedSeed = 777;
  std::int32_t Scene = 0;
  // Null by default, which Replay() returns as it is; set it to give the setup a replay record.
  std::shared_ptr<Model::ReplayInfo> ReplayRecord;
  bool ShowNames = false;
  // How often Seed() was read.
  mutable std::int32_t SeedReads = 0;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return Steps; }
  std::int32_t StepShield() const override { return Shield; }
  bool StepShieldEnabled() const override { return ShieldEnabled; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  // The two sides get different names, levels (7 and 9) and professions, so a call made with the
  // wrong side shows up in a recorded line such as ShowInfoText(My,Me,7).
  std::string GetDisplayName(Model::PlayerSides side) const override {
    return side == Model::PlayerSides::MySide ? "Me" : "Them";
  }
  std::int32_t GetCharacterLevel(Model::PlayerSides side) const override {
    return side == Model::PlayerSides::MySide ? 7 : 9;
  }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides side) const override {
    return side == Model::PlayerSides::MySide ? Model::CardProfession::Cooking : Model::CardProfession::Warrior;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  // Counts inside a const getter, which is why SeedReads is mutable. The value is the same on each
  // read, so the count is the only trace of a repeated read.
  std::int32_t Seed() const override {
    ++SeedReads;
    return FixedSeed;
  }
  std::int32_t SceneId() const override { return Scene; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return ReplayRecord; }
  // ShowNames affects MySide only; the other side stays hidden even when it is true.
  bool ShowDisplayName(Model::PlayerSides side) const override {
    return ShowNames && side == Model::PlayerSides::MySide;
  }
};

// A level goal whose target type is one key.
class TypeGoal final : public ILevelGoal {
public:
  // The type is compared as a whole and is case-sensitive. IsTargetPieceType ignores its flag, so
  // both checks agree for the same key.
  explicit TypeGoal(std::string type) : Type(std::move(type)) {}
  std::string Type;
  bool IsTargetPiece(const DudodPiece& piece) const override { return piece.TypeId() == Type; }
  bool IsTargetPieceType(std::string_view typeId, bool) const override { return typeId == Type; }
  // Stays at 1 however many targets are removed, so this goal never reports itself as finished
  // through the count.
  std::int32_t RestTargetCount() const override { return 1; }
};

// Records every call of the game start in order ("Name(args)").
class StartHostRecorder final : public IBoardStartHost {
public:
  std::vector<std::string> Calls;
  // Whole keys, one list per side; both start empty, so no food is a favourite until a test adds
  // it.
  std::vector<std::string> MyFavourites;
  std::vector<std::string> DefenderFavourites;
  bool SkillPanelOpen = false;
  // Returned by both SetupLevelGoal and ChangeLevelGoal. To see a change of goal, a test has to
  // assign another object between the two calls.
  std::shared_ptr<ILevelGoal> Goal;
  std::int32_t TowerCount = 0;

  std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo&) override;
  // What the last goal change handed over, when it was a boss goal.
  std::vector<std::string> BossPieces;
  // -1 means that no boss condition has arrived yet, which keeps this case apart from a boss goal
  // with a count of 0.
  std::int32_t BossCount = -1;
  std::shared_ptr<ILevelGoal> ChangeLevelGoal(const Infos::LevelWinCondition& condition, float previewSeconds) override;
  void HideGoalAndPlayerBars() override { Calls.push_back("HideGoalAndPlayerBars"); }
  void UpdateSkillEnergy(Model::PlayerSides side) override;
  void SetupPetList(Model::PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) override;
  // Queries are answered without an entry in Calls: the pet items here, AnyFavFoodMode,
  // ContainsFavorateFood and IsSkillPanelOpened. Expected call lists must leave them out.
  PetItems GetPetItems(Model::PlayerSides) override { return {}; }
  PetItems GetBuffPetItems(Model::PlayerSides) override { return {}; }
  // Logs the name without side or value, and AnyFavFoodMode below still answers false afterwards.
  void SetAnyFavFoodMode(Model::PlayerSides, bool) override { Calls.push_back("SetAnyFavFoodMode"); }
  bool AnyFavFoodMode(Model::PlayerSides) override { return false; }
  void UpdateBasicUI(bool) override { Calls.push_back("UpdateBasicUI"); }
  void SetupEmptyStick() override { Calls.push_back("SetupEmptyStick"); }
  void HideStickIndicators() override { Calls.push_back("HideStickIndicators"); }
  void UpdateBackground(std::int32_t index, Infos::SceneColorMode) override;
  // The flag is dropped, as in UpdateBasicUI, so opening and closing give the same entry.
  void SetAutoFillClosed(bool) override { Calls.push_back("SetAutoFillClosed"); }
  void CreateRowLogicEffects() override { Calls.push_back("CreateRowLogicEffects"); }
  void DestroyRowLogicEffects() override { Calls.push_back("DestroyRowLogicEffects"); }
  void ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level) override;
  void HideInfoText(Model::PlayerSides side) override;
  void CheckShowStickHint(bool force) override;
  void ShowDebugLevelKey(const std::string& key) override { Calls.push_back("ShowDebugLevelKey(" + key + ")"); }
  void UpdateProfession(std::int32_t index, Model::CardProfession profession) override;
  // Returns TowerCount as the number placed but puts nothing on the board; a test that needs tower
  // pieces sets them itself.
  std::int32_t PlaceTowersAndUpgrade(DudodBoard&, bool hasDefenseTowers) override;
  void AfterFill(DudodBoard&) override { Calls.push_back("AfterFill"); }
  void ControllerEvent(const std::string& key) override { Calls.push_back("ControllerEvent(" + key + ")"); }
  bool ContainsFavorateFood(Model::PlayerSides side, const std::string& key) override;
  bool IsSkillPanelOpened() override { return SkillPanelOpen; }
  void ClearForReset() override { Calls.push_back("ClearForReset"); }
  void SceneEntered() override { Calls.push_back("SceneEntered"); }
};

// One character per cell: '.' empty; the others name keys (MatchLegend).
const std::map<char, std::string>& MatchLegend();
// Sets the rows on the layer of each key, without tween; rows from the top.
void SetRows(DudodBoard& board, const std::vector<std::string>& rows);
// The layer as rows; '?' for a key the legend does not name.
std::vector<std::string> GetRows(const BoardLayer& layer);

// The board sample's rule document with the kinds these tests add.
std::string MatchRuleDocument(const char* samplePath);
// Takes the path of the sample file, not its text. The fixture calls it before it creates its
// board.
void LoadMatchRules(const char* samplePath);

}  // namespace Vavovi::Game::Testing
