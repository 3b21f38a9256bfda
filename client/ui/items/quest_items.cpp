/*
 * Draws quests as island buttons and list rows, the condition lines of a quest, and small
 * inventory counts. A display pass first puts the optional parts out and then lights what the data
 * calls for, so a reused view keeps nothing from its last quest. Taps on a row or an island pass
 * through HandleNewQuestTap, which marks a new quest as seen and plays its intro before the detail
 * dialog opens; shop rows and islands that start their level directly go round it. Callbacks that
 * touch a view hold it by Ref, since dialogs, tweens and global events can outlast it.
 */
#include "client/ui/items/quest_items.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/quest_helper.h"
#include "client/texts/res_path_helper.h"
#include "client/texts/reward_vo.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/quest_notices.h"
#include "client/ui/items/island_items.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/ui/items/site_items.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/effects/effect_helper.h"
#include "model/config/client_text_info.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/quests/quest_bases.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/site_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
namespace ClientModel = Vavovi::ClientModel;
namespace QuestModel = Vavovi::QuestModel;
namespace Protocol = Vavovi::Protocol;
using Vessa::Extensions::Tessel::IndexedImage;

// A reference the scene left empty is passed over, so callers can switch optional parts without
// checking them. This form takes a component and switches its whole object; the overload below
// takes the object itself.
template <class C>
void QuestShow(const Engine::Ref<C>& c, bool shown) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(shown);
}

void QuestShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

void QuestLightOn(const Engine::Ref<Vavovi::QuestLightEffect>& light, bool on) {
  if (auto* l = light.Get()) l->SetLightEnable(on);
}

// Reports the quest as seen. The done callback is called on each way out: without a sender, on an
// answer, on an error result and on an exception, so the channel is not left waiting. A failure is
// not retried, and the local flag stays cleared whatever the server says.
void SendQuestSeen(const std::string& key) {
  SendOnIslandChannelTwo("UpdateQuestIsNew", [key](Vessa::Callback<void()> done) {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) {
      done();
      return;
    }
    auto write = std::make_shared<Protocol::UpdateQuestIsNew>();
    write->Quest = key;
    write->IsNew = false;
    try {
      sender->SendUpdateQuestIsNew(write, Vessa::Networking::NetworkDeliveryMethods::Default, 2)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::EmptyResult>&)>(
              [done](const std::shared_ptr<Protocol::EmptyResult>&) { done(); }))
          .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>&) { done(); }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("UpdateQuestIsNew : ") + e.what()));
      done();
    }
  });
}

// Hooks the tap once, however often the view starts its display. The flag is set only when a
// button is found, so a call without one leaves a later call free to bind.
template <class Self>
void QuestBind(const Engine::Ref<Engine::Button>& button, Self& self, bool& hooked, void (Self::*tap)()) {
  auto* b = button.Get();
  if (!b || hooked) return;
  hooked = true;
  const Engine::Ref<Self> me = self.template GetRefAs<Self>();
  // The button is the view's own part: the subscription ends with it.
  b->OnClick.Add([me, tap] {
    if (auto* view = me.Get()) (view->*tap)();
  });
}

}  // namespace

// The result is an image index for the island button. Modes 1 to 3 share one image, and a value
// outside 1 to 4 takes the default instead of failing.
std::int32_t QuestHeroModeSprite(std::int32_t heroMode) {
  switch (heroMode) {
    case 1:
    case 2:
    case 3: return 5;
    case 4: return 3;
    default: return 4;
  }
}

// Rounds down, so 100% appears only once the rate reaches 1: 0.999 gives 99.9 and then "99%".
// Rates above 1 are not capped, so 1.5 gives "150%".
std::string QuestPercentText(float rate) {
  // The percent is taken in double so 0.999 does not round up to 100 on the
  // way; a rate that is no number, or far out of range, is held to what an
  // integer can carry.
  double percent = std::floor(static_cast<double>(rate) * 100.0);
  // This has to come before the clamp, because clamp hands a NaN back unchanged and converting
  // that to an integer is undefined.
  if (!std::isfinite(percent)) percent = 0;
  percent = std::clamp(percent, -1e12, 1e12);
  return std::to_string(static_cast<long long>(percent)) + "%";
}

