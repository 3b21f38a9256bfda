#pragma once
// The base of 37 of the 58 view objects, and the family's one enumeration.
// A view object is a record that opens and fills one dialog or view: texts
// and numbers to show and the callbacks of the view's buttons. It is built
// by the caller, handed to the mapper (RezMapper::Handle<T>) and shown by the
// one handler registered for exactly its class. Nothing stores or sends one.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::ClientModel {

// No fields and no operations; only groups the classes. Registrations and
// lookups are always by the concrete class.
class ViewObject : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()

protected:
  ViewObject() = default;
};

// Where a card tile is shown from; decides the card window's equip button.
// Values are written by name; keep names and values.
enum class CardUseState : std::int32_t { Equip = 0, UnEquip = 1, Unopen = 2, Show = 3, Game = 4, GamePreview = 5 };

}  // namespace Vavovi::ClientModel

VESSA_DECLARE_ENUM(Vavovi::ClientModel::CardUseState)
