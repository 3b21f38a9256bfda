#pragma once
// The row slots of the quest and site dialogs. A slot is an object of the
// dialog's template; its row is the component, on the slot or on a child of
// it, that implements the row's seam (item_seams.h). The rows belong to the
// items above the dialogs, whose templates ("GuiItems/QuestItem", ...) a
// dialog produces under each empty slot when it starts; a slot that already
// carries a row (a scene of the items' own, a test) keeps it.
//
// Threads: main thread only.
#include <string>

#include "client/entry/resource_sub_system.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Vavovi::RowSlots {

// The row on the slot itself, else on its first child that has one; null
// for none.
template <class V>
V* ViewOf(Engine::SceneObject* slot) {
  if (!slot) return nullptr;
  for (auto* c : slot->GetComponents<Engine::Component>())
    if (auto* view = dynamic_cast<V*>(c)) return view;
  for (int i = 0; i < slot->ChildCount(); ++i)
    if (auto* child = slot->GetChild(i))
      for (auto* c : child->GetComponents<Engine::Component>())
        if (auto* view = dynamic_cast<V*>(c)) return view;
  return nullptr;
}

// Produces the row template under an empty slot, at the slot's origin. No
// template, or one without the row (the resources answer a stand-in card
// for a name they lack), leaves the slot empty.
template <class V>
void Fill(Engine::SceneObject* slot, const char* templateName) {
  if (!slot || ViewOf<V>(slot)) return;
  auto product = Vessa::Rez::RezBehaviour::Produce<GameObjectResource>(std::string(templateName));
  auto* row = product ? product->Object.Get() : nullptr;
  if (!row) return;
  row->SetParent(slot, false);
  if (!ViewOf<V>(slot)) {
    row->GetWorld().Destroy(row);
    return;
  }
  row->GetTransform().SetLocalPosition({0, 0, 0});
  row->SetActive(true);
}

}  // namespace Vavovi::RowSlots
