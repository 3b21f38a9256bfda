#pragma once
// The player's open quests wired to the client's events: one listener per
// client condition of each condition item of each quest, filed under every
// event key of its condition. An event runs the listeners of its key; each
// one whose quest can still advance asks its condition for an increment and
// hands it to the global mapper as a ModifyQuestProgressItem. Listeners
// never change a quest: the counts come back in the server's progress
// pushes, written into the very PlayerQuest objects the listeners hold.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/type.h"
#include "framework/foundation/unique_multi_dictionary.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_enums.h"
#include "model/quests/quest_records.h"

namespace Vavovi::Storage {

// What a listener reads of the client around it, which this library may not
// name: the server clock (VavoviClientGlobal's data cache) and the current
// game setup (GamePlays). The support module fills both. An empty ServerNow
// or SupportGameMode stands for "no clock" or "no game started yet": then no
// event advances any quest.
struct ClientQuestEnvironment {
  std::function<Vessa::DateTime()> ServerNow;
  // The current setup's answer for the mode; false when there is no setup.
  std::function<bool(QuestModel::GameModeConditions)> SupportGameMode;
};

// One registration: a quest, one of its condition items and one client
// condition of that item. Its state is fixed by the constructor.
class ClientQuestListener : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()

  // A null quest or condition is an argument-null error naming it; a quest
  // whose QuestInfo is missing, or whose item at progressIndex is absent, a
  // null-reference error; an index outside the items an out-of-range error.
  // The condition is not checked to belong to the item.
  ClientQuestListener(std::shared_ptr<QuestModel::PlayerQuest> quest, std::int32_t progressIndex,
                      std::shared_ptr<QuestModel::ClientQuestCondition> condition);

  const std::shared_ptr<QuestModel::PlayerQuest>& Quest() const { return _quest; }
  const std::shared_ptr<QuestModel::QuestInfo>& Info() const { return _info; }
  const std::shared_ptr<QuestModel::QuestConditionItem>& ConditionItem() const { return _conditionItem; }
  std::int32_t ProgressIndex() const { return _progressIndex; }
  const std::shared_ptr<QuestModel::ClientQuestCondition>& Condition() const { return _condition; }

  // Hands the condition's non-zero increment to RezMapper::Global() unless
  // the quest is completed or out of time on the server clock, or the
  // current game setup does not support the item's game mode.
  void DoAction(const Vessa::FunctionContext& context, const ClientQuestEnvironment& environment) const;

private:
  std::shared_ptr<QuestModel::PlayerQuest> _quest;
  std::shared_ptr<QuestModel::QuestInfo> _info;
  std::shared_ptr<QuestModel::QuestConditionItem> _conditionItem;
  std::int32_t _progressIndex;
  std::shared_ptr<QuestModel::ClientQuestCondition> _condition;
};

// The registry of all listeners by event key (exact, case-sensitive keys;
// listeners by identity). The listeners of one key run in the order they
// were added.
class ClientQuestListenerCollection : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  using ListenerPtr = std::shared_ptr<ClientQuestListener>;

  ClientQuestListenerCollection() = default;
  explicit ClientQuestListenerCollection(ClientQuestEnvironment environment)
      : _environment(std::move(environment)) {}

  // Files one listener per client condition of each item, under every key of
  // its condition. A quest whose QuestInfo is missing files nothing. Adding
  // the same quest twice files a second set of listeners. A null quest is an
  // argument-null error; an absent item or condition a null-reference error,
  // after which the listeners filed before it stay.
  void AddQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest);
  // Takes out every listener of this very quest object (not of another
  // object with the same key). Nothing for a null or unknown quest.
  void RemoveQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest);
  // Runs the listeners filed under the context's event key; a context
  // without a key is an argument-null error naming "key". A listener's error
  // ends the dispatch and reaches the caller.
  void DoAction(const Vessa::FunctionContext& context);

  // The listeners filed under the key, in dispatch order.
  std::vector<ListenerPtr> GetListeners(const std::string& eventKey) const;
  int KeyCount() const { return _questListeners.KeyCount(); }

private:
  ClientQuestEnvironment _environment;
  Vessa::Collections::UniqueMultiDictionary<std::string, ListenerPtr> _questListeners;
};

}  // namespace Vavovi::Storage
