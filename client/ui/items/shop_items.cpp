/*
 * Draws the chest tiles and sends their open requests, both for chests filled by progress or time
 * and for chests bought from the shop. The progress tiles share one base: a subclass turns its
 * state into a look and ApplyLook puts that on the pictures, while a click asks CanOpen and leads
 * to either a refusal dialog or SendOpen. The shop tile has its own click path, which goes through
 * the economy service before anything is sent. Both paths hand the rewards to RezMapper as a
 * ChestGetVo. Limits and prices are read from the configuration at each use, and callbacks that
 * touch a tile hold a handle and resolve it when they run.
 */
#include "client/ui/items/shop_items.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/shop_config.h"
#include "model/core/currency_records.h"
#include "model/core/shop_records.h"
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
#include "protocol/messages/item_messages.h"
#include "protocol/messages/shop_messages.h"

namespace VavoviScripts::GuiComponent {

// The base is declared as an abstract type under the chest-state view; RegisterShopItems registers
// the concrete tiles and not this one.
VESSA_DEFINE_ABSTRACT_TYPE(VavoviScripts::GuiComponent::Gui_Item_ProgressChestBase,
                           "VavoviScripts.GuiComponent.Gui_Item_ProgressChestBase",
                           &Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ChestState>::StaticType())

namespace {

using Vavovi::Model::ChestQuality;
using Vavovi::Model::ChestTypes;

// The ring chest's two labels are client texts (their zh_cn values are the
// original's fixed "卡牌" and "打开").
constexpr std::string_view kRingChestCardKey = "ClientText.RingChestCard";
constexpr std::string_view kRingChestOpenKey = "ClientText.RingChestOpen";
// Both requests, OpenChest and ShopOpenChest, go out with this delivery method and on this
// channel.
constexpr auto kChestDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr std::int32_t kChestChannel = 1;

// Null while there is no cache or no player data, so callers test the result before reading a
// chest or a count from it.
std::shared_ptr<Vavovi::Model::GameData> ChestPlayer() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  return cache ? cache->Data() : nullptr;
}

void ChestShowObject(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

// Works out the look from numbers alone, for the challenge and ring tiles alike. With value 25 and
// full 10 the text is "25/10", the ratio 2.5, the times label "x2", the fill 1 and the chest
// openable. With 7 of 10 the fill is 0.7, the times label is empty and the chest stays shut.
ProgressChestLook ChallengeChestLook(std::int32_t value, std::int32_t full) {
  ProgressChestLook look;
  look.Text = std::to_string(value) + "/" + std::to_string(full);
  // A chest without a full mark is full at once, as a float division of a
  // count by 0 makes it.
  const float ratio = full != 0 ? static_cast<float>(value) / static_cast<float>(full) : (value > 0 ? 1.0f : 0.0f);
  const auto multiple = static_cast<std::int32_t>(std::trunc(ratio));
  // The multiple appears from two full marks on: 15 of 10 truncates to 1 and leaves the label
  // empty, 20 of 10 gives "x2".
  look.Times = multiple >= 2 ? "x" + std::to_string(multiple) : std::string();
  look.Fill = std::clamp(ratio, 0.0f, 1.0f);
  // The exact float comparison works because clamp returns the bound 1.0f itself for a ratio above
  // one.
  look.Openable = look.Fill == 1.0f;
  return look;
}

// The fill grows as the rest shrinks: with 1 hour left of 4 the part is 0.25 and the fill 0.75. A
// rest of zero or less gives "00:00:00" and a fill of exactly 1, which the timer tile takes as
// openable. A rest longer than the whole wait is clamped to an empty bar.
TimerChestLook TimerChestLookAt(Vessa::TimeSpan rest, std::int32_t hours) {
  TimerChestLook look;
  look.Text = rest.Ticks > 0 ? Vavovi::Client::DateTimeHelper::GetFormatString(rest) : std::string("00:00:00");
  const float restHours = static_cast<float>(rest.TotalSeconds() / 3600.0);
  // Zero hours means no wait, so the part is 0 and the fill 1; the test also keeps the division
  // from running on 0.
  const float part = hours != 0 ? std::clamp(restHours / static_cast<float>(hours), 0.0f, 1.0f) : 0.0f;
  look.Fill = 1.0f - part;
  return look;
}

// The request's chest type picks the quality shown with the rewards, since both result handlers
// build their ChestGetVo through this mapping. A type without a case of its own gets Quality1.
ChestQuality ChestRewardQuality(ChestTypes type) {
  switch (type) {
    case ChestTypes::Challenge: return ChestQuality::Quality3;
    case ChestTypes::Ring: return ChestQuality::Quality4;
    case ChestTypes::Timer: return ChestQuality::Quality1;
    case ChestTypes::GoldBuying: return ChestQuality::Quality3;
    default: return ChestQuality::Quality1;
  }
}

// ---- the shared tile -----------------------------------------------------------------

const Engine::FieldTable& Gui_Item_ProgressChestBase::Fields() {
  using C = Gui_Item_ProgressChestBase;
  using Engine::Field;
  // The table holds the label references of both styles: TextImage with its two sprites for the
  // base ShowOpenLabel, TextLabel for the ring tile's override. Code that uses these references
  // tests them first, so a tile may leave some of them unset.
  static const Engine::FieldTable table({
      Field("Text", &C::Text),
      Field("ChestBtn", &C::ChestBtn),
      Field("Slider", &C::Slider),
      Field("SliderObj", &C::SliderObj),
      Field("CanOpenButton", &C::CanOpenButton),
      Field("Glow", &C::Glow),
      Field("TextImage", &C::TextImage),
      Field("TextLabel", &C::TextLabel),
      Field("OpenSprite", &C::OpenSprite),
      Field("ChestSprite", &C::ChestSprite),
      Field("Mark", &C::Mark),
      Field("Times", &C::Times),
  });
  return table;
}

// The listener captures a handle instead of the raw pointer, so a click that arrives after the
// tile is gone resolves to null and does nothing.
void Gui_Item_ProgressChestBase::OnStart() {
  if (auto* button = ChestBtn.Get()) {
    const Engine::Ref<Gui_Item_ProgressChestBase> self = GetRefAs<Gui_Item_ProgressChestBase>();
    clickListener_ = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnChestClick();
    });
    // Records that clickListener_ holds a real registration; OnDestroy removes the listener only
    // then.
    subscribed_ = true;
  }
  ViewBehaviourOf::OnStart();
}

