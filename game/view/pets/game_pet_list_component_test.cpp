// A side's hand on screen: the energy flights to the cards and into the
// store and their hold on the board, the slots and the fill-in place, and
// the energy-ball counter, frame by frame at 1/60 s on a headless battle.
#include "game/view/pets/game_pet_list_component.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/game_config_info.h"
#include "game/skills/buff_test_support.h"
#include "game/skills/pet_card_seams.h"
#include "game/skills/skill_test_support.h"
#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/zozad_entries.h"
#include "game/view/pets/energy_ball_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/pets_test_support.h"
#include "model/pets/pet_info.h"
#include "platform/engine/tweens.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Model::PlayerSides;

// Forwards a card's view calls and notes the moment the card's energy is
// shown again, which is where the model has just changed it.
class EnergyArrivalSpyView final : public IPetCardView {
public:
  // The spy keeps `inner` as a bare pointer and does not own it, so the real card view must
  // outlive the spy. An empty `onEnergy` is allowed and is simply not called.
  EnergyArrivalSpyView(IPetCardView* inner, std::function<void()> onEnergy)
      : inner_(inner), onEnergy_(std::move(onEnergy)) {}
  void ShowPet() override { inner_->ShowPet(); }
  void HidePet() override { inner_->HidePet(); }
  void SetCardDeckProfession(Model::CardProfession profession) override { inner_->SetCardDeckProfession(profession); }
  // The callback runs before the call is passed on, so a snapshot taken in it sees the model's new
  // energy while the real view has not yet reacted to it.
  void UpdateEnergy() override {
    if (onEnergy_) onEnergy_();
    inner_->UpdateEnergy();
  }
  void UpdateCardBackMode() override { inner_->UpdateCardBackMode(); }
  void UpdateState() override { inner_->UpdateState(); }
  void SetColorDisabled(bool disabled) override { inner_->SetColorDisabled(disabled); }
  void SetFingerTipsShow(bool show) override { inner_->SetFingerTipsShow(show); }
  void StartFlashEffect() override { inner_->StartFlashEffect(); }

private:
  IPetCardView* inner_;
  std::function<void()> onEnergy_;
};

// Rides on a flight's effect and notes the moment it is sent "Impact".
class ArrivalImpactSpy final : public Engine::ComponentBase<ArrivalImpactSpy> {
public:
  std::string_view TypeName() const override { return "ArrivalImpactSpy"; }
  std::function<void()> OnImpact;
  // Messages with other names are accepted and ignored, so the spy can sit on the effect without
  // adding steps of its own to the log.
  bool OnMessage(std::string_view name, const std::any&) override {
    if (name == "Impact" && OnImpact) OnImpact();
    return true;
  }
};

// Builds one hand on a headless battle: five slot objects, a card template and an energy-ball
// counter. The helpers below launch and follow flights through the host's board object, which is
// the parent of the flying sprites.
class PetListViewTest : public PetViewTest {
protected:
  void SetUp() override {
    PetViewTest::SetUp();
    Engine::SceneObject* root = world->CreateObject("Hand");
    list = root->AddComponent<GamePetListComponent>();
    list->Board = host;
    list->GamePetType = MakeCardTemplate(*world, root)->GetRefAs<GamePetComponent>();
    Engine::Ref<Engine::SceneObject>* slots[] = {&list->Position1, &list->Position2, &list->Position3,
                                                 &list->Position4, &list->PositionCast};
    // Slot i stands at x = 10 x i and y = -2, so a card's x tells its slot: 20 is slot 2, and 40
    // is the cast point, the fifth entry.
    for (int i = 0; i < 5; ++i) {
      Engine::SceneObject* slot = world->CreateObject("Slot" + std::to_string(i), root);
      slot->GetTransform().SetLocalPosition({10.0f * static_cast<float>(i), -2, 0});
      *slots[i] = slot->GetRef();
    }
    // The counter hangs under the board view's object, where the sprites fly too. It is made
    // before any launch, so a sprite launched later still comes after it among the children, as
    // LastSprite needs.
    Engine::SceneObject* ball = world->CreateObject("EnergyBall", host->board);
    ball->GetTransform().SetLocalPosition({-5, -5, 0});
    counter = ball->AddComponent<EnergyBallComponent>();
    Engine::SceneObject* digits = world->CreateObject("Digits", ball);
    counter->EnergyText = digits->AddComponent<EnergyBallComponent::DigiText>()->GetRefAs<EnergyBallComponent::DigiText>();
    list->EnergyBall = counter->GetRefAs<EnergyBallComponent>();
    // The side is set after the board, slots, template and counter are in place, and one frame
    // then runs before a test body starts.
    list->SetSide(PlayerSides::MySide);
    Frames(1);
  }

