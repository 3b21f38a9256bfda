/*
 * Turns client events into progress messages for the quests that are registered here. Adding a
 * quest builds its listeners and files them by event key; dispatching an event takes a copy of
 * that key's list and lets each listener decide for itself whether to send a message. The registry
 * is what changes over time, while a listener only reads the quest and configuration it shares. A
 * quest has to be added before its events count, and removed through the same object.
 */
#include "model/cache/client_quest_listeners.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "protocol/messages/site_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::Storage::ClientQuestListener, "Vavovi.Storage.ClientQuestListener", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Storage::ClientQuestListenerCollection, "Vavovi.Storage.ClientQuestListenerCollection",
                  nullptr)

namespace Vavovi::Storage {

ClientQuestListener::ClientQuestListener(std::shared_ptr<QuestModel::PlayerQuest> quest, std::int32_t progressIndex,
                                         std::shared_ptr<QuestModel::ClientQuestCondition> condition)
    : _progressIndex(progressIndex) {
  // Both checks have to come before the moves below, which leave the parameters empty.
  Vessa::ThrowIfNull(quest, "quest");
  Vessa::ThrowIfNull(condition, "condition");
  _quest = std::move(quest);
  _condition = std::move(condition);
  // Looked up once and kept, so DoAction reads the item without another lookup.
  _info = _quest->GetQuestObject();
  if (!_info) throw Vessa::NullReferenceException("QuestInfo not found : " + _quest->Quest.value_or(""));
  // The sign is tested before the cast, since a negative index has no meaning as an unsigned one.
  // With one item, 0 passes while -1 and 1 throw.
  if (progressIndex < 0 || static_cast<std::size_t>(progressIndex) >= _info->Items.size())
    throw Vessa::ArgumentOutOfRangeException("index");
  _conditionItem = _info->Items[static_cast<std::size_t>(progressIndex)];
  if (!_conditionItem)
    throw Vessa::NullReferenceException("QuestConditionItem is null : " + std::to_string(progressIndex));
}

void ClientQuestListener::DoAction(const Vessa::FunctionContext& context,
                                   const ClientQuestEnvironment& environment) const {
  // The tests that need no condition come first, so a condition is not asked at all about a quest
  // that cannot advance.
  if (_quest->GetIsCompleted()) return;
  // Calling an empty std::function would throw std::bad_function_call, so each one is tested
  // before its call.
  if (!environment.ServerNow || _quest->GetIsOutOfTime(environment.ServerNow())) return;
  if (!environment.SupportGameMode || !environment.SupportGameMode(_conditionItem->GameMode)) return;
  const std::int32_t increment = _condition->CheckCondition(context);
  // Only zero stops here; a negative increment is sent on as it is.
  if (increment == 0) return;
  auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
  item->Quest = _quest->Quest;
  item->ItemIndex = _progressIndex;
  item->ValueIncrement = increment;
  // A handler may run inside this call and change the registry, so nothing is read after it.
  Vessa::Rez::RezMapper::Global()->Handle(item);
}

void ClientQuestListenerCollection::AddQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest) {
  Vessa::ThrowIfNull(quest, "quest");
  const auto info = quest->GetQuestObject();
  if (!info) return;
  // The count is read anew for each item, as the item list may be the
  // configuration's live list.
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    // The copied pointer keeps the item alive while its conditions are walked.
    const auto item = info->Items[i];
    if (!item) throw Vessa::NullReferenceException();
    for (const auto& condition : item->ClientConditions) {
      auto listener = std::make_shared<ClientQuestListener>(quest, static_cast<std::int32_t>(i), condition);
      // Every key gets the same listener object. A condition that names "C" twice still has one
      // entry there, because a key holds a value once.
      for (const auto& key : condition->EventKeys()) _questListeners.Add(key, listener);
    }
  }
}

void ClientQuestListenerCollection::RemoveQuest(const std::shared_ptr<QuestModel::PlayerQuest>& quest) {
  if (!quest) return;
  // Collected first: removing while walking would fail the walk.
  std::vector<ListenerPtr> found;
  for (const auto& listener : _questListeners.Values().ToList()) {
    if (listener->Quest() != quest) continue;
    // A listener filed under keys A and B turns up twice among the values, but is wanted once.
    if (std::find(found.begin(), found.end(), listener) == found.end()) found.push_back(listener);
  }
  for (const auto& listener : found) _questListeners.RemoveAllValues(listener);
}

void ClientQuestListenerCollection::DoAction(const Vessa::FunctionContext& context) {
  const auto& key = context.EventKey();
  if (!key) throw Vessa::ArgumentNullException("key");
  // A snapshot, so that a handler of the progress item may add or remove
  // quests; a listener removed meanwhile is skipped, never run late. The
  // snapshot's references keep each listener alive until it has returned.
  for (const auto& listener : GetListeners(*key)) {
    if (!_questListeners.Contains(*key, listener)) continue;
    listener->DoAction(context, _environment);
  }
}

std::vector<ClientQuestListenerCollection::ListenerPtr> ClientQuestListenerCollection::GetListeners(
    const std::string& eventKey) const {
  // An unknown key gives an empty vector. The result is a copy, so later changes to the registry
  // do not alter it.
  return _questListeners[eventKey].ToList();
}

}  // namespace Vavovi::Storage
