/*
 * Finds a monster entry by grade and position, answering null where there is no such list or
 * place.
 */
#include "model/config/monster_config.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(MonsterConfigItem, "Vavovi.Model.MonsterConfigItem", nullptr)
VESSA_DEFINE_TYPE(MonsterConfigInfo, "Vavovi.Model.MonsterConfigInfo", nullptr)

std::shared_ptr<MonsterConfigItem> MonsterConfigInfo::GetConfigItem(std::int32_t grade, std::int32_t index) const {
  const std::vector<std::shared_ptr<MonsterConfigItem>>* list = nullptr;
  switch (grade) {
    case 1: list = &MonsterGrade; break;
    case 2: list = &EliteGrade; break;
    case 3: list = &BossGrade; break;
    default: return nullptr;
  }
  // The sign is tested before the cast to an unsigned type; an empty list refuses index 0 as well.
  if (index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(index)];
}

}  // namespace Vavovi::Model
