#pragma once
// What the GUI script catalogue calls of the screens built above this
// folder: the tutorial overlays, the main pages, the list items and the
// dialogs. Each target registers under its interface in the global mapper
// while it lives (RezMapper::Global()->Provide<IFingerTips>(...)), or, for
// the items found on a named scene object, carries the interface on one of
// that object's components. The catalogue looks them up at every call and
// keeps nothing; a pointer answered here is used at once and never kept.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "model/pets/board_enums.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace Engine
namespace Vavovi::Model {
struct CookingSlotItem;
}

namespace VavoviScripts::Functions {

// The battle screens' targets live in game/, below this folder, and are
// called directly, found at every call.
//
// "StartGame": the begin window's start, as its start button; false, doing
// nothing, without a begin window in the scene.
bool StartBeginWindowLevel();
// "ShowPetCardTips": the message in the tips bubble of the card `pet` of the
// side's hand (the player's for MySide, the defender's for any other value)
// for three seconds; false without a board view or such a card.
bool ShowBattlePetCardTips(Vavovi::Model::PlayerSides side, std::string_view pet, const std::string& message);

// The finger overlay.
class IFingerTips {
public:
  virtual ~IFingerTips() = default;
  static const Vessa::Type& StaticType();
  // A finger at the active scene object with that name or path; false when
  // there is none.
  virtual bool ShowFingerTips(std::string_view target, float offsetX, float offsetY) = 0;
  // A finger that follows `obj`; false for a null object.
  virtual bool ShowFingerTips(Engine::SceneObject* obj, float offsetX, float offsetY) = 0;
  // A finger at a local position inside the overlay.
  virtual void ShowFingerTipsLocal(Engine::Vector3 position) = 0;
  virtual std::int32_t Count() const = 0;
  // Removes every finger and hides the overlay.
  virtual void Close() = 0;
};

// The board's highlight circle.
class IHighlightCircle {
public:
  virtual ~IHighlightCircle() = default;
  static const Vessa::Type& StaticType();
  virtual void PosX(float v) = 0;
  virtual void PosY(float v) = 0;
  virtual void PosZ(float v) = 0;
  virtual void HighlightPos() = 0;
  virtual void CancelHighlightPos() = 0;
};

// The story picture panel.
class IScenarioPanel {
public:
  virtual ~IScenarioPanel() = default;
  static const Vessa::Type& StaticType();
  virtual void SetImage(std::string_view name) = 0;
  virtual void CloseImage() = 0;
};

// The island page of the level map.
class IIslandPage {
public:
  virtual ~IIslandPage() = default;
  static const Vessa::Type& StaticType();
  // The child of the locator holder with that name, or null.
  virtual Engine::SceneObject* FindLocator(std::string_view name) = 0;
  virtual void HideHovercraft() = 0;
  // Scrolls the content to the local vertical position -max(y, 0).
  virtual void ScreenToLocalPosition(float y, float duration) = 0;
  virtual void ScreenToShipPosition(float duration) = 0;
  virtual void SetAllIslandVisible(bool visible) = 0;
  virtual void SetHovercraftPosition(Engine::Vector3 position, float duration) = 0;
  virtual void SetMyShipVisible(bool visible) = 0;
  // Runs `action` now when the page has started, else when it starts, in
  // the order given.
  virtual void AddStartedAction(std::function<void()> action) = 0;
};

// A level item of the level select page (a component of the level's object).
class ILevelSelectItem {
public:
  virtual ~ILevelSelectItem() = default;
  virtual void CancelHighlightLevel() = 0;
};

// The level select page.
class ILevelSelectPage {
public:
  virtual ~ILevelSelectPage() = default;
  static const Vessa::Type& StaticType();
  virtual Vessa::NullableString HighlightingLevel() const = 0;
  virtual void HighlightingLevel(Vessa::NullableString key) = 0;
  // The scene object of the level's item, or null.
  virtual Engine::SceneObject* GetLevelObject(std::string_view key) = 0;
};

// One equip slot of the card page.
class IEquipSlot {
public:
  virtual ~IEquipSlot() = default;
  // The open request (argument: pay with diamonds); empty until the slot's
  // mediator set it.
  virtual std::function<void(bool)> RequestOpenEquipSlot() const = 0;
};

// The card page.
class ICardPage {
public:
  virtual ~ICardPage() = default;
  static const Vessa::Type& StaticType();
  // The equip action (card key, slot index); empty while no mediator set it.
  virtual std::function<void(const Vessa::NullableString&, std::int32_t)> EquipCardAction() const = 0;
  // The equip slots in slot order.
  virtual std::vector<IEquipSlot*> EquipedPetContainers() const = 0;
};

// A card item (a component of the item's scene object).
class ICardItemView {
public:
  virtual ~ICardItemView() = default;
  virtual void OpenCardInfoWindow() = 0;
  virtual bool CardInfoDisplay() const = 0;
};

// The card info window.
class ICardInfoWindow {
public:
  virtual ~ICardInfoWindow() = default;
  static const Vessa::Type& StaticType();
  // Closes its pop-up window, with the window's own delay.
  virtual void ClosePopup() = 0;
};

// The hotpot item a slot carries.
class IHotpotItem {
public:
  virtual ~IHotpotItem() = default;
  virtual std::int32_t Index() const = 0;
  virtual Engine::Button* ProtectBtn() = 0;
  virtual Engine::Button* DiamondOpenBtn() = 0;
  virtual Engine::Toggle* SelectBtn() = 0;
  // The selection mark.
  virtual Engine::SceneObject* Selected() = 0;
  virtual void SetMenuShow(bool show) = 0;
};

// A slot of a hotpot waiting to be cooked.
class IHotpotSlot {
public:
  virtual ~IHotpotSlot() = default;
  virtual IHotpotItem* HotpotItem() = 0;
  // The slot's own scene object (where a finger points).
  virtual Engine::SceneObject* Object() = 0;
};

// A cooking slot.
class ICookingSlot {
public:
  virtual ~ICookingSlot() = default;
  virtual IHotpotItem* HotpotItem() = 0;
  virtual Engine::SceneObject* Object() = 0;
  virtual bool CanOpenHotpot() const = 0;
  // Empty until the slot's mediator set it.
  virtual std::function<void()> PressOpenHotpotAction() const = 0;
  // The record the slot shows, or null.
  virtual std::shared_ptr<Vavovi::Model::CookingSlotItem> Displayed() const = 0;
};

class IHotpotSlotGroup {
public:
  virtual ~IHotpotSlotGroup() = default;
  static const Vessa::Type& StaticType();
  // The first slot showing that hotpot key, or null.
  virtual IHotpotSlot* GetSlot(std::string_view key) = 0;
  // The first slot showing a non-empty hotpot key, or null.
  virtual IHotpotSlot* GetFirstReadyHotpotSlot() = 0;
};

class ICookingSlotGroup {
public:
  virtual ~ICookingSlotGroup() = default;
  static const Vessa::Type& StaticType();
  virtual ICookingSlot* GetSlot(std::string_view key) = 0;
  // Whether any slot shows a non-empty hotpot key.
  virtual bool HasAnyHotpotSlot() const = 0;
};

}  // namespace VavoviScripts::Functions
