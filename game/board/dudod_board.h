#pragma once
// The model of one game on the board: the five layers, the seeded random
// source of all board logic, the piece-creation operations and the cell
// queries that combine the layers. The turn machine, steps, pops and the
// rest of the game are added on top of this class by the later parts of
// the board.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/board_area_seams.h"
#include "game/board/board_layer.h"
#include "game/board/board_records.h"
#include "game/board/board_views.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Infos {
struct LevelInfo;
}

namespace Vavovi::Game {

enum class GameResults : std::int32_t { None = 0, LevelClear = 1, Win = 2, Lose = 3, GiveUp = 4 };

enum class TargetFindModes : std::int32_t { All = 0, BlockPiece = 1, StickThrough = 2 };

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
  // Callbacks handed to the view hold this weakly and do nothing once the
  // board is gone.
  std::shared_ptr<int> AreasLifeToken = std::make_shared<int>(0);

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

  // Replay checkpoints of placements; the board records none.
  bool RecorderExInfoEnabled() const { return false; }

  // Piece creation; each gives null when nothing is made.
  PiecePtr CreatePiece(std::string_view key);
  PiecePtr CreatePiece(Infos::SpawnLibraryType lib, std::int32_t index);
  PiecePtr CreateRandomPiece(bool mustFood, Infos::SpawnLibraryType type, std::string_view except);
  PiecePtr CreatePieceOnMainLayerSafe(std::int32_t u, std::int32_t v, std::string_view key,
                                      std::int32_t stackCount);
  void DestroyPiece(const PiecePtr& piece);
  // Main, then Down, then Up, each column by column.
  void DoMainDownUpLayerAction(const std::function<void(DudodPiece&)>& action);

  // Cell queries over the layers.
  bool ContainsPiece(std::int32_t u, std::int32_t v) const;
  DudodPiece* GetUpperPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsLocked(std::int32_t u, std::int32_t v) const;
  bool GetIsHolding(std::int32_t u, std::int32_t v) const;
  bool GetBlockPiece(std::int32_t u, std::int32_t v) const;
  bool GetIsInvincible(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetPiece(const DudodPiece* piece) const;
  bool GetIsTargetPieceType(std::string_view typeId, bool isSmall) const;
  bool GetIsFoodTargetPiece(const DudodPiece* piece) const;
  bool GetIsTarget(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetMain(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetDown(std::int32_t u, std::int32_t v) const;
  bool GetIsFoodTarget(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideTarget(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetAdvanced(std::int32_t u, std::int32_t v, TargetFindModes mode) const;
  std::int32_t GetTotalTargetStackCount(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscapeMain(std::int32_t u, std::int32_t v) const;
  bool GetIsLandscapeDown(std::int32_t u, std::int32_t v) const;
  bool GetIsNearLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsTargetOrLandscape(std::int32_t u, std::int32_t v) const;
  bool GetIsObstacle(std::int32_t u, std::int32_t v) const;
  bool GetIsNearObstacle(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideObstacle(std::int32_t u, std::int32_t v) const;
  bool GetIsAnyObstacle(std::int32_t u, std::int32_t v) const;
  bool GetIsBoss(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideBoss(std::int32_t u, std::int32_t v) const;
  bool GetIsFood(std::int32_t u, std::int32_t v) const;
  bool GetIsFloating(std::int32_t u, std::int32_t v) const;
  bool GetIsWrapped(std::int32_t u, std::int32_t v) const;
  bool GetIsSleeping(std::int32_t u, std::int32_t v) const;
  bool GetIsEmptyOrSimpleFood(std::int32_t u, std::int32_t v) const;
  bool GetIsInDefendArea(std::int32_t u, std::int32_t v) const;
  bool GetIsBesideDefendArea(std::int32_t u, std::int32_t v) const;
  std::int32_t GetTotalStackCount(std::int32_t u, std::int32_t v) const;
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
  std::vector<Int2> FindConnectedAnyObstacle(std::int32_t u, std::int32_t v) const;

private:
  // The area-filtered walks, handing each result to `sink` as it is found
  // (the random picks fill their scratch list while conditions run).
  void WalkMainPieces(const PiecePredicate& condition, Model::AreaModes areaMode,
                      const std::function<void(DudodPiece&)>& sink) const;
  void WalkPositions(const CellPredicate& condition, Model::AreaModes areaMode,
                     const std::function<void(Int2)>& sink) const;
  void FindConnectedAnyObstacleRecursive(std::int32_t u, std::int32_t v, std::vector<Int2>& set) const;

  std::shared_ptr<IBoardView> boardView_;
  std::shared_ptr<Infos::LevelInfo> playingLevel_;
  std::unique_ptr<BoardLayer> layerMain_, layerDown_, layerUp_, layerDirection_, layerArea_;
  std::optional<Vessa::Helpers::SeededRandom> rnd_;
  // Popper and placer queues.
  using ActionQueue = std::vector<std::shared_ptr<PieceActions::PieceActionItem>>;
  static void AddAction(ActionQueue& queue, std::shared_ptr<PieceActions::PieceActionItem> action, bool autoStart,
                        const char* paramName);
  static bool RunPass(ActionQueue& queue, bool& running);
  ActionQueue poppers_, placers_;
  bool poppersRunning_ = false, placersRunning_ = false;

  GameResults gameResult_ = GameResults::None;
  std::vector<PiecePtr> pieceCache_;
  std::vector<Int2> int2Cache_;
};

}  // namespace Vavovi::Game
