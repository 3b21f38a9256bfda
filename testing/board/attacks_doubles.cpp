/*
 * Writes calls as name(arguments) text into a CallLog, so a test can compare a whole sequence as
 * strings. The buff host hands its own log to both of its buff lists, which puts their entries in
 * one order with the host's. Queries answer from fields the test fills in beforehand; some of them
 * are logged and others are silent. What text can't carry, such as piece conditions and landing
 * callbacks, is kept in lists beside the log.
 */
#include "testing/board/attacks_doubles.h"

#include <algorithm>
#include <sstream>

#include "game/board/dudod_tile.h"

namespace Vavovi::Game::Testing {

namespace {

// The Arg overloads choose how one argument is written. An unused one would draw a compiler
// warning in this unnamed namespace, hence the attribute.
[[maybe_unused]] void Arg(std::ostringstream& out, const std::string& s) { out << s; }
// Needed for literals: without it they would pick the bool overload, since a built-in pointer
// conversion beats one to a string class, and would be written as true.
[[maybe_unused]] void Arg(std::ostringstream& out, const char* s) { out << s; }
[[maybe_unused]] void Arg(std::ostringstream& out, std::string_view s) { out << s; }
[[maybe_unused]] void Arg(std::ostringstream& out, bool b) { out << (b ? "true" : "false"); }
// Default stream format, with up to six significant digits and no trailing zeros: 1.0f becomes 1
// and 0.25f stays 0.25.
[[maybe_unused]] void Arg(std::ostringstream& out, float f) { out << f; }
[[maybe_unused]] void Arg(std::ostringstream& out, std::int32_t i) { out << i; }
// The colon keeps a cell apart from the commas between arguments, so cell 3, 4 is written 3:4.
[[maybe_unused]] void Arg(std::ostringstream& out, Int2 c) { out << c.x << ":" << c.y; }
// A plain overload wins over the enum template below on an equal match, so placer kinds are
// written by name and sides as My or Def.
[[maybe_unused]] void Arg(std::ostringstream& out, BoardPlacerKind k) { out << PlacerKindName(k); }
[[maybe_unused]] void Arg(std::ostringstream& out, Model::PlayerSides s) {
  out << (s == Model::PlayerSides::MySide ? "My" : "Def");
}
// Takes the enums that have no overload of their own and writes their number, so those entries
// change if enumerators are renumbered. The constraint makes an unsupported type fail to compile.
template <class E>
  requires std::is_enum_v<E>
[[maybe_unused]] void Arg(std::ostringstream& out, E e) {
  out << static_cast<std::int32_t>(e);
}

// The fold runs from left to right and clears first after the first argument, so a comma precedes
// every argument but that one. "FillEnergyAll" with MySide and 5 gives FillEnergyAll(My,5). The
// Arg overloads must be declared above this template, because for built-in and standard types
// later ones would not be found.
template <class... A>
std::string Call(const char* name, const A&... args) {
  std::ostringstream out;
  out << name << "(";
  bool first = true;
  ((out << (first ? "" : ","), first = false, Arg(out, args)), ...);
  out << ")";
  return out.str();
}

// A null buff, or one that is not a FakeBuff, is written as "null".
std::string NameOf(const BoardBuffPtr& buff) {
  auto* fake = dynamic_cast<FakeBuff*>(buff.get());
  return fake ? fake->Name : std::string("null");
}

}  // namespace

// These names appear in log entries, so changing one changes the text tests compare. The switch
// has no default, which lets a compiler warn about an unhandled kind; a value outside the cases
// gives "?".
const char* PlacerKindName(BoardPlacerKind kind) {
  switch (kind) {
    case BoardPlacerKind::Stone: return "Stone";
    case BoardPlacerKind::Bubble: return "Bubble";
    case BoardPlacerKind::StoneHot: return "StoneHot";
    case BoardPlacerKind::Mushroom: return "Mushroom";
    case BoardPlacerKind::Egg: return "Egg";
    case BoardPlacerKind::Ice: return "Ice";
    case BoardPlacerKind::FreezeFood: return "FreezeFood";
    case BoardPlacerKind::Lock: return "Lock";
    case BoardPlacerKind::LockOnTarget: return "LockOnTarget";
  }
  return "?";
}

// An ability that was not set reads as 0, the same as one stored with 0. FindBuff does tell the
// two apart, because it looks for the key.
float FakeBuff::GetAbilityValue(Model::AttackAbilities ability) const {
  auto it = AttackValues.find(ability);
  return it == AttackValues.end() ? 0.0f : it->second;
}
float FakeBuff::GetAbilityValue(Model::DefendAbilities ability) const {
  auto it = DefendValues.find(ability);
  return it == DefendValues.end() ? 0.0f : it->second;
}
// The name is all that identifies the buff in the log, so buffs that a test must tell apart need
// different names.
void FakeBuff::PlayHighlight() { Log->Calls.push_back(Call("PlayHighlight", Name)); }

// The first buff in Row order wins. Presence of the key decides, so a stored value of 0 still
// counts as a match.
BoardBuffPtr FakeBuffList::FindBuff(Model::AttackAbilities ability) const {
  for (const auto& b : Row)
    if (b->AttackValues.count(ability)) return b;
  return nullptr;
}
BoardBuffPtr FakeBuffList::FindBuff(Model::DefendAbilities ability) const {
  for (const auto& b : Row)
    if (b->DefendValues.count(ability)) return b;
  return nullptr;
}
BoardBuffPtr FakeBuffList::FindBuffOfPet(std::string_view petKey) const {
  for (const auto& b : Row)
    if (b->PetKey == petKey) return b;
  return nullptr;
}
// The entry is written before the buff is checked, so a null buff is logged as well. The rate is
// recorded but does not scale the damage. From an HpValue of 5, a damage of 3 leaves 2 and the
// buff stays; 2 more leaves 0, which is below 1, and it is removed.
void FakeBuffList::HandleBuffDamage(const BoardBuffPtr& buff, std::int32_t damage, float rate) {
  Log->Calls.push_back(Call("HandleBuffDamage", NameOf(buff), damage, rate));
  auto* fake = dynamic_cast<FakeBuff*>(buff.get());
  if (!fake) return;
  fake->HpValue -= damage;
  // Buffs are compared by address, so another one with the same name stays. Damage to a buff that
  // has already left Row removes nothing.
  if (fake->HpValue < 1)
    Row.erase(std::remove_if(Row.begin(), Row.end(), [fake](const auto& b) { return b.get() == fake; }), Row.end());
}
// Returns the flag the test set and leaves Row alone. The entry has no parentheses and does not
// say which side's list was called.
bool FakeBuffList::HandleNewTurn() {
  Log->Calls.push_back("BuffsNewTurn");
  return NewTurnChanges;
}
void FakeBuffList::ClearSumRecord() { Log->Calls.push_back("ClearSumRecord"); }

// The log is copied into each member, not moved, because every initialiser needs it.
FakeBuffHost::FakeBuffHost(std::shared_ptr<CallLog> log)
    : Log(log), Mine(std::make_shared<FakeBuffList>(log)), Theirs(std::make_shared<FakeBuffList>(log)) {}

std::shared_ptr<IBoardBuffList> FakeBuffHost::BuffList(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? Mine : Theirs;
}
// Answers the same position whatever ability is asked for; the ability and the highlight flag show
// up only in the entry.
OriginPositionTypes FakeBuffHost::FindDefenderBuffPosition(Model::DefendAbilities ability, bool highlight) {
  Log->Calls.push_back(Call("FindDefenderBuffPosition", ability, highlight));
  return DefenderBuffPosition;
}
OriginPositionTypes FakeBuffHost::FindDefenderPetPosition(Model::DefendAbilities) { return DefenderPetPosition; }
// Leaves no entry. A test can keep PetPosition empty to answer that there is no position.
std::optional<Engine::Vector3> FakeBuffHost::FindGamePetPosition(Model::PlayerSides, Model::DefendAbilities) {
  return PetPosition;
}
// The last parameter is unnamed and left out of the entry, so a test can't check it here.
void FakeBuffHost::AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                             float) {
  Log->Calls.push_back(Call("AniFillEnergyForHigherOne", side, from, value));
}
void FakeBuffHost::FillEnergyAll(Model::PlayerSides side, std::int32_t value) {
  Log->Calls.push_back(Call("FillEnergyAll", side, value));
}
std::vector<std::string> FakeBuffHost::FindFavorateFoods(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? MyFavourites : DefenderFavourites;
}
std::int32_t FakeBuffHost::EnergyIncrementByFoodCounter(Model::PlayerSides) { return DefenderFoodCounter; }
void FakeBuffHost::HandlePetsNewTurn(Model::PlayerSides side) { Log->Calls.push_back(Call("PetsNewTurn", side)); }
void FakeBuffHost::ShowTurnDialog(Model::PlayerSides side) { Log->Calls.push_back(Call("ShowTurnDialog", side)); }
void FakeBuffHost::DoControllerAction(std::string_view eventKey, const BoardBuffPtr& buff) {
  Log->Calls.push_back(Call("BuffControllerAction", eventKey, NameOf(buff)));
}
// The callback waits in Landings until the test runs it, at the same index as the order of these
// calls. The entry leaves out the position argument.
void FakeBuffHost::FlyPieceToPet(DudodPiece& piece, Engine::Vector3, Model::PlayerSides petSide,
                                 std::function<void()> arrived) {
  Log->Calls.push_back(Call("FlyPieceToPet", piece.TypeId(), petSide));
  Landings.push_back(std::move(arrived));
}
// The board is not examined: the caller gets a copy of the hints the test prepared.
std::vector<std::pair<Int2, Int2>> FakeBuffHost::CalculateMoveHints(DudodBoard&) {
  Log->Calls.push_back("CalculateMoveHints");
  return Hints;
}

