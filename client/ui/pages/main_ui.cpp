/*
 * Runs the main screen: the behavior passes data, notices and swipes to its pages, while the
 * mediator handles scene entry and the checks made each second. Control arrives mostly through
 * Zozad's actions and values and the client data cache's notifications, which StartSteps
 * subscribes to and turns into redraws of single parts or of the whole screen. Start-up messages
 * form a chain in which HandleInitMessage shows one and the dialog's OK usually calls it again for
 * the next. Callbacks can run after the scene has gone, so they hold a Ref or weak pointer and
 * test it, or use only global state.
 */
#include "client/ui/pages/main_ui.h"

#include <exception>
#include <utility>

#include "client/app/client_settings.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/page_id_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/card_page.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/level_island.h"
#include "client/ui/pages/navi_bar.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shop_pages.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "model/core/chest_quality.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/social_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
namespace Functions = Vavovi::Functions;
namespace ClientModel = Vavovi::ClientModel;
using Vavovi::Client::ClientText;
using Vavovi::Client::TextHelper;

// Looked up at each use rather than kept, so a callback that runs late works with the current
// cache. Callers test the result for null.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> MainCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

constexpr auto kMainDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
// Counted in bytes, since the check uses std::string::size(): 64 ASCII characters fit, but
// characters that take three bytes each reach the limit after 21.
constexpr std::size_t kInvitationCodeMaxBytes = 64;

void ControllerAction(std::string_view key) {
  Zozad::Get().DoControllerAction.Invoke(std::make_shared<Vessa::FunctionContext>(std::string(key), Vessa::Boxed()));
}

// Hands an OK dialog to the mapper; `then` runs on OK when given.
void ShowOk(std::string message, std::function<void()> then = {}) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = std::move(message);
  // OnOk is set only when there is something to run, because calling an empty std::function
  // throws.
  if (then) vo->OnOk = ClientModel::ViewCallback([then = std::move(then)] { then(); });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void QuitApplication() { Zozad::Get().HandleApplicationQuit.Invoke(); }

// The main screen as the mapper's IMainScreenView; answers nothing once
// the engine has destroyed it.
class MainScreenService final : public Vessa::RootObject, public Vavovi::IMainScreenView {
public:
  explicit MainScreenService(Gui_MainUIBehavior& c) : c_(c.GetRefAs<Gui_MainUIBehavior>()) {}
  static const Vessa::Type& StaticType() {
    // Static like the type built from it, so the array lives as long as the type that lists it.
    static const Vessa::Type* const interfaces[] = {&Vavovi::IMainScreenView::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"VavoviScripts.GuiComponent.MainScreenService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void PerformDisplay(const std::shared_ptr<Vavovi::Model::GameData>& data) override {
    if (auto* c = c_.Get()) c->PerformDisplay(data);
  }
  Functions::PageId CurrentPage() const override {
    const auto* c = c_.Get();
    // Home is the fallback once the screen is gone, so the caller still gets a valid page id.
    return c ? c->CurrentPage() : Functions::PageId::Home;
  }

private:
  Engine::Ref<Gui_MainUIBehavior> c_;
};

}  // namespace

// Drops the fraction of a second and splits the rest: 3725.9 seconds becomes 3725, which gives 1
// hour, 2 minutes and 5 seconds, shown as "1:02:05". Hours are not wrapped into days, so 90000
// seconds reads "25:00:00". The caller passes only a positive rest; under one second it reads
// "0:00:00".
std::string FormatProtectRest(Vessa::TimeSpan rest) {
  const std::int64_t totalSeconds = rest.Ticks / Vessa::TimeSpan::TicksPerSecond;
  const std::int64_t hours = totalSeconds / 3600;
  const std::int64_t minutes = (totalSeconds / 60) % 60;
  const std::int64_t seconds = totalSeconds % 60;
  return Vessa::Format("{0}:{1:00}:{2:00}", {hours, minutes, seconds});
}

// Compares calendar dates, not elapsed time. A last reset at 23:59 is due again at 00:01, two
// minutes later, while one at 00:01 is not due at 23:59 the same day. A last reset dated after now
// gives a negative difference and is not due.
bool DailyResetDue(Vessa::DateTime now, Vessa::DateTime lastReset) {
  return (now.Date() - lastReset.Date()).Ticks >= Vessa::TimeSpan::TicksPerDay;
}

