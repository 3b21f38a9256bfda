#pragma once
// The player-name input: sends SetPlayerName on the submit button. An empty
// text is refused in an OK box without sending; a failed request shows its
// status in the OK box; a refused name (IsSuccessed false) shows
// "ClientText.Msg_SetPlayerNameRefused" in the OK box. In all three the
// window stays open for another try. Only an accepted name raises
// "Vavovi.Functions.SetUsername", closes the window and adds the
// "SetPlayerName" statistic, in that order.
//
// Lifetime: an answer that arrives once the input is destroyed (its scene
// left while the request was out) does nothing.
//
// Threads: main thread only; the answer comes through the main-thread queue.
#include <memory>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class InputField;
}  // namespace Engine

namespace Vavovi::ClientModel {
struct UserNameInputVo;
}

namespace Vavovi {

class UserNameInput final : public Engine::ComponentBase<UserNameInput, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "UserNameInput"; }
  UserNameInput() = default;
  // A clone starts from a fresh component given the declared fields.
  UserNameInput(const UserNameInput&) = delete;

  // The client text of a name the server refused.
  static constexpr std::string_view RefusedKey = "ClientText.Msg_SetPlayerNameRefused";

  Engine::Ref<Engine::Button> SubmitBtn;
  Engine::Ref<Engine::InputField> UserName;

  void Handle(const std::shared_ptr<ClientModel::UserNameInputVo>& vo);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Submit();
  void OnAnswer(bool accepted);
};

}  // namespace Vavovi
