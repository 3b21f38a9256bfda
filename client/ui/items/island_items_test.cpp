// The resource island and the solo-adventure slot in a headless world:
// the phase table against the server clock, the clock's caption, the
// opponent's name, the claim road and the solo start.
#include "client/ui/items/island_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "client/ui/items/island_items_test_support.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "model/core/reward_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/messages/island_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::ResourceIslandBattleData;
namespace Protocol = Vavovi::Protocol;

// Player 7 against player 9; A defends unless the case says otherwise.
std::shared_ptr<ResourceIslandBattleData> ResIslandBattle(Vessa::DateTime now, bool playerDefends, int defendLeftS,
                                                          int attackLeftS, int claimLeftS) {
  // Each deadline argument is in seconds from now, and a negative one puts that deadline in the
  // past: -60 with the half second below ends 59.5 s ago.
  auto b = std::make_shared<ResourceIslandBattleData>();
  b->Id = std::string("battle-1");
  b->PlayerIdA = 7;
  b->PlayerIdB = 9;
  // Player 7 is on side A, so handing the defence to side B makes player 7 the attacker.
  b->DefendSide = playerDefends ? Vavovi::Model::ABFactionSide::FactionA : Vavovi::Model::ABFactionSide::FactionB;
  // Half a second to spare: the server clock runs on while the test does.
  const auto spare = Vessa::TimeSpan::FromMilliseconds(500);
  // With the spare, 1800 s left still reads 0:30:00 as long as less than half a second passes
  // before the draw, and -2 becomes -1.5 s, which is still past.
  b->DefendEndTime = now + Vessa::TimeSpan::FromSeconds(defendLeftS) + spare;
  b->AttackEndTime = now + Vessa::TimeSpan::FromSeconds(attackLeftS) + spare;
  b->ClaimEndTime = now + Vessa::TimeSpan::FromSeconds(claimLeftS) + spare;
  auto a = std::make_shared<Vavovi::Model::PlayerBattleSetupInfo>();
  a->PlayerName = std::string("Me");
  auto other = std::make_shared<Vavovi::Model::PlayerBattleSetupInfo>();
  other->PlayerName = std::string("<color=red>Rival</color>");
  b->PlayerSetupA = a;
  b->PlayerSetupB = other;
  return b;
}

// The look depends only on the record, the player and the time handed in, so this table needs no
// world, cache or running clock.
TEST(ResourceIslandPhase, ThePlayersSideAndTheDeadlinesChooseThePhaseAndItsIcon) {
  const Vessa::DateTime now(2027, 1, 1, 9, 0, 0);
  struct Case {
    const char* name;
    bool defends;
    int defendLeft, claimLeft;
    ResourceIslandPhase phase;
    int icon;
  };
  // Claim takes all three: the player defends, the defend deadline has passed and the claim
  // deadline has not. Once the claim deadline is past too, as in the third case (-7200 and -60),
  // the look falls back to Defend with icon 1. For an attacker the defend deadline changes
  // nothing.
  const Case cases[] = {
      {"defending, before the defend deadline", true, 600, 7200, ResourceIslandPhase::Defend, 1},
      {"defending, defend passed, claim open", true, -60, 7200, ResourceIslandPhase::Claim, 4},
      {"defending, claim passed", true, -7200, -60, ResourceIslandPhase::Defend, 1},
      {"attacking", false, 600, 7200, ResourceIslandPhase::Attack, 0},
      {"attacking, defend passed", false, -60, 7200, ResourceIslandPhase::Attack, 0},
  };
  for (const auto& c : cases) {
    const auto look = ResourceIslandLookAt(*ResIslandBattle(now, c.defends, c.defendLeft, 300, c.claimLeft), 7, now);
    EXPECT_EQ(look.Phase, c.phase) << c.name;
    EXPECT_EQ(look.Icon, c.icon) << c.name;
  }
}

// Wires the item's fields by hand, as a scene would, before the first Frame, so that the item's
// start already finds its parts. The save and the server clock are loaded first for the same
// reason.
class ResourceIslandItemTest : public IslandTesting::World {
public:
  void SetUp() override {
    World::SetUp();
    Load();
    auto* o = world->CreateObject("ResourceIsland");
    item = o->AddComponent<Gui_ResourceIslandItemBehavior>();
    auto* button = Part(o, "LevelButton");
    item->LevelButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    // This image sits on the button's own object and is no field of the item, so the test keeps
    // its own pointer to see what the start did to it.
    buttonImage = button->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    // Light and Lock begin switched off, so a case that expects one of them shown proves that the
    // display switched it on.
    item->Light = Part(o, "Light", false)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    item->Lock = Part(o, "Lock", false)->GetRef();
    item->PlayerName = Part(o, "PlayerName")->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    item->TimeProgress = Part(o, "TimeProgress")
                             ->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>()
                             ->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    item->Icon = Part(o, "Icon")
                     ->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                     ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    Frame();
  }
  bool Shown(Engine::SceneObject* o) const { return o && o->ActiveSelf(); }
  Gui_ResourceIslandItemBehavior* item = nullptr;
  Vessa::Extensions::Tessel::IndexedImage* buttonImage = nullptr;
};

