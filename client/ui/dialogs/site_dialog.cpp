/*
 * Shows one island site in a pop-up and carries out what the player does there. Handle stores the
 * site record, its keys and the player's site item, opens the window and draws it; the later
 * drawing works from that stored state and the data cache. OnStart fills the row objects with
 * their views and wires the row signals to the navigate, claim and buy methods. Claims and
 * purchases go to the server, and their answers come back through callbacks that redraw the dialog
 * and then report statistics. UpdateQuests must hide the rows before a page method fills them,
 * because filling only switches rows on.
 */
#include "client/ui/dialogs/site_dialog.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/row_slots.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/ads.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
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
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi {

namespace {

using QuestModel::PlayerQuest;
using SiteQuestPtr = std::shared_ptr<PlayerQuest>;

constexpr const char* kSiteQuestAdPlacement = "ViewAdQuestAddition";
// The keeper's name waits 0.5 s and then fades and rises for 0.5 s, so it is fully in place 1.0 s
// after a redraw. The fade and the move share both values and therefore start and end together.
constexpr float kNameFadeDelay = 0.5f;
constexpr float kNameFadeSeconds = 0.5f;
constexpr float kNameDrop = 20.0f;

// Takes the time from the cache's server clock instead of the device's own. Without a cache or a
// clock the result is a default DateTime, so callers always get a value to compare and subtract.
Vessa::DateTime SiteServerNow() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto& clock = cache ? cache->ServerTime() : nullptr;
  return clock ? clock->RemoteNow() : Vessa::DateTime();
}

// Newest start first; equal starts keep the cache's order.
void SiteSortNewestFirst(std::vector<SiteQuestPtr>& quests) {
  // The comparator reads both pointers, so the list must not hold a null quest. The strict
  // comparison is what std::stable_sort requires: starts of 50, 80 and 50 ticks become 80 and then
  // the two 50s in their former order.
  std::stable_sort(quests.begin(), quests.end(), [](const SiteQuestPtr& a, const SiteQuestPtr& b) {
    return a->StartTime.Ticks() > b->StartTime.Ticks();
  });
}

// A failed request may come without an error record; a null one is dropped here so that the
// handlers need no check of their own.
void HandSiteError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle(error);
}

void AddSiteStat(const char* name, std::initializer_list<std::pair<const char*, std::string>> parameters) {
  ObjectMap stat;
  for (const auto& [key, value] : parameters) stat.Set(key, Vessa::Boxed(value));
  Zozad::Get().AddStat.Invoke(Vessa::NullableString(name), stat);
}

void SiteControllerEvent(std::string_view key, const std::string& value) {
  Zozad::Get().DoControllerAction.Invoke(
      std::make_shared<Vessa::FunctionContext>(Vessa::NullableString(std::string(key)), Vessa::Boxed(value)));
}

}  // namespace

// The table is built on the first call and shared by every dialog afterwards. Each name is a
// string of its own, so renaming a member does not rename its field. Runtime state such as
// _siteInfo and _pageType is not listed and is therefore no part of the declared fields.
const Engine::FieldTable& SiteDialog::Fields() {
  using C = SiteDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CloseButton", &C::CloseButton),
      Field("SiteNpc", &C::SiteNpc),
      Field("SiteNpcName", &C::SiteNpcName),
      Field("IslandTitleText", &C::IslandTitleText),
      Field("BankingChestTitleText", &C::BankingChestTitleText),
      Field("BankingGroup", &C::BankingGroup),
      Field("BankingChestPreviewButton", &C::BankingChestPreviewButton),
      Field("BankingFavFoodIcon", &C::BankingFavFoodIcon),
      Field("BankingCurrency1", &C::BankingCurrency1),
      Field("BankingCurrency2", &C::BankingCurrency2),
      Field("QuestMainToggle", &C::QuestMainToggle),
      Field("QuestTimeLimitedToggle", &C::QuestTimeLimitedToggle),
      Field("QuestItems", &C::QuestItems).Required(),
      Field("InventoryItems", &C::InventoryItems).Required(),
      Field("TimeRestText", &C::TimeRestText),
  });
  return table;
}

