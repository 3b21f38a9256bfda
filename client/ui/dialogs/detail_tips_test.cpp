/*
 * Drives the tip from outside and reads back what the player would see: row texts, background
 * height, y offset, position and mask state. Records go through the global mapper, while the
 * tile's road is called directly with a stub tile as the tip's parent. The fixture links a chest
 * record to its ranges: the config names a pool key, and SetTimerPool stores the pool under that
 * key. Tests build a tip, step the world so that it starts with its fields already set, and only
 * then hand over a record or call it.
 */
#include "client/ui/dialogs/detail_tips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// The sizes are chosen so that ten rows use up everything: 10 * 40 is the whole background height
// and 10 * 20 the whole starting offset. With one row left, the height is 40 and the offset 20.
constexpr float kTipRowHeight = 40;
constexpr float kTipBackgroundHeight = 400;
constexpr float kTipStepY = 20;
constexpr float kTipStartOffsetY = 200;

// A hotpot tile whose menu toggle a test sets.
class DetailTipTestTile final : public Engine::ComponentBase<DetailTipTestTile>, public IHotpotTileMenu {
public:
  std::string_view TypeName() const override { return "DetailTipTestTile"; }
  // The tip under test sees its parent tile through this interface, so the stub needs no real
  // menu.
  bool IsMenuToggleOn() const override { return On; }
  bool On = false;
};

// Tips over a window manager and a "SimpleMask" template; the chest
// previews come from the timer chest's pool, whose ranges a test sets.
class DetailTipsTest : public ::testing::Test {
public:
  // The singleton, the application and the default config are static and outlast a single test, so
  // they are set up anew here and undone in TearDown.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto game = std::make_shared<Model::DudodGameConfig>();
    // This key must equal the one SetTimerPool stores under, or a timer chest would find no pool.
    game->TimerChestReward = "detail-tip-timer";
    Model::DudodGameConfig::SetDefault(game);
    std::vector<std::string> warnings;
    // The mask needs both components: the tests read the Image's alpha and the Button's enabled
    // state, and click through the Button.
    auto desc = Engine::ParseSceneJson(R"({"name":"SimpleMask","components":[{"type":"Image"},{"type":"Button"}]})");
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // template and canvas.
    ASSERT_TRUE(desc);
    auto* mask = world->BuildTemplate(*desc, warnings);
    Engine::WorldResources(*world).AddTemplate("SimpleMask", mask->GetRef());
    canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
  }
  void TearDown() override {
    // The world goes first, so that its components are destroyed while the config, the singleton
    // and the application still stand.
    world.reset();
    Model::DudodGameConfig::SetDefault(nullptr);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // A tip resting at (0, -5000) with all ten rows shown, under `parent`.
  DetailWindowComponent* MakeTip(const std::string& name, Engine::SceneObject* parent, bool registerAsHandler = true) {
    auto* root = world->CreateUIObject(name, parent ? parent : canvas);
    // Set before the first step, this is the resting place that a mask click is expected to
    // restore.
    root->GetTransform().SetPosition({0, -5000, 0});
    auto* tip = root->AddComponent<DetailWindowComponent>();
    tip->RegisterAsHandler = registerAsHandler;
    tip->OffSetPos = {0, kTipStartOffsetY};
    tip->EachTipsOffSetPosY = kTipStepY;
    auto* bg = world->CreateUIObject("BG", root);
    bg->GetRectTransform()->SetSizeDelta({300, kTipBackgroundHeight});
    tip->BG = bg->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    auto* box = world->CreateUIObject("TipsBox", root);
    tip->TipsBox = box->GetRef();
    // The list holds pointers to the tip's own handle fields, so the assignment through display
    // fills the tip and not a copy.
    for (auto* display : {&tip->Hotpot, &tip->Card, &tip->Gold, &tip->Ring, &tip->Vitality, &tip->Experience,
                          &tip->Diamond, &tip->RCard, &tip->SRCard, &tip->SSRCard}) {
      // The display hangs one level below its row because a row's height and visibility belong to
      // the display's parent.
      auto* row = world->CreateUIObject("Row", box);
      row->GetRectTransform()->SetSizeDelta({300, kTipRowHeight});
      *display = world->CreateUIObject("Value", row)->AddComponent<DigiImageGroup>()->GetRefAs<DigiImageGroup>();
    }
    return tip;
  }
  // Replaces the ranges for the next record. Only gold and diamond are set; the tests count on the
  // item's other ranges leaving their eight rows hidden.
  void SetTimerPool(std::int32_t goldMin, std::int32_t goldMax, std::int32_t diamondMin, std::int32_t diamondMax) {
    auto pool = std::make_shared<Model::RewardPool>();
    auto item = std::make_shared<Model::RewardPoolItem>();
    item->GoldMin = goldMin;
    item->GoldMax = goldMax;
    item->DiamondMin = diamondMin;
    item->DiamondMax = diamondMax;
    pool->PoolItems = {item};
    // Clearing drops everything in the fake data, so only the newest pool can be found under the
    // key.
    data.Clear();
    data.Add("detail-tip-timer", pool);
  }
  // The offset is sideways only; vertical movement in these tests comes from the tip's own
  // OffSetPos.y.
  static std::shared_ptr<ClientModel::ChestDetailVo> Chest(Engine::Vector3 pos, float offsetX = 0) {
    auto vo = std::make_shared<ClientModel::ChestDetailVo>();
    vo->ChestType = Model::ChestTypes::Timer;
    vo->Pos = pos;
    vo->OffSetPos = {offsetX, 0, 0};
    return vo;
  }
  // Going through the global mapper instead of calling the tip's Handle puts the registration
  // under test too: which tip answers is part of the result.
  static void Hand(const std::shared_ptr<ClientModel::ChestDetailVo>& vo) {
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ChestDetailVo>(vo);
  }
  static float BackgroundHeight(const DetailWindowComponent& tip) {
    return tip.BG.Get()->GetSceneObject().GetRectTransform()->SizeDelta().y;
  }
  // Reads the row's own active flag, so the answer does not depend on whether the tip above it is
  // active.
  static bool RowShown(const Engine::Ref<DigiImageGroup>& display) {
    return display.Get()->GetSceneObject().Parent()->ActiveSelf();
  }

  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  // Owned by the world, so it is valid only until TearDown resets the world.
  Engine::SceneObject* canvas = nullptr;
};

