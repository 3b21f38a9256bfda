// The magic item buttons: who pays, what is asked, and what is sent.
#include "game/view/screens/magic_items.h"

#include <gtest/gtest.h>

#include "client/texts/text_helper.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/shop_config.h"
#include "model/player/state_records.h"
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
    row->MagicItemType = MagicItemTypes::ClearKind;
    row->Diamond = 0;  // a price below 1 still costs 1
    shop->DiamondOnMagicItems.push_back(row);
    Model::ShopConfig::SetDefault(shop);
    MagicBaseComponent::ItemsEnabled = true;
  }
  void TearDown() override {
    MagicBaseComponent::ItemsEnabled = false;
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
};

TEST_F(MagicItems, AnOwnedCardPaysWithoutAQuestion) {
  Own(MagicItemTypes::ClearStick, 1);
  auto stick = std::make_shared<ClearStickComponent>();
  stick->MagicType = MagicItemTypes::ClearStick;
  stick->GUI_UseMagic();
  ASSERT_EQ(confirmations->All.size(), 1u);
  EXPECT_TRUE(Uses().empty());
  confirmations->All[0]->OnYes();
  EXPECT_TRUE(questions->All.empty());
  EXPECT_EQ(Uses(), (std::vector<std::pair<MagicItemTypes, bool>>{{MagicItemTypes::ClearStick, false}}));
}

TEST_F(MagicItems, WithoutACardTheDiamondQuestionDecides) {
  struct Case {
    const char* name;
    bool yes;
    std::vector<std::pair<MagicItemTypes, bool>> sent;
    int noCalls;
  };
  for (const Case& c : {Case{"yes pays diamonds", true, {{MagicItemTypes::ClearKind, true}}, 0},
                        Case{"no sends nothing", false, {}, 1}}) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    questions->All.clear();
    auto item = std::make_shared<ClearCellComponent>();
    item->MagicType = MagicItemTypes::ClearKind;
    int noCalls = 0;
    item->_onNoCallback = Vessa::Callback<void()>([&] { ++noCalls; });
    item->UseMagicItem(3, 4);
    EXPECT_EQ(item->_u, 3);
    EXPECT_EQ(item->_v, 4);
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
  struct Recording final : MagicBaseComponent {
    std::vector<std::string> Heard;
    void OnRequestResult(const Protocol::UseMagicItemResult&) override { Heard.push_back("result"); }
    void OnRequestError(const std::shared_ptr<Vessa::ErrorResult>& e) override {
      Heard.push_back("error " + e->StatusCode.value_or(""));
    }
  };
  Own(MagicItemTypes::AddStep, 2);
  auto item = std::make_shared<Recording>();
  item->MagicType = MagicItemTypes::AddStep;
  item->UseMagicItem();
  Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
  item->UseMagicItem();
  client->Reply(Vessa::Boxed(Vessa::Networking::MakeErrorResult(Vessa::NullableString("NotEnoughDiamond"))), 1);
  device->RunQueuedActions();
  EXPECT_EQ(item->Heard, (std::vector<std::string>{"result", "error NotEnoughDiamond"}));
  // A button gone before its answer is not reached.
  item->UseMagicItem();
  item.reset();
  Reply(std::make_shared<Protocol::UseMagicItemResult>(), 1);
}

// The stick item's shop buttons spend nothing: the closed shop only says
// so in an OK dialog, the others do nothing at all.
TEST_F(MagicItems, TheShopButtonsOfTheStickItemSpendNothing) {
  auto notices = std::make_shared<Seen<ClientModel::OkDialogVo>>();
  registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::OkDialogVo>(notices));
  Own(MagicItemTypes::ClearStick, 1);
  auto stick = std::make_shared<ClearStickComponent>();
  stick->MagicType = MagicItemTypes::ClearStick;
  stick->MoveTopShop();
  stick->DonotUse();
  EXPECT_TRUE(notices->All.empty());
  stick->NoOpenShop();
  ASSERT_EQ(notices->All.size(), 1u);
  EXPECT_EQ(notices->All[0]->Message, Client::TextHelper::GetText("ClientText.NoOpenShop"));
  ASSERT_TRUE(notices->All[0]->OnOk);
  notices->All[0]->OnOk();
  stick.reset();
  notices->All[0]->OnOk();  // after the button has gone
  EXPECT_TRUE(confirmations->All.empty());
  EXPECT_TRUE(questions->All.empty());
  EXPECT_TRUE(client->Sent.empty());
}

