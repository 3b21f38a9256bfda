#pragma once
// The four level goal components: pop these foods, bring down the towers,
// defeat the bosses, or a free battle. Each shows its target, takes the
// pieces the board hands it (flying them to its counter) and answers the
// board's questions on the level's end. A goal decides the win inside its
// flights' landings and its queued calls, so their order is kept exactly:
// replays depend on it.
//
// Ownership: the board holds the goal in effect (a component of the battle
// scene) by a shared handle that may outlive the scene; once the component
// is destroyed every operation answers as an empty goal and touches nothing.
// A flight lands only while the world that made it still runs.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "game/board/board_result_host.h"
#include "game/board/board_area_seams.h"
#include "game/board/board_views.h"
#include "game/rules/board_kinds.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Infos {
struct LevelWinCondition;
struct LevelWinCondition_PopPiece;
struct LevelWinCondition_Battle;
struct LevelWinCondition_DefeatBoss;
}  // namespace Vavovi::Infos

namespace Vavovi::Game {

class DefeatMonsterPreviewComponent;

// Moves a collected piece's view to `goal` (world) over `duration` seconds
// of scaled engine time and calls `landed` once on the first frame whose
// summed frame time reaches it. The goals start their flights through this;
// the board view may put the effect layer's curved flight in its place.
using GoalFlightStarter = std::function<void(Engine::World& world, const std::shared_ptr<DudodPiece>& piece,
                                             Engine::Vector3 goal, float endScale, float duration,
                                             std::function<void()> landed)>;
// The straight flight the goals use unless told otherwise: t sums the frame
// times in float, the view moves the share t*t of the way that is left and
// stands exactly on the goal when t reaches 1.
void StartStraightGoalFlight(Engine::World& world, const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal,
                             float endScale, float duration, std::function<void()> landed);

// What every goal offers beside the board's interfaces.
class LevelGoalComponent : public Engine::Component, public ILevelGoal, public ILevelGoalResult {
public:
  virtual bool BattleMode() const = 0;
  virtual std::int32_t RestTowerCount() const { return 0; }
  // A condition of another kind (or none) clears the stored one and throws
  // InvalidOperationException; the board stays stored.
  virtual void SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) = 0;
  virtual void ShowPreview(float delay) = 0;
  virtual void HidePreview() {}

  // The flight used for collected pieces (StartStraightGoalFlight unless set).
  GoalFlightStarter Flight;
  // The world point the tower and boss flights end at (the board view's
  // tower anchor); read at SetupGoal.
  std::function<Engine::Vector3()> TowerAnchor;

protected:
  LevelGoalComponent() = default;
  LevelGoalComponent(const LevelGoalComponent&) = default;
  // The component no longer stands in a scene: answer as an empty goal.
  bool Gone() const { return !HasOwner() || IsDestroyed() || IsPendingDestroy(); }
  // Takes the piece off the board's drawing: order 99, collected, popped
  // without destroying the view, moved under the board view's object.
  void TakePiece(DudodPiece& piece);
  // Settles, then flies the piece; `arrived` runs on landing while this
  // goal and the board still exist.
  void FlyPiece(const std::shared_ptr<DudodPiece>& piece, Engine::Vector3 goal, float duration,
                std::function<void(DudodBoard&, DudodPiece&)> arrived);
  bool BoardAlive() const { return board_ != nullptr && !boardAlive_.expired(); }
  bool ScoreEarnsStar() const;

  DudodBoard* board_ = nullptr;
  std::weak_ptr<char> boardAlive_;
  void StoreBoard(DudodBoard* board);
};

// One counter slot of the pop-piece panel.
class LevelGoal_PieceCountComponent final : public Engine::ComponentBase<LevelGoal_PieceCountComponent> {
public:
  std::string_view TypeName() const override { return "LevelGoal_PieceCountComponent"; }

  Engine::Ref<Engine::Text> TextCount;
  Engine::Ref<Engine::SceneObject> ImageFinish;
  float IconOffsetX = 0, IconOffsetY = 0;
  float IconTargetOffsetX = 0, IconTargetOffsetY = 0;
  float IconScale = 1;
  float IconScaleSmall = 0.5f;
  Engine::Ref<Engine::SceneObject> PieceImagePrefab;

  // The slot's text, finish mark, icon template and icon placement, by field
  // name.
  static const Engine::FieldTable& Fields();

  std::int32_t RestCount() const { return _count; }
  Infos::SizerTypes SizeCondition() const { return _sizeCondition; }
  Engine::SceneObject* IconDisplay() const { return _iconDisplay.Get(); }
  const std::shared_ptr<Infos::PopPieceCondition>& Condition() const { return _condition; }
  Engine::Vector3 IconScaleInUse() const { return _iconScale; }

