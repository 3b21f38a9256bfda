/*
 * Registers objects, handlers, producers and mediators in a RezMapper, looks them up, ends them
 * through the handles the registrations answer, and checks which one the mapper picked. The small
 * types at the top are the things registered; they keep names, logs and counters that show what
 * reached them. Their StaticType descriptors drive matching and disabling, and the tests compare
 * them by address. The fixture gives each test its own mapper and a newly installed manual device,
 * so tests build their state from nothing and the order of calls inside a test matters. Mediators
 * start on the global mapper and move to the test's one when InitializeTarget binds them.
 */
#include "framework/reactive/rez_mapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/reactive/rez_mapper_object.h"
#include "testing/rez_test_support.h"

namespace Vessa::Rez {
namespace {

// A service interface and implementations.
struct IService {
  virtual ~IService() = default;
  virtual std::string Name() const = 0;
  // The descriptor is a function-local static, so each call answers the same address, which the
  // address comparisons in the tests depend on.
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.IService", TypeKind::Interface});
    return t;
  }
};
// Goes into ServiceA's descriptor, so that a check by descriptor finds it to be an IService; C++
// inheritance alone does not put the interface there.
inline const Type* const kServiceInterfaces[] = {&IService::StaticType()};

struct ServiceA : RootObject, IService {
  explicit ServiceA(std::string n = "A") : name(std::move(n)) {}
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.ServiceA", TypeKind::Class, nullptr, kServiceInterfaces});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  std::string Name() const override { return name; }
  std::string name;
};
// Names ServiceA as its base type and lists no interfaces itself, yet is accepted under IService
// through that base. Because it has its own descriptor, tests can disable ServiceB while a plain
// ServiceA goes on answering.
struct ServiceB : ServiceA {
  ServiceB() : ServiceA("B") {}
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.ServiceB", TypeKind::Class, &ServiceA::StaticType()});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
};
// The wrong kind of answer: its descriptor has no tie to ServiceA or IService, so lookups for
// those must pass it over.
struct Unrelated : RootObject {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.Unrelated"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
};

struct MessageVo : RezTesting::BaseRecord {};

// Records each value with the handler's name in front, so a Value of 1 reaching the dialog "first"
// is kept as "first:1" and shows who received it.
struct Dialog : RootObject, IRezHandler<MessageVo> {
  explicit Dialog(std::string n) : name(std::move(n)) {}
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.Dialog"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<MessageVo>& v) override { got.push_back(name + ":" + std::to_string(v->Value)); }
  std::string name;
  std::vector<std::string> got;
};

struct Sprite : RootObject {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.Sprite"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
};
// Makes a Sprite for the name "known" and answers null for other names. The name is tested for
// presence before it is read, so an absent one also gives null.
struct SpriteFactory : RootObject, IRezProducer<Sprite> {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.SpriteFactory"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  std::shared_ptr<Sprite> Produce(const NullableString& name) override {
    return name && *name == "known" ? std::make_shared<Sprite>() : nullptr;
  }
  bool Recycle(const NullableString&, const std::shared_ptr<Sprite>&) override { return false; }
};

struct PageView : RootObject {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.PageView"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  std::vector<std::string> log;
};