  // A card of the hand at `index` with 3 energy of which `rest` is missing.
  std::shared_ptr<DudodPet> Card(std::int32_t index, std::int32_t rest) {
    // The pet is filled in by hand instead of through AddGamePet, so a test can choose its index
    // and missing energy freely.
    auto pet = list->CreatePet(false);
    pet->PetListMain = list->PetListMain().get();
    pet->Board = battle->Board.get();
    pet->Side = PlayerSides::MySide;
    pet->Skill = std::make_shared<BareSkill>();
    pet->State = GamePetState::InBoard;
    pet->BonusTimes = 1;
    pet->EnergyMax = 3;
    pet->EnergyRest = rest;
    pet->Index = index;
    // The anchor follows from the index: 0 gives Skill1, 1 Skill2, 2 Skill3, and 3, the next
    // library card, the Stick. A flight to the card goes to this place.
    pet->PositionType = EffectHelper::GetOriginSkillPosition(index);
    pet->Info = std::make_shared<Model::PetInfo>();
    // The view is shown last, once the pet's info, state and energy have been filled in.
    list->CardOf(*pet)->ShowPet();
    return pet;
  }
  // The cast is unchecked: it relies on the fixture's template giving cards a RecordingFace. The
  // pet must also belong to this hand, because CardOf gives null for a stranger and the result is
  // dereferenced at once.
  RecordingFace& Face(const DudodPet& pet) { return *static_cast<RecordingFace*>(list->CardOf(pet)->CardFace()); }
  // The sprite flying last: the newest child of the board view's object.
  Engine::SceneObject* LastSprite() {
    // Call this straight after a launch. On landing the projectile effect is moved under the same
    // parent, so the last child may then be an effect and no longer a sprite.
    Engine::SceneObject* board = host->board;
    return board->GetChild(board->ChildCount() - 1);
  }
  // Where the newest flight landed: its projectile is left there, under
  // the board view, for 2 s.
  Vector3 Landed() {
    // A missing effect is reported as a failure, and the zero vector is returned so that the test
    // goes on without following a null pointer.
    Engine::SceneObject* effect = host->LastProjectile.Get();
    EXPECT_NE(effect, nullptr);
    if (!effect) return {};
    EXPECT_EQ(effect->Parent(), host->board);
    return effect->GetTransform().LocalPosition();
  }
  // Frames until the hand has nothing in the air; how many it took.
  int FramesUntilIdle(int cap = 200) {
    // A frame runs before the check, so the result is at least 1, even for a hand that was idle
    // already. If the cap is reached the result is -1, which fails the frame comparison instead of
    // looping for ever.
    for (int n = 1; n <= cap; ++n) {
      battle->RunFrame();
      if (list->IsUpdaterIdle()) return n;
    }
    return -1;
  }

  GamePetListComponent* list = nullptr;
  EnergyBallComponent* counter = nullptr;
};