TEST_F(MagicItems, SwitchedOffTheButtonsAskNothingAndSendNothing) {
  MagicBaseComponent::ItemsEnabled = false;
  Own(MagicItemTypes::ClearStick, 1);
  auto stick = std::make_shared<ClearStickComponent>();
  stick->GUI_UseMagic();
  stick->UseMagicItem();
  auto cell = std::make_shared<ClearCellComponent>();
  cell->MagicType = MagicItemTypes::ClearOne;
  cell->UseMagicItem(1, 1);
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
    auto button = std::make_shared<AddStepComponent>();
    EXPECT_EQ(button->MagicType, MagicItemTypes::AddStep);
    button->GUI_UseMagic();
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
  // Switched off, the button asks nothing.
  MagicBaseComponent::ItemsEnabled = false;
  questions->All.clear();
  std::make_shared<AddStepComponent>()->GUI_UseMagic();
  EXPECT_TRUE(questions->All.empty());
}

}  // namespace
}  // namespace Vavovi::Game

namespace Vavovi::Game {
namespace {

TEST_F(MagicItems, PieceRandomStartsOnlyFromTheBarAndShowsTheKeyAsItsMessage) {
  Own(MagicItemTypes::AllPieceRandom, 2);
  auto button = std::make_shared<PieceRandomComponent>();
  button->GUI_UseMagic();
  EXPECT_TRUE(questions->All.empty());
  button->UseMagicItem();
  ASSERT_EQ(questions->All.size(), 1u);
  EXPECT_EQ(questions->All[0]->Message, "ClientText.MagicAddStep");
  questions->All[0]->OnNo();
  EXPECT_TRUE(Uses().empty());
  questions->All[0]->OnYes();
  EXPECT_EQ(Uses(), (std::vector<std::pair<MagicItemTypes, bool>>{{MagicItemTypes::AllPieceRandom, false}}));
}

TEST_F(MagicItems, TheBarShowsCountsLiftsButtonsAndStartsOnlyItemsWithoutACell) {
  GameMagicItemList bar;
  bar.AddStep.Component = std::make_shared<AddStepComponent>();
  bar.ClearOne.Component = std::make_shared<ClearCellComponent>();
  bar.ClearOne.Component->MagicType = MagicItemTypes::ClearOne;
  bar.AddStep.Item.MagicType = MagicItemTypes::AddStep;
  bar.AddStep.Item.Name = "More steps";
  bar.ClearKind.Item.MagicType = MagicItemTypes::ClearKind;
  bar.ClearKind.Item.CardNumText = "old";
  bar.ClearKind.Item.CardNum = 4;
  Own(MagicItemTypes::AddStep, 3);
  bar.GameItemDisplay();
  EXPECT_EQ(bar.AddStep.Item.CardNumText, "3");
  EXPECT_EQ(bar.AddStep.Item.SkillNameText, "More steps");
  EXPECT_EQ(bar.ClearKind.Item.CardNumText, "") << "no state: the count is emptied";
  EXPECT_EQ(bar.ClearKind.Item.CardNum, 4) << "and the last count kept";

  EXPECT_EQ(bar.GetMagicItem(MagicItemTypes::ClearCross), nullptr);
  EXPECT_EQ(bar.GetMagicItem(MagicItemTypes::AddStep), &bar.AddStep);
  bar.SetItemHighLight(MagicItemTypes::AddStep, true);
  bar.SetItemHighLight(MagicItemTypes::AddStep, true);
  EXPECT_EQ(bar.AddStep.LocalY, 20);
  bar.SetItemHighLight(MagicItemTypes::AddStep, false);
  EXPECT_EQ(bar.AddStep.LocalY, 10);
  bar.SetItemHighLight(MagicItemTypes::ClearCross, true);

  bar.UseMagicItem(MagicItemTypes::ClearOne, 2, 3, false);
  bar.UseMagicItem(MagicItemTypes::AddStep, 0, 0, true);
  EXPECT_TRUE(questions->All.empty());
  bar.UseMagicItem(MagicItemTypes::AddStep, 0, 0, false);
  EXPECT_EQ(questions->All.size(), 1u);
}

}  // namespace
}  // namespace Vavovi::Game
