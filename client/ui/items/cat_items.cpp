/*
 * Drives a group of cat widgets from the cached player data: gold to collect, a protection
 * cooldown, marks for finished daily tasks, challenge progress and a floating season decoration.
 * The group keeps flags for which game systems are open, hands its cats their data through
 * PerformDisplay and switches closed ones off in OnUpdate. Cache notifications trigger a new
 * display, while clock callbacks and frame updates refresh values that change with time. Callbacks
 * that need their widget hold a Ref and check it, since they can run after it is gone. Collecting
 * gold goes through a replaceable send hook.
 */
#include "client/ui/items/cat_items.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/scene_helpers.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/daily_tasks.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
using Vavovi::Client::ClientText;

// Holds the one hook shared by all gold cats. As a function-local static it is built on first use,
// whatever the order in which other globals start up. It is empty until SetCatChannelTwoSend fills
// it.
CatChannelTwoSend& InstalledCatSend() {
  static CatChannelTwoSend send;
  return send;
}

std::shared_ptr<Vavovi::Storage::ClientGameDataCache> CatCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// Adds a click listener that reaches the widget through a Ref, so a tap after the widget is gone
// does nothing. `tap` is a plain function pointer: the lambdas passed in cannot capture and get
// the widget as their argument. Each call adds another listener, so it belongs in the start-up
// method, not in UpdateDisplay.
template <class Self>
void BindCatButton(const Engine::Ref<Engine::Button>& button, Self& self, void (*tap)(Self&)) {
  if (auto* b = button.Get()) {
    const Engine::Ref<Self> ref = self.template GetRefAs<Self>();
    b->OnClick.Add([ref, tap] {
      if (auto* me = ref.Get()) tap(*me);
    });
  }
}

}  // namespace

void SetCatChannelTwoSend(CatChannelTwoSend send) { InstalledCatSend() = std::move(send); }

std::string CatGoldText(std::int32_t gold, std::int32_t cap) { return std::to_string(gold) + "/" + std::to_string(cap); }

// Caps the value at the maximum and derives the caption and bar fill from the capped number. 12 of
// 10 gives "10/10" and 1.0; 3 of 10 gives "3/10" and 0.3. The test on max also keeps the division
// away from zero.
CatChallengeLook CatChallengeProgress(std::int32_t value, std::int32_t max) {
  CatChallengeLook look;
  look.Value = std::min(value, max);
  look.Caption = std::to_string(look.Value) + "/" + std::to_string(max);
  // No stars are needed: the chest is as good as full.
  look.Fill = max <= 0 ? 1.0f : static_cast<float>(look.Value) / static_cast<float>(max);
  return look;
}

// ---- gold cat -----------------------------------------------------------------

const Engine::FieldTable& Gui_Item_CatGoldBehavior::Fields() {
  using C = Gui_Item_CatGoldBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Msg", &C::Msg),
      Field("ChestBtn", &C::ChestBtn),
      Field("GoldText", &C::GoldText),
  });
  return table;
}

void Gui_Item_CatGoldBehavior::UpdateDisplayOnStart() {
  BindCatButton<Gui_Item_CatGoldBehavior>(ChestBtn, *this, [](Gui_Item_CatGoldBehavior& me) { me.OnCollect(); });
  const Engine::Ref<Gui_Item_CatGoldBehavior> self = GetRefAs<Gui_Item_CatGoldBehavior>();
  // A second source of refreshes besides OnUpdate. Both go through ReadGold, which resets wait_,
  // so a read from here also puts off the next one from OnUpdate.
  ClockLoop([self] {
    if (auto* me = self.Get(); me && me->DisplayedData()) me->ReadGold();
  });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Item_CatGoldBehavior::UpdateGoldText(std::int32_t gold) {
  const auto cache = CatCache();
  // Without a cache the cap reads 0.
  if (auto* t = GoldText.Get()) t->UpdateText(CatGoldText(gold, cache ? cache->GetMaxGoldCat() : 0));
}

void Gui_Item_CatGoldBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& data = DisplayedData();
  const auto cache = CatCache();
  if (!data || !cache) return;
  // A closed system hides the whole object, so the opposite branch has to switch it on again once
  // the system opens.
  if (!cache->IsGameSystemOpened(Model::GameSystemEnum::GoldCat)) {
    GetSceneObject().SetActive(false);
    return;
  }
  GetSceneObject().SetActive(true);
  const std::int32_t gold = cache->GetGoldCatReceive(TabServerNow());
  // The amount may come out below zero; the text is held at 0, and the button needs at least one
  // gold.
  UpdateGoldText(std::max(gold, 0));
  if (auto* b = ChestBtn.Get()) b->SetInteractable(gold > 0);
}

