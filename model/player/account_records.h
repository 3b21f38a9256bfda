/*
 * Holds one account's login data, match history, quests, statistics and tutorial progress, and
 * declares the rules that work on part of it. The rules touch four fields: the NPC reward count is
 * compared, the NPC tower count is raised, and the two tutorial indexes select an entry and move
 * forward. The other fields are plain data here. Fields() pairs each data member with its name in
 * declaration order, so a new member needs an entry there too.
 */
#pragma once
// The game server's own record of an account. The client carries the type
// (every encoding can name it) but no message holds one.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/statistics_records.h"
#include "model/pets/level_progress.h"
#include "model/player/statistics_records.h"
#include "model/quests/quest_records.h"

namespace Vavovi::Model {
// Forward declarations are enough because the header names these two only in a shared_ptr return
// type and a pointer parameter. Code that reads their members has to include the full definitions,
// as the source file does.
struct HotpotSlotItem;
struct RankConfig;
}  // namespace Vavovi::Model

namespace Vavovi::Model {

struct PlayerInternalData final : Vessa::RootObject {
  // Needs its partner VESSA_DEFINE_TYPE in the source file, which supplies the type's name.
  VESSA_DECLARE_TYPE()
  std::int64_t Id = 0;
  Vessa::NullableString PlayerName;
  Vessa::NullableString Operator;
  Vessa::NullableString AppVersion;
  std::int32_t DataVersion = 0;
  Vessa::DateTime CreateTime;
  Vessa::DateTime LastLoginTime;
  Vessa::NullableString LastLoginIP;
  Vessa::DateTime LastLogoutTime;
  float Latency = 0;
  std::int32_t NewCardDaily = 0;
  std::vector<std::shared_ptr<HighScoreBriefItem>> HighScores;
  std::vector<std::int64_t> CandidatePlayerIds;
  std::vector<std::int64_t> ChallengedPlayerIds;
  std::vector<std::shared_ptr<BattleMatchChallengeInfo>> MatchChallengedPlayerIds;
  std::vector<std::shared_ptr<DiamondStatItem>> DiamondStats;
  std::vector<std::shared_ptr<BattleNotifyItem>> RecentChallengeRecord;
  std::vector<std::shared_ptr<BattleNotifyItem>> RecentDefenseRecord;
  // The elements are nullable themselves, so a reader has to allow for an entry without a value.
  std::vector<Vessa::NullableString> CompletedQuests;
  std::vector<std::shared_ptr<::Vavovi::QuestModel::PlayerClaimedQuest>> ClaimedQuests;
  std::int32_t NpcDifficulty = 0;
  // Moved only upwards by VerifyNpcTowerCountByRankConfig: with a minimum of 5, a count of 2
  // becomes 5 and 9 stays 9.
  std::int32_t NpcTowerCount = 0;
  // Null in a new record, as is Stats; nothing in this type creates either, so check before
  // reading through them.
  std::shared_ptr<PlayerPeriodicInfo> Periodics;
  std::vector<std::shared_ptr<BattleNotifyItem>> BattleNotifyItems;
  std::vector<std::shared_ptr<BattleNotifyItem>> TVReplays;
  Vessa::DateTime NextTVReplayRefreshTime;
  std::shared_ptr<PlayerStatsInfo> Stats;
  std::vector<std::shared_ptr<PlayerLevelItem>> MainLevel;
  // HasNpcReward reads this count but does not raise it. Code that grants a reward has to do so,
  // or the cap is never reached.
  std::int32_t ChallengNpcRewardTimes = 0;
  // Independent of the two queue indexes: the queue methods neither read nor set it.
  bool FinishTutorial = false;
  bool OfferQuestInitFlag = false;
  // Position of the next level to hand out, counted from 0. With two levels configured it ends at
  // 2. The finished state is not stored but worked out against the current list, so a longer list
  // in the configuration opens the queue again at this position.
  std::int32_t TutorialChallangeLevelIndex = 0;
  // Counts entries passed, not hotpots received: after reading over one Empty entry it is 1
  // although nothing was handed out.
  std::int32_t TutorialHotpotIndex = 0;
  float NpcScoreRateInternal = 0;
  bool BeginnerGiftClaimed = false;