// Records the name label's resting place once. FadeInKeeperName moves the label below that place
// before animating it, so a reading taken during the animation would make the name settle lower on
// each redraw. The flag is set only when the label was found, which lets a later call try again.
void SiteDialog::TakeNamePosition() {
  if (_namePosTaken) return;
  if (auto* name = SiteNpcName.Get()) {
    _siteNpcNamePos = name->GetSceneObject().GetTransform().LocalPosition();
    _namePosTaken = true;
  }
}

void SiteDialog::OnStart() {
  RezBehaviour::OnStart();
  TakeNamePosition();
  DialogFrame::ProvideHandler<ClientModel::SiteDialogVo>(*this);
  // The listeners keep this handle and resolve it on each call instead of capturing the dialog
  // itself, so a signal that arrives after its destruction finds null and does nothing.
  const auto self = GetRefAs<SiteDialog>();
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get()) me->CloseWindow();
  });
  const auto slotButton = [](const Engine::Ref<BankingCurrencyComponent>& slot) {
    auto* s = slot.Get();
    return s ? s->BackGroundButton.Get() : nullptr;
  };
  DialogFrame::ListenButton(*this, slotButton(BankingCurrency1), "BankingCurrency1", [self] {
    auto* me = self.Get();
    // The currency is read when the button is pressed, not when the listener is added, because
    // OnStart can run before any site is known and Handle can later replace the site.
    if (me && me->_siteInfo && me->_siteInfo->BankingCurrency1 != Model::CurrencyTypes::None)
      me->HandleOpenBankingChest(me->_siteInfo->BankingCurrency1);
  });
  DialogFrame::ListenButton(*this, slotButton(BankingCurrency2), "BankingCurrency2", [self] {
    auto* me = self.Get();
    if (me && me->_siteInfo && me->_siteInfo->BankingCurrency2 != Model::CurrencyTypes::None)
      me->HandleOpenBankingChest(me->_siteInfo->BankingCurrency2);
  });
  DialogFrame::ListenButton(*this, BankingChestPreviewButton.Get(), "BankingChestPreviewButton", [self] {
    if (auto* me = self.Get()) me->PressPreview();
  });
  DialogFrame::ListenButton(*this, QuestMainToggle.Get(), "QuestMainToggle", [self] {
    if (auto* me = self.Get()) me->UpdatePageType(QuestPageTypes::Main);
  });
  DialogFrame::ListenButton(*this, QuestTimeLimitedToggle.Get(), "QuestTimeLimitedToggle", [self] {
    if (auto* me = self.Get()) me->UpdatePageType(QuestPageTypes::Offer);
  });
  // The countdown moves only for a site item with TimeEnabled set. Other sites skip the work and
  // keep the label hidden, as UpdateDisplay left it.
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    auto* me = self.Get();
    if (me && me->_siteItem && me->_siteItem->TimeEnabled) me->UpdateTimeRest();
  })));
  for (const auto& slot : InventoryItems) RowSlots::Fill<IInventoryPreviewView>(slot.Get(), "GuiItems/InventoryPreview");
  for (const auto& rowObject : QuestItems) {
    // The row object has to be filled before its view is looked up, since the three listeners
    // below attach to that view. An object that yields no view is skipped and the other rows are
    // still wired.
    RowSlots::Fill<IQuestRowView>(rowObject.Get(), "GuiItems/QuestItem");
    auto* row = RowSlots::ViewOf<IQuestRowView>(rowObject.Get());
    if (!row) continue;
    Listeners += row->NavigateRequired().AddListener(Vessa::Callback<void(IQuestRowView* const&)>(
        [self](IQuestRowView* const& sender) {
          if (auto* me = self.Get()) me->OnNavigateQuestLocation(sender);
        }));
    Listeners += row->ClaimRewardRequired().AddListener(Vessa::Callback<void(const QuestRowClaim&)>(
        [self](const QuestRowClaim& claim) {
          if (auto* me = self.Get()) me->OnClaimQuestReward(claim.Row, claim.Additional);
        }));
    Listeners += row->BuyRequired().AddListener(Vessa::Callback<void(IQuestRowView* const&)>(
        [self](IQuestRowView* const& sender) {
          if (auto* me = self.Get()) me->OnBuyTimeLimitedQuest(sender);
        }));
  }
  // With no site stored yet this only sets the page and the toggles. If a site is already there,
  // it also fills the quest rows and inventory slots, whose views were put in place just above.
  UpdatePageType(QuestPageTypes::Main);
}

