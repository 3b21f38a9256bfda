#pragma once
// The tutorial's highlight on a board cell: while switched on, the board
// view's highlight effect is made at (PosX, PosY, PosZ) on the second frame
// after the switch, and made again on the second frame after each one has
// gone. Without a board view nothing shows. While the engine keeps it, the
// GUI scripts find it as their IHighlightCircle. Main thread only.
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Vavovi {

class HighlightCircleComponent : public Engine::ComponentBase<HighlightCircleComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "HighlightCircleComponent"; }
  float PosX = 0, PosY = 0, PosZ = 0;

  void HighlightPos() { highlightLock_ = true; }
  // Leaves an effect on show alone.
  void CancelHighlightPos() { highlightLock_ = false; }
  Engine::SceneObject* HighlightObject() const { return highlightObject_.Get(); }

protected:
  // Registers the circle for the GUI scripts while the engine keeps it.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void RemapReferences(const Engine::CloneMap&) override { highlightObject_ = {}; }

private:
  void CreateEffect();

  bool highlightLock_ = false;
  bool repeatShowLock_ = false;
  Engine::Ref<Engine::SceneObject> highlightObject_;
};

}  // namespace Vavovi
