// The magic item buttons: who pays, what is asked, and what is sent.
#include "game/view/screens/magic_items.h"

#include <gtest/gtest.h>

#include "client/texts/text_helper.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/shop_config.h"
#include "model/player/state_records.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_core_test_support_test.h"

namespace Vavovi::Game {
namespace {

using Model::MagicItemTypes;

template <class T>
class Seen final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.MagicItemDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override { All.push_back(value); }
  std::vector<std::shared_ptr<T>> All;
};

class MagicItems : public Protocol::Testing::ProtocolCoreTest {
protected:
  void SetUp() override {
    ProtocolCoreTest::SetUp();
    Initialize();
    Connect();
    LogIn();
    questions = std::make_shared<Seen<ClientModel::YesNoDialogVo>>();
    confirmations = std::make_shared<Seen<ClientModel::ClearStickVo>>();
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(questions));
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ClearStickVo>(confirmations));
    auto shop = std::make_shared<Model::ShopConfig>();
    auto row = std::make_shared<Model::MagicItemDiamondConsume>();
    row->MagicItemType = MagicItemTypes::AddStep;
    row->Diamond = 0;  // a price below 1 still costs 1
    shop->DiamondOnMagicItems.push_back(row);
    Model::ShopConfig::SetDefault(shop);
    world = std::make_unique<Engine::World>();
  }
  void TearDown() override {
    world.reset();
    Model::ShopConfig::SetDefault(nullptr);
    for (auto& r : registrations) r->Dispose();
    ProtocolCoreTest::TearDown();
  }
  void Own(MagicItemTypes type, std::int32_t cards) { Cache().EnsureMagicItem(type)->CardNum = cards; }
  // The UseMagicItem requests sent, as (type, pays in diamonds).
  std::vector<std::pair<MagicItemTypes, bool>> Uses() const {
    std::vector<std::pair<MagicItemTypes, bool>> out;
    for (const auto& p : client->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::UseMagicItem>()) out.emplace_back(r->MagicItemType, r->ConsumeDiamond);
    return out;
  }
  std::shared_ptr<Seen<ClientModel::YesNoDialogVo>> questions;
  std::shared_ptr<Seen<ClientModel::ClearStickVo>> confirmations;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
  std::unique_ptr<Engine::World> world;

  // An item button as the bar has it: its display of `type` and the kind.
  template <class T, class... A>
  T* Button(MagicItemTypes type, A&&... a) {
    Engine::SceneObject* o = world->CreateObject("Item");
    o->AddComponent<GameMagicItem>()->MagicType = type;
    return o->template AddComponent<T>(std::forward<A>(a)...);
  }
  void Gone(Engine::Component* c) {
    world->Destroy(&c->GetSceneObject());
    world->Step();
  }
};

// The stick item once its confirmation said yes (the press itself asks the
// board first, which the scene's tests give it).
TEST_F(MagicItems, AnOwnedCardPaysWithoutAQuestion) {
  Own(MagicItemTypes::ClearStick, 1);
  auto* stick = Button<ClearStickComponent>(MagicItemTypes::ClearStick);
  stick->ClearStickUse();
  EXPECT_TRUE(questions->All.empty());
  EXPECT_EQ(Uses(), (std::vector<std::pair<MagicItemTypes, bool>>{{MagicItemTypes::ClearStick, false}}));
  // One use at a time: a second before the answer sends nothing more.
  stick->ClearStickUse();
  EXPECT_EQ(Uses().size(), 1u);
}

TEST_F(MagicItems, WithoutACardTheDiamondQuestionDecides) {
  struct Case {
    const char* name;
    bool yes;
    std::vector<std::pair<MagicItemTypes, bool>> sent;
    int noCalls;
  };
  for (const Case& c : {Case{"yes pays diamonds", true, {{MagicItemTypes::AddStep, true}}, 0},
                        Case{"no sends nothing", false, {}, 1}}) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    questions->All.clear();
    auto* item = Button<AddStepComponent>(MagicItemTypes::AddStep);
    int noCalls = 0;
    item->_onNoCallback = Vessa::Callback<void()>([&] { ++noCalls; });
    item->CanUseMagicItem(MagicItemTypes::AddStep);
    ASSERT_EQ(questions->All.size(), 1u);
    // The price is the configured one raised to 1, formatted into the text.
    EXPECT_NE(questions->All[0]->Message, std::nullopt);
    if (c.yes) questions->All[0]->OnYes();
    else questions->All[0]->OnNo();
    EXPECT_EQ(Uses(), c.sent);
    EXPECT_EQ(noCalls, c.noCalls);
    if (!c.sent.empty()) Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
  }
}

