#pragma once
// Forward declarations of the records of model/pets, and of the records of
// other folders that they link to by key. A link getter's target defaults
// to the declared type and is instantiated where the caller includes the
// target's own header.
#include "model/core/linked_records.h"

namespace Vavovi::Model {

struct PlayerPetItem;
struct ValueLevelUpInfo;
struct ValueRangeInfo;
struct SkillUpgradeInfo;
struct AttackAbilityInfo;
struct DefendAbilityInfo;
struct PlayerStickItem;
struct PetFeatureItem;
struct PlayerCardDeck;
struct ProfessionInfo;
struct ProfessionAbilityInfo;
struct CookingSlotItem;
struct GameSystemConfig;
struct LevelChallengeInfo;
struct LevelPetSetupInfo;
struct MainLevelInfo;
struct SideLevelInfo;
struct LevelSeries;
struct ChallengeChapterInfo;
struct LevelStats;
struct PlayerLevelItem;
struct PlayerStoryRewardItem;
struct EditablePieceInfo;
struct EditablePieceLevelUpInfo;
struct EditablePieceItem;
struct EditableMapInfo;
struct LevelCondition;
struct LevelConditionInfo;

// Records of model/core and model/config.
struct RewardPool;
struct RewardPoolEx;
struct HotpotSlotItem;
struct EffectActorInfo;
struct MonsterConfigInfo;

}  // namespace Vavovi::Model
