/*
 * Shows one quest in a pop-up and turns its buttons into claiming, buying, entering or navigating.
 * Handle stores the view object and the quest's record; UpdateDisplay clears what an earlier quest
 * left and fills the window as a shop item or an ordinary quest. HandleButtonClick tests the same
 * states as the display does, so a button's text and its action must be changed together. PickUpVo
 * empties the holder before a claim, buy or navigate callback runs, which keeps each view object
 * to one answer. Cards placed in slots are destroyed by the next display.
 */
#include "client/ui/dialogs/quest_detail_dialog.h"

#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/quest_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/row_slots.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_service.h"
#include "framework/engine/ads.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/remote_date_time.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/client_text_info.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/core/model_status_codes.h"
#include "model/core/reward_info.h"
#include "model/player/player_enums.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Model::CurrencyValue;
using Model::PlayerInventoryItem;

constexpr Engine::Color kQuestDetailWhite{1, 1, 1, 1};
constexpr Engine::Color kQuestDetailRed{1, 0, 0, 1};
constexpr const char* kQuestAdPlacement = "ViewAdQuestAddition";

template <class C>
void QuestDetailShowOf(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}
void QuestDetailShowObject(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

IQuestProgressRowView* QuestDetailProgressRowOf(Engine::SceneObject* row) { return RowSlots::ViewOf<IQuestProgressRowView>(row); }

// Returns null when there is no reward, no factory or no card from it, so callers must test the
// result. `isNew` is set on each path, to false on the early exits.
CardImageComponent* QuestDetailMakeCard(const Client::RewardVo* reward, bool& isNew) {
  isNew = false;
  if (!reward) return nullptr;
  auto factory = Vessa::Rez::RezBehaviour::Get<ICardImageFactory>();
  return factory ? RewardVoHelper::CreateCard(factory.get(), reward, isNew) : nullptr;
}

// Without a server clock this gives a default DateTime; the device's own time is not consulted.
Vessa::DateTime QuestDetailServerNow() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto& clock = cache ? cache->ServerTime() : nullptr;
  return clock ? clock->RemoteNow() : Vessa::DateTime();
}

// The message goes out through the global mapper, so this dialog does not need to know the window
// that shows it.
void QuestDetailOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

std::string QuestDetailEnumName(const Vessa::Boxed& value) { return Model::ClientTextInfo::GetTextByEnumValue(value); }

}  // namespace

const Engine::FieldTable& QuestDetailDialog::Fields() {
  using C = QuestDetailDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("QuestTypeText", &C::QuestTypeText),
      Field("TitleText", &C::TitleText),
      Field("DescriptionText", &C::DescriptionText),
      Field("RewardTitleText", &C::RewardTitleText),
      Field("TimeRestText", &C::TimeRestText),
      Field("MainButton", &C::MainButton),
      Field("MainButtonText", &C::MainButtonText),
      Field("AdsButtonNormal", &C::AdsButtonNormal),
      Field("AdsButtonTextNormal", &C::AdsButtonTextNormal),
      Field("AdsButtonAdditional", &C::AdsButtonAdditional),
      Field("AdsButtonTextAdditional", &C::AdsButtonTextAdditional),
      Field("DebugClaimButton", &C::DebugClaimButton),
      Field("CloseButton", &C::CloseButton),
      Field("WarningBG", &C::WarningBG),
      Field("WarningText", &C::WarningText),
      Field("IconSpace", &C::IconSpace),
      Field("ProgressItems", &C::ProgressItems).Required(),
      Field("PriceGroup", &C::PriceGroup),
      Field("PriceIcons", &C::PriceIcons).Required(),
      Field("ShopChest", &C::ShopChest),
      Field("ShopDescriptionText", &C::ShopDescriptionText),
      Field("RewardGroup", &C::RewardGroup),
      Field("RewardIcons", &C::RewardIcons).Required(),
  });
  return table;
}

void QuestDetailDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::QuestDetailDialogVo>(*this);
  // The rows get their views here, before any quest is drawn, because UpdateQuestInfo skips a row
  // that has none.
  for (const auto& row : ProgressItems) RowSlots::Fill<IQuestProgressRowView>(row.Get(), "GuiItems/QuestProgressItem");
  const auto self = GetRefAs<QuestDetailDialog>();
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get()) me->PressClose();
  });
  DialogFrame::ListenButton(*this, MainButton.Get(), "MainButton", [self] {
    if (auto* me = self.Get()) me->HandleButtonClick(false);
  });
  // The normal ad button claims just as the main button does. Only the additional button passes
  // true, which selects ClaimAdditionalCallBack.
  DialogFrame::ListenButton(*this, AdsButtonNormal.Get(), "AdsButtonNormal", [self] {
    if (auto* me = self.Get()) me->HandleButtonClick(false);
  });
  DialogFrame::ListenButton(*this, AdsButtonAdditional.Get(), "AdsButtonAdditional", [self] {
    if (auto* me = self.Get()) me->HandleButtonClick(true);
  });
  DialogFrame::ListenButton(*this, DebugClaimButton.Get(), "DebugClaimButton", [self] {
    if (auto* me = self.Get()) me->PressDebugClaim();
  });
  // The tick runs while the window is hidden too, as long as a quest is held.
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    auto* me = self.Get();
    // Quests without a time limit are passed over, so the label that UpdateDisplay hid for them is
    // not touched by the tick.
    if (me && me->_vo && me->_vo->Quest && me->_info && me->_info->IsTimeLimited()) me->UpdateTimeRest();
  })));
  // Stays hidden until UpdateDisplay finds the ModifyCurrency authority.
  DialogFrame::SetShown(DebugClaimButton, false);
}

// Leaves the view object alone, so each caller has to drop it or pick it up itself.
void QuestDetailDialog::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

// With the view object gone no callback can run, and the tick finds nothing to update.
void QuestDetailDialog::PressClose() {
  _vo = nullptr;
  CloseWindow();
}

// Skips the completion test that HandleButtonClick makes before a claim.
void QuestDetailDialog::PressDebugClaim() {
  CloseWindow();
  auto vo = PickUpVo();
  if (vo && vo->ClaimCallBack) vo->ClaimCallBack();
}

// Hands over the view object and clears both holders, after which a click returns at once and the
// tick does nothing. The caller must hold the result in a local while it runs a callback from it.
std::shared_ptr<ClientModel::QuestDetailDialogVo> QuestDetailDialog::PickUpVo() {
  _info = nullptr;
  return std::exchange(_vo, nullptr);
}

// A null view object throws before anything changes. One without a quest still opens the window,
// but no content is drawn.
void QuestDetailDialog::Handle(const std::shared_ptr<ClientModel::QuestDetailDialogVo>& vo) {
  if (!vo)
    throw Vessa::ArgumentNullException("vo", std::string(Vessa::ErrorMessages::ArgumentNull) + " (Parameter 'vo')");
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  // Cleared here as well as in UpdateDisplay, because the display is skipped when there is no
  // quest and the old icon would stay.
  if (auto* card = _cardImg.Get()) GetWorld().Destroy(&card->GetSceneObject());
  _cardImg = {};
  _vo = vo;
  // Kept for the tick, the quest display and the button handler. If it is null, only a quest with
  // a shop item gets its content drawn.
  _info = vo->Quest ? vo->Quest->GetQuestObject() : nullptr;
  if (vo->Quest) UpdateDisplay();
}

// After a close or a pick-up there is no view object, and nothing is drawn.
void QuestDetailDialog::Redisplay() {
  if (_vo && _vo->Quest) UpdateDisplay();
}

// Clears first, then chooses what to fill. The reset matters because the fill skips what it lacks:
// after a quest with five rewards, one with two would otherwise still show slots three to five.
void QuestDetailDialog::UpdateDisplay() {
  if (!_vo) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  DialogFrame::SetShown(DebugClaimButton, cache && cache->HasAuthority(Model::DevAuthority::ModifyCurrency));
  for (const auto& row : ProgressItems) QuestDetailShowObject(row, false);
  if (auto* card = _cardImg.Get()) GetWorld().Destroy(&card->GetSceneObject());
  _cardImg = {};
  for (const auto& slot : RewardIcons) QuestDetailShowOf(slot, false);
  for (const auto& slot : PriceIcons) QuestDetailShowOf(slot, false);
  // The list holds price and reward cards alike, as PlaceCard records both. The slots belong to
  // the scene and are only hidden; the cards in them are destroyed.
  for (const auto& card : _iconImgs)
    if (auto* c = card.Get()) GetWorld().Destroy(&c->GetSceneObject());
  _iconImgs.clear();
  QuestDetailShowOf(DescriptionText, false);
  // A shop item over its limit disables the button, and the next quest must not inherit that.
  if (auto* b = MainButton.Get()) b->SetInteractable(true);
  DialogFrame::SetShown(MainButton, false);
  HideAdsButton();
  QuestDetailShowOf(TimeRestText, false);
  QuestDetailShowOf(WarningBG, false);
  QuestDetailShowOf(WarningText, false);
  if (!_vo->Quest) return;
  // Comes before the fill, since UpdateQuestInfo pairs progress entries with conditions by index.
  _vo->Quest->EnsureProgressValid();
  // A shop item takes precedence and can be drawn without `_info`. UpdateQuestInfo dereferences
  // `_info`, so it is called only when that is set.
  if (_vo->Quest->ShopItem) UpdateShopItem();
  else if (_info) UpdateQuestInfo();
}

