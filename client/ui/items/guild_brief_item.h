#pragma once
// One guild of a guild list (the navigation view's search and recommended
// rows) and the tile of the player's own guild on the guild main view: the
// name, the member count against the configured cap, the flag, and the
// button that opens the guild's detail dialog. The full guild record is
// fetched once per row (GetGuildData) and kept; the player's own guild is
// always taken from the data cache, so it shows its latest state.
#include <memory>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "model/guild/guild_records.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

class Gui_GuildBriefItemBehavior final
    : public Engine::ComponentBase<Gui_GuildBriefItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildBriefInfo>> {
public:
  std::string_view TypeName() const override { return "Gui_GuildBriefItemBehavior"; }
  Gui_GuildBriefItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildBriefItemBehavior(const Gui_GuildBriefItemBehavior&) = delete;

  Engine::Ref<Engine::Text> TextGuildName;
  Engine::Ref<Engine::Text> TextMemberCount;
  Engine::Ref<Engine::Button> DetailButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> FlagIcon;

  // The detail button's action: the cached own guild, the record fetched
  // before, or one GetGuildData whose answer is kept for later taps.
  void OnDetailClick();
  // The full record once obtained; never cleared.
  const std::shared_ptr<Vavovi::GuildModel::GuildData>& Data() const { return _data; }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  void ShowDetail() const;

  std::shared_ptr<Vavovi::GuildModel::GuildData> _data;
};

void RegisterGuildBriefItem(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
