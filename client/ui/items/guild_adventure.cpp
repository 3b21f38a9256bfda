/*
 * Draws the guild adventure panel and one row of its ranking dialog, and sends the panel's start
 * and claim requests. A new record and every tenth clock tick both lead to UpdateDisplay, which
 * works out the player's status and stores it in _status. The listener on _status then runs Setup
 * to choose the visible parts and SecondUpdate to fill the countdowns. The ticks between redraw
 * from the stored status, which can therefore trail the record by some seconds. Server answers
 * lead back to UpdateDisplay instead of setting a status, and entering checks the record again at
 * the current server time.
 */
#include "client/ui/items/guild_adventure.h"

#include <exception>
#include <string>
#include <utility>

#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/guild/guild_records.h"
#include "model/guild/map_record.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {

using Vavovi::Client::ClientText;
using Vavovi::GuildModel::GuildAdventureInfo;
using Vavovi::GuildModel::GuildAdventurePlayerStatus;

namespace {

// The server clock's now, or nullopt without a data cache or clock: a panel
// never counts down from the device's own clock.
std::optional<Vessa::DateTime> AdventureServerNow() {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!cache || !cache->ServerTime()) return std::nullopt;
  // This is a live reading, so two calls in one redraw can differ. Code that compares or prints
  // several times takes one reading and passes it on.
  return cache->ServerTime()->RemoteNow();
}

// A time already past gives a negative span. The tests expect that to read like a span of zero,
// for example when a play ended 119.5 seconds ago and the status has not been recomputed yet.
std::string AdventureCountdown(Vessa::DateTime until, Vessa::DateTime now) {
  return Vavovi::Client::DateTimeHelper::GetTimeSpanString(until - now);
}

template <class C>
void AdventureShown(const Engine::Ref<C>& ref, bool shown) {
  TabSetShown(ref, shown);
}

// An unset reference is skipped, so a panel or row built with fewer parts still draws the rest.
void AdventureSetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* t = label.Get()) t->SetText(std::move(text));
}

// The label under a text binding, for the texts the tick fills directly.
void AdventureSetBoundLabel(const Engine::Ref<Vavovi::TextBindComponent>& bind, std::string text) {
  // The label must sit on the same object as the binding, because it is looked up there. Without
  // one the text is dropped.
  if (auto* b = bind.Get())
    if (auto* t = b->GetComponent<Engine::Text>()) t->SetText(std::move(text));
}

// The action is a plain function pointer, so the lambdas passed in cannot capture anything and
// must reach the component through their argument.
template <class Self>
void BindAdventureButton(const Engine::Ref<Engine::Button>& button, Self& self, void (*tap)(Self&)) {
  if (auto* b = button.Get()) {
    // The click handler keeps a reference and resolves it at each click. A captured this pointer
    // could outlive the component.
    const Engine::Ref<Self> ref = self.template GetRefAs<Self>();
    b->OnClick.Add([ref, tap] {
      if (auto* me = ref.Get()) tap(*me);
    });
  }
}

// Both requests report their failures here, so errors go to the application's handler and the
// panel keeps its state.
void AdventureHandError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

}  // namespace

// Gathers the inputs of the status rule: the server time, the player's id and the title from the
// player's own member record. The rule itself lives in GetStatus; this function adds no state, so
// calling it again after a record changed in place gives the new status.
std::optional<GuildAdventurePlayerStatus> GuildAdventureStatusNow(const GuildAdventureInfo* info) {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto now = AdventureServerNow();
  if (!info || !cache || !now || !cache->Guild() || !cache->MyGuildMember()) return std::nullopt;
  return info->GetStatus(*now, cache->PlayerId(), cache->MyGuildMember()->Title);
}

// ---- the panel ------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildAdventureBehavior::Fields() {
  using C = Gui_GuildAdventureBehavior;
  using Engine::Field;
  // Built once, on the first call. The strings are the names under which templates and clones fill
  // the members, so a reference left out here stays unset on a clone. _status and _value are not
  // listed: a clone starts with its own status and tick count.
  static const Engine::FieldTable table({
      Field("PrepareGroup", &C::PrepareGroup),
      Field("AdventureGroup", &C::AdventureGroup),
      Field("StartText", &C::StartText),
      Field("RankButton", &C::RankButton),
      Field("StartEasyButton", &C::StartEasyButton),
      Field("StartNormalButton", &C::StartNormalButton),
      Field("StartHardButton", &C::StartHardButton),
      Field("EnterButton", &C::EnterButton),
      Field("EnterButtonIcon", &C::EnterButtonIcon),
      Field("ClaimButton", &C::ClaimButton),
      Field("TimeText", &C::TimeText),
      Field("ActionText", &C::ActionText),
      Field("TowerProgress", &C::TowerProgress),
      Field("OkIcon", &C::OkIcon),
      Field("TowerText", &C::TowerText),
      Field("ChestPreviewButton", &C::ChestPreviewButton),
  });
  return table;
}

