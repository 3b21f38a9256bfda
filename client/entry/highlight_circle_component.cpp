/*
 * Shows a repeating highlight effect that GUI scripts control through a service in the mapper. The
 * service writes position and switch into the component, and OnUpdate acts on them a frame at a
 * time, using two flags.
 */
#include "client/entry/highlight_circle_component.h"

#include <memory>

#include "client/entry/scripts/gui_targets.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/effect_service_seams.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using ScriptHighlightCircle = VavoviScripts::Functions::IHighlightCircle;

// What the GUI scripts find in the mapper; does nothing once the engine has
// destroyed the component.
class HighlightCircleService final : public Vessa::RootObject, public ScriptHighlightCircle {
public:
  explicit HighlightCircleService(HighlightCircleComponent& c) : c_(c.GetRefAs<HighlightCircleComponent>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&ScriptHighlightCircle::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.HighlightCircleService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The coordinates are read when an effect is made, so a change does not move one already on
  // show.
  void PosX(float v) override {
    if (auto* c = c_.Get()) c->PosX = v;
  }
  void PosY(float v) override {
    if (auto* c = c_.Get()) c->PosY = v;
  }
  void PosZ(float v) override {
    if (auto* c = c_.Get()) c->PosZ = v;
  }
  void HighlightPos() override {
    if (auto* c = c_.Get()) c->HighlightPos();
  }
  void CancelHighlightPos() override {
    if (auto* c = c_.Get()) c->CancelHighlightPos();
  }

private:
  Engine::Ref<HighlightCircleComponent> c_;
};

}  // namespace

void HighlightCircleComponent::OnCreate() {
  RezBehaviour::OnCreate();
  Provide<ScriptHighlightCircle>(std::make_shared<HighlightCircleService>(*this));
}

void HighlightCircleComponent::OnStart() {
  RezBehaviour::OnStart();
  highlightLock_ = false;
  repeatShowLock_ = false;
}

// With the switch on and no effect, one frame sets repeatShowLock_ and the next creates the effect
// and clears it. An object awaiting destruction counts as gone, though its reference still
// resolves.
void HighlightCircleComponent::OnUpdate() {
  if (!highlightLock_) return;
  if (repeatShowLock_) {
    CreateEffect();
    repeatShowLock_ = false;
  } else if (!highlightObject_.Get() || highlightObject_->IsPendingDestroy()) {
    repeatShowLock_ = true;
  }
}

void HighlightCircleComponent::CreateEffect() {
  auto board = Vessa::Rez::RezMapper::Global()->Get<IBoardHighlightSource>();
  auto* tmpl = board ? board->HighlightTemplate() : nullptr;
  // Without a template nothing is stored, so OnUpdate finds no effect and tries again every second
  // frame.
  if (!tmpl) return;
  auto* effect = GetWorld().Instantiate(tmpl, &GetSceneObject(), false);
  if (!effect) return;
  if (!effect->ActiveSelf()) effect->SetActive(true);
  effect->GetTransform().SetLocalPosition({PosX, PosY, PosZ});
  if (auto* sr = effect->GetComponent<Engine::SpriteRenderer>()) sr->SortingOrder = 110;
  effect->GetTransform().SetLocalScale({80, 80, 1});
  // OnUpdate watches this reference to notice when the effect has gone.
  highlightObject_ = effect->GetRef();
}

}  // namespace Vavovi
