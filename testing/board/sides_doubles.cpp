/*
 * Answers calls about sides, piece actions and effects by writing them as text into a CallLog
 * instead of carrying them out. Call builds an entry and picks an Arg overload for each argument
 * by its type. Some positions, delays and objects are left out of the entries, so a test cannot
 * check them through the log. Where the caller expects a result, the fakes return a fixed value or
 * a field the test sets. Two effects differ: GetPiecePositionCenter computes a position without
 * logging, and GravityPop also destroys the piece.
 */
#include "testing/board/sides_doubles.h"

#include <sstream>

#include "game/board/dudod_tile.h"

namespace Vavovi::Game::Testing {

namespace {

// Strings are written raw, without quotes or escapes, so a comma inside one looks like an argument
// separator.
[[maybe_unused]] void Arg(std::ostringstream& out, const std::string& s) { out << s; }
// Needed for string literals: without it a const char* would turn into a bool, a standard
// conversion that outranks the one to std::string, and print as true.
[[maybe_unused]] void Arg(std::ostringstream& out, const char* s) { out << s; }
[[maybe_unused]] void Arg(std::ostringstream& out, std::string_view s) { out << s; }
[[maybe_unused]] void Arg(std::ostringstream& out, bool b) { out << (b ? "true" : "false"); }
// Uses the stream's default six significant digits, so 0.5f prints as 0.5 and 1.0f as 1.
[[maybe_unused]] void Arg(std::ostringstream& out, float f) { out << f; }
[[maybe_unused]] void Arg(std::ostringstream& out, std::int32_t i) { out << i; }
// The colon keeps a cell together as one argument: x 3 and y 4 read 3:4.
[[maybe_unused]] void Arg(std::ostringstream& out, Int2 c) { out << c.x << ":" << c.y; }
// Pieces are identified by type id only, so two pieces of the same type look alike in the log; a
// null pointer reads null.
[[maybe_unused]] void Arg(std::ostringstream& out, const DudodPiece* p) { out << (p ? p->TypeId() : std::string("null")); }
// Enums are written as numbers, so expected strings change if the enumerators are renumbered. As
// an exact match, the template also wins over the integer overload for enums that convert
// implicitly.
template <class E>
  requires std::is_enum_v<E>
[[maybe_unused]] void Arg(std::ostringstream& out, E e) {
  out << static_cast<std::int32_t>(e);
}

// The fold runs left to right, so Call("CreatePopScore", 2, 3, 50) gives CreatePopScore(2,3,50).
// The overloads for built-in types must stay above this template, because lookup at instantiation
// adds only functions from the arguments' own namespaces, and built-in types have none.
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

std::size_t CallLog::Count(const std::string& prefix) const {
  std::size_t n = 0;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Include the parenthesis to count a single method: "CreatePopper" also counts
  // CreatePopperTimer entries, while "CreatePopper(" does not. An empty prefix counts all entries.
  for (const auto& c : Calls)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Reports success whatever the arguments are. The unnamed float does not reach the log.
bool FakeSides::AniFillEnergyByFood(Model::PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                                    DudodPiece* except, float) {
  Log->Calls.push_back(Call("AniFillEnergyByFood", side, &piece, count, share, except));
  return true;
}
void FakeSides::AniFillEnergyAll(Model::PlayerSides side, Engine::Vector3, std::int32_t count, float) {
  Log->Calls.push_back(Call("AniFillEnergyAll", side, count));
}
bool FakeSides::AniFillEnergyBall(Model::PlayerSides side, OriginPositionTypes from, std::int32_t count, float) {
  Log->Calls.push_back(Call("AniFillEnergyBall", side, from, count));
  return true;
}
// The result comes from ExtraPetsFilled, so a test can drive the caller down either branch.
bool FakeSides::FillExtraPets(Model::PlayerSides side, std::int32_t count) {
  Log->Calls.push_back(Call("FillExtraPets", side, count));
  return ExtraPetsFilled;
}
void FakeSides::CreateShield(Model::PlayerSides side, OriginPositionTypes from, std::int32_t hp, bool addMode) {
  Log->Calls.push_back(Call("CreateShield", side, from, hp, addMode));
}
// Does not search: BuffPosition is returned for whatever side and ability are asked, and the entry
// shows what the caller wanted.
OriginPositionTypes FakeSides::FindBuffPosition(Model::PlayerSides side, Model::AttackAbilities ability,
                                                bool highlight) {
  Log->Calls.push_back(Call("FindBuffPosition", side, ability, highlight));
  return BuffPosition;
}
OriginPositionTypes FakeSides::FindPetPosition(Model::PlayerSides side, Model::AttackAbilities ability) {
  Log->Calls.push_back(Call("FindPetPosition", side, ability));
  return PetPosition;
}
void FakeSides::HandleReduceBuffHp(Model::AttackAbilities ability) {
  Log->Calls.push_back(Call("HandleReduceBuffHp", ability));
}
// Only the side is logged, so the entry does not tell which pet was meant.
void FakeSides::HandleReduceBuffHpOfPet(Model::PlayerSides side, const Model::PlayerPetItem&) {
  Log->Calls.push_back(Call("HandleReduceBuffHpOfPet", side));
}

void FakePieceActions::CreatePopperPosition(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side, Int2 cell,
                                            std::int32_t power, PopSiblingMode siblingMode, bool doCollect,
                                            bool skipDefend, const std::string& effectKey) {
  Log->Calls.push_back(
      Call("CreatePopperPosition", from, side, cell, power, siblingMode, doCollect, skipDefend, effectKey));
}
void FakePieceActions::CreatePopper(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                    Model::AreaModes areaMode, PieceCondition condition, std::int32_t count,
                                    std::int32_t power, PopSiblingMode siblingMode, bool doCollect, bool skipDefend,
                                    const std::string& effectKey) {
  // The condition has no text form, so it is kept here in the order of the CreatePopper entries,
  // where a test can apply it to pieces. Moving it out first is fine because the entry below does
  // not use it.
  Conditions.push_back(std::move(condition));
  Log->Calls.push_back(
      Call("CreatePopper", from, side, areaMode, count, power, siblingMode, doCollect, skipDefend, effectKey));
}
void FakePieceActions::CreatePopperTimer(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                         float seconds) {
  Log->Calls.push_back(Call("CreatePopperTimer", from, side, seconds));
}
void FakePieceActions::CreatePopperFoodFloat(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                             Model::AreaModes areaMode, std::int32_t count,
                                             const std::string& effectKey) {
  Log->Calls.push_back(Call("CreatePopperFoodFloat", from, side, areaMode, count, effectKey));
}
void FakePieceActions::CreateBuffHeal(DudodBoard&, Model::PlayerSides side, std::int32_t value, std::int32_t power,
                                      bool flag1, bool flag2, float delay) {
  Log->Calls.push_back(Call("CreateBuffHeal", side, value, power, flag1, flag2, delay));
}
void FakePieceActions::CreatePlacerRainbow(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                           Model::AreaModes areaMode, std::int32_t count,
                                           const std::string& typeIdHint) {
  Log->Calls.push_back(Call("CreatePlacerRainbow", from, side, areaMode, count, typeIdHint));
}
void FakePieceActions::CreatePlacerDish(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                        Model::AreaModes areaMode, Infos::DishTypes dishType,
                                        const std::string& typeIdHint) {
  Log->Calls.push_back(Call("CreatePlacerDish", from, side, areaMode, dishType, typeIdHint));
}
void FakePieceActions::CreatePlacerGarbage(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side,
                                           Model::AreaModes areaMode, Model::SkillOpenAreaMode openAreaMode,
                                           Model::PieceFindOptions option, std::int32_t stack, float delay) {
  Log->Calls.push_back(Call("CreatePlacerGarbage", from, side, areaMode, openAreaMode, option, stack, delay));
}

// The vector is left out of the entry; only the cell tells where the placer was aimed.
void FakePieceActions::CreateLightSourcePlacer(DudodBoard&, Engine::Vector3, Int2 cell, Model::PlayerSides side,
                                               std::int32_t count) {
  Log->Calls.push_back(Call("CreateLightSourcePlacer", cell, side, count));
}

void FakeEffects::PlaySound(std::string_view name) { Log->Calls.push_back(Call("PlaySound", name)); }
void FakeEffects::PlaySound_Compo() { Log->Calls.push_back("PlaySound_Compo()"); }
void FakeEffects::DoControllerAction(std::string_view eventKey, DudodPiece* piece) {
  Log->Calls.push_back(Call("DoControllerAction", eventKey, static_cast<const DudodPiece*>(piece)));
}
void FakeEffects::DoControllerEvent(std::string_view eventName) {
  Log->Calls.push_back(Call("DoControllerEvent", eventName));
}
void FakeEffects::UpdateScore() { Log->Calls.push_back("UpdateScore()"); }
void FakeEffects::CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  Log->Calls.push_back(Call("CreatePopScore", u, v, value));
}
void FakeEffects::CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  Log->Calls.push_back(Call("CreateAdditionalPopScore", u, v, value));
}
// The z part is left out: (2.5, 3.5, 0) with value 50 reads CreateTargetPopScore(2.5,3.5,50).
void FakeEffects::CreateTargetPopScore(Engine::Vector3 p, std::int32_t value) {
  Log->Calls.push_back(Call("CreateTargetPopScore", p.x, p.y, value));
}
void FakeEffects::CreatePopScoreAt(Engine::Vector3 p, std::int32_t value) {
  Log->Calls.push_back(Call("CreatePopScoreAt", p.x, p.y, value));
}
// Treats a cell as a one-unit square, so u 2 and v 3 give (2.5, 3.5, 0). A position that comes
// back through CreatePopScoreAt can thus be traced to its cell.
Engine::Vector3 FakeEffects::GetPiecePositionCenter(std::int32_t u, std::int32_t v) {
  return {static_cast<float>(u) + 0.5f, static_cast<float>(v) + 0.5f, 0};
}
void FakeEffects::ShowCombo(std::int32_t combo) { Log->Calls.push_back(Call("ShowCombo", combo)); }
void FakeEffects::HideCombo() { Log->Calls.push_back("HideCombo()"); }
void FakeEffects::ShowDarkScreen(float alpha, float duration) {
  Log->Calls.push_back(Call("ShowDarkScreen", alpha, duration));
}
void FakeEffects::HideDarkScreen(float duration) { Log->Calls.push_back(Call("HideDarkScreen", duration)); }
void FakeEffects::ShowStickReadyToPop(std::int32_t count) { Log->Calls.push_back(Call("ShowStickReadyToPop", count)); }
void FakeEffects::ShowPopping() { Log->Calls.push_back("ShowPopping()"); }
void FakeEffects::UpdateBasicUI(bool animate) { Log->Calls.push_back(Call("UpdateBasicUI", animate)); }
void FakeEffects::CheckShowTouchHint(bool force) { Log->Calls.push_back(Call("CheckShowTouchHint", force)); }
void FakeEffects::StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) {
  Log->Calls.push_back(Call("StartEffectActorUV", u, v, name));
}
void FakeEffects::MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) {
  Log->Calls.push_back(Call("MakeBlastingBG", u, v, bgIndex, shake));
}
void FakeEffects::MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t bgIndex) {
  Log->Calls.push_back(Call("MakeDishPopEffectUV", u, v, bgIndex));
}
void FakeEffects::StopShakeEffect(DudodPiece& piece) {
  Log->Calls.push_back(Call("StopShakeEffect", static_cast<const DudodPiece*>(&piece)));
}
void FakeEffects::GravityPop(DudodPiece& piece) {
  // The entry is built before Destroy, so the type id it shows does not depend on the state the
  // piece is left in.
  Log->Calls.push_back(Call("GravityPop", static_cast<const DudodPiece*>(&piece)));
  piece.Destroy();
}
void FakeEffects::PlayDishTips(DudodPiece& piece) {
  Log->Calls.push_back(Call("PlayDishTips", static_cast<const DudodPiece*>(&piece)));
}
void FakeEffects::StartRainbowReady(DudodPiece& piece) {
  Log->Calls.push_back(Call("StartRainbowReady", static_cast<const DudodPiece*>(&piece)));
}
void FakeEffects::IndicateRainbow(DudodPiece& piece, bool indicating) {
  Log->Calls.push_back(Call("IndicateRainbow", static_cast<const DudodPiece*>(&piece), indicating));
}

}  // namespace Vavovi::Game::Testing
