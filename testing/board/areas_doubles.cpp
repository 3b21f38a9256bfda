/*
 * Stands in for the board's piece operations and area effects by turning calls into text. Enums
 * are written as their numbers, so expected strings depend on enumerator values. Pops and
 * collections also change the board through the reference taken at construction, so the board must
 * outlive any use of the double. The other calls leave the board as it is.
 */
#include "testing/board/areas_doubles.h"


#include "testing/board/call_log_text.h"

namespace Vavovi::Game::Testing {

namespace {

// Gives type and cell, such as Rock1@3,4. Pops and collections build it before DestroyPiece, so
// the text holds the cell the piece had at the call.
std::string Cell(const DudodPiece& piece) {
  return piece.TypeId() + "@" + std::to_string(piece.U()) + "," + std::to_string(piece.V());
}

}  // namespace

// Both seams point at the one double, so calls through either land in the same Calls list, in one
// order.
std::shared_ptr<AreasDouble> AreasDouble::Install(DudodBoard& board) {
  auto d = std::make_shared<AreasDouble>(board);
  board.PieceOps = d;
  board.AreaEffects = d;
  return d;
}

// A match may only start at index 0, which makes this a starts-with test: "PopPiece(Rock1@" counts
// the pops of that type alone, and an empty prefix counts every entry.
std::size_t AreasDouble::Count(const std::string& prefix) const {
  std::size_t n = 0;
  for (const auto& c : Calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// A null or already popped piece fails without an entry, so Count sees only accepted pops. The
// four unnamed flags are not recorded.
PopState AreasDouble::PopPiece(const PiecePtr& piece, Model::PopIntent intent, PopSiblingMode siblingMode, bool,
                               bool, bool, bool) {
  if (!piece || piece->Popped) return PopState::GetFailed();
  // Logged before the piece is destroyed, so a call that the removal sets off comes later in
  // Calls.
  Log("PopPiece(" + Cell(*piece) + "," + std::to_string(static_cast<int>(intent)) + "," +
      std::to_string(static_cast<int>(siblingMode)) + ")");
  board_.DestroyPiece(piece);
  return PopState::GetSuccess(PopResult::Pop, piece);
}

// Ends in PopPiece, so a test finds a PopPiece entry, not one under this name. An empty cell fails
// with nothing logged.
PopState AreasDouble::PopLayerPiece(BoardLayer& layer, std::int32_t u, std::int32_t v, Model::PopIntent intent,
                                    PopSiblingMode siblingMode) {
  PiecePtr piece = layer.GetPieceShared(u, v);
  if (!piece) return PopState::GetFailed();
  return PopPiece(piece, intent, siblingMode, true, false, true, false);
}

// Keeps the guard and order of PopPiece: refused pieces leave no entry, and the entry comes before
// the removal.
bool AreasDouble::CollectPiece(const PiecePtr& piece) {
  if (!piece || piece->Popped) return false;
  Log("CollectPiece(" + Cell(*piece) + ")");
  board_.DestroyPiece(piece);
  return true;
}

void AreasDouble::QueueDish(std::string_view fromTypeId, std::int32_t u, std::int32_t v, Infos::DishTypes dishType,
                            BlastOptions option, std::int32_t power) {
  Log("QueueDish(" + std::string(fromTypeId) + "," + std::to_string(u) + "," + std::to_string(v) + "," +
      std::to_string(static_cast<int>(dishType)) + "," + std::to_string(static_cast<int>(option)) + "," +
      std::to_string(power) + ")");
}

void AreasDouble::HandleCloseAreaScore(std::int32_t u, std::int32_t v) {
  Log("HandleCloseAreaScore(" + std::to_string(u) + "," + std::to_string(v) + ")");
}
void AreasDouble::FillEnergyByFood(Model::PlayerSides side, const PiecePtr& piece) {
  Log("FillEnergyByFood(" + std::to_string(static_cast<int>(side)) + "," + (piece ? Cell(*piece) : "null") + ")");
}
void AreasDouble::AddRainbowPlacer() { Log("AddRainbowPlacer()"); }
void AreasDouble::AddDishPlacer(Infos::DishTypes dishType, std::string_view typeHint) {
  Log("AddDishPlacer(" + std::to_string(static_cast<int>(dishType)) + "," + std::string(typeHint) + ")");
}
void AreasDouble::AddTimerPopper(float seconds) { Log("AddTimerPopper(" + LogNum(seconds) + ")"); }
void AreasDouble::AddFoodPlacer(std::int32_t u, std::int32_t v, float duration) {
  Log("AddFoodPlacer(" + std::to_string(u) + "," + std::to_string(v) + "," + LogNum(duration) + ")");
}
std::vector<Int2> AreasDouble::FindPositions(std::int32_t count, const CellPredicate& condition) {
  Log("FindPositions(" + std::to_string(count) + ")");
  std::vector<Int2> cells = board_.FindPositions(condition, Model::AreaModes::All);
  // The entry above holds the count as passed. A negative count must become 0 before the cast,
  // since -1 as size_t would be a huge limit and let every match through. With 5 matches and a
  // count of 3 the first 3 stay; with 2 matches both come back.
  if (count < 0) count = 0;
  if (cells.size() > static_cast<std::size_t>(count)) cells.resize(static_cast<std::size_t>(count));
  return cells;
}
void AreasDouble::ShowCloseAreaIndication(std::int32_t u, std::int32_t v, float delay,
                                          std::function<void()> onFinished) {
  Log("ShowCloseAreaIndication(" + std::to_string(u) + "," + std::to_string(v) + "," + LogNum(delay) + ")");
  // The delay is only logged, and the callback at index i belongs to the i-th indication. An empty
  // callback is stored too, and calling one throws.
  Indications.push_back(std::move(onFinished));
}

// The easing is not part of the entry.
void AreasDouble::FakeMove(DudodPiece& piece, std::int32_t uFrom, std::int32_t vFrom, float duration, Engine::Ease) {
  Log("FakeMove(" + Cell(piece) + " from " + std::to_string(uFrom) + "," + std::to_string(vFrom) + "," +
      LogNum(duration) + ")");
}
// Logs the type without a cell. doDestroy is only written down, so the piece stays on the board.
void AreasDouble::ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) {
  Log("ScaleInPop(" + piece.TypeId() + "," + (doDestroy ? "true" : "false") + "," + LogNum(delay) + ")");
}
void AreasDouble::StartShakeEffect(DudodPiece& piece, float strength, float rotate, float vibrato) {
  Log("StartShakeEffect(" + Cell(piece) + "," + LogNum(strength) + "," + LogNum(rotate) + "," + LogNum(vibrato) + ")");
}
void AreasDouble::StopShakeEffect(DudodPiece& piece) { Log("StopShakeEffect(" + Cell(piece) + ")"); }
void AreasDouble::BossTianGouSkill(DudodPiece& piece) { Log("BossTianGouSkill(" + Cell(piece) + ")"); }
void AreasDouble::ScaleUpDownRepeatedly(DudodPiece& piece, float scale, float duration, float delay) {
  Log("ScaleUpDownRepeatedly(" + Cell(piece) + "," + LogNum(scale) + "," + LogNum(duration) + "," + LogNum(delay) + ")");
}
void AreasDouble::ScaleToOrigin(DudodPiece& piece, float duration) {
  Log("ScaleToOrigin(" + Cell(piece) + "," + LogNum(duration) + ")");
}
void AreasDouble::SetActive(DudodPiece& piece, bool active) {
  Log("SetActive(" + Cell(piece) + "," + (active ? "true" : "false") + ")");
}
void AreasDouble::UpdateMyBorder() { Log("UpdateMyBorder()"); }
void AreasDouble::ClearMyBorder() { Log("ClearMyBorder()"); }
void AreasDouble::CreateAttackAreaEffect(std::int32_t u, std::int32_t v) {
  Log("CreateAttackAreaEffect(" + std::to_string(u) + "," + std::to_string(v) + ")");
}
void AreasDouble::CreateDefendAreaEffect(std::int32_t u, std::int32_t v) {
  Log("CreateDefendAreaEffect(" + std::to_string(u) + "," + std::to_string(v) + ")");
}
void AreasDouble::DoControllerEvent(std::string_view eventName) {
  Log("DoControllerEvent(" + std::string(eventName) + ")");
}

}  // namespace Vavovi::Game::Testing
