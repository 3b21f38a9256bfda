/*
 * Builds the payload base's type descriptor on first call; each payload type's descriptor points
 * to it.
 */
#include "framework/reactive/action_argument.h"

namespace Vessa::Rez {

const Type& ActionArguments::StaticType() {
  static const Type type(Type::Init{"Vessa.Rez.ActionArguments", TypeKind::Class, nullptr, {}, {}, false, true});
  return type;
}

}  // namespace Vessa::Rez