// Draws a shop item in place of the quest's own content. An item over its purchase limit still
// shows its price and reward, but with a warning and a dead button.
void QuestDetailDialog::UpdateShopItem() {
  const auto item = _vo->Quest->ShopItem;
  QuestDetailShowOf(ShopChest, true);
  QuestDetailShowOf(ShopDescriptionText, true);
  QuestDetailShowOf(DescriptionText, false);
  const auto info = _vo->Quest->GetQuestObject();
  DialogFrame::SetText(QuestTypeText, info ? QuestModel::QuestTypesText::GetText(info->Type) : std::string());
  const auto text = item->GetTextObject();
  DialogFrame::SetText(TitleText, text && text->Text ? *text->Text : std::string());
  DialogFrame::SetText(ShopDescriptionText, text && text->Description ? *text->Description : std::string());
  // The chest's quality, taken as a number, is the index of its picture, so the image's sprites
  // must follow the order of that enum.
  if (auto* chest = ShopChest.Get()) chest->UpdateIndex(static_cast<int>(item->Quality));
  QuestDetailShowObject(PriceGroup, true);
  QuestDetailShowObject(IconSpace, false);
  DialogFrame::SetShown(MainButton, true);
  DialogFrame::SetText(MainButtonText, Client::ClientText::ButtonText_Buy());
  UpdatePrice(item->Prices, &item->InventoryItemCosts);
  std::vector<std::shared_ptr<QuestModel::RewardStrategyInfo>> extras;
  // The custom reward goes in as an extra, so UpdateReward places it after the plain rewards.
  if (auto custom = item->GetCustomRewardHandlerObject()) extras.push_back(custom);
  UpdateReward(item->Reward.get(), &extras);
  const bool limited = item->IsBuyTimesExceedLimit();
  QuestDetailShowOf(WarningBG, limited);
  QuestDetailShowOf(WarningText, limited);
  if (limited)
    DialogFrame::SetText(WarningText, Model::ClientTextInfo::GetTextByEnumValue(
                                          Vessa::Boxed(Model::VavoviStatusCode::TimesLimitExceeded)));
  if (auto* b = MainButton.Get()) b->SetInteractable(!limited);
}

