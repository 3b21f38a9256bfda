// The GUI script catalogue over stand-in targets: its table against the
// names and parameter types scripts are written for, its registration, the
// conversion of script values, and each group of functions.
#include "client/entry/scripts/gui_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/app/app_prefs.h"
#include "client/app/client_settings.h"
#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/entry/controller_sub_system.h"
#include "client/entry/scripts/gui_function_formatter.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/js_interpreter.h"
#include "framework/engine/js_test_stack.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "framework/types/object_type.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/pets/hotpot_info.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

namespace VavoviScripts::Functions {
namespace {

using Vavovi::Zozad;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Rez::RezMapper;
namespace F = Vavovi::Functions;
namespace VO = Vavovi::ClientModel;

#define DUDOD_TEST_TYPE(Name)                                           \
  static const Vessa::Type& StaticType() {                              \
    static const Vessa::Type t(Vessa::Type::Init{"Testing." #Name});    \
    return t;                                                           \
  }                                                                     \
  const Vessa::Type& GetType() const override { return StaticType(); }

// ---- stand-in targets ----

class Fingers final : public Vessa::RootObject, public IFingerTips {
public:
  DUDOD_TEST_TYPE(Fingers)
  bool ShowFingerTips(std::string_view target, float x, float y) override {
    // The prefix tells which overload ran: "name:" for a target looked up by name, "obj:" for a
    // scene object, "local@" for a bare position. With target "Target" and offset 1, 2 the record
    // is "name:Target@1,2".
    shown.push_back("name:" + std::string(target) + "@" + Offset(x, y));
    return true;
  }
  bool ShowFingerTips(Engine::SceneObject* obj, float x, float y) override {
    // A null object is refused with false and leaves no record, so an entry in the list means that
    // a finger would have been shown.
    if (!obj) return false;
    shown.push_back("obj:" + obj->Name() + "@" + Offset(x, y));
    return true;
  }
  // Just x and y are recorded. A test that cared for z would have to extend the format.
  void ShowFingerTipsLocal(Engine::Vector3 p) override { shown.push_back("local@" + Offset(p.x, p.y)); }
  // The count is the length of the record list, so it starts again at 0 after Close.
  std::int32_t Count() const override { return static_cast<std::int32_t>(shown.size()); }
  // Clearing the list makes "no finger is up" testable as an empty list, while the counter tells a
  // real close from a list that was empty from the start.
  void Close() override {
    shown.clear();
    ++closes;
  }
  // The casts cut toward zero, so 1.9 would be recorded as "1"; the tests pass small whole
  // numbers, for which nothing is lost. Island uses the same helper for its scroll and hover
  // records.
  static std::string Offset(float x, float y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
  std::vector<std::string> shown;
  int closes = 0;
};

// Records the calls in one list instead of keeping the last coordinates, because the order
// matters: the position has to be complete before "on" or "off" follows.
class Circle final : public Vessa::RootObject, public IHighlightCircle {
public:
  DUDOD_TEST_TYPE(Circle)
  void PosX(float v) override { calls.push_back("X" + std::to_string(int(v))); }
  void PosY(float v) override { calls.push_back("Y" + std::to_string(int(v))); }
  void PosZ(float v) override { calls.push_back("Z" + std::to_string(int(v))); }
  void HighlightPos() override { calls.push_back("on"); }
  void CancelHighlightPos() override { calls.push_back("off"); }
  std::vector<std::string> calls;
};

// The show and close records share one list, so a test sees both the image name that was passed on
// and that the close came after it.
class Panel final : public Vessa::RootObject, public IScenarioPanel {
public:
  DUDOD_TEST_TYPE(Panel)
  void SetImage(std::string_view name) override { calls.push_back("show " + std::string(name)); }
  void CloseImage() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// The controls are borrowed pointers to components the world owns, and they start as null. A test
// fills in the ones its calls will touch; the getters hand back whatever is there, null included.
struct Item final : IHotpotItem {
  std::int32_t index = 0;
  Engine::Button* protect = nullptr;
  Engine::Button* diamond = nullptr;
  Engine::Toggle* select = nullptr;
  Engine::SceneObject* mark = nullptr;
  std::int32_t Index() const override { return index; }
  Engine::Button* ProtectBtn() override { return protect; }
  Engine::Button* DiamondOpenBtn() override { return diamond; }
  Engine::Toggle* SelectBtn() override { return select; }
  Engine::SceneObject* Selected() override { return mark; }
  void SetMenuShow(bool) override {}
};

// One struct implements both slot interfaces, so the same lookup and the same fields serve waiting
// and cooking slots. An empty key marks a vacant slot, which is what the searches in Groups go by.
struct Slot final : IHotpotSlot, ICookingSlot {
  std::string key;
  Engine::SceneObject* obj = nullptr;
  Item item;
  bool canOpen = false;
  int opens = 0;
  // Each slot gets its own item, so Displayed gives a usable pointer without any preparation, and
  // a value set for one slot does not show up in another.
  std::shared_ptr<Vavovi::Model::CookingSlotItem> shown = std::make_shared<Vavovi::Model::CookingSlotItem>();
  IHotpotItem* HotpotItem() override { return &item; }
  Engine::SceneObject* Object() override { return obj; }
  bool CanOpenHotpot() const override { return canOpen; }
  std::function<void()> PressOpenHotpotAction() const override {
    // The method is const, so the captured pointer is too, and the cast lets the action count its
    // runs. That is well defined because the slots live as non-const elements of the vectors in
    // Groups. The action holds a bare pointer: the slot must still be at the same address when it
    // runs.
    return [this] { ++const_cast<Slot*>(this)->opens; };
  }
  std::shared_ptr<Vavovi::Model::CookingSlotItem> Displayed() const override { return shown; }
};

// Holds the slots of both kinds, but offers only the waiting ones through its own interface. The
// tests reach into the two vectors to set keys and objects, and CookingGroup reads the cooking
// vector from here.
class Groups final : public Vessa::RootObject, public IHotpotSlotGroup {
public:
  DUDOD_TEST_TYPE(Groups)
  IHotpotSlot* GetSlot(std::string_view key) override { return Find(waiting, key); }
  IHotpotSlot* GetFirstReadyHotpotSlot() override {
    // The scan goes from front to back and skips vacant slots. With waiting[2].key set to "H1" and
    // the first two keys empty, it returns the third slot; with all keys empty it returns null.
    for (auto& s : waiting)
      if (!s.key.empty()) return &s;
    return nullptr;
  }
  // Looks at the cooking slots, not the waiting ones, although it sits in the class of the waiting
  // group. It overrides nothing; CookingGroup forwards to it. Setting cooking[1].key to "Busy" is
  // enough to make it true.
  bool HasAnyHotpotSlot() const {
    for (auto& s : cooking)
      if (!s.key.empty()) return true;
    return false;
  }
  // The first slot with an equal key wins, and null means there is none. An empty key would match
  // the first vacant slot. The result points into the vector, so it stays valid just as long as
  // the vector is not resized.
  static Slot* Find(std::vector<Slot>& slots, std::string_view key) {
    for (auto& s : slots)
      if (s.key == key) return &s;
    return nullptr;
  }
  // An int does not convert to a Slot, so the braces select the size constructor and give three
  // default slots here and two below. The sizes stay fixed, which keeps references such as the
  // tests' "Slot& cooking" valid.
  std::vector<Slot> waiting{3};
  std::vector<Slot> cooking{2};
};
// The two groups share the object; the cooking lookup goes through here.
class CookingGroup final : public Vessa::RootObject, public ICookingSlotGroup {
public:
  DUDOD_TEST_TYPE(CookingGroup)
  explicit CookingGroup(Groups& g) : g_(g) {}
  // Find returns a Slot pointer that converts to the second base here; a null stays null through
  // that conversion, so a missing key still reads as "no slot".
  ICookingSlot* GetSlot(std::string_view key) override { return Groups::Find(g_.cooking, key); }
  bool HasAnyHotpotSlot() const override { return g_.HasAnyHotpotSlot(); }
  // A reference without ownership: the test has to hold the Groups object for as long as a call
  // can still reach this group.
  Groups& g_;
};

// Records what reaches the page, and separates work done at once from work handed to
// AddStartedAction. Because the page starts only when a test calls Start, a test can check which
// functions wait for that and which do not.
class Island final : public Vessa::RootObject, public IIslandPage {
public:
  DUDOD_TEST_TYPE(Island)
  Engine::SceneObject* FindLocator(std::string_view name) override { return name == "L1" ? locator : nullptr; }
  void HideHovercraft() override { calls.push_back("hide"); }
  void ScreenToLocalPosition(float y, float d) override { calls.push_back("scroll " + Fingers::Offset(y, d)); }
  void ScreenToShipPosition(float d) override { calls.push_back("ship " + std::to_string(int(d))); }
  void SetAllIslandVisible(bool v) override { calls.push_back(v ? "all on" : "all off"); }
  // The record holds the whole position and the second argument: (1, 2, 3) with 4 becomes "hover
  // 1,2,3/4". All values are cut to whole numbers.
  void SetHovercraftPosition(Engine::Vector3 p, float d) override {
    calls.push_back("hover " + Fingers::Offset(p.x, p.y) + "," + std::to_string(int(p.z)) + "/" + std::to_string(int(d)));
  }
  void SetMyShipVisible(bool v) override { calls.push_back(v ? "ship on" : "ship off"); }
  // Before the start the action is stored; afterwards it runs inside this call. Either way it runs
  // once, and stored actions keep the order in which they were added.
  void AddStartedAction(std::function<void()> action) override {
    if (started) action();
    else waiting.push_back(std::move(action));
  }
  void Start() {
    // The flag goes up before the loop. An action that adds another one while the loop runs then
    // has it executed directly; with the flag still down it would be appended to the vector being
    // iterated, which could invalidate the iterators.
    started = true;
    for (auto& a : waiting) a();
    // Without the clear, a second Start would run the same actions again.
    waiting.clear();
  }
  bool started = false;
  std::vector<std::function<void()>> waiting;
  std::vector<std::string> calls;
  Engine::SceneObject* locator = nullptr;
};

struct EquipSlot final : IEquipSlot {
  // Has to point at the test's vector before the action runs, since the action dereferences it
  // unchecked.
  std::vector<bool>* requests = nullptr;
  std::function<void(bool)> RequestOpenEquipSlot() const override {
    // The pointer itself is copied into the lambda, not the slot, so the action depends on the
    // vector's lifetime alone. The recorded bool is the diamond argument: false for an opening
    // without diamonds.
    return [r = requests](bool diamond) { r->push_back(diamond); };
  }
};

// Stands in for the card page. Its equip action writes into a list the test supplies, which lets
// the test put other signals into the same list and compare their order.
class CardPage final : public Vessa::RootObject, public ICardPage {
public:
  DUDOD_TEST_TYPE(CardPage)
  std::function<void(const NullableString&, std::int32_t)> EquipCardAction() const override {
    // The list is read through the page when the action runs, not when it is fetched, so it may be
    // set after this call but must be set before the action is used. A null card is written as
    // "null", which keeps it apart from an empty key.
    return [this](const NullableString& card, std::int32_t slot) {
      events->push_back("equip " + card.value_or("null") + " at " + std::to_string(slot));
    };
  }
  std::vector<IEquipSlot*> EquipedPetContainers() const override {
    // In a const method the array elements are const, while the interface wants plain pointers.
    // The page object itself is not const, so the cast is well defined. The pointers refer to
    // members and live as long as the page.
    return {const_cast<EquipSlot*>(&slots[0]), const_cast<EquipSlot*>(&slots[1])};
  }
  std::vector<std::string>* events = nullptr;
  // Two slots, so indexes 0 and 1 exist and 7, which a test passes on purpose, does not.
  EquipSlot slots[2];
};

// The support module's quest-type switches.
class Visibility final : public Vessa::RootObject, public Vavovi::IQuestTypeVisibility {
public:
  DUDOD_TEST_TYPE(Visibility)
  void SetQuestTypeVisible(Vavovi::QuestModel::QuestTypes t, bool visible) override {
    // The quest type is written as its number: type 4 switched off gives "4 off". The list's
    // length also serves as a clock, showing whether a switch was already made when a later signal
    // arrives.
    calls.push_back(std::to_string(static_cast<int>(t)) + (visible ? " on" : " off"));
  }
  bool GetQuestTypeVisible(Vavovi::QuestModel::QuestTypes) override { return true; }
  std::vector<std::string> calls;
};

// Collects the view objects of one kind that the catalogue sends out. A test reads the fields and
// can run an object's callback later, at a moment of its choosing, as if the player had closed the
// message.
template <class T>
class Handler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    // The name depends on T, so the macro above cannot supply it. Each T gets its own pair of
    // statics and with it a distinct type. The name is initialised first because the type is built
    // from it.
    static const std::string name = "Testing.Handler." + std::string(Vessa::TypeOf<T>().FullName());
    static const Vessa::Type t(Vessa::Type::Init{name});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeps the shared pointer rather than a copy, so identity can be compared and the callback is
  // the one the catalogue attached.
  void Handle(const std::shared_ptr<T>& vo) override { got.push_back(vo); }
  std::vector<std::shared_ptr<T>> got;
};

// ---- the fixture ----

class GuiFunctions : public ::testing::Test {
protected:
  void SetUp() override {
    // The world comes first because the component registration takes this world's registry; a new
    // world in each test means registering again each time.
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::Extensions::JsControllerManager::Initialize();
    // Opens a data layer of the test's own, paired with PopDataLayer in TearDown. The client scope
    // on the next line has its counterpart there as well.
    Vessa::DataStorage::PushDataLayer();
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // The listener captures the fixture, so the id has to be kept: TearDown removes the listener
    // by it before the fixture dies.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs.push_back(std::string(m.Text)); });
    auto& z = Zozad::Get();
    // Both controller signals go into one list. A plain event is written as "event " with its key,
    // and an action, which carries a whole context, as "action " with the context's key. A null
    // event key becomes "null".
    Listen(z.DoControllerEvent.AddActionListener(Vessa::Callback<void(const NullableString&)>(
        [this](const NullableString& key) { events.push_back("event " + key.value_or("null")); })));
    Listen(z.DoControllerAction.AddActionListener(Vessa::Callback<void(const Vessa::FunctionContextPtr&)>(
        [this](const Vessa::FunctionContextPtr& c) { events.push_back("action " + c->EventKey().value_or("")); })));
    // Has to exist before the call below, which passes it on.
    ctx = std::make_shared<Vessa::FunctionContext>();
    // The hint mark lives for the process: start each test from no mark.
    if (GuiFunction::FingerIndex() != -1) {
      // The call that lowers the mark needs a finger target, so a temporary-looking one is
      // provided first. Its registration is held in listeners_ until TearDown, like those the test
      // adds.
      auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
      Call("HotpotSlotHint", {ctx, false});
    }
    // Drops whatever the reset above may have raised, so that a test starts with an empty list.
    events.clear();
  }
  void TearDown() override {
    // The listeners go first. Many of them capture locals of a test body that has already returned
    // by now, so a signal raised during the rest of the shutdown must not reach them.
    for (auto& l : listeners_) l->Dispose();
    Engine::RemoveLogListener(logId_);
    // Null in a test that did not call Connect.
    if (client_) client_->Dispose();
    // Runs work that is still queued while the world and the client scope exist;
    // EnableYesNoDialogCancel is one function that leaves such work behind.
    world_->Step(0.02);
    scope_.reset();
    client_.reset();
    Vessa::DataStorage::PopDataLayer();
    Vessa::Extensions::JsControllerManager::ClearPrograms();
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
    // A test may have handed in a pointer to a local Preferences object. Clearing it here covers a
    // test that stopped early at a failed assertion.
    GuiFunction::SetPreferences(nullptr);
  }
  // Registrations and listeners alike come back as disposables, so this one list ends them all in
  // TearDown.
  void Listen(std::shared_ptr<Vessa::IDisposable> l) { listeners_.push_back(std::move(l)); }
  template <class I, class T>
  std::shared_ptr<T> Provide(std::shared_ptr<T> target) {
    Listen(RezMapper::Global()->Provide<I>(target));
    return target;
  }
  template <class T>
  std::shared_ptr<Handler<T>> HandlerOf() {
    // Has to be called before the catalogue function under test, because the handler collects only
    // what is sent while it is registered.
    auto h = std::make_shared<Handler<T>>();
    Listen(RezMapper::Global()->ProvideHandler<T>(h));
    return h;
  }
  static Boxed Call(std::string_view name, std::vector<Boxed> args) {
    // Looks the function up in the script type and passes boxed values, so the same argument
    // conversion runs as for a script. An unknown name throws instead of answering null; otherwise
    // a misspelt name could pass as a function that does nothing.
    const auto* fn = GuiFunction::ScriptType()->FindFunction(name);
    if (!fn) throw std::runtime_error("no function " + std::string(name));
    // The arguments are taken by value, so the vector behind ScriptArgs lives until the function
    // has returned.
    return (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
  }
  void Connect() {
    // The order matters: the transport has to be installed before it connects, and the step gives
    // the connection a turn before the cache is filled. The GameData is fresh, so a test sets just
    // the fields that its functions read.
    client_ = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client_);
    client_->Connect("127.0.0.1", 4000);
    world_->Step(0.02);
    Vavovi::VavoviClientGlobal::DataCache()->SetData(std::make_shared<Vavovi::Model::GameData>());
  }
  // Builds a list argument in the form the catalogue accepts for arrays and for a Vector3, such as
  // List({1.0, 2.0, 3.0}). Positions come back in the same class, as three numbers.
  static Boxed List(std::vector<Boxed> items) {
    return Boxed(std::make_shared<Vessa::ObjectList>(nullptr, std::move(items)));
  }

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners_;
  // Identifies the log listener for its removal in TearDown.
  std::uint64_t logId_ = 0;
  // A context without an event key or a value, for calls in which the context plays no part. Tests
  // of the triggering functions build their own.
  Vessa::FunctionContextPtr ctx;
  std::vector<std::string> logs;
  std::vector<std::string> events;
};

// ---- the table ----

TEST(GuiFunctionTable, NamesAndParameterTypesAreTheOnesScriptsCall) {
  // Authored from the catalogue's published list; scripts in the data call
  // these exact names, misspellings included.
  const std::vector<std::pair<std::string, std::string>> golden = {
      {"TrimPrefix", "string, string"},
      {"ShowTutorialMessage", "ctx, string, Valigns, TutorialDialogModes"},
      {"ShowCharacterMessage", "ctx, TutorialCharacterTypes, string, Valigns, TutorialDialogModes, bool"},
      {"ShowImgTutorialMessage", "ctx, string, TutorialImgId, Valigns, TutorialDialogModes"},
      {"ShowPieceTutorialMessage", "ctx, string, Valigns, string, TutorialDialogModes"},
      {"ShowDialogSequence", "ctx, string"},
      {"GetIsTriggeringDialogSequance", "ctx, string"},
      {"SetupMessageMask", "ctx, bool, float, float, float"},
      {"SetScenarioImage", "ctx, string"},
      {"CloseScenarioImage", "ctx"},
      {"HighlightPosition", "ctx, float, float, float"},
      {"UnhighlightPosition", "ctx"},
      {"BlackScreenFadeIn", "ctx, float"},
      {"BlackScreenFadeOut", "ctx, float"},
      {"ShowStickUpgrade", "ctx"},
      {"CharacterAbilityUnlockEffect", "ctx, CharacterAbilities, float"},
      {"ShowChallengeInvite", "ctx"},
      {"ShowPetCardTips", "ctx, PlayerSides, string, string"},
      {"RemoveAllAttackArea", "ctx"},
      {"FingerTips", "ctx, FingerDir, string, float, float"},
      {"FingerTipsLevel", "ctx, FingerDir, string, float, float"},
      {"FingerTipsCardPet", "ctx, FingerDir, string, float, float"},
      {"FingerTipsHotpot", "ctx, FingerDir, string, float, float"},
      {"FingerTipsCookingHotpot", "ctx, FingerDir, string, float, float"},
      {"FingerTipsPositionLocal", "ctx, float, float"},
      {"CloseFinger", "ctx"},
      {"CancelButtonFinger", "ctx"},
      {"HotpotSlotHint", "ctx, bool"},
      {"CookedHotpotSlotHint", "ctx, string, bool"},
      {"LockButton", "ctx, string"},
      {"UnLockButton", "ctx, string"},
      {"DoButtonClick", "ctx, string"},
      {"IsButtonClicked", "ctx, string"},
      {"SetAllButtonEnabled", "ctx, bool"},
      {"SetActiveById", "ctx, string, bool"},
      {"UnsetActiveById", "ctx, string"},
      {"SetActiveByClass", "ctx, string, bool"},
      {"SetEnabledById", "ctx, string, bool"},
      {"UnsetEnabledById", "ctx, string"},
      {"SetEnabledByClass", "ctx, string, bool"},
      {"SetFlickerById", "ctx, string, bool, float, float"},
      {"SetButtonFlicker", "ctx, string, bool"},
      {"SetButtonFingerOffset", "ctx, string, bool, float, float"},
      {"SetFlickerByClass", "ctx, string, bool"},
      {"SaveButtonStateByClass", "ctx, string"},
      {"RestoreButtonStateByClass1", "ctx, string"},
      {"SetInputEnable", "ctx, bool"},
      {"EnableYesNoDialogCancel", "ctx, bool"},
      {"SetManualSkilkSettingEnabled", "ctx, bool"},
      {"GetClientText", "ctx, string"},
      {"GetClientTextFormat", "ctx, string, string[]"},
      {"AddUiLog", "ctx, string"},
      {"AddUiLogError", "ctx, string"},
      {"AddLogError", "ctx, string"},
      {"PressMenuProtectHotpot", "ctx, string"},
      {"PressMenuDiamonOpenHotpot", "ctx, string"},
      {"PressOpenHotpot", "ctx, string"},
      {"PressCookingHotpot", "ctx, string"},
      {"DisableCookingHotpotMenu", "ctx, string, bool"},
      {"HotpotCookPressed", "ctx, string"},
      {"HotpotSlotPressed", "ctx, string"},
      {"ListenHotpotCanChest", "ctx, string"},
      {"CheckCookingFinish", "ctx, string"},
      {"CheckHotpotCooked", "ctx, string"},
      {"CheckHotpotSlot", "ctx, string"},
      {"CheckCookingHotpotSlot", "ctx, string"},
      {"CheckProtectingHotpotSlot", "ctx, string"},
      {"LoadMainUI", "ctx"},
      {"StartMainUI", "ctx"},
      {"StartCustomLevel", "ctx, string"},
      {"StartLevel", "ctx, string"},
      {"StartGame", "ctx"},
      {"TweenToPage", "ctx, PageId"},
      {"TweenPageVert", "ctx, float"},
      {"TweenToHotpot", "ctx"},
      {"BackHomePage", "ctx"},
      {"OpenIsland", "ctx"},
      {"HighlightGameSystem", "ctx, GameSystemEnum"},
      {"HighlightLevel", "ctx, string"},
      {"CancelHighlightLevel", "ctx"},
      {"CheckPageId", "ctx, PageId"},
      {"PressBattle", "ctx"},
      {"IslandSetAllLevelsVisible", "ctx, bool"},
      {"IslandSetMyShipVisible", "ctx, bool"},
      {"SetHovercraftToPosition", "ctx, Vector3, float"},
      {"HideHovercraft", "ctx"},
      {"GetIslandLocatorPosition", "ctx, string"},
      {"ScrollIslandPageToPosition", "ctx, float, float"},
      {"ScrollIslandPageToShipPosition", "ctx, float"},
      {"DoLevelUnlockAnimation", "ctx, string"},
      {"DoSiteUnlockAnimation", "ctx, string"},
      {"DoSiteHighlightAnimation", "ctx, string"},
      {"DoQuestUnlockAnimation", "ctx, string, bool"},
      {"SetCustomCastle", "ctx, string"},
      {"CheckLastClickedSite", "ctx, string"},
      {"SetQuestTypeVisible", "ctx, QuestTypes, bool"},
      {"AniUnlockQuests", "ctx, QuestTypes"},
      {"AniUnlockQuestsBySite", "ctx, QuestTypes, string"},
      {"GetQuestIsNew", "ctx, string"},
      {"HasQuest", "ctx, string"},
      {"IsTriggeringQuest", "ctx, string"},
      {"CardPetPressed", "ctx, string"},
      {"CardEquipPetPressed", "ctx, string, int"},
      {"CardIntroPressed", "ctx, string"},
      {"EquipSlotOpenPressed", "ctx, int"},
      {"DefendEquipOpenPressed", "ctx, int"},
      {"EquipSlotOpenPressed1", "ctx, int"},
      {"DefendCardDeckPressed", "ctx"},
      {"ClosePetInfoWindow", "ctx"},
      {"CheckItemIsOpen", "ctx, string"},
      {"CheckStickCardLevel", "ctx, string, int"},
      {"CheckPetCardLevel", "ctx, string, int"},
      {"CheckEquipPetCard", "ctx, string"},
      {"GetCharacterLevel", "ctx"},
      {"IsMainLevelCleared", "ctx, string"},
      {"CheckMainLevel", "ctx, string"},
      {"CheckBattleTimes", "ctx, long"},
      {"CheckSetUsername", "ctx"},
      {"GetCustomData", "ctx, string"},
      {"HasCustomData", "ctx, string"},
      {"SetCustomData", "ctx, string, string"},
      {"GetClientGlobalTriggerEnabled", "ctx, string"},
      {"SetClientGlobalTriggerEnabled", "ctx, string, bool"},
      {"OpenGameSystem", "ctx, GameSystemEnum"},
      {"AddStat", "ctx, string"},
      {"AddFirstStat", "ctx, string"},
      {"AddCustomStat", "ctx, string, string"},
      {"AddTutorialStat", "ctx, int, string, string"},
  };
  std::map<std::string, std::string> table;
  for (const auto& s : GuiFunction::Signatures()) {
    // The map would swallow a second entry of the same name silently, so the result of emplace is
    // checked: its flag is false when the name was there already.
    EXPECT_TRUE(table.emplace(std::string(s.Name), s.Parameters).second) << "twice: " << s.Name;
  }
  std::map<std::string, std::string> expected(golden.begin(), golden.end());
  // Building the map drops repeated names as well. A golden list with one name twice would give a
  // map one entry shorter than the list, and this comparison would show it.
  EXPECT_EQ(expected.size(), golden.size()) << "the golden list names a function twice";
  // Comparing whole maps works in both directions: a function missing from the catalogue, one that
  // was added, and one whose parameters changed all fail here. Whoever adds a function has to add
  // its line to the golden list.
  EXPECT_EQ(table, expected);
  // What scripts can call is the table.
  std::set<std::string> callable;
  // The signatures are a description; this walks the functions that can really be called.
  // Requiring equal sets catches a function that is described but not callable, and the reverse.
  for (const auto& [name, fn] : GuiFunction::ScriptType()->Functions()) callable.insert(name);
  std::set<std::string> names;
  for (const auto& [name, params] : expected) names.insert(name);
  EXPECT_EQ(callable, names);
}

TEST(GuiFunctionTable, ResultTypes) {
  // Lists just the functions that return something. The loop expects "void" for every signature
  // not found here, so a function that starts to return a value must be entered with its type.
  const std::map<std::string, std::string> nonVoid = {
      {"TrimPrefix", "string"}, {"GetIsTriggeringDialogSequance", "bool"}, {"IsButtonClicked", "bool"},
      {"GetClientText", "string"}, {"GetClientTextFormat", "string"}, {"CheckCookingFinish", "bool"},
      {"CheckHotpotCooked", "bool"}, {"CheckHotpotSlot", "bool"}, {"CheckCookingHotpotSlot", "bool"},
      {"CheckProtectingHotpotSlot", "bool"}, {"CheckPageId", "bool"}, {"GetIslandLocatorPosition", "Vector3"},
      {"CheckLastClickedSite", "bool"}, {"GetQuestIsNew", "bool"}, {"HasQuest", "bool"},
      {"IsTriggeringQuest", "bool"}, {"CheckItemIsOpen", "bool"}, {"CheckStickCardLevel", "bool"},
      {"CheckPetCardLevel", "bool"}, {"CheckEquipPetCard", "bool"}, {"GetCharacterLevel", "int"},
      {"IsMainLevelCleared", "bool"}, {"CheckMainLevel", "bool"}, {"CheckBattleTimes", "bool"},
      {"CheckSetUsername", "bool"}, {"GetCustomData", "string"}, {"HasCustomData", "bool"},
      {"GetClientGlobalTriggerEnabled", "bool"}};
  for (const auto& s : GuiFunction::Signatures()) {
    auto it = nonVoid.find(std::string(s.Name));
    EXPECT_EQ(s.Result, it == nonVoid.end() ? "void" : it->second) << s.Name;
  }
}

// ---- registration ----

TEST_F(GuiFunctions, TheRegistrarFilesTheFamilyAndTheClassOnce) {
  // The constructor runs the registration, and the static flag makes the second object a no-op. In
  // a process where another test has registered already, the first one is a no-op too, and the
  // checks hold all the same.
  GuiFunctionFormatter first;
  GuiFunctionFormatter again;  // does nothing more
  EXPECT_TRUE(GuiFunctionFormatter::IsInitialized());
  auto info = Vessa::ObjectType::GetTypeInfo("VavoviScripts.Functions.GuiFunction");
  ASSERT_TRUE(info);
  // Compares addresses: the registry has to give back the very type object of the catalogue, not
  // an equal description of it.
  EXPECT_EQ(&info->Type(), &GuiFunction::StaticType());
  int families = 0;
  for (const auto& family : Vessa::ObjectType::Families())
    families += family->Key() == "0b24ac58-1ee0-4ece-a2e3-4da4844d293a" && family->GetName() == NullableString("VavoviScripts.Functions.GuiFunction");
  EXPECT_EQ(families, 1);
}

TEST_F(GuiFunctions, ScriptsReachTheCatalogueByItsFullNameOnly) {
  // Created by the Initialize call in SetUp. The catalogue is not assumed to be in it, so the next
  // line adds it.
  auto environment = Vessa::Extensions::JsControllerManager::Environment();
  ASSERT_TRUE(environment);
  Vavovi::ControllerSubSystem::AddScriptCatalogues(*environment);
  EXPECT_EQ(environment->GetType("VavoviScripts.Functions.GuiFunction"), GuiFunction::ScriptType());
  // An unknown name answers with an empty value instead of an error, which a script can test
  // against null.
  EXPECT_FALSE(environment->GetType("VavoviScripts.Functions.NoSuchCatalogue"));
}

// ---- script values ----

TEST_F(GuiFunctions, NumbersBecomeIntsAndEnumerationsAndWrongKindsFail) {
  // Number conversion is checked through a message because its fields can be read back afterwards.
  auto messages = HandlerOf<VO::TutorialMessageVo>();
  // An alignment and a mode outside their lists are handed on unchanged.
  Call("ShowTutorialMessage", {ctx, std::string("hi"), 7.0, 99.0});
  ASSERT_EQ(messages->got.size(), 1u);
  EXPECT_EQ(static_cast<int>(messages->got[0]->Align), 7);
  EXPECT_EQ(static_cast<int>(messages->got[0]->Mode), 99);

  struct Case {
    const char* what;
    std::vector<Boxed> args;
    bool fails;
  };
  // The cases call a function that takes a context, a text and an int. They check whether the
  // conversion throws, not the converted value: -2.7 is cut to -2 and passes, while 3e9 exceeds
  // 2147483647, the largest 32-bit int, and fails.
  const Case cases[] = {
      {"a fraction is cut toward zero", {ctx, std::string("c"), -2.7}, false},
      {"null is 0", {ctx, std::string("c"), nullptr}, false},
      {"past 32 bits", {ctx, std::string("c"), 3e9}, true},
      {"not a number", {ctx, std::string("c"), std::numeric_limits<double>::quiet_NaN()}, true},
      {"a text for an int", {ctx, std::string("c"), std::string("3")}, true},
      {"a number for a text", {ctx, 5.0, 1.0}, true},
      {"a text for the context", {std::string("ctx"), std::string("c"), 1.0}, true},
  };
  for (const auto& c : cases) {
    if (c.fails) {
      EXPECT_ANY_THROW(Call("CheckPetCardLevel", c.args)) << c.what;
    } else {
      EXPECT_NO_THROW(Call("CheckPetCardLevel", c.args)) << c.what;
    }
  }
  // No conversion from numbers to bool takes place, not even for 1. The exact exception class is
  // checked here, while the cases above accept any.
  EXPECT_THROW(Call("SetInputEnable", {ctx, 1.0}), Vessa::InvalidCastException) << "a number for a bool";
  // A long takes what an int cannot.
  Connect();
  // The statistics are read from the player's data, so the cache must hold an object before the
  // call.
  Vavovi::VavoviClientGlobal::DataCache()->Data()->Stats = std::make_shared<Vavovi::Model::PlayerBriefInfo>();
  // Cut to 32 bits, 3e9 would wrap to -1294967296 and -3e9 to 1294967296. The two answers would
  // then be swapped, so the pair of calls proves that the comparison uses the full width.
  EXPECT_EQ(Call("CheckBattleTimes", {ctx, 3e9}), Boxed(false));
  EXPECT_EQ(Call("CheckBattleTimes", {ctx, -3e9}), Boxed(true)) << "compared in 64 bits";
}

TEST_F(GuiFunctions, TrimPrefixTakesTheLeadingPrefixOnly) {
  struct Case {
    NullableString str, prefix, expected;
  };
  // The third case shows that a text equal to the prefix becomes empty, not null, and the last
  // that a null stays null. The fourth has the prefix further in, where it must not be touched.
  const Case cases[] = {{"RezId.Play", "RezId.", "Play"},
                        {"Play", "RezId.", "Play"},
                        {"RezId.", "RezId.", ""},
                        {"xRezId.Play", "RezId.", "xRezId.Play"},
                        {std::nullopt, "RezId.", std::nullopt}};
  for (const auto& c : cases) {
    // A null text has to be passed as an empty Boxed, since a missing optional cannot be
    // dereferenced. The prefix is set in each case, so it needs no such check.
    const Boxed got = Call("TrimPrefix", {c.str ? Boxed(*c.str) : Boxed(), Boxed(*c.prefix)});
    EXPECT_EQ(got, c.expected ? Boxed(*c.expected) : Boxed()) << c.str.value_or("null");
  }
}

// ---- messages and overlays ----

TEST_F(GuiFunctions, MessageBuildersSetTheirFieldsAndKeepTheDefaults) {
  auto messages = HandlerOf<VO::TutorialMessageVo>();
  auto pieces = HandlerOf<VO::PieceMessageVo>();
  // The calls use different numbers for neighbouring parameters, so swapped arguments would show.
  // The character message, for instance, passes 3 as the character, 2 as the alignment and 1 as
  // the mode, and each must land in its own field.
  Call("ShowTutorialMessage", {ctx, std::string("plain"), 1.0, 2.0});
  Call("ShowCharacterMessage", {ctx, 3.0, std::string("who"), 2.0, 1.0, true});
  Call("ShowImgTutorialMessage", {ctx, std::string("pic"), 5.0, 1.0, 3.0});
  Call("ShowPieceTutorialMessage", {ctx, std::string("tile"), 2.0, std::string("Piece.A"), 4.0});
  // Three of the four builders send the same kind of object; the piece message has a kind of its
  // own. These are assertions, as the indexing below needs the elements to exist.
  ASSERT_EQ(messages->got.size(), 3u);
  ASSERT_EQ(pieces->got.size(), 1u);
  struct Expect {
    std::string message;
    int character, img, align, mode;
    bool right;
  };
  // In the order of the calls. The zeros and falses matter as much as the rest: "plain" sets
  // neither character nor image, so both must still have their defaults.
  const Expect expected[] = {{"plain", 0, 0, 1, 2, false}, {"who", 3, 0, 2, 1, true}, {"pic", 0, 5, 1, 3, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& vo = *messages->got[i];
    const auto& e = expected[i];
    EXPECT_EQ(vo.Message, e.message);
    EXPECT_EQ(static_cast<int>(vo.Character), e.character) << e.message;
    EXPECT_EQ(static_cast<int>(vo.ImgId), e.img) << e.message;
    EXPECT_EQ(static_cast<int>(vo.Align), e.align) << e.message;
    EXPECT_EQ(static_cast<int>(vo.Mode), e.mode) << e.message;
    EXPECT_EQ(vo.RightSideMode, e.right) << e.message;
  }
  EXPECT_EQ(pieces->got[0]->PieceKey, "Piece.A");
  EXPECT_EQ(static_cast<int>(pieces->got[0]->Align), 2);
  EXPECT_EQ(static_cast<int>(pieces->got[0]->Mode), 4);
  // Every callback raises the same event.
  EXPECT_TRUE(events.empty()) << "nothing before the message closes";
  // Each callback is run once, three for the messages and one for the piece, so four equal events
  // are expected.
  for (auto& vo : messages->got) vo->CallBack();
  pieces->got[0]->CallBack();
  EXPECT_EQ(events, std::vector<std::string>(4, "event Vavovi.Functions.TutorialOK"));
}

TEST_F(GuiFunctions, ADialogSequenceIsFoundByKeyAndRecognisedByIdentity) {
  auto dialogs = HandlerOf<VO::DialogSequenceVo>();
  auto stored = std::make_shared<F::DialogSequenceInfo>();
  // The store is given the shared pointer itself. The later checks compare pointers, so they rely
  // on a lookup returning this same object.
  Vessa::DataStorage::AddDefaultObject<F::DialogSequenceInfo>("Seq.A", "Seq.A", stored,
                                                              Vessa::DataConflictMode::Override);
  // An unknown key shows nothing and raises no error; the handler's list stays empty.
  Call("ShowDialogSequence", {ctx, std::string("Seq.Missing")});
  EXPECT_TRUE(dialogs->got.empty());
  Call("ShowDialogSequence", {ctx, std::string("Seq.A")});
  ASSERT_EQ(dialogs->got.size(), 1u);
  // Shared pointers compare by address, so this proves that the stored object was passed on and
  // not a copy.
  EXPECT_EQ(dialogs->got[0]->Dialog, stored);
  dialogs->got[0]->CallBack();
  EXPECT_EQ(events, std::vector<std::string>{"event Vavovi.Functions.TutorialOK"});

  auto same = std::make_shared<Vessa::FunctionContext>(NullableString("Vavovi.Functions.DialogSequenceOK"), Boxed(stored));
  // Same content at another address. A comparison by value would answer true for this context,
  // which is why the copy is tried next to the original.
  auto copy = std::make_shared<Vessa::FunctionContext>(NullableString("Vavovi.Functions.DialogSequenceOK"),
                                                       Boxed(std::make_shared<F::DialogSequenceInfo>(*stored)));
  EXPECT_EQ(Call("GetIsTriggeringDialogSequance", {same, std::string("Seq.A")}), Boxed(true));
  EXPECT_EQ(Call("GetIsTriggeringDialogSequance", {copy, std::string("Seq.A")}), Boxed(false)) << "equal is not the same";
  // A key that is not in the store cannot match any context, and the answer is false instead of a
  // failure.
  EXPECT_EQ(Call("GetIsTriggeringDialogSequance", {same, std::string("Seq.Missing")}), Boxed(false));
}

TEST_F(GuiFunctions, OverlaysAndEntries) {
  auto masks = HandlerOf<VO::SetupMaskVo>();
  auto invites = HandlerOf<VO::ChallengeTipsVo>();
  auto circle = Provide<IHighlightCircle>(std::make_shared<Circle>());
  auto panel = Provide<IScenarioPanel>(std::make_shared<Panel>());
  int stickUpgrades = 0;
  std::vector<std::string> unlocks;
  // The lambda refers to a local of this test, which is allowed because Listen hands it to
  // TearDown for disposal before anything else is shut down.
  Listen(Zozad::Get().TutorialShowStickUpgrade.AddActionListener(Vessa::Callback<void()>([&] { ++stickUpgrades; })));
  Listen(Zozad::Get().CharacterAbilityUnlockEffect.AddActionListener(
      Vessa::Callback<void(const Vavovi::Model::CharacterAbilities&, const float&)>(
          [&](const Vavovi::Model::CharacterAbilities& a, const float& d) {
            unlocks.push_back(std::to_string(static_cast<int>(a)) + "/" + std::to_string(d));
          })));

  Call("SetupMessageMask", {ctx, true, 1.0, 2.0, 3.0});
  ASSERT_EQ(masks->got.size(), 1u);
  EXPECT_TRUE(masks->got[0]->Circle);
  EXPECT_EQ(masks->got[0]->X, 1);
  EXPECT_EQ(masks->got[0]->Y, 2);
  EXPECT_EQ(masks->got[0]->Size, 3);
  Call("SetScenarioImage", {ctx, std::string("Story1")});
  Call("CloseScenarioImage", {ctx});
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"show Story1", "close"}));
  Call("HighlightPosition", {ctx, 4.0, 5.0, 6.0});
  Call("UnhighlightPosition", {ctx});
  // The coordinates are set before the circle goes on. Switching off also sets them back to 0
  // before the cancel, so no old position is left over for the next highlight.
  EXPECT_EQ(circle->calls, (std::vector<std::string>{"X4", "Y5", "Z6", "on", "X0", "Y0", "Z0", "off"}));
  Call("ShowStickUpgrade", {ctx});
  EXPECT_EQ(stickUpgrades, 1);
  Call("CharacterAbilityUnlockEffect", {ctx, 4.0, 0.5});
  // The expected text is made with the same to_string call as the record, which yields
  // "4/0.500000". Passing 0.5 through a float loses nothing, so the texts match exactly.
  EXPECT_EQ(unlocks, std::vector<std::string>{"4/" + std::to_string(0.5f)});
  Call("ShowChallengeInvite", {ctx});
  ASSERT_EQ(invites->got.size(), 1u);
  // Compares pointers: the invitation carries no data of its own, so the one shared empty object
  // is sent.
  EXPECT_EQ(invites->got[0], VO::ChallengeTipsVo::Empty());
  // Battle targets are not there: nothing happens, nothing fails.
  EXPECT_NO_THROW(Call("ShowPetCardTips", {ctx, 0.0, std::string("Pet"), std::string("hi")}));
  EXPECT_NO_THROW(Call("RemoveAllAttackArea", {ctx}));
  EXPECT_NO_THROW(Call("BlackScreenFadeIn", {ctx, 1.0})) << "no fade screen";
}

TEST_F(GuiFunctions, MissingTargetsDoNothingAndQueriesAnswerNeutrally) {
  // The names cover functions that reach for different targets: fingers, slots, buttons, pages,
  // the island, cards and the server connection. None of these has been provided in this test, and
  // still no call may throw.
  const std::vector<std::string> acting = {
      "SetScenarioImage", "HighlightPosition", "FingerTips", "FingerTipsHotpot", "HotpotSlotHint",
      "CookedHotpotSlotHint", "LockButton", "DoButtonClick", "SetFlickerById", "PressOpenHotpot",
      "PressCookingHotpot", "HotpotCookPressed", "HotpotSlotPressed", "TweenPageVert", "CancelHighlightLevel",
      "IslandSetMyShipVisible", "SetHovercraftToPosition", "CardPetPressed", "EquipSlotOpenPressed",
      "ClosePetInfoWindow", "SetCustomData", "OpenGameSystem", "SetQuestTypeVisible"};
  for (const auto& name : acting) {
    // Arguments of the right kinds for any of them: strings where a text
    // goes would fail the number ones, so each gets its own.
    std::vector<Boxed> args = {ctx};
    for (const auto& s : GuiFunction::Signatures()) {
      if (s.Name != name) continue;
      std::string p = s.Parameters;
      std::size_t at = 0;
      // Each round moves past one separator, so the leading context is skipped. For "ctx, string,
      // bool" the first hit is at 3, the kind starts at 5 and reads "string"; the second round
      // reads "bool". A parameter list of just "ctx" finds no separator and adds nothing.
      while ((at = p.find(", ", at)) != std::string::npos) {
        at += 2;
        // For the last parameter the search finds no further comma, and the difference becomes a
        // huge length, which substr cuts at the end of the text.
        const std::string kind = p.substr(at, p.find(',', at) - at);
        // The final 0.0 serves the remaining kinds, all of them numbers to a script: int, long,
        // float and the enumerations.
        args.push_back(kind == "string"    ? Boxed(std::string("RezId.X"))
                       : kind == "bool"    ? Boxed(true)
                       : kind == "Vector3" ? List({0.0, 0.0, 0.0})
                                           : Boxed(0.0));
      }
    }
    EXPECT_NO_THROW(Call(name, args)) << name;
  }
  EXPECT_TRUE(events.empty());
  // Without targets or a connection the queries still answer with a value of their declared type:
  // false, 0 or null. A trigger nobody has switched counts as enabled, so that one answers true.
  EXPECT_EQ(Call("CheckHotpotSlot", {ctx, std::string("H")}), Boxed(false));
  EXPECT_EQ(Call("CheckPageId", {ctx, 2.0}), Boxed(false));
  EXPECT_EQ(Call("GetCharacterLevel", {ctx}), Boxed(0.0));
  EXPECT_EQ(Call("GetCustomData", {ctx, std::string("K")}), Boxed());
  EXPECT_EQ(Call("GetClientGlobalTriggerEnabled", {ctx, std::string("K")}), Boxed(true));
  const Boxed origin = Call("GetIslandLocatorPosition", {ctx, std::string("L1")});
  // A position that cannot be found comes back as a list of three zeros, not as null, so a script
  // can index it unchecked.
  auto list = origin.TryGetRef<Vessa::ObjectList>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Items, (std::vector<Boxed>{0.0, 0.0, 0.0}));
}

// ---- fingers and hints ----

TEST_F(GuiFunctions, FingerFunctionsIgnoreTheDirection) {
  auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
  auto groups = std::make_shared<Groups>();
  Provide<IHotpotSlotGroup>(groups);
  // Wraps the same Groups object, so a slot set up in either vector is visible to the catalogue
  // through the matching interface.
  Provide<ICookingSlotGroup>(std::make_shared<CookingGroup>(*groups));
  Engine::SceneObject* waiting = world_->CreateObject("Waiting");
  Engine::SceneObject* cooking = world_->CreateObject("Cooking");
  // The second waiting slot is used, with a vacant one before it, so the lookup has to go by key
  // and not by position.
  groups->waiting[1].key = "H1";
  groups->waiting[1].obj = waiting;
  groups->cooking[0].key = "H2";
  groups->cooking[0].obj = cooking;
  // Each round makes the same five calls with another direction. The records must be identical in
  // all three rounds, fifteen in all, which shows that the direction has no influence on what is
  // displayed.
  for (double dir : {0.0, 4.0, 77.0}) {
    for (const char* name : {"FingerTips", "FingerTipsLevel", "FingerTipsCardPet"})
      Call(name, {ctx, dir, std::string("Target"), 1.0, 2.0});
    Call("FingerTipsHotpot", {ctx, dir, std::string("H1"), 3.0, 4.0});
    Call("FingerTipsCookingHotpot", {ctx, dir, std::string("H2"), 5.0, 6.0});
  }
  const std::vector<std::string> once = {"name:Target@1,2", "name:Target@1,2", "name:Target@1,2", "obj:Waiting@3,4",
                                         "obj:Cooking@5,6"};
  std::vector<std::string> thrice;
  for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), once.begin(), once.end());
  EXPECT_EQ(fingers->shown, thrice);
  Call("FingerTipsPositionLocal", {ctx, 7.0, 8.0});
  EXPECT_EQ(fingers->shown.back(), "local@7,8");
  Call("CancelButtonFinger", {ctx});
  EXPECT_TRUE(fingers->shown.empty());
  // One call empties the list however many fingers were up; here there were sixteen, the fifteen
  // from the loop and the local one.
  EXPECT_EQ(fingers->closes, 1);
}