// Returns true when the quest was new. The function then takes charge of next, running it at once
// or after the intro dialog, so the caller must not run it too. False means that nothing was done
// and the caller goes on by itself.
bool HandleNewQuestTap(const std::shared_ptr<QuestModel::PlayerQuest>& quest, const std::function<void()>& redisplay,
                       std::function<void()> next) {
  if (!quest || !quest->IsNew) return false;
  const auto info = quest->GetQuestObject();
  const auto intro = info ? Vavovi::Model::ModelData::GetObject<Vavovi::Functions::DialogSequenceInfo>(info->IntroDialog)
                          : nullptr;
  // Cleared before redisplay, so the view draws without its new mark, and before the server
  // answers, so a second tap goes straight to the detail.
  quest->IsNew = false;
  const std::string key = quest->Quest.value_or("");
  SendQuestSeen(key);
  if (redisplay) redisplay();
  // Tells other listeners which quest lost its mark; redisplay reaches only the view that was
  // tapped.
  Zozad::Get().QuestIsNewUpdated.Invoke(Vessa::NullableString(key));
  if (intro) {
    // With an intro, next waits for the dialog's callback, so the detail does not open together
    // with it.
    auto dialog = std::make_shared<ClientModel::DialogSequenceVo>();
    dialog->Dialog = intro;
    dialog->CallBack = ClientModel::ViewCallback([next] {
      if (next) next();
    });
    Vessa::Rez::RezMapper::Global()->Handle(dialog);
  } else if (next) {
    next();
  }
  return true;
}

// ---- quest island -----------------------------------------------------------------------------

const Engine::FieldTable& Gui_QuestIslandItemBehavior::Fields() {
  using C = Gui_QuestIslandItemBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LevelButton", &C::LevelButton),
      Field("Light", &C::Light),
      Field("Lock", &C::Lock),
      Field("ShipPosition", &C::ShipPosition),
      Field("Finger", &C::Finger),
  });
  return table;
}

void Gui_QuestIslandItemBehavior::OnCreate() {
  ViewBehaviourOf::OnCreate();
  // Taken before any unlock animation has set the scale to zero; the animation grows the island
  // back to this value.
  _originScale = GetSceneObject().GetTransform().LocalScale();
  QuestShow(Light, false);
  QuestShow(Lock, false);
  if (auto* b = LevelButton.Get()) b->SetInteractable(false);
  QuestShow(Finger, false);
}

// The finger listener lets one island put out the fingers of the others. It holds the view by Ref,
// so an event that comes after the island's end does nothing.
void Gui_QuestIslandItemBehavior::UpdateDisplayOnStart() {
  QuestBind(LevelButton, *this, hooked_, &Gui_QuestIslandItemBehavior::HandleButtonClick);
  const Engine::Ref<Gui_QuestIslandItemBehavior> self = GetRefAs<Gui_QuestIslandItemBehavior>();
  Listeners += Zozad::Get().CloseAllQuestIslandFinger.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) QuestShow(me->Finger, false);
  }));
  ViewBehaviourOf::UpdateDisplayOnStart();
}

bool Gui_QuestIslandItemBehavior::Interactable() const {
  const auto* b = LevelButton.Get();
  return b && b->IsInteractable();
}

// Everything is put out first, so the early return leaves an island without a configured quest, or
// without a bound side level, dark and not tappable.
void Gui_QuestIslandItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  auto* button = LevelButton.Get();
  if (button) button->SetInteractable(false);
  QuestShow(Light, false);
  QuestShow(Lock, false);
  const auto& quest = DisplayedData();
  const auto info = quest ? quest->GetQuestObject() : nullptr;
  if (!info || !info->GetBindingSideLevelObject()) return;
  if (button) {
    if (auto* img = button->GetSceneObject().GetComponent<IndexedImage>())
      img->UpdateIndex(QuestHeroModeSprite(static_cast<std::int32_t>(info->HeroMode)));
    button->SetInteractable(true);
  }
  // The lock only pictures a condition that is not met. It does not switch the button off, so a
  // locked island still takes taps.
  QuestShow(Lock, !Vavovi::Client::QuestHelper::CheckCondition(quest, false));
}

