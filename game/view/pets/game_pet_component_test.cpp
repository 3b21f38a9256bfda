// The pet card on screen, on a headless battle whose board runs the popper
// queue: the looks of every state, the glow, pressing, leaving the hand,
// the shake and the cast move, frame by frame at 1/60 s.
#include "game/view/pets/game_pet_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/skills/pet_list.h"
#include "game/skills/skill_test_support.h"
#include "game/view/pets/pets_test_support.h"
#include "model/pets/pet_info.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/tweens.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PlayerSides;

// Fixture whose tests change a card's model by hand, ask the card to update itself, and then read
// what its recording face, the host log and the sound log took down. Cards are copies of one
// template, so a test can make several that share no state.
class PetCardTest : public PetViewTest {
protected:
  // The base has to run first, because the lines after it already use the inherited world.
  void SetUp() override {
    PetViewTest::SetUp();
    hand = world->CreateObject("Hand");
    type = MakeCardTemplate(*world, hand);
  }

  // A shown card of `side` on the battle's board, with a skill whose check
  // answers `check`, 3 energy of which `rest` is missing.
  GamePetComponent* Card(PlayerSides side, std::int32_t rest = 3,
                         Model::SkillStatusCode check = Model::SkillStatusCode::Success) {
    Engine::SceneObject* copy = world->Instantiate(&type->GetSceneObject(), hand);
    auto* card = copy->GetComponent<GamePetComponent>();
    // Bind comes before the first use of PetMain, in the same order as
    // GamePetListComponent::CreatePet, which also sets Host right after it.
    card->Bind();
    card->Host = host;
    DudodPet& pet = *card->PetMain();
    pet.Side = side;
    pet.Board = battle->Board.get();
    auto skill = std::make_shared<ScriptedSkill>(std::make_shared<CallList>());
    // The skill's scripted answer decides whether a full card in hand counts as castable, and so
    // whether it glows.
    skill->CheckAnswer = check;
    pet.Skill = skill;
    pet.EnergyMax = 3;
    pet.EnergyRest = rest;
    // One bonus use is left by default, because at 0 the energy counter is hidden whatever the
    // state. Tests of that rule set 0 themselves.
    pet.BonusTimes = 1;
    auto info = std::make_shared<Model::PetInfo>();
    info->Rare = Model::RareValue::Epic;
    pet.Info = info;
    card->ShowPet();
    Frames(1);  // the card starts
    return card;
  }
  // The cast is unchecked, so this is only for cards whose template makes a RecordingFace, and
  // only after ShowPet has made one. Before that CardFace returns null.
  static RecordingFace& Face(GamePetComponent& card) { return *static_cast<RecordingFace*>(card.CardFace()); }
  static float GroupY(GamePetComponent& card) { return card.Group.Get()->GetTransform().LocalPosition().y; }

  Engine::SceneObject* hand = nullptr;
  GamePetComponent* type = nullptr;
};

