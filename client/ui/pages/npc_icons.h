#pragma once
// The NPC portraits of the island map and the dock that keeps them
// reachable while the map scrolls.
//
// Gui_NpcIconBehavior is a site's portrait: the NPC's sprite, a number
// badge, a new-mark, a quest mark (main or the site's favourite food) with
// its glow, and a light the highlight wave copies. The site drives it
// through INpcIconView.
//
// NpcIconDockView holds, for each portrait, a small copy docked at the top
// of the screen and one at the bottom; a copy shows while its portrait lies
// beyond that edge, looks like the portrait as last announced on
// "Quest.GuiOnNpcIconUpdated", and a tap on it scrolls the map to the
// portrait.
//
// Lifetime: the copies are the dock's own objects; a portrait destroyed
// while the dock lives leaves its copies hidden, and a tap on one of them
// then does nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/items/site_items.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_event_handle.h"

namespace Engine {
class Image;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class QuestLightEffect;
}

namespace VavoviScripts::GuiComponent {

class Gui_NpcIconBehavior final : public Engine::ComponentBase<Gui_NpcIconBehavior, Vessa::Rez::ViewBehaviour>,
                                  public INpcIconView {
public:
  std::string_view TypeName() const override { return "Gui_NpcIconBehavior"; }
  Gui_NpcIconBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh portrait (its own click event, not yet
  // hooked) given the declared fields and CopyRunState's.
  Gui_NpcIconBehavior(const Gui_NpcIconBehavior&) = delete;

  std::string NpcId;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> NpcIcon;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> NumTipsGroup;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> NumTipsBG;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> NumTipsText;
  Engine::Ref<Engine::SceneObject> NewIcon;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> QuestIcon;
  Engine::Ref<Vavovi::QuestLightEffect> QuestLight;

  Engine::SceneObject& IconObject() override { return GetSceneObject(); }
  void UpdateNpcIcon(const std::string& name, bool bindRez) override;
  void SetNpcLightVisible(bool visible) override;
  void SetNewIconVisible(bool visible) override;
  void HideNumTips() override;
  void UpdateNumTips(std::int32_t count, bool important) override;
  void ShowMainQuest() override;
  void ShowSideQuest(const Vavovi::QuestModel::SiteInfo& info) override;
  void HideQuest() override;
  void HighlightEffect() override;
  Vessa::Rez::IRezEvent<>& NpcButtonClicked() override { return npcButtonClicked_; }

  // Makes this portrait look like `other`.
  void ClonePropertyFrom(const Gui_NpcIconBehavior& other);

  // What the badge shows, for the copies and for tests.
  const std::string& NumTipsShown() const { return numText_; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields: the badge's text.
  void CopyRunState(const Gui_NpcIconBehavior& o);

protected:
  void OnCreate() override;
  void UpdateDisplayOnStart() override;
  // The portrait draws nothing from a record: the site calls its parts.
  void UpdateDisplay() override {}

private:
  Vessa::Rez::RezEventHandle<> npcButtonClicked_;
  std::string numText_;
  bool clickHooked_ = false;
};

class NpcIconDockView final : public Engine::ComponentBase<NpcIconDockView, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "NpcIconDockView"; }
  NpcIconDockView() : ComponentBase(false) {}
  // A clone starts from a fresh dock given the declared fields: it makes
  // its own copies of the portraits.
  NpcIconDockView(const NpcIconDockView&) = delete;

  std::vector<Engine::Ref<Gui_NpcIconBehavior>> NpcIcons;
  Engine::Ref<Engine::SceneObject> LocatorUp, LocatorDown, PreviewSpaceUp, PreviewSpaceDown;
  float PreviewIconScale = 0.2f;

  // Both copies of the first portrait named `npcId` copy its look again.
  void UpdateIcons(const std::string& npcId);

  Gui_NpcIconBehavior* CopyUp(std::size_t i) const;
  Gui_NpcIconBehavior* CopyDown(std::size_t i) const;

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  void MakeCopies();

  std::vector<Engine::Ref<Gui_NpcIconBehavior>> _npcIconsUp, _npcIconsDown;
  bool made_ = false;
};

// The portraits, the dock and the island map's channel-2 writes.
void RegisterIslandPageParts(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
