/*
 * Ties the challenge cat's view to the data cache, the server and the handlers that show windows.
 * Once initialized, a mediator listens to chest updates and to the cat's button; an update of the
 * challenge chest redraws the cat from the cache. Opening the chest sends a request, and a
 * successful answer redraws the cat before a reward record goes to the global mapper.
 * RegisterCatActions only fills the mapping slot; calling that slot is what provides the mediator,
 * so it has to run first.
 */
#include "client/ui/pages/cat_mediators.h"

#include <exception>
#include <memory>

#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/chest_quality.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"

namespace VavoviScripts::GuiComponent {

// The base named here is RezMapperObject, not the RezMediator template the class derives from
// directly.
const Vessa::Type& Gui_Item_CatChallengeMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_Item_CatChallengeMediator",
                                                  Vessa::TypeKind::Class, &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

void Gui_Item_CatChallengeMediator::OnInitialize() {
  // Weak, because the listener is stored with the cache's event: a shared pointer there would keep
  // the mediator alive as long as the subscription.
  std::weak_ptr<Gui_Item_CatChallengeMediator> weak =
      std::static_pointer_cast<Gui_Item_CatChallengeMediator>(shared_from_this());
  if (const auto cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners() += cache->ChestUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ChestStateNotify>&)>(
            [weak](const std::shared_ptr<Vavovi::Protocol::ChestStateNotify>& notify) {
              // Redisplay reads the cache, not the notify, so the cache must hold the new state
              // before it raises the event.
              auto me = weak.lock();
              if (me && notify && notify->Type == Vavovi::Model::ChestTypes::Challenge) me->Redisplay();
            }));
  if (const auto& cat = Target())
    if (auto* button = cat->ChallengeBtn.Get())
      // The button's listener dies with the button; the window is the one
      // shared record and needs nothing of the cat.
      button->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::ChallengeCatVo::Empty()); });
}

// Can be reached from late callbacks, so a destroyed cat or a cache without data makes it do
// nothing.
void Gui_Item_CatChallengeMediator::Redisplay() {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto& cat = Target();
  if (cat && !cat->IsDestroyed() && cache && cache->Data()) cat->PerformDisplay(cache->Data()->ChallengeChest);
}

void Gui_Item_CatChallengeMediator::OnHandleChest() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::OpenChest>();
  request->ChestType = Vavovi::Model::ChestTypes::Challenge;
  std::weak_ptr<Gui_Item_CatChallengeMediator> weak =
      std::static_pointer_cast<Gui_Item_CatChallengeMediator>(shared_from_this());
  // Guards the sending and the hooking up of the callbacks; an error that the server's answer
  // brings later goes through OnError instead.
  try {
    sender->SendOpenChest(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::OpenChestResult>&)>(
            [weak](const std::shared_ptr<Vavovi::Protocol::OpenChestResult>& result) {
              // An unsuccessful result ends here without a redraw, a window or a log line.
              if (!result || !result->IsSuccess) return;
              // If the mediator has gone, just the redraw is skipped: the reward record below
              // needs nothing of it and is still handled.
              if (auto me = weak.lock()) me->Redisplay();
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              vo->Reward = result->Rewards;
              vo->Quality = Vavovi::Model::ChestQuality::Quality3;
              // Captures nothing, so it can run long after the mediator and the answer are gone.
              vo->CallBack = Vavovi::ClientModel::ViewCallback([] { Vavovi::Zozad::Get().GuiCheckTweenToHotpot.Invoke(); });
              Vessa::Rez::RezMapper::Global()->Handle(vo);
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("OpenChest : ") + e.what()));
  }
}

void RegisterCatActions() {
  // The mapping module's row registers the mediator once per process: a
  // second registration would give each cat a second mediator, and its
  // button a second window.
  Vavovi::MainScreenMapping().CatChallengeMediator = [] {
    // The static is initialized by the first call, so calling the slot again registers nothing
    // more, and the registration is held until the process ends.
    static const std::shared_ptr<Vessa::IDisposable> kept =
        Vessa::Rez::RezMapper::Global()->ProvideMediator<Gui_Item_CatChallengeBehavior, Gui_Item_CatChallengeMediator>();
    static_cast<void>(kept);
  };
  SetCatChannelTwoSend([](std::string kind, std::function<void(Vessa::Callback<void()>)> write) {
    ChannelTwoWrites::Global().Send(std::move(kind), std::move(write));
  });
}

}  // namespace VavoviScripts::GuiComponent