TEST_F(PetCardTest, EachStateGivesItsLook) {
  using S = GamePetState;
  using U = PetCardFaceUse;
  // One row holds the model's input first and the expected look after it. The index matters to the
  // library rows: index 3 is the next card and is shown, index 4 is hidden.
  struct Case {
    const char* name;
    S state;
    std::int32_t rest;
    std::int32_t index;
    std::int32_t bonus;
    Model::SkillStatusCode check;
    bool shown;
    U use;
    bool gray, energy, level, glow;
  };
  const auto ok = Model::SkillStatusCode::Success;
  const auto busy = Model::SkillStatusCode::NotInIdleState;
  const Case cases[] = {
      {"none", S::None, 3, 0, 1, ok, false, U::GamePreview, false, false, false, false},
      {"preview", S::Preview, 3, 0, 1, ok, true, U::GamePreview, false, false, true, false},
      {"preview with energy", S::PreviewWithEnergy, 3, 0, 1, ok, true, U::Game, false, true, true, false},
      {"in hand, full, castable", S::InBoard, 0, 0, 1, ok, true, U::Game, false, false, false, true},
      {"in hand, full, not castable", S::InBoard, 0, 0, 1, busy, true, U::Game, false, false, false, false},
      {"in hand, not full", S::InBoard, 2, 0, 1, ok, true, U::Game, true, true, false, false},
      {"next library card", S::InLib, 3, 3, 1, ok, true, U::Game, true, true, false, false},
      {"other library card", S::InLib, 3, 4, 1, ok, false, U::Game, false, false, false, false},
      {"casting", S::SkillCasting, 0, 0, 1, ok, true, U::Game, false, false, true, false},
      {"casted", S::SkillCasted, 0, 0, 1, ok, true, U::Game, true, false, false, false},
      {"defeated", S::Defeated, 0, 0, 1, ok, true, U::Game, true, false, false, false},
      {"no bonus use left hides the counter", S::InBoard, 2, 0, 0, ok, true, U::Game, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new card for each row keeps the look of one state from leaking into the next. The states
    // that deliberately keep the old look have a test of their own below.
    GamePetComponent* card = Card(PlayerSides::MySide, c.rest, c.check);
    DudodPet& pet = *card->PetMain();
    pet.State = c.state;
    pet.Index = c.index;
    pet.BonusTimes = c.bonus;
    // Writing State directly on the pet does not by itself promise a redraw, so the test asks for
    // one before it reads the face.
    card->UpdateState();
    EXPECT_EQ(card->GetSceneObject().ActiveSelf(), c.shown);
    EXPECT_EQ(card->DebugState, c.state);
    RecordingFace& face = Face(*card);
    EXPECT_EQ(face.Use, c.use);
    EXPECT_EQ(face.Gray, c.gray);
    EXPECT_EQ(face.Energy, c.energy);
    EXPECT_EQ(face.Level, c.level);
    // Among these rows only a full card in hand with a successful skill check glows. The same card
    // with the check answering NotInIdleState does not.
    EXPECT_EQ(card->Lighting(), c.glow);
  }
}

// The asking and cancelled states change nothing of the look the card had,
// glow included; only the last rule, for no bonus use left, still applies.
TEST_F(PetCardTest, AskingAndCancelledKeepTheLookTheCardHad) {
  for (const GamePetState state : {GamePetState::SkillAsk, GamePetState::SkillCancelled}) {
    SCOPED_TRACE(static_cast<int>(state));
    // With 2 energy missing the card in hand is gray and shows its counter, two flags that would
    // give it away if the next state applied a look of its own.
    GamePetComponent* card = Card(PlayerSides::MySide, 2, Model::SkillStatusCode::Success);
    DudodPet& pet = *card->PetMain();
    pet.State = GamePetState::InBoard;
    pet.BonusTimes = 1;
    card->UpdateState();
    RecordingFace& face = Face(*card);
    ASSERT_TRUE(face.Gray);
    ASSERT_TRUE(face.Energy);
    face.Use = PetCardFaceUse::GamePreview;  // a mark: an applied look would set Game
    pet.State = state;
    card->UpdateState();
    EXPECT_TRUE(card->GetSceneObject().ActiveSelf());
    EXPECT_EQ(face.Use, PetCardFaceUse::GamePreview);
    EXPECT_TRUE(face.Gray);
    EXPECT_TRUE(face.Energy);
    EXPECT_FALSE(card->Lighting());
    // The same card is updated again with no bonus use left. Its state has not changed, so the
    // counter can only vanish through the bonus rule.
    pet.BonusTimes = 0;
    card->UpdateState();
    EXPECT_FALSE(face.Energy) << "no bonus use left hides the counter in any state";

    // The first card could not show that the glow is kept, since it never had one. This one is
    // full and castable, so it glows before the state changes.
    GamePetComponent* ready = Card(PlayerSides::MySide, 0, Model::SkillStatusCode::Success);
    ready->PetMain()->State = GamePetState::InBoard;
    ready->UpdateState();
    ASSERT_TRUE(ready->Lighting());
    ready->PetMain()->State = state;
    ready->UpdateState();
    EXPECT_TRUE(ready->Lighting()) << "the glow stays";
  }
}

TEST_F(PetCardTest, AFullCardShowsItsCounterOnlyWhileStoredBallsMakeItFull) {
  // Full on its own: no counter.
  GamePetComponent* own = Card(PlayerSides::MySide, 0);
  own->PetMain()->State = GamePetState::InBoard;
  own->UpdateState();
  EXPECT_FALSE(Face(*own).Energy);
  // Two missing, two stored: full through the balls, so the counter shows.
  GamePetComponent* balls = Card(PlayerSides::MySide, 2);
  // The stored balls reach the card through the pet's list: 2 missing against 2 stored leaves
  // nothing to wait for, so the card is not gray, yet the counter stays because the pet's own
  // energy is still short.
  RecordingCardList list(battle->Board.get(), std::make_shared<CallList>());
  list.Balls = 2;
  balls->PetMain()->PetListMain = &list;
  balls->PetMain()->State = GamePetState::InBoard;
  balls->UpdateState();
  EXPECT_TRUE(Face(*balls).Energy);
  EXPECT_FALSE(Face(*balls).Gray);
}

TEST_F(PetCardTest, TheGlowStaysOffInCardBackModeAndTheReadyFlashIsForMyCardsOnly) {
  // This card is full and its skill check succeeds, so without card back mode it would glow like
  // the cards in the loop below.
  GamePetComponent* back = Card(PlayerSides::DefenderSide, 0);
  back->PetMain()->CardBackMode = true;
  back->PetMain()->State = GamePetState::InBoard;
  back->UpdateState();
  EXPECT_FALSE(back->Lighting());
  EXPECT_FALSE(back->LightImage.Get()->GetSceneObject().ActiveSelf());

  struct Case {
    PlayerSides side;
    bool readyFlash;
    const char* sound;
  };
  for (const Case c : {Case{PlayerSides::MySide, true, "sound Game_SkillReady_Me"},
                       Case{PlayerSides::DefenderSide, false, "sound Game_SkillReady_Oppo"}}) {
    SCOPED_TRACE(static_cast<int>(c.side));
    // Both logs start empty for each side, so that the one sound counted and the last host entry
    // can only come from this card.
    globals.clear();
    host->Log.clear();
    GamePetComponent* card = Card(c.side, 0);
    card->PetMain()->State = GamePetState::InBoard;
    card->UpdateState();
    EXPECT_TRUE(card->Lighting());
    EXPECT_TRUE(card->LightImage.Get()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(card->LightReadyImage.Get()->GetSceneObject().ActiveSelf(), c.readyFlash);
    EXPECT_EQ(Count(c.sound), 1u);
    // The flash of an epic card is pink, and only my cards flash when ready.
    const bool flashed = !host->Log.empty() && host->Log.back() == "StartBatch EffectActor.CardReadyPink";
    // The glow and a ready sound belong to both sides, each with its own sound key. The flash
    // image and the batch effect are expected for my side alone.
    EXPECT_EQ(flashed, c.readyFlash);
    // A second update that leaves the card ready changes nothing.
    card->UpdateState();
    EXPECT_EQ(Count(c.sound), 1u);
  }
}

TEST_F(PetCardTest, PressingLiftsMyCardAndLowersTheDefendersOnce) {
  struct Case {
    PlayerSides side;
    float lift;
  };
  for (const Case c : {Case{PlayerSides::MySide, 10}, Case{PlayerSides::DefenderSide, -10}}) {
    SCOPED_TRACE(static_cast<int>(c.side));
    GamePetComponent* card = Card(c.side);
    // The resting height is read before any press, so the checks measure the lift itself and do
    // not depend on where the template puts the group.
    const float origin = GroupY(*card);
    card->SetIsPressing(false);  // not pressed: nothing moves
    card->SetIsPressing(true);
    card->SetIsPressing(true);  // the second press is the same press
    EXPECT_TRUE(card->IsPressing());
    // Six frames of 1/60 s make 0.1 s, enough for the lift to have ended; the release is given the
    // same time to bring the group back.
    Frames(6);
    EXPECT_FLOAT_EQ(GroupY(*card), origin + c.lift) << "0.1 s after the press";
    card->SetIsPressing(false);
    Frames(6);
    EXPECT_FLOAT_EQ(GroupY(*card), origin);
  }
}

TEST_F(PetCardTest, MoveOutHidesTheCard300UnitsAwayAfterDelayAndMove) {
  struct Case {
    PlayerSides side;
    float dy;
  };
  for (const Case c : {Case{PlayerSides::MySide, -300}, Case{PlayerSides::DefenderSide, 300}}) {
    SCOPED_TRACE(static_cast<int>(c.side));
    GamePetComponent* card = Card(c.side);
    // A start at y = 1 and not 0 shows that the move is relative: my card ends at 1 - 300 = -299,
    // the defender's at 1 + 300 = 301.
    card->GetTransform().SetLocalPosition({7, 1, 0});
    int calls = 0;
    card->MoveOut(0.2f, [&] { ++calls; });
    // The delay of 0.2 s and a move of 0.5 s make 0.7 s, which is 42 frames. After 41 the card
    // must still be active, and the next frame must hide it and call back once.
    Frames(41);
    EXPECT_TRUE(card->GetSceneObject().ActiveSelf()) << "still moving at 41 frames";
    Frames(1);
    EXPECT_FALSE(card->GetSceneObject().ActiveSelf()) << "gone at 0.7 s";
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().y, 1 + c.dy);
  }
}

TEST_F(PetCardTest, ATouchShakeFinishesTheRunningMoveFirstAndComesBackToItsEnd) {
  GamePetComponent* card = Card(PlayerSides::MySide);
  // After 3 frames only 0.05 s of this 1 s move has passed, so x can be 5 right after the touch
  // only if the shake finishes the move at once. No frame runs between the two.
  Engine::Tweens::MoveLocal(card->GetTransform(), {5, 0, 0}, 1.0f);
  Frames(3);
  card->TouchShakeEffect();
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 5) << "the move is completed, not cut";
  EXPECT_EQ(Count("sound Game_GarbageTouch"), 1u);
  // 61 frames are just over one second, by which time the shake must have settled on the move's
  // end without leaving any offset in x or y.
  Frames(61);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().y, 0);
}

