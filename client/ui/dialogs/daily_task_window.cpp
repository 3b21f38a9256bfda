/*
 * A window draws one row for each of the player's daily tasks and a timer chest with a countdown,
 * and sends the claims for both to the server. An AchievementVo message opens the window and
 * rebuilds the rows from the cached task slots; Setup fills a row before its OnStart attaches the
 * press. The chest is refreshed by the clock event, apart from the rows, using the server's time.
 * A task's answer changes its row in place and starts the flying currency, while the chest's
 * answer opens the chest view, which starts the flight through a callback.
 */
#include "client/ui/dialogs/daily_task_window.h"

#include <exception>
#include <utility>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/app/zozad.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/enum_text_classes.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/core/chest_quality.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/task_messages.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::IndexedImage;

constexpr auto kDailyDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kDailyChannel = 1;

// Takes null so that callers can pass a part that the scene may leave out.
void DailyShow(Engine::Component* c, bool shown) {
  if (c) c->GetSceneObject().SetActive(shown);
}

// Halves the alpha of the picture on the image's object; the colour stays.
void HalveAlpha(IndexedImage* image) {
  if (!image) return;
  if (auto* picture = image->GetSceneObject().GetComponent<Engine::Image>()) {
    Engine::Color c = picture->GetColor();
    // Works from the present alpha, so a second call on the same picture takes 0.5 down to 0.25.
    c.a *= 0.5f;
    picture->SetColor(c);
  }
}

void ShowDailyError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

}  // namespace

// ---- DayWorkBoxComponent ------------------------------------------------------

const Engine::FieldTable& DayWorkBoxComponent::Fields() {
  using C = DayWorkBoxComponent;
  using Engine::Field;
  using Engine::Into;
  static const Engine::FieldTable table({
      Field("WorkDigi", &C::WorkDigi),
      // The bar's own parts: a bar reads no scene description of its own.
      // Either count may be absent: the caption stays on a claimed row, the
      // percent display shows only while the task is unclaimed, and a row
      // that shows one needs no second.
      Into("WorkDigiSlider", &C::WorkDigi, &Vessa::Extensions::Tessel::ProgressBarComponent::Slider),
      Into("WorkDigiCaption", &C::WorkDigi, &Vessa::Extensions::Tessel::ProgressBarComponent::PercentTxt).Optional(),
      Into("WorkDigiPercent", &C::WorkDigi, &Vessa::Extensions::Tessel::ProgressBarComponent::PercentDigi).Optional(),
      Into("WorkDigiFull", &C::WorkDigi, &Vessa::Extensions::Tessel::ProgressBarComponent::FullSlider),
      Field("Name", &C::Name),
      Field("RewardValue", &C::RewardValue),
      Field("Bg", &C::Bg),
      Field("Icon", &C::Icon),
      Field("Shadow", &C::Shadow),
  });
  return table;
}

// Attaches the press if BoxIndex names a filled slot in the player's data. Setup must have given
// the index by then; a row without a valid one gets no listener.
void DayWorkBoxComponent::OnStart() {
  RezBehaviour::OnStart();
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  // The sign is tested before the cast, since a negative index would become a huge unsigned one.
  // The order also keeps the slot from being read before its index is known to be in range.
  if (!data || BoxIndex < 0 || static_cast<std::size_t>(BoxIndex) >= data->DailyTaskSlots.size() ||
      !data->DailyTaskSlots[static_cast<std::size_t>(BoxIndex)])
    return;
  auto* button = Bg.Get() ? Bg.Get()->GetSceneObject().GetComponent<Engine::Button>() : nullptr;
  const auto self = GetRefAs<DayWorkBoxComponent>();
  DialogFrame::ListenButton(*this, button, "Bg", [self] {
    if (auto* me = self.Get()) me->PressClaim();
  });
}

