#pragma once
// What the reward dialogs ask of the list items and pages, which sit above
// them and may not be included here: the pet card tile a level-up shows, the
// home page's hotpot slots a hotpot flies into, and the hotpot tile whose
// menu toggle decides whether its own detail tip opens. The items and pages
// implement them; a dialog that finds none shows nothing and fails nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>

#include "framework/foundation/type.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct PlayerPetItem;
}
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
}

namespace Vavovi {

// The pet card tile ("GuiItems/PetCard"). A dialog produces the template
// and takes the component on it that implements this.
class ICardTileView {
public:
  virtual ~ICardTileView() = default;
  virtual void Display(const std::shared_ptr<Model::PlayerPetItem>& item) = 0;
  virtual void Clear() = 0;
  virtual void SetUseState(bool inUse) = 0;
  virtual void SetDeckProfession(Model::CardProfession profession, bool showLock) = 0;
  // The bar of the card count; null when the tile has none.
  virtual Vessa::Extensions::Tessel::ProgressBarComponent* CardNumBar() = 0;
  virtual void DisableToggle() = 0;
};

// The home page, registered in the mapper while it lives.
class IHomeHotpotSlots {
public:
  virtual ~IHomeHotpotSlots() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IHomeHotpotSlots", Vessa::TypeKind::Interface});
    return type;
  }
  // Starts the hotpot of slot `index` flying in from `worldFrom` after
  // `delay` seconds; false when there is no such slot.
  virtual bool HotpotFadeIn(std::int32_t index, Engine::Vector3 worldFrom, float delay) = 0;
};

// The hotpot tile, found on the parent of the tile's own detail tip.
class IHotpotTileMenu {
public:
  virtual ~IHotpotTileMenu() = default;
  virtual bool IsMenuToggleOn() const = 0;
};

}  // namespace Vavovi