TEST(DetailTipNumber, IsTheSingleFloatsGeneralFormOfSevenDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // 9999999 still fits seven digits and stays plain, while 12345678 needs eight: it is rounded to
  // 1.234568 and written with an exponent.
  for (const auto& c : {Case{0, "0"}, Case{80, "80"}, Case{250, "250"}, Case{9999999, "9999999"},
                        Case{12345678, "1.234568E+07"}, Case{-15, "-15"}})
    EXPECT_EQ(DetailWindowComponent::TipNumber(c.value), c.text) << c.value;
}

// Each range read against the row it fills: a range with one end 0 shows
// the other end, equal ends one number, and 0 to 0 hides the row, taking
// its height off the background and one step off the offset.
TEST_F(DetailTipsTest, ARowShowsItsRangeOrHidesWithTheBackground) {
  struct Case {
    std::int32_t min, max;
    bool shown;
    const char* text;
  };
  for (const auto& c : {Case{100, 250, true, "100-250"}, Case{0, 250, true, "250"}, Case{250, 0, true, "250"},
                        Case{80, 80, true, "80"}, Case{0, 0, false, ""}}) {
    // Each case gets a fresh tip, because row visibility, height and offset carry over from one
    // record to the next.
    auto* tip = MakeTip("Tip", nullptr);
    world->Step(0.02);
    // The fixed diamond range keeps one row shown in every case, so the 0 to 0 case differs from
    // the others by the gold row alone.
    SetTimerPool(c.min, c.max, 1, 2);
    Hand(Chest({0, 0, 0}));
    EXPECT_EQ(RowShown(tip->Gold), c.shown) << c.min << "-" << c.max;
    if (c.shown) {
      EXPECT_EQ(tip->Gold.Get()->text(), c.text) << c.min << "-" << c.max;
    }
    EXPECT_EQ(tip->Diamond.Get()->text(), "1-2");
    // Of the ten rows only gold and diamond can be shown.
    const int shown = c.shown ? 2 : 1;
    // With gold shown, eight rows are hidden: height 400 - 320 = 80 and offset 200 - 160 = 40.
    // With gold hidden, nine are: 40 and 20.
    EXPECT_FLOAT_EQ(BackgroundHeight(*tip), kTipBackgroundHeight - kTipRowHeight * static_cast<float>(10 - shown));
    EXPECT_FLOAT_EQ(tip->OffSetPos.y, kTipStartOffsetY - kTipStepY * static_cast<float>(10 - shown));
    // The tip goes before the next case builds its own, which leaves one live tip to answer each
    // record.
    world->Destroy(&tip->GetSceneObject());
    world->Step(0.02);
  }
}

