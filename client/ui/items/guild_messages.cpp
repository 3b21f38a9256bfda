/*
 * Runs the guild message board and its four kinds of row: chat, notice, replay and card request.
 * The board picks a template by message type, makes the row, hands it the record and stacks the
 * rows by height; queued signals then add or remove single rows. Each row draws itself from its
 * record and the server's time once it has started. Chat and replay rows share the helpers for the
 * sender's name and for withdrawing a message. A card request row also sends the player's supply
 * and writes the answer back into the shared record and the cache.
 */
#include "client/ui/items/guild_messages.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/tab_item_support.h"
#include "client/ui/items/tv_rows.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_records.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace GuildModel = Vavovi::GuildModel;
using GuildModel::GuildMessageItem;
using Vavovi::Client::StringHelper;

// The row height used when a row's rectangle gives none.
constexpr float kGuildMessageRowFallbackHeight = 120;

// A null error is ignored. The function is also passed directly as an error handler, so its
// signature has to keep fitting that type.
void GuildMessagesShowError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

std::int64_t GuildMessagesPlayerId() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  return cache ? cache->PlayerId() : 0;
}

// The sender's name (escaped: it is another player's text) and colour.
void GuildMessagesDrawSender(const Engine::Ref<Engine::Text>& label, Engine::Color selfColor,
                             const GuildMessageItem& item) {
  auto* text = label.Get();
  if (!text) return;
  text->SetText(StringHelper::EscapeRichText(GuildMessageRules::SenderName(item)));
  text->SetColor(GuildMessageRules::IsSelf(&item) ? selfColor : Engine::Color::White());
}

// The tap on the sender's name, bound only when the label carries a button.
template <class View>
void GuildMessagesBindSenderTap(View& view) {
  // The view type must offer PlayerName, IsSelf and DisplayedData. The record is read at the tap,
  // so a row given a newer one opens that sender; a tap on the player's own name does nothing.
  auto* label = view.PlayerName.Get();
  auto* button = label ? label->GetSceneObject().template GetComponent<Engine::Button>() : nullptr;
  if (!button) return;
  const Engine::Ref<View> self = view.template GetRefAs<View>();
  button->OnClick.Add([self] {
    auto* me = self.Get();
    if (!me || !me->DisplayedData() || me->IsSelf()) return;
    if (auto info = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IInfoCacheService>())
      info->ShowPlayerInfo(me->DisplayedData()->SenderPlayerId, true);
  });
}

// The withdraw step of the chat and replay rows.
template <class View>
void GuildMessagesWithdraw(View& view) {
  // A copy of the shared pointer, so the record stays alive through the whole step even if the row
  // is given another.
  const auto item = view.DisplayedData();
  if (!item || item->SenderPlayerId != GuildMessagesPlayerId()) return;
  // Checked before asking, so the player is not made to confirm a removal that could not be sent.
  if (!Vessa::Rez::RezMapper::Global()->Get<Vavovi::GuildProtocol::GuildProtocolSender>()) return;
  auto vo = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
  vo->Message = Vessa::NullableString(Vavovi::Client::ClientText::Dialog_ConfirmUndoMessage());
  const Engine::Ref<View> self = view.template GetRefAs<View>();
  // The id is captured by value. The row may be redrawn or destroyed while the dialog is open, and
  // the request must still name the message the player was asked about.
  const Vessa::NullableString id = item->Id;
  vo->OnYes = [self, id] {
    // Looked up again: the connection may have gone while the dialog was open.
    const auto sender = Vessa::Rez::RezMapper::Global()->Get<Vavovi::GuildProtocol::GuildProtocolSender>();
    if (!sender) return;
    auto request = std::make_shared<Vavovi::GuildProtocol::RemoveGuildMessage>();
    request->Id = id;
    try {
      // Success is not handled here: the row leaves when GuildMessageRemoved reaches the board's
      // RemoveMessage.
      sender->SendRemoveGuildMessage(request)->OnError(
          Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
            GuildMessagesShowError(error);
            // The button was judged when the row was last drawn, so it can still be there after
            // the time has run out. This answer hides it; other errors leave it for another try.
            if (error && error->StatusCode == Vessa::NullableString("OutOfTime"))
              if (auto* me = self.Get()) TabSetShown(me->RemoveButton, false);
          }));
    } catch (const std::exception& e) {
      // A send that throws is logged and goes no further, so the exception does not escape into
      // the dialog that called OnYes.
      Vessa::Logs::LogError(Vessa::Boxed(std::string("RemoveGuildMessage : ") + e.what()));
    }
  };
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

