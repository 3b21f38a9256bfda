#pragma once
// Gui_SiteBehavior: one site of the island map. Its NPC portrait sums up
// the site's quests (main mark, side mark, number badge, new mark); a fog
// covers it while it is locked; a tap on the portrait opens the site
// dialog (after the newest new quest's intro dialog) and moves the ship.
//
// The portrait is a page-level component (it lives beside the dock that
// copies it), so the site reaches it through INpcIconView, found on the
// object `Npc` names.
//
// Lifetime: every tree listener and the unlock fade hold the site by
// handle; a fade that completes after the site or its page is gone does
// nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "framework/reactive/rez_event_handle.h"

namespace Engine {
class Image;
}  // namespace Engine
namespace Vavovi::QuestModel {
struct SiteInfo;
}

namespace VavoviScripts::GuiComponent {

// What a site asks of its NPC portrait.
class INpcIconView {
public:
  virtual ~INpcIconView() = default;
  virtual Engine::SceneObject& IconObject() = 0;
  // The portrait shows the sprite of that name; with bindRez its binding id
  // becomes the name with "." turned into "_".
  virtual void UpdateNpcIcon(const std::string& name, bool bindRez) = 0;
  virtual void SetNpcLightVisible(bool visible) = 0;
  virtual void SetNewIconVisible(bool visible) = 0;
  virtual void HideNumTips() = 0;
  // The badge with `count`: background 0 when important, 1 otherwise.
  virtual void UpdateNumTips(std::int32_t count, bool important) = 0;
  virtual void ShowMainQuest() = 0;
  virtual void ShowSideQuest(const Vavovi::QuestModel::SiteInfo& info) = 0;
  virtual void HideQuest() = 0;
  virtual void HighlightEffect() = 0;
  // Raised on every tap of the portrait's button.
  virtual Vessa::Rez::IRezEvent<>& NpcButtonClicked() = 0;
};

// How the island map's small writes reach the game connection's channel 2,
// which carries one request at a time: the pages' queue of channel-2 writes
// fills it (`write` starts the request and calls `done` once answered).
// Unset, the write starts at once.
using IslandChannelTwoSend = std::function<void(std::string kind, std::function<void(Vessa::Callback<void()>)> write)>;
void SetIslandChannelTwoSend(IslandChannelTwoSend send);
void SendOnIslandChannelTwo(std::string kind, std::function<void(Vessa::Callback<void()>)> write);

// Which mark the portrait ends on, from the quests of an open site (the
// calls run in this order, so a later one overrides an earlier look).
struct SiteMarks {
  bool Main = false;          // ShowMainQuest
  bool Side = false;          // ShowSideQuest
  std::int32_t Badge = 0;     // UpdateNumTips count; 0: no badge
  bool ImportantBadge = false;
};
SiteMarks ComputeSiteMarks(bool hasMainQuest, bool hasShopItems, bool hasSideQuest, std::int32_t quests,
                           std::int32_t completed);

class Gui_SiteBehavior final : public Engine::ComponentBase<Gui_SiteBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_SiteBehavior"; }
  Gui_SiteBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_SiteBehavior(const Gui_SiteBehavior&) = delete;

  std::string SiteId;
  Engine::Ref<Engine::SceneObject> Npc;
  Engine::Ref<Engine::SceneObject> UnlockedObjects;
  Engine::Ref<Engine::Image> Background;
  Engine::Ref<Engine::Image> LockedFog;
  Engine::Ref<Engine::SceneObject> ShipPosition;

  void UpdateDisplay() override;
  void HandleButtonClick();
  void DoSiteUnlockAnimation();
  void DoSiteHighlightAnimation();

  bool Animating() const { return _animating; }
  INpcIconView* NpcView() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void UpdateDisplayOnStart() override;

private:
  bool _animating = false;
};

}  // namespace VavoviScripts::GuiComponent
