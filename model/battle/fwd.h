/*
 * Lets headers name the battle records in pointers and signatures without including their
 * definitions, which also allows records to refer to each other. Code that creates a record or
 * reads its members needs the defining header.
 */
#pragma once
// Forward declarations of the records of model/battle.

namespace Vavovi::Model {

struct ReplayInfo;
struct ReplayStep;
struct ReplayExInfo;
struct LevelPreStat;
struct LevelStatData;
struct LevelStatItem;
struct PetStatData;
struct HighScoreBriefItem;
struct PlayerHighScoreData;
struct DiamondStatItem;
struct PlayerDefenseData;
struct PlayerDefenseInfo;
struct PlayerDefenseTowerItem;
struct BattleMatchInfo;
struct PerfectProtectInfo;
struct HotpotBattleItem;
struct BattleBriefInfo;
struct BattleMatchChallengeInfo;
struct PlayerReplayData;
struct PlayerReplayItem;
struct BattleNotifyItem;
struct PlayerBattleData;
struct FinishLevelInfo;

}  // namespace Vavovi::Model