TEST_F(GuiFunctions, TheHotpotHintShowsOneFingerAndIsResetOnlyByFalse) {
  auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
  auto groups = std::make_shared<Groups>();
  Provide<IHotpotSlotGroup>(groups);
  Provide<ICookingSlotGroup>(std::make_shared<CookingGroup>(*groups));
  // The last of three slots: the hint has to pass over the two vacant ones to find it.
  groups->waiting[2].key = "H1";
  groups->waiting[2].obj = world_->CreateObject("Ready");

  Call("HotpotSlotHint", {ctx, true});
  Call("HotpotSlotHint", {ctx, true});
  EXPECT_EQ(fingers->shown, std::vector<std::string>{"obj:Ready@0,1"}) << "a second true shows no second finger";
  // The mark is -1 while no hint is up, and showing the hint on an empty finger list sets it to 0.
  // It is the mark, not the finger list, that stops the second call from showing another.
  EXPECT_EQ(GuiFunction::FingerIndex(), 0);

  Call("CloseFinger", {ctx});
  EXPECT_EQ(GuiFunction::FingerIndex(), 0) << "closing keeps the mark";
  Call("HotpotSlotHint", {ctx, true});
  EXPECT_TRUE(fingers->shown.empty()) << "nothing until a false resets the mark";
  Call("HotpotSlotHint", {ctx, false});
  EXPECT_EQ(GuiFunction::FingerIndex(), -1);
  Call("HotpotSlotHint", {ctx, true});
  EXPECT_EQ(fingers->shown.size(), 1u);

  // No hint while a hotpot cooks.
  Call("HotpotSlotHint", {ctx, false});
  // A key in a cooking slot counts as a hotpot on the stove. The call before this line has lowered
  // the mark, so it is the cooking hotpot that prevents the hint and not a mark left over.
  groups->cooking[1].key = "Busy";
  Call("HotpotSlotHint", {ctx, true});
  EXPECT_TRUE(fingers->shown.empty());
  EXPECT_EQ(GuiFunction::FingerIndex(), -1);
}

