/*
 * Makes the main screen's components creatable by name and fills the table of mapping rules for
 * its views. The two halves act at different times: names enter the registry at once, while the
 * rules are stored as function pointers and reach the RezMapper only when they are called. A new
 * view with a mediator therefore needs both a registered name and a rule.
 */
#include "client/ui/pages/page_components.h"

#include <memory>
#include <vector>

#include "client/ui/items/item_components.h"
#include "client/ui/pages/card_mediators.h"
#include "client/ui/pages/cat_mediators.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/home_page_mediator.h"
#include "client/ui/pages/level_island.h"
#include "client/ui/pages/level_select.h"
#include "client/ui/pages/hotpot_mediators.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/navi_bar.h"
#include "client/ui/pages/npc_icons.h"
#include "client/ui/pages/page_art.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/ui_drag.h"
#include "client/entry/main_screen_seams.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/window_components.h"
#include "platform/engine/scene.h"

namespace Vavovi {

namespace {

using namespace VavoviScripts::GuiComponent;

// Wraps the mapper call in a plain function without arguments, so that its address can be stored
// in the rules table.
template <class T>
void NotProvided() {
  Vessa::Rez::RezMapper::Global()->DoNotProvide<T>();
}

// The registration is kept for the process, as the mapping module's rules
// are; each start of the module adds one that is never withdrawn.
template <class View, class Mediator>
void MediatorFor() {
  // Each View and Mediator pair has its own list, as each instantiation has its own static. The
  // vector is allocated and never deleted, so its handles aren't released by static destruction at
  // exit.
  static std::vector<std::shared_ptr<Vessa::IDisposable>>* const kept =
      new std::vector<std::shared_ptr<Vessa::IDisposable>>();
  kept->push_back(Vessa::Rez::RezMapper::Global()->ProvideMediator<View, Mediator>());
}

}  // namespace

// Parts that have registration functions of their own go first, then the rules, then the
// components registered here by name.
void RegisterPageComponents(Engine::ComponentRegistry& registry) {
  RegisterItemComponents(registry);
  RegisterHotpotMediators(registry);
  RegisterCatActions();
  RegisterCardMediators(registry);
  RegisterIslandPageParts(registry);
  // The island's unlock-condition window is the battle's, shown here.
  Vavovi::Game::RegisterWindowComponents(registry);
  // Held by reference: the assignments below must change the shared table, and a copy would lose
  // them.
  auto& rules = MainScreenMapping();
  // Only the address is taken, so no mediator is provided yet. Every later call through the
  // pointer adds a registration.
  rules.MainUIMediator = &MediatorFor<Gui_MainUIBehavior, Gui_MainUIMediator>;
  rules.HeaderMediator = &MediatorFor<Gui_HeaderBehavior, Gui_HeaderMediator>;
  rules.HomeMediator = &MediatorFor<Gui_PageHomeBehavior, Gui_PageHomeMediator>;
  // The repeated items, spans and drag pages are marked as not provided, instead of being paired
  // with a mediator.
  rules.NaviBarItemNotProvided = &NotProvided<Gui_NaviBarItemBehavior>;
  rules.IslandItemNotProvided = &NotProvided<Gui_LevelIslandItemBehavior>;
  rules.SelectItemNotProvided = &NotProvided<Gui_LevelSelectItemBehavior>;
  rules.SpanNotProvided = &NotProvided<Gui_SpanBehavior>;
  rules.SpanLayoutNotProvided = &NotProvided<Gui_SpanVerticleLayoutBehavior>;
  rules.DragPageNotProvided = &NotProvided<ScreenDragPageComponent>;
  // The place in this list doesn't make the pack load early; the component's place in the scene
  // does.
  registry.Register<PageArtPack>("PageArtPack");
  registry.Register<ProgressBarParts>("ProgressBarParts");
  registry.Register<ScreenDragComponent>("ScreenDragComponent");
  registry.Register<ScreenDragPageComponent>("ScreenDragPageComponent");
  // For the navigation bar's types the string equals what TypeName returns, so a rename has to
  // change both.
  registry.Register<Gui_NaviBarBehavior>("Gui_NaviBarBehavior");
  registry.Register<Gui_NaviBarItemBehavior>("Gui_NaviBarItemBehavior");
  registry.Register<NaviBarPageButton>("NaviBarPageButton");
  registry.Register<Gui_NaviBarHighLightBehavior>("Gui_NaviBarHighLightBehavior");
  registry.Register<Gui_MainUIBehavior>("Gui_MainUIBehavior");
  registry.Register<Gui_HeaderBehavior>("Gui_HeaderBehavior");
  registry.Register<Gui_PageHomeBehavior>("Gui_PageHomeBehavior");
  registry.Register<Gui_VitalityBehavior>("Gui_VitalityBehavior");
  registry.Register<Gui_SpanBehavior>("Gui_SpanBehavior");
  registry.Register<Gui_SpanVerticleLayoutBehavior>("Gui_SpanVerticleLayoutBehavior");
  registry.Register<LevelScreenDragComponent>("LevelScreenDragComponent");
  registry.Register<LevelScreenDragPageComponent>("LevelScreenDragPageComponent");
  registry.Register<MainLevelScreenDragComponent>("MainLevelScreenDragComponent");
  registry.Register<Gui_LevelIslandPageBehavior>("Gui_LevelIslandPageBehavior");
  registry.Register<Gui_LevelIslandItemBehavior>("Gui_LevelIslandItemBehavior");
  registry.Register<Gui_LevelSelectPageBehavior>("Gui_LevelSelectPageBehavior");
  registry.Register<Gui_LevelSelectItemBehavior>("Gui_LevelSelectItemBehavior");
  registry.Register<UIDragComponent>("UIDragComponent");
  registry.Register<UIDragTargetComponent>("UIDragTargetComponent");
}

}  // namespace Vavovi