// Draws an ordinary quest: texts, icon, progress rows and rewards, then the button that fits its
// state. Both `_info` and the quest must be set, which UpdateDisplay has tested.
void QuestDetailDialog::UpdateQuestInfo() {
  const auto info = _info;
  QuestDetailShowOf(ShopChest, false);
  QuestDetailShowOf(ShopDescriptionText, false);
  QuestDetailShowOf(DescriptionText, true);
  std::string title = info->GetQuestName();
  // Only a mode other than Normal is named, in brackets straight after the quest's name.
  if (info->HeroMode != Model::LevelHeroMode::Normal)
    title += "(" + Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(info->HeroMode)) + ")";
  DialogFrame::SetText(QuestTypeText, QuestModel::QuestTypesText::GetText(info->Type));
  DialogFrame::SetText(TitleText, title);
  DialogFrame::SetText(DescriptionText, info->GetQuestDescription());
  if (info->Icon) {
    const auto icon = RewardVoHelper::CreateRewardVo(info->Icon.get());
    bool isNew = false;
    if (auto* card = QuestDetailMakeCard(icon.get(), isNew)) {
      // Kept apart from `_iconImgs` because this card sits in the icon space and not in a slot.
      _cardImg = card->GetRefAs<CardImageComponent>();
      card->GetSceneObject().SetParent(IconSpace.Get(), false);
      card->GetSceneObject().GetTransform().SetLocalPosition({0, 0, 0});
    }
  }
  const auto& quest = _vo->Quest;
  // Conditions, progress and rows are matched by index. With four conditions, three progress
  // entries and two rows, conditions 0 and 1 are shown. A null condition leaves its row hidden
  // instead of moving the later ones up.
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    const auto& condition = info->Items[i];
    if (!condition) continue;
    const auto progress = i < quest->Progress.size() ? quest->Progress[i] : nullptr;
    auto* rowObject = i < ProgressItems.size() ? ProgressItems[i].Get() : nullptr;
    auto* row = QuestDetailProgressRowOf(rowObject);
    if (!progress || !row) continue;
    rowObject->SetActive(true);
    row->Display(condition);
    row->UpdateProgress(progress);
  }
  std::vector<std::shared_ptr<QuestModel::RewardStrategyInfo>> extras;
  for (const auto& key : info->RewardEx) {
    auto strategy = Model::ModelData::GetObject<QuestModel::RewardStrategyInfo>(key);
    if (!strategy) {
      // Every key is meant to name a strategy record; one that does not
      // shows nothing rather than a slot read from no record.
      Engine::LogWarning("QuestDetailDialog : the reward strategy \"" + key.value_or("") +
                         "\" of quest \"" + quest->Quest.value_or("") + "\" is not stored; left out");
      continue;
    }
    extras.push_back(std::move(strategy));
  }
  UpdateReward(info->Reward.get(), &extras);
  // Completion comes first, so a finished quest is claimed even if it also has a side level or a
  // guide; HandleButtonClick keeps the same order. A quest that fits no case keeps the main button
  // hidden by the reset.
  if (quest->GetIsCompleted()) {
    // A rate of 1.0 or less adds nothing, so the plain claim button is used. At 2.0 the two ad
    // buttons take its place.
    if (info->AdsAdditionalReward > 1.0f) {
      DialogFrame::SetShown(MainButton, false);
      const auto ads = Model::AdsConfig::Default();
      // With the config missing or its switch off the delay is 0, and the normal claim button
      // shows at once.
      const float delay =
          ads && ads->ButtonDelayEnabled ? static_cast<float>(info->AdsButtonDelaySec) : 0.0f;
      ShowAdsButton(info->AdsAdditionalReward, delay);
    } else {
      DialogFrame::SetShown(MainButton, true);
      DialogFrame::SetText(MainButtonText, Client::ClientText::ButtonText_Claim());
    }
  } else if (info->GetBindingSideLevelObject()) {
    DialogFrame::SetShown(MainButton, true);
    // The text follows what the press will do: without a location the level is requested directly,
    // and with one the dialog closes and navigates.
    DialogFrame::SetText(MainButtonText, Vessa::IsNullOrEmpty(info->BindingLocation)
                                             ? Client::ClientText::ButtonText_Enter()
                                             : Client::ClientText::ButtonText_Goto());
  } else if (info->GuideToChallenge) {
    DialogFrame::SetShown(MainButton, true);
    DialogFrame::SetText(MainButtonText, Client::ClientText::ButtonText_Goto());
  }
  // Comes last so that it overrides the button text set above. HandleButtonClick likewise tests
  // the offer before completion.
  if (_vo->OfferMode) {
    UpdatePrice(info->Prices, nullptr);
    DialogFrame::SetShown(MainButton, true);
    DialogFrame::SetText(MainButtonText, Client::ClientText::ButtonText_Buy());
  } else {
    QuestDetailShowObject(PriceGroup, false);
    QuestDetailShowObject(IconSpace, true);
    // Drawn now so that the label does not stay empty or stale until the next tick.
    if (info->IsTimeLimited()) UpdateTimeRest();
  }
}

// Puts a card into a slot and records it in `_iconImgs`, through which the next display finds and
// destroys it. The amount is written to both the digit images and the text, whichever of them the
// slot has.
void QuestDetailDialog::PlaceCard(ChestCardComponent& slot, CardImageComponent& card, bool isNew, std::int32_t count) {
  slot.GetSceneObject().SetActive(true);
  auto& object = card.GetSceneObject();
  // A slot without a holder takes the card directly.
  object.SetParent(slot.CardHolder.Get() ? slot.CardHolder.Get() : &slot.GetSceneObject(), false);
  if (auto* mark = slot.NewImage.Get()) mark->GetSceneObject().SetActive(isNew);
  const std::string amount = std::to_string(count);
  if (auto* num = slot.CardNum.Get()) num->UpdateText(amount);
  DialogFrame::SetText(slot.CardNumText, amount);
  // Set after SetParent, because a local position counts from the new parent.
  object.GetTransform().SetLocalPosition({0, 0, 0});
  _iconImgs.push_back(card.GetRefAs<CardImageComponent>());
}