TEST_F(PetCardTest, ShowTipsUsesTheSidesBubbleAndASecondCallRestartsTheTimer) {
  GamePetComponent* card = Card(PlayerSides::MySide);
  card->ShowTips("one", 3);
  // The second call comes 1 s after the first. The 150 frames that follow make 2.5 s from the
  // second call but 3.5 s from the first, so a timer left over from the first would already have
  // closed the bubble.
  Frames(60);
  card->ShowTips("two", 3);
  EXPECT_EQ(card->TipsTextAttack.Get()->GetText(), "two");
  EXPECT_FALSE(card->TipsGroupDefend.Get()->ActiveSelf());
  Frames(150);
  EXPECT_TRUE(card->TipsGroupAttack.Get()->ActiveSelf()) << "3 s from the second call, not the first";
  // 150 + 31 = 181 frames, one more than the 180 that make up 3 s, so the bubble is closed and its
  // text emptied.
  Frames(31);
  EXPECT_FALSE(card->TipsGroupAttack.Get()->ActiveSelf());
  EXPECT_EQ(card->TipsTextAttack.Get()->GetText(), "");
}

// The cast move with the pet list's values, called between frames as a tap
// handled by the board starts it. The 0.2 s popper timer, ticked by the
// board's update, fires in the board's update of frame 12 (12 float steps
// of 1/60 reach 0.2). The move and scale made there, before that frame's
// tween phase, advance in the same frame and end in the tween phase of frame
// 29 (18 steps of 0.3 s). The hold made in that completion first advances in
// frame 30 and ends in frame 53 (24 steps of 0.4 s): the skill is cast there.
TEST_F(PetCardTest, TheCastRunsOnTheFramePinnedByTheTimerAndTweenRules) {
  GamePetComponent* card = Card(PlayerSides::MySide, 0);
  auto item = std::make_shared<Model::PlayerPetItem>();
  card->PetMain()->PetItem = item;
  // Both callbacks capture frame by reference and store its value when they run, so each result is
  // the number of the frame in which the callback came. -1 means it has not come.
  int frame = 0, startedAt = -1, finishedAt = -1;
  bool heldBeforeTimer = false;
  card->MoveFocus(*battle->Board, {20, 30, 0}, 0.2f, 0.3f, 0.4f, [&] { startedAt = frame; },
                  [&] { finishedAt = frame; });
  int timerAt = -1;
  const auto& levelLog = *Face(*card).Log;
  // The loop ends with the frame that finishes the cast, and the limit of 80 stops it if the cast
  // never finishes.
  for (frame = 1; frame <= 80 && finishedAt < 0; ++frame) {
    // This is read before the first frame runs, so a popper found here was queued by MoveFocus
    // itself.
    if (frame == 1) heldBeforeTimer = battle->Board->PopperCount() > 0;
    battle->RunFrame();
    // The timer has no callback of its own to watch. The face's log shows it: the first frame that
    // ends with the level made visible is the one in which it fired.
    if (timerAt < 0 && !levelLog.empty() && levelLog.back() == "SetLevelVisible true") timerAt = frame;
  }
  EXPECT_EQ(timerAt, 12);
  EXPECT_TRUE(heldBeforeTimer) << "the board waits for the delay";
  EXPECT_EQ(startedAt, 29);
  EXPECT_EQ(finishedAt, 53);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 20);
  EXPECT_EQ(Count("sound Game_SkillCast_Me"), 1u);
  ASSERT_FALSE(host->Log.empty());
  bool named = false;
  // rfind with position 0 tests for a prefix, so whatever follows "ShowSkillText 0" in the entry
  // does not matter.
  for (const auto& entry : host->Log) named = named || entry.rfind("ShowSkillText 0", 0) == 0;
  EXPECT_TRUE(named);
  const auto& faceLog = *Face(*card).Log;
  ASSERT_GE(faceLog.size(), 2u);
  EXPECT_EQ(faceLog.back(), "SetLevelVisible false") << "the level hides when the hold ends";
}

