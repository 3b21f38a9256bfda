#pragma once
// The support module's three background senders to the game server:
//  - quest progress: increments wait in arrival order and leave as one
//    ModifyQuestProgress on channel 5 whenever the connection is up and the
//    channel idle; a failed batch goes back behind what arrived meanwhile;
//  - statistics: AddStatEvent on channel 7, one in flight, the head kept
//    until the server's answer and tried again at the next event and every
//    second;
//  - card decks: a choice is written into the cache at once and sent as one
//    ChangeCardDeck on channel 4 once it has rested for a second; it stays
//    armed until the server's answer, so a lost request is sent again.
//
// A refusal, whatever its status code, or a lost answer never drops what was
// sent: it stays to be sent again. Each sender then waits its own back-off
// (RetryBackoff: 5 s, doubling to 60 s, with jitter) on the device clock
// before the next attempt, so a server that refuses every request sees a
// handful a minute instead of one on every fixed step; an accepted request
// ends the wait.
//
// The statistics queue holds at most QueueCap entries (the oldest go,
// counted in a log line). The quest queue never drops an increment: once it
// holds QueueCap items, a new item adds its increment to a waiting item of
// the same quest condition (the server sums them alike); only an item of a
// new condition beyond the cap, or a sum out of 32 bits, lets the oldest go,
// logged. A game login that brings another player id drops what the former
// player left, so nothing of one player is sent for the next.
//
// Lifetime: every answer's continuation holds the senders weakly and
// carries the player generation it was sent for; an answer that comes after
// the senders are gone, or after a player change, changes nothing.
//
// Threads: main thread only; answers arrive through the main-thread queue.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/dictionary.h"
#include "framework/foundation/text.h"
#include "client/app/retry_backoff.h"
#include "model/player/player_enums.h"

namespace Vavovi::Protocol {
struct ModifyQuestProgressItem;
struct AddStatEvent;
}  // namespace Vavovi::Protocol

namespace Vavovi {

class SupportSenders : public std::enable_shared_from_this<SupportSenders> {
public:
  using PropertyMap = Vessa::Collections::Dictionary<std::string, Vessa::Boxed>;
  using QuestItemPtr = std::shared_ptr<Protocol::ModifyQuestProgressItem>;
  using StatEventPtr = std::shared_ptr<Protocol::AddStatEvent>;

  static constexpr std::size_t QueueCap = 1000;
  static constexpr Vessa::TimeSpan CardDeckSendTime = Vessa::TimeSpan::FromSeconds(1);
  static constexpr std::int32_t QuestChannel = 5;
  static constexpr std::int32_t StatChannel = 7;
  static constexpr std::int32_t CardDeckChannel = 4;

  // ---- quest progress ----
  // A present item is appended and the check runs at once; none is ignored.
  void AddQuestItem(const QuestItemPtr& item);
  // Sends every pending item as one batch when the game connection is up
  // and its quest channel idle; otherwise keeps them.
  void CheckQuestProgress();
  const std::deque<QuestItemPtr>& PendingQuestItems() const { return questItems_; }

  // ---- statistics ----
  void AddStat(const Vessa::NullableString& code, const PropertyMap& properties);
  void AddCustomStat(const Vessa::NullableString& channel, const Vessa::NullableString& code,
                     const PropertyMap& properties);
  void AddTutorialStat(const Vessa::NullableString& channel, std::int32_t number, const Vessa::NullableString& code,
                       const PropertyMap& properties);
  // Sends the queue's head unless one is already in flight.
  void ProcessStats();
  const std::deque<StatEventPtr>& StatQueue() const { return statQueue_; }

  // ---- card decks ----
  // The cache's selection; A without player data.
  Model::CardDeckTypes AttackCardDeck() const;
  Model::CardDeckTypes DefendCardDeck() const;
  // False for the deck already chosen and without player data.
  bool RequestChangeAttackCardDeck(Model::CardDeckTypes deck);
  bool RequestChangeDefendCardDeck(Model::CardDeckTypes deck);
  // The fixed step: sends the rested choice while connected.
  void UpdateCardDeckChanges();
  bool HasPendingCardDeck() const { return targetAttack_.has_value() || targetDefend_.has_value(); }

  // When each sender may try again (tests look at the failures and the due
  // time).
  const RetryBackoff& QuestRetry() const { return questRetry_; }
  const RetryBackoff& StatRetry() const { return statRetry_; }
  const RetryBackoff& CardDeckRetry() const { return deckRetry_; }

  // ---- the player ----
  // Called at every game login with the logged-in player's id.
  void OnGameLoggedIn(std::int64_t playerId);

private:
  void AppendQuestItem(const QuestItemPtr& item);
  void OnQuestAnswered(std::uint64_t generation, bool ok);
  void EnqueueStat(const StatEventPtr& event, const PropertyMap& properties);
  void OnStatAnswered(std::uint64_t generation, const StatEventPtr& event, bool ok);
  void OnCardDeckAnswered(std::uint64_t generation, std::uint64_t choice, Model::CardDeckTypes attack,
                          Model::CardDeckTypes defend, bool ok);

  std::deque<QuestItemPtr> questItems_;
  std::size_t questDropped_ = 0;

  std::deque<StatEventPtr> statQueue_;
  StatEventPtr statInFlight_;
  std::size_t statDropped_ = 0;

  Vessa::DateTime lastRequestTime_;
  std::optional<Model::CardDeckTypes> targetAttack_;
  std::optional<Model::CardDeckTypes> targetDefend_;
  bool deckInFlight_ = false;
  // Bumped by every choice, so an answer can tell whether a newer one came.
  std::uint64_t deckChoice_ = 0;

  RetryBackoff questRetry_;
  RetryBackoff statRetry_;
  RetryBackoff deckRetry_;

  std::int64_t playerId_ = 0;
  // Bumped at a player change: answers of the former player change nothing.
  std::uint64_t generation_ = 0;
};

// The text a statistics value is sent as; none for a null value.
Vessa::NullableString StatValueText(const Vessa::Boxed& value);

}  // namespace Vavovi