// Fills the price slots with currencies first and inventory items after them. With five slots, two
// currencies and one item, slots 0 to 2 are used. Prices beyond the last slot are not drawn,
// although TestCurrency still checks them.
void QuestDetailDialog::UpdatePrice(const std::vector<std::shared_ptr<CurrencyValue>>& prices,
                                    const std::vector<std::shared_ptr<PlayerInventoryItem>>* inventoryItems) {
  QuestDetailShowObject(PriceGroup, true);
  QuestDetailShowObject(IconSpace, false);
  QuestDetailShowOf(DescriptionText, false);
  const auto& cache = VavoviClientGlobal::DataCache();
  std::size_t rest = PriceIcons.size();
  std::size_t slot = 0;
  // Sets white as well as red, because slots are reused and a red amount would otherwise stay red
  // for the next price.
  const auto tint = [](ChestCardComponent& s, bool shortfall) {
    const auto color = shortfall ? kQuestDetailRed : kQuestDetailWhite;
    if (auto* num = s.CardNum.Get()) num->UpdateColor(color);
    if (auto* text = s.CardNumText.Get()) text->SetColor(color);
  };
  const auto currencyVos = RewardVoHelper::CreateRewardVos(prices);
  if (currencyVos)
    for (std::size_t i = 0; i < currencyVos->size() && rest > 0; ++i, ++slot, --rest) {
      bool isNew = false;
      auto* card = QuestDetailMakeCard((*currencyVos)[i].get(), isNew);
      auto* s = PriceIcons[slot].Get();
      if (!card || !s) continue;
      PlaceCard(*s, *card, isNew, (*currencyVos)[i]->Count);
      const auto& price = slot < prices.size() ? prices[slot] : nullptr;
      // Holding 40 against a price of 60 paints the amount red; holding exactly 60 leaves it
      // white. Without a cache nothing counts as short.
      tint(*s, price && cache && cache->GetCurrency(price->CurrencyType) < price->Value);
    }
  // Quest offers pass null here, as they are priced in currency alone.
  if (!inventoryItems || rest < 1) return;
  const auto itemVos = RewardVoHelper::CreateRewardVos(*inventoryItems);
  if (!itemVos) return;
  for (std::size_t j = 0; j < itemVos->size() && rest > 0; ++j, ++slot, --rest) {
    bool isNew = false;
    auto* card = QuestDetailMakeCard((*itemVos)[j].get(), isNew);
    auto* s = PriceIcons[slot].Get();
    if (!card || !s) continue;
    PlaceCard(*s, *card, isNew, (*itemVos)[j]->Count);
    // Here the item's own index is needed, since `slot` has already moved past the currencies:
    // after two of them, the first item has j = 0 and slot = 2.
    const auto& item = j < inventoryItems->size() ? (*inventoryItems)[j] : nullptr;
    tint(*s, item && cache && cache->GetInventoryItemCount(item->Item.value_or("")) < item->Count);
  }
}