TEST_F(GuiFunctions, AFinishedCookingSlotRaisesItsEventOnEveryCallBeforeTheFingersGo) {
  auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
  auto groups = std::make_shared<Groups>();
  Provide<ICookingSlotGroup>(std::make_shared<CookingGroup>(*groups));
  groups->cooking[0].key = "H1";
  groups->cooking[0].obj = world_->CreateObject("Pot");
  groups->cooking[0].canOpen = true;
  // A value no real count reaches here. If the event never came, the check below would see 99 and
  // not mistake it for a count.
  std::size_t fingersAtEvent = 99;
  // A second listener next to the one from SetUp. It notes how many fingers are up at the moment
  // of the event, which the list of events alone could not show.
  Listen(Zozad::Get().DoControllerEvent.AddActionListener(
      Vessa::Callback<void(const NullableString&)>([&](const NullableString&) { fingersAtEvent = fingers->shown.size(); })));

  Call("CookedHotpotSlotHint", {ctx, std::string("H1"), true});
  EXPECT_EQ(fingers->shown, std::vector<std::string>{"obj:Pot@0,1"});
  Call("CookedHotpotSlotHint", {ctx, std::string("H1"), true});
  EXPECT_EQ(fingers->shown.size(), 1u);
  Call("CookedHotpotSlotHint", {ctx, std::string("H1"), false});
  EXPECT_EQ(fingersAtEvent, 1u) << "the event comes before the fingers are removed";
  EXPECT_TRUE(fingers->shown.empty());
  EXPECT_EQ(GuiFunction::FingerIndex(), -1);
  // Three calls, three events: the repeated true raises one although it shows no new finger, and
  // the false raises one as well. A caller has to be ready for repeats.
  EXPECT_EQ(events, std::vector<std::string>(3, "event Vavovi.Functions.HotpotCanChest"));
  Call("CookedHotpotSlotHint", {ctx, std::string("Other"), false});
  EXPECT_EQ(events.size(), 3u) << "no slot: nothing";
}

