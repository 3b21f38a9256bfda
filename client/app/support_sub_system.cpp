/*
 * Ties the client's data cache, the global mapper and the shared UI state in Zozad together for as
 * long as the module is attached. Attach registers handlers and computed page counts in two
 * groups, and Detach disposes both and advances op_, the number that tells late level-start and
 * player-record replies that they are stale. Cache events carry no counts: they ask a property to
 * recompute, and the getter then reads the cache afresh. The price checks turn a shortfall into
 * diamonds, meet in TestDiamond and answer through a ConsumeState callback. A level start runs
 * through such a check, then a server request, then the local game setup, and each stage starts
 * only when the one before it succeeded.
 */
#include "client/app/support_sub_system.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "client/app/app_prefs.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/future.h"
#include "framework/types/error_result.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/client_quest_listeners.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/model_data.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_records.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "model/player/profile_records.h"
#include "model/quests/quest_records.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/site_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::SupportSubSystem, "Vavovi.SupportSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

using Game::ConsumeState;
using Vessa::Boxed;
using Vessa::FormatArg;
using Vessa::NullableString;
using Client::ClientText;
using Client::StringHelper;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

// Borrowed pointers: nothing here extends the life of the cache or its data, so they are fetched
// again in each handler and not stored. Either may be null.
Storage::ClientGameDataCache* Cache() { return VavoviClientGlobal::DataCache().get(); }
Model::GameData* PlayerData() {
  // A non-null result also proves that Cache() was non-null, which ShowPlayerInfo relies on.
  auto* cache = Cache();
  return cache ? cache->Data().get() : nullptr;
}

// Now on the server; the device's UTC until a login gave the clock.
Vessa::DateTime ServerNow() {
  auto* cache = Cache();
  // The conditional yields a temporary, and the const reference keeps it alive until the function
  // returns. With no cache or no clock it is null and the device's time is used.
  const auto& clock = cache ? cache->ServerTime() : nullptr;
  return clock ? clock->RemoteNow() : Vessa::Environment::CurrentDevice().UtcNow();
}

std::string DiamondText(std::int32_t n) { return StringHelper::StringDiamond(std::to_string(n)); }
std::string GoldText(std::int32_t n) { return StringHelper::StringGold(std::to_string(n)); }
std::string RingText(std::int32_t n) { return StringHelper::StringRing(std::to_string(n)); }

template <std::size_t N>
std::string Text(const std::shared_ptr<Model::ClientTextInfo>& info, const std::array<FormatArg, N>& args) {
  // The span only points into args, which live in the caller until this call is over. A missing
  // text gives an empty string, so a dialog still appears, without that sentence.
  return info ? info->GetTextFormat(std::span<const FormatArg>(args.data(), args.size())) : std::string();
}

// An empty onOk is allowed: the plain "not enough diamonds" message passes one because nothing
// follows it.
void HandOkDialog(const std::string& message, ClientModel::ViewCallback onOk) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  vo->OnOk = std::move(onOk);
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::OkDialogVo>(vo);
}

void HandYesNoDialog(const std::string& message, ClientModel::ViewCallback onYes) {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = message;
  // Only the yes answer is wired, so whatever must happen after the question belongs in onYes.
  vo->OnYes = std::move(onYes);
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::YesNoDialogVo>(vo);
}

void HandError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  // A failure without an error object shows nothing.
  if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
}

}  // namespace

// The quest listeners get functions and not values, so the clock and the game setup are read when
// a quest rule asks, not when the module is built.
SupportSubSystem::SupportSubSystem()
    : _questListeners(std::make_shared<Storage::ClientQuestListenerCollection>(Storage::ClientQuestEnvironment{
          [] { return ServerNow(); },
          [](QuestModel::GameModeConditions mode) {
            // Without a game setup no mode counts as supported.
            const auto& setup = Game::GamePlays::Setup();
            return setup && setup->SupportGameMode(mode);
          }})),
      senders_(std::make_shared<SupportSenders>()) {}

// Repeats what OnDestroy does, for a module that goes away without it. Detach needs no
// shared_from_this, which could not be used at this point.
SupportSubSystem::~SupportSubSystem() { Detach(); }

// Needs a shared_ptr that already owns the module, so it cannot be called from the constructor or
// the destructor.
std::weak_ptr<SupportSubSystem> SupportSubSystem::Weak() {
  return std::static_pointer_cast<SupportSubSystem>(shared_from_this());
}

void SupportSubSystem::OnDestroy() {
  // The handlers go before the base class tears down, so none of them runs on a half-destroyed
  // module.
  Detach();
  RezModule::OnDestroy();
}

void SupportSubSystem::Detach() {
  // Makes callbacks already under way stale. A request sent while op_ was 4 finds 5 when its reply
  // comes and does nothing, even if the module has been attached again since.
  ++op_;
  // The field is emptied before Dispose runs, so a second Detach, or one reached from within the
  // disposal, finds nothing left to release.
  if (auto attached = std::exchange(attached_, nullptr)) attached->Dispose();
  if (const auto& l = Listeners()) l->Dispose();
}

