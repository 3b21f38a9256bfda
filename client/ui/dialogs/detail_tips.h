#pragma once
// The reward preview beside a hotpot or a chest: one row per kind of reward
// it can yield, each a number or a "min-max" range; rows it cannot yield are
// hidden and the background shrinks with them. The tip is no pop-up: it
// always lives, rests out of sight where the scene put it, moves beside the
// asking object and goes back when its own full-screen mask is clicked.
//
// Two roads in: a hotpot or chest record handed over through the mapper
// (the daily window, the challenge box, the battle detail), or a hotpot
// tile of the main page calling OpenHotpotDetailInHotpotTips on the tip it
// owns while its action menu opens or closes.
//
// Sound against the original flow: every live tip used to register for both
// records, and the earliest registration wins, so a hotpot tile's own tip
// (made first on the main page) took the daily window's chest preview and
// opened it beside the tile. RegisterAsHandler (true unless the scene says
// otherwise) is false on the tiles' tips: they answer only their tile.
//
// Where: the shared tip lives on the windows' overlay canvas, whose world
// units are screen pixels, while its askers stand on other canvases (the
// guild's bars on the camera canvas, in world units). A chest or hotpot
// record therefore carries the asker's screen point and a screen offset
// (TipScreenPoint), which the tip maps into its own canvas before it moves.
//
// Lifetime: the mask's click and the record handlers hold the tip by
// handle and go with its Listeners.
//
// Threads: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "model/pets/record_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}
namespace Vavovi::ClientModel {
struct ChestDetailVo;
struct HotpotDetailVo;
struct RewardAssessmentVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

// The screen point (pixels, origin bottom-left) of `asker`'s position moved
// by `offset` in the asker's own world units, through the camera of the
// canvas it is drawn on (none for an overlay, whose world is the screen).
// What a record for the tip carries as Pos, and Pos + OffSetPos.
Engine::Vector3 TipScreenPoint(const Engine::SceneObject& asker, Engine::Vector3 offset = {});

class DetailWindowComponent final : public Engine::ComponentBase<DetailWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DetailWindowComponent"; }
  DetailWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  DetailWindowComponent(const DetailWindowComponent&) = delete;

  Engine::Ref<Engine::Image> BG;
  Engine::Ref<Engine::SceneObject> TipsBox;
  // The rows' displays in the order they are filled; each row is the
  // display's parent, whose height is the row's.
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Hotpot, Card, Gold, Ring, Vitality, Experience, Diamond, RCard,
      SRCard, SSRCard;
  Engine::Vector2 OffSetPos;
  float EachTipsOffSetPosY = 0;
  float MaxY = 0;
  bool SetDirection = false;
  // False on a hotpot tile's own tip, which must not take the records meant
  // for the shared one.
  bool RegisterAsHandler = true;
  // The least gap, in the background's own units, that an opened tip keeps
  // from each edge of the visible screen, as far as the screen leaves room.
  float EdgeMargin = 0;

  void Handle(const std::shared_ptr<ClientModel::HotpotDetailVo>& vo);
  void Handle(const std::shared_ptr<ClientModel::ChestDetailVo>& vo);
  // Its rows drawn again from the assessment it holds; it stays where it
  // opened.
  void Redisplay() override;
  // Called by a hotpot tile on its own tip (passed again as targetTips,
  // whose parent is the tile): fills and places it while the tile's menu
  // toggle is on, and shows it exactly then. No mask on this road.
  void OpenHotpotDetailInHotpotTips(std::int32_t rankLvIndex, std::int32_t quality, Model::HotpotTypes type,
                                    DetailWindowComponent* targetTips);
  void OpenWindowTips();
  // Shows (add) or hides a row, and grows or shrinks the background and the
  // y offset by it, only when its visibility changes.
  void WindowSelfAdapting(Engine::RectTransform* target, Engine::SceneObject* childTarget, bool add);
  void SetWindowPosY(Engine::Vector3 targetPos);
  void ShowMaskBG(bool show);

  // A range's number: a single-precision float's general form with seven
  // significant digits.
  static std::string TipNumber(float value);

  // What tests and the demo read.
  const ClientModel::RewardAssessmentVo* Assessment() const { return _rewardAssessmentVo.get(); }
  Engine::SceneObject* Mask() const { return _maskBG.Get(); }
  Engine::Vector3 InitialPos() const { return _initialPos; }
  void ClickMask();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void TipShow(std::int32_t min, std::int32_t max, Vessa::Extensions::Tessel::DigiImageGroup* display);
  // A screen point to the tip's own world space, through its canvas.
  Engine::Vector3 FromScreen(Engine::Vector3 screen) const;
  // Fills the tip from the assessment and moves it beside a screen point.
  void OpenAt(Engine::Vector3 screen, Engine::Vector3 screenOffset);
  // Moves the tip so that its background lies whole on the screen, EdgeMargin
  // inside its edges: sideways for an asker by the screen's side, and to the
  // asker's other side (screen height askerY) for one by the top or the
  // bottom, which would leave half its rows cut off.
  void KeepOnScreen(float askerY);
  // The screen pixels (origin bottom-left) the player sees the game in: the
  // main camera's view inside the window, or the window without one.
  Engine::Rect VisibleArea() const;

  Engine::Vector3 _initialPos;
  Engine::Ref<Engine::SceneObject> _maskBG;
  std::shared_ptr<ClientModel::RewardAssessmentVo> _rewardAssessmentVo;
};

}  // namespace Vavovi