void Gui_Item_ProgressChestBase::OnDestroy() {
  if (subscribed_)
    if (auto* button = ChestBtn.Get()) button->OnClick.Remove(clickListener_);
  subscribed_ = false;
  // The glow tween repeats without end, so it has to be killed here, before the base teardown, or
  // it would go on driving the transform.
  StopGlow();
  ViewBehaviourOf::OnDestroy();
}

// Virtual step of ApplyLook: this version swaps a picture, the ring tile writes a text instead.
void Gui_Item_ProgressChestBase::ShowOpenLabel(bool open) {
  if (auto* label = TextImage.Get()) {
    const auto& wanted = open ? OpenSprite : ChestSprite;
    // An unset sprite leaves the present picture alone, and an equal one is not set again, which
    // matters because the timer tile comes through here on every update.
    if (wanted && label->GetSprite() != wanted) label->SetSprite(wanted);
  }
}

// The single place where a look reaches the scene. The open button and the glow show when the
// chest is openable, the slider and the mark when it is not, so the two sets are never switched on
// together. It may be called repeatedly with the same look.
void Gui_Item_ProgressChestBase::ApplyLook(float fill, bool openable) {
  if (auto* slider = Slider.Get()) slider->SetFillAmount(fill);
  ChestShowObject(CanOpenButton, openable);
  ChestShowObject(SliderObj, !openable);
  ShowOpenLabel(openable);
  ChestShowObject(Mark, !openable);
  if (auto* glow = Glow.Get()) glow->GetSceneObject().SetActive(openable);
  if (openable) StartGlow();
  else StopGlow();
}