template <class View>
void GuildMessagesBindRemove(View& view) {
  // Goes through the view's OnRemoveClick, so a tap and a direct call take the same path to
  // GuildMessagesWithdraw.
  auto* button = view.RemoveButton.Get();
  if (!button) return;
  const Engine::Ref<View> self = view.template GetRefAs<View>();
  button->OnClick.Add([self] {
    if (auto* me = self.Get()) me->OnRemoveClick();
  });
}

std::int32_t GuildMessagesRecallMinutes() {
  // Without a configuration the window is 0 minutes, which closes as soon as the server's time has
  // passed the posting time.
  const auto config = GuildModel::GuildMessageConfig::Default();
  return config ? config->MessageRecallTimeSpanM : 0;
}

}  // namespace

// ---- rules ------------------------------------------------------------------------

bool GuildMessageRules::WithdrawOpen(Vessa::DateTime posted, Vessa::DateTime now, std::int32_t recallMinutes) {
  // The limit is inclusive: with 5 minutes, a message posted at 12:00:00 can be withdrawn up to
  // and including 12:05:00. A posting time ahead of now gives a negative span and counts as open.
  // The cast keeps the product in 64 bits.
  return (now - posted).Ticks <= static_cast<std::int64_t>(recallMinutes) * Vessa::TimeSpan::TicksPerMinute;
}

// A null item is nobody's message, so callers need not test for it first.
bool GuildMessageRules::IsSelf(const GuildMessageItem* item) {
  return item && item->SenderPlayerId == GuildMessagesPlayerId();
}

std::string GuildMessageRules::SenderName(const GuildMessageItem& item) {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // Names are tried in order: the player's own from the cache, the one in the message, the guild
  // member's, and last the id. Sender 42 with an empty name and no member record becomes "42". The
  // result is not escaped, so a caller must do that before it goes into a rich-text label.
  if (IsSelf(&item)) return cache ? cache->PlayerName() : std::string();
  if (item.SenderPlayerName && !item.SenderPlayerName->empty()) return *item.SenderPlayerName;
  if (cache && cache->Guild())
    if (const auto member = cache->Guild()->GetMember(item.SenderPlayerId);
        member && member->PlayerName && !member->PlayerName->empty())
      return *member->PlayerName;
  return std::to_string(item.SenderPlayerId);
}

// ---- chat -------------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMsgItem_ChatBehavior::Fields() {
  using C = Gui_GuildMsgItem_ChatBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PlayerName", &C::PlayerName),
      Field("SelfPlayerColor", &C::SelfPlayerColor),
      Field("Message", &C::Message),
      Field("TimeText", &C::TimeText),
      Field("RemoveButton", &C::RemoveButton),
  });
  return table;
}

