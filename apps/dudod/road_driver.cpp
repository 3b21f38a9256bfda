#include "apps/dudod/road_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "apps/dudod/draw_dump.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/pages/level_island.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/plain_player.h"
#include "game/view/board_view/board_component.h"
#include "game/view/stick/stick_component.h"
#include "model/cache/client_game_data_cache.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {
namespace {

// The windows on the road, in the order they are answered when several
// show: each is tapped once it is active and drawn.
const char* const kWindowButtons[] = {
    "DialogCanvas/PieceMessage/Content/NextButton",
    "ResultCanvas/WinPanel/OkButton",
    "DialogCanvas/Dialogs/ChestGet(Clone)/NextButton",
    "DialogCanvas/Dialogs/Levelup(Clone)/CharacterPanel/NextButton",
    "DialogCanvas/Dialogs/LevelCondition(Clone)/StartButton",
};
constexpr const char* kIslandsButton = "Canvas/MainUI/NaviBar/Button5";
// Frames a tap is held, and the frames to let the screen answer after it.
constexpr std::int64_t kHold = 2;
constexpr std::int64_t kWindowRest = 45;
constexpr std::int64_t kPageRest = 120;
// The board says it rests before the last pieces have landed: the next
// round's hints are read once everything has (five seconds), so the road
// plays the same board on every machine.
constexpr std::int64_t kBoardRest = 300;
// Two minutes of the client's frames with nothing to tap while no answer
// is awaited: the road is stuck on a screen it does not know.
constexpr std::int64_t kStuckFrames = 7200;
// Ten minutes of frames, and as many milliseconds at least in a run that is
// not paced, on neither the main screen nor the board: the boot, a login
// or a load that never ends.
constexpr std::int64_t kElsewhereFrames = 36'000;
// A drag of the map: the finger's moves, the frames it then holds still
// (more than the drag's three speed samples, so the lift flings nothing),
// the frames the map is given to settle, the share of the window's height
// one drag moves at most, and the drags one island may take.
constexpr std::int32_t kDragMoves = 12;
constexpr std::int64_t kDragHold = 4;
constexpr std::int64_t kDragRest = 20;
constexpr float kDragShare = 0.4f;
constexpr std::int32_t kMaxDrags = 60;
// The starts of one level before the road gives up on it: a level whose
// board draws its seed may be lost, and a player plays it again.
constexpr std::int32_t kMaxStarts = 5;
// A main level takes at most its steps; far more rounds means taps the
// board refuses.
constexpr std::int32_t kMaxRounds = 400;

bool IsSelfOrUnder(const Engine::SceneObject* o, const Engine::SceneObject& of) {
  for (; o; o = o->Parent())
    if (o == &of) return true;
  return false;
}

// Whether a press at the point lands on the map and on nothing there that
// takes a tap: the sea, not an island, a site, the header or a window.
bool FreeToPress(Engine::World& world, Engine::Vector2 at, const Engine::SceneObject& map) {
  const Engine::SceneObject* top = world.GetInput().RaycastTop(at);
  if (top && !IsSelfOrUnder(top, map)) return false;
  for (const Engine::SceneObject* o = top; o; o = o->Parent())
    if (o->GetComponent<Engine::Selectable>()) return false;
  return true;
}

std::string PathOf(const Engine::SceneObject& o) {
  std::string path = o.Name();
  for (const Engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string Where(const Engine::Rect& r, float windowHeight) {
  char buf[96];
  // Window pixels from the top left corner, as the draw dump gives them.
  std::snprintf(buf, sizeof buf, "x=%ld y=%ld w=%ld h=%ld", std::lround(r.x), std::lround(windowHeight - r.yMax()),
                std::lround(r.width), std::lround(r.height));
  return buf;
}

bool ShownAndDrawn(const Engine::World& world, const Engine::SceneObject& object, Engine::Vector2* at) {
  if (!object.ActiveInHierarchy()) return false;
  const std::optional<Engine::Vector2> centre = DrawnCentre(world, object);
  if (!centre) return false;
  *at = *centre;
  return true;
}

Engine::Vector2 ScreenOf(const Engine::World& world, const Game::BoardComponent& view, float u, float v) {
  // The middle of the cell as drawn: half a cell right of and below its corner.
  const Engine::Vector3 at = view.GetTransform().TransformPoint(Engine::Vector3{u + 0.5f, -v - 0.5f, 0});
  const Engine::Camera* camera = world.MainCamera();
  const Engine::Vector3 screen = camera ? camera->WorldToScreenPoint(at) : at;
  return {screen.x, screen.y};
}

// Below the board, in the middle of the rows where a tap ends the move.
Engine::Vector2 ActionAreaOf(const Engine::World& world, const Game::BoardComponent& view) {
  return ScreenOf(world, view, static_cast<float>(view.BoardSizeU) / 2 - 0.5f,
                  static_cast<float>(view.BoardSizeV) + 1.5f);
}

}  // namespace

RoadDriver::RoadDriver(std::int32_t levels, std::function<bool()> busy) : levels_(levels), busy_(std::move(busy)) {}

void RoadDriver::AfterFrame(Engine::World& world) {
  ++frame_;
  waiting_ = false;
  if (done_ || !failure_.empty()) return;
  if (pressed_) {
    if (dragMoves_ > 0) {
      --dragMoves_;
      pressedAt_ = pressedAt_ + dragStep_;
      world.GetInput().MovePointer(pressedAt_);
      return;
    }
    if (frame_ >= releaseAt_) {
      world.GetInput().ReleasePointer(pressedAt_);
      pressed_ = false;
    }
    return;
  }
  if (busy_ && busy_()) {
    // A slow answer is no stall.
    lastTap_ = frame_;
    waiting_ = true;
    return;
  }
  const std::string& scene = world.ActiveSceneName();
  if (scene != "Vavovi" && scene != "MainUI") {
    // A login takes real time, whatever frames the loop runs meanwhile.
    lastTap_ = frame_;
    waiting_ = true;
    if (++elsewhere_ > kElsewhereFrames)
      Fail(world, "neither the main screen nor a board within " + std::to_string(kElsewhereFrames) + " frames");
    return;
  }
  elsewhere_ = 0;
  if (frame_ < restUntil_) return;
  if (frame_ - lastTap_ > kStuckFrames) {
    Fail(world, "nothing to tap for " + std::to_string(kStuckFrames) + " frames" +
                    (blockedBy_.empty() ? std::string() : ": " + blockedBy_));
    return;
  }
  if (const Engine::SceneObject* lost = world.Find("ResultCanvas/LosePanel"); lost && lost->ActiveInHierarchy()) {
    // A player goes back to the map and plays the level again.
    if (starts_ >= kMaxStarts) {
      Fail(world, "the level " + started_ + " was lost " + std::to_string(starts_) + " times");
      return;
    }
    if (TapShown(world, "ResultCanvas/LosePanel/BackButton", kWindowRest)) return;
  }
  for (const char* path : kWindowButtons)
    if (TapShown(world, path, kWindowRest)) return;
  // Every hotpot slot taken: the level is started anyway, its hotpot lost.
  // Out of energy: the road goes on as fast as a test runs, far faster than
  // energy comes back, so the diamonds asked for are paid.
  const std::string noHotpot = Client::TextHelper::GetText(Client::ClientText::Key_StartBattleNoHotpot);
  const std::string noEnergy = Client::ClientText::NotEnoughVitality();
  // The notice that progress may not be kept is read and let go, as a
  // player does: the road goes on and its run fails at its end.
  const std::string unkept = Client::ClientText::System_ProgressNotKept();
  for (auto* notice : world.FindAllOfType<OkDialog>()) {
    const Engine::Text* message = notice->MessageText.Get();
    const Engine::Button* ok = notice->OkButton.Get();
    Engine::Vector2 at;
    if (!message || !ok || unkept.empty() || message->GetText() != unkept ||
        !ShownAndDrawn(world, ok->GetSceneObject(), &at))
      continue;
    PressAt(world, at, kWindowRest);
    return;
  }
  for (auto* question : world.FindAllOfType<YesNoDialog>()) {
    const Engine::Text* message = question->MessageText.Get();
    const Engine::Button* yes = question->YesButton.Get();
    if (!message || !yes) continue;
    const std::string& asked = message->GetText();
    const bool answered = asked == noHotpot || (!noEnergy.empty() && asked.rfind(noEnergy, 0) == 0);
    Engine::Vector2 at;
    if (!answered || !ShownAndDrawn(world, yes->GetSceneObject(), &at)) continue;
    PressAt(world, at, kWindowRest);
    return;
  }
  if (scene == "Vavovi") {
    PlayBoard(world);
  } else if (scene == "MainUI") {
    OnMainScreen(world);
  }
}

void RoadDriver::PressAt(Engine::World& world, Engine::Vector2 at, std::int64_t rest) {
  Engine::Input& input = world.GetInput();
  input.MovePointer(at);
  input.PressPointer(at);
  pressed_ = true;
  pressedAt_ = at;
  releaseAt_ = frame_ + kHold;
  restUntil_ = frame_ + kHold + rest;
  lastTap_ = frame_;
  restingSince_ = -1;
}

void RoadDriver::DragFrom(Engine::World& world, Engine::Vector2 from, Engine::Vector2 by) {
  PressAt(world, from, kDragRest);
  dragMoves_ = kDragMoves;
  dragStep_ = {by.x / kDragMoves, by.y / kDragMoves};
  releaseAt_ = frame_ + kDragMoves + kDragHold;
  restUntil_ = releaseAt_ + kDragRest;
}

void RoadDriver::BringIntoViewAndTap(Engine::World& world, const Engine::SceneObject& map,
                                     const Engine::SceneObject& button, const std::string& level) {
  const std::optional<DrawnPlace> place = DrawnPlaceOf(world, button);
  if (!place) return;
  const float width = static_cast<float>(world.ScreenWidth());
  const float height = static_cast<float>(world.ScreenHeight());
  const Engine::Rect& whole = place->Whole;
  const bool inside = whole.x >= 0 && whole.y >= 0 && whole.xMax() <= width && whole.yMax() <= height;
  // On top at its centre is the island (its level number is drawn over
  // the button).
  const Engine::SceneObject& island = button.Parent() ? *button.Parent() : button;
  const std::string name = "the island of " + level + " (" + PathOf(button) + ", drawn at " + Where(whole, height) + ")";
  if (inside && IsSelfOrUnder(TopmostSeenAt(world, whole.Center(), button), island)) {
    const Engine::SceneObject* reached = world.GetInput().RaycastTop(whole.Center());
    if (!IsSelfOrUnder(reached, button)) {
      // Seen but out of a tap's reach (the door's mask while input is
      // off): the player waits.
      blockedBy_ = name + " is seen, but a tap there reaches " + (reached ? PathOf(*reached) : "nothing");
      return;
    }
    blockedBy_.clear();
    dragFor_.clear();
    drags_ = 0;
    if (level != started_) starts_ = 0;
    started_ = level;
    ++starts_;
    PressAt(world, whole.Center(), kPageRest);
    return;
  }
  if (dragFor_ == level && drags_ > 0 && std::abs(whole.Center().y - dragFromY_) < 1) {
    Fail(world, name + " cannot be brought into the window: a drag no longer moves it");
    return;
  }
  // Toward the window's middle, and no farther than keeps the finger in it
  // (screen y grows upward: a finger moving up lifts the map).
  const float reach = kDragShare * height;
  const float by = std::clamp(height / 2 - whole.Center().y, -reach, reach);
  const float fromY = height / 2 - by / 2;
  for (const float share : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
    const Engine::Vector2 from{width * share, fromY};
    if (!FreeToPress(world, from, map)) continue;
    if (dragFor_ != level) drags_ = 0;
    if (++drags_ > kMaxDrags) {
      Fail(world, name + " is not brought into the window by " + std::to_string(kMaxDrags) + " drags");
      return;
    }
    blockedBy_.clear();
    dragFor_ = level;
    dragFromY_ = whole.Center().y;
    DragFrom(world, from, {0, by});
    return;
  }
  // Every place a drag could start takes the press itself (a window, or
  // the door's mask while input is off): the player waits.
  const Engine::SceneObject* reached = world.GetInput().RaycastTop({width / 2, fromY});
  blockedBy_ = name + " is to be dragged into the window, but a press on the map reaches " +
               (reached ? PathOf(*reached) : "nothing");
}

bool RoadDriver::TapShown(Engine::World& world, const std::string& path, std::int64_t rest) {
  Engine::Vector2 at;
  const Engine::SceneObject* object = world.Find(path);
  if (!object || !ShownAndDrawn(world, *object, &at)) return false;
  PressAt(world, at, rest);
  return true;
}

void RoadDriver::PlayBoard(Engine::World& world) {
  auto* view = world.FindFirstOfType<Game::BoardComponent>();
  if (!view || !view->BoardMain()) return;
  Game::DudodBoard& board = *view->BoardMain();
  if (board.GameResult() != Game::GameResults::None) return;
  const auto* stick = world.FindFirstOfType<Game::StickComponent>();
  if (stick && stick->IsStickAutomationWorking()) return;
  if (!board.CanUserMove() || !board.IsInIdleState()) return;
  if (!roundOpen_) {
    if (++rounds_ > kMaxRounds) {
      Fail(world, std::to_string(kMaxRounds) + " rounds on " + started_ + " without an end");
      return;
    }
    round_.clear();
    const std::array<std::int64_t, 3> progress{board.StepRest, static_cast<std::int64_t>(board.TotalScore()),
                                                static_cast<std::int64_t>(board.RestTargetCount())};
    stale_ = progress == progress_ ? stale_ + 1 : 0;
    progress_ = progress;
    if (stale_ >= 3) {
      Fail(world, "three rounds on " + started_ + " changed neither the steps, the score nor the goal");
      return;
    }
    if (stale_ > 0) {
      // The last round took nothing (its cells are out of the stick's
      // reach): the step is ended as it stands, and the board refills.
      roundOpen_ = false;
      PressAt(world, ActionAreaOf(world, *view), kBoardRest);
      return;
    }
    if (board.HasTutorialFocusingPieces()) {
      // A lesson lets only its glowing cells be taken.
      for (const Game::Int2 cell : board.TutorialPositions()) round_.emplace_back(cell.x, cell.y, false);
    } else {
      const auto& level = board.PlayingLevel();
      const std::vector<std::string> wanted = level ? Game::WantedFoods(*level) : std::vector<std::string>{};
      for (const Game::HintPosition& cell : Game::PlainPlayerTaps(board, wanted)) round_.push_back(cell);
    }
    roundOpen_ = true;
  }
  if (!round_.empty()) {
    const Game::HintPosition cell = round_.front();
    round_.pop_front();
    PressAt(world, ScreenOf(world, *view, static_cast<float>(cell.U), static_cast<float>(cell.V)), kBoardRest);
    return;
  }
  roundOpen_ = false;
  // The round's pieces are on the stick: a match pops, else the step ends.
  const auto onStick = board.StickMain();
  if (onStick && onStick->PieceCount() > 0) PressAt(world, ActionAreaOf(world, *view), kBoardRest);
}

void RoadDriver::OnMainScreen(Engine::World& world) {
  rounds_ = 0;
  roundOpen_ = false;
  stale_ = 0;
  progress_ = {-1, -1, -1};
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  std::string next;
  for (std::int32_t n = 1; n <= levels_ && next.empty(); ++n) {
    const std::string key = "M." + std::to_string(n);
    if (!cache->IsLevelCleared(Vessa::NullableString(key))) next = key;
  }
  if (next.empty()) {
    // Cleared: the road ends once the main screen has stood a while with
    // nothing left to answer.
    if (restingSince_ < 0) restingSince_ = frame_;
    if (frame_ - restingSince_ >= kPageRest) done_ = true;
    return;
  }
  if (next == started_ && starts_ >= kMaxStarts) {
    Fail(world, next + " was started " + std::to_string(starts_) + " times and is not cleared");
    return;
  }
  // The map is a page over the strip's: open while its behaviour is.
  const auto* map = world.FindFirstOfType<VavoviScripts::GuiComponent::Gui_LevelIslandPageBehavior>();
  if (!map || !map->GetSceneObject().ActiveInHierarchy()) {
    TapShown(world, kIslandsButton, kPageRest);
    return;
  }
  for (auto* island : world.FindAllOfType<VavoviScripts::GuiComponent::Gui_LevelIslandItemBehavior>()) {
    Engine::Button* button = island->ShownLevelKey() == next ? island->LevelButton.Get() : nullptr;
    if (!button || !button->GetSceneObject().ActiveInHierarchy()) continue;
    BringIntoViewAndTap(world, map->GetSceneObject(), button->GetSceneObject(), next);
    return;
  }
}

void RoadDriver::Fail(const Engine::World& world, const std::string& why) {
  failure_ = "the road stopped at frame " + std::to_string(frame_) + " on \"" + world.ActiveSceneName() + "\": " + why;
  // What a player would be looking at: the windows that are open.
  for (const char* root : {"DialogCanvas/Dialogs", "ResultCanvas", "DialogCanvas"})
    if (const Engine::SceneObject* parent = world.Find(root))
      for (int i = 0; i < parent->ChildCount(); ++i)
        if (const Engine::SceneObject* child = parent->GetChild(i); child && child->ActiveInHierarchy())
          failure_ += "; open: " + std::string(root) + "/" + child->Name();
  for (const auto* question : world.FindAllOfType<YesNoDialog>())
    if (const Engine::Text* message = question->MessageText.Get())
      failure_ += "; asked: \"" + message->GetText() + "\"";
}

}  // namespace Vavovi
