/*
 * Turns the texts and names on a RezComponent into live registrations, and takes them down again.
 * ParseBinds settles which tree and identifier apply, parses the Binds entries, joins the object
 * to its collections, and then adds the automatic switches and click actions. The entries go first
 * because they set the customActive_ and customEnable_ flags that hold the automatic switches
 * back. Each registration leaves a trace in Listeners, widgetHandlers_ or addedTo_, and ClearBinds
 * works from those three alone, so a new kind of registration has to be recorded in one of them.
 * Collections and the static switches live in the global tree, while bindings listen on tree_,
 * which may be a tree component's private one.
 */
#include "framework/engine/rez_component.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include "framework/engine/engine_log.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/numeric.h"
#include "framework/reactive/rez_tree_extensions.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vessa::Extensions::Tessel {

VESSA_DEFINE_TYPE(Vessa::Extensions::Tessel::EmptyVo, "Vessa.Extensions.Tessel.EmptyVo", nullptr)

const std::shared_ptr<EmptyVo>& EmptyVo::Empty() {
  // One shared instance, made on the first call; every caller gets a reference to the same
  // pointer.
  static const auto empty = std::make_shared<EmptyVo>();
  return empty;
}

namespace {

using Rez::RezPath;
using Rez::RezTree;

// The casts to unsigned char matter: std::isspace is undefined for negative values, which a plain
// char can hold for non-ASCII bytes. A text of blanks only gives an empty string.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Strict on type: null, numbers and strings all count as false, so a tree value of 1 does not
// switch anything on.
bool IsTrue(const Boxed& v) {
  const bool* b = v.TryGet<bool>();
  return b && *b;
}

// Null gives an empty text. Whole doubles lose their fraction, so 3.0 shows as "3", while 2.5 goes
// on to ToDebugString. The 1e15 bound and the finite check keep the cast to long long within
// range.
std::string TextOf(const Boxed& v) {
  if (v.IsNull()) return {};
  if (const auto* s = v.TryGet<std::string>()) return *s;
  if (const auto* d = v.TryGet<double>()) {
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15) return std::to_string(static_cast<long long>(*d));
  }
  return v.ToDebugString();
}

// For values bound straight from a tree path: a Color or a 32-bit integer is used, and anything
// else, null included, gives black rather than an error. Expression results go through
// ColorOfResult, which throws on types it cannot convert.
Engine::Color ColorOf(const Boxed& v) {
  if (auto c = v.TryGetRef<Engine::Color>()) return *c;
  if (const auto* i = v.TryGet<std::int32_t>()) return ColorFromInt(*i);
  return Engine::Color::Black();
}

// The result of a colour expression as a colour integer: rounded half to
// even; null is 0; out of the 32-bit range an overflow error.
Engine::Color ColorOfResult(const Boxed& v) {
  if (v.IsNull()) return ColorFromInt(0);
  if (const auto* i = v.TryGet<std::int32_t>()) return ColorFromInt(*i);
  double d = 0;
  if (const auto* p = v.TryGet<double>()) d = *p;
  else if (const auto* b = v.TryGet<bool>()) d = *b ? 1 : 0;
  else throw InvalidCastException();
  return ColorFromInt(ConvertToInt32(d));
}

// A numeric expression result counts as true when it is not 0; a value
// result only when it is the bool true.
bool ResultIsTrue(const Boxed& v, ExpressionKind kind) {
  if (kind == ExpressionKind::Number) {
    const double* d = v.TryGet<double>();
    // NaN needs its own test because NaN != 0 is true in C++.
    return d && *d != 0 && !std::isnan(*d);
  }
  return IsTrue(v);
}

// Looks in the global tree even for a component that has a private one, so lookups by identifier
// or class span all trees. With create false the result may be null; with create true a missing
// collection is made and stored first.
std::shared_ptr<TesselRezCollection> CollectionAt(const RezPath& path, bool create) {
  auto& tree = RezTree::Global();
  auto existing = tree->GetData(path).TryGetRef<TesselRezCollection>();
  if (existing || !create) return existing;
  auto made = std::make_shared<TesselRezCollection>();
  tree->SetData(path, Boxed(made));
  return made;
}