void Gui_Item_CatGoldBehavior::OnUpdate() {
  if (!DisplayedData()) return;
  // Tested before the frame's time is added, so the read falls on the frame after the sum reaches
  // 1. With frames of 0.25, starting from 0, four frames fill wait_ and the fifth reads.
  if (wait_ >= 1) ReadGold();
  wait_ += GetWorld().GetTime().DeltaTime();
}

void Gui_Item_CatGoldBehavior::ReadGold() {
  wait_ = 0;
  const auto cache = CatCache();
  const std::int32_t gold = cache ? cache->GetGoldCatReceive(TabServerNow()) : 0;
  // Below 1 the text is left as it stands and only the button is switched off. The 0 after a
  // collection is written by the result handler in OnCollect.
  if (gold >= 1) UpdateGoldText(gold);
  if (auto* b = ChestBtn.Get()) b->SetInteractable(gold >= 1);
}

// Asks the server for the collected gold. With the store full it only shows a dialog. Otherwise
// the request is wrapped in `write`, which the installed hook runs when it chooses, or which runs
// at once when no hook is installed.
void Gui_Item_CatGoldBehavior::OnCollect() {
  const auto cache = CatCache();
  if (cache && cache->IsGoldFull()) {
    auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
    vo->Message = ClientText::GoldFullError();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  const Engine::Ref<Gui_Item_CatGoldBehavior> self = GetRefAs<Gui_Item_CatGoldBehavior>();
  // `done` tells the hook that this send is over. It is called when there is no sender, on a
  // result, on an error and after an exception; a new exit must call it too, or the hook is never
  // told.
  auto write = [self](Vessa::Callback<void()> done) {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) {
      done();
      return;
    }
    try {
      sender->SendGoldCatReceive(std::make_shared<Vavovi::Protocol::GoldCatReceive>(),
                                 Vessa::Networking::NetworkDeliveryMethods::Default, 2)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GoldCatReceiveResult>&)>(
              [self, done](const std::shared_ptr<Vavovi::Protocol::GoldCatReceiveResult>& result) {
                // Reported before the visible effects, so the hook does not wait for them.
                done();
                if (auto fly = Vessa::Rez::RezBehaviour::Get<Vavovi::CurrencyFlyEffectComponent>())
                  fly->StartGoldCatFly(result ? result->Gold : 0, 0);
                // The answer can arrive after the widget is gone. Only this text depends on it;
                // the coin flight and the statistic go ahead without it.
                if (auto* me = self.Get()) me->UpdateGoldText(0);
                Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("GoldCatReceive"), Vavovi::ObjectMap());
              }))
          .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>& error) {
            done();
            // The error goes to whatever handles ErrorResult in the mapper; the gold text is not
            // touched, so the amount stays visible.
            if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
          }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("GoldCatReceive : ") + e.what()));
      done();
    }
  };
  // A copy, so replacing the hook while it runs does not destroy the function being executed.
  const CatChannelTwoSend send = InstalledCatSend();
  if (send) send("GoldCatReceive", write);
  else write(Vessa::Callback<void()>([] {}));
}

// ---- protection cat -----------------------------------------------------------

const Engine::FieldTable& Gui_Item_CatProtectBehavior::Fields() {
  using C = Gui_Item_CatProtectBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Msg", &C::Msg),
      Field("ProtectBtn", &C::ProtectBtn),
  });
  return table;
}

void Gui_Item_CatProtectBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_Item_CatProtectBehavior> self = GetRefAs<Gui_Item_CatProtectBehavior>();
  // The notification's own argument is ignored: the handler displays the state held in the cache.
  // Without a cache at start no listener is added.
  if (const auto cache = CatCache())
    Listeners += cache->ProtectionCatStateUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ProtectionCatStateNotify>&)>([self](const auto&) {
          auto* me = self.Get();
          const auto c = CatCache();
          if (me && c && c->Data()) me->PerformDisplay(c->Data()->ProtectionCat);
        }));
  BindCatButton<Gui_Item_CatProtectBehavior>(ProtectBtn, *this, [](Gui_Item_CatProtectBehavior&) {
    Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::ProtectCatVo::Empty());
  });
  ClockLoop([self] {
    // canProtect_ ends the polling once the cooldown has run out. The check on DisplayedData is
    // required, because ReadCooldown dereferences it.
    if (auto* me = self.Get(); me && me->DisplayedData() && !me->canProtect_) me->ReadCooldown();
  });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Item_CatProtectBehavior::UpdateDisplay() {
  if (!IsStarted() || !DisplayedData()) return;
  const auto cache = CatCache();
  if (cache && cache->IsProtectionCatAvailable())
    if (auto* t = Msg.Get()) t->SetText(std::to_string(DisplayedData()->ProtectionLevel));
  // Reopens the question for the new state: an update may bring a fresh cooldown, and while the
  // flag is true neither the loop nor OnUpdate would read it.
  canProtect_ = false;
  // The loop writes the cooldown or the hours over the level: at once, so
  // the bare level never stands for up to a second after an update.
  ReadCooldown();
}