// At 60 frames a second a flight of 0.6 s takes 0.6 x 60 = 36 updates. Each row launches one
// energy and checks the card before the launch, on arrival and one frame later.
TEST_F(PetListViewTest, FoodEnergyFliesToTheCardsAnchorHoldsTheBoardAndLandsOnThe36thUpdate) {
  struct Case {
    const char* name;
    std::int32_t index;
    std::int32_t rest;
    std::int32_t sent;
    OriginPositionTypes anchor;
    std::int32_t restAfter;
    bool full;
  };
  // `sent` is the expected return value and `restAfter` the energy still missing after the
  // landing. In the second row 1 is missing and 1 arrives, so the rest is 0 and the full event
  // fires in place of the fill effect.
  const Case cases[] = {
      {"first card, not yet full after", 0, 3, 1, OriginPositionTypes::Skill1, 2, false},
      {"third card, full on arrival", 2, 1, 1, OriginPositionTypes::Skill3, 0, true},
      // Energy reaching a card that was full at launch still counts, and
      // the card pulses with the full event again.
      {"full at launch", 1, 0, 0, OriginPositionTypes::Skill2, 0, true},
      {"library card flies to the stick", 3, 3, 1, OriginPositionTypes::Stick, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what earlier rows recorded, so the event count below belongs to this row alone.
    globals.clear();
    auto pet = Card(c.index, c.rest);
    if (c.index == 3) pet->State = GamePetState::InLib;  // the library card takes no energy
    const int impacts = host->Impacts;
    // The return value counts the energy the card still had room for, not the flights: a card with
    // nothing missing gives 0, yet one flight leaves and EnergyIncreasing still becomes 1.
    EXPECT_EQ(list->AniFillEnergy({1, 2, 0}, 1, 2, *pet, 0.6f), c.sent);
    EXPECT_EQ(pet->EnergyIncreasing, 1);
    EXPECT_FALSE(list->IsUpdaterIdle()) << "the board waits from the launch";
    EXPECT_FALSE(list->View().IsUpdaterIdle());
    // The sprite is kept as a Ref because it is destroyed on landing: the Ref then reads as null,
    // where a raw pointer would dangle.
    const Engine::Ref<Engine::SceneObject> sprite = LastSprite()->GetRef();
    EXPECT_EQ(FramesUntilIdle(), 36);
    EXPECT_EQ(host->Impacts, impacts + 1);
    // A destroyed object goes only after the frame that destroys it, so one more frame is needed
    // before the Ref is null.
    Frames(1);
    EXPECT_EQ(sprite.Get(), nullptr) << "the sprite goes on landing";
    const Vector3 goal = host->GetOriginPosition(c.anchor, PlayerSides::MySide, false);
    EXPECT_FLOAT_EQ(Landed().x, goal.x);
    EXPECT_EQ(pet->EnergyIncreasing, 0);
    EXPECT_EQ(pet->EnergyRest, c.restAfter);
    // The empty check must come first, since back() on an empty log is undefined. Looking at the
    // last entry works because the fill effect is the last thing the face is told when the card is
    // not yet full.
    const bool filled = !Face(*pet).Log->empty() && Face(*pet).Log->back() == "EnergyFillEffect";
    if (c.index != 3) {
      EXPECT_EQ(Count("event MyPetEnergyFull"), c.full ? 1u : 0u);
      EXPECT_EQ(filled, !c.full);
    }
  }
}

TEST_F(PetListViewTest, AFlightWhoseSpriteIsDestroyedFreesTheBoardAndGivesNothing) {
  auto pet = Card(0, 3);
  list->AniFillEnergy({0, 0, 0}, 2, 0, *pet, 0.6f);
  // Ten of the flight's 36 frames pass, so the sprite is destroyed in mid-air.
  Frames(10);
  // Both energies travel on one sprite: with this one object gone the hand is idle again one frame
  // later.
  world->Destroy(LastSprite());
  Frames(1);
  EXPECT_TRUE(list->IsUpdaterIdle());
  EXPECT_EQ(pet->EnergyRest, 3);
  EXPECT_EQ(pet->EnergyIncreasing, 0);
  // These frames run well past the time the flight would have landed, so a late arrival would show
  // up as a changed rest.
  Frames(60);
  EXPECT_EQ(pet->EnergyRest, 3);
}

// On arrival, in this order: the effect leaves the sprite for the sprite's
// parent and is sent "Impact", the sprite goes, the flight leaves the
// list, the energy on its way drops by 1, the energy is added, and then
// either the fill effect plays or the side's full event fires before the
// card pulses. The effect itself goes 2 s after the arrival.
TEST_F(PetListViewTest, AnArrivalRunsItsStepsInOrder) {
  struct Case {
    const char* name;
    std::int32_t rest;
    std::vector<std::string> steps;
  };
  // Each string is one snapshot, in the order taken. The rest drops between "impact" and "energy"
  // (3 to 2, or 1 to 0), and the sprite goes from live to destroyed to gone. The event step is
  // expected only in the row that fills the card.
  const Case cases[] = {
      {"not full after",
       3,
       {"impact: effect under parent, sprite live, flights 1, increasing 1, rest 3, filled no, pulse no",
        "energy: effect under parent, sprite destroyed, flights 0, increasing 0, rest 2, filled no, pulse no",
        "after: effect under parent, sprite gone, flights 0, increasing 0, rest 2, filled yes, pulse no"}},
      {"full after",
       1,
       {"impact: effect under parent, sprite live, flights 1, increasing 1, rest 1, filled no, pulse no",
        "energy: effect under parent, sprite destroyed, flights 0, increasing 0, rest 0, filled no, pulse no",
        "event MyPetEnergyFull: effect under parent, sprite destroyed, flights 0, increasing 0, rest 0, filled no, "
        "pulse no",
        "after: effect under parent, sprite gone, flights 0, increasing 0, rest 0, filled no, pulse yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pet = Card(0, c.rest);
    GamePetComponent* card = list->CardOf(*pet);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->PetImage.Get(), nullptr);
    // The pulse kills the picture's tweens first: while this one runs, no
    // pulse has begun.
    const auto sentinel = Engine::Tweens::Scale(card->PetImage.Get()->GetTransform(), 1.0f, 100.0f);
    list->AniFillEnergy({1, 2, 0}, 1, 2, *pet, 0.6f);
    // The raw sprite pointer is used only until the landing; after that the Ref stands in for it.
    // The parent outlives the sprite, so it can still be compared with the effect's new parent.
    Engine::SceneObject* spriteObject = LastSprite();
    Engine::SceneObject* spriteParent = spriteObject->Parent();
    const Engine::Ref<Engine::SceneObject> sprite = spriteObject->GetRef();
    const Engine::Ref<Engine::SceneObject> effect = host->LastProjectile;
    ASSERT_NE(effect.Get(), nullptr);
    ASSERT_EQ(effect.Get()->Parent(), spriteObject) << "the effect rides on the sprite";

    std::vector<std::string> steps;
    // The snapshot reads everything through references at the moment it is called. A sprite that
    // is marked for destruction still resolves and reads "destroyed"; once its Ref is null it
    // reads "gone".
    const auto snapshot = [&](const std::string& at) {
      Engine::SceneObject* s = sprite.Get();
      Engine::SceneObject* e = effect.Get();
      const std::string under = !e                           ? "gone"
                                : e->Parent() == spriteParent ? "parent"
                                : s && e->Parent() == s       ? "sprite"
                                                              : "other";
      const auto& log = *Face(*pet).Log;
      steps.push_back(at + ": effect under " + under + ", sprite " +
                      (!s ? "gone" : s->IsPendingDestroy() ? "destroyed" : "live") + ", flights " +
                      std::to_string(list->FlightCount()) + ", increasing " + std::to_string(pet->EnergyIncreasing) +
                      ", rest " + std::to_string(pet->EnergyRest) + ", filled " +
                      (!log.empty() && log.back() == "EnergyFillEffect" ? "yes" : "no") + ", pulse " +
                      (sentinel->IsActive() ? "no" : "yes"));
    };
    // The spy is attached after the launch, because the effect does not exist before it. It sits
    // on the effect itself, the object that is sent "Impact".
    effect.Get()->AddComponent<ArrivalImpactSpy>()->OnImpact = [&] { snapshot("impact"); };
    // The listener hangs in the global tree, so it hears the full event among the other steps and
    // fixes its place: after the energy is added and before the pulse.
    Vessa::Rez::RezAction<Vessa::NullableString> events(Vessa::Rez::RezTree::Global(),
                                                        Vessa::Rez::RezPath(BoardZozad::DoControllerEventPath));
    const auto fullEvents = events.AddActionListener(
        [&](const Vessa::NullableString& key) { snapshot("event " + key.value_or("")); });
    // The spy is put in place once the flight is in the air, and the real view is restored below
    // before the spy leaves scope. Otherwise the pet would keep a pointer to a dead object.
    IPetCardView* const kept = pet->PetView;
    EnergyArrivalSpyView spyView(kept, [&] { snapshot("energy"); });
    pet->PetView = &spyView;
    const int frames = FramesUntilIdle();
    pet->PetView = kept;
    // The listener's lambda refers to locals of this loop pass, while the tree is global, so it
    // has to be disposed before those locals end.
    fullEvents->Dispose();
    // One frame later the sprite is really gone, and the fill effect or the pulse has begun.
    Frames(1);
    snapshot("after");
    EXPECT_EQ(frames, 36);
    // Comparing the whole list also catches surplus steps, such as a full event for a card that is
    // not full.
    EXPECT_EQ(steps, c.steps);

    // Two seconds are 120 frames from the arrival. One has passed already, so this reaches frame
    // 116, with the effect still there; the next ten reach 126, with it gone.
    Frames(115);
    EXPECT_NE(effect.Get(), nullptr) << "the effect stays 2 s";
    Frames(10);
    EXPECT_EQ(effect.Get(), nullptr);
  }
}

TEST_F(PetListViewTest, ABallIntoTheStoreAddsItsCountAndPulsesTheCounter) {
  // A flight of 0.5 s takes 30 frames. The three balls share one sprite, so the store gains 3 on a
  // single landing and the sound plays once.
  list->AniFillEnergyBall({0, 0, 0}, 3, 0.5f);
  EXPECT_FALSE(list->IsUpdaterIdle());
  EXPECT_EQ(list->FlightCount(), 1u) << "one sprite carries the count";
  EXPECT_EQ(FramesUntilIdle(), 30);
  EXPECT_EQ(list->PetListMain()->EnergyBall(), 3);
  EXPECT_EQ(Count("sound Game_EnergyBall"), 1u);
  // The test host gives this anchor an x equal to its enum value, so x alone shows which anchor
  // the flight reached.
  EXPECT_FLOAT_EQ(Landed().x, static_cast<float>(OriginPositionTypes::EnergyBall));
  // The counter pulses on the arrival: up to 1.2 in 0.15 s and back.
  Frames(9);
  // Nine frames are 0.15 s, the top of the pulse, and 1.15 leaves some slack below the peak of
  // 1.2. With twelve more, 21 in all, the scale is back at 1.
  EXPECT_GT(counter->GetTransform().LocalScale().x, 1.15f);
  Frames(12);
  EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 1);
}

TEST_F(PetListViewTest, StoredBallsToTheCastPointLowerTheCounterAtOnceAndGiveNoEnergy) {
  auto pet = Card(1, 3);
  // The count is written straight into the model, which does not touch the screen, so
  // UpdateEnergyBall is called to bring the counter to 5 first.
  list->PetListMain()->EnergyBallCount = 5;
  list->UpdateEnergyBall();
  list->AniFillEnergyBallToPet(*pet, 3, true, false, 0.5f);
  // The counter falls at the launch, 5 - 3 = 2, before any ball has landed.
  EXPECT_EQ(counter->CurrentValue(), 2);
  // Each ball has its own sprite here, unlike a flight into the store, so three flights leave and
  // three sounds are counted.
  EXPECT_EQ(list->FlightCount(), 3u);
  EXPECT_EQ(FramesUntilIdle(), 30);
  EXPECT_EQ(pet->EnergyRest, 3);
  EXPECT_EQ(Count("sound Game_EnergyBall"), 3u);
  EXPECT_FLOAT_EQ(Landed().x, static_cast<float>(OriginPositionTypes::SkillFocus));
  // To the card with energy: one each.
  list->AniFillEnergyBallToPet(*pet, 2, false, true, 0.5f);
  // With `increaseEnergy` true each landing gives one energy: 3 missing less 2 balls leaves 1.
  EXPECT_EQ(FramesUntilIdle(), 30);
  EXPECT_EQ(pet->EnergyRest, 1);
}

TEST_F(PetListViewTest, SlotsAndTheFillInPlace) {
  struct Case {
    std::int32_t index;
    Vector3 local;
  };
  for (const Case c : {Case{0, {0, -2, 0}}, Case{3, {30, -2, 0}}, Case{-1, {0, 0, 0}}, Case{4, {0, 0, 0}},
                       Case{5, {0, 0, 0}}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(list->GetPetPosition(c.index, false), c.local);
  }
  EXPECT_EQ(list->GetPetPosition(5, true), (Vector3{0, 0, 0}));
  // The cast point is the fifth slot object, at x = 40, and is not reachable through
  // GetPetPosition, which gives zero for index 4.
  EXPECT_EQ(list->GetCastPositon(), (Vector3{40, -2, 0}));
  auto filled = list->CreatePet(true);
  // FillInPosition is an offset to the right of the slot and not a fixed place: 0 + 400 here,
  // while a card of slot 1 would wait at 410.
  EXPECT_EQ(list->CardOf(*filled)->GetTransform().LocalPosition(), (Vector3{400, -2, 0}));
  auto placed = list->CreatePet(false);
  EXPECT_EQ(list->CardOf(*placed)->GetTransform().LocalPosition(), (Vector3{0, -2, 0}));
  list->MovePetToFillInPosition(*placed);
  EXPECT_EQ(list->CardOf(*placed)->GetTransform().LocalPosition(), (Vector3{400, -2, 0}));
  list->SetPetPosition(*placed, 2);
  EXPECT_EQ(list->CardOf(*placed)->GetTransform().LocalPosition(), (Vector3{20, -2, 0}));
}

TEST_F(PetListViewTest, TheHandSlidesInOneCardAfterAnotherAndTheNextLibraryCardLast) {
  BuffFixtureBase pets;
  auto& model = *list->PetListMain();
  // The first three pets fill the hand and the other two go to the library, so D is the next
  // library card.
  for (const char* key : {"A", "B", "C", "D", "E"}) model.AddGamePet(pets.Pet(BuffFixtureBase::PetTraits(key)), false);
  ASSERT_EQ(model.InBoardPetCount(), 3);
  ASSERT_EQ(model.InLibPetCount(), 2);
  std::vector<GamePetComponent*> cards;
  for (const auto& pet : model.InBoardPets()) cards.push_back(list->CardOf(*pet));
  GamePetComponent* next = list->CardOf(*model.GetFirstInLibPet());
  cards.push_back(next);
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(cards[i], nullptr);
    EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().x, 10.0f * static_cast<float>(i)) << i;
  }
  // The next library card takes the fourth slot, index 3, and is shown smaller than the hand
  // cards, at scale 0.6.
  EXPECT_FLOAT_EQ(next->GetTransform().LocalScale().x, 0.6f);
  EXPECT_EQ(model.GetFirstInLibPet()->Index, 3);

  // Parks each card 400 units right of its own slot, so the slide that follows has a known start.
  for (GamePetComponent* card : cards) list->MovePetToFillInPosition(*card->PetMain());
  list->UpdatePetsPosition(true, false);
  // Card i waits i x 0.2 s (12 frames each), the library card 0.6 s.
  auto moved = [&](std::size_t i) {
    // Card i starts at 10 x i + 400, so a smaller x means that its slide has begun.
    return cards[i]->GetTransform().LocalPosition().x < 10.0f * static_cast<float>(i) + 400.0f;
  };
  // The loop stops at frame 37 because that is when the last card first moves: the starts fall on
  // frames 1, 13, 25 and 37.
  for (int frame = 1; frame <= 37; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < 4; ++i) {
      const int firstMove = 12 * static_cast<int>(i) + 1;
      EXPECT_EQ(moved(i), frame >= firstMove) << "card " << i << " at frame " << frame;
    }
  }
  // By frame 67 the library card, whose wait ended after frame 36, has also reached its slot.
  Frames(30);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().x, 10.0f * static_cast<float>(i)) << i;

  // With ignoreCasted a cast card stays where it is but is renumbered.
  auto second = model.InBoardPets()[1];
  second->SetState(GamePetState::SkillCasted);
  list->MovePetToFillInPosition(*second);
  // The index is spoiled on purpose, after the card has been parked, so that the renumbering back
  // to 1 can be seen although the card itself does not move from 10 + 400 = 410.
  second->Index = 7;
  list->UpdatePetsPosition(true, true);
  Frames(60);
  EXPECT_FLOAT_EQ(cards[1]->GetTransform().LocalPosition().x, 410.0f);
  EXPECT_EQ(second->Index, 1);

  // A hidden next library card comes back 400 units right of its slot.
  next->GetSceneObject().SetActive(false);
  list->UpdatePetsPosition(true, false);
  EXPECT_TRUE(next->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().x, 430.0f);
  // Seventy frames cover the library card's wait of 36 and leave 34 for the slide itself.
  Frames(70);
  EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().x, 30.0f);
  EXPECT_FLOAT_EQ(next->GetTransform().LocalScale().x, 0.6f);
}

