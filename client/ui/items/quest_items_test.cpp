// The quest views: the hero-mode and percent tables, the condition line's
// caption and title, the first tap on a new quest (row and island), the
// island's lock and unlock animation, and the inventory tile.
#include "client/ui/items/quest_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/quest_notices.h"
#include "client/ui/items/island_items_test_support.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/errors.h"
#include "model/config/client_text_info.h"
#include "model/config/effect_config.h"
#include "model/pets/level_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "protocol/messages/site_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace QuestModel = Vavovi::QuestModel;
namespace Protocol = Vavovi::Protocol;

// The modes go in as plain numbers, so the table can also feed values outside 0 to 4. Here 7 and
// -1 both have to land on the fallback sprite 4, the same as mode 0.
TEST(QuestIslandLook, EachHeroModeHasItsButtonSprite) {
  struct Case {
    int mode, sprite;
  };
  for (const auto& c : {Case{0, 4}, Case{1, 5}, Case{2, 5}, Case{3, 5}, Case{4, 3}, Case{7, 4}, Case{-1, 4}})
    EXPECT_EQ(QuestHeroModeSprite(c.mode), c.sprite) << c.mode;
}

TEST(QuestProgressText, PercentsAreCutDownAndCountsNeverGoBelowZero) {
  struct Percent {
    float rate;
    const char* text;
  };
  // A rate of 0.999 gives 99.9, which is cut to 99, so a quest just short of done does not read as
  // finished; rounding would show 100%. NaN has to be caught before it is turned into an integer,
  // since C++ leaves that conversion undefined, and it must read 0%.
  for (const auto& c : {Percent{0.999f, "99%"}, Percent{1.0f, "100%"}, Percent{0.0f, "0%"}, Percent{0.5f, "50%"},
                        Percent{std::numeric_limits<float>::quiet_NaN(), "0%"}})
    EXPECT_EQ(QuestPercentText(c.rate), c.text) << c.rate;

  struct Count {
    int progress, max;
    bool completed, percent;
    const char* text;
  };
  // In count mode only the low end is limited: -2 becomes 0, while 12 of 10 stays "12/10". In
  // percent mode 3 of 4 is 0.75, hence "75%". A completed line reads "100%" even at 1 of 4, so the
  // completed flag wins over the ratio, and a maximum of 0 reads "0%" instead of dividing by zero.
  const Count counts[] = {{-2, 10, false, false, "0/10"}, {4, 10, false, false, "4/10"},
                          {12, 10, true, false, "12/10"}, {10, 10, true, false, "10/10"},
                          {5, 0, false, false, "5/0"},    {3, 4, false, true, "75%"},
                          {1, 4, true, true, "100%"},     {2, 0, false, true, "0%"}};
  for (const auto& c : counts) {
    QuestModel::QuestConditionItem item;
    item.ValueMax = c.max;
    item.PercentMode = c.percent;
    QuestModel::PlayerQuestProgress progress;
    progress.Progress = c.progress;
    progress.Completed = c.completed;
    EXPECT_EQ(QuestConditionCaption(item, progress), c.text) << c.progress << "/" << c.max;
  }
}