void Gui_Item_ProgressChestBase::StartGlow() {
  // Without this guard each refresh of an open chest would kill and restart the rotation, and the
  // timer tile refreshes on every update.
  if (_isGlow) return;
  auto* glow = Glow.Get();
  if (!glow) return;
  _isGlow = true;
  Engine::Transform& t = glow->GetSceneObject().GetTransform();
  // Clears any tween still on this transform so that two rotations never add up.
  GetWorld().Tweens().Kill(&t);
  // A steady 90 degrees a second.
  Engine::Tweens::Rotate(t, t.LocalRotation() + 90, 1)
      ->SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Incremental);
}

// The flag is cleared even when the glow image is gone, so a later StartGlow is not held back by a
// stale value.
void Gui_Item_ProgressChestBase::StopGlow() {
  _isGlow = false;
  if (auto* glow = Glow.Get()) GetWorld().Tweens().Kill(&glow->GetSceneObject().GetTransform());
}

// CanOpen and RefusalText come from the concrete tile. A refusal goes out as an OkDialogVo through
// the mapper and nothing is sent to the server.
void Gui_Item_ProgressChestBase::OnChestClick() {
  if (!CanOpen()) {
    auto ok = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
    ok->Message = RefusalText();
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::OkDialogVo>(ok);
    return;
  }
  SendOpen();
}

void Gui_Item_ProgressChestBase::SendOpen() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::OpenChest>();
  request->ChestType = ChestType();
  // Copied so that the result handler can pick the quality without the tile, which may no longer
  // exist by then.
  const ChestTypes type = ChestType();
  // The answer reaches the tile by handle: a tile gone meanwhile still has
  // its rewards shown, and nothing of it is touched.
  const Engine::Ref<Gui_Item_ProgressChestBase> self = GetRefAs<Gui_Item_ProgressChestBase>();
  // An exception thrown while sending is logged here and goes no further than the click; an error
  // answer takes the OnError route to the mapper.
  try {
    sender->SendOpenChest(request, kChestDelivery, kChestChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::OpenChestResult>&)>(
            [self, type](const std::shared_ptr<Vavovi::Protocol::OpenChestResult>& result) {
              if (!result || !result->IsSuccess) return;
              // CurrentState reads the chest from the player cache again, so the tile is redrawn
              // from there and not from the state it was showing before the request. The redraw
              // comes before the rewards are announced.
              if (auto* me = self.Get(); me && !me->IsPendingDestroy()) me->PerformDisplay(me->CurrentState());
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              vo->Reward = result->Rewards;
              vo->Quality = ChestRewardQuality(type);
              Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("OpenChest : ") + e.what()));
  }
}

// ---- challenge ---------------------------------------------------------------------

namespace {
// The three limit readers fetch the configuration at each call and return 0 without one, a value
// both look functions handle apart from their division.
std::int32_t ChestChallengeFull() {
  const auto config = Vavovi::Model::DudodGameConfig::Default();
  return config ? config->ChallengeChestStar : 0;
}
std::int32_t ChestRingFull() {
  const auto config = Vavovi::Model::PlayerConfig::Default();
  return config ? config->CurrencyBankingMax : 0;
}
std::int32_t ChestTimerHours() {
  const auto config = Vavovi::Model::DudodGameConfig::Default();
  return config ? config->TimerChestHours : 0;
}
void ChestShowProgress(Gui_Item_ProgressChestBase& tile, const ProgressChestLook& look) {
  if (auto* t = tile.Text.Get()) t->SetText(look.Text);
  if (auto* t = tile.Times.Get()) t->SetText(look.Times);
}
}  // namespace