TEST_F(DetailTipsTest, TwoRecordsWithTheSameHiddenRowsLeaveTheBackgroundAsItWas) {
  auto* tip = MakeTip("Tip", nullptr);
  world->Step(0.02);
  // Gold alone stays, so the first record hides nine rows and leaves height 40 and offset 20.
  // Taking the same nine off again for the second record would drive both below zero.
  SetTimerPool(10, 20, 0, 0);
  Hand(Chest({0, 0, 0}));
  const float height = BackgroundHeight(*tip);
  const float offset = tip->OffSetPos.y;
  SetTimerPool(30, 30, 0, 0);
  Hand(Chest({1, 1, 0}));
  EXPECT_FLOAT_EQ(BackgroundHeight(*tip), height);
  EXPECT_FLOAT_EQ(tip->OffSetPos.y, offset);
  EXPECT_EQ(tip->Gold.Get()->text(), "30");
  // A row coming back grows both again, once.
  SetTimerPool(30, 30, 5, 5);
  Hand(Chest({1, 1, 0}));
  EXPECT_FLOAT_EQ(BackgroundHeight(*tip), height + kTipRowHeight);
  EXPECT_FLOAT_EQ(tip->OffSetPos.y, offset + kTipStepY);
}

// The tip sits beside the asking object, and with SetDirection on the other
// side when the object is higher than MaxY; the mask sends it back.
TEST_F(DetailTipsTest, TheTipOpensBesideTheObjectAndTheMaskSendsItBack) {
  SetTimerPool(1, 2, 0, 0);
  struct Case {
    bool setDirection;
    Engine::Vector3 pos;
    float offsetX;
  };
  // One row shown leaves an offset of 20. The cases then expect y = 3 - 20 = -17, 1 + 20 = 21, 3 +
  // 20 = 23 with the direction off, and 2 + 20 = 22, since a height equal to MaxY does not count
  // as higher.
  for (const auto& c : {Case{true, {4, 3, 0}, 10}, Case{true, {4, 1, 0}, 10}, Case{false, {4, 3, 0}, -7},
                        Case{true, {4, 2, 0}, 0}}) {
    auto* tip = MakeTip("Tip", nullptr);
    tip->SetDirection = c.setDirection;
    tip->MaxY = 2;
    world->Step(0.02);
    ASSERT_NE(tip->Mask(), nullptr);
    EXPECT_FALSE(tip->Mask()->ActiveSelf()) << "a resting tip takes no taps";
    EXPECT_FALSE(tip->Mask()->GetComponent<Engine::Button>()->Enabled());
    Hand(Chest(c.pos, c.offsetX));
    // Read after the record, because hiding rows has just changed the offset that placed the tip.
    const float y = tip->OffSetPos.y;
    const float wantY = c.setDirection && c.pos.y > 2 ? c.pos.y - y : c.pos.y + y;
    const auto at = tip->GetSceneObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, c.pos.x + c.offsetX);
    EXPECT_FLOAT_EQ(at.y, wantY) << c.pos.y;
    EXPECT_TRUE(tip->Mask()->ActiveSelf());
    EXPECT_TRUE(tip->Mask()->GetComponent<Engine::Button>()->Enabled());
    EXPECT_EQ(tip->Mask()->Parent(), &tip->GetSceneObject());
    EXPECT_EQ(tip->GetSceneObject().GetChild(0), tip->Mask()) << "drawn behind the box";
    // Alpha 0 lets the mask take clicks without darkening the scene.
    EXPECT_FLOAT_EQ(tip->Mask()->GetComponent<Engine::Image>()->GetColor().a, 0);
    // Invoking the button's event, not ClickMask, also covers the link between the two.
    tip->Mask()->GetComponent<Engine::Button>()->OnClick.Invoke();
    EXPECT_FLOAT_EQ(tip->GetSceneObject().GetTransform().Position().y, -5000);
    EXPECT_FALSE(tip->Mask()->ActiveSelf());
    // The record's sideways offset, 10 in the first case, must move the tip without being stored
    // in its own field.
    EXPECT_FLOAT_EQ(tip->OffSetPos.x, 0);
    EXPECT_FLOAT_EQ(tip->OffSetPos.y, y) << "only the rows move y";
    world->Destroy(&tip->GetSceneObject());
    world->Step(0.02);
  }
}

