/*
 * Runs two items of the map: one follows a resource island battle through its attack, defend and
 * claim phases, the other starts a solo adventure. A tap sends nothing to the server by itself; it
 * hands a view object with a callback to the global RezMapper, and that callback sends the
 * request. The answer then redraws the island, shows its reward first, or sets up the adventure
 * and leaves for the game scene. Callbacks hold their item by handle and check it, because a
 * dialog or an answer may come back after the item is gone. Errors the server reports go to the
 * same mapper, while exceptions are logged here.
 */
#include "client/ui/items/island_items.h"

#include <exception>
#include <string>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/string_helper.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/island_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
namespace ClientModel = Vavovi::ClientModel;
namespace Protocol = Vavovi::Protocol;

constexpr auto kIslandItemDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;

// Switches the component's whole scene object, not just the component. An empty reference is
// passed over, so a template may lack the part.
template <class C>
void IslandItemShow(const Engine::Ref<C>& c, bool shown) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(shown);
}

// A scene object has no owner to ask for, so it needs its own overload; being no template, it wins
// over the one above for this type.
void IslandItemShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

void IslandItemError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// Hooks the button once, however often it is called. The flag is set after the button is found, so
// a call made without a button leaves a later one free to try again.
template <class Self>
void IslandItemBind(const Engine::Ref<Engine::Button>& button, Self& self, bool& hooked, void (Self::*tap)()) {
  auto* b = button.Get();
  if (!b || hooked) return;
  hooked = true;
  const Engine::Ref<Self> me = self.template GetRefAs<Self>();
  // The button is the item's own part: the subscription ends with it.
  b->OnClick.Add([me, tap] {
    if (auto* item = me.Get()) (item->*tap)();
  });
}

}  // namespace

// Works out what the island shows from the record, the player and the time alone. Being claimable
// outranks the player's side: an attacker who can claim gets icon 4 and the Claim phase, one who
// cannot gets icon 0 and Attack. Anyone who is not the attacker is treated as the defender, with
// icon 1 and Defend.
ResourceIslandLook ResourceIslandLookAt(const Vavovi::Model::ResourceIslandBattleData& data, std::int64_t player,
                                        Vessa::DateTime now) {
  ResourceIslandLook look;
  look.Attacker = data.GetAttackerId() == player;
  look.Claimable = data.CanClaim(player, now);
  look.Icon = look.Claimable ? 4 : (look.Attacker ? 0 : 1);
  look.Phase = look.Claimable ? ResourceIslandPhase::Claim
                              : (look.Attacker ? ResourceIslandPhase::Attack : ResourceIslandPhase::Defend);
  return look;
}

// ---- resource island ------------------------------------------------------------------------

const Engine::FieldTable& Gui_ResourceIslandItemBehavior::Fields() {
  using C = Gui_ResourceIslandItemBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LevelButton", &C::LevelButton),
      Field("Light", &C::Light),
      Field("Lock", &C::Lock),
      Field("ShipPosition", &C::ShipPosition),
      Field("PlayerName", &C::PlayerName),
      Field("TimeProgress", &C::TimeProgress),
      Field("Icon", &C::Icon),
  });
  return table;
}

void Gui_ResourceIslandItemBehavior::UpdateDisplayOnStart() {
  IslandItemBind(LevelButton, *this, hooked_, &Gui_ResourceIslandItemBehavior::HandleButtonClick);
  // The picture is set only when the button's own object carries an IndexedImage.
  if (auto* b = LevelButton.Get())
    if (auto* img = b->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) img->UpdateIndex(5);
  const Engine::Ref<Gui_ResourceIslandItemBehavior> self = GetRefAs<Gui_ResourceIslandItemBehavior>();
  // The clock calls UpdateTime alone, so the countdown and the phase move on without a new record.
  // The subscription is kept in Listeners, and the handle makes a late call do nothing.
  Listeners += Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->UpdateTime();
  })));
  // The base class takes over last, when the button and the clock are already hooked up.
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Draws what belongs to the record, then leaves the icon, bar, light and lock to UpdateTime.
// Before the item has started it does nothing.
void Gui_ResourceIslandItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  if (auto* b = LevelButton.Get()) b->SetInteractable(false);
  IslandItemShow(Light, false);
  IslandItemShow(Lock, false);
  const auto& data = DisplayedData();
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  std::string name;
  if (data && cache) {
    // The label names the other side: the player's own id goes in and the opponent's comes out.
    // Without a record, a cache or a setup the name stays empty, which also wipes the name of an
    // earlier record.
    const auto setup = data->GetPlayerSetup(data->GetOpponentId(cache->PlayerId()));
    if (setup) name = setup->PlayerName.value_or("");
  }
  // Another player's name: markup in it is shown as typed, not obeyed.
  if (auto* label = PlayerName.Get()) label->SetText(Vavovi::Client::StringHelper::EscapeRichText(name));
  if (auto* b = LevelButton.Get()) b->SetInteractable(true);
  UpdateTime();
}