void Gui_GuildMsgItem_ChatBehavior::UpdateDisplayOnStart() {
  // Both taps are bound at start and look up the row's record when they happen, so a later
  // PerformDisplay needs no new binding.
  GuildMessagesBindSenderTap(*this);
  GuildMessagesBindRemove(*this);
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildMsgItem_ChatBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  if (!item) return;
  // Read once, so the age text and the withdraw check below judge the message at the same moment.
  const auto now = TabServerNow();
  GuildMessagesDrawSender(PlayerName, SelfPlayerColor, *item);
  if (auto* t = TimeText.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetNowSpanString(item->Time, now));
  // Shown as the member typed it: a chat line is never markup.
  if (auto* t = Message.Get()) t->SetText(StringHelper::EscapeRichText(item->Message.value_or("")));
  // Shown for the player's own message within the recall window. Nothing in this row repeats the
  // check as time passes; it is made again at the next redraw.
  TabSetShown(RemoveButton, IsSelf() && GuildMessageRules::WithdrawOpen(item->Time, now, GuildMessagesRecallMinutes()));
}

void Gui_GuildMsgItem_ChatBehavior::OnRemoveClick() { GuildMessagesWithdraw(*this); }

// ---- notice -----------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMsgItem_NoticeBehavior::Fields() {
  using C = Gui_GuildMsgItem_NoticeBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Title", &C::Title),
      Field("Message", &C::Message),
      Field("TimeText", &C::TimeText),
  });
  return table;
}

void Gui_GuildMsgItem_NoticeBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  if (!item) return;
  // The notice carries texts for several languages and the current one is asked for. A message
  // without a notice gives null, and the row takes the blank path at the end.
  const auto content =
      item->Notice ? item->Notice->GetContentOrDefault(Vessa::Extensions::Tessel::LocalizationManager::Language()) : nullptr;
  if (content) {
    // Each drawn on its one line: a line break from the server hid the rest.
    if (auto* t = Title.Get()) t->SetText(StringHelper::OneLine(content->Title.value_or("")));
    if (auto* t = Message.Get()) t->SetText(StringHelper::OneLine(content->Content.value_or("")));
    if (auto* t = TimeText.Get())
      t->SetText(Vavovi::Client::DateTimeHelper::GetNowSpanString(item->Time, TabServerNow()));
    return;
  }
  // Blanked so that a row given a second record does not keep the text of the first.
  if (auto* t = Title.Get()) t->SetText("");
  if (auto* t = Message.Get()) t->SetText("");
}

// ---- replay -----------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMsgItem_ReplayBehavior::Fields() {
  using C = Gui_GuildMsgItem_ReplayBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PlayerName", &C::PlayerName),
      Field("SelfPlayerColor", &C::SelfPlayerColor),
      Field("TimeText", &C::TimeText),
      Field("RemoveButton", &C::RemoveButton),
      Field("TV", &C::TV),
  });
  return table;
}

// Binds the same two taps as a chat row, through the shared helpers.
void Gui_GuildMsgItem_ReplayBehavior::UpdateDisplayOnStart() {
  GuildMessagesBindSenderTap(*this);
  GuildMessagesBindRemove(*this);
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildMsgItem_ReplayBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  if (!item) return;
  const auto now = TabServerNow();
  // The name and the withdraw button follow the chat row's rules; the battle itself is left to the
  // TV entry.
  GuildMessagesDrawSender(PlayerName, SelfPlayerColor, *item);
  if (auto* t = TimeText.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetNowSpanString(item->Time, now));
  TabSetShown(RemoveButton, IsSelf() && GuildMessageRules::WithdrawOpen(item->Time, now, GuildMessagesRecallMinutes()));
  if (auto* tv = TV.Get()) {
    // The entry's own watch path checks the battle before it plays: it is
    // another member's data.
    tv->PerformDisplay(item->Replay);
    tv->ShareButtonVisible().SetValue(false);
  }
}

// Passes false where the tap on the sender's name passes true, so this card is not opened as a
// guild member's.
void Gui_GuildMsgItem_ReplayBehavior::ShowBriefInfo(std::int64_t playerId) {
  if (auto info = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IInfoCacheService>()) info->ShowPlayerInfo(playerId, false);
}

void Gui_GuildMsgItem_ReplayBehavior::OnRemoveClick() { GuildMessagesWithdraw(*this); }