// The cases run in order on one item, so each also checks that the previous look was undone: the
// light that the claim phase turns on has to be off again in the attack phase.
TEST_F(ResourceIslandItemTest, EachPhaseDrawsItsClockIconLightAndLock) {
  EXPECT_EQ(buttonImage->currentSprite, 5) << "the island's button shows sprite 5 from its start";
  struct Case {
    const char* name;
    bool defends;
    int defendLeft, attackLeft, claimLeft;
    const char* caption;  // "" when the bar is hidden
    int icon;
    bool light, lock;
  };
  // The first case has 93784 s left and reads 26:03:04: hours run past 24 instead of turning into
  // days. The second has 7509 s and reads 2:05:09, with no leading zero on the hours. In the third
  // the defend deadline is 3600 s away and the attack deadline 1800 s, and the caption follows the
  // latter.
  const Case cases[] = {
      {"defend phase, 26 h 3 min 4 s left", true, 26 * 3600 + 3 * 60 + 4, 60, 90000, "26:03:04", 1, false, false},
      {"claim phase", true, -60, -120, 2 * 3600 + 5 * 60 + 9, "2:05:09", 4, true, false},
      {"attack phase", false, 3600, 1800, 90000, "0:30:00", 0, false, false},
      {"attack time over", false, 3600, -2, 90000, "", 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    item->PerformDisplay(ResIslandBattle(now, c.defends, c.defendLeft, c.attackLeft, c.claimLeft));
    EXPECT_EQ(item->TimeCaption(), c.caption);
    EXPECT_EQ(Shown(&item->TimeProgress.Get()->GetSceneObject()), *c.caption != 0);
    // The icon is compared only while the clock is shown; what it holds once the attack time is
    // over is left open.
    if (*c.caption) {
      EXPECT_EQ(item->Icon.Get()->currentSprite, c.icon);
    }
    EXPECT_EQ(Shown(&item->Light.Get()->GetSceneObject()), c.light);
    EXPECT_EQ(Shown(item->Lock.Get()), c.lock);
    // The button stays usable in every case, even under the lock.
    EXPECT_TRUE(item->LevelButton.Get()->IsInteractable());
  }
}

TEST_F(ResourceIslandItemTest, TheOpponentsNameIsShownAsTypedNotAsMarkup) {
  // The save's player is 7, on side A, so the name drawn is that of side B, the one carrying the
  // tag.
  item->PerformDisplay(ResIslandBattle(now, true, 600, 60, 9000));
  const std::string shown = item->PlayerName.Get()->GetText();
  // Only the raw tag is ruled out, not one exact escaped text, so the way of escaping can change
  // without touching this test.
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Rival"), std::string::npos) << shown;
  // A player of neither side has no opponent: the name is empty.
  data->Id = 5;
  // The battle record stays the same; only the save's player id changed, to neither 7 nor 9. The
  // item therefore has to look the player up at each draw and not keep the id from the first one.
  item->UpdateDisplay();
  EXPECT_EQ(item->PlayerName.Get()->GetText(), "");
}

TEST_F(ResourceIslandItemTest, AClaimWithARewardOpensTheChestAndOneWithoutOnlyRedraws) {
  // The defend deadline is past and the claim has 9000 s left, which is the claim phase for the
  // defending player.
  item->PerformDisplay(ResIslandBattle(now, true, -60, -60, 9000));
  item->LevelButton.Get()->OnClick.Invoke();
  ASSERT_EQ(dialogs->Resource.size(), 1u);
  EXPECT_EQ(dialogs->Resource[0]->Data, item->DisplayedData());

  dialogs->Resource[0]->ClaimCallBack();
  // SentOf returns everything sent since the fixture was set up, so this count of one holds only
  // before the second claim below.
  auto sent = SentOf<Protocol::ClaimResIsland>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Id, "battle-1");
  auto empty = std::make_shared<Protocol::ClaimResIslandResult>();
  empty->Reward = std::make_shared<Vavovi::Model::RewardInfo>();
  // The first claim has to be answered before the second is made, since both use channel 1.
  client->Reply(Vessa::Boxed::FromObject(empty), 1);
  Frame();
  EXPECT_TRUE(dialogs->Chest.empty()) << "an empty reward opens no window";

  dialogs->Resource[0]->ClaimCallBack();
  auto reward = std::make_shared<Protocol::ClaimResIslandResult>();
  reward->Reward = std::make_shared<Vavovi::Model::RewardInfo>();
  // Both answers carry a reward object, so a null check could not tell them apart. What counts is
  // the content: a single hotpot entry is enough to open the chest window.
  reward->Reward->Hotpots.push_back(std::make_shared<Vavovi::Model::HotpotSlotItem>());
  client->Reply(Vessa::Boxed::FromObject(reward), 1);
  Frame();
  ASSERT_EQ(dialogs->Chest.size(), 1u) << "a reward of only hotpots is a reward";
  EXPECT_EQ(dialogs->Chest[0]->Quality, Vavovi::Model::ChestQuality::Quality3);
  // The window's callback redraws an island that may be gone by then.
  world->Destroy(&item->GetSceneObject());
  // The frame lets the removal go through before the window calls back.
  Frame();
  // No check follows: the test passes if the call returns without touching the destroyed item.
  dialogs->Chest[0]->CallBack();
}

