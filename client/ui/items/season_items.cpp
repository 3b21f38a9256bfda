/*
 * Shows the season's reward ladder one page at a time, together with the chest that is opened with
 * collected items. The group works out which levels the page covers and hands each widget its
 * config entry and then its level number; the widget derives its claim states from the player's
 * season data. A widget's tap travels back to the group as a level number, and the group sends the
 * request or opens a dialog. Results, purchases and promotion notices end in the group's
 * UpdateDisplay, which reads the config and the data cache afresh. Missing config or player data
 * is treated as nothing to show or claim.
 */
#include "client/ui/items/season_items.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/reward_vo.h"
#include "client/texts/text_helper.h"
#include "client/ui/items/reward_items.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/season_config.h"
#include "model/core/chest_quality.h"
#include "model/core/reward_pool.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/season_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
using Model::RewardClaimState;
using Vavovi::Client::ClientText;

// Levels are claimed strictly in order, so one number describes a whole track. With claimed = 3,
// level 3 is Claimed, level 4 is CanClaim and level 5 has to wait. A level without a reward is
// CanNotClaim even when it lies below the claimed mark. The caller makes sure that the player has
// reached the level.
Model::RewardClaimState ReachedState(std::int32_t level, std::int32_t claimed, bool hasReward) {
  if (!hasReward) return RewardClaimState::CanNotClaim;
  if (level <= claimed) return RewardClaimState::Claimed;
  return level == claimed + 1 ? RewardClaimState::CanClaim : RewardClaimState::CanNotClaim;
}

// Null when the cache, its data or the season part is missing. UpdateLevel then falls back to an
// empty look.
std::shared_ptr<Model::PlayerSeasonData> SeasonProgress() {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  return data ? data->SeasonData : nullptr;
}

// Answers false while the config or the player's data is not there, so an unknown state counts as
// not bought.
bool SeasonPassBought() {
  const auto season = Model::SeasonConfig::Default();
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  return season && data && season->GetSeasonPassPurchased(&data->Promotions);
}

// The advert road of the extra rewards is open.
bool SeasonAdvertPath() {
  const auto ads = Model::AdsConfig::Default();
  return Vavovi::OpSettings::AdsEnabled() && ads && ads->SeasonRewardExEnabled;
}

// The card pack's pictures keep their own size, larger than a level's
// reward spaces: unscaled, the extra reward's picture spilled over the
// experience bar above it and took the taps meant for its tip.
void FitIntoSpace(Engine::Transform& picture, const Engine::Ref<Engine::SceneObject>& space) {
  const auto* own = dynamic_cast<const Engine::RectTransform*>(&picture);
  const auto* room = space.Get() ? dynamic_cast<const Engine::RectTransform*>(&space.Get()->GetTransform()) : nullptr;
  // Without a rectangle on both sides there is nothing to compare, and the picture keeps its
  // scale.
  if (!own || !room) return;
  const Engine::Rect r = own->GetRect();
  const Engine::Rect s = room->GetRect();
  // An empty rectangle would divide by zero or shrink the picture to nothing, so it is left
  // unscaled.
  if (r.width <= 0 || r.height <= 0 || s.width <= 0 || s.height <= 0) return;
  // One factor for both axes keeps the proportions, and the 1.0 keeps small pictures from being
  // enlarged. A 200 by 300 picture in a 100 by 100 space gets min(1, 0.5, 0.333) and ends up about
  // 67 by 100.
  const float scale = std::min({1.0f, s.width / r.width, s.height / r.height});
  picture.SetLocalScale({scale, scale, 1});
}