TEST_F(MagicItems, ResultsAndErrorsReachTheirHandlersWhileTheButtonLives) {
  struct Recording final : Engine::ComponentBase<Recording, MagicBaseComponent> {
    std::string_view TypeName() const override { return "Recording"; }
    bool ItemsEnabled() const override { return true; }
    std::vector<std::string> Heard;
    void OnRequestResult(const Protocol::UseMagicItemResult&) override { Heard.push_back("result"); }
    void OnRequestError(const std::shared_ptr<Vessa::ErrorResult>& e) override {
      Heard.push_back("error " + e->StatusCode.value_or(""));
    }
  };
  Own(MagicItemTypes::AddStep, 2);
  auto* item = Button<Recording>(MagicItemTypes::AddStep);
  item->UseMagicItem();
  Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
  item->UseMagicItem();
  client->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult(Vessa::NullableString("NotEnoughDiamond"))), 1);
  device->RunQueuedActions();
  EXPECT_EQ(item->Heard, (std::vector<std::string>{"result", "error NotEnoughDiamond"}));
  // A button gone before its answer is not reached.
  item->UseMagicItem();
  Gone(item);
  Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
}

// The stick item's shop buttons spend nothing: the closed shop only says
// so in an OK dialog, the others do nothing at all.
TEST_F(MagicItems, TheShopButtonsOfTheStickItemSpendNothing) {
  auto notices = std::make_shared<Seen<ClientModel::OkDialogVo>>();
  registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(notices));
  Own(MagicItemTypes::ClearStick, 1);
  auto* stick = Button<ClearStickComponent>(MagicItemTypes::ClearStick);
  stick->MoveTopShop();
  stick->DonotUse();
  EXPECT_TRUE(notices->All.empty());
  stick->NoOpenShop();
  ASSERT_EQ(notices->All.size(), 1u);
  EXPECT_EQ(notices->All[0]->Message, Client::TextHelper::GetText("ClientText.NoOpenShop"));
  ASSERT_TRUE(notices->All[0]->OnOk);
  notices->All[0]->OnOk();
  Gone(stick);
  notices->All[0]->OnOk();  // after the button has gone
  EXPECT_TRUE(confirmations->All.empty());
  EXPECT_TRUE(questions->All.empty());
  EXPECT_TRUE(client->Sent.empty());
}

