/*
 * Builds a site dialog in a test world and checks what reaches its rows, labels, transport, ads
 * and recorder. SetUp wires the widget tree by hand; a test then edits the shared `game`, `site`
 * and `siteItem`, calls Save to load them into the data cache, and Open to send the site to the
 * dialog through the mapper. Row events, ad outcomes and server replies are fired by hand with
 * steps of the world between them, so the order of effects can be read from `recorder->Log`. A
 * second fixture layers chest prices, ad settings and texts on the first for the banking chest.
 */
#include "client/ui/dialogs/site_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/quest_dialogs_fixture_test.h"
#include "client/ui/dialogs/site_chest.h"
#include "client/viewobjects/gui_types.h"
#include "framework/data/data_layer.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/quests/quest_bases.h"
#include "platform/engine/log.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi {
namespace {

using QuestDialogsTesting::InventoryTileDouble;
using QuestDialogsTesting::QuestDialogsFixture;
using QuestDialogsTesting::QuestRowDouble;
using QuestModel::PlayerQuest;
using QuestModel::QuestInfo;
using QuestModel::QuestTypes;
using Vessa::Boxed;
using Vessa::NullableString;

// The site dialog as its template builds it: four quest rows, three
// inventory tiles, two banking slots, over a site "Isle" stored with a key
// and a data id and the player's record of it.
class SiteDialogTest : public QuestDialogsFixture {
protected:
  // The base SetUp must come first, because this body already uses the inherited game, data store
  // and world. The records are stored before the widgets are built, and the player's record is
  // linked to the site by the key "Isle" in `siteId`.
  void SetUp() override {
    QuestDialogsFixture::SetUp();
    Text("Status_TimeRest", "Left {0}");
    RawText("Isle", "Isle of Tests");
    RawText("NPC_Keeper", "Keeper Ko");
    // The keeper's key serves twice: it names this record and the text "Keeper Ko", which the
    // fade-in test expects in the name label.
    data.Add("NPC_Keeper", std::make_shared<QuestModel::NpcInfo>());
    site = std::make_shared<QuestModel::SiteInfo>();
    site->SiteNpc = std::string("NPC_Keeper");
    // Two items against the three tiles built below leave one tile with nothing to show, which the
    // inventory test relies on.
    site->InventoryItems = {std::string("Shell"), std::string("Pearl")};
    Stored("Sites", "Isle", site);
    siteId = "Isle";
    siteItem = std::make_shared<QuestModel::PlayerSiteItem>();
    siteItem->Site = siteId;
    siteItem->OfferEnabled = true;
    // `game->Sites` shares this object with `siteItem`, so a test can change offers, shop items or
    // times through `siteItem` and need not add the record again.
    game->Sites.push_back(siteItem);

    root = Window("Site");
    dialog = root->AddComponent<SiteDialog>();
    dialog->CloseButton = MakeButton(root, "Close");
    auto* portrait = world->CreateUIObject("Npc", root);
    portrait->AddComponent<Engine::Image>();
    dialog->SiteNpc = portrait->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                          ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->SiteNpcName = Label(root, "NpcName");
    // The height 50 is the label's resting place. The fade-in test expects the animation to start
    // at 30, which is 20 below it, and to come back to exactly 50.
    dialog->SiteNpcName.Get()->GetSceneObject().GetTransform().SetLocalPosition({5, 50, 0});
    dialog->IslandTitleText = Label(root, "Title");
    dialog->BankingChestTitleText = Label(root, "ChestTitle");
    auto* banking = world->CreateUIObject("Banking", root);
    dialog->BankingGroup = banking->GetRef();
    dialog->BankingChestPreviewButton = MakeButton(banking, "Preview");
    auto* food = world->CreateUIObject("Food", banking);
    food->AddComponent<Engine::Image>();
    dialog->BankingFavFoodIcon = food->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                                     ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->BankingCurrency1 = BankingSlot(banking, "Slot1");
    dialog->BankingCurrency2 = BankingSlot(banking, "Slot2");
    dialog->QuestMainToggle = MakeButton(root, "Main");
    dialog->QuestTimeLimitedToggle = MakeButton(root, "Offers");
    // Four rows set the limit that the list expectations count on. Each view goes into `rowViews`
    // in the same order as its object into `QuestItems`, so an index means the same row in the
    // test and in the dialog.
    for (int i = 0; i < 4; ++i) {
      auto* row = world->CreateUIObject("Row" + std::to_string(i), root);
      auto* view = row->AddComponent<QuestRowDouble>();
      view->Background = world->CreateUIObject("Bg", row)->GetRef();
      dialog->QuestItems.push_back(row->GetRef());
      rowViews.push_back(view);
    }
    for (int i = 0; i < 3; ++i) {
      auto* tile = world->CreateUIObject("Inv" + std::to_string(i), root);
      tiles.push_back(tile->AddComponent<InventoryTileDouble>());
      dialog->InventoryItems.push_back(tile->GetRef());
    }
    dialog->TimeRestText = Label(root, "TimeRest");
    // Step only after the wiring is complete, so that this step finds the dialog with its
    // references set.
    world->Step(0.02);
  }

  // Builds one currency slot under the banking group, with its button, progress bar, icon and
  // tick, and fills the slot's references before handing it out. Both slots come from here, so a
  // new part that the slot needs is added once.
  Engine::Ref<BankingCurrencyComponent> BankingSlot(Engine::SceneObject* parent, const std::string& name) {
    auto* o = world->CreateUIObject(name, parent);
    auto* slot = o->AddComponent<BankingCurrencyComponent>();
    auto* button = world->CreateUIObject("Button", o);
    button->AddComponent<Engine::Image>();
    button->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    slot->BackGroundButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    auto* barObject = world->CreateUIObject("Bar", o);
    auto* bar = barObject->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
    bar->Slider = Add<Engine::Image>(barObject, "Fill")->GetRefAs<Engine::Image>();
    bar->PercentTxt = Label(barObject, "Caption");
    slot->ProgressBar = bar->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    auto* icon = world->CreateUIObject("Icon", o);
    icon->AddComponent<Engine::Image>();
    icon->AddComponent<Vessa::Extensions::Tessel::TooltipTrigger>();
    slot->CurrencyIcon = icon->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                             ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    slot->OkIcon = world->CreateUIObject("Ok", o)->GetRef();
    return slot->GetRefAs<BankingCurrencyComponent>();
  }