TEST_F(ResourceIslandItemTest, AClaimErrorGoesToTheErrorDialog) {
  item->PerformDisplay(ResIslandBattle(now, true, -60, -60, 9000));
  // Called directly, without the window, since only the answer matters here.
  item->HandleClaim();
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = std::string("ClaimTimeIsUp");
  client->Reply(Vessa::Boxed::FromObject(error), 1);
  Frame();
  // Only the arrival of the error is checked, not its status code.
  EXPECT_EQ(dialogs->Errors.size(), 1u);
}

// Light and Lock start switched on here, the reverse of the resource island's fixture, so that the
// start can be seen to hide the light. The slot index is 1 because the field's default is 0: a
// request with Index 1 proves that the set value was sent.
class SoloAdventureItemTest : public IslandTesting::World {
public:
  void SetUp() override {
    World::SetUp();
    Load();
    auto* o = world->CreateObject("Solo1");
    item = o->AddComponent<Gui_SoloAdventureItemBehavior>();
    item->LevelButton = Part(o, "LevelButton")->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    item->Light = Part(o, "Light")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    item->Lock = Part(o, "Lock")->GetRef();
    item->SetIndex(1);
    Frame();
  }
  Gui_SoloAdventureItemBehavior* item = nullptr;
};

TEST_F(SoloAdventureItemTest, TheStartPaysInDiamondsExactlyWhenTheVitalityIsShort) {
  EXPECT_FALSE(item->Light.Get()->GetSceneObject().ActiveSelf()) << "the start hides the light";
  // No deck is selected: a battle costs 0 vitality, so 0 is enough and -1
  // is short.
  struct Case {
    std::int32_t vitality;
    bool diamonds;
  };
  // Sent and Activity are emptied on each pass, so the counts of one below belong to that pass
  // alone. Errors is left to grow, which is why three are expected after the loop.
  for (const auto& c : {Case{0, false}, Case{30, false}, Case{-1, true}}) {
    client->Sent.clear();
    dialogs->Activity.clear();
    data->Vitality = c.vitality;
    item->PerformDisplay(std::make_shared<Vavovi::Model::PlayerSoloAdventureItem>());
    item->LevelButton.Get()->OnClick.Invoke();
    ASSERT_EQ(dialogs->Activity.size(), 1u);
    // This is the price of the battle, not the player's stock: it stays 0 while the save holds 0,
    // 30 or -1.
    EXPECT_EQ(dialogs->Activity[0]->Vitality, 0);
    dialogs->Activity[0]->StartCallBack();
    const auto sent = SentOf<Protocol::StartSoloAdventure>();
    ASSERT_EQ(sent.size(), 1u) << c.vitality;
    EXPECT_EQ(sent[0]->Index, 1);
    // Diamonds are used when the stock is below the price: 0 against 0 is enough and gives false,
    // -1 against 0 is short and gives true.
    EXPECT_EQ(sent[0]->ConsumeDiamond, c.diamonds) << c.vitality;
    // Channel 1 carries one request at a time: answer it.
    auto error = std::make_shared<Vessa::ErrorResult>();
    error->StatusCode = std::string("NotEnoughDiamond");
    client->Reply(Vessa::Boxed::FromObject(error), 1);
    Frame();
  }
  EXPECT_EQ(dialogs->Errors.size(), 3u) << "each refusal reaches the error dialog";
}

TEST_F(SoloAdventureItemTest, AStartAnsweredAfterTheSlotIsGoneEntersNoBattle) {
  item->PerformDisplay(std::make_shared<Vavovi::Model::PlayerSoloAdventureItem>());
  // Goes straight to the request, past the dialog and the choice of payment.
  item->HandleStartAdventure2(false);
  world->Destroy(&item->GetSceneObject());
  Frame();
  // The answer is a success, so the missing slot is the only thing left that can keep the scene
  // from changing.
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::StartSoloAdventureResult>()), 1);
  Frame();
  // The word "door" is logged by the fixture's listener on CloseDoorToGameScene, and the count
  // covers the whole test.
  EXPECT_EQ(std::count(events.begin(), events.end(), "door"), 0);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