// Accepts 1 to 64 bytes without ASCII control characters. It judges the form only; whether the
// code exists is left to the answer to the request.
bool AcceptableInvitationCode(const std::string& code) {
  if (code.empty() || code.size() > kInvitationCodeMaxBytes) return false;
  // The unsigned type matters: where plain char is signed, bytes from 0x80 up would be negative,
  // fall below 0x20 and get non-ASCII text refused.
  for (const unsigned char c : code)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// ---- Gui_MainUIBehavior ---------------------------------------------------------

const Engine::FieldTable& Gui_MainUIBehavior::Fields() {
  using C = Gui_MainUIBehavior;
  // Built on the first call and shared by all instances. The entries are member pointers, so the
  // table holds no state of a particular screen.
  static const Engine::FieldTable table({
      Engine::Field("Header", &C::Header),
      Engine::Field("NaviBar", &C::NaviBar),
      Engine::Field("HomePage", &C::HomePage),
      Engine::Field("LevelSelectPage", &C::LevelSelectPage),
      Engine::Field("CardPage", &C::CardPage),
      Engine::Field("ShopPage", &C::ShopPage),
      Engine::Field("GuildPage", &C::GuildPage),
      Engine::Field("CastlePage", &C::CastlePage),
      Engine::Field("CenterNotifyText", &C::CenterNotifyText),
      Engine::Field("CenterNotifyPlate", &C::CenterNotifyPlate),
      Engine::Field("StickUpgradePrefab", &C::StickUpgradePrefab),
      Engine::Field("DebugPlayerId", &C::DebugPlayerId),
  });
  return table;
}

void Gui_MainUIBehavior::OnStart() {
  // The seam first: the mediator's first steps redraw the screen through it.
  Provide<Vavovi::IMainScreenView>(std::make_shared<MainScreenService>(*this));
  ViewBehaviourOf::OnStart();
}

// StartSteps comes before the base's step, so the listeners are attached and the centre notice is
// hidden by the time the base does its part.
void Gui_MainUIBehavior::UpdateDisplayOnStart() {
  StartSteps();
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Subscriptions are gathered in Listeners, and every callback captures a Ref instead of `this`.
// The Ref is tested at each call because queued and delayed callbacks may run after the engine has
// destroyed the screen.
void Gui_MainUIBehavior::StartSteps() {
  auto& z = Zozad::Get();
  const Engine::Ref<Gui_MainUIBehavior> self = GetRefAs<Gui_MainUIBehavior>();
  Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
  if (auto* notice = CenterNotify()) notice->SetActive(false);

  if (auto cache = MainCache()) {
    // Only the currency type is passed on; it decides which parts are redrawn. A null notification
    // is ignored.
    Listeners += cache->CurrencyUpdated.AddListener(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::CurrencyUpdateNotify>&)>(
        [self](const std::shared_ptr<Vavovi::Protocol::CurrencyUpdateNotify>& notify) {
          if (auto* me = self.Get(); me && notify) me->DataCache_CurrencyUpdated(notify->CurrencyType);
        }));
    Listeners += cache->CookingSlotUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::CookingSlotStateNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::CookingSlotStateNotify>&) {
              if (auto* me = self.Get()) me->DataCache_CookingSlotUpdated();
            }));
  }
  if (auto* card = CardPage.Get())
    Listeners += card->PageUpdated.Add(Vessa::Callback<void()>([self] {
      if (auto* me = self.Get()) me->Gui_PageUpdated();
    }));
  if (auto strip = Get<ScreenDragComponent>())
    Listeners += strip->PageChanged.AddListener(Vessa::Callback<void()>([self] {
      if (auto* me = self.Get()) me->Gui_MainUIBehavior_PageChanged();
    }));
  Listeners += z.GuiShowCenterNotifyText.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([self](const Vessa::NullableString& text) {
        if (auto* me = self.Get()) me->GuiShowCenterNotifyText(text);
      }));
  Listeners += z.TutorialShowStickUpgrade.AddActionListener(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    if (!me) return;
    auto* prefab = me->StickUpgradePrefab.Get();
    if (prefab) me->GetWorld().Instantiate(prefab, me->GetSceneObject().Parent(), false);
  }));
  // Reacts to a new value of the code. An empty or null value is ignored, so clearing it asks
  // nothing.
  Listeners += z.InvitationCode.Tree()->AddDataListener<Vessa::NullableString>(
      z.InvitationCode.Path(), Vessa::Callback<void(const Vessa::NullableString&)>([self](const Vessa::NullableString& code) {
        auto* me = self.Get();
        if (!me || Vessa::IsNullOrEmpty(code)) return;
        // Clipboard text is outside input: an over-long code or one with
        // control characters is dropped without a question.
        if (!AcceptableInvitationCode(*code)) {
          Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Invitation code dropped: not a code")));
          return;
        }
        // Copied because `code` is a reference handed to this callback, while the delayed call
        // reads the text a second later.
        const std::string text = *code;
        // Asks one second later rather than at once. The behavior is set as the call's target, so
        // the pending call belongs to it as a tween does, and the Ref is tested once more when the
        // delay ends.
        Engine::Tweens::DelayedCall(
            me->GetWorld(), 1.0f,
            [self, text] {
              if (auto* again = self.Get()) again->HandleInvitationCode(text);
            },
            true)
            ->SetTarget(me->GetRef());
      }));

  // Two nested queued actions fix the order: the target page is requested first, and the message
  // chain starts from the second action, after that request.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    if (!self.Get()) return;
    const Functions::PageId page = Zozad::Get().OpenDoorTargetPage.Value();
    // The level page is opened by its own action; any other page is turned to by its index in the
    // strip.
    if (page == Functions::PageId::Level) Zozad::Get().GuiOpenIsland.Invoke();
    else Zozad::Get().GuiTweenToPage.Invoke(Vavovi::Client::PageIdHelper::GetPageIndex(page));
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
      if (auto* me = self.Get()) me->HandleInitMessage();
    }));
  }));

  // The current value is applied directly, and the listener then follows later changes, so a scale
  // set before this scene started also takes effect.
  GetWorld().GetTime().SetTimeScale(z.TimeScale.Value());
  Listeners += z.TimeScale.Tree()->AddDataListener<float>(z.TimeScale.Path(), Vessa::Callback<void(const float&)>([self](const float& scale) {
    if (auto* me = self.Get()) me->GetWorld().GetTime().SetTimeScale(scale);
  }));
}

