/*
 * Runs equip slots in a real world, frame by frame, and checks what their calls leave on screen.
 * The fixture builds five slots in code, wires each one's references by hand, and records the name
 * of each sound played. Tests then drive a slot directly through PerformDisplay, SetOpenSlot,
 * Shake or one of the fade-ins, and advance time with Steps, since queued displays and animations
 * need frames to run. Several tests check state both before and after stepping, to separate what a
 * call does at once from what it leaves for later frames.
 */
#include "client/ui/items/equip_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Equip slots built in code under one parent, over the real tile template;
// the player owns "Pet_0".
class EquipSlotTest : public ::testing::Test {
public:
  void SetUp() override {
    // Singleton state outlives a world, so it is cleared before the application is initialized;
    // TearDown clears it again for the next test.
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
    ProvideCardItemProducers(keep);
    // The pet refers to its info by the id "Pet_0", so the fake data must hold an entry under that
    // same id before a slot displays the pet.
    auto info = std::make_shared<Vavovi::Model::PetInfo>();
    info->Enabled = true;
    data.Add<Vavovi::Model::PetInfo>("Pet_0", info);
    pet->Pet = std::string("Pet_0");
    Vavovi::VavoviClientGlobal::DataCache()->SetData(std::make_shared<Vavovi::Model::GameData>());
    // The listener captures this fixture, so its handle goes into keep and is disposed in
    // TearDown. A null sound name is recorded as an empty string.
    keep.push_back(Vavovi::Zozad::Get().PlaySound.AddActionListener(
        Vessa::Callback<void(const Vessa::NullableString&)>([this](const Vessa::NullableString& s) {
          sounds.push_back(s.value_or(""));
        })));
    parent = world->CreateUIObject("Slots");
    for (int i = 0; i < 5; ++i) slots.push_back(Slot(i));
    world->Step(0.02);
  }
  // Listeners go first, while the fixture they capture is still whole; then the world with its
  // slots; the singletons are reset only once no component is left to use them.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // Makes one slot under the shared parent with the references a template would normally fill in.
  // The world owns the result; the returned pointer is only borrowed.
  Gui_Slot_EquipBehavior* Slot(int index) {
    auto* root = world->CreateUIObject("Slot" + std::to_string(index), parent);
    // Slots stand 110 units apart, so slot 1 is at x = 110. Its home differs from the parent's
    // origin, and a card landing at the origin would fail the fly-in test.
    root->GetTransform().SetLocalPosition({static_cast<float>(index) * 110, 0, 0});
    auto* slot = root->AddComponent<Gui_Slot_EquipBehavior>();
    slot->Index = index;
    slot->CardHolder = world->CreateUIObject("CardHolder", root)->GetRef();
    slot->GoldIcon = world->CreateUIObject("GoldIcon", root)->GetRef();
    slot->GoldText = world->CreateUIObject("GoldText", root)
                         ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                         ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    slot->LevelOpenText = world->CreateUIObject("Level", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    slot->AddBtn = world->CreateUIObject("Add", root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    slot->SelectBtn = world->CreateUIObject("Select", root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    slot->Light = world->CreateUIObject("Light", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    return slot;
  }
  // Each frame lasts 0.02 s, so Steps(11) advances 0.22 s.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.02);
  }

  // Declared ahead of the world, the scope and the data are constructed before it and destroyed
  // after it.
  Vavovi::VavoviClientGlobal::TestScope scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Vavovi::Model::PlayerPetItem> pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
  std::vector<std::string> sounds;
  Engine::SceneObject* parent = nullptr;
  // Borrowed from the world: a test that destroys a slot nulls its entry so that no dangling
  // pointer stays behind.
  std::vector<Gui_Slot_EquipBehavior*> slots;
};

TEST_F(EquipSlotTest, APetIsShownAsAnEquippedCardOfTheSlot) {
  slots[1]->PerformDisplay(pet);
  auto* card = slots[1]->EquippedCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetSceneObject().Name(), "PetCard");
  EXPECT_EQ(card->GetSceneObject().Parent(), slots[1]->CardHolder.Get());
  EXPECT_FLOAT_EQ(card->GetSceneObject().GetTransform().LocalScale().x, 0.28f);
  EXPECT_EQ(card->UseState(), CardUseState::Equip);
  EXPECT_EQ(card->EquipIndex, 1);
  // Emptied, the slot hides its card and shows it again for the next pet.
  slots[1]->PerformDisplay(nullptr);
  EXPECT_FALSE(card->GetSceneObject().ActiveSelf());
  slots[1]->PerformDisplay(pet);
  // The same card object comes back, so clearing a slot hides the card rather than destroying it,
  // and pointers to it stay valid.
  EXPECT_EQ(slots[1]->EquippedCard(), card);
  EXPECT_TRUE(card->GetSceneObject().ActiveSelf());
}

TEST_F(EquipSlotTest, TheQueuedOpenDisplayReadsTheFlagsWhenItRuns) {
  auto* slot = slots[0];
  slot->SetOpenSlot(true, false);
  // No frame runs between the two calls, so a display queued by the first also finds the second's
  // flags: closed, but open to purchase.
  slot->SetOpenSlot(false, true);
  Steps(3);
  EXPECT_TRUE(slot->AddBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(slot->GoldIcon.Get()->ActiveSelf());
  EXPECT_TRUE(slot->Light.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(slot->LevelOpenText.Get()->GetSceneObject().ActiveSelf());
  slot->SetOpenSlot(false, false);
  Steps(3);
  EXPECT_FALSE(slot->AddBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(slot->LevelOpenText.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(EquipSlotTest, AQueuedOpenDisplayOfADestroyedSlotDoesNothing) {
  slots[2]->SetOpenSlot(false, true);
  // The slot goes before any frame has run, so its display is still queued when the steps below
  // begin.
  world->Destroy(&slots[2]->GetSceneObject());
  slots[2] = nullptr;
  Steps(3);
  SUCCEED();
}

TEST_F(EquipSlotTest, OnlyAnOpenSlotShakesAndTakesTheTap) {
  auto* closed = slots[3];
  closed->SetOpenSlot(false, false);
  closed->Shake(true);
  EXPECT_FALSE(closed->IsShaking());
  auto* open = slots[0];
  // The flags are stored at once, so Shake can rely on them without a frame in between.
  open->SetOpenSlot(true, false);
  // Taken before shaking starts, because the shake moves the holder; stopping must bring back this
  // x and a rotation of zero.
  const auto origin = open->CardHolder.Get()->GetTransform().LocalPosition();
  open->Shake(true);
  EXPECT_TRUE(open->IsShaking());
  EXPECT_TRUE(open->SelectBtn.Get()->Interactable());
  Steps(10);
  open->Shake(false);
  Steps(1);
  EXPECT_FALSE(open->IsShaking());
  EXPECT_FALSE(open->SelectBtn.Get()->Interactable());
  EXPECT_FLOAT_EQ(open->CardHolder.Get()->GetTransform().LocalPosition().x, origin.x);
  EXPECT_FLOAT_EQ(open->CardHolder.Get()->GetTransform().LocalRotation(), 0);
}

TEST_F(EquipSlotTest, CardsDropInOneAfterAnotherATenthOfASecondApart) {
  // All five are asked in the same frame; the delay comes from each slot's Index times
  // DropStagger, so slot 4 waits 0.4 s.
  for (auto* slot : slots) slot->CardSimpleFadeIn();
  for (auto* slot : slots) {
    // Before any frame runs, the holder is already hidden and raised by DropHeight, so a waiting
    // card is never seen at rest first.
    EXPECT_FALSE(slot->CardHolder.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(slot->CardHolder.Get()->GetTransform().LocalPosition().y, 22);
  }
  // At 0.22 s the first three have started (0, 0.1, 0.2), the last two not.
  Steps(11);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)]->CardHolder.Get()->ActiveSelf(), i < 3) << i;
  // That makes 31 frames, or 0.62 s. The last drop starts at 0.4 s and takes 0.15 s, so it has
  // ended by 0.55 s.
  Steps(20);
  for (auto* slot : slots) EXPECT_NEAR(slot->CardHolder.Get()->GetTransform().LocalPosition().y, 0, 0.01);
}

TEST_F(EquipSlotTest, AFlyInArrivesHomeAndWithoutACardDoesNothing) {
  // Slot 4 was never given a pet, so the call must return before it plays the sound.
  slots[4]->CardEquipFadeIn({0, 0, 0});
  EXPECT_TRUE(sounds.empty());
  slots[1]->PerformDisplay(pet);
  auto* card = slots[1]->EquippedCard();
  const auto home = card->GetSceneObject().GetTransform().Position();
  slots[1]->CardEquipFadeIn({-300, -200, 0});
  EXPECT_EQ(sounds, (std::vector<std::string>{"UI_Button1"}));
  // In flight the card hangs under the slots' common parent instead of its own holder, and it
  // returns to the holder on landing.
  EXPECT_EQ(card->GetSceneObject().Parent(), parent);
  Steps(30);
  EXPECT_EQ(card->GetSceneObject().Parent(), slots[1]->CardHolder.Get());
  EXPECT_NEAR(card->GetSceneObject().GetTransform().Position().x, home.x, 0.01);
  EXPECT_NEAR(card->GetSceneObject().GetTransform().Position().y, home.y, 0.01);
}

TEST_F(EquipSlotTest, ASlotOrCardDestroyedDuringTheFlyInLeavesNothingRunning) {
  slots[1]->PerformDisplay(pet);
  slots[2]->PerformDisplay(pet);
  slots[1]->CardEquipFadeIn({-300, -200, 0});
  slots[2]->CardEquipFadeIn({-300, -200, 0});
  Steps(5);
  // The flying card of slot 1 is no child of its slot now: it goes alone.
  world->Destroy(&slots[1]->EquippedCard()->GetSceneObject());
  // The opposite case: here the slot goes while its card is still in flight under the shared
  // parent.
  world->Destroy(&slots[2]->GetSceneObject());
  slots[1] = slots[2] = nullptr;
  Steps(30);
  SUCCEED();
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