void Gui_GuildAdventureBehavior::UpdateDisplayOnStart() {
  using Self = Gui_GuildAdventureBehavior;
  using Vavovi::Model::LevelDifficulty;
  // The three start buttons share one request and differ in the difficulty it carries.
  BindAdventureButton<Self>(StartEasyButton, *this, [](Self& me) { me.StartAdventure(LevelDifficulty::Easy); });
  BindAdventureButton<Self>(StartNormalButton, *this, [](Self& me) { me.StartAdventure(LevelDifficulty::Normal); });
  BindAdventureButton<Self>(StartHardButton, *this, [](Self& me) { me.StartAdventure(LevelDifficulty::Hard); });
  BindAdventureButton<Self>(EnterButton, *this, [](Self& me) { me.EnterAdventure(); });
  BindAdventureButton<Self>(ClaimButton, *this, [](Self& me) { me.ClaimReward(); });
  // Hands over the shown record itself, not a copy of its players. HasPlayers keeps this button
  // hidden while there is no ranking to open.
  BindAdventureButton<Self>(RankButton, *this, [](Self& me) {
    auto vo = std::make_shared<Vavovi::ClientModel::GuildAdventureRankVo>();
    vo->GuildAdventure = me.DisplayedData();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  });
  const Engine::Ref<Self> self = GetRefAs<Self>();
  // Setup has to run before SecondUpdate. For None, Setup blanks StartText and SecondUpdate then
  // writes the countdown into it; for StartedInAction, SecondUpdate replaces the plain notice with
  // one that has the time appended. The other way round, the countdown would be missing until the
  // next tick.
  Listeners += _status->AddListener(Vessa::Callback<void(const Status&)>([self](const Status& status) {
    if (auto* me = self.Get()) {
      me->Setup(status);
      me->SecondUpdate();
    }
  }));
  // The tick is shared by the whole client, so the handler looks the panel up again each time and
  // does nothing once it is gone.
  Listeners += Vavovi::Zozad::Get().SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    if (auto* me = self.Get()) me->OnSecond();
  })));
  // Comes after the listeners are attached, so a status set from here on reaches Setup.
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildAdventureBehavior::OnSecond() {
  _value += 1;
  // Ticks one to nine stop here with _value at 1 to 9. The tenth makes it 10, resets it and
  // recomputes, and the redraw of the countdowns then comes through the status listener.
  if (_value < 10) {
    SecondUpdate();
    return;
  }
  _value = 0;
  UpdateDisplay();
}

void Gui_GuildAdventureBehavior::UpdateDisplay() {
  // Before the start step the status listener is not attached, so a status stored now would draw
  // nothing.
  if (!IsStarted()) return;
  // Without a record the status rule has nothing to read: the panel keeps
  // what it shows.
  const auto status = GuildAdventureStatusNow(DisplayedData().get());
  // Storing the value is what triggers the drawing; nothing else in this method touches the parts.
  if (status) _status->SetValue(*status);
}

// An adventure nobody has entered has no ranking, so the rank button depends on this in both
// groups.
bool Gui_GuildAdventureBehavior::HasPlayers() const {
  const auto& info = DisplayedData();
  return info && !info->Players.empty();
}

void Gui_GuildAdventureBehavior::Setup(Status status) {
  // There is no default, so a status added to the enum needs a place in one of the two groups.
  // Without it the panel would go on showing the parts of the previous status.
  switch (status) {
    case Status::None:
    case Status::ModeSelect:
    case Status::ModeSelectWaiting:
    case Status::WaitForNextAdventure:
      SetupPrepare(status);
      break;
    case Status::Started:
    case Status::StartedEntered:
    case Status::StartedInAction:
    case Status::Claim:
      SetupAdventure(status);
      break;
  }
}

