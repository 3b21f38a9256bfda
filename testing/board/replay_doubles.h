#pragma once
// The OK dialogs the replayer hands out, caught by a handler registered on
// the global mapper for as long as the catcher lives, and a replay host
// that logs what the replayer drives of the stick.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "game/board/game_replayer.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

class OkDialogRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override;
  // The messages in order, and whether each came with an OK callback.
  std::vector<std::string> Messages;
  std::vector<bool> WithOk;
  // Runs inside Handle, after the dialog is noted (set by a test).
  std::function<void()> OnShown;
};

// Registers a recorder on the global mapper; unregisters it when destroyed.
class OkDialogCatcher {
public:
  OkDialogCatcher();
  ~OkDialogCatcher();
  OkDialogCatcher(const OkDialogCatcher&) = delete;
  OkDialogCatcher& operator=(const OkDialogCatcher&) = delete;
  OkDialogRecorder& operator*() const { return *dialogs_; }
  OkDialogRecorder* operator->() const { return dialogs_.get(); }

private:
  std::shared_ptr<OkDialogRecorder> dialogs_;
  std::shared_ptr<Vessa::IDisposable> registration_;
};

// Logs "AddAutomationTarget(u,v)", "MatchPop(true|false)" and
// "UndoStickActions()" into the shared call log.
class FakeReplayHost final : public IReplayHost {
public:
  explicit FakeReplayHost(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  bool Working = false;
  float Frame = 1.0f / 60.0f;
  void AddAutomationTarget(std::int32_t u, std::int32_t v) override;
  bool IsAutomationWorking() const override { return Working; }
  bool MatchPop(bool forceFinishStep) override;
  void UndoStickActions() override { Log->Calls.push_back("UndoStickActions()"); }
  float FrameTime() const override { return Frame; }
};

}  // namespace Vavovi::Game::Testing
