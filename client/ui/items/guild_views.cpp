/*
 * Draws a player's guild page: weekly reward bars, the guild overview, and the search and
 * recommendation list for guilds. The views pull what they show from the client data cache and the
 * Zozad state, and redraw when a listener, the one-second tick or a server answer calls them.
 * Clicks travel the other way: a view builds a request or a view record, then hands it to the
 * protocol sender or to RezMapper, which opens the matching window. The main view gives each
 * reward bar its type and title at start and later feeds it points. Callbacks that touch a view
 * hold a Ref and resolve it again when they run, since the view may be gone by then.
 */
#include "client/ui/items/guild_views.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/texts/date_time_helper.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_messages.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/model_helpers.h"
#include "model/core/chest_quality.h"
#include "model/core/chest_types.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_config.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace GuildModel = Vavovi::GuildModel;

// Shared error handler for the claim, search and recommendation requests. A null error is dropped
// here, so RezMapper is handed real errors only.
void GuildViewsShowError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

// Called from the catch blocks around sending, so a failed send ends as a log line such as
// "SearchGuild : reason" and does not escape from the click handler.
void GuildViewsLogSendFailure(std::string_view request, const std::exception& e) {
  Vessa::Logs::LogError(Vessa::Boxed(std::string(request) + " : " + e.what()));
}

// A UTF-8 text cut to at most `bytes` bytes without splitting a character.
std::string GuildViewsCutUtf8(std::string_view text, std::size_t bytes) {
  // This early return also guarantees that text[bytes] exists for the loop below.
  if (text.size() <= bytes) return std::string(text);
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // The loop stepped back while the first dropped byte was a continuation byte (10xxxxxx), so the
  // cut falls just before a lead byte. With "aé" (61 C3 A9) and a limit of 2, text[2] is A9, so
  // end moves to 1; text[1] is C3, a lead byte, and the result is "a". The result can therefore be
  // shorter than the limit.
  return std::string(text.substr(0, end));
}

}  // namespace

// ---- search rules -----------------------------------------------------------------

bool GuildSearchRules::Allowed(std::string_view keyword, Vessa::DateTime last, Vessa::DateTime now) {
  // Decides whether a search may be sent; it changes nothing, so the caller has to record the time
  // of an accepted search itself.
  if (keyword.empty()) return false;
  // The length measured here comes from GetWideStringLength and not from keyword.size(), so the
  // minimum is in that helper's units.
  if (Vavovi::Model::NameHelper::GetWideStringLength(Vessa::NullableString(std::string(keyword))) < MinKeywordBytes)
    return false;
  // The bound is inclusive: a search exactly MinIntervalSeconds after the last one passes.
  return (now - last) >= Vessa::TimeSpan::FromSeconds(MinIntervalSeconds);
}

// Shortens the keyword to the longest guild name the configuration allows, counted in bytes,
// without splitting a character.
std::string GuildSearchRules::Capped(std::string_view keyword) {
  const auto config = GuildModel::GuildConfig::Default();
  // A missing configuration or a limit of zero or less falls back to the default. That also keeps
  // a negative number out of the cast to size_t below, where it would become a huge limit and cut
  // nothing.
  const std::int32_t cap = config && config->GuildNameLengthMax > 0 ? config->GuildNameLengthMax : DefaultMaxKeywordBytes;
  return GuildViewsCutUtf8(keyword, static_cast<std::size_t>(cap));
}

// ---- reward bar -------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildRewardProgressBehavior::Fields() {
  using C = Gui_GuildRewardProgressBehavior;
  using Engine::Field;
  // Built once, on the first call, and shared by all instances: it holds member pointers, not
  // values. RewardType is left out on purpose of the table and is carried by CopyRunState instead.
  static const Engine::FieldTable table({
      Field("TextName", &C::TextName),
      Field("TextClaimNotice", &C::TextClaimNotice),
      Field("Progress", &C::Progress),
      Field("OkIcon", &C::OkIcon),
      Field("ClaimButton", &C::ClaimButton),
      Field("ChestPreviewButton", &C::ChestPreviewButton),
  });
  return table;
}

// The reward a row stands for is the page's word, no scene key.
void Gui_GuildRewardProgressBehavior::CopyRunState(const Gui_GuildRewardProgressBehavior& o) { RewardType = o.RewardType; }

