/*
 * Releases the handles a RezMapperObject has collected, on Destroy or destruction, moving the bag
 * out first so it is released once.
 */
#include "framework/reactive/rez_mapper_object.h"

namespace Vessa::Rez {

VESSA_DEFINE_ABSTRACT_TYPE(RezMapperObject, "Vessa.Rez.RezMapperObject", &Object::StaticType())

RezMapperObject::~RezMapperObject() {
  if (auto bag = std::move(listeners_)) bag->Dispose();
}

void RezMapperObject::Destroy() {
  Object::Destroy();
  if (auto bag = std::move(listeners_)) bag->Dispose();
  listeners_.reset();
}

}  // namespace Vessa::Rez
