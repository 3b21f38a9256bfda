#pragma once
// A battle on the battle scene itself ("Vavovi"): the board view with its
// stick, tile views, effects, head-up display and goal panels, in an engine
// world that steps 1/60 s of unscaled time a frame, headless or drawn by the
// SDL2 backend into an offscreen surface. The shell runs on the engine
// device, so the main-thread queue drains in the fixed steps and the
// device's UTC follows the unscaled frame clock from the plan's anchor.
//
// Input goes through the engine's pointer only: a cell, the action area, a
// point of the head-up display, a card of my hand or a button of the skill
// tips window becomes screen pixels through the main camera (or the
// overlay canvas), and every press, move and release is written to an
// `InputScript` by the frame it applies at. Played back into a new battle of the same
// plan, that script gives the same game frame for frame.
//
// One battle at a time per process: the engine device, the global tree and
// the mapper are the process's.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/board/dudod_board.h"
#include "game/rules/level_records.h"
#include "model/battle/replay_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "testing/battle/gui_stand_ins.h"

namespace Engine {
class World;
class SdlBackend;
}  // namespace Engine

namespace Vessa::Rez {
class RezNodeListener;
}  // namespace Vessa::Rez

namespace Vavovi::Game {
class BoardComponent;
class SkillTipsComponent;
class StickComponent;
}  // namespace Vavovi::Game

namespace Vavovi::Game::Testing {

class BattleWorldSetup;
struct CallLog;
class EffectActorStandIn;
class FingerTipsStandIn;
class YesNoDialogs;
class ZozadRecorder;

// A pop-piece goal: `count` pieces of the kind `piece` to pop.
std::shared_ptr<Infos::LevelWinCondition> PopPieceGoal(std::string piece, std::int32_t count);

// What a battle's frames leave in its trace (FrameTrace, below).
enum class Tracing {
  Everything,
  // The board's digest and the logs; the scene's digest is left 0.
  BoardAndLogs,
  // Nothing: the trace stays empty.
  Nothing,
};

struct BattlePlan {
  // The rule document the level comes from; empty: the sample rules
  // (data/rules/BoardSample.xml).
  std::string RulesFile;
  // The level as the rules give it; its Main layer is filled with random food
  // from the game seed.
  std::string LevelKey = "BoardNone";
  // Plays the level's own Main layer (its map code, topped up with random
  // food where the level asks) instead of a board of random food.
  bool OwnLayout = false;
  std::shared_ptr<Infos::LevelWinCondition> WinCondition;
  std::int32_t Steps = 10;
  // The steps the defender's attacks cannot take (the character level's
  // StepShield in the client's level games).
  std::int32_t StepShield = 0;
  std::int32_t GameSeed = 77;
  std::uint64_t EffectSeed = 3;
  // The device's UTC at frame 0.
  std::chrono::system_clock::time_point ClockAnchor =
      std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));  // 2026-01-01
  // Drawn by the SDL2 backend into an offscreen surface of the same size.
  bool Windowed = false;
  // Leaves out the battle pack (data/packs/battle): the scene's sprites are
  // placeholders and every kind keeps its shape's own picture.
  bool WithoutArt = false;
  int ScreenWidth = 180, ScreenHeight = 320;
  // Offered at a loss; the answer is queued as false, as the lose window
  // does without ads.
  bool AdRespawn = false;
  // Main-layer pieces (u, v, key) put on the board once it first rests,
  // before any input.
  std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> Pieces;
  // A goal a level script puts in place (`ChangeLevelGoal`) at the same
  // time, without its preview.
  std::shared_ptr<Infos::LevelWinCondition> ChangedGoal;
  // Area pieces (u, v, key) put on the Area layer at the same time.
  std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> AreaPieces;
  // The one-, two- and three-star scores. The sample rules give no base
  // score, so every pop scores 0: a one-star score below 0 lets a cleared
  // level win.
  std::int32_t StarScores[3] = {-1, -1, 100};
  // The player's stick; null: a startup stick of seven places.
  std::shared_ptr<Model::StickInfo> Stick;
  // The player's profession hits with the stick (the stick-touch ability,
  // value 1): a piece the stick cannot take, such as a tower, is hit.
  bool StickTouch = false;
  // A recorded game to replay instead of playing.
  std::shared_ptr<Model::ReplayInfo> Record;
  // A level tester's setup: the game ends in the OK dialog "关卡测试结束".
  bool Debugging = false;
  // The answers to the OK dialogs, one per dialog in order
  // (gui_stand_ins.h); with none left a dialog stays open.
  std::vector<OkAnswer> OkAnswers;
  // Both hands, by the keys of the sample pets (data/rules/PetSamples.json),
  // every card at `PetLevel`. With a card on either side both sides gain
  // one energy ball a step (unless `EnergyBallsEachStep` says otherwise),
  // and the defender's cards are dealt face up. A card
  // that makes a weapon (such as "Pet_Weapon") arms the defender's stick.
  std::vector<std::string> MyPets;
  std::int32_t PetLevel = 3;
  // Unset: one with a card on either side, else the setup's own answer.
  // The client's level game of a player whose character abilities are not
  // enabled gives none.
  std::optional<std::int32_t> EnergyBallsEachStep;
  // The data document the hands' pets come from; empty: the sample pets
  // (data/rules/PetSamples.json).
  std::string PetsFile;
  std::vector<std::string> DefenderPets;
  // My cards are cast by hand: the game configuration's manual casting is
  // on for the battle's life, the board's own casting of my ready cards is
  // off, and the scene has a skill tips window on a canvas of its own, so
  // a tap on a card opens it and a tap on its use button casts the card.
  bool CastByHand = false;
  // What each frame's trace takes. A run compared on its board and logs
  // alone goes without the scene's digest, and a run whose trace nothing
  // reads goes without a trace: under the sanitizers the scene's digest is
  // a third to two fifths of a headless frame's cost.
  Tracing Traced = Tracing::Everything;
};

