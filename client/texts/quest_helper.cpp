/*
 * Walks a quest's pre-conditions in order against a view of the client's data cache and stops at
 * the first unmet one, telling the player through a dialog if asked.
 */
#include "client/texts/quest_helper.h"

#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/level_condition_view.h"
#include "model/pets/level_conditions.h"
#include "model/quests/quest_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Client {

bool QuestHelper::CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage) {
  if (!quest) return false;
  const auto info = quest->GetQuestObject();
  if (!info) return false;
  // Answered before the cache is looked at, so a quest without conditions passes even when there
  // is no cache.
  if (info->PreConditions.empty()) return true;
  // Without the client's data cache nothing can be shown met.
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache) return false;
  const Storage::LevelConditionView data(*cache);
  for (const auto& condition : info->PreConditions) {
    // A null entry counts as met.
    if (!condition) continue;
    // Equal numbers pass: 5 of 5 is met, 4 of 5 is not.
    if (condition->GetNumCurrent(data) < condition->GetNumRequired(data)) {
      if (showMessage) {
        auto vo = std::make_shared<ClientModel::OkDialogVo>();
        vo->Message = condition->GetTextBrief();
        Vessa::Rez::RezMapper::Global()->Handle(vo);
      }
      return false;
    }
  }
  return true;
}

}  // namespace Vavovi::Client