// The tests share one new side quest with two conditions, one met and one half done. The quest and
// its record are held by shared pointer, so a test can change either after setup and see the
// effect at the next redraw.
class QuestItemsTest : public IslandTesting::World {
public:
  // The base setup runs before the records and player data are filled, and Load() comes last, once
  // both are complete.
  void SetUp() override {
    World::SetUp();
    auto site = records.Put("Site.Pier", std::make_shared<QuestModel::SiteInfo>());
    site->FavFood = Vavovi::Model::PetFoodType::Crab;
    side = records.Put("Quest.Side", std::make_shared<QuestModel::QuestInfo>());
    side->Type = QuestModel::QuestTypes::SideQuest;
    side->OwnerSite = std::string("Site.Pier");
    side->IntroDialog = std::string("Intro.Side");
    // The id matches the "L.1" record added further down. The island's button can be pressed only
    // while this id resolves.
    side->BindingSideLevel = std::string("L.1");
    side->HeroMode = Vavovi::Model::LevelHeroMode::God;
    side->ShowTotalPercentage = true;
    // Conditions and progress entries pair up by position: the maximum of 4 goes with progress 4,
    // and the maximum of 10 with progress 5.
    for (int max : {4, 10}) {
      auto item = std::make_shared<QuestModel::QuestConditionItem>();
      item->ValueMax = max;
      side->Items.push_back(item);
    }
    // An empty sequence is enough, as the tests look at the intro being requested and at its
    // callback, not at its lines.
    records.Put("Intro.Side", std::make_shared<Vavovi::Functions::DialogSequenceInfo>());
    records.Put("L.1", std::make_shared<Vavovi::Model::SideLevelInfo>());
    quest = std::make_shared<QuestModel::PlayerQuest>();
    quest->Quest = std::string("Quest.Side");
    quest->IsNew = true;
    for (int p : {4, 5}) {
      auto progress = std::make_shared<QuestModel::PlayerQuestProgress>();
      progress->Progress = p;
      // Only the first entry is completed, which keeps the quest as a whole open.
      progress->Completed = p == 4;
      quest->Progress.push_back(progress);
    }
    data->Quests.push_back(quest);
    Load();
  }
  // Builds a row by hand and wires its parts before Frame(), so they are in place when the first
  // frame reaches the row. IconSpace and QuestLight stay unset, so the row tests also cover
  // drawing with those two references empty.
  Gui_QuestItemBehavior* MakeRow() {
    auto* o = world->CreateObject("QuestItem");
    auto* row = o->AddComponent<Gui_QuestItemBehavior>();
    auto* bg = Part(o, "Background");
    // The button shares its object with the background image. The row holds a reference to the
    // image alone, and taps reach it through this button.
    bg->AddComponent<Engine::Button>();
    row->Background = bg->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                          ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    row->QuestTypeIcon = Part(o, "QuestTypeIcon")
                             ->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                             ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    row->NewIcon = Part(o, "NewIcon")->GetRef();
    row->OkIcon = Part(o, "OkIcon")->GetRef();
    row->LockIcon = Part(o, "LockIcon")->GetRef();
    row->Progress = Part(o, "Progress")
                        ->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>()
                        ->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    Frame();
    return row;
  }
  Gui_QuestIslandItemBehavior* MakeIsland() {
    auto* o = world->CreateObject("QuestIsland");
    // Set before the component is added, and different from the default of 1, so the unlock test
    // can tell a return to the island's own scale from a return to 1.
    o->GetTransform().SetLocalScale({2, 2, 1});
    auto* island = o->AddComponent<Gui_QuestIslandItemBehavior>();
    auto* button = Part(o, "LevelButton");
    island->LevelButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    // The hero-mode sprite is drawn on the level button's own object, so the indexed image has to
    // sit beside the button.
    button->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    island->Light = Part(o, "Light", false)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    island->Lock = Part(o, "Lock", false)->GetRef();
    island->Finger = Part(o, "Finger", false)->GetRef();
    Frame();
    return island;
  }
  // Turns each sent report into a short string, such as "Quest.Side seen", so one comparison
  // checks the quest id, the cleared flag and the number of messages. A message without a quest id
  // shows as a bare " seen" and fails the match.
  std::vector<std::string> Seen() const {
    std::vector<std::string> out;
    for (const auto& w : SentOf<Protocol::UpdateQuestIsNew>()) out.push_back(w->Quest.value_or("") + (w->IsNew ? " new" : " seen"));
    return out;
  }
  std::shared_ptr<QuestModel::QuestInfo> side;
  std::shared_ptr<QuestModel::PlayerQuest> quest;
};

