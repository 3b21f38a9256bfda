#include "framework/engine/rez_behaviour.h"

#include <gtest/gtest.h>

#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/world.h"

namespace Vessa::Rez {
namespace {

class Card final : public RootObject {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{"Test.CardVo", TypeKind::Class});
    return type;
  }
  const Type& GetType() const override { return StaticType(); }
  std::string Name;
};

class CardView final : public Engine::ComponentBase<CardView, ViewBehaviourOf<Card>> {
public:
  std::string_view TypeName() const override { return "CardView"; }
  std::vector<std::string> Journal;

protected:
  void UpdateDisplay() override { Journal.push_back("draw:" + DisplayedData()->Name); }
  void ClearDisplay() override { Journal.push_back("clear"); }
};

std::shared_ptr<Card> MakeCard(std::string name) {
  auto c = std::make_shared<Card>();
  c->Name = std::move(name);
  return c;
}

class ViewTest : public ::testing::Test {
protected:
  void SetUp() override { Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd(); }
  void TearDown() override {
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
};

TEST_F(ViewTest, ARecordHandedBeforeTheStartIsDrawnAtTheStartBeforeWaitingActions) {
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  RezMapper::Global()->Handle<Card>(MakeCard("Ace"));
  view->AddStartedAction([view] { view->Journal.push_back("waited"); });
  EXPECT_TRUE(view->Journal.empty());
  world_->Step();
  EXPECT_EQ(view->Journal, (std::vector<std::string>{"draw:Ace", "waited"}));
  view->AddStartedAction([view] { view->Journal.push_back("at once"); });
  view->PerformDisplay(nullptr);
  EXPECT_EQ(view->Journal.back(), "clear");
  EXPECT_EQ(view->DisplayedData(), nullptr);
  EXPECT_THROW(view->AddStartedAction(nullptr), ArgumentNullException);
}

TEST_F(ViewTest, ANullRecordBeforeTheStartDrawsAndClearsNothing) {
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  view->PerformDisplay(nullptr);
  world_->Step();
  EXPECT_TRUE(view->Journal.empty());
  EXPECT_TRUE(view->IsStarted());
}

TEST_F(ViewTest, ADestroyedViewIsNoLongerTheHandler) {
  auto* first = world_->CreateObject("A")->AddComponent<CardView>();
  auto* second = world_->CreateObject("B")->AddComponent<CardView>();
  world_->Step();
  world_->Destroy(&first->GetSceneObject());
  world_->Step();
  RezMapper::Global()->Handle<Card>(MakeCard("King"));
  EXPECT_EQ(second->Journal, std::vector<std::string>{"draw:King"});
  EXPECT_FALSE(world_->CreateObject("Tick")->GetComponent<CardView>());
  EXPECT_NE(Vessa::Extensions::Tessel::TesselRezSingleton::Instance(), nullptr);
}

}  // namespace
}  // namespace Vessa::Rez