void SupportSubSystem::Attach() {
  // Attaching twice would otherwise register each handler twice and count or send everything
  // double.
  Detach();
  // Handlers that need the module capture this weak pointer. A strong one would let the entries
  // the module owns keep the module itself alive.
  const std::weak_ptr<SupportSubSystem> weak = Weak();
  // The strong pointer is needed only during this call, to cast the module to the interfaces it
  // offers in the mapper.
  const std::shared_ptr<SupportSubSystem> self = weak.lock();
  auto& z = Zozad::Get();
  auto& l = Listeners();
  auto& a = attached_;

  // 1. The mapper.
  l += mapper_->ProvideHandler<Protocol::ModifyQuestProgressItem>(
      std::static_pointer_cast<Vessa::Rez::IRezHandler<Protocol::ModifyQuestProgressItem>>(self));
  l += mapper_->Provide<Game::IEconomyService>(std::static_pointer_cast<Game::IEconomyService>(self));
  l += mapper_->Provide<Game::ICardDeckService>(std::static_pointer_cast<Game::ICardDeckService>(self));
  l += mapper_->Provide<IInfoCacheService>(std::static_pointer_cast<IInfoCacheService>(self));
  l += mapper_->Provide<IQuestTypeVisibility>(std::static_pointer_cast<IQuestTypeVisibility>(self));

  // 2. The fixed step: decks first, then quest progress.
  // The entry goes with the module (Detach), before the senders can, so the
  // step reads them without a reference; most steps have nothing to send.
  // A step that sends holds them: a send may reach the module.
  SupportSenders* const stepSenders = senders_.get();
  a += Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().AddActionListener(Vessa::Callback<void()>([stepSenders] {
    if (!stepSenders->HasPendingCardDeck() && stepSenders->PendingQuestItems().empty()) return;
    const auto s = stepSenders->shared_from_this();
    s->UpdateCardDeckChanges();
    s->CheckQuestProgress();
  }));
  // The handlers below reach the senders weakly and do nothing once they are gone, unlike the
  // fixed step above with its plain pointer.
  const std::weak_ptr<SupportSenders> senders = senders_;

  // 3. The counts.
  auto count = [weak](std::int32_t (SupportSubSystem::*get)() const) {
    // Turns a const count method into a computed getter. It holds the module weakly and answers 0
    // when the module is gone, so a page that still reads the property sees an empty badge.
    return Vessa::Callback<std::int32_t()>([weak, get]() -> std::int32_t {
      const auto s = weak.lock();
      return s ? ((*s).*get)() : 0;
    });
  };
  // The getters are set before the cache events are hooked up, so the first event already
  // recomputes through them.
  a += z.CardPageTodoCount.SetComputed(count(&SupportSubSystem::GetCardPageTodoCount));
  a += z.MainPageTodoCount.SetComputed(count(&SupportSubSystem::GetMainPageTodoCount));
  a += z.GuildPageTodoCount.SetComputed(count(&SupportSubSystem::GetGuildPageTodoCount));
  a += z.LevelPageTodoCount.SetComputed(count(&SupportSubSystem::GetLevelPageTodoCount));
  a += z.SeasonPageTodoCount.SetComputed(count(&SupportSubSystem::GetSeasonPageTodoCount));
  a += z.ShopPageTodoCount.SetComputed(count(&SupportSubSystem::GetShopPageTodoCount));

  // 4. The cache's events. The cache lives for the process; the handles go
  // with the module.
  const auto& cache = VavoviClientGlobal::DataCache();
  // Builds a listener that ignores the event's content and has the property recompute. It holds
  // the property by reference, so the property must outlive the entry, and only properties of
  // Zozad are passed.
  auto refresh = [](const auto& property) {
    return [&property](const auto&) { property.Update(); };
  };
  using namespace Protocol;
  // Each event is paired with the page whose getter reads the changed data. A new term in a getter
  // needs its event here too, or the badge stays old until something else refreshes it.
  a += cache->PetLevelUpUpdated.AddListener(refresh(z.CardPageTodoCount));
  a += cache->PetUpdated.AddListener(refresh(z.CardPageTodoCount));
  a += cache->HotpotSlotUpdated.AddListener(refresh(z.MainPageTodoCount));
  a += cache->CookingSlotUpdated.AddListener(refresh(z.MainPageTodoCount));
  a += cache->ChestUpdated.AddListener(refresh(z.MainPageTodoCount));
  a += cache->DailyTaskUpdated.AddListener(refresh(z.MainPageTodoCount));
  a += cache->DailyTaskCleared.AddListener(refresh(z.MainPageTodoCount));
  a += cache->PlayerGuildDataUpdated.AddListener(refresh(z.GuildPageTodoCount));
  // Of the currencies only Ring refreshes the main page. Gold and diamond updates arrive through
  // the same event and are passed over.
  a += cache->CurrencyUpdated.AddListener([](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    if (n && n->CurrencyType == Model::CurrencyTypes::Ring) Zozad::Get().MainPageTodoCount.Update();
  });
  a += cache->DailyAdsUpdated.AddListener(refresh(z.ShopPageTodoCount));
  a += cache->AdViewTimesUpdated.AddListener(refresh(z.ShopPageTodoCount));
  a += cache->OpenGameSystemUpdated.AddListener([](const std::shared_ptr<OpenGameSystemNotify>& n) {
    // Only ever raises the invitation: opening another system leaves the value as it is.
    if (n && n->GameSystem == Model::GameSystemEnum::ChallengeMode) Zozad::Get().ChallengeInvite.SetValue(true);
  });
  a += cache->SiteStatusUpdated.AddListener([](const std::shared_ptr<SiteItemNotify>& n) {
    // A notice that a site is not open, or one without its site record, must not replace the last
    // unlocked site.
    if (n && n->IsOpened && n->Site) Zozad::Get().LastUnlockedSite.SetValue(n->Site->Site);
  });
  a += cache->LevelAdded.AddListener([](const std::shared_ptr<LevelAddNotify>& n) {
    if (n) Zozad::Get().LastUnlockedLevel.SetValue(n->Key);
  });

  // 5. The one-second tick: statistics.
  a += z.SecondAction.AddActionListener(Vessa::Callback<void()>([senders] {
    // The tick does not depend on the module, only on the senders still being there.
    if (const auto s = senders.lock()) s->ProcessStats();
  }));

  // 6. The quest events, then the season's.
  const std::weak_ptr<Storage::ClientQuestListenerCollection> quests = _questListeners;
  // The order matters: the listeners take the quest in before QuestAdded is invoked, so whoever
  // reacts to the event finds it already tracked.
  a += cache->QuestAdded.Add([quests](const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool isInit) {
    if (!quest) return;
    if (const auto q = quests.lock()) q->AddQuest(quest);
    // Quests that arrive with the initial data are tracked and counted but not announced as new.
    if (!isInit) Zozad::Get().QuestAdded.Invoke(quest->Quest);
    Zozad::Get().LevelPageTodoCount.Update();
  });
  a += cache->QuestRemoved.Add([quests](const std::shared_ptr<QuestModel::PlayerQuest>& quest) {
    if (!quest) return;
    // The quest leaves the listeners first, so no action raised by a QuestRemoved handler can
    // still advance it.
    if (const auto q = quests.lock()) q->RemoveQuest(quest);
    Zozad::Get().QuestRemoved.Invoke(quest->Quest);
    Zozad::Get().LevelPageTodoCount.Update();
  });
  a += cache->QuestCompleted.Add([](const std::shared_ptr<QuestModel::PlayerQuest>& quest) {
    if (!quest) return;
    Zozad::Get().QuestCompleted.Invoke(quest->Quest);
    // The level page counts completed quests, so a completion changes its number.
    Zozad::Get().LevelPageTodoCount.Update();
  });
  a += cache->QuestProgress.Add([](const std::shared_ptr<QuestModel::PlayerQuest>& quest) {
    // Plain progress completes nothing, so the level page's count is not refreshed here.
    if (quest) Zozad::Get().QuestProgress.Invoke(quest->Quest);
  });
  a += cache->SeasonDataUpdated.AddListener(refresh(z.SeasonPageTodoCount));
  a += cache->InventoryUpdated.AddListener([](const std::shared_ptr<InventoryUpdateNotify>& n) {
    // The configuration is read at each event and not captured, so the comparison uses the one in
    // force at that moment. Other items do not touch the season count.
    const auto season = Model::SeasonConfig::Default();
    if (n && season && n->Item == season->ChestInventoryItem) Zozad::Get().SeasonPageTodoCount.Update();
  });

  // 7. Kept in Listeners.
  l += z.DoControllerAction.AddActionListener(Vessa::Callback<void(const std::shared_ptr<Vessa::FunctionContext>&)>(
      [quests](const std::shared_ptr<Vessa::FunctionContext>& context) {
        const auto q = quests.lock();
        // Quest rules are matched by event key, so a context without one is dropped here.
        if (q && context && context->EventKey()) q->DoAction(*context);
      }));
  l += z.DoControllerEvent.AddActionListener(
      Vessa::Callback<void(const NullableString&)>([quests](const NullableString& key) {
        const auto q = quests.lock();
        // A bare key is wrapped in a context and so takes the same path as a full controller
        // action.
        if (q && key) q->DoAction(Vessa::FunctionContext(key));
      }));
  l += z.AddStat.AddActionListener(
      Vessa::Callback<void(const NullableString&, const ObjectMap&)>([senders](const NullableString& code, const ObjectMap& p) {
        if (const auto s = senders.lock()) s->AddStat(code, p);
      }));
  l += z.AddCustomStat.AddActionListener(Vessa::Callback<void(const NullableString&, const NullableString&, const ObjectMap&)>(
      [senders](const NullableString& channel, const NullableString& code, const ObjectMap& p) {
        if (const auto s = senders.lock()) s->AddCustomStat(channel, code, p);
      }));
  l += z.AddTutorialStat.AddActionListener(
      Vessa::Callback<void(const NullableString&, const std::int32_t&, const NullableString&, const ObjectMap&)>(
          [senders](const NullableString& channel, const std::int32_t& number, const NullableString& code,
                    const ObjectMap& p) {
            if (const auto s = senders.lock()) s->AddTutorialStat(channel, number, code, p);
          }));
  l += z.StartLevel.AddActionListener(Vessa::Callback<void(const NullableString&)>([weak](const NullableString& key) {
    if (const auto s = weak.lock()) s->HandleStartLevel(key);
  }));
  // Reads and writes go straight to the preference, so the property keeps no copy that could drift
  // from it. The same name serves both: without an argument it reads, with one it writes.
  l += z.ManualSkillCasting.SetComputed(Vessa::Callback<bool()>([] { return AppPrefs::EnableMSC(); }),
                                        Vessa::Callback<void(const bool&)>([](const bool& v) { AppPrefs::EnableMSC(v); }));

  // A game login of another player drops what the former one left.
  a += z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>([senders] {
    const auto s = senders.lock();
    // The player is read when the login is signalled, not when the handler is registered, because
    // the id may be another one by then.
    const auto* data = PlayerData();
    if (s && data) s->OnGameLoggedIn(data->Id);
  }));
}

