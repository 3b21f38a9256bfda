/*
 * Answers the battle board's questions to the application around it by passing each on to a
 * process-wide service or to the level tester. The object keeps no state of its own, so an answer
 * reflects what is registered at the moment of the call. A missing GUI service, window manager or
 * game client is an ordinary case here.
 */
#include "client/entry/board_view_application.h"

#include "client/viewobjects/gui_service.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/disposable.h"
#include "framework/net/network_client.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/view/screens/level_tester.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

const Vessa::Type& BoardViewApplication::StaticType() {
  static const Vessa::Type* const interfaces[] = {&Game::IBoardViewApplication::StaticType()};
  static const Vessa::Type type(
      Vessa::Type::Init{"Vavovi.BoardViewApplication", Vessa::TypeKind::Class, nullptr, interfaces});
  return type;
}

std::int32_t BoardViewApplication::OpenWindowCount(std::int32_t layer) {
  using Functions::WindowLayers;
  WindowLayers asked;
  // Mapped and not cast, because WindowLayers numbers its layers differently: the board's 0 is
  // Normal, whose own value is 1.
  switch (layer) {
    case 0: asked = WindowLayers::Normal; break;
    case 1: asked = WindowLayers::Dialog; break;
    case 2: asked = WindowLayers::TopDialog; break;
    default: return 0;
  }
  const auto gui = Functions::FindGuiService();
  const Functions::IWindowManager* manager = gui ? gui->WindowManager() : nullptr;
  return manager ? manager->GetWindowCount(asked) : 0;
}

void BoardViewApplication::EnsurePersistentObject() {
  Vessa::Extensions::Tessel::TesselRezSingleton::Instance()->Initialize();
}

void BoardViewApplication::DisableReconnect() {
  if (const auto& client = VavoviClientGlobal::GameClient()) client->SetTryReconnect(false);
}

std::shared_ptr<GameSetups::DudodGameSetup> BoardViewApplication::LevelTestSetup() {
  return Game::SceneLevelTestSetup();
}

std::shared_ptr<Vessa::IDisposable> ProvideBoardViewApplication() {
  // Provided under the interface type, which is how the board view looks it up.
  return Vessa::Rez::RezMapper::Global()->Provide<Game::IBoardViewApplication>(
      std::make_shared<BoardViewApplication>());
}

}  // namespace Vavovi
