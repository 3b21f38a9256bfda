#pragma once
// A full story picture chosen by its exact name from a list; hidden from
// its creation until a name it has is shown. Needs an image widget on its
// own object. While the engine keeps it, the GUI scripts find it as their
// IScenarioPanel. Main thread only.
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/sprite.h"

namespace Vavovi {

class ScenarioPanel : public Engine::ComponentBase<ScenarioPanel, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ScenarioPanel"; }
  std::vector<Engine::SpritePtr> Sprites;

  // A name the list lacks changes nothing.
  void SetImage(std::string_view name);
  void CloseImage();

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
};

}  // namespace Vavovi
