/*
 * Holds quest increments, statistics events and card deck choices until the game connection can
 * take them, then sends each kind on its own channel. The three paths share one shape: guards for
 * connection, outstanding request and back-off, a send through the global protocol sender, and a
 * continuation that returns with the generation it was sent under. A success resets that path's
 * back-off; a failure starts a wait, with the data back in the queue or the targets still armed. A
 * login of another player raises the generation and empties the state, so older continuations find
 * a mismatch and return.
 */
#include "client/app/support_senders.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "framework/foundation/environment.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/object.h"
#include "framework/net/future.h"
#include "framework/net/network_client.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/site_messages.h"

namespace Vavovi {

namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Networking::NetworkClient;
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;

// The client the protocol sender sends through, when it is a network client.
std::shared_ptr<NetworkClient> RequestClient() {
  // Empty both when there is no sender and when its request client is of another type; the callers
  // treat either as not connected.
  const auto& sender = VavoviClientGlobal::Sender();
  return sender ? std::dynamic_pointer_cast<NetworkClient>(sender->Request()) : nullptr;
}

// The pointer is borrowed and may be null, so callers test it and use it within one call without
// storing it.
Model::GameData* PlayerData() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->Data().get() : nullptr;
}

std::string DeckName(Model::CardDeckTypes deck) {
  return Vessa::ObjectType::EnumToString(Vessa::TypeOf<Model::CardDeckTypes>(), static_cast<std::int64_t>(deck));
}

// One clock serves both the back-off waits and the rest period of the deck choice, so moving the
// device clock moves them together.
Vessa::DateTime Now() { return Vessa::Environment::CurrentDevice().UtcNow(); }

// `dropped` is the running total, so callers increment their counter in the call itself. A player
// change does not set the counters back.
void LogDropped(const char* what, std::size_t dropped) {
  Vessa::Logs::LogWarning(Boxed(std::string(what) + " queue full: the oldest dropped (" + std::to_string(dropped) +
                                " so far)"));
}

}  // namespace

// Floats and doubles go through the formatter, so 0.5f becomes "0.5". Other plain values such as
// an int fall through to the debug text at the end.
NullableString StatValueText(const Boxed& value) {
  if (value.IsNull()) return std::nullopt;
  if (const auto* f = value.TryGet<float>()) return Vessa::ToString(Vessa::FormatArg(*f));
  if (const auto* d = value.TryGet<double>()) return Vessa::ToString(Vessa::FormatArg(*d));
  if (const auto* object = value.TryGetObject()) {
    // A record has no text of its own: its type's name, as the analytics
    // glue shows it.
    if (const auto* framework = dynamic_cast<const Vessa::Object*>(object->get())) return framework->ToString();
    // Objects that do not derive from Vessa::Object have no ToString to call, so their type's full
    // name is sent.
    return std::string((*object)->GetType().FullName());
  }
  return value.ToDebugString();
}

// ---- quest progress --------------------------------------------------------

void SupportSenders::AddQuestItem(const QuestItemPtr& item) {
  if (!item) return;
  // Appended before the check, so the new item can leave in the batch that the check may send at
  // once.
  AppendQuestItem(item);
  CheckQuestProgress();
}

// Only queues and does not send. The failure handler calls it for each returned item before the
// back-off is recorded, and a send from here could go out with no wait at all.
void SupportSenders::AppendQuestItem(const QuestItemPtr& item) {
  if (questItems_.size() >= QueueCap) {
    // A full queue folds the increment into a waiting item of the same
    // condition rather than losing one: the server adds them up alike. A
    // fresh item takes the sum, since the waiting one may also sit in a
    // batch that is out.
    for (auto& waiting : questItems_) {
      // A condition is the quest together with the item index: "Q6" at index 1 does not match a
      // waiting "Q6" at index 0.
      if (waiting->Quest != item->Quest || waiting->ItemIndex != item->ItemIndex) continue;
      // Added in 64 bits, because 1 + 2147483647 would overflow a 32-bit int before the range test
      // could see it.
      const std::int64_t sum = std::int64_t{waiting->ValueIncrement} + item->ValueIncrement;
      // Out of range ends the search: the new item is then queued on its own and the oldest makes
      // room.
      if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) break;
      auto merged = std::make_shared<Protocol::ModifyQuestProgressItem>();
      merged->Quest = waiting->Quest;
      merged->ItemIndex = waiting->ItemIndex;
      merged->ValueIncrement = static_cast<std::int32_t>(sum);
      // Assigned through the reference, so the sum keeps the waiting item's place in the queue.
      waiting = std::move(merged);
      return;
    }
    // Takes the size from 1000 to 999, and the push below brings it back to the cap.
    questItems_.pop_front();
    LogDropped("Quest progress", ++questDropped_);
  }
  questItems_.push_back(item);
}

