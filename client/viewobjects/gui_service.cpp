/*
 * Defines the runtime type of the GUI service interface and finds two things: the service in the
 * global RezMapper, and the pop-up window beside a given component.
 */
#include "client/viewobjects/gui_service.h"

#include "framework/reactive/rez_mapper.h"

namespace Vavovi::Functions {

const Vessa::Type& IGuiService::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Functions.IGuiService", Vessa::TypeKind::Interface});
  return type;
}

IPopUpWindow* IWindowManager::PopUpOf(const Engine::Component* component) {
  // The scene object is asked for only when an owner exists; after that the first matching
  // component wins.
  if (!component || !component->HasOwner()) return nullptr;
  for (const auto& c : component->GetSceneObject().Components())
    if (auto* w = dynamic_cast<IPopUpWindow*>(c.get())) return w;
  return nullptr;
}

std::shared_ptr<IGuiService> FindGuiService() { return Vessa::Rez::RezMapper::Global()->Get<IGuiService>(); }

}  // namespace Vavovi::Functions
