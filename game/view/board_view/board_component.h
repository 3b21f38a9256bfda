#pragma once
// The board view: the scene component on the board object of the battle
// scene, and the one seam between the board model and what is drawn. It
// makes the board model when it is built, starts the game when it starts,
// drives the model once a frame, turns cells and anchors into positions,
// draws the aiming, hint and highlight marks, and hands a finished game to
// the win or lose window. docs/battle-view.md, "Board view", has its rules.
//
// Ownership: the component owns its board model and every mark it makes.
// The model reaches the component only through a link that the component
// cuts when it ends, so nothing the model still calls (a queued action, a
// tween callback) reaches a destroyed view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "game/board/board_views.h"
#include "game/board/dudod_board.h"
#include "game/skills/skill_kind_view.h"
#include "game/view/board_view/board_view_parts.h"
#include "game/view/stick/stick_board_view.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class StickHintCollection;
class IStickHintHost;
class PieceMoveHintCollection;
class StickComponent;
class IndicatorComponent;
class IEffectBoardView;
class EffectTypeComponent;
class RowLogicEffects;
class BoardSkillView;
struct BattleHosts;
class StickDefendComponent;
class BoardViewEffects;

enum class TargetShowModes : std::int32_t { None = 0, InOrBesideMyArea = 1, All = 2 };

// The stick-touch marks by cell, in the order they were made.
using StickTouchMarks = std::vector<std::pair<Int2, Engine::Ref<Engine::SceneObject>>>;

// The templates the board view clones for its marks (filled from the
// scene's effect template table).
struct BoardViewTemplates {
  Engine::Ref<Engine::SceneObject> PieceObjectType;
  Engine::Ref<Engine::SceneObject> StickTouchEffectType;
  Engine::Ref<Engine::SceneObject> SkillAimEffectType;
  Engine::Ref<Engine::SceneObject> PieceBorderType;
  Engine::Ref<Engine::SceneObject> TargetHighLightType;
};

