/*
 * Opens the name window when a UserNameInputVo reaches the mapper, sends the typed text when the
 * button is pressed and acts on the reply. Control runs from OnStart, which registers the handler
 * and the button, through Handle and Submit to OnAnswer once a result is back. The button and
 * reply callbacks hold the component by handle and look it up again when they run, so each copes
 * with its being gone.
 */
#include "client/ui/dialogs/user_name_input.h"

#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/net/future.h"
#include "framework/types/error_result.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/player_name_messages.h"

namespace Vavovi {

namespace {

void ShowNameInputOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->ForceClose = false;
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

}  // namespace

const Engine::FieldTable& UserNameInput::Fields() {
  using C = UserNameInput;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("SubmitBtn", &C::SubmitBtn),
      Field("UserName", &C::UserName),
  });
  return table;
}

void UserNameInput::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::UserNameInputVo>(*this);
  // Clears text the scene left in the field, once. Handle does not touch the text, so a name that
  // was refused is still there to be corrected.
  if (auto* input = UserName.Get()) input->SetText(std::string());
  const auto self = GetRefAs<UserNameInput>();
  DialogFrame::ListenButton(*this, SubmitBtn.Get(), "SubmitBtn", [self] {
    if (auto* me = self.Get()) me->Submit();
  });
}

void UserNameInput::Handle(const std::shared_ptr<ClientModel::UserNameInputVo>& vo) {
  if (!vo) return;
  auto* window = GetComponent<PopUpWindowComponent>();
  // Without a window component the test stops at the null pointer, and the log line below says
  // False.
  const bool popped = window && window->PopUp(true, Functions::Valigns::Middle);
  Zozad::Get().AddUiLog.Invoke(Vessa::LogMessageType::Debug,
                               Vessa::NullableString(std::string("UserNameInput Popped = ") + (popped ? "True" : "False")));
}

void UserNameInput::Submit() {
  const auto* input = UserName.Get();
  // A missing field reads as an empty name and ends in the same box. Only length zero is stopped:
  // two spaces go to the server as typed.
  const std::string name = input ? input->GetText() : std::string();
  if (name.empty()) {
    // A built-in text: the window belongs to the boot's own, which may show
    // before the configuration's texts are read.
    ShowNameInputOk(Client::InternalLocalization::Message_EmptyName());
    return;
  }
  auto request = std::make_shared<Protocol::SetPlayerName>();
  request->Name = name;
  const auto self = GetRefAs<UserNameInput>();
  VavoviClientGlobal::Sender()
      ->SendSetPlayerName(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
      ->OnResult([self](const std::shared_ptr<Protocol::SetPlayerNameResult>& result) {
        // A null result counts as a refusal, so OnAnswer has just two cases.
        if (auto* me = self.Get()) me->OnAnswer(result && result->IsSuccessed);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

void UserNameInput::OnAnswer(bool accepted) {
  if (!accepted) {
    // A refused name is no name: the tutorial that asked for one must not
    // go on, and the player gets another try.
    ShowNameInputOk(Client::ClientText::TextOf(RefusedKey));
    return;
  }
  auto& z = Zozad::Get();
  // Listeners of this event still find the window open, because Close comes after it; listeners of
  // the statistic find it closed.
  z.DoControllerEvent.Invoke(Vessa::NullableString(std::string(Functions::GuiTypes::SetUsername)));
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
  z.AddStat.Invoke(Vessa::NullableString("SetPlayerName"), ObjectMap());
}

}  // namespace Vavovi
