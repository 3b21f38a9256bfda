#pragma once
// The application module, first of the fourteen: it publishes the game
// sender in the mapper, turns error results into OK
// dialogs, loads scenes, quits the application, picks invitation codes from
// the clipboard, and reports the engine's logged errors and exceptions to
// the game server.
//
// Error reports: the engine's log handler (registered one queued step after
// the start) hears every line; an error or an exception queues the building
// of a DebugClientError, and on every fixed step ("UpdateAction", which
// reaches this module before every other one) at most one report leaves on
// channel 6, only while the player's data is loaded, the game client is
// connected and that channel is idle. Answers are ignored and a failed
// report is not sent again. While the client cannot send, reports wait, at
// most MaxQueuedReports of them: the oldest give way, and the count dropped
// is logged once when sending resumes.
//
// Lifetime: every subscription, registration and the log handler belong to
// the module and end with it (Detach, OnDestroy or destruction); a queued
// step or a request continuation holds it weakly, so nothing reaches a gone
// module.
//
// Main thread only, except the log handler (any thread), which only queues.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_module.h"
#include "framework/foundation/text.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "framework/types/error_result.h"

namespace Vavovi::ClientModel {
struct ErrorResultVo;
}
namespace Vavovi::Protocol {
struct DebugClientError;
}

namespace Vavovi {

class AppSubSystem final : public Vessa::Rez::RezModule,
                           public Vessa::Rez::IRezHandler<ClientModel::ErrorResultVo>,
                           public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  VESSA_DECLARE_TYPE()

  static constexpr std::string_view BeginScene = "GameBegin";
  static constexpr std::string_view GameScene = "Vavovi";
  static constexpr std::string_view MainScene = "MainUI";
  // The most reports that wait for the game server.
  static constexpr std::size_t MaxQueuedReports = 256;
  // The channel the reports leave on.
  static constexpr std::int32_t ReportChannel = 6;

  // The start-up makes it with RezModule::Create<AppSubSystem>(); tests and
  // tools may make one themselves and call Attach/Detach.
  AppSubSystem() = default;
  ~AppSubSystem() override;

  // What OnStart does, in its order: binds the player's cache to the global
  // tree, provides the sender, registers as handler of
  // ErrorResultVo and ErrorResult, subscribes the entries (the fixed step
  // last), and queues the registration of the log handler. Detach undoes
  // all of it, the log handler first.
  void Attach();
  void Detach();

  // What the quit closes before it ends the application, in order (the
  // account connection, then the game connection). The modules that own
  // them are built elsewhere; the start-up hands their close here. Each
  // step must find its module itself (through the mapper), so a step never
  // holds a module.
  void SetQuitClosers(std::vector<std::function<void()>> closers) { quitClosers_ = std::move(closers); }

  // ---- the entries' handlers ----
  // "App.Actions.HandleApplicationQuit": clears the last login's
  // preferences, asks the channel-partner SDK (when one is registered) or
  // the engine to quit, then runs OnApplicationQuit.
  void HandleApplicationQuit();
  // "App.Actions.OnApplicationQuit": once per module; closes the
  // connections, then asks the channel-partner SDK to exit or quits the
  // shell.
  void OnApplicationQuit();
  // "App.Actions.OnApplicationFocus": logs the focus; on gaining it, an
  // invitation code on the clipboard is taken (the clipboard is emptied).
  void OnApplicationFocus(bool focused);
  // "Scene.Actions.SceneEntered": 60 frames a second, then the player's
  // data into "GameData" from the main-thread queue.
  void OnSceneEntered();
  // "Scene.Actions.LoadScene": drops the listeners tagged "view", then
  // loads the scene in place of the current one.
  void LoadScene(const Vessa::NullableString& name);

  // The report sender of one fixed step.
  void SendReport();
  // The reports waiting, oldest first.
  const std::deque<std::shared_ptr<Protocol::DebugClientError>>& PendingReports() const { return reportQueue_; }
  bool LogHandlerRegistered() const { return logListener_ != 0; }

  // The invitation code in a clipboard text: after trimming, the text must
  // begin with the social configuration's prefix and end with its suffix
  // (both set); the code is the 16 characters (UTF-16 units) right after
  // the prefix, whatever lies between them and the suffix. None without the
  // configuration or when fewer than 16 follow the prefix.
  static std::optional<std::string> CheckCode(std::string_view text);
  // The same with the prefix and suffix given.
  static std::optional<std::string> CheckCode(std::string_view text, const Vessa::NullableString& prefix,
                                              const Vessa::NullableString& suffix);

  // ---- record handlers ----
  // An OK dialog with the status code's client text; OK runs the record's
  // callback. Null is ignored.
  void Handle(const std::shared_ptr<ClientModel::ErrorResultVo>& value) override;
  // An OK dialog with the status code's client text that does nothing on OK.
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& value) override;

protected:
  void OnStart() override { Attach(); }
  void OnDestroy() override;

private:
  void RegisterLogHandler();
  void RemoveLogHandler();
  void QueueReport(std::string message, std::string stackTrace);

  std::deque<std::shared_ptr<Protocol::DebugClientError>> reportQueue_;
  std::size_t droppedReports_ = 0;
  bool appQuitInvoked_ = false;
  std::vector<std::function<void()>> quitClosers_;
  std::shared_ptr<Vessa::DisposeCollector> attached_;
  // Bumped by Attach and Detach: a queued registration of an earlier attach
  // does nothing.
  std::uint64_t generation_ = 0;
  // The cache this module gave the board, taken back when it detaches.
  const void* boardCache_ = nullptr;
  std::uint64_t logListener_ = 0;
};

}  // namespace Vavovi