// Each N gives a separate class with its own descriptor, so several mediators can be registered
// for PageView and disabled one by one. The view's log shows when each is bound and disposed.
template <int N>
struct PageMediator : RezMediator<PageView> {
  static const Type& StaticType() {
    // The name is a static made before the descriptor and therefore destroyed after it, so the
    // text is there for as long as the descriptor is.
    static const std::string name = "Testing.PageMediator" + std::to_string(N);
    static const Type t(Type::Init{name, TypeKind::Class});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  void OnInitialize() override {
    Target()->log.push_back("init " + std::to_string(N));
    // The handle goes into the Listeners bag, so whether the mapper still answers a ServiceA tells
    // the tests whether the bag has been released. InitializeTarget sets the mapper before calling
    // this, so the service lands in the bound mapper and not in the global one.
    Provide<ServiceA>(std::make_shared<ServiceA>("from mediator " + std::to_string(N)));
  }
  void OnDispose() override {
    ++disposed;
    // Dispose clears the target after this hook returns, so a bound mediator can still log here.
    // The target is null when the mediator was not bound before it was disposed.
    if (Target()) Target()->log.push_back("dispose " + std::to_string(N));
  }
  int disposed = 0;
  // Opens the protected Destroy to the tests. It runs Dispose first and then releases the bag, in
  // that order.
  void CallDestroy() { Destroy(); }
  std::shared_ptr<DisposeCollector>& Bag() { return Listeners(); }
};

class RezMapperTest : public ::testing::Test {
protected:
  // Runs before each test body but after the fixture's members are built, so the mapper already
  // exists when the device is installed.
  void SetUp() override { device = Testing::ManualDevice::Install(); }
  std::shared_ptr<Testing::ManualDevice> device;
  std::shared_ptr<RezMapper> mapper = std::make_shared<RezMapper>();
};

TEST_F(RezMapperTest, ResolutionOrderRules) {
  // Each row registers in its own mapper and expects what Get<ServiceA>
  // answers (by name; "" for none).
  struct Case {
    const char* rule;
    // Receives a vector for the handles, so that a row can leave its registrations in place until
    // the lookup has been made.
    std::function<void(RezMapper&, std::vector<std::shared_ptr<IDisposable>>&)> setup;
    const char* expected;
  } cases[] = {
      {"first preset registered wins",
       [](RezMapper& m, auto& h) {
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceA>("first")));
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceA>("second")));
       },
       "first"},
      {"a disabled first entry is skipped",
       [](RezMapper& m, auto& h) {
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceB>()));
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceA>("plain")));
         // Disabling comes after the registration here, so the ServiceB entry was accepted and is
         // passed over at lookup. The row that disables first is refused at registration instead.
         m.DoNotProvide<ServiceB>();
       },
       "plain"},
      {"disposing the first lets the next take its place",
       [](RezMapper& m, auto& h) {
         // Ended inside the setup, so this handle is not put with the others.
         auto first = m.Provide<ServiceA>(std::make_shared<ServiceA>("first"));
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceA>("second")));
         first->Dispose();
       },
       "second"},
      {"registrations beat outside resolvers",
       [](RezMapper& m, auto& h) {
         m.AddResolver([](const Type&) { return std::make_shared<ServiceA>("resolver"); });
         h.push_back(m.Provide<ServiceA>(std::make_shared<ServiceA>("preset")));
       },
       "preset"},
      {"outside resolvers in the order added, null and wrong kinds skipped",
       [](RezMapper& m, auto&) {
         m.AddResolver([](const Type&) -> std::shared_ptr<RootObject> { return nullptr; });
         m.AddResolver([](const Type&) { return std::make_shared<Unrelated>(); });
         // The null and the Unrelated before it do not end the search. This is the first usable
         // answer, so it wins over the resolver added after it.
         m.AddResolver([](const Type&) { return std::make_shared<ServiceA>("second resolver"); });
         m.AddResolver([](const Type&) { return std::make_shared<ServiceA>("third resolver"); });
       },
       "second resolver"},
      {"a resolver's answer of a disabled type is skipped",
       [](RezMapper& m, auto&) {
         m.DoNotProvide<ServiceB>();
         m.AddResolver([](const Type&) { return std::make_shared<ServiceB>(); });
         m.AddResolver([](const Type&) { return std::make_shared<ServiceA>("after"); });
       },
       "after"},
      {"a registration of a disabled type is refused", [](RezMapper& m, auto& h) {
         m.DoNotProvide<ServiceB>();
         auto refused = m.Provide<ServiceA>(std::make_shared<ServiceB>());
         // Refusal is not an exception: the caller gets the shared empty handle, which can be kept
         // and disposed like any other.
         EXPECT_EQ(refused, EmptyDisposable::Empty());
         h.push_back(refused);
       },
       ""},
  };
  for (const auto& c : cases) {
    auto m = std::make_shared<RezMapper>();
    // Declared after the mapper, so the handles are destroyed before it.
    std::vector<std::shared_ptr<IDisposable>> handles;
    c.setup(*m, handles);
    auto got = m->Get<ServiceA>();
    EXPECT_EQ(got ? got->Name() : "", c.expected) << c.rule;
  }
}