void Gui_QuestIslandItemBehavior::HandleButtonClick() {
  // Held by value, so the quest stays alive even if a callback below gives the view other data.
  const auto quest = DisplayedData();
  const auto info = quest ? quest->GetQuestObject() : nullptr;
  if (!info) return;
  QuestShow(Finger, false);
  const std::string key = quest->Quest.value_or("");
  // Outside location mode the tap asks for the level at once, with no intro, no seen report and no
  // detail dialog.
  if (!info->LocationMode) {
    Zozad::Get().RequestStartQuestSideLevel.Invoke(Vessa::NullableString(key));
    return;
  }
  const Engine::Ref<Gui_QuestIslandItemBehavior> self = GetRefAs<Gui_QuestIslandItemBehavior>();
  const auto detail = [self] {
    if (auto* me = self.Get()) me->ShowQuestDetail();
  };
  // No redisplay is passed, because the island draws no new mark that would have to go.
  if (!HandleNewQuestTap(quest, nullptr, detail)) ShowQuestDetail();
}

void Gui_QuestIslandItemBehavior::ShowQuestDetail() {
  const auto quest = DisplayedData();
  if (!quest) return;
  auto vo = std::make_shared<ClientModel::QuestDetailDialogVo>();
  vo->Quest = quest;
  vo->OfferMode = false;
  const std::string key = quest->Quest.value_or("");
  // Captures the key and not the view, so the dialog can still start the level after the island is
  // gone.
  vo->NavigateCallBack = ClientModel::ViewCallback(
      [key] { Zozad::Get().RequestStartQuestSideLevel.Invoke(Vessa::NullableString(key)); });
  // The island has no claim of its own: the detail dialog's claim is inert.
  vo->ClaimCallBack = ClientModel::ViewCallback([] {});
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Replays the island's appearance: it vanishes at once, waits out the delay and grows back over
// 1.5 seconds. The sound belongs to the tween's start and the finger to its end, so neither comes
// with the call itself.
void Gui_QuestIslandItemBehavior::DoUnlockAnimation(bool finger, float delay, bool overlapSound) {
  QuestShow(Finger, false);
  // Puts out the fingers of all listening islands, so that the one this animation may show at its
  // end does not join an older one.
  Zozad::Get().CloseAllQuestIslandFinger.Invoke();
  auto& obj = GetSceneObject();
  // The tween below is given this object as its target, which is how a repeated call finds and
  // ends the earlier one. Without that, two tweens would pull at the same scale.
  GetWorld().Tweens().Kill(&obj);
  auto& t = obj.GetTransform();
  t.SetLocalScale({0, 0, 0});
  auto grow = Engine::Tweens::Scale(t, _originScale, 1.5f);
  grow->SetEase(Engine::Ease::OutBack);
  grow->SetDelay(delay);
  grow->SetTarget(obj.GetRef());
  const Engine::Ref<Gui_QuestIslandItemBehavior> self = GetRefAs<Gui_QuestIslandItemBehavior>();
  grow->OnStart([overlapSound] {
    const Vessa::NullableString sound(std::string("UI_LevelUnlock"));
    if (overlapSound) Zozad::Get().PlaySoundOverlap.Invoke(sound);
    else Zozad::Get().PlaySound.Invoke(sound);
  });
  grow->OnComplete([self, finger] {
    auto* me = self.Get();
    if (me && finger) QuestShow(me->Finger, true);
  });
}

// A highlight is granted only while the quest's condition is met. A request for a locked island
// falls through to the last line and puts the light out.
void Gui_QuestIslandItemBehavior::SetHighlight(bool highlight) {
  auto* light = Light.Get();
  if (!light) return;
  if (highlight && Vavovi::Client::QuestHelper::CheckCondition(DisplayedData(), false)) {
    // The light is switched on before the wave effect is started on it.
    light->GetSceneObject().SetActive(true);
    Vavovi::Game::EffectHelper::WaveEffect(*light, GetSceneObject(), 3, 5, 1, 0.2f);
    return;
  }
  light->GetSceneObject().SetActive(false);
}

// ---- quest row ----------------------------------------------------------------------------------

const Engine::FieldTable& Gui_QuestItemBehavior::Fields() {
  using C = Gui_QuestItemBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Background", &C::Background),
      Field("IconSpace", &C::IconSpace),
      Field("QuestTypeIcon", &C::QuestTypeIcon),
      Field("NewIcon", &C::NewIcon),
      Field("OkIcon", &C::OkIcon),
      Field("LockIcon", &C::LockIcon),
      Field("Progress", &C::Progress),
      Field("QuestLight", &C::QuestLight),
  });
  return table;
}

// Whether a row shows an offer is its list's word, no scene key.
void Gui_QuestItemBehavior::CopyRunState(const Gui_QuestItemBehavior& o) { OfferMode = o.OfferMode; }