// ---- controls ----

TEST_F(GuiFunctions, LocksLogAndTintAndAClickRunsOnALockedButton) {
  // The object is found by its name. The image sits on the same object as the button, and its
  // alpha shows the lock: 0.5 while locked and 1 once unlocked.
  Engine::SceneObject* obj = world_->CreateUIObject("Play");
  auto* image = obj->AddComponent<Engine::Image>();
  auto* button = obj->AddComponent<Engine::Button>();
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });

  Call("LockButton", {ctx, std::string("Play")});
  EXPECT_FALSE(button->Enabled());
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
  Call("DoButtonClick", {ctx, std::string("Play")});
  EXPECT_EQ(clicks, 1) << "a locked button still runs its handlers";
  Call("UnLockButton", {ctx, std::string("Play")});
  EXPECT_TRUE(button->Enabled());
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  Call("LockButton", {ctx, std::string("Nobody")});
  // Three entries for three lock and unlock calls, the last one for a name that does not exist:
  // the line is logged whether or not a button is found. The click in between logs nothing.
  EXPECT_EQ(logs, (std::vector<std::string>{"lock", "unlock", "lock"}));
}

TEST_F(GuiFunctions, IsButtonClickedComparesTheWholeValue) {
  // The value holds the prefixed id. The function compares it as it stands, without trimming
  // either side, so a script must pass the id exactly as the click event carries it.
  auto click = std::make_shared<Vessa::FunctionContext>(NullableString("Vavovi.Functions.ButtonClick"),
                                                        Boxed(std::string("RezId.Play")));
  EXPECT_EQ(Call("IsButtonClicked", {click, std::string("RezId.Play")}), Boxed(true));
  EXPECT_EQ(Call("IsButtonClicked", {click, std::string("Play")}), Boxed(false));
  EXPECT_EQ(Call("IsButtonClicked", {ctx, std::string("RezId.Play")}), Boxed(false)) << "no value";
  // A script may pass null for the context, and the answer is then false, not a failure.
  EXPECT_EQ(Call("IsButtonClicked", {nullptr, std::string("RezId.Play")}), Boxed(false)) << "no context";
}