void Gui_GuildAdventureBehavior::SetupPrepare(Status status) {
  AdventureShown(PrepareGroup, true);
  AdventureShown(AdventureGroup, false);
  // Hidden first and shown again just for None and WaitForNextAdventure. While a mode is being
  // chosen it stays hidden even if the last adventure's players are still in the record.
  AdventureShown(RankButton, false);
  switch (status) {
    case Status::None:
    case Status::WaitForNextAdventure:
      // Clears a title left by an earlier status. SecondUpdate, which follows, writes the
      // countdown to the next start here.
      AdventureSetBoundLabel(StartText, "");
      AdventureShown(StartEasyButton, false);
      AdventureShown(StartNormalButton, false);
      AdventureShown(StartHardButton, false);
      AdventureShown(RankButton, HasPlayers());
      break;
    case Status::ModeSelect:
      if (auto* t = StartText.Get()) t->UpdateClientTextInfo(*ClientText::GetTitle_GuildAdvSelect());
      AdventureShown(StartEasyButton, true);
      AdventureShown(StartNormalButton, true);
      AdventureShown(StartHardButton, true);
      break;
    case Status::ModeSelectWaiting:
      if (auto* t = StartText.Get()) t->UpdateClientTextInfo(*ClientText::GetTitle_WaitGuildAdvStart());
      AdventureShown(StartEasyButton, false);
      AdventureShown(StartNormalButton, false);
      AdventureShown(StartHardButton, false);
      break;
    default:
      break;
  }
}

void Gui_GuildAdventureBehavior::SetupAdventure(Status status) {
  AdventureShown(PrepareGroup, false);
  AdventureShown(AdventureGroup, true);
  AdventureShown(RankButton, HasPlayers());
  const auto& info = DisplayedData();
  // Holds its own share of the board record, and is null both without an adventure and without a
  // board.
  const auto record = info ? info->Record : nullptr;
  auto* bar = TowerProgress.Get();
  if (status == Status::Claim) {
    AdventureShown(OkIcon, true);
    AdventureShown(TimeText, true);
    if (bar) {
      // A won adventure is drawn full whatever number of towers the record still lists, and the
      // caption is emptied because a rest count would contradict it.
      bar->UpdateProgress(1, false);
      bar->SetText(Vessa::NullableString(std::string()));
    }
    AdventureShown(EnterButton, false);
  } else {
    AdventureShown(OkIcon, false);
    // Undoes what an earlier Claim showed; the Claim branch of the switch below is the one place
    // that shows this button.
    AdventureShown(ClaimButton, false);
    AdventureShown(TimeText, true);
    if (bar) {
      // A record without its board reads as no towers yet.
      bar->UpdateProgress(record ? record->GetRate() : 0, false);
      // The caption counts what is left while the bar shows what is destroyed: with 30 of 40
      // towers standing it reads "30 / 40" over a bar filled to 0.25.
      const std::int32_t rest = record ? record->TowerRest : 0, total = record ? record->TowerTotal : 0;
      bar->SetText(Vessa::NullableString(std::to_string(rest) + " / " + std::to_string(total)));
    }
  }
  switch (status) {
    case Status::Started:
      AdventureShown(ActionText, false);
      AdventureShown(EnterButton, true);
      // The enum's number is used as the sprite index, so Hard shows sprite 2. The order of the
      // sprites and of the enum must change together.
      if (auto* icon = EnterButtonIcon.Get(); icon && info) icon->UpdateIndex(static_cast<int>(info->Difficulty));
      break;
    case Status::StartedEntered:
      AdventureShown(ActionText, false);
      AdventureShown(EnterButton, false);
      break;
    case Status::StartedInAction: {
      const auto now = AdventureServerNow();
      // Written without a countdown, which SecondUpdate appends. Without a server clock the text
      // is emptied, so no old name remains.
      AdventureSetLabel(ActionText, now ? InActionText(*now) : std::string());
      AdventureShown(ActionText, true);
      AdventureShown(EnterButton, false);
      break;
    }
    case Status::Claim:
      AdventureShown(ClaimButton, true);
      AdventureShown(ActionText, false);
      break;
    default:
      break;
  }
}

std::string Gui_GuildAdventureBehavior::InActionText(Vessa::DateTime now) const {
  const auto& info = DisplayedData();
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!info) return {};
  // Asks who is playing at the given time, not who was playing when the status was computed. Once
  // a play has ended and the status is not yet renewed there is no name, and the notice is
  // formatted with an empty one.
  const std::int64_t playing = info->GetPlayingPlayerId(now);
  if (cache && playing == cache->PlayerId()) return ClientText::Notice_YouAreInAction();
  // The name is another member's own text: shown as typed, never as markup.
  const std::string name = Vavovi::Client::StringHelper::EscapeRichText(info->GetPlayingPlayerName(now).value_or(""));
  const Vessa::FormatArg args[] = {name};
  return ClientText::GetNotice_MemberIsInAction()->GetTextFormat(args);
}