IQuestRowView* SiteDialog::Row(std::size_t index) const {
  return index < QuestItems.size() ? RowSlots::ViewOf<IQuestRowView>(QuestItems[index].Get()) : nullptr;
}

void SiteDialog::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

void SiteDialog::Handle(const std::shared_ptr<ClientModel::SiteDialogVo>& vo) {
  // The opener's call must not fail with the record: what cannot be shown
  // is logged, and the window stays as it was.
  if (!vo || !vo->Site) {
    Engine::LogError(vo ? "SiteDialog : the record names no site; nothing opens"
                        : "SiteDialog : no record; nothing opens");
    return;
  }
  _siteInfo = vo->Site;
  _siteKey = Vessa::DataStorage::GetKey(Vessa::Boxed(_siteInfo)).value_or("");
  const std::string dataId = Vessa::DataStorage::GetDataId(Vessa::Boxed(_siteInfo)).value_or("");
  // The player's site records, the quests' owner site and the server's
  // requests all name a site by its key, as the data cache indexes them;
  // the data id only shows the record is a stored one.
  _siteId = dataId.empty() ? std::string() : _siteKey;
  const auto& cache = VavoviClientGlobal::DataCache();
  // The result may be null. The quest list then has no shop items and the countdown stays hidden,
  // while the rest of the dialog is still drawn from the site record.
  _siteItem = cache && !_siteId.empty() ? cache->GetSiteItem(_siteId) : nullptr;
  if (_siteKey.empty()) {
    Engine::LogError("SiteDialog : Site key is empty.");
    return;
  }
  if (dataId.empty()) {
    Engine::LogError("SiteDialog : Site id is empty.");
    return;
  }
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  // Choosing the main page resets a dialog that was last left on the offers. It also fills the
  // rows from the top and clears _rowsFromTop, so the second fill inside UpdateDisplay keeps that
  // position.
  UpdatePageType(QuestPageTypes::Main);
  UpdateDisplay();
}

void SiteDialog::Redisplay() { UpdateDisplay(); }

// The toggle of the current page is made non-interactable and the other one interactable: on Main,
// only the time-limited toggle can be pressed. Without a site the method stops after that and
// leaves _rowsFromTop set for the first real fill.
void SiteDialog::UpdatePageType(QuestPageTypes pageType) {
  _pageType = pageType;
  _rowsFromTop = true;
  if (auto* b = QuestMainToggle.Get()) b->SetInteractable(pageType == QuestPageTypes::Offer);
  if (auto* b = QuestTimeLimitedToggle.Get()) b->SetInteractable(pageType == QuestPageTypes::Main);
  if (!_siteInfo) return;
  UpdateQuests();
  UpdateInventoryItems();
}

void SiteDialog::FadeInKeeperName() {
  auto* name = SiteNpcName.Get();
  if (!name) return;
  TakeNamePosition();
  auto& transform = name->GetSceneObject().GetTransform();
  // The fade belongs to the text and the move to its transform, so both targets are cleared.
  // Otherwise a redraw during a running animation, such as after a quick claim, would leave old
  // and new tweens driving the same label.
  GetWorld().Tweens().Kill(name);
  GetWorld().Tweens().Kill(&transform);
  name->SetColor({1, 1, 1, 0});
  // Starts kNameDrop below the recorded place: a label resting at y 100 starts at 80 and moves
  // back to 100.
  transform.SetLocalPosition({_siteNpcNamePos.x, _siteNpcNamePos.y - kNameDrop, _siteNpcNamePos.z});
  Engine::Tweens::Fade(*name, 1, kNameFadeSeconds)->SetDelay(kNameFadeDelay).SetEase(Engine::Ease::Linear);
  Engine::Tweens::MoveLocal(transform, _siteNpcNamePos, kNameFadeSeconds)
      ->SetDelay(kNameFadeDelay)
      .SetEase(Engine::Ease::OutQuad);
}

