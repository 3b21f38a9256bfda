#pragma once
// The configuration the game server's quest, daily-task, season and solo
// adventure effects read: handed over with the rest of GameRules, and held
// as the server's own copy (copying clones every record), so a caller that
// changes its records afterwards never changes a rule under the server's
// thread.
#include <cstdint>
#include <map>
#include <vector>
#include <memory>
#include <string>

namespace Vavovi::QuestModel {
struct QuestInfo;
}
namespace Vavovi::GuildModel {
struct GuildConfig;
}
namespace Vavovi::Model {
struct DailyTaskInfo;
struct SeasonConfig;
}  // namespace Vavovi::Model

namespace Vavovi::Servers {

struct ProgressRules {
  // The quests by key (main, side, daily, weekly, achievement and offers).
  std::map<std::string, std::shared_ptr<QuestModel::QuestInfo>, std::less<>> Quests;
  // The daily tasks by key.
  std::map<std::string, std::shared_ptr<Model::DailyTaskInfo>, std::less<>> DailyTasks;
  // The tasks' keys alone, in key order (DailyTasks also names each by its
  // data id): the tasks a new day deals.
  std::vector<std::string> DailyTaskKeys;
  // The season in force; null: no season, every season claim is refused.
  std::shared_ptr<Model::SeasonConfig> Season;
  // The vitality a solo adventure's start costs (the client's battle
  // vitality).
  std::int32_t BattleVitality = 1;
  // The guild configuration (name and description lengths, the daily card
  // requests); null: no limits.
  std::shared_ptr<GuildModel::GuildConfig> Guild;
  // The lower rank of each rank band, in the battle configuration's order
  // (0 for a band without a record): a guild's minimum rank is the band its
  // MinRankIndex names. Empty: no bands known, any index goes and reads 0.
  std::vector<std::int32_t> RankBands;

  ProgressRules();
  ~ProgressRules();
  ProgressRules(const ProgressRules& other);
  ProgressRules& operator=(const ProgressRules& other);
  ProgressRules(ProgressRules&&) noexcept;
  ProgressRules& operator=(ProgressRules&&) noexcept;
};

}  // namespace Vavovi::Servers