void Gui_Item_CatProtectBehavior::OnUpdate() {
  const auto& state = DisplayedData();
  if (!state || canProtect_) return;
  if (wait_ >= 1) ReadCooldown();
  wait_ += GetWorld().GetTime().DeltaTime();
}

// Writes either the remaining cooldown or, once it is over, the protection hours of the
// character's level. The caller must have checked that DisplayedData is not null.
void Gui_Item_CatProtectBehavior::ReadCooldown() {
  const auto& state = DisplayedData();
  wait_ = 0;
  const Vessa::TimeSpan rest = state->CoolDownFinishTime - TabServerNow();
  // Strictly positive: at the very moment the cooldown finishes, the hours are shown, not a rest
  // of zero.
  if (rest.Ticks > 0) {
    if (auto* t = Msg.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetFormatString(rest));
  } else {
    canProtect_ = true;
    const auto cache = CatCache();
    const auto data = cache ? cache->Data() : nullptr;
    const auto config = Model::PlayerConfig::Default();
    // Any missing link in the chain of cache, data, config and level leaves this null, and the
    // text then shows 0 hours.
    const auto level = config && data ? config->GetCharLevelConfig(data->CharacterLevel) : nullptr;
    const Vessa::FormatArg hours[] = {level ? level->ProtectionCatHours : 0};
    if (auto* t = Msg.Get()) t->SetText(ClientText::GetType_Hour()->GetTextFormat(hours));
  }
}

// ---- ring cat -----------------------------------------------------------------

const Engine::FieldTable& Gui_Item_CatRingBehavior::Fields() {
  using C = Gui_Item_CatRingBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Msg", &C::Msg),
      Field("ChestBtn", &C::ChestBtn),
      Field("IconBox", &C::IconBox),
      Field("OkIconScale", &C::OkIconScale),
  });
  return table;
}

void Gui_Item_CatRingBehavior::UpdateDisplayOnStart() {
  BindCatButton<Gui_Item_CatRingBehavior>(ChestBtn, *this, [](Gui_Item_CatRingBehavior&) {
    Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::AchievementVo::Empty());
  });
  const Engine::Ref<Gui_Item_CatRingBehavior> self = GetRefAs<Gui_Item_CatRingBehavior>();
  // The callback that ClockLoop returns is subscribed to SecondAction, and the subscription is
  // kept in Listeners.
  Listeners += Vavovi::Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->SecoundUpdate();
  })));
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Switches the marks in the icon box and keeps the box pulsing. Child 0 is the timer chest's mark,
// shown when no rest time is left, and task slot k uses child k + 2. Child 1 is not touched here.
void Gui_Item_CatRingBehavior::SecoundUpdate() {
  const auto cache = CatCache();
  // The server time and the data are both dereferenced below, so a tick that comes before they are
  // there is skipped whole.
  if (!cache || !cache->ServerTime() || !cache->Data()) return;
  auto* box = IconBox.Get();
  if (!box) return;
  // A box with too few children, and a task key that names no task, show
  // no mark for it.
  // The server's clock, as the daily task window's timer chest reads it.
  if (auto* chest = box->GetChild(0))
    chest->SetActive(cache->GetTimerChestRestTime(cache->ServerTime()->RemoteNow()).Ticks <= 0);
  const auto& slots = cache->Data()->DailyTaskSlots;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    // With 5 children, slots 0 to 2 find their marks at 2, 3 and 4; slot 3 would need child 5 and
    // is passed over.
    auto* mark = static_cast<int>(k) + 2 < box->ChildCount() ? box->GetChild(static_cast<int>(k) + 2) : nullptr;
    if (!mark) continue;
    const auto task = slots[k] ? slots[k]->GetDailyTaskObject() : nullptr;
    // Marks a task that is complete but not yet claimed. A non-null task implies a non-null slot,
    // so the slot may be read after the first test.
    mark->SetActive(task && slots[k]->Value >= task->MaxValue && !slots[k]->IsClaimed);
  }
  // The pulse starts again from the icon scale at every tick. A pulse still
  // alive is rewound to its start, which is that scale, so the tick makes no
  // new tween (it runs every second for as long as the home page shows).
  box->GetTransform().SetLocalScale(OkIconScale);
  if (pulse_ && pulse_->IsActive()) {
    pulse_->Goto(0, false);
    return;
  }
  // Removes what else still animates this transform, so that two tweens do not write the scale
  // against each other.
  GetWorld().Tweens().Kill(&box->GetTransform());
  auto pulse = Engine::Tweens::Scale(box->GetTransform(), 1.1f, 0.8f);
  // -1 loops without end and Yoyo runs every other pass backwards, so a full cycle out to 1.1 and
  // back takes 1.6 seconds.
  pulse->SetEase(Engine::Ease::OutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
  // Kept so that the next tick can find the pulse alive and rewind it.
  pulse_ = std::move(pulse);
}