// ---- counts ------------------------------------------------------------------

std::int32_t SupportSubSystem::GetCardPageTodoCount() const {
  const auto* data = PlayerData();
  if (!data) return 0;
  std::int32_t n = 0;
  // The condition groups as (pet && CanLevelup()) ? 1 : 0, so a null entry adds 0. Of three
  // entries, one null, one ready and one not ready, the count is 1.
  for (const auto& pet : data->Pets) n += pet && pet->CanLevelup() ? 1 : 0;
  return n;
}

std::int32_t SupportSubSystem::GetMainPageTodoCount() const {
  auto* cache = Cache();
  if (!cache || !cache->Data()) return 0;
  // The timer chest's time is the server's, as every timer rule of the
  // cache reads it.
  const auto now = ServerNow();
  // Hotpots and daily tasks add their number, the two chests at most 1 each. With 2 cookable, 1
  // finished, 3 task rewards, the timer chest ready and the challenge chest not, the result is 7.
  return cache->GetCookableHotpotCount() + cache->GetFinishedHotpotCount(now) + cache->CountDailyTaskReward() +
         (cache->CanGetTimerChestReward(now) ? 1 : 0) + (cache->CanGetChallengeChestReward() ? 1 : 0);
}

std::int32_t SupportSubSystem::GetGuildPageTodoCount() const {
  auto* cache = Cache();
  if (!cache || !cache->Data()) return 0;
  const auto& data = *cache->Data();
  std::int32_t n = 0;
  // May be null for loaded player data. The claimable flags then add nothing, but the adventure
  // and the messages below are still looked at.
  const auto& guild = data.Guild;
  if (guild)
    n += (guild->ChallengeClaimable ? 1 : 0) + (guild->ResIslandClaimable ? 1 : 0) +
         (guild->AdventureClaimable ? 1 : 0) + (guild->OfferQuestClaimable ? 1 : 0);
  const auto now = ServerNow();
  if (const auto& g = cache->Guild(); g && g->GuildAdventure) {
    using S = GuildModel::GuildAdventurePlayerStatus;
    // Without a membership record the status is asked for with a default title, so the call stays
    // valid.
    const auto status = g->GuildAdventure->GetStatus(now, data.Id, guild ? guild->GuildTitle : GuildModel::GuildMemberTitle{});
    // These three statuses add one to the badge, and only one however many of the adventure's
    // parts are open.
    if (status == S::ModeSelect || status == S::Started || status == S::Claim) ++n;
  }
  for (const auto& message : Zozad::Get().GuildMessages.Value()) {
    // Messages of other kinds, and card requests without their body, are skipped before the body
    // is dereferenced.
    if (!message || message->MessageType != GuildModel::GuildMessageType::CardRequest || !message->CardRequest) continue;
    const auto& request = *message->CardRequest;
    // The named shared pointer keeps the card record alive while GetCanSupply reads it through a
    // raw pointer. It is null when the request names no card.
    const auto pet = request.Card ? cache->GetPetItem(*request.Card) : nullptr;
    if (request.GetCanSupply(data.Id, pet.get(), now)) ++n;
  }
  return n;
}