TEST_F(RezMapperTest, EntriesAreOrderedInstanceSingletonPresetThenByAge) {
  // Both mediator entries have the Instance mode, so their order comes from age alone:
  // PageMediator<1> stays ahead of PageMediator<2>.
  auto first = mapper->ProvideMediator<PageView, PageMediator<1>>();
  auto second = mapper->ProvideMediator<PageView, PageMediator<2>>();
  auto collection = mapper->MediatorTypes().at(0);
  EXPECT_EQ(collection->First()->MappingMode(), RezMappingMode::Instance);
  ASSERT_EQ(collection->Infos().size(), 2u);
  EXPECT_EQ(collection->Infos()[0]->ImplementType(), &PageMediator<1>::StaticType());

  // Ordered insertion by mode, directly on a collection.
  RezMappingCollection c(&ServiceA::StaticType());
  c.Add(std::make_shared<RezMappingInfo>(std::make_shared<ServiceA>("preset")));
  // The last argument picks the mode: true makes a Singleton entry, false an Instance one. The
  // three entries are added as Preset, Singleton, Instance and must come out in exactly the
  // reverse order, so plain appending would fail.
  c.Add(std::make_shared<RezMappingInfo>(&ServiceB::StaticType(), [] { return std::shared_ptr<RootObject>(std::make_shared<ServiceB>()); }, true));
  c.Add(std::make_shared<RezMappingInfo>(&ServiceA::StaticType(), [] { return std::shared_ptr<RootObject>(std::make_shared<ServiceA>("instance")); }, false));
  std::vector<RezMappingMode> modes;
  for (const auto& i : c.Infos()) modes.push_back(i->MappingMode());
  EXPECT_EQ(modes, (std::vector<RezMappingMode>{RezMappingMode::Instance, RezMappingMode::Singleton, RezMappingMode::Preset}));
  // The collection already has an Instance entry for ServiceA, and adding this second one throws
  // instead of listing it twice.
  EXPECT_THROW(c.Add(std::make_shared<RezMappingInfo>(&ServiceA::StaticType(), [] { return std::shared_ptr<RootObject>(); }, false)),
               InvalidOperationException);

  // Instance makes a new one each time; Singleton keeps its first.
  auto instance = c.Infos()[0];
  // Both results are alive during the comparison, so the second object cannot reuse the address of
  // the first and two different pointers do mean two objects.
  EXPECT_NE(instance->Resolve<ServiceA>(), instance->Resolve<ServiceA>());
  EXPECT_EQ(instance->NewCounter(), 2);
  auto singleton = c.Infos()[1];
  EXPECT_EQ(singleton->Resolve<ServiceA>(), singleton->Resolve<ServiceA>());
  EXPECT_EQ(singleton->NewCounter(), 1);
  // Counter counts the answers given and NewCounter the objects made: two Resolve calls on the
  // singleton give 2 and 1.
  EXPECT_EQ(singleton->Counter(), 2);
  // An entry that makes its object throws when the object is not of the asked type. A preset asked
  // for a type it does not have answers null, as the next test shows.
  EXPECT_THROW((void)instance->Resolve<Unrelated>(), InvalidCastException);
}

TEST_F(RezMapperTest, APresetAnswersEachAskedTypeByItsOwnCast) {
  auto preset = std::make_shared<ServiceA>("preset");
  RezMappingInfo info(preset);
  // Asked in turn for what it is and for what it is not, it answers each
  // as a fresh cast would, whatever it was asked before.
  for (int round = 0; round < 2; ++round) {
    auto asService = info.Resolve<IService>();
    ASSERT_NE(asService, nullptr);
    // IService is the second base of ServiceA and may lie at a different address from the object's
    // start, so the pointer must be the converted one.
    EXPECT_EQ(asService.get(), static_cast<IService*>(preset.get()));
    EXPECT_EQ(info.Resolve<Unrelated>(), nullptr);
    EXPECT_EQ(info.Resolve<IRezHandler<MessageVo>>(), nullptr);
    EXPECT_EQ(info.Resolve<ServiceA>(), preset);
  }
}

TEST_F(RezMapperTest, ProvideUnderATypeChecksAssignability) {
  try {
    (void)mapper->Provide(IService::StaticType(), std::make_shared<Unrelated>());
    FAIL();
  } catch (const ArgumentException& e) {
    // The message carries the short name, without the "Testing." prefix that the descriptor was
    // made with.
    EXPECT_EQ(e.Message(), "Value is not a IService");
    EXPECT_EQ(e.ParamName(), "value");
  }
  // ServiceB reaches IService through its base type ServiceA, so assignability has to follow the
  // base chain and not look at the object's own interface list alone.
  auto h = mapper->Provide(IService::StaticType(), std::make_shared<ServiceB>());
  EXPECT_EQ(mapper->Get<IService>()->Name(), "B");
  h->Dispose();
  EXPECT_EQ(mapper->Get<IService>(), nullptr);
  EXPECT_THROW((void)mapper->Provide<ServiceA>(nullptr), ArgumentNullException);
}

TEST_F(RezMapperTest, SameObjectTwiceIsOneRegistrationWithTwoHandles) {
  auto a = std::make_shared<ServiceA>("a");
  auto h1 = mapper->Provide<ServiceA>(a);
  auto h2 = mapper->Provide<ServiceA>(a);
  EXPECT_EQ(mapper->ObjectTypes().at(0)->Infos().size(), 1u);
  // Either handle ends the shared registration at once; two registrations of the same object do
  // not add up to a count that must be run down.
  h2->Dispose();
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
  h1->Dispose();  // its registration is gone already
  h1->Dispose();
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
}

