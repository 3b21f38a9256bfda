#include "framework/engine/platform_logins.h"

namespace Vessa::Social {

const Type& ILoginServer::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ILoginServer", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

}  // namespace Vessa::Social