// What one frame leaves: the board's digest, the scene's digest (0 when
// the plan leaves it out) and the logs of sounds and controller events so
// far.
struct FrameTrace {
  std::uint64_t Board = 0;
  std::uint64_t Scene = 0;
  std::uint64_t Logs = 0;
  bool operator==(const FrameTrace&) const = default;
};

// The board's state as the trace holds it: each layer's pieces by cell with
// key, Hp, wrap, small, floating and stack; the stick's entries in index
// order; steps and step shield; both scores as float bits; the turn state
// and its timer; the next draw of the board's random; the recorded steps;
// the goal's count; in a game with cards, both hands' cards (key, index,
// state, energy left and on its way) and both buff rows (key, Hp, shield,
// weapon).
std::string BattleBoardText(DudodBoard& board);
std::uint64_t BattleBoardHash(DudodBoard& board);

class BattleWorld {
public:
  static constexpr double FrameDelta = 1.0 / 60.0;

  explicit BattleWorld(BattlePlan plan);
  ~BattleWorld();
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  // False with a reason when the scene or the offscreen surface could not
  // be had.
  bool Ready() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // One frame, traced.
  void Frame();
  void Frames(int n);
  // Frames until the player may move (or the game is decided, or maxFrames
  // passed); true when the player may move.
  bool WaitForMove(int maxFrames = 3000);
  // Frames until the game is decided (the level-clear bonus counts); true
  // when it is.
  bool WaitForResult(int maxFrames = 6000);
  // Frames until the game has ended in a win, a loss or a give-up.
  bool WaitForEnd(int maxFrames = 12000);

  // Screen points through the main camera.
  Engine::Vector2 CellPoint(float u, float v);
  Engine::Vector2 ActionAreaPoint();
  // The middle of a head-up display widget on the overlay canvas, by its
  // path ("HudCanvas/UndoButton").
  Engine::Vector2 WidgetPoint(const std::string& path);
  // The middle of the button of my card at hand index `index` as it stands
  // now; (-1, -1) when the hand holds no card there.
  Engine::Vector2 CardPoint(std::int32_t index);
  // The middle of the skill tips window's use button (and its close
  // button); (-1, -1) without a window (a plan that does not cast by hand).
  Engine::Vector2 UseButtonPoint();
  Engine::Vector2 CloseButtonPoint();
  // The skill tips window of a plan that casts by hand, or null.
  SkillTipsComponent* Tips();

