/*
 * Fills one guild row from its brief and, on a tap of its button, gets the full guild record and
 * opens the detail dialog with it. The framework calls UpdateDisplayOnStart to wire the button and
 * UpdateDisplay to draw. A tap runs OnDetailClick, which settles on a record in _data, from the
 * cache, an earlier answer or a network request, and ShowDetail then hands it to the global
 * RezMapper. The answer arrives in a callback, so the row may be gone by then.
 */
#include "client/ui/items/guild_brief_item.h"

#include <exception>
#include <string>

#include "client/texts/string_helper.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_config.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {

const Engine::FieldTable& Gui_GuildBriefItemBehavior::Fields() {
  using C = Gui_GuildBriefItemBehavior;
  using Engine::Field;
  // Built once, on the first call. Each string is the name under which a scene binds that member,
  // so renaming one side alone breaks the binding.
  static const Engine::FieldTable table({
      Field("TextGuildName", &C::TextGuildName),
      Field("TextMemberCount", &C::TextMemberCount),
      Field("DetailButton", &C::DetailButton),
      Field("FlagIcon", &C::FlagIcon),
  });
  return table;
}

void Gui_GuildBriefItemBehavior::UpdateDisplayOnStart() {
  if (auto* button = DetailButton.Get()) {
    // The handler holds a Ref instead of this and resolves it on each click, so a click after the
    // row is gone does nothing.
    const Engine::Ref<Gui_GuildBriefItemBehavior> self = GetRefAs<Gui_GuildBriefItemBehavior>();
    button->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnDetailClick();
    });
  }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_GuildBriefItemBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& brief = DisplayedData();
  if (!brief) return;
  // Guild names are typed by players: shown as typed, never as markup.
  if (auto* t = TextGuildName.Get()) t->SetText(Vavovi::Client::StringHelper::EscapeRichText(brief->Name.value_or("")));
  // Without a config the cap reads 0: twelve members show as "12/0", against "12/30" with a
  // MaxMember of 30.
  const auto config = Vavovi::GuildModel::GuildConfig::Default();
  if (auto* t = TextMemberCount.Get())
    t->SetText(Vessa::Format("{0}/{1}", brief->MemberCount, config ? config->MaxMember : 0));
  if (auto* flag = FlagIcon.Get()) flag->UpdateName(brief->IconKey.value_or(""));
}

void Gui_GuildBriefItemBehavior::ShowDetail() const {
  auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
  vo->Guild = _data;
  vo->JoinCallBack = [] {};
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void Gui_GuildBriefItemBehavior::OnDetailClick() {
  const auto brief = DisplayedData();
  if (!brief) return;
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  // Runs before the check of _data, so a tap on the own guild replaces a record kept earlier with
  // the cached one.
  if (cache && cache->Guild() && cache->Guild()->Id == brief->Id) _data = cache->Guild();
  if (_data) {
    ShowDetail();
    return;
  }
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Vavovi::Protocol::GetGuildData>();
  request->GuildId = brief->Id;
  const Engine::Ref<Gui_GuildBriefItemBehavior> self = GetRefAs<Gui_GuildBriefItemBehavior>();
  try {
    sender->SendGetGuildData(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::GetGuildDataResult>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::GetGuildDataResult>& result) {
              // The list may have been rebuilt meanwhile: a row that went
              // opens nothing.
              auto* me = self.Get();
              // A null answer leaves _data as it was, so the next tap asks again.
              if (!me || !result) return;
              me->_data = result->Guild;
              me->ShowDetail();
            }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          // Captures no row, so the error is still passed on after the row has gone.
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    // A throw while sending ends here as a log line and doesn't reach the button's click handling.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("GetGuildData : ") + e.what()));
  }
}

void RegisterGuildBriefItem(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_GuildBriefItemBehavior>("Gui_GuildBriefItemBehavior");
}

}  // namespace VavoviScripts::GuiComponent