// A handle names its own registration, never the object's address: after its
// registration went through the other handle, a later registration under the
// same key (the same object again, or another object built at the same
// address) is not the stale handle's to remove.
TEST_F(RezMapperTest, AStaleHandleRemovesNothing) {
  // A fixed buffer forces both objects to the same address, which the heap would not guarantee.
  // The deleter only runs the destructor, since the memory belongs to this function.
  alignas(ServiceA) unsigned char storage[sizeof(ServiceA)];
  auto at = [&storage](const char* name) {
    return std::shared_ptr<ServiceA>(new (storage) ServiceA(name), [](ServiceA* p) { p->~ServiceA(); });
  };
  auto a = at("a");
  auto stale = mapper->Provide<ServiceA>(a);
  // Registers the same object again and ends that registration through the new handle, which
  // leaves the earlier handle stale.
  mapper->Provide<ServiceA>(a)->Dispose();
  // The mapper let go of the object in the step before, so this drops the last owner and runs the
  // destructor before the next object is built in the same bytes.
  a.reset();
  auto b = at("b");  // the same address as a
  auto current = mapper->Provide<ServiceA>(b);
  stale->Dispose();
  ASSERT_NE(mapper->Get<ServiceA>(), nullptr);
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "b");

  auto m1 = mapper->ProvideMediator<PageView, PageMediator<8>>();
  // The same check for mediators, which are registered by class: the handle in m1 is stale once
  // this second one is disposed, and must not take away the registration that m2 names.
  mapper->ProvideMediator<PageView, PageMediator<8>>()->Dispose();
  auto m2 = mapper->ProvideMediator<PageView, PageMediator<8>>();
  m1->Dispose();
  EXPECT_NE(mapper->GetMediator(std::make_shared<PageView>()), nullptr);
  // The mapper outlives this function's buffer, so its registration has to end here, before the
  // bytes under the object go away.
  current->Dispose();
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
  b.reset();
}

TEST_F(RezMapperTest, EventSubscriptionsAnswerHandles) {
  int heard = 0;
  auto first = mapper->ObjectUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) { ++heard; });
  auto second = mapper->ObjectUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) {
    ++heard;
    first->Dispose();  // not called again, not even later in this raise
  });
  // Runs last in the first raise, so second has already been heard by the time it is ended here.
  auto third = mapper->ObjectUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) {
    heard += 10;
    second->Dispose();
  });
  (void)mapper->Get<ServiceA>();
  // The three subscribers add 1, 1 and 10 in the first raise. By its end first and second are both
  // gone, so the next raise adds 10 alone and gives 22.
  EXPECT_EQ(heard, 12);
  (void)mapper->Get<ServiceA>();
  // In this raise third disposes second a second time, which must do no harm.
  EXPECT_EQ(heard, 22);
  third->Dispose();
  EXPECT_TRUE(mapper->ObjectUnsolved.Empty());
}

TEST_F(RezMapperTest, DisablingKeepsRegistrationsListedButSkipsThem) {
  auto b = mapper->Provide<ServiceA>(std::make_shared<ServiceB>());
  mapper->DoNotProvide<ServiceB>();
  EXPECT_EQ(mapper->ObjectTypes().size(), 1u);
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
  // The descriptor listed is that of the class that was disabled, ServiceB, and not the ServiceA
  // key it was registered under.
  EXPECT_EQ(mapper->DisabledTypes(), (std::vector<const Type*>{&ServiceB::StaticType()}));
}

TEST_F(RezMapperTest, RecordsGoToTheEarliestHandler) {
  auto first = std::make_shared<Dialog>("first");
  auto second = std::make_shared<Dialog>("second");
  auto h1 = mapper->ProvideHandler<MessageVo>(first);
  auto h2 = mapper->ProvideHandler<MessageVo>(second);
  auto vo = std::make_shared<MessageVo>();
  vo->Value = 1;
  std::vector<std::string> events;
  mapper->HandlerResolved.Add([&](const RezMapper&, const RezMapperHandlerEventArgs& e) {
    // The size of the handler's list at the time of the event shows the order: 0 means that the
    // first record had not yet been handled.
    events.push_back(std::string(e.ResolvedType->FullName()) + " before " + std::to_string(first->got.size()));
  });
  mapper->Handle(vo);
  h1->Dispose();
  vo->Value = 2;
  mapper->Handle(vo);
  EXPECT_EQ(first->got, (std::vector<std::string>{"first:1"}));
  EXPECT_EQ(second->got, (std::vector<std::string>{"second:2"}));
  EXPECT_EQ(events.front(), "Testing.Dialog before 0") << "raised before the handler runs";

  h2->Dispose();
  int unsolved = 0;
  mapper->HandlerUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) { ++unsolved; });
  EXPECT_NO_THROW(mapper->Handle(vo)) << "no handler: the record is dropped";
  EXPECT_EQ(unsolved, 1);
  // A record without a handler raises the event but leaves nothing in the device's log.
  EXPECT_TRUE(device->Logs().empty());
  EXPECT_THROW(mapper->Handle(std::shared_ptr<MessageVo>()), ArgumentNullException);
}

