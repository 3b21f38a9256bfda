/*
 * Runs the two guild pop-ups from opening to the server's answer. A view object handed to the
 * mapper reaches a dialog's Handle, which fills and opens the window; button taps come back
 * through the listeners bound in OnStart. A title change passes through ChangeTitle, which checks
 * the rule and asks, then SendChange, which sends after a yes and on success writes the new titles
 * into the cached records. A chat line goes from Send straight to the guild sender. Success closes
 * the window; an error is handed to the mapper and the window stays open.
 */
#include "client/ui/dialogs/guild_title_chat.h"

#include <array>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/reactive/disposable_action.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/guild/guild_member_helper.h"
#include "model/guild/guild_protocol.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/guild/guild_protocol_sender.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {

namespace {

using GuildModel::GuildMemberInfo;
using GuildModel::GuildMemberTitle;
// Shared by both requests, the title change and the chat line.
constexpr auto kTitleDefault = Vessa::Networking::NetworkDeliveryMethods::Default;

// The guild, the player's own record and the member, all from the cache;
// any of them null leaves the others unusable.
struct TitleParties {
  std::shared_ptr<GuildModel::GuildData> Guild;
  std::shared_ptr<GuildMemberInfo> Mine;
  std::shared_ptr<GuildMemberInfo> Member;
  explicit operator bool() const { return Guild && Mine && Member; }
};

TitleParties FindParties(std::int64_t memberId) {
  TitleParties p;
  const auto& cache = VavoviClientGlobal::DataCache();
  // Without a cache all three pointers stay null, so the result tests false and callers stop
  // there.
  if (!cache) return p;
  p.Guild = cache->Guild();
  p.Mine = cache->MyGuildMember();
  // The member is looked up inside the guild, so someone who has left it comes back as missing
  // even if the dialog still holds the id.
  if (p.Guild) p.Member = p.Guild->GetMember(memberId);
  return p;
}

std::string GuildTitleText(GuildMemberTitle title) { return Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(title)); }

// The name as the label and the questions show it: another player's text.
std::string ShownMemberName(const GuildMemberInfo& member) {
  // The public id stands in only when the name is null; with both null the label is empty.
  const Vessa::NullableString& name = member.PlayerName ? member.PlayerName : member.PubId;
  return Client::StringHelper::EscapeRichText(name.value_or(""));
}

// Writes to the first Text found under the button, so the caption must come before any other Text
// there. A button without one is left alone.
void SetTitleCaption(Engine::Button* button, const std::string& text) {
  if (!button) return;
  std::vector<Engine::Text*> labels;
  button->GetSceneObject().GetComponentsInChildren<Engine::Text>(labels, true);
  if (!labels.empty()) labels.front()->SetText(text);
}

}  // namespace

// ---- title -----------------------------------------------------------------

const Engine::FieldTable& ChangeGuildTitleDialog::Fields() {
  using C = ChangeGuildTitleDialog;
  using Engine::Field;
  // Built once, on the first call. The strings are the names the fields are bound by, so renaming
  // a member does not require changing its string.
  static const Engine::FieldTable table({
      Field("TextPlayerName", &C::TextPlayerName),
      Field("ButtonCaptain", &C::ButtonCaptain),
      Field("ButtonViceCaptain", &C::ButtonViceCaptain),
      Field("ButtonManager", &C::ButtonManager),
      Field("ButtonBoatman", &C::ButtonBoatman),
  });
  return table;
}

void ChangeGuildTitleDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ChangeGuildMemberTitleVo>(*this);
  const auto self = GetRefAs<ChangeGuildTitleDialog>();
  // ButtonBoatman gives the title Member. ShowMember repeats these pairs for captions and state; a
  // change to one list needs the same change in the other, or a button would offer one title and
  // give another.
  const std::array<std::pair<Engine::Button*, GuildMemberTitle>, 4> buttons = {
      std::pair{ButtonCaptain.Get(), GuildMemberTitle::Captain},
      std::pair{ButtonViceCaptain.Get(), GuildMemberTitle::ViceCaptain},
      std::pair{ButtonManager.Get(), GuildMemberTitle::Manager},
      std::pair{ButtonBoatman.Get(), GuildMemberTitle::Member}};
  // Runs parallel to the buttons above: entry i names button i.
  const char* names[] = {"ButtonCaptain", "ButtonViceCaptain", "ButtonManager", "ButtonBoatman"};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Copied out because the listener outlives this local array.
    const GuildMemberTitle title = buttons[i].second;
    DialogFrame::ListenButton(*this, buttons[i].first, names[i], [self, title] {
      if (auto* me = self.Get()) me->ChangeTitle(title);
    });
  }
}