// Makes the picture for one reward, places it in its space and fills in the count. The early
// returns leave the count label untouched, so the caller has to hide it beforehand, as ResetIcons
// does.
Engine::Ref<Vavovi::CardImageComponent> SeasonRewardIcon(const std::shared_ptr<Model::RewardItem>& reward,
                                                          const Engine::Ref<Engine::SceneObject>& space,
                                                          const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& count) {
  if (!reward) return {};
  const auto vo = Vavovi::RewardVoHelper::CreateRewardVo(reward.get());
  if (!vo) return {};
  Engine::Ref<Vavovi::CardImageComponent> out;
  if (auto factory = Vessa::Rez::RezBehaviour::Get<Vavovi::ICardImageFactory>()) {
    bool isNew = false;
    if (auto* card = Vavovi::RewardVoHelper::CreateCard(factory.get(), vo.get(), isNew)) {
      if (auto* s = space.Get()) card->GetSceneObject().SetParent(s, false);
      card->GetTransform().SetLocalPosition({0, 0, 0});
      FitIntoSpace(card->GetTransform(), space);
      out = card->GetRefAs<Vavovi::CardImageComponent>();
    }
  }
  // The count does not depend on the picture: it appears even if no factory or card was available
  // and the returned reference is empty.
  TabSetShown(count, true);
  if (auto* c = count.Get()) c->UpdateText(std::to_string(vo->Count));
  return out;
}

// Passes a failed request's error to whatever handles ErrorResult in the mapper; a null error is
// dropped.
void SeasonError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

}  // namespace

// Works out a level's look from its arguments alone. Reached levels have a full bar and a state
// for each track, the free and extra tracks having their own claimed marks. Only the level right
// after the player's own shows partial progress; later ones keep the default look. The entry may
// be null, which means no rewards and no progress.
SeasonLevelLook SeasonLevelStates(std::int32_t level, const Model::PlayerSeasonData& sd,
                                  const Model::ExperienceRewardItem* entry) {
  SeasonLevelLook look;
  if (level <= sd.Level) {
    look.Bar = 1;
    look.Free = ReachedState(level, sd.ClaimedLevel, entry && entry->Reward);
    look.Extra = ReachedState(level, sd.ClaimedLevelEx, entry && entry->RewardEx);
  } else if (level == sd.Level + 1 && entry && entry->Experience >= 1) {
    look.Bar = static_cast<float>(sd.Experience) / static_cast<float>(entry->Experience);
    look.Tooltip = Vessa::Format("{0}/{1}", {sd.Experience, entry->Experience});
  }
  return look;
}

// Rounds the page count up and turns it into a last index. With 5 widgets, 12 levels give 16 / 5 -
// 1 = 2 and 10 levels give 14 / 5 - 1 = 1. No levels or no widgets give 0, so the result is never
// negative.
std::int32_t SeasonMaxPageIndex(std::int32_t count, std::int32_t pageSize) {
  if (pageSize <= 0 || count <= 0) return 0;
  return (count + pageSize - 1) / pageSize - 1;
}

// ---- level widget -------------------------------------------------------------

const Engine::FieldTable& Gui_Item_SeasonLevelRewardBehavior::Fields() {
  using C = Gui_Item_SeasonLevelRewardBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("IconSpace", &C::IconSpace),
      Field("IconSpaceEx", &C::IconSpaceEx),
      Field("IconCount", &C::IconCount),
      Field("IconCountEx", &C::IconCountEx),
      Field("ExpProgress", &C::ExpProgress),
      Field("ExpToolTip", &C::ExpToolTip),
      Field("LevelText", &C::LevelText),
      Field("BtnClaim", &C::BtnClaim),
      Field("BtnClaimEx", &C::BtnClaimEx),
      Field("ImgClaimed", &C::ImgClaimed),
      Field("ImgClaimedEx", &C::ImgClaimedEx),
      Field("IconEx", &C::IconEx),
  });
  return table;
}

// The level a row shows is the group's word, no scene key.
void Gui_Item_SeasonLevelRewardBehavior::CopyRunState(const Gui_Item_SeasonLevelRewardBehavior& o) { Level = o.Level; }

