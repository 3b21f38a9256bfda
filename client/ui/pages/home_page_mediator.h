#pragma once
// What the home page's controls do: the four tabs of the list area and the
// requests they need, battle matching (from the challenge button to the
// battle scene), cooking a hotpot from its slot, the highlight of a game
// system's entry, the island animations passed on to the map, and the
// page's answers to the cache's pushes.
//
// Battle matching, in its steps:
//   1. locked challenge mode: the notice plays, nothing is sent; a running
//      protection asks first (StartBattleNoProtect), yes going on 0.3 s
//      later on unscaled time;
//   2. the price test (TestGoldOrDiamond, no question when the gold does);
//   3. full hotpot slots ask (StartBattleNoHotpot) 0.3 s later;
//   4. RefreshBattle on channel 1; its result sets the challenge battle up
//      and closes the door to the battle scene.
// The diamond choice of step 2 travels to step 4; nothing else is kept.
//
// Lifetime: every delayed step, dialog answer and request continuation
// holds the mediator weakly and finds the page again; once the page is
// destroyed (its mediator disposed) they do nothing, and a match or level
// result that arrives then no longer changes the scene.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/reactive/rez_mapper_object.h"
#include "model/pets/record_enums.h"

namespace VavoviScripts::GuiComponent {

class Gui_PageHomeBehavior;

class Gui_PageHomeMediator final : public Vessa::Rez::RezMediator<Gui_PageHomeBehavior> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  enum class Tab : std::int32_t { None = 0, Season = 1, BattleHistory = 2, TVReplay = 3, Mail = 4 };
  Tab CurrentTab() const { return currentSelect_; }

  void ShowPage_Season();
  void ShowPage_BattleHistory();
  void ShowPage_TVReplay();
  void ShowPage_Mail();
  void ResetPage();
  void UpdatePageState();

  void HandleBattleMatch1();
  void HandleBattleMatch2();
  void HandleBattleMatch3(bool consumeDiamond);
  void HandleBattleMatch4(bool consumeDiamond);
  void HandleCookHotpot(std::int32_t index);
  void HighlightGameSystem(Vavovi::Model::GameSystemEnum system);

  void Data_BattleNotifyAdded();
  void DataCache_PlayerNameUpdated();
  void DataCache_Redisplay();

  // The page while it lives, else null.
  Gui_PageHomeBehavior* Page() const;

protected:
  void OnInitialize() override;

private:
  std::weak_ptr<Gui_PageHomeMediator> Weak();
  void PlayChallengeUnlockNotice();
  void AfterTVReplays(bool failed);

  Tab currentSelect_ = Tab::None;
};

}  // namespace VavoviScripts::GuiComponent
