#pragma once
// Two small guild views the guild dialogs fill one record at a time.
//
// Gui_GuildMemberItemBehavior: a member row of the guild detail dialog's
// paged list: the title badge (its tool-tip the title's name), the order,
// the member's name (in SelfColor on the player's own row), contribution and
// rank. The contribution shows as GuildConfig.PointVisibility says; for
// TitledMember only inside the player's own guild (the dialog's IsMyGuild)
// and only to a player titled above Member. The button opens the member's
// player card as a guild member.
//
// Gui_GuildFlagSelectionBehavior: one flag tile of the create and edit
// dialog. A tap marks it and raises FlagClicked; only the dialog unmarks it.
//
// Neither is the mapper's handler of its record: a dialog holds many. The
// member name is another player's text and is escaped before it reaches the
// rich-text label. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/ui/dialogs/item_seams.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_event_handle.h"
#include "model/guild/guild_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}

namespace VavoviScripts::GuiComponent {

class Gui_GuildMemberItemBehavior final
    : public Engine::ComponentBase<Gui_GuildMemberItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMemberInfo>>,
      public Vavovi::IGuildMemberRowView {
public:
  using Base = Engine::ComponentBase<Gui_GuildMemberItemBehavior,
                                     Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMemberInfo>>;
  std::string_view TypeName() const override { return "Gui_GuildMemberItemBehavior"; }
  Gui_GuildMemberItemBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMemberItemBehavior(const Gui_GuildMemberItemBehavior&) = delete;

  // The badge's sprites are in GuildMemberTitle order; a TooltipTrigger on
  // the same object carries the title's name.
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> MemberTitle;
  Engine::Ref<Engine::Text> TextOrder;
  Engine::Ref<Engine::Text> TextPlayerName;
  Engine::Ref<Engine::Image> IconContribution;
  Engine::Ref<Engine::Text> TextContribution;
  Engine::Ref<Engine::Text> TextRank;
  Engine::Ref<Engine::Button> ActionButton;
  Engine::Color SelfColor{1, 0.85f, 0.3f, 1};
  // Set by the owning dialog; may be unset.
  std::function<bool()> IsMyGuild;

  // IGuildMemberRowView
  void Display(const std::shared_ptr<Vavovi::GuildModel::GuildMemberInfo>& member) override;
  void UpdateOrder(std::int32_t order) override;
  void ClearDisplay() override;
  void SetIsMyGuild(std::function<bool()> isMyGuild) override { IsMyGuild = std::move(isMyGuild); }

  void OnActionClick();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  void ApplyPointVisibility();
};

class Gui_GuildFlagSelectionBehavior final
    : public Engine::ComponentBase<Gui_GuildFlagSelectionBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMemberInfo>>,
      public Vavovi::IGuildFlagChoiceView {
public:
  using Base = Engine::ComponentBase<Gui_GuildFlagSelectionBehavior,
                                     Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMemberInfo>>;
  std::string_view TypeName() const override { return "Gui_GuildFlagSelectionBehavior"; }
  Gui_GuildFlagSelectionBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildFlagSelectionBehavior(const Gui_GuildFlagSelectionBehavior&) = delete;

  Engine::Ref<Engine::Image> Background;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> FlagIcon;
  Engine::Ref<Engine::Button> FlagButton;

  // IGuildFlagChoiceView
  void SetFlagName(const std::string& name) override;
  const std::string& FlagName() const override { return flagName_; }
  void SetBackground(bool show) override;
  Vessa::Rez::IRezEvent<IGuildFlagChoiceView*>& FlagClicked() override { return flagClicked_; }

  void OnFlagClick();

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_GuildFlagSelectionBehavior& o);

protected:
  void OnCreate() override;
  void UpdateDisplayOnStart() override;
  // The tile is never given a record: its look is its flag, set by name.
  void UpdateDisplay() override {}

private:
  std::string flagName_;
  Vessa::Rez::RezEventHandle<IGuildFlagChoiceView*> flagClicked_;
};

void RegisterGuildMemberRows(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