// The busy channel is what keeps a second batch from leaving while one is out; there is no flag
// for it as the other two senders have.
void SupportSenders::CheckQuestProgress() {
  if (questItems_.empty()) return;
  const auto client = RequestClient();
  // Without the connected test every fixed step while the connection is
  // down would build a batch only to see it refused.
  if (!client || !client->IsConnected() || client->IsChannelBusy(QuestChannel)) return;
  // A newly added item does not shorten the wait after a refusal.
  if (!questRetry_.Due(Now())) return;
  auto request = std::make_shared<Protocol::ModifyQuestProgress>();
  request->Items.assign(questItems_.begin(), questItems_.end());
  // Cleared before the send, so items put back by the failure handler cannot be wiped here. From
  // now on the batch lives in the request, which the error handler captures.
  questItems_.clear();
  const std::weak_ptr<SupportSenders> weak = weak_from_this();
  const std::uint64_t generation = generation_;
  VavoviClientGlobal::Sender()
      ->SendModifyQuestProgress(request, kMethod, QuestChannel)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
          [weak, generation](const std::shared_ptr<Vessa::EmptyResult>&) {
            if (const auto self = weak.lock()) self->OnQuestAnswered(generation, true);
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, generation, request](const std::shared_ptr<Vessa::ErrorResult>&) {
        const auto self = weak.lock();
        // The generation is tested before the items go back. The check inside OnQuestAnswered
        // would come too late, with the former player's items already in the new player's queue.
        if (!self || self->generation_ != generation) return;
        // Whatever the status: a refused batch is as unsent as a lost one.
        for (const auto& item : request->Items) self->AppendQuestItem(item);
        // Called after the items are back, so the logged count includes them.
        self->OnQuestAnswered(generation, false);
      }));
}

// A success does not start the next batch, unlike the statistics path. What gathered meanwhile
// leaves at the next CheckQuestProgress.
void SupportSenders::OnQuestAnswered(std::uint64_t generation, bool ok) {
  if (generation != generation_) return;
  if (ok) {
    questRetry_.Reset();
    return;
  }
  questRetry_.Failed(Now());
  // Read after Failed has set the new attempt time. The division drops the fraction, so 4.7 s is
  // logged as 4.
  const std::int64_t wait = (questRetry_.NextAttempt() - Now()).Ticks / Vessa::TimeSpan::TicksPerSecond;
  Vessa::Logs::LogWarning(Boxed(
      Vessa::Format("Quest progress refused, {0} items kept, sent again in {1} s", {questItems_.size(), wait})));
}

// ---- statistics ------------------------------------------------------------

void SupportSenders::AddStat(const NullableString& code, const PropertyMap& properties) {
  Vessa::Logs::LogDebug(Boxed("AddStat : " + code.value_or(std::string())));
  auto event = std::make_shared<Protocol::AddStatEvent>();
  // This is a text field of the event and has nothing to do with the network channel number in
  // StatChannel.
  event->Channel = std::string("default");
  event->EventKey = code;
  EnqueueStat(event, properties);
}

void SupportSenders::AddCustomStat(const NullableString& channel, const NullableString& code,
                                   const PropertyMap& properties) {
  Vessa::Logs::LogDebug(Boxed(Vessa::Format("AddCustomStat : {0} {1} props:{2}", {channel, code, properties.Count()})));
  auto event = std::make_shared<Protocol::AddStatEvent>();
  event->Channel = channel;
  event->EventKey = code;
  EnqueueStat(event, properties);
}

void SupportSenders::AddTutorialStat(const NullableString& channel, std::int32_t number, const NullableString& code,
                                     const PropertyMap& properties) {
  Vessa::Logs::LogDebug(Boxed(
      Vessa::Format("AddTutorialStat : {0} {1} {2} props:{3}", {channel, number, code, properties.Count()})));
  auto event = std::make_shared<Protocol::AddStatEvent>();
  event->Channel = channel;
  event->EventKey = code;
  EnqueueStat(event, properties);
}

