/*
 * Draws one guild member's record into a row, and lets the player pick a flag from a tile that
 * reports its taps. A dialog hands a record to Display, the base class keeps it, and UpdateDisplay
 * copies it into the widgets once the row has started; UpdateOrder and taps then work from the
 * kept record. Whether the contribution shows depends on the guild configuration, the viewer's own
 * title and the dialog's callback. The tile keeps just a flag name and leaves unmarking to its
 * listener.
 */
#include "client/ui/items/guild_member_rows.h"

#include "client/app/support_services.h"
#include "client/texts/string_helper.h"
#include "client/ui/items/tab_item_support.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/guild/guild_config.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::GuildModel::GuildMemberTitle;
using Vavovi::GuildModel::GuildVisibilityTypes;

// An empty reference is skipped, so a template may leave out a label.
void SetMemberRowText(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

// ---- member row ------------------------------------------------------------

const Engine::FieldTable& Gui_GuildMemberItemBehavior::Fields() {
  using C = Gui_GuildMemberItemBehavior;
  using Engine::Field;
  // A clone gets just the fields listed here. IsMyGuild is not among them, so the dialog has to
  // set it on each clone.
  static const Engine::FieldTable table({
      Field("MemberTitle", &C::MemberTitle),
      Field("TextOrder", &C::TextOrder),
      Field("TextPlayerName", &C::TextPlayerName),
      Field("IconContribution", &C::IconContribution),
      Field("TextContribution", &C::TextContribution),
      Field("TextRank", &C::TextRank),
      Field("ActionButton", &C::ActionButton),
      Field("SelfColor", &C::SelfColor),
  });
  return table;
}

// The closure holds a Ref instead of this, and a tap that finds it empty does nothing.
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
    // The enum's number is the sprite index: a title of value 2 picks the third sprite. Reordering
    // the enum would change the badges.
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
    // White is written as well, because a row is reused: one that last showed the player would
    // otherwise keep SelfColor for the next member.
    name->SetColor(self ? SelfColor : Engine::Color::White());
  }
  ApplyPointVisibility();
}

// Judges the viewer, not the member in the row. Under TitledMember a Manager sees contributions at
// home, while the same Manager looking at another guild does not. With no configuration the
// widgets stay as they are.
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
      // A viewer without a member record counts as a plain Member, which the comparison below
      // turns down.
      const GuildMemberTitle myTitle = mine ? mine->Title : GuildMemberTitle::Member;
      // The callback is tested before it is called, since calling an empty std::function throws.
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

// Call it after Display: without a record the order is dropped. The contribution is written again
// from the same record.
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
    // A started row was blanked by the nested call. One that has not started falls through and is
    // blanked by the loop below.
    if (IsStarted()) return;
  }
  for (const auto* label : {&TextOrder, &TextPlayerName, &TextContribution, &TextRank}) SetMemberRowText(*label, "");
}

// The id is read at the tap, so a reused row opens the member it shows now.
void Gui_GuildMemberItemBehavior::OnActionClick() {
  const auto& member = DisplayedData();
  if (!member) return;
  if (auto service = Get<Vavovi::IInfoCacheService>()) service->ShowPlayerInfo(member->Id, true);
}

// ---- flag tile -------------------------------------------------------------

const Engine::FieldTable& Gui_GuildFlagSelectionBehavior::Fields() {
  using C = Gui_GuildFlagSelectionBehavior;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Background", &C::Background),
      Field("FlagIcon", &C::FlagIcon),
      Field("FlagButton", &C::FlagButton),
  });
  return table;
}

// The flag's name is set when the list is filled, no scene key.
void Gui_GuildFlagSelectionBehavior::CopyRunState(const Gui_GuildFlagSelectionBehavior& o) { flagName_ = o.flagName_; }

// The mark is hidden at creation, so a tile starts unselected whatever state its template was
// saved in.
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

// Marks before raising, so a listener that unmarks tiles has the last word. A second tap does not
// toggle; it marks and raises again.
void Gui_GuildFlagSelectionBehavior::OnFlagClick() {
  TabSetShown(Background, true);
  flagClicked_.Invoke(this);
}

// The name is kept even when there is no icon, so FlagName still answers with it.
void Gui_GuildFlagSelectionBehavior::SetFlagName(const std::string& name) {
  flagName_ = name;
  if (auto* icon = FlagIcon.Get()) icon->UpdateName(name);
}

void Gui_GuildFlagSelectionBehavior::SetBackground(bool show) { TabSetShown(Background, show); }

}  // namespace VavoviScripts::GuiComponent