// ---- card request -----------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMsgItem_CardRequestBehavior::Fields() {
  using C = Gui_GuildMsgItem_CardRequestBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("PlayerName", &C::PlayerName),
      Field("SelfPlayerColor", &C::SelfPlayerColor),
      Field("TimeText", &C::TimeText),
      Field("CardSpace", &C::CardSpace),
      Field("Message", &C::Message),
      Field("Progress", &C::Progress),
      Field("SupplyGroup", &C::SupplyGroup),
      Field("SupplyButton", &C::SupplyButton),
      Field("RewardText", &C::RewardText),
  });
  return table;
}

void Gui_GuildMsgItem_CardRequestBehavior::UpdateDisplayOnStart() {
  const auto config = GuildModel::GuildConfig::Default();
  // Read once at start, so a row already started keeps its period if the configuration changes. It
  // is set before the base call below because a redraw calls UpdateTime, which adds it to the
  // request's time.
  _supplyPeriod = Vessa::TimeSpan::FromHours(config ? config->CardSupplyTimeLimitH : 0);
  GuildMessagesBindSenderTap(*this);
  const Engine::Ref<Gui_GuildMsgItem_CardRequestBehavior> self = GetRefAs<Gui_GuildMsgItem_CardRequestBehavior>();
  // Keeps the countdown moving between redraws. Only the time text is refreshed this way; whether
  // the player can supply is judged at a redraw and again at the tap.
  Listeners += Vavovi::Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->UpdateTime();
  })));
  if (auto* b = SupplyButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnSupplyClick();
    });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildMsgItem_CardRequestBehavior::UpdateTime() {
  const auto& item = DisplayedData();
  if (!item || !item->CardRequest) return;
  // With a period of 8 hours, a request made 3 hours ago has 5 hours left. One made 9 hours ago
  // gives minus 1 hour, which is raised to zero so that no negative time is shown.
  Vessa::TimeSpan rest = (item->CardRequest->Time + _supplyPeriod) - TabServerNow();
  if (rest.Ticks < 0) rest = Vessa::TimeSpan();
  if (auto* t = TimeText.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetTimeSpanString(rest));
}

void Gui_GuildMsgItem_CardRequestBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& item = DisplayedData();
  // A message of this kind may arrive without its request; the row then draws nothing, because all
  // it shows comes from the request.
  if (!item || !item->CardRequest) return;
  const auto& request = *item->CardRequest;
  const auto now = TabServerNow();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  GuildMessagesDrawSender(PlayerName, SelfPlayerColor, *item);
  UpdateTime();
  const std::string card = request.Card.value_or("");
  // The card image is made on the first draw and reloaded afterwards. Making one at each redraw
  // would pile images up in CardSpace.
  if (auto* image = _cardItem.Get()) {
    image->LoadPetCard(card);
  } else if (auto factory = Get<Vavovi::ICardImageFactory>()) {
    if (auto* made = factory->CreatePetCard(card)) {
      // Passing false keeps the local values instead of the world placement. The two lines after
      // it then set plain scale and the origin, so the image sits squarely in its space.
      if (auto* parent = CardSpace.Get()) made->GetSceneObject().SetParent(parent, false);
      made->GetTransform().SetLocalScale({1, 1, 1});
      made->GetTransform().SetLocalPosition({0, 0, 0});
      // Remembered for the next draw, which is what sends it down the reload branch above.
      _cardItem = made->GetRefAs<Vavovi::CardImageComponent>();
    }
  }
  if (auto* t = Message.Get()) {
    const auto format = Vavovi::Client::ClientText::GetMessage_CardRequest();
    // The name is escaped before it is formatted in: the request text is
    // the client's own markup, the name another player's text.
    // The pattern is data: GetTextFormat logs one that does not format.
    const std::string sender = StringHelper::EscapeRichText(GuildMessageRules::SenderName(*item));
    const std::string pet = Vavovi::Client::TextHelper::GetPetName(card);
    // The order is part of the text's contract: the sender is argument 0 and the pet's name
    // argument 1.
    const Vessa::FormatArg args[] = {sender, pet};
    t->SetText(format ? format->GetTextFormat(args) : std::string());
  }
  if (auto* bar = Progress.Get()) {
    // Bar and label use the same two counts: 3 cards supplied of 10 fill three tenths and read
    // "3/10".
    bar->UpdateProgress(static_cast<float>(request.CardNumSupply), static_cast<float>(request.CardNumRequest), false);
    bar->SetText(Vessa::NullableString(Vessa::Format("{0}/{1}", request.CardNumSupply, request.CardNumRequest)));
  }
  const auto pet = cache ? cache->GetPetItem(card) : nullptr;
  // A player who does not own the pet passes a null item, and GetCanSupply decides on that too.
  // Without a cache the answer is no.
  const bool canSupply = cache && request.GetCanSupply(cache->PlayerId(), pet.get(), now);
  TabSetShown(SupplyGroup, canSupply);
  // The rest fills widgets inside the supply part, which is hidden now, so their texts are left
  // alone.
  if (!canSupply) return;
  const std::int32_t supply = request.GetSupplyCardCount(pet.get());
  if (auto* b = SupplyButton.Get())
    if (auto* bind = b->GetSceneObject().GetComponentInChildren<Vavovi::TextBindComponent>(true)) {
      const auto text = Vavovi::Client::ClientText::GetButtonText_Supply();
      const Vessa::FormatArg args[] = {supply};
      if (text) bind->UpdateClientTextInfoFormat(Vavovi::Model::TextBindTarget::Description, *text, args);
    }
  if (auto* t = RewardText.Get())
    t->SetText(Vessa::Format("+{0}", GuildModel::GuildCardRequestData::GetSupplyExpReward(
                                         pet ? pet->GetLevelUp().get() : nullptr, supply)));
}