// A handler that runs a step of the test while it handles, then writes to
// itself, so that a handler freed by that step shows under the address
// sanitizer.
struct ReentrantDialog : RootObject, IRezHandler<MessageVo> {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.ReentrantDialog"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<MessageVo>& v) override {
    // The step is moved out before it runs, so a record that reaches this handler again during the
    // step does not start it twice. The moved-out function lives in a temporary until the call
    // returns.
    if (during) std::exchange(during, nullptr)();
    got.push_back(v->Value);
  }
  std::function<void()> during;
  std::vector<int> got;
};

TEST_F(RezMapperTest, AHandlerMayEndRegistrationsOrTheMapperWhileItHandles) {
  // The mapper holds the first handler alone; the second is the test's.
  using M = std::shared_ptr<RezMapper>;
  using H = std::shared_ptr<IDisposable>;
  // Each row changes the registrations while the first handler is still inside Handle. The
  // references let a row dispose a handle or reset the test's own mapper pointer.
  struct Case {
    const char* name;
    std::function<void(M& mapper, H& own, H& other)> during;
    const char* nextGoesTo;  // "first", "second" or "none"; null when the mapper is gone
    bool firstLivesOn;
  };
  const Case cases[] = {
      {"ends its own registration", [](M&, H& own, H&) { own->Dispose(); }, "second", false},
      {"ends the other registration", [](M&, H&, H& other) { other->Dispose(); }, "first", true},
      {"ends both", [](M&, H& own, H& other) { own->Dispose(); other->Dispose(); }, "none", false},
      {"disables its own class", [](M& m, H&, H&) { m->DoNotProvide<ReentrantDialog>(); }, "second", true},
      {"registers a newer handler",
       [](M& m, H&, H&) { (void)m->ProvideHandler<MessageVo>(std::make_shared<Dialog>("newer")); },
       "first", true},
      {"hands a record on after ending its registration",
       [](M& m, H& own, H&) {
         // With its own registration ended, the inner record goes to the second handler while the
         // first is still running.
         own->Dispose();
         auto inner = std::make_shared<MessageVo>();
         inner->Value = 7;
         m->Handle(inner);
       },
       "second", false},
      {"drops the mapper", [](M& m, H&, H&) { m.reset(); }, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_shared<RezMapper>();
    auto first = std::make_shared<ReentrantDialog>();
    auto second = std::make_shared<Dialog>("second");
    auto own = m->ProvideHandler<MessageVo>(first);
    auto other = m->ProvideHandler<MessageVo>(second);
    std::weak_ptr<ReentrantDialog> firstWeak = first;
    // Points into the handler itself, so it may be read only in rows where the handler lives on.
    std::vector<int>* firstGot = &first->got;
    bool ranToEnd = false;
    first->during = [&] {
      c.during(m, own, other);
      ranToEnd = true;
    };
    // Leaves the mapper as the handler's owner, so ending the registration would free it at once
    // unless the running hand-over keeps it alive.
    first.reset();
    auto vo = std::make_shared<MessageVo>();
    vo->Value = 1;
    m->Handle(vo);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(!firstWeak.expired(), c.firstLivesOn) << "released once the hand-over returned, not before";
    if (!c.nextGoesTo) {
      EXPECT_EQ(m, nullptr);
      // The mapper is gone in this row, so there is nothing to send a second record through.
      continue;
    }
    if (c.firstLivesOn) {
      EXPECT_EQ(*firstGot, (std::vector<int>{1}));
    }
    // Taken after the first hand-over, because the row that passes a record on has already put 7
    // into this list. Only growth from here on counts as taking the second record.
    const auto secondBefore = second->got.size();
    int unsolved = 0;
    auto sub = m->HandlerUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) { ++unsolved; });
    vo->Value = 2;
    m->Handle(vo);
    // The check for a living handler comes first and guards the read of its list. A living first
    // handler holds one value already, so a size of 2 means that it took this record too.
    const std::string next = c.firstLivesOn && firstGot->size() == 2 ? "first"
                             : second->got.size() > secondBefore      ? "second"
                                                                      : "none";
    EXPECT_EQ(next, c.nextGoesTo);
    EXPECT_EQ(unsolved, std::string(c.nextGoesTo) == "none" ? 1 : 0) << "only a record nobody takes is unsolved";
  }
}

