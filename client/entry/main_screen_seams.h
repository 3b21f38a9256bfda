#pragma once
// What the GUI module calls of the main screen's pages, which are built
// above this folder: the main view and its page swiper register under these
// interfaces in the global mapper while the main scene is loaded. Without
// them the module's redraw, door entry and scrolls do nothing.
#include <memory>

#include "client/viewobjects/gui_types.h"
#include "framework/foundation/callback.h"
#include "framework/foundation/type.h"
#include "model/player/game_data.h"

namespace Vavovi {

// The main screen's view.
class IMainScreenView {
public:
  virtual ~IMainScreenView() = default;
  static const Vessa::Type& StaticType();
  // Redraws the screen from the player's data (null before any).
  virtual void PerformDisplay(const std::shared_ptr<Model::GameData>& data) = 0;
  // The page the screen shows.
  virtual Functions::PageId CurrentPage() const = 0;
};

// The main screen's page swiper.
class IScreenDrag {
public:
  virtual ~IScreenDrag() = default;
  static const Vessa::Type& StaticType();
  // Tweens the current page's local vertical position to y over duration
  // seconds after delay seconds (in-out quadratic), then calls callBack
  // when one is given.
  virtual void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> callBack) = 0;
  // A vertical scrolling speed for the current page.
  virtual void MovePageVertSpeed(float speed) = 0;
};

// The mapping module's rules for the main screen's own view classes, which
// this folder cannot name: the pages library sets them when it registers
// its components, and the mapping module's rows call them. A rule left
// null does nothing.
struct MainScreenMappingRules {
  void (*MainUIMediator)() = nullptr;  // the main view's mediator
  void (*HeaderMediator)() = nullptr;  // the header's mediator
  void (*HomeMediator)() = nullptr;    // the home page's mediator
  void (*NaviBarItemNotProvided)() = nullptr;
  void (*IslandItemNotProvided)() = nullptr;
  void (*SelectItemNotProvided)() = nullptr;
  void (*SpanNotProvided)() = nullptr;
  void (*SpanLayoutNotProvided)() = nullptr;
  void (*DragPageNotProvided)() = nullptr;
  // The stoves, hotpot slots and hotpot tiles: kept out of the mapper as
  // services, and their mediators.
  void (*CookingSlotNotProvided)() = nullptr;
  void (*HotpotSlotNotProvided)() = nullptr;
  void (*HotpotItemNotProvided)() = nullptr;
  void (*CookingSlotMediator)() = nullptr;
  void (*HotpotSlotMediator)() = nullptr;
  void (*HotpotItemMediator)() = nullptr;
  void (*CardItemNotProvided)() = nullptr;  // the pet card tile
  void (*CardItemMediator)() = nullptr;
  void (*CardPageMediator)() = nullptr;  // the card page and its equip slots
  void (*EquipSlotNotProvided)() = nullptr;
  void (*EquipSlotMediator)() = nullptr;
  void (*ShopCardNotProvided)() = nullptr;  // the shop's card and chest tiles
  void (*ShopChestNotProvided)() = nullptr;
  // The home page's battle and recorded-battle rows and the rows' pet
  // cards, kept out of the mapper as services; the challenge cat's mediator.
  void (*BattleRowNotProvided)() = nullptr;
  void (*TVRowNotProvided)() = nullptr;
  void (*TVCardNotProvided)() = nullptr;
  void (*CatChallengeMediator)() = nullptr;
};
MainScreenMappingRules& MainScreenMapping();

}  // namespace Vavovi
