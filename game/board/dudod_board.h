#pragma once
// The model of one game on the board: the five layers, the seeded random
// source of all board logic, the piece-creation operations and the cell
// queries that combine the layers. The turn machine, steps, pops and the
// rest of the game are added on top of this class by the later parts of
// the board.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/board_interactions.h"
#include "game/board/board_area_seams.h"
#include "game/board/attackable_tile_list.h"
#include "game/board/board_buffs.h"
#include "game/board/board_ai.h"
#include "game/board/direction_group.h"
#include "game/board/board_layer.h"
#include "game/board/board_match_wave.h"
#include "game/board/board_matching.h"
#include "game/board/board_start.h"
#include "game/board/board_states.h"
#include "game/board/board_turn_host.h"
#include "game/board/origin_position_types.h"
#include "game/board/pop_modes.h"
#include "game/board/board_records.h"
#include "game/board/board_views.h"
#include "game/board/cell_fact_home.h"
#include "model/battle/battle_enums.h"
#include "model/pets/board_enums.h"
#include "model/pets/level_stats.h"

namespace Vavovi::Infos {
struct LevelInfo;
struct LevelWinCondition;
struct GameConfigInfo;
}
namespace Vavovi::Model {
struct BattleBriefInfo;
struct ReplayInfo;
enum class MagicItemTypes : std::int32_t;
}
namespace Vavovi::Functions {
struct UVPosition;
}

namespace Vavovi::Game {

class DudodStick;
class GameRecorder;
class GameReplayer;
class IReplayHost;
class IBoardDefenseHost;
class IBoardEffects;
class IBoardPieceActions;
class IBoardSides;
class IBoardResultHost;
class IStickStepHost;
class IStickTouchHost;
enum class StickTouchState : std::int32_t;

enum class GameResults : std::int32_t { None = 0, LevelClear = 1, Win = 2, Lose = 3, GiveUp = 4 };

enum class TargetFindModes : std::int32_t { All = 0, BlockPiece = 1, StickThrough = 2 };

// The facts of one board cell that the board's queries keep (see the cell
// queries of DudodBoard).
struct BoardCellFacts {
  enum : std::uint32_t {
    Contains = 1u << 0,
    Locked = 1u << 1,
    Block = 1u << 2,
    Invincible = 1u << 3,
    Target = 1u << 4,  // as without a goal
    Landscape = 1u << 5,
    Obstacle = 1u << 6,
    BesideObstacle = 1u << 7,
    AnyObstacle = 1u << 8,
    Boss = 1u << 9,  // before the boss's operating flag
    Food = 1u << 10,
    EmptyOrSimpleFood = 1u << 11,
    // A piece of the cell answers blocking through its behaviour: the
    // blocking answers are asked live.
    Dynamic = 1u << 12,
  };
  std::uint32_t Bits = 0;
  std::int32_t Stack = 0;
  // Valid while the facts are fresh: any change of the cell ages them.
  const DudodPiece* Main = nullptr;
  const std::string* AreaKey = nullptr;
  // Cleared by every write the facts are computed from (cell_fact_home.h).
  bool Fresh = false;
  bool Has(std::uint32_t bit) const { return (Bits & bit) != 0; }
};

class DudodBoard {
public:
  static constexpr std::int32_t BoardSizeU = 8;
  static constexpr std::int32_t BoardSizeV = 8;
  static constexpr std::int32_t BoardSizeVAll = 8;
  static constexpr float MoveDownDuration = 0.5f;

  // A null view: ArgumentNullException. Creates no layers.
  explicit DudodBoard(std::shared_ptr<IBoardView> boardComponent);
  DudodBoard(const DudodBoard&) = delete;
  DudodBoard& operator=(const DudodBoard&) = delete;

  std::int32_t Seed = 0;
  std::int32_t InitialTowerCount = 0;
  Infos::BoardFillOption FillOption = Infos::BoardFillOption::PushDown;
  std::int32_t StickInitialV = 7;
  std::shared_ptr<ILevelGoal> LevelGoal;
  bool IsDebugging = false;
  std::int32_t LastRandomValue = 0;
  PiecePtr LastPlacedPiece;
  DudodBoardConfig Config;

  // Popper and placer queues.
  // A null action: ArgumentNullException "popper" / "placer". An action
  // already in the queue is ignored; otherwise it is appended and, with
  // autoStart, started inside the call.
  void AddPopper(std::shared_ptr<PieceActions::PieceActionItem> popper, bool autoStart);
  void AddPlacer(std::shared_ptr<PieceActions::PieceActionItem> placer, bool autoStart);
  // One pass, as the frame update runs it: from the newest action to the
  // oldest, start it if it has not started, tick it, drop it when finished.
  // Actions appended during the pass wait for the next one; a pass started
  // from inside a pass of the same queue does nothing. The frame update
  // runs the placer pass only in Idle or UpdateDefenderSkill. Each answers
  // whether the pass dropped an action and left its queue empty (then the
  // move hints are recalculated).
  bool UpdatePoppers();
  bool UpdatePlacers();
  std::size_t PopperCount() const { return poppers_.size(); }
  std::size_t PlacerCount() const { return placers_.size(); }
  // While either queue holds an action the player cannot move and the
  // board is not idle.
  bool HasPieceActions() const { return !poppers_.empty() || !placers_.empty(); }
  // The dish cell a tutorial locks the energy-piece placers to.
  std::optional<Int2> TutorialLockedDishPosition;