  // Makes the quest belong to the site under test, so it can be called only after SetUp has filled
  // `siteId`. The record is returned so that a test can set further fields on the stored quest,
  // such as its outro or completions.
  std::shared_ptr<QuestInfo> Info(const std::string& key, QuestTypes type = QuestTypes::SideQuest) {
    auto info = std::make_shared<QuestInfo>();
    info->Type = type;
    info->OwnerSite = siteId;
    return Stored("Quests", key, info);
  }
  // Start times are offsets from one fixed date, so a larger number means a newer quest:
  // Quest("New", 30) starts 20 seconds after Quest("Old", 10). The lists depend on the order of
  // these times, not on the current time.
  static std::shared_ptr<PlayerQuest> Quest(const std::string& key, std::int64_t startSeconds) {
    auto q = std::make_shared<PlayerQuest>();
    q->Quest = key;
    q->StartTime = Vessa::DateTime(2026, 1, 1) + Vessa::TimeSpan::FromSeconds(startSeconds);
    return q;
  }
  // Claims in these tests log "chest 3", while buying an item made here logs "chest 2", so a
  // change of quality here has to be checked against the purchase test.
  static std::shared_ptr<QuestModel::SiteShopItem> Shop(const std::string& key) {
    auto s = std::make_shared<QuestModel::SiteShopItem>();
    s->Key = key;
    s->Quality = Model::ChestQuality::Quality3;
    return s;
  }
  // Puts the quests into the player's save and reloads the cache.
  void Save(std::vector<std::shared_ptr<PlayerQuest>> quests) {
    // Replaces the whole quest list instead of adding to it, then hands the game to the cache.
    // Finish other edits to `game` or `siteItem` before calling this; Save({}) serves the tests
    // that change only those and need no quest.
    game->Quests = std::move(quests);
    VavoviClientGlobal::DataCache()->SetData(game);
  }
  // Goes through the mapper and not straight to the dialog, so the dialog's registration as a
  // handler is exercised too. Loops call this again while the window is still up, which makes each
  // later case a refresh of an open dialog.
  void Open() {
    auto vo = std::make_shared<ClientModel::SiteDialogVo>();
    vo->Site = site;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  // What each row shows: the quest key, "shop:<key>" for a shop item, "+"
  // after an offer for sale; "-" for a hidden row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (auto* row : rowViews) {
      // A hidden row and a visible row without a quest both read as "-", so an expectation of "-"
      // does not tell the two apart.
      if (!row->GetSceneObject().ActiveSelf() || !row->Quest) {
        out.push_back("-");
        continue;
      }
      // The shop item is looked at first because a row carries it inside its quest object; the
      // quest key is read only when there is none. An offer for sale with key D1 thus reads "D1+",
      // and a shop item S0 reads "shop:S0".
      std::string s = row->Quest->ShopItem ? "shop:" + row->Quest->ShopItem->Key.value_or("")
                                           : row->Quest->Quest.value_or("");
      if (row->Offer) s += "+";
      out.push_back(s);
    }
    return out;
  }
  bool IsOpen() const { return root->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  // Fires the event that the row double exposes, as a press on its claim button would. With
  // `additional` false the claim is sent straight away; with true an ad comes first.
  void Claim(std::size_t row, bool additional) {
    rowViews[row]->Claim.Invoke(QuestRowClaim{rowViews[row], additional});
  }
  // A reward decides the path after a claim: with one, the chest opens and the post-claim step
  // waits for it to close; a result without rewards runs that step at once.
  static std::shared_ptr<Model::RewardInfo> Gold(std::int32_t gold) {
    auto r = std::make_shared<Model::RewardInfo>();
    r->Gold = gold;
    return r;
  }

  std::shared_ptr<QuestModel::SiteInfo> site;
  std::shared_ptr<QuestModel::PlayerSiteItem> siteItem;
  std::string siteId;
  // The raw pointers from here down refer to objects in the world's tree and do not own them. Once
  // a test destroys `root` they must not be used, which is why the test that does so goes on only
  // with the recorder, transport, ads and objects it holds itself.
  Engine::SceneObject* root = nullptr;
  SiteDialog* dialog = nullptr;
  std::vector<QuestRowDouble*> rowViews;
  std::vector<InventoryTileDouble*> tiles;
};

// By start time the saved quests run Daily 50, Hidden 40, New 30, Middle 20, Old 10. Daily is an
// offer and Hidden is kept out of lists, which leaves New, Middle, Old and one bare row. One shop
// item pushes these down by one and fills the four rows; five shop items take every row, and S4
// itself finds no place.
TEST_F(SiteDialogTest, TheMainPageListsShopItemsThenQuestsNewestFirstUpToTheRows) {
  Info("Old");
  Info("Middle");
  Info("New");
  Info("Hidden")->HideInListView = true;
  Info("Daily", QuestTypes::DailyOffer);
  struct Case {
    const char* name;
    int shopItems;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"NoShopItemsNewestFirstHiddenAndOffersLeftOut", 0, {"New", "Middle", "Old", "-"}},
      {"ShopItemsFirst", 1, {"shop:S0", "New", "Middle", "Old"}},
      {"MoreShopItemsThanRowsLeaveNoQuest", 5, {"shop:S0", "shop:S1", "shop:S2", "shop:S3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record lives through the whole loop, so the items of the case before must go first or
    // they would add up.
    siteItem->ShopItems.clear();
    for (int i = 0; i < c.shopItems; ++i) siteItem->ShopItems.push_back(Shop("S" + std::to_string(i)));
    // The hidden one takes no row and the next moves up.
    Save({Quest("Old", 10), Quest("Hidden", 40), Quest("New", 30), Quest("Daily", 50), Quest("Middle", 20)});
    Open();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Rows(), c.rows);
  }
}

// A and B tie at 10 while C is newer at 20. The expected order of the tied pair is read from the
// cache instead of being written down, so the test fixes only that sorting keeps equal elements in
// the order it received them.
TEST_F(SiteDialogTest, EqualStartTimesKeepTheCachesOrder) {
  for (const char* k : {"A", "B", "C"}) Info(k);
  Save({Quest("A", 10), Quest("B", 10), Quest("C", 20)});
  std::vector<std::string> cacheOrder;
  for (const auto& q : VavoviClientGlobal::DataCache()->GetQuestsBySite(siteId, false))
    if (q->StartTime.Ticks() == Quest("A", 10)->StartTime.Ticks()) cacheOrder.push_back(*q->Quest);
  Open();
  ASSERT_EQ(cacheOrder.size(), 2u);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"C", cacheOrder[0], cacheOrder[1], "-"}));
}

