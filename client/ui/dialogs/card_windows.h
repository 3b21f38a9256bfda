#pragma once
// The card info window: one pet card in detail (its tile, coloured name,
// level, description, score rate, attack and defence with the gains of the
// next level, a column of ability boxes) and, for the player's own cards,
// the level-up box, the equip or arrange button, a notice line and the
// share, ad or guild request button that offers more copies of the card.
//
// Sound against the original flow:
// - The level-up tests the ring cost with the gold (gold, rings or diamonds)
//   when the row costs rings, instead of letting a player short of rings
//   pay and then meet the server's refusal.
// - The submit button is inert while its request is out: a second press
//   used to fail on the busy channel and show an error.
// - A record without a card is logged and opens nothing, instead of an
//   error thrown into whoever handed the record over.
// - A social mode that shows no button (both share and invite rewards
//   used) falls through to the ad and guild request modes, which used to
//   stay untried for that card.
//
// Lifetime: button clicks, the economy's answer, request answers, share and
// ad callbacks hold the window by handle; once it is destroyed they do
// nothing. The produced card tile is destroyed with the window.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/viewobjects/card_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/board_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class Tween;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi::Model {
struct PetInfo;
struct ClientTextInfo;
}

namespace Vavovi {

class AdditionBoxComponent;
class ICardTileView;
class TextBindComponent;

// While it lives it is the script functions' ICardInfoWindow.
class CardInfoWindowComponent final : public Engine::ComponentBase<CardInfoWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CardInfoWindowComponent"; }
  CardInfoWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  CardInfoWindowComponent(const CardInfoWindowComponent&) = delete;

  // The share button's modes, in the icon order of its indexed image.
  enum class ShareMode : std::int32_t { None = -1, Social = 0, Ad = 1, Request = 2 };
  static constexpr const char* MoreCardAdId = "ViewAdMoreCard";
  static constexpr float TileScale = 0.45f;
  static constexpr float MarkerBounce = 10;
  static constexpr float MarkerBounceSeconds = 0.3f;

  Engine::Ref<Engine::Text> CardName, CardLevel, CardDescription;
  Engine::Ref<Engine::Text> EquipText;
  Engine::Ref<Engine::Text> WarningText;
  Engine::Ref<Engine::SceneObject> WarningBG, NoticeBG;
  std::vector<Engine::Ref<AdditionBoxComponent>> AttackAdditionBoxes, DefendAdditionBoxes;
  Engine::Ref<Engine::Button> SubmitBtn, CloseBtn, EquipBtn, ShareBtn;
  Engine::Ref<Engine::Text> ShareBtnText;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ShareBtnIcon;
  Engine::Ref<Engine::Image> EquipLock;
  Engine::Ref<Engine::SceneObject> WindowItemBox;
  Engine::Ref<Engine::SceneObject> LevelupBox;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldText, RingText, ExpText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> ScoreText, ScoreLvUpText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> AttackText, AttackLvUpText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> DefendText, DefendLvUpText;
  Engine::Ref<Engine::Image> EnergyLevelUpArrow;
  Engine::Ref<Engine::Image> LevelupLight;
  std::int32_t EquipIndex = 0;

