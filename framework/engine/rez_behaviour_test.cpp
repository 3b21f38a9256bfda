/*
 * Checks the life of framework components against a real Engine::World and the global mapper.
 * Small views write what they draw into a journal, and the cases compare that journal after
 * handing records over, stepping the world, cloning or destroying. A view becomes a handler as it
 * is constructed but draws only from its start, which comes with a world step, so the order of
 * these calls decides what each journal holds. The mapper is shared by all cases, so what a case
 * registers there by hand has to be released by it.
 */
#include "framework/engine/rez_behaviour.h"

#include <gtest/gtest.h>

#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper_object.h"
#include "framework/reactive/rez_tree.h"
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
  // Reads the record without a null test: the base calls this only while a record is set. A draw
  // without one would fail here.
  void UpdateDisplay() override { Journal.push_back("draw:" + DisplayedData()->Name); }
  void ClearDisplay() override { Journal.push_back("clear"); }
};

// A view with a loop that reads the clock: it notes each reading in its
// own journal.
class ClockedView final : public Engine::ComponentBase<ClockedView, ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "ClockedView"; }
  // The false reaches ViewBehaviour as provideMe, so this view is not registered under its type.
  ClockedView() : ComponentBase(false) {}
  // Copies the base alone, so a clone begins with an empty Journal whatever the original has
  // noted.
  ClockedView(const ClockedView& o) : ComponentBase(o) {}
  std::vector<std::string> Journal;

protected:
  void OnStart() override {
    const Engine::Ref<ClockedView> self = GetRefAs<ClockedView>();
    // The step holds a handle and not `this`, so a reading after the view is gone finds null and
    // notes nothing.
    ClockLoop([self] {
      if (auto* me = self.Get()) me->Journal.push_back("clock");
    });
    ComponentBase::OnStart();
  }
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
    // The world goes first, so that its components have released their registrations before the
    // reset.
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
};

TEST_F(ViewTest, ARecordHandedBeforeTheStartIsDrawnAtTheStartBeforeWaitingActions) {
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  // The view has been the handler of Card since its constructor ran, so the record arrives before
  // the start. PerformDisplay then only stores it, and the journal stays empty until the step.
  RezMapper::Global()->Handle<Card>(MakeCard("Ace"));
  view->AddStartedAction([view] { view->Journal.push_back("waited"); });
  EXPECT_TRUE(view->Journal.empty());
  world_->Step();
  EXPECT_EQ(view->Journal, (std::vector<std::string>{"draw:Ace", "waited"}));
  // The view has started, so this runs inside the call and "at once" precedes the "clear" checked
  // below.
  view->AddStartedAction([view] { view->Journal.push_back("at once"); });
  view->PerformDisplay(nullptr);
  EXPECT_EQ(view->Journal.back(), "clear");
  EXPECT_EQ(view->DisplayedData(), nullptr);
  EXPECT_THROW(view->AddStartedAction(nullptr), ArgumentNullException);
}

TEST_F(ViewTest, ANullRecordBeforeTheStartDrawsAndClearsNothing) {
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  // Before the start a null record is stored without ClearDisplay, and the start draws only when a
  // record is set.
  view->PerformDisplay(nullptr);
  world_->Step();
  EXPECT_TRUE(view->Journal.empty());
  EXPECT_TRUE(view->IsStarted());
}

// A redraw of the same data: the record shown drawn once more, and nothing
// for a view that has not started or shows no record (whose update would
// read a record it does not have).
TEST_F(ViewTest, ARedisplayDrawsTheRecordShownOnceMoreAndNothingWithoutOne) {
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  view->Redisplay();
  world_->Step();
  // Started by now, but still without a record: the second of the two conditions Redisplay tests.
  view->Redisplay();
  EXPECT_TRUE(view->Journal.empty());
  view->PerformDisplay(MakeCard("Ace"));
  view->Redisplay();
  EXPECT_EQ(view->Journal, (std::vector<std::string>{"draw:Ace", "draw:Ace"}));
  EXPECT_EQ(view->DisplayedData()->Name, "Ace");
  view->PerformDisplay(nullptr);
  view->Redisplay();
  EXPECT_EQ(view->Journal, (std::vector<std::string>{"draw:Ace", "draw:Ace", "clear"}));
}

