#pragma once
// Quest completions: the effects a quest's claim plays once the game server
// has answered it, run in list order. They change no data: they reach the
// client's windows and effects through QuestCompletionEffects, which the
// client installs. Their full type names
// ("Vavovi.Model.QuestCompletion_UnlockProfession") are data keys.
#include <cstdint>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/pets/record_enums.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Model {

// What the completions ask of the client. The client's implementation hands
// the character ability window its view object and fires the effect
// actions of the global tree.
class IQuestCompletionEffects {
public:
  virtual ~IQuestCompletionEffects() = default;
  virtual void ShowCharacterAbilityWindow() = 0;
  virtual void PlayCharacterAbilityUnlock(CharacterAbilities ability, float delaySeconds) = 0;
  virtual void PlayProfessionUnlock(CardProfession profession, float delaySeconds) = 0;
  virtual void AnimateUnlockedQuests(QuestModel::QuestTypes type, const Vessa::NullableString& site) = 0;
};

struct QuestCompletionEffects {
  // The installed effects (not owned; they must outlive their use), null
  // while none is: the completions then play nothing. Main thread only.
  static IQuestCompletionEffects* Get();
  static void Set(IQuestCompletionEffects* effects);

  // The delay of the unlock effect of the completion at `index`: index x 0.5
  // + 0.5 seconds in float, so one quest's effects start half a second
  // apart.
  static float UnlockEffectDelay(std::int32_t index);

  // Runs every completion of the quest in list order, each with its
  // position; a null entry is skipped but keeps its position.
  static void RunCompletions(const QuestModel::QuestInfo& quest, GameDataCache* dataCache);
};

// Opens the character ability window, then plays the ability's unlock
// effect after the delay of its position.
struct QuestCompletion_CharacterAbility final : QuestModel::QuestCompletion {
  VESSA_DECLARE_TYPE()
  CharacterAbilities Ability{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Ability", &QuestCompletion_CharacterAbility::Ability)};
  }
  void DoCompletion(GameDataCache* dataCache, std::int32_t index) const override;
};

// The same for a card profession.
struct QuestCompletion_UnlockProfession final : QuestModel::QuestCompletion {
  VESSA_DECLARE_TYPE()
  CardProfession Profession{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Profession", &QuestCompletion_UnlockProfession::Profession)};
  }
  void DoCompletion(GameDataCache* dataCache, std::int32_t index) const override;
};

// Animates the newly unlocked quests of a type, for no particular site.
struct QuestCompletion_UnlockQuestByTypes final : QuestModel::QuestCompletion {
  VESSA_DECLARE_TYPE()
  QuestModel::QuestTypes QuestType{};

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("QuestType", &QuestCompletion_UnlockQuestByTypes::QuestType)};
  }
  void DoCompletion(GameDataCache* dataCache, std::int32_t index) const override;
};

// Nothing on the device.
struct QuestCompletion_InitMistBusinessman final : QuestModel::QuestCompletion {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
  void DoCompletion(GameDataCache*, std::int32_t) const override {}
};

}  // namespace Vavovi::Model
