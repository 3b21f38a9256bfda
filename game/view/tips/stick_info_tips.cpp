/*
 * Opens a hidden panel when a StickInfoTipsVo reaches the global mapper and hides it again once
 * the pointer is held. Creating the component registers a handler that finds its way back through
 * a handle; destroying it disposes that registration. On each record the panel asks the board
 * service for the current board and composes its text from the stick and the play ability. The
 * text is therefore a snapshot: it does not follow the board while the panel stays open.
 */
#include "game/view/tips/stick_info_tips.h"

#include "client/texts/client_text.h"
#include "client/viewobjects/card_vos.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/view/board_view/board_service.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

// The mapper's handler of the record: a framework object that names the
// panel by handle, so a record sent after the panel has gone is dropped.
class StickInfoTipsHandler final : public Vessa::RootObject,
                                   public Vessa::Rez::IRezHandler<ClientModel::StickInfoTipsVo> {
public:
  explicit StickInfoTipsHandler(Engine::Ref<StickInfoTips> tips) : tips_(std::move(tips)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.StickInfoTipsHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::StickInfoTipsVo>&) override {
    if (StickInfoTips* tips = tips_.Get()) tips->Handle();
  }

private:
  Engine::Ref<StickInfoTips> tips_;
};

// Puts one number into a localised pattern: "StickLength {0}" with 7 gives "StickLength 7".
std::string Line(const std::string& format, std::int32_t value) { return Vessa::Format(format, {value}); }

}  // namespace

const Engine::FieldTable& StickInfoTips::Fields() {
  static const Engine::FieldTable table({Engine::Field("InfoText", &StickInfoTips::InfoText)});
  return table;
}

void StickInfoTips::OnCreate() {
  GetSceneObject().SetActive(false);
  registration_ = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::StickInfoTipsVo>(
      std::make_shared<StickInfoTipsHandler>(GetRefAs<StickInfoTips>()));
}

void StickInfoTips::OnDestroy() {
  // Null when OnCreate has not run.
  if (registration_) registration_->Dispose();
  registration_.reset();
}

std::string StickInfoTips::InfoOf(const DudodBoard* board) {
  // A missing board and a missing stick both end in an empty string, which Handle writes over any
  // earlier text.
  const auto stick = board ? board->StickMain() : nullptr;
  if (!stick) return {};
  // Without an ability only the fourth line falls back to 0; the other three come from the stick.
  const auto& ability = GamePlays::Ability();
  return Line(Client::ClientText::StickInfo_StickLength(), stick->StickSize) + "\r\n" +
         Line(Client::ClientText::StickInfo_StickNumFood(), stick->PieceCount()) + "\r\n" +
         Line(Client::ClientText::StickInfo_StickTouchPower(), stick->StickAttackPower) + "\r\n" +
         Line(Client::ClientText::StickInfo_DishLength(), ability ? ability->Attack_DishLength : 0);
}

void StickInfoTips::Handle() {
  // Activated before the board is looked up, so the panel opens even when there is no battle, with
  // an empty text.
  GetSceneObject().SetActive(true);
  const auto board = DudodBoardService::Get();
  if (Engine::Text* text = InfoText.Get()) text->SetText(InfoOf(board.get()));
}

void StickInfoTips::OnUpdate() {
  // The pointer's position is not looked at: a touch anywhere closes the panel, not only one upon
  // it.
  if (GetWorld().GetInput().PointerHeld()) GetSceneObject().SetActive(false);
}

}  // namespace Vavovi::Game
