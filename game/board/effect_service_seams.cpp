/*
 * Gives each of the three service interfaces its type descriptor, built on the first call and
 * returned by reference ever after, so all callers compare one and the same object.
 */
#include "game/board/effect_service_seams.h"

namespace Vavovi {

const Vessa::Type& IEffectActorManager::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IEffectActorManager", Vessa::TypeKind::Interface});
  return type;
}

const Vessa::Type& IFingerTips::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IFingerTips", Vessa::TypeKind::Interface});
  return type;
}

const Vessa::Type& IBoardHighlightSource::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IBoardHighlightSource", Vessa::TypeKind::Interface});
  return type;
}

}  // namespace Vavovi