void Gui_GuildRewardProgressBehavior::UpdateDisplayOnStart() {
  // The guild view may draw a bar before the bar starts (the page shows
  // the view and its bars together): what it drew stays.
  if (!_progressDrawn) {
    // Until the first UpdateProgress there are no points to judge by, so neither the claim button
    // nor the notice may show.
    TabSetShown(ClaimButton, false);
    TabSetShown(TextClaimNotice, false);
  }
  // The click handlers capture this Ref instead of the raw pointer; a click that arrives after the
  // bar is destroyed resolves to null and does nothing.
  const Engine::Ref<Gui_GuildRewardProgressBehavior> self = GetRefAs<Gui_GuildRewardProgressBehavior>();
  if (auto* b = ClaimButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnClaimClick();
    });
  if (auto* b = ChestPreviewButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnPreviewClick();
    });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildRewardProgressBehavior::UpdateName(const std::string& name) {
  if (auto* t = TextName.Get()) t->SetText(name);
}

// Draws the whole state of the bar from the three values, so it can be called again at any time,
// even before the bar starts. With 30 of 100 and nothing to claim, the bar stands at 0.3 and reads
// "30/100", with notice, icon and button hidden. With 100 of 100 and claimable, the bar is full
// without text, and the icon and the claim button show.
void Gui_GuildRewardProgressBehavior::UpdateProgress(std::int32_t point, std::int32_t maxPoint, bool claimable) {
  // Tells UpdateDisplayOnStart that there is a drawing to keep; without it, a later start would
  // hide the button and notice set here.
  _progressDrawn = true;
  // A configuration without a full mark would divide by zero: such a bar
  // counts as full.
  const float rate = maxPoint > 0 ? static_cast<float>(point) / static_cast<float>(maxPoint) : 1.0f;
  auto* bar = Progress.Get();
  if (bar) bar->UpdateProgress(rate, false);
  const bool full = rate >= 1.0f;
  if (bar) bar->SetText(full ? Vessa::NullableString(std::string()) : Vessa::NullableString(Vessa::Format("{0}/{1}", point, maxPoint)));
  TabSetShown(TextClaimNotice, full);
  TabSetShown(OkIcon, point >= maxPoint);
  TabSetShown(ClaimButton, claimable);
  // Must come after the general drawing, because it overrides part of it: a claimable reward shows
  // the button in place of both the count and the notice, whatever the points say. The icon still
  // follows the points alone.
  if (claimable) {
    if (bar) bar->SetText(Vessa::NullableString(std::string()));
    TabSetShown(TextClaimNotice, false);
  }
}

// Asks the server for the reward named by RewardType, which the main view must have set
// beforehand. Nothing on the bar changes here; its look follows from the next UpdateProgress.
void Gui_GuildRewardProgressBehavior::OnClaimClick() {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::ClaimGuildWeeklyReward>();
  request->RewardType = RewardType;
  try {
    // The reward window opens even when the bar went meanwhile: the reward
    // was taken on the server.
    sender->SendClaimGuildWeeklyReward(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::ClaimGuildWeeklyRewardResult>&)>(
            [](const std::shared_ptr<Vavovi::Protocol::ClaimGuildWeeklyRewardResult>& result) {
              // A claim that brought nothing has nothing to show and nothing
              // to go on with: the window would refuse it too, but would
              // still tell of a close no player saw.
              if (!result || !result->Reward || result->Reward->IsEmpty()) return;
              auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
              vo->Reward = result->Reward;
              // The quality is fixed for this window and is not read from the reward.
              vo->Quality = Vavovi::Model::ChestQuality::Quality4;
              Vessa::Rez::RezMapper::Global()->Handle(vo);
            }))
        .OnError(Vessa::Networking::ErrorHandler(&GuildViewsShowError));
  } catch (const std::exception& e) {
    // Reached when sending throws; errors the server answers with go through the OnError handler
    // instead.
    GuildViewsLogSendFailure("ClaimGuildWeeklyReward", e);
  }
}

