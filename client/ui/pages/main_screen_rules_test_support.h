#pragma once
// The mapping module's main-screen rules, applied once for the test
// process as the module applies them once for the program: the suites of
// this folder share one registration, so no view gets a mediator twice.
// Call it after RegisterPageComponents, which sets the rules.
#include "client/entry/main_screen_seams.h"

namespace VavoviScripts::GuiComponent {

inline void ApplyMainScreenRulesOnce() {
  static const bool ruled = [] {
    const auto& rules = Vavovi::MainScreenMapping();
    for (auto rule : {rules.MainUIMediator, rules.HeaderMediator, rules.HomeMediator, rules.NaviBarItemNotProvided, rules.IslandItemNotProvided, rules.SelectItemNotProvided,
                      rules.SpanNotProvided, rules.SpanLayoutNotProvided, rules.DragPageNotProvided})
      if (rule) rule();
    return true;
  }();
  static_cast<void>(ruled);
}

// The mapping module's stove and hotpot rules, once for the process as the
// module's are: applied twice, each stove would get a second mediator and
// answer a tap twice.
inline void ApplyHotpotRulesOnce() {
  static const bool ruled = [] {
    const auto& rules = Vavovi::MainScreenMapping();
    for (auto rule : {rules.CookingSlotNotProvided, rules.HotpotSlotNotProvided, rules.HotpotItemNotProvided,
                      rules.CookingSlotMediator, rules.HotpotSlotMediator, rules.HotpotItemMediator})
      if (rule) rule();
    return true;
  }();
  static_cast<void>(ruled);
}

}  // namespace VavoviScripts::GuiComponent
