/*
 * Plays the effects of a claimed quest. RunCompletions hands each entry its list position, and an
 * entry turns that into calls on the one effects object installed through Set. Set has to come
 * first: with nothing installed, the completions return without doing anything and the effects are
 * not made up for later.
 */
#include "model/quests/quest_completions.h"

#include "model/quests/quest_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(QuestCompletion_CharacterAbility, "Vavovi.Model.QuestCompletion_CharacterAbility",
                  &QuestModel::QuestCompletion::StaticType())
VESSA_DEFINE_TYPE(QuestCompletion_UnlockProfession, "Vavovi.Model.QuestCompletion_UnlockProfession",
                  &QuestModel::QuestCompletion::StaticType())
VESSA_DEFINE_TYPE(QuestCompletion_UnlockQuestByTypes, "Vavovi.Model.QuestCompletion_UnlockQuestByTypes",
                  &QuestModel::QuestCompletion::StaticType())
VESSA_DEFINE_TYPE(QuestCompletion_InitMistBusinessman, "Vavovi.Model.QuestCompletion_InitMistBusinessman",
                  &QuestModel::QuestCompletion::StaticType())

namespace {
// Shared by all completions. Passing null to Set uninstalls the effects, which the owner has to do
// before destroying the object.
IQuestCompletionEffects* installed = nullptr;
}  // namespace

IQuestCompletionEffects* QuestCompletionEffects::Get() { return installed; }
void QuestCompletionEffects::Set(IQuestCompletionEffects* effects) { installed = effects; }

float QuestCompletionEffects::UnlockEffectDelay(std::int32_t index) {
  // Position 0 gives 0.5 seconds, 1 gives 1.0 and 3 gives 2.0, so even the first effect waits.
  return static_cast<float>(index) * 0.5f + 0.5f;
}

void QuestCompletionEffects::RunCompletions(const QuestModel::QuestInfo& quest, GameDataCache* dataCache) {
  // A completion may not change the list it is walked from; walk a copy.
  const auto completions = quest.Completions;
  // The index counts null entries too: with a null at position 1, the entry at 2 still waits 1.5
  // seconds.
  for (std::size_t i = 0; i < completions.size(); ++i)
    if (completions[i]) completions[i]->DoCompletion(dataCache, static_cast<std::int32_t>(i));
}

// The window is shown first, so that the effect finds it.
void QuestCompletion_CharacterAbility::DoCompletion(GameDataCache*, std::int32_t index) const {
  IQuestCompletionEffects* effects = QuestCompletionEffects::Get();
  if (effects == nullptr) return;
  effects->ShowCharacterAbilityWindow();
  effects->PlayCharacterAbilityUnlock(Ability, QuestCompletionEffects::UnlockEffectDelay(index));
}

void QuestCompletion_UnlockProfession::DoCompletion(GameDataCache*, std::int32_t index) const {
  IQuestCompletionEffects* effects = QuestCompletionEffects::Get();
  if (effects == nullptr) return;
  // A quest with several such completions asks for the window once per completion, each time
  // before its own effect.
  effects->ShowCharacterAbilityWindow();
  effects->PlayProfessionUnlock(Profession, QuestCompletionEffects::UnlockEffectDelay(index));
}

void QuestCompletion_UnlockQuestByTypes::DoCompletion(GameDataCache*, std::int32_t) const {
  // No delay is passed, so the position in the list has no influence here; nullopt stands for no
  // particular site.
  if (IQuestCompletionEffects* effects = QuestCompletionEffects::Get())
    effects->AnimateUnlockedQuests(QuestType, std::nullopt);
}

}  // namespace Vavovi::Model
