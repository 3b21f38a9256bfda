/*
 * Each override that logs turns its arguments into text through the small formatters at the end
 * and appends it to one shared list, so a test can check the order of calls of different kinds. To
 * be found by code that asks for the installed host, the double must be passed to
 * SetPieceBehaviourHost and kept alive by the test, since the slot holds it weakly.
 */
#pragma once
// A headless host for the behaviour tests: it records every call in order
// ("Name(args)"), keeps the popper timers until a test fires them, and
// answers the stick-step calls from settable values.
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/board/dudod_board.h"
#include "game/pieces/logic/behaviour_host.h"

namespace Vavovi::Game::Testing {

class BehaviourHostDouble final : public PieceLogic::IPieceBehaviourHost {
public:
  std::vector<std::string> Calls;
  // Setting this field directly leaves no entry in Calls, unlike the setter below.
  bool AttackTwiceFlag = false;
  struct Timer {
    float Seconds;
    std::function<void(DudodBoard&)> OnFired;
  };
  std::vector<Timer> Timers;

  // Matches from the start of an entry, so "DirectionIndicate" also counts
  // "DirectionIndicateOff(...)"; add the "(" to tell them apart. Calls without arguments are
  // logged without brackets.
  std::size_t Count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& c : Calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // Fires the timers made so far, oldest first.
  void FireTimers(DudodBoard& board) {
    // The list is taken out first, so a callback that creates a timer adds it to the emptied
    // Timers, where it waits for the next FireTimers. Looping over Timers itself would break when
    // such a push reallocates it.
    std::vector<Timer> due = std::move(Timers);
    Timers.clear();
    // Seconds plays no part: a 5 second timer made before a 1 second one fires first. Every
    // callback gets the board passed here, not the one its timer was created with.
    for (auto& t : due)
      if (t.OnFired) t.OnFired(board);
  }

  std::int32_t UndoStickActions() override { return Log("UndoStickActions"), 0; }
  // The comma operator logs first and then yields the fixed answer, here true whatever `force` is.
  bool MatchPop(bool force) override { return Log("MatchPop(" + B(force) + ")"), true; }
  void DoStickPierceAction(std::int32_t u, std::int32_t v, bool exact, bool floating) override {
    Log("DoStickPierceAction(" + Cell(u, v) + "," + B(exact) + "," + B(floating) + ")");
  }
  bool HandleAutoMatchPop() override { return Log("HandleAutoMatchPop"), false; }
  void FinishStep() override { Log("FinishStep"); }
  void CreatePopperTimer(DudodBoard&, OriginPositionTypes from, Model::PlayerSides side, float seconds,
                         std::function<void(DudodBoard&)> onFired) override {
    // The enums are logged as their integer values, and the board is left out of the entry.
    Log("CreatePopperTimer(" + std::to_string(static_cast<int>(from)) + "," + std::to_string(static_cast<int>(side)) +
        "," + F(seconds) + ")");
    Timers.push_back({seconds, std::move(onFired)});
  }
  void IncreaseEnergy(Model::PlayerSides side, std::int32_t value) override {
    Log("IncreaseEnergy(" + std::to_string(static_cast<int>(side)) + "," + std::to_string(value) + ")");
  }
  // Reading the flag is not logged, so expected call lists need no entry for it.
  bool MyStickAttackTwiceFlag() const override { return AttackTwiceFlag; }
  void SetMyStickAttackTwiceFlag(bool value) override {
    AttackTwiceFlag = value;
    Log("SetMyStickAttackTwiceFlag(" + B(value) + ")");
  }
  // The key is copied into the entry, so the entry stays valid after the viewed text is gone.
  void ShowSmallNotifyText(std::string_view key) override { Log("ShowSmallNotifyText(" + std::string(key) + ")"); }
  void CheckShowStickHint(bool force) override { Log("CheckShowStickHint(" + B(force) + ")"); }
  void CheckShowTouchHint(bool force) override { Log("CheckShowTouchHint(" + B(force) + ")"); }
  void PlaySound(std::string_view name) override { Log("PlaySound(" + std::string(name) + ")"); }
  // The piece is written as it stands at the call; moving it later does not change the entry.
  void WrongEffect(DudodPiece& p, float s, float d) override { Log("WrongEffect(" + P(p) + "," + F(s) + "," + F(d) + ")"); }
  void SetStoveSmokeParticle(DudodPiece& p, std::int32_t level) override {
    Log("SetStoveSmokeParticle(" + P(p) + "," + std::to_string(level) + ")");
  }
  void RemoveStoveSmokeParticle(DudodPiece& p) override { Log("RemoveStoveSmokeParticle(" + P(p) + ")"); }
  void ChangeToGarbageEffect(DudodPiece& p) override { Log("ChangeToGarbageEffect(" + P(p) + ")"); }
  void SetCompondDishEffectVisible(DudodPiece& p, bool v) override {
    Log("SetCompondDishEffectVisible(" + P(p) + "," + B(v) + ")");
  }
  // The ease is not part of the entry, so a test cannot tell two eases apart here.
  void MoveToStick(DudodPiece& p, float d, Engine::Ease) override { Log("MoveToStick(" + P(p) + "," + F(d) + ")"); }
  void HideRandomFan(DudodPiece& p) override { Log("HideRandomFan(" + P(p) + ")"); }
  void DoRandomFan(DudodPiece& p) override { Log("DoRandomFan(" + P(p) + ")"); }
  void HideDirectionLight(DudodPiece& p) override { Log("HideDirectionLight(" + P(p) + ")"); }
  void DirectionIndicate(DudodPiece& p) override { Log("DirectionIndicate(" + P(p) + ")"); }
  void DirectionIndicateOff(DudodPiece& p) override { Log("DirectionIndicateOff(" + P(p) + ")"); }
  void DirectionMove(DudodPiece& p, std::int32_t u, std::int32_t v, float rotation, float size) override {
    Log("DirectionMove(" + P(p) + " to " + Cell(u, v) + "," + F(rotation) + "," + F(size) + ")");
  }
  void BackLightEffect(DudodPiece& p, std::int32_t index) override {
    Log("BackLightEffect(" + P(p) + "," + std::to_string(index) + ")");
  }

private:
  void Log(std::string call) { Calls.push_back(std::move(call)); }
  static std::string B(bool b) { return b ? "true" : "false"; }
  // Stream formatting drops trailing zeros, so 0.5 gives "0.5" and 2 gives "2", where
  // std::to_string would give "0.500000". Expected strings in tests depend on this form.
  static std::string F(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
  }
  static std::string Cell(std::int32_t u, std::int32_t v) { return std::to_string(u) + "," + std::to_string(v); }
  // An Apple at column 2, row 0 reads "Apple@2,0".
  static std::string P(const DudodPiece& p) { return p.TypeId() + "@" + Cell(p.U(), p.V()); }
};

}  // namespace Vavovi::Game::Testing