void Gui_MainUIBehavior::OnDestroy() { ViewBehaviourOf::OnDestroy(); }

void Gui_MainUIBehavior::OnUpdate() {
  // Tests the release of the key, so holding it down does not invoke the action again and again.
  if (GetWorld().GetInput().GetKeyUp(Engine::KeyCode::Escape)) Zozad::Get().ForceReboot.Invoke();
}

void Gui_MainUIBehavior::OnApplicationQuit() { Zozad::Get().OnApplicationQuit.Invoke(); }
void Gui_MainUIBehavior::OnApplicationPause(bool paused) { Zozad::Get().OnApplicationPause.Invoke(paused); }
void Gui_MainUIBehavior::OnApplicationFocus(bool focused) { Zozad::Get().OnApplicationFocus.Invoke(focused); }

// Redraws every part that is wired in the scene and skips those that are not. Calls that come
// before the start are ignored.
void Gui_MainUIBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  if (auto* header = Header.Get()) header->PerformDisplay(DisplayedData());
  if (auto* bar = NaviBar.Get()) bar->UpdateDisplay();
  if (auto* home = HomePage.Get()) home->PerformDisplay(DisplayedData());
  if (auto* level = LevelSelectPage.Get()) level->PerformDisplay(DisplayedData());
  if (auto* card = CardPage.Get()) card->PerformDisplay(DisplayedData());
  if (auto* shop = ShopPage.Get()) {
    // Activated before it is drawn, so a shop object left inactive in the scene is switched on by
    // the first redraw.
    shop->GetSceneObject().SetActive(true);
    shop->PerformDisplay(DisplayedData());
  }
  if (auto* castle = CastlePage.Get()) castle->PerformDisplay(DisplayedData());
  if (auto* guild = GuildPage.Get()) guild->PerformDisplay(DisplayedData());
}

