#pragma once
// The island map's buttons to battles outside the main levels.
//
// Gui_ResourceIslandItemBehavior: one resource-island battle between two
// players. It shows the opponent's name (escaped: it is another player's
// text) and the countdown of the battle's current phase on the server
// clock, once a second. A tap opens the resource-island window, which
// calls back into HandleClaim when the player may claim.
//
// Gui_SoloAdventureItemBehavior: one of the player's solo-adventure offers,
// slot `Index` of the page's fixed list. A tap opens the activity start
// dialog; starting sends StartSoloAdventure, then sets the game up and
// leaves for the battle scene.
//
// Lifetime: the tick listener and every request continuation hold the item
// by handle; an answer that arrives after the item is gone does nothing to
// it (and a solo start then changes no scene).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

// The phase a resource island shows for the player at `now`.
enum class ResourceIslandPhase : std::int32_t { Claim = 0, Defend = 1, Attack = 2 };
struct ResourceIslandLook {
  ResourceIslandPhase Phase = ResourceIslandPhase::Attack;
  std::int32_t Icon = 0;  // 4 claimable, 0 the player attacks, 1 otherwise
  bool Claimable = false;
  bool Attacker = false;
};
ResourceIslandLook ResourceIslandLookAt(const Vavovi::Model::ResourceIslandBattleData& data, std::int64_t player,
                                        Vessa::DateTime now);

class Gui_ResourceIslandItemBehavior final
    : public Engine::ComponentBase<Gui_ResourceIslandItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ResourceIslandBattleData>> {
public:
  std::string_view TypeName() const override { return "Gui_ResourceIslandItemBehavior"; }
  Gui_ResourceIslandItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_ResourceIslandItemBehavior(const Gui_ResourceIslandItemBehavior&) = delete;

  Engine::Ref<Engine::Button> LevelButton;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> Lock;
  Engine::Ref<Engine::SceneObject> ShipPosition;
  Engine::Ref<Engine::Text> PlayerName;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> TimeProgress;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;

  void UpdateDisplay() override;
  void UpdateTime();
  void HandleButtonClick();
  void HandleClaim();

  // The countdown's caption as last drawn.
  const std::string& TimeCaption() const { return timeCaption_; }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;

private:
  std::string timeCaption_;
  bool hooked_ = false;
};

class Gui_SoloAdventureItemBehavior final
    : public Engine::ComponentBase<Gui_SoloAdventureItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerSoloAdventureItem>> {
public:
  std::string_view TypeName() const override { return "Gui_SoloAdventureItemBehavior"; }
  Gui_SoloAdventureItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_SoloAdventureItemBehavior(const Gui_SoloAdventureItemBehavior&) = delete;

  Engine::Ref<Engine::Button> LevelButton;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> Lock;

  std::int32_t GetIndex() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }

  void ClearDisplay() override;
  void HandleStartAdventure1();
  void HandleStartAdventure2(bool consumeDiamond);

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  // The slot's look is its scene's: the record only travels to the start.
  void UpdateDisplay() override {}

private:
  std::int32_t index_ = 0;
  bool hooked_ = false;
};

}  // namespace VavoviScripts::GuiComponent