// Does nothing until there is a site and the cache holds data, so the window keeps its former
// content. It runs again after claims and purchases, which also replays the name's fade.
void SiteDialog::UpdateDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!_siteInfo || !cache || !cache->Data()) return;
  if (auto* portrait = SiteNpc.Get()) portrait->UpdateName(_siteInfo->SiteNpc.value_or(""));
  // The keeper's record is stored under the key the site names, which is
  // also the key of its name's text.
  const auto npc = _siteInfo->GetSiteNpcObject();
  DialogFrame::SetText(SiteNpcName, npc ? Client::TextHelper::GetText(_siteInfo->SiteNpc.value_or("")) : std::string());
  FadeInKeeperName();
  DialogFrame::SetText(IslandTitleText, Client::TextHelper::GetText(_siteKey));
  // Hidden before UpdateQuests, which shows it again through UpdateTimeRest when the site item is
  // time-limited and still running. In the opposite order the label would vanish on each redraw
  // until the next clock tick.
  if (auto* t = TimeRestText.Get()) t->GetSceneObject().SetActive(false);
  RefreshBanking();
  UpdateQuests();
  UpdateInventoryItems();
}

void SiteDialog::UpdateQuests() {
  const auto& cache = VavoviClientGlobal::DataCache();
  // The item is fetched from the cache again here, so the visibility of the toggles follows the
  // current OfferEnabled value.
  const auto fresh = cache ? cache->GetSiteItem(_siteId) : nullptr;
  const bool pages = fresh && fresh->OfferEnabled;
  for (auto* b : {QuestMainToggle.Get(), QuestTimeLimitedToggle.Get()})
    if (b) b->GetSceneObject().SetActive(pages);
  for (const auto& rowObject : QuestItems)
    if (auto* o = rowObject.Get()) o->SetActive(false);
  if (_pageType == QuestPageTypes::Offer) UpdateOfferQuests();
  else UpdateNormalQuests();
  // The rows' parent is taken from the first row, or null when there is none. The exchange hands
  // over _rowsFromTop and clears it in one step, so only the first fill after a page choice starts
  // at the top.
  DialogFrame::FitRowsArea(QuestItems.empty() || !QuestItems.front().Get() ? nullptr
                                                                       : QuestItems.front().Get()->Parent(),
                           std::exchange(_rowsFromTop, false));
  if (_siteItem && _siteItem->TimeEnabled) UpdateTimeRest();
}

namespace {

// Shows the next row with a quest; false once every row is taken.
class SiteRowFiller {
public:
  explicit SiteRowFiller(const std::vector<Engine::Ref<Engine::SceneObject>>& rows) : rows_(rows) {}
  bool Full() const { return next_ >= rows_.size(); }
  std::size_t Left() const { return Full() ? 0 : rows_.size() - next_; }
  // Does nothing once the rows are used up, which is why a caller may loop over quests without
  // testing Full. The offer mode is set before Display so that the row draws with it already in
  // place.
  void Fill(const SiteQuestPtr& quest, bool offerMode) {
    if (Full()) return;
    auto* object = rows_[next_++].Get();
    auto* row = RowSlots::ViewOf<IQuestRowView>(object);
    if (!row) return;
    row->SetOfferMode(offerMode);
    object->SetActive(true);
    row->Display(quest);
  }

private:
  // Held by reference, so a filler must not outlive the list it was given; both users keep it as a
  // local variable.
  const std::vector<Engine::Ref<Engine::SceneObject>>& rows_;
  std::size_t next_ = 0;
};

}  // namespace