// The process-wide list of click handlers. Lock guards Handlers, since handlers may come and go on
// any thread.
struct ClickEvent {
  std::mutex Lock;
  Event<const std::string&> Handlers;
};
ClickEvent& Clicks() {
  static ClickEvent e;
  return e;
}

// The evaluator shared by all components without a tree component; it reads the global tree.
ExpressionEngine& Running() {
  static auto engine = RezComponent::CreateExpressionEngine(RezTree::Global());
  return *engine;
}
// A separate evaluator for finding the paths an expression reads. AddExpression swaps its "get"
// and "getBool" for recording versions, which must not happen to the engines that run the
// bindings.
ExpressionEngine& Making() {
  static ExpressionEngine engine;
  return engine;
}

}  // namespace

// ---- paths ---------------------------------------------------------------

#define DUDOD_PATH(Fn, Text)             \
  const RezPath& RezComponent::Fn() {    \
    static const RezPath path(Text);     \
    return path;                         \
  }
// Each path is a function-local static, built on first use, so it is ready even when called during
// the start-up of other statics, and the returned reference stays valid.
DUDOD_PATH(TesselRezBasePath, "TesselRez")
DUDOD_PATH(TesselRezIdPath, "TesselRez.Id")
DUDOD_PATH(TesselRezClassPath, "TesselRez.Class")
DUDOD_PATH(TesselRezClassEnablePath, "TesselRez.ClassEnable")
DUDOD_PATH(TesselRezIdEnablePath, "TesselRez.IdEnable")
DUDOD_PATH(TesselRezClassActivePath, "TesselRez.ClassActive")
DUDOD_PATH(TesselRezIdActivePath, "TesselRez.IdActive")
DUDOD_PATH(TesselRezAllButtons, "TesselRez.AllButtons")
#undef DUDOD_PATH

// ---- RezTreeComponent --------------------------------------------------------

ExpressionEngine& RezTreeComponent::GetExpressionEngine() {
  // Made on first use over the private tree. The engine's functions hold the tree by shared
  // pointer, so they never read a dead one.
  if (!exprEngine_) exprEngine_ = RezComponent::CreateExpressionEngine(tree_);
  return *exprEngine_;
}

const Engine::FieldTable& RezTreeComponent::Fields() {
  static const Engine::FieldTable table({Engine::Field("Id", &RezTreeComponent::Id)});
  return table;
}

// ---- statics -------------------------------------------------------------------

std::unique_ptr<ExpressionEngine> RezComponent::CreateExpressionEngine(std::shared_ptr<RezTree> tree) {
  auto engine = std::make_unique<ExpressionEngine>();
  // The lambda owns a share of the tree, which keeps it alive as long as the engine. A missing or
  // non-string argument gives null instead of an error.
  engine->SetFunction("get", [tree](std::span<const Boxed> a) {
    const std::string* p = a.empty() ? nullptr : a[0].TryGet<std::string>();
    return p ? tree->GetData(RezPath(*p)) : Boxed();
  });
  engine->SetFunction("getBool", [tree](std::span<const Boxed> a) {
    const std::string* p = a.empty() ? nullptr : a[0].TryGet<std::string>();
    // The second argument counts only when it is the bool true; when it is left out the fallback
    // is false. The fallback is also the answer when the path argument is not a string or the
    // stored value is not a bool.
    const bool fallback = a.size() > 1 && IsTrue(a[1]);
    return Boxed(p ? ExpressionFunctions::GetBool(tree->GetData(RezPath(*p)), fallback) : fallback);
  });
  return engine;
}