// The items without an effect on the board never ask or send, by any of
// their ways in; the acting ones ask nothing without a board to take them.
TEST_F(MagicItems, ItemsWithoutAnEffectAndPressesWithoutABoardAskAndSendNothing) {
  for (MagicItemTypes type : {MagicItemTypes::ClearStick, MagicItemTypes::ClearOne, MagicItemTypes::ClearKind,
                              MagicItemTypes::AddStep, MagicItemTypes::AllPieceRandom})
    Own(type, 1);
  auto* clearOne = Button<ClearCellComponent>(MagicItemTypes::ClearOne);
  auto* clearKind = Button<ClearCellComponent>(MagicItemTypes::ClearKind, MagicItemTypes::ClearKind);
  auto* shuffle = Button<PieceRandomComponent>(MagicItemTypes::AllPieceRandom);
  for (MagicBaseComponent* off : {static_cast<MagicBaseComponent*>(clearOne), static_cast<MagicBaseComponent*>(clearKind),
                                  static_cast<MagicBaseComponent*>(shuffle)}) {
    EXPECT_FALSE(off->ItemsEnabled());
    off->GUI_UseMagic();
    off->UseMagicItem();
    off->UseMagicItem(1, 1);
    off->CanUseMagicItem(off->MagicType());
    off->RequestUseMagicItem(false);
    off->RequestUseMagicItem(true);
  }
  shuffle->PieceRandom();
  auto* stick = Button<ClearStickComponent>(MagicItemTypes::ClearStick);
  auto* addStep = Button<AddStepComponent>(MagicItemTypes::AddStep);
  EXPECT_TRUE(stick->ItemsEnabled());
  EXPECT_TRUE(addStep->ItemsEnabled());
  stick->GUI_UseMagic();
  stick->UseMagicItem();
  addStep->GUI_UseMagic();
  addStep->UseMagicItem();
  EXPECT_TRUE(confirmations->All.empty());
  EXPECT_TRUE(questions->All.empty());
  EXPECT_TRUE(client->Sent.empty());
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST_F(MagicItems, AddStepConfirmsAnOwnedItemAndDecliningDoesNothing) {
  struct Case {
    const char* name;
    std::int32_t cards;
    bool yes;
    std::vector<std::pair<MagicItemTypes, bool>> uses;
  };
  const Case cases[] = {
      {"owned, yes", 1, true, {{MagicItemTypes::AddStep, false}}},
      {"owned, no", 1, false, {}},
      {"not owned, diamonds yes", 0, true, {{MagicItemTypes::AddStep, true}}},
      {"not owned, diamonds no", 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    questions->All.clear();
    Own(MagicItemTypes::AddStep, c.cards);
    auto* button = Button<AddStepComponent>(MagicItemTypes::AddStep);
    EXPECT_EQ(button->MagicType(), MagicItemTypes::AddStep);
    // What a press does once the board would take the item.
    button->CanUseMagicItem(MagicItemTypes::AddStep);
    ASSERT_EQ(questions->All.size(), 1u);
    const auto& vo = questions->All[0];
    // An owned item asks the add-step question (a client text); without
    // one the diamond question comes first.
    if (c.cards > 0) {
      EXPECT_EQ(vo->Message, Client::TextHelper::GetText("ClientText.MagicAddStep"));
    }
    if (c.yes) vo->OnYes();
    else vo->OnNo();
    EXPECT_EQ(Uses(), c.uses);
    if (!c.uses.empty()) Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
  }
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST_F(MagicItems, TheBarShowsCountsLiftsButtonsAndStartsOnlyItemsWithoutACell) {
  Engine::SceneObject* barObject = world->CreateObject("Bar");
  auto* bar = barObject->AddComponent<GameMagicItemList>();
  auto withTexts = [&](MagicBaseComponent* button, const char* name) {
    GameMagicItem* item = button->MagicItem();
    item->Name = name;
    Engine::SceneObject* count = world->CreateObject("Count", &button->GetSceneObject());
    Engine::SceneObject* title = world->CreateObject("Name", &button->GetSceneObject());
    item->CardNumText = count->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    item->SkillNameText = title->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    return item;
  };
  auto* addStep = Button<AddStepComponent>(MagicItemTypes::AddStep);
  auto* clearOne = Button<ClearCellComponent>(MagicItemTypes::ClearOne);
  auto* clearKind = Button<ClearCellComponent>(MagicItemTypes::ClearKind, MagicItemTypes::ClearKind);
  bar->AddStep = addStep->GetRefAs<AddStepComponent>();
  bar->ClearOne = clearOne->GetRefAs<ClearCellComponent>();
  bar->ClearKind = clearKind->GetRefAs<ClearCellComponent>();
  GameMagicItem* shown = withTexts(addStep, "ClientText.NoOpenShop");
  GameMagicItem* stateless = withTexts(clearKind, "ClientText.NoOpenShop");
  stateless->CardNumText->SetText("old");
  stateless->CardNum = 4;
  Own(MagicItemTypes::AddStep, 3);
  bar->GameItemDisplay();
  EXPECT_EQ(shown->CardNumText->GetText(), "3");
  EXPECT_EQ(shown->SkillNameText->GetText(), Client::TextHelper::GetText("ClientText.NoOpenShop"))
      << "the name is a client text";
  // An item never held has no state: it shows its name and none owned,
  // never a bare icon or a count left from before.
  EXPECT_EQ(stateless->CardNumText->GetText(), "0") << "no state: none owned";
  EXPECT_EQ(stateless->CardNum, 0);
  EXPECT_EQ(stateless->SkillNameText->GetText(), Client::TextHelper::GetText("ClientText.NoOpenShop"));

  EXPECT_EQ(bar->GetMagicItem(MagicItemTypes::ClearCross), nullptr);
  EXPECT_EQ(bar->GetMagicItem(MagicItemTypes::ClearStick), nullptr) << "a bar without the button";
  EXPECT_EQ(bar->GetMagicItem(MagicItemTypes::AddStep), addStep);
  // Each lift moves 10 from where the button stands, over 0.1 s.
  const float y0 = addStep->GetTransform().LocalPosition().y;
  bar->SetItemHighLight(MagicItemTypes::AddStep, true);
  for (int i = 0; i < 12; ++i) world->Step();
  bar->SetItemHighLight(MagicItemTypes::AddStep, true);
  for (int i = 0; i < 12; ++i) world->Step();
  EXPECT_NEAR(addStep->GetTransform().LocalPosition().y, y0 + 20, 1e-3);
  bar->SetItemHighLight(MagicItemTypes::AddStep, false);
  for (int i = 0; i < 12; ++i) world->Step();
  EXPECT_NEAR(addStep->GetTransform().LocalPosition().y, y0 + 10, 1e-3);
  bar->SetItemHighLight(MagicItemTypes::ClearCross, true);

  // Without a board to take it even the add-step item asks nothing; the
  // scene's tests start it from the bar.
  bar->UseMagicItem(MagicItemTypes::ClearOne, 2, 3, false);
  bar->UseMagicItem(MagicItemTypes::AddStep, 0, 0, true);
  bar->UseMagicItem(MagicItemTypes::AddStep, 0, 0, false);
  EXPECT_TRUE(questions->All.empty());
}

}  // namespace
}  // namespace Vavovi::Game
