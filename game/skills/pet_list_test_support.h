/*
 * Stands in for the card and hand views so that a test decides when animations end. Both views
 * append text lines to one shared CallList, so the order of calls across cards and hand can be
 * checked as a single sequence. Moves and flights store their completion as a closure, and nothing
 * that depends on an arrival happens until the test runs it through Land, FinishMoveOut or
 * ArriveAtCastPoint. CreatePet ties a card to its recording view, and the setup supplies decks and
 * abilities from plain fields.
 */
#pragma once
// Doubles for the pet list tests: a hand view that makes recording card
// views, keeps the flights and moves it was asked for until the test lands
// them, and records every call in one log; a game setup with a deck per side.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/setups/dudod_game_setup.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_seams.h"
#include "game/skills/skill_test_support.h"
#include "model/pets/profession_records.h"

namespace Vavovi::Game::Testing {

// A pet without a key is logged as "-", so the entry keeps its shape.
inline std::string KeyOf(const DudodPet& pet) { return pet.PetKey().value_or("-"); }

// Stream formatting drops trailing zeros: 0.5f gives "0.5" and 1.0f gives "1", where
// std::to_string would give "0.500000". Expected log strings in tests depend on this form.
inline std::string Secs(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

class RecordingListCardView final : public IPetListCardView {
public:
  RecordingListCardView(std::shared_ptr<CallList> log) : Log(std::move(log)) {}
  std::shared_ptr<CallList> Log;
  // Not owned. It stays null until CreatePet sets it, because the pet's constructor needs the view
  // first; a call logged before then ends in "@-".
  DudodPet* Pet = nullptr;
  Vessa::Event<> Clicked;
  bool Pressing = false;
  // Holds one callback at a time: a second MoveOut before FinishMoveOut replaces the first
  // callback, which then never runs. PendingFocus works the same way.
  std::function<void()> PendingMoveOut;
  std::function<void()> PendingFocus;

  std::string Name() const { return Pet ? KeyOf(*Pet) : "-"; }
  // Entries read "call@key", for example "MoveOut 0.5@Pet_A", with the key looked up at the time
  // of the call.
  void Add(const std::string& call) { Log->push_back(call + "@" + Name()); }

  // The overrides with empty bodies leave no trace in the log, so a test cannot assert on them;
  // giving one an entry changes every log that is compared whole.
  void ShowPet() override {}
  void HidePet() override {}
  void SetCardDeckProfession(Model::CardProfession) override {}
  void UpdateEnergy() override {}
  void UpdateCardBackMode() override {}
  void UpdateState() override {}
  void SetColorDisabled(bool) override {}
  void SetFingerTipsShow(bool show) override { Add(std::string("SetFingerTipsShow ") + (show ? "true" : "false")); }
  void StartFlashEffect() override {}
  Vessa::Event<>& PetClicked() override { return Clicked; }
  bool IsPressing() const override { return Pressing; }
  void SetIsPressing(bool pressing) override { Pressing = pressing; }
  void SetCardBackMode(bool) override {}
  void MoveOut(float delay, std::function<void()> finished) override {
    Add("MoveOut " + Secs(delay));
    PendingMoveOut = std::move(finished);
  }
  // The board and the target position are dropped, so the log shows the timing of the move but not
  // where it goes.
  void MoveFocus(DudodBoard&, Engine::Vector3, float delay, float move, float hold,
                 std::function<void()> finished) override {
    Add("MoveFocus " + Secs(delay) + " " + Secs(move) + " " + Secs(hold));
    PendingFocus = std::move(finished);
  }
  void StopTweens() override {}
  void EnergyFillEffect() override { Add("EnergyFillEffect"); }
  void ScaleUpDownEffect() override { Add("ScaleUpDownEffect"); }
  void OverrideFoodType(Model::PetFoodType) override { Add("OverrideFoodType"); }
  void CancelOverrideFoodType() override { Add("CancelOverrideFoodType"); }
  void ShowUseHint(float delay) override { Add("ShowUseHint " + Secs(delay)); }
  void SetSiblingIndex(std::int32_t index) override { Add("SetSiblingIndex " + std::to_string(index)); }
  void Hide() override { Add("Hide"); }

  // Ends the pending moves, as the tweens would.
  void FinishMoveOut() {
    // The callback is taken out and the field cleared before the call, so a callback that starts
    // another MoveOut leaves its new one pending instead of having it wiped. With nothing pending,
    // this does nothing.
    auto done = std::move(PendingMoveOut);
    PendingMoveOut = nullptr;
    if (done) done();
  }
  void ArriveAtCastPoint() {
    auto done = std::move(PendingFocus);
    PendingFocus = nullptr;
    if (done) done();
  }
};

// The hand view. Energy flights behave as the battle view's do: the card's
// EnergyIncreasing rises when a flight starts; Land() lowers it, gives the
// energy and fires the full event, and ball flights fill the store or the card.
class RecordingListView final : public IPetListView {
public:
  RecordingListView(DudodBoard* board, std::shared_ptr<CallList> log) : BoardPtr(board), Log(std::move(log)) {}
  DudodBoard* BoardPtr;
  std::shared_ptr<CallList> Log;
  // Set by the test after construction. Flights copy this pointer when they start, so it must be
  // set before a flight whose landing should reach the list; with null, ball flights land without
  // effect.
  DudodPetList* List = nullptr;
  std::shared_ptr<ISkillBoardView> SkillView;
  // Views stay here even after DestroyPet, so the raw view pointer handed to each pet remains
  // valid as long as this object lives.
  std::vector<std::unique_ptr<RecordingListCardView>> Views;
  std::vector<std::shared_ptr<DudodPet>> Cards;
  std::vector<std::function<void()>> Flights;
  std::int32_t Destroyed = 0;

  // The cast is unchecked: it holds only for pets whose view came from CreatePet.
  RecordingListCardView& ViewOf(const DudodPet& pet) { return static_cast<RecordingListCardView&>(*pet.PetView); }

  // Lands every flight in the air, in the order they started.
  void Land() {
    // Taking the whole batch first lets a landing start new flights without disturbing the loop.
    // Those wait for the next Land, and IsUpdaterIdle already reports true while the first batch
    // lands, unless a new flight has started.
    auto flights = std::move(Flights);
    Flights.clear();
    for (auto& flight : flights) flight();
  }

  DudodBoard* BoardMain() override { return BoardPtr; }
  std::shared_ptr<DudodPet> CreatePet(bool fillIn) override {
    Log->push_back(std::string("CreatePet ") + (fillIn ? "true" : "false"));
    Views.push_back(std::make_unique<RecordingListCardView>(Log));
    auto pet = std::make_shared<DudodPet>(Views.back().get());
    Views.back()->Pet = pet.get();
    Cards.push_back(pet);
    return pet;
  }
  void DestroyPet(DudodPet& pet, bool moveOut) override {
    // Logged before the erase, since dropping the share in Cards may free the pet whose key is
    // read here. The card leaves Cards at once in both the "tween" and "now" cases.
    Log->push_back(std::string("DestroyPet ") + (moveOut ? "tween" : "now") + "@" + KeyOf(pet));
    ++Destroyed;
    std::erase_if(Cards, [&](const std::shared_ptr<DudodPet>& p) { return p.get() == &pet; });
  }
  void UpdatePetsPosition(bool tween, bool ignoreCasted) override {
    Log->push_back(std::string("UpdatePetsPosition ") + (tween ? "true " : "false ") + (ignoreCasted ? "true" : "false"));
  }
  void UpdatePreviewPosition_InLibPets(bool) override { Log->push_back("UpdatePreviewPosition_InLibPets"); }
  void UpdatePreviewPosition(bool, float, float delay) override {
    Log->push_back("UpdatePreviewPosition " + Secs(delay));
  }
  void SetPetPosition(DudodPet& pet, std::int32_t index) override {
    Log->push_back("SetPetPosition " + std::to_string(index) + "@" + KeyOf(pet));
  }
  void MovePetToFillInPosition(DudodPet& pet) override { Log->push_back("MovePetToFillInPosition@" + KeyOf(pet)); }
  std::int32_t AniFillEnergy(Engine::Vector3, std::int32_t count, std::int32_t foodIndex, DudodPet& pet,
                             float duration) override {
    Log->push_back("AniFillEnergy " + std::to_string(count) + " food " + std::to_string(foodIndex) + " " +
                   Secs(duration) + "@" + KeyOf(pet));
    // Read before the flight changes anything, as it decides the return value: a card that was
    // already full yields 0, otherwise count. The flight is launched either way.
    const bool ready = pet.IsEnergyMax();
    pet.EnergyIncreasing += count;
    // A weak reference keeps the flight from prolonging the pet's life; if the pet is gone by
    // landing, the energy is lost silently.
    std::weak_ptr<DudodPet> weak = pet.weak_from_this();
    Flights.push_back([weak, count, list = List]() {
      auto p = weak.lock();
      if (!p) return;
      // With count 2, EnergyIncreasing rose by 2 at the start and falls by 2 here, before the
      // energy itself is added. The full event goes out for each landing that finds the card full,
      // so two such flights log it twice.
      p->EnergyIncreasing -= count;
      p->IncreaseEnergy(count);
      if (p->IsEnergyMax() && list) list->PetListView->DoControllerActionText("MyPetEnergyFull", KeyOf(*p));
    });
    return ready ? 0 : count;
  }
  void AniFillEnergyBall(Engine::Vector3, std::int32_t count, float duration) override {
    Log->push_back("AniFillEnergyBall " + std::to_string(count) + " " + Secs(duration));
    // One flight per ball: a count of 3 logs one line but queues three landings of 1 each. A count
    // of zero only logs.
    for (std::int32_t i = 0; i < count; ++i)
      Flights.push_back([list = List]() {
        if (list) list->IncreaseEnergyBall(1);
      });
  }
  void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                              float duration) override {
    Log->push_back("AniFillEnergyBallToPet " + std::to_string(count) + (toFocus ? " focus" : "") +
                   (giveEnergy ? " energy" : "") + " " + Secs(duration) + "@" + KeyOf(pet));
    // Without energy to give, the call is logged but queues no flight, so IsUpdaterIdle is
    // unaffected. With it, each ball gives 1 on landing, and EnergyIncreasing is left alone,
    // unlike in AniFillEnergy.
    if (!giveEnergy) return;
    std::weak_ptr<DudodPet> weak = pet.weak_from_this();
    for (std::int32_t i = 0; i < count; ++i)
      Flights.push_back([weak]() {
        if (auto p = weak.lock()) p->IncreaseEnergy(1);
      });
  }
  void UpdateEnergyBall() override {}
  void SetEnergyBallUsePreview(DudodPet& pet) override { Log->push_back("SetEnergyBallUsePreview@" + KeyOf(pet)); }
  void CancelEnergyBallUsePreview() override {}
  void ShowCardInfo(DudodPet& pet) override { Log->push_back("ShowCardInfo@" + KeyOf(pet)); }
  // Counts only flights; a card's pending MoveOut or MoveFocus does not make the view busy.
  bool IsUpdaterIdle() override { return Flights.empty(); }
  Engine::Vector3 GetCastPositon() override { return {}; }
  Engine::Vector3 PiecePosition(const DudodPiece&) override { return {}; }
  Engine::Vector3 GetOriginPosition(OriginPositionTypes, Model::PlayerSides) override { return {}; }
  std::shared_ptr<ISkillBoardView> SkillBoardView() override { return SkillView; }
  void ClearSkillAiming() override { Log->push_back("ClearSkillAiming"); }
  void HideSkillText() override {}
  void ShowNotice(std::string_view textKey) override { Log->push_back("ShowNotice " + std::string(textKey)); }
  void PlaySound(std::string_view key) override { Log->push_back("PlaySound " + std::string(key)); }
  void DoControllerAction(std::string_view key, std::int32_t value) override {
    Log->push_back(std::string(key) + " " + std::to_string(value));
  }
  void DoControllerActionText(std::string_view key, std::string_view value) override {
    Log->push_back(std::string(key) + " " + std::string(value));
  }
  // The "Event " prefix tells these entries from controller actions, which start with the bare
  // key.
  void DoControllerEvent(std::string_view key) override { Log->push_back("Event " + std::string(key)); }
};

// A game with a deck per side; the switches and abilities tests set.
class PetListSetup final : public GameSetups::DudodGameSetup {
public:
  GameSetups::PetList MyPets;
  GameSetups::PetList DefenderPets;
  bool Shuffle = true;
  bool DefenseSetup = false;
  // Character abilities by side (MySide holds the player's character).
  std::vector<std::pair<Model::CharacterAbilities, std::int32_t>> MyAbilities;

  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  // Any side other than MySide gets the defender's deck.
  GameSetups::PetList GetPets(Model::PlayerSides side) const override {
    return side == Model::PlayerSides::MySide ? MyPets : DefenderPets;
  }
  bool ShuffleCards() const override { return Shuffle; }
  bool IsDefenseSetup() const override { return DefenseSetup; }
  bool ShowDefenderCards() const override { return true; }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities ability,
                                                                     Model::PlayerSides side) const override {
    // Abilities exist for MySide only. The first entry that matches wins, so a duplicate later in
    // the list is ignored, and no match gives null. An entry with value 3 returns a fresh info
    // with both Value and ValueAlt set to 3.
    if (side != Model::PlayerSides::MySide) return nullptr;
    for (const auto& [a, value] : MyAbilities) {
      if (a != ability) continue;
      auto info = std::make_shared<Model::ProfessionAbilityInfo>();
      info->Value = value;
      info->ValueAlt = value;
      return info;
    }
    return nullptr;
  }
};

}  // namespace Vavovi::Game::Testing