std::int32_t SupportSubSystem::GetLevelPageTodoCount() const {
  const auto* data = PlayerData();
  if (!data) return 0;
  std::int32_t n = 0;
  // Counts quests that are completed and still in the player's list. Removing one lowers the
  // number, which is why the removal event refreshes this page.
  for (const auto& quest : data->Quests) n += quest && quest->GetIsCompleted() ? 1 : 0;
  return n;
}

std::int32_t SupportSubSystem::GetSeasonPageTodoCount() const {
  auto* cache = Cache();
  if (!cache || !cache->Data()) return 0;
  // Each reward kind adds 1 whatever number of rewards waits behind it, so the result lies between
  // 0 and 3.
  return (cache->CanClaimSeasonLevelReward() ? 1 : 0) + (cache->CanClaimSeasonLevelRewardEx() ? 1 : 0) +
         (cache->CanClaimSeasonChestReward() ? 1 : 0);
}

std::int32_t SupportSubSystem::GetShopPageTodoCount() const {
  const auto* data = PlayerData();
  const auto shop = Model::ShopConfig::Default();
  if (!data || !shop) return 0;
  // The shop rules take small counter structs and not the whole player data. The structs are
  // locals, and the rules get their addresses only for the length of the call.
  const Model::DailyAdsCounters ads{data->TotalDailyAdsCount, data->DailyAdsRewardIndex, data->DailyAdsRewardGroup};
  const Model::DailySignCounters sign{data->DailySignRewardIndex, data->LastDailySignTime};
  // Between 0 and 2. The daily sign depends on the server's time, the ads only on their counters.
  return (shop->GetDailyAdsClaimable(&ads) ? 1 : 0) + (shop->GetDailySignClaimable(&sign, ServerNow()) ? 1 : 0);
}