  // A null condition throws ArgumentNullException.
  void SetCondition(const std::shared_ptr<Infos::PopPieceCondition>& condition, Infos::SizerTypes sizeCondition);
  void SetRestCount(std::int32_t value, bool update);
  // The flight target; nullopt when the count is spent or there is no icon.
  std::optional<Engine::Vector3> GetPiecePosition() const;
  void PieceScaleEffect();
  void PreviewScaleUpEffect(float delay);
  void TextScaleEffect();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void WriteCount();
  Engine::Vector3 _iconScale{1, 1, 0};
  float _initTextScale = 1;
  Engine::Ref<Engine::SceneObject> _iconDisplay;
  std::shared_ptr<Infos::PopPieceCondition> _condition;
  Infos::SizerTypes _sizeCondition = Infos::SizerTypes::None;
  std::int32_t _count = 0;
};

class LevelGoalPopPieceComponent final : public Engine::ComponentBase<LevelGoalPopPieceComponent, LevelGoalComponent> {
public:
  std::string_view TypeName() const override { return "LevelGoalPopPieceComponent"; }

  Engine::Ref<Engine::SceneObject> BackGround;
  Engine::Ref<Engine::SceneObject> LevelGoalText;
  Engine::Ref<LevelGoal_PieceCountComponent> Goal1, Goal2, Goal3, Goal4;
  Engine::Vector3 PreviewPosition;
  Engine::Vector3 PreviewScale{1, 1, 1};

  // The four slots, the background and the goal text, by field name.
  static const Engine::FieldTable& Fields();

  bool BattleMode() const override { return false; }
  std::int32_t RestTargetCount() const override;
  bool IsLevelCleared() const override { return RestTargetCount() == 0; }
  void SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) override;
  void SetupCounter() override;
  void ShowPreview(float delay) override;
  void HidePreview() override;
  bool HandleCollect(DudodPiece& piece, std::function<void()> winResult) override;
  bool IsTargetPiece(const DudodPiece& piece) const override;
  bool IsTargetPieceType(std::string_view typeId, bool isSmall) const override;
  bool CalculateLevelClear() override { return CheckWin_PopPiece(); }
  bool CheckScoreWin() const override { return ScoreEarnsStar(); }

  LevelGoal_PieceCountComponent* GetPieceCounter(std::string_view typeId) const;
  LevelGoal_PieceCountComponent* GetPieceCounter(std::string_view typeId, bool isSmall) const;
  std::optional<Engine::Vector3> GetPieceCounterPosition(std::string_view typeId, bool isSmall) const;
  std::int32_t GetTargetRest(std::string_view typeId) const;
  std::vector<std::string> GetTargets() const;
  bool ContainsPieceCounter(std::string_view typeId) const;
  void NotifyPiecePopped(std::string_view typeId, bool isSmall);
  bool CheckWin_PopPiece() const;

protected:
  void OnStart() override;

private:
  std::array<LevelGoal_PieceCountComponent*, 4> Slots() const;
  void CheckMarkOriginPosition();
  void PieceCounterScaleEffect(std::string_view typeId);
  // Keyed by the condition's piece key; looked up by key, walked in key
  // order only where the order does not show.
  std::map<std::string, Engine::Ref<LevelGoal_PieceCountComponent>, std::less<>> _popPieceCounters;
  std::shared_ptr<Infos::LevelWinCondition_PopPiece> _condition;
  Engine::Vector3 _levelGoalPos;
  Engine::Vector3 _levelGoalScale{1, 1, 1};
};

// The count and icon the tower and boss goals show.
class CountingGoalComponent : public LevelGoalComponent {
public:
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoalText;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;

  bool BattleMode() const override { return true; }
  bool CheckScoreWin() const override { return ScoreEarnsStar(); }
  bool CalculateLevelClear() final { return CalculateClear(); }
  bool HandleCollect(DudodPiece& piece, std::function<void()> winResult) override;
  std::int32_t ShownCount() const { return _restCountDisplay; }

protected:
  CountingGoalComponent() = default;
  CountingGoalComponent(const CountingGoalComponent&) = default;
  void OnStart() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  virtual bool Takes(const DudodPiece& piece) const = 0;
  // The boss count drops at the take; the tower goal counts the board again
  // after the take and after each landing.
  virtual void CountTaken() {}
  virtual void Recount() {}
  virtual std::int32_t RealCount() const = 0;
  virtual bool CalculateClear() = 0;
  void ShowCount(std::int32_t count);
  void DisplayRestIncr();

  Engine::Vector3 _goalPosGlobal;
  Engine::Vector3 _originScale{1, 1, 1};
  std::int32_t _restCountDisplay = 0;
};

class LevelGoalBossComponent final : public Engine::ComponentBase<LevelGoalBossComponent, CountingGoalComponent> {
public:
  std::string_view TypeName() const override { return "LevelGoalBossComponent"; }
  // The count, the icon and the boss preview, by field name; a goal without
  // a preview shows only its count.
  static const Engine::FieldTable& Fields();
  Engine::Ref<DefeatMonsterPreviewComponent> Preview;