TEST_F(RezMapperTest, HandOversAreCountedAndSeeLaterChanges) {
  auto first = std::make_shared<Dialog>("first");
  auto vo = std::make_shared<MessageVo>();
  int unsolved = 0;
  auto sub = mapper->HandlerUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs&) { ++unsolved; });
  // The lookup that finds nothing comes first on purpose: a miss must not be remembered and hide
  // the handler registered next.
  mapper->Handle(vo);
  EXPECT_EQ(unsolved, 1) << "no collection yet";
  auto h1 = mapper->ProvideHandler<MessageVo>(first);
  mapper->Handle(vo);
  mapper->Handle(vo);
  EXPECT_EQ(first->got.size(), 2u) << "a collection made after the first lookup is found";
  // Counts hand-overs since this registration, so the unsolved record before it is not included.
  EXPECT_EQ(mapper->HandlerTypes().at(0)->First()->Counter(), 2);

  // A subscriber that ends the registration before the handler runs: the
  // resolved handler still gets the record, and nothing is freed under it.
  auto onlyHere = std::make_shared<Dialog>("only here");
  h1->Dispose();
  auto h2 = mapper->ProvideHandler<MessageVo>(onlyHere);
  std::weak_ptr<Dialog> weak = onlyHere;
  // Leaves the registration as the owner, so the weak pointer shows when the mapper lets the
  // handler go.
  onlyHere.reset();
  auto resolved = mapper->HandlerResolved.Add([&](const RezMapper&, const RezMapperHandlerEventArgs& e) {
    EXPECT_EQ(e.ResolvedType, &Dialog::StaticType());
    EXPECT_EQ(e.RequestObject, vo);
    h2->Dispose();
  });
  mapper->Handle(vo);
  EXPECT_TRUE(weak.expired());
  resolved->Dispose();
  mapper->Handle(vo);
  // One from the first record and one from the last. The record whose registration ended during
  // the event was still resolved and adds nothing.
  EXPECT_EQ(unsolved, 2);

  try {
    mapper->Handle(std::shared_ptr<MessageVo>());
    ADD_FAILURE() << "a null record must throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "value");
  }
}

TEST_F(RezMapperTest, ProducersCountSuccessesAndFailuresByName) {
  auto h = mapper->ProvideProducer<Sprite>(std::make_shared<SpriteFactory>());
  EXPECT_NE(mapper->Produce<Sprite>(std::string("known")), nullptr);
  EXPECT_EQ(mapper->Produce<Sprite>(std::string("unknown")), nullptr);
  EXPECT_EQ(mapper->Produce<Sprite>(std::string("")), nullptr);
  EXPECT_EQ(mapper->Produce<Sprite>(std::nullopt), nullptr);
  auto info = mapper->ProducerTypes().at(0)->First();
  auto names = info->ResolvedNames();
  // Four calls leave two names: "known" with one success and "unknown" with one failure. The empty
  // and the absent name fail as well but get no entry of their own.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0]->Name(), "known");
  EXPECT_EQ(names[0]->CounterSuccess(), 1);
  EXPECT_EQ(names[1]->Name(), "unknown");
  EXPECT_EQ(names[1]->CounterFailed(), 1);
}

TEST_F(RezMapperTest, OutsideAnswersAreCountedOnTheExternalEntry) {
  mapper->AddResolver([](const Type&) { return std::make_shared<ServiceA>("scene"); });
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "scene");
  EXPECT_TRUE(mapper->ObjectTypes().empty()) << "a throw-away collection counted it";

  auto h = mapper->Provide<ServiceA>(std::make_shared<ServiceB>());
  // The registration made a lasting collection for ServiceA, and disabling its class sends the
  // lookup on to the resolver, whose answer can now be counted in that collection.
  mapper->DoNotProvide<ServiceB>();
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "scene");
  auto infos = mapper->ObjectTypes().at(0)->Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->MappingMode(), RezMappingMode::External);
  // The earlier "scene" answer came before the collection existed, so this count covers the second
  // lookup alone. The disabled ServiceB preset is not among the entries that Infos answers.
  EXPECT_EQ(infos[0]->Counter(), 1);
  EXPECT_EQ(infos[0]->ToString(), "[External]");
}

TEST_F(RezMapperTest, TheDeviceIsAskedLast) {
  device->AddService(ServiceA::StaticType(), std::make_shared<ServiceA>("device"));
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "device");
  mapper->AddResolver([](const Type&) { return std::make_shared<ServiceA>("resolver"); });
  // Both the device and the resolver could answer now, and the resolver goes first.
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "resolver");
}

TEST_F(RezMapperTest, MediatorsAreMadeAnewAndBoundPerWalk) {
  auto m1 = mapper->ProvideMediator<PageView, PageMediator<1>>();
  auto m2 = mapper->ProvideMediator<PageView, PageMediator<2>>();
  auto view = std::make_shared<PageView>();
  auto sequence = mapper->GetMediators(view);
  EXPECT_TRUE(view->log.empty()) << "lazy: nothing is made before the walk";
  std::vector<std::shared_ptr<IRezMediator<PageView>>> first, second;
  for (const auto& m : sequence) first.push_back(m);
  // Walking the same sequence again makes and binds new mediators, so the log repeats both "init"
  // lines. The two vectors keep all four alive, which makes the address comparison below
  // meaningful.
  for (const auto& m : sequence) second.push_back(m);
  EXPECT_EQ(view->log, (std::vector<std::string>{"init 1", "init 2", "init 1", "init 2"}));
  EXPECT_NE(first[0], second[0]);

  // This resolver throws when asked, so a lookup that reached it would fail the test instead of
  // going unnoticed.
  mapper->AddResolver([](const Type&) -> std::shared_ptr<RootObject> { throw InvalidOperationException("asked"); });
  auto single = mapper->GetMediator(view);
  EXPECT_NE(single, nullptr) << "GetMediator never asks outside resolvers";
  m1->Dispose();
  m2->Dispose();
  EXPECT_EQ(mapper->GetMediator(view), nullptr);
}

