#include "client/ui/dialogs/dialog_components.h"

#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterStatusDialogs(Engine::ComponentRegistry& registry) { static_cast<void>(registry); }

}  // namespace Vavovi::DialogRegistration