// Shop items take the first rows and quests get what is left. With 6 rows, 2 shop items and 5
// listed quests, the 4 newest quests are shown and the oldest is not.
void SiteDialog::UpdateNormalQuests() {
  SiteRowFiller rows(QuestItems);
  if (_siteItem)
    for (const auto& item : _siteItem->ShopItems) {
      if (rows.Full()) return;
      // A shop item travels in a quest record of its own with only ShopItem set.
      // OnBuyTimeLimitedQuest looks at that member to tell a shop purchase from an offer purchase.
      auto quest = std::make_shared<PlayerQuest>();
      quest->ShopItem = item;
      rows.Fill(quest, false);
    }
  if (rows.Full()) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  auto quests = cache->GetQuestsBySite(_siteId, false);
  SiteSortNewestFirst(quests);
  for (const auto& quest : quests) {
    if (rows.Full()) return;
    const auto info = quest->GetQuestObject();
    // A quest hidden from the list uses up no row, so the next one moves up. A quest whose
    // definition is not found is still shown.
    if (info && info->HideInListView) continue;
    rows.Fill(quest, false);
  }
}

void SiteDialog::UpdateOfferQuests() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return;
  SiteRowFiller rows(QuestItems);
  // Bought offers come first and are drawn in normal mode. Unbought ones exist only as keys, so
  // each is wrapped in a temporary record and drawn in offer mode in the rows that remain.
  auto bought = cache->GetQuestsBySite(_siteId, true);
  SiteSortNewestFirst(bought);
  for (const auto& quest : bought) rows.Fill(quest, false);
  if (rows.Full()) return;
  for (const auto& key : cache->GetQuestOfferKeysBySite(_siteId)) {
    if (rows.Full()) return;
    auto quest = std::make_shared<PlayerQuest>();
    quest->Quest = key;
    rows.Fill(quest, true);
  }
}

void SiteDialog::UpdateInventoryItems() {
  for (const auto& slot : InventoryItems)
    if (auto* o = slot.Get()) o->SetActive(false);
  if (!_siteInfo) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto& keys = _siteInfo->InventoryItems;
  // Slots match the site's list by position. With 3 keys and 5 slots, the first three are filled
  // and the last two stay hidden; keys beyond the last slot are not shown.
  for (std::size_t i = 0; i < keys.size() && i < InventoryItems.size(); ++i) {
    auto* object = InventoryItems[i].Get();
    auto* view = RowSlots::ViewOf<IInventoryPreviewView>(object);
    if (!view) continue;
    auto item = cache ? cache->GetInventoryItem(keys[i].value_or("")) : nullptr;
    if (!item) {
      // An item the cache does not hold is shown with a count of 0, so the player still sees what
      // the site asks for. This record is only for display and is not added to the cache.
      item = std::make_shared<Model::PlayerInventoryItem>();
      item->Item = keys[i];
      item->Count = 0;
    }
    object->SetActive(true);
    view->Display(item);
  }
}

void SiteDialog::UpdateTimeRest() {
  auto* label = TimeRestText.Get();
  if (!label) return;
  const auto now = SiteServerNow();
  // The expiry test and the subtraction below use the same reading of the clock, so they cannot
  // disagree about the moment.
  if (!_siteItem || _siteItem->GetIsOutOfTime(now)) {
    label->GetSceneObject().SetActive(false);
    return;
  }
  label->GetSceneObject().SetActive(true);
  const std::string rest = Client::DateTimeHelper::GetTimeSpanString(_siteItem->EndTime - now);
  const auto text = Client::ClientText::GetStatus_TimeRest();
  label->SetText(text ? text->GetTextFormat(std::initializer_list<Vessa::FormatArg>{rest}) : rest);
}

void SiteDialog::OnNavigateQuestLocation(IQuestRowView* row) {
  // The quest is taken from the row before the window closes, and the shared pointer keeps it
  // usable afterwards. Without a row or quest, navigation is still invoked, with a null key.
  const auto quest = row ? row->Shown() : nullptr;
  CloseWindow();
  Zozad::Get().NavigateToQuestLocation.Invoke(quest ? quest->Quest : Vessa::NullableString(), true);
}