// Connects the two buttons and the two states. The callbacks hold a reference to the widget and
// look it up when they run, so one that fires after the widget is gone does nothing.
void Gui_Item_SeasonLevelRewardBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_Item_SeasonLevelRewardBehavior> self = GetRefAs<Gui_Item_SeasonLevelRewardBehavior>();
  if (auto* b = BtnClaim.Get())
    b->OnClick.Add([self] {
      auto* me = self.Get();
      // State and level are read at the moment of the tap, because the same widget shows other
      // levels as the pages turn.
      if (me && me->ClaimState() == RewardClaimState::CanClaim) me->requestClaimReward_.Invoke(me->Level);
    });
  if (auto* b = BtnClaimEx.Get())
    b->OnClick.Add([self] {
      auto* me = self.Get();
      if (me && me->ClaimStateEx() == RewardClaimState::CanClaim) me->requestClaimRewardEx_.Invoke(me->Level);
    });
  Listeners += claimState_->AddListener(Vessa::Callback<void(const RewardClaimState&)>([self](const RewardClaimState& s) {
    if (auto* me = self.Get()) me->ApplyFreeLook(s);
  }));
  Listeners += claimStateEx_->AddListener(Vessa::Callback<void(const RewardClaimState&)>([self](const RewardClaimState& s) {
    if (auto* me = self.Get()) me->ApplyExtraLook(s);
  }));
  // The base's start draws a record handed in before it: the looks follow
  // that draw, so its pictures carry the states set before the start.
  ViewBehaviourOf::UpdateDisplayOnStart();
  ApplyFreeLook(ClaimState());
  ApplyExtraLook(ClaimStateEx());
}

void Gui_Item_SeasonLevelRewardBehavior::ApplyFreeLook(RewardClaimState state) {
  ApplyClaimStateLook(state, icon_.Get(), BtnClaim.Get(), ImgClaimed.Get());
}

// Unlike the free track, this one also has a badge. It goes away once the reward is claimed; in
// the other states UpdateIconEx decides, so a level that cannot be claimed yet may show it too.
void Gui_Item_SeasonLevelRewardBehavior::ApplyExtraLook(RewardClaimState state) {
  if (!ApplyClaimStateLook(state, iconEx_.Get(), BtnClaimEx.Get(), ImgClaimedEx.Get())) return;
  if (state == RewardClaimState::Claimed) TabSetShown(IconEx, false);
  else UpdateIconEx();
}

// Destroys both pictures and empties the references, so a look applied afterwards skips them. The
// counts are hidden here because SeasonRewardIcon only ever turns them on.
void Gui_Item_SeasonLevelRewardBehavior::ResetIcons() {
  if (auto* i = icon_.Get()) i->GetWorld().Destroy(&i->GetSceneObject());
  if (auto* i = iconEx_.Get()) i->GetWorld().Destroy(&i->GetSceneObject());
  icon_ = {};
  iconEx_ = {};
  TabSetShown(IconCount, false);
  TabSetShown(IconCountEx, false);
}

void Gui_Item_SeasonLevelRewardBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& r = DisplayedData();
  // Comes before the null check, so that a null record, which the group hands to widgets past the
  // last level, still removes the old pictures.
  ResetIcons();
  if (!r) return;
  icon_ = SeasonRewardIcon(r->Reward, IconSpace, IconCount);
  iconEx_ = SeasonRewardIcon(r->RewardEx, IconSpaceEx, IconCountEx);
  // New pictures are drawn in the states the level already holds.
  ApplyFreeLook(ClaimState());
  ApplyExtraLook(ClaimStateEx());
}

void Gui_Item_SeasonLevelRewardBehavior::ClearDisplay() {
  ViewBehaviourOf::ClearDisplay();
  ResetIcons();
  if (auto* t = LevelText.Get()) t->SetText("");
}

// The badge tells how the extra reward can be unlocked, so it disappears when the pass is owned or
// when neither purchases nor adverts are available. Its picture is index 1 where purchases are
// enabled and index 0 where only the advert road is open.
void Gui_Item_SeasonLevelRewardBehavior::UpdateIconEx() {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!Model::SeasonConfig::Default() || !cache || !cache->Data()) {
    TabSetShown(IconEx, false);
    return;
  }
  const bool iap = Vavovi::OpSettings::InAppPurchaseEnabled();
  if (SeasonPassBought() || (!iap && !SeasonAdvertPath())) {
    TabSetShown(IconEx, false);
    return;
  }
  TabSetShown(IconEx, true);
  if (auto* icon = IconEx.Get()) icon->UpdateIndex(iap ? 1 : 0);
}