void RezComponent::SetActiveById(std::string_view id, bool active) {
  if (!id.empty()) RezTree::Global()->SetData(TesselRezIdActivePath() + id, active);
}
// Storing null is not the same as storing false: GetIsActive finds no bool under the identifier
// and goes on to the class switches, whereas false would settle the answer as off.
void RezComponent::UnsetActiveById(std::string_view id) {
  if (!id.empty()) RezTree::Global()->SetBoxed(TesselRezIdActivePath() + id, Boxed());
}
void RezComponent::SetActiveByClass(std::string_view c, bool enabled) {
  if (!c.empty()) RezTree::Global()->SetData(TesselRezClassActivePath() + c, enabled);
}
void RezComponent::SetEnableById(std::string_view id, bool enabled) {
  if (!id.empty()) RezTree::Global()->SetData(TesselRezIdEnablePath() + id, enabled);
}
// As with UnsetActiveById, null hands the decision back to the class switches.
void RezComponent::UnsetEnableById(std::string_view id) {
  if (!id.empty()) RezTree::Global()->SetBoxed(TesselRezIdEnablePath() + id, Boxed());
}
void RezComponent::SetEnableByClass(std::string_view c, bool enabled) {
  if (!c.empty()) RezTree::Global()->SetData(TesselRezClassEnablePath() + c, enabled);
}

// Looks without creating, so asking for an unknown identifier gives an empty list and leaves no
// empty collection in the tree.
std::vector<Engine::SceneObject*> RezComponent::GetObjectsById(std::string_view id) {
  auto c = CollectionAt(TesselRezIdPath() + id, false);
  return c ? c->Objects() : std::vector<Engine::SceneObject*>();
}
std::vector<Engine::SceneObject*> RezComponent::GetObjectsByClass(std::string_view className) {
  auto c = CollectionAt(TesselRezClassPath() + className, false);
  return c ? c->Objects() : std::vector<Engine::SceneObject*>();
}
std::vector<Engine::Button*> RezComponent::GetAllButtons() {
  // Created on demand so that the pointer can be dereferenced even before the first button has
  // registered.
  return ComponentsOf<Engine::Button>(CollectionAt(TesselRezAllButtons(), true)->Objects());
}

void RezComponent::AddButtonClick(Callback<void(const std::string&)> handler) {
  auto& e = Clicks();
  const std::lock_guard<std::mutex> lock(e.Lock);
  e.Handlers.Add(std::move(handler));
}
void RezComponent::RemoveButtonClick(const Callback<void(const std::string&)>& handler) {
  auto& e = Clicks();
  const std::lock_guard<std::mutex> lock(e.Lock);
  e.Handlers.Remove(handler);
}

// Copies the handler list under the lock and raises it outside, so a handler may call
// AddButtonClick or RemoveButtonClick without deadlocking on the non-recursive mutex. A handler
// removed after the copy can still get this one call.
void RezComponent::RaiseButtonClick() const {
  Event<const std::string&> handlers;
  {
    auto& e = Clicks();
    const std::lock_guard<std::mutex> lock(e.Lock);
    handlers = e.Handlers;
  }
  handlers.Raise(Id);
}

// ---- the component -------------------------------------------------------------

const Engine::FieldTable& RezComponent::Fields() {
  using C = RezComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Id", &C::Id),
      Field("Class", &C::Class),
      Field("Tag", &C::Tag),
      Field("AutoActiveBind", &C::AutoActiveBind),
      Field("AutoEnabledBind", &C::AutoEnabledBind),
      Field("Binds", &C::Binds),
      Field("Tree", &C::Tree).Optional(),  // without one, the global tree
  });
  return table;
}

void RezComponent::OnStart() {
  Rez::RezBehaviour::OnStart();
  (void)TesselRezSingleton::Instance();
  ParseBinds();
}

void RezComponent::OnDestroy() {
  Rez::RezBehaviour::OnDestroy();
  ClearBinds();
}

// Compiled bindings must run on an engine that reads the same tree they listen to: the tree
// component's engine when there is one, otherwise the shared global one.
ExpressionEngine& RezComponent::GetExpression() {
  if (RezTreeComponent* t = Tree.Get()) return t->GetExpressionEngine();
  return Running();
}

