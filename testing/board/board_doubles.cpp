/*
 * Turns calls on a piece view into lines of text in a shared log, and moves that log's time on by
 * stepping a headless world. A timed move records itself, takes its end position at once and
 * leaves its callback with the world as a delayed call. Advancing the log then steps frames, in
 * which a component of the world drives the test device and the callbacks that fall due run. Until
 * a test advances the log, no timed callback completes.
 */
#include "testing/board/board_doubles.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/foundation/datetime.h"
#include "framework/foundation/environment.h"
#include "platform/engine/component.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "testing/board/call_log_text.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

// Looks the device up on each call, so one installed after the world was built is still found.
// Answers null when the current device is of another type, and the tick then does nothing.
Vessa::Testing::ManualDevice* TestDevice() {
  return dynamic_cast<Vessa::Testing::ManualDevice*>(&Vessa::Environment::CurrentDevice());
}

// Where the client's tick drains the main-thread queue: in the fixed step.
// Each frame also moves the device's clock by the frame's unscaled time.
class DeviceTick final : public Engine::ComponentBase<DeviceTick> {
public:
  std::string_view TypeName() const override { return "DeviceTick"; }
  void OnFixedUpdate() override {
    if (auto* device = TestDevice()) device->RunQueuedActions();
  }
  void OnUpdate() override {
    auto* device = TestDevice();
    if (!device) return;
    device->AdvanceTime(static_cast<float>(ViewLog::FrameDelta));
    // UTC in whole ticks from the frame count, so no rounding piles up.
    ++frames_;
    // Multiplies before dividing and passes on only the difference from the last total. At
    // 10,000,000 ticks a second, frames 1 to 3 total 166666, 333333 and 500000, so the clock moves
    // by 166666, 166667 and 166667, and any 60 frames add exactly one second.
    const std::int64_t ticks = frames_ * Vessa::TimeSpan::TicksPerSecond / kFramesPerSecond;
    device->AdvanceUtc(Vessa::TimeSpan::FromTicks(ticks - utcTicks_));
    utcTicks_ = ticks;
  }

private:
  static constexpr std::int64_t kFramesPerSecond = 60;
  std::int64_t frames_ = 0;
  std::int64_t utcTicks_ = 0;
};

std::string Vec(Engine::Vector3 v) { return LogNum(v.x) + "," + LogNum(v.y) + "," + LogNum(v.z); }

}  // namespace

ViewLog::ViewLog() : world_(MakeWorld()) {}

std::unique_ptr<Engine::World> ViewLog::MakeWorld() {
  Engine::WorldSettings settings;
  settings.FrameDelta = FrameDelta;
  // A fixed seed gives a restarted world the same starting point as the first one.
  settings.RandomSeed = 1;
  auto world = std::make_unique<Engine::World>(settings);
  world->CreateObject("DeviceTick")->AddComponent<DeviceTick>();
  return world;
}

void ViewLog::RestartWorld() {
  // The new world is in place before the old one goes: a view that a piece's
  // destruction reaches may still ask for the world.
  std::unique_ptr<Engine::World> old = std::exchange(world_, MakeWorld());
  old.reset();
  // Drops the fraction of a frame left between the two clocks, so the new world starts level with
  // Now, which is not reset.
  stepped_ = Now;
}

// Defined here because the header only declares Engine::World, and unique_ptr needs the complete
// type to delete it.
ViewLog::~ViewLog() = default;

void ViewLog::Advance(float seconds) {
  Now += seconds;
  // The half-frame margin absorbs rounding: 0.7f lies just below 42 frames and still runs 42. Time
  // too short for a frame stays in Now, so a quarter frame runs nothing, and 0.05 s more makes
  // 3.25 frames, of which three run.
  while (stepped_ + FrameDelta / 2 <= Now) {
    world_->Step(FrameDelta);
    stepped_ += FrameDelta;
  }
}