// Works from the stored status and never recomputes it. Between recomputes a countdown can thus
// reach its end while the panel still shows the parts of the old status.
void Gui_GuildAdventureBehavior::SecondUpdate() {
  const auto now = AdventureServerNow();
  const auto& info = DisplayedData();
  if (!now || !info) return;
  switch (_status->Value()) {
    case Status::None:
    case Status::WaitForNextAdventure:
      if (auto* t = StartText.Get()) {
        const std::string rest = AdventureCountdown(info->NextStartTime, *now);
        const Vessa::FormatArg args[] = {rest};
        t->UpdateClientTextInfoFormat(*ClientText::GetTitle_WaitGuildAdvStartUntil(), args);
      }
      break;
    case Status::Started:
    case Status::StartedEntered:
      AdventureSetLabel(TimeText, AdventureCountdown(info->EndTime, *now));
      AdventureSetLabel(ActionText, "");
      AdventureShown(ActionText, false);
      // Both statuses share this branch, but a player who has already entered must not get the
      // button back.
      AdventureShown(EnterButton, _status->Value() == Status::Started);
      break;
    case Status::StartedInAction:
      AdventureSetLabel(TimeText, AdventureCountdown(info->EndTime, *now));
      // The text is built anew each tick, so the name disappears as soon as the play is over,
      // before the status itself changes.
      AdventureSetLabel(ActionText, InActionText(*now) + " " + AdventureCountdown(info->CurrentEndTime, *now));
      AdventureShown(ActionText, true);
      break;
    case Status::Claim:
      // Counts to the next start, not to the end of the adventure: at that moment the status moves
      // from Claim to choosing a mode, even with a won record.
      AdventureSetLabel(TimeText, AdventureCountdown(info->NextStartTime, *now));
      break;
    case Status::ModeSelect:
    case Status::ModeSelectWaiting:
      break;
  }
}

void Gui_GuildAdventureBehavior::StartAdventure(Vavovi::Model::LevelDifficulty difficulty) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  // No connection object means no request and no message; the panel stays as it is.
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::StartGuildAdventure>();
  request->Difficulty = difficulty;
  // The answer may come after the panel was destroyed, so the callback holds a reference that it
  // must resolve first.
  const Engine::Ref<Gui_GuildAdventureBehavior> self = GetRefAs<Gui_GuildAdventureBehavior>();
  try {
    // The try covers the sending itself. A failure reported later by the server or the network
    // arrives through OnError instead.
    sender->SendStartGuildAdventure(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::StartGuildAdventureResult>&)>(
            [self](const auto&) {
              // The record itself comes with the next guild data push.
              if (auto* me = self.Get()) me->UpdateDisplay();
            }))
        .OnError(Vessa::Networking::ErrorHandler(
            [](const std::shared_ptr<Vessa::ErrorResult>& e) { AdventureHandError(e); }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("StartGuildAdventure : ") + e.what()));
  }
}

// The visible button reflects a status that may be several ticks old, so the decision is taken
// again here from the record and the current server time.
void Gui_GuildAdventureBehavior::EnterAdventure() {
  const auto& info = DisplayedData();
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto now = AdventureServerNow();
  // Somebody may have started playing since the panel was drawn.
  if (!info || !cache || !now || !info->CanPlayerEnter(*now, cache->PlayerId())) return;
  try {
    // Must succeed before the door closes, since the game scene starts from this setup. The record
    // is passed on as the same shared object the panel displays.
    Vavovi::Game::GamePlays::SetupGuildAdventure(info);
  } catch (const std::exception& e) {
    // The record is the server's: one naming a level these rules do not
    // hold (or without its board) cannot be set up, and the door stays open
    // rather than the tap throwing out of the panel.
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Guild adventure not entered : ") + e.what()));
    return;
  }
  Vavovi::Zozad::Get().CloseDoorToGameScene.Invoke();
}