  // Attack areas and towers.
  // The pops and the view these call; unset ones do nothing.
  std::shared_ptr<IBoardPieceOps> PieceOps;
  std::shared_ptr<IBoardAreaEffects> AreaEffects;
  void SetGameResult(GameResults result) { gameResult_ = result; }
  // One cell: refused without OptionCanCreateAttackArea, with
  // DisableMakeMoveArea, with a game result and on a cell the Down layer
  // marks as outside; the border is redrawn when the cell opened.
  bool CreateAttackArea(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate);
  bool CreateAttackArea(std::int32_t u, std::int32_t v, Model::SkillOpenAreaMode mode, bool mustNoDefendArea,
                        bool forceCreate);
  bool CeeateAttackAreaSibling4(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate);
  bool CeeateAttackAreaSibling8(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate);
  bool InternalCreateAttackArea(std::int32_t u, std::int32_t v, bool mustNoDefendArea, bool forceCreate);
  bool RemoveAttackArea(std::int32_t u, std::int32_t v);
  bool RemoveAttackArea(std::int32_t u, std::int32_t v, Model::SkillOpenAreaMode mode);
  bool RemoveAttackAreaSibling4(std::int32_t u, std::int32_t v);
  bool RemoveAttackAreaSibling8(std::int32_t u, std::int32_t v);
  bool InternalRemoveAttackArea(std::int32_t u, std::int32_t v);
  void RemoveAllAttackArea();
  Model::AreaModes GetAreaMode(Model::PlayerSides side, bool tryOtherSide) const;
  bool GetIsAreaClosed(std::int32_t u, std::int32_t v) const;
  void FillFoodOnEmptyArea();
  void SetAreaVisible(bool visible, bool animate);
  void SetAreaScaleRepeatedly(bool enabled);
  void HandleCrystalActivated(Infos::CrystalColor color);
  std::int32_t CountCrystal(Infos::CrystalColor color) const;
  void DestroyCrystalLock(Infos::CrystalColor color);
  // Defence towers and the defence side's fills.
  void SetupDefenseTower();
  std::int32_t UpgradeTower();
  // Draws from a generator seeded with `Seed`, never from Random().
  std::int32_t UpgradeTower(std::int32_t requestCount, std::int32_t towerStackMax);
  void UpgradePieces();
  void UpgradePiece(std::string_view key, std::int32_t maxCount);
  bool GetCanDefenseEdit(std::int32_t u, std::int32_t v) const;
  void CreateAttackAreaRow(std::int32_t v);
  // Closes full rows at the bottom, at most five; true when a cell closed.
  bool CheckCloseArea();
  void RemoveAllClosedArea();
  // The attack area's empty, unblocked cells, row by row: food placers
  // with `animate`, else random pieces of the Default library at once.
  void FillFoodOnMyArea(bool animate);
  // Food placers (1 s) on up to `count` empty, unblocked cells, picked with
  // the board's random.
  void FillFoodOnEmptyPlace(std::int32_t count);
  void FillFoods();
  bool GetIsBattleTowerMain(std::int32_t u, std::int32_t v) const;
  bool GetIsBattleTowerDown(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideBattleTower(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsInOrBesideAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetIsInOrNearAttackArea(std::int32_t u, std::int32_t v) const;
  bool GetAgainstCloseArea(std::int32_t u, std::int32_t v) const;
  // The defence edit, the deck reloads and the pet-card skill panels.
  // The pet lists, card rows, stick view and defence-edit view these call;
  // null: skipped.
  std::shared_ptr<IBoardDefenseHost> DefenseHost;
  // Only in Idle: enters the defence edit (a game that is no defence setup
  // becomes a defence landing first) and ends in DefenseSetup at once.
  void GotoDefenseSetup();
  // The side's pets reload with `Seed`, the abilities are recalculated.
  void ReloadMySkills();
  void ReloadDefenderSkills();
  void ShowMyPetSkillPanel(std::int32_t index);
  void ShowDefenderSkillPanel(std::int32_t index);
  void HideSkillPanel();
  // Callbacks handed to the view hold this weakly and do nothing once the
  // board is gone.
  std::shared_ptr<int> AreasLifeToken = std::make_shared<int>(0);
  // The chain of clones under way on this board (a clone that clones at
  // once goes on from its own cell): its nesting, the clones it has made,
  // and whether its bound was logged. The board's own, so a replay beside
  // a live game never shares it. Only the cloners read and write it.
  struct CloneChainCounters {
    std::int32_t Depth = 0;
    std::int32_t Clones = 0;
    bool Refused = false;
  };
  CloneChainCounters CloneChain;

  const std::shared_ptr<IBoardView>& BoardView() const { return boardView_; }
  GameResults GameResult() const { return gameResult_; }

  // The level being played; set when the game starts.
  const std::shared_ptr<Infos::LevelInfo>& PlayingLevel() const { return playingLevel_; }
  NullableKey PlayingLevelKey() const;
  // The first steps of the game start: the level, and the board random
  // seeded from `seed` (the setup's seed).
  void SetPlayingLevel(std::shared_ptr<Infos::LevelInfo> level) { playingLevel_ = std::move(level); }
  void InitializeRandom(std::int32_t seed);

  // Layers, in the order Main, Down, Up, Direction, Area.
  void InitializeLayer();
  BoardLayer& LayerMain() const { return *layerMain_; }
  BoardLayer& LayerDown() const { return *layerDown_; }
  BoardLayer& LayerUp() const { return *layerUp_; }
  BoardLayer& LayerDirection() const { return *layerDirection_; }
  BoardLayer& LayerArea() const { return *layerArea_; }
  bool HasLayers() const { return layerMain_ != nullptr; }
  // Null for None and any other id, and before InitializeLayer.
  BoardLayer* GetLayer(Infos::LayerId id) const;

  // The only random source of board logic. InvalidOperationException
  // before the game start seeded it.
  Vessa::Helpers::SeededRandom& Random();
  bool HasRandom() const { return rnd_.has_value(); }

  // Process-wide: whether new records carry check points and the board
  // reports them at all. Off unless a developer or a test turns it on.
  static bool RecorderExInfoEnabled();
  static void SetRecorderExInfoEnabled(bool on);

  // Piece creation; each gives null when nothing is made.
  PiecePtr CreatePiece(std::string_view key);
  // From a row already looked up: a caller making many pieces of one key
  // looks the row up once. Null and Void rows make nothing, as by key.
  PiecePtr CreatePiece(const std::shared_ptr<const Infos::PieceInfo>& info);
  PiecePtr CreatePiece(Infos::SpawnLibraryType lib, std::int32_t index);
  PiecePtr CreateRandomPiece(bool mustFood, Infos::SpawnLibraryType type, std::string_view except);
  PiecePtr CreatePieceOnMainLayerSafe(std::int32_t u, std::int32_t v, std::string_view key,
                                      std::int32_t stackCount);
  void DestroyPiece(const PiecePtr& piece);
  // Main, then Down, then Up, each column by column.
  void DoMainDownUpLayerAction(const std::function<void(DudodPiece&)>& action);

  // Cell queries over the layers. The ones every walk of the board asks
  // read the cell's facts, computed once per cell and kept while nothing
  // they are computed from has changed (cell_fact_home.h); the answers
  // that follow state the board cannot see (a behaviour's blocking, a
  // goal's target test, a boss's operating flag, the configuration's area
  // key) are read live. Debug builds check every cached answer against the
  // live computation. Before InitializeLayer every cell reads as empty.
  bool ContainsPiece(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Contains), [&] { return ContainsPieceLive(u, v); });
  }
  DudodPiece* GetUpperPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsLocked(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Locked), [&] { return layerUp_->GetIsLocked(u, v); });
  }
  bool GetIsHolding(std::int32_t u, std::int32_t v) const;
  bool GetBlockPiece(std::int32_t u, std::int32_t v) const {
    const CellFacts& f = Facts(u, v);
    if (f.Has(BoardCellFacts::Dynamic)) return GetBlockPieceLive(u, v);
    return CheckedFact(f.Has(BoardCellFacts::Block), [&] { return GetBlockPieceLive(u, v); });
  }
  bool GetIsInvincible(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Invincible), [&] { return GetIsInvincibleLive(u, v); });
  }
  bool GetIsTargetPiece(const DudodPiece* piece) const {
    if (!piece || !piece->InfoPtr() || !piece->CanPop()) return false;
    if (GetIsInvincible(piece->U(), piece->V())) return false;
    if (LevelGoal) return LevelGoal->IsTargetPiece(*piece);
    return piece->Info().IsBattleTower;
  }
  bool GetIsTargetPieceType(std::string_view typeId, bool isSmall) const;
  bool GetIsFoodTargetPiece(const DudodPiece* piece) const;
  bool GetIsTarget(std::int32_t u, std::int32_t v) const {
    // A goal's answer follows its own counters: asked every time.
    if (LevelGoal) return HasLayers() && GetIsTargetLive(u, v);
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Target), [&] { return GetIsTargetLive(u, v); });
  }
  bool GetIsTargetMain(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetDown(std::int32_t u, std::int32_t v) const;
  bool GetIsFoodTarget(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideTarget(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetAdvanced(std::int32_t u, std::int32_t v, TargetFindModes mode) const;
  std::int32_t GetTotalTargetStackCount(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscape(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Landscape), [&] { return GetIsLandscapeLive(u, v); });
  }
  bool GetIsLandscapeMain(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscapeDown(std::int32_t u, std::int32_t v) const;
  bool GetIsNearLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetOrLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsObstacle(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Obstacle), [&] { return GetIsObstacleLive(u, v); });
  }
  bool GetIsNearObstacle(std::int32_t u, std::int32_t v) const;
  // Left, right, above, below.
  bool GetIsBesideObstacle(std::int32_t u, std::int32_t v) const {
    // A cell outside the storage may still be beside one inside it.
    if (!IsFactCell(u, v))
      return GetIsObstacle(u - 1, v) || GetIsObstacle(u + 1, v) || GetIsObstacle(u, v - 1) || GetIsObstacle(u, v + 1);
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::BesideObstacle), [&] { return GetIsBesideObstacleLive(u, v); });
  }
  bool GetIsAnyObstacle(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::AnyObstacle), [&] { return GetIsAnyObstacleLive(u, v); });
  }
  bool GetIsBoss(std::int32_t u, std::int32_t v) const {
    const CellFacts& f = Facts(u, v);
    // The operating flag is the piece's own field, read as it stands.
    return CheckedFact(f.Has(BoardCellFacts::Boss) && !f.Main->IsOperating, [&] { return GetIsBossLive(u, v); });
  }
  bool GetIsBesideBoss(std::int32_t u, std::int32_t v) const;
  bool GetIsFood(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Has(BoardCellFacts::Food), [&] { return GetIsFoodLive(u, v); });
  }
  bool GetIsFloating(std::int32_t u, std::int32_t v) const;
  bool GetIsWrapped(std::int32_t u, std::int32_t v) const;
  bool GetIsSleeping(std::int32_t u, std::int32_t v) const;
  bool GetIsEmptyOrSimpleFood(std::int32_t u, std::int32_t v) const {
    const CellFacts& f = Facts(u, v);
    if (f.Has(BoardCellFacts::Dynamic)) return GetIsEmptyOrSimpleFoodLive(u, v);
    return CheckedFact(f.Has(BoardCellFacts::EmptyOrSimpleFood), [&] { return GetIsEmptyOrSimpleFoodLive(u, v); });
  }
  bool GetIsInDefendArea(std::int32_t u, std::int32_t v) const {
    if (!HasLayers()) return false;
    const std::string* areaKey = Facts(u, v).AreaKey;
    // The key is the configuration's field, compared as it stands.
    return CheckedFact(!areaKey || !IsAttackAreaKey(*areaKey),
                       [&] { return layerArea_->GetIsInDefendArea(u, v); });
  }
  bool GetIsBesideDefendArea(std::int32_t u, std::int32_t v) const;
  std::int32_t GetTotalStackCount(std::int32_t u, std::int32_t v) const {
    return CheckedFact(Facts(u, v).Stack, [&] { return GetTotalStackCountLive(u, v); });
  }
  // Empty when every cell's kept facts give what the live computations give
  // now; else the first cell and fact that differ, as "(u,v) Fact". For
  // tests that walk the board between frames.
  std::string CellFactsDiffer() const;
  // Marks stale the kept facts of the cells a write at (u, v) of `layer`
  // feeds: the cell, and for the Main and Up layers the four beside it
  // when the write moved the cell's obstacle answer. Cells outside the
  // storage keep no facts.
  void AgeCellFacts(Infos::LayerId layer, std::int32_t u, std::int32_t v);
  void AgeAllCellFacts();
  // What a piece on this board's grid holds weakly to reach AgeCellFacts.
  const std::shared_ptr<CellFactHome>& FactHome() const { return factHome_; }
  std::int32_t GetLockStackCount(std::int32_t u, std::int32_t v) const;
  std::int32_t RestTargetCount() const;
  // The distinct food types of the Main layer in the order first met, column
  // by column: an index is drawn into it, so the order is part of replays.
  std::vector<std::string> GetFoodTypesInBoard() const;
  Model::AreaModes GetFixedAreaMode(Model::PlayerSides side, bool tryOtherSide) const;
  void ShowPieceFocus(std::int32_t u, std::int32_t v) const;
  void HidePieceFocus(std::int32_t u, std::int32_t v) const;

  // Area-filtered finders over the Main layer, column order.
  std::vector<DudodPiece*> FindMainPieces(const PiecePredicate& condition, Model::AreaModes areaMode) const;
  PiecePtr FindMainPieceRandom(const PiecePredicate& condition, Model::AreaModes areaMode);
  std::vector<Int2> FindPositions(const CellPredicate& condition) const;
  std::vector<Int2> FindPositions(const CellPredicate& condition, Model::AreaModes areaMode) const;
  std::optional<Int2> FindRandomPosition(const CellPredicate& condition, Model::AreaModes areaMode);

  // Game start, fills and refills.
  // Rules the refill asks for (limited pieces, collecting at the bottom)
  // and the views, pets and HUD of the game start; null: those steps are
  // skipped (board_matching.h, board_start.h).
  std::shared_ptr<IBoardFillRules> FillRules;
  std::shared_ptr<IBoardStartHost> StartHost;
  static constexpr float Duration_Initialize = 0.8f;
  static constexpr float Duration_Initialize_TwoLayer = 2.0f;
  std::int32_t StepTotal = 0;
  std::int32_t StepRest = 0;
  std::int32_t StepUsed = 0;
  std::int32_t StepBonus = 0;
  std::int32_t StepShield = 0;
  std::int32_t FastEnergyModeStartStep = 0;
  // The background drawn or taken from the setup at the start.
  std::int32_t BackgroundIndex = 0;
  BoardActionStates ActionState() const { return actionState_; }
  float ActionStateTimer() const { return actionStateTimer_; }
  bool CanUserMoveInternal() const { return canUserMoveInternal_; }
  // The record of this game; null while replaying.
  const std::shared_ptr<Model::ReplayInfo>& Record() const { return record_; }
  const std::shared_ptr<Model::ReplayInfo>& ReplayRecord() const { return replay_; }
  bool IsReplaying() const { return replay_ != nullptr; }
  // Starts a game from GamePlays::Setup(): InvalidOperationException
  // "GamePlays.GameMode.PlayingLevel == null" without a level.
  void InitializeBoard();
  // Fills the layers from the level; the delay before play may start.
  float InitializePiece(bool fillFood, bool animate);
  void CalculateAbility();
  void BoardReset();
  void Restart();
  // The automatic stick: on unless a level or script turned it off, and
  // only where the rule configuration allows it.
  bool AutoStickEnabled() const;
  // A change is stored and the view refreshes its stick hint.
  void SetStickHintEnabled(bool enabled);
  // Level scripts replace the goal; a null condition does nothing.
  void ChangeLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>& condition, bool preview);

  // Interactions and moves.
  // The turn machine, pops, scores, stick, goal and views these rules call;
  // null: those calls are skipped and the state is taken as Idle.
  std::shared_ptr<IBoardMoveHost> MoveHost;
  static constexpr float Duration_SwapBack = 0.4f;
  std::int32_t LimitedPieceCount = 0;
  std::int32_t LimitedPieceStep = 0;
  bool IsAreaPieceMoving() const { return isAreaPieceMoving_; }
  Infos::SpecialPieceType CurrentAreaMove() const { return currentAreaMove_; }
  const std::optional<AreaSwapInfo>& AreaSwap() const { return areaSwapInfo_; }
  const std::optional<AreaDragInfo>& AreaDrag() const { return areaDragInfo_; }
  const std::optional<AreaLineInfo>& AreaLine() const { return areaLineInfo_; }
  // The cells a tutorial highlights.
  void SetTutorialPositions(std::vector<Int2> positions) { tutorialPositions_ = std::move(positions); }
  bool HasTutorialFocusingPieces() const { return !tutorialPositions_.empty(); }
  void CancelHighlightPieces(Infos::LayerId layerId);
  void DoAreaSwap_StateBegin(const AreaSwapInfo& swapInfo);
  bool DoAreaSwap_StateAction(const AreaSwapInfo& swapInfo);
  void DoAreaSwap_MatchPop();
  void ClearAreaInfos();
  void CountLimitedPiece();
  std::shared_ptr<const Infos::PieceInfo> RequestLimitedPiece(Infos::SpawnLibraryType spawnType);
  bool CollectPiece(const PiecePtr& piece);
  DudodPiece* GetClickInteractionPiece(std::int32_t u, std::int32_t v);
  void DoClickInteraction(std::int32_t u, std::int32_t v);
  bool GetCanDrag(std::int32_t u, std::int32_t v, bool enableEmpty) const;
  bool DoPieceMove(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v);
  void FinishPieceMove();
  bool DoAreaSwap(std::int32_t uFrom, std::int32_t vFrom, std::int32_t uTo, std::int32_t vTo);
  bool DoAreaDrag(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v);
  bool DoAreaLine(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v);
  void FinishAreaLine();
  bool CanPieceAreaMove_Std(std::int32_t uFrom, std::int32_t vFrom, std::int32_t u, std::int32_t v) const;
  std::optional<AreaLineSpan> LineArea_GetPieceLines(Infos::UVMode mode, std::int32_t u, std::int32_t v) const;
  std::optional<AreaLineSpan> LineArea_GetPieceLines_Hori(std::int32_t u, std::int32_t v) const;
  std::optional<AreaLineSpan> LineArea_GetPieceLines_Vert(std::int32_t u, std::int32_t v) const;
  void LineArea_Move(const AreaLineSpan& span, std::int32_t offset);