TEST_F(SiteDialogTest, TheOffersPageListsBoughtOffersThenTheUnboughtKeysForSale) {
  Info("Bought1", QuestTypes::DailyOffer);
  Info("Bought2", QuestTypes::WeeklyOffer);
  Info("D1", QuestTypes::DailyOffer);
  Info("W1", QuestTypes::WeeklyOffer);
  // Built by hand because Info would make the quest belong to this site. It is on sale today like
  // D1 but has another owner, so it must not take a row.
  auto elsewhere = std::make_shared<QuestInfo>();
  elsewhere->Type = QuestTypes::DailyOffer;
  elsewhere->OwnerSite = std::string("OtherSite");
  data.Add("Elsewhere", elsewhere);
  struct Case {
    const char* name;
    std::vector<std::string> bought;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"BoughtNewestFirstThenDailyThenWeekly", {"Bought1", "Bought2"}, {"Bought2", "Bought1", "D1+", "W1+"}},
      {"RowsFullOfBoughtOffersLeaveNoRoom", {"Bought1", "Bought2", "Bought1", "Bought2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->DailyQuestsOffer = {std::string("D1"), std::string("Elsewhere")};
    game->WeeklyQuestsOffer = {std::string("W1")};
    std::vector<std::shared_ptr<PlayerQuest>> quests;
    // The starts grow with the index: Bought1 gets 10 and Bought2 gets 20, so the newer Bought2 is
    // expected on top, followed by the daily D1 and the weekly W1.
    for (std::size_t i = 0; i < c.bought.size(); ++i)
      quests.push_back(Quest(c.bought[i], 10 * static_cast<std::int64_t>(i + 1)));
    Save(quests);
    Open();
    dialog->UpdatePageType(SiteDialog::QuestPageTypes::Offer);
    // An empty expected list is a marker and does not mean empty rows. In that case four bought
    // offers fill the four rows, so it is enough that no row carries the "+" of an unbought one.
    if (c.rows.empty()) {
      for (const auto& r : Rows()) EXPECT_EQ(r.find('+'), std::string::npos) << r;
    } else {
      EXPECT_EQ(Rows(), c.rows);
    }
    // The button of the page on display cannot be pressed, while the one leading back to the main
    // page can.
    EXPECT_FALSE(dialog->QuestTimeLimitedToggle.Get()->IsInteractable());
    EXPECT_TRUE(dialog->QuestMainToggle.Get()->IsInteractable());
  }
}

TEST_F(SiteDialogTest, PageButtonsShowOnlyWithTheRecordAndItsOffers) {
  struct Case {
    const char* name;
    bool record, offers, shown;
  };
  for (const auto& c : {Case{"OffersEnabled", true, true, true}, Case{"OffersDisabled", true, false, false},
                        Case{"NoPlayerRecordOpensBare", false, false, false}}) {
    SCOPED_TRACE(c.name);
    siteItem->OfferEnabled = c.offers;
    siteItem->ShopItems = {Shop("S0")};
    // In the last case the player has no record of the site at all, although `siteItem` still
    // holds a shop item. The window must open all the same, on the main page, without page buttons
    // and with a bare first row.
    game->Sites.clear();
    if (c.record) game->Sites.push_back(siteItem);
    Save({});
    Open();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(dialog->QuestMainToggle.Get()->GetSceneObject().ActiveSelf(), c.shown);
    EXPECT_EQ(dialog->QuestTimeLimitedToggle.Get()->GetSceneObject().ActiveSelf(), c.shown);
    EXPECT_EQ(dialog->PageType(), SiteDialog::QuestPageTypes::Main);
    // The shop item comes from the player's record, so this first row also proves whether the
    // record was found.
    EXPECT_EQ(Rows()[0], c.record ? "shop:S0" : "-");
  }
}

// The player owns 7 Shell and no Pearl. Pearl still gets a visible tile with a count of 0, because
// the tiles follow the site's list and not the player's; the third tile has no item in that list
// and is hidden.
TEST_F(SiteDialogTest, TheInventorySlotsShowTheSitesItemsOwnedOrAtZero) {
  game->InventoryItems.push_back(Item("Shell", 7));
  Save({});
  Open();
  // These have to be asserted and not just expected, since the next lines read through the
  // pointers.
  ASSERT_TRUE(tiles[0]->Item && tiles[1]->Item);
  EXPECT_EQ(tiles[0]->Item->Count, 7);
  EXPECT_EQ(tiles[1]->Item->Item.value_or(""), "Pearl");
  EXPECT_EQ(tiles[1]->Item->Count, 0);
  EXPECT_TRUE(tiles[1]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(tiles[2]->GetSceneObject().ActiveSelf());
}

TEST_F(SiteDialogTest, ARecordThatCannotBeShownIsLoggedAndOpensNothing) {
  // This record never goes into the store, so it stands for a site that has no key.
  auto unstored = std::make_shared<QuestModel::SiteInfo>();
  struct Case {
    const char* name;
    std::shared_ptr<ClientModel::SiteDialogVo> vo;
  };
  auto noSite = std::make_shared<ClientModel::SiteDialogVo>();
  auto noKey = std::make_shared<ClientModel::SiteDialogVo>();
  noKey->Site = unstored;
  std::vector<std::string> errors;
  // The listener writes into the local `errors`, so it must be removed before the test returns.
  // For that reason only EXPECT checks stand between adding and removing it: a failing ASSERT
  // would leave the function early, with the listener still holding a dangling reference.
  const auto logId = Engine::AddLogListener([&](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Error) errors.push_back(std::string(m.Text));
  });
  for (const auto& c : {Case{"NoRecord", nullptr}, Case{"NoSite", noSite}, Case{"SiteWithoutKey", noKey}}) {
    SCOPED_TRACE(c.name);
    errors.clear();
    // Called directly and not through the mapper, so that the null view object reaches the
    // dialog's own check and a throw would surface here.
    EXPECT_NO_THROW(dialog->Handle(c.vo));
    world->Step(0.02);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(errors.size(), 1u);
  }
  Engine::RemoveLogListener(logId);
  EXPECT_NE(errors.empty() ? std::string() : errors[0], "");
}

// The offsets are seconds around the fixture's `kNow`. A window from 60 seconds ago to 3909
// seconds ahead contains the present; an end of -1 has just passed, a start of 60 is still to
// come, and a record without a time limit shows nothing even with fitting times.
TEST_F(SiteDialogTest, TheTimeLeftShowsOnlyInsideTheSitesWindow) {
  Text("Status_TimeRest", "Left {0}");
  struct Case {
    const char* name;
    bool timed;
    std::int64_t startOffset, endOffset;
    bool shown;
  };
  const Case cases[] = {
      {"InsideTheWindow", true, -60, 3909, true},
      {"PastTheEnd", true, -600, -1, false},
      {"NotStartedYet", true, 60, 600, false},
      {"NotTimeLimited", false, -60, 3909, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    siteItem->TimeEnabled = c.timed;
    siteItem->StartTime = kNow + Vessa::TimeSpan::FromSeconds(c.startOffset);
    siteItem->EndTime = kNow + Vessa::TimeSpan::FromSeconds(c.endOffset);
    Save({});
    Open();
    // Fires the once-a-second action by hand, so the label is checked after an update and not only
    // as the opening left it.
    Zozad::Get().SecondAction.Invoke();
    auto* label = dialog->TimeRestText.Get();
    EXPECT_EQ(label->GetSceneObject().ActiveSelf(), c.shown);
    if (c.shown) {
      // Compares just the part before the placeholder, which keeps the test independent of how the
      // remaining time is formatted.
      EXPECT_EQ(label->GetText().substr(0, 5), "Left ");
    }
  }
}

TEST_F(SiteDialogTest, EveryDisplayReplaysTheKeepersNameFadeIn) {
  Save({});
  Open();
  auto* name = dialog->SiteNpcName.Get();
  EXPECT_EQ(name->GetText(), "Keeper Ko");
  EXPECT_EQ(dialog->IslandTitleText.Get()->GetText(), "Isle of Tests");
  // Two rounds show that the animation returns to the start on each display and does not drift: if
  // the second run took its target from a moved label, it would not end at 50 again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialog->UpdateDisplay();
    EXPECT_EQ(name->GetColor().a, 0.0f);
    EXPECT_EQ(name->GetSceneObject().GetTransform().LocalPosition().y, 30.0f);
    // Six steps of 0.2 make 1.2 seconds, enough for the fade to finish. The checks after it are
    // exact, so the tween has to land on its end values and not merely come near them.
    for (int i = 0; i < 6; ++i) world->Step(0.2);
    EXPECT_EQ(name->GetColor().a, 1.0f);
    EXPECT_EQ(name->GetSceneObject().GetTransform().LocalPosition().y, 50.0f);
  }
}

TEST_F(SiteDialogTest, NavigatingClosesAndAsksTheIslandToHighlightTheQuest) {
  Info("Q");
  Save({Quest("Q", 1)});
  Open();
  rowViews[0]->Navigate.Invoke(rowViews[0]);
  // Half a second is given for the window to close. The log must then hold this single entry, so a
  // second navigation or a stray claim would fail the test.
  world->Step(0.5);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"navigate Q lit"}));
}

