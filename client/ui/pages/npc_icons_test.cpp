// The NPC portraits and their dock, built in code: the badge, the binding
// id, the marks, and which docked copy shows for a portrait above, between
// and below the locators.
#include "client/ui/pages/npc_icons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/quest_notices.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

// Gives each test its own world on a manually driven device. The singleton is reset before the
// world is made and again after it is gone, so its state doesn't pass from one test to the next.
class NpcIconTest : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    world = std::make_unique<Engine::World>();
  }
  void TearDown() override {
    // The world has to end first: its objects may still use the singleton while they are
    // destroyed.
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Builds a portrait with its parts wired by hand. NumTipsText stays unset, so the tests read the
  // badge through NumTipsShown, which works without digits.
  Gui_NpcIconBehavior* Portrait(const std::string& npc, float y, Engine::SceneObject* parent = nullptr) {
    auto* o = world->CreateObject("Npc " + npc, parent);
    o->GetTransform().SetPosition({0, y, 0});
    auto* icon = o->AddComponent<Gui_NpcIconBehavior>();
    icon->NpcId = npc;
    auto* face = world->CreateObject("Portrait", o);
    // Button and RezComponent sit on the same object as the IndexedImage, because the portrait
    // looks for both on the object of its NpcIcon.
    face->AddComponent<Engine::Button>();
    face->AddComponent<Vessa::Extensions::Tessel::RezComponent>();
    icon->NpcIcon = face->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                        ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    auto* badge = world->CreateObject("NumTips", o);
    icon->NumTipsGroup = badge->GetRef();
    icon->NumTipsBG = badge->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                          ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    auto* mark = world->CreateObject("Quest", o);
    icon->QuestIcon = mark->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                          ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    icon->QuestLight = world->CreateObject("Glow", mark)->AddComponent<Vavovi::QuestLightEffect>()
                           ->GetRefAs<Vavovi::QuestLightEffect>();
    icon->NewIcon = world->CreateObject("New", o)->GetRef();
    icon->Light = world->CreateObject("Light", o)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    return icon;
  }
  // Advances the world by 0.02 seconds, then runs what was queued on the device in the meantime.
  void Frame() {
    world->Step(0.02f);
    device->RunQueuedActions();
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
};

TEST_F(NpcIconTest, TheBadgeTheBindingIdAndTheQuestMarks) {
  auto* icon = Portrait("Npc.Bramble", 0);
  // Lets the portrait's start pass finish, so that its own UpdateName comes before the calls under
  // test.
  Frame();
  icon->UpdateNumTips(12, true);
  EXPECT_TRUE(icon->NumTipsGroup.Get()->ActiveSelf());
  EXPECT_EQ(icon->NumTipsBG.Get()->currentSprite, 0);
  EXPECT_EQ(icon->NumTipsShown(), "12");
  icon->UpdateNumTips(3, false);
  EXPECT_EQ(icon->NumTipsBG.Get()->currentSprite, 1);

  auto* binding = icon->NpcIcon.Get()->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::RezComponent>();
  icon->UpdateNpcIcon("Npc.Juniper", false);
  // Still empty, since neither the start pass nor a call with bindRez false writes the Id.
  EXPECT_EQ(binding->Id, "");
  icon->UpdateNpcIcon("Npc.Juniper", true);
  EXPECT_EQ(binding->Id, "Npc_Juniper");
  EXPECT_EQ(icon->NpcId, "Npc.Juniper");

  Vavovi::QuestModel::SiteInfo site;
  site.FavFood = Vavovi::Model::PetFoodType::Vegetable;
  icon->ShowSideQuest(site);
  // The expected 4 is the enum value of Vegetable, used directly as the sprite index.
  EXPECT_EQ(icon->QuestIcon.Get()->currentSprite, 4);
  EXPECT_FALSE(icon->QuestLight.Get()->LightEnabled());
  // The badge was last shown by UpdateNumTips(3, false); the quest mark has replaced it.
  EXPECT_FALSE(icon->NumTipsGroup.Get()->ActiveSelf());
  icon->ShowMainQuest();
  EXPECT_EQ(icon->QuestIcon.Get()->currentSprite, 0);
  EXPECT_TRUE(icon->QuestLight.Get()->LightEnabled());
}

TEST_F(NpcIconTest, TheDockShowsTheCopyOfTheEdgeAPortraitLiesBeyond) {
  auto* map = world->CreateObject("Map");
  std::vector<Gui_NpcIconBehavior*> icons = {Portrait("Npc.A", 700, map), Portrait("Npc.B", 0, map),
                                             Portrait("Npc.C", -700, map), Portrait("Npc.D", 700, map)};
  // Npc.D lies at 700 like Npc.A, so nothing but its inactive object can keep its upper copy
  // hidden.
  icons[3]->GetSceneObject().SetActive(false);
  auto* dockObject = world->CreateObject("Dock");
  // The dock stays inactive until its fields are filled. MakeCopies runs only once, so a dock that
  // had its portraits but not yet its preview spaces would record null copies for good.
  dockObject->SetActive(false);
  auto* dock = dockObject->AddComponent<NpcIconDockView>();
  for (auto* i : icons) dock->NpcIcons.push_back(i->GetRefAs<Gui_NpcIconBehavior>());
  auto at = [&](const char* name, float y) {
    auto* o = world->CreateObject(name, dockObject);
    o->GetTransform().SetPosition({0, y, 0});
    return o->GetRef();
  };
  dock->LocatorUp = at("Up", 500);
  dock->LocatorDown = at("Down", -500);
  dock->PreviewSpaceUp = at("SpaceUp", 560);
  dock->PreviewSpaceDown = at("SpaceDown", -560);
  dockObject->SetActive(true);
  Frame();
  Frame();
  struct Case {
    const char* name;
    std::size_t i;
    bool up, down;
  };
  for (const auto& c : {Case{"above the top", 0, true, false}, Case{"between", 1, false, false},
                        Case{"below the bottom", 2, false, true}, Case{"inactive", 3, false, false}}) {
    // A copy exists for the inactive portrait and for the one between the locators as well; being
    // out of sight means inactive, not absent.
    ASSERT_NE(dock->CopyUp(c.i), nullptr) << c.name;
    EXPECT_EQ(dock->CopyUp(c.i)->GetSceneObject().ActiveSelf(), c.up) << c.name;
    EXPECT_EQ(dock->CopyDown(c.i)->GetSceneObject().ActiveSelf(), c.down) << c.name;
  }
  // The scale comes from PreviewIconScale, left at its default here.
  EXPECT_FLOAT_EQ(dock->CopyUp(0)->GetSceneObject().GetTransform().LocalScale().x, 0.2f);

  // Two portraits of one name: only the first one's copies follow.
  icons[1]->NpcId = "Npc.A";
  // Different counts, 5 and 9, tell which of the two portraits a copy was taken from.
  icons[0]->UpdateNumTips(5, true);
  icons[1]->UpdateNumTips(9, false);
  // Until this event the copies still have the look they were made with, because UpdateNumTips
  // touches only the portrait itself.
  Vavovi::Zozad::Get().GuiOnNpcIconUpdated.Invoke(Vessa::NullableString("Npc.A"));
  EXPECT_EQ(dock->CopyUp(0)->NumTipsShown(), "5");
  // The search stops at portrait 0, so the copy at index 1 never receives the "9".
  EXPECT_EQ(dock->CopyUp(1)->NumTipsShown(), "");
  // The lower copy is inactive with its portrait at 700, yet it is updated too, and so is ready
  // when the map scrolls.
  EXPECT_EQ(dock->CopyDown(0)->NumTipsBG.Get()->currentSprite, 0);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
