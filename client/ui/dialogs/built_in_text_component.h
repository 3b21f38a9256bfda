#pragma once
// The captions of the windows the boot makes before any client text is
// loaded (the message dialogs, the lost connection, the name input): a
// binding to a client text would find none there, so these read the
// client's built-in texts instead, in the language the client speaks.
// Main thread only.
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace Vavovi {

// Shows the built-in text named Key (Client::InternalLocalization's window
// captions, "ButtonText_OK") on the label it sits on, once, as the label is
// made: a dialog's code that sets the label later still has the last word.
// A Key that names no built-in text is a load warning and leaves the label.
class BuiltInTextComponent final : public Engine::ComponentBase<BuiltInTextComponent> {
public:
  std::string_view TypeName() const override { return "BuiltInTextComponent"; }

  std::string Key;

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;
};

}  // namespace Vavovi