// The click comes from a button on the background's object, not from a field of its own. The flag
// keeps a repeated start from hooking it twice, which would handle each tap twice.
void Gui_QuestItemBehavior::UpdateDisplayOnStart() {
  if (auto* bg = Background.Get(); bg && !hooked_)
    if (auto* button = bg->GetSceneObject().GetComponent<Engine::Button>()) {
      hooked_ = true;
      const Engine::Ref<Gui_QuestItemBehavior> self = GetRefAs<Gui_QuestItemBehavior>();
      button->OnClick.Add([self] {
        if (auto* me = self.Get()) me->HandleClick();
      });
    }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

Vavovi::CardImageComponent* Gui_QuestItemBehavior::CardImage() const { return _cardImg.Get(); }

Engine::SceneObject* Gui_QuestItemBehavior::BackgroundObject() {
  auto* bg = Background.Get();
  return bg ? &bg->GetSceneObject() : nullptr;
}

// Each display pass begins here, so the previous card is destroyed before a new one is placed and
// cards do not pile up in a reused row.
void Gui_QuestItemBehavior::ClearDisplay() {
  if (auto* card = _cardImg.Get()) GetWorld().Destroy(&card->GetSceneObject());
  _cardImg = {};
}

// A null card leaves the row without a picture. Without an icon space the card keeps its parent
// but is still remembered, so the next ClearDisplay removes it.
void Gui_QuestItemBehavior::PlaceCard(Vavovi::CardImageComponent* card) {
  if (!card) return;
  if (auto* space = IconSpace.Get()) card->GetSceneObject().SetParent(space, false);
  card->GetTransform().SetLocalPosition({0, 0, 0});
  _cardImg = card->GetRefAs<Vavovi::CardImageComponent>();
}

// A shop item takes precedence over the quest's own configuration. The lock and the progress bar
// are not reset here, because both branches set them on each of their paths.
void Gui_QuestItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  ClearDisplay();
  QuestShow(QuestTypeIcon, false);
  QuestShow(OkIcon, false);
  QuestShow(NewIcon, false);
  QuestShow(Background, false);
  QuestLightOn(QuestLight, false);
  progressCaption_.clear();
  const auto& quest = DisplayedData();
  if (!quest) return;
  if (quest->ShopItem) {
    UpdateByShopItem();
    return;
  }
  if (const auto info = quest->GetQuestObject()) UpdateByQuestInfo(*info);
}

// Reached only when the row's quest carries a shop item, so it is used without a check. A missing
// factory or reward costs the row its card, not the rest of its display.
void Gui_QuestItemBehavior::UpdateByShopItem() {
  const auto& shop = DisplayedData()->ShopItem;
  auto factory = Get<Vavovi::ICardImageFactory>();
  if (const auto vo = Vavovi::RewardVoHelper::CreateRewardVo(shop.get()); vo && factory) {
    bool isNew = false;
    PlaceCard(Vavovi::RewardVoHelper::CreateCard(factory.get(), vo.get(), isNew));
  }
  QuestShow(LockIcon, false);
  QuestShow(Progress, false);
  QuestShow(Background, true);
  if (auto* bg = Background.Get()) bg->UpdateIndex(0);
  QuestShow(QuestTypeIcon, true);
  if (auto* icon = QuestTypeIcon.Get()) icon->UpdateIndex(0);
  // The light stops once the purchase limit is exceeded, even if the item is still marked as
  // flashing.
  QuestLightOn(QuestLight, shop->FlashingLight && !shop->IsBuyTimesExceedLimit());
}