// ---- economy checks ------------------------------------------------------------

bool SupportSubSystem::CanUseGold(std::int32_t gold) {
  const auto* data = PlayerData();
  // A purse that holds exactly the price is enough. Without player data the answer is no, as it is
  // for diamonds and rings below.
  return data && data->Gold >= gold;
}

bool SupportSubSystem::CanUseDiamond(std::int32_t diamond) {
  const auto* data = PlayerData();
  return data && data->Diamond >= diamond;
}

bool SupportSubSystem::CanUseRing(std::int32_t ring) {
  const auto* data = PlayerData();
  return data && data->Ring >= ring;
}

namespace {

// The shortfall and the question as one message: a sentence in a spaced
// script ends with a full stop the question must stand apart from, where a
// Chinese full stop ("。") needs no space after it.
std::string Sentences(std::string first, const std::string& second) {
  // True for an ASCII byte that is neither a space nor a newline. "Not enough." before "Use 5?"
  // gets a space, but the Chinese full stop ends in byte 0x82, which is not below 0x80, so nothing
  // is added. Both sides must pass.
  const auto spaced = [](char c) { return c != ' ' && c != '\n' && static_cast<unsigned char>(c) < 0x80; };
  if (!first.empty() && !second.empty() && spaced(first.back()) && spaced(second.front())) first += ' ';
  return first + second;
}

// The shop's rates; without a shop configuration no shortfall can be paid.
std::shared_ptr<Model::ShopConfig> Shop() { return Model::ShopConfig::Default(); }

void CallBack(const Game::IEconomyService::ResultCallback& callback, ConsumeState state) {
  // Callers may pass an empty callback, and calling an empty std::function would throw.
  if (callback) callback(state);
}

}  // namespace

// The question on a purse that pays is a question about the price: with
// nothing to pay it would ask "Spend 0 gold?", so a free price passes at once
// as an unasked one does.
void SupportSubSystem::TestGoldOrDiamond(std::int32_t gold, ResultCallback resultCallback, bool ask) {
  const auto* data = PlayerData();
  // Without player data no balance is known, so the check answers Cancel at once instead of
  // asking.
  if (!data) return CallBack(resultCallback, ConsumeState::Cancel);
  // The result may come before this method returns, as it does here, or later from a dialog.
  // Callers must be ready for both.
  if (data->Gold >= gold) {
    if (!ask || gold <= 0) return CallBack(resultCallback, ConsumeState::Enough);
    HandYesNoDialog(Text(ClientText::GetAskUseGold(), std::array<FormatArg, 1>{GoldText(gold)}),
                    [resultCallback] { CallBack(resultCallback, ConsumeState::Enough); });
    return;
  }
  // At least 1, because the purse was just found to be smaller than the price. With a price of 500
  // and 320 gold it is 180, and only those 180 are converted to diamonds.
  const std::int32_t shortfall = gold - data->Gold;
  const auto shop = Shop();
  // Without a shop configuration a fixed amount stands in for the converted price, and the check
  // goes on through TestDiamond as usual.
  const std::int32_t diamonds = shop ? shop->ConvertDiamondFromGold(shortfall) : Model::ShopConfig::UnpayableDiamonds;
  const std::string d = DiamondText(diamonds), g = GoldText(shortfall);
  const std::array<FormatArg, 2> args{d, g};
  // Both texts are built in advance because TestDiamond decides which is shown: the offer when the
  // diamonds suffice, this one when they are missing too.
  const std::string replace = Text(ClientText::GetNoDiamondReplaceGold(), args);
  const std::string message = Sentences(ClientText::NotEnoughGold(), Text(ClientText::GetAskDiamondReplaceGold(), args));
  TestDiamond(diamonds, message, replace, true, std::move(resultCallback));
}