TEST_F(PetListViewTest, TheDeckPreviewAndTheFadeInFromTheOtherHand) {
  BuffFixtureBase pets;
  auto& model = *list->PetListMain();
  list->InBoardPreviewOffset = {0, 5};
  list->InLibPreviewOffset = {1, -5};
  for (const char* key : {"A", "B", "C", "D"}) model.AddGamePet(pets.Pet(BuffFixtureBase::PetTraits(key)), false);
  list->UpdatePreviewPosition(false, 0.5f, 0);
  GamePetComponent* first = list->CardOf(*model.InBoardPets()[0]);
  GamePetComponent* lib = list->CardOf(*model.InLibPets()[0]);
  // The preview offset is added to the slot: (0, -2) + (0, 5) = (0, 3). The library row starts
  // again from the first slot, so its first card goes to (0, -2) + (1, -5) = (1, -7), although its
  // place in the hand is the fourth slot.
  EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{0, 3, 0}));
  EXPECT_EQ(lib->GetTransform().LocalPosition(), (Vector3{1, -7, 0}));
  EXPECT_EQ(model.InBoardPets()[0]->State, GamePetState::PreviewWithEnergy);

  // The other hand: slots 100 units further right.
  Engine::SceneObject* otherRoot = world->CreateObject("OtherHand");
  otherRoot->GetTransform().SetLocalPosition({100, 0, 0});
  auto* other = otherRoot->AddComponent<GamePetListComponent>();
  Engine::Ref<Engine::SceneObject>* slots[] = {&other->Position1, &other->Position2, &other->Position3,
                                               &other->Position4};
  // The other hand's slots stay at their parent's origin, so each has a global x of 100. That
  // makes the start of the fade-in easy to tell from this hand's own slots.
  for (int i = 0; i < 4; ++i) *slots[i] = world->CreateObject("OtherSlot", otherRoot)->GetRef();
  int called = 0;
  // With the time scale at 0 scaled time stands still, so a callback that still arrives must be
  // running on unscaled time.
  world->GetTime().SetTimeScale(0);
  list->FadeInFromOtherList(*other, [&] { ++called; });
  EXPECT_FLOAT_EQ(first->GetTransform().Position().x, 100) << "starts at the other hand's slot";
  // Frame 59 is just short of 1 s and frame 61 just past it, which leaves a frame of slack on
  // either side of the 60th.
  Frames(59);
  EXPECT_EQ(called, 0);
  Frames(2);
  EXPECT_EQ(called, 1) << "1 s of unscaled time, though the game is paused";
  world->GetTime().SetTimeScale(1);
  Frames(60);
  EXPECT_FLOAT_EQ(first->GetTransform().Position().x, list->GetPetPosition(0, true).x);
}