// Sets the level and derives the bar, the tip and both states from the current season data. The
// states go through the two reactive values, whose listeners repaint the buttons, marks and
// pictures.
void Gui_Item_SeasonLevelRewardBehavior::UpdateLevel(std::int32_t level) {
  TabSetShown(BtnClaim, false);
  TabSetShown(BtnClaimEx, false);
  // Turned off first and on again only with a new text, so a widget that moves to another level
  // does not keep the old level's tip.
  if (auto* tip = ExpToolTip.Get()) tip->SetEnabled(false);
  Level = level;
  if (auto* t = LevelText.Get()) t->SetText(Vessa::Format(ClientText::Lv(), {level}));
  const auto sd = SeasonProgress();
  const auto season = Model::SeasonConfig::Default();
  const Model::ExperienceRewardItem* entry = nullptr;
  // Levels count from 1 and the list from 0: level 1 reads entry 0. A level outside the list
  // leaves the entry null, which SeasonLevelStates accepts.
  if (season && level >= 1 && static_cast<std::size_t>(level) <= season->ExpRewards.size())
    entry = season->ExpRewards[static_cast<std::size_t>(level - 1)].get();
  const SeasonLevelLook look = sd ? SeasonLevelStates(level, *sd, entry) : SeasonLevelLook{};
  if (auto* bar = ExpProgress.Get()) bar->UpdateProgress(look.Bar, false);
  if (!look.Tooltip.empty())
    if (auto* tip = ExpToolTip.Get()) {
      tip->SetEnabled(true);
      tip->text = look.Tooltip;
    }
  claimState_->SetValue(look.Free);
  claimStateEx_->SetValue(look.Extra);
}

// ---- group --------------------------------------------------------------------

const Engine::FieldTable& Gui_Group_SeasonBehavior::Fields() {
  using C = Gui_Group_SeasonBehavior;
  using Engine::Field;
  // LevelRewardItems alone is marked as required. The other fields may stay empty, and the code
  // below checks each of them before use.
  static const Engine::FieldTable table({
      Field("LevelRewardItems", &C::LevelRewardItems).Required(),
      Field("BtnSeasonPass", &C::BtnSeasonPass),
      Field("BtnLevelPrevious", &C::BtnLevelPrevious),
      Field("BtnLevelNext", &C::BtnLevelNext),
      Field("ChestClaimButton", &C::ChestClaimButton),
      Field("ChestPreviewButton", &C::ChestPreviewButton),
      Field("InventoryItemSpace", &C::InventoryItemSpace),
      Field("InventoryItemNum", &C::InventoryItemNum),
      Field("ChestItemOkIcon", &C::ChestItemOkIcon),
  });
  return table;
}

// The page shown is the player's choice, no scene key.
void Gui_Group_SeasonBehavior::CopyRunState(const Gui_Group_SeasonBehavior& o) { PageIndex = o.PageIndex; }

// The page size is the number of widget slots in the scene, so adding a slot changes the paging
// without any change here.
std::int32_t Gui_Group_SeasonBehavior::GetMaxPageIndex() const {
  const auto season = Model::SeasonConfig::Default();
  return SeasonMaxPageIndex(season ? static_cast<std::int32_t>(season->ExpRewards.size()) : 0,
                            static_cast<std::int32_t>(LevelRewardItems.size()));
}

void Gui_Group_SeasonBehavior::UpdateDisplayOnStart() {
  // Read before the first UpdateDisplay, which can start the pulse. Later the icon's scale may be
  // anywhere in that pulse and would no longer tell the original size.
  if (auto* icon = ChestItemOkIcon.Get()) okIconScale_ = icon->GetTransform().LocalScale();
  const Engine::Ref<Gui_Group_SeasonBehavior> self = GetRefAs<Gui_Group_SeasonBehavior>();
  // The inner callback copies the reference and the method pointer, since it outlives this method
  // and the locals that bind itself refers to.
  auto bind = [&](const Engine::Ref<Engine::Button>& button, void (Gui_Group_SeasonBehavior::*tap)()) {
    if (auto* b = button.Get())
      b->OnClick.Add([self, tap] {
        if (auto* me = self.Get()) (me->*tap)();
      });
  };
  bind(BtnSeasonPass, &Gui_Group_SeasonBehavior::OnSeasonPassClick);
  bind(BtnLevelPrevious, &Gui_Group_SeasonBehavior::PreviousPage);
  bind(BtnLevelNext, &Gui_Group_SeasonBehavior::NextPage);
  bind(ChestClaimButton, &Gui_Group_SeasonBehavior::HandleChestClaim);
  bind(ChestPreviewButton, &Gui_Group_SeasonBehavior::OnChestPreviewClick);
  if (const auto cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners += cache->PromotionUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::PromotionNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::PromotionNotify>& notify) {
              // Only the season pass's promotion changes what the group shows.
              const auto season = Model::SeasonConfig::Default();
              auto* me = self.Get();
              // A notice without a promotion or product name is ignored, as is one for any other
              // product.
              if (me && season && notify && notify->Promotion && notify->Promotion->ProductName &&
                  notify->Promotion->ProductName == season->SeasonPassProduct)
                me->UpdateDisplay();
            }));
  maxPageIndex_ = GetMaxPageIndex();
  // Listeners are added once per widget, not once per page. The event carries the level, so the
  // group need not know which page was shown. Empty slots are skipped.
  for (const auto& ref : LevelRewardItems)
    if (auto* item = ref.Get()) {
      Listeners += item->RequestClaimReward().AddListener(Vessa::Callback<void(const std::int32_t&)>([self](const std::int32_t& l) {
        if (auto* me = self.Get()) me->Item_RequestClaimReward(l);
      }));
      Listeners += item->RequestClaimRewardEx().AddListener(Vessa::Callback<void(const std::int32_t&)>([self](const std::int32_t& l) {
        if (auto* me = self.Get()) me->Item_RequestClaimRewardEx(l);
      }));
    }
  // The group draws from the data cache, with or without a record handed
  // in.
  UpdateDisplay();
}