class BoardComponent final : public Engine::ComponentBase<BoardComponent, Vessa::Rez::RezBehaviour>,
                             public ISkillKindView,
                             public IStickBoardViewSource {
public:
  static constexpr float PieceOffsetX = 0.5f;
  static constexpr float PieceOffsetY = -0.5f;
  static constexpr std::string_view kTypeName = "BoardComponent";

  BoardComponent();
  // A clone is a board view of its own, with a new board model: it starts
  // from a fresh component given the declared fields and CopyRunState's.
  BoardComponent(const BoardComponent&) = delete;
  ~BoardComponent() override;

  std::string_view TypeName() const override { return kTypeName; }

  // --- scene settings ---------------------------------------------------------
  std::string CurrentLevelKey;
  BoardViewTemplates EffectTypes;
  // The scene's effect template table (an EffectTypeComponent); when set,
  // the start fills EffectTypes from it where they are unset.
  Engine::Ref<Engine::SceneObject> EffectTypeTable;
  // Templates of the floating numbers.
  Engine::Ref<Engine::SceneObject> PopScoreType, AdditionalPopScoreType, TargetPopScoreType, ReduceHpPopScoreType;
  Engine::Ref<Engine::SceneObject> PieceSpace, BorderSpace, EffectSpace, PopScoreSpace;
  Engine::Ref<Engine::SceneObject> Stick;  // the stick view's object
  // The four-way flash of a stick pop of a cell's neighbours (a
  // StickSiblingPopEffect).
  Engine::Ref<Engine::SceneObject> StickSiblingEffect;
  Engine::Ref<Engine::SceneObject> TowerPosition, StepPosition, ScoreReducePosition, MyEnergyBallPosition,
      DefenderEnergyBallPosition, BoardCenterPosition, MySkillCastPosition, DefenderSkillCastPosition;
  std::vector<Engine::Ref<Engine::SceneObject>> MySkillPositions, DefenderSkillPositions;
  Engine::Ref<Engine::SceneObject> DebugInfoText, MyInfoText, OpponentInfoText;
  // The score and star bar (a GoalProgressBar) and the player's challenger
  // bar (a ChallengerProgressBar); a scene may lack either.
  Engine::Ref<Engine::SceneObject> GoalBar, MyBar;
  float CellWidth = 1, CellHeight = 1, OffsetX = 0, OffsetY = 0;
  std::int32_t BoardSizeU = 8, BoardSizeV = 8, BoardSizeVAll = 8;
  float LayerUpZ = -6, LayerMainZ = -3, LayerDownZ = 3, LayerDirectionZ = 4, LayerAreaZ = 4;
  std::int32_t StickInitialV = 7;

  // --- the other components and the application -------------------------------
  std::weak_ptr<IBoardIndicator> Indicator;
  // The scene's head-up display while it lives and is not going, when the
  // indicator is the real one; the hosts reach the display through it.
  IndicatorComponent* LiveHud() const;
  std::weak_ptr<IBoardStickView> StickView;
  std::weak_ptr<IBoardPetListView> MyPetList, DefenderPetList;
  std::weak_ptr<IBoardBuffListView> MyBuffList, DefenderBuffList;
  std::weak_ptr<IBoardGoalPanel> LevelGoalPopPiece, LevelGoalTower, LevelGoalBoss, LevelGoalFreeBattle;
  std::weak_ptr<IBoardViewApplication> Application;
  // The stick hints of the battle; without them the hint checks show none.
  std::shared_ptr<StickHintCollection> StickHints;
  // A new collection of stick hints for a game that starts or restarts on
  // the board's playing level (none without one).
  void RenewStickHints();
  // The move hints of the battle (single-cell moves that would match).
  std::shared_ptr<PieceMoveHintCollection> MoveHints;

  // --- models -------------------------------------------------------------------
  const std::shared_ptr<DudodBoard>& BoardMain() const { return boardMain_; }
  // The stick view: the component on the Stick object, else the first child
  // that has one; null without a stick.
  StickComponent* StickComponentMain() const;
  std::shared_ptr<DudodStick> StickMain() const;
  std::shared_ptr<DudodPetList> MyPetListMain() const;
  std::shared_ptr<DudodPetList> DefenderPetListMain() const;
  std::shared_ptr<DudodBuffList> MyBuffListMain() const;
  std::shared_ptr<DudodBuffList> DefenderBuffListMain() const;
  // The defender's stick, installed with the battle's hosts; null before.
  StickDefendComponent* StickDefend() const;

  // --- goals and the end of a game ------------------------------------------------
  std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo& level);
  std::shared_ptr<ILevelGoal> SetupLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>& condition);
  // The screens before the battle.
  void SetupAssessment();
  void SetupBattleStart();
  void SetupDefenseSetup();
  void HideGoalRewardPreview();
  // The skill tips window.
  void ShowMyPetSkillPanel(DudodPet& gamePet);
  void ShowDefenderSkillPanel(DudodPet& gamePet);
  void CloseSkillTipsWindow();
  bool IsSkillPanelOpened() const;
  void UpdateSkillWindow(bool skillEnabled);
  // The undo button of the scene.
  void GuiPerformUndo();
  void HandleWinFinal();
  void HandleLoseFinal();
  // The name plates: "ClientText.PlayerTitle" with the side's name and level.
  void ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level);
  void HideInfoText(Model::PlayerSides side);
  void ShowDebugLevelText(const std::string& key);
  // The wind effects of the level's rows, from the effect table's row
  // template; made again on each call, and gone with the view.
  void CreateRowLogicEffects();
  void DestroyRowLogicEffects();
  Engine::SceneObject* RowLogicEffect(std::int32_t row) const;

  // --- head-up display, scores and effects -------------------------------------
  void HideMyBar();
  void HideGoalBar();
  // Shows the goal bar growing from nothing to its size over 0.5 s.
  void ShowGoalBar();
  // Hides the pop-piece and tower panels; the boss and free-battle ones stay.
  void HideLevelGoal();
  // The goal bar's rates, score text and stars from the board's scores.
  void UpdateScore();
  // Floating numbers at the centre of a cell or at a world position.
  void CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value);
  void CreatePopScore(Engine::Vector3 worldPosition, std::int32_t value);
  void CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value);
  void CreateAdditionalPopScore(Engine::Vector3 worldPosition, std::int32_t value);
  void CreateTargetPopScore(std::int32_t u, std::int32_t v, std::int32_t value);
  void CreateTargetPopScore(Engine::Vector3 worldPosition, std::int32_t value);
  void PopScoreAtOriginPosition(OriginPositionTypes type, Model::PlayerSides side, std::int32_t value);
  // The flash under a blasting cell; with `shake` the cell's Main and Down
  // pieces that a blast can pop shake.
  void MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake);
  // The same flash for a cell of a closed area after `delay`; `action` runs
  // with the cell when it has appeared, also where no flash can be drawn.
  void CreateCloseAreaIndicate(std::int32_t u, std::int32_t v, float delay, std::function<void(Int2)> action);
  void CreateAttackAreaEffect(std::int32_t u, std::int32_t v);
  void CreateDefendAreaEffect(std::int32_t u, std::int32_t v);
  void StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name);
  void MakeHitEffectUV(std::int32_t u, std::int32_t v, std::int32_t amount);
  void MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t amount);
  // "Game_Pop1" to "Game_Pop20" by the step's combo.
  void PlaySound_Compo();
  // Why the start refused the battle (the board's seams left unset), empty
  // when it started.
  const std::string& StartError() const { return startError_; }

  // --- positions ----------------------------------------------------------------
  Engine::Vector3 GetMousePosition(bool global) const;
  Int2 GetMouseUVPosition() const;
  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) const;
  Engine::Vector3 GetSkillIndicatorPosition(Model::PlayerSides side, std::int32_t index, bool global) const;
  Engine::Vector3 GetBuffPosition(Model::PlayerSides side, std::int32_t index, bool global) const;
  Engine::Vector3 GetPiecePositionCenter(std::int32_t u, std::int32_t v, bool global) const;
  Engine::Vector3 GetPiecePosition(std::int32_t u, std::int32_t v, bool global) const;
  std::shared_ptr<DudodPiece> CreatePiece();
  // A floating minus number at the centre of the cell (nothing for 0).
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t value);
  // The same number floating at a world position (a buff's).
  void CreateReduceHpPop(Engine::Vector3 worldPosition, std::int32_t value);
  void SetPiecePosition(DudodPiece& piece, Engine::Vector3 position, bool global);

  // --- aiming, hints and highlights ------------------------------------------------
  void CheckShowStickHint(bool calc);
  void CheckShowTouchHint(bool calc);
  void ShowClickToMoveDown();
  // The sibling flash at the cell's drawn centre, in front of the pieces.
  void ShowStickSiblingPopEffect(std::int32_t u, std::int32_t v);
  void ShowStickTouchAiming();
  void ShowStickTouchAiming(std::int32_t u, std::int32_t v, float offsetX, float offsetY);
  void ClearStickTouchAiming();
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, Engine::SceneObject* effect, bool highLightMyArea, float offsetX,
                       float offsetY);
  void ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool highLightMyArea, float offsetX,
                       float offsetY) override;
  void ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t sortingOrder,
                       bool highLightMyArea, float offsetX, float offsetY) override;
  void ClearSkillAiming() override;
  void HideUnaimedFoodsAndObstacles() override;
  std::int32_t UndoStickActions() override;
  bool UnsafeMatchPop() override;
  void UpdateMyBorder();
  void ClearMyBorderDisplay();
  void SetMyBorderFlashing(bool flashing);
  void ShowTargetHighLight(TargetFindModes mode, TargetShowModes showMode, bool flashing);
  void ClearTargetHighLight();
  void SetTargetHighLightFlashing(bool flashing);
  void ShowTargetHints(float delay);

  // What the marks are, for the scene's tests and tools.
  const StickTouchMarks& StickTouchAimings() const { return stickTouchAimings_; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& SkillAimings() const { return skillAimings_; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& MyBorders() const { return myBorders_; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& TargetHighLights() const { return targetHighLights_; }

  // The time scale every battle reads, at "GameSystem.TimeScale".
  static constexpr const char* TimeScalePath = "GameSystem.TimeScale";
  static void SetTimeScale(float scale);
  // Makes sure the engine follows "GameSystem.TimeScale" of the global tree:
  // subscribed once per tree, kept for the whole process, reaching the world
  // that is current when it fires (none: nothing).
  static void EnsureTimeScaleForwarder();

  // The board view as the effects and the stick see it. Both answer
  // nothing once the component has ended.
  IEffectBoardView& EffectBoardView();
  IStickBoardView* StickBoardView() override;
  // What the skills are handed as their SkillView (BoardSkillView); cut
  // when the component ends, so a skill may keep it longer.
  std::shared_ptr<ISkillBoardView> SkillBoardView() const;
  // The effect template table, or null.
  EffectTypeComponent* EffectTypeTableComponent() const;

  static const Engine::FieldTable& Fields();
  // The other components and the application a clone shares with its
  // template.
  void CopyRunState(const BoardComponent& o);
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

  // What the board model holds as its view (the model's link to this
  // component, cut when the component ends).
  class Link;

protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

private:
  void HideStickHintsAndReplaySpeed();
  void MakeBoard();
  void BindUndoButton();
  // Hands the stick's model, step host and replay host to the board.
  void InstallStick();
  void FillTemplatesFromTable();
  Engine::SceneObject& Self() const { return GetSceneObject(); }
  Engine::Vector3 PositionOf(const Engine::Ref<Engine::SceneObject>& anchor, bool global) const;
  Engine::SceneObject* NewMark(const Engine::Ref<Engine::SceneObject>& type, std::int32_t sortingOrder);
  static void RemoveMark(Engine::SceneObject* mark);
  template <class F>
  void ForEachDimmable(F&& action);

  std::shared_ptr<Link> link_;
  std::shared_ptr<BoardSkillView> skillView_;
  std::shared_ptr<DudodBoard> boardMain_;
  std::shared_ptr<BattleHosts> battleHosts_;
  // The scene's parts this view made for itself from its description (the
  // goal panels); the weak fields above point at them.
  std::vector<std::shared_ptr<IBoardGoalPanel>> ownGoalPanels_;
  StickTouchMarks stickTouchAimings_;
  std::vector<Engine::Ref<Engine::SceneObject>> skillAimings_, myBorders_, targetHighLights_;
  std::shared_ptr<RowLogicEffects> rowEffects_;
  // The effect seams this view put on its board; cleared from the board
  // when the view goes.
  std::shared_ptr<BoardViewEffects> effects_;
  // What the stick hints read and show through; outlives every collection.
  std::shared_ptr<IStickHintHost> stickHintHost_;
  std::string startError_;
};

}  // namespace Vavovi::Game
