/*
 * Draws no tile itself: it reacts to taps on card tiles and hands the main screen the mapping
 * rules for cards and shop items. A tap reaches MenuDisplay through the tile's toggle; there the
 * card page, when one is provided, scrolls, the information window opens, and a new pet's mark is
 * cleared by a request sent through ChannelTwoWrites. RegisterCardMediators only stores function
 * pointers in MainScreenMapping, so nothing is mapped until those rules are called.
 */
#include "client/ui/pages/card_mediators.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/texts/client_text.h"
#include "client/ui/pages/card_page.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/shop_pages.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/pet_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

constexpr auto kCardTileDelivery = Vessa::Networking::NetworkDeliveryMethods::Default;

// HasOwner is tested first; a tile waiting to be destroyed counts as gone too, so late callbacks
// leave it alone.
bool CardTileGone(const Gui_CardItemBehavior& tile) { return !tile.HasOwner() || tile.IsPendingDestroy() || tile.IsDestroyed(); }

// Clears the new-card mark on the server; the tile, when it still lives,
// redraws on the empty answer. An error is ignored:
// the mark shows again at the next redraw.
void CardTileSendPetIsNewCleared(const std::string& key, Engine::Ref<Gui_CardItemBehavior> tile) {
  // Each path in here has to end in done(): no sender, an answer, an error or an exception. It
  // tells ChannelTwoWrites that this write has finished. The key is captured by value because the
  // write may run after the caller has returned.
  ChannelTwoWrites::Global().Send("UpdatePetIsNew", [key, tile](Vessa::Callback<void()> done) {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) {
      done();
      return;
    }
    auto request = std::make_shared<Vavovi::Protocol::UpdatePetIsNew>();
    request->Key = key;
    request->IsNew = false;
    try {
      sender->SendUpdatePetIsNew(request, kCardTileDelivery, ChannelTwoWrites::Channel)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
              [done, tile](const std::shared_ptr<Vessa::EmptyResult>&) {
                // The write is reported finished before the tile redraws, so its end does not
                // depend on the redraw or on the tile still being there.
                done();
                if (auto* me = tile.Get(); me && !CardTileGone(*me)) me->UpdateDisplay();
              }))
          .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>&) { done(); }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("UpdatePetIsNew : ") + e.what()));
      done();
    }
  });
}

template <class T>
void CardTileNotProvided() {
  Vessa::Rez::RezMapper::Global()->DoNotProvide<T>();
}

// Kept for the process, as the mapping module's rules are.
template <class View, class Mediator>
void CardTileMediatorFor() {
  // The vector is allocated once per View and Mediator pair and never freed, so the registrations
  // it holds are not disposed at exit.
  static std::vector<std::shared_ptr<Vessa::IDisposable>>* const kept =
      new std::vector<std::shared_ptr<Vessa::IDisposable>>();
  kept->push_back(Vessa::Rez::RezMapper::Global()->ProvideMediator<View, Mediator>());
}

}  // namespace

const Vessa::Type& ICardTileHost::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.ICardTileHost", Vessa::TypeKind::Interface});
  return type;
}

const Vessa::Type& Gui_CardItemMediator::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.Gui_CardItemMediator", Vessa::TypeKind::Class,
                                                  &Vessa::Rez::RezMapperObject::StaticType()});
  return type;
}

void Gui_CardItemMediator::OnInitialize() {
  const auto& tile = Target();
  auto* menu = tile ? tile->MenuBtn.Get() : nullptr;
  if (!menu) return;
  std::weak_ptr<Gui_CardItemMediator> weak = std::static_pointer_cast<Gui_CardItemMediator>(shared_from_this());
  // The listener holds the mediator weakly, so the toggle does not keep it alive. Switching off,
  // as happens when another toggle of the group is chosen, is ignored.
  toggleListener_ = menu->OnValueChanged.Add([weak](bool on) {
    if (!on) return;
    if (auto me = weak.lock(); me && !me->IsDisposed()) me->MenuDisplay();
  });
  subscribed_ = true;
  Do<ICardTileHost>([menu](const std::shared_ptr<ICardTileHost>& page) {
    if (auto* group = page->PetToggleGroup()) menu->SetGroup(group);
  });
}

void Gui_CardItemMediator::OnDispose() {
  const auto& tile = Target();
  // OnInitialize may have returned before adding a listener; subscribed_ keeps a zero
  // toggleListener_ from being used as a real id.
  if (subscribed_ && tile)
    if (auto* menu = tile->MenuBtn.Get()) menu->OnValueChanged.Remove(toggleListener_);
  subscribed_ = false;
}

void Gui_CardItemMediator::MenuDisplay() {
  // A shared_ptr copy, not a reference, keeps the tile object alive through the page and window
  // calls below.
  const std::shared_ptr<Gui_CardItemBehavior> tile = Target();
  if (!tile || CardTileGone(*tile)) return;
  if (tile->CanShowInfo) {
    Do<ICardTileHost>([&tile](const std::shared_ptr<ICardTileHost>& page) { page->ClickCardFitCamera(*tile); });
    tile->OpenCardInfoWindow();
    // Switched back off so that the next tap turns it on again and reaches MenuDisplay; without
    // notify, no listener runs for this reset.
    if (auto* menu = tile->MenuBtn.Get()) menu->SetIsOnWithoutNotify(false);
    const auto& pet = tile->Pet();
    if (pet && pet->IsNew && pet->Pet) CardTileSendPetIsNewCleared(*pet->Pet, tile->GetRefAs<Gui_CardItemBehavior>());
  } else {
    Vavovi::Zozad::Get().GuiShowCenterNotifyText.Invoke(
        Vessa::NullableString(Vavovi::Client::ClientText::RankLevelNotEnougthToSHowCardInfo()));
  }
  tile->SetCardScaleDownUpEffect();
}

void RegisterCardMediators(Engine::ComponentRegistry& registry) {
  RegisterCardPage(registry);
  RegisterShopPages(registry);
  auto& rules = Vavovi::MainScreenMapping();
  rules.CardItemNotProvided = &CardTileNotProvided<Gui_CardItemBehavior>;
  rules.CardItemMediator = &CardTileMediatorFor<Gui_CardItemBehavior, Gui_CardItemMediator>;
  rules.ShopCardNotProvided = &CardTileNotProvided<Gui_Item_ShopCardBehavior>;
  rules.ShopChestNotProvided = &CardTileNotProvided<Gui_Item_ShopChestBehavior>;
}

}  // namespace VavoviScripts::GuiComponent
