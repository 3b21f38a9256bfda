#pragma once
// What the board catalogue acts on: the board of the battle under way (the
// board view provides it when it starts; the registration ends with the
// view), the board view that draws it, and the parts of the battle screen
// the scripts switch. Each is looked up at every call and nothing is kept,
// so a call between two battles finds nothing and a call during one never
// reaches the views of an earlier one. Main thread only.
#include <cstdint>
#include <memory>

namespace Engine {
class SceneObject;
}
namespace Vavovi::Game {
class BoardComponent;
class DudodBoard;
class DudodPetList;
class DudodBuffList;
class IndicatorComponent;
}  // namespace Vavovi::Game
namespace Vavovi::Model {
enum class PlayerSides : std::int32_t;
}

namespace VavoviScripts::Functions {

struct GameTargets {
  // The running board, or null.
  static std::shared_ptr<Vavovi::Game::DudodBoard> Board();
  // The board view of the current world whose board is `board`, or null.
  static Vavovi::Game::BoardComponent* View(const Vavovi::Game::DudodBoard& board);
  // The view's head-up display, or null.
  static Vavovi::Game::IndicatorComponent* Indicator(const Vavovi::Game::DudodBoard& board);
  // The side's pet or buff list: the player's for MySide, the defender's for
  // every other value. Null without a view or a list.
  static std::shared_ptr<Vavovi::Game::DudodPetList> PetList(const Vavovi::Game::DudodBoard& board,
                                                             Vavovi::Model::PlayerSides side);
  static std::shared_ptr<Vavovi::Game::DudodBuffList> BuffList(const Vavovi::Game::DudodBoard& board,
                                                               Vavovi::Model::PlayerSides side);
  // A part of the battle screen by its object name ("MagicItemGroup",
  // "HighlightMoveAera"), inactive ones included; null when the screen has
  // none.
  static Engine::SceneObject* ScreenPart(const Vavovi::Game::DudodBoard& board, const char* name);
};

}  // namespace VavoviScripts::Functions
