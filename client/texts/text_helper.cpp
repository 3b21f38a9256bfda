#include "client/texts/text_helper.h"

#include "game/rules/rule_tables.h"

namespace Vavovi::Client {

std::string TextHelper::GetNpcName(std::int32_t index) {
  const std::int32_t count = Infos::TextInfoManager::NpcName().Count();
  // C++ % truncates toward zero like the design's remainder; INT32_MIN % -1
  // cannot arise since the count is never negative.
  const std::int32_t r = count > 0 ? index % count : index;
  const std::string number = std::to_string(r);
  auto info = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name" + number, false);
  return info ? info->Text : number;
}

std::string TextHelper::GetNpcName(std::string_view key) {
  auto info = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name" + std::string(key), false);
  return info ? info->Text : std::string(key);
}

}  // namespace Vavovi::Client
