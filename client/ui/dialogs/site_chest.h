#pragma once
// The site's banking chest slot and the chest preview.
//
// A banking slot shows the player's balance of one currency against the
// site's amount for it; once full, its button opens the chest (the site
// dialog, site_dialog.h, runs the opening). The preview shows the food a
// chest favours and the pet cards it can hold: the player's own card, or a
// new level-1 card for a pet the player lacks.
//
// Sound against the original flow:
// - A slot whose amount is below 1 had no defined fill (a division by 0):
//   the site dialog hides such a slot and never opens it.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "model/core/currency_records.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class FieldTable;
class SceneObject;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct SiteChestPreviewDialogVo;
}

namespace Vavovi {

class ICardTileView;

// One currency slot of the banking chest; a plain widget that registers
// nothing.
class BankingCurrencyComponent final : public Engine::ComponentBase<BankingCurrencyComponent> {
public:
  std::string_view TypeName() const override { return "BankingCurrencyComponent"; }
  BankingCurrencyComponent() = default;
  // A clone starts from a fresh component given the declared fields: the
  // icon's taken scale and the full flag are its own.
  BankingCurrencyComponent(const BankingCurrencyComponent&) = delete;

  // The open button; its IndexedImage shows sprite 0 normally, 1 when full.
  Engine::Ref<Engine::Button> BackGroundButton;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProgressBar;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> CurrencyIcon;
  Engine::Ref<Engine::SceneObject> OkIcon;

  // valueMax must be 1 or more (the site dialog hides a slot otherwise).
  void UpdateCurrency(Model::CurrencyTypes currency, std::int32_t value, std::int32_t valueMax);
  // Full: the balance has reached the amount.
  bool IsFull() const { return _full; }
  static void OkIconGlint(Engine::SceneObject& obj, Engine::Vector3 okIconScale);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // The mark's scale as the scene set it, taken before the first pulse
  // changes it.
  void TakeOkIconScale();
  Engine::Vector3 _bankingOkIconScale = Engine::Vector3::One();
  bool _scaleTaken = false;
  bool _full = false;
};

class SiteChestPreviewDialog final
    : public Engine::ComponentBase<SiteChestPreviewDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SiteChestPreviewDialog"; }
  SiteChestPreviewDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  SiteChestPreviewDialog(const SiteChestPreviewDialog&) = delete;

  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  // Each tile's object carries the component that implements ICardTileView.
  std::vector<Engine::Ref<Engine::SceneObject>> Cards;

  void Handle(const std::shared_ptr<ClientModel::SiteChestPreviewDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void ClearDisplay();
  void UpdateDisplay();

  Model::PetFoodType FoodType() const { return _foodType; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void FitTileRow();

  Model::PetFoodType _foodType{};
  std::vector<Vessa::NullableString> _pets;
};

}  // namespace Vavovi