  // Waits for the player's turn, then a press held `holdFrames` frames and
  // its release; false when the turn never came.
  bool TapCell(std::int32_t u, std::int32_t v, int holdFrames = 1);
  bool TapActionArea(int holdFrames = 1);
  // The same without waiting for the turn (a tap the board is not ready
  // for, or a level-clear tap).
  void Tap(Engine::Vector2 at, int holdFrames = 1);
  // A press at one cell moved to the next cells one per frame, then lifted.
  bool DragCells(const std::vector<Engine::Vector2>& points);
  // Plays a script instead of driving (a new battle, before its first
  // frame).
  void PlayScript(const Engine::InputScript& script);
  // Called at the end of every later frame, after its trace: a test's eye
  // on what a frame shows and the next one may already have changed.
  void WatchFrames(std::function<void(BattleWorld&)> watch) { watch_ = std::move(watch); }

  DudodBoard& Board();
  // The board view and the stick while they live (a test may end them).
  BoardComponent& View();
  StickComponent& Stick();
  Engine::World& World() { return *world_; }
  // The offscreen drawing of a windowed plan; null headless.
  Engine::SdlBackend* Backend() { return backend_.get(); }
  const Engine::InputScript& Played() const { return played_; }
  // One entry a frame, as the plan's `Traced` asks; empty with Nothing.
  const std::vector<FrameTrace>& Trace() const { return trace_; }
  // "PlaySound(key)" and "Event(name)" lines, in order.
  std::vector<std::string> SoundsAndEvents() const;
  std::vector<std::string> Sounds() const;
  // "WinVo", "LoseVo", "OkDialogVo(text)" in the order handed.
  const std::vector<std::string>& Screens() const;
  // The GUI module's stand-in: the windows and dialogs opened, the OK
  // answers and the door to the main scene (gui_stand_ins.h).
  GuiStandIn& Gui() { return *gui_; }
  std::int32_t RespawnOffers() const;
  // The stand-ins of the client's effect actors, finger tips and yes/no
  // dialog (battle_stand_ins.h).
  EffectActorStandIn& EffectActors() { return *effectActors_; }
  FingerTipsStandIn& FingerTips() { return *fingerTips_; }
  YesNoDialogs& YesNo() { return *yesNo_; }
  // The recorded steps as "action(u,v)" words.
  std::string RecordedSteps();

private:
  void Press(Engine::Vector2 at);
  void Move(Engine::Vector2 at);
  void Release(Engine::Vector2 at);
  void PutPieces();

  BattlePlan plan_;
  std::string error_;
  std::shared_ptr<BattleWorldSetup> setup_;
  std::shared_ptr<CallLog> log_;
  std::unique_ptr<ZozadRecorder> zozad_;
  std::shared_ptr<Vessa::Rez::RezNodeListener> respawn_;
  std::shared_ptr<std::int32_t> offers_ = std::make_shared<std::int32_t>(0);
  std::shared_ptr<Engine::SdlBackend> backend_;
  std::unique_ptr<Engine::World> world_;
  std::shared_ptr<EffectActorStandIn> effectActors_;
  std::shared_ptr<FingerTipsStandIn> fingerTips_;
  std::shared_ptr<YesNoDialogs> yesNo_;
  std::shared_ptr<GuiStandIn> gui_;
  // Ended before the world, which the stand-ins name.
  std::vector<std::shared_ptr<void>> standIns_;
  Engine::Ref<BoardComponent> view_;
  Engine::Ref<StickComponent> stick_;
  Engine::Ref<SkillTipsComponent> tips_;
  // The game configuration's manual casting before a plan that casts by
  // hand turned it on, put back at the end.
  std::optional<bool> savedManualCast_;
  Engine::InputScript played_;
  std::vector<FrameTrace> trace_;
  // The FNV-1a fold of the sounds and events logged so far (from its
  // offset basis), and how many lines it holds.
  std::uint64_t callsHash_ = 1469598103934665603ull;
  std::size_t callsFolded_ = 0;
  std::function<void(BattleWorld&)> watch_;
};

}  // namespace Vavovi::Game::Testing