  std::int32_t RestTargetCount() const override { return _restBossCount; }
  bool IsLevelCleared() const override { return _restBossCount == 0; }
  void SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) override;
  void SetupCounter() override;
  void ShowPreview(float delay) override;
  bool IsTargetPiece(const DudodPiece& piece) const override;
  bool IsTargetPieceType(std::string_view typeId, bool isSmall) const override;
  const std::vector<std::string>& BossKeys() const { return _pieceKeyList; }

protected:
  void RemapReferences(const Engine::CloneMap& map) override;
  bool Takes(const DudodPiece& piece) const override { return IsTargetPiece(piece); }
  void CountTaken() override;
  std::int32_t RealCount() const override { return _restBossCount; }
  bool CalculateClear() override { return _restBossCount == 0; }

private:
  std::shared_ptr<Infos::LevelWinCondition_DefeatBoss> _condition;
  std::vector<std::string> _pieceKeyList;
  std::set<std::string, std::less<>> _pieceKeys;
  std::int32_t _restBossCount = 0;
};

// The board asks a tower goal to count again (ILevelGoalRecount) under the
// same name as the result question; this base answers the recount.
class TowerRecount : public ILevelGoalRecount {
public:
  void CalculateLevelClear() final { RecountTowers(); }

protected:
  virtual void RecountTowers() = 0;
};

class LevelGoalTowerComponent final : public Engine::ComponentBase<LevelGoalTowerComponent, CountingGoalComponent>,
                                      public TowerRecount {
public:
  std::string_view TypeName() const override { return "LevelGoalTowerComponent"; }
  // The count and the icon, by field name.
  static const Engine::FieldTable& Fields();

  std::int32_t RestTargetCount() const override { return _restTowerCount; }
  std::int32_t RestTowerCount() const override { return _restTowerCount; }
  bool IsLevelCleared() const override { return _restTowerCount == 0; }
  void SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) override;
  void SetupCounter() override;
  void ShowPreview(float delay) override;
  bool IsTargetPiece(const DudodPiece& piece) const override;
  bool IsTargetPieceType(std::string_view typeId, bool isSmall) const override;
  // Counts the towers again: StackNum over the Main and Down layers.
  void UpdateRest();

protected:
  bool Takes(const DudodPiece& piece) const override { return IsTargetPiece(piece); }
  void Recount() override { UpdateRest(); }
  void RecountTowers() override { UpdateRest(); }
  std::int32_t RealCount() const override { return _restTowerCount; }
  // The result question: counts again, then asks for 0.
  bool CalculateClear() override {
    UpdateRest();
    return _restTowerCount == 0;
  }

private:
  std::shared_ptr<Infos::LevelWinCondition_Battle> _condition;
  std::int32_t _restTowerCount = 0;
};

class LevelGoalFreeBattleComponent final
    : public Engine::ComponentBase<LevelGoalFreeBattleComponent, LevelGoalComponent> {
public:
  std::string_view TypeName() const override { return "LevelGoalFreeBattleComponent"; }
  Engine::Ref<Engine::SceneObject> GoalText;
  Engine::Ref<Engine::SceneObject> Icon;

  bool BattleMode() const override { return true; }
  std::int32_t RestTargetCount() const override { return 0; }
  bool IsLevelCleared() const override { return false; }
  void SetupGoal(DudodBoard* board, const std::shared_ptr<Infos::LevelWinCondition>& condition) override;
  void SetupCounter() override;
  void ShowPreview(float) override {}
  bool IsTargetPiece(const DudodPiece&) const override { return false; }
  bool IsTargetPieceType(std::string_view, bool) const override { return false; }
  bool CalculateLevelClear() override { return false; }
  bool CheckScoreWin() const override { return false; }

protected:
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The four panels of the board view; any may be absent from the scene.
struct LevelGoalPanels {
  Engine::Ref<LevelGoalPopPieceComponent> PopPiece;
  Engine::Ref<LevelGoalTowerComponent> Tower;
  Engine::Ref<LevelGoalBossComponent> Boss;
  Engine::Ref<LevelGoalFreeBattleComponent> FreeBattle;
};

// Hides the four panels (skipping any the scene lacks), then shows the one
// of the condition's kind, sets it up and hands it out; null for a missing
// condition, one of another kind, or a kind whose panel is absent.
std::shared_ptr<LevelGoalComponent> SetupLevelGoal(const LevelGoalPanels& panels, DudodBoard* board,
                                                   const std::shared_ptr<Infos::LevelWinCondition>& condition);

// The win callback the goals are handed: an Idle board moves to its result
// after 1.5 s; in any other state nothing happens.
void InstallGoalWinResult(DudodBoard& board);

}  // namespace Vavovi::Game