// Nothing is drawn before the tile has started or while it has no state, which leaves the scene as
// it was.
void Gui_Item_ChallengeChestBehavior::UpdateDisplay() {
  if (!IsStarted() || !DisplayedData()) return;
  const auto look = ChallengeChestLook(DisplayedData()->Value, ChestChallengeFull());
  ChestShowProgress(*this, look);
  ApplyLook(look.Fill, look.Openable);
}

// Compares the raw count with the mark, so a count beyond the mark opens too.
bool Gui_Item_ChallengeChestBehavior::CanOpen() const {
  return DisplayedData() && DisplayedData()->Value >= ChestChallengeFull();
}

std::string Gui_Item_ChallengeChestBehavior::RefusalText() const {
  return Vavovi::Client::ClientText::OpenChallengeChestError();
}

std::shared_ptr<Vavovi::Model::ChestState> Gui_Item_ChallengeChestBehavior::CurrentState() const {
  auto data = ChestPlayer();
  return data ? data->ChallengeChest : nullptr;
}

// ---- ring -------------------------------------------------------------------------

void Gui_Item_RingChestBehavior::UpdateDisplay() {
  // Uses the same look as the challenge chest, with the banking maximum as the full mark.
  if (!IsStarted() || !DisplayedData()) return;
  const auto look = ChallengeChestLook(DisplayedData()->Value, ChestRingFull());
  ChestShowProgress(*this, look);
  ApplyLook(look.Fill, look.Openable);
}

// Called from ApplyLook in place of the sprite swap, so the ring tile needs TextLabel and not
// TextImage.
void Gui_Item_RingChestBehavior::ShowOpenLabel(bool open) {
  if (auto* label = TextLabel.Get())
    label->SetText(Vavovi::Client::ClientText::TextOf(open ? kRingChestOpenKey : kRingChestCardKey));
}

// The test reads the Ring count of the cached player, so a click is refused while no player data
// is loaded.
bool Gui_Item_RingChestBehavior::CanOpen() const {
  auto data = ChestPlayer();
  return data && data->Ring >= ChestRingFull();
}

std::string Gui_Item_RingChestBehavior::RefusalText() const { return Vavovi::Client::ClientText::OpenRingChestError(); }

std::shared_ptr<Vavovi::Model::ChestState> Gui_Item_RingChestBehavior::CurrentState() const {
  auto data = ChestPlayer();
  return data ? data->RingChest : nullptr;
}

// ---- timer ------------------------------------------------------------------------