TEST_F(RezMapperTest, MediatorLifeCycle) {
  auto view = std::make_shared<PageView>();
  auto m = std::make_shared<PageMediator<3>>();
  // The null mapper is refused before the target is stored or OnInitialize is called, so the
  // mediator remains unbound and the view's log empty.
  EXPECT_THROW(m->InitializeTarget(nullptr, view), ArgumentNullException);
  EXPECT_EQ(m->Target(), nullptr);
  EXPECT_TRUE(view->log.empty());

  m->InitializeTarget(mapper, view);
  EXPECT_EQ(m->Mapper(), mapper);
  // The service was provided from OnInitialize, so finding it here shows that the new mapper was
  // in place before the hook ran.
  EXPECT_EQ(mapper->Get<ServiceA>()->Name(), "from mediator 3");
  m->Dispose();
  m->Dispose();
  EXPECT_EQ(m->disposed, 1);
  EXPECT_TRUE(m->IsDisposed());
  EXPECT_EQ(m->Target(), nullptr);
  EXPECT_NE(mapper->Get<ServiceA>(), nullptr) << "Dispose alone keeps the subscriptions";
  m->CallDestroy();
  // Destroy calls Dispose again, which returns at once because the flag is set, and the count
  // stays at 1.
  EXPECT_EQ(m->disposed, 1);
  EXPECT_EQ(m->Bag(), nullptr);
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr) << "Destroy releases them";

  // A registration after Destroy goes into a new bag.
  m->InitializeTarget(mapper, view);
  EXPECT_NE(m->Bag(), nullptr);
}

TEST_F(RezMapperTest, DestroyingAFreshMediatorDisposesOnce) {
  auto view = std::make_shared<PageView>();
  auto m = std::make_shared<PageMediator<4>>();
  m->InitializeTarget(mapper, view);
  // With no Dispose beforehand, Destroy has to do both parts itself: run the hook and clear the
  // target, then release the bag.
  m->CallDestroy();
  EXPECT_EQ(m->disposed, 1);
  EXPECT_TRUE(m->IsDisposed());
  EXPECT_EQ(m->Target(), nullptr);
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
}

TEST_F(RezMapperTest, AMapperObjectThatIsGoneLeavesNoRegistration) {
  auto view = std::make_shared<PageView>();
  {
    auto m = std::make_shared<PageMediator<5>>();
    m->InitializeTarget(mapper, view);
    EXPECT_NE(mapper->Get<ServiceA>(), nullptr);
  }
  EXPECT_EQ(mapper->Get<ServiceA>(), nullptr);
}

struct NeedsMapper : RootObject, IUseRezMapper {
  static const Type& StaticType() {
    static const Type t(Type::Init{"Testing.NeedsMapper"});
    return t;
  }
  const Type& GetType() const override { return StaticType(); }
  // Keeps a strong pointer, so while the object is registered the mapper and the object own each
  // other.
  void SetMapper(const std::shared_ptr<RezMapper>& m) override { mapper = m; }
  std::shared_ptr<RezMapper> mapper;
};

TEST_F(RezMapperTest, PresetsThatUseTheMapperAreGivenIt) {
  auto o = std::make_shared<NeedsMapper>();
  auto h = mapper->Provide<NeedsMapper>(o);
  EXPECT_EQ(o->mapper, mapper);
  o->mapper.reset();  // break the cycle for the leak checker
}

TEST_F(RezMapperTest, GlobalMapper) {
  EXPECT_EQ(RezMapper::Global()->GetName(), "Global RezMapper");
  EXPECT_EQ(RezMapper::Global(), RezMapper::Global());
  // A mapper built directly has no name at all, which is different from an empty one.
  EXPECT_FALSE(mapper->GetName().has_value());
}