// Only side and main quests get a type icon; for other types the icon and the light stay off, as
// UpdateDisplay left them. A side quest's icon follows its site's FavFood, with index 0 when it
// has no owner site.
void Gui_QuestItemBehavior::UpdateByQuestInfo(const QuestModel::QuestInfo& info) {
  const auto& quest = DisplayedData();
  if (info.Type == QuestModel::QuestTypes::SideQuest) {
    const auto site = info.GetOwnerSiteObject();
    QuestShow(QuestTypeIcon, true);
    if (auto* icon = QuestTypeIcon.Get()) icon->UpdateIndex(site ? static_cast<int>(site->FavFood) : 0);
  } else if (info.Type == QuestModel::QuestTypes::MainQuest) {
    QuestShow(QuestTypeIcon, true);
    if (auto* icon = QuestTypeIcon.Get()) icon->UpdateIndex(0);
    QuestLightOn(QuestLight, true);
  }
  QuestShow(NewIcon, quest->IsNew);
  auto factory = Get<Vavovi::ICardImageFactory>();
  if (info.Icon && factory)
    if (const auto vo = Vavovi::RewardVoHelper::CreateRewardVo(info.Icon.get())) {
      // The value is not read back; the row's new mark follows the quest's own flag, set above.
      bool isNew = false;
      PlaceCard(Vavovi::RewardVoHelper::CreateCard(factory.get(), vo.get(), isNew));
    }
  QuestShow(Background, true);
  if (auto* bg = Background.Get()) bg->UpdateIndex(quest->GetIsCompleted() ? 1 : 0);
  // An offer shows the lock in place of progress. Returning here leaves the caption empty, as
  // UpdateDisplay cleared it.
  if (OfferMode) {
    QuestShow(LockIcon, true);
    QuestShow(Progress, false);
    return;
  }
  QuestShow(LockIcon, false);
  if (!info.ShowTotalPercentage) {
    QuestShow(Progress, false);
    return;
  }
  QuestShow(Progress, true);
  const float rate = quest->GetTotalProgress();
  // The bar gets the exact rate and the caption the rounded-down one: at 0.999 the bar is all but
  // full while the text reads "99%". The caption is kept even when the row has no bar.
  progressCaption_ = QuestPercentText(rate);
  if (auto* bar = Progress.Get()) {
    bar->UpdateProgress(rate, false);
    bar->SetText(Vessa::NullableString(progressCaption_));
  }
}

// Shop rows go straight to the detail. A quest row whose configuration cannot be found ignores the
// tap.
void Gui_QuestItemBehavior::HandleClick() {
  const auto quest = DisplayedData();
  if (!quest) return;
  if (!quest->ShopItem) {
    if (!quest->GetQuestObject()) return;
    const Engine::Ref<Gui_QuestItemBehavior> self = GetRefAs<Gui_QuestItemBehavior>();
    const auto redisplay = [self] {
      if (auto* me = self.Get()) me->UpdateDisplay();
    };
    const auto detail = [self] {
      if (auto* me = self.Get()) me->ShowQuestDetail();
    };
    // True means that the detail has opened or will open after the intro, so falling through would
    // open it twice.
    if (HandleNewQuestTap(quest, redisplay, detail)) return;
  }
  ShowQuestDetail();
}

// Only describes what the dialog's buttons do; the row itself neither claims nor buys, but raises
// its signals for whoever listens.
void Gui_QuestItemBehavior::ShowQuestDetail() {
  auto vo = std::make_shared<ClientModel::QuestDetailDialogVo>();
  vo->Quest = DisplayedData();
  vo->OfferMode = OfferMode;
  // The dialog may outlive the row, for instance when the list is rebuilt, so each callback looks
  // the row up again and does nothing once it is gone.
  const Engine::Ref<Gui_QuestItemBehavior> self = GetRefAs<Gui_QuestItemBehavior>();
  vo->NavigateCallBack = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get(); me && me->navigateRequired_.ListenerCount() > 0) me->navigateRequired_.Invoke(me);
  });
  // This claim and the additional one below raise the same signal; the flag, false here and true
  // there, tells the listener which was asked for.
  vo->ClaimCallBack = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get(); me && me->claimRewardRequired_.ListenerCount() > 0)
      me->claimRewardRequired_.Invoke(Vavovi::QuestRowClaim{me, false});
  });
  vo->ClaimAdditionalCallBack = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get(); me && me->claimRewardRequired_.ListenerCount() > 0)
      me->claimRewardRequired_.Invoke(Vavovi::QuestRowClaim{me, true});
  });
  vo->BuyCallBack = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get(); me && me->buyRequired_.ListenerCount() > 0) me->buyRequired_.Invoke(me);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// ---- condition line -------------------------------------------------------------------------------

std::string QuestConditionTitle(const QuestModel::QuestConditionItem& item) {
  // The condition's own title wins, then the first server condition's text, then the first client
  // condition's. An empty title counts as missing. Only the front entry of a list is looked at,
  // and the client list only when the server list offers none. The game mode prefix goes in front
  // of whatever was found.
  std::string title;
  if (const auto text = item.GetTitleObject()) title = text->Text.value_or("");
  if (title.empty()) {
    if (!item.ServerConditions.empty() && item.ServerConditions.front())
      title = item.ServerConditions.front()->GetText(item.ValueMax);
    else if (!item.ClientConditions.empty() && item.ClientConditions.front())
      title = item.ClientConditions.front()->GetText(item.ValueMax);
  }
  if (item.DisplayGameModePrefix) title = QuestModel::GameModeConditionsText::GetText(item.GameMode) + title;
  return title;
}