// ---- challenge cat ------------------------------------------------------------

const Engine::FieldTable& Gui_Item_CatChallengeBehavior::Fields() {
  using C = Gui_Item_CatChallengeBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("ChallengeBtn", &C::ChallengeBtn),
      Field("Progress", &C::Progress),
      Field("Star", &C::Star),
  });
  return table;
}

void Gui_Item_CatChallengeBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& chest = DisplayedData();
  const auto cache = CatCache();
  if (!chest || !cache) return;
  if (auto* b = ChallengeBtn.Get()) b->SetInteractable(true);
  // At the limit both the bar and the star are hidden. The normal path below must therefore show
  // each of them again.
  if (cache->IsChallengeCatMaxReached()) {
    TabSetShown(Progress, false);
    TabSetShown(Star, false);
    if (auto* bar = Progress.Get()) bar->SetText(ClientText::OpenChallengeChestLimit());
    return;
  }
  TabSetShown(Progress, true);
  const CatChallengeLook look = CatChallengeProgress(chest->Value, cache->GetChallengeStarMax());
  // Changes the displayed chest object itself, not a copy, so whoever shares that object reads the
  // capped value from now on.
  chest->Value = look.Value;
  if (auto* bar = Progress.Get()) {
    bar->SetText(look.Caption);
    bar->UpdateProgress(look.Fill, false);
  }
  TabSetShown(Star, true);
  // The hint appears only for a full chest. A maximum of 0 or less counts as full too, since
  // CatChallengeProgress then gives a fill of 1.
  if (look.Fill >= 1 && cache->HasTutorialLevel())
    if (auto* tip = Vessa::Extensions::Tessel::ToolTipComponent::Instance())
      tip->ShowTooltip(ClientText::ChallengePetChest(), GetSceneObject().GetRectTransform(),
                       Vessa::Extensions::Tessel::TooltipSide::Bottom, 0);
}

// ---- season-activity cat ------------------------------------------------------

const Engine::FieldTable& Gui_Item_CatSeasonActivityBehavior::Fields() {
  using C = Gui_Item_CatSeasonActivityBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("NavigateButton", &C::NavigateButton),
      Field("Fairy", &C::Fairy),
      Field("Halo", &C::Halo),
      Field("Butterfly", &C::Butterfly),
  });
  return table;
}

void Gui_Item_CatSeasonActivityBehavior::UpdateDisplayOnStart() {
  BindCatButton<Gui_Item_CatSeasonActivityBehavior>(NavigateButton, *this, [](Gui_Item_CatSeasonActivityBehavior&) {
    Vavovi::Zozad::Get().GuiTweenToSeasonActivity.Invoke();
  });
  ViewBehaviour::UpdateDisplayOnStart();
}

