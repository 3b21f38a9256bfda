/*
 * Supplies the runtime type descriptor of each login interface, built on the first call and the
 * same object on every later one.
 */
#include "framework/engine/platform_logins.h"

namespace Vessa::Social {

// The local static is initialised once even if several threads make the first call together, and
// its address then stays fixed for the life of the program. The name is the key under which the
// server is registered, so renaming it changes that key.
const Type& ILoginServer::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ILoginServer", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& ICPAndroid::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ICPAndroid", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& ILumaro::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ILumaro", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& ISocial::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ISocial", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

// The name keeps the capital B of the C++ interface; a key spelled in another way would be a
// different string.
const Type& IFaceBook::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.IFaceBook", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& IGooglePlay::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.IGooglePlay", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& IUWP::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.IUWP", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

const Type& ILocalUser::StaticType() {
  static const Type type(Type::Init{"Vessa.Social.ILocalUser", TypeKind::Interface, nullptr, {}, {}, false, true});
  return type;
}

}  // namespace Vessa::Social