  void Handle(const std::shared_ptr<ClientModel::CardInfoVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  // Runs the whole display for the shown card again.
  void Display();
  // Closes the pop-up with the window's own delay.
  void ClosePopup();

  void PressSubmit();
  void PressClose();
  void PressEquip();
  void PressShare();

  const std::shared_ptr<Model::PlayerPetItem>& ShownPet() const { return _pet; }
  ShareMode CurrentShareMode() const { return _shareMode; }
  bool LevelUpPending() const { return _levelUpPending; }
  ICardTileView* Tile() const;
  Engine::SceneObject* TileObject() const { return _tile.Get(); }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields: the slot it equips to.
  void CopyRunState(const CardInfoWindowComponent& o);

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  struct Marker {
    Engine::Vector3 Home{};
    bool Known = false;
    // Switched once at least; whether on, and its bounce while it is.
    bool Switched = false;
    bool On = false;
    Engine::Ref<Engine::Tween> Bounce;
  };
  // A percentage text, formatted again only when its value changes: the
  // redraw of the same card would format the same float on every call.
  struct PercentText {
    explicit PercentText(const char* format) : Format(format) {}
    const char* Format;
    bool Known = false;
    float Value = 0;
    std::string Text;
    const std::string& Of(float value);
  };
  void SwitchMarker(Engine::SceneObject* marker, Marker& home, bool on);
  // Hides every box; the ones shown are reset first.
  void ResetBoxes();
  void FillBoxes();
  void ResetAndHideUnusedBoxes();
  AdditionBoxComponent* NextBox();
  void DisplayTile();
  bool CanLevelup() const;
  void DisplayNumbers();
  void DisplayBoxes();
  // The boxes' view keeps to the boxes shown, up to its height in the
  // scene; the rows under it that show something (the notice, the costs,
  // the buttons) and the panel's foot close up under the last box, so a
  // card with few features or no costs leaves no empty band. Run last in a
  // display, once every row's shown state is set.
  void CloseUpUnderBoxes();
  void DisplayLevelupBox();
  void DisplayNotices();
  void UpdateShareButton();
  bool TrySocialMode();
  bool TryAdMode();
  bool TryRequestMode();
  void LevelUp(std::int32_t gold, std::int32_t ring);
  void SendLevelUp(bool consumeDiamond);
  void SocialAction();
  void AdAction();
  void RequestAction();
  void ClaimExtraCard(const std::shared_ptr<Model::PlayerPetItem>& pet);
  void Invite(const std::shared_ptr<Model::PlayerPetItem>& pet);

  Engine::Ref<Engine::SceneObject> _tile;
  // The tile's view, valid while its component lives.
  Engine::Ref<Engine::Component> _tileViewComponent;
  ICardTileView* _tileView = nullptr;
  std::function<void()> _onSubmit;
  std::shared_ptr<Model::PlayerPetItem> _pet;
  // The shown card's record, read at the start of each redraw for every
  // step of it.
  std::shared_ptr<Model::PetInfo> _info;
  // The card's next level-up row, read with the record: the numbers, the
  // boxes and the level-up box each ask whether the card can level up.
  std::shared_ptr<Model::CardLevelUpItem> _nextLevel;
  // The labels' text binds, found at start.
  Engine::Ref<TextBindComponent> _equipBind, _shareBind;
  // The equip button's two caption records, read from the data store when
  // the window is handed a card (so that a reload shows at the next
  // opening) instead of at every redraw.
  std::shared_ptr<Model::ClientTextInfo> _arrangeCaption, _equipCaption;
  // The card's name and description, read again only when the shown card's
  // key changes (or the window is handed a card).
  std::optional<std::string> _textsKey;
  std::string _nameText, _descriptionText;
  // What the rows area was last fitted to: how many boxes were shown and
  // where the content then stood. A redraw that shows as many boxes over
  // content nobody has moved since would fit it to the same place.
  std::optional<std::size_t> _fittedBoxes;
  Engine::Vector2 _fittedContent{};
  // Where CloseUpUnderBoxes found the view, the panel and what lies
  // under the view, as the scene placed them.
  struct PlacedObject {
    Engine::Ref<Engine::SceneObject> Object;
    Engine::Vector2 Position{};
    Engine::Vector2 Size{};
  };
  struct PlacedRow {
    float Top = 0, Bottom = 0;
    float Gap = 0;  // from the row above, or the view's foot
    std::vector<PlacedObject> Objects;
  };
  std::optional<PlacedObject> _boxesView;
  // The boxes' list as last measured, and for how many boxes.
  std::optional<std::size_t> _closeUpBoxes;
  float _closeUpListHeight = 0;
  std::vector<PlacedRow> _underRows;
  std::vector<PlacedObject> _panels;
  float _footMargin = 0;
  Model::PlayerSides _side{};
  ClientModel::CardUseState _state{};
  Marker _energyHome, _attackHome, _defendHome, _scoreHome;
  PercentText _scoreText{"{0:0}%"}, _scoreGainText{"+{0:0}%"};
  Engine::Ref<Engine::Tween> _lightBlink;
  std::size_t _attackBoxIndex = 0;
  std::size_t _defendBoxIndex = 0;
  std::function<void()> _shareButtonAction;
  ShareMode _shareMode = ShareMode::None;
  bool _levelUpPending = false;
};

}  // namespace Vavovi
