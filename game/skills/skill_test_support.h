/*
 * Replaces what skills and pet cards talk to with classes that write a line to a log and return
 * values that are fixed or set by the test. The log is passed in as a shared list, so several
 * doubles can write to the same one and a test can compare the order across them. Some calls add
 * their arguments to the line as text. Settings are public fields, which a test may change between
 * calls.
 */
#pragma once
// Doubles for the skill and pet-card tests: a scripted skill kind, a board
// and stick view that record their calls, and a card view and pet list that
// record theirs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/skills/pet_card.h"
#include "game/skills/pet_card_seams.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"

namespace Vavovi::Game::Testing {

using CallList = std::vector<std::string>;

class RecordingSkillView final : public ISkillBoardView {
public:
  explicit RecordingSkillView(std::shared_ptr<CallList> log) : Log(std::move(log)) {}
  std::shared_ptr<CallList> Log;
  void ClearSkillAiming() override { Log->push_back("ClearSkillAiming"); }
  void HideUnaimedFoodsAndObstacles() override { Log->push_back("HideUnaimedFoodsAndObstacles"); }
  // The 0 here and the false of UnsafeMatchPop are constants: the double moves no pieces, so only
  // the log shows that the call came.
  std::int32_t UndoStickActions() override {
    Log->push_back("UndoStickActions");
    return 0;
  }
  bool UnsafeMatchPop() override {
    Log->push_back("UnsafeMatchPop");
    return false;
  }
};

// A kind whose answers the test sets. Each entry point records its name,
// the skill's first draw and the state it ran in, so a test sees which
// sequence and which step of the frame it ran on.
class ScriptedSkill final : public DudodSkill {
public:
  explicit ScriptedSkill(std::shared_ptr<CallList> log) : Log(std::move(log)) {}
  std::shared_ptr<CallList> Log;
  Model::SkillStatusCode CheckAnswer = Model::SkillStatusCode::Success;
  Model::SkillStatusCode DoAnswer = Model::SkillStatusCode::Success;
  bool FinishInsideDo = false;
  bool UndoStick = true;
  bool MatchPopStick = true;
  // Draws and States gain one entry per hook, at the same index. Clearing Log does not clear them,
  // so a test reads the latest hook with back().
  std::vector<std::int32_t> Draws;
  std::vector<DudodSkillState> States;

  bool RequireUndoStickAction() const override { return UndoStick; }
  bool AutoMatchPopStick() const override { return MatchPopStick; }
  // Ends the cast from outside a hook; FinishInsideDo does the same from within OnDoSkill.
  void Finish() { FinishSkill(); }
  void DelayFinish(DudodBoard& board, float seconds) { DelayFinishSkill(board, seconds); }
  using DudodSkill::GetPieceCountMax;

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard&) override {
    Draw("OnCheckSkill");
    return CheckAnswer;
  }
  void OnShowSkillAiming(DudodBoard&) override { Draw("OnShowSkillAiming"); }
  Model::SkillStatusCode OnDoSkill(DudodBoard&) override {
    Draw("OnDoSkill");
    if (FinishInsideDo) FinishSkill();
    return DoAnswer;
  }
  void OnUpdateSkillCasting(DudodBoard&) override { Draw("OnUpdateSkillCasting"); }

private:
  // Each call takes one number from Random and so moves the sequence on: a cast followed by an
  // update records the seed's first and then its second number. State() is read during the hook,
  // before the entry point can change it again.
  void Draw(const char* name) {
    Log->push_back(name);
    Draws.push_back(Random.NextInt());
    States.push_back(State());
  }
};

// The base kind as it is, for what the base class answers.
class BareSkill final : public DudodSkill {};

class RecordingCardView final : public IPetCardView {
public:
  explicit RecordingCardView(std::shared_ptr<CallList> log) : Log(std::move(log)) {}
  std::shared_ptr<CallList> Log;
  void ShowPet() override { Log->push_back("ShowPet"); }
  void HidePet() override { Log->push_back("HidePet"); }
  void SetCardDeckProfession(Model::CardProfession) override { Log->push_back("SetCardDeckProfession"); }
  void UpdateEnergy() override { Log->push_back("UpdateEnergy"); }
  void UpdateCardBackMode() override { Log->push_back("UpdateCardBackMode"); }
  void UpdateState() override { Log->push_back("UpdateState"); }
  void SetColorDisabled(bool disabled) override {
    Log->push_back(std::string("SetColorDisabled ") + (disabled ? "true" : "false"));
  }
  void SetFingerTipsShow(bool show) override {
    Log->push_back(std::string("SetFingerTipsShow ") + (show ? "true" : "false"));
  }
  void StartFlashEffect() override { Log->push_back("StartFlashEffect"); }
};

class RecordingCardList final : public IPetCardList {
public:
  // The board is held by plain pointer and not owned, so it must outlive every use through the
  // list.
  RecordingCardList(DudodBoard* board, std::shared_ptr<CallList> log) : BoardPtr(board), Log(std::move(log)) {}
  DudodBoard* BoardPtr;
  std::shared_ptr<CallList> Log;
  std::shared_ptr<ISkillBoardView> View;
  // Two separate counts: IncreaseEnergyBall changes Balls only, while MyListBalls stays as the
  // test set it.
  std::int32_t Balls = 0;
  std::int32_t MyListBalls = 0;

  DudodBoard* Board() override { return BoardPtr; }
  std::int32_t EnergyBall() override { return Balls; }
  std::int32_t MyPetListEnergyBall() override { return MyListBalls; }
  // From Balls 2, a count of 3 gives 5 and logs "IncreaseEnergyBall 3". Nothing clamps the sum, so
  // a negative count can take it below 0.
  void IncreaseEnergyBall(std::int32_t count) override {
    Balls += count;
    Log->push_back("IncreaseEnergyBall " + std::to_string(count));
  }
  // Changes no count and leaves the pet and the float out of the log. A count of 2 with both flags
  // set logs "AniFillEnergyBallToPet 2 focus energy".
  void AniFillEnergyBallToPet(DudodPet&, std::int32_t count, bool toFocus, bool giveEnergy, float) override {
    Log->push_back("AniFillEnergyBallToPet " + std::to_string(count) + (toFocus ? " focus" : "") +
                   (giveEnergy ? " energy" : ""));
  }
  void DoControllerAction(std::string_view key, std::int32_t value) override {
    Log->push_back(std::string(key) + " " + std::to_string(value));
  }
  void PlaySound(std::string_view key) override { Log->push_back("PlaySound " + std::string(key)); }
  std::shared_ptr<ISkillBoardView> SkillBoardView() override { return View; }
};

}  // namespace Vavovi::Game::Testing