private:
  bool IsMoveIdle() const;
  bool IsMoveArea(std::int32_t u, std::int32_t v) const;
  bool isAreaPieceMoving_ = false;
  Infos::SpecialPieceType currentAreaMove_ = Infos::SpecialPieceType::None;
  std::optional<AreaSwapInfo> areaSwapInfo_;
  std::optional<AreaDragInfo> areaDragInfo_;
  std::optional<AreaLineInfo> areaLineInfo_;
  std::vector<Int2> tutorialPositions_;
  std::vector<PiecePtr> linePieces_;
  // Expires with the board, so a goal's late callback finds it gone.
  std::shared_ptr<char> interactionsAlive_ = std::make_shared<char>();

private:
  bool autoStickEnabled_ = true;
  BoardActionStates actionState_ = BoardActionStates::None;
  float actionStateTimer_ = 0;
  BoardActionPhase actionPhase_ = BoardActionPhase::Initialize;
  bool canUserMoveInternal_ = false;
  std::shared_ptr<Model::ReplayInfo> record_;
  std::shared_ptr<Model::ReplayInfo> replay_;

public:
  std::vector<Int2> FindConnectedAnyObstacle(std::int32_t u, std::int32_t v) const;

  // Stick, pops, blasts and scores.
  // The seams to the sides, the piece actions and the view; unset ones are skipped.
  std::shared_ptr<IBoardSides> Sides;
  std::shared_ptr<IBoardPieceActions> PieceActions;
  std::shared_ptr<IBoardEffects> Effects;
  // The main stick, owned by the stick view; null once it is gone.
  std::shared_ptr<DudodStick> StickMain() const { return stickMain_.lock(); }
  void SetStickMain(const std::shared_ptr<DudodStick>& stick) { stickMain_ = stick; }

  Model::LevelStats StatsRound;
  Model::LevelStats StatsLevel;
  // Pop records by primary piece key (a sorted map: never walked by game logic).
  std::map<std::string, PieceRecordItem, std::less<>> RoundPiecePopRecords;
  std::map<std::string, PieceRecordItem, std::less<>> LevelPiecePopRecords;
  PieceRecordItem RoundFoodPopRecord;
  PieceRecordItem LevelFoodPopRecord;
  const PieceRecordItem* GetRoundPiecePopRecord(std::string_view pieceKey) const;
  const PieceRecordItem* GetLevelPiecePopRecord(std::string_view pieceKey) const;

  PopState PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode, bool collectEnergy,
                    bool queueRainbow, bool makeStack, bool skipDefend);
  PopState PopPosition(std::int32_t u, std::int32_t v, Model::PopIntent intent, PopSiblingMode siblingMode,
                       bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend);
  PopState PopPositionBlast(std::int32_t u, std::int32_t v, PopSiblingMode popNeignbor, bool collectEnergy,
                            bool queueRainbow, bool makeStack, bool skipDefend);
  // True whenever the neighbour let itself be popped, even when the pop failed.
  bool PopAsSibling(std::int32_t u, std::int32_t v, PopSiblingMode siblingMode, bool skipDefend);
  using PopCallBack = std::function<void(DudodPiece&, Int2)>;
  void PopPositionMultiple(std::int32_t u, std::int32_t v, std::int32_t power, bool multipleSiblingPop,
                           Model::PopIntent intent, bool skipDefend, const PopCallBack& popCallBack);
  // The origin of an ability's effect on the player's side: its buff, else
  // its pet card, else the step counter.
  OriginPositionTypes FindOriginPosition(Model::AttackAbilities ability, bool highlight);
  bool GetIsInAttackArea(std::int32_t u, std::int32_t v) const;
  // What popping a piece with a Light wrap sets off, and a light source
  // dropping off the board at a piece's place.
  PopState MakeLightSourcePop(const PiecePtr& piece);
  void MakeLightSourceDisappear(const DudodPiece& piece);
  // The stick touch's link pop: every obstacle connected to the touched cell.
  void HandleGarbageLinkPop(std::int32_t u, std::int32_t v);
  // Pop-related cell queries.
  bool GetIsBesideTargetPoppable(std::int32_t u, std::int32_t v) const;
  std::int32_t GetSiblingTargetCount(std::int32_t u, std::int32_t v) const;
  std::int32_t GetSiblingLandscapeCount(std::int32_t u, std::int32_t v) const;
  bool GetIsEnergyPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsLockedPoppable(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideLockPoppable(std::int32_t u, std::int32_t v) const;

  float Score = 0;
  float ScoreFromDefender = 0;
  std::int32_t TotalCombo = 0;
  std::int32_t MaxTotalCombo = 0;
  float TotalScore() const { return Score + ScoreFromDefender; }
  void AddScore(float add);
  void ReduceScore(float reduce);
  void IncreaseCombo();
  void HandleSimplePopScore(std::int32_t popCount, std::int32_t u, std::int32_t v);
  void HandleReduceHpPopScore(std::int32_t hp, std::int32_t u, std::int32_t v);
  void HandlePieceExtraPopScore(const DudodPiece& piece);
  // The match pop's score; `energyCell` is the cell of the energy piece the
  // match makes, when it makes one.
  void HandleMatchPopScore(std::optional<Int2> energyCell);
  void HandleDishBlastScore(Infos::DishTypes dishType, std::int32_t popCount, std::int32_t u, std::int32_t v);
  void HandleRainbowBlastScore(std::int32_t popCount, std::int32_t u, std::int32_t v);
  void HandleCloseAreaScore(std::int32_t u, std::int32_t v);
  void HandleFinalPopScore(float score, std::int32_t u, std::int32_t v);
  void HandleDefenderPopScore(float score, std::int32_t u, std::int32_t v);
  // The stick's match pop; it raises the stick pops and the combo.
  void HandleStickPopScore(std::int32_t popCount, std::int32_t powerPieceCount, std::int32_t rainbowPieceCount);
  // The stick dropped pieces because it was full: records it, ends the step
  // (or takes one), gives the defender energy; StickOverflowHook is told last.
  void OnStickOverflow();
  std::function<void()> StickOverflowHook;

  // The blast queues.
  PiecePtr QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                     BlastOptions option, std::int32_t power);
  void QueueRainbow(const PiecePtr& piece, const NullableKey& sourceTypeId, BlastOptions option);
  bool QueueEnergyPiece(std::int32_t u, std::int32_t v, const NullableKey& typeHint);
  bool HasBlasting() const { return !blastingRainbowPieces_.empty() || !blastingDishPieces_.empty(); }
  const std::vector<std::shared_ptr<PieceRef>>& BlastingRainbowPieces() const { return blastingRainbowPieces_; }
  const std::vector<std::shared_ptr<PieceRef>>& BlastingDishPieces() const { return blastingDishPieces_; }
  void CleanPoppedBlasting();
  void HighLightBlastings();
  float GetBlastIndicateDuration() const;
  // A compound dish of the area that is not operating and meets `condition`;
  // the origin and the side do not enter the test.
  bool CheckDishReplacer(Model::AreaModes areaMode, const PiecePredicate& condition) const;
  bool CheckDishReplacer(OriginPositionTypes, Model::PlayerSides, Model::AreaModes areaMode,
                         const PiecePredicate& condition) const {
    return CheckDishReplacer(areaMode, condition);
  }
  // The dish-tips hint on every energy piece of the Main layer.
  void IndicateDish();
  void PopBlastings();
  void HandlePieceBlast(const std::shared_ptr<PieceRef>& blastingPieceRef, bool doPop);
  void HandleBlastingArea(std::int32_t u, std::int32_t v, Model::PlayerSides dishSide);
  bool CheckBlastingBlocked(std::int32_t u, std::int32_t v) const;
  bool GetBlockBlast(std::int32_t u, std::int32_t v) const;
  Infos::DishBlockMode GetBlockBlastMode(std::int32_t u, std::int32_t v) const;
  bool DoBlast(const PieceRef& blastingPieceRef, std::int32_t u, std::int32_t v, std::int32_t power, bool doPop,
               PopSiblingMode popNeignbor, std::int32_t bgIndex, bool sourceInAttackArea);
  bool CheckBlastTarget(const PieceRef& blastingPieceRef, std::int32_t u, std::int32_t v, std::int32_t power,
                        bool doPop, std::int32_t bgIndex, std::int32_t& e, std::int32_t& popNum,
                        bool sourceInAttackArea);
  // One Hp off the player's buff of the extra dish power, as the end of
  // every blast takes it; the blasts themselves make that call directly.
  void HandleDishBlasted();
  void HandleRainbowBlasted();
  // Raised when the player's pets are defeated; lengthens the player's dishes.
  std::int32_t PermanentDishLength = 0;
  // The attack-area operations the pops open and close; the defence parts
  // of the board give them their rules (no effect until then).
  std::function<bool(std::int32_t, std::int32_t)> CreateAttackAreaHook;
  std::function<bool(std::int32_t, std::int32_t)> RemoveAttackAreaHook;
  // The level goal's win callback; the turn machine moves to its result.
  std::function<void()> GoalWinResultHook;
  void OnGoalWinResult();
  // Raised by every reset: an answer handed out in one game and arriving in
  // the next is dropped.
  std::uint64_t GameGeneration() const { return gameGeneration_; }

  // Turn machine: states, phases and their delays (seconds).
  static constexpr float Duration_OpenDoor = 0;
  static constexpr float Duration_StartBattle = 0.6f;
  static constexpr float Duration_LevelGoalPreview = 0.1f;
  static constexpr float Duration_NotifyFinishStep = 0.2f;
  static constexpr float Duration_NextStep = 0.2f;
  static constexpr float Duration_MyTurn = 0.6f;
  static constexpr float Duration_DefenderTurn = 0.6f;
  static constexpr float Duration_MoveDown = 0.11f;
  static constexpr float Duration_MatchPop = 0.15f;
  static constexpr float Duration_NextSkill = 0.5f;
  static constexpr float Duration_BuffAttack = 0.1f;
  static constexpr float Duration_BuffAttackPerBuff = 0.6f;
  static constexpr float Duration_PieceAttack = 0.1f;
  static constexpr float Duration_DefendStickAttack = 1.0f;
  static constexpr float Duration_BlastIndicate_Dish = 0.2f;
  static constexpr float Duration_BlastIndicate_Dish_EffectAdd = 0.3f;
  static constexpr float Duration_BlastIndicate_Rainbow = 1.5f;
  static constexpr float Duration_BlastPop = 0.2f;
  static constexpr float Duration_Direction = 0.5f;
  static constexpr float Duration_AutoCastingMySkill = 1.0f;
  static constexpr float Duration_Reshuffle = 0.5f;
  static constexpr float Duration_Swap = 0.2f;
  static constexpr float Duration_Check_Win = 1.5f;
  static constexpr float Duration_Check_Lose = 1.5f;
  static constexpr float Duration_Win_CreateBonus = 0.1f;
  static constexpr float Duration_Win_ToBlast = 1.5f;
  static constexpr float Duration_CreateBonus_Each = 0.2f;
  static constexpr float Duration_CreateBonus_ToBlast = 1.5f;
  static constexpr float Duration_WinBlast_CheckFinal = 1.0f;
  static constexpr float Duration_WinBlast_ToFinal = 0;
  static constexpr float Duration_DishTips = 3.0f;
  static constexpr float Duration_Hint = 5.0f;
  static constexpr float Duration_Attack = 0.2f;
  static constexpr float Duration_Replay = 0.01f;
  // Sets the state and the delay before its work runs; the phase too when given.
  void GotoState(BoardActionStates state, float duration);
  void GotoState(BoardActionStates state, BoardActionPhase phase, float duration);
  void GotoPhase(BoardActionPhase phase) { actionPhase_ = phase; }
  BoardActionPhase ActionPhase() const { return actionPhase_; }
  // The frame tick: the board view calls it once per rendered frame with the
  // frame's scaled time.
  void Update(float deltaTime);
  // The work of the current state; only Update calls it.
  void DoCurrentActionState();
  void DoState_Initialize();
  void DoState_GameStart();
  void DoState_MoveDown();
  void DoState_Direction();
  void DoState_Clear();
  void DoState_MatchPop();
  MatchWaveNote LookAtMainLayer() const;
  bool MainLayerLooksAsNoted(const MatchWaveNote& noted) const;
  MainLayerLook LookOfMainLayer() const;
  void DoState_WinBlast();
  // A piece a direction move pushed off the board, each level of its stack.
  void HandleDirectionOutOfBound(DudodPiece& piece);
  // The step boundaries: the end of the player's step, and the work of
  // InNewStep that prepares the next one.
  void FinishStep();
  void NewStep();
  // Gates: the board rests for the player (the replayer and automation wait
  // on it), the player may act, and the pet views are still.
  bool IsInIdleState();
  bool CanUserMove();
  bool IsSkillIdle();
  void UpdateSkillWindow();
  Model::SkillStatusCode CastMyPetSkill(std::int32_t index, bool forceCast);
  bool AutoCastSkill(Model::PlayerSides side);
  void RaiseTutorialEvent();
  // The pet lists, HUD, views, hints and sounds of the turn; null: skipped.
  std::shared_ptr<IBoardTurnHost> TurnHost;
  // When the state GameStart ran (local time of the device).
  Vessa::DateTime GameStartTime;
  float SlowTickTimer() const { return slowTickTimer_; }
  // The next hint shows soon: the slow tick comes round in 0.3 s.
  void ReadyShowHint() { slowTickTimer_ = 0.3f; }
  float EnergyTipsTimer() const { return energyTipsTimer_; }
  bool PieceActionDone() const { return pieceActionDone_; }
  IPieceMatchCollection* Matches() const { return matches_.get(); }
  // Attack-area rows opened by score so far.
  std::int32_t ScoreToOpenAttackAreaRow() const { return scoreToOpenAttackAreaRow_; }
  void SetScoreToOpenAttackAreaRow(std::int32_t rows) { scoreToOpenAttackAreaRow_ = rows; }
  // Expires with the board: what the turn hands out holds it weakly.
  std::weak_ptr<char> TurnLifeToken() const { return turnAlive_; }