void Gui_GuildAdventureBehavior::ClaimReward() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  const Engine::Ref<Gui_GuildAdventureBehavior> self = GetRefAs<Gui_GuildAdventureBehavior>();
  try {
    sender
        ->SendClaimGuildAdventureReward(std::make_shared<Vavovi::Protocol::ClaimGuildAdventureReward>(),
                                        Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ClaimGuildAdventureRewardResult>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::ClaimGuildAdventureRewardResult>& result) {
              // The chest is announced even if the panel has gone in the meantime, because the
              // reward was granted all the same. An answer without a reward opens nothing.
              if (result && result->Reward) {
                auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
                vo->Reward = result->Reward;
                Vessa::Rez::RezMapper::Global()->Handle(vo);
              }
              // Leaves Claim once the record marks the reward as claimed; the answer alone does
              // not change the status.
              if (auto* me = self.Get()) me->UpdateDisplay();
            }))
        .OnError(Vessa::Networking::ErrorHandler(
            [](const std::shared_ptr<Vessa::ErrorResult>& e) { AdventureHandError(e); }));
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("ClaimGuildAdventureReward : ") + e.what()));
  }
}

// ---- the ranking row ------------------------------------------------------------

const Engine::FieldTable& Gui_GuildAdventurePlayerItemBehavior::Fields() {
  using C = Gui_GuildAdventurePlayerItemBehavior;
  using Engine::Field;
  // SelfColor is listed too, so a template can choose the colour of the player's own name.
  static const Engine::FieldTable table({
      Field("MemberTitle", &C::MemberTitle),
      Field("TextOrder", &C::TextOrder),
      Field("TextPlayerName", &C::TextPlayerName),
      Field("TextScore", &C::TextScore),
      Field("TextTowerCount", &C::TextTowerCount),
      Field("ActionButton", &C::ActionButton),
      Field("SelfColor", &C::SelfColor),
  });
  return table;
}

void Gui_GuildAdventurePlayerItemBehavior::UpdateDisplayOnStart() {
  using Self = Gui_GuildAdventurePlayerItemBehavior;
  BindAdventureButton<Self>(ActionButton, *this, [](Self& me) {
    // Read at the moment of the click, so a row reused for another player opens that player's
    // info.
    const auto& player = me.DisplayedData();
    if (!player) return;
    if (auto info = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IInfoCacheService>())
      info->ShowPlayerInfo(player->PlayerId, true);
  });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildAdventurePlayerItemBehavior::Display(
    const std::shared_ptr<Vavovi::GuildModel::GuildAdventurePlayerInfo>& player) {
  // Makes the player the displayed data; the drawing is done in UpdateDisplay, which waits for the
  // row to start.
  PerformDisplay(player);
}

// The ranking dialog deactivates a row it clears; nothing of the row is drawn
// for no player.
void Gui_GuildAdventurePlayerItemBehavior::ClearDisplay() {}

void Gui_GuildAdventurePlayerItemBehavior::UpdateDisplay() {
  const auto& player = DisplayedData();
  if (!IsStarted() || !player) return;
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto guild = cache ? cache->Guild() : nullptr;
  // Looked up in the present guild at each redraw, so the badge shows the member's current title
  // and not one from the time of the adventure.
  const auto member = guild ? guild->GetMember(player->PlayerId) : nullptr;
  // A player who has left the guild since has no badge.
  if (auto* badge = MemberTitle.Get()) {
    // Switches the badge's whole object, so without a member the sprite index and tooltip keep
    // their old values unseen.
    badge->GetSceneObject().SetActive(member != nullptr);
    if (member) {
      badge->UpdateIndex(static_cast<int>(member->Title));
      if (auto* tip = badge->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>())
        tip->text =
            Vessa::NullableString(Vavovi::Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(member->Title)));
    }
  }
  if (auto* name = TextPlayerName.Get()) {
    name->SetText(Vavovi::Client::StringHelper::EscapeRichText(player->PlayerName.value_or("")));
    // White is set explicitly because rows are reused: a row that showed the player before would
    // otherwise keep the highlight.
    name->SetColor(cache && player->PlayerId == cache->PlayerId() ? SelfColor : Engine::Color::White());
  }
  AdventureSetLabel(TextScore, std::to_string(player->Score));
  AdventureSetLabel(TextTowerCount, std::to_string(player->TowerCount));
}

// Needs a player from Display first, or even the order is not written. Unlike UpdateDisplay it
// does not wait for the row to start, so the numbers can be filled at once.
void Gui_GuildAdventurePlayerItemBehavior::UpdateOrder(std::int32_t order) {
  const auto& player = DisplayedData();
  if (!player) return;
  AdventureSetLabel(TextScore, std::to_string(player->Score));
  AdventureSetLabel(TextTowerCount, std::to_string(player->TowerCount));
  AdventureSetLabel(TextOrder, std::to_string(order));
}

}  // namespace VavoviScripts::GuiComponent