// Shows at most one message per call, in a fixed order of priority. Most dialogs call it again on
// OK, so each source must use up its message before or as the dialog closes; otherwise the same
// one would come back without end.
void Gui_MainUIBehavior::HandleInitMessage() {
  auto& z = Zozad::Get();
  const Engine::Ref<Gui_MainUIBehavior> self = GetRefAs<Gui_MainUIBehavior>();
  auto rerun = [self] {
    if (auto* me = self.Get()) me->HandleInitMessage();
  };
  auto cache = MainCache();
  // A stopping server and a changed resource version come first and do not continue the chain:
  // their OK quits the application.
  if (z.IsGameServerStopping.Value()) {
    ShowOk(TextHelper::GetText(ClientText::Key_System_ServerStopping), QuitApplication);
    return;
  }
  // Any difference in version counts, whether newer or older. The test is skipped in non-resource
  // mode, when the version is empty and when there is no cache.
  const Vessa::NullableString accountVersion = z.GameResVersion.Value();
  if (!z.Login_NonResMode.Value() && !Vessa::IsNullOrEmpty(accountVersion) && cache &&
      accountVersion != cache->GameResVersion) {
    ShowOk(TextHelper::GetText(ClientText::Key_System_ResourceUpdated), QuitApplication);
    return;
  }
  if (cache && !Vessa::IsNullOrEmpty(cache->NoticeMessage)) {
    // Taken out and cleared before the dialog opens, so the rerun on OK finds the field empty and
    // moves on to the next source.
    std::string message = *cache->NoticeMessage;
    cache->NoticeMessage = std::nullopt;
    ShowOk(std::move(message), rerun);
    return;
  }
  if (const Vessa::NullableString notice = z.AccountServerNotice.Value(); !Vessa::IsNullOrEmpty(notice)) {
    z.AccountServerNotice.SetValue(std::nullopt);
    ShowOk(*notice, rerun);
    return;
  }
  const auto social = Vavovi::Model::SocialConfig::Default();
  const std::size_t notices = social ? social->Notice.size() : 0;
  // The index is advanced by the dialog's OK, not here. With two notices that have content it goes
  // 0, 1, 2, and at 2 the test fails and the chain passes on. A negative index shows none.
  if (z.NoticeDisplayIndex.Value() >= 0 && static_cast<std::size_t>(z.NoticeDisplayIndex.Value()) < notices) {
    DisplaySocialNotice();
    return;
  }
  if (z.ChallengeInvite.Value()) {
    // Cleared before the event so that one invite raises it once. No rerun follows, so the
    // messages below wait for the next call of this method.
    z.ChallengeInvite.SetValue(false);
    z.DoControllerEvent.Invoke(std::string("Vavovi.Functions.OnChallengeInvite"));
    return;
  }
  if (!z.DisableHotpotLostNotice.Value() && cache && cache->Data() && cache->IsAnyHotpotLost()) {
    // The flag is set as the message is shown, so the rerun does not show it again even though the
    // loss still stands in the data.
    z.DisableHotpotLostNotice.SetValue(true);
    ShowOk(TextHelper::GetText(ClientText::Key_Message_HotpotLost), rerun);
    return;
  }
  // A copy of the list: the first entry is removed from it and the shorter list is stored back.
  // Three supplies therefore give three dialogs, one per rerun.
  auto supplies = z.CardSupplies.Value();
  if (!supplies.empty()) {
    const auto first = supplies.front();
    supplies.erase(supplies.begin());
    z.CardSupplies.SetValue(supplies);
    // A null entry is still used up and shown, with an empty name and a count of 0.
    const std::string pet = first ? TextHelper::GetPetName(first->Card.value_or("")) : std::string();
    ShowOk(Vessa::Format(TextHelper::GetText(ClientText::Key_Message_CardSupply), {pet, first ? first->Count : 0}),
           rerun);
  }
}

void Gui_MainUIBehavior::DisplaySocialNotice() {
  auto& z = Zozad::Get();
  const std::int32_t index = z.NoticeDisplayIndex.Value();
  const auto social = Vavovi::Model::SocialConfig::Default();
  // Checked again here because the index and the config are read afresh, and the element access
  // below needs a valid index.
  if (!social || index < 0 || static_cast<std::size_t>(index) >= social->Notice.size()) return;
  const auto& notice = social->Notice[static_cast<std::size_t>(index)];
  const auto content = notice ? notice->GetContentOrDefault(Vessa::Extensions::Tessel::LocalizationManager::Language())
                              : nullptr;
  if (!content) return;
  const Engine::Ref<Gui_MainUIBehavior> self = GetRefAs<Gui_MainUIBehavior>();
  // The index lives in Zozad, so it advances even if the screen has gone by the time OK is
  // pressed; only the rerun needs the screen.
  ShowOk(content->Content.value_or(""), [self] {
    auto& zz = Zozad::Get();
    zz.NoticeDisplayIndex.SetValue(zz.NoticeDisplayIndex.Value() + 1);
    if (auto* me = self.Get()) me->HandleInitMessage();
  });
}