private:
  bool MatchesToPop() const { return matches_ && matches_->HasPop(); }
  // Far more waves of matches than a board settles in after one step.
  static constexpr std::int32_t MaxWavesInASettling = 30;
  void ForgetSettling();
  // The successor of a settled board by phase; `firstStepDelay` is the
  // delay of Direction after FirstStep.
  void GotoSettledState(float firstStepDelay);
  void EndInitializePhase();
  void UpdateUndo();
  void UpdateMySkillCasting(BoardActionStates next);
  void DoMyAttack(bool buffAttack);
  void DoDefenderAttack(bool buffAttack);
  void StartAllPlacers();
  bool IsLevelClearedForTurn();
  void TurnEvent(const char* key);
  void TurnSound(const char* key);
  std::unique_ptr<IPieceMatchCollection> matches_;
  // Taken when ActionInit finds matches, dropped when their wave ends.
  MatchWaveNote matchWaveNote_;
  // How the Main layer looked at the end of each wave of this settling, and
  // whether the refill under way ends it whatever it matches.
  std::vector<MainLayerLook> waveEndLooks_;
  std::int32_t wavesThisSettling_ = 0;
  bool settleAfterRefill_ = false;
  bool pieceActionDone_ = false;
  float slowTickTimer_ = 0;
  float energyTipsTimer_ = 0;
  std::int32_t scoreToOpenAttackAreaRow_ = 0;
  // Expires with the board: a host call that destroys the board ends the
  // frame's work at once.
  std::shared_ptr<char> turnAlive_ = std::make_shared<char>();