// The flag and the button change together here. OnSupplyClick tests the flag, so a row without a
// button reference is still held to one request at a time.
void Gui_GuildMsgItem_CardRequestBehavior::SetSupplying(bool on) {
  _supplying = on;
  if (auto* b = SupplyButton.Get()) b->SetInteractable(!on);
}

void Gui_GuildMsgItem_CardRequestBehavior::OnSupplyClick() {
  // One press counts: a second while the first is out would only be refused
  // by the busy channel.
  if (_supplying) return;
  // Copies of the shared pointers: the answer's handler keeps the request alive and can update it
  // after this row is gone.
  const auto item = DisplayedData();
  if (!item || !item->CardRequest) return;
  const auto request = item->CardRequest;
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!cache || !cache->Guild()) return;
  const auto pet = cache->GetPetItem(request->Card.value_or(""));
  // Tested again at the tap, because the time may have run out or the count may have changed since
  // the group was drawn.
  if (!request->GetCanSupply(cache->PlayerId(), pet.get(), TabServerNow())) return;
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto send = std::make_shared<Vavovi::Protocol::GuildSupplyCard>();
  send->CardRequestId = request->Id;
  const Engine::Ref<Gui_GuildMsgItem_CardRequestBehavior> self = GetRefAs<Gui_GuildMsgItem_CardRequestBehavior>();
  // Set before sending, so that an answer, an error or an exception finds it on and turns it off.
  // Each of those three ways out must clear it, or the button stays disabled.
  SetSupplying(true);
  try {
    sender->SendGuildSupplyCard(send, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GuildSupplyCardResult>&)>(
            [self, request](const std::shared_ptr<Vavovi::Protocol::GuildSupplyCardResult>& result) {
              // The row may have been destroyed while the request was out. The steps on shared
              // data go on without it, and just the button and the flying reward need it.
              auto* me = self.Get();
              // Cleared before the result is looked at, so an empty answer does not leave the
              // button disabled.
              if (me) me->SetSupplying(false);
              if (!result) return;
              // The record in the board's list changes in place.
              request->CardNumSupply = result->CardNumSupply;
              const auto& c = Vavovi::VavoviClientGlobal::DataCache();
              // The answer's count replaces the local one; nothing is added up here.
              if (c && c->Data()) c->Data()->GuildCardSupplyTimes = result->GuildCardSupplyTimes;
              if (me)
                if (auto fly = me->Get<Vavovi::CurrencyFlyEffectComponent>())
                  if (auto* b = me->SupplyButton.Get()) fly->StartExperienceFly(result->Experience, &b->GetSceneObject(), 0);
              auto& z = Vavovi::Zozad::Get();
              // Updated after the new counts are stored, so a count taken from them is current.
              z.GuildPageTodoCount.Update();
              const auto guild = Vessa::Rez::RezMapper::Global()->Get<Vavovi::GuildProtocol::GuildProtocolSender>();
              if (!guild) return;
              // The message is posted only while the player is connected to the guild server. The
              // request's id is enough to name it.
              if (z.IsInGuildServer.Value()) {
                auto post = std::make_shared<Vavovi::GuildProtocol::AddGuildCardRequestMessage>();
                post->CardRequestId = request->Id;
                // Has its own try, because the supply has already succeeded. A failed post is
                // logged, and the refresh below is still queued.
                try {
                  guild->SendAddGuildCardRequestMessage(post)
                      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
                          [](const std::shared_ptr<Vessa::EmptyResult>&) { Vavovi::Zozad::Get().GuildPageTodoCount.Update(); }))
                      .OnError(Vessa::Networking::ErrorHandler(&GuildMessagesShowError));
                } catch (const std::exception& e) {
                  Vessa::Logs::LogError(Vessa::Boxed(std::string("AddGuildCardRequestMessage : ") + e.what()));
                }
              }
              // Put on the queue instead of being called here, so listeners that redraw the guild
              // page do not run inside this row's own handler.
              Vessa::QueuedAction::Do(Vessa::Callback<void()>([] {
                auto& zz = Vavovi::Zozad::Get();
                zz.UpdateGuildDisplay.Invoke();
                zz.GuildPageTodoCount.Update();
              }));
            }))
        .OnError(Vessa::Networking::ErrorHandler([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
          // The button comes back before the error is shown, so the player can try again.
          if (auto* me = self.Get()) me->SetSupplying(false);
          GuildMessagesShowError(error);
        }));
  } catch (const std::exception& e) {
    // A send that throws has attached no handler to bring the button back, so it is done here.
    SetSupplying(false);
    Vessa::Logs::LogError(Vessa::Boxed(std::string("GuildSupplyCard : ") + e.what()));
  }
}