// classes_ is filled only when Class holds a comma list; a single name is answered from Class
// itself. So "hud" gives one entry from Class, and "hud,menu" gives two from classes_ once
// ParseClass has run.
std::vector<std::string> RezComponent::GetClasses() const {
  if (!classes_.empty()) return classes_;
  if (!Class.empty()) return {Class};
  return {};
}

// Trims Class in place, then splits it at commas, dropping blank parts and repeats. "hud, menu
// ,hud" leaves classes_ as "hud", "menu". With fewer than two parts classes_ stays untouched and
// GetClasses falls back to Class.
void RezComponent::ParseClass() {
  if (Class.empty()) return;
  Class = Trim(Class);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto comma = Class.find(',', start);
    parts.push_back(Class.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 2) return;
  for (auto& p : parts) {
    std::string t = Trim(p);
    if (t.empty()) continue;
    if (std::find(classes_.begin(), classes_.end(), t) == classes_.end()) classes_.push_back(std::move(t));
  }
}

// An identifier entry that holds a bool wins in both directions: false there hides the object even
// if a class switch is true. Otherwise one true class is enough, and with no true entry at all the
// answer is false. Before the first parse tree_ is null, so the global tree is read.
bool RezComponent::GetIsActive() const {
  const auto& tree = tree_ ? tree_ : RezTree::Global();
  if (!Id.empty())
  {
    const Boxed forced = tree->GetData(TesselRezIdActivePath() + Id);
    if (const bool* b = forced.TryGet<bool>()) return *b;
  }
  for (const auto& c : GetClasses())
    if (IsTrue(tree->GetData(TesselRezClassActivePath() + c))) return true;
  return false;
}

// The same precedence as GetIsActive, over the enable switches.
bool RezComponent::GetIsEnabled() const {
  const auto& tree = tree_ ? tree_ : RezTree::Global();
  if (!Id.empty())
  {
    const Boxed forced = tree->GetData(TesselRezIdEnablePath() + Id);
    if (const bool* b = forced.TryGet<bool>()) return *b;
  }
  for (const auto& c : GetClasses())
    if (IsTrue(tree->GetData(TesselRezClassEnablePath() + c))) return true;
  return false;
}

// Adds one listener for the identifier path and one per class path, all applying the same rule.
// The pushed value is ignored: GetIsActive or GetIsEnabled reads all the switches again, since one
// path alone cannot tell the result. The listeners capture this, so they must be disposed before
// the component goes.
void RezComponent::BindAutomatic(const RezPath& idBase, const RezPath& classBase, bool active) {
  Engine::SceneObject* obj = &GetSceneObject();
  std::shared_ptr<Rez::IRezListener<Boxed>> last;
  auto bind = [&](const RezPath& path) {
    auto source = Rez::RezTreeExtensions::AsRezListener<Boxed>(tree_, path, Tag);
    if (active) last = TesselRezExtensions::ApplyActive<Boxed>(source, obj, [this](const Boxed&) { return GetIsActive(); });
    else last = TesselRezExtensions::ApplyEnabled<Boxed>(source, obj, [this](const Boxed&) { return GetIsEnabled(); });
    Listeners += last;
  };
  if (!Id.empty()) bind(idBase + Id);
  for (const auto& c : GetClasses()) {
    bind(classBase + c);
    // Without a default of true, an object whose classes were never switched would find no true
    // entry and come out off. It has to be in place before the push below.
    tree_->SetDefaultData(classBase + c, true);
  }
  // The rule reads every path of the binding, so one push shows the state
  // the switches hold now: an object whose class was switched off before it
  // was bound starts off, not on until the next change. (Applying nothing
  // until a value changed left such an object on.)
  if (last) (void)last->Push();
}

