// Positions 0 to 134 of the protocol family checked by the family harness
// (protocol_conformance_test.h) against testdata/player_types.txt and
// testdata/player_fields.txt. A message added to an area is covered by
// listing it here, naming its area in the types file and adding its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/task_messages.h"
#include "protocol/messages/protocol_conformance_test.h"

namespace Vavovi::Protocol {
namespace {

using PlayerMessages =
    std::tuple<DebugLogin, GameLogin, ReLogin, HeartBeat, HeartBeatResult, SetPlayerName, SetPlayerNameResult,
               KickedNotify, PlayerNameUpdateNotify, ServerTimeUpdateNotify, GameHeadlineMessageNotify,
               PlayerBriefUpdateNotify, ServerHeadUpMessageNotify, MailStateNotify, StartLevel, StartLevelResult,
               FinishLevel, FinishLevelResult, AdsClaimExLevelReward, AdsClaimExLevelRewardResult,
               ClaimStoryReward, ClaimStoryRewardResult, LevelAddNotify, LevelStateNotify, LevelPlayingStateNotify,
               StoryRewardUpdateNotify, StartBlackIronActivity, StartBlackIronActivityResult,
               FinishBlackIronActivity, FinishBlackIronActivityResult, OpenChest, OpenChestResult,
               ChestStateNotify, OpenSiteChest, OpenSiteChestResult, GetReplay, GetReplayResult, PetLevelUp,
               PetLevelUpResult, PetStrengthen, PetStrengthenResult, StickItemNotify, PetItemNotify,
               CharacterAbilityNotify, OpenPetSlot, EquipPetAt, ChangeProfession, UpdatePetIsNew,
               PetClearStrengthenCD, ChangeCardDeck, PetEquipNotify, ProfessionUnlockNotify, ProfessionNotify,
               CardDeckNotify, EquipPetOpenSlotNotify, UseMagicItem, UseMagicItemResult, MagicItemStateNotify,
               VitalityRecover, VitalityRecoverResult, GoldCatReceive, GoldCatReceiveResult, RingCatReceive,
               RingCatReceiveResult, OpenGameSystem, CurrencyUpdateNotify, DiamondActionNotify,
               InventoryUpdateNotify, GoldCatStateNotify, RingCatStateNotify, ProtectionCatStateNotify,
               CharacterLevelUpNotify, CharacterRankUpNotify, OpenGameSystemNotify, DefenseUpdateNotify,
               AverageDefendTowerCountNotify, StartCooking, StartCookingResult, ProtectCookingSlot,
               ProtectCookingSlotResult, GetCookingReward, GetCookingRewardResult, ClearLostHotpot,
               ClearLostHotpotResult, OpenHotpotSlot, OpenCookingSlot, HotpotSlotStateNotify,
               CookingSlotStateNotify, ClaimDailyTaskReward, ClaimDailyTaskRewardResult, DailyTaskNotify,
               DailyTaskClearNotify, RefreshAchievement, RefreshAchievementResult, ReadMail, ReadMailResult,
               ClaimMailReward, ClaimMailRewardResult, ShopBuyCard, ShopBuyCardResult, ShopBuyStrengthen,
               ShopBuyStrengthenResult, ShopClearStrengthenCD, ShopClearStrengthenCDResult, ShopOpenChest,
               ShopOpenChestResult, ShopCardItemNotify, ShopCardStrengthNotify, ShopChestNotify,
               PurchaseInAppProduct, PurchaseInAppProductResult, RestoreInAppProduct, RestoreInAppProductResult,
               PromotionNotify, ClaimDailyAdsReward, ClaimDailyAdsRewardResult, ClaimDailySignReward,
               ClaimDailySignRewardResult, DailyResetTime, DailyResetTimeResult, SetCustomData,
               SetCustomDataResult, SetClientGlobalTrigger, SetClientGlobalTriggerResult, GetTVReplays,
               GetTVReplaysResult, GetNewTVReplays, GetNewTVReplaysResult, GetPlayerPublicInfo,
               GetPlayerPublicInfoByPubId, CustomDataNotify, ClientGlobalTriggerNotify>;

const std::set<std::string> kPlayerAreas = {"login", "level", "chest", "pet", "item", "cooking",
                                             "task", "shop", "purchase", "daily", "player"};

class PlayerMessagesFamily : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

PROTOCOL_CONFORMANCE_TESTS(PlayerMessagesFamily, kPlayerAreas, PlayerMessages,
                           std::string(PROTOCOL_MESSAGES_TESTDATA) + "/player_fields.txt")

}  // namespace
}  // namespace Vavovi::Protocol