TEST_F(ViewTest, ADestroyedViewIsNoLongerTheHandler) {
  auto* first = world_->CreateObject("A")->AddComponent<CardView>();
  auto* second = world_->CreateObject("B")->AddComponent<CardView>();
  world_->Step();
  world_->Destroy(&first->GetSceneObject());
  world_->Step();
  // The first view was registered earlier than the second. Its handler must have gone with it for
  // the record to arrive here.
  RezMapper::Global()->Handle<Card>(MakeCard("King"));
  EXPECT_EQ(second->Journal, std::vector<std::string>{"draw:King"});
  EXPECT_FALSE(world_->CreateObject("Tick")->GetComponent<CardView>());
  EXPECT_NE(Vessa::Extensions::Tessel::TesselRezSingleton::Instance(), nullptr);
}

// A view that is not the handler of its record and not registered by type.
class QuietCardView final : public Engine::ComponentBase<QuietCardView, ViewBehaviourOf<Card>> {
public:
  QuietCardView() : ComponentBase(false) {}
  std::string_view TypeName() const override { return "QuietCardView"; }
};

// The client disables the views it shows in many copies.
class ListedCardView final : public Engine::ComponentBase<ListedCardView, ViewBehaviourOf<Card>> {
public:
  std::string_view TypeName() const override { return "ListedCardView"; }
  int Drawn = 0;

protected:
  void UpdateDisplay() override { ++Drawn; }
};

class CardMediator final : public RezMediator<CardView> {
public:
  static const Type& StaticType() {
    static const Type type(Type::Init{"Test.CardMediator", TypeKind::Class, &RezMapperObject::StaticType()});
    return type;
  }
  const Type& GetType() const override { return StaticType(); }
  // Static because the mapper makes the mediators itself and a case cannot hand them a journal. It
  // must point at a live vector whenever a mediator is bound, poked or disposed.
  static inline std::vector<std::string>* Journal = nullptr;

protected:
  void OnInitialize() override {
    Journal->push_back(std::string("bound, started ") + (Target()->IsStarted() ? "yes" : "no") + ", drawn " +
                       std::to_string(Target()->Journal.size()));
    // Kept in the mediator's own Listeners, so the subscription ends when the mediator is
    // disposed.
    Listeners() += RezTree::Global()->AddActionListener(
        "Test.CardMediator.Poke", Callback<void()>([] { Journal->push_back("poked"); }));
  }
  void OnDispose() override { Journal->push_back("disposed"); }
};

TEST_F(ViewTest, AViewStartsItsMediatorsFirstAndEndsThemWithIt) {
  std::vector<std::string> journal;
  CardMediator::Journal = &journal;
  auto registration = RezMapper::Global()->ProvideMediator<CardView, CardMediator>();
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  // The record is set before the start, yet the mediator must still see nothing drawn: the base
  // start binds it ahead of the started flag and the first draw.
  view->PerformDisplay(MakeCard("Ace"));
  world_->Step();
  EXPECT_EQ(journal, std::vector<std::string>{"bound, started no, drawn 0"});
  EXPECT_EQ(view->Journal, std::vector<std::string>{"draw:Ace"});
  RezTree::Global()->DoAction("Test.CardMediator.Poke");
  world_->Step();
  EXPECT_EQ(journal.size(), 2u) << "mediators are made once, at the start";

  // A second mediator, made on request. The view does not keep it in Listeners, so the case
  // disposes it itself. It is bound after the start, hence "started yes, drawn 1" in the journal.
  auto other = RezBehaviour::GetMediator(view->GetRefAs<CardView>().Lock());
  ASSERT_NE(other, nullptr) << "the short forms reach the mapper";
  EXPECT_EQ(std::dynamic_pointer_cast<CardMediator>(other)->Target().get(), view);
  other->Dispose();
  other.reset();

  world_->Destroy(&view->GetSceneObject());
  world_->Step();
  // Both mediators are disposed by now, one by hand and one with the view, so this poke must add
  // no entry.
  RezTree::Global()->DoAction("Test.CardMediator.Poke");
  EXPECT_EQ(journal, (std::vector<std::string>{"bound, started no, drawn 0", "poked", "bound, started yes, drawn 1",
                                               "disposed", "disposed"}))
      << "the view's mediator is disposed once and its subscriptions released";
  // Without this, a CardView started by a later case would get a CardMediator too, and that would
  // write through the null Journal.
  registration->Dispose();
  CardMediator::Journal = nullptr;
}