// Fills the row from its slot and its task. The text, caption and reward amount are set for
// claimed rows too; what follows chooses between the claimed look and the progress.
void DayWorkBoxComponent::Setup(std::int32_t index, const Model::DailyTaskSlotItem& slot,
                                const Model::DailyTaskInfo& info) {
  if (auto* name = Name.Get()) name->SetText(Model::DailyTaskTextTypeText::GetText(info.TextType));
  if (auto* bar = WorkDigi.Get())
    bar->SetText(Vessa::NullableString(std::to_string(slot.Value) + "/" + std::to_string(info.MaxValue)));
  if (auto* reward = RewardValue.Get()) reward->UpdateText(std::to_string(info.RewardValue));
  // Kept for OnStart and for the claim request, which names the slot by this position.
  BoxIndex = index;
  IsClaim = slot.IsClaimed;
  // A task without a target of 1 or more has nothing to reach: its row
  // stays empty and unclaimable instead of dividing by 0.
  const bool hasTarget = info.MaxValue >= 1;
  if (IsClaim) {
    ShowClaimed();
  } else {
    // The casts keep the fraction: 2 of 5 gives 0.4, where whole numbers would give 0. The rate is
    // not capped here, so 7 of 5 gives 1.4, which still counts as reached.
    Rate = hasTarget ? static_cast<float>(slot.Value) / static_cast<float>(info.MaxValue) : 0.0f;
    if (auto* bar = WorkDigi.Get()) {
      bar->UpdateProgress(Rate, false);
      // The counterpart of ShowClaimed, which hides this display.
      DailyShow(bar->PercentDigi.Get(), true);
    }
  }
  // Compares the counts and not Rate, because ShowClaimed has set Rate to 0. A claimed row whose
  // target was reached thus keeps the picture of a finished one.
  if (auto* bg = Bg.Get()) bg->UpdateIndex(hasTarget && slot.Value >= info.MaxValue ? 1 : 0);
  const auto reward = static_cast<std::int32_t>(info.RewardType);
  // The currency's number serves as the picture's index, so a value outside this range changes
  // neither the icon nor CurrencyTypes.
  if (reward >= static_cast<std::int32_t>(Model::CurrencyTypes::None) &&
      reward <= static_cast<std::int32_t>(Model::CurrencyTypes::Rank)) {
    if (auto* icon = Icon.Get()) icon->UpdateIndex(reward);
    CurrencyTypes = info.RewardType;
  }
}

// Gives a row its claimed look, both when it is built from a claimed slot and when a claim is
// answered.
void DayWorkBoxComponent::ShowClaimed() {
  // This also closes the row to further presses: PressClaim asks for a rate of at least 1, and
  // IsClaim is not changed here.
  Rate = 0;
  if (auto* bar = WorkDigi.Get()) {
    DailyShow(bar->PercentDigi.Get(), false);
    bar->UpdateProgress(0, false);
  }
  HalveAlpha(Bg.Get());
  HalveAlpha(Icon.Get());
}

// Sends the claim for a finished task that is still open. A refusal shows the error and leaves
// Rate as it was, so the row can be pressed again.
void DayWorkBoxComponent::PressClaim() {
  // A count equal to the target divides to exactly 1, so the comparison holds at the moment the
  // target is reached.
  if (Rate < 1.0f || IsClaim) return;
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::ClaimDailyTaskReward>();
  request->Index = BoxIndex;
  const auto self = GetRefAs<DayWorkBoxComponent>();
  try {
    sender->SendClaimDailyTaskReward(request, kDailyDelivery, kDailyChannel)
        ->OnResult([self](const std::shared_ptr<Protocol::ClaimDailyTaskRewardResult>& result) {
          auto* me = self.Get();
          // Rebuilding the window destroys its rows, so an answer may find none. The effect, the
          // sound and the statistic are then left out, as the flight needs the row as its starting
          // point.
          if (!me) return;
          if (auto fly = Get<CurrencyFlyEffectComponent>())
            fly->StartRewardFly(result ? result->Rewards.get() : nullptr, &me->GetSceneObject(), 0);
          me->ShowClaimed();
          Zozad::Get().PlaySound.Invoke(Vessa::NullableString("UI_ItemRewardSmall"));
          Zozad::Get().AddStat.Invoke(Vessa::NullableString("ClaimDailyReward"), ObjectMap());
        })
        .OnError([](const std::shared_ptr<Vessa::ErrorResult>& error) { ShowDailyError(error); });
  } catch (const std::exception& e) {
    // Reached when the sending itself throws; the server's refusals go to the error handler above.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimDailyTaskReward : ") + e.what()));
  }
}

// ---- DailyTaskWindow ----------------------------------------------------------

const Engine::FieldTable& DailyTaskWindow::Fields() {
  using C = DailyTaskWindow;
  using Engine::Field;
  using Engine::Into;
  static const Engine::FieldTable table({
      Field("TimesChestButton", &C::TimesChestButton),
      Field("TimerChestProgress", &C::TimerChestProgress),
      Into("TimerChestSlider", &C::TimerChestProgress, &Vessa::Extensions::Tessel::ProgressBarComponent::Slider),
      Into("TimerChestCaption", &C::TimerChestProgress, &Vessa::Extensions::Tessel::ProgressBarComponent::PercentTxt),
      Into("TimerChestFull", &C::TimerChestProgress, &Vessa::Extensions::Tessel::ProgressBarComponent::FullSlider),
      Field("TimesChestOkIcon", &C::TimesChestOkIcon),
      Field("DayWorkBoxParent", &C::DayWorkBoxParent),
      Field("DayWorkBox", &C::DayWorkBox),
  });
  return table;
}

