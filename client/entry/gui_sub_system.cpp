/*
 * Binds the client-wide GUI actions on Zozad to small static reactions and keeps the bindings with
 * the module. A reaction looks up what it needs (main screen, page swiper, guild sender, window
 * manager) at the moment it runs and returns quietly if that is absent. Door and scene changes are
 * chained through callbacks, so a scene is loaded only once the door reports back. The two guild
 * actions are chains of a request and its answer: success ends on the guild page, while an error
 * answer is handed to the global mapper.
 */
#include "client/entry/gui_sub_system.h"

#include <exception>
#include <memory>
#include <string>

#include "client/app/op_settings.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/board_view_application.h"
#include "client/entry/main_screen_seams.h"
#include "client/texts/client_text.h"
#include "client/texts/page_id_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_protocol.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::GuiSubSystem, "Vavovi.GuiSubSystem", &Vessa::Rez::RezModule::StaticType())

const Vessa::Type& IMainScreenView::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IMainScreenView", Vessa::TypeKind::Interface});
  return type;
}

const Vessa::Type& IScreenDrag::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IScreenDrag", Vessa::TypeKind::Interface});
  return type;
}

// One set of rules for the process, built on first use. The reference is mutable, so a change made
// by one caller is seen by the others.
MainScreenMappingRules& MainScreenMapping() {
  static MainScreenMappingRules rules;
  return rules;
}

namespace {

void ControllerEvent(std::string_view key, Vessa::Boxed value = nullptr) {
  // The key is copied into a string, so the event does not depend on the buffer behind the
  // caller's view.
  Zozad::Get().DoControllerAction.Invoke(std::make_shared<Vessa::FunctionContext>(std::string(key), std::move(value)));
}

std::shared_ptr<Storage::ClientGameDataCache> DataCache() { return VavoviClientGlobal::DataCache(); }

// Used for the card request to the game server as well as for both guild posts. The tests expect
// requests on this channel and answer on it.
constexpr std::int32_t kGuildChannel = 1;
constexpr auto kDefault = Vessa::Networking::NetworkDeliveryMethods::Default;

void HandError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// Captures nothing, so it can be attached to a request whose answer arrives after the module is
// gone.
Vessa::Networking::ErrorHandler ToMapper() {
  return Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) { HandError(error); });
}

// To the guild page, its chat in view.
void ShowGuildPage() {
  // The page is chosen before the scroll, because MovePageVertTo acts on the page that is current.
  Zozad::Get().GuiTweenToPage.Invoke(Client::PageIdHelper::GetPageIndex(Functions::PageId::Guild));
  GuiSubSystem::MovePageVertTo(400, 0.6f, 0.4f);
}

// A request that cannot leave (no connection bound) is an error line, never
// a throw out of a dialog's button or an answer's continuation.
template <class Send>
void Sending(const char* what, Send&& send) {
  try {
    send();
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string(what) + ": " + e.what()));
  }
}


}  // namespace

Functions::IWindowManager* GuiSubSystem::WindowManager() const {
  // The mapper's stand-in reads absent once the component is destroyed; the
  // component itself lives until the end of the frame, past any caller.
  return Vessa::Rez::RezBehaviour::Get<WindowManagerComponent>().get();
}

void GuiSubSystem::OnStart() {
  RezModule::OnStart();
  StartHandlers();
}