// Places the plain rewards first and the strategy icons after them, until the slots run out. The
// title shows only if at least one card was placed, so an empty reward leaves no heading behind.
void QuestDetailDialog::UpdateReward(const Model::RewardInfo* reward,
                                     const std::vector<std::shared_ptr<QuestModel::RewardStrategyInfo>>* iconExs) {
  std::size_t rest = RewardIcons.size();
  std::size_t slot = 0;
  bool filled = false;
  // A reward without a card takes no slot here, so no gap appears: if the second of three gives
  // none, the third goes into slot 1.
  const auto place = [&](const Client::RewardVo* vo, std::int32_t count) {
    bool isNew = false;
    auto* card = QuestDetailMakeCard(vo, isNew);
    if (!card) return;
    auto* s = RewardIcons[slot].Get();
    if (!s) {
      // Only PlaceCard records a card for later removal, so one that found no slot has to be
      // destroyed at once.
      GetWorld().Destroy(&card->GetSceneObject());
      return;
    }
    PlaceCard(*s, *card, isNew, count);
    ++slot;
    --rest;
    filled = true;
  };
  if (reward) {
    const auto vos = RewardVoHelper::CreateRewardVos(reward);
    if (vos)
      for (std::size_t i = 0; i < vos->size() && rest > 0; ++i) place((*vos)[i].get(), (*vos)[i]->Count);
  }
  if (iconExs)
    for (std::size_t i = 0; i < iconExs->size() && rest > 0; ++i) {
      const auto& strategy = (*iconExs)[i];
      if (!strategy || !strategy->Icon) continue;
      const auto vo = RewardVoHelper::CreateRewardVo(strategy->Icon.get());
      // A record that has an icon but no strategy still shows its icon, with a count of 0.
      place(vo.get(), strategy->Strategy ? strategy->Strategy->GetRewardValue() : 0);
    }
  QuestDetailShowOf(RewardTitleText, filled);
}

// Shows the additional-reward button immediately and the normal claim button after `delay`
// seconds, or at once when the delay is 0.
void QuestDetailDialog::ShowAdsButton(float rate, float delay) {
  DialogFrame::SetShown(AdsButtonAdditional, true);
  const auto text = Client::ClientText::GetButtonText_AdditionalReward();
  DialogFrame::SetText(AdsButtonTextAdditional,
                       text ? text->GetDescriptionFormat(std::initializer_list<Vessa::FormatArg>{rate}) : std::string());
  if (auto* normal = AdsButtonNormal.Get()) {
    auto& transform = normal->GetSceneObject().GetTransform();
    // A wait left from an earlier display would still complete and show the button too early, so
    // it is ended before a new one can start.
    GetWorld().Tweens().Kill(&transform);
    if (delay > 0) {
      normal->GetSceneObject().SetActive(false);
      const auto button = normal->GetRefAs<Engine::Button>();
      // A relative move by zero serves as a timer: the button does not move, and only the
      // completion counts.
      auto wait = Engine::Tweens::MoveLocal(transform, {0, 0, 0}, delay);
      wait->SetRelative(true);
      // Captures a Ref and tests it, since the button may be gone by the time the wait ends.
      wait->OnComplete([button] {
        if (auto* b = button.Get()) b->GetSceneObject().SetActive(true);
      });
    } else {
      normal->GetSceneObject().SetActive(true);
    }
  }
  // Requested as soon as the button is offered, so that loading can begin before the player
  // presses it.
  Vessa::Ads::AdsManager::LoadRewardAd(kQuestAdPlacement, {});
}

void QuestDetailDialog::HideAdsButton() {
  DialogFrame::SetShown(AdsButtonNormal, false);
  DialogFrame::SetShown(AdsButtonAdditional, false);
}

// Called by the display and by the tick. When the quest runs out of time only the label goes; the
// window stays open.
void QuestDetailDialog::UpdateTimeRest() {
  const auto now = QuestDetailServerNow();
  const auto& quest = _vo ? _vo->Quest : nullptr;
  if (!quest || quest->GetIsOutOfTime(now)) {
    QuestDetailShowOf(TimeRestText, false);
    return;
  }
  QuestDetailShowOf(TimeRestText, true);
  // If the text record is missing, the bare time span is shown without its wording.
  const auto text = Client::ClientText::GetStatus_TimeRest();
  const std::string rest = Client::DateTimeHelper::GetTimeSpanString(quest->EndTime - now);
  DialogFrame::SetText(TimeRestText,
                       text ? text->GetTextFormat(std::initializer_list<Vessa::FormatArg>{rest}) : rest);
}