// Compares only the start of each line: "MoveLocal" also counts MoveLocalX and MoveLocalY, while
// "MoveLocal(" does not. An empty prefix counts every call.
std::size_t ViewLog::Count(const std::string& prefix) const {
  return static_cast<std::size_t>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) {
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

void FakePieceView::Log(std::string call) { log_->Calls.push_back(std::move(call)); }

void FakePieceView::Later(float delay, float duration, std::function<void()> done) {
  // Without a callback no tween is made, so the world's active count covers only moves that have
  // something to report.
  if (!done) return;
  // The world now holds the callback. KillTweens and Destroy on this view only record themselves
  // and do not cancel it; it goes when it has run or when the world is replaced.
  Engine::Tweens::DelayedCall(log_->World(), delay + duration, std::move(done));
}

void FakePieceView::InitializePiece(DudodPiece& piece) {
  // A plain pointer that does not keep the piece alive, so it may be used only while the piece
  // exists.
  Piece = &piece;
  Log("InitializePiece");
}
void FakePieceView::Destroy() {
  // Only the flag changes. The object stays readable for as long as someone shares it, as the
  // board view's list does.
  Alive = false;
  Log("Destroy");
}
void FakePieceView::UpdateHp(std::int32_t hp, bool show) {
  Log("UpdateHp(" + std::to_string(hp) + "," + (show ? "true" : "false") + ")");
}
void FakePieceView::HitEffect() { Log("HitEffect"); }
void FakePieceView::ScaleUpDownEffect(float scale, float duration, std::int32_t loops, float delay) {
  Log("ScaleUpDownEffect(" + LogNum(scale) + "," + LogNum(duration) + "," + std::to_string(loops) + "," + LogNum(delay) + ")");
}
void FakePieceView::MakePowerPiece() { Log("MakePowerPiece"); }
void FakePieceView::MakeRainbowPiece() { Log("MakeRainbowPiece"); }
void FakePieceView::MakeCompondDish_Hori() { Log("MakeCompondDish_Hori"); }
void FakePieceView::MakeCompondDish_Vert() { Log("MakeCompondDish_Vert"); }
void FakePieceView::MakeCompondDish_Cross() { Log("MakeCompondDish_Cross"); }
void FakePieceView::MakeCompondDish_Around() { Log("MakeCompondDish_Around"); }
void FakePieceView::UnmakeCompondDishPiece() { Log("UnmakeCompondDishPiece"); }
void FakePieceView::UpdateWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType previous, bool withEffect) {
  // Enum values are logged as their numbers, so renumbering the enum changes the expected text.
  Log("UpdateWrap(" + std::to_string(static_cast<int>(wrap)) + "," + std::to_string(static_cast<int>(previous)) +
      "," + (withEffect ? "true" : "false") + ")");
}
void FakePieceView::SetSmall(bool small) { Log(std::string("SetSmall(") + (small ? "true" : "false") + ")"); }
void FakePieceView::SetFloating(float offset, float duration) {
  Log("SetFloating(" + LogNum(offset) + "," + LogNum(duration) + ")");
}
void FakePieceView::StopFloatingEffect() { Log("StopFloatingEffect"); }
void FakePieceView::StartEffectActor(std::string_view name) { Log("StartEffectActor(" + std::string(name) + ")"); }
void FakePieceView::AddFloatingParticle() { Log("AddFloatingParticle"); }
void FakePieceView::ScaleToZero(float duration) { Log("ScaleToZero(" + LogNum(duration) + ")"); }
void FakePieceView::ScaleEnterEffect(float duration, float start) {
  Log("ScaleEnterEffect(" + LogNum(duration) + "," + LogNum(start) + ")");
}
void FakePieceView::FakePushForce(float offsetX, float offsetY, float duration) {
  Log("FakePushForce(" + LogNum(offsetX) + "," + LogNum(offsetY) + "," + LogNum(duration) + ")");
}
void FakePieceView::ShowFocus() { Log("ShowFocus"); }
void FakePieceView::HideFocus() { Log("HideFocus"); }
void FakePieceView::DoPop(DudodBoard&, bool destroy) {
  Log(std::string("DoPop(") + (destroy ? "true" : "false") + ")");
}
void FakePieceView::SetParent(Engine::SceneObject* parent) {
  Parent = parent;
  // Tells only null from non-null. The fake board's PieceSpace is null, so a piece put there logs
  // "SetParent(null)".
  Log(parent ? "SetParent(space)" : "SetParent(null)");
}
void FakePieceView::SetLocalPosition(Engine::Vector3 position) {
  Local = position;
  Log("SetLocalPosition(" + Vec(position) + ")");
}
void FakePieceView::SetWorldPosition(Engine::Vector3 position) {
  World = position;
  Log("SetWorldPosition(" + Vec(position) + ")");
}
void FakePieceView::SetUnitScale() { Log("SetUnitScale"); }
void FakePieceView::KillTweens() { Log("KillTweens"); }
void FakePieceView::MoveLocal(Engine::Vector3 target, float duration, Engine::Ease ease, float delay,
                              std::function<void()> onComplete) {
  Log("MoveLocal(" + Vec(target) + "," + LogNum(duration) + "," + std::to_string(static_cast<int>(ease)) + "," +
      LogNum(delay) + ")");
  // The position jumps to the target now, without waiting for delay or duration; a read straight
  // after the call already gives the end point.
  Local = target;
  Later(delay, duration, std::move(onComplete));
}
void FakePieceView::MoveLocalX(float x, float duration, Engine::Ease ease, float delay,
                               std::function<void()> onComplete) {
  Log("MoveLocalX(" + LogNum(x) + "," + LogNum(duration) + "," + std::to_string(static_cast<int>(ease)) + "," +
      LogNum(delay) + ")");
  Local.x = x;
  Later(delay, duration, std::move(onComplete));
}
void FakePieceView::MoveLocalY(float y, float duration, Engine::Ease ease, float delay) {
  Log("MoveLocalY(" + LogNum(y) + "," + LogNum(duration) + "," + std::to_string(static_cast<int>(ease)) + "," +
      LogNum(delay) + ")");
  Local.y = y;
}

std::shared_ptr<DudodPiece> FakeBoardView::CreatePiece() {
  auto view = std::make_shared<FakePieceView>(Log);
  // The list shares ownership, so a test can still inspect a view after its piece is gone.
  Views.push_back(view);
  return std::make_shared<DudodPiece>(view);
}

void FakeBoardView::CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) {
  // Kept apart from the call log, so the order between damage numbers and view calls is not
  // recorded.
  DamageNumbers.push_back({u, v, amount});
}

// The cast is unchecked: the piece must have a view, and that view must be a FakePieceView.
FakePieceView& FakeBoardView::ViewOf(const DudodPiece& piece) { return static_cast<FakePieceView&>(*piece.PieceView); }

}  // namespace Vavovi::Game::Testing
