#pragma once
// Values that exist only to be shown by the framework's views: a button and
// a label. Their only instances are shared statics. Registered by
// VessaFormatter.
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/type.h"

namespace Vessa::Views {

// A value that is shown, not edited as data.
class IViewValue {
public:
  virtual ~IViewValue() = default;

protected:
  IViewValue() = default;
};

class ButtonValue final : public RootObject, public IViewValue {
public:
  VESSA_DECLARE_TYPE()

  static const std::shared_ptr<ButtonValue>& Empty();    // not clicked
  static const std::shared_ptr<ButtonValue>& Clicked();  // clicked

  bool IsClicked() const { return isClicked_; }
  // "True" or "False".
  std::string ToString() const { return isClicked_ ? "True" : "False"; }

  // "True" or "False", letter case ignored: true with Clicked or Empty;
  // any other text: false with Empty.
  static bool TryParse(std::string_view text, std::shared_ptr<ButtonValue>& value);

private:
  explicit ButtonValue(bool isClicked) : isClicked_(isClicked) {}
  bool isClicked_;
};

class LabelValue final : public RootObject, public IViewValue {
public:
  VESSA_DECLARE_TYPE()
  static const std::shared_ptr<LabelValue>& Empty();

private:
  LabelValue() = default;
};

}  // namespace Vessa::Views