// Carries over the icon's resting size and leaves the row handles alone, since those point at the
// other window's rows.
void DailyTaskWindow::CopyRunState(const DailyTaskWindow& o) { _TimeOkIconScale = o._TimeOkIconScale; }

// Registers the window for AchievementVo messages, which arrive in Handle, and connects the
// chest's button and the clock.
void DailyTaskWindow::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::AchievementVo>(*this);
  const auto self = GetRefAs<DailyTaskWindow>();
  DialogFrame::ListenButton(*this, TimesChestButton.Get(), "TimesChestButton", [self] {
    if (auto* me = self.Get()) me->PressTimerChest();
  });
  // Keeps the countdown moving, and the handle makes a tick after the window's end do nothing.
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->SecoundUpdate();
  })));
  // Measured before the first glint. Read later, it could catch the icon in the middle of its
  // animation and take that size for the resting one.
  if (auto* ok = TimesChestOkIcon.Get()) _TimeOkIconScale = ok->GetTransform().LocalScale();
}

// The message's content is not used; its arrival is the signal. The rows are rebuilt at each
// opening, so they show the present progress.
void DailyTaskWindow::Handle(const std::shared_ptr<ClientModel::AchievementVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  StartDayWork();
}

void DailyTaskWindow::Redisplay() { StartDayWork(); }

void DailyTaskWindow::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

void DailyTaskWindow::SecoundUpdate() { UpdateTimeChest(); }

std::string DailyTaskWindow::TimerCaption(Vessa::TimeSpan rest) { return Client::DateTimeHelper::GetFormatString(rest); }

// Throws the old rows away and builds new ones from the slots. If the parent, the data or the
// template row is missing, the list of rows stays empty.
void DailyTaskWindow::StartDayWork() {
  // Cleared first, so that no early return leaves handles to earlier rows behind.
  _rows.clear();
  auto* parent = DayWorkBoxParent.Get();
  if (!parent) return;
  // The children are gathered before the first is destroyed, so that removals cannot shift the
  // positions being walked. Whatever lies under this parent goes, so the template row has to be
  // kept elsewhere.
  std::vector<Engine::SceneObject*> old;
  for (int i = 0; i < parent->ChildCount(); ++i) old.push_back(parent->GetChild(i));
  for (auto* child : old) GetWorld().Destroy(child);
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  auto* row = DayWorkBox.Get();
  if (!data || !row) return;
  const auto slots = data->DailyTaskSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto& slot = slots[i];
    // Null for an empty slot as well as for a task name that finds no task; both are logged with
    // the slot's number and skipped.
    const auto info = slot ? slot->GetDailyTaskObject() : nullptr;
    if (!info) {
      Vessa::Logs::LogWarning(Vessa::Boxed("DailyTaskWindow: daily task slot " + std::to_string(i) + " names no task \"" +
                                           (slot ? slot->DailyTask.value_or(std::string()) : std::string()) + "\""));
      // An empty handle holds the place, so that position i in _rows still belongs to slot i.
      _rows.emplace_back();
      continue;
    }
    auto* copy = GetWorld().Instantiate(&row->GetSceneObject(), parent, false);
    auto* box = copy ? copy->GetComponent<DayWorkBoxComponent>() : nullptr;
    if (!box) {
      _rows.emplace_back();
      continue;
    }
    // Switched on here, so the template itself can stay hidden in the scene.
    copy->SetActive(true);
    // The position follows the slot's number, not the count of rows made: slot 2 lies two steps
    // below the first row even if slot 1 was skipped, which leaves a gap.
    copy->GetTransform().SetLocalPosition({0, FirstRowY - RowStep * static_cast<float>(i), 0});
    copy->GetTransform().SetLocalScale({1, 1, 1});
    // Has to run before the row's OnStart, which uses the index set here to decide whether to
    // listen for presses.
    box->Setup(static_cast<std::int32_t>(i), *slot, *info);
    _rows.push_back(box->GetRefAs<DayWorkBoxComponent>());
  }
}

// Skipped slots and destroyed rows come back as null, so callers must test each entry; the
// positions match the slots.
std::vector<DayWorkBoxComponent*> DailyTaskWindow::Rows() const {
  std::vector<DayWorkBoxComponent*> rows;
  for (const auto& r : _rows) rows.push_back(r.Get());
  return rows;
}

