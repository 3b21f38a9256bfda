/*
 * Implements the longer methods of the two stick hosts, which write each recorded call as text to
 * the log and answer from tables and fields that the test fills. State set by one call, such as
 * the last cell, is what the short getters in the header later return.
 */
#include "testing/board/steps_doubles.h"

#include <string>

#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"

namespace Vavovi::Game::Testing {

namespace {
// Gives words, where std::to_string on a bool would give 1 or 0.
std::string B(bool b) { return b ? "true" : "false"; }
}  // namespace

StickTouchState FakeStepHost::StickTouch(std::int32_t u, std::int32_t v, bool exactPosition, bool attackLayerDown) {
  Log->Calls.push_back("StickTouch(" + std::to_string(u) + "," + std::to_string(v) + "," + B(exactPosition) + "," +
                       B(attackLayerDown) + ")");
  // Uses find and not the index operator, so asking about an unlisted cell doesn't add it to the
  // table.
  auto it = Touches.find({u, v});
  return it == Touches.end() ? StickTouchState::None : it->second;
}

void FakeStepHost::RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) {
  // The action is logged as its enum number, so reordering the enum changes the expected text.
  Log->Calls.push_back("RecordStep(" + std::to_string(static_cast<int>(action)) + "," + std::to_string(u) + "," +
                       std::to_string(v) + ")");
}

void FakeStepHost::SetLastUV(std::int32_t u, std::int32_t v) {
  // Kept as well as logged, because LastU and LastV answer from these fields.
  LastCellU = u;
  LastCellV = v;
  Log->Calls.push_back("SetLastUV(" + std::to_string(u) + "," + std::to_string(v) + ")");
}

void FakeStepHost::ShowStickFull(bool matched, bool withText) {
  Log->Calls.push_back("ShowStickFull(" + B(matched) + "," + B(withText) + ")");
}

static std::string Cell(std::int32_t u, std::int32_t v) { return std::to_string(u) + "," + std::to_string(v); }

void FakeAutomationHost::DoClickInteraction(std::int32_t u, std::int32_t v) {
  Log->Calls.push_back("DoClickInteraction(" + Cell(u, v) + ")");
}

bool FakeAutomationHost::TestBlockingStickUp(std::int32_t u, std::int32_t v, bool effect) {
  // True means the stick may pass. Only a refusal is logged, so an empty log can also mean that
  // free cells were tested.
  if (!Blocked.count({u, v})) return true;
  Log->Calls.push_back("Blocked(" + Cell(u, v) + "," + B(effect) + ")");
  return false;
}

// Worked out from X and Y on each call, so a move by UpdateLocalPosition shows at once. Board must
// not be null.
std::int32_t FakeAutomationHost::GetStickU() const { return Board->LayerMain().GetU(X); }
std::int32_t FakeAutomationHost::GetStickV() const { return Board->LayerMain().GetV(Y); }

void FakeAutomationHost::CheckShowStickHint(bool force) {
  Log->Calls.push_back(std::string("CheckShowStickHint(") + B(force) + ")");
}

void FakeAutomationHost::ShowSiblingPopEffect(std::int32_t u, std::int32_t v) {
  Log->Calls.push_back("ShowSiblingPopEffect(" + Cell(u, v) + ")");
}

}  // namespace Vavovi::Game::Testing