// Lookups by descriptor serve callers that register stand-ins for objects
// that are not framework objects (scene components).
TEST_F(RezMapperTest, LookupByDescriptorFollowsTheSameOrder) {
  std::vector<const Type*> resolvedAs;
  mapper->ObjectResolved.Add([&](const RezMapper&, const RezMapperEventArgs& e) { resolvedAs.push_back(e.ResolvedType); });
  std::vector<const Type*> unsolved;
  mapper->ObjectUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs& e) { unsolved.push_back(e.RequestType); });

  EXPECT_EQ(mapper->Get(ServiceA::StaticType()), nullptr);
  EXPECT_EQ(unsolved, std::vector<const Type*>{&ServiceA::StaticType()});

  std::vector<const Type*> asked;
  // Answers a ServiceB for types other than IService and notes each descriptor it is asked for, so
  // the test can tell whether the resolver was reached.
  mapper->AddResolver([&](const Type& t) -> std::shared_ptr<RootObject> {
    asked.push_back(&t);
    if (&t == &IService::StaticType()) return std::make_shared<Unrelated>();  // not an IService: skipped
    return std::make_shared<ServiceB>();
  });
  auto fromResolver = mapper->Get(ServiceA::StaticType());
  ASSERT_NE(fromResolver, nullptr);
  EXPECT_EQ(&fromResolver->GetType(), &ServiceB::StaticType()) << "a derived answer is a ServiceA";
  EXPECT_EQ(asked.back(), &ServiceA::StaticType()) << "the resolver is asked for the descriptor itself";
  EXPECT_EQ(mapper->Get(IService::StaticType()), nullptr);

  auto preset = std::make_shared<ServiceA>("preset");
  auto h = mapper->Provide(ServiceA::StaticType(), preset);
  const auto askedBefore = asked.size();
  EXPECT_EQ(mapper->Get(ServiceA::StaticType()), preset);
  EXPECT_EQ(asked.size(), askedBefore) << "a registration answers before the resolvers";
  EXPECT_EQ(resolvedAs.back(), &ServiceA::StaticType());

  // The preset is a plain ServiceA, so disabling ServiceB leaves it answering. Once it is ended,
  // only the resolver's ServiceB remains, and that is skipped.
  mapper->DoNotProvide<ServiceB>();
  EXPECT_EQ(mapper->Get(ServiceA::StaticType()), preset);
  h->Dispose();
  EXPECT_EQ(mapper->Get(ServiceA::StaticType()), nullptr) << "a disabled answer is skipped";
}

TEST_F(RezMapperTest, MediatorEventsAndDisabledMediatorClasses) {
  auto view = std::make_shared<PageView>();
  std::vector<std::string> journal;
  mapper->MediatorResolved.Add([&](const RezMapper&, const RezMapperEventArgs& e) {
    journal.push_back(std::string(e.ResolvedType->FullName()) + " before " + std::to_string(view->log.size()));
    EXPECT_EQ(e.RequestType, &PageView::StaticType());
  });
  mapper->MediatorUnsolved.Add([&](const RezMapper&, const RezMapperUnsolvedEventArgs& e) {
    journal.push_back("unsolved " + std::string(e.RequestType->FullName()));
  });
  // Nothing is registered for PageView yet, so this lookup gives null and puts the "unsolved" line
  // at the head of the journal.
  EXPECT_EQ(mapper->GetMediator(view), nullptr);

  auto m1 = mapper->ProvideMediator<PageView, PageMediator<6>>();
  auto m2 = mapper->ProvideMediator<PageView, PageMediator<7>>();
  for (const auto& m : mapper->GetMediators(view)) EXPECT_NE(m, nullptr);
  // The second mediator is announced with a log size of 1 because the first was already bound by
  // then: the walk announces and binds one mediator before it turns to the next.
  EXPECT_EQ(journal, (std::vector<std::string>{"unsolved Testing.PageView", "Testing.PageMediator6 before 0",
                                               "Testing.PageMediator7 before 1"}))
      << "each mediator is announced before it is bound";

  mapper->DoNotProvide<PageMediator<6>>();
  view->log.clear();
  for (const auto& m : mapper->GetMediators(view)) (void)m;
  EXPECT_EQ(view->log, std::vector<std::string>{"init 7"});
  auto single = mapper->GetMediator(view);
  ASSERT_NE(single, nullptr);
  // The mediator interface does not derive from RootObject, so the run-time type is reached by a
  // dynamic cast across to the object's other base.
  EXPECT_EQ(&std::dynamic_pointer_cast<RootObject>(single)->GetType(), &PageMediator<7>::StaticType());
  // Once its class is disabled, registering the mediator again is refused with the empty handle,
  // as for objects.
  EXPECT_EQ((mapper->ProvideMediator<PageView, PageMediator<6>>()), EmptyDisposable::Empty());
}

TEST_F(RezMapperTest, DisposableActionRunsOnce) {
  int runs = 0;
  DisposableAction once([&] { ++runs; });
  once.Dispose();
  once.Dispose();
  EXPECT_EQ(runs, 1);
  // The shared empty handle accepts Dispose and does not throw.
  EmptyDisposable::Empty()->Dispose();
}

}  // namespace
}  // namespace Vessa::Rez
