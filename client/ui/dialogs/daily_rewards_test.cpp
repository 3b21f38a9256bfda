/*
 * These tests run both reward panels in a small world, with doubles in place of the reward rows,
 * and check what the rows are shown and which requests are sent. SetUp builds the shop
 * configuration, the panels and their rows, then steps the world once so that the panels start.
 * The tests then change the configuration or the player's data in place, redraw, and compare the
 * row states; the claim tests tap a row, answer or refuse by hand, and look again. The login flag
 * and the default shop configuration are global, so TearDown resets them.
 */
#include "client/ui/dialogs/daily_rewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/daily_dialogs_fixture_test.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/gui_types.h"
#include "framework/reactive/rez_event_handle.h"
#include "model/config/shop_config.h"
#include "model/player/game_data.h"
#include "model/quests/reward_strategies.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi {
namespace {

using DailyDialogsTesting::DailyDialogsFixture;
using DailyClaimState = Model::RewardClaimState;

// The reward row seam: keeps what it is shown and raises the claim only
// for a claimable row, as the real row does.
class RewardRowDouble final : public Engine::ComponentBase<RewardRowDouble>, public ICommonRewardRowView {
public:
  std::string_view TypeName() const override { return "RewardRowDouble"; }
  // Counting the calls tells a row that was redrawn with equal content from one that was left
  // alone.
  void Display(const std::shared_ptr<Functions::RewardViewItem>& reward) override {
    Shown = reward;
    ++Displays;
  }
  void ClearDisplay() override { Shown = nullptr; }
  Vessa::Rez::IRezEvent<std::shared_ptr<Functions::RewardViewItem>>& ClaimRequested() override { return Claim; }
  // Hands back the very item it was shown, so the index in a request has made the full trip from
  // the panel to the row and back. A tap on a claimed or waiting row raises nothing.
  void Tap() {
    if (Shown && Shown->ClaimState == DailyClaimState::CanClaim) Claim.Invoke(Shown);
  }
  std::shared_ptr<Functions::RewardViewItem> Shown;
  int Displays = 0;
  Vessa::Rez::RezEventHandle<std::shared_ptr<Functions::RewardViewItem>> Claim;
};

// The tests tell rewards apart by their amount of gold.
std::shared_ptr<Model::RewardItem> DailyRewardsGold(std::int32_t gold) {
  auto r = std::make_shared<Model::RewardItemCurrency>();
  r->Currency = Model::CurrencyTypes::Gold;
  r->Value = gold;
  return r;
}

// Gives -1 for a missing item or another kind of reward; no reward here has that value, so the
// comparison fails instead of crashing.
std::int32_t DailyRewardsGoldOf(const std::shared_ptr<Functions::RewardViewItem>& row) {
  auto* currency = row ? dynamic_cast<const Model::RewardItemCurrency*>(row->Reward.get()) : nullptr;
  return currency ? currency->Value : -1;
}

// The shop's two panels with ads on: daily ads with check points 3, 6 and
// 10 in the initial group, and seven sign-in rewards.
class DailyRewardsTest : public DailyDialogsFixture {
protected:
  // The configuration, rows and text are set up before the first step, because OnStart reads the
  // row list once to attach its claim listeners.
  void SetUp() override {
    DailyDialogsFixture::SetUp();
    // The first place takes the ads still needed, the second the reward's number counted from 1.
    Text("Desc_Shop_AdsReward", "{0} more for reward {1}");
    SetAds(true);
    shop = std::make_shared<Model::ShopConfig>();
    shop->DailyAdsEnabeld = true;
    shop->DailyAdsRewardInit = Group(3, 6, 10);
    shop->DailySignEnabled = true;
    // Gives 10 to 70 gold, so the amount names the day.
    for (int i = 0; i < 7; ++i) shop->DailySignRewards.push_back(DailyRewardsGold(10 * (i + 1)));
    Model::ShopConfig::SetDefault(shop);
    // Selects the initial group, the one filled in above.
    game->DailyAdsRewardGroup = -1;
    auto* panel = world->CreateUIObject("DailyAds");
    adsPanel = panel->AddComponent<DailyAdsRewardComponent>();
    for (int i = 0; i < 3; ++i) adsRows.push_back(Row(panel, adsPanel->_rewardItems));
    adsPanel->_descriptionText = Add<Engine::Text>(panel, "Description")->GetRefAs<Engine::Text>();
    auto* sign = world->CreateUIObject("DailySign");
    signPanel = sign->AddComponent<DailySignComponent>();
    for (int i = 0; i < 7; ++i) signRows.push_back(Row(sign, signPanel->_rewardItems));
    // Counts how often the shop's badge is told a value; the listener is stored in `keep` so that
    // it outlives this method.
    keep.push_back(Zozad::Get().ShopPageTodoCount.Tree()->AddDataListener<std::int32_t>(
        Zozad::Get().ShopPageTodoCount.Path(), [this](const std::int32_t&) { ++badgeTold; }));
    // Starts the panels. The login flag is still false, so no row has been drawn after it.
    world->Step(0.02);
  }
  void TearDown() override {
    // Set back before the base fixture is torn down, so that the next test begins logged out.
    Zozad::Get().IsInGameServer.SetValue(false);
    Model::ShopConfig::SetDefault(nullptr);
    DailyDialogsFixture::TearDown();
  }
  // The check points vary by case, while the rewards stay 100, 200 and 300 gold.
  static std::shared_ptr<Model::DailyAdsRewardConfig> Group(std::int32_t a, std::int32_t b, std::int32_t c) {
    auto g = std::make_shared<Model::DailyAdsRewardConfig>();
    g->DailyAdsCheckPoint1 = a;
    g->DailyAdsCheckPoint2 = b;
    g->DailyAdsCheckPoint3 = c;
    g->DailyAdsReward1 = DailyRewardsGold(100);
    g->DailyAdsReward2 = DailyRewardsGold(200);
    g->DailyAdsReward3 = DailyRewardsGold(300);
    return g;
  }
  // Adds the row to the panel's own list as well as returning its double. The object's number is
  // the list's size before the addition, so names run from Row0.
  RewardRowDouble* Row(Engine::SceneObject* parent, std::vector<Engine::Ref<Engine::SceneObject>>& rows) {
    auto* o = world->CreateUIObject("Row" + std::to_string(rows.size()), parent);
    rows.push_back(o->GetRef());
    return o->AddComponent<RewardRowDouble>();
  }
  // A row that was shown nothing gives -1, which matches none of the expected states.
  static std::vector<DailyClaimState> States(const std::vector<RewardRowDouble*>& rows) {
    std::vector<DailyClaimState> out;
    for (auto* r : rows) out.push_back(r->Shown ? r->Shown->ClaimState : static_cast<DailyClaimState>(-1));
    return out;
  }
  // Folds visibility and text into one string, so a case can expect either with a single
  // comparison.
  std::string Description() const {
    const auto* text = adsPanel->_descriptionText.Get();
    return text->GetSceneObject().ActiveSelf() ? text->GetText() : "(hidden)";
  }
  // Writes the counters directly and redraws, without a push. An index kept from an earlier claim
  // would therefore stay in force.
  void WatchedAds(std::int32_t count, std::int32_t index) {
    game->TotalDailyAdsCount = count;
    game->DailyAdsRewardIndex = index;
    adsPanel->UpdateDisplay();
  }
  // The last sign-in `daysAgo` days before the server's now.
  void SignedIn(std::int32_t index, std::int32_t daysAgo) {
    // The time is counted back from the server's clock, the same one the panel asks, so the cases
    // do not depend on the date of the run.
    game->DailySignRewardIndex = index;
    game->LastDailySignTime =
        VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow() - Vessa::TimeSpan::FromDays(daysAgo);
    signPanel->UpdateDisplay();
  }

