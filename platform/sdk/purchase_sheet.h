#pragma once
// The store's own purchase sheet, as a platform store slides one up before
// it takes any money: the product's name and price with Buy and Cancel, in
// the player's language, over everything the app draws. The app sees only
// the store's answer: a purchase made, or one the user cancelled.
//
// Lifetime: the sheet answers once. A sheet destroyed unanswered (its scene
// unloaded under it) answers Cancel, so a purchase never hangs waiting for
// a sheet that has gone. The answer only queues work on the store, never
// reaches into the sheet again.
//
// Threads: main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class SceneObject;
class World;
}  // namespace Engine

namespace Sdk::Store {

struct Product;

class PurchaseSheet final : public Engine::ComponentBase<PurchaseSheet> {
public:
  std::string_view TypeName() const override { return "PurchaseSheet"; }

  // The sheet's words in one language.
  struct Words {
    std::string_view Title, Buy, Cancel;
  };
  // The words for a system language as the engine names it ("English",
  // "ChineseSimplified", ...); English for a language it does not know.
  static Words WordsFor(std::string_view systemLanguage);

  // Shows the sheet for `product` in the active scene of `world`, in
  // `language` (a system language's name; the device's when empty);
  // `answer` hears true for Buy, false for Cancel. Returns the sheet's
  // object.
  static Engine::SceneObject* Show(Engine::World& world, const Product& product, std::string_view language,
                                   std::function<void(bool)> answer);

  PurchaseSheet() = default;
  // A copy never answers for the original.
  PurchaseSheet(const PurchaseSheet& o) : ComponentBase(o) {}

  Engine::Ref<Engine::Button> BuyButton;
  Engine::Ref<Engine::Button> CancelButton;

  // What a tap on either button does.
  void Answer(bool buy);

protected:
  void OnDestroy() override;

private:
  std::function<void(bool)> answer_;
};

}  // namespace Sdk::Store