// Opens the chest tip with whatever is known: each missing source leaves its fields at their
// defaults, and the tip is requested all the same.
void Gui_GuildRewardProgressBehavior::OnPreviewClick() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  auto vo = std::make_shared<Vavovi::ClientModel::ChestDetailVo>();
  if (cache) {
    // The rank needs the battle configuration; without it the tip still
    // opens, at rank 0.
    try {
      vo->RankLevel = cache->GetRankLevel();
    } catch (const std::exception& e) {
      Vessa::Logs::LogWarning(Vessa::Boxed(std::string("ChestDetail : no rank level, ") + e.what()));
    }
    if (const auto& data = cache->Data()) vo->CharacterLevel = data->CharacterLevel;
    vo->GuildLevel = cache->Guild() ? cache->Guild()->GuildLevel : 0;
  }
  // The tip stands on another canvas: the record carries screen points.
  if (auto* b = ChestPreviewButton.Get()) {
    vo->Pos = Vavovi::TipScreenPoint(b->GetSceneObject());
    // Pos has to be filled first, as this subtracts it to get a displacement instead of a second
    // absolute point. If the two calls gave (500, 300) and (498, 300), OffSetPos would be (-2, 0).
    vo->OffSetPos = Vavovi::TipScreenPoint(b->GetSceneObject(), {-1, 0, 0}) - vo->Pos;
  }
  vo->ChestType = Vavovi::Model::ChestTypes::Guild;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// ---- main view --------------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMainBehavior::Fields() {
  using C = Gui_GuildMainBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Brief", &C::Brief),
      Field("TimeRestText", &C::TimeRestText),
      Field("GuildLevelNum", &C::GuildLevelNum),
      Field("GuildExpProgress", &C::GuildExpProgress),
      Field("ProgressChallenge", &C::ProgressChallenge),
      Field("ProgressResIsland", &C::ProgressResIsland),
      Field("ProgressAdventure", &C::ProgressAdventure),
      Field("ProgressOfferQuest", &C::ProgressOfferQuest),
      Field("Adventure", &C::Adventure),
      Field("Message", &C::Message),
  });
  return table;
}

// Connects the view to its data sources and prepares the bars. The subscriptions are collected in
// Listeners, while the types and titles of the bars are set once here and not touched by later
// redraws.
void Gui_GuildMainBehavior::OnStart() {
  const Engine::Ref<Gui_GuildMainBehavior> self = GetRefAs<Gui_GuildMainBehavior>();
  if (const auto& cache = Vavovi::VavoviClientGlobal::DataCache())
    Listeners += cache->PlayerGuildDataUpdated.AddListener([self](const auto&) {
      if (auto* me = self.Get()) me->UpdateContribution();
    });
  auto& z = Vavovi::Zozad::Get();
  // UpdateDisplay does not draw the countdown, so this tick is what fills and refreshes it.
  Listeners += z.SecondAction.AddActionListener(Vessa::Callback<void()>(ClockLoop([self] {
    auto* me = self.Get();
    const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    if (me && cache && cache->Guild()) me->UpdateRestTime();
  })));
  using GuildModel::PlayerGuildRewardTypes;
  // Each bar sends its RewardType when claimed, so these pairs must agree with the points and
  // flags UpdateContribution gives the same bar; a mix-up would claim a different reward from the
  // one shown.
  const std::pair<Engine::Ref<Gui_GuildRewardProgressBehavior>*, PlayerGuildRewardTypes> kinds[] = {
      {&ProgressChallenge, PlayerGuildRewardTypes::Challenge},
      {&ProgressResIsland, PlayerGuildRewardTypes::ResIsland},
      {&ProgressAdventure, PlayerGuildRewardTypes::Adventure},
      {&ProgressOfferQuest, PlayerGuildRewardTypes::OfferQuest}};
  for (const auto& [bar, kind] : kinds)
    if (auto* b = bar->Get()) b->RewardType = kind;
  using Vavovi::Client::ClientText;
  const std::pair<Engine::Ref<Gui_GuildRewardProgressBehavior>*, std::string> names[] = {
      {&ProgressChallenge, ClientText::ButtonText_EnterChallenge()},
      {&ProgressResIsland, ClientText::Title_ResIsland()},
      {&ProgressAdventure, ClientText::Title_Adventure()},
      {&ProgressOfferQuest, ClientText::ButtonText_Offer()}};
  for (const auto& [bar, name] : names)
    if (auto* b = bar->Get())
      if (auto* t = b->TextName.Get()) t->SetText(name);
  // The signal carries no messages: UpdateMessage reads the current list when it runs.
  Listeners += z.GuildMessageRefreshed.AddQueuedActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateMessage();
  }));
  ViewBehaviourOf::OnStart();
}