// With no rewards there is no chest to wait for, so the post-claim call comes first, then the
// claimed event, the controller call and the statistic. The order is compared as a whole; moving
// any of these calls in the dialog breaks the test.
TEST_F(SiteDialogTest, AnEmptyClaimRunsThePostClaimBeforeTheClaimEvents) {
  Connect();
  auto info = Info("Q");
  Save({Quest("Q", 1)});
  Open();
  Claim(0, false);
  Step();
  const auto sent = SentOf<Protocol::ClaimQuestReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0]->Ads);
  EXPECT_EQ(ChannelsOf<Protocol::ClaimQuestReward>(), (std::vector<std::int32_t>{1}));
  // The reply names the channel the request went out on, 1 for claims. The dialog's handling of
  // the answer is checked after the Step that follows.
  transport->Reply(Boxed(std::make_shared<Protocol::ClaimQuestRewardResult>()), 1);
  Step();
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"controller Vavovi.Functions.QuestPostClaimed " + DataIdOf(Boxed(info)),
                                                     "claimed Q", "controller Vavovi.Functions.QuestClaimed Q",
                                                     "stat ClaimQuestReward QuestKey=Q"}));
}

TEST_F(SiteDialogTest, ARewardedClaimShowsTheChestAndPostClaimsWhenItCloses) {
  Connect();
  auto info = Info("Q");
  Save({Quest("Q", 1)});
  Open();
  Claim(0, false);
  Step();
  auto result = std::make_shared<Protocol::ClaimQuestRewardResult>();
  result->Rewards = Gold(5);
  transport->Reply(Boxed(result), 1);
  Step();
  // QuestPostClaimed is absent at this point: it must wait until the player has closed the chest,
  // which the test plays by running the chest's callback below.
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"chest 3", "claimed Q", "controller Vavovi.Functions.QuestClaimed Q",
                                                     "stat ClaimQuestReward QuestKey=Q"}));
  // Emptied so that the next comparison sees only what closing the chest sets off.
  recorder->Log.clear();
  ASSERT_TRUE(recorder->Chest && recorder->Chest->CallBack);
  recorder->Chest->CallBack();
  EXPECT_EQ(recorder->Log,
            (std::vector<std::string>{"controller Vavovi.Functions.QuestPostClaimed " + DataIdOf(Boxed(info))}));
}

