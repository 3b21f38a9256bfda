#pragma once
// A client text row of the rule document format; the texts' own loader fills
// TextInfoManager::Global and TextInfoManager::NpcName (rule_tables.h).
#include <string>
#include <string_view>
#include <tuple>

#include "game/rules/rule_field.h"
#include "game/rules/rule_path.h"

namespace Vavovi::Infos {

struct TextInfo {
  RulePath PathName;
  std::string Key;
  std::string Text;
  std::string Description;
  std::string Preview;

  static constexpr std::string_view TypeName = "TextInfo";
  static constexpr auto Fields() {
    return Vessa::FieldList(Field("Key", &TextInfo::Key), Field("Text", &TextInfo::Text),
                            Field("Description", &TextInfo::Description), Field("Preview", &TextInfo::Preview));
  }
};

}  // namespace Vavovi::Infos