// Runs from the clock and from UpdateDisplay, so it has to set each part both ways and not count
// on what the last call left. Without a record or cache it changes nothing.
void Gui_ResourceIslandItemBehavior::UpdateTime() {
  const auto& data = DisplayedData();
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!data || !cache) return;
  const std::int64_t player = cache->PlayerId();
  // Phases are measured on the server's time, so the device's own clock does not shift them.
  const Vessa::DateTime now = cache->ServerTime() ? cache->ServerTime()->RemoteNow() : Vessa::DateTime();
  const auto look = ResourceIslandLookAt(*data, player, now);
  // The lock is hidden up front; a single branch at the end shows it again.
  IslandItemShow(Lock, false);
  if (auto* icon = Icon.Get()) icon->UpdateIndex(look.Icon);
  Vessa::TimeSpan rest;
  float progress = 0;
  // The rest time and the progress must come from the same phase, or the caption and the bar would
  // tell different stories.
  switch (look.Phase) {
    case ResourceIslandPhase::Claim:
      rest = data->GetClaimRestTime(now);
      progress = data->GetClaimRestTimeProgress(now);
      break;
    case ResourceIslandPhase::Defend:
      rest = data->GetDefendRestTime(now);
      progress = data->GetDefendRestTimeProgress(now);
      break;
    case ResourceIslandPhase::Attack:
      rest = data->GetAttackRestTime(now);
      progress = data->GetAttackRestTimeProgress(now);
      break;
  }
  // Below 1 the phase is still running: at 0.4 the bar, its caption and the icon show, and the
  // light is on only if there is something to claim. From 1 upwards the code below hides them.
  if (progress < 1) {
    IslandItemShow(TimeProgress, true);
    IslandItemShow(Icon, true);
    timeCaption_ = Vavovi::Client::DateTimeHelper::GetFormatString(rest);
    if (auto* bar = TimeProgress.Get()) {
      bar->UpdateProgress(progress, false);
      bar->SetText(Vessa::NullableString(timeCaption_));
    }
    IslandItemShow(Light, look.Claimable);
    return;
  }
  timeCaption_.clear();
  IslandItemShow(TimeProgress, false);
  IslandItemShow(Icon, false);
  // The phase has run out. For the attacker the light goes off and the lock comes on; for the
  // defender the lock stays hidden and the light follows Claimable.
  if (look.Attacker) {
    IslandItemShow(Light, false);
    IslandItemShow(Lock, true);
  } else {
    IslandItemShow(Light, look.Claimable);
  }
}

// Opens the island's dialog and claims nothing yet; HandleClaim runs if the dialog calls back.
void Gui_ResourceIslandItemBehavior::HandleButtonClick() {
  auto vo = std::make_shared<ClientModel::ResourceIslandVo>();
  vo->Data = DisplayedData();
  const Engine::Ref<Gui_ResourceIslandItemBehavior> self = GetRefAs<Gui_ResourceIslandItemBehavior>();
  vo->ClaimCallBack = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->HandleClaim();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Takes the record displayed now, which may be a newer one than the dialog was opened with.
// Without a record or a sender the claim is dropped silently.
void Gui_ResourceIslandItemBehavior::HandleClaim() {
  const auto& data = DisplayedData();
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!data || !sender) return;
  auto request = std::make_shared<Protocol::ClaimResIsland>();
  request->Id = data->Id;
  const Engine::Ref<Gui_ResourceIslandItemBehavior> self = GetRefAs<Gui_ResourceIslandItemBehavior>();
  try {
    sender->SendClaimResIsland(request, kIslandItemDelivery, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::ClaimResIslandResult>&)>(
            [self](const std::shared_ptr<Protocol::ClaimResIslandResult>& result) {
              // A missing result is treated like an empty reward: there is no chest to show, so
              // the item redraws at once.
              const auto reward = result ? result->Reward : nullptr;
              if (Vavovi::Model::RewardInfo::IsNullOrEmpty(reward.get())) {
                if (auto* me = self.Get()) me->UpdateDisplay();
                return;
              }
              // The chest is shown even if the item has been destroyed meanwhile, so the player
              // still sees the reward. Just the redraw depends on the item, and it waits for the
              // chest's callback.
              auto vo = std::make_shared<ClientModel::ChestGetVo>();
              vo->Reward = reward;
              vo->Quality = Vavovi::Model::ChestQuality::Quality3;
              vo->CallBack = ClientModel::ViewCallback([self] {
                if (auto* me = self.Get()) me->UpdateDisplay();
              });
              Vessa::Rez::RezMapper::Global()->Handle(vo);
            }))
        .OnError(Vessa::Networking::ErrorHandler(IslandItemError));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimResIsland : ") + e.what()));
  }
}

