#pragma once
// Sharing through the platform's share SDK, and the empty stand-in.
#include <memory>
#include <string>

#include "framework/foundation/callback.h"

namespace Vessa::Social {

struct SimpleImageShareContent {
  std::string Title;
  std::string ImageUrl;
  std::string Text;
  // Told whether the share succeeded; may be absent.
  Callback<void(bool)> CallBack;
};

class IShare {
public:
  virtual ~IShare() = default;
  virtual void ShowShareMenu(const std::shared_ptr<SimpleImageShareContent>& content) = 0;
  virtual void Share(const std::shared_ptr<SimpleImageShareContent>& content) = 0;
  virtual void Invite(const std::string& msg) = 0;
};

// Both shares report success on the next pass of the main-thread queue
// (when the content has a callback); Invite writes "Invite code = <msg>".
class EmptyShare final : public IShare {
public:
  static const std::shared_ptr<EmptyShare>& Empty();
  void ShowShareMenu(const std::shared_ptr<SimpleImageShareContent>& content) override;
  void Share(const std::shared_ptr<SimpleImageShareContent>& content) override;
  void Invite(const std::string& msg) override;
};

}  // namespace Vessa::Social