// ---- board ------------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMessageBehavior::Fields() {
  using C = Gui_GuildMessageBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("AddChatButton", &C::AddChatButton),
      Field("ItemSpace", &C::ItemSpace),
      Field("NoticeItemType", &C::NoticeItemType),
      Field("ChatItemType", &C::ChatItemType),
      Field("ReplayItemType", &C::ReplayItemType),
      Field("CardRequestItemType", &C::CardRequestItemType),
  });
  return table;
}

// The chat button opens its dialog without touching the board. The board's own changes arrive
// through the two signals below, both captured by Ref so that a call for a destroyed board does
// nothing.
void Gui_GuildMessageBehavior::OnStart() {
  if (auto* b = AddChatButton.Get())
    b->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::GuildChatMessageVo::Empty()); });
  const Engine::Ref<Gui_GuildMessageBehavior> self = GetRefAs<Gui_GuildMessageBehavior>();
  auto& z = Vavovi::Zozad::Get();
  // Queued: they run on a later tick, after the tree's dispatch. Disposing
  // them with the board also drops the calls not run yet.
  Listeners += z.GuildMessageAdded.AddQueuedActionListener(
      Vessa::Callback<void(const std::shared_ptr<GuildMessageItem>&)>([self](const std::shared_ptr<GuildMessageItem>& m) {
        if (auto* me = self.Get()) me->OnMessageAdded(m);
      }));
  Listeners += z.GuildMessageRemoved.AddQueuedActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([self](const Vessa::NullableString& id) {
        if (auto* me = self.Get()) me->RemoveMessage(id);
      }));
  ViewBehaviour::OnStart();
}

