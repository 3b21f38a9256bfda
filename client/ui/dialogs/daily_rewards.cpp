/*
 * Two shop panels turn the player's counters and the shop configuration into reward rows, and turn
 * a press on a row into a claim sent to the server. OnStart subscribes a panel to the login and to
 * its rows' claim events; UpdateDisplay then redraws the whole panel from the data cache, so it
 * can be called at any moment. A claim's answer hands its rewards to the global RezMapper and
 * redraws. The ad panel lays the answered index over the cached one until a push comes, while the
 * sign-in panel writes the answer straight into the cached player data.
 */
#include "client/ui/dialogs/daily_rewards.h"

#include <algorithm>
#include <exception>
#include <string>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/ads.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/season_messages.h"

namespace Vavovi {

namespace {

using Model::RewardClaimState;

constexpr auto kRewardsDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kRewardsChannel = 1;

// Calls `run` now when the bool property is true, and each time it is set
// to true.
template <class Property, class Run>
std::shared_ptr<Vessa::IDisposable> WhenLoggedIn(Property& property, Run run) {
  // A change to false is ignored, so what was drawn stays after a logout.
  auto listener = property.Tree()->template AddDataListener<bool>(property.Path(), [run](const bool& on) {
    if (on) run();
  });
  // A panel that starts after the login gets no change event for it, so the present value is
  // looked at here as well. The caller keeps the returned listener with its own.
  if (property.Value()) run();
  return listener;
}

// Finds the row view by asking each component for the interface with a dynamic_cast, and the first
// match wins. An index past the end, a dead object and an object without a row view give null, so
// callers can skip a gap in the list.
ICommonRewardRowView* RowOn(const std::vector<Engine::Ref<Engine::SceneObject>>& rows, std::size_t index) {
  if (index >= rows.size()) return nullptr;
  if (auto* o = rows[index].Get())
    for (auto* c : o->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<ICommonRewardRowView*>(c)) return view;
  return nullptr;
}

// Sends the claim event of each row to the panel's RewardItem_RequestClaimReward, which both
// panels declare with the same signature. The list is walked once, from OnStart, so a row added
// afterwards can be drawn but its claim is not heard. The lambda holds a handle because the event
// may be raised when the panel is gone.
template <class Panel>
void ListenRows(Panel& panel, const std::vector<Engine::Ref<Engine::SceneObject>>& rows) {
  const auto self = panel.template GetRefAs<Panel>();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (auto* row = RowOn(rows, i))
      panel.Listeners += row->ClaimRequested().AddListener(
          Vessa::Callback<void(const std::shared_ptr<Functions::RewardViewItem>&)>(
              [self](const std::shared_ptr<Functions::RewardViewItem>& item) {
                if (auto* me = self.Get()) me->RewardItem_RequestClaimReward(item);
              }));
}

// Builds a new item for each drawing. The row hands this item back with its claim, so the Index
// set here is the one the request carries.
std::shared_ptr<Functions::RewardViewItem> RewardRow(std::int32_t index, std::shared_ptr<Model::RewardItem> reward,
                                                     bool ads, RewardClaimState state) {
  auto row = std::make_shared<Functions::RewardViewItem>();
  row->Index = index;
  row->Reward = std::move(reward);
  row->Ads = ads;
  row->ClaimState = state;
  return row;
}

void ShowRewards(const std::shared_ptr<Model::RewardInfo>& rewards) {
  if (rewards) Vessa::Rez::RezMapper::Global()->Handle(rewards);
}

void ShowRewardsError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

}  // namespace

// ---- DailyAdsRewardComponent --------------------------------------------------

const Engine::FieldTable& DailyAdsRewardComponent::Fields() {
  using C = DailyAdsRewardComponent;
  using Engine::Field;
  // The row list is marked required; the description line is not, which is why its users test the
  // handle first.
  static const Engine::FieldTable table({
      Field("_rewardItems", &C::_rewardItems).Required(),
      Field("_descriptionText", &C::_descriptionText),
  });
  return table;
}

ICommonRewardRowView* DailyAdsRewardComponent::Row(std::size_t index) const { return RowOn(_rewardItems, index); }

void DailyAdsRewardComponent::OnStart() {
  RezBehaviour::OnStart();
  // Hidden until a redraw finds a check point that still needs ads, so the scene's placeholder
  // text does not show before the login.
  if (auto* text = _descriptionText.Get()) text->GetSceneObject().SetActive(false);
  const auto self = GetRefAs<DailyAdsRewardComponent>();
  Listeners += WhenLoggedIn(Zozad::Get().IsInGameServer, [self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  // Without a cache at this point the panel has no push listeners and redraws at login and after
  // its own claims.
  if (const auto& cache = VavoviClientGlobal::DataCache()) {
    // More ads watched says nothing about claims, so this event redraws and leaves _claimedIndex
    // in place.
    Listeners += cache->AdViewTimesUpdated.AddListener([self](const std::shared_ptr<Protocol::AdViewTimesNotify>&) {
      if (auto* me = self.Get()) me->UpdateDisplay();
    });
    Listeners += cache->DailyAdsUpdated.AddListener([self](const std::shared_ptr<Protocol::DailyAdsNotify>&) {
      auto* me = self.Get();
      if (!me) return;
      // The server's own index from now on.
      me->_claimedIndex.reset();
      // The reset has to come before the redraw. With a kept index of 2 and a pushed index of 0 on
      // a new day, the redraw would otherwise take max(0, 2) = 2 and show two rows as claimed.
      me->UpdateDisplay();
    });
  }
  ListenRows(*this, _rewardItems);
}

// Passes the gates in order (cache, switches, reward group), then draws the rows and last the
// description. A missing cache leaves the panel as it is; a closed gate hides it, and a later
// redraw that passes shows it again.
void DailyAdsRewardComponent::UpdateDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  const auto shop = Model::ShopConfig::Default();
  if (!OpSettings::AdsEnabled() || !shop || !shop->DailyAdsEnabeld) {
    GetSceneObject().SetActive(false);
    return;
  }
  const auto data = cache->Data();
  std::optional<Model::DailyAdsCounters> counters;
  if (data) {
    // The counters are copied so that the kept index can be laid over them without touching the
    // player's data, where the index is the server's to move.
    counters = Model::DailyAdsCounters{data->TotalDailyAdsCount, data->DailyAdsRewardIndex, data->DailyAdsRewardGroup};
    // The larger index wins: a cached 1 with a kept 2 draws as 2, and a cached index already
    // further on is not pulled back.
    if (_claimedIndex) counters->DailyAdsRewardIndex = std::max(counters->DailyAdsRewardIndex, *_claimedIndex);
  }
  const Model::DailyAdsCounters* c = counters ? &*counters : nullptr;
  // No group means nothing to offer. A group number of 0 with an empty group list, for example,
  // hides the panel.
  if (!shop->GetAdsRewardGroup(c)) {
    GetSceneObject().SetActive(false);
    return;
  }
  GetSceneObject().SetActive(true);
  // The two flags start at the neutral values for "or" and "and", and they count the state of a
  // check point even when its row object is missing.
  bool anyClaimable = false;
  bool allClaimed = true;
  for (std::int32_t i = 0; i < RowCount; ++i) {
    const RewardClaimState state = shop->GetDailyAdsRewardClaimState(c, i);
    anyClaimable = anyClaimable || state == RewardClaimState::CanClaim;
    allClaimed = allClaimed && state == RewardClaimState::Claimed;
    if (auto* row = Row(static_cast<std::size_t>(i))) row->Display(RewardRow(i, shop->GetDailyAdsReward(c, i), false, state));
  }
  auto* text = _descriptionText.Get();
  if (!text) return;
  // The line is for the case between: nothing to claim now, yet something left. With check points
  // 3, 6 and 10 and index 1, 7 ads make the second row claimable and hide the line, while 4 ads
  // show it.
  if (anyClaimable || allClaimed) {
    text->GetSceneObject().SetActive(false);
    return;
  }
  // The index counts from 0 and the text from 1. Index 1 with 4 ads watched and a check point of 6
  // gives a rest of 2 for reward 2.
  const std::int32_t k = c->DailyAdsRewardIndex;
  text->GetSceneObject().SetActive(true);
  const Vessa::FormatArg args[] = {shop->GetDailyAdsCountRest(c, k), k + 1};
  text->SetText(Client::ClientText::GetDesc_Shop_AdsReward()->GetTextFormat(args));
}

// Sends the row's index and waits for the answer; a press without a sender is dropped. A refusal
// shows the error and leaves _claimedIndex alone, so the row stays claimable.
void DailyAdsRewardComponent::RewardItem_RequestClaimReward(const std::shared_ptr<Functions::RewardViewItem>& row) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!row || !sender) return;
  auto request = std::make_shared<Protocol::ClaimDailyAdsReward>();
  request->Index = row->Index;
  const std::int32_t claimed = row->Index;
  const auto self = GetRefAs<DailyAdsRewardComponent>();
  try {
    sender->SendClaimDailyAdsReward(request, kRewardsDelivery, kRewardsChannel)
        ->OnResult([self, claimed](const std::shared_ptr<Protocol::ClaimDailyAdsRewardResult>& result) {
          // Shown before the panel's handle is tested, so rewards already granted appear even if
          // the panel has closed.
          if (result) ShowRewards(result->Rewards);
          auto* me = self.Get();
          if (!me) return;
          // The claimed row is passed in any case: claiming row 1 gives at least 2, even when the
          // answer is null or carries a lower index.
          const std::int32_t next = std::max(result ? result->NewIndex : 0, claimed + 1);
          // The first answer sets the index and later ones can only raise it, so answers for 3 and
          // then 2 leave it at 3.
          me->_claimedIndex = std::max(me->_claimedIndex.value_or(next), next);
          me->UpdateDisplay();
        })
        .OnError([](const std::shared_ptr<Vessa::ErrorResult>& error) { ShowRewardsError(error); });
  } catch (const std::exception& e) {
    // This catches what is thrown while sending; a refusal by the server arrives through OnError
    // instead.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimDailyAdsReward : ") + e.what()));
  }
}