// Values become text when the event is queued, so a later retry sends what held at that moment. A
// null value still yields a parameter, with its name and no text.
void SupportSenders::EnqueueStat(const StatEventPtr& event, const PropertyMap& properties) {
  for (const auto& [name, value] : properties) {
    auto parameter = std::make_shared<Protocol::StatEventParameter>();
    parameter->Name = name;
    parameter->Value = StatValueText(value);
    event->Parameters.push_back(std::move(parameter));
  }
  // The oldest event may be the one in flight. statInFlight_ still holds it, so the new head waits
  // for that answer.
  if (statQueue_.size() >= QueueCap) {
    statQueue_.pop_front();
    LogDropped("Statistics", ++statDropped_);
  }
  statQueue_.push_back(event);
  ProcessStats();
}

void SupportSenders::ProcessStats() {
  if (statQueue_.empty() || statInFlight_) return;
  const auto client = RequestClient();
  if (!client || !client->IsConnected()) return;
  if (!statRetry_.Due(Now())) return;
  // The head stays in the queue while it is out, so a failure needs no re-insertion and the order
  // is kept.
  const StatEventPtr head = statQueue_.front();
  statInFlight_ = head;
  const std::weak_ptr<SupportSenders> weak = weak_from_this();
  const std::uint64_t generation = generation_;
  VavoviClientGlobal::Sender()
      ->SendAddStatEvent(head, kMethod, StatChannel)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
          [weak, generation, head](const std::shared_ptr<Vessa::EmptyResult>&) {
            if (const auto self = weak.lock()) self->OnStatAnswered(generation, head, true);
          }))
      .OnError(Vessa::Networking::ErrorHandler([weak, generation, head](const std::shared_ptr<Vessa::ErrorResult>&) {
        if (const auto self = weak.lock()) self->OnStatAnswered(generation, head, false);
      }));
}

void SupportSenders::OnStatAnswered(std::uint64_t generation, const StatEventPtr& event, bool ok) {
  // The pointer comparison accepts an answer only for the event now marked as in flight.
  if (generation != generation_ || statInFlight_ != event) return;
  // Cleared for both outcomes, since ProcessStats returns at once while it is set.
  statInFlight_.reset();
  if (!ok) {
    statRetry_.Failed(Now());
    return;
  }
  statRetry_.Reset();
  // The full queue may have dropped the head meanwhile; only that very
  // event leaves.
  if (!statQueue_.empty() && statQueue_.front() == event) statQueue_.pop_front();
  // Each accepted event sends the next, so a backlog drains one answer at a time without waiting
  // for the next tick.
  ProcessStats();
}

// ---- card decks ------------------------------------------------------------

Model::CardDeckTypes SupportSenders::AttackCardDeck() const {
  const auto* data = PlayerData();
  return data ? data->SelectedAttackCardDeck : Model::CardDeckTypes::A;
}

Model::CardDeckTypes SupportSenders::DefendCardDeck() const {
  const auto* data = PlayerData();
  return data ? data->SelectedDefendCardDeck : Model::CardDeckTypes::A;
}

bool SupportSenders::RequestChangeAttackCardDeck(Model::CardDeckTypes deck) {
  auto* data = PlayerData();
  if (!data || data->SelectedAttackCardDeck == deck) return false;
  // The cache changes before the server knows, so the comparison above is with the last local
  // choice. Going from B to C and back to B counts as two changes.
  data->SelectedAttackCardDeck = deck;
  // Attack and defend share this time: an attack choice at 0 s and a defend choice at 0.6 s leave
  // together at 1.6 s.
  lastRequestTime_ = Vessa::Environment::CurrentDevice().UtcNow();
  targetAttack_ = deck;
  ++deckChoice_;
  return true;
}

bool SupportSenders::RequestChangeDefendCardDeck(Model::CardDeckTypes deck) {
  auto* data = PlayerData();
  if (!data || data->SelectedDefendCardDeck == deck) return false;
  data->SelectedDefendCardDeck = deck;
  lastRequestTime_ = Vessa::Environment::CurrentDevice().UtcNow();
  targetDefend_ = deck;
  ++deckChoice_;
  return true;
}