// The tile's tip opens and shows only while the tile's menu toggle is on,
// beside the tile and without the mask; a closing menu hides it and keeps
// the ranges it showed.
TEST_F(DetailTipsTest, ATilesOwnTipFollowsTheTilesMenuToggle) {
  auto* tileObject = world->CreateUIObject("Tile", canvas);
  tileObject->GetTransform().SetPosition({2, 1, 0});
  auto* tile = tileObject->AddComponent<DetailTipTestTile>();
  auto* tip = MakeTip("TileTip", tileObject, false);
  world->Step(0.02);
  tile->On = true;
  tip->OpenHotpotDetailInHotpotTips(1, 2, Model::HotpotTypes::Gold, tip);
  EXPECT_TRUE(tip->GetSceneObject().ActiveSelf());
  // Kept to compare identity: the closing call must leave this same assessment in place, not fetch
  // another.
  const auto* shown = tip->Assessment();
  ASSERT_NE(shown, nullptr);
  const auto at = tip->GetSceneObject().GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 1 + tip->OffSetPos.y);
  // Passes both for a tip without a mask and for one whose mask is inactive.
  EXPECT_FALSE(tip->Mask() && tip->Mask()->ActiveSelf()) << "no mask on the tile's road";
  tile->On = false;
  tip->OpenHotpotDetailInHotpotTips(1, 2, Model::HotpotTypes::Gold, tip);
  EXPECT_FALSE(tip->GetSceneObject().ActiveSelf());
  EXPECT_EQ(tip->Assessment(), shown);
  // A tip whose parent is no tile stays hidden.
  auto* loose = MakeTip("Loose", nullptr, false);
  world->Step(0.02);
  loose->OpenHotpotDetailInHotpotTips(1, 2, Model::HotpotTypes::Gold, loose);
  EXPECT_FALSE(loose->GetSceneObject().ActiveSelf());
  EXPECT_EQ(loose->Assessment(), nullptr);
}

// The fault: a hotpot tile's tip starts before the shared tip and, as the
// earliest registration, took the chest previews meant for the shared one.
TEST_F(DetailTipsTest, ATilesTipLeavesTheRecordsToTheSharedTip) {
  SetTimerPool(5, 9, 0, 0);
  auto* tileObject = world->CreateUIObject("Tile", canvas);
  tileObject->AddComponent<DetailTipTestTile>();
  auto* tileTip = MakeTip("TileTip", tileObject, false);
  // A step of its own makes the tile's tip start before the shared one even exists, the order in
  // which it would win if it registered.
  world->Step(0.02);
  auto* shared = MakeTip("SharedTip", nullptr);
  world->Step(0.02);
  Hand(Chest({0, 0, 0}));
  EXPECT_EQ(tileTip->Assessment(), nullptr);
  ASSERT_NE(shared->Assessment(), nullptr);
  EXPECT_EQ(shared->Gold.Get()->text(), "5-9");
  // The hotpot record is a separate type with its own handler, so it is checked as well as the
  // chest's.
  auto hotpot = std::make_shared<ClientModel::HotpotDetailVo>();
  hotpot->Type = Model::HotpotTypes::Gold;
  hotpot->Pos = {3, 0, 0};
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::HotpotDetailVo>(hotpot);
  EXPECT_EQ(tileTip->Assessment(), nullptr);
  EXPECT_FLOAT_EQ(shared->GetSceneObject().GetTransform().Position().x, 3);
}

// Under the address sanitizer: records and a mask click after the tip went
// reach nothing.
TEST_F(DetailTipsTest, NothingReachesADestroyedTip) {
  SetTimerPool(5, 9, 0, 0);
  auto* tip = MakeTip("Tip", nullptr);
  world->Step(0.02);
  // A handle, unlike a raw pointer, can still be asked whether its object lives after the tip is
  // destroyed.
  auto mask = tip->Mask()->GetRef();
  world->Destroy(&tip->GetSceneObject());
  world->Step(0.02);
  EXPECT_FALSE(mask.IsAlive());
  // No live tip is left here, so this record must pass without effect; the later one shows that
  // the dead tip does not keep its place as handler.
  Hand(Chest({0, 0, 0}));
  auto* other = MakeTip("Other", nullptr);
  world->Step(0.02);
  Hand(Chest({0, 0, 0}));
  EXPECT_NE(other->Assessment(), nullptr) << "the next live tip answers";
}

}  // namespace
}  // namespace Vavovi
