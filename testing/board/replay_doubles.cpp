/*
 * Catches OK dialogs by registering a recorder with the global mapper for the catcher's lifetime,
 * and answers the replayer's stick calls by logging them; MatchPop reports success whatever it is
 * asked.
 */
#include "testing/board/replay_doubles.h"

#include "framework/reactive/rez_mapper.h"

namespace Vavovi::Game::Testing {

const Vessa::Type& OkDialogRecorder::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Testing.OkDialogRecorder"});
  return type;
}

void OkDialogRecorder::Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) {
  // A missing message is stored as an empty string so that Messages and WithOk keep matching
  // indexes; value must not be null.
  Messages.push_back(value->Message.value_or(""));
  WithOk.push_back(static_cast<bool>(value->OnOk));
  if (OnShown) OnShown();
}

OkDialogCatcher::OkDialogCatcher()
    : dialogs_(std::make_shared<OkDialogRecorder>()),
      registration_(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(dialogs_)) {}

OkDialogCatcher::~OkDialogCatcher() { registration_->Dispose(); }

void FakeReplayHost::AddAutomationTarget(std::int32_t u, std::int32_t v) {
  Log->Calls.push_back("AddAutomationTarget(" + std::to_string(u) + "," + std::to_string(v) + ")");
}

bool FakeReplayHost::MatchPop(bool forceFinishStep) {
  Log->Calls.push_back(std::string("MatchPop(") + (forceFinishStep ? "true" : "false") + ")");
  return true;
}

}  // namespace Vavovi::Game::Testing