// The same course as for gold, with the ring rate and the ring texts.
void SupportSubSystem::TestRingOrDiamond(std::int32_t ring, ResultCallback resultCallback, bool ask) {
  const auto* data = PlayerData();
  if (!data) return CallBack(resultCallback, ConsumeState::Cancel);
  if (data->Ring >= ring) {
    if (!ask || ring <= 0) return CallBack(resultCallback, ConsumeState::Enough);
    HandYesNoDialog(Text(ClientText::GetAskUseRing(), std::array<FormatArg, 1>{RingText(ring)}),
                    [resultCallback] { CallBack(resultCallback, ConsumeState::Enough); });
    return;
  }
  const std::int32_t shortfall = ring - data->Ring;
  const auto shop = Shop();
  // Only the missing rings are converted. What the player holds still counts towards the price.
  const std::int32_t diamonds = shop ? shop->ConvertDiamondFromRing(shortfall) : Model::ShopConfig::UnpayableDiamonds;
  const std::string d = DiamondText(diamonds), r = RingText(shortfall);
  const std::array<FormatArg, 2> args{d, r};
  const std::string replace = Text(ClientText::GetNoDiamondReplaceRing(), args);
  const std::string message = Sentences(ClientText::NotEnoughRing(), Text(ClientText::GetAskDiamondReplaceRing(), args));
  TestDiamond(diamonds, message, replace, true, std::move(resultCallback));
}

void SupportSubSystem::TestVitalityOrDiamond(std::int32_t vitality, ResultCallback resultCallback) {
  const auto* data = PlayerData();
  if (!data) return CallBack(resultCallback, ConsumeState::Cancel);
  // There is no question for vitality the player has, so a level the player can afford starts
  // without a dialog.
  if (data->Vitality >= vitality) return CallBack(resultCallback, ConsumeState::Enough);
  const std::int32_t shortfall = vitality - data->Vitality;
  const auto shop = Shop();
  const std::int32_t diamonds =
      shop ? shop->ConvertDiamondFromVitality(shortfall) : Model::ShopConfig::UnpayableDiamonds;
  // Vitality goes into the text as a bare number, without the helper that dresses up the
  // currencies.
  const std::string d = DiamondText(diamonds), v = std::to_string(shortfall);
  const std::array<FormatArg, 2> args{d, v};
  const std::string replace = Text(ClientText::GetNoDiamondReplaceVitality(), args);
  const std::string message =
      Sentences(ClientText::NotEnoughVitality(), Text(ClientText::GetAskDiamondReplaceVitalityChallenge(), args));
  TestDiamond(diamonds, message, replace, true, std::move(resultCallback));
}

void SupportSubSystem::TestGoldRingOrDiamond(std::int32_t gold, std::int32_t ring, ResultCallback resultCallback,
                                             bool ask) {
  const auto* data = PlayerData();
  if (!data) return CallBack(resultCallback, ConsumeState::Cancel);
  // One missing currency is enough to take the diamond path. The one that suffices then has a
  // shortfall of 0.
  if (data->Gold < gold || data->Ring < ring) {
    // With prices of 150 gold and 5 rings against 100 gold and 20 rings, the shortfalls are 50 and
    // 0, and 50 is converted.
    const std::int32_t goldShort = data->Gold < gold ? gold - data->Gold : 0;
    const std::int32_t ringShort = data->Ring < ring ? ring - data->Ring : 0;
    const auto shop = Shop();
    // Both shortfalls at the ring rate, the gold part too.
    const std::int64_t sum = static_cast<std::int64_t>(goldShort) + ringShort;
    // Two shortfalls that each fit in 32 bits can exceed them together, so they are added in 64
    // bits and capped at INT32_MAX. A wrapped sum would turn negative and look like a price anyone
    // can pay.
    const std::int32_t total = sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum);
    const std::int32_t diamonds = shop ? shop->ConvertDiamondFromRing(total) : Model::ShopConfig::UnpayableDiamonds;
    const std::string d = DiamondText(diamonds), g = GoldText(goldShort), r = RingText(ringShort);
    const std::array<FormatArg, 3> args{d, g, r};
    const std::string replace = Text(ClientText::GetNoDiamondReplaceGoldRing(), args);
    const std::string message = Sentences(ClientText::NotEnoughRing(), Text(ClientText::GetAskDiamondReplaceGoldRing(), args));
    TestDiamond(diamonds, message, replace, true, std::move(resultCallback));
    return;
  }
  // A question appears when at least one of the two prices is above zero.
  if (!ask || (gold <= 0 && ring <= 0)) return CallBack(resultCallback, ConsumeState::Enough);
  HandYesNoDialog(Text(ClientText::GetAskUseGoldRing(), std::array<FormatArg, 2>{GoldText(gold), ring}),
                  [resultCallback] { CallBack(resultCallback, ConsumeState::Enough); });
}