TEST_F(GuiFunctions, AllBoundButtonsSwitchAndOnlyImagesWithASpriteAreTinted) {
  Engine::Image* images[2];
  Engine::Button* buttons[2];
  for (int i = 0; i < 2; ++i) {
    Engine::SceneObject* obj = world_->CreateUIObject(i == 0 ? "WithSprite" : "Bare");
    images[i] = obj->AddComponent<Engine::Image>();
    buttons[i] = obj->AddComponent<Engine::Button>();
    buttons[i]->TargetGraphic = images[i]->GetRefAs<Engine::Graphic>();
    // The function works on bound objects, so each button needs a component with an id, and
    // UpdateBinds makes the binding take effect after the id is set.
    auto* rez = obj->AddComponent<Vessa::Extensions::Tessel::RezComponent>();
    rez->Id = i == 0 ? "A" : "B";
    rez->UpdateBinds();
  }
  images[0]->SetSprite(std::make_shared<Engine::Sprite>());
  // A colour other than white, so that a tint would be visible. If the function tinted this image
  // as well, red would become 0.5 and no longer be 0.2.
  images[1]->SetColor(Engine::Color{0.2f, 0.3f, 0.4f, 1});
  Call("SetAllButtonEnabled", {ctx, false});
  for (auto* b : buttons) EXPECT_FALSE(b->Interactable());
  EXPECT_FLOAT_EQ(images[0]->GetColor().r, 0.5f);
  EXPECT_FLOAT_EQ(images[1]->GetColor().r, 0.2f) << "no sprite: the tint stays";
  Call("SetAllButtonEnabled", {ctx, true});
  for (auto* b : buttons) EXPECT_TRUE(b->Interactable());
  EXPECT_FLOAT_EQ(images[0]->GetColor().r, 1.0f);
}

TEST_F(GuiFunctions, CheckSetUsernameOpensTheNameInputWithoutAName) {
  auto inputs = HandlerOf<VO::UserNameInputVo>();
  Connect();
  auto data = Vavovi::VavoviClientGlobal::DataCache()->Data();
  // A null name and an empty one both count as unset. Each check also asks for the input window,
  // so a script that repeats the check repeats the request.
  for (const NullableString& name : {NullableString(), NullableString("")}) {
    data->PlayerName = name;
    EXPECT_EQ(Call("CheckSetUsername", {ctx}), Boxed(false));
  }
  EXPECT_EQ(inputs->got, (std::vector<std::shared_ptr<VO::UserNameInputVo>>(2, VO::UserNameInputVo::Empty())));
  data->PlayerName = "Ann";
  EXPECT_EQ(Call("CheckSetUsername", {ctx}), Boxed(true));
  // Still two: with a name set, the function answers true and opens nothing.
  EXPECT_EQ(inputs->got.size(), 2u);
}

TEST_F(GuiFunctions, ActiveAndEnablePathsTakeTheBareName) {
  auto tree = Vessa::Rez::RezTree::Global();
  struct Case {
    const char* function;
    const char* name;
    const char* path;
  };
  // The prefixes "RezId." and "RezClass." are dropped before the path is built, and a bare name
  // such as "Shop" is used as it is. Both spellings therefore address the same entry in the tree.
  const Case cases[] = {{"SetActiveById", "RezId.Play", "TesselRez.IdActive.Play"},
                        {"SetActiveById", "Shop", "TesselRez.IdActive.Shop"},
                        {"SetActiveByClass", "RezClass.Tab", "TesselRez.ClassActive.Tab"},
                        {"SetEnabledById", "RezId.Go", "TesselRez.IdEnable.Go"},
                        {"SetEnabledByClass", "RezClass.Row", "TesselRez.ClassEnable.Row"}};
  for (const auto& c : cases) {
    // The calls write false because reading an entry that was not set gives an empty value; false
    // cannot be confused with that.
    Call(c.function, {ctx, std::string(c.name), false});
    EXPECT_EQ(tree->GetData(Vessa::Rez::RezPath(c.path)), Boxed(false)) << c.function << " " << c.name;
  }
  Call("UnsetActiveById", {ctx, std::string("RezId.Play")});
  // Unsetting removes the entry instead of writing true, so afterwards the tree holds no decision
  // for this id.
  EXPECT_EQ(tree->GetData(Vessa::Rez::RezPath("TesselRez.IdActive.Play")), Boxed());
  Call("UnsetEnabledById", {ctx, std::string("Go")});
  EXPECT_EQ(tree->GetData(Vessa::Rez::RezPath("TesselRez.IdEnable.Go")), Boxed());
  // Trimming leaves an empty id here, which would give a path without a last part.
  EXPECT_NO_THROW(Call("SetActiveById", {ctx, std::string("RezId."), true})) << "an empty id does nothing";
}

TEST_F(GuiFunctions, SwitchesOfTheScreens) {
  Call("SetInputEnable", {ctx, false});
  EXPECT_FALSE(Zozad::Get().GuiInputEnabledCustom.Value());
  Call("SetManualSkilkSettingEnabled", {ctx, false});
  EXPECT_FALSE(Zozad::Get().ManualSkillSettingEnabled.Value());
  Call("EnableYesNoDialogCancel", {ctx, false});
  EXPECT_TRUE(Zozad::Get().YesNoDialog_EnableCancel.Value()) << "set when the queue runs";
  world_->Step(0.02);
  EXPECT_FALSE(Zozad::Get().YesNoDialog_EnableCancel.Value());
  // Sets the three switches back to on. The step is needed for the dialog switch, which changes
  // only when the queue runs.
  Call("SetInputEnable", {ctx, true});
  Call("SetManualSkilkSettingEnabled", {ctx, true});
  Call("EnableYesNoDialogCancel", {ctx, true});
  world_->Step(0.02);
}

TEST_F(GuiFunctions, FlickerByIdTintsTheFirstBoundObjectAndPointsAtIt) {
  auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
  Engine::SceneObject* first = world_->CreateUIObject("First");
  Engine::SceneObject* second = world_->CreateUIObject("Second");
  Engine::Image* images[2];
  for (int i = 0; i < 2; ++i) {
    Engine::SceneObject* obj = i == 0 ? first : second;
    images[i] = obj->AddComponent<Engine::Image>();
    auto* rez = obj->AddComponent<Vessa::Extensions::Tessel::RezComponent>();
    rez->Id = "Glow";
    rez->UpdateBinds();
  }
  Call("SetFlickerById", {ctx, std::string("RezId.Glow"), true, 1.0, 2.0});
  EXPECT_EQ(fingers->shown, std::vector<std::string>{"obj:First@1,2"});
  // 0.4 s to grey, then back: forth and back without end.
  const float expected[] = {0.75f, 0.5f, 0.75f, 1.0f, 0.75f};
  for (int i = 0; i < 5; ++i) {
    world_->Step(0.2);
    EXPECT_NEAR(images[0]->GetColor().r, expected[i], 0.03f) << "after step " << i;
    EXPECT_FLOAT_EQ(images[1]->GetColor().r, 1.0f) << "only the first bound object flickers";
  }
  // Brings the tint to about 0.5 first. After the fifth step it was on its way down, and being
  // well away from white makes the jump to white below clearly visible.
  world_->Step(0.2);
  Call("FingerTips", {ctx, 0.0, std::string("Other"), 0.0, 0.0});  // switching off removes this one too
  Call("SetFlickerById", {ctx, std::string("Glow"), false, 0.0, 0.0});
  EXPECT_TRUE(fingers->shown.empty());
  EXPECT_FLOAT_EQ(images[0]->GetColor().r, 1.0f) << "switching off sets white";
  // A tween still alive would pull the colour away from white again during this step.
  world_->Step(0.2);
  EXPECT_FLOAT_EQ(images[0]->GetColor().r, 1.0f) << "and the tween is gone";

  // By class: no image step and no finger.
  auto* rez = first->GetComponent<Vessa::Extensions::Tessel::RezComponent>();
  // The class is set after the first binding, so the binds must be updated before a lookup by
  // class can find the object.
  rez->Class = "Row";
  rez->UpdateBinds();
  Call("SetFlickerByClass", {ctx, std::string("RezClass.Row"), true});
  world_->Step(0.2);
  EXPECT_FLOAT_EQ(images[0]->GetColor().r, 1.0f) << "an image alone does not flicker by class";
  EXPECT_TRUE(fingers->shown.empty());
}

// ---- texts and logs ----

TEST_F(GuiFunctions, ClientTextsAndTheirFormats) {
  // The text is stored under the key that the calls use. Its two placeholders are enough to cover
  // a complete list, a short one and wrong kinds of arguments.
  auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
  text->Text = "{0} has {1}";
  Vessa::DataStorage::AddDefaultObject<Vavovi::Model::ClientTextInfo>("ClientText.Has", "ClientText.Has", text,
                                                                     Vessa::DataConflictMode::Override);
  EXPECT_EQ(Call("GetClientText", {ctx, std::string("ClientText.Has")}), Boxed(std::string("{0} has {1}")));
  // A missing text is not an error. The key comes back behind "miss-text:", so the gap is visible
  // on screen and can be traced.
  EXPECT_EQ(Call("GetClientText", {ctx, std::string("ClientText.None")}), Boxed(std::string("miss-text:ClientText.None")));
  EXPECT_EQ(Call("GetClientTextFormat", {ctx, std::string("ClientText.Has"), List({std::string("Ann"), std::string("2")})}),
            Boxed(std::string("Ann has 2")));
  // A null list is refused, unlike a short one. A number inside the list is refused too: elements
  // are not turned into texts.
  EXPECT_THROW(Call("GetClientTextFormat", {ctx, std::string("ClientText.Has"), nullptr}), Vessa::ArgumentNullException);
  EXPECT_THROW(Call("GetClientTextFormat", {ctx, std::string("ClientText.Has"), List({1.0})}), Vessa::InvalidCastException);
  // A pattern past its arguments shows unformatted, as every text does.
  EXPECT_EQ(Call("GetClientTextFormat", {ctx, std::string("ClientText.Has"), List({std::string("Ann")})}),
            Boxed(std::string("{0} has {1}")));

  std::vector<std::string> uiLog;
  Listen(Zozad::Get().AddUiLog.AddActionListener(Vessa::Callback<void(const Vessa::LogMessageType&, const NullableString&)>(
      [&](const Vessa::LogMessageType& t, const NullableString& m) {
        uiLog.push_back(std::to_string(static_cast<int>(t)) + ":" + m.value_or(""));
      })));
  Call("AddUiLog", {ctx, std::string("a")});
  Call("AddUiLogError", {ctx, std::string("b")});
  // The expected numbers are taken from the enumeration itself, so the check is about the right
  // level and not about how the levels are numbered.
  EXPECT_EQ(uiLog, (std::vector<std::string>{std::to_string(static_cast<int>(Vessa::LogMessageType::Info)) + ":a",
                                             std::to_string(static_cast<int>(Vessa::LogMessageType::Error)) + ":b"}));
  // Forgets what the earlier calls may have logged, so that the comparison below can demand
  // exactly one line.
  logs.clear();
  Call("AddLogError", {ctx, std::string("broken")});
  EXPECT_EQ(logs, std::vector<std::string>{"broken"});
}

// ---- hotpots ----

