/*
 * Drives the quest detail dialog through the global mapper and checks what its widgets show and
 * which actions its clicks run. The fixture builds the dialog by hand in a small scene, registers
 * quest records as data, then opens a quest and steps the world once. Callbacks of the record,
 * questions, messages and navigation all end in one recorder log, which the tests compare in
 * order. Many tests reopen the same dialog case after case, so state left over from one opening
 * can fail the next. Data, inventory and refused cards must be set before the opening, because the
 * content is drawn then.
 */
#include "client/ui/dialogs/quest_detail_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/quest_dialogs_fixture_test.h"
#include "framework/foundation/errors.h"
#include "model/config/ads_config.h"
#include "model/pets/level_records.h"
#include "model/quests/quest_icons.h"
#include "model/quests/reward_strategies.h"
#include "platform/engine/log.h"

namespace Vavovi {
namespace {

using QuestDialogsTesting::ProgressRowDouble;
using QuestDialogsTesting::QuestDialogsFixture;
using QuestModel::PlayerQuest;
using QuestModel::QuestInfo;
using Vessa::NullableString;
using QdCurrency = Model::CurrencyTypes;

// The detail dialog as its template builds it: two progress rows, four
// price slots and three reward slots; every callback of the record goes
// into the recorder's log.
class QuestDetailTest : public QuestDialogsFixture {
protected:
  void SetUp() override {
    QuestDialogsFixture::SetUp();
    Text("ButtonText_Claim", "Claim");
    Text("ButtonText_Enter", "Enter");
    Text("ButtonText_Goto", "Go");
    Text("ButtonText_Buy", "Buy");
    Text("ButtonText_AdditionalReward", "More", "x{0}");
    // The {0} patterns matter to the tests: a rest text is recognised by its "Left " prefix, and a
    // bonus of 2 comes out as "x2".
    Text("Status_TimeRest", "Left {0}");
    Text("Ask_BuySiteShopItem", "Buy the item?");
    Text("Ask_BuyTimeLimitedQuest", "Buy the quest?");
    // The three places take the currency or item name, the owned amount and the needed amount, so
    // 100 gold against a price of 150 reads "Need Gold: 100/150".
    Text("Msg_NotEnoughCurrencyToBuyTimeLimitedQuest", "Need {0}: {1}/{2}");
    Text("Vavovi.Model.CurrencyTypes.Gold", "Gold");
    adsConfig = std::make_shared<Model::AdsConfig>();
    data.Add("Ads", adsConfig);
    // The default config is static and outlives a test. It is cleared here and again in TearDown,
    // so that a config from an earlier test cannot stand in for the record just added.
    Model::AdsConfig::SetDefault(nullptr);
    data.Add("Side1", std::make_shared<Model::SideLevelInfo>());
    root = Window("Detail");
    d = root->AddComponent<QuestDetailDialog>();
    d->QuestTypeText = Label(root, "Type");
    d->TitleText = Label(root, "Title");
    d->DescriptionText = Label(root, "Description");
    d->RewardTitleText = Label(root, "RewardTitle");
    d->TimeRestText = Label(root, "TimeRest");
    d->MainButton = MakeButton(root, "Main");
    d->MainButtonText = Label(d->MainButton.Get()->GetSceneObject().GetRef().Get(), "Caption");
    d->AdsButtonNormal = MakeButton(root, "AdsNormal");
    d->AdsButtonTextNormal = Label(root, "AdsNormalText");
    d->AdsButtonAdditional = MakeButton(root, "AdsMore");
    d->AdsButtonTextAdditional = Label(root, "AdsMoreText");
    d->DebugClaimButton = MakeButton(root, "Debug");
    d->CloseButton = MakeButton(root, "Close");
    d->WarningBG = Add<Engine::Image>(root, "WarningBG")->GetRefAs<Engine::Image>();
    d->WarningText = Label(root, "Warning");
    d->IconSpace = world->CreateUIObject("IconSpace", root)->GetRef();
    // The number of rows and slots built here is the dialog's capacity, and the expected values in
    // the tables depend on it: two progress rows, four prices, three rewards.
    for (int i = 0; i < 2; ++i) {
      auto* row = world->CreateUIObject("Progress" + std::to_string(i), root);
      progress.push_back(row->AddComponent<ProgressRowDouble>());
      d->ProgressItems.push_back(row->GetRef());
    }
    auto* prices = world->CreateUIObject("Prices", root);
    d->PriceGroup = prices->GetRef();
    for (int i = 0; i < 4; ++i) d->PriceIcons.push_back(Slot(prices, "Price" + std::to_string(i)));
    auto* shopChest = world->CreateUIObject("ShopChest", root);
    shopChest->AddComponent<Engine::Image>();
    d->ShopChest = shopChest->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                       ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    d->ShopDescriptionText = Label(root, "ShopDescription");
    auto* rewards = world->CreateUIObject("Rewards", root);
    d->RewardGroup = rewards->GetRef();
    for (int i = 0; i < 3; ++i) d->RewardIcons.push_back(Slot(rewards, "Reward" + std::to_string(i)));
    // One step lets the new component start before a test calls it.
    world->Step(0.02);
  }
  void TearDown() override {
    Model::AdsConfig::SetDefault(nullptr);
    QuestDialogsFixture::TearDown();
  }