// The one redraw that claims, purchases and promotion notices lead to. The last page index is
// worked out again each time, as the config may have become available since the start.
void Gui_Group_SeasonBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  TabSetShown(BtnSeasonPass, Vavovi::OpSettings::InAppPurchaseEnabled() && !SeasonPassBought());
  maxPageIndex_ = GetMaxPageIndex();
  UpdateLevelReward();
  UpdateChest();
}

// Fills the widgets with the levels of the current page. With 5 slots and PageIndex 2 the first
// index is 10, so the first widget shows level 11.
void Gui_Group_SeasonBehavior::UpdateLevelReward() {
  const auto season = Model::SeasonConfig::Default();
  const auto p = static_cast<std::int32_t>(LevelRewardItems.size());
  const std::int32_t s = p * PageIndex;
  for (std::int32_t i = 0; i < p; ++i) {
    auto* item = LevelRewardItems[static_cast<std::size_t>(i)].Get();
    if (!item) continue;
    const std::int32_t at = s + i;
    if (season && at >= 0 && static_cast<std::size_t>(at) < season->ExpRewards.size()) {
      // The entry is displayed first, which makes the pictures; UpdateLevel then sets the states
      // they are drawn in.
      item->PerformDisplay(season->ExpRewards[static_cast<std::size_t>(at)]);
      item->UpdateLevel(at + 1);
    } else {
      item->PerformDisplay(nullptr);
    }
  }
}

void Gui_Group_SeasonBehavior::GotoLevel(int level) {
  const auto p = static_cast<std::int32_t>(LevelRewardItems.size());
  // Without widgets there are no pages, and the division below would be by zero.
  if (p <= 0) return;
  // The clamp keeps the page within the ladder for levels below zero or past the end.
  PageIndex = std::clamp(level / p, 0, GetMaxPageIndex());
  UpdateLevelReward();
}

void Gui_Group_SeasonBehavior::NextPage() {
  // The page stops at the last index found by the latest UpdateDisplay; at the end a tap merely
  // redraws the same page.
  if (PageIndex < maxPageIndex_) ++PageIndex;
  UpdateLevelReward();
}

void Gui_Group_SeasonBehavior::PreviousPage() {
  if (PageIndex > 0) --PageIndex;
  UpdateLevelReward();
}