// Counts its runs with their index.
struct SiteTestCompletion final : QuestModel::QuestCompletion {
  // Reports the base class's type, so no type of its own is declared for this test class.
  const Vessa::Type& GetType() const override { return QuestModel::QuestCompletion::StaticType(); }
  void DoCompletion(Model::GameDataCache*, std::int32_t index) const override { Runs->push_back(index); }
  // DoCompletion is const, so it records through this pointer into a vector that the test owns. It
  // must be set before the completion runs, and the vector must live at least as long as that.
  std::vector<std::int32_t>* Runs = nullptr;
};

// Three moments are kept apart: the answer to the claim closes the window and starts the outro,
// the completions have not run by then, and they run when the dialogue's callback fires. Each
// completion receives its position in the list, hence 0 and 1.
TEST_F(SiteDialogTest, AnOutroWithFinishCloseClosesAtOnceAndCompletesWhenTheDialogueEnds) {
  Connect();
  auto info = Info("Q");
  info->OutroDialog = std::string("Outro");
  info->FinishClosePanel = true;
  std::vector<std::int32_t> runs;
  for (int i = 0; i < 2; ++i) {
    auto completion = std::make_shared<SiteTestCompletion>();
    completion->Runs = &runs;
    info->Completions.push_back(completion);
  }
  data.Add("Outro", std::make_shared<Functions::DialogSequenceInfo>());
  Save({Quest("Q", 1)});
  Open();
  Claim(0, false);
  Step();
  transport->Reply(Boxed(std::make_shared<Protocol::ClaimQuestRewardResult>()), 1);
  Step();
  EXPECT_FALSE(IsOpen());
  ASSERT_TRUE(recorder->Sequence && recorder->Sequence->CallBack);
  EXPECT_TRUE(runs.empty());
  recorder->Sequence->CallBack();
  EXPECT_EQ(runs, (std::vector<std::int32_t>{0, 1}));
}

// A completed ad sends the claim with `Ads` true. An ad that is not loaded or fails still leads to
// a claim, only with `Ads` false, so the player keeps the plain reward. The banking chest treats a
// failed ad differently and sends nothing.
TEST_F(SiteDialogTest, AClaimWithTheAdClaimsWhateverTheAdsOutcome) {
  Connect();
  Info("Q");
  Save({Quest("Q", 1)});
  Open();
  struct Case {
    Vessa::AdState state;
    bool bonus;
  };
  for (const auto& c : {Case{Vessa::AdState::AdComplete, true}, Case{Vessa::AdState::AdNotLoaded, false},
                        Case{Vessa::AdState::AddError, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Emptied for each case, so that the count of one request below refers to this case alone.
    transport->Sent.clear();
    Claim(0, true);
    world->Step(0.02);
    ASSERT_FALSE(ads->Shows.empty());
    ASSERT_EQ(ads->Shows.back(), "ViewAdQuestAddition");
    ASSERT_TRUE(ads->LastProperties);
    EXPECT_EQ(QuestDialogsTesting::QuestBoxText(ads->LastProperties->at("QuestKey")), "Q");
    EXPECT_TRUE(SentOf<Protocol::ClaimQuestReward>().empty()) << "nothing before the ad ends";
    ads->Answer(c.state);
    Step();
    const auto sent = SentOf<Protocol::ClaimQuestReward>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Ads, c.bonus);
    // Answers the claim before the next case starts, as that case sends its own claim on the same
    // channel.
    transport->Reply(Boxed(std::make_shared<Protocol::ClaimQuestRewardResult>()), 1);
    Step();
  }
}

TEST_F(SiteDialogTest, BuyingAShopItemSendsTheSiteAndKeyAndShowsItsChest) {
  Connect();
  siteItem->ShopItems = {Shop("S0")};
  Save({});
  Open();
  rowViews[0]->Buy.Invoke(rowViews[0]);
  Step();
  const auto sent = SentOf<Protocol::BuySiteShopItem>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Site.value_or(""), siteId);
  EXPECT_EQ(sent[0]->Key.value_or(""), "S0");
  EXPECT_EQ(ChannelsOf<Protocol::BuySiteShopItem>(), (std::vector<std::int32_t>{1}));
  auto result = std::make_shared<Protocol::BuySiteShopItemResult>();
  result->Rewards = Gold(3);
  transport->Reply(Boxed(result), 1);
  Step();
  // The statistic is logged before the chest here, the reverse of a rewarded quest claim, where
  // the chest comes first.
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"stat BuySiteShopItem Site=" + siteId + " Key=S0", "chest 2"}));
}

// D1 is on sale twice as a daily and once as a weekly offer. A single purchase has to clear all
// three entries, otherwise the bought quest would still be offered.
TEST_F(SiteDialogTest, BuyingAnOfferRemovesEveryOccurrenceAndIgnoresPressesWhileItIsOut) {
  Connect();
  Info("D1", QuestTypes::DailyOffer);
  game->DailyQuestsOffer = {std::string("D1"), std::string("D1")};
  game->WeeklyQuestsOffer = {std::string("D1")};
  Save({});
  Open();
  dialog->UpdatePageType(SiteDialog::QuestPageTypes::Offer);
  ASSERT_EQ(Rows()[0], "D1+");
  rowViews[0]->Buy.Invoke(rowViews[0]);
  // Pressed before any step or reply, while the first purchase is still pending. It must be
  // dropped, which the single entry on channel 2 confirms.
  rowViews[1]->Buy.Invoke(rowViews[1]);
  Step();
  EXPECT_EQ(ChannelsOf<Protocol::BuyTimeLimitedQuest>(), (std::vector<std::int32_t>{2})) << "one request on channel 2";
  EXPECT_TRUE(dialog->OfferBuyPending());
  transport->Reply(Boxed(std::make_shared<Vessa::EmptyResult>()), 2);
  Step();
  EXPECT_FALSE(dialog->OfferBuyPending());
  EXPECT_TRUE(game->DailyQuestsOffer.empty());
  EXPECT_TRUE(game->WeeklyQuestsOffer.empty());
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"stat BuyOfferQuest QuestKey=D1"}));
  EXPECT_EQ(Rows()[0], "-");
}

