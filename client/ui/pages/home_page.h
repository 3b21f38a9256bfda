#pragma once
// The home page, the centre of the main screen's strip: the player's name,
// battle rank and character level, and the Play button that starts the
// player's next main level through the support module's level start (the
// vitality test, the server's answer, the level set up and the door closed
// to the battle scene). The main view hands it the player's record.
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "model/player/game_data.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace VavoviScripts::GuiComponent {

class Gui_PageHomeBehavior final
    : public Engine::ComponentBase<Gui_PageHomeBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_PageHomeBehavior"; }
  Gui_PageHomeBehavior() = default;
  Gui_PageHomeBehavior(const Gui_PageHomeBehavior& o);

  Engine::Ref<Engine::Text> UserName;
  Engine::Ref<Engine::Text> RankText;
  Engine::Ref<Engine::Text> LevelText;
  Engine::Ref<Engine::Button> PlayBtn;

  // The level Play starts for the displayed record, or null before any
  // record or without a main line.
  Vessa::NullableString PlayLevel() const;
  void OnPlayClick();

  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
  void RemapReferences(const Engine::CloneMap& map) override;

protected:
  void UpdateDisplay() override;
  void UpdateDisplayOnStart() override;
};

// The main line's data ids in table order, from the data service (empty
// without one).
std::vector<std::string> MainLineKeys();

}  // namespace VavoviScripts::GuiComponent
