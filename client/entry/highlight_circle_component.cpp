#include "client/entry/highlight_circle_component.h"

#include "framework/reactive/rez_mapper.h"
#include "game/board/effect_service_seams.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Vavovi {

void HighlightCircleComponent::OnStart() {
  RezBehaviour::OnStart();
  highlightLock_ = false;
  repeatShowLock_ = false;
}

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
  if (!tmpl) return;
  auto* effect = GetWorld().Instantiate(tmpl, &GetSceneObject(), false);
  if (!effect) return;
  if (!effect->ActiveSelf()) effect->SetActive(true);
  effect->GetTransform().SetLocalPosition({PosX, PosY, PosZ});
  if (auto* sr = effect->GetComponent<Engine::SpriteRenderer>()) sr->SortingOrder = 110;
  effect->GetTransform().SetLocalScale({80, 80, 1});
  highlightObject_ = effect->GetRef();
}

}  // namespace Vavovi