void SupportSenders::UpdateCardDeckChanges() {
  const auto& client = VavoviClientGlobal::GameClient();
  if (!client || !client->IsConnected()) return;
  if (!HasPendingCardDeck() || deckInFlight_) return;
  // Exactly one second is enough: 0.9 s still waits, 1.0 s sends.
  if (Vessa::Environment::CurrentDevice().UtcNow() - lastRequestTime_ < CardDeckSendTime) return;
  if (!deckRetry_.Due(Now())) return;
  auto request = std::make_shared<Protocol::ChangeCardDeck>();
  // The request names both decks, so the one without an armed target is filled from the cache.
  request->AttackCardDeck = targetAttack_.value_or(AttackCardDeck());
  request->DefendCardDeck = targetDefend_.value_or(DefendCardDeck());
  Vessa::Logs::LogDebug(Boxed(Vessa::Format("Change Card Deck : {0} {1}", {DeckName(request->AttackCardDeck),
                                                                            DeckName(request->DefendCardDeck)})));
  // The targets stay armed until the server has the choice: a request lost
  // with the connection is sent again.
  deckInFlight_ = true;
  const std::weak_ptr<SupportSenders> weak = weak_from_this();
  const std::uint64_t generation = generation_;
  // If choice 3 is sent and the player picks again, the count is 4 when the answer comes, and the
  // targets stay armed.
  const std::uint64_t choice = deckChoice_;
  const auto attack = request->AttackCardDeck;
  const auto defend = request->DefendCardDeck;
  VavoviClientGlobal::Sender()
      ->SendChangeCardDeck(request, kMethod, CardDeckChannel)
      ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vessa::EmptyResult>&)>(
          [weak, generation, choice, attack, defend](const std::shared_ptr<Vessa::EmptyResult>&) {
            if (const auto self = weak.lock()) self->OnCardDeckAnswered(generation, choice, attack, defend, true);
          }))
      .OnError(Vessa::Networking::ErrorHandler(
          [weak, generation, choice, attack, defend](const std::shared_ptr<Vessa::ErrorResult>&) {
            if (const auto self = weak.lock()) self->OnCardDeckAnswered(generation, choice, attack, defend, false);
          }));
}

void SupportSenders::OnCardDeckAnswered(std::uint64_t generation, std::uint64_t choice, Model::CardDeckTypes attack,
                                        Model::CardDeckTypes defend, bool ok) {
  // A late answer for the former player must not clear the flag of a request already sent for the
  // new one.
  if (generation != generation_) return;
  deckInFlight_ = false;
  if (!ok) {
    deckRetry_.Failed(Now());
    Vessa::Logs::LogWarning(Boxed(Vessa::Format("Change Card Deck failed, sent again: {0} {1}",
                                                {DeckName(attack), DeckName(defend)})));
    return;
  }
  deckRetry_.Reset();
  // A choice made while the request was out is still to be sent.
  if (choice != deckChoice_) return;
  targetAttack_.reset();
  targetDefend_.reset();
}

// ---- the player ------------------------------------------------------------

void SupportSenders::OnGameLoggedIn(std::int64_t playerId) {
  const std::int64_t former = std::exchange(playerId_, playerId);
  // Zero means no login so far, so what was queued before the first login is kept, as it is when
  // the same player logs in again.
  if (former == 0 || former == playerId) return;
  const std::size_t decks = (targetAttack_ ? 1 : 0) + (targetDefend_ ? 1 : 0);
  // Logged before the clearing below, while the sizes can still be read.
  Vessa::Logs::LogInfo(Boxed(Vessa::Format(
      "Another player logged in: dropped {0} quest progress items, {1} statistics events and {2} deck choices",
      {questItems_.size(), statQueue_.size(), decks})));
  ++generation_;
  questItems_.clear();
  statQueue_.clear();
  // The in-flight marks must go as well: the answers that would clear them are now ignored, and
  // both senders would stay blocked.
  statInFlight_.reset();
  targetAttack_.reset();
  targetDefend_.reset();
  deckInFlight_ = false;
  questRetry_.Reset();
  statRetry_.Reset();
  deckRetry_.Reset();
}

}  // namespace Vavovi