  // The server's rules on the record. Each reads the configuration singleton
  // it needs; without it there is no NPC reward and no tutorial left.
  bool HasNpcReward() const;
  // Raises NpcTowerCount to the band's NpcTowerMin; a null band changes
  // nothing.
  void VerifyNpcTowerCountByRankConfig(const RankConfig* rankConfig);
  // The tutorial hotpot at TutorialHotpotIndex as a copy, or null past the
  // list's end or for an Empty entry; Read also advances the index while it
  // is inside the list (over an Empty entry too).
  std::shared_ptr<HotpotSlotItem> PeekTutorialHotpot() const;
  // Uses up an entry on each call inside the list, so call it once per handout and use the peek
  // for display or checks.
  std::shared_ptr<HotpotSlotItem> ReadTutorialHotpot();
  // The same over the tutorial challenge levels' keys.
  Vessa::NullableString PeekTutorialChallengeLevel() const;
  Vessa::NullableString ReadTutorialChallengeLevel();
  // Also true for a negative index, so a true result does not prove that the levels were played.
  bool IsTutorialChallengeLevelFinished() const;

  // The quoted names are separate from the member identifiers: renaming a member in code leaves
  // its wire name alone, while editing the quoted text changes it.
  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerInternalData;
    return Vessa::FieldList{Field("Id", &T::Id),
                            Field("PlayerName", &T::PlayerName),
                            Field("Operator", &T::Operator),
                            Field("AppVersion", &T::AppVersion),
                            Field("DataVersion", &T::DataVersion),
                            Field("CreateTime", &T::CreateTime),
                            Field("LastLoginTime", &T::LastLoginTime),
                            Field("LastLoginIP", &T::LastLoginIP),
                            Field("LastLogoutTime", &T::LastLogoutTime),
                            Field("Latency", &T::Latency),
                            Field("NewCardDaily", &T::NewCardDaily),
                            Field("HighScores", &T::HighScores),
                            Field("CandidatePlayerIds", &T::CandidatePlayerIds),
                            Field("ChallengedPlayerIds", &T::ChallengedPlayerIds),
                            Field("MatchChallengedPlayerIds", &T::MatchChallengedPlayerIds),
                            Field("DiamondStats", &T::DiamondStats),
                            Field("RecentChallengeRecord", &T::RecentChallengeRecord),
                            Field("RecentDefenseRecord", &T::RecentDefenseRecord),
                            Field("CompletedQuests", &T::CompletedQuests),
                            Field("ClaimedQuests", &T::ClaimedQuests),
                            Field("NpcDifficulty", &T::NpcDifficulty),
                            Field("NpcTowerCount", &T::NpcTowerCount),
                            Field("Periodics", &T::Periodics),
                            Field("BattleNotifyItems", &T::BattleNotifyItems),
                            Field("TVReplays", &T::TVReplays),
                            Field("NextTVReplayRefreshTime", &T::NextTVReplayRefreshTime),
                            Field("Stats", &T::Stats),
                            Field("MainLevel", &T::MainLevel),
                            Field("ChallengNpcRewardTimes", &T::ChallengNpcRewardTimes),
                            Field("FinishTutorial", &T::FinishTutorial),
                            Field("OfferQuestInitFlag", &T::OfferQuestInitFlag),
                            Field("TutorialChallangeLevelIndex", &T::TutorialChallangeLevelIndex),
                            Field("TutorialHotpotIndex", &T::TutorialHotpotIndex),
                            Field("NpcScoreRateInternal", &T::NpcScoreRateInternal),
                            Field("BeginnerGiftClaimed", &T::BeginnerGiftClaimed)};
  }
};


}  // namespace Vavovi::Model
