#pragma once
// The level-up window: one pop-up with two panels. The card panel shows a
// pet's card, its coloured name with the new level and a bar that fills in
// ten frames; the character panel shows the new caps of the player's
// resources with their increases, rows sliding in one after another.
//
// Sound against the original flow:
// - The character panel's close hook takes its callback out before running
//   it: the next button closes the window (which raises the close hook)
//   before it takes the callback, so the callback used to run twice when
//   the window closed at once. It runs exactly once on every close path.
// - A panel with no rows can close at once; without player data the window
//   does not open and the record's callback runs, instead of a window whose
//   only button never works.
// - The panel's start hides only the rows that have not begun to slide in:
//   the first opening sets the panel up in the frame that activates it, and
//   its first row came in before that start and was hidden for good.
//
// Lifetime: the delayed row calls and the tweens hold the panel by handle;
// after its destruction they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct CharacterLevelUpVo;
struct PetLevelUpVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class HaloEffect;
class ICardTileView;

class CardLevelupComponent final : public Engine::ComponentBase<CardLevelupComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CardLevelupComponent"; }
  CardLevelupComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  CardLevelupComponent(const CardLevelupComponent&) = delete;

  Engine::Ref<Engine::Image> CardConsumebar;
  Engine::Ref<Engine::SceneObject> CardContainer;
  Engine::Ref<Engine::Text> ConsumePecent;
  Engine::Ref<Engine::Text> CardName;
  Engine::Ref<Engine::Button> nextBtn;

  void SetupWindow(std::string_view petKey, std::int32_t level, Vessa::Callback<void()> callBack);
  void PressNext();
  bool SliderLocked() const { return _sliderUpLock; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  bool _sliderUpLock = true;
  std::int32_t _sliderValue = 0;
  Engine::Ref<Engine::SceneObject> _tile;
  Vessa::Callback<void()> _callBack;
};

class CharacterLevelupComponent final
    : public Engine::ComponentBase<CharacterLevelupComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CharacterLevelupComponent"; }
  CharacterLevelupComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  CharacterLevelupComponent(const CharacterLevelupComponent&) = delete;

  Engine::Ref<Engine::SceneObject> PopUpWindow;  // the object of the window whose close this panel reports
  Engine::Ref<Engine::SceneObject> CharacterLevelup;
  Engine::Ref<Engine::SceneObject> CastleLevelup;
  Engine::Ref<Engine::Text> Content;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> LevelImage;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> VitalityLabel, GoldLabel, HPLabel, GoldCat, RingCat, ProtectCat,
      StepLabel;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> VitalityAdd, GoldAdd, HPAdd, GoldCatAdd, RingCatAdd,
      ProtectCatAdd, StepAdd;
  std::vector<Engine::Ref<Engine::SceneObject>> Group;
  Engine::Ref<Engine::Image> OldCastle;
  Engine::Ref<Engine::Image> NewCastle;
  Engine::Ref<Engine::Text> LevelUpText;
  Engine::Ref<HaloEffect> Light;
  Engine::Ref<Engine::Button> nextBtn;

  static std::string UpProperty(std::int32_t current, std::int32_t previous);
  // False (nothing set up, the callback left to the caller) without player
  // data.
  bool SetupWindow(Vessa::Callback<void()> onClosed);
  // The figures drawn again from the player's data, as the opening draws
  // them; the rows' entrance does not play again.
  void Redisplay() override;
  void ResetDiaplay();
  // The castle page: the old castle gives way to the new one of the
  // character level (or of the battle rank), capped at the last picture.
  void CastleLevelUp();
  void RankLevelUP();
  void PressNext();
  bool CanClose() const { return _canClose; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void RunClosed();
  void ShowFigures();
  void ShowCastles(std::int32_t newNumber, std::int32_t oldNumber, std::int32_t shown);
  bool _canClose = false;
  // The rows of the current opening that have begun to slide in, from the
  // first: the start keeps them.
  std::size_t _rowsIn = 0;
  Vessa::Callback<void()> _onClosed;
  std::uint64_t _closedId = 0;
  std::uint64_t _generation = 0;
};

// The castle change alone, with its text.
class CastleLevelupComponent final
    : public Engine::ComponentBase<CastleLevelupComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CastleLevelupComponent"; }
  CastleLevelupComponent() = default;

  Engine::Ref<Engine::Image> OldCastle;
  Engine::Ref<Engine::Image> NewCastle;
  Engine::Ref<Engine::Text> Content;

  void SetupWindows();

  static const Engine::FieldTable& Fields();
};

// The number of the castle picture shown for a level: the level itself up
// to the last picture (new), one less below it (old), the last one past it.
struct CastleNumbers {
  std::int32_t New = 0;
  std::int32_t Old = 0;
  static CastleNumbers Of(std::int32_t level, std::int32_t last);
};

class LevelupComponent final : public Engine::ComponentBase<LevelupComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "LevelupComponent"; }
  LevelupComponent() = default;

  Engine::Ref<CharacterLevelupComponent> CharacterLvUp;
  Engine::Ref<CardLevelupComponent> CardLevelup;
  // The window's back, shared by both panels: it takes the size and place
  // of the panel it opens, each panel as tall as what it shows. Unset, the
  // window keeps its layout.
  Engine::Ref<Engine::SceneObject> Panel;

  void Handle(const std::shared_ptr<ClientModel::PetLevelUpVo>& vo);
  void Handle(const std::shared_ptr<ClientModel::CharacterLevelUpVo>& vo);
  void Close();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void FitPanelTo(const Engine::SceneObject& shown);
};

}  // namespace Vavovi