public:

  // Steps, clocks and the game result.
  void AddStep(std::int32_t step, std::int32_t stepShield);
  void SetStep(std::int32_t step, std::int32_t stepShield);
  void ReduceStep();
  void UpdateBasicUI(bool animate);
  void ResetPlayerStepEndTime();
  void UpdateStepTime();
  void HandleStepTimeUp();
  void UpdateBattleTime();
  bool CheckTimeAndNetworkStatus();
  bool CalculateLevelClear();
  bool IsLevelCleared() const;
  // True when it decided a result and moved the machine to it.
  bool GameResultCheck();
  std::int32_t RoundRanking();
  void DoState_WinCreateBonus();
  void DoState_WinCheckFinal();
  void HandleWinFinal();
  void HandleLoseFinal();
  void HandleLoseInternal();
  // The same clocks worked with a frame time of the caller's; the ones
  // above read it from ResultHost (none: no time passes).
  void UpdateStepTime(float frameTime);
  void UpdateBattleTime(float frameTime);
  void UpdateBattleTimeProlonging();
  void UpdateBattleTimeProlonging(float frameTime);
  float StepTime() const { return stepTime_; }
  Model::BattlePhase CurrentBattlePhase() const { return battlePhase_; }
  bool IsTimeUp() const { return timeUp_; }
  // The player starts the battle from the pre-battle assessment; outside
  // BattleAssessment nothing happens.
  void HandleAssessmentStart();
  // The battle clock starts now, with the setup's span and prolonging; it
  // stops by itself once the board plays another game.
  void StartBattleClock();
  // The pre-battle assessment shows the board: the clock waits.
  void SetBattlePhase(Model::BattlePhase phase) { battlePhase_ = phase; }
  std::shared_ptr<Model::BattleBriefInfo> GetBattleBrief() const;
  // An attack on the player's steps; the shield takes it first.
  void HandleStepAttackDamage(std::int32_t amount, float shieldAttackRate);

  // Magic items. The game server spends an item; the board then carries out
  // its effect as a recorded user action, so a replay does it again at the
  // same point of the game.
  // The steps an add-step item gives: as many as the advert's respawn.
  static constexpr std::int32_t MagicItemAddedSteps = 5;
  // Whether the board carries out the item's effect at all: clearing the
  // stick and adding steps. The items aimed at a cell and the shuffle have
  // no effect here.
  static bool MagicItemActs(Model::MagicItemTypes type);
  // Whether a player's use would change anything now: the player may act,
  // the board rests and, for the stick item, the stick holds pieces.
  bool CanUseMagicItem(Model::MagicItemTypes type);
  // Carries out a spent item at a moment the board rests (as a replay reads
  // its steps) and records it; false, with nothing done or recorded, while
  // the board is busy, once the game is decided or for an item without an
  // effect. Clearing the stick first puts this step's pierces back on the
  // board, as an undo does, so no undo is left naming a piece that is gone.
  bool UseMagicItem(Model::MagicItemTypes type);
  // The recorded action of an item; UseMagicItem1 for the first type.
  static Model::ReplayActionType MagicItemAction(Model::MagicItemTypes type);
  // HUD, stick view, pet lists and board view of this part; null: skipped.
  std::shared_ptr<IBoardResultHost> ResultHost;