// The deck preview's library row: library card i is shown at scale 1 in
// slot i, a card past the fourth at (0, 0, 0); tweened, card i waits
// i x 0.2 s and takes 0.5 s.
TEST_F(PetListViewTest, TheLibraryPreviewTakesTheSlotsOneCardAfterAnother) {
  BuffFixtureBase pets;
  auto& model = *list->PetListMain();
  // Three of the eight pets go to the hand, which leaves five library cards, one more than there
  // are slots.
  for (const char* key : {"A", "B", "C", "D", "E", "F", "G", "H"})
    model.AddGamePet(pets.Pet(BuffFixtureBase::PetTraits(key)), false);
  std::vector<GamePetComponent*> cards;
  for (const auto& pet : model.InLibPets()) cards.push_back(list->CardOf(*pet));
  ASSERT_EQ(cards.size(), 5u);
  const auto target = [](std::size_t i) {
    return i < 4 ? Vector3{10.0f * static_cast<float>(i), -2, 0} : Vector3{0, 0, 0};
  };
  // Running tweens are killed first, or a slide left from adding the cards would pull them away
  // from x = 500. Hiding and shrinking them lets the test see that the preview shows them and sets
  // their scale to 1.
  const auto park = [&] {
    for (GamePetComponent* card : cards) {
      ASSERT_NE(card, nullptr);
      world->Tweens().Kill(&card->GetSceneObject());
      card->GetSceneObject().SetActive(false);
      card->GetTransform().SetLocalPosition({500, 0, 0});
      card->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
    }
  };
  park();
  list->UpdatePreviewPosition_InLibPets(false);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(cards[i]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(cards[i]->GetTransform().LocalPosition(), target(i));
    EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalScale().x, 1);
  }

  park();
  list->UpdatePreviewPosition_InLibPets(true);
  for (GamePetComponent* card : cards) EXPECT_TRUE(card->GetSceneObject().ActiveSelf()) << "shown at once";
  for (int frame = 1; frame <= 37; ++frame) {
    Frames(1);
    for (std::size_t i = 0; i < 4; ++i) {
      const bool moved = cards[i]->GetTransform().LocalPosition().x < 500.0f;
      EXPECT_EQ(moved, frame >= 12 * static_cast<int>(i) + 1) << "card " << i << " at frame " << frame;
    }
  }
  EXPECT_FLOAT_EQ(cards[4]->GetTransform().LocalPosition().x, 500) << "the fifth waits 0.8 s";
  // The fifth card waits 4 x 0.2 = 0.8 s, or 48 frames, and moves for 30, so it arrives at frame
  // 78. This runs to frame 87.
  Frames(50);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 at = cards[i]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, target(i).x);
    EXPECT_FLOAT_EQ(at.y, target(i).y);
    EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalScale().x, 1);
  }
}