void ChangeGuildTitleDialog::Handle(const std::shared_ptr<ClientModel::ChangeGuildMemberTitleVo>& vo) {
  if (!vo) return;
  // Checked before _memberId is overwritten: a request for an unknown member neither opens the
  // window nor disturbs the member already held.
  const auto parties = FindParties(vo->MemberId);
  if (!parties) return;
  _memberId = vo->MemberId;
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  ShowMember();
}

void ChangeGuildTitleDialog::Redisplay() { ShowMember(); }

void ChangeGuildTitleDialog::ShowMember() {
  const auto parties = FindParties(_memberId);
  if (!parties) return;
  DialogFrame::SetText(TextPlayerName, ShownMemberName(*parties.Member));
  // Captions are set here and not once at start, so every opening and redisplay reads the title
  // texts again.
  for (auto [button, title] : {std::pair{ButtonCaptain.Get(), GuildMemberTitle::Captain},
                               std::pair{ButtonViceCaptain.Get(), GuildMemberTitle::ViceCaptain},
                               std::pair{ButtonManager.Get(), GuildMemberTitle::Manager},
                               std::pair{ButtonBoatman.Get(), GuildMemberTitle::Member}}) {
    SetTitleCaption(button, GuildTitleText(title));
    // A title the rule forbids stays visible but cannot be tapped. The rule takes the player's
    // title, the member's current title and the wanted one.
    if (button)
      button->SetInteractable(GuildMemberHelper::CanChangeTitle(parties.Mine->Title, parties.Member->Title, title));
  }
}

void ChangeGuildTitleDialog::ChangeTitle(GuildMemberTitle title) {
  const auto parties = FindParties(_memberId);
  // The buttons show the rule as it was when last drawn; the cached titles may have changed since,
  // so it is asked again before the question appears.
  if (!parties || !GuildMemberHelper::CanChangeTitle(parties.Mine->Title, parties.Member->Title, title)) return;
  const std::string name = ShownMemberName(*parties.Member);
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  // The questions are data: GetTextFormat logs a pattern that does not
  // format and shows it as it is, so a bad translation cannot end the tap.
  const std::string titleText = GuildTitleText(title);
  // In the patterns {0} is the member's name and {1} the title.
  const Vessa::FormatArg args[] = {name, titleText};
  // The captaincy question gets the name alone, so a pattern for it that uses {1} does not format
  // and is shown raw.
  vo->Message = title == GuildMemberTitle::Captain
                    ? Client::ClientText::GetAskTransferGuildCaptainTitle()->GetTextFormat(std::span(args, 1))
                    : Client::ClientText::GetAskChangeGuildMemberTitle()->GetTextFormat(args);
  const auto self = GetRefAs<ChangeGuildTitleDialog>();
  // The answer comes later, so the callback holds a handle and looks the dialog up again instead
  // of keeping a pointer.
  vo->OnYes = ClientModel::ViewCallback([self, title] {
    if (auto* me = self.Get()) me->SendChange(title);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void ChangeGuildTitleDialog::SendChange(GuildMemberTitle title) {
  auto request = std::make_shared<Protocol::ChangeGuildMemberTitle>();
  request->MemberId = _memberId;
  request->Title = title;
  const auto self = GetRefAs<ChangeGuildTitleDialog>();
  // Copied so that the answer is applied to the member the request named, even if the dialog has
  // been opened for another one meanwhile.
  const std::int64_t memberId = _memberId;
  VavoviClientGlobal::Sender()
      ->SendChangeGuildMemberTitle(request, kTitleDefault, 1)
      ->OnResult([self, memberId, title](const std::shared_ptr<Vessa::EmptyResult>&) {
        auto* me = self.Get();
        if (!me) return;
        if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
        // Read again because the records may have changed while the request was under way. Each
        // one is tested by itself: a member who has left does not stop the player's own title from
        // being updated.
        const auto parties = FindParties(memberId);
        if (parties.Member) parties.Member->Title = title;
        // A handover changes two records. With the player as Captain and the member as Manager,
        // the member becomes Captain and the player Member.
        if (title == GuildMemberTitle::Captain && parties.Mine) parties.Mine->Title = GuildMemberTitle::Member;
        Vessa::QueuedAction::Do([] { Zozad::Get().UpdateGuildDisplay.Invoke(); });
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

// ---- chat ------------------------------------------------------------------

// A line of nothing but spaces (ASCII white space or the ideographic space
// a Chinese keyboard types) says nothing: it is not posted.
bool GuildChatInputDialog::IsBlank(std::string_view text) {
  // U+3000 in UTF-8, three bytes long.
  constexpr std::string_view ideographicSpace = "\xE3\x80\x80";
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      ++i;
    } else if (text.substr(i, ideographicSpace.size()) == ideographicSpace) {
      // Steps over the whole character. Near the end substr returns a shorter piece, which
      // compares unequal, so a cut-off sequence counts as text. For "\t" followed by this space, i
      // goes 0, 1, 4 and the line is blank.
      i += ideographicSpace.size();
    } else {
      return false;
    }
  }
  return true;
}

const Engine::FieldTable& GuildChatInputDialog::Fields() {
  using C = GuildChatInputDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("ChatMessage", &C::ChatMessage),
      Field("SendButton", &C::SendButton),
      Field("CloseButton", &C::CloseButton),
  });
  return table;
}

void GuildChatInputDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::GuildChatMessageVo>(*this);
  // Cleared before the change listener is attached; the UpdateSendButton call at the end sets the
  // button's first state.
  if (auto* input = ChatMessage.Get()) input->SetText(std::string());
  const auto self = GetRefAs<GuildChatInputDialog>();
  DialogFrame::ListenButton(*this, SendButton.Get(), "SendButton", [self] {
    if (auto* me = self.Get()) me->Send();
  });
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    if (auto* me = self.Get()) me->CloseInput();
  });
  // Send is offered only while the field holds something to post: a tap
  // on it over an empty field did nothing and said nothing.
  if (auto* input = ChatMessage.Get()) {
    const auto id = input->OnValueChanged.Add([self](const std::string&) {
      if (auto* me = self.Get()) me->UpdateSendButton();
    });
    // Takes the listener off the field when Listeners is disposed. It goes through a handle, as
    // the field may be gone by then.
    Listeners += std::make_shared<Vessa::Rez::DisposableAction>([input = ChatMessage, id] {
      if (auto* i = input.Get()) i->OnValueChanged.Remove(id);
    });
  }
  UpdateSendButton();
}