// Animates from the world clock and needs no displayed data. The two heights are computed from the
// absolute time, so they do not drift with the frame rate; the halo adds up its turn frame by
// frame.
void Gui_Item_CatSeasonActivityBehavior::OnUpdate() {
  const auto& time = GetWorld().GetTime();
  const float t = time.CurrentTime();
  const float dt = time.DeltaTime();
  // The cosine in double of the single product, scaled in single.
  if (auto* f = Fairy.Get()) {
    // Only y is replaced; the rest of the position stays as placed. The height swings between -20
    // and 20, starting from 20 at time 0, and repeats about every 4.2 seconds.
    auto p = f->GetTransform().LocalPosition();
    p.y = static_cast<float>(std::cos(static_cast<double>(t * 1.5f))) * 20.0f;
    f->GetTransform().SetLocalPosition(p);
  }
  // Scaled by the frame time, which makes 10 units of rotation a second at any frame rate.
  if (auto* h = Halo.Get()) h->GetTransform().SetLocalRotation(h->GetTransform().LocalRotation() + dt * 10.0f);
  if (auto* b = Butterfly.Get()) {
    auto p = b->GetTransform().LocalPosition();
    // Same rhythm as the fairy but 0.8 radians behind, about half a second, and only 8 high, so
    // the two do not move in step.
    p.y = static_cast<float>(std::cos(static_cast<double>(t * 1.5f - 0.8f))) * 8.0f;
    b->GetTransform().SetLocalPosition(p);
  }
}

// ---- group --------------------------------------------------------------------

const Engine::FieldTable& Gui_Group_CatSlotBehavior::Fields() {
  using C = Gui_Group_CatSlotBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("GoldCat", &C::GoldCat),
      Field("RingCat", &C::RingCat),
      Field("ProtectionCat", &C::ProtectionCat),
      Field("ChallegeCat", &C::ChallegeCat),
  });
  return table;
}

// Stores the open state of the four systems, so OnUpdate need not ask the cache on every frame.
// Without a cache or its data all four read as closed.
void Gui_Group_CatSlotBehavior::ReadOpenFlags() {
  const auto cache = CatCache();
  const auto open = [&](Model::GameSystemEnum s) { return cache && cache->Data() && cache->IsGameSystemOpened(s); };
  goldOpen_ = open(Model::GameSystemEnum::GoldCat);
  ringOpen_ = open(Model::GameSystemEnum::RingCat);
  protectOpen_ = open(Model::GameSystemEnum::ProtectCat);
  challengeOpen_ = open(Model::GameSystemEnum::ChallengeCat);
}

void Gui_Group_CatSlotBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_Group_CatSlotBehavior> self = GetRefAs<Gui_Group_CatSlotBehavior>();
  auto redisplay = [self] {
    auto* me = self.Get();
    const auto cache = CatCache();
    if (!me || !cache) return;
    // Read here as well as in UpdateDisplay, which returns early on null data and would then leave
    // old flags for OnUpdate to act on.
    me->ReadOpenFlags();
    me->PerformDisplay(cache->Data());
  };
  if (const auto cache = CatCache()) {
    Listeners += cache->GoldCatStateUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GoldCatStateNotify>&)>(
            [redisplay](const auto&) { redisplay(); }));
    Listeners += cache->OpenGameSystemUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::OpenGameSystemNotify>&)>(
            [redisplay](const auto&) { redisplay(); }));
  }
  // The flags are set before the base's start-up step, so they are valid from the first frame
  // update.
  ReadOpenFlags();
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Group_CatSlotBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& data = DisplayedData();
  if (!data) return;
  ReadOpenFlags();
  // The gold and ring cats get the whole player data, while the protection and challenge cats get
  // only their own part of it. A cat that is not assigned is skipped.
  if (auto* c = GoldCat.Get()) c->PerformDisplay(data);
  if (auto* c = RingCat.Get()) c->PerformDisplay(data);
  if (auto* c = ProtectionCat.Get()) c->PerformDisplay(data->ProtectionCat);
  if (auto* c = ChallegeCat.Get()) c->PerformDisplay(data->ChallengeChest);
}

// Decides each frame whether a cat's object is active. A closed system overrides whatever the cat
// set for itself; an open one is left to ScrollSetActive with the limits -9.5 and 9.5.
void Gui_Group_CatSlotBehavior::OnUpdate() {
  const auto band = [](Engine::Component* cat, bool open) {
    if (!cat) return;
    auto& obj = cat->GetSceneObject();
    if (!open) {
      // The test spares a SetActive call on every frame for a cat that is already off.
      if (obj.ActiveSelf()) obj.SetActive(false);
      return;
    }
    Vavovi::Client::GameObjectHelper::ScrollSetActive(obj, -9.5f, 9.5f, nullptr, nullptr);
  };
  band(GoldCat.Get(), goldOpen_);
  band(ProtectionCat.Get(), protectOpen_);
  band(RingCat.Get(), ringOpen_);
  band(ChallegeCat.Get(), challengeOpen_);
}

}  // namespace VavoviScripts::GuiComponent