TEST_F(GuiFunctions, HotpotPressesRunWhatTheButtonsRun) {
  auto groups = std::make_shared<Groups>();
  Provide<IHotpotSlotGroup>(groups);
  Provide<ICookingSlotGroup>(std::make_shared<CookingGroup>(*groups));
  Engine::SceneObject* root = world_->CreateUIObject("Item");
  auto* protect = world_->CreateUIObject("Protect", root)->AddComponent<Engine::Button>();
  auto* diamond = world_->CreateUIObject("Diamond", root)->AddComponent<Engine::Button>();
  auto* select = world_->CreateUIObject("Select", root)->AddComponent<Engine::Toggle>();
  Engine::SceneObject* mark = world_->CreateUIObject("Mark", root);
  // Starts hidden, so that a press on the slot has a visible effect to check.
  mark->SetActive(false);
  std::vector<std::string> ran;
  protect->OnClick.Add([&] { ran.push_back("protect"); });
  diamond->OnClick.Add([&] { ran.push_back("diamond"); });
  // References into the vectors are enough for the setup, since neither vector is resized while
  // they are in use.
  Slot& cooking = groups->cooking[1];
  cooking.key = "Pot";
  cooking.item.protect = protect;
  cooking.item.diamond = diamond;
  cooking.item.select = select;
  // A remaining protection time above zero is what makes the slot count as protected further down.
  cooking.shown->ProtectionDuration = 30;
  Slot& waiting = groups->waiting[0];
  waiting.key = "Raw";
  // Differs from the slot's position, which is 0. The cook signal must carry this 4, which proves
  // that the item's own index is sent.
  waiting.item.index = 4;
  waiting.item.mark = mark;
  std::vector<int> cooks;
  Listen(Zozad::Get().GuiCookHotpot.AddActionListener(
      Vessa::Callback<void(const std::int32_t&)>([&](const std::int32_t& i) { cooks.push_back(i); })));

  Call("PressMenuProtectHotpot", {ctx, std::string("Pot")});
  Call("PressMenuDiamonOpenHotpot", {ctx, std::string("Pot")});
  // The presses run the handlers registered on the real buttons, so whatever a tap by the player
  // would do happens here too.
  EXPECT_EQ(ran, (std::vector<std::string>{"protect", "diamond"}));
  Call("PressOpenHotpot", {ctx, std::string("Pot")});
  EXPECT_EQ(cooking.opens, 1);
  Call("PressCookingHotpot", {ctx, std::string("Pot")});
  EXPECT_TRUE(select->IsOn());
  // The last argument is the new enabled state, in spite of the function's name: false makes the
  // toggle unusable and true would release it.
  Call("DisableCookingHotpotMenu", {ctx, std::string("Pot"), false});
  EXPECT_FALSE(select->Interactable());
  Call("HotpotCookPressed", {ctx, std::string("Raw")});
  EXPECT_EQ(cooks, std::vector<int>{4});
  Call("HotpotSlotPressed", {ctx, std::string("Raw")});
  EXPECT_TRUE(mark->ActiveSelf());
  // Of all the presses above, only the one on the waiting slot raises a controller event. A script
  // that answers a click event by pressing a slot therefore triggers itself again.
  EXPECT_EQ(events, std::vector<std::string>{"event Vavovi.Functions.ButtonClick"}) << "a click without a value";

  EXPECT_EQ(Call("CheckHotpotSlot", {ctx, std::string("Raw")}), Boxed(true));
  // "Raw" exists in the waiting group alone. The two queries look in different groups, so the same
  // key gives true in one and false in the other.
  EXPECT_EQ(Call("CheckCookingHotpotSlot", {ctx, std::string("Raw")}), Boxed(false));
  EXPECT_EQ(Call("CheckProtectingHotpotSlot", {ctx, std::string("Pot")}), Boxed(true));
  EXPECT_EQ(Call("CheckCookingFinish", {ctx, std::string("Pot")}), Boxed(false));
  // Finished means that the slot can be opened. The flag is raised only here, so the query before
  // it sees an unfinished slot and the one after it a finished one.
  cooking.canOpen = true;
  EXPECT_EQ(Call("CheckHotpotCooked", {ctx, std::string("Pot")}), Boxed(true));
  Call("ListenHotpotCanChest", {ctx, std::string("Pot")});
  EXPECT_EQ(GuiFunction::ListenningHotpot(), "Pot");
}

// ---- navigation and the island ----

TEST_F(GuiFunctions, PagesAndScenes) {
  std::vector<std::string> fired;
  auto& z = Zozad::Get();
  Listen(z.GuiOpenIsland.AddActionListener(Vessa::Callback<void()>([&] { fired.push_back("island"); })));
  Listen(z.GuiTweenToPage.AddActionListener(
      Vessa::Callback<void(const std::int32_t&)>([&](const std::int32_t& i) { fired.push_back("bar " + std::to_string(i)); })));
  Listen(z.StartLevel.AddActionListener(
      Vessa::Callback<void(const NullableString&)>([&](const NullableString& k) { fired.push_back("start " + k.value_or("")); })));
  Listen(z.CloseDoorToMainScene.AddActionListener(Vessa::Callback<void(const F::PageId&)>(
      [&](const F::PageId& p) { fired.push_back("door " + std::to_string(static_cast<int>(p))); })));
  struct Case {
    double page;
    const char* fired;
  };
  // The page numbers are not the positions in the bar: page 0 is bar 2, page 2 is bar 1 and page 4
  // is bar 0. Page 1 has a signal of its own, and a page without a place in the bar is sent as -1.
  const Case cases[] = {{1, "island"}, {0, "bar 2"}, {2, "bar 1"}, {3, "bar 3"}, {4, "bar 0"}, {9, "bar -1"}};
  for (const auto& c : cases) {
    // Emptied in each round, so a page that fired two signals would fail the comparison.
    fired.clear();
    Call("TweenToPage", {ctx, c.page});
    EXPECT_EQ(fired, std::vector<std::string>{c.fired}) << c.page;
  }
  fired.clear();
  Call("StartLevel", {ctx, std::string("L7")});
  Call("StartMainUI", {ctx});
  // A level the rule tables lack cannot be set up: the call fails as a
  // script error before any door moves.
  EXPECT_THROW(Call("StartCustomLevel", {ctx, std::string("L7")}), std::exception);
  Call("StartGame", {ctx});
  // Two entries although four calls were made: the custom level failed before it fired anything,
  // and StartGame found no window to act on.
  EXPECT_EQ(fired, (std::vector<std::string>{"start L7", "door 0"})) << "no level start window: no game starts";

  z.SubPageShowing.SetValue(true);
  // With no main screen present, page 1 is recognised by this flag alone. Page 0 needs the screen
  // and answers false.
  EXPECT_EQ(Call("CheckPageId", {ctx, 1.0}), Boxed(true)) << "a level sub page shows";
  EXPECT_EQ(Call("CheckPageId", {ctx, 0.0}), Boxed(false)) << "no main screen";
  z.SubPageShowing.SetValue(false);
  EXPECT_EQ(Call("CheckPageId", {ctx, 1.0}), Boxed(false));
}

TEST_F(GuiFunctions, IslandWorkWaitsForThePageToStartButTheShipScrollDoesNot) {
  auto island = Provide<IIslandPage>(std::make_shared<Island>());
  // The locator is found by its name and its position has three different numbers, so mixed-up
  // axes would show in the result.
  island->locator = world_->CreateObject("L1");
  island->locator->GetTransform().SetPosition({3, 4, 5});
  Call("IslandSetAllLevelsVisible", {ctx, false});
  Call("ScrollIslandPageToPosition", {ctx, -5.0, 1.0});
  Call("ScrollIslandPageToShipPosition", {ctx, 2.0});
  Call("SetHovercraftToPosition", {ctx, List({1.0, 2.0, 3.0}), 4.0});
  Call("IslandSetMyShipVisible", {ctx, true});
  // Five calls were made but two have arrived: the scroll to the ship and the hovercraft go
  // straight through, while the other three were handed over to wait.
  EXPECT_EQ(island->calls, (std::vector<std::string>{"ship 2", "hover 1,2,3/4"}));
  island->Start();
  // After the start the stored work follows in the order of the calls, behind what had already
  // run. A script that mixes both kinds must not count on its own order of calls before the page
  // has started.
  EXPECT_EQ(island->calls, (std::vector<std::string>{"ship 2", "hover 1,2,3/4", "all off", "scroll -5,1", "ship on"}));
  const auto at = Call("GetIslandLocatorPosition", {ctx, std::string("L1")}).TryGetRef<Vessa::ObjectList>();
  ASSERT_TRUE(at);
  EXPECT_EQ(at->Items, (std::vector<Boxed>{3.0, 4.0, 5.0}));
  // One number cannot make a position; the list is refused instead of being padded with zeros.
  EXPECT_THROW(Call("SetHovercraftToPosition", {ctx, List({1.0}), 4.0}), Vessa::InvalidCastException);
}

TEST_F(GuiFunctions, QuestFunctionsFireTheirEntriesAndReadThePlayersQuests) {
  std::vector<std::string> fired;
  auto& z = Zozad::Get();
  // Makes a listener that writes its label in front of the value. The label is captured by value,
  // which suffices for a pointer to a literal, and the list by reference, since all of these
  // listeners share it.
  auto record = [&](const char* what) {
    return Vessa::Callback<void(const NullableString&)>(
        [&fired, what](const NullableString& v) { fired.push_back(std::string(what) + " " + v.value_or("null")); });
  };
  Listen(z.DoLevelUnlockAnimation.AddActionListener(record("level")));
  Listen(z.DoSiteUnlockAnimation.AddActionListener(record("site")));
  Listen(z.DoSiteHighlightAnimation.AddActionListener(record("highlight")));
  Listen(z.NavigateToQuestLocation.AddActionListener(Vessa::Callback<void(const NullableString&, const bool&)>(
      [&](const NullableString& q, const bool& h) { fired.push_back("navigate " + q.value_or("") + (h ? "!" : "")); })));
  Listen(z.AniUnlockQuests.AddActionListener(
      Vessa::Callback<void(const Vavovi::QuestModel::QuestTypes&, const NullableString&)>(
          [&](const Vavovi::QuestModel::QuestTypes& t, const NullableString& site) {
            fired.push_back("unlock " + std::to_string(static_cast<int>(t)) + " " + site.value_or("null"));
          })));
  Call("DoLevelUnlockAnimation", {ctx, std::string("L1")});
  Call("DoSiteUnlockAnimation", {ctx, std::string("S1")});
  Call("DoSiteHighlightAnimation", {ctx, std::string("S2")});
  Call("DoQuestUnlockAnimation", {ctx, std::string("Q1"), true});
  Call("AniUnlockQuests", {ctx, 3.0});
  Call("AniUnlockQuestsBySite", {ctx, 8.0, std::string("S1")});
  // The variant without a site sends a null site, recorded as "null", so listeners can tell "all
  // sites" from a named one. The exclamation mark is the quest call's bool argument.
  EXPECT_EQ(fired, (std::vector<std::string>{"level L1", "site S1", "highlight S2", "navigate Q1!", "unlock 3 null",
                                             "unlock 8 S1"}));
  Call("SetCustomCastle", {ctx, std::string("Castle.2")});
  EXPECT_EQ(z.CustomCastle.Value(), "Castle.2");
  z.LastClickedSite.SetValue(std::nullopt);
  EXPECT_EQ(Call("CheckLastClickedSite", {ctx, nullptr}), Boxed(true)) << "two nulls are equal";
  z.LastClickedSite.SetValue("S1");
  EXPECT_EQ(Call("CheckLastClickedSite", {ctx, std::string("S1")}), Boxed(true));
  EXPECT_EQ(Call("CheckLastClickedSite", {ctx, std::string("s1")}), Boxed(false)) << "ordinal";
  // The context carries the event key and the quest as its value; a different quest with the same
  // event gives false.
  auto claimed = std::make_shared<Vessa::FunctionContext>(NullableString("Vavovi.Functions.QuestClaimed"),
                                                          Boxed(std::string("Q1")));
  EXPECT_EQ(Call("IsTriggeringQuest", {claimed, std::string("Q1")}), Boxed(true));
  EXPECT_EQ(Call("IsTriggeringQuest", {claimed, std::string("Q2")}), Boxed(false));

  // The quest types' switches are the support module's, and the pages hear
  // of a change after it is made.
  auto visibility = Provide<Vavovi::IQuestTypeVisibility>(std::make_shared<Visibility>());
  Listen(z.QuestTypeVisibilityChanged.AddActionListener(Vessa::Callback<void()>(
      [&] { fired.push_back("changed after " + std::to_string(visibility->calls.size())); })));
  fired.clear();
  Call("SetQuestTypeVisible", {ctx, 4.0, false});
  EXPECT_EQ(visibility->calls, std::vector<std::string>{"4 off"});
  EXPECT_EQ(fired, std::vector<std::string>{"changed after 1"});
}

// ---- cards ----