void SiteDialog::OnClaimQuestReward(IQuestRowView* row, bool additional) {
  // The shared pointer fixes which quest is claimed: a redraw may give the row another quest while
  // an ad plays, and the claim still goes out for this one.
  const auto quest = row ? row->Shown() : nullptr;
  if (!quest) return;
  auto* background = row->BackgroundObject();
  auto source = background ? background->GetRef() : Engine::Ref<Engine::SceneObject>();
  if (!additional) {
    DoClaimRequestReward(quest, source, false);
    return;
  }
  auto parameters = std::make_shared<std::map<std::string, Vessa::Boxed>>();
  (*parameters)["QuestKey"] = Vessa::Boxed(quest->Quest.value_or(""));
  const auto self = GetRefAs<SiteDialog>();
  // Whatever the ad's outcome, the claim goes out; the bonus only after a
  // completed ad.
  Vessa::Ads::AdsManager::ShowRewardAd(kSiteQuestAdPlacement, parameters,
                                       Vessa::Ads::ShowCallback([self, quest, source](Vessa::AdState state) {
                                         if (auto* me = self.Get())
                                           me->DoClaimRequestReward(quest, source, state == Vessa::AdState::AdComplete);
                                       }));
}

void SiteDialog::DoClaimRequestReward(const SiteQuestPtr& quest, Engine::Ref<Engine::SceneObject> background,
                                      bool addition) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender || !quest) return;
  // Key and definition are taken out before sending, so the answer's handler does not depend on
  // the quest record.
  const Vessa::NullableString key = quest->Quest;
  const auto info = quest->GetQuestObject();
  auto request = std::make_shared<Protocol::ClaimQuestReward>();
  request->Quest = key;
  request->Ads = addition;
  const auto self = GetRefAs<SiteDialog>();
  sender->SendClaimQuestReward(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::ClaimQuestRewardResult>&)>(
          [self, key, info, background](const std::shared_ptr<Protocol::ClaimQuestRewardResult>& result) {
            auto* me = self.Get();
            if (!me) return;
            const auto rewards = result ? result->Rewards : nullptr;
            // Without rewards the follow-up runs at once. With rewards it is left to the chest's
            // callback, which first starts the currency flight and then calls
            // HandlePostQuestClaim.
            if (Model::RewardInfo::IsNullOrEmpty(rewards.get())) {
              me->HandlePostQuestClaim(info);
            } else {
              auto chest = std::make_shared<ClientModel::ChestGetVo>();
              chest->Reward = rewards;
              chest->Quality = Model::ChestQuality::Quality4;
              chest->CallBack = ClientModel::ViewCallback([self, info, rewards, background] {
                auto* dialog = self.Get();
                if (!dialog) return;
                if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards.get(), background.Get(), 0);
                dialog->HandlePostQuestClaim(info);
              });
              Vessa::Rez::RezMapper::Global()->Handle(chest);
            }
            Zozad::Get().QuestClaimed.Invoke(key);
            SiteControllerEvent(Functions::GuiTypes::QuestClaimed, key.value_or(""));
            AddSiteStat("ClaimQuestReward", {{"QuestKey", key.value_or("")}});
          }))
      .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) HandSiteError(error);
      }));
}

