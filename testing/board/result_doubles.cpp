/*
 * Stands in for the surroundings of the result flow and records what that flow does to them. The
 * host methods format their arguments through Call and the Arg overloads into a shared CallLog, so
 * a test can compare calls and their order; a few also keep a value or run a test hook. The two
 * listener classes attach to the global RezTree when built and detach when destroyed, so they must
 * be alive while the entries fire.
 */
#include "testing/board/result_doubles.h"

#include <sstream>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_node_listener.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/dudod_board.h"
#include "game/board/zozad_entries.h"

namespace Vavovi::Game::Testing {

namespace {

void Arg(std::ostringstream& out, bool b) { out << (b ? "true" : "false"); }
void Arg(std::ostringstream& out, float f) { out << f; }
void Arg(std::ostringstream& out, std::int32_t i) { out << i; }
void Arg(std::ostringstream& out, Vessa::TimeSpan t) { out << t.TotalSeconds(); }
template <class E>
  requires std::is_enum_v<E>
void Arg(std::ostringstream& out, E e) {
  out << static_cast<std::int32_t>(e);
}

// Builds the log entry by folding over the arguments from left to right; first suppresses the
// comma before the first one. Call("ShowStickCount", 3, 5) gives ShowStickCount(3,5), and without
// arguments only the name and the empty parentheses remain.
template <class... A>
std::string Call(const char* name, const A&... args) {
  std::ostringstream out;
  out << name << "(";
  bool first = true;
  ((out << (first ? "" : ","), first = false, Arg(out, args)), ...);
  out << ")";
  return out.str();
}

}  // namespace

void FakeResultHost::ShowSteps(std::int32_t steps, bool red) {
  StepsShown = steps;
  Log->Calls.push_back(Call("ShowSteps", steps, red));
}
void FakeResultHost::ShowStepShield(std::int32_t shield, bool animate) {
  Log->Calls.push_back(Call("ShowStepShield", shield, animate));
}
void FakeResultHost::ShowStickCount(std::int32_t count, std::int32_t size) {
  Log->Calls.push_back(Call("ShowStickCount", count, size));
}
void FakeResultHost::HideStickCount() { Log->Calls.push_back("HideStickCount()"); }
void FakeResultHost::ShowDishLength(std::int32_t length) { Log->Calls.push_back(Call("ShowDishLength", length)); }
void FakeResultHost::ShowScoreRate(float rate) { Log->Calls.push_back(Call("ShowScoreRate", rate)); }
void FakeResultHost::ShowStepTime(std::int32_t seconds) {
  StepTimeShown = seconds;
  Log->Calls.push_back(Call("ShowStepTime", seconds));
}
void FakeResultHost::HideStepTime() {
  // Cleared so that an empty StepTimeShown means no step time is on display, whether hidden or
  // never shown.
  StepTimeShown.reset();
  Log->Calls.push_back("HideStepTime()");
}
void FakeResultHost::ShowBattleRestTime(Vessa::TimeSpan rest) {
  Log->Calls.push_back(Call("ShowBattleRestTime", rest));
}
void FakeResultHost::ShowBattleExtraTime(Vessa::TimeSpan extra) {
  Log->Calls.push_back(Call("ShowBattleExtraTime", extra));
}
void FakeResultHost::HideBattleRestTime() { Log->Calls.push_back("HideBattleRestTime()"); }
void FakeResultHost::HideStickIndicators() { Log->Calls.push_back("HideStickIndicators()"); }
void FakeResultHost::ShowLevelClear() { Log->Calls.push_back("ShowLevelClear()"); }
void FakeResultHost::ShakeMainBody(float strength) { Log->Calls.push_back(Call("ShakeMainBody", strength)); }
void FakeResultHost::ShowLostStep() { Log->Calls.push_back("ShowLostStep()"); }
void FakeResultHost::ShakeSteps(float strength) { Log->Calls.push_back(Call("ShakeSteps", strength)); }
void FakeResultHost::CreateReduceStepPop(std::int32_t damaged) {
  Log->Calls.push_back(Call("CreateReduceStepPop", damaged));
}
void FakeResultHost::SetSettingsButtonVisible(bool visible) {
  Log->Calls.push_back(Call("SetSettingsButtonVisible", visible));
}
void FakeResultHost::StickMatchPop(bool forceFinishStep) {
  Log->Calls.push_back(Call("StickMatchPop", forceFinishStep));
  // Runs after the entry is written, so whatever the hook logs follows it. The check is needed
  // because calling an empty std::function throws.
  if (OnStickMatchPop) OnStickMatchPop(forceFinishStep);
}
void FakeResultHost::UndoStickActions() { Log->Calls.push_back("UndoStickActions()"); }
void FakeResultHost::SetPetsForLevelClear() { Log->Calls.push_back("SetPetsForLevelClear()"); }
// Hands out a copy and leaves WinBonusPets filled, so a second call gets the same pets.
std::vector<OriginPositionTypes> FakeResultHost::TakeWinBonusPets() {
  Log->Calls.push_back("TakeWinBonusPets()");
  return WinBonusPets;
}
void FakeResultHost::FinishPreviewAllPets(Model::PlayerSides side) {
  Log->Calls.push_back(Call("FinishPreviewAllPets", side));
}
void FakeResultHost::CreateBonusDish(DudodBoard& board, OriginPositionTypes from, Infos::DishTypes dishType,
                                     float score) {
  // Sampled during the call, since the flag may change afterwards; the values stand in the order
  // of the CreateBonusDish entries.
  DishDisabledAtBonus.push_back(board.Config.DisableMakeDish);
  Log->Calls.push_back(Call("CreateBonusDish", from, dishType, score));
}
void FakeResultHost::HandleWinFinal() { Log->Calls.push_back("HandleWinFinal()"); }
void FakeResultHost::HandleLoseFinal() { Log->Calls.push_back("HandleLoseFinal()"); }
void FakeResultHost::SetupBattleStart() { Log->Calls.push_back("SetupBattleStart()"); }
void FakeResultHost::UpdateScore() { Log->Calls.push_back("UpdateScore()"); }
void FakeResultHost::HideMyBar() { Log->Calls.push_back("HideMyBar()"); }
void FakeResultHost::CheckShowStickHint(bool force) { Log->Calls.push_back(Call("CheckShowStickHint", force)); }

// Answer and Times are set before the listener exists and are read again at each offer, so a test
// may change them between offers. The listener captures this, which ties it to the object's
// address.
RespawnOffer::RespawnOffer(std::optional<bool> answer, std::int32_t times) : Answer(answer), Times(times) {
  listener_ = BoardZozad::HandleAdRespawnHandle(Vessa::Rez::RezTree::Global(),
                                                Vessa::Rez::RezPath(BoardZozad::HandleAdRespawnPath))
                  .AddActionListener([this](const Vessa::Callback<void(bool)>& reply) {
                    ++Offers;
                    // Stored before the early return so that a test without a preset answer can
                    // call Pending itself. With Answer true and Times 2 the reply runs twice with
                    // true; with Times 0 the offer is counted but gets no reply.
                    Pending = reply;
                    if (!Answer) return;
                    for (std::int32_t i = 0; i < Times; ++i) reply(*Answer);
                  });
}

RespawnOffer::~RespawnOffer() {
  if (listener_) listener_->Dispose();
}

// log must not be null: the listeners write through the raw pointer taken from it, and log_ keeps
// the target alive until they are disposed.
ZozadRecorder::ZozadRecorder(std::shared_ptr<CallLog> log) : log_(std::move(log)) {
  const auto tree = Vessa::Rez::RezTree::Global();
  const auto path = [](const char* p) { return Vessa::Rez::RezPath(p); };
  CallLog* out = log_.get();
  // Makes a listener that logs a name with its key; a null key gives, for example,
  // PlaySound(null). Only the pointer to name is captured, so the text must outlive the listener,
  // as string literals do.
  const auto named = [out](const char* name) {
    return [out, name](const Vessa::NullableString& key) {
      out->Calls.push_back(std::string(name) + "(" + key.value_or("null") + ")");
    };
  };
  listeners_.push_back(BoardZozad::DoControllerEventHandle(tree, path(BoardZozad::DoControllerEventPath))
                           .AddActionListener(named("Event")));
  listeners_.push_back(
      BoardZozad::SoundHandle(tree, path(BoardZozad::PlaySoundPath)).AddActionListener(named("PlaySound")));
  listeners_.push_back(
      BoardZozad::SoundHandle(tree, path(BoardZozad::StopSoundLoopPath)).AddActionListener(named("StopSoundLoop")));
  listeners_.push_back(BoardZozad::SignalHandle(tree, path(BoardZozad::StopAllBgmPath)).AddActionListener([out] {
    out->Calls.push_back("StopAllBgm()");
  }));
  listeners_.push_back(
      BoardZozad::SignalHandle(tree, path(BoardZozad::ClosePopupWindowsPath)).AddActionListener([out] {
        out->Calls.push_back("ClosePopupWindows()");
      }));
}

ZozadRecorder::~ZozadRecorder() {
  for (const auto& l : listeners_) l->Dispose();
}

}  // namespace Vavovi::Game::Testing
