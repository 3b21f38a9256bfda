#include "client/ui/items/guild_member_rows.h"

#include "client/app/support_services.h"
#include "client/texts/string_helper.h"
#include "client/ui/items/tab_item_support.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/guild/guild_config.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::GuildModel::GuildMemberTitle;
using Vavovi::GuildModel::GuildVisibilityTypes;

void SetMemberRowText(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

// ---- member row ------------------------------------------------------------

Gui_GuildMemberItemBehavior::Gui_GuildMemberItemBehavior(const Gui_GuildMemberItemBehavior& o)
    : Base(o), MemberTitle(o.MemberTitle), TextOrder(o.TextOrder), TextPlayerName(o.TextPlayerName),
      IconContribution(o.IconContribution), TextContribution(o.TextContribution), TextRank(o.TextRank),
      ActionButton(o.ActionButton), SelfColor(o.SelfColor) {}

void Gui_GuildMemberItemBehavior::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  MemberTitle = TabResolveRef(props, "MemberTitle", ctx, MemberTitle);
  TextOrder = TabResolveRef(props, "TextOrder", ctx, TextOrder);
  TextPlayerName = TabResolveRef(props, "TextPlayerName", ctx, TextPlayerName);
  IconContribution = TabResolveRef(props, "IconContribution", ctx, IconContribution);
  TextContribution = TabResolveRef(props, "TextContribution", ctx, TextContribution);
  TextRank = TabResolveRef(props, "TextRank", ctx, TextRank);
  ActionButton = TabResolveRef(props, "ActionButton", ctx, ActionButton);
  if (props.Has("SelfColor")) SelfColor = props["SelfColor"].AsColor(SelfColor);
}

void Gui_GuildMemberItemBehavior::RemapReferences(const Engine::CloneMap& map) {
  MemberTitle = map.Remap(MemberTitle);
  TextOrder = map.Remap(TextOrder);
  TextPlayerName = map.Remap(TextPlayerName);
  IconContribution = map.Remap(IconContribution);
  TextContribution = map.Remap(TextContribution);
  TextRank = map.Remap(TextRank);
  ActionButton = map.Remap(ActionButton);
}

void Gui_GuildMemberItemBehavior::UpdateDisplayOnStart() {
  const auto self = GetRefAs<Gui_GuildMemberItemBehavior>();
  if (auto* b = ActionButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnActionClick();
    });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildMemberItemBehavior::Display(const std::shared_ptr<Vavovi::GuildModel::GuildMemberInfo>& member) {
  PerformDisplay(member);
}

void Gui_GuildMemberItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& member = DisplayedData();
  if (!member) return;
  if (auto* badge = MemberTitle.Get()) {
    badge->UpdateIndex(static_cast<int>(member->Title));
    if (auto* tip = badge->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>())
      tip->text = Vavovi::Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(member->Title));
  }
  // Another player's name: markup in it must show as typed, not style the row.
  SetMemberRowText(TextPlayerName, Vavovi::Client::StringHelper::EscapeRichText(member->PlayerName.value_or("")));
  SetMemberRowText(TextContribution, std::to_string(member->Contribution));
  SetMemberRowText(TextRank, std::to_string(member->Rank));
  if (auto* name = TextPlayerName.Get()) {
    const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    const bool self = cache && member->Id == cache->PlayerId();
    name->SetColor(self ? SelfColor : Engine::Color::White());
  }
  ApplyPointVisibility();
}

void Gui_GuildMemberItemBehavior::ApplyPointVisibility() {
  const auto config = Vavovi::GuildModel::GuildConfig::Default();
  if (!config) return;
  bool shown = false;
  switch (config->PointVisibility) {
    case GuildVisibilityTypes::None:
      shown = false;
      break;
    case GuildVisibilityTypes::All:
      shown = true;
      break;
    case GuildVisibilityTypes::TitledMember: {
      const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
      const auto& mine = cache ? cache->MyGuildMember() : nullptr;
      const GuildMemberTitle myTitle = mine ? mine->Title : GuildMemberTitle::Member;
      shown = IsMyGuild && IsMyGuild() && myTitle > GuildMemberTitle::Member;
      break;
    }
    default:
      // A value this client does not know leaves the widgets as they are.
      return;
  }
  TabSetShown(IconContribution, shown);
  TabSetShown(TextContribution, shown);
}

void Gui_GuildMemberItemBehavior::UpdateOrder(std::int32_t order) {
  const auto& member = DisplayedData();
  if (!member) return;
  SetMemberRowText(TextContribution, std::to_string(member->Contribution));
  SetMemberRowText(TextOrder, std::to_string(order));
}

void Gui_GuildMemberItemBehavior::ClearDisplay() {
  // Dropping the record first keeps a tap on a cleared row from opening a
  // card; PerformDisplay(nullptr) comes back here with nothing shown.
  if (DisplayedData()) {
    PerformDisplay(nullptr);
    if (IsStarted()) return;
  }
  for (const auto* label : {&TextOrder, &TextPlayerName, &TextContribution, &TextRank}) SetMemberRowText(*label, "");
}

void Gui_GuildMemberItemBehavior::OnActionClick() {
  const auto& member = DisplayedData();
  if (!member) return;
  if (auto service = Get<Vavovi::IInfoCacheService>()) service->ShowPlayerInfo(member->Id, true);
}

// ---- flag tile -------------------------------------------------------------

Gui_GuildFlagSelectionBehavior::Gui_GuildFlagSelectionBehavior(const Gui_GuildFlagSelectionBehavior& o)
    : Base(o), Background(o.Background), FlagIcon(o.FlagIcon), FlagButton(o.FlagButton), flagName_(o.flagName_) {}

void Gui_GuildFlagSelectionBehavior::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  Background = TabResolveRef(props, "Background", ctx, Background);
  FlagIcon = TabResolveRef(props, "FlagIcon", ctx, FlagIcon);
  FlagButton = TabResolveRef(props, "FlagButton", ctx, FlagButton);
}

void Gui_GuildFlagSelectionBehavior::RemapReferences(const Engine::CloneMap& map) {
  Background = map.Remap(Background);
  FlagIcon = map.Remap(FlagIcon);
  FlagButton = map.Remap(FlagButton);
}

void Gui_GuildFlagSelectionBehavior::OnCreate() {
  ViewBehaviourOf::OnCreate();
  TabSetShown(Background, false);
}

void Gui_GuildFlagSelectionBehavior::UpdateDisplayOnStart() {
  const auto self = GetRefAs<Gui_GuildFlagSelectionBehavior>();
  if (auto* b = FlagButton.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnFlagClick();
    });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildFlagSelectionBehavior::OnFlagClick() {
  TabSetShown(Background, true);
  flagClicked_.Invoke(this);
}

void Gui_GuildFlagSelectionBehavior::SetFlagName(const std::string& name) {
  flagName_ = name;
  if (auto* icon = FlagIcon.Get()) icon->UpdateName(name);
}

void Gui_GuildFlagSelectionBehavior::SetBackground(bool show) { TabSetShown(Background, show); }

}  // namespace VavoviScripts::GuiComponent