void Gui_GuildMessageBehavior::OnMessageAdded(const std::shared_ptr<GuildMessageItem>& item) {
  // New messages go in front, which leaves the oldest rows at the back for the trimming below. A
  // message whose id is already shown is redrawn and adds no row.
  AddMessage(item, true);
  const auto config = GuildModel::GuildMessageConfig::Default();
  if (!config) return;
  // A negative limit is raised to 0 before the cast, as it would otherwise become a huge unsigned
  // number and nothing would be trimmed. With a limit of 50, a 51st row removes the last one.
  const auto cap = static_cast<std::size_t>(std::max(config->MaxMessageViewCount, 0));
  while (_viewObjects.size() > cap) {
    // Copied before pop_back, which destroys the list's own element.
    const auto last = _viewObjects.back();
    _viewObjects.pop_back();
    DestroyView(last);
  }
  // AddMessage laid the rows out before the trimming, so the height of the space has to be worked
  // out again.
  Relayout();
}

void Gui_GuildMessageBehavior::PerformDisplay(GuildMessageList messages) {
  // Kept even when the board has not started and UpdateDisplay returns at once, so a later redraw
  // has the list to work from.
  _messages = std::move(messages);
  UpdateDisplay();
}

void Gui_GuildMessageBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  // Away from the guild server the board hides itself and leaves its rows alone. They are rebuilt
  // by the next redraw made on that server.
  if (!Vavovi::Zozad::Get().IsInGuildServer.Value()) {
    GetSceneObject().SetActive(false);
    return;
  }
  GetSceneObject().SetActive(true);
  Vessa::Logs::LogInfo(Vessa::Boxed(std::string("Guild Message PerformDisplay")));
  ClearDisplay();
  // A copy: a row's display may not change the list walked.
  const GuildMessageList messages = _messages;
  // Appends in the order given, so the list has to come newest first to agree with OnMessageAdded,
  // which inserts at the front.
  for (const auto& m : messages) AddMessage(m, false);
}

void Gui_GuildMessageBehavior::ClearDisplay() {
  for (const auto& v : _viewObjects) DestroyView(v);
  _viewObjects.clear();
}

void Gui_GuildMessageBehavior::DestroyView(const Engine::Ref<GuildMessageView>& view) {
  // Destroys the whole object and not just the view on it. A reference that is already empty is
  // skipped.
  if (auto* v = view.Get()) v->GetWorld().Destroy(&v->GetSceneObject());
}