// The last stage of the price checks. The diamond price is asked about even when it is affordable,
// since there is no ask switch here.
void SupportSubSystem::TestDiamond(std::int32_t diamond, const NullableString& msg, const NullableString& replace,
                                   bool gotoShop, ResultCallback resultCallback) {
  const auto* data = PlayerData();
  if (!data) return CallBack(resultCallback, ConsumeState::Cancel);
  const std::string message = msg.value_or(std::string());
  if (data->Diamond >= diamond) {
    // Answers UseDiamond and not Enough, so the caller learns that the request must allow diamonds
    // to be spent.
    HandYesNoDialog(message, [resultCallback] { CallBack(resultCallback, ConsumeState::UseDiamond); });
    return;
  }
  // Built before the dialogs open and then copied into their callbacks, which run after this
  // method has returned and its arguments are gone.
  const std::string noDiamond = ClientText::NotEnoughDiamond() + "\n" + replace.value_or(std::string());
  const auto social = Model::SocialConfig::Default();
  // The way to the shop needs both the configuration's consent and the caller's. Otherwise the
  // player only gets the message.
  if (social && social->ShopCurrencyEnabled() && gotoShop) {
    // The player sees the usual offer first. Only a yes brings the message about missing diamonds,
    // and its OK leads to the shop.
    HandYesNoDialog(message, [noDiamond] {
      HandOkDialog(noDiamond, [] {
        // The window manager is the scene's; a scene without one just
        // navigates.
        if (const auto manager = Vessa::Rez::RezBehaviour::Get<WindowManagerComponent>()) manager->ClearPopUpWindows();
        // Pop-ups are closed before navigating, so none is left lying over the shop page.
        Zozad::Get().GuiNavigateToDiamondShop.Invoke();
      });
    });
    return;
  }
  HandOkDialog(noDiamond, {});
  // The result does not wait for the OK: the message has no callback, so the caller is told at
  // once.
  CallBack(resultCallback, ConsumeState::Cancel);
}

// ---- level start ---------------------------------------------------------------

void SupportSubSystem::HandleStartLevel(const NullableString& levelKey) {
  auto* cache = Cache();
  if (!cache || !cache->Data()) {
    Vessa::Logs::LogError(Boxed("StartLevel : no player data for level " + levelKey.value_or("null")));
    return;
  }
  // The level is looked up before any price question, so an unknown key is logged and costs the
  // player no dialog.
  const auto info = Model::ModelData::GetObject<Model::LevelBasicInfo>(levelKey);
  if (!info) {
    Vessa::Logs::LogError(Boxed("StartLevel : no level " + levelKey.value_or("null")));
    return;
  }
  // A level with vitality switched off costs 0, and the check then passes at once for any balance
  // that is not negative.
  const std::int32_t vitality = info->VitaliltyDisabled ? 0 : cache->GetBattleVitiality();
  // The check is fetched from the mapper and not called on this object, so the registered service
  // decides.
  const auto economy = mapper_->Get<Game::IEconomyService>();
  if (!economy) return;
  const std::weak_ptr<SupportSubSystem> weak = Weak();
  const std::uint64_t op = op_;
  economy->TestVitalityOrDiamond(vitality, ResultCallback([weak, op, levelKey](ConsumeState state) {
                                   const auto self = weak.lock();
                                   // The question can stay open for a long time. A yes given after
                                   // the module was detached must not send a request, so the op
                                   // number is compared as well as the pointer.
                                   if (!self || self->op_ != op || state == ConsumeState::Cancel) return;
                                   // The server is told to take diamonds only if the player agreed
                                   // to pay with them.
                                   self->SendStartLevel(levelKey, state == ConsumeState::UseDiamond);
                                 }));
}

void SupportSubSystem::SendStartLevel(const NullableString& levelKey, bool consumeDiamond) {
  auto request = std::make_shared<Protocol::StartLevel>();
  request->LevelKey = levelKey;
  request->ConsumeDiamond = consumeDiamond;
  // The number is taken again for this stage: it guards the wait for the server as the former one
  // guarded the wait for the player.
  const std::weak_ptr<SupportSubSystem> weak = Weak();
  const std::uint64_t op = op_;
  VavoviClientGlobal::Sender()
      ->SendStartLevel(request, kMethod, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::StartLevelResult>&)>(
          [weak, op, levelKey](const std::shared_ptr<Protocol::StartLevelResult>&) {
            const auto self = weak.lock();
            if (self && self->op_ == op) self->FinishStartLevel(levelKey);
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<Vessa::ErrorResult>& error) {
        const auto self = weak.lock();
        if (self && self->op_ == op) HandError(error);
      }));
}