TEST_F(GuiFunctions, CardsAndEquipSlots) {
  std::vector<std::string> seen;
  auto page = Provide<ICardPage>(std::make_shared<CardPage>());
  // The page writes into the same list as the popup listener below, which makes the order of the
  // two visible.
  page->events = &seen;
  std::vector<bool> requests;
  page->slots[1].requests = &requests;
  page->slots[0].requests = &requests;
  // Equipping closes the open windows first and then runs the page's action, as the comparison of
  // the shared list shows.
  Listen(Zozad::Get().ClosePopupWindows.AddActionListener(Vessa::Callback<void()>([&] { seen.push_back("close all"); })));
  Call("CardEquipPetPressed", {ctx, std::string("Pet.Cat"), 3.0});
  EXPECT_EQ(seen, (std::vector<std::string>{"close all", "equip Pet.Cat at 0"})) << "the index is not used";

  // The functions for the slots read the number of open slots from the player's data, so from here
  // on a filled cache is needed.
  Connect();
  Call("EquipSlotOpenPressed", {ctx, 1.0});
  Call("DefendEquipOpenPressed", {ctx, 7.0});  // no such slot
  // One request from two calls: slot 1 is asked for with the diamond flag false, and index 7, past
  // the page's two slots, asks for nothing.
  EXPECT_EQ(requests, std::vector<bool>{false}) << "opened without diamonds";
  // With one attack slot open, index 0 is already available, so the next call must not send
  // another request.
  Vavovi::VavoviClientGlobal::DataCache()->Data()->EquipPetAttackSlots = 1;
  Call("EquipSlotOpenPressed", {ctx, 0.0});
  EXPECT_EQ(requests.size(), 1u) << "an attack slot is open already";
  EXPECT_THROW(Call("EquipSlotOpenPressed1", {ctx, 0.0}), Vessa::NotImplementedException);

  seen.clear();
  // These calls, and the two after the loop, must leave no trace in the shared list or among the
  // events. Scripts can still name them without failing.
  for (const char* name : {"SaveButtonStateByClass", "RestoreButtonStateByClass1", "HighlightLevel", "CardIntroPressed"})
    Call(name, {ctx, std::string("X")});
  Call("PressBattle", {ctx});
  Call("DefendCardDeckPressed", {ctx});
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(events.empty());

  logs.clear();
  EXPECT_EQ(Call("CheckStickCardLevel", {ctx, std::string("Stick.A"), 0.0}), Boxed(false));
  // An unknown card answers false, even for level 0, and leaves two log lines, the second with the
  // key that was asked for.
  EXPECT_EQ(logs, (std::vector<std::string>{"null", "Card: Stick.A"}));
}

// ---- player data ----

TEST_F(GuiFunctions, CustomDataIsSentAndReadBackOnlyAfterThePush) {
  Connect();
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  // Gives the cache a known old value, so the test can tell whether the call changed it.
  cache->UpdateCustomData("Seen", "old");
  Call("SetCustomData", {ctx, std::string("Seen"), std::string("new")});
  // An assertion, because the next line indexes the list of sent messages.
  ASSERT_EQ(client_->Sent.size(), 1u);
  auto sent = client_->Sent[0].Body.TryGetRef<Vavovi::Protocol::SetCustomData>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(client_->Sent[0].Channel, 2);
  EXPECT_EQ(sent->Key, "Seen");
  EXPECT_EQ(sent->Value, "new");
  // The call sends the message and leaves the cache alone. A script that reads the key straight
  // after setting it gets the old value.
  EXPECT_EQ(Call("GetCustomData", {ctx, std::string("Seen")}), Boxed(std::string("old")));
  EXPECT_EQ(Call("HasCustomData", {ctx, std::string("Nothing")}), Boxed(false));

  EXPECT_EQ(Call("GetClientGlobalTriggerEnabled", {ctx, std::string("T")}), Boxed(true));
  // The catalogue answers true for a key the cache does not know, so the stored value has to be
  // false to show that it is read.
  cache->UpdateClientGlobalTriggerEnabled("T", false);
  EXPECT_EQ(Call("GetClientGlobalTriggerEnabled", {ctx, std::string("T")}), Boxed(false));
  std::vector<std::string> switched;
  Listen(Zozad::Get().SetGlobalTriggerEnabled.AddActionListener(Vessa::Callback<void(const NullableString&, const bool&)>(
      [&](const NullableString& k, const bool& e) { switched.push_back(k.value_or("") + (e ? "+" : "-")); })));
  Call("SetClientGlobalTriggerEnabled", {ctx, std::string("T"), true});
  EXPECT_EQ(switched, std::vector<std::string>{"T+"});

  // The server's answer is logged; the cache still waits for the push.
  logs.clear();
  // The answer arrives on the channel that carried the request, and it takes a step of the world
  // before it is handled.
  client_->Reply(Boxed(std::make_shared<Vavovi::Protocol::SetCustomDataResult>()), 2);
  world_->Step(0.02);
  // Counts this one line instead of comparing the whole log, since the connection may log lines of
  // its own.
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "SetCustomData : new"), 1);
  EXPECT_EQ(Call("GetCustomData", {ctx, std::string("Seen")}), Boxed(std::string("old")));

  cache->Data()->CharacterLevel = 12;
  // An int result reaches a script as a number, hence the comparison with 12.0.
  EXPECT_EQ(Call("GetCharacterLevel", {ctx}), Boxed(12.0));
  // (A controller module of another test may have sent the trigger switch.)
  const std::size_t before = client_->Sent.size();
  Call("OpenGameSystem", {ctx, 3.0});
  ASSERT_EQ(client_->Sent.size(), before + 1);
  EXPECT_EQ(client_->Sent.back().Channel, 2);
  auto open = client_->Sent.back().Body.TryGetRef<Vavovi::Protocol::OpenGameSystem>();
  ASSERT_TRUE(open);
  EXPECT_EQ(static_cast<int>(open->GameSystem), 3);
}

// ---- analytics ----

TEST_F(GuiFunctions, OnceOnlyStatsAreRememberedOnAPublishingBuildOnly) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "gui_function_stats.json";
  // Marks left in the file by an earlier run would silence the first calls.
  std::filesystem::remove(file);
  Engine::Preferences prefs(file);
  // The catalogue keeps a bare pointer to this local, so it has to be cleared before the test
  // ends.
  GuiFunction::SetPreferences(&prefs);
  std::vector<std::string> fired;
  Listen(Zozad::Get().AddStat.AddActionListener(Vessa::Callback<void(const NullableString&, const Vavovi::ObjectMap&)>(
      [&](const NullableString& n, const Vavovi::ObjectMap&) {
        // The mark is read while the signal is being delivered. That reveals whether the store
        // came before the signal (1) or after it (0), which the end state could not show.
        fired.push_back("stat " + n.value_or("") + " marked " + std::to_string(prefs.HasKey("stat_" + n.value_or(""))));
      })));
  Listen(Zozad::Get().AddTutorialStat.AddActionListener(
      Vessa::Callback<void(const NullableString&, const std::int32_t&, const NullableString&, const Vavovi::ObjectMap&)>(
          [&](const NullableString&, const std::int32_t&, const NullableString& n, const Vavovi::ObjectMap&) {
            fired.push_back("tutorial " + n.value_or("") + " marked " + std::to_string(prefs.HasKey("stat_" + n.value_or(""))));
          })));
  Vavovi::ClientSettings settings = Vavovi::CurrentClientSettings();
  // The settings apply to the whole program, so the former ones are kept and put back at the end.
  const Vavovi::ClientSettings saved = settings;
  settings.Development = false;
  Vavovi::ApplyClientSettings(settings);
  // Five calls give two signals. A is stored, then sent, and is silent the second time. B is sent
  // through the tutorial entry, then stored, which silences both its repeat and the plain call
  // with the same name.
  Call("AddFirstStat", {ctx, std::string("A")});
  Call("AddFirstStat", {ctx, std::string("A")});
  Call("AddTutorialStat", {ctx, 1.0, std::string("ch"), std::string("B")});
  Call("AddTutorialStat", {ctx, 1.0, std::string("ch"), std::string("B")});
  Call("AddFirstStat", {ctx, std::string("B")});  // the marks are shared
  EXPECT_EQ(fired, (std::vector<std::string>{"stat A marked 1", "tutorial B marked 0"}))
      << "first stores then fires; tutorial fires then stores";
  EXPECT_EQ(prefs.GetString("stat_A"), "true");

  fired.clear();
  settings.Development = true;
  Vavovi::ApplyClientSettings(settings);
  Call("AddFirstStat", {ctx, std::string("A")});
  Call("AddFirstStat", {ctx, std::string("C")});
  Call("AddFirstStat", {ctx, std::string("C")});
  // A fires although its mark is in the file, and C fires twice: three signals. A development
  // build neither reads the marks nor writes them, as the next check shows for C.
  EXPECT_EQ(fired.size(), 3u) << "a development build fires every time";
  EXPECT_FALSE(prefs.HasKey("stat_C"));

  // Given none of its own, the catalogue keeps the marks in the program's
  // preferences, those the start-up was handed.
  fired.clear();
  // With no preferences of its own the catalogue falls back on the program's. They are the same
  // object here, so the mark for D is looked for and stored as before.
  GuiFunction::SetPreferences(nullptr);
  Vavovi::AppPrefs::SetPreferences(&prefs);
  settings.Development = false;
  Vavovi::ApplyClientSettings(settings);
  Call("AddFirstStat", {ctx, std::string("D")});
  Call("AddFirstStat", {ctx, std::string("D")});
  EXPECT_EQ(fired, std::vector<std::string>{"stat D marked 1"});
  // D is marked in the file, but without preferences the mark cannot be seen, so the stat fires
  // again and the count goes from 1 to 2. This also removes the program's pointer to the local
  // object before it goes out of scope.
  Vavovi::AppPrefs::SetPreferences(nullptr);
  Call("AddFirstStat", {ctx, std::string("D")});
  EXPECT_EQ(fired.size(), 2u) << "no preferences anywhere: nothing is remembered";
  Vavovi::ApplyClientSettings(saved);
  GuiFunction::SetPreferences(nullptr);
  std::filesystem::remove(file);
}

// ---- through scripts ----

// The message handler closes the message at once, so TutorialOK reaches the
// controllers from inside the host call that showed it.
class ClosingGuide final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<VO::TutorialMessageVo> {
public:
  DUDOD_TEST_TYPE(ClosingGuide)
  void Handle(const std::shared_ptr<VO::TutorialMessageVo>& vo) override { vo->CallBack(); }
};

TEST_F(GuiFunctions, AnEventRaisedInsideACallReachesTheScriptBeforeTheCallReturns) {
  Listen(RezMapper::Global()->ProvideHandler<VO::TutorialMessageVo>(std::make_shared<ClosingGuide>()));
  auto environment = Vessa::Extensions::JsControllerManager::Environment();
  // Has to happen before the controller is created, because the script calls GetType on its first
  // line.
  Vavovi::ControllerSubSystem::AddScriptCatalogues(*environment);
  const std::string script =
      "var Gui = GetType('VavoviScripts.Functions.GuiFunction');"
      "var seen = [];"
      "function Start(ctx) {}"
      "function Enter(ctx) {}"
      "function DoAction(ctx) {"
      "  seen.push('in ' + ctx.EventKey);"
      "  if (ctx.EventKey == 'Go') { Gui.ShowTutorialMessage(ctx, 'hi', 0, 0); seen.push('returned'); }"
      "  if (ctx.EventKey == 'Bad') { Gui.SetInputEnable(ctx, 'not a bool'); seen.push('went on'); }"
      "}";
  // Scripts are loaded from the data storage: a collection under the controller's name, with the
  // source as its single row. GetController below finds it by that name.
  auto table = std::make_shared<Vessa::DataCollection>("Script.Nested", "Script.Nested.Table");
  table->AddRawData(std::make_shared<Vessa::RawStringData>("Row0", NullableString(script)));
  Vessa::DataStorage::AddCollection(table, Vessa::DataConflictMode::Override);
  auto module = std::make_shared<Vavovi::ControllerSubSystem>();
  module->Attach();
  module->MainlineController(Vessa::Extensions::JsControllerManager::GetController("Script.Nested"));
  // The module hands out the controller in a general form. The cast gives access to the engine,
  // through which the test reads the script's own variables.
  auto js = std::dynamic_pointer_cast<Vessa::Extensions::JsController>(module->MainlineController());
  ASSERT_TRUE(js);
  EXPECT_EQ(js->Engine().Eval("Gui === null"), Boxed(false));
  EXPECT_EQ(js->Engine().Eval("GetType('VavoviScripts.Functions.Nothing') === null"), Boxed(true));
  // Script arrays arrive as string arrays; an absurd length fails the call.
  auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
  text->Text = "{1}-{0}";
  Vessa::DataStorage::AddDefaultObject<Vavovi::Model::ClientTextInfo>("ClientText.Pair", "ClientText.Pair", text,
                                                                     Vessa::DataConflictMode::Override);
  // The pattern names its arguments in reverse, so "b-a" shows that both the order and the
  // elements survive the conversion. In the next check a null element becomes an empty text.
  EXPECT_EQ(js->Engine().Eval("Gui.GetClientTextFormat(null, 'ClientText.Pair', ['a', 'b'])"), Boxed(std::string("b-a")));
  EXPECT_EQ(js->Engine().Eval("Gui.GetClientTextFormat(null, 'ClientText.Pair', ['a', null])"), Boxed(std::string("-a")));
  // The array has a length of four billion and no elements. Setting the length costs the script
  // nothing, so the call has to refuse it before it tries to build a list of that size.
  EXPECT_EQ(js->Engine().Eval("try { var a = []; a.length = 4000000000; Gui.GetClientTextFormat(null, 'ClientText.Pair', a); 'ran' }"
                              " catch (e) { 'failed' }"),
            Boxed(std::string("failed")));
  // The position arrives as a true script array, since join works on it.
  EXPECT_EQ(js->Engine().Eval("Gui.GetIslandLocatorPosition(null, 'L').join(',')"), Boxed(std::string("0,0,0")));
  // The event enters DoAction, which shows a message; the handler closes it at once, and the
  // resulting event enters DoAction again. Its entry is therefore written before 'returned', the
  // entry that follows the call. Script state can change across such a call.
  Zozad::Get().DoControllerEvent.Invoke(NullableString("Go"));
  EXPECT_EQ(js->Engine().Eval("seen.join(',')"), Boxed(std::string("in Go,in Vavovi.Functions.TutorialOK,returned")));
  // A wrong kind fails the call as a script error, which the controller
  // logs; the next event still runs.
  Zozad::Get().DoControllerEvent.Invoke(NullableString("Bad"));
  Zozad::Get().DoControllerEvent.Invoke(NullableString("After"));
  // Skips the three entries from the first event. 'went on' is missing because the failed call
  // ended that run of DoAction, while the event after it was handled normally.
  EXPECT_EQ(js->Engine().Eval("seen.slice(3).join(',')"), Boxed(std::string("in Bad,in After")));
  module->Detach();
}