void Gui_GuildMessageBehavior::AddMessage(const std::shared_ptr<GuildMessageItem>& item, bool insertFirst) {
  if (!item) return;
  // Rows destroyed from outside (a scene change) are dropped here.
  std::erase_if(_viewObjects, [](const Engine::Ref<GuildMessageView>& v) { return !v.Get(); });
  // The erase above leaves only live rows, which is why the view is used here without a null
  // check.
  for (const auto& ref : _viewObjects) {
    auto* view = ref.Get();
    if (view->DisplayedData() && view->DisplayedData()->Id == item->Id) {
      // A known id is redrawn where it stands: no second row, no move to the front and no new
      // layout.
      view->PerformDisplay(item);
      return;
    }
  }
  // Points at one of the board's own fields, so the scene decides which template serves a type. A
  // type not in the switch leaves it null and the message is passed over.
  const std::string* templateName = nullptr;
  switch (item->MessageType) {
    case GuildModel::GuildMessageType::Chat: templateName = &ChatItemType; break;
    case GuildModel::GuildMessageType::SystemNotice: templateName = &NoticeItemType; break;
    case GuildModel::GuildMessageType::Replay: templateName = &ReplayItemType; break;
    case GuildModel::GuildMessageType::CardRequest: templateName = &CardRequestItemType; break;
  }
  if (!templateName) return;
  auto* obj = Vavovi::ResourceSubSystem::GetPrefab(*templateName, true);
  if (!obj) return;
  auto* view = obj->GetComponent<GuildMessageView>();
  if (!view) {
    // Without a view the object would never enter the list, and neither ClearDisplay nor
    // RemoveMessage could reach it later.
    obj->GetWorld().Destroy(obj);
    return;
  }
  if (auto* space = ItemSpace.Get()) obj->SetParent(space, false);
  // The row is drawn in the frame that makes it (a redraw makes every row
  // anew): its captions take the player's language now, not from their
  // bindings' own pass a loop turn later, which left that frame in the
  // scene's English.
  std::vector<Vavovi::TextBindComponent*> captions;
  obj->GetComponentsInChildren(captions, true);
  for (auto* caption : captions) caption->BindNow();
  view->PerformDisplay(item);
  if (insertFirst) {
    // The object's place among its siblings is changed together with its place in the list, so
    // both keep the same order.
    obj->SetAsFirstSibling();
    _viewObjects.insert(_viewObjects.begin(), view->GetRefAs<GuildMessageView>());
  } else {
    _viewObjects.push_back(view->GetRefAs<GuildMessageView>());
  }
  Relayout();
}

// Takes out the first match and stops, since AddMessage lets an id appear once. An unknown id
// changes nothing.
void Gui_GuildMessageBehavior::RemoveMessage(const Vessa::NullableString& id) {
  for (auto it = _viewObjects.begin(); it != _viewObjects.end(); ++it) {
    auto* view = it->Get();
    if (!view || !view->DisplayedData() || view->DisplayedData()->Id != id) continue;
    // Copied first, because erase invalidates the iterator, and the row must be off the list
    // before the layout is done.
    const auto ref = *it;
    _viewObjects.erase(it);
    DestroyView(ref);
    Relayout();
    return;
  }
}

void Gui_GuildMessageBehavior::Relayout() {
  // Stacked top down by each row's own height; a row waiting for its
  // destruction is no longer in the list and takes no room.
  float y = 0;
  // The position set is the row's middle. Rows of 120 and 80 land at -60 and -160, y ends at -200,
  // and the space becomes 200 high.
  for (const auto& ref : _viewObjects) {
    auto* view = ref.Get();
    if (!view) continue;
    auto& t = view->GetTransform();
    float height = kGuildMessageRowFallbackHeight;
    // A transform that is not a rectangle, or one with no height, takes the fallback; a height of
    // 0 would put the next row on top of this one.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&t); rect && rect->SizeDelta().y > 0) height = rect->SizeDelta().y;
    t.SetLocalPosition({0, y - height / 2, 0});
    y -= height;
  }
  // The space is as tall as its rows, so the board's scroll area can bring
  // the last one into view.
  if (auto* space = ItemSpace.Get())
    if (auto* rect = space->GetRectTransform()) rect->SetSizeDelta({rect->SizeDelta().x, -y});
}

// The board is registered along with the four row types its templates can carry.
void RegisterGuildMessages(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_GuildMsgItem_ChatBehavior>("Gui_GuildMsgItem_ChatBehavior");
  registry.Register<Gui_GuildMsgItem_NoticeBehavior>("Gui_GuildMsgItem_NoticeBehavior");
  registry.Register<Gui_GuildMsgItem_ReplayBehavior>("Gui_GuildMsgItem_ReplayBehavior");
  registry.Register<Gui_GuildMsgItem_CardRequestBehavior>("Gui_GuildMsgItem_CardRequestBehavior");
  registry.Register<Gui_GuildMessageBehavior>("Gui_GuildMessageBehavior");
}

}  // namespace VavoviScripts::GuiComponent