void GuildChatInputDialog::UpdateSendButton() {
  auto* send = SendButton.Get();
  if (!send) return;
  const auto* input = ChatMessage.Get();
  // A missing field also turns Send off.
  send->SetInteractable(input && !IsBlank(input->GetText()));
}

void GuildChatInputDialog::Handle(const std::shared_ptr<ClientModel::GuildChatMessageVo>& /*vo*/) {
  // Drops whatever an earlier opening left in the field, so the window starts with an empty line
  // and Send off.
  if (auto* input = ChatMessage.Get()) input->SetText(std::string());
  UpdateSendButton();
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
}

void GuildChatInputDialog::Send() {
  const std::string text = ChatMessage.Get() ? ChatMessage.Get()->GetText() : std::string();
  // Checked here as well as on the button, since Send is public and can be called directly. A
  // refusal keeps both the text and the window.
  if (IsBlank(text) || !Zozad::Get().IsInGuildServer.Value()) return;
  // Looked up for each post, so a sender provided after this dialog started is still found.
  auto sender = Get<GuildProtocol::GuildProtocolSender>();
  if (!sender) return;
  auto request = std::make_shared<GuildProtocol::AddGuildChatMessage>();
  // Posted exactly as typed; blanks around the words are kept.
  request->Message = text;
  const auto self = GetRefAs<GuildChatInputDialog>();
  sender->SendAddGuildChatMessage(request, kTitleDefault, GuildProtocol::GuildProtocolSender::RequestChannel)
      ->OnResult([self](const std::shared_ptr<Vessa::EmptyResult>&) {
        // The field is emptied only now, so a post that fails leaves the text there to send again.
        if (auto* me = self.Get()) me->CloseInput();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

void GuildChatInputDialog::CloseInput() {
  if (auto* input = ChatMessage.Get()) input->SetText(std::string());
  UpdateSendButton();
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

}  // namespace Vavovi
