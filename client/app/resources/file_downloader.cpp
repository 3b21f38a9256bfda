/*
 * Downloads files one at a time through a single queue shared by the whole process. Adding a task
 * starts it if nothing is current; after that, progress comes only from Poll, called by a frame
 * routine or by the owner. Poll passes a finished request to Succeed, which saves the body, calls
 * the handler and starts the next task, or to Fail, which drops the whole batch. Handlers run
 * inside these calls and may add tasks, so the order of state changes around them matters. Nothing
 * here locks, so calls belong on one thread.
 */
#include "client/app/resources/file_downloader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <system_error>
#include <vector>

#include "client/app/resources/path_config.h"
#include "client/texts/coroutine_helper.h"
#include "client/texts/internal_localization.h"
#include "framework/foundation/atomic_file.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using Vessa::LogMessageType;
using TaskPtr = std::shared_ptr<DownloadTask>;

// Total counts the tasks added to the batch and Finished those that succeeded; together they give
// the overall progress. Current is in neither Waiting nor Finished while its request runs.
struct Queue {
  std::deque<TaskPtr> Waiting;
  std::vector<TaskPtr> Total;
  std::vector<TaskPtr> Finished;
  TaskPtr Current;
  bool IsStop = false;
  bool IsDownloading = false;
  // Alive while a frame routine polls the queue; it dies with the routine,
  // also when the routine host is destroyed.
  std::weak_ptr<int> Routine;
  std::vector<std::function<void()>> FinishAll;
  Engine::HttpSettings Settings;
};

Queue& Q() {
  static Queue q;
  return q;
}

void Log(std::string_view path, LogMessageType type, std::string message) {
  Vessa::Rez::RezAction<LogMessageType, Vessa::NullableString>(Vessa::Rez::RezTree::Global(), std::string(path))
      .Invoke(type, Vessa::NullableString(std::move(message)));
}

void NetworkProblem(std::string_view code) {
  Log("Gui.Actions.AddUiLog", LogMessageType::Error, Client::InternalLocalization::GetNetworkProblem(code));
}

// The saved file's place: inside the download folder, or none.
std::optional<fs::path> SaveTarget(std::string_view relative) {
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path part = fs::path(std::string(relative)).lexically_normal();
  if (part.is_absolute() || part.has_root_name() || part.has_root_directory() || part.empty()) return std::nullopt;
  for (const auto& segment : part)
    if (segment == "..") return std::nullopt;
  if (relative.find('\\') != std::string_view::npos) return std::nullopt;
  return PathConfig::DownloadedPath() / part;
}

void CheckDownloadOne();

void FinishDownload() {
  Queue& q = Q();
  q.IsDownloading = false;
  q.Total.clear();
  q.Finished.clear();
  q.Waiting.clear();
  // The handlers are moved out and the batch cleared first, so a handler can add tasks or register
  // another handler without disturbing this loop.
  auto handlers = std::move(q.FinishAll);
  q.FinishAll.clear();
  for (auto& handler : handlers)
    if (handler) handler();
}

// The routine's lambda owns the token and the queue only watches it, so a live token means a
// routine is already polling and a second is not started. The routine ends once a poll leaves no
// current task.
void EnsureRoutine() {
  Queue& q = Q();
  if (!q.Routine.expired()) return;
  Client::CoroutineHelper* host = Client::CoroutineHelper::Instance();
  if (!host) return;  // no engine loop: the owner polls
  auto token = std::make_shared<int>(0);
  q.Routine = token;
  host->StartRoutine([token] {
    FileDownloader::Poll();
    return Q().Current != nullptr;
  });
}

void StartCurrent() {
  Queue& q = Q();
  Vessa::Logs::LogDebug("Download: " + q.Current->Url);
  q.Current->www = std::make_unique<Engine::HttpRequest>(q.Current->Url, q.Settings);
  q.IsDownloading = true;
  EnsureRoutine();
}

// Starts the next task if none is current, does nothing while one is, and closes the batch when
// nothing is left.
void CheckDownloadOne() {
  Queue& q = Q();
  q.IsStop = false;
  Vessa::Logs::LogDebug("开始下载 downloadQueue.Count: " + std::to_string(q.Waiting.size()));
  if (!q.Waiting.empty() && !q.Current) {
    q.Current = q.Waiting.front();
    q.Waiting.pop_front();
    StartCurrent();
  } else if (q.Waiting.empty() && !q.Current) {
    FinishDownload();
  }
}

void Fail(const TaskPtr& task) {
  Queue& q = Q();
  Vessa::Logs::LogError("Download Failed: " + task->Url);
  NetworkProblem("elica");
  // The failed update's other tasks are dropped, so what the handler queues
  // (the retry) starts at once.
  q.Current.reset();
  q.IsDownloading = false;
  q.Waiting.clear();
  q.Total.clear();
  q.Finished.clear();
  // Moved out so that it runs at most once, even if the handler queues new work. The request is
  // released only afterwards, so the handler can still read it.
  auto handler = std::move(task->ErrorHandle);
  task->ResultHandle = nullptr;
  if (handler) handler(*task);
  task->www.reset();
}