void RezComponent::ParseBinds() {
  if (!HasOwner()) return;
  // The tree component's prefix goes on once: a parse after UpdateBinds
  // starts again from the identifier as it was before the prefix, unless the
  // client changed the identifier since.
  RezTreeComponent* treeComp = Tree.Get();
  if (treeComp) {
    tree_ = treeComp->Tree();
    // With a tree component Id "shop" and an Id of "ok", the first parse makes "shop_ok" and keeps
    // "ok" in baseId_. A second parse sees Id equal to prefixedId_, keeps "ok" and gets "shop_ok"
    // again. If the client has set Id to "no" meanwhile, baseId_ becomes "no" and the result is
    // "shop_no".
    if (!prefixed_ || Id != prefixedId_) baseId_ = Id;
    if (!treeComp->Id.empty()) Id = baseId_.empty() ? treeComp->Id : treeComp->Id + "_" + baseId_;
    prefixedId_ = Id;
    prefixed_ = true;
  } else {
    tree_ = RezTree::Global();
  }

  // Must come after tree_ is set, which the bindings listen on, and before the automatic bindings,
  // which check the flags set here.
  for (const auto& entry : Binds) ParseBind(entry);

  Engine::SceneObject& obj = GetSceneObject();
  auto* button = obj.GetComponent<Engine::Button>();
  if (button) {
    AddTo(TesselRezAllButtons(), obj);
    if (!Id.empty()) {
      const auto id = button->OnClick.Add([this] { RaiseButtonClick(); });
      // The remover holds a Ref rather than a pointer, because the widget may be gone by the time
      // ClearBinds runs it.
      widgetHandlers_.push_back([ref = button->GetRefAs<Engine::Button>(), id] {
        if (auto* b = ref.Get()) b->OnClick.Remove(id);
      });
    }
  }
  if (auto* toggle = obj.GetComponent<Engine::Toggle>(); toggle && !Id.empty()) {
    const auto id = toggle->OnValueChanged.Add([this](bool) { RaiseButtonClick(); });
    widgetHandlers_.push_back([ref = toggle->GetRefAs<Engine::Toggle>(), id] {
      if (auto* t = ref.Get()) t->OnValueChanged.Remove(id);
    });
  }
  if (obj.IsDestroyed()) return;
  if (!Id.empty()) AddTo(TesselRezIdPath() + Id, obj);
  ParseClass();
  // From here on all depends on having a class: a component with only an identifier is in its
  // collection, but gets neither automatic switches nor the "Click" actions below.
  const auto classes = GetClasses();
  if (classes.empty()) return;
  for (const auto& c : classes) AddTo(TesselRezClassPath() + c, obj);
  if (!customActive_ && AutoActiveBind) BindAutomatic(TesselRezIdActivePath(), TesselRezClassActivePath(), true);
  if (!customEnable_ && AutoEnabledBind) BindAutomatic(TesselRezIdEnablePath(), TesselRezClassEnablePath(), false);
  if (button) {
    std::vector<RezPath> paths;
    if (!Id.empty()) paths.push_back(TesselRezIdPath() + Id + "Click");
    for (const auto& c : classes) paths.push_back(TesselRezClassPath() + c + "Click");
    // The handler copies the tree, the paths and the button reference, so it does not touch the
    // component. The paths are fixed at parse time; a changed Id or Class takes effect here only
    // after UpdateBinds.
    auto tree = tree_;
    const Boxed arg = Boxed::FromValue(button->GetRefAs<Engine::Button>());
    const auto id = button->OnClick.Add([tree, paths, arg] {
      for (const auto& p : paths) tree->DoAction<Boxed>(p, arg);
    });
    widgetHandlers_.push_back([ref = button->GetRefAs<Engine::Button>(), id] {
      if (auto* b = ref.Get()) b->OnClick.Remove(id);
    });
  }
}

