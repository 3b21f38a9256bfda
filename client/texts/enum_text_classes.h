#pragma once
// The value-text classes of the model and quest-model enumerations, named
// after their enumeration with the suffix Text, in its namespace. The rule
// tables' own ChestTypes and MagicItemTypes (Vavovi.Infos) have none.
#include "client/texts/enum_text.h"
#include "model/battle/battle_enums.h"
#include "model/config/ads_config.h"
#include "model/config/client_text_info.h"
#include "model/config/resource_island.h"
#include "model/config/shop_config.h"
#include "model/core/card_records.h"
#include "model/core/chest_quality.h"
#include "model/core/currency_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/model_status_codes.h"
#include "model/core/rare_value.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "model/core/watch_ad_intent.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "model/player/player_enums.h"
#include "model/quests/quest_enums.h"
#include "protocol/messages/protocol_model_enums.h"

// X(namespace, enumeration) for every enumeration with value texts.
// clang-format off
#define DUDOD_ENUM_TEXT_CLASSES(X) \
  X(Model, ABFactionSide) \
  X(Model, AccountStatusCode) \
  X(Model, AdsPlatforms) \
  X(Model, AreaModes) \
  X(Model, AttackAbilities) \
  X(Model, AttackSkillTypes) \
  X(Model, BattleNotifyTypes) \
  X(Model, BattlePhase) \
  X(Model, BattleSides) \
  X(Model, BattleTypes) \
  X(Model, CardDeckTypes) \
  X(Model, CardProfession) \
  X(Model, CardSeries) \
  X(Model, CardUnlockMode) \
  X(Model, CharacterAbilities) \
  X(Model, ChestQuality) \
  X(Model, ChestTypes) \
  X(Model, CookingSlotStates) \
  X(Model, CurrencyTypes) \
  X(Model, CurrencyUpdateIntents) \
  X(Model, DailyTaskTextType) \
  X(Model, DamageModes) \
  X(Model, DefendAbilities) \
  X(Model, DefendSkillTypes) \
  X(Model, DevAuthority) \
  X(QuestModel, GameModeConditions) \
  X(Model, GameModeEnum) \
  X(Model, GamePlayResult) \
  X(Model, GameSystemEnum) \
  X(Model, HotpotSlotStates) \
  X(Model, HotpotTypes) \
  X(Model, VavoviStatusCode) \
  X(Model, KickedReasons) \
  X(Model, LanguageCodes) \
  X(Model, LevelDifficulty) \
  X(Model, LevelHeroMode) \
  X(Model, LevelPlayState) \
  X(Model, LevelTypes) \
  X(Model, MagicItemTypes) \
  X(Model, MailTypes) \
  X(Model, MakeIntent) \
  X(Model, PetFeatures) \
  X(Model, PetFoodType) \
  X(Model, PieceFindOptions) \
  X(Model, PlayerSides) \
  X(Model, PopIntent) \
  X(Model, ProfessionSlots) \
  X(QuestModel, QuestTypes) \
  X(Model, RareValue) \
  X(Model, ReplayActionType) \
  X(Model, RewardClaimState) \
  X(Model, RewardTypes) \
  X(Model, SegmentalBasis) \
  X(QuestModel, ShipPositionTypes) \
  X(Model, SkillIcons) \
  X(Model, SkillOpenAreaMode) \
  X(Model, SkillStatusCode) \
  X(Model, SkillUpgradeTypes) \
  X(Model, StickMatchPopMode) \
  X(Model, TextBindTarget) \
  X(Model, ValueLevelQuality) \
  X(Model, WatchAdIntent)
// clang-format on