void GuiSubSystem::StartHandlers() {
  // shared_from_this needs a module already owned by a shared_ptr, so this wiring cannot be moved
  // into the constructor.
  auto self = std::dynamic_pointer_cast<GuiSubSystem>(shared_from_this());
  auto& z = Zozad::Get();
  // Whatever is added to the bag is released together with the module. The button click further
  // down is the exception and is not in it.
  auto& bag = Listeners();
  bag += Vessa::Rez::RezMapper::Global()->Provide<Functions::IGuiService>(std::shared_ptr<Functions::IGuiService>(self));
  // The battle scene's board view asks the application's part of its start
  // and its window question here.
  bag += ProvideBoardViewApplication();
  // The handlers below reach nothing of the module, so they may outlive it;
  // they are still kept with it and go when it is destroyed.
  bag += z.PerformGuiDisplay.AddActionListener([] { PerformGuiDisplay(); });
  // The page to show when no battle has been left yet. CloseDoorToMainScene overwrites it before
  // it loads the main scene.
  z.OpenDoorTargetPage.SetValue(Functions::PageId::Home);
  bag += z.OpenDoorEnterMainUI.AddActionListener([] { OpenDoorEnterMainUI(); });
  bag += z.CloseDoorToMainScene.AddActionListener([](const Functions::PageId& page) { CloseDoorToMainScene(page); });
  bag += z.CloseDoorToGameScene.AddActionListener([] { CloseDoorToGameScene(); });
  auto tree = Vessa::Rez::RezTree::Global();
  bag += tree->AddDataListener<bool>(z.GuiInputEnabledCustom.Path(), [](const bool&) { UpdateInputEnabled(); });
  bag += tree->AddDataListener<bool>(z.IsGameSignalWeak.Path(), [](const bool&) { UpdateInputEnabled(); });
  // Works out the switch once right away, so that it is correct before either of its two inputs
  // changes.
  UpdateInputEnabled();
  // Raised by every bound component with an id; the handler is static, so
  // the class-wide event keeps it for the process without reaching the
  // module. Taken off first, so a second start never doubles it.
  Vessa::Extensions::Tessel::RezComponent::RemoveButtonClick(&GuiSubSystem::RezComponent_ButtonClick);
  Vessa::Extensions::Tessel::RezComponent::AddButtonClick(&GuiSubSystem::RezComponent_ButtonClick);
  bag += z.NormalButton_Click.AddActionListener([](const Engine::Ref<Engine::Button>&) { Zozad::Get().PlayClick.Invoke(); });
  bag += z.CloseButton_Click.AddActionListener([](const Engine::Ref<Engine::Button>&) { Zozad::Get().PlayClick.Invoke(); });
  bag += z.GuiOpenSetting.AddActionListener([] { Vessa::Rez::RezMapper::Global()->Handle(ClientModel::SettingVo::Empty()); });
  bag += z.GuiTweenToSeasonActivity.AddActionListener([] { MovePageVertTo(780, 0.8f, 0); });
  bag += z.GuiTweenToHotpot.AddActionListener([] { MovePageVertTo(250, 0.3f, 0, &GuiSubSystem::CheckHotpot); });
  bag += z.GuiTweenToHotpotSlow.AddActionListener([] { MovePageVertTo(250, 0.6f, 0.4f, &GuiSubSystem::CheckHotpot); });
  // Scrolls only when there is something to cook, unlike the two actions above. CheckHotpot counts
  // again after the scroll, as the number may have changed in the meantime.
  bag += z.GuiCheckTweenToHotpot.AddActionListener([] {
    auto cache = DataCache();
    if (cache && cache->Data() && cache->GetCookableHotpotCount() > 0)
      MovePageVertTo(250, 0.6f, 0.4f, &GuiSubSystem::CheckHotpot);
  });
  bag += z.GuiNavigateToDiamondShop.AddActionListener([] { NavigateToShop(true); });
  bag += z.GuiNavigateToGoldShop.AddActionListener([] { NavigateToShop(false); });
  bag += z.ShareReplay.AddActionListener([](const Vessa::NullableString& id) { ShareReplay(id); });
  bag += z.RequestCard.AddActionListener([](const Vessa::NullableString& card) { RequestCard(card); });
  // One queued step later, once every module has started and the game
  // sender exists.
  std::weak_ptr<GuiSubSystem> weak = self;
  // Holds the module weakly: if it is destroyed before the queued step, nothing is subscribed. The
  // subscription joins the module's own listeners and so ends with it.
  Vessa::QueuedAction::Do([weak] {
    auto module = weak.lock();
    const auto& sender = VavoviClientGlobal::Sender();
    if (!module || !sender) return;
    module->Listeners() += sender->CharacterLevelUpNotifyNotify.Add(
        [](const auto&) { Zozad::Get().RequireCharacterLevelUpPop.SetValue(true); });
  });
}

void GuiSubSystem::PerformGuiDisplay() {
  auto view = Vessa::Rez::RezMapper::Global()->Get<IMainScreenView>();
  if (!view) return;
  auto cache = DataCache();
  // With no cache the view is still asked to draw and is given null, so an implementation has to
  // cope with missing player data.
  view->PerformDisplay(cache ? cache->Data() : nullptr);
}