// Opens a yes/no question and buys on yes. The view object stays held meanwhile, so the dialog is
// still usable if the answer is no. If the dialog is closed first, the holder is empty and a later
// yes buys nothing.
void QuestDetailDialog::Ask(const std::string& message) {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = message;
  const auto self = GetRefAs<QuestDetailDialog>();
  vo->OnYes = ClientModel::ViewCallback([self] {
    auto* me = self.Get();
    if (!me) return;
    me->CloseWindow();
    // Taken before the callback runs. If the callback hands this dialog a new quest, picking up
    // afterwards would throw that one away.
    auto taken = me->PickUpVo();
    if (taken && taken->BuyCallBack) taken->BuyCallBack();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Picks the action by the quest's state, and the first match wins: shop item, offer, completed,
// side level, guide. `additional` makes a difference only to a completed quest.
void QuestDetailDialog::HandleButtonClick(bool additional) {
  if (!_vo || !_vo->Quest) return;
  const auto quest = _vo->Quest;
  if (const auto& item = quest->ShopItem) {
    // When this test fails for a shortfall, the player has already been told what is missing, so
    // the method just returns.
    if (TestCurrency(&item->Prices, &item->InventoryItemCosts)) Ask(Client::ClientText::Ask_BuySiteShopItem());
    return;
  }
  if (_vo->OfferMode) {
    // An offer without its record has no price list, and TestCurrency refuses that, so no question
    // is asked.
    if (TestCurrency(_info ? &_info->Prices : nullptr, nullptr)) Ask(Client::ClientText::Ask_BuyTimeLimitedQuest());
    return;
  }
  if (quest->GetIsCompleted()) {
    // The window closes and the view object is taken before the callback, which may then open this
    // same dialog for another quest without having it closed or cleared.
    CloseWindow();
    auto taken = PickUpVo();
    if (!taken) return;
    auto& callback = additional ? taken->ClaimAdditionalCallBack : taken->ClaimCallBack;
    if (callback) callback();
    return;
  }
  const auto info = _info;
  if (!info) return;
  if (info->GetBindingSideLevelObject()) {
    if (Vessa::IsNullOrEmpty(info->BindingLocation)) {
      // On this path the dialog stays open and keeps its view object; only the quest's key is sent
      // on.
      Zozad::Get().RequestStartQuestSideLevel.Invoke(quest->Quest);
      return;
    }
    // A condition that is not met leaves the dialog open with its view object still held, so the
    // player can try again.
    if (!Client::QuestHelper::CheckCondition(quest, true)) return;
    CloseWindow();
    auto taken = PickUpVo();
    if (taken && taken->NavigateCallBack) taken->NavigateCallBack();
    return;
  }
  if (info->GuideToChallenge) {
    // No callback belongs to this path, so the view object is dropped instead of picked up.
    _vo = nullptr;
    _info = nullptr;
    CloseWindow();
    if (auto gui = Get<Functions::IGuiService>())
      if (auto* manager = dynamic_cast<WindowManagerComponent*>(gui->WindowManager())) {
        manager->ClearPopUpWindows(Functions::WindowLayers::Assist);
        manager->ClearPopUpWindows(Functions::WindowLayers::Normal);
      }
    Zozad::Get().GuiBackHomePage.Invoke();
    Zozad::Get().GuiHighlightGameSystem.Invoke(Model::GameSystemEnum::ChallengeMode);
  }
}

// Walks the prices in order and reports just the first shortfall, so the player sees one message
// at a time. A null price list fails without a message, while an empty one passes as free.
bool QuestDetailDialog::TestCurrency(const std::vector<std::shared_ptr<CurrencyValue>>* prices,
                                     const std::vector<std::shared_ptr<PlayerInventoryItem>>* items) {
  if (!prices) return false;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto message = [](const std::string& name, std::int32_t held, std::int32_t needed) {
    const auto text = Client::ClientText::GetMsg_NotEnoughCurrencyToBuyTimeLimitedQuest();
    QuestDetailOk(text ? text->GetTextFormat(std::initializer_list<Vessa::FormatArg>{name, held, needed})
                       : std::string());
  };
  for (const auto& price : *prices) {
    if (!price) continue;
    // Without a cache the player counts as holding nothing, so any price above 0 fails.
    const std::int32_t held = cache ? cache->GetCurrency(price->CurrencyType) : 0;
    if (held < price->Value) {
      message(QuestDetailEnumName(Vessa::Boxed(price->CurrencyType)), held, price->Value);
      return false;
    }
  }
  // Items are looked at only after all currencies have passed. With 3 held of 5 needed, the
  // message names the item with both numbers.
  if (items)
    for (const auto& item : *items) {
      if (!item) continue;
      const std::string key = item->Item.value_or("");
      const std::int32_t held = cache ? cache->GetInventoryItemCount(key) : 0;
      if (held < item->Count) {
        message(Client::TextHelper::GetText<Model::InventoryItemInfo>(key), held, item->Count);
        return false;
      }
    }
  return true;
}

}  // namespace Vavovi
