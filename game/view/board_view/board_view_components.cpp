/*
 * Registers BoardComponent with the given registry under its own kTypeName, converted to a string
 * for the call.
 */
#include "game/view/board_view/board_view_components.h"

#include "game/view/board_view/board_component.h"
#include "platform/engine/scene.h"

namespace Vavovi::Game {

void RegisterBoardViewComponents(Engine::ComponentRegistry& registry) {
  registry.Register<BoardComponent>(std::string(BoardComponent::kTypeName));
}

}  // namespace Vavovi::Game