void GuiSubSystem::OpenDoorEnterMainUI() {
  // Checked when the action is raised, not again in the queued step. The order of events is
  // MainUIStarted, then the door, then MainUIEntered once the door calls back.
  if (!Vessa::Rez::RezMapper::Global()->Get<IMainScreenView>()) return;
  Vessa::QueuedAction::Do([] {
    ControllerEvent(Functions::GuiTypes::MainUIStarted);
    Zozad::Get().OpenDoor.Invoke(Vessa::Callback<void()>([] { ControllerEvent(Functions::GuiTypes::MainUIEntered); }));
  });
}

void GuiSubSystem::CloseDoorToMainScene(Functions::PageId page) {
  // The level goes first: the door may ignore the request while it moves,
  // and the battle must not keep its level then either.
  Game::GamePlays::UnsetLevel();
  // All of this waits for the door. If the door ignores the request, the level is already unset,
  // but the tweens, the target page and the scene stay as they were.
  Zozad::Get().CloseDoor.Invoke(Vessa::Callback<void()>([page] {
    if (auto* world = Engine::World::Current()) world->Tweens().KillAll(false);
    // Set before the load, so the main scene finds its page when it starts.
    Zozad::Get().OpenDoorTargetPage.SetValue(page);
    Zozad::Get().LoadScene.Invoke(std::string("MainUI"));
  }));
}

void GuiSubSystem::CloseDoorToGameScene() {
  Zozad::Get().CloseDoor.Invoke(Vessa::Callback<void()>([] { Zozad::Get().LoadScene.Invoke(std::string("Vavovi")); }));
}

void GuiSubSystem::RezComponent_ButtonClick(const std::string& id) {
  if (id.empty()) return;
  // The id gets a fixed prefix, so a component with the id "Ok" raises a ButtonClick event with
  // the value "RezId.Ok".
  ControllerEvent(Functions::GuiTypes::ButtonClick, Vessa::Boxed(std::string("RezId.") + id));
}

void GuiSubSystem::UpdateInputEnabled() {
  auto& z = Zozad::Get();
  // Either input can block: with the custom switch on and a weak signal the result is false, and a
  // good signal does not help while the custom switch is off.
  z.GuiInputEnabled.SetValue(z.GuiInputEnabledCustom.Value() && !z.IsGameSignalWeak.Value());
}

void GuiSubSystem::MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> afterwards) {
  auto drag = Vessa::Rez::RezMapper::Global()->Get<IScreenDrag>();
  if (drag) drag->MovePageVertTo(y, duration, delay, std::move(afterwards));
}

void GuiSubSystem::CheckHotpot() {
  // Reads the cache afresh, because this also runs as the end of a scroll, some time after the
  // scroll was asked for.
  auto cache = DataCache();
  if (cache && cache->GetCookableHotpotCount() > 0) Zozad::Get().GuiScaleUpHotpot.Invoke();
}

void GuiSubSystem::NavigateToShop(bool diamond) {
  auto social = Model::SocialConfig::Default();
  // Tested before any navigation, so with the shop currency disabled the player stays on the
  // current page.
  if (!social || !social->ShopCurrencyEnabled()) return;
  Zozad::Get().GuiBackHomePage.Invoke();
  Zozad::Get().GuiTweenToPage.Invoke(Client::PageIdHelper::GetPageIndex(Functions::PageId::Shop));
  // The shop page is already opened by now. Without a swiper or a shop configuration only the
  // scroll to the offers is left out.
  if (!Vessa::Rez::RezMapper::Global()->Get<IScreenDrag>()) return;
  auto shop = Model::ShopConfig::Default();
  if (!shop) return;
  std::int32_t position = 0;
  // Disabled purchases win over the ads setting. For diamonds: purchases off gives
  // DiamondScrollPosition_AdOnly whatever the ads say, purchases on with ads gives
  // DiamondScrollPosition, and purchases on without ads gives DiamondScrollPosition_NoAd.
  if (!social->InAppPurchaseEnabled) position = diamond ? shop->DiamondScrollPosition_AdOnly : shop->GoldScrollPosition_AdOnly;
  else if (OpSettings::AdsEnabled()) position = diamond ? shop->DiamondScrollPosition : shop->GoldScrollPosition;
  else position = diamond ? shop->DiamondScrollPosition_NoAd : shop->GoldScrollPosition_NoAd;
  MovePageVertTo(static_cast<float>(position), 0.6f, 0.4f);
}