// ---- solo adventure -------------------------------------------------------------------------

const Engine::FieldTable& Gui_SoloAdventureItemBehavior::Fields() {
  using C = Gui_SoloAdventureItemBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LevelButton", &C::LevelButton),
      Field("Light", &C::Light),
      Field("Lock", &C::Lock),
      Field("Index", &C::index_).Required(),
  });
  return table;
}

void Gui_SoloAdventureItemBehavior::UpdateDisplayOnStart() {
  IslandItemShow(Light, false);
  IslandItemShow(Lock, false);
  IslandItemBind(LevelButton, *this, hooked_, &Gui_SoloAdventureItemBehavior::HandleStartAdventure1);
  ViewBehaviourOf::UpdateDisplayOnStart();
}

// Stops the light's tweens before resetting its colour, since one still running would paint over
// the white. Tweens are killed by target, so both the scene object and the component on it are
// named.
void Gui_SoloAdventureItemBehavior::ClearDisplay() {
  auto* light = Light.Get();
  if (!light) return;
  light->GetSceneObject().SetActive(false);
  GetWorld().Tweens().Kill(&light->GetSceneObject());
  GetWorld().Tweens().Kill(light);
  light->SetColor(Engine::Color::White());
}

// First of two steps: shows the title, description and vitality cost. The request goes out from
// the callback, so closing the dialog without starting costs nothing.
void Gui_SoloAdventureItemBehavior::HandleStartAdventure1() {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  auto vo = std::make_shared<ClientModel::ActivityStartVo>();
  vo->Title = Vavovi::Client::ClientText::SoloAdventure();
  vo->Description = Vavovi::Client::ClientText::GetSoloAdventure()->Description;
  vo->Vitality = cache ? cache->GetBattleVitiality() : 0;
  const Engine::Ref<Gui_SoloAdventureItemBehavior> self = GetRefAs<Gui_SoloAdventureItemBehavior>();
  vo->StartCallBack = ClientModel::ViewCallback([self] {
    auto* me = self.Get();
    auto c = Vavovi::VavoviClientGlobal::DataCache();
    // With the item, the cache or its data gone, the start is given up. Otherwise the vitality is
    // compared with the cost: 5 against 8 asks to pay with diamonds, 8 against 8 does not.
    if (!me || !c || !c->Data()) return;
    // The cost again: the deck may have changed while the dialog was open.
    me->HandleStartAdventure2(c->Data()->Vitality < c->GetBattleVitiality());
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Second step: sends the start with the item's index and enters the adventure once the server has
// answered.
void Gui_SoloAdventureItemBehavior::HandleStartAdventure2(bool consumeDiamond) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::StartSoloAdventure>();
  request->Index = index_;
  request->ConsumeDiamond = consumeDiamond;
  const Engine::Ref<Gui_SoloAdventureItemBehavior> self = GetRefAs<Gui_SoloAdventureItemBehavior>();
  try {
    sender->SendStartSoloAdventure(request, kIslandItemDelivery, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::StartSoloAdventureResult>&)>(
            [self](const std::shared_ptr<Protocol::StartSoloAdventureResult>&) {
              // The player has left the map: the adventure is not entered.
              auto* me = self.Get();
              if (!me) return;
              Zozad::Get().AddStat.Invoke(Vessa::NullableString("StartSoloAdventure"), Vavovi::ObjectMap());
              // A failed setup is logged and returns here, so the door does not close on a game
              // scene with no adventure ready. The stat above has been counted by then.
              try {
                Vavovi::Game::GamePlays::SetupSoloAdventure(me->index_, me->DisplayedData());
              } catch (const std::exception& e) {
                Vessa::Logs::LogError(Vessa::Boxed(std::string("StartSoloAdventure : ") + e.what()));
                return;
              }
              auto& z = Zozad::Get();
              // Leaving comes after the setup: the sub page is marked as closed first, then the
              // door to the game scene shuts.
              z.SubPageShowing.SetValue(false);
              z.CloseDoorToGameScene.Invoke();
            }))
        .OnError(Vessa::Networking::ErrorHandler(IslandItemError));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("StartSoloAdventure : ") + e.what()));
  }
}

}  // namespace VavoviScripts::GuiComponent