  // The same object is installed as the default configuration, so a change made here is seen at
  // the next redraw.
  std::shared_ptr<Model::ShopConfig> shop;
  // The panels and row doubles belong to the world; these pointers are of no use once their
  // objects are destroyed.
  DailyAdsRewardComponent* adsPanel = nullptr;
  DailySignComponent* signPanel = nullptr;
  std::vector<RewardRowDouble*> adsRows;
  std::vector<RewardRowDouble*> signRows;
  int badgeTold = 0;
};

TEST_F(DailyRewardsTest, TheAdRowsFollowTheCheckPointsAndTheDescriptionTheNextOne) {
  struct Case {
    const char* name;
    std::int32_t a, b, c;
    std::int32_t watched, index;
    std::vector<DailyClaimState> states;
    const char* description;
  };
  // Rows below the index are claimed, and the row at the index is claimable once its check point
  // is reached. With 7 ads and index 1, the check point of 6 is passed. With 4 ads it lacks 2, and
  // at index 2 the check point of 10 lacks 6.
  const Case cases[] = {
      {"7 ads, index 1", 3, 6, 10, 7, 1, {DailyClaimState::Claimed, DailyClaimState::CanClaim, DailyClaimState::CanNotClaim}, "(hidden)"},
      {"4 ads, index 1", 3, 6, 10, 4, 1, {DailyClaimState::Claimed, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim},
       "2 more for reward 2"},
      {"4 ads, index 2", 3, 6, 10, 4, 2, {DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::CanNotClaim}, "6 more for reward 3"},
      {"all three claimed", 3, 6, 10, 12, 3, {DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::Claimed}, "(hidden)"},
      {"a check point of 0 never claims", 0, 6, 10, 5, 0, {DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim},
       "0 more for reward 1"},
      {"a negative check point never claims", -1, 6, 10, 5, 0,
       {DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim}, "-1 more for reward 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shop->DailyAdsRewardInit = Group(c.a, c.b, c.c);
    WatchedAds(c.watched, c.index);
    EXPECT_TRUE(adsPanel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(States(adsRows), c.states);
    EXPECT_EQ(Description(), c.description);
    // The middle row's 200 gold shows that each state is paired with the reward of the same index.
    EXPECT_EQ(DailyRewardsGoldOf(adsRows[1]->Shown), 200);
    EXPECT_FALSE(adsRows[1]->Shown->Ads);
  }
}

TEST_F(DailyRewardsTest, TheAdPanelHidesWithoutAdsFeatureOrGroup) {
  struct Case {
    const char* name;
    bool ads, feature;
    std::int32_t group;
    bool shown;
  };
  // The first case is the one that shows; each of the others changes one condition from it. Group
  // 0 finds nothing because this configuration has an initial group but no listed ones.
  const Case cases[] = {
      {"shown", true, true, -1, true},
      {"ads off", false, true, -1, false},
      {"daily ads off", true, false, -1, false},
      {"a group past an empty list", true, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetAds(c.ads);
    shop->DailyAdsEnabeld = c.feature;
    game->DailyAdsRewardGroup = c.group;
    adsPanel->UpdateDisplay();
    EXPECT_EQ(adsPanel->GetSceneObject().ActiveSelf(), c.shown);
  }
}

TEST_F(DailyRewardsTest, TheAdPanelRedrawsAtLoginAndAtEachPush) {
  game->TotalDailyAdsCount = 7;
  game->DailyAdsRewardIndex = 1;
  // The counters were written without an event, so the rows have not been drawn yet.
  EXPECT_EQ(adsRows[0]->Displays, 0) << "nothing before the game server's login";
  // The property tells its listeners at once, so no step is needed before looking.
  Zozad::Get().IsInGameServer.SetValue(true);
  EXPECT_EQ(States(adsRows), (std::vector<DailyClaimState>{DailyClaimState::Claimed, DailyClaimState::CanClaim, DailyClaimState::CanNotClaim}));
  // The push moves the index to 2 in the initial group. With 7 ads the third row, at 10, still
  // waits.
  VavoviClientGlobal::DataCache()->UpdateDailyAdsReward(2, -1);
  EXPECT_EQ(States(adsRows), (std::vector<DailyClaimState>{DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::CanNotClaim}));
}

// Mended: the claimed row no longer shows claimable again until the push.
TEST_F(DailyRewardsTest, AClaimedAdRowStaysClaimedUntilThePushArrives) {
  Connect();
  // The second row, with check point 6, is the one to claim.
  WatchedAds(7, 1);
  adsRows[1]->Tap();
  Step();
  const auto sent = SentOf<Protocol::ClaimDailyAdsReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Index, 1);
  auto result = std::make_shared<Protocol::ClaimDailyAdsRewardResult>();
  result->Rewards = Gold(200);
  // The answer moves the panel's own index to 2, while the player's data stays at 1. The rows
  // below must follow the larger one.
  result->NewIndex = 2;
  Answer(result);
  ASSERT_EQ(rewards->Seen.size(), 1u);
  EXPECT_EQ(rewards->Seen[0]->Gold, 200);
  EXPECT_EQ(States(adsRows), (std::vector<DailyClaimState>{DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::CanNotClaim}));
  // The next check point is 10 and 7 ads are watched, which leaves 3.
  EXPECT_EQ(Description(), "3 more for reward 3");
  // The double raises a claim for a claimable row alone, so this tap sends nothing if the redraw
  // has marked the row claimed.
  adsRows[1]->Tap();
  Step();
  EXPECT_EQ(SentOf<Protocol::ClaimDailyAdsReward>().size(), 1u) << "no second claim";
  EXPECT_EQ(game->DailyAdsRewardIndex, 1) << "the index is the server's to move";
  VavoviClientGlobal::DataCache()->UpdateDailyAdsReward(0, -1);  // a new day
  // Had the old 2 been kept, it would outweigh the pushed 0 and the first row would still show as
  // claimed.
  EXPECT_FALSE(adsPanel->ClaimedIndex().has_value());
  EXPECT_EQ(States(adsRows)[0], DailyClaimState::CanClaim);
}

TEST_F(DailyRewardsTest, ARefusedAdClaimShowsTheErrorAndKeepsTheRows) {
  Connect();
  WatchedAds(7, 1);
  adsRows[1]->Tap();
  Step();
  // A refusal does not pass through the result handler, so no index is kept and the same row can
  // be pressed again.
  Refuse("ChannelNotIdle");
  EXPECT_EQ(errors->Seen.size(), 1u);
  EXPECT_TRUE(rewards->Seen.empty());
  EXPECT_EQ(States(adsRows)[1], DailyClaimState::CanClaim);
}

TEST_F(DailyRewardsTest, TheSignInRowsFollowTheIndexAndTheServersDate) {
  struct Case {
    const char* name;
    std::int32_t index, daysAgo;
    std::vector<DailyClaimState> states;
  };
  // In these cases the last four days are closed, so a case names just the first three.
  const auto row = [](DailyClaimState first, DailyClaimState second, DailyClaimState third) {
    return std::vector<DailyClaimState>{first, second, third, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim,
                              DailyClaimState::CanNotClaim};
  };
  // At index 2 the first two days are claimed. The third opens if the last sign-in was yesterday
  // and stays closed if it was today, which shows that the date decides as well as the index.
  const Case cases[] = {
      {"first day", 0, 400, row(DailyClaimState::CanClaim, DailyClaimState::CanNotClaim, DailyClaimState::CanNotClaim)},
      {"signed in yesterday", 2, 1, row(DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::CanClaim)},
      {"signed in today", 2, 0, row(DailyClaimState::Claimed, DailyClaimState::Claimed, DailyClaimState::CanNotClaim)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignedIn(c.index, c.daysAgo);
    EXPECT_TRUE(signPanel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(States(signRows), c.states);
    EXPECT_TRUE(signRows[2]->Shown->Ads) << "ads on";
    EXPECT_EQ(DailyRewardsGoldOf(signRows[6]->Shown), 70);
  }
}

TEST_F(DailyRewardsTest, TheSignInPanelHidesWhenFinishedOrSwitchedOff) {
  struct Case {
    const char* name;
    bool ads, feature;
    std::int32_t index;
    bool shown;
  };
  // Index 6 leaves the last of seven rewards open; index 7 equals their number, so nothing is left
  // to claim.
  const Case cases[] = {
      {"shown", true, true, 6, true},
      {"every reward claimed", true, true, 7, false},
      {"ads off", false, true, 0, false},
      {"sign-in off", true, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetAds(c.ads);
    shop->DailySignEnabled = c.feature;
    SignedIn(c.index, 1);
    EXPECT_EQ(signPanel->GetSceneObject().ActiveSelf(), c.shown);
  }
}

TEST_F(DailyRewardsTest, RewardsAndRowsOfDifferentCountsPairUpToTheShorter) {
  // This call raises the counter too, so the count is taken after it.
  signRows[6]->Display(nullptr);
  const int before = signRows[6]->Displays;
  // Six rewards for seven rows: the loop ends before the last row, whose counter must not move.
  shop->DailySignRewards.resize(6);
  SignedIn(0, 2);
  EXPECT_EQ(signRows[6]->Displays, before) << "a row without a reward keeps what it showed";
  // The opposite case, four rows for seven rewards. The doubles stay reachable through signRows,
  // so the fifth can be checked although the panel no longer lists it.
  signPanel->_rewardItems.resize(4);
  shop->DailySignRewards.push_back(DailyRewardsGold(5));
  const int fifth = signRows[4]->Displays;
  SignedIn(0, 2);
  EXPECT_EQ(signRows[4]->Displays, fifth) << "a reward without a row is not shown";
}

TEST_F(DailyRewardsTest, ASignInClaimPlaysTheAdFirstAndStoresTheNewIndex) {
  Connect();
  SignedIn(2, 1);
  struct Case {
    const char* name;
    Vessa::AdState answer;
    bool sends;
  };
  // The aborted ad comes first: it leaves the row claimable, so the second case can tap the same
  // row without a new setup.
  const Case cases[] = {{"an aborted ad sends nothing", Vessa::AdState::AddError, false},
                        {"a watched ad claims with the bonus", Vessa::AdState::AdComplete, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the previous case's ad, so that the count below is of this tap.
    ads->Shows.clear();
    signRows[2]->Tap();
    Step();
    ASSERT_EQ(ads->Shows.size(), 1u);
    EXPECT_EQ(ads->Shows[0].Id, "ViewAdSign");
    EXPECT_TRUE(SentOf<Protocol::ClaimDailySignReward>().empty()) << "not before the ad";
    // Ends the ad by hand; until then the claim must wait.
    ads->Shows[0].Callback(c.answer);
    Step();
    const auto sent = SentOf<Protocol::ClaimDailySignReward>();
    ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(sent[0]->Index, 2);
      EXPECT_TRUE(sent[0]->Ads);
    }
  }
  // Redraws and setup may have told the badge before, so the check is for a rise from here.
  const int told = badgeTold;
  auto result = std::make_shared<Protocol::ClaimDailySignRewardResult>();
  result->Rewards = Gold(30);
  result->NewIndex = 3;
  // The sign-in time is today's, which is why the fourth row stays closed even though the index
  // now points at it.
  result->LastDailySignTime = VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow();
  Answer(result);
  EXPECT_EQ(rewards->Seen.size(), 1u);
  EXPECT_EQ(game->DailySignRewardIndex, 3);
  EXPECT_EQ(game->LastDailySignTime, result->LastDailySignTime);
  EXPECT_GT(badgeTold, told) << "the shop's badge is told again";
  EXPECT_EQ(States(signRows)[2], DailyClaimState::Claimed);
  EXPECT_EQ(States(signRows)[3], DailyClaimState::CanNotClaim) << "the next day only";
}

TEST_F(DailyRewardsTest, WithoutAdsASignInClaimsAtOnce) {
  Connect();
  SetAds(false);
  // The panel is called directly with an item of the test's own, since what matters is the path
  // after the press. The index 4 must reach the request unchanged.
  auto row = std::make_shared<Functions::RewardViewItem>();
  row->Index = 4;
  signPanel->RewardItem_RequestClaimReward(row);
  Step();
  EXPECT_TRUE(ads->Shows.empty());
  const auto sent = SentOf<Protocol::ClaimDailySignReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Index, 4);
  EXPECT_FALSE(sent[0]->Ads);
}

TEST_F(DailyRewardsTest, AnswersAndAdsAfterThePanelsAreGoneReachNoPanel) {
  Connect();
  SignedIn(2, 1);
  WatchedAds(7, 1);
  // Leaves an ad running for the sign-in panel, and the next tap leaves a claim unanswered for the
  // ad panel, so both kinds of callback are pending when the panels go.
  signRows[2]->Tap();
  Step();
  ASSERT_EQ(ads->Shows.size(), 1u);
  adsRows[1]->Tap();
  Step();
  world->Destroy(&signPanel->GetSceneObject());
  world->Destroy(&adsPanel->GetSceneObject());
  Step();
  // The callback finds its handle empty, so a completed ad leads to no claim.
  ads->Shows[0].Callback(Vessa::AdState::AdComplete);
  Step();
  EXPECT_TRUE(SentOf<Protocol::ClaimDailySignReward>().empty());
  auto result = std::make_shared<Protocol::ClaimDailyAdsRewardResult>();
  result->Rewards = Gold(200);
  result->NewIndex = 2;
  // The answer shows its rewards before it looks for the panel, so one reward is seen and nothing
  // is redrawn.
  Answer(result);
  EXPECT_EQ(rewards->Seen.size(), 1u) << "the server's rewards are still shown";
}

}  // namespace
}  // namespace Vavovi