TEST_F(PetCardTest, ACardDestroyedMidCastNeverCallsBackAndItsModelOutlivesItHarmlessly) {
  GamePetComponent* card = Card(PlayerSides::MySide, 0);
  // A shared pointer of the test's own keeps the model alive after the card is destroyed, as the
  // list's pointer would.
  std::shared_ptr<DudodPet> pet = card->PetMain();
  int calls = 0;
  card->MoveFocus(*battle->Board, {20, 30, 0}, 0.2f, 0.3f, 0.4f, [&] { ++calls; }, [&] { ++calls; });
  // Frame 20 lies after the timer at frame 12 and before the end of the move at frame 29, so the
  // card goes while its tweens run. The next 60 frames pass both points at which a callback was
  // due.
  Frames(20);
  world->Destroy(&card->GetSceneObject());
  Frames(60);
  EXPECT_EQ(calls, 0);
  // The model held by the list reaches nothing of the gone card.
  pet->PetView->UpdateState();
  pet->PetView->ShowPet();
  // CardView may give null for this pet, and then there is nothing to call. If it gives a view,
  // MoveOut must not call back either.
  if (auto* view = DudodPetList::CardView(*pet)) view->MoveOut(0, [&] { ++calls; });
  Frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(PetCardTest, CallsBeforeShowPetSkipTheMissingFace) {
  // Copied by hand instead of through Card, because that helper calls ShowPet, which makes the
  // face.
  Engine::SceneObject* copy = world->Instantiate(&type->GetSceneObject(), hand);
  auto* card = copy->GetComponent<GamePetComponent>();
  card->Bind();
  EXPECT_EQ(card->CardFace(), nullptr);
  card->SetCardBackMode(true);
  card->UpdateCardBackMode();
  card->SetCardDeckProfession(Model::CardProfession::Neutral);
  card->OverrideFoodType(Model::PetFoodType::EnergyBall);
  card->CancelOverrideFoodType();
  card->UpdateEnergy();
  card->EnergyFillEffect();
  // Both callbacks are null as well. Sixty frames carry the cast past frame 53, so its timer, move
  // and hold all run without a face.
  card->MoveFocus(*battle->Board, {1, 1, 0}, 0.2f, 0.3f, 0.4f, nullptr, nullptr);
  Frames(60);
  SUCCEED();
}

TEST_F(PetCardTest, TheFaceTemplateIsAPathOfTheSceneOrTheNameOfAWorldTemplate) {
  // A world template, as a pack registers one, and a scene object that
  // shares its name, as a scene's own stand-in would.
  Engine::SceneObject* kept = world->CreateObject("PetCard");
  kept->SetActive(false);
  world->GetResources().AddTemplate("GuiItems/PetCard", kept->GetRef(), true);
  Engine::SceneObject* sceneRoot = world->CreateObject("Local");
  Engine::SceneObject* local = world->CreateObject("Face", sceneRoot);
  Engine::SceneObject* shadowRoot = world->CreateObject("GuiItems");
  Engine::SceneObject* shadow = world->CreateObject("PetCard", shadowRoot);
  // Every case starts from this object, so finding it after the load means that the value was not
  // resolved and the field was left alone.
  Engine::SceneObject* earlier = world->CreateObject("Earlier");
  struct Case {
    const char* props;
    bool withShadow;
    Engine::SceneObject* expected;
  };
  const Case cases[] = {
      {R"({"CardItemType": "Local/Face"})", false, local},
      {R"({"CardItemType": {"ref": "Local/Face"}})", false, local},
      {R"({"CardItemType": "GuiItems/PetCard"})", false, kept},
      {R"({"CardItemType": "GuiItems/PetCard"})", true, shadow},
      {R"({"CardItemType": "GuiItems/NoSuchTile"})", false, earlier},
      {R"({"CardItemType": ""})", false, earlier},
      {R"({"CardItemType": 3})", false, earlier},
      {R"({"CardScale": 0.5})", false, earlier},
  };
  for (const Case& c : cases) {
    auto props = Engine::ParseSceneJson(c.props);
    ASSERT_TRUE(props) << c.props;
    Engine::SceneLoadContext ctx(*world);
    // Only roots added to the context count as the scene. That is why "GuiItems/PetCard" gives the
    // registered template in one case and the scene object in the next, although both objects
    // exist in the world throughout.
    ctx.AddRoot(sceneRoot);
    if (c.withShadow) ctx.AddRoot(shadowRoot);
    GamePetComponent& card = *type;
    // The same component is loaded in each case, so the field has to be set back first or a failed
    // lookup would show the previous case's result.
    card.CardItemType = earlier->GetRef();
    ctx.LoadComponent(card, *props);
    EXPECT_EQ(card.CardItemType.Get(), c.expected) << c.props << (c.withShadow ? " with the scene's own" : "");
  }
}

TEST_F(PetCardTest, AFaceDestroyedBeforeItsCardIsNoLongerReached) {
  GamePetComponent* card = Card(PlayerSides::MySide, 1);
  ASSERT_NE(card->CardFace(), nullptr);
  // The scene object is fetched while the face still exists, because CardFace must return null
  // once it is destroyed.
  Engine::SceneObject* face = &static_cast<RecordingFace*>(card->CardFace())->GetSceneObject();
  world->Destroy(face);
  Frames(1);
  EXPECT_EQ(card->CardFace(), nullptr);
  // The card itself is alive here. Each of these calls has to notice for itself that the face has
  // gone, and the cast must run to its end without it.
  card->UpdateEnergy();
  card->UpdateState();
  card->SetCardBackMode(true);
  card->EnergyFillEffect();
  card->OverrideFoodType(Model::PetFoodType::Sushi);
  card->MoveFocus(*battle->Board, {1, 1, 0}, 0.2f, 0.3f, 0.4f, nullptr, nullptr);
  Frames(60);
  // Shown again, the card makes a new face of its template.
  card->ShowPet();
  Frames(1);
  EXPECT_NE(card->CardFace(), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