// Redraws everything except the countdown. Calls before the start are ignored. Each part reads the
// cache and checks it for itself, so the parts do not depend on each other: brief, level and bars
// stay as last drawn when their source is missing, whereas the adventure panel and message board
// are hidden.
void Gui_GuildMainBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (cache && cache->Guild())
    if (auto* brief = Brief.Get()) brief->PerformDisplay(cache->Guild()->MakeBriefInfo());
  UpdateLevel();
  UpdateContribution();
  UpdateAdventure();
  UpdateMessage();
}

void Gui_GuildMainBehavior::UpdateLevel() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (!cache || !cache->Guild()) return;
  const auto& guild = *cache->Guild();
  if (auto* digits = GuildLevelNum.Get()) digits->UpdateText(std::to_string(guild.GuildLevel));
  auto* bar = GuildExpProgress.Get();
  if (!bar) return;
  // A cap below 1 means there is no next step to measure against; the bar is then drawn full with
  // no count, which also avoids dividing by zero.
  const std::int32_t cap = guild.GetExperienceMax();
  if (cap < 1) {
    bar->UpdateProgress(1.0f, false);
    bar->SetText(Vessa::NullableString(std::string()));
    return;
  }
  // Only the bar is limited to 1.0, the text is not: 250 of 1000 gives 0.25 and "250/1000", while
  // 1200 of 1000 gives a full bar that reads "1200/1000".
  bar->UpdateProgress(std::min(static_cast<float>(guild.Experience) / static_cast<float>(cap), 1.0f), false);
  bar->SetText(Vessa::NullableString(Vessa::Format("{0}/{1}", guild.Experience, cap)));
}

// Feeds the four bars from the player's record, data->Guild, not from cache->Guild(). Runs on a
// full redraw and whenever PlayerGuildDataUpdated fires.
void Gui_GuildMainBehavior::UpdateContribution() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!data || !data->Guild) return;
  const auto config = GuildModel::GuildConfig::Default();
  // All four bars share one full mark. Without a configuration it is 0, which UpdateProgress draws
  // as a full bar with no count.
  const std::int32_t max = config ? config->MaxPoint : 0;
  const auto& g = *data->Guild;
  if (auto* b = ProgressChallenge.Get()) b->UpdateProgress(g.ChallengePoint, max, g.ChallengeClaimable);
  if (auto* b = ProgressResIsland.Get()) b->UpdateProgress(g.ResIslandPoint, max, g.ResIslandClaimable);
  if (auto* b = ProgressAdventure.Get()) b->UpdateProgress(g.AdventurePoint, max, g.AdventureClaimable);
  if (auto* b = ProgressOfferQuest.Get()) b->UpdateProgress(g.OfferQuestPoint, max, g.OfferQuestClaimable);
}

void Gui_GuildMainBehavior::UpdateRestTime() {
  auto* text = TimeRestText.Get();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!text || !data || !data->Guild) return;
  const Vessa::TimeSpan span = data->Guild->RewardEndTime - TabServerNow();
  // Once the end time is reached the text is emptied, so no zero or negative time is shown.
  if (span.Ticks <= 0) {
    text->SetText("");
    return;
  }
  // The pattern is data: one that does not format is logged and shown as
  // it is, rather than ending the tick.
  const auto format = Vavovi::Client::ClientText::GetStatus_TimeRest();
  // The argument views its text: the text is held for the call.
  const std::string rest = Vavovi::Client::DateTimeHelper::GetTimeSpanString(span);
  const Vessa::FormatArg args[] = {rest};
  // With no pattern available the text is emptied as well.
  text->SetText(format ? format->GetTextFormat(args) : std::string());
}

// Shows the panel only when there is both an adventure and a view on the panel that can draw it.
void Gui_GuildMainBehavior::UpdateAdventure() {
  auto* panel = Adventure.Get();
  if (!panel) return;
  using AdventureView = Vessa::Rez::ViewBehaviourOf<GuildModel::GuildAdventureInfo>;
  // The view is looked up by the record type it displays, so this code does not depend on the
  // concrete class placed on the panel.
  auto* view = panel->GetComponent<AdventureView>();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto adventure = cache && cache->Guild() ? cache->Guild()->GuildAdventure : nullptr;
  if (view && adventure) {
    panel->SetActive(true);
    view->PerformDisplay(adventure);
    return;
  }
  panel->SetActive(false);
  // The hidden view is also handed a null record, so that it is told the adventure is gone and not
  // merely switched off with the old one.
  if (view) view->PerformDisplay(nullptr);
}

