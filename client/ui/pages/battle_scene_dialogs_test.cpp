// The battle scene's own dialogs as a player meets them, with the ui pack's
// windows its dialog host makes: the clear-stick item's question, opened
// from the item bar's button, answered through its own buttons.
// DUDOD_ITEM_BAR_SCREENSHOT and DUDOD_CLEAR_STICK_SCREENSHOT name PNGs that
// keep a frame of each for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/entry/scripts/game_function.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/script_types.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/net/network_client_test_support.h"
#include "game/view/battle_view_components.h"
#include "game/view/screens/magic_items.h"
#include "game/view/screens/window_components.h"
#include "game/view/tips/board_widgets.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

class BattleSceneDialogs : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 5;
    auto stickCards = std::make_shared<Model::MagicItemState>();
    stickCards->MagicItemType = Model::MagicItemTypes::ClearStick;
    stickCards->CardNum = 2;
    save_->MagicItems.push_back(stickCards);

    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "battle"}, true));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    // The scene's pet card item and tutorial finger name templates of packs
    // this suite leaves out: their two warnings are not its concern.
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("Vavovi", true));
  }
  void TearDown() override { ShippedSceneFixture::TearDown(); }
  // A press and release where the player sees `object`.
  void Tap(const Engine::SceneObject& object) {
    const Engine::Vector2 at = Engine::Testing::SeenBounds(*world_, object).Center();
    world_->GetInput().MovePointer(at);
    world_->GetInput().PressPointer(at);
    Frames(1);
    world_->GetInput().ReleasePointer();
    Frames(1);
  }
  int UsesSent() const {
    int uses = 0;
    for (const auto& p : client_->Sent) uses += p.Body.TryGetRef<Vavovi::Protocol::UseMagicItem>() ? 1 : 0;
    return uses;
  }

  std::shared_ptr<Model::GameData> save_;
};

// The stick item's question, handed over as the item's button hands it (a
// press asks only while the board holds a stick to clear, which the item
// bar's own scene tests play): "No" closes it and spends nothing, "Yes"
// spends an owned card.
TEST_F(BattleSceneDialogs, TheStickItemsButtonAsksTheScenesQuestionAndItsAnswersDecide) {
  auto* ui = world_->FindFirstOfType<Vavovi::Game::BoardUIComponent>(true);
  ASSERT_NE(ui, nullptr);
  ui->SetMagicItemGroupVisible(true);
  Frames(2);
  auto* bar = ui->SkillGroup.Get()->GetComponent<Vavovi::Game::GameMagicItemList>();
  ASSERT_NE(bar, nullptr);
  Engine::SceneObject& stick = bar->ClearStick.Get()->GetSceneObject();
  EXPECT_SEEN(*world_, &stick);
  Keep("DUDOD_ITEM_BAR_SCREENSHOT");
  auto* dialog = world_->FindFirstOfType<Vavovi::Game::ClearStickDialogComponent>(true);
  ASSERT_NE(dialog, nullptr) << "the battle scene's host makes the question";
  ASSERT_NE(dialog->YesButton.Get(), nullptr);
  ASSERT_NE(dialog->NoButton.Get(), nullptr);

  // No game is played here: a press finds no stick to clear and asks nothing.
  Tap(stick);
  Frames(20);
  EXPECT_NOT_SEEN(*world_, dialog->YesButton.Get()->GetSceneObject().Find("Label"));

  auto* item = bar->ClearStick.Get();
  const auto ask = [item] {
    auto vo = std::make_shared<Vavovi::ClientModel::ClearStickVo>();
    vo->OnYes = Vavovi::ClientModel::ViewCallback([item] { item->ClearStickUse(); });
    vo->OnNo = Vavovi::ClientModel::ViewCallback([item] { item->DonotUse(); });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  };
  struct Case {
    bool yes;
    int uses;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    client_->Sent.clear();
    ask();
    Frames(20);
    ASSERT_TRUE(dialog->Popped());
    EXPECT_SEEN(*world_, dialog->YNTipsOrText.Get());
    Keep("DUDOD_CLEAR_STICK_SCREENSHOT");
    Engine::SceneObject& answer = (c.yes ? dialog->YesButton : dialog->NoButton).Get()->GetSceneObject();
    // A button is seen by its caption, which it draws.
    EXPECT_SEEN(*world_, answer.Find("Label"));
    Tap(answer);
    Frames(20);
    EXPECT_FALSE(dialog->Popped());
    EXPECT_NOT_SEEN(*world_, answer.Find("Label"));
    EXPECT_EQ(UsesSent(), c.uses);
  }
}

// A level script shows the bar by its script function, and hides it again.
TEST_F(BattleSceneDialogs, ALevelScriptShowsAndHidesTheItemBar) {
  auto* ui = world_->FindFirstOfType<Vavovi::Game::BoardUIComponent>(true);
  ASSERT_NE(ui, nullptr);
  auto* bar = ui->SkillGroup.Get()->GetComponent<Vavovi::Game::GameMagicItemList>();
  ASSERT_NE(bar, nullptr);
  Engine::SceneObject& stick = bar->ClearStick.Get()->GetSceneObject();
  EXPECT_NOT_SEEN(*world_, &stick) << "hidden until a level shows it";
  const auto* show = VavoviScripts::Functions::GameFunction::ScriptType()->FindFunction("SetMagicItemVisible");
  ASSERT_NE(show, nullptr);
  const Vessa::Boxed ctx(std::make_shared<Vessa::FunctionContext>());
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    std::vector<Vessa::Boxed> args{ctx, Vessa::Boxed(visible)};
    (*show)(Vessa::Extensions::Js::ScriptArgs(args));
    Frames(2);
    if (visible) {
      EXPECT_SEEN(*world_, &stick);
      EXPECT_EQ(bar->ClearStick.Get()->MagicItem()->CardNumText->GetText(), "2") << "the owned count, refreshed";
    } else {
      EXPECT_NOT_SEEN(*world_, &stick);
    }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