TEST_F(QuestItemsTest, ARowShowsTheSitesFoodTheNewMarkAndTheCutDownPercent) {
  auto* row = MakeRow();
  row->PerformDisplay(quest);
  EXPECT_EQ(row->QuestTypeIcon.Get()->currentSprite, static_cast<int>(Vavovi::Model::PetFoodType::Crab));
  EXPECT_TRUE(row->NewIcon.Get()->ActiveSelf());
  EXPECT_FALSE(row->OkIcon.Get()->ActiveSelf());
  EXPECT_EQ(row->Background.Get()->currentSprite, 0) << "one item is open: not completed";
  // (1 + 5/10) / 2 = 0.75.
  EXPECT_EQ(row->ProgressCaption(), "75%");
  EXPECT_TRUE(row->Progress.Get()->GetSceneObject().ActiveSelf());

  // The setter just stores the flag; the lock and the bar change at the following UpdateDisplay().
  row->SetOfferMode(true);
  row->UpdateDisplay();
  EXPECT_TRUE(row->LockIcon.Get()->ActiveSelf());
  EXPECT_FALSE(row->Progress.Get()->GetSceneObject().ActiveSelf()) << "an offer shows the lock, never the bar";

  // An owner site that does not resolve shows sprite 0.
  side->OwnerSite = std::string("Site.Nowhere");
  row->SetOfferMode(false);
  row->UpdateDisplay();
  EXPECT_EQ(row->QuestTypeIcon.Get()->currentSprite, 0);
}

TEST_F(QuestItemsTest, TheFirstTapOnANewQuestClearsItReportsItThenPlaysTheIntroBeforeTheDetails) {
  auto* row = MakeRow();
  row->PerformDisplay(quest);
  std::vector<std::string> raised;
  subs.push_back(row->NavigateRequired().AddListener(
      Vessa::Callback<void(Vavovi::IQuestRowView* const&)>([&](Vavovi::IQuestRowView* const& r) {
        // The event has to carry this very row, so a different pointer is logged as "navigate ?"
        // and fails the final comparison.
        raised.push_back(r == row ? "navigate" : "navigate ?");
      })));
  // Both claim buttons arrive through this one event and differ only in the Additional flag.
  subs.push_back(row->ClaimRewardRequired().AddListener(Vessa::Callback<void(const Vavovi::QuestRowClaim&)>(
      [&](const Vavovi::QuestRowClaim& c) { raised.push_back(c.Additional ? "claim+ad" : "claim"); })));
  subs.push_back(row->BuyRequired().AddListener(
      Vessa::Callback<void(Vavovi::IQuestRowView* const&)>([&](Vavovi::IQuestRowView* const&) { raised.push_back("buy"); })));
  events.clear();
  // The tap goes through the button and not HandleClick(), which also checks that the row has
  // hooked its background button.
  row->Background.Get()->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Invoke();
  EXPECT_FALSE(quest->IsNew);
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Quest.Side seen"}));
  EXPECT_FALSE(row->NewIcon.Get()->ActiveSelf()) << "redrawn before the announcement";
  EXPECT_EQ(events, (std::vector<std::string>{"isNew Quest.Side", "intro"}));
  ASSERT_EQ(dialogs->Intro.size(), 1u);
  EXPECT_TRUE(dialogs->Detail.empty()) << "the details wait for the intro";
  // Running the callback by hand plays the part of the player finishing the intro. It is the
  // `next` step given to HandleNewQuestTap, and it opens the details.
  dialogs->Intro[0]->CallBack();
  ASSERT_EQ(dialogs->Detail.size(), 1u);
  const auto& detail = dialogs->Detail[0];
  // The dialog receives the same quest object, not a copy.
  EXPECT_EQ(detail->Quest, quest);
  detail->NavigateCallBack();
  detail->ClaimCallBack();
  detail->ClaimAdditionalCallBack();
  detail->BuyCallBack();
  EXPECT_EQ(raised, (std::vector<std::string>{"navigate", "claim", "claim+ad", "buy"}));

  // A second tap goes straight to the details and sends nothing.
  row->HandleClick();
  // With the mark already cleared, HandleNewQuestTap answers false, so the details open at once
  // with no second report or intro.
  EXPECT_EQ(dialogs->Detail.size(), 2u);
  EXPECT_EQ(Seen().size(), 1u);
  EXPECT_EQ(dialogs->Intro.size(), 1u);
}