void Gui_GuildMainBehavior::UpdateMessage() {
  auto* board = Message.Get();
  if (!board) return;
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  auto& z = Vavovi::Zozad::Get();
  // Three conditions must hold for the board to show: a cache, a guild, and IsInGuildServer being
  // set. Belonging to a guild is not enough by itself.
  if (!cache || !cache->Guild() || !z.IsInGuildServer.Value()) {
    board->GetSceneObject().SetActive(false);
    return;
  }
  board->GetSceneObject().SetActive(true);
  const auto messages = z.GuildMessages.Value();
  // An empty list keeps the board visible but takes the separate clearing path, so earlier
  // messages do not stay on it.
  if (!messages.empty()) board->PerformDisplay(messages);
  else board->ClearDisplay();
}

// ---- navigation view --------------------------------------------------------------

const Engine::FieldTable& Gui_GuildNaviBehavior::Fields() {
  using C = Gui_GuildNaviBehavior;
  using Engine::Field;
  // Only the row prefab is marked Required, since no result row can be built without it. The
  // buttons, the input and the row parent are each tested for null where they are used.
  static const Engine::FieldTable table({
      Field("ButtonCreateGuild", &C::ButtonCreateGuild),
      Field("InputSearch", &C::InputSearch),
      Field("ButtonSearch", &C::ButtonSearch),
      Field("TextSearchResult", &C::TextSearchResult),
      Field("GuildBriefItemPrefab", &C::GuildBriefItemPrefab).Required(),
      Field("GuildBriefItemSpace", &C::GuildBriefItemSpace),
  });
  return table;
}

// The clock is set by code, no scene key.
void Gui_GuildNaviBehavior::CopyRunState(const Gui_GuildNaviBehavior& o) { LocalClock = o.LocalClock; }

// Connects the two buttons and puts the page in its state before any answer. It requests no guilds
// itself; that is left to RequestShowRecommendedGuilds.
void Gui_GuildNaviBehavior::OnStart() {
  const Engine::Ref<Gui_GuildNaviBehavior> self = GetRefAs<Gui_GuildNaviBehavior>();
  if (auto* b = ButtonCreateGuild.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnCreateGuildClick();
    });
  if (auto* b = ButtonSearch.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnSearchClick();
    });
  // Shown only by the answer to RequestShowRecommendedGuilds; the answer to a search hides it
  // again.
  TabSetShown(TextSearchResult, false);
  ViewBehaviourOf::OnStart();
}

// Time source for the search interval. LocalClock, when set, replaces the device's UTC clock.
Vessa::DateTime Gui_GuildNaviBehavior::LocalNow() const {
  return LocalClock ? LocalClock() : Vessa::Environment::CurrentDevice().UtcNow();
}

// A player already in a guild gets no creation window. A missing cache does not block it, as only
// a known guild does.
void Gui_GuildNaviBehavior::OnCreateGuildClick() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  if (cache && cache->Guild()) return;
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::CreateGuildVo>());
}

// Sends a search if the rules allow it and replaces the rows when the answer comes. A missing
// input field counts as empty text, which Allowed refuses.
void Gui_GuildNaviBehavior::OnSearchClick() {
  const std::string typed = InputSearch.Get() ? InputSearch.Get()->GetText() : std::string();
  const Vessa::DateTime now = LocalNow();
  if (!GuildSearchRules::Allowed(typed, _lastSearchTime, now)) return;
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  // Set only after every check has passed, so a refused click does not restart the interval, and
  // before sending, so a failed send still uses it up.
  _lastSearchTime = now;
  // The old rows go at once, so that they do not stand under the new keyword while the answer is
  // on its way.
  ClearResults();
  auto request = std::make_shared<Vavovi::Protocol::SearchGuild>();
  // Allowed judged the full text as typed; only the copy that is sent is cut.
  request->Keyword = GuildSearchRules::Capped(typed);
  const Engine::Ref<Gui_GuildNaviBehavior> self = GetRefAs<Gui_GuildNaviBehavior>();
  try {
    sender->SendSearchGuild(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GetRecommendedGuildsResult>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::GetRecommendedGuildsResult>& result) {
              auto* me = self.Get();
              if (!me) return;
              // Search and recommendation answers share this list, so the one that arrives last
              // decides what is shown. A null result counts as no guilds.
              me->_recommendedGuilds = result ? result->Guilds : decltype(me->_recommendedGuilds){};
              // An empty list looks the same before any answer and after an answer without guilds;
              // this flag tells the two apart.
              me->_hasAnswer = true;
              Vessa::Logs::LogInfo(Vessa::Boxed(
                  Vessa::Format("Get Reccomend guild count : {0}", static_cast<std::int32_t>(me->_recommendedGuilds.size()))));
              TabSetShown(me->TextSearchResult, false);
              me->UpdateGuildBrief();
            }))
        .OnError(Vessa::Networking::ErrorHandler(&GuildViewsShowError));
  } catch (const std::exception& e) {
    GuildViewsLogSendFailure("SearchGuild", e);
  }
}