// Chooses the object that is hidden and animated: the plate if wired, otherwise the label's own
// object. The start-up hiding and the animation both ask here and so act on the same object.
Engine::SceneObject* Gui_MainUIBehavior::CenterNotify() const {
  if (auto* plate = CenterNotifyPlate.Get()) return plate;
  auto* label = CenterNotifyText.Get();
  return label ? &label->GetSceneObject() : nullptr;
}

// Starts the notice afresh at each call: it grows for 0.2 seconds, holds for 0.75, shrinks for
// 0.35 and is hidden after about 1.3 seconds in all. Null text shows as an empty label.
void Gui_MainUIBehavior::GuiShowCenterNotifyText(const Vessa::NullableString& text) {
  auto* label = CenterNotifyText.Get();
  auto* notice = CenterNotify();
  if (!label || !notice) return;
  auto& obj = *notice;
  auto& tweens = GetWorld().Tweens();
  label->SetText(text.value_or(""));
  // The label is switched on separately because the notice may be the plate, and activating that
  // would not activate a label that is itself inactive.
  label->GetSceneObject().SetActive(true);
  // Cancels a notice still running. Otherwise its closing callback would hide the new one partway
  // through.
  tweens.Kill(&obj);
  obj.SetActive(false);
  obj.SetActive(true);
  // The growth below is relative, so it must start from zero: 0 + 0.5 ends at 0.5, whereas a scale
  // of 0.3 left by an interrupted notice would end at 0.8.
  obj.GetTransform().SetLocalScale({0, 0, 0});
  tweens.Kill(&obj);
  auto grow = Engine::Tweens::Scale(obj.GetTransform(), Engine::Vector3{0.5f, 0.5f, 0.5f}, 0.2f);
  grow->SetRelative(true);
  grow->SetEase(Engine::Ease::OutBack);
  // A move by nothing: the hold is a tween of the label like the rest, so
  // the next notice cancels it with them.
  auto hold = Engine::Tweens::MoveLocal(obj.GetTransform(), Engine::Vector3{0, 0, 0}, 0.75f);
  hold->SetRelative(true);
  auto shrink = Engine::Tweens::Scale(obj.GetTransform(), Engine::Vector3{0, 0, 0}, 0.35f);
  shrink->SetEase(Engine::Ease::InQuad);
  auto sequence = Engine::Tweens::CreateSequence(GetWorld());
  sequence->Append(grow).Append(hold).Append(shrink);
  const Engine::Ref<Engine::SceneObject> labelRef = obj.GetRef();
  sequence->AppendCallback([labelRef] {
    if (auto* o = labelRef.Get()) o->SetActive(false);
  });
  // The target is the same object that Kill receives above, which is what lets the next notice
  // cancel the whole sequence, including the callback that hides it.
  sequence->SetTarget(labelRef);
}

// Asks first and sends the code only on Yes. The callbacks capture the code by value and not the
// screen, so the question can be answered after the screen has gone.
void Gui_MainUIBehavior::HandleInvitationCode(const std::string& code) {
  Vessa::Logs::LogDebug(Vessa::Boxed("Handle invitation code : " + code));
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = TextHelper::GetText(ClientText::Key_AskUseInvitationCode);
  vo->OnYes = ClientModel::ViewCallback([code] {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Vavovi::Protocol::GetInvitationReward>();
    request->Code = code;
    // Two ways to fail are covered: an exception thrown while sending is logged here, and an error
    // in the answer goes through OnError to the mapper.
    try {
      sender->SendGetInvitationReward(request, kMainDelivery, 1)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GetInvitationRewardResult>&)>(
              [](const std::shared_ptr<Vavovi::Protocol::GetInvitationRewardResult>& result) {
                if (!result) return;
                // The guild message and the reward are tested separately, so one answer can bring
                // up both.
                if (result->Data && !Vessa::IsNullOrEmpty(result->Data->RequestGuildId))
                  ShowOk(TextHelper::GetText(ClientText::Key_Message_GuildInvitationSuccessful));
                if (result->Reward) {
                  auto chest = std::make_shared<ClientModel::ChestGetVo>();
                  // The quality is fixed here and does not depend on what the reward holds.
                  chest->Quality = Vavovi::Model::ChestQuality::Quality4;
                  chest->Reward = result->Reward;
                  Vessa::Rez::RezMapper::Global()->Handle(chest);
                }
              }))
          .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
            if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
          }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("GetInvitationReward : ") + e.what()));
    }
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void Gui_MainUIBehavior::Gui_MainUIBehavior_PageChanged() {
  auto strip = Get<ScreenDragComponent>();
  // Updated before the event below, so a listener that asks for the current page gets the new one.
  // Without a strip the old page stays, but the event is still raised.
  if (strip) currentPage_ = Vavovi::Client::PageIdHelper::GetPageId(strip->PageIndex());
  Zozad::Get().DoControllerEvent.Invoke(std::string("Vavovi.Functions.OnTweenToPage"));
  // A swipe that ends on the castle's position opens the castle over home,
  // as its button does: the position holds no page to rest on.
  if (strip && IsSubPagePosition(strip->PageIndex()) && currentPage_ == Functions::PageId::Home)
    TurnToStripPosition(strip->PageIndex());
}