// ---- DailySignComponent -------------------------------------------------------

const Engine::FieldTable& DailySignComponent::Fields() {
  using C = DailySignComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("_rewardItems", &C::_rewardItems).Required(),
  });
  return table;
}

ICommonRewardRowView* DailySignComponent::Row(std::size_t index) const { return RowOn(_rewardItems, index); }

// Unlike the ad panel, this one listens to no cache event: it redraws at login and after its own
// claims.
void DailySignComponent::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<DailySignComponent>();
  Listeners += WhenLoggedIn(Zozad::Get().IsInGameServer, [self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  ListenRows(*this, _rewardItems);
}

void DailySignComponent::UpdateDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  const auto shop = Model::ShopConfig::Default();
  if (!OpSettings::AdsEnabled() || !shop || !shop->DailySignEnabled) {
    GetSceneObject().SetActive(false);
    return;
  }
  const auto data = cache->Data();
  std::optional<Model::DailySignCounters> counters;
  if (data) counters = Model::DailySignCounters{data->DailySignRewardIndex, data->LastDailySignTime};
  const Model::DailySignCounters* c = counters ? &*counters : nullptr;
  // With seven rewards, index 6 still shows the panel and index 7 hides it.
  if (shop->GetDailySignFinished(c)) {
    GetSceneObject().SetActive(false);
    return;
  }
  // Made visible before the clock is looked at, so a panel without server time still appears.
  GetSceneObject().SetActive(true);
  // Without the server's clock no day can be told: the rows keep their look.
  if (!cache->ServerTime()) return;
  // Read once, so that the rows agree on the day even if midnight passes during the loop.
  const Vessa::DateTime now = cache->ServerTime()->RemoteNow();
  const bool ads = OpSettings::AdsEnabled();
  // Goes by the configured rewards. A reward without a row is skipped, and a row beyond the last
  // reward is not touched.
  for (std::size_t i = 0; i < shop->DailySignRewards.size(); ++i) {
    auto* row = Row(i);
    if (!row) continue;
    const auto index = static_cast<std::int32_t>(i);
    row->Display(RewardRow(index, shop->DailySignRewards[i], ads, shop->GetDailySignRewardState(c, now, index)));
  }
}