// Redraws the dialog first, then runs the completion step either directly or from the outro
// dialogue's callback. A null definition is accepted: it means no effects, no outro and no
// closing, and the final event carries an empty id.
void SiteDialog::HandlePostQuestClaim(const std::shared_ptr<QuestModel::QuestInfo>& questInfo) {
  const std::string dataId =
      questInfo ? Vessa::DataStorage::GetDataId(Vessa::Boxed(questInfo)).value_or("") : std::string();
  UpdateDisplay();
  const auto self = GetRefAs<SiteDialog>();
  auto complete = [self, questInfo, dataId] {
    if (!self.Get()) return;
    if (questInfo) {
      // The completions on the device play their effects through the
      // effects service; none reads the cache.
      const auto completions = questInfo->Completions;
      // The loop runs over a copy, so an effect that alters the quest's list cannot disturb it.
      // The number passed is the position in the list, null entries included: for A, null, C the
      // calls get 0 and 2.
      for (std::size_t i = 0; i < completions.size(); ++i)
        if (completions[i]) completions[i]->DoCompletion(nullptr, static_cast<std::int32_t>(i));
    }
    SiteControllerEvent(Functions::GuiTypes::QuestPostClaimed, dataId);
  };
  const auto outro =
      questInfo ? Model::ModelData::GetObject<Functions::DialogSequenceInfo>(questInfo->OutroDialog) : nullptr;
  if (outro) {
    auto sequence = std::make_shared<ClientModel::DialogSequenceVo>();
    sequence->Dialog = outro;
    sequence->CallBack = ClientModel::ViewCallback(complete);
    Vessa::Rez::RezMapper::Global()->Handle(sequence);
  } else {
    complete();
  }
  // What the completion fired may have taken the dialog away.
  if (auto* me = self.Get())
    if (questInfo && questInfo->FinishClosePanel) me->CloseWindow();
}

// Serves both kinds of purchase. A row with a shop item sends its request on channel 1 and
// returns; any other row is treated as a time-limited offer and goes out on channel 2 under the
// pending flag.
void SiteDialog::OnBuyTimeLimitedQuest(IQuestRowView* row) {
  const auto quest = row ? row->Shown() : nullptr;
  if (!quest) return;
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  const auto self = GetRefAs<SiteDialog>();
  if (const auto item = quest->ShopItem) {
    auto request = std::make_shared<Protocol::BuySiteShopItem>();
    request->Site = _siteId;
    request->Key = item->Key;
    // Copied because the dialog may be showing another site when the answer arrives; the statistic
    // must name the site of the purchase.
    const std::string siteId = _siteId;
    sender->SendBuySiteShopItem(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::BuySiteShopItemResult>&)>(
            [self, item, siteId](const std::shared_ptr<Protocol::BuySiteShopItemResult>& result) {
              auto* me = self.Get();
              if (!me) return;
              me->UpdateDisplay();
              AddSiteStat("BuySiteShopItem", {{"Site", siteId}, {"Key", item->Key.value_or("")}});
              auto chest = std::make_shared<ClientModel::ChestGetVo>();
              chest->Reward = result ? result->Rewards : nullptr;
              chest->Quality = item->Quality;
              Vessa::Rez::RezMapper::Global()->Handle(chest);
            }))
        .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (self.Get()) HandSiteError(error);
        }));
    return;
  }
  if (!quest->GetQuestObject()) return;
  // Channel 2 takes one request at a time; a second one would only come
  // back refused.
  if (_offerBuyPending) return;
  const Vessa::NullableString key = quest->Quest;
  auto request = std::make_shared<Protocol::BuyTimeLimitedQuest>();
  request->Quest = key;
  auto future = sender->SendBuyTimeLimitedQuest(request, Vessa::Networking::NetworkDeliveryMethods::Default, 2);
  // Set once the request is out (a send that throws leaves the buttons
  // free) and before the answer can run.
  _offerBuyPending = true;
  future->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
          [self, key](const std::shared_ptr<Vessa::EmptyResult>&) {
            auto* me = self.Get();
            if (!me) return;
            me->_offerBuyPending = false;
            const auto& cache = VavoviClientGlobal::DataCache();
            if (const auto data = cache ? cache->Data() : nullptr) {
              // The key may be in either list, and erasing one that is absent changes nothing.
              // Both removals come before UpdateDisplay so that the redraw reads the updated data.
              std::erase(data->DailyQuestsOffer, key);
              std::erase(data->WeeklyQuestsOffer, key);
            }
            me->UpdateDisplay();
            AddSiteStat("BuyOfferQuest", {{"QuestKey", key.value_or("")}});
          }))
      .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        auto* me = self.Get();
        if (!me) return;
        // Cleared on failure as well as on success; otherwise one refused purchase would block the
        // offer buttons for as long as this dialog exists.
        me->_offerBuyPending = false;
        HandSiteError(error);
      }));
}

}  // namespace Vavovi
