// The item bar of the battle scene as a player meets it: absent until a
// level shows it, then its five buttons on the screen, each pressed through
// the scene's own input, and off while items are switched off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/view/battle_scene_warnings.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/magic_items.h"
#include "game/view/tips/board_widgets.h"
#include "model/pets/stick_records.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;

template <class T>
class Heard final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.ItemBarHeard"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>&) override { ++Count; }
  int Count = 0;
};

class ItemBarScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    auto setup = std::make_shared<BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Steps = 10;
    setup->GameSeed = 77;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    for (const auto& warning : world->LastSceneWarnings())
      if (!IsClientWindowWarning(warning)) ADD_FAILURE() << warning;
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ClearStickVo>(confirmations));
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(questions));
    Frames(3);
  }
  void TearDown() override {
    MagicBaseComponent::ItemsEnabled = false;
    for (auto& r : registrations) r->Dispose();
    world.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // A press and release at the drawn centre of `object`, through the
  // scene's input.
  void Press(const SceneObject& object) {
    const Engine::Vector2 at = Engine::Testing::SeenBounds(*world, object).Center();
    Engine::Input& input = world->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer();
    Frames(1);
  }
  BoardUIComponent* BoardUI() {
    SceneObject* o = world->Find("HudCanvas/BoardUI");
    return o ? o->GetComponent<BoardUIComponent>() : nullptr;
  }
  std::vector<SceneObject*> Buttons(GameMagicItemList& bar) {
    std::vector<SceneObject*> out;
    for (MagicBaseComponent* b : {static_cast<MagicBaseComponent*>(bar.ClearStick.Get()),
                                  static_cast<MagicBaseComponent*>(bar.ClearOne.Get()),
                                  static_cast<MagicBaseComponent*>(bar.AllPieceRandom.Get()),
                                  static_cast<MagicBaseComponent*>(bar.AddStep.Get()),
                                  static_cast<MagicBaseComponent*>(bar.ClearKind.Get())})
      out.push_back(b ? &b->GetSceneObject() : nullptr);
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Heard<ClientModel::ClearStickVo>> confirmations = std::make_shared<Heard<ClientModel::ClearStickVo>>();
  std::shared_ptr<Heard<ClientModel::YesNoDialogVo>> questions = std::make_shared<Heard<ClientModel::YesNoDialogVo>>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
};

TEST_F(ItemBarScene, TheBarIsHiddenUntilTheLevelShowsItThenItsFiveButtonsAreSeenWithTheirKinds) {
  BoardUIComponent* ui = BoardUI();
  ASSERT_NE(ui, nullptr);
  SceneObject* group = ui->SkillGroup.Get();
  ASSERT_NE(group, nullptr) << "the board's UI holds the bar";
  // The level scripts reach the bar by this name too.
  EXPECT_EQ(group->Name(), "MagicItemGroup");
  auto* bar = group->GetComponent<GameMagicItemList>();
  ASSERT_NE(bar, nullptr);
  const std::vector<SceneObject*> buttons = Buttons(*bar);
  for (SceneObject* b : buttons) {
    ASSERT_NE(b, nullptr);
    EXPECT_NOT_SEEN(*world, b) << "hidden until a level shows it";
  }

  ui->SetMagicItemGroupVisible(true);
  Frames(2);
  const Model::MagicItemTypes kinds[] = {Model::MagicItemTypes::ClearStick, Model::MagicItemTypes::ClearOne,
                                         Model::MagicItemTypes::AllPieceRandom, Model::MagicItemTypes::AddStep,
                                         Model::MagicItemTypes::ClearKind};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    EXPECT_SEEN(*world, buttons[i]);
    const auto* item = buttons[i]->GetComponent<GameMagicItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MagicType, kinds[i]);
    EXPECT_EQ(bar->GetMagicItem(kinds[i])->MagicType(), kinds[i]);
  }

  ui->SetMagicItemGroupVisible(false);
  Frames(1);
  EXPECT_NOT_SEEN(*world, buttons[0]);
}

// Switched off, a press on an item asks nothing; switched on, the same
// press reaches the item, so the press itself lands on the button.
TEST_F(ItemBarScene, APressOnAnItemDoesNothingWhileItemsAreOff) {
  BoardUIComponent* ui = BoardUI();
  ASSERT_NE(ui, nullptr);
  ui->SetMagicItemGroupVisible(true);
  Frames(2);
  auto* bar = ui->SkillGroup.Get()->GetComponent<GameMagicItemList>();
  SceneObject* stick = &bar->ClearStick.Get()->GetSceneObject();
  SceneObject* addStep = &bar->AddStep.Get()->GetSceneObject();

  ASSERT_FALSE(MagicBaseComponent::ItemsEnabled) << "the items ship switched off";
  Press(*stick);
  Press(*addStep);
  EXPECT_EQ(confirmations->Count, 0);
  EXPECT_EQ(questions->Count, 0);

  MagicBaseComponent::ItemsEnabled = true;
  Press(*stick);
  EXPECT_EQ(confirmations->Count, 1) << "the stick item asks its confirmation first";
  Press(*addStep);
  EXPECT_EQ(questions->Count, 1) << "no card owned: the diamond question";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