// Tweened, the deck preview waits its delay and then takes its duration,
// scale and place alike; with an empty library the hand cards only change
// their state and stay where they are.
TEST_F(PetListViewTest, TheTweenedDeckPreviewWaitsItsDelayAndAnEmptyLibraryLeavesTheHand) {
  BuffFixtureBase pets;
  auto& model = *list->PetListMain();
  list->InBoardPreviewOffset = {0, 5};
  list->InLibPreviewOffset = {1, -5};
  for (const char* key : {"A", "B", "C"}) model.AddGamePet(pets.Pet(BuffFixtureBase::PetTraits(key)), false);
  ASSERT_TRUE(model.InLibPets().empty());
  // As above, old tweens are killed before the card is placed. The scale of 0.5 is neither the
  // preview's 1 nor the library card's 0.6, so any change to it shows.
  const auto park = [&](GamePetComponent* card, Vector3 at) {
    ASSERT_NE(card, nullptr);
    world->Tweens().Kill(&card->GetSceneObject());
    card->GetTransform().SetLocalPosition(at);
    card->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  };
  // This is a copy of the list, so it keeps the same three cards when a pet is added further down.
  const auto hand = model.InBoardPets();
  for (std::size_t i = 0; i < hand.size(); ++i)
    park(list->CardOf(*hand[i]), {7.0f + static_cast<float>(i), 7, 0});
  list->UpdatePreviewPosition(true, 0.5f, 0.25f);
  // Delay and duration together are 0.75 s, or 45 frames. After 60 a card that has not moved was
  // given no tween at all, while its state has still changed.
  Frames(60);
  for (std::size_t i = 0; i < hand.size(); ++i) {
    SCOPED_TRACE(i);
    GamePetComponent* card = list->CardOf(*hand[i]);
    EXPECT_EQ(card->GetTransform().LocalPosition(), (Vector3{7.0f + static_cast<float>(i), 7, 0}));
    EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(hand[i]->State, GamePetState::PreviewWithEnergy);
  }

  // One library card is enough for the same call to lay out both rows. The cards are parked after
  // it is added, so that adding it cannot disturb their start.
  model.AddGamePet(pets.Pet(BuffFixtureBase::PetTraits("D")), false);
  ASSERT_EQ(model.InLibPets().size(), 1u);
  GamePetComponent* first = list->CardOf(*hand[0]);
  GamePetComponent* lib = list->CardOf(*model.InLibPets()[0]);
  park(first, {500, 0, 0});
  park(lib, {500, 0, 0});
  list->UpdatePreviewPosition(true, 0.5f, 0.25f);
  // The delay of 0.25 s is 15 frames: at frame 14 nothing may have moved, and at frame 17 both
  // place and scale must be on their way. Frame 47 lies past the end at 45.
  Frames(14);
  for (GamePetComponent* card : {first, lib}) {
    EXPECT_EQ(card->GetTransform().LocalPosition(), (Vector3{500, 0, 0})) << "waits 0.25 s";
    EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0.5f);
  }
  Frames(3);
  for (GamePetComponent* card : {first, lib}) {
    EXPECT_LT(card->GetTransform().LocalPosition().x, 500.0f);
    EXPECT_GT(card->GetTransform().LocalScale().x, 0.5f);
  }
  Frames(30);
  EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{0, 3, 0}));
  EXPECT_EQ(lib->GetTransform().LocalPosition(), (Vector3{1, -7, 0}));
  EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(lib->GetTransform().LocalScale().x, 1);
}

