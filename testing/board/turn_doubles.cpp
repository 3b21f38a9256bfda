/*
 * Turns the turn machine's commands into lines of text and answers its questions from the fields a
 * test has set. Commands pass through Log, which stores the line and then runs the test's hook;
 * plain queries skip it. The two cast methods start a countdown that UpdateSkillCasting uses up,
 * one frame a call, and that countdown is shared by both sides.
 */
#include "testing/board/turn_doubles.h"


#include "testing/board/call_log_text.h"

namespace Vavovi::Game::Testing {

namespace {

// Any side other than MySide is written as "Def".
std::string Side(Model::PlayerSides side) { return side == Model::PlayerSides::MySide ? "My" : "Def"; }

}  // namespace

void TurnHostRecorder::Log(std::string call) {
  // The line is stored before the hook runs, so OnCall finds its own call last in Calls. The hook
  // is handed the local string, which stays valid even if it clears or grows Calls.
  Calls.push_back(call);
  // Calling an empty std::function throws, hence the test. Methods that return an answer read it
  // after Log, so the hook can still change the answer to the call in progress.
  if (OnCall) OnCall(call);
}

// Compares the whole line, arguments included: "ShowCombo(2)" does not count "ShowCombo(3)".
std::size_t TurnHostRecorder::Count(const std::string& call) const {
  std::size_t n = 0;
  for (const auto& c : Calls)
    if (c == call) ++n;
  return n;
}

std::vector<std::string> TurnHostRecorder::Only(const std::vector<std::string>& prefixes) const {
  std::vector<std::string> out;
  // The outer loop runs over the calls, so the result keeps their order whatever the order of the
  // prefixes. "ShowStick" picks up ShowStickCount as well as ShowStickHints(true).
  for (const auto& c : Calls)
    for (const auto& p : prefixes)
      if (c.rfind(p, 0) == 0) {
        out.push_back(c);
        // Leaves after the first prefix that fits, so a call matching two prefixes is listed once.
        break;
      }
  return out;
}

// Queries answer without logging: the gates ask them every frame.
bool TurnHostRecorder::IsUpdaterIdle(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? MyUpdaterIdle : DefenderUpdaterIdle;
}
bool TurnHostRecorder::IsAnySkillReady(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? MySkillReady : DefenderSkillReady;
}
// The side is ignored: one field answers for both.
bool TurnHostRecorder::IsBuffListFull(Model::PlayerSides) { return BuffListFull; }
std::int32_t TurnHostRecorder::EnergyIncrementByFoodCounter() { return FoodEnergy; }
bool TurnHostRecorder::IsAnyWindowPopped() { return AnyWindow; }
bool TurnHostRecorder::IsWindowPopped(TurnWindowLayer layer) {
  // find leaves the map as it is, where operator[] would add an entry. A layer the test did not
  // list counts as closed.
  auto it = Windows.find(layer);
  return it != Windows.end() && it->second;
}
bool TurnHostRecorder::IsTowerGoal() { return TowerGoal; }
bool TurnHostRecorder::HasFoodHints() { return FoodHints; }
bool TurnHostRecorder::HasTouchHint() { return TouchHint; }
bool TurnHostRecorder::IsStickAutomationWorking() { return AutomationWorking; }

Model::SkillStatusCode TurnHostRecorder::ShowAndCastSkill(std::int32_t index) {
  Log("ShowAndCastSkill(" + std::to_string(index) + ")");
  auto it = MyCast.find(index);
  // An index the test did not list is refused with CanNotUse, but the attempt is logged all the
  // same.
  const auto status = it == MyCast.end() ? Model::SkillStatusCode::CanNotUse : it->second;
  // Starts the countdown for a status that counts as a cast. With CastingFrames 2,
  // UpdateSkillCasting answers true, true, then false; with 0 the first answer is already false.
  if (Model::CountsAsCast(status)) castingLeft_ = CastingFrames;
  return status;
}
Model::SkillStatusCode TurnHostRecorder::AutoShowAndCastSkill(std::int32_t index) {
  Log("AutoShowAndCastSkill(" + std::to_string(index) + ")");
  auto it = DefenderCast.find(index);
  const auto status = it == DefenderCast.end() ? Model::SkillStatusCode::CanNotUse : it->second;
  // Writes the same countdown as ShowAndCastSkill, so a cast by one side replaces the frames still
  // left from the other.
  if (Model::CountsAsCast(status)) castingLeft_ = CastingFrames;
  return status;
}
bool TurnHostRecorder::UpdateSkillCasting(Model::PlayerSides side) {
  Log("UpdateSkillCasting(" + Side(side) + ")");
  // Counts down on any call, since the side goes into the log text alone. The test for more than
  // zero keeps the counter from sinking further once the cast is over.
  if (castingLeft_ > 0) {
    --castingLeft_;
    return true;
  }
  return false;
}
void TurnHostRecorder::AniFillEnergyBall(Model::PlayerSides side, std::int32_t count, float duration) {
  // Floats go through LogNum, so expected lines must write them in the form it gives.
  Log("AniFillEnergyBall(" + Side(side) + "," + std::to_string(count) + "," + LogNum(duration) + ")");
}
void TurnHostRecorder::MaximunEnergy(Model::PlayerSides side) { Log("MaximunEnergy(" + Side(side) + ")"); }
void TurnHostRecorder::UpdatePetStates(Model::PlayerSides side) { Log("UpdatePetStates(" + Side(side) + ")"); }
void TurnHostRecorder::FillPets(Model::PlayerSides side) { Log("FillPets(" + Side(side) + ")"); }
void TurnHostRecorder::PreviewAllPets(Model::PlayerSides side, float delay) {
  Log("PreviewAllPets(" + Side(side) + "," + LogNum(delay) + ")");
}
void TurnHostRecorder::NextSkillSeed(Model::PlayerSides side) { Log("NextSkillSeed(" + Side(side) + ")"); }
void TurnHostRecorder::ResetEnergyCounters(Model::PlayerSides side) {
  // Writes a log line and no more: FoodEnergy keeps its value until the test changes it.
  Log("ResetEnergyCounters(" + Side(side) + ")");
}
// A call without arguments is logged as its bare name, with no brackets;
// Count("ShowPetUseHints()") would find nothing.
void TurnHostRecorder::ShowPetUseHints() { Log("ShowPetUseHints"); }
void TurnHostRecorder::SetInBoardPetsInBoard(Model::PlayerSides side) {
  Log("SetInBoardPetsInBoard(" + Side(side) + ")");
}
void TurnHostRecorder::DefeatInBoardPets(Model::PlayerSides side) { Log("DefeatInBoardPets(" + Side(side) + ")"); }
void TurnHostRecorder::AniFakeMoveOutAllPets() { Log("AniFakeMoveOutAllPets"); }
void TurnHostRecorder::DefenderPetsNewTurn() { Log("DefenderPetsNewTurn"); }
bool TurnHostRecorder::DefenderBuffsNewTurn() {
  Log("DefenderBuffsNewTurn");
  return DefenderBuffChanged;
}
void TurnHostRecorder::ClearBuffs(Model::PlayerSides side) { Log("ClearBuffs(" + Side(side) + ")"); }
void TurnHostRecorder::ClearMySummedRecord() { Log("ClearMySummedRecord"); }
void TurnHostRecorder::HideSkillPanel() { Log("HideSkillPanel"); }
void TurnHostRecorder::SetBattlePhase(Model::BattlePhase phase) {
  // The phase is logged as the number of its enum value, so reordering that enum changes the
  // expected text.
  Log("SetBattlePhase(" + std::to_string(static_cast<int>(phase)) + ")");
}

void TurnHostRecorder::ShowStickCount() { Log("ShowStickCount"); }
void TurnHostRecorder::ShowBuffAttack(Model::PlayerSides side) { Log("ShowBuffAttack(" + Side(side) + ")"); }
void TurnHostRecorder::ShowRoundRank(std::int32_t rank) { Log("ShowRoundRank(" + std::to_string(rank) + ")"); }
void TurnHostRecorder::ShowNotice(const std::string& key) { Log("ShowNotice(" + key + ")"); }
void TurnHostRecorder::ShowStepRestWarning(std::int32_t stepRest) {
  Log("ShowStepRestWarning(" + std::to_string(stepRest) + ")");
}
void TurnHostRecorder::ShowStickDownRing(float duration) { Log("ShowStickDownRing(" + LogNum(duration) + ")"); }
void TurnHostRecorder::HideStickIndicators() { Log("HideStickIndicators"); }
void TurnHostRecorder::HideUndoButton() { Log("HideUndoButton"); }
void TurnHostRecorder::HideMatchCount() { Log("HideMatchCount"); }
void TurnHostRecorder::HideStepTime() { Log("HideStepTime"); }
void TurnHostRecorder::HideSettingsButton() { Log("HideSettingsButton"); }
// The std::string around the first literal is needed: two character pointers cannot be joined with
// +.
void TurnHostRecorder::ShowShield(bool animate) { Log(std::string("ShowShield(") + (animate ? "true" : "false") + ")"); }
void TurnHostRecorder::ShowCombo(std::int32_t combo) { Log("ShowCombo(" + std::to_string(combo) + ")"); }
void TurnHostRecorder::HideCombo() { Log("HideCombo"); }
void TurnHostRecorder::ShowGoalBar() { Log("ShowGoalBar"); }

void TurnHostRecorder::UpdateSkillWindow(bool show) {
  Log(std::string("UpdateSkillWindow(") + (show ? "true" : "false") + ")");
}
void TurnHostRecorder::RefreshStickHint() { Log("RefreshStickHint"); }
void TurnHostRecorder::ClearTargetHighlight() { Log("ClearTargetHighlight"); }
void TurnHostRecorder::SetupAssessmentScreen() { Log("SetupAssessmentScreen"); }
void TurnHostRecorder::ShowTargetHints(float delay) { Log("ShowTargetHints(" + LogNum(delay) + ")"); }
void TurnHostRecorder::HideGoalRewardPreview() { Log("HideGoalRewardPreview"); }
void TurnHostRecorder::CloseSkillTips() { Log("CloseSkillTips"); }
void TurnHostRecorder::ClearSkillAiming() { Log("ClearSkillAiming"); }
void TurnHostRecorder::ClearStickTouchAiming() { Log("ClearStickTouchAiming"); }
void TurnHostRecorder::DefenderStickNewTurn() { Log("DefenderStickNewTurn"); }
void TurnHostRecorder::SetupGoalCounter(float previewSeconds) { Log("SetupGoalCounter(" + LogNum(previewSeconds) + ")"); }

bool TurnHostRecorder::ShowMoveHints() {
  Log("ShowMoveHints");
  // The answer is the test's field, whatever the board holds; no move is searched for.
  return MoveHintShown;
}
void TurnHostRecorder::ShowStickHints(bool qte) { Log(std::string("ShowStickHints(") + (qte ? "true" : "false") + ")"); }
void TurnHostRecorder::CalculateFoodHints() { Log("CalculateFoodHints"); }
void TurnHostRecorder::RecalculateMoveHints() { Log("RecalculateMoveHints"); }
void TurnHostRecorder::ClearHints() { Log("ClearHints"); }

std::int32_t TurnHostRecorder::UndoStickActions() {
  Log("UndoStickActions");
  // Gives the same number at each call; undoing does not use it up.
  return UndoPieces;
}

void TurnHostRecorder::OpenDoor() { Log("OpenDoor"); }
void TurnHostRecorder::PlayBgm(std::int32_t bgmId) { Log("PlayBgm(" + std::to_string(bgmId) + ")"); }
void TurnHostRecorder::PlaySound(const std::string& key) { Log("PlaySound(" + key + ")"); }
void TurnHostRecorder::PlaySoundLoop(const std::string& key) { Log("PlaySoundLoop(" + key + ")"); }
void TurnHostRecorder::StopSoundLoop(const std::string& key) { Log("StopSoundLoop(" + key + ")"); }
void TurnHostRecorder::ShowTurnDialog(Model::PlayerSides side) { Log("ShowTurnDialog(" + Side(side) + ")"); }
// Logged under the short name "Event", not the method's own, so tests must look for "Event(key)".
void TurnHostRecorder::ControllerEvent(const std::string& key) { Log("Event(" + key + ")"); }

}  // namespace Vavovi::Game::Testing