namespace Vavovi::Model {
using ABFactionSideText = Client::EnumText<ABFactionSide>;
using AccountStatusCodeText = Client::EnumText<AccountStatusCode>;
using AdsPlatformsText = Client::EnumText<AdsPlatforms>;
using AreaModesText = Client::EnumText<AreaModes>;
using AttackAbilitiesText = Client::EnumText<AttackAbilities>;
using AttackSkillTypesText = Client::EnumText<AttackSkillTypes>;
using BattleNotifyTypesText = Client::EnumText<BattleNotifyTypes>;
using BattlePhaseText = Client::EnumText<BattlePhase>;
using BattleSidesText = Client::EnumText<BattleSides>;
using BattleTypesText = Client::EnumText<BattleTypes>;
using CardDeckTypesText = Client::EnumText<CardDeckTypes>;
using CardProfessionText = Client::EnumText<CardProfession>;
using CardSeriesText = Client::EnumText<CardSeries>;
using CardUnlockModeText = Client::EnumText<CardUnlockMode>;
using CharacterAbilitiesText = Client::EnumText<CharacterAbilities>;
using ChestQualityText = Client::EnumText<ChestQuality>;
using ChestTypesText = Client::EnumText<ChestTypes>;
using CookingSlotStatesText = Client::EnumText<CookingSlotStates>;
using CurrencyTypesText = Client::EnumText<CurrencyTypes>;
using CurrencyUpdateIntentsText = Client::EnumText<CurrencyUpdateIntents>;
using DailyTaskTextTypeText = Client::EnumText<DailyTaskTextType>;
using DamageModesText = Client::EnumText<DamageModes>;
using DefendAbilitiesText = Client::EnumText<DefendAbilities>;
using DefendSkillTypesText = Client::EnumText<DefendSkillTypes>;
using DevAuthorityText = Client::EnumText<DevAuthority>;
using GameModeEnumText = Client::EnumText<GameModeEnum>;
using GamePlayResultText = Client::EnumText<GamePlayResult>;
using GameSystemEnumText = Client::EnumText<GameSystemEnum>;
using HotpotSlotStatesText = Client::EnumText<HotpotSlotStates>;
using HotpotTypesText = Client::EnumText<HotpotTypes>;
using VavoviStatusCodeText = Client::EnumText<VavoviStatusCode>;
using KickedReasonsText = Client::EnumText<KickedReasons>;
using LanguageCodesText = Client::EnumText<LanguageCodes>;
using LevelDifficultyText = Client::EnumText<LevelDifficulty>;
using LevelHeroModeText = Client::EnumText<LevelHeroMode>;
using LevelPlayStateText = Client::EnumText<LevelPlayState>;
using LevelTypesText = Client::EnumText<LevelTypes>;
using MagicItemTypesText = Client::EnumText<MagicItemTypes>;
using MailTypesText = Client::EnumText<MailTypes>;
using MakeIntentText = Client::EnumText<MakeIntent>;
using PetFeaturesText = Client::EnumText<PetFeatures>;
using PetFoodTypeText = Client::EnumText<PetFoodType>;
using PieceFindOptionsText = Client::EnumText<PieceFindOptions>;
using PlayerSidesText = Client::EnumText<PlayerSides>;
using PopIntentText = Client::EnumText<PopIntent>;
using ProfessionSlotsText = Client::EnumText<ProfessionSlots>;
using RareValueText = Client::EnumText<RareValue>;
using ReplayActionTypeText = Client::EnumText<ReplayActionType>;
using RewardClaimStateText = Client::EnumText<RewardClaimState>;
using RewardTypesText = Client::EnumText<RewardTypes>;
using SegmentalBasisText = Client::EnumText<SegmentalBasis>;
using SkillIconsText = Client::EnumText<SkillIcons>;
using SkillOpenAreaModeText = Client::EnumText<SkillOpenAreaMode>;
using SkillStatusCodeText = Client::EnumText<SkillStatusCode>;
using SkillUpgradeTypesText = Client::EnumText<SkillUpgradeTypes>;
using StickMatchPopModeText = Client::EnumText<StickMatchPopMode>;
using TextBindTargetText = Client::EnumText<TextBindTarget>;
using ValueLevelQualityText = Client::EnumText<ValueLevelQuality>;
using WatchAdIntentText = Client::EnumText<WatchAdIntent>;
}  // namespace Vavovi::Model

namespace Vavovi::QuestModel {
using GameModeConditionsText = Client::EnumText<GameModeConditions>;
using QuestTypesText = Client::EnumText<QuestTypes>;
using ShipPositionTypesText = Client::EnumText<ShipPositionTypes>;
}  // namespace Vavovi::QuestModel