TEST_F(PetListViewTest, TheListOutlivesItsViewHarmlessly) {
  auto pet = Card(0, 3);
  std::shared_ptr<DudodPetList> model = list->PetListMain();
  // The flight is still in the air when the hand is destroyed, and the 40 frames below run past
  // its landing at frame 36.
  list->AniFillEnergy({0, 0, 0}, 1, 0, *pet, 0.6f);
  world->Destroy(&list->GetSceneObject());
  Frames(40);
  // The model is held by the test's own pointer, and its view link is still there to be called: it
  // reports idle, so a board would not wait for a hand that has gone.
  IPetListView& view = *model->PetListView;
  EXPECT_TRUE(view.IsUpdaterIdle());
  EXPECT_EQ(view.AniFillEnergy({0, 0, 0}, 1, 0, *pet, 0.6f), 0);
  // Even without a hand the link returns a pet with a view, so a caller can use the result without
  // testing for null.
  auto stray = view.CreatePet(false);
  ASSERT_NE(stray, nullptr);
  stray->PetView->UpdateState();
  view.UpdatePetsPosition(true, false);
  Frames(2);
}

TEST_F(PetListViewTest, TheCounterHidesAtZeroTurnsYellowWhenFullAndPreviewsWithoutHoldingTheBoard) {
  // The limit is read from the configuration, so the rows follow it. They need a limit of at least
  // 2, or the row for one below it would show a hidden counter.
  const std::int32_t max = Infos::GameConfigInfo::Default()->StorageEnergyMax;
  struct Case {
    std::int32_t value;
    std::int32_t shown;
    bool visible;
    bool yellow;
  };
  for (const Case c : {Case{-2, 0, false, false}, Case{0, 0, false, false}, Case{max - 1, max - 1, true, false},
                       Case{max, max, true, true}}) {
    SCOPED_TRACE(c.value);
    // A negative value is raised to 0, so -2 hides the counter just as 0 does. One below the limit
    // is visible in the normal colour, and reaching the limit turns it yellow.
    counter->UpdateValue(c.value);
    EXPECT_EQ(counter->CurrentValue(), c.shown);
    EXPECT_EQ(counter->GetSceneObject().ActiveSelf(), c.visible);
    const Engine::Color color = counter->EnergyText.Get()->InitialColor;
    EXPECT_EQ(color == EnergyBallComponent::Yellow, c.yellow);
  }
  // Five has to be below the store's limit, because the text is expected to be white again once
  // the preview ends.
  counter->UpdateValue(5);
  // The resting place is read before the preview starts, since the preview moves the counter to 1
  // unit below the card's anchor.
  const Vector3 rest = counter->GetTransform().Position();
  counter->SetUsePreview(3, OriginPositionTypes::Skill2, PlayerSides::MySide, true);
  EXPECT_EQ(counter->EnergyText.Get()->InitialColor, EnergyBallComponent::Red);
  EXPECT_EQ(counter->EnergyText.Get()->text(), "2") << "5 stored, 3 to be used";
  EXPECT_TRUE(counter->PreviewSparkFlying());
  EXPECT_TRUE(list->IsUpdaterIdle()) << "sparks never hold the board";
  Frames(30);
  const Vector3 goal = host->GetOriginPosition(OriginPositionTypes::Skill2, PlayerSides::MySide, true);
  EXPECT_FLOAT_EQ(counter->GetTransform().Position().y, goal.y - 1);
  EXPECT_FALSE(counter->PreviewSparkFlying()) << "the first spark lands on frame 30";
  Frames(1);
  EXPECT_TRUE(counter->PreviewSparkFlying()) << "a new spark starts in the frame after each arrival";
  // Cancelling restores the number and the colour at once, while the way back to the resting place
  // takes time and is checked 30 frames later.
  counter->CancelUsePreview();
  EXPECT_EQ(counter->CurrentValue(), 5);
  EXPECT_EQ(counter->EnergyText.Get()->InitialColor, Engine::Color::White());
  EXPECT_EQ(counter->EnergyText.Get()->text(), "5");
  Frames(30);
  EXPECT_FLOAT_EQ(counter->GetTransform().Position().y, rest.y);
  // More to use than stored shows 0, never a negative count.
  counter->SetUsePreview(9, OriginPositionTypes::Skill1, PlayerSides::MySide, true);
  EXPECT_EQ(counter->EnergyText.Get()->text(), "0");
  counter->CancelUsePreview();
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

// The hand's game events reach the controller action under their client
// event names, with the count or the pet key as the value, for the quest
// listeners that count used balls and fed energy.
TEST_F(PetListViewTest, TheHandsGameEventsReachTheControllerWithTheirValues) {
  // Keeping the shared pointers holds the contexts alive, so they can be examined after the
  // listener has been disposed.
  std::vector<std::shared_ptr<Vessa::FunctionContext>> seen;
  Vessa::Rez::RezAction<std::shared_ptr<Vessa::FunctionContext>> action(
      Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(BoardZozad::DoControllerActionPath));
  const auto listening = action.AddActionListener(
      [&](const std::shared_ptr<Vessa::FunctionContext>& context) { seen.push_back(context); });
  // The first event goes in through the list and the second through the list's view; both come out
  // at the same controller action path, in the order sent.
  list->PetListMain()->DoControllerAction("AttackerUseEnergyBall", 3);
  list->PetListMain()->PetListView->DoControllerActionText("MyPetEnergyFull", "Pet_Kind00");
  listening->Dispose();
  // This must stop the test on a mismatch, because the lines below index into `seen`.
  ASSERT_EQ(seen.size(), 2u);
  // The short event name gains the prefix "Vavovi.Functions." on its way, so listeners have to
  // match the full name.
  EXPECT_EQ(seen[0]->EventKey(), Vessa::NullableString("Vavovi.Functions.AttackerUseEnergyBall"));
  // TryGet gives null when the value is of another type, so the type is checked before the pointer
  // is followed: a number for used balls, a string for the pet key.
  ASSERT_NE(seen[0]->Value().TryGet<std::int32_t>(), nullptr);
  EXPECT_EQ(*seen[0]->Value().TryGet<std::int32_t>(), 3);
  EXPECT_EQ(seen[1]->EventKey(), Vessa::NullableString("Vavovi.Functions.MyPetEnergyFull"));
  ASSERT_NE(seen[1]->Value().TryGet<std::string>(), nullptr);
  EXPECT_EQ(*seen[1]->Value().TryGet<std::string>(), "Pet_Kind00");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