// After an error the pending mark has to go, or the offer buttons would stay blocked, and the
// offer itself must remain on sale because nothing was bought.
TEST_F(SiteDialogTest, ARequestErrorGoesToTheMapperAndFreesTheOfferButtons) {
  Connect();
  Info("D1", QuestTypes::DailyOffer);
  game->DailyQuestsOffer = {std::string("D1")};
  Save({});
  Open();
  dialog->UpdatePageType(SiteDialog::QuestPageTypes::Offer);
  rowViews[0]->Buy.Invoke(rowViews[0]);
  Step();
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = std::string("NotEnoughDiamond");
  transport->Reply(Boxed(error), 2);
  Step();
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"error NotEnoughDiamond"}));
  EXPECT_FALSE(dialog->OfferBuyPending());
  EXPECT_EQ(game->DailyQuestsOffer.size(), 1u);
}

// The built-in pack's quest outro plays its own lines in each language: the
// dialog hands the sequence its quest names, as that language's pack holds
// it, to the dialogue window.
TEST_F(SiteDialogTest, TheBuiltInPacksOutroPlaysItsLinesInEachLanguage) {
  Connect();
  for (const std::string language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    std::ifstream in(std::string(DUDOD_DATA_FOLDER) + "/packs/builtin/" + language + ".json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as an empty string, so this stops the test here instead
    // of at a confusing later check.
    ASSERT_FALSE(json.empty());
    // The dialogue records join the store's families before the pack loads,
    // as at the client's start-up.
    Functions::GuiTypesFormatter::Initialize();
    // Each language is loaded into a layer of its own, and just the one sequence is passed on to
    // the shared test store, so the packs do not overwrite each other.
    Vessa::DataLayer pack;
    pack.Load(json, Vessa::DataConflictMode::Override);
    const auto lines = pack.GetObject<Functions::DialogSequenceInfo>("Dialog.HarbourFeast");
    ASSERT_NE(lines, nullptr);
    ASSERT_FALSE(lines->Dialogs.empty());
    // One test store for the three: each language's lines under a key of
    // its own.
    const std::string key = "Dialog.HarbourFeast/" + language;
    auto info = Info("Q");
    info->OutroDialog = key;
    data.Add(key, lines);
    Save({Quest("Q", 1)});
    Open();
    // Forgets the sequence of the language before; without this, an outro that failed to start
    // would go unnoticed from the second round on.
    recorder->Sequence.reset();
    // Enters at the post-claim step directly, so no claim request or reply is needed to start the
    // outro.
    dialog->HandlePostQuestClaim(info);
    ASSERT_TRUE(recorder->Sequence && recorder->Sequence->Dialog);
    auto texts = [](const Functions::DialogSequenceInfo& sequence) {
      std::vector<std::string> out;
      // A null line turns into the word "null" and a line without text into an empty string. Both
      // are rejected by the last check of the loop, so neither can slip through the comparison of
      // the two lists.
      for (const auto& line : sequence.Dialogs) out.push_back(line ? line->Dialog.value_or("") : "null");
      return out;
    };
    EXPECT_EQ(texts(*recorder->Sequence->Dialog), texts(*lines));
    for (const auto& text : texts(*lines)) EXPECT_FALSE(text.empty() || text == "null");
  }
}

TEST_F(SiteDialogTest, AnswersAdsAndTheOutroAfterTheDialogIsGoneDoNothing) {
  Connect();
  auto info = Info("Q");
  info->OutroDialog = std::string("Outro");
  std::vector<std::int32_t> runs;
  auto completion = std::make_shared<SiteTestCompletion>();
  completion->Runs = &runs;
  info->Completions.push_back(completion);
  data.Add("Outro", std::make_shared<Functions::DialogSequenceInfo>());
  Save({Quest("Q", 1)});
  Open();
  // An outro waiting for its dialogue, a claim waiting for its answer and an
  // ad waiting for its end, all outliving the dialog.
  dialog->HandlePostQuestClaim(info);
  // Keeps the sequence alive apart from the dialog, so its callback can still be run after the
  // window is destroyed.
  auto outro = recorder->Sequence;
  // The plain claim goes out at once while the one with the ad waits for the ad to end, which is
  // why one request and one pending ad are expected below.
  Claim(0, false);
  Claim(0, true);
  Step();
  ASSERT_EQ(SentOf<Protocol::ClaimQuestReward>().size(), 1u);
  ASSERT_EQ(ads->Pending.size(), 1u);
  world->Destroy(root);
  Step();
  // Clears what the steps before and during the destruction logged, so any entry found later comes
  // from one of the three late callbacks.
  recorder->Log.clear();
  auto result = std::make_shared<Protocol::ClaimQuestRewardResult>();
  result->Rewards = Gold(5);
  transport->Reply(Boxed(result), 1);
  ads->Answer(Vessa::AdState::AdComplete);
  ASSERT_TRUE(outro && outro->CallBack);
  outro->CallBack();
  Step();
  // The streamed text is evaluated only when the check fails, and then the log has a first entry
  // to print.
  EXPECT_TRUE(recorder->Log.empty()) << recorder->Log.front();
  EXPECT_TRUE(runs.empty());
  // Still the one claim from before the destruction: the completed ad must not send a second.
  EXPECT_EQ(SentOf<Protocol::ClaimQuestReward>().size(), 1u);
}


// ---- the banking chest ----------------------------------------------------------

class SiteBankingTest : public SiteDialogTest {
protected:
  // Runs after the parent's SetUp, which creates the `site` filled in here. The prices are 100
  // Gold and 10 Ring, and tests that need other values overwrite them before Save.
  void SetUp() override {
    SiteDialogTest::SetUp();
    Text("AskOpenSiteChest", "Pay {0} {1} for {2}?");
    Text("BankingChestTitle", "{0} chest");
    Text("ButtonText_Claim", "Claim");
    // The last text is the pattern for the ad button: with the rate of 1.5 set below, the question
    // is expected to show "x1.5".
    Text("ButtonText_AdditionalReward", "More", "x{0}");
    // Only Gold gets a display name. Ring has none on purpose of the expectations further down,
    // where the question reads "Pay 10 Ring for".
    Text("Vavovi.Model.CurrencyTypes.Gold", "Gold coins");
    social = std::make_shared<Model::SocialConfig>();
    social->Platform = Model::AdsPlatforms::Custom;
    data.Add("Social", social);
    Model::SocialConfig::SetDefault(nullptr);
    auto adsConfig = std::make_shared<Model::AdsConfig>();
    adsConfig->SiteChestAdditionRate = 1.5f;
    adsConfig->ButtonDelayEnabled = true;
    adsConfig->SiteRewardButtonDelaySec = 3;
    data.Add("Ads", adsConfig);
    Model::AdsConfig::SetDefault(nullptr);
    site->BankingCurrency1 = Model::CurrencyTypes::Gold;
    site->BankingAmount1 = 100;
    site->BankingCurrency2 = Model::CurrencyTypes::Ring;
    site->BankingAmount2 = 10;
    site->FavFood = Model::PetFoodType::Sushi;
    site->PreviewPets = {std::string("Pet_A")};
  }
  // The default configs are static and would outlive the test, so they are cleared before the
  // parent tears down.
  void TearDown() override {
    Model::SocialConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    SiteDialogTest::TearDown();
  }
  BankingCurrencyComponent* Slot(int i) const {
    // Any index other than 1 gives the second slot.
    return (i == 1 ? dialog->BankingCurrency1 : dialog->BankingCurrency2).Get();
  }
  bool Shown(int i) const { return Slot(i)->GetSceneObject().ActiveSelf(); }
  std::shared_ptr<Model::SocialConfig> social;
};

// The first currency decides over the whole section: without it the group is hidden even though a
// second one is set. A second currency of None, or an amount below 1, takes away only the slot
// concerned.
TEST_F(SiteBankingTest, TheSectionAndItsSlotsFollowTheSitesCurrenciesAndAmounts) {
  struct Case {
    const char* name;
    Model::CurrencyTypes c1;
    std::int32_t a1;
    Model::CurrencyTypes c2;
    std::int32_t a2;
    bool group, slot1, slot2;
  };
  using C = Model::CurrencyTypes;
  const Case cases[] = {
      {"TwoCurrencies", C::Gold, 100, C::Ring, 10, true, true, true},
      {"NoBankingAtAll", C::None, 100, C::Ring, 10, false, true, true},
      {"NoSecondCurrency", C::Gold, 100, C::None, 10, true, true, false},
      // No fill can be drawn for an amount below 1: the slot is hidden.
      {"FirstAmountZero", C::Gold, 0, C::Ring, 10, true, false, true},
      {"SecondAmountNegative", C::Gold, 100, C::Ring, -5, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    site->BankingCurrency1 = c.c1;
    site->BankingAmount1 = c.a1;
    site->BankingCurrency2 = c.c2;
    site->BankingAmount2 = c.a2;
    Save({});
    Open();
    EXPECT_EQ(dialog->BankingGroup.Get()->ActiveSelf(), c.group);
    // The slot flags of a case without the group are not checked, so their values in the table
    // carry no meaning.
    if (!c.group) continue;
    EXPECT_EQ(Shown(1), c.slot1);
    EXPECT_EQ(Shown(2), c.slot2);
    EXPECT_EQ(dialog->BankingChestTitleText.Get()->GetText(), dialog->GetChestName());
  }
}

// Without a usable custom name the title "{0} chest" is filled with the food's name, giving "Sushi
// chest". That covers a name that is not set, one whose text is empty and one whose key has no
// text.
TEST_F(SiteBankingTest, TheChestNameIsTheCustomTextElseTheTitleWithTheFood) {
  Text("Vavovi.Model.PetFoodType.Sushi", "Sushi");
  Text("CustomChest", "Pirate hoard");
  Text("EmptyChest", "");
  struct Case {
    const char* name;
    const char* custom;
    const char* expected;
  };
  for (const auto& c : {Case{"NoCustomName", nullptr, "Sushi chest"}, Case{"CustomName", "CustomChest", "Pirate hoard"},
                        Case{"CustomNameWithoutText", "EmptyChest", "Sushi chest"},
                        Case{"CustomNameNotStored", "Nowhere", "Sushi chest"}}) {
    SCOPED_TRACE(c.name);
    // A null entry becomes an unset name, not an empty string, so the first case tests a site that
    // never had a custom name.
    site->CustomChestName = c.custom ? NullableString(std::string("ClientText.") + c.custom) : std::nullopt;
    Save({});
    Open();
    EXPECT_EQ(dialog->GetChestName(), c.expected);
  }
}

TEST_F(SiteBankingTest, TheFavouriteFoodIconKeepsItsSpriteForAnyAndEnergyBall) {
  struct Case {
    Model::PetFoodType food;
    int index;
  };
  for (const auto& c : {Case{Model::PetFoodType::Sushi, static_cast<int>(Model::PetFoodType::Sushi)},
                        Case{Model::PetFoodType::Any, 99}, Case{Model::PetFoodType::EnergyBall, 99}}) {
    SCOPED_TRACE(static_cast<int>(c.food));
    // 99 is planted as a marker before each opening. Sushi must replace it with its own index,
    // while Any and EnergyBall must leave it untouched.
    dialog->BankingFavFoodIcon.Get()->currentSprite = 99;
    site->FavFood = c.food;
    Save({});
    Open();
    EXPECT_EQ(dialog->BankingFavFoodIcon.Get()->currentSprite, c.index);
  }
}

// A balance of 99 against a price of 100 is refused and exactly 100 is accepted. Ring is measured
// against its own price of 10, even with no gold. When both slots use Gold at 100 and 10, a
// balance of 50 is refused, since the first slot's price counts. A price of 0 refuses whatever the
// balance.
TEST_F(SiteBankingTest, OpeningNeedsACurrencyASiteAndABalanceAtTheSlotsAmount) {
  using C = Model::CurrencyTypes;
  struct Case {
    const char* name;
    C c1;
    std::int32_t a1;
    C c2;
    std::int32_t a2;
    std::int32_t gold, ring;
    C pressed;
    bool opens;
    const char* question;
  };
  const Case cases[] = {
      {"NoCurrency", C::Gold, 100, C::Ring, 10, 500, 50, C::None, false, ""},
      {"BelowTheAmount", C::Gold, 100, C::Ring, 10, 99, 50, C::Gold, false, ""},
      {"AtTheAmount", C::Gold, 100, C::Ring, 10, 100, 0, C::Gold, true, "Pay 100 Gold coins for"},
      {"SecondSlotItsOwnAmount", C::Gold, 100, C::Ring, 10, 0, 10, C::Ring, true, "Pay 10 Ring for"},
      {"SameCurrencyTakesSlotOnesAmount", C::Gold, 100, C::Gold, 10, 50, 0, C::Gold, false, ""},
      {"AmountBelowOneNeverOpens", C::Gold, 0, C::Ring, 10, 500, 0, C::Gold, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->Log.clear();
    site->BankingCurrency1 = c.c1;
    site->BankingAmount1 = c.a1;
    site->BankingCurrency2 = c.c2;
    site->BankingAmount2 = c.a2;
    game->Gold = c.gold;
    game->Ring = c.ring;
    Save({});
    Open();
    EXPECT_EQ(dialog->HandleOpenBankingChest(c.pressed), c.opens);
    if (!c.opens) {
      EXPECT_TRUE(recorder->Log.empty());
      continue;
    }
    ASSERT_EQ(recorder->Log.size(), 1u);
    // Compares a prefix only: the 6 characters of "watch " plus the length of the expected
    // question, which stops before the chest's name.
    EXPECT_EQ(recorder->Log[0].substr(0, 6 + std::string(c.question).size()), std::string("watch ") + c.question);
  }
}

TEST_F(SiteBankingTest, TheAdChoiceOpensPlainOrAfterACompletedAdOnly) {
  Connect();
  game->Gold = 150;
  Save({});
  Open();
  ASSERT_TRUE(dialog->HandleOpenBankingChest(Model::CurrencyTypes::Gold));
  EXPECT_EQ(ads->Loads, (std::vector<std::string>{"ViewAdSiteChestAddition"})) << "preloaded before the question";
  // One question serves the four cases below, so its two callbacks have to work when they are
  // called more than once.
  auto watch = recorder->Watch;
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->NormalText.value_or(""), "Claim");
  EXPECT_EQ(watch->AdsText.value_or(""), "x1.5");
  EXPECT_EQ(watch->AdsButtonDelaySec, 3);
  struct Case {
    const char* name;
    bool ad;
    Vessa::AdState outcome;
    // Holds the `Ads` flag of each request expected, so an empty list means that nothing may be
    // sent. A failed ad opens no chest and leaves the player free to choose again.
    std::vector<bool> sent;
  };
  const Case cases[] = {
      {"Plain", false, Vessa::AdState::None, {false}},
      {"AdCompleted", true, Vessa::AdState::AdComplete, {true}},
      {"AdNotLoadedOpensNothing", true, Vessa::AdState::AdNotLoaded, {}},
      {"AdErrorOpensNothing", true, Vessa::AdState::AddError, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->Sent.clear();
    if (c.ad) {
      watch->OnAds();
      Step();
      ASSERT_FALSE(ads->Shows.empty());
      EXPECT_EQ(ads->Shows.back(), "ViewAdSiteChestAddition");
      ads->Answer(c.outcome);
    } else {
      watch->OnNormal();
    }
    Step();
    std::vector<bool> sent;
    for (const auto& r : SentOf<Protocol::OpenSiteChest>()) {
      EXPECT_EQ(r->Site.value_or(""), siteId);
      EXPECT_EQ(r->Currency, Model::CurrencyTypes::Gold);
      sent.push_back(r->Ads);
    }
    EXPECT_EQ(sent, c.sent);
    // Channel 1 takes the next request once this one is answered.
    if (!sent.empty()) transport->Reply(Vessa::Boxed(std::make_shared<Protocol::OpenSiteChestResult>()), 1);
    Step();
  }
}

TEST_F(SiteBankingTest, WithoutAdsTheQuestionIsAYesNoThatOpensThePlainChest) {
  social->Platform = Model::AdsPlatforms::None;
  // Clears the default after the platform has changed, as SetUp does after storing the config.
  Model::SocialConfig::SetDefault(nullptr);
  Connect();
  game->Gold = 150;
  Save({});
  Open();
  ASSERT_TRUE(dialog->HandleOpenBankingChest(Model::CurrencyTypes::Gold));
  EXPECT_TRUE(ads->Loads.empty());
  EXPECT_FALSE(recorder->Watch);
  ASSERT_TRUE(recorder->YesNo && recorder->YesNo->OnYes);
  recorder->YesNo->OnYes();
  Step();
  const auto sent = SentOf<Protocol::OpenSiteChest>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0]->Ads);
}

TEST_F(SiteBankingTest, AnOpenedChestShowsTheChestThenTweensToTheHotpotsAndRedraws) {
  Connect();
  game->Gold = 150;
  Save({});
  Open();
  // Skips the question and sends the request at once, so this test deals only with the answer.
  dialog->HandleOpenBankingChestInternal(Model::CurrencyTypes::Gold, false);
  Step();
  recorder->Log.clear();
  auto result = std::make_shared<Protocol::OpenSiteChestResult>();
  result->Rewards = Gold(20);
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"chest 3", "stat OpenSiteChest SiteId=" + siteId}));
  recorder->Log.clear();
  ASSERT_TRUE(recorder->Chest && recorder->Chest->CallBack);
  recorder->Chest->CallBack();
  // The hotpot entry comes only from the chest's callback; it was not in the log while the chest
  // was open.
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"hotpot"}));
}

TEST_F(SiteBankingTest, ThePreviewButtonHandsTheFoodAndPetsOnlyWithBanking) {
  for (const auto currency : {Model::CurrencyTypes::Gold, Model::CurrencyTypes::None}) {
    SCOPED_TRACE(static_cast<int>(currency));
    // Reset in each round, otherwise the preview from the Gold round would still be there when the
    // round without banking expects none.
    recorder->Preview = nullptr;
    site->BankingCurrency1 = currency;
    Save({});
    Open();
    dialog->PressPreview();
    if (currency == Model::CurrencyTypes::None) {
      EXPECT_FALSE(recorder->Preview);
      continue;
    }
    ASSERT_TRUE(recorder->Preview);
    EXPECT_EQ(recorder->Preview->FoodType, Model::PetFoodType::Sushi);
    EXPECT_EQ(recorder->Preview->Pets, site->PreviewPets);
  }
}

}  // namespace
}  // namespace Vavovi