TEST_F(ViewTest, AViewBuiltWithoutProvideMeIsNeitherRegisteredNorTheHandler) {
  auto* quiet = world_->CreateObject("Quiet")->AddComponent<QuietCardView>();
  RezMapper::Global()->Handle<Card>(MakeCard("Ace"));
  EXPECT_EQ(quiet->DisplayedData(), nullptr);
  bool registered = false;
  // Walks the registrations themselves, because Get also answers an unregistered component that it
  // finds in the scene.
  for (const auto& c : RezMapper::Global()->ObjectTypes())
    if (c->RequestType() == &TypeOf<QuietCardView>() && c->First()) registered = true;
  EXPECT_FALSE(registered);

  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  EXPECT_EQ(RezBehaviour::Get<CardView>().get(), view) << "registered under its run-time type";
  EXPECT_EQ(RezMapper::Global()->Get(TypeOf<CardView>())->GetType(), TypeOf<CardView>());
}

TEST_F(ViewTest, ADisabledViewTypeIsNotTheHandlerOfItsRecord) {
  // Must come before the view is built, since the constructor already registers the handler. Once
  // the ListedCardView level is built, the handler is registered again under that type, and there
  // it is refused.
  RezMapper::Global()->DoNotProvide<ListedCardView>();
  auto* listed = world_->CreateObject("Listed")->AddComponent<ListedCardView>();
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  world_->Step();
  RezMapper::Global()->Handle<Card>(MakeCard("Queen"));
  EXPECT_EQ(listed->Drawn, 0);
  EXPECT_EQ(view->Journal, std::vector<std::string>{"draw:Queen"});
}

TEST_F(ViewTest, ACloneOfAViewIsAHandlerOfItsOwn) {
  // Regression: a cloned view used to be no handler at all.
  auto* original = world_->CreateObject("Card")->AddComponent<CardView>();
  auto* clone = world_->Instantiate(&original->GetSceneObject())->GetComponent<CardView>();
  ASSERT_NE(clone, nullptr);
  // With the original gone, only a registration made by the clone's copy constructor can bring the
  // record to it. The original never started, so the clone had no journal entries to copy.
  world_->Destroy(&original->GetSceneObject());
  world_->Step();
  RezMapper::Global()->Handle<Card>(MakeCard("Jack"));
  EXPECT_EQ(clone->Journal, std::vector<std::string>{"draw:Jack"});
}

// A clone made of a started view adds its own loop as it starts: the
// original's would draw on the original at the clone's reading.
TEST_F(ViewTest, EachViewReadsTheClockThroughItsOwnLoopsOnly) {
  auto* original = world_->CreateObject("Clocked")->AddComponent<ClockedView>();
  original->ReadClock();
  EXPECT_TRUE(original->Journal.empty()) << "no loop before the start";
  world_->Step();
  original->ReadClock();
  EXPECT_EQ(original->Journal, std::vector<std::string>{"clock"});
  // Neither the loops nor the journal are copied, so the clone has no loop until the next step
  // starts it.
  auto* clone = world_->Instantiate(&original->GetSceneObject())->GetComponent<ClockedView>();
  ASSERT_NE(clone, nullptr);
  world_->Step();
  clone->ReadClock();
  EXPECT_EQ(clone->Journal, std::vector<std::string>{"clock"});
  // A copied loop would still hold the original's handle, and reading the clone's clock would have
  // added a second entry here.
  EXPECT_EQ(original->Journal, std::vector<std::string>{"clock"});
  EXPECT_THROW(clone->AddClockLoop(nullptr), ArgumentNullException);
}

TEST_F(ViewTest, AViewTheEngineNeverCreatedLeavesNoHandlerBehind) {
  // Regression: such a view kept a dead handler registered, which swallowed
  // every record handed afterwards.
  auto* hidden = world_->CreateObject("Hidden");
  // Switched off before the view is added, so the engine runs neither its creation nor its
  // destruction hook. The constructor has registered a handler all the same, and only the
  // destructor is left to release it.
  hidden->SetActive(false);
  hidden->AddComponent<CardView>();
  world_->Destroy(hidden);
  world_->Step();
  auto* view = world_->CreateObject("Card")->AddComponent<CardView>();
  world_->Step();
  RezMapper::Global()->Handle<Card>(MakeCard("Ten"));
  EXPECT_EQ(view->Journal, std::vector<std::string>{"draw:Ten"});
}

}  // namespace
}  // namespace Vessa::Rez
