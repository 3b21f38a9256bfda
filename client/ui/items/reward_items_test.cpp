/*
 * Drives a reward slot through the ICommonRewardRowView interface and checks which of its parts
 * are visible and which claims it raises. The fixture builds the slot's object tree by hand, wires
 * its fields and steps the world once so that the slot has started before a row is displayed. The
 * test then runs one row per claim state through the same slot, so each case also has to undo the
 * look of the one before.
 */
#include "client/ui/items/reward_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/quests/reward_strategies.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::RewardClaimState;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// A reward slot built as the shop's panels build it, reached the way a
// panel reaches it: through the dialogs' seam on its object.
class RewardSlotSeamTest : public ::testing::Test {
public:
  void SetUp() override {
    // The singleton is reset before it is created, so no state from an earlier test carries over.
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto* o = world->CreateUIObject("Slot");
    slot = o->AddComponent<Gui_Item_CommonRewardBehavior>();
    slot->IconSpace = world->CreateUIObject("Icon", o)->GetRef();
    slot->IconCount = world->CreateUIObject("Count", o)
                          ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                          ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    auto* claim = world->CreateUIObject("Claim", o);
    // The Image sits on the button's own object, where ApplyClaimStateLook looks when the button
    // has no image as its target graphic.
    claim->AddComponent<Engine::Image>();
    slot->BtnClaim = claim->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    slot->ImgClaimed = world->CreateUIObject("Claimed", o)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    slot->IconEx = world->CreateUIObject("Ad", o)
                       ->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                       ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    // The slot is found by casting the object's components to the interface, so the test fails if
    // the class stops implementing it.
    for (auto* c : o->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<Vavovi::ICommonRewardRowView*>(c)) seam = view;
    // Lets the slot start. Before that UpdateDisplay returns at once and the rows would leave no
    // trace.
    world->Step(0.02);
  }
  void TearDown() override {
    // The world goes first, as the singleton's reset is meant to follow the world's end.
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  static std::shared_ptr<Vavovi::Functions::RewardViewItem> Row(RewardClaimState state, bool ads) {
    auto reward = std::make_shared<Vavovi::Model::RewardItemCurrency>();
    reward->Currency = Vavovi::Model::CurrencyTypes::Gold;
    reward->Value = 5;
    auto row = std::make_shared<Vavovi::Functions::RewardViewItem>();
    // The index is what the listener records, so a raised claim shows up as {2}.
    row->Index = 2;
    row->Reward = reward;
    row->Ads = ads;
    row->ClaimState = state;
    return row;
  }
  static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  Gui_Item_CommonRewardBehavior* slot = nullptr;
  Vavovi::ICommonRewardRowView* seam = nullptr;
};

TEST_F(RewardSlotSeamTest, TheSeamShowsTheRowAndRaisesTheClaimOnlyWhileClaimable) {
  ASSERT_NE(seam, nullptr);
  std::vector<int> claimed;
  auto listener = seam->ClaimRequested().AddListener(
      Vessa::Callback<void(const std::shared_ptr<Vavovi::Functions::RewardViewItem>&)>(
          [&claimed](const std::shared_ptr<Vavovi::Functions::RewardViewItem>& row) { claimed.push_back(row->Index); }));
  struct Case {
    const char* name;
    RewardClaimState state;
    bool ads;
    bool button, mark, badge;
    std::vector<int> claims;
  };
  // The claimed row has Ads set and still expects no badge: the flag counts only together with
  // CanClaim.
  const Case cases[] = {
      {"claimable with the ad badge", RewardClaimState::CanClaim, true, true, false, true, {2}},
      {"claimed", RewardClaimState::Claimed, true, false, true, false, {}},
      {"not yet", RewardClaimState::CanNotClaim, false, false, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    claimed.clear();
    seam->Display(Row(c.state, c.ads));
    EXPECT_EQ(slot->ClaimState(), c.state);
    EXPECT_EQ(Shown(slot->BtnClaim.Get()), c.button);
    EXPECT_EQ(Shown(slot->ImgClaimed.Get()), c.mark);
    EXPECT_EQ(Shown(slot->IconEx.Get()), c.badge);
    // Called directly, even where the button is hidden, so the state check inside OnClaimClick is
    // tested and not just the button's visibility.
    slot->OnClaimClick();
    EXPECT_EQ(claimed, c.claims);
  }
  // A claimable advert row turns on the button, badge and count, so the checks after ClearDisplay
  // see them go from shown to hidden.
  seam->Display(Row(RewardClaimState::CanClaim, true));
  seam->ClearDisplay();
  EXPECT_FALSE(Shown(slot->BtnClaim.Get()));
  EXPECT_FALSE(Shown(slot->IconEx.Get()));
  EXPECT_FALSE(Shown(slot->IconCount.Get()));
  // The listener holds a reference to the local vector, so it is released before that vector goes
  // out of scope.
  listener->Dispose();
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