// Splits at the first colon, so the value may contain more of them. "Panel.Title.text:Player.Name"
// walks to child Panel, then to its child Title, and binds property "text" to the path
// Player.Name. With "active:Shop.Open" the target has one part, the loop does not run and the
// component's own object is bound. Entries lacking a colon, a target or a value are skipped
// silently.
void RezComponent::ParseBind(const std::string& entry) {
  const auto colon = entry.find(SplitterCode);
  if (colon == std::string::npos || colon == 0) return;
  const std::string target = Trim(std::string_view(entry).substr(0, colon));
  const std::string value = Trim(std::string_view(entry).substr(colon + 1));
  if (target.empty() || value.empty()) return;
  const RezPath targetPath(target);
  if (targetPath.Count() == 0) {
    EngineLog::LogError("Name is not defined.");
    return;
  }
  Engine::SceneObject* obj = &GetSceneObject();
  for (std::size_t i = 0; i + 1 < targetPath.Count(); ++i) {
    obj = TesselRezExtensions::FindChild(obj, targetPath[i].ToString());
    if (!obj) {
      EngineLog::LogError(targetPath.Count() > 1 ? "Child game object not found : " + targetPath.ToString()
                                                 : std::string("Game object not found."));
      return;
    }
  }
  const std::string property = targetPath[targetPath.Count() - 1].ToString();
  if (value.front() == '@') {
    // All leading '@' signs are dropped, so "@@x" and "@x" give the same expression; a value of
    // nothing but '@' binds nothing.
    const auto start = value.find_first_not_of('@');
    if (start == std::string::npos) return;
    AddExpression(obj, property, value.substr(start));
  } else {
    AddNormalCode(obj, property, RezPath(value));
  }
}

void RezComponent::AddNormalCode(Engine::SceneObject* obj, const std::string& property, const RezPath& path) {
  // A lambda, so that a listener is made only in the branch that uses it and none is left over
  // when the object lacks the needed Text or Graphic.
  auto source = [&] { return Rez::RezTreeExtensions::AsRezListener<Boxed>(tree_, path, Tag); };
  if (property == "active") {
    // Tells ParseBinds to leave out the automatic active switch, which would otherwise drive the
    // state alongside this binding.
    customActive_ = true;
    Listeners += TesselRezExtensions::ApplyActive<Boxed>(source(), obj, &IsTrue);
  } else if (property == "enabled") {
    customEnable_ = true;
    Listeners += TesselRezExtensions::ApplyEnabled<Boxed>(source(), obj, &IsTrue);
  } else if (property == "text") {
    if (obj->GetComponent<Engine::Text>())
      Listeners += TesselRezExtensions::ApplyText<Boxed>(source(), obj, [](const Boxed& v) { return NullableString(TextOf(v)); });
  } else if (property == "color") {
    if (obj->GetComponent<Engine::Graphic>())
      Listeners += TesselRezExtensions::ApplyColor<Boxed>(source(), obj, &ColorOf);
  } else if (property == "click") {
    auto clicks = TesselRezExtensions::ButtonClickAsRezListener(obj);
    auto tree = tree_;
    // A click does two things: it raises the action at the path, and if the tree holds a callback
    // at that same path, it calls that too. The tree and path are captured by value, so the
    // handler does not depend on the component.
    clicks->Subscribe(Callback<void(const Boxed&)>([tree, path](const Boxed&) {
      tree->DoAction(path);
      if (auto action = tree->GetData(path).TryGetRef<Callback<void()>>())
        if (*action) (*action)();
    }));
    Listeners += clicks;
  } else {
    // An unknown property name binds nothing and leaves the path's data without an update.
    return;
  }
  tree_->UpdateData(path);
}