private:
  bool CanUserMoveForClock();
  // Identifies the game a handed-out answer belongs to: the answer does
  // nothing once the board runs another game (a restart makes a new record).
  std::weak_ptr<const void> CurrentGameIdentity() const;
  bool IsCurrentGame(const std::weak_ptr<const void>& game) const;
  void OnRespawnAnswer(bool respawned);
  void OnProlongFailed(const Vessa::NullableString& statusCode);
  float stepTime_ = 0;
  // Set when the step clock timed out; the next step's reset clears it.
  bool stepTimedOut_ = false;
  Model::BattlePhase battlePhase_ = Model::BattlePhase::None;
  Vessa::DateTime battleStartTime_;
  Vessa::TimeSpan gamePlayTimeSpan_;
  bool canProlongBattleTime_ = false;
  Vessa::DateTime lastProlongTime_;
  float prolongUpdate_ = 0;
  bool timeUp_ = false;
  // Renewed for each respawn offer and each battle start; an answer holds
  // its own weakly and does nothing once it is no longer the current one.
  std::shared_ptr<int> respawnTicket_;
  std::shared_ptr<int> battleTicket_;
  std::weak_ptr<const void> battleGame_;

public:

  // Stick touch and user actions.
  // Pets, buffs, display and piece looks of the touch, the overflow and the
  // undo; unset, those calls are skipped.
  std::shared_ptr<IStickTouchHost> TouchHost;
  // Set by the first touch of a step with the attack-twice ability; the end
  // of a step, a new step and the end of a pet skill clear it.
  bool MyStickAttackTwiceFlag = false;
  // Lets one defender weapon attack twice in a turn; the end of a step, a
  // new step and the start of the defender's turn clear it.
  bool DefenderStickAttackTwiceFlag = false;
  // The defender weapon that attacks next (the defender's turn sets it to 0).
  std::int32_t DefenderStickIndex = 0;
  // The stick hits the cell as often as its attack power; what the step does next.
  StickTouchState StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown);
  // One hit; `count` is the number of hits so far.
  PopState InternalStickTouchUV(std::int32_t u, std::int32_t v, std::int32_t count, bool exactPosition,
                                bool attackLayerDown);
  // Ignored while the stick's automation works; enters Undo.
  void PerformUndo();
  void DoState_DefenderStickAttack();
  void ResetMyStickAttackTwiceFlag() { MyStickAttackTwiceFlag = false; }
  void HandleSkillPopScoreOnStick(std::int32_t popCount);
  void HandleStickReduceScore(std::int32_t scoreReduce);
  // True when the stick may go up through the cell.
  bool TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect);
  // True when the stick may pass the cell sideways.
  bool TestBlockingStickPan(std::int32_t u, std::int32_t v, bool effect);
  bool GetBlockStickUp(std::int32_t u, std::int32_t v) const;
  bool GetInteractionBlocked(std::int32_t u, std::int32_t v, bool doEffect);

  // Debug and tutorial tools.
  // Every developer tool but GetPieceOnMouseLocation first sets IsDebugging.
  void DebugWin();
  void DebugLose();
  void DebugBonus();
  void DebugSetPieceOnMouseLocation(std::int32_t index);
  PiecePtr DebugSetPieceOnMouseLocation(std::string_view key);
  // Null outside the Main grid or when nothing was made.
  PiecePtr DebugSetPiece(std::int32_t u, std::int32_t v, std::int32_t index);
  PiecePtr DebugSetPiece(std::int32_t u, std::int32_t v, std::string_view key);
  void DebugSetAreaOnMouseLocation();
  void DebugSetWrapOnMouseLocation(Infos::PieceWrapType wrapType);
  void DebugSetLockOnMouseLocation(std::int32_t power);
  void DebugSetSmallOnMouseLocation();
  DudodPiece* GetPieceOnMouseLocation(Infos::LayerId layer) const;
  // The stick view asks on every tap: free without tutorial positions, else
  // only a listed cell, which `removeHint` takes off the list.
  bool TestTutorialClickAt(std::int32_t u, std::int32_t v, bool removeHint);
  const std::vector<Int2>& TutorialPositions() const { return tutorialPositions_; }
  // `direction` as the scripts' finger direction (None 0 … Right 4).
  void HighlightPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId, std::int32_t direction = 0);
  void HighlightPieceDrag(const Functions::UVPosition& posFrom, const Functions::UVPosition& posTo,
                          Infos::LayerId layerId);
  void HighlightPieces(const std::vector<Functions::UVPosition>& positions, Infos::LayerId layerId, bool multiple);
  void LockDishPosition(std::int32_t u, std::int32_t v) { TutorialLockedDishPosition = Int2{u, v}; }
  void UnlockDishPosition() { TutorialLockedDishPosition.reset(); }

  // Record and replay.
  // The recorder's step while recording, the replayer's check while replaying.
  void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v);
  void RecordApply();
  void RecordCancel();
  // The Replay state's work: the replayer performs its next recorded action.
  void ReplayNextStep();
  // A check point of a board event; nothing unless RecorderExInfoEnabled().
  void RecordExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                    const Vessa::NullableString& exInfo);
  // The record this game writes; null while replaying.
  std::shared_ptr<Model::ReplayInfo> GetRecordInfo() const;
  bool IsRecording() const { return recorder_ != nullptr; }
  GameRecorder* Recorder() const { return recorder_.get(); }
  GameReplayer* Replayer() const { return replayer_.get(); }
  // At the start, right after seeding and before any draw: a replayer over
  // `replay`, or without one a recorder of the playing level and seed.
  void StartRecording(std::shared_ptr<Model::ReplayInfo> replay);
  void StopRecording();
  // The main stick's steps and automation the replayer drives; unset, the
  // recorded pierces, pops and undos find no stick.
  std::shared_ptr<IReplayHost> ReplayHost;

