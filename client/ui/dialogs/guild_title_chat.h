#pragma once
// Two small pop-up windows of the guild feature.
//
// ChangeGuildTitleDialog: a captain or vice captain gives another member of
// the own guild a title, after a yes-or-no question; choosing Captain hands
// the captaincy over (the player becomes a Member). It keeps only the
// member's id and reads the guild, the own record and the member from the
// cache again at every step, so a guild push between opening and choosing
// is respected. The member's name is another player's text: escaped for the
// label and before it is formatted into the question.
//
// GuildChatInputDialog: one line of guild chat, posted to the guild server;
// the line reaches the board through the server's push, never locally. Its
// Send is offered only while the field holds more than white space; a blank
// line is never posted.
//
// Lifetime: answers hold a handle to the dialog; one that arrives after the
// dialog was destroyed changes nothing. Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "model/guild/guild_enums.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine
namespace Vavovi::ClientModel {
struct ChangeGuildMemberTitleVo;
struct GuildChatMessageVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class ChangeGuildTitleDialog final : public Engine::ComponentBase<ChangeGuildTitleDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ChangeGuildTitleDialog"; }
  ChangeGuildTitleDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  ChangeGuildTitleDialog(const ChangeGuildTitleDialog&) = delete;

  Engine::Ref<Engine::Text> TextPlayerName;
  Engine::Ref<Engine::Button> ButtonCaptain;
  Engine::Ref<Engine::Button> ButtonViceCaptain;
  Engine::Ref<Engine::Button> ButtonManager;
  Engine::Ref<Engine::Button> ButtonBoatman;

  std::int64_t MemberId() const { return _memberId; }

  void Handle(const std::shared_ptr<ClientModel::ChangeGuildMemberTitleVo>& vo);
  // Its content drawn again from the member it holds, as its opening draws it.
  void Redisplay() override;
  void ChangeTitle(GuildModel::GuildMemberTitle title);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void SendChange(GuildModel::GuildMemberTitle title);
  // The member's name and the titles the player may give, when the member
  // is still in the guild.
  void ShowMember();

  std::int64_t _memberId = 0;
};

class GuildChatInputDialog final : public Engine::ComponentBase<GuildChatInputDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GuildChatInputDialog"; }
  GuildChatInputDialog() = default;

  Engine::Ref<Engine::InputField> ChatMessage;
  Engine::Ref<Engine::Button> SendButton;
  Engine::Ref<Engine::Button> CloseButton;

  void Handle(const std::shared_ptr<ClientModel::GuildChatMessageVo>& vo);
  void Send();
  void CloseInput();
  // Empty, or nothing but white space.
  static bool IsBlank(std::string_view text);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void UpdateSendButton();
};

}  // namespace Vavovi