void Gui_Group_SeasonBehavior::UpdateChest() {
  const auto season = Model::SeasonConfig::Default();
  if (!season) return;
  const std::string key = season->ChestInventoryItem.value_or("");
  // The item's picture is made once and then kept, as this method runs on every redraw and would
  // otherwise pile up a picture each time. If no factory or card was available, the next redraw
  // tries again.
  if (!chestItemIcon_.Get() && !key.empty())
    if (auto factory = Get<Vavovi::ICardImageFactory>())
      if (const auto vo = Vavovi::RewardVoHelper::CreateRewardVoInventory(key)) {
        bool isNew = false;
        if (auto* card = Vavovi::RewardVoHelper::CreateCard(factory.get(), vo.get(), isNew)) {
          if (auto* space = InventoryItemSpace.Get()) card->GetSceneObject().SetParent(space, false);
          card->GetTransform().SetLocalPosition({0, 0, 0});
          // As a level's reward: at its own size the item's picture stood
          // over the chest row's edges.
          FitIntoSpace(card->GetTransform(), InventoryItemSpace);
          chestItemIcon_ = card->GetRefAs<Vavovi::CardImageComponent>();
        }
      }
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const std::int32_t owned = cache ? cache->GetInventoryItemCount(key) : 0;
  const std::int32_t needed = season->ChestItemCount;
  if (auto* num = InventoryItemNum.Get()) num->UpdateText(Vessa::Format("{0}/{1}", {owned, needed}));
  // Having exactly the needed number is enough: 9/10 hides the button and the icon, 10/10 shows
  // them.
  const bool ready = owned >= needed;
  TabSetShown(ChestClaimButton, ready);
  TabSetShown(ChestItemOkIcon, ready);
  if (auto* icon = ChestItemOkIcon.Get()) {
    auto& tweens = GetWorld().Tweens();
    // The pulse never ends by itself, so the running one is stopped before another begins, and
    // also when the chest is no longer ready.
    tweens.Kill(&icon->GetTransform());
    if (ready) {
      // A stopped pulse can leave the icon enlarged. Starting from the recorded scale keeps it
      // from growing with each redraw.
      icon->GetTransform().SetLocalScale(okIconScale_);
      Engine::Tweens::Scale(icon->GetTransform(), 1.3f, 0.3f)
          ->SetEase(Engine::Ease::OutQuad)
          .SetLoops(-1, Engine::LoopType::Yoyo);
    }
  }
}

void Gui_Group_SeasonBehavior::OnSeasonPassClick() {
  // The button may still be on screen when the purchase has already arrived, so ownership is
  // checked again at the tap.
  if (SeasonPassBought()) return;
  auto vo = std::make_shared<Vavovi::ClientModel::SeasonPassVo>();
  const Engine::Ref<Gui_Group_SeasonBehavior> self = GetRefAs<Gui_Group_SeasonBehavior>();
  // The dialog can outlast the group, hence the lookup through the reference before the redraw.
  vo->PurchaseCallBack = Vavovi::ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->UpdateDisplay();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void Gui_Group_SeasonBehavior::OnChestPreviewClick() {
  const auto season = Model::SeasonConfig::Default();
  auto vo = std::make_shared<Vavovi::ClientModel::SiteChestPreviewDialogVo>();
  vo->FoodType = Model::PetFoodType::Any;
  // Without a season config the dialog still opens, with its list of pets left as created.
  if (season) vo->Pets = season->ChestPets;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Sends the claim for one level on either track. Nothing is sent if that track has no reward at
// the level or if there is no sender.
void Gui_Group_SeasonBehavior::SendLevelClaim(std::int32_t level, bool extra) {
  const auto season = Model::SeasonConfig::Default();
  const auto item = season ? (extra ? season->GetRewardItemEx(level) : season->GetRewardItem(level)) : nullptr;
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!item || !sender) return;
  auto request = std::make_shared<Vavovi::Protocol::ClaimSeasonLevelReward>();
  request->Level = level;
  request->ItemEx = extra;
  // Taken now and captured, because the result handler runs later and needs the quality for the
  // chest dialog.
  const Model::ChestQuality quality = item->GetChestQuality();
  const Engine::Ref<Gui_Group_SeasonBehavior> self = GetRefAs<Gui_Group_SeasonBehavior>();
  try {
    sender->SendClaimSeasonLevelReward(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ClaimSeasonLevelRewardResult>&)>(
            [self, quality, extra](const std::shared_ptr<Vavovi::Protocol::ClaimSeasonLevelRewardResult>& result) {
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              // An empty result still opens the dialog, with no reward in it. The dialog does not
              // depend on the group; only the redraw after it does.
              vo->Reward = result ? result->Reward : nullptr;
              vo->Quality = quality;
              Vessa::Rez::RezMapper::Global()->Handle(vo);
              if (auto* me = self.Get()) me->UpdateDisplay();
              // Only claims on the free track are counted in the statistics.
              if (!extra)
                Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("ClaimSeasonLevelReward"), Vavovi::ObjectMap());
            }))
        .OnError(Vessa::Networking::ErrorHandler(SeasonError));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimSeasonLevelReward : ") + e.what()));
  }
}