TEST_F(QuestItemsTest, TheIslandShowsTheHeroModeLocksOnUnmetConditionsAndStartsTheSideLevel) {
  auto* island = MakeIsland();
  island->PerformDisplay(quest);
  auto* button = island->LevelButton.Get();
  // Two things allow the press here: the side level resolves, and the quest has no pre-conditions
  // left to meet.
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(button->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::IndexedImage>()->currentSprite, 3);
  EXPECT_FALSE(island->Lock.Get()->ActiveSelf()) << "no pre-conditions: nothing locks";
  events.clear();
  button->OnClick.Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"sideLevel Quest.Side"}));
  EXPECT_TRUE(quest->IsNew) << "outside location mode the tap leaves the mark";

  // Without its side level the island cannot be pressed.
  side->BindingSideLevel = std::string("L.none");
  // The button keeps its state until a redraw, so the changed level id counts from this call on.
  island->UpdateDisplay();
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(QuestItemsTest, AnIslandInLocationModeClearsTheMarkWithoutARedrawThenOpensItsDetails) {
  // Location mode is what sends the tap to the details instead of straight into the side level.
  side->LocationMode = true;
  auto* island = MakeIsland();
  island->PerformDisplay(quest);
  // Switched on first, so the check below shows that the tap itself hides it.
  island->Finger.Get()->SetActive(true);
  events.clear();
  island->HandleButtonClick();
  EXPECT_FALSE(island->Finger.Get()->ActiveSelf());
  EXPECT_EQ(Seen(), (std::vector<std::string>{"Quest.Side seen"}));
  EXPECT_EQ(events, (std::vector<std::string>{"isNew Quest.Side", "intro"}));
  dialogs->Intro[0]->CallBack();
  ASSERT_EQ(dialogs->Detail.size(), 1u);
  EXPECT_FALSE(dialogs->Detail[0]->OfferMode);
  // The island leaves the purchase callback empty, unlike a row, which fills it.
  EXPECT_FALSE(dialogs->Detail[0]->BuyCallBack);
  events.clear();
  // Navigating from the details starts the side level directly, so a quest in location mode
  // reaches the same request one step later.
  dialogs->Detail[0]->NavigateCallBack();
  EXPECT_EQ(events, (std::vector<std::string>{"sideLevel Quest.Side"}));
}

TEST_F(QuestItemsTest, TheUnlockAnimationGrowsFromNothingPlaysItsSoundAndShowsTheFingerLast) {
  auto* island = MakeIsland();
  auto* other = MakeIsland();
  other->Finger.Get()->SetActive(true);
  island->PerformDisplay(quest);
  events.clear();
  // The clock runs against the 0.4 delay. At 0.2 nothing has sounded; at 0.6 the sound has played
  // but the finger is still hidden; at 2.2 the scale is back to 2 and the finger shows.
  island->DoUnlockAnimation(true, 0.4f, true);
  EXPECT_FALSE(other->Finger.Get()->ActiveSelf()) << "every island's finger closes";
  // The scale drops to 0 at once, without waiting for the delay, so the island is not seen at full
  // size before it grows.
  EXPECT_EQ(island->GetSceneObject().GetTransform().LocalScale().x, 0);
  Run(0.2f);
  EXPECT_TRUE(events.empty()) << "the sound waits for the delay";
  Run(0.4f);
  EXPECT_EQ(events, (std::vector<std::string>{"overlap UI_LevelUnlock"}));
  EXPECT_FALSE(island->Finger.Get()->ActiveSelf());
  Run(1.6f);
  EXPECT_FLOAT_EQ(island->GetSceneObject().GetTransform().LocalScale().x, 2);
  EXPECT_TRUE(island->Finger.Get()->ActiveSelf());
}