void Succeed(const TaskPtr& task) {
  Queue& q = Q();
  Log("Gui.Actions.AddResLog", LogMessageType::Info, "下载成功: " + task->www->Url());
  if (task->SavePath) {
    const auto target = SaveTarget(*task->SavePath);
    try {
      // Thrown to share the catch below: a refused path ends like a failed write, through the
      // error handler. The success handler has not run yet, so the task reports one outcome.
      if (!target) throw Vessa::InvalidOperationException("the save path leaves the download folder");
      fs::create_directories(target->parent_path());
      Vessa::Helpers::WriteAllBytesAtomically(*target, task->www->Bytes());
    } catch (const std::exception& e) {
      Vessa::Logs::LogError("Download not saved: " + task->Url + " (" + e.what() + ")");
      Fail(task);
      return;
    }
  }
  auto handler = std::move(task->ResultHandle);
  task->ErrorHandle = nullptr;
  // Still current while the handler runs: a task it adds only waits.
  if (handler) handler(*task);
  q.Finished.push_back(task);
  // The handler may have stopped the queue and started another task, which must not be cleared
  // here.
  if (q.Current == task) q.Current.reset();
  if (q.Waiting.empty()) FinishDownload();
  else CheckDownloadOne();
}

TaskPtr MakeTask(std::string url, DownloadTask::Handler result, DownloadTask::Handler error) {
  return std::make_shared<DownloadTask>(std::move(url), std::move(result), std::move(error));
}

}  // namespace

void FileDownloader::AddDownloadAndSaveTask(std::string_view name, DownloadTask::Handler result,
                                            DownloadTask::Handler error) {
  AddDownloadAndSaveTask(name, name, std::move(result), std::move(error));
}

void FileDownloader::AddDownloadAndSaveTask(std::string_view name, std::string_view savePath,
                                            DownloadTask::Handler result, DownloadTask::Handler error) {
  auto task = MakeTask(PathConfig::ConverToUrl(name), std::move(result), std::move(error));
  task->Name = std::string(name);
  task->SavePath = std::string(savePath);
  AddTask(std::move(task));
}

// Without a SavePath nothing is written; the result handler reads the body from the task's
// request.
void FileDownloader::AddDownloadTask(std::string_view name, DownloadTask::Handler result,
                                     DownloadTask::Handler error) {
  auto task = MakeTask(PathConfig::ConverToUrl(name), std::move(result), std::move(error));
  task->Name = std::string(name);
  AddTask(std::move(task));
}

void FileDownloader::AddDownloadUrlTask(std::string_view url, DownloadTask::Handler result,
                                        DownloadTask::Handler error) {
  AddTask(MakeTask(std::string(url), std::move(result), std::move(error)));
}

// On an idle queue the request is created before this returns, so IsDownloading is already true
// for the caller. A null task is ignored.
void FileDownloader::AddTask(std::shared_ptr<DownloadTask> task) {
  if (!task) return;
  Q().Total.push_back(task);
  Q().Waiting.push_back(std::move(task));
  CheckDownloadOne();
}

bool FileDownloader::IsDownloading() { return Q().IsDownloading; }

float FileDownloader::CurrentProgress() {
  const Queue& q = Q();
  if (!q.Current || !q.Current->www) return 0.0f;
  return q.Current->www->Progress();
}

// With one of four tasks finished and the current one half done, this gives (1 + 0.5) / 4 = 0.375.
// Adding tasks can lower the value, and a completed batch reads 0, not 1, because its lists are
// cleared.
float FileDownloader::TotalProgress() {
  const Queue& q = Q();
  if (q.Total.empty()) return 0.0f;
  const float p = (static_cast<float>(q.Finished.size()) + CurrentProgress()) / static_cast<float>(q.Total.size());
  return std::clamp(p, 0.0f, 1.0f);
}

// Drops the tasks without calling their handlers or the finish handlers. The stop flag lasts until
// the next task is added.
void FileDownloader::StopAndClearTask() {
  Queue& q = Q();
  q.IsStop = true;
  q.Current.reset();
  q.Waiting.clear();
  q.IsDownloading = false;
}

void FileDownloader::AddFinishAll(std::function<void()> handler) { Q().FinishAll.push_back(std::move(handler)); }

void FileDownloader::Poll() {
  Queue& q = Q();
  if (!q.Current || q.IsStop) return;
  // This copy keeps the task alive while Succeed or Fail resets Current; both receive it by
  // reference and use it afterwards.
  TaskPtr task = q.Current;
  if (!task->www->Poll()) return;
  if (task->www->Error().empty()) Succeed(task);
  else Fail(task);
}

Engine::HttpSettings& FileDownloader::Settings() { return Q().Settings; }

}  // namespace Vavovi
