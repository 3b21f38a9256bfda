#pragma once
// The stick info panel: four lines about the player's stick, opened from the
// head-up display through the mapper (StickInfoTipsVo) and closed by the
// next touch. It is the mapper's handler of that record while it lives.
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/disposable.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Engine {
class Text;
}

namespace Vavovi::Game {

class DudodBoard;

class StickInfoTips final : public Engine::ComponentBase<StickInfoTips> {
public:
  StickInfoTips() = default;
  // The text is given by code, no scene key; the rest is the clone's own.
  StickInfoTips(const StickInfoTips& o) : Engine::ComponentBase<StickInfoTips>(o), InfoText(o.InfoText) {}

  std::string_view TypeName() const override { return "StickInfoTips"; }

  Engine::Ref<Engine::Text> InfoText;

  static const Engine::FieldTable& Fields();

  // Shows the panel and fills it from the board of the battle under way.
  void Handle();
  // The four lines joined by "\r\n"; empty without a board.
  static std::string InfoOf(const DudodBoard* board);

protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  // The text is given by code, no scene key.

private:
  std::shared_ptr<Vessa::IDisposable> registration_;
};

}  // namespace Vavovi::Game