TEST_F(QuestItemsTest, AnUnlockTweenOutlivingItsIslandReachesNothing) {
  auto* island = MakeIsland();
  island->PerformDisplay(quest);
  // The finger is requested so that the tween's last step, too, would have to touch the destroyed
  // island.
  island->DoUnlockAnimation(true, 0, false);
  world->Destroy(&island->GetSceneObject());
  // Runs well past the end of the animation; the test passes if no step reaches the destroyed
  // view.
  Run(2.0f);
  SUCCEED();
}

TEST_F(QuestItemsTest, AConditionLineNeedsAProgressAndDrawsItsTitleFromTheTextFirst) {
  auto* o = world->CreateObject("QuestProgressItem");
  auto* line = o->AddComponent<Gui_QuestProgressItemBehavior>();
  line->TitleText = Part(o, "Title")->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  line->OkIcon = Part(o, "OkIcon")->GetRef();
  Frame();
  auto text = records.Put("ClientText.Q1", std::make_shared<Vavovi::Model::ClientTextInfo>());
  text->Text = std::string("Cook three pots");
  auto item = std::make_shared<QuestModel::QuestConditionItem>();
  item->Title = std::string("ClientText.Q1");
  item->ValueMax = 10;
  // The title is drawn from the condition alone, before any progress has been given.
  line->PerformDisplay(item);
  EXPECT_EQ(line->TitleText.Get()->GetText(), "Cook three pots");
  EXPECT_THROW(line->UpdateProgress(nullptr), Vessa::ArgumentNullException);
  auto progress = std::make_shared<QuestModel::PlayerQuestProgress>();
  progress->Progress = -2;
  line->UpdateProgress(progress);
  // The caption is kept even though this line has no progress bar to draw it on.
  EXPECT_EQ(line->Caption(), "0/10");
  EXPECT_FALSE(line->OkIcon.Get()->ActiveSelf());
  progress->Completed = true;
  // The same object is passed again after its change, as the line updates its icon when it is told
  // of progress.
  line->UpdateProgress(progress);
  EXPECT_TRUE(line->OkIcon.Get()->ActiveSelf());
  // No text and no conditions: an empty title.
  item->Title = std::string("ClientText.Missing");
  line->UpdateDisplay();
  EXPECT_EQ(line->TitleText.Get()->GetText(), "");
}

// A completed line's bar, which has no full look of its own, used to hide
// its fill and read "3/3" over an empty bar.
TEST_F(QuestItemsTest, ACompletedLinesBarIsFull) {
  auto* o = world->CreateObject("QuestProgressItem");
  auto* line = o->AddComponent<Gui_QuestProgressItemBehavior>();
  auto* barObject = Part(o, "Progress");
  auto* bar = barObject->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
  // The bar gets a fill image and nothing else, so a completed line has to show as full through
  // the fill itself: active, and with an amount of 1.
  bar->Slider = Part(barObject, "Fill")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  line->Progress = bar->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
  Frame();
  auto item = std::make_shared<QuestModel::QuestConditionItem>();
  item->ValueMax = 3;
  line->PerformDisplay(item);
  auto progress = std::make_shared<QuestModel::PlayerQuestProgress>();
  progress->Progress = 3;
  progress->Completed = true;
  line->UpdateProgress(progress);
  EXPECT_EQ(line->Caption(), "3/3");
  EXPECT_TRUE(bar->Slider.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(bar->Slider.Get()->FillAmount(), 1.0f);
}

TEST_F(QuestItemsTest, TheInventoryTileShowsTheCount) {
  auto* o = world->CreateObject("InventoryPreview");
  auto* tile = o->AddComponent<Gui_Item_InventoryPreviewBehavior>();
  tile->Icon = Part(o, "Icon")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  Frame();
  auto item = std::make_shared<Vavovi::Model::PlayerInventoryItem>();
  item->Item = std::string("Spoon");
  item->Count = 12;
  tile->Display(item);
  // NumText is not wired here, so the count is read from the string the tile keeps.
  EXPECT_EQ(tile->CountShown(), "12");
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