// Sets the chest to one of two looks, waiting with a countdown or ready with the icon, and then
// fills the bar. Without the cache, the server's clock or the player's data it changes nothing.
void DailyTaskWindow::UpdateTimeChest() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->ServerTime() || !cache->Data()) return;
  const Vessa::DateTime now = cache->ServerTime()->RemoteNow();
  const Vessa::TimeSpan rest = cache->GetTimerChestRestTime(now);
  auto* picture = TimesChestButton.Get() ? TimesChestButton.Get()->GetSceneObject().GetComponent<IndexedImage>() : nullptr;
  auto* bar = TimerChestProgress.Get();
  auto* ok = TimesChestOkIcon.Get();
  if (rest.Ticks > 0) {
    if (bar) bar->SetText(Vessa::NullableString(TimerCaption(rest)));
    if (picture) picture->UpdateIndex(0);
    DailyShow(ok, false);
  } else {
    if (bar) bar->SetText(Vessa::NullableString(std::string()));
    if (picture) picture->UpdateIndex(1);
    DailyShow(ok, true);
    // This runs at each refresh while the chest is ready, so OkIconGlint must first end the
    // animation it started before.
    if (ok) OkIconGlint(&ok->GetSceneObject(), _TimeOkIconScale);
  }
  const auto game = Model::DudodGameConfig::Default();
  const auto& chest = cache->Data()->TimerChest;
  // Without a timer chest in the data there is no start time, so the bar keeps its length although
  // the caption and icon are already set.
  if (!bar || !chest) return;
  // Elapsed ticks become hours with a fraction, so the bar moves smoothly: 3 hours into a wait of
  // 4 gives 0.75.
  const double hours = static_cast<double>((now - chest->StartTime).Ticks) / static_cast<double>(Vessa::TimeSpan::TicksPerHour);
  // Without a waiting time the chest is always ready: a full bar rather
  // than a division by 0.
  const std::int32_t total = game ? game->TimerChestHours : 0;
  bar->UpdateProgress(total >= 1 ? static_cast<float>(hours / total) : 1.0f, false);
}

void DailyTaskWindow::OkIconGlint(Engine::SceneObject* obj, Engine::Vector3 okIconScale) {
  if (!obj) return;
  // Ends the previous tween first. It loops without end, so leaving it would have two of them
  // pulling at the same scale.
  GetWorld().Tweens().Kill(&obj->GetTransform());
  // The stopped tween may have left the icon at some size on the way, so the new one starts from
  // the measured resting scale.
  obj->GetTransform().SetLocalScale(okIconScale);
  // Swells in 0.3 seconds and shrinks back in the next 0.3, repeating until it is killed.
  Engine::Tweens::Scale(obj->GetTransform(), 1.3f, 0.3f)->SetEase(Engine::Ease::OutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
}

// Asks for the rest time at the press itself instead of trusting the last refresh, then either
// explains the chest or opens it.
void DailyTaskWindow::PressTimerChest() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->ServerTime() || !cache->Data()) return;
  auto* button = TimesChestButton.Get();
  if (cache->GetTimerChestRestTime(cache->ServerTime()->RemoteNow()).Ticks != 0) {
    // With time left, the press shows the chest's details beside the button and sends nothing.
    auto vo = std::make_shared<ClientModel::ChestDetailVo>();
    if (button) vo->Pos = TipScreenPoint(button->GetSceneObject());
    vo->ChestType = Model::ChestTypes::Timer;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::OpenChest>();
  // Asks for the plain opening of a chest whose wait is over, with neither diamonds nor an ad.
  request->ChestType = Model::ChestTypes::Timer;
  request->ConsumeDiamond = false;
  request->Ads = false;
  // A handle to the button's object, because the flight starts in a callback that runs after the
  // answer, when the button may be gone.
  const Engine::Ref<Engine::SceneObject> source = button ? button->GetSceneObject().GetRef() : Engine::Ref<Engine::SceneObject>();
  const auto self = GetRefAs<DailyTaskWindow>();
  try {
    sender->SendOpenChest(request, kDailyDelivery, kDailyChannel)
        ->OnResult([self, source](const std::shared_ptr<Protocol::OpenChestResult>& result) {
          if (!self.Get()) return;
          auto vo = std::make_shared<ClientModel::ChestGetVo>();
          // The callback shares ownership of the rewards, so they are still there when it runs,
          // after the answer itself has been released.
          const auto rewards = result ? result->Rewards : nullptr;
          vo->Reward = rewards;
          vo->Quality = Model::ChestQuality::Quality1;
          // The chest view receives this callback, so the currency flies when that view calls it
          // and not when the answer arrives.
          vo->CallBack = ClientModel::ViewCallback([source, rewards] {
            auto* from = source.Get();
            if (!from) return;
            if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards.get(), from, 0);
          });
          Vessa::Rez::RezMapper::Global()->Handle(vo);
        })
        .OnError([](const std::shared_ptr<Vessa::ErrorResult>& error) { ShowDailyError(error); });
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("OpenChest : ") + e.what()));
  }
}

}  // namespace Vavovi