  // Registers a quest record under the key, with the given number of conditions that each need 5.
  // Tests go on filling the returned record after it was added, so the data must hold this same
  // object, and the changes must be made before the opening.
  std::shared_ptr<QuestInfo> Info(const std::string& key, int items = 0) {
    auto info = std::make_shared<QuestInfo>();
    for (int i = 0; i < items; ++i) {
      auto item = std::make_shared<QuestModel::QuestConditionItem>();
      item->ValueMax = 5;
      info->Items.push_back(item);
    }
    data.Add(key, info);
    return info;
  }
  // A quest of one condition item, done or not.
  static std::shared_ptr<PlayerQuest> Quest(const std::string& key, bool completed = false) {
    auto q = std::make_shared<PlayerQuest>();
    q->Quest = key;
    auto entry = std::make_shared<QuestModel::PlayerQuestProgress>();
    // A finished entry carries 5, the ValueMax that Info gives its conditions. The Completed flag
    // is set apart from the number, and there is one entry however many conditions the record has.
    entry->Progress = completed ? 5 : 0;
    entry->Completed = completed;
    q->Progress.push_back(entry);
    return q;
  }
  std::shared_ptr<ClientModel::QuestDetailDialogVo> Open(const std::shared_ptr<PlayerQuest>& quest, bool offer = false) {
    auto vo = std::make_shared<ClientModel::QuestDetailDialogVo>();
    vo->Quest = quest;
    vo->OfferMode = offer;
    // The lambda keeps only the pointer to the text, which is sound because it is called with
    // string literals alone.
    const auto note = [this](const char* what) {
      return ClientModel::ViewCallback([this, what] { recorder->Log.push_back(what); });
    };
    vo->NavigateCallBack = note("navigate callback");
    vo->ClaimCallBack = note("claim callback");
    vo->ClaimAdditionalCallBack = note("claim more callback");
    vo->BuyCallBack = note("buy callback");
    // The record goes through the global mapper and not straight to Handle, so the route from
    // record to window is tested as well.
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
    return vo;
  }
  // What each price or reward slot shows: the card's key and count with
  // "!" for a red count; "-" for a hidden slot.
  static std::vector<std::string> SlotsOf(const std::vector<Engine::Ref<ChestCardComponent>>& slots) {
    std::vector<std::string> out;
    for (const auto& ref : slots) {
      auto* s = ref.Get();
      // An inactive slot and an active slot with an empty holder both read as "-". The child count
      // is tested here because the first child is taken below without another check.
      if (!s->GetSceneObject().ActiveSelf() || s->CardHolder.Get()->ChildCount() == 0) {
        out.push_back("-");
        continue;
      }
      std::string name = s->CardHolder.Get()->GetChild(0)->Name();
      // Card objects named like "Card Gold" lose the five characters of the prefix and read
      // "Gold"; other names stay whole.
      if (name.rfind("Card ", 0) == 0) name = name.substr(5);
      // Red is recognised by a green channel of exactly zero, so a shortfall colour with any green
      // in it would no longer be marked "!".
      const bool red = s->CardNumText.Get()->GetColor().g == 0.0f;
      out.push_back(name + " " + s->CardNumText.Get()->GetText() + (red ? "!" : ""));
    }
    return out;
  }
  // Reads the object's own active flag, not whether its parents are active. A widget can therefore
  // count as shown while the window around it is closed.
  bool Shown(const Engine::Component* c) const { return c->GetSceneObject().ActiveSelf(); }
  std::string Caption() const { return d->MainButtonText.Get()->GetText(); }
  bool IsOpen() const { return root->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  std::shared_ptr<Model::AdsConfig> adsConfig;
  Engine::SceneObject* root = nullptr;
  QuestDetailDialog* d = nullptr;
  std::vector<ProgressRowDouble*> progress;
};

// Price i takes slot i, and item i takes the slot at the number of prices plus i. With two prices
// the items start at slot 2, so Shell and Pearl fill slots 2 and 3 and Coral has no place. With
// five prices the first item would need slot 5, past the four that exist.
TEST_F(QuestDetailTest, PricesFillTheSlotsInOrderThenTheItemCostsWithTheirOwnIndex) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Model::CurrencyValue>> prices;
    std::vector<std::shared_ptr<Model::PlayerInventoryItem>> items;
    std::set<std::string> refused;
    std::vector<std::string> slots;
  };
  // Two shells are owned and no pearls, so "Shell 1" stays plain while "Pearl 3" is marked red.
  // The cache is given the changed game data again before the dialog reads it.
  game->InventoryItems = {Item("Shell", 2)};
  VavoviClientGlobal::DataCache()->SetData(game);
  const Case cases[] = {
      {"TwoPricesThreeItemsTheThirdItemLeftOut",
       {Price(QdCurrency::Gold, 50), Price(QdCurrency::Ring, 20)},
       {Item("Shell", 1), Item("Pearl", 3), Item("Coral", 1)},
       {},
       {"Gold 50", "Ring 20!", "Shell 1", "Pearl 3!"}},
      {"FivePricesLeaveNoRoomForItems",
       {Price(QdCurrency::Gold, 1), Price(QdCurrency::Ring, 1), Price(QdCurrency::Gold, 2), Price(QdCurrency::Ring, 2), Price(QdCurrency::Gold, 3)},
       {Item("Shell", 1)},
       {},
       {"Gold 1", "Ring 1", "Gold 2", "Ring 2"}},
      {"APriceWithoutACardKeepsItsSlotHidden",
       {Price(QdCurrency::Gold, 50), Price(QdCurrency::Ring, 5)},
       {Item("Shell", 1)},
       {"Gold"},
       {"-", "Ring 5", "Shell 1", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The factory makes no card for a refused name. With Gold refused, slot 0 stays hidden and
    // Ring keeps slot 1: prices do not close up, unlike rewards.
    factory->Refused = c.refused;
    auto shop = std::make_shared<QuestModel::SiteShopItem>();
    shop->Prices = c.prices;
    shop->InventoryItemCosts = c.items;
    // The quest names no quest record; the shop item alone is enough to fill the dialog.
    auto quest = std::make_shared<PlayerQuest>();
    quest->ShopItem = shop;
    Open(quest);
    EXPECT_EQ(SlotsOf(d->PriceIcons), c.slots);
    EXPECT_TRUE(d->PriceGroup.Get()->ActiveSelf());
    EXPECT_FALSE(d->IconSpace.Get()->ActiveSelf());
    EXPECT_EQ(Caption(), "Buy");
  }
}

// The click tests the full cost list, not just the costs that found a slot. Gold, Ring, Shell and
// Pearl are all covered here, so the only possible shortfall is Coral, which is not drawn.
TEST_F(QuestDetailTest, TheThirdItemIsStillTestedOnTheClick) {
  game->InventoryItems = {Item("Shell", 5), Item("Pearl", 5)};
  VavoviClientGlobal::DataCache()->SetData(game);
  Text("Coral", "Red coral");
  data.Add("Coral", std::make_shared<Model::InventoryItemInfo>());
  auto shop = std::make_shared<QuestModel::SiteShopItem>();
  shop->Prices = {Price(QdCurrency::Gold, 50), Price(QdCurrency::Ring, 5)};
  shop->InventoryItemCosts = {Item("Shell", 1), Item("Pearl", 3), Item("Coral", 2)};
  auto quest = std::make_shared<PlayerQuest>();
  quest->ShopItem = shop;
  Open(quest);
  ASSERT_EQ(SlotsOf(d->PriceIcons)[3], "Pearl 3");
  d->HandleButtonClick(false);
  // Exactly one entry means that the shortfall message came and the purchase question did not.
  ASSERT_EQ(recorder->Log.size(), 1u);
  EXPECT_EQ(recorder->Log[0].substr(0, 8), "ok Need ");
  EXPECT_NE(recorder->Log[0].find(": 0/2"), std::string::npos) << recorder->Log[0];
  EXPECT_TRUE(IsOpen());
}

// Called directly, without an opening. The player owns 100 gold, so a price of exactly 100 passes
// and 150 fails. In the last case Ring is affordable and comes first, so the test has to go on
// past it to reach the gold shortfall.
TEST_F(QuestDetailTest, TheAffordabilityTestFailsAtTheFirstShortfallWithItsMessage) {
  struct Case {
    const char* name;
    bool priced;
    std::vector<std::shared_ptr<Model::CurrencyValue>> prices;
    bool passes;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"NoPriceListFailsSilently", false, {}, false, {}},
      {"Affordable", true, {Price(QdCurrency::Gold, 100)}, true, {}},
      {"ShortOfGold", true, {Price(QdCurrency::Ring, 1), Price(QdCurrency::Gold, 150)}, false, {"ok Need Gold: 100/150"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->Log.clear();
    EXPECT_EQ(d->TestCurrency(c.priced ? &c.prices : nullptr, nullptr), c.passes);
    EXPECT_EQ(recorder->Log, c.log);
  }
}

// Rewards close up: an amount of zero or a currency without a card uses no slot, and the extras
// start at the next free one. With Gold refused, Ring moves to slot 0 and the extra to slot 1. A
// strategy without a value differs from a zero amount: it still takes a slot and shows 0.
TEST_F(QuestDetailTest, RewardsTakeSlotsOnlyForCardsAndExtrasFollowWithTheirValue) {
  auto strategy = std::make_shared<QuestModel::RewardStrategyInfo>();
  auto lib = std::make_shared<Model::RewardStrategy_AvgCardLib>();
  // Two types of three cards each give the value 6 that the extra shows beside its Diamond icon.
  lib->TypeCount = 2;
  lib->CardCount = 3;
  strategy->Strategy = lib;
  auto icon = std::make_shared<QuestModel::QuestIcon_Currency>();
  icon->Currency = QdCurrency::Diamond;
  strategy->Icon = icon;
  data.Add("Strategy6", strategy);
  auto valueless = std::make_shared<QuestModel::RewardStrategyInfo>();
  valueless->Icon = icon;
  data.Add("NoValue", valueless);
  struct Case {
    const char* name;
    std::int32_t gold, ring, diamond;
    std::vector<NullableString> extras;
    std::set<std::string> refused;
    std::vector<std::string> slots;
    bool title;
  };
  const Case cases[] = {
      {"RewardThenExtras", 10, 0, 0, {std::string("Strategy6")}, {}, {"Gold 10", "Diamond 6", "-"}, true},
      {"AnEntryWithoutACardLeavesNoGap", 10, 5, 0, {std::string("Strategy6")}, {"Gold"}, {"Ring 5", "Diamond 6", "-"}, true},
      {"AFullRewardLeavesNoRoomForExtras", 10, 5, 7, {std::string("Strategy6")}, {}, {"Gold 10", "Ring 5", "Diamond 7"}, true},
      {"AStrategyWithoutAValueShowsZero", 0, 0, 0, {std::string("NoValue")}, {}, {"Diamond 0", "-", "-"}, true},
      // A key that names no strategy record is left out (it used to crash
      // the row).
      {"AnUnknownStrategyKeyIsSkipped", 10, 0, 0, {std::string("Nowhere"), std::string("Strategy6")}, {},
       {"Gold 10", "Diamond 6", "-"}, true},
      {"NothingFilledHidesTheTitle", 10, 0, 0, {}, {"Gold"}, {"-", "-", "-"}, false},
  };
  std::vector<std::string> warnings;
  // The listener writes into a local vector by reference, so it has to be removed before the test
  // returns.
  const auto logId = Engine::AddLogListener([&](const Engine::LogMessage& m) {
    if (m.Type == Engine::LogType::Warning) warnings.push_back(std::string(m.Text));
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    warnings.clear();
    factory->Refused = c.refused;
    auto info = Info(c.name);
    info->Reward = std::make_shared<Model::RewardInfo>();
    info->Reward->Gold = c.gold;
    info->Reward->Ring = c.ring;
    info->Reward->Diamond = c.diamond;
    info->RewardEx = c.extras;
    Open(Quest(c.name));
    EXPECT_EQ(SlotsOf(d->RewardIcons), c.slots);
    EXPECT_EQ(Shown(d->RewardTitleText.Get()), c.title);
    // Only the case with the unknown key has two extras, so the list size tells where the one
    // warning is expected.
    EXPECT_EQ(warnings.size(), c.extras.size() == 2 ? 1u : 0u);
  }
  Engine::RemoveLogListener(logId);
}

// An offer is decided before completion: its row is also completed and has a bonus, yet the
// caption is Buy and not Claim. The ad bonus needs a rate above 1, so 1.0 gives the plain claim
// and 1.5 gives the ad button. A null caption marks rows where the main button is hidden and its
// text is not checked.
TEST_F(QuestDetailTest, TheActionFollowsTheQuestsStateFirstMatch) {
  struct Case {
    const char* name;
    bool completed;
    float ads;
    const char* side;
    const char* location;
    bool challenge, offer;
    bool main, adsPair;
    const char* caption;
  };
  const Case cases[] = {
      {"CompletedPlainClaim", true, 0, nullptr, nullptr, false, false, true, false, "Claim"},
      {"CompletedAtExactlyOneIsPlain", true, 1.0f, nullptr, nullptr, false, false, true, false, "Claim"},
      {"CompletedWithABonusOffersTheAdPair", true, 1.5f, nullptr, nullptr, false, false, false, true, nullptr},
      {"SideLevelWithoutLocationEnters", false, 0, "Side1", nullptr, false, false, true, false, "Enter"},
      {"SideLevelWithLocationGoes", false, 0, "Side1", "Spot", false, false, true, false, "Go"},
      {"ChallengeGoes", false, 0, nullptr, nullptr, true, false, true, false, "Go"},
      {"NothingToDo", false, 0, nullptr, nullptr, false, false, false, false, nullptr},
      {"AnOfferBuysWhateverElse", true, 1.5f, nullptr, nullptr, false, true, true, true, "Buy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = Info(c.name, 1);
    info->AdsAdditionalReward = c.ads;
    if (c.side) info->BindingSideLevel = std::string(c.side);
    if (c.location) info->BindingLocation = std::string(c.location);
    info->GuideToChallenge = c.challenge;
    // Prices are set in all rows, so it is the offer flag and not the presence of prices that
    // swaps the icon for the price group.
    info->Prices = {Price(QdCurrency::Gold, 10)};
    Open(Quest(c.name, c.completed), c.offer);
    EXPECT_EQ(Shown(d->MainButton.Get()), c.main);
    EXPECT_EQ(Shown(d->AdsButtonAdditional.Get()), c.adsPair);
    if (c.caption) {
      EXPECT_EQ(Caption(), c.caption);
    }
    EXPECT_EQ(d->PriceGroup.Get()->ActiveSelf(), c.offer);
    EXPECT_EQ(d->IconSpace.Get()->ActiveSelf(), !c.offer);
  }
}

TEST_F(QuestDetailTest, TheNoBonusButtonWaitsForTheDelayOnlyWhenDelaysAreOn) {
  struct Case {
    bool delayEnabled;
    bool shownAtOnce;
  };
  for (const auto& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.delayEnabled);
    adsConfig->ButtonDelayEnabled = c.delayEnabled;
    auto info = Info(c.delayEnabled ? "Delayed" : "AtOnce", 1);
    info->AdsAdditionalReward = 2.0f;
    info->AdsButtonDelaySec = 2;
    // The list is emptied before each opening, so the comparison below proves that one opening
    // asks for exactly one advert.
    ads->Loads.clear();
    Open(Quest(c.delayEnabled ? "Delayed" : "AtOnce", true));
    EXPECT_EQ(d->AdsButtonTextAdditional.Get()->GetText(), "x2");
    EXPECT_EQ(Shown(d->AdsButtonNormal.Get()), c.shownAtOnce);
    EXPECT_EQ(ads->Loads, (std::vector<std::string>{"ViewAdQuestAddition"}));
    // Ten steps of 0.25 make 2.5 seconds, just past the 2 second delay.
    for (int i = 0; i < 10; ++i) world->Step(0.25);
    EXPECT_TRUE(Shown(d->AdsButtonNormal.Get()));
  }
}

TEST_F(QuestDetailTest, ProgressRowsShowEachConditionWithItsEntry) {
  auto info = Info("Q", 3);
  // The null condition leaves row 0 hidden, and condition 1 keeps row 1 instead of moving up. The
  // third condition has no row. The quest has a single progress entry, yet row 1 must still
  // receive one.
  info->Items[0] = nullptr;
  Open(Quest("Q"));
  EXPECT_FALSE(progress[0]->GetSceneObject().ActiveSelf()) << "a null condition is skipped";
  EXPECT_TRUE(progress[1]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(progress[1]->Condition, info->Items[1]);
  ASSERT_TRUE(progress[1]->Progress);
}

// The record is given up exactly when the dialog closes. Starting a side level without a location
// is the one case that keeps both the record and the window.
TEST_F(QuestDetailTest, ClicksRunTheActionOfTheState) {
  Text("Vavovi.Model.CurrencyTypes.Gold", "Gold");
  struct Case {
    const char* name;
    bool completed, additional;
    const char* side;
    const char* location;
    bool challenge;
    std::vector<std::string> log;
    bool open;
  };
  const Case cases[] = {
      {"ClaimPlain", true, false, nullptr, nullptr, false, {"claim callback"}, false},
      {"ClaimWithTheBonus", true, true, nullptr, nullptr, false, {"claim more callback"}, false},
      {"SideLevelStartsAndStaysOpen", false, false, "Side1", nullptr, false, {"side level SideLevelStartsAndStaysOpen"}, true},
      {"SideLevelWithLocationNavigates", false, false, "Side1", "Spot", false, {"navigate callback"}, false},
      {"ChallengeGoesHome", false, false, nullptr, nullptr, true, {"home", "highlight " + std::to_string(static_cast<int>(Model::GameSystemEnum::ChallengeMode))}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = Info(c.name, 1);
    if (c.side) info->BindingSideLevel = std::string(c.side);
    if (c.location) info->BindingLocation = std::string(c.location);
    info->GuideToChallenge = c.challenge;
    Open(Quest(c.name, c.completed));
    recorder->Log.clear();
    d->HandleButtonClick(c.additional);
    // The half second gives the window time to finish closing before IsOpen is read.
    world->Step(0.5);
    EXPECT_EQ(recorder->Log, c.log);
    EXPECT_EQ(IsOpen(), c.open);
    EXPECT_EQ(d->Vo() != nullptr, c.open);
    recorder->Log.clear();
    // Repeats the click to show that an action cannot run twice: once the record is taken, a claim
    // or a navigation has nothing left to call.
    d->HandleButtonClick(c.additional);
    if (!c.open) {
      EXPECT_TRUE(recorder->Log.empty()) << "a second click finds no record";
    }
  }
}

TEST_F(QuestDetailTest, BuyingAsksFirstAndRunsTheBuyCallbackOnYes) {
  struct Case {
    const char* name;
    bool shopItem;
    const char* question;
  };
  for (const auto& c : {Case{"ShopItem", true, "yesno Buy the item?"}, Case{"Offer", false, "yesno Buy the quest?"}}) {
    SCOPED_TRACE(c.name);
    recorder->Log.clear();
    auto info = Info(c.name);
    // A price of 10 is within the 100 gold owned, so the affordability test passes and the
    // question is reached.
    info->Prices = {Price(QdCurrency::Gold, 10)};
    auto quest = Quest(c.name);
    if (c.shopItem) {
      quest->ShopItem = std::make_shared<QuestModel::SiteShopItem>();
      quest->ShopItem->Prices = {Price(QdCurrency::Gold, 10)};
    }
    Open(quest, !c.shopItem);
    d->HandleButtonClick(false);
    // The log holds the question alone at this point; the buy callback must wait for the answer.
    ASSERT_EQ(recorder->Log, (std::vector<std::string>{c.question}));
    recorder->YesNo->OnYes();
    world->Step(0.5);
    EXPECT_EQ(recorder->Log.back(), "buy callback");
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(QuestDetailTest, AShopItemAtItsLimitWarnsAndDisablesTheButton) {
  struct Case {
    std::int32_t limit, times;
    bool limited;
  };
  // A limit of 0 means no limit, so 10 purchases pass. With a limit of 3, two purchases leave the
  // button usable and the third reaches the limit.
  for (const auto& c : {Case{0, 10, false}, Case{3, 2, false}, Case{3, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.limit) + "/" + std::to_string(c.times));
    auto shop = std::make_shared<QuestModel::SiteShopItem>();
    shop->BuyTimesLimit = c.limit;
    shop->BuyTimes = c.times;
    shop->Quality = Model::ChestQuality::Quality3;
    auto quest = std::make_shared<PlayerQuest>();
    quest->ShopItem = shop;
    Open(quest);
    EXPECT_EQ(Shown(d->WarningText.Get()), c.limited);
    EXPECT_EQ(Shown(d->WarningBG.Get()), c.limited);
    EXPECT_EQ(d->MainButton.Get()->IsInteractable(), !c.limited);
    if (c.limited) {
      EXPECT_EQ(d->WarningText.Get()->GetText(), "TimesLimitExceeded");
    }
    EXPECT_EQ(d->ShopChest.Get()->currentSprite, static_cast<int>(Model::ChestQuality::Quality3));
  }
}

TEST_F(QuestDetailTest, ATimeLimitedQuestShowsItsRestUntilItsEndAndTheTickFollows) {
  auto info = Info("Q");
  info->TimeLimitDays = 1;
  auto quest = Quest("Q");
  // 3909 seconds are 1 hour, 5 minutes and 9 seconds. Only the prefix is compared, so the format
  // of the rest is left open.
  quest->EndTime = kNow + Vessa::TimeSpan::FromSeconds(3909);
  Open(quest);
  EXPECT_TRUE(Shown(d->TimeRestText.Get()));
  EXPECT_EQ(d->TimeRestText.Get()->GetText().substr(0, 5), "Left ");
  // The window is closed directly and not through PressClose, which would clear the record and
  // leave the tick no quest to look at.
  d->GetComponent<PopUpWindowComponent>()->Close(false);
  // The dialog shares this quest object, so moving the end into the past is seen at the next tick
  // without a new opening.
  quest->EndTime = kNow - Vessa::TimeSpan::FromSeconds(1);
  Zozad::Get().SecondAction.Invoke();
  EXPECT_FALSE(Shown(d->TimeRestText.Get())) << "the tick runs while the window is hidden";
}

// The round with the authority comes last, so its record is still held for the press after the
// loop. That quest is not completed, which shows that the debug claim does not depend on progress.
TEST_F(QuestDetailTest, TheDebugClaimShowsWithTheAuthorityAndClaimsAnyQuest) {
  for (const bool authority : {false, true}) {
    SCOPED_TRACE(authority);
    game->Authority.clear();
    if (authority) game->Authority.push_back(Model::DevAuthority::ModifyCurrency);
    VavoviClientGlobal::DataCache()->SetData(game);
    Info("Q");
    Open(Quest("Q"));
    EXPECT_EQ(Shown(d->DebugClaimButton.Get()), authority);
  }
  recorder->Log.clear();
  d->PressDebugClaim();
  EXPECT_EQ(recorder->Log, (std::vector<std::string>{"claim callback"}));
  EXPECT_FALSE(d->Vo());
}

TEST_F(QuestDetailTest, CloseKeepsTheInfoAndARecordWithoutAQuestKeepsTheContentLessTheIcon) {
  auto info = Info("Q");
  auto icon = std::make_shared<QuestModel::QuestIcon_Currency>();
  icon->Currency = QdCurrency::Gold;
  info->Icon = icon;
  Open(Quest("Q"));
  ASSERT_TRUE(d->IconCard());
  d->PressClose();
  EXPECT_FALSE(d->Vo());
  EXPECT_TRUE(d->Info()) << "the close clears the record only";
  // A record without a quest is valid and clears the info and the icon card, whereas a null record
  // throws.
  Open(nullptr);
  EXPECT_FALSE(d->IconCard());
  EXPECT_FALSE(d->Info());
  EXPECT_THROW(d->Handle(nullptr), Vessa::ArgumentNullException);
}

}  // namespace
}  // namespace Vavovi
