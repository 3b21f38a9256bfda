#pragma once
// The process-wide download queue: one request at a time, first in, first
// out, polled once per rendered frame (on the client's routine host, or by
// whoever calls Poll). A saved download is written to a temporary file
// beside its target and renamed, so a failed or cut download never leaves
// a half file under the name, and the earlier file stays.
//
// A failure runs the task's error handler once, stops the queue and drops
// the tasks still waiting (their handlers never run), so whatever the
// handler queues next (a retry's list fetch) starts at once.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "platform/engine/http/http_request.h"

namespace Vavovi {

struct DownloadTask {
  using Handler = std::function<void(DownloadTask&)>;

  DownloadTask() = default;
  explicit DownloadTask(std::string url) : Url(std::move(url)) {}
  DownloadTask(std::string url, Handler result, Handler error)
      : Url(std::move(url)), ResultHandle(std::move(result)), ErrorHandle(std::move(error)) {}

  // Set when the task's request starts; kept after it ends until disposed.
  std::unique_ptr<Engine::HttpRequest> www;
  std::string Url;
  // Below the download folder; none for a download that is not saved.
  Vessa::NullableString SavePath;
  Vessa::NullableString Name;
  Handler ResultHandle;
  Handler ErrorHandle;
};

class FileDownloader {
public:
  FileDownloader() = delete;

  // Url = PathConfig::ConverToUrl(name), saved under `savePath` (or `name`)
  // in the download folder. A save path that would leave the folder (rooted,
  // climbing, a NUL) is refused: the task fails through its error handler.
  static void AddDownloadAndSaveTask(std::string_view name, DownloadTask::Handler result,
                                     DownloadTask::Handler error);
  static void AddDownloadAndSaveTask(std::string_view name, std::string_view savePath, DownloadTask::Handler result,
                                     DownloadTask::Handler error);
  static void AddDownloadTask(std::string_view name, DownloadTask::Handler result, DownloadTask::Handler error);
  static void AddDownloadUrlTask(std::string_view url, DownloadTask::Handler result, DownloadTask::Handler error);
  static void AddTask(std::shared_ptr<DownloadTask> task);

  static bool IsDownloading();
  static float CurrentProgress();
  // (finished + the current fraction) / listed, clamped; 0 with none listed.
  static float TotalProgress();
  // Drops the current and the waiting tasks; none of their handlers run.
  static void StopAndClearTask();

  // Runs once when the queue runs dry; the handlers are taken out first.
  static void AddFinishAll(std::function<void()> handler);

  // One frame's step: advances the current request and finishes it when it
  // is done.
  static void Poll();

  // The time-outs and the body cap of every request (settings).
  static Engine::HttpSettings& Settings();
};

}  // namespace Vavovi