// The whole order is kept in Placers, so a test can also check fields that the text leaves out.
// For an ice placer the entry begins with CreatePlacer(Ice, and goes on with the origin.
void FakeAttackActions::CreatePlacer(DudodBoard&, const BoardPlacerOrder& o) {
  Placers.push_back(o);
  Log->Calls.push_back(Call("CreatePlacer", o.Kind, o.From, o.Side, o.Area, o.OpenArea, o.Find, o.Value, o.Opened,
                            o.Delay));
}
// An empty typeHint is written as nothing, so the entry then ends in a comma and the closing
// parenthesis.
void FakeAttackActions::CreatePlacerBombGarbage(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                                Model::AreaModes area, Model::SkillOpenAreaMode openArea,
                                                std::int32_t count, std::int32_t power, bool detonate,
                                                const std::string& typeHint) {
  Log->Calls.push_back(
      Call("CreatePlacerBombGarbage", from, side, area, openArea, count, power, detonate, typeHint));
}
// With typeHint and contentChangeKey both empty, three commas stand in a row: dish type 2 and a
// score of 5 end the entry in 2,,,5).
void FakeAttackActions::CreatePlacerDish(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                         Model::AreaModes area, Infos::DishTypes dishType, const std::string& typeHint,
                                         const std::string& contentChangeKey, std::int32_t scoreAdd) {
  Log->Calls.push_back(Call("CreatePlacerDish", from, side, area, dishType, typeHint, contentChangeKey, scoreAdd));
}
void FakeAttackActions::CreateFoodPlacers(DudodBoard&, const std::string& foodKey, std::int32_t count,
                                          OriginPositionTypes from, Model::PlayerSides side, float duration) {
  Log->Calls.push_back(Call("CreateFoodPlacers", foodKey, count, from, side, duration));
}
void FakeAttackActions::CreateDonutPlacers(DudodBoard&, std::int32_t count, OriginPositionTypes from,
                                           Model::PlayerSides side, float duration) {
  Log->Calls.push_back(Call("CreateDonutPlacers", count, from, side, duration));
}
// The cells themselves go to PopperCells, and the entry holds only how many there were, followed
// by the separate count argument.
void FakeAttackActions::CreatePopperPositions(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                              Model::AreaModes area, const std::vector<Int2>& cells,
                                              std::int32_t count, std::int32_t power, PopSiblingMode siblingMode,
                                              bool doCollect, bool skipDefend, const std::string& effectKey) {
  PopperCells.push_back(cells);
  // The cast is needed because size_t has no overload of its own, and bool, float and int32 would
  // be equally good matches, which is a compile error.
  Log->Calls.push_back(Call("CreatePopperPositions", from, side, area, static_cast<std::int32_t>(cells.size()), count,
                            power, siblingMode, doCollect, skipDefend, effectKey));
}
void FakeAttackActions::CreatePopperFood(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                         Model::AreaModes area, std::int32_t count, std::int32_t power,
                                         PopSiblingMode siblingMode, bool doCollect, const std::string& effectKey) {
  Log->Calls.push_back(Call("CreatePopperFood", from, side, area, count, power, siblingMode, doCollect, effectKey));
}
// Follows the argument order of CreatePopperFood, with bossTaunt added after the area and
// skipDefend after doCollect.
void FakeAttackActions::CreatePopperTarget(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                           Model::AreaModes area, bool bossTaunt, std::int32_t count,
                                           std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                           bool skipDefend, const std::string& effectKey) {
  Log->Calls.push_back(Call("CreatePopperTarget", from, side, area, bossTaunt, count, power, siblingMode, doCollect,
                            skipDefend, effectKey));
}
void FakeAttackActions::CreatePopperDishContentChange(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                                      Model::AreaModes area, PieceCondition condition,
                                                      std::int32_t count, const std::string& changeKey,
                                                      const std::string& sound) {
  // A predicate has no text form, so it is kept here for the test to call on pieces of its choice,
  // and the entry omits it.
  Conditions.push_back(std::move(condition));
  Log->Calls.push_back(Call("CreatePopperDishContentChange", from, side, area, count, changeKey, sound));
}
void FakeAttackActions::CreatePopperUpgradeAnyObstacle(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                                       Model::AreaModes area, std::int32_t count,
                                                       const std::string& effectKey) {
  Log->Calls.push_back(Call("CreatePopperUpgradeAnyObstacle", from, side, area, count, effectKey));
}
// Has no origin or side, so its entry starts with the area, unlike those of the other poppers.
void FakeAttackActions::CreatePopperStickFoodAttack(DudodBoard&, Model::AreaModes area, std::int32_t count,
                                                    std::int32_t power, PopSiblingMode siblingMode,
                                                    const std::string& effectName) {
  Log->Calls.push_back(Call("CreatePopperStickFoodAttack", area, count, power, siblingMode, effectName));
}
void FakeAttackActions::CreateBuffAttack(DudodBoard&, const BoardBuffPtr& buff, float delay) {
  Log->Calls.push_back(Call("CreateBuffAttack", NameOf(buff), delay));
}
// Type and cell are joined into one argument, with a colon between the coordinates: Rock1 at 3, 4
// for MySide without delay gives CreatePieceAttack(Rock1@3:4,My,0). The text is built during the
// call, so the entry stays the same if the piece moves later.
void FakeAttackActions::CreatePieceAttack(DudodBoard&, DudodPiece& piece, Model::PlayerSides side, float delay) {
  Log->Calls.push_back(Call("CreatePieceAttack", piece.TypeId() + "@" + std::to_string(piece.U()) + ":" +
                                                     std::to_string(piece.V()),
                            side, delay));
}

}  // namespace Vavovi::Game::Testing