private:
  // Shared, so a replayed action that restarts the game cannot free the
  // replayer under its own call.
  std::shared_ptr<GameRecorder> recorder_;
  std::shared_ptr<GameReplayer> replayer_;

public:

  // Direction groups and the AI runner.
  // The arrows of the Direction layer, collected after the fill.
  DirectionGroup Directions;
  void CollectDirections();
  // One slide of the direction sliders; true when nothing moved.
  bool DirectionSlide();
  // A slider cell still waits for a piece.
  bool DirectionNeedFill() const;
  // Rotates the Main, Down and Up layers, in that order.
  void DoRotation(Infos::RotationModes rotation);
  // The view effects of the layer transforms; unset, the model works alone.
  std::shared_ptr<ILayerTransformEffects> TransformEffects;
  // The attached AI runner's frame; none is attached in the client.
  void UpdateAi();
  void UpdateAi(float deltaTime);
  std::shared_ptr<AiRunner> Ai;
  // The frame UpdateAi() counts when the caller gives none.
  float AiFrameDuration = 1.0f / 60.0f;
  // The idleness the runner waits for: the turn machine's gate.
  bool AiIsIdle();

  // Passives and attacks.
  void HandleMyPassive_NewStep();
  void HandleDefenderPassive_NewStep();
  void HandleMyPassive_FinishStep();
  void CollectAttackablePieces(Model::PlayerSides side);
  bool CanBuffAttack(Model::PlayerSides side);
  bool CanPieceAttack(Model::PlayerSides side);
  // True when an attack was started.
  bool BuffAttackOne(Model::PlayerSides side);
  bool PieceAttackOne(Model::PlayerSides side);
  bool HasWeaponBuff(Model::PlayerSides side);
  void DefenderTurn();
  // The buff rows, pet lists and attack factories these call; unset ones are skipped.
  std::shared_ptr<IBoardBuffHost> BuffHost;
  std::shared_ptr<IBoardAttackActions> AttackActions;
  // Null when no host or the host has no row for the side.
  std::shared_ptr<IBoardBuffList> GetBuffList(Model::PlayerSides side) const;
  DudodAttackablePieceList& MyAttackablePieceList() { return myAttackablePieces_; }
  DudodAttackablePieceList& DefenderAttackablePieceList() { return defenderAttackablePieces_; }
  // A new step empties both lists.
  void ClearAttackablePieces();
  bool ContainsAttackableBuff(Model::PlayerSides side) const;
  // Whether attacks on the side can still land (asked for the attacker's opponent).
  bool ContainsDamagableBuff(Model::PlayerSides side) const;
  bool ContainsAttackablePiece(Model::PlayerSides side) const;
  bool BuffAttackOne(const BoardBuffPtr& buff, float delay);
  // Every attackable buff of the side, one `delaySpan` apart; how many started.
  std::int32_t BuffAttackAll(Model::PlayerSides side, float delaySpan);
  bool PieceAttackOne(Model::PlayerSides side, const PiecePtr& piece, float delay);
  // One Hp off the buff that pays Hp for the ability (the player's, the
  // defender's, or the side's buff of a pet).
  void HandleReduceBuffHp(Model::AttackAbilities ability);
  void HandleReduceBuffHp(Model::DefendAbilities ability);
  void HandleReduceBuffHp(Model::PlayerSides side, std::string_view petKey);
  // Called by the attack actions and attack skills that hurt a pet buff.
  void HandleBuffDamaged(const BoardBuffPtr& buff);
  void HandleBuffDefeated(const BoardBuffPtr& buff);
  // The origin of a defend ability's effect: its buff, else its pet card, else the tower.
  OriginPositionTypes FindDefenderOriginPosition(Model::DefendAbilities ability, bool highlight);
  // Attack-related cell queries.
  bool GetIsAttackerPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsDefenderPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsAttackableFood(std::int32_t u, std::int32_t v) const;
  bool GetCanAttack(std::int32_t u, std::int32_t v) const;
  bool GetCanCounterAttack(std::int32_t u, std::int32_t v) const;
  std::int32_t GetPieceAttackValue(std::int32_t u, std::int32_t v) const;
  bool GetIsBattleTower(std::int32_t u, std::int32_t v) const;
  bool GetCanPlaceAttackerPiece(std::int32_t u, std::int32_t v, bool includeImptyPlace, bool includeObstacle) const;