std::string QuestConditionCaption(const QuestModel::QuestConditionItem& item,
                                  const QuestModel::PlayerQuestProgress& progress) {
  // Completion fills the rate, so percent mode reads "100%" whatever was counted. Count mode shows
  // the stored number even then: progress 3 of 10 gives "3/10", and a negative progress is shown
  // as 0.
  const float rate = progress.Completed ? 1.0f : progress.GetProgress(&item);
  if (item.PercentMode) return QuestPercentText(rate);
  return std::to_string(progress.Progress < 0 ? 0 : progress.Progress) + "/" + std::to_string(item.ValueMax);
}

const Engine::FieldTable& Gui_QuestProgressItemBehavior::Fields() {
  using C = Gui_QuestProgressItemBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("TitleText", &C::TitleText),
      Field("OkIcon", &C::OkIcon),
      Field("Progress", &C::Progress),
  });
  return table;
}

void Gui_QuestProgressItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  if (!item) return;
  // The title only: a line displayed once it starts, after its progress
  // came, keeps the completed mark that progress showed.
  if (auto* label = TitleText.Get()) label->SetText(QuestConditionTitle(*item));
}

// Takes back what UpdateProgress showed as well as the title, because UpdateDisplay leaves the
// completed mark and the caption alone.
void Gui_QuestProgressItemBehavior::ClearDisplay() {
  if (auto* label = TitleText.Get()) label->SetText("");
  QuestShow(OkIcon, false);
  _questProgress = nullptr;
  caption_.clear();
}

// Progress may arrive before the line has started or has an item, so neither is required here. A
// null progress throws before anything has changed.
void Gui_QuestProgressItemBehavior::UpdateProgress(const std::shared_ptr<QuestModel::PlayerQuestProgress>& questProgress) {
  if (!questProgress) throw Vessa::ArgumentNullException("questProgress");
  _questProgress = questProgress;
  const auto& item = DisplayedData();
  const float rate = questProgress->Completed ? 1.0f : questProgress->GetProgress(item.get());
  if (auto* bar = Progress.Get()) bar->UpdateProgress(rate, false);
  QuestShow(OkIcon, questProgress->Completed);
  // Without an item there is no maximum to name, so progress 3 reads "3/0".
  caption_ = item ? QuestConditionCaption(*item, *questProgress)
                  : std::to_string(questProgress->Progress < 0 ? 0 : questProgress->Progress) + "/0";
  if (auto* bar = Progress.Get()) bar->SetText(Vessa::NullableString(caption_));
}

// ---- inventory preview ------------------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_InventoryPreviewBehavior::Fields() {
  using C = Gui_Item_InventoryPreviewBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Icon", &C::Icon),
      Field("NumText", &C::NumText),
  });
  return table;
}

void Gui_Item_InventoryPreviewBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  if (!item) return;
  const std::string key = item->Item.value_or("");
  if (auto* icon = Icon.Get()) {
    const auto sprite = Vessa::Rez::RezMapper::Global()->Produce<Vavovi::SpriteResource>(
        Vessa::NullableString(std::string(Vavovi::ResPathHelper::Path_Inventory) + key));
    // A sprite that cannot be produced sets null, so a reused preview does not keep the previous
    // item's picture.
    icon->SetSprite(sprite ? sprite->Sprite : nullptr);
    if (auto* tip = icon->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>()) {
      const auto info = Vavovi::Model::ModelData::GetObject<Vavovi::Model::InventoryItemInfo>(item->Item);
      // An item without a configuration record gets an empty tooltip instead of the last item's
      // text.
      tip->text = info ? Vavovi::Client::TextHelper::GetText(info) : std::string();
    }
  }
  // The count is kept as text beside the label, so it is up to date even when the scene gives no
  // digits to show it.
  count_ = std::to_string(item->Count);
  if (auto* digits = NumText.Get()) digits->UpdateText(Vessa::NullableString(count_));
}

void Gui_Item_InventoryPreviewBehavior::ClearDisplay() {
  count_.clear();
  if (auto* digits = NumText.Get()) digits->UpdateText(Vessa::NullableString(std::string()));
}

}  // namespace VavoviScripts::GuiComponent