void DailySignComponent::RewardItem_RequestClaimReward(const std::shared_ptr<Functions::RewardViewItem>& row) {
  if (!row) return;
  const std::int32_t index = row->Index;
  // The setting is read again at the press: if ads were switched off since the last redraw, the
  // claim goes out at once without the ad.
  if (!OpSettings::AdsEnabled()) {
    HandleClaimReward(index, false);
    return;
  }
  const auto self = GetRefAs<DailySignComponent>();
  // The index is copied into the callback, as the ad ends much later. Any state but AdComplete
  // sends nothing and leaves the row claimable.
  Vessa::Ads::AdsManager::ShowRewardAd(AdId, nullptr, Vessa::Ads::ShowCallback([self, index](Vessa::AdState state) {
                                         auto* me = self.Get();
                                         if (me && state == Vessa::AdState::AdComplete) me->HandleClaimReward(index, true);
                                       }));
}

// Both paths end here; `ads` tells the server whether the rewarded ad was watched to its end.
void DailySignComponent::HandleClaimReward(std::int32_t index, bool ads) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::ClaimDailySignReward>();
  request->Index = index;
  request->Ads = ads;
  const auto self = GetRefAs<DailySignComponent>();
  try {
    sender->SendClaimDailySignReward(request, kRewardsDelivery, kRewardsChannel)
        ->OnResult([self](const std::shared_ptr<Protocol::ClaimDailySignRewardResult>& result) {
          // A null answer stores nothing, since there is no index or time to take from it.
          if (!result) return;
          ShowRewards(result->Rewards);
          // The claim is the server's: its index is stored even when the
          // panel has gone meanwhile.
          const auto& cache = VavoviClientGlobal::DataCache();
          if (const auto data = cache ? cache->Data() : nullptr) {
            // Both values are stored before the badge and the panel are updated, because the
            // redraw reads them from this data. The time closes the next row for today: without
            // it, index 3 with yesterday's time would show the fourth day as claimable.
            data->DailySignRewardIndex = result->NewIndex;
            data->LastDailySignTime = result->LastDailySignTime;
          }
          Zozad::Get().ShopPageTodoCount.Update();
          if (auto* me = self.Get()) me->UpdateDisplay();
        })
        .OnError([](const std::shared_ptr<Vessa::ErrorResult>& error) { ShowRewardsError(error); });
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimDailySignReward : ") + e.what()));
  }
}

}  // namespace Vavovi