private:
  void PickUpToPet(const PiecePtr& piece, Model::DefendAbilities ability);
  void CreateSidePlacers(BoardPlacerKind kind, std::int32_t times, OriginPositionTypes from, Model::PlayerSides side,
                         Model::PieceFindOptions find, std::int32_t value);
  DudodAttackablePieceList myAttackablePieces_{*this, Model::PlayerSides::MySide};
  DudodAttackablePieceList defenderAttackablePieces_{*this, Model::PlayerSides::DefenderSide};
  // Flights handed to the views hold this weakly: a landing after the board is gone does nothing.
  std::shared_ptr<char> attacksAlive_ = std::make_shared<char>();

public:

  // Stick steps and automation.
  // The turn machine, the recorder and the views of the stick's step; unset, skipped.
  std::shared_ptr<IStickStepHost> StickStepHost;

private:
  // The area-filtered walks, handing each result to `sink` as it is found
  // (the random picks fill their scratch list while conditions run).
  void WalkMainPieces(const PiecePredicate& condition, Model::AreaModes areaMode,
                      const std::function<void(DudodPiece&)>& sink) const;
  void WalkPositions(const CellPredicate& condition, Model::AreaModes areaMode,
                     const std::function<void(Int2)>& sink) const;
  void FindConnectedAnyObstacleRecursive(std::int32_t u, std::int32_t v, std::vector<Int2>& set) const;

  // The cell facts: one entry per storage cell of the layers, laid out as
  // their grids, each valid while it is fresh.
  using CellFacts = BoardCellFacts;
  const CellFacts& Facts(std::int32_t u, std::int32_t v) const {
    // Outside the storage every layer is empty.
    if (!IsFactCell(u, v)) return outsideFacts_;
    const CellFacts& f = cellFacts_[static_cast<std::size_t>(u * BoardSizeVAll + v)];
    return f.Fresh ? f : RefreshFacts(u, v);
  }
  const CellFacts& RefreshFacts(std::int32_t u, std::int32_t v) const;
  static bool IsFactCell(std::int32_t u, std::int32_t v) {
    return static_cast<std::uint32_t>(u) < BoardSizeU && static_cast<std::uint32_t>(v) < BoardSizeVAll;
  }
  template <class T, class Live>
  T CheckedFact(T cached, [[maybe_unused]] const Live& live) const {
#ifndef NDEBUG
    if (HasLayers() && cached != live()) CellFactMismatch();
#endif
    return cached;
  }
  [[noreturn]] static void CellFactMismatch();
  bool IsAttackAreaKey(const std::string& typeId) const;
  mutable std::shared_ptr<const Infos::GameConfigInfo> areaConfig_;
  mutable std::uint64_t areaConfigVersion_ = 0;
  // The computations the facts are made of, reading the pieces afresh.
  bool ContainsPieceLive(std::int32_t u, std::int32_t v) const;
  bool GetBlockPieceLive(std::int32_t u, std::int32_t v) const;
  bool GetIsInvincibleLive(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetPieceLive(const DudodPiece* piece, bool withGoal) const;
  bool GetIsTargetLive(std::int32_t u, std::int32_t v, bool withGoal = true) const;
  bool GetIsLandscapeLive(std::int32_t u, std::int32_t v) const;
  bool GetIsObstacleLive(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideObstacleLive(std::int32_t u, std::int32_t v) const;
  bool GetIsAnyObstacleLive(std::int32_t u, std::int32_t v) const;
  bool GetIsBossLive(std::int32_t u, std::int32_t v) const;
  bool GetIsFoodLive(std::int32_t u, std::int32_t v) const;
  bool GetIsEmptyOrSimpleFoodLive(std::int32_t u, std::int32_t v) const;
  std::int32_t GetTotalStackCountLive(std::int32_t u, std::int32_t v) const;
  // Laid out as the layers' grids, which InitializeLayer makes of the
  // board's sizes.
  mutable std::array<CellFacts, static_cast<std::size_t>(BoardSizeU * BoardSizeVAll)> cellFacts_{};
  // A cell outside the storage: empty layers, so (once there are layers)
  // an empty-or-simple-food cell.
  CellFacts outsideFacts_{};
  // Each cell's obstacle answer as of the last write at it, laid out as
  // cellFacts_: the neighbours' beside-obstacle facts read it, and need
  // aging only when a write moves it.
  std::array<bool, static_cast<std::size_t>(BoardSizeU * BoardSizeVAll)> obstacleAnswers_{};

  std::shared_ptr<IBoardView> boardView_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  std::unique_ptr<BoardLayer> layerMain_, layerDown_, layerUp_, layerDirection_, layerArea_;
  std::optional<Vessa::Helpers::SeededRandom> rnd_;
  // Popper and placer queues.
  using ActionQueue = std::vector<std::shared_ptr<PieceActions::PieceActionItem>>;
  static void AddAction(ActionQueue& queue, std::shared_ptr<PieceActions::PieceActionItem> action, bool autoStart,
                        const char* paramName);
  bool RunPass(ActionQueue& queue, bool& running);
  ActionQueue poppers_, placers_;
  bool poppersRunning_ = false, placersRunning_ = false;

  GameResults gameResult_ = GameResults::None;
  std::vector<PiecePtr> pieceCache_;
  std::vector<Int2> int2Cache_;

  // Stick, pops, blasts and scores.
  PopState PopPieceOnBoard(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode,
                           bool collectEnergy, bool queueRainbow, bool makeStack, bool skipDefend);
  void PopBomb(DudodPiece& bomb, std::int32_t u, std::int32_t v);
  void PopSiblings4(std::int32_t u, std::int32_t v, PopSiblingMode mode, bool skipDefend);
  float ResultFactor() const;
  float ComboScore(float times, std::int32_t count) const;
  void BlastArm(const std::shared_ptr<PieceRef>& ref, std::int32_t du, std::int32_t dv, std::int32_t count,
                std::int32_t through, std::int32_t bgIndex, bool doPop, bool source, Model::PlayerSides side,
                std::int32_t& popCount);
  void HandleRainbowBlast(const std::shared_ptr<PieceRef>& ref, bool doPop);
  std::weak_ptr<DudodStick> stickMain_;
  // Callbacks handed out hold this weakly: they do nothing once the board is gone.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
  std::uint64_t gameGeneration_ = 0;
  std::vector<std::shared_ptr<PieceRef>> blastingRainbowPieces_;
  std::vector<std::shared_ptr<PieceRef>> blastingDishPieces_;
  // Last, so it goes first: once the board's destruction has begun, no
  // piece reaches its facts.
  std::shared_ptr<CellFactHome> factHome_ = std::make_shared<CellFactHome>(CellFactHome{this});
};

}  // namespace Vavovi::Game