void Gui_Item_TimerChestBehavior::OnStart() {
  // The cache listener is added before the base start, and the handle lets it outlive the tile
  // without touching it.
  const Engine::Ref<Gui_Item_TimerChestBehavior> self = GetRefAs<Gui_Item_TimerChestBehavior>();
  if (const auto& cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners += cache->ChestUpdated.AddListener([self](const auto& notice) {
      if (!notice) return;
      const auto* name = Vessa::TypeOf<ChestTypes>().FindEnumValue(static_cast<std::int64_t>(notice->Type));
      Vessa::Logs::LogDebug(Vessa::Boxed("DataCache_ChestUpdated: " + std::string(name ? name->Name : "")));
      // Updates of every chest type arrive here and are logged; only a timer update redraws this
      // tile, with the chest carried by the notice.
      if (notice->Type != ChestTypes::Timer) return;
      if (auto* me = self.Get()) me->PerformDisplay(notice->Chest);
    });
  Gui_Item_ProgressChestBase::OnStart();
}

// The remaining wait is worked out from the server's time and the chest's start time, not from the
// device clock. Without a state the result is a zero span, the same value as a finished wait,
// which is why CanOpen tests for a state itself.
Vessa::TimeSpan Gui_Item_TimerChestBehavior::Rest() const {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto& state = DisplayedData();
  if (!cache || !cache->ServerTime() || !state) return Vessa::TimeSpan();
  return cache->ServerTime()->GetRestTimeSpan(state->StartTime, Vessa::TimeSpan::FromHours(ChestTimerHours()));
}

void Gui_Item_TimerChestBehavior::UpdateDisplay() {
  if (!IsStarted() || !DisplayedData()) return;
  const auto look = TimerChestLookAt(Rest(), ChestTimerHours());
  if (auto* t = Text.Get()) t->SetText(look.Text);
  ApplyLook(look.Fill, look.Fill == 1.0f);
}

// The countdown moves with time and not with a message, so the whole look is worked out again on
// each update. The guards in ShowOpenLabel and StartGlow keep that repetition from resetting the
// sprite or the rotation.
void Gui_Item_TimerChestBehavior::OnUpdate() { UpdateDisplay(); }

bool Gui_Item_TimerChestBehavior::CanOpen() const { return DisplayedData() && Rest().Ticks <= 0; }

std::string Gui_Item_TimerChestBehavior::RefusalText() const { return Vavovi::Client::ClientText::OpenTimeChestError(); }

std::shared_ptr<Vavovi::Model::ChestState> Gui_Item_TimerChestBehavior::CurrentState() const {
  auto data = ChestPlayer();
  return data ? data->TimerChest : nullptr;
}

// ---- gold-buying ------------------------------------------------------------------

namespace {
// Null for a missing configuration, a negative index or one past the end. The negative test has to
// come before the cast, which would turn -1 into a huge unsigned number.
std::shared_ptr<Vavovi::Model::ShopChestConfig> ChestShopChestAt(std::int32_t index) {
  const auto config = Vavovi::Model::ShopConfig::Default();
  if (!config || index < 0 || static_cast<std::size_t>(index) >= config->ShopChests.size()) return nullptr;
  return config->ShopChests[static_cast<std::size_t>(index)];
}
}  // namespace

const Engine::FieldTable& Gui_Item_GoldBuyingChestBehavior::Fields() {
  using C = Gui_Item_GoldBuyingChestBehavior;
  using Engine::Field;
  // Index selects the entry of ShopChests that this tile sells, and it is also the number sent to
  // the server.
  static const Engine::FieldTable table({
      Field("Text", &C::Text),
      Field("ChestBtn", &C::ChestBtn),
      Field("Index", &C::Index).Required(),
  });
  return table;
}

void Gui_Item_GoldBuyingChestBehavior::OnStart() {
  const Engine::Ref<Gui_Item_GoldBuyingChestBehavior> self = GetRefAs<Gui_Item_GoldBuyingChestBehavior>();
  if (const auto& sender = Vavovi::VavoviClientGlobal::Sender()) {
    // The push subscriptions are kept in _pushes so that OnDestroy can dispose them. A gold change
    // or a gold-buying chest notice redraws the tile, which refreshes the price and its colour.
    _pushes.push_back(sender->CurrencyUpdateNotifyNotify.Add(
        [self](const std::shared_ptr<Vavovi::Protocol::CurrencyUpdateNotify>& notice) {
          if (notice && notice->CurrencyType == Vavovi::Model::CurrencyTypes::Gold)
            if (auto* me = self.Get()) me->UpdateDisplay();
        }));
    _pushes.push_back(sender->ChestStateNotifyNotify.Add(
        [self](const std::shared_ptr<Vavovi::Protocol::ChestStateNotify>& notice) {
          if (notice && notice->Type == ChestTypes::GoldBuying)
            if (auto* me = self.Get()) me->UpdateDisplay();
        }));
  }
  // The label's own colour is saved before the base start, because UpdateDisplay may turn the
  // label red and a later read could save that red as the normal colour.
  if (auto* text = Text.Get()) _textColor = text->GetColor();
  if (auto* button = ChestBtn.Get()) {
    clickListener_ = button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnChestClick();
    });
    subscribed_ = true;
  }
  Base::OnStart();
}

void Gui_Item_GoldBuyingChestBehavior::OnDestroy() {
  if (subscribed_)
    if (auto* button = ChestBtn.Get()) button->OnClick.Remove(clickListener_);
  subscribed_ = false;
  Base::OnDestroy();
  // Each subscription is disposed before the list is cleared, so the sender stops calling a tile
  // that is being destroyed.
  for (auto& push : _pushes) push->Dispose();
  _pushes.clear();
}

