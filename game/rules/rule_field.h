#pragma once
// One entry of a rule record's field table: the element name and the member.
// A record's own member initialisers are its field defaults, so the reader
// starts from a default-constructed record and only overwrites what it reads.
// A record's table is a Vessa::FieldList of these.
#include <string_view>

#include "framework/types/record.h"

namespace Vavovi::Infos {

template <class R, class M>
struct RuleField {
  std::string_view Name;
  M R::*Member;
};

template <class R, class M>
constexpr RuleField<R, M> Field(std::string_view name, M R::*member) {
  return {name, member};
}

}  // namespace Vavovi::Infos