void GuiSubSystem::ShareReplay(const Vessa::NullableString& replayStorageId) {
  auto guild = Vessa::Rez::RezMapper::Global()->Get<GuildProtocol::GuildProtocolSender>();
  if (!guild) return;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::TextHelper::GetText(Client::ClientText::Key_Dialog_ConfirmShareReplay);
  // The dialog may outlive the guild connection: the sender is held weakly.
  vo->OnYes = ClientModel::ViewCallback([weak = std::weak_ptr<GuildProtocol::GuildProtocolSender>(guild),
                                         replayStorageId] {
    auto sender = weak.lock();
    if (!sender) return;
    // Built inside the callback, so each yes sends a message of its own.
    auto request = std::make_shared<GuildProtocol::AddGuildReplayMessage>();
    request->ReplayStorageId = replayStorageId;
    Sending("AddGuildReplayMessage", [&] {
      sender->SendAddGuildReplayMessage(request, kDefault, kGuildChannel)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
              [](const std::shared_ptr<Vessa::EmptyResult>&) { ShowGuildPage(); }))
          .OnError(ToMapper());
    });
  });
  // OnNo is left unset, so refusing has no reaction here. Nothing has been sent up to this point.
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void GuiSubSystem::RequestCard(const Vessa::NullableString& card) {
  auto cache = DataCache();
  // The test covers both pointers before `*card` is read, so a null card name ends in the return
  // below just as a card the player does not hold.
  auto item = cache && card ? cache->GetPetItem(*card) : nullptr;
  if (!item) return;
  auto info = item->GetPetObject();
  // Three reasons to stay silent: no configuration for the card, requests not enabled for it, or a
  // count of zero, which leaves nothing to ask for.
  if (!info || !info->GuildCardRequestEnabled() || item->GetGuildRequestCardCount() == 0) return;
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::GuildRequestCard>();
  // Takes the name from the held item and not from the argument.
  request->Card = item->Pet;
  // Two requests in a row: the guild post is made only in the continuation of the game server's
  // answer. Each has its own OnError, so a refusal of either one reaches the mapper once.
  Sending("GuildRequestCard", [&] {
    sender->SendGuildRequestCard(request, kDefault, kGuildChannel)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GuildRequestCardResult>&)>(
            [](const std::shared_ptr<Protocol::GuildRequestCardResult>& result) {
              // A null result is treated like one without an id: the log line then ends after the
              // colon, and the message below carries no id.
              const Vessa::NullableString id = result ? result->CardRequestId : std::nullopt;
              Vessa::Logs::LogInfo(Vessa::Boxed("CardRequestId : " + id.value_or(std::string())));
              // Looked up when the answer arrives, not captured with the request, so a guild
              // connection made or lost in between is taken into account. Without one the chain
              // stops after the log line.
              auto guild = Vessa::Rez::RezMapper::Global()->Get<GuildProtocol::GuildProtocolSender>();
              if (!guild) return;
              auto message = std::make_shared<GuildProtocol::AddGuildCardRequestMessage>();
              message->CardRequestId = id;
              Sending("AddGuildCardRequestMessage", [&] {
                guild->SendAddGuildCardRequestMessage(message, kDefault, kGuildChannel)
                    ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
                        [](const std::shared_ptr<Vessa::EmptyResult>&) {
                          // Written before the page is opened; the tests check this order.
                          Vessa::Logs::LogInfo(Vessa::Boxed(std::string("CardRequest message ok")));
                          ShowGuildPage();
                          // The window manager belongs to the scene and may be gone when the
                          // answer arrives, in which case the page is still shown and only the
                          // clearing is skipped.
                          if (auto manager = Vessa::Rez::RezBehaviour::Get<WindowManagerComponent>())
                            manager->ClearPopUpWindows();
                        }))
                    .OnError(ToMapper());
              });
            }))
        .OnError(ToMapper());
  });
}

}  // namespace Vavovi
