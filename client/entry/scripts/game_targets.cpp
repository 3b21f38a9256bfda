/*
 * Finds what a script call acts on, afresh at each call, by going from a board to the view that
 * draws it. View compares boards by address, and the head-up display and the two lists are read
 * through the view it returns. ScreenPart uses that view as a gate, then searches the loaded
 * scenes by name. A missing world, view or part comes back as null, so callers check before use.
 */
#include "client/entry/scripts/game_targets.h"

#include "game/view/board_view/board_component.h"
#include "game/view/board_view/board_service.h"
#include "game/view/hud/indicator_component.h"
#include "model/pets/board_enums.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace VavoviScripts::Functions {

using Vavovi::Game::BoardComponent;
using Vavovi::Game::DudodBoard;

std::shared_ptr<DudodBoard> GameTargets::Board() { return Vavovi::Game::DudodBoardService::Get(); }

BoardComponent* GameTargets::View(const DudodBoard& board) {
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  for (BoardComponent* view : world->FindAllOfType<BoardComponent>(true))
    if (view->BoardMain().get() == &board) return view;
  return nullptr;
}

Vavovi::Game::IndicatorComponent* GameTargets::Indicator(const DudodBoard& board) {
  BoardComponent* view = View(board);
  if (!view) return nullptr;
  // The lock lasts for this statement only, so the returned pointer does not keep the display
  // alive. An expired link gives null through the cast.
  return dynamic_cast<Vavovi::Game::IndicatorComponent*>(view->Indicator.lock().get());
}

std::shared_ptr<Vavovi::Game::DudodPetList> GameTargets::PetList(const DudodBoard& board,
                                                                 Vavovi::Model::PlayerSides side) {
  BoardComponent* view = View(board);
  if (!view) return nullptr;
  return side == Vavovi::Model::PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
}

std::shared_ptr<Vavovi::Game::DudodBuffList> GameTargets::BuffList(const DudodBoard& board,
                                                                   Vavovi::Model::PlayerSides side) {
  BoardComponent* view = View(board);
  if (!view) return nullptr;
  return side == Vavovi::Model::PlayerSides::MySide ? view->MyBuffListMain() : view->DefenderBuffListMain();
}

Engine::SceneObject* GameTargets::ScreenPart(const DudodBoard& board, const char* name) {
  BoardComponent* view = View(board);
  Engine::World* world = Engine::World::Current();
  if (!view || !world) return nullptr;
  for (auto* scene : world->LoadedScenes())
    for (auto* root : scene->Roots()) {
      // A root is tested before its descendants, and the first match in scene order wins when
      // names repeat.
      if (root->Name() == name) return root;
      if (auto* found = root->FindDescendant(name)) return found;
    }
  return nullptr;
}

}  // namespace VavoviScripts::Functions