// Works in two passes. The expression is run once on the Making engine with functions that note
// each path they are asked for; then one listener per noted path is added, each evaluating the
// whole expression again. An expression reading A and B is thus recomputed when either changes. A
// path that the first run does not ask for is not listened to, and an expression that reads no
// path gets no binding.
void RezComponent::AddExpression(Engine::SceneObject* obj, const std::string& property, const std::string& expression) {
  const ExpressionKind kind = property == "text" ? ExpressionKind::Value : ExpressionKind::Number;
  std::vector<std::string> paths;
  auto note = [&paths](const std::string& p) {
    // A path read twice is noted once, so it does not get two listeners doing the same work.
    if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
  };
  auto tree = tree_;
  ExpressionEngine& making = Making();
  making.SetFunction("get", [&note, tree](std::span<const Boxed> a) {
    const std::string* p = a.empty() ? nullptr : a[0].TryGet<std::string>();
    if (!p) return Boxed();
    note(*p);
    return tree->GetData(RezPath(*p));
  });
  making.SetFunction("getBool", [&note, tree](std::span<const Boxed> a) {
    const std::string* p = a.empty() ? nullptr : a[0].TryGet<std::string>();
    const bool fallback = a.size() > 1 && IsTrue(a[1]);
    if (!p) return Boxed(fallback);
    note(*p);
    return Boxed(ExpressionFunctions::GetBool(tree->GetData(RezPath(*p)), fallback));
  });
  try {
    (void)making.Interpret(expression, kind);
  } catch (const std::exception& e) {
    // An error is logged but does not end the method: paths noted before the throw are still
    // bound, so an expression that fails only on the present values can work once they change.
    EngineLog::LogError("Expression Error : " + expression + " (" + e.what() + ")");
  }
  // The recording functions refer to the local note and paths, while the engine is static, so they
  // must be removed before this method returns.
  making.RemoveFunction("get");
  making.RemoveFunction("getBool");

  for (const auto& p : paths) {
    ExpressionEngine::Compiled compiled;
    try {
      compiled = GetExpression().Compile(expression, kind);
    } catch (const std::exception&) {
      // An expression that cannot be compiled adds no listener for this path.
      continue;
    }
    auto source = Rez::RezTreeExtensions::AsRezListener<Boxed>(tree_, RezPath(p), Tag);
    if (property == "active") {
      customActive_ = true;
      Listeners += TesselRezExtensions::ApplyActive<Boxed>(source, obj, [compiled, kind](const Boxed&) {
        // The value pushed by the listener is ignored; the compiled expression reads the tree
        // itself, as the change may concern only one of its inputs.
        return ResultIsTrue(compiled(), kind);
      });
    } else if (property == "enabled") {
      customEnable_ = true;
      Listeners += TesselRezExtensions::ApplyEnabled<Boxed>(source, obj, [compiled, kind](const Boxed&) {
        return ResultIsTrue(compiled(), kind);
      });
    } else if (property == "text") {
      if (obj->GetComponent<Engine::Text>())
        Listeners += TesselRezExtensions::ApplyText<Boxed>(
            source, obj, [compiled](const Boxed&) { return NullableString(TextOf(compiled())); });
    } else if (property == "color") {
      if (obj->GetComponent<Engine::Graphic>())
        Listeners += TesselRezExtensions::ApplyColor<Boxed>(source, obj,
                                                            [compiled](const Boxed&) { return ColorOfResult(compiled()); });
    }
  }
  // Runs after all listeners are in place, so an update of one path meets the complete set of
  // bindings.
  for (const auto& p : paths) tree_->UpdateData(RezPath(p));
}

void RezComponent::AddTo(const RezPath& path, Engine::SceneObject& obj) {
  CollectionAt(path, true)->AddSceneObject(&obj);
  // Remembers the path as used, which lets ClearBinds find the collection after Id or Class has
  // changed.
  addedTo_.push_back(path);
}

void RezComponent::ClearBinds() {
  // The paths of the parse, not of the current Id: the client changes Id and
  // then calls UpdateBinds, and the object must leave the old collection.
  const auto addedTo = std::move(addedTo_);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
  // parse fills it.
  addedTo_.clear();
  if (HasOwner() && !GetSceneObject().IsDestroyed()) {
    Engine::SceneObject* obj = &GetSceneObject();
    // Looks up without creating, so leaving a collection that no longer exists does not bring it
    // back.
    for (const auto& path : addedTo)
      if (auto c = CollectionAt(path, false)) c->RemoveSceneObject(obj);
  }
  if (Listeners) Listeners->Dispose();
  Listeners = nullptr;
  // The list is moved out first, so the member is already empty while the removers run and each of
  // them runs once.
  auto handlers = std::move(widgetHandlers_);
  widgetHandlers_.clear();
  for (auto& remove : handlers) remove();
}

}  // namespace Vessa::Extensions::Tessel