void Gui_Item_GoldBuyingChestBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  // A tile past the configured chests shows nothing.
  const auto chest = ChestShopChestAt(Index);
  auto* text = Text.Get();
  if (!chest || !text) return;
  text->SetText(std::to_string(chest->Value));
  // Red while the balance of the chest's own currency is short.
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // Without player data the balance counts as 0, so any price above 0 shows red. With data, a
  // price of 100 is red at a balance of 80 and back in the saved colour at exactly 100.
  const std::int32_t have = cache && cache->Data() ? cache->GetCurrency(chest->Currency) : 0;
  text->SetColor(have < chest->Value ? Red : _textColor);
}

// Nothing is sent from here directly: the economy service checks the balance and answers through
// the callback, which sends the request or, on Cancel, drops it. Without a configured chest or an
// economy service the click does nothing.
void Gui_Item_GoldBuyingChestBehavior::OnChestClick() {
  const auto chest = ChestShopChestAt(Index);
  auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  if (!chest || !economy) return;
  const Engine::Ref<Gui_Item_GoldBuyingChestBehavior> self = GetRefAs<Gui_Item_GoldBuyingChestBehavior>();
  auto answer = Vavovi::Game::IEconomyService::ResultCallback([self](Vavovi::Game::ConsumeState state) {
    auto* me = self.Get();
    if (!me || state == Vavovi::Game::ConsumeState::Cancel) return;
    // Only the UseDiamond answer sets the request's diamond flag; the other answers that pass the
    // Cancel test send it as false.
    me->Send(state == Vavovi::Game::ConsumeState::UseDiamond);
  });
  // The chest's own currency decides the test, and its value is tested. Gems
  // are asked for with their price: the question without a text asked nothing.
  if (chest->Currency == Vavovi::Model::CurrencyTypes::Diamond) {
    // The price is formatted into the configured question. If that text is missing, the bare price
    // stands in, so the question is not empty.
    const auto ask = Vavovi::Model::ClientTextInfo::GetClientTextInfo("AskOpenShopChestByDiamond");
    const std::string question =
        ask ? ask->GetTextFormat(std::initializer_list<Vessa::FormatArg>{chest->Value}) : std::to_string(chest->Value);
    economy->TestDiamond(chest->Value, Vessa::NullableString(question), Vessa::NullableString(), false,
                         std::move(answer));
  } else
    economy->TestGoldOrDiamond(chest->Value, std::move(answer), false);
}

// Runs after the economy service has answered. The server gets the chest's index and the diamond
// flag but no price.
void Gui_Item_GoldBuyingChestBehavior::Send(bool consumeDiamond) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::ShopOpenChest>();
  request->Index = Index;
  request->ConsumeDiamond = consumeDiamond;
  try {
    sender->SendShopOpenChest(request, kChestDelivery, kChestChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ShopOpenChestResult>&)>(
            [](const std::shared_ptr<Vavovi::Protocol::ShopOpenChestResult>& result) {
              // The presence of rewards decides whether anything is shown. The handler captures
              // nothing of the tile, so rewards still appear after it has been destroyed.
              if (!result || !result->Rewards) return;
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              vo->Reward = result->Rewards;
              vo->Quality = ChestRewardQuality(ChestTypes::GoldBuying);
              Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ShopOpenChest : ") + e.what()));
  }
}

// Makes the four concrete tiles known to the registry under their type names.
void RegisterShopItems(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Item_GoldBuyingChestBehavior>("Gui_Item_GoldBuyingChestBehavior");
  registry.Register<Gui_Item_ChallengeChestBehavior>("Gui_Item_ChallengeChestBehavior");
  registry.Register<Gui_Item_RingChestBehavior>("Gui_Item_RingChestBehavior");
  registry.Register<Gui_Item_TimerChestBehavior>("Gui_Item_TimerChestBehavior");
}

}  // namespace VavoviScripts::GuiComponent