void Gui_MainUIBehavior::Gui_PageUpdated() {
  if (auto* bar = NaviBar.Get()) bar->UpdateChecking(false);
}

// Redraws only the parts tied to the currency. Home and header follow every type, the card page
// only gold, and the shop and navigation bar everything but vitality. A change in gold thus
// touches all five, a change in vitality only home and header.
void Gui_MainUIBehavior::DataCache_CurrencyUpdated(Vavovi::Model::CurrencyTypes type) {
  using Vavovi::Model::CurrencyTypes;
  if (auto* home = HomePage.Get()) home->UpdateCurrency();
  if (type == CurrencyTypes::Gold)
    if (auto* card = CardPage.Get()) card->UpdateCurrency();
  if (type != CurrencyTypes::Vitality)
    if (auto* shop = ShopPage.Get()) shop->UpdateCurrency();
  if (auto* header = Header.Get()) header->PerformDisplay(DisplayedData());
  if (type != Vavovi::Model::CurrencyTypes::Vitality)
    if (auto* bar = NaviBar.Get()) bar->UpdateDisplay();
}

void Gui_MainUIBehavior::DataCache_CookingSlotUpdated() {
  if (auto* bar = NaviBar.Get()) bar->UpdateDisplay();
}

// ---- Gui_MainUIMediator -----------------------------------------------------------

const Vessa::Type& Gui_MainUIMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_MainUIMediator", Vessa::TypeKind::Class,
                                                  &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

// Takes one of three paths: a normal entry, a development login, or a return to the start scene.
// The music, the entry actions and the listeners below follow on all three.
void Gui_MainUIMediator::OnInitialize() {
  auto& z = Zozad::Get();
  if (z.ApplicationStarted.Value()) {
    z.UpdateControllerFromMainLine.Invoke();
    z.PerformGuiDisplay.Invoke();
    // Queued so that the start action comes after the display request above. Custom input is
    // enabled only in the door's callback, after the entered action.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([] {
      ControllerAction("Vavovi.Functions.MainUIStarted");
      Zozad::Get().OpenDoor.Invoke(Vessa::Callback<void()>([] {
        ControllerAction("Vavovi.Functions.MainUIEntered");
        Zozad::Get().GuiInputEnabledCustom.SetValue(true);
      }));
    }));
  } else if (Vavovi::CurrentClientSettings().Development) {
    // Logging in by a bare player id is a developer's tool: the scene
    // started on its own takes it only in a development build.
    z.ApplicationStarted.SetValue(true);
    z.InitializeLocalData.Invoke();
    // Without a target view the login is made with player id 0.
    z.GameDebugLogin.Invoke(Target() ? Target()->DebugPlayerId : 0);
  } else {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("MainUI started on its own: loading the start scene")));
    z.LoadScene.Invoke(std::string("GameBegin"));
  }
  z.PlayBGM_MainUI.Invoke();
  z.SceneEntered.Invoke();
  z.MainSceneEntered.Invoke();
  // The callbacks hold the mediator weakly, so the clock loop and the listener do not keep it
  // alive after the view lets it go.
  std::weak_ptr<Gui_MainUIMediator> weak = std::static_pointer_cast<Gui_MainUIMediator>(shared_from_this());
  // The shield's countdown is drawn on the home page; the day's reset
  // draws nothing itself.
  if (const auto& view = Target())
    view->AddClockLoop([weak] {
      auto me = weak.lock();
      auto cache = MainCache();
      if (me && cache && cache->Data()) me->OnCheckProtectEndTime();
    });
  // Repeats the shield check made by the clock loop and adds the day check. Both wait until the
  // cache has player data.
  Listeners() += z.SecondAction.AddActionListener(Vessa::Callback<void()>([weak] {
    auto me = weak.lock();
    auto cache = MainCache();
    if (!me || !cache || !cache->Data()) return;
    me->OnCheckProtectEndTime();
    me->OnCheckDayRest();
  }));
}