void Gui_Group_SeasonBehavior::Item_RequestClaimReward(std::int32_t level) { SendLevelClaim(level, false); }

void Gui_Group_SeasonBehavior::HandleClaimRewardExInteral(std::int32_t level) { SendLevelClaim(level, true); }

// Chooses how an extra reward is unlocked, and the order matters. An owned pass claims at once.
// Otherwise, with purchases enabled, the pass is offered and nothing is claimed. With purchases
// off, an open advert road asks for an advert first, and without one the claim goes straight out.
void Gui_Group_SeasonBehavior::Item_RequestClaimRewardEx(std::int32_t level) {
  const auto season = Model::SeasonConfig::Default();
  if (!season || !season->GetRewardItemEx(level)) return;
  if (SeasonPassBought()) {
    HandleClaimRewardExInteral(level);
    return;
  }
  const Engine::Ref<Gui_Group_SeasonBehavior> self = GetRefAs<Gui_Group_SeasonBehavior>();
  if (Vavovi::OpSettings::InAppPurchaseEnabled()) {
    auto vo = std::make_shared<Vavovi::ClientModel::SeasonPassVo>();
    vo->PurchaseCallBack = Vavovi::ClientModel::ViewCallback([self] {
      // Buying the pass only redraws the group; the player taps the level again to claim.
      if (auto* me = self.Get()) me->UpdateDisplay();
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  if (!SeasonAdvertPath()) {
    HandleClaimRewardExInteral(level);
    return;
  }
  Vessa::Ads::AdsManager::ShowRewardAd("ViewAdSeasonLevelRewardEx", nullptr,
                                       Vessa::Ads::ShowCallback([self, level](Vessa::AdState state) {
                                         // The claim depends on the advert being watched to its
                                         // end; any other outcome sends nothing.
                                         if (state != Vessa::AdState::AdComplete) return;
                                         if (auto* me = self.Get()) me->HandleClaimRewardExInteral(level);
                                       }));
}

void Gui_Group_SeasonBehavior::HandleChestClaim() {
  const auto season = Model::SeasonConfig::Default();
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!season || !cache) return;
  const std::string key = season->ChestInventoryItem.value_or("");
  const std::int32_t needed = season->ChestItemCount;
  // The count is read from the cache at the tap, since the button's visibility dates from the last
  // redraw.
  if (cache->GetInventoryItemCount(key) < needed) return;
  auto ask = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
  ask->Message = Vessa::Format(ClientText::AskOpenForestElfChest(),
                               {needed, Vavovi::Client::TextHelper::GetText<Model::InventoryItemInfo>(key)});
  const Engine::Ref<Gui_Group_SeasonBehavior> self = GetRefAs<Gui_Group_SeasonBehavior>();
  // Runs only after the player confirms, possibly much later, so the sender is fetched here and
  // not captured beforehand.
  ask->OnYes = Vavovi::ClientModel::ViewCallback([self] {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Vavovi::Protocol::ClaimSeasonChestReward>();
    request->Ads = false;
    try {
      sender->SendClaimSeasonChestReward(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ClaimSeasonChestRewardResult>&)>(
              [self](const std::shared_ptr<Vavovi::Protocol::ClaimSeasonChestRewardResult>& result) {
                auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
                vo->Reward = result ? result->Reward : nullptr;
                // The chest has one fixed quality, while a level's claim takes it from the reward
                // item.
                vo->Quality = Model::ChestQuality::Quality4;
                Vessa::Rez::RezMapper::Global()->Handle(vo);
                if (auto* me = self.Get()) me->UpdateDisplay();
                // The event keeps its spelling: the server counts it so.
                Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("ClaimSeaonChestReward"), Vavovi::ObjectMap());
              }))
          .OnError(Vessa::Networking::ErrorHandler(SeasonError));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimSeasonChestReward : ") + e.what()));
    }
  });
  Vessa::Rez::RezMapper::Global()->Handle(ask);
}

}  // namespace VavoviScripts::GuiComponent