// Asks for recommended guilds only while the list is empty. Guilds found by a search also fill it
// and so prevent the request, whereas an answer without guilds leaves it empty and the next call
// asks again.
void Gui_GuildNaviBehavior::RequestShowRecommendedGuilds() {
  if (!_recommendedGuilds.empty()) return;
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  const Engine::Ref<Gui_GuildNaviBehavior> self = GetRefAs<Gui_GuildNaviBehavior>();
  try {
    sender->SendGetRecommendedGuilds(std::make_shared<Vavovi::Protocol::GetRecommendedGuilds>(),
                                     Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GetRecommendedGuildsResult>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::GetRecommendedGuildsResult>& result) {
              auto* me = self.Get();
              if (!me) return;
              TabSetShown(me->TextSearchResult, true);
              me->_recommendedGuilds = result ? result->Guilds : decltype(me->_recommendedGuilds){};
              me->_hasAnswer = true;
              Vessa::Logs::LogInfo(Vessa::Boxed(
                  Vessa::Format("Get Reccomend guild count : {0}", static_cast<std::int32_t>(me->_recommendedGuilds.size()))));
              me->UpdateGuildBrief();
            }))
        .OnError(Vessa::Networking::ErrorHandler(&GuildViewsShowError));
  } catch (const std::exception& e) {
    GuildViewsLogSendFailure("GetRecommendedGuilds", e);
  }
}

// Removes the rows but leaves _recommendedGuilds alone, which UpdateGuildBrief relies on: it calls
// this first and then builds from that list. Rows already gone resolve to null and are skipped,
// and the whole scene object is destroyed, not just the component.
void Gui_GuildNaviBehavior::ClearResults() {
  for (const auto& ref : _items)
    if (auto* row = ref.Get()) row->GetWorld().Destroy(&row->GetSceneObject());
  _items.clear();
}

// Rebuilds all rows from _recommendedGuilds, so repeated calls do not pile up duplicates.
void Gui_GuildNaviBehavior::UpdateGuildBrief() {
  ClearResults();
  for (std::size_t i = 0; i < _recommendedGuilds.size(); ++i) {
    auto* obj = Vavovi::ResourceSubSystem::GetPrefab(GuildBriefItemPrefab, true);
    if (!obj) continue;
    auto* row = obj->GetComponent<Gui_GuildBriefItemBehavior>();
    if (!row) {
      // The object was already created, and without the row component it would never enter _items;
      // it has to be destroyed here, as ClearResults could not find it later.
      obj->GetWorld().Destroy(obj);
      continue;
    }
    if (auto* space = GuildBriefItemSpace.Get()) obj->SetParent(space, false);
    // Set after the parent, because a local position is measured from it. Rows are 50 units apart
    // going down: indexes 0, 1 and 2 stand at y 0, -50 and -100. The list index is used, so a
    // skipped entry leaves its place empty.
    obj->GetTransform().SetLocalPosition({0, -50.0f * static_cast<float>(i), 0});
    row->PerformDisplay(_recommendedGuilds[i]);
    // Recorded so that ClearResults can destroy the row later.
    _items.push_back(row->GetRefAs<Gui_GuildBriefItemBehavior>());
  }
}

// Has to run before anything looks these views up in the registry by name.
void RegisterGuildViews(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_GuildRewardProgressBehavior>("Gui_GuildRewardProgressBehavior");
  registry.Register<Gui_GuildMainBehavior>("Gui_GuildMainBehavior");
  registry.Register<Gui_GuildNaviBehavior>("Gui_GuildNaviBehavior");
}

}  // namespace VavoviScripts::GuiComponent