// Draws the remaining time while the shield lasts. When it has run out, or the data, home page or
// server time is missing, the flag is cleared and the bar hidden; later calls then leave at the
// first test until the flag is set again.
void Gui_MainUIMediator::OnCheckProtectEndTime() {
  auto& z = Zozad::Get();
  if (!z.IsInProtectTime.Value()) return;
  const auto view = Target();
  auto cache = MainCache();
  const auto data = view ? view->DisplayedData() : nullptr;
  auto* home = view ? view->HomePage.Get() : nullptr;
  if (data && home && cache && cache->ServerTime()) {
    const auto now = cache->ServerTime()->RemoteNow();
    // Strictly later: at the exact end time the shield counts as over, so the rest passed to the
    // formatter is above zero.
    if (data->BattleProtectEndTime > now) {
      if (auto* bar = home->ProtectBar.Get()) bar->SetActive(true);
      if (auto* text = home->ProtectText.Get()) text->SetText(FormatProtectRest(data->BattleProtectEndTime - now));
      return;
    }
  }
  z.IsInProtectTime.SetValue(false);
  if (auto* bar = home ? home->ProtectBar.Get() : nullptr) bar->SetActive(false);
}

// Sends the daily reset request once the server's date has passed the date of the last reset. It
// runs on each second action, so it has to keep requests from piling up.
void Gui_MainUIMediator::OnCheckDayRest() {
  auto cache = MainCache();
  if (!cache || !cache->Data() || !cache->ServerTime()) return;
  if (!DailyResetDue(cache->ServerTime()->RemoteNow(), cache->Data()->DailyResetTime)) return;
  auto& writes = ChannelTwoWrites::Global();
  // One request at a time: the next tick asks again only after the answer.
  if (writes.IsPending("DailyResetTime")) {
    // Logged once per wait, not at every tick; the flag is lowered again when a tick finds nothing
    // pending.
    if (!resetWaitLogged_) Vessa::Logs::LogInfo(Vessa::Boxed(std::string("DailyResetTime : waiting for the answer")));
    resetWaitLogged_ = true;
    return;
  }
  resetWaitLogged_ = false;
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([] {
    auto& queue = ChannelTwoWrites::Global();
    // Tested again because several ticks may queue this action before the first one runs; only the
    // first then sends.
    if (queue.IsPending("DailyResetTime")) return;
    queue.Send("DailyResetTime", [](Vessa::Callback<void()> done) {
      const auto& sender = Vavovi::VavoviClientGlobal::Sender();
      if (!sender) {
        // Each way out calls done(): no sender, an answer, an error or an exception. A path
        // without it would leave the write unfinished, and the pending test above would hold back
        // later requests.
        done();
        return;
      }
      try {
        sender->SendDailyResetTime(std::make_shared<Vavovi::Protocol::DailyResetTime>(), kMainDelivery,
                                   ChannelTwoWrites::Channel)
            ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::DailyResetTimeResult>&)>(
                [done](const std::shared_ptr<Vavovi::Protocol::DailyResetTimeResult>& result) {
                  done();
                  // The cache's record: the answer may come after the scene is gone.
                  auto c = MainCache();
                  // Storing the server's time is what stops the asking: once it falls on the
                  // current date, DailyResetDue returns false. After an unsuccessful answer the
                  // old time stays, and a later tick asks again.
                  if (result && result->Success && c && c->Data()) c->Data()->DailyResetTime = result->Time;
                }))
            .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>& error) {
              done();
              Vessa::Logs::LogError(Vessa::Boxed("DailyResetTime : " + (error ? error->StatusCode.value_or("") : "")));
            }));
      } catch (const std::exception& e) {
        Vessa::Logs::LogError(Vessa::Boxed(std::string("DailyResetTime : ") + e.what()));
        done();
      }
    });
  }));
}

}  // namespace VavoviScripts::GuiComponent
