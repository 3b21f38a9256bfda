/*
 * Turns each recorded call of the touch host into one line of text through Call, which picks an
 * Arg overload for each argument. The weapon buff methods also read or change the fields that a
 * test sets, while the other methods only write to the log.
 */
#include "testing/board/touch_doubles.h"

#include <sstream>
#include <string>

namespace Vavovi::Game::Testing {

namespace {

void Arg(std::ostringstream& out, std::string_view s) { out << s; }
// A bare string literal would end up here, because pointer to bool is a built-in conversion and
// wins over the one to string_view. Wrap literals in std::string_view before passing them to Call.
void Arg(std::ostringstream& out, bool b) { out << (b ? "true" : "false"); }
// Default stream format: 0.5f gives 0.5 and 1.0f gives 1, with at most six significant digits.
void Arg(std::ostringstream& out, float f) { out << f; }
void Arg(std::ostringstream& out, std::int32_t i) { out << i; }
// Type and cell in one argument, such as DishH@2:3; the colon keeps the commas for separating
// arguments.
void Arg(std::ostringstream& out, const DudodPiece& p) { out << p.TypeId() << "@" << p.U() << ":" << p.V(); }
// Scoped enums don't convert to a number by themselves, so they get this template and are logged
// by value. The constraint keeps it from taking other types.
template <class E>
  requires std::is_enum_v<E>
void Arg(std::ostringstream& out, E e) {
  out << static_cast<std::int32_t>(e);
}

// Joins the arguments with commas, so Call("ShowHitEffect", 2, 3, 1) gives "ShowHitEffect(2,3,1)".
// The overloads for built-in types must stay above this template, since they aren't found if
// declared later.
template <class... A>
std::string Call(const char* name, const A&... args) {
  std::ostringstream out;
  out << name << "(";
  // True only for the first argument, which gets no comma before it; with no arguments the result
  // is just "Name()".
  bool first = true;
  ((out << (first ? "" : ","), first = false, Arg(out, args)), ...);
  out << ")";
  return out.str();
}

}  // namespace

bool FakeTouchHost::HasWeaponBuff(Model::PlayerSides side) {
  // My side has a single flag and any other side uses the defender's count.
  return side == Model::PlayerSides::MySide ? MyWeaponBuff : DefenderWeapons > 0;
}
void FakeTouchHost::RemoveWeaponBuff(Model::PlayerSides side) {
  Log->Calls.push_back(Call("RemoveWeaponBuff", side));
  // Only my flag is cleared. The defender's count stays as the test set it, so HasWeaponBuff gives
  // the same answer for that side after the call.
  if (side == Model::PlayerSides::MySide) MyWeaponBuff = false;
}
std::int32_t FakeTouchHost::WeaponBuffCount(Model::PlayerSides side) {
  // My side can only give 0 or 1, in step with HasWeaponBuff.
  return side == Model::PlayerSides::MySide ? (MyWeaponBuff ? 1 : 0) : DefenderWeapons;
}
void FakeTouchHost::DefenderStickAttack(std::int32_t index) { Log->Calls.push_back(Call("DefenderStickAttack", index)); }
void FakeTouchHost::FillEnergyAll(Model::PlayerSides side, std::int32_t count) {
  Log->Calls.push_back(Call("FillEnergyAll", side, count));
}
void FakeTouchHost::ShakeHud(float strength) { Log->Calls.push_back(Call("ShakeHud", strength)); }
void FakeTouchHost::ShowLostStep() { Log->Calls.push_back("ShowLostStep()"); }
void FakeTouchHost::ShowNotice(std::string_view textKey, bool small) {
  // Logs the text key and not a translated text, so the entry doesn't depend on a language.
  Log->Calls.push_back(Call("ShowNotice", textKey, small));
}
void FakeTouchHost::ShowScoreReduce(std::int32_t value) { Log->Calls.push_back(Call("ShowScoreReduce", value)); }
void FakeTouchHost::ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) {
  Log->Calls.push_back(Call("ShowHitEffect", u, v, hits));
}
void FakeTouchHost::CheckShowStickHint() { Log->Calls.push_back("CheckShowStickHint()"); }
void FakeTouchHost::WrongMoveShake(DudodPiece& piece, float strength, float duration) {
  Log->Calls.push_back(Call("WrongMoveShake", piece, strength, duration));
}
void FakeTouchHost::ShakePiece(DudodPiece& piece, float strength) {
  Log->Calls.push_back(Call("ShakePiece", piece, strength));
}
void FakeTouchHost::ShowSideBlocking(DudodPiece& piece) { Log->Calls.push_back(Call("ShowSideBlocking", piece)); }
void FakeTouchHost::UpdateMyBorder() { Log->Calls.push_back("UpdateMyBorder()"); }
void FakeTouchHost::TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) {
  Log->Calls.push_back(Call("TutorialRemoveHighlightPosition", u, v));
}
void FakeTouchHost::TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId,
                                                std::int32_t direction) {
  Log->Calls.push_back(Call("TutortialShowPiecesByTypeId", std::string_view(typeId), layerId, direction));
}
void FakeTouchHost::TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) {
  Log->Calls.push_back(Call("TutorialShowPieceDrag", from, to));
}
void FakeTouchHost::TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId,
                                            bool multiple) {
  std::string cells;
  // Cells are joined by spaces so that the list stays one argument: (1,2) and (3,4) become "1:2
  // 3:4". An empty list leaves the first argument blank.
  for (const Int2& p : positions) cells += (cells.empty() ? "" : " ") + std::to_string(p.x) + ":" + std::to_string(p.y);
  Log->Calls.push_back(Call("TutorialHighLightPieces", std::string_view(cells), layerId, multiple));
}

}  // namespace Vavovi::Game::Testing