// ---- scripts that fail ----

// Argument errors name the function and the script's own file and line; an
// object where a text belongs is refused by its kind, so its toString never
// runs (a toString calling back into the catalogue once overflowed the stack).
TEST_F(GuiFunctions, ArgumentErrorsNameTheFunctionAndTheScriptsLine) {
  // An interpreter by itself, without a controller that would catch and log the error, so the
  // exception reaches the test directly.
  Vessa::Extensions::Js::JsInterpreter js;
  js.SetGlobal("Gui", Boxed(GuiFunction::ScriptType()));
  // If an argument were turned into a text by force, this toString would run, raise the counter
  // and call the catalogue again with the same object. The counter has to be 0 at the end.
  js.Run("var calls = 0, o = {}; o.toString = function () { ++calls; return Gui.TrimPrefix(o, 'a'); };");
  struct Case {
    const char* Source;
    const char* Failure;
  } cases[] = {
      {"Gui.CheckPetCardLevel(null, 'c', '3');",
       "Error: `GuiFunction.CheckPetCardLevel`: argument 2 must be a number (at level.js:1)"},
      {"\n\nGui.SetInputEnable(null, 1);", "Error: `GuiFunction.SetInputEnable`: argument 1 must be a boolean (at level.js:3)"},
      {"Gui.CheckPetCardLevel(null, 'c', 3e9);",
       "Error: `GuiFunction.CheckPetCardLevel`: argument 2 is out of the range of int (at level.js:1)"},
      {"Gui.ShowTutorialMessage('ctx', 'hi', 0, 0);",
       "Error: `GuiFunction.ShowTutorialMessage`: argument 0 must be a call context (at level.js:1)"},
      {"Gui.TrimPrefix({}, 'a');", "Error: `GuiFunction.TrimPrefix`: argument 0 must be a string (at level.js:1)"},
      {"Gui.TrimPrefix(o, 'a');", "Error: `GuiFunction.TrimPrefix`: argument 0 must be a string (at level.js:1)"},
      {"Gui.TrimPrefix('x', ['a']);", "Error: `GuiFunction.TrimPrefix`: argument 1 must be a string (at level.js:1)"},
      {"Gui.GetClientTextFormat(null, 'k', [{}]);",
       "Error: `GuiFunction.GetClientTextFormat`: argument 2 must be a string (at level.js:1)"},
  };
  // 256 KiB and 8 MiB: the messages must be the same on a small stack and a large one, so that no
  // failure depends on how much stack happens to be left.
  for (const std::size_t stack : {std::size_t{256} << 10, std::size_t{8} << 20}) {
    std::vector<std::string> failures;
    Vessa::Testing::RunOnStack(stack, [&] {
      for (const auto& c : cases) {
        try {
          js.Run(c.Source, "level.js");
          // Keeps the list aligned with the cases. A script that did not fail then shows up as a
          // mismatch at its own index.
          failures.push_back("(no failure)");
        } catch (const Vessa::Extensions::Js::ScriptException& e) {
          failures.push_back(e.what());
        }
      }
    });
    ASSERT_EQ(failures.size(), std::size(cases));
    for (std::size_t i = 0; i < failures.size(); ++i) EXPECT_EQ(failures[i], cases[i].Failure) << stack;
  }
  EXPECT_EQ(js.Eval("calls"), Boxed(0.0)) << "no toString ran";
  // The interpreter stays usable after all these failures.
  EXPECT_EQ(js.Eval("Gui.TrimPrefix('abc', 'a')"), Boxed(std::string("bc")));
}

// A script that re-enters itself through an event (DoAction presses a slot,
// whose click runs the same DoAction) once stopped only deep down, with an
// error whose text could not be read. It stops at the nesting limit, with
// one error that names the function, the limit and the script's line, at a
// small stack as at a large one.
TEST_F(GuiFunctions, AScriptReenteringItselfThroughAnEventStopsWithANamedError) {
  auto groups = std::make_shared<Groups>();
  Provide<IHotpotSlotGroup>(groups);
  Provide<ICookingSlotGroup>(std::make_shared<CookingGroup>(*groups));
  Engine::SceneObject* mark = world_->CreateUIObject("Mark");
  groups->waiting[0].key = "Raw";
  groups->waiting[0].item.mark = mark;
  Vavovi::ControllerSubSystem::AddScriptCatalogues(*Vessa::Extensions::JsControllerManager::Environment());
  const std::string script =
      "var Gui = GetType('VavoviScripts.Functions.GuiFunction'), entered = 0;\n"
      "function Start(ctx) {}\nfunction Enter(ctx) {}\n"
      "function DoAction(ctx) {\n"
      "  ++entered;\n"
      "  Gui.HotpotSlotPressed(ctx, 'Raw');\n"
      "}";
  auto table = std::make_shared<Vessa::DataCollection>("Script.Reenter", "Script.Reenter.Table");
  table->AddRawData(std::make_shared<Vessa::RawStringData>("Row0", NullableString(script)));
  Vessa::DataStorage::AddCollection(table, Vessa::DataConflictMode::Override);
  auto module = std::make_shared<Vavovi::ControllerSubSystem>();
  module->Attach();
  module->MainlineController(Vessa::Extensions::JsControllerManager::GetController("Script.Reenter"));
  auto js = std::dynamic_pointer_cast<Vessa::Extensions::JsController>(module->MainlineController());
  ASSERT_TRUE(js);
  // Taken from the interpreter, so the test follows the limit when it is changed.
  const std::string limit = std::to_string(Vessa::Extensions::Js::JsInterpreter::MaxHostCallNesting);
  for (const std::size_t stack : {std::size_t{256} << 10, std::size_t{8} << 20}) {
    // The controller is the same in both rounds, so its counter has to be set back before each.
    js->Engine().Run("entered = 0;");
    logs.clear();
    Vessa::Testing::RunOnStack(stack, [] { Zozad::Get().DoControllerEvent.Invoke(NullableString("Go")); });
    std::vector<std::string> failures;
    for (const auto& line : logs)
      if (line.find("failed") != std::string::npos) failures.push_back(line);
    ASSERT_EQ(failures.size(), 1u) << stack;
    EXPECT_EQ(failures[0], "JsController : Script.Reenter : DoAction failed : RangeError: "
                           "`GuiFunction.HotpotSlotPressed`: script and host calls nested too deep (the limit is " +
                               limit + " levels; the script re-enters itself) (at Script.Reenter:6)")
        << stack;
    // The first entry comes from the event outside, and each permitted call adds one more; the
    // call that would exceed the limit is refused before it can enter again. With a limit of 3 the
    // count would be 4.
    EXPECT_EQ(js->Engine().Eval("entered"), Boxed(std::stod(limit) + 1)) << stack;
  }
  module->Detach();
}

// A script's log lines are cut at 4 KiB, with a note of the cut.
TEST_F(GuiFunctions, ScriptLogLinesAreCut) {
  std::vector<std::string> uiLog;
  Listen(Zozad::Get().AddUiLog.AddActionListener(Vessa::Callback<void(const Vessa::LogMessageType&, const NullableString&)>(
      [&](const Vessa::LogMessageType&, const NullableString& m) { uiLog.push_back(m.value_or("")); })));
  const std::string huge(8u << 20, 'x');
  // The first 4096 bytes stay, and the note gives the full size, 8388608 bytes, which is 8 shifted
  // left by 20 bits. The note is added after the cut, so the finished line is a little longer than
  // 4096.
  const std::string cut = std::string(4096, 'x') + " ... [cut at 4096 of 8388608 bytes]";
  logs.clear();
  Call("AddLogError", {ctx, huge});
  Call("AddUiLog", {ctx, huge});
  Call("AddUiLogError", {ctx, huge});
  // One line in the program's log and two in the UI log: the cut applies to all three functions,
  // whichever log they write to.
  EXPECT_EQ(logs, std::vector<std::string>{cut});
  EXPECT_EQ(uiLog, (std::vector<std::string>{cut, cut}));
}

TEST_F(GuiFunctions, TheSampleTutorialRunsHeadlessThroughAController) {
  std::ifstream in(std::filesystem::path(DUDOD_SAMPLE_SCRIPTS) / "tutorial_sample.js");
  ASSERT_TRUE(in) << "the sample script is in the data folder";
  // The parentheses around the first iterator are needed; without them the line could be read as
  // the declaration of a function.
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto table = std::make_shared<Vessa::DataCollection>("Script.TutorialSample", "Script.TutorialSample.Table");
  table->AddRawData(std::make_shared<Vessa::RawStringData>("Row0", NullableString(script)));
  Vessa::DataStorage::AddCollection(table, Vessa::DataConflictMode::Override);
  Vavovi::ControllerSubSystem::AddScriptCatalogues(*Vessa::Extensions::JsControllerManager::Environment());
  Connect();
  // The script copies this level into a variable of its own, which is checked at the end.
  Vavovi::VavoviClientGlobal::DataCache()->Data()->CharacterLevel = 5;
  auto guide = HandlerOf<VO::TutorialMessageVo>();
  auto fingers = Provide<IFingerTips>(std::make_shared<Fingers>());
  Engine::SceneObject* play = world_->CreateUIObject("Play");
  auto* image = play->AddComponent<Engine::Image>();
  auto* rez = play->AddComponent<Vessa::Extensions::Tessel::RezComponent>();
  // The object's name serves the finger that points by name, and the same text as the id serves
  // the flicker, which looks for bound objects.
  rez->Id = "Play";
  rez->UpdateBinds();

  auto module = std::make_shared<Vavovi::ControllerSubSystem>();
  module->Attach();
  // Setting the controller enters the script, which shows its message at once. The handler and the
  // scene therefore have to be ready before this line.
  module->MainlineController(Vessa::Extensions::JsControllerManager::GetController("Script.TutorialSample"));
  auto js = std::dynamic_pointer_cast<Vessa::Extensions::JsController>(module->MainlineController());
  ASSERT_TRUE(js);
  ASSERT_EQ(guide->got.size(), 1u) << "the message shows on entry";
  EXPECT_EQ(static_cast<int>(guide->got[0]->Character), 0);
  EXPECT_TRUE(fingers->shown.empty());

  guide->got[0]->CallBack();  // the player taps the message away
  // Two fingers from two sources: the one by name comes from a finger function, and the one by
  // object from the flicker, which points at the object it found.
  EXPECT_EQ(fingers->shown, (std::vector<std::string>{"name:Play@0,40", "obj:Play@0,0"}));
  world_->Step(0.2);
  // Two steps of 0.2 s reach the grey end of the flicker at 0.5, the point where it is easiest to
  // tell from white.
  world_->Step(0.2);
  EXPECT_NEAR(image->GetColor().r, 0.5f, 0.03f) << "Play flickers";

  auto click = std::make_shared<Vessa::FunctionContext>(NullableString(std::string(F::GuiTypes::ButtonClick)),
                                                        Boxed(std::string("RezId.Play")));
  // Sent as an action because the script needs the value as well as the key; a plain event carries
  // the key alone.
  Zozad::Get().DoControllerAction.Invoke(click);
  EXPECT_EQ(js->Engine().Eval("step"), Boxed(std::string("done")));
  EXPECT_EQ(js->Engine().Eval("level"), Boxed(5.0));
  EXPECT_TRUE(fingers->shown.empty());
  // White again, so the script has switched the flicker off and not just removed the fingers.
  EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
  // Takes the module off the signals before the fixture shuts down.
  module->Detach();
}

}  // namespace
}  // namespace VavoviScripts::Functions