void SupportSubSystem::FinishStartLevel(const NullableString& levelKey) {
  try {
    // Runs only after the server has accepted the start, so a refused level leaves the current
    // game setup untouched.
    Game::GamePlays::SetupLevel(levelKey, Model::LevelHeroMode::Normal, 0);
  } catch (const std::exception& e) {
    // A level the rule tables cannot set up must not open the battle scene
    // on the previous game.
    Vessa::Logs::LogError(Boxed("StartLevel : " + levelKey.value_or("null") + " : " + e.what()));
    return;
  }
  auto& z = Zozad::Get();
  // The sub page is marked as closed before the door animation event is raised, and both happen
  // only when the setup succeeded.
  z.SubPageShowing.SetValue(false);
  z.CloseDoorToGameScene.Invoke();
}

// ---- player records ------------------------------------------------------------

std::shared_ptr<Model::PlayerPublicInfo> SupportSubSystem::GetPlayerInfo(std::int64_t playerId) {
  const auto found = _playerInfoCache.find(playerId);
  // Never sends a request. A null result just means that the record has not been stored yet.
  return found == _playerInfoCache.end() ? nullptr : found->second;
}

void SupportSubSystem::AddPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info) {
  // Records without a positive id are not kept. A later record for the same player replaces the
  // earlier one.
  if (info && info->PlayerId > 0) _playerInfoCache[info->PlayerId] = info;
}

void SupportSubSystem::ShowPlayerInfo(std::int64_t playerId, bool guildMember) {
  // Id 0 names no player, so nothing is shown or requested.
  if (playerId == 0) return;
  auto* cache = Cache();
  const auto* data = PlayerData();
  if (!data) return;
  // Captures nothing, so it can be copied into the reply handler and run long after this call.
  auto show = [](const std::shared_ptr<Model::PlayerPublicInfo>& info, bool member) {
    auto vo = std::make_shared<ClientModel::PlayerInfoVo>();
    vo->Info = info;
    vo->GuildMember = member;
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::PlayerInfoVo>(vo);
  };
  // The player's own record is built afresh from the loaded data each time and never stored, so it
  // shows the current name and rank without a request. The guild flag is false whatever the caller
  // passed.
  if (playerId == data->Id) {
    auto own = std::make_shared<Model::PlayerPublicInfo>();
    own->PlayerId = data->Id;
    own->PlayerName = data->PlayerName;
    // The cache needs no test of its own, because data could not be non-null without it.
    own->PlayerPubId = cache->PlayerPubId;
    own->CharacterLevel = data->CharacterLevel;
    own->BattleRank = data->BattleRank;
    own->AverageDefendTowerCount = data->AverageDefendTowerCount;
    own->Brief = data->Stats;
    show(own, false);
    return;
  }
  // A stored record is shown straight away, with the caller's guild flag and not that of the call
  // which fetched it.
  if (const auto cached = GetPlayerInfo(playerId)) {
    show(cached, guildMember);
    return;
  }
  auto request = std::make_shared<Protocol::GetPlayerPublicInfo>();
  request->PlayerId = playerId;
  const std::weak_ptr<SupportSubSystem> weak = Weak();
  const std::uint64_t op = op_;
  VavoviClientGlobal::Sender()
      ->SendGetPlayerPublicInfo(request, kMethod, 1)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::GetPlayerPublicInfoResult>&)>(
          [weak, op, guildMember, show](const std::shared_ptr<Protocol::GetPlayerPublicInfoResult>& result) {
            const auto self = weak.lock();
            if (!self || self->op_ != op || !result) return;
            // Stored before it is shown, so a handler of the dialog that asks for this player
            // again finds the record. An empty result is neither stored nor shown.
            self->AddPlayerInfo(result->Info);
            if (result->Info) show(result->Info, guildMember);
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, op](const std::shared_ptr<Vessa::ErrorResult>& error) {
        const auto self = weak.lock();
        if (self && self->op_ == op) HandError(error);
      }));
}

// ---- quest-type visibility -------------------------------------------------------

void SupportSubSystem::SetQuestTypeVisible(QuestModel::QuestTypes questType, bool visible) {
  // Going through an unsigned type makes a negative value huge: -1 becomes 4294967295, so the
  // single upper bound check rejects both ends.
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(questType));
  if (index >= _questTypeHiddens.size()) return;
  // The table holds hidden flags, so the argument is inverted on the way in and again in
  // GetQuestTypeVisible.
  _questTypeHiddens[index] = !visible;
  // Invoked on each accepted call, even if the flag did not change, and after the write, so
  // handlers read the new value.
  Zozad::Get().QuestTypeVisibilityChanged.Invoke();
}

bool SupportSubSystem::GetQuestTypeVisible(QuestModel::QuestTypes questType) {
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(questType));
  // A type outside the table cannot be hidden and counts as visible. The bound is tested first, so
  // the table is not read past its end.
  return index >= _questTypeHiddens.size() || !_questTypeHiddens[index];
}

}  // namespace Vavovi
