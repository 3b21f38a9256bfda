#include "framework/engine/purchase.h"
#include "framework/engine/share.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"

namespace Vessa::Social {

const std::shared_ptr<EmptyShare>& EmptyShare::Empty() {
  static const auto empty = std::make_shared<EmptyShare>();
  return empty;
}

namespace {
void ReportShared(const std::shared_ptr<SimpleImageShareContent>& content) {
  if (!content || !content->CallBack) return;
  // The queued lambda owns a copy of the callback, so the caller may let go of the content before
  // it runs.
  auto callBack = content->CallBack;
  QueuedAction::Do([callBack] { callBack(true); });
}
}  // namespace

void EmptyShare::ShowShareMenu(const std::shared_ptr<SimpleImageShareContent>& content) { ReportShared(content); }
void EmptyShare::Share(const std::shared_ptr<SimpleImageShareContent>& content) { ReportShared(content); }
void EmptyShare::Invite(const std::string& msg) { Logs::LogDebug(Boxed("Invite code = " + msg)); }

}  // namespace Vessa::Social

namespace Vessa::Purchasing {

const std::shared_ptr<EmptyPurchase>& EmptyPurchase::Empty() {
  static const auto empty = std::make_shared<EmptyPurchase>();
  return empty;
}

}  // namespace Vessa::Purchasing
