/*
 * Turns scene descriptions in JSON into live objects and reports what in them does not fit.
 * SceneLibrary finds and caches descriptions, and World builds from them in two passes:
 * BuildObject makes the objects and bare components, then SceneLoadContext::LoadComponent gives
 * each component its settings, so a reference may name an object that comes later in the file. The
 * context notes which keys were read and which names were resolved, and turns the rest into
 * warnings. Hooks wait until both passes are over. Scenes, templates and CheckScene share these
 * passes and differ in what becomes of the roots.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collision.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/log.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Engine {

namespace {
// Deeper trees than this in a description are cut off: a hostile file must
// not exhaust the stack.
constexpr int kMaxDepth = 64;
}  // namespace

SceneObject* Scene::GetRoot(int index) const {
  // The negative case has to be refused before the cast below, which would turn it into a huge
  // index.
  if (index < 0 || index >= RootCount()) return nullptr;
  return roots_[static_cast<std::size_t>(index)].get();
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

Resources& WorldResources(World& world) { return world.GetResources(); }

// Looks a path such as "Effects/Core" up among the roots of this load only: the first part must be
// a root's name, the rest is searched below it. The value may be the path itself or an object
// holding it under "ref". It makes no note, so callers can try it without causing a warning.
SceneObject* SceneLoadContext::FindObject(const SceneValue& value) const {
  const SceneValue& v = value.IsObject() ? value["ref"] : value;
  if (!v.IsString() || v.AsString().empty()) return nullptr;
  std::string_view path = v.AsString();
  std::size_t slash = path.find('/');
  // Without a slash the count is npos, and the whole path is the root's name.
  std::string_view rootName = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->Name() != rootName) continue;
    if (slash == std::string_view::npos) return r;
    // No return on failure: several roots may share a name, and a later one may have the rest of
    // the path.
    if (auto* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

SceneObject* SceneLoadContext::ResolveObject(const SceneValue& value) const {
  SceneObject* o = FindObject(value);
  NoteUse(value, o != nullptr, nullptr);
  return o;
}

// Objects of the scene win over templates of the same name. Templates are found only by a plain
// string, not through "ref".
SceneObject* SceneLoadContext::ResolveObjectOrTemplate(const SceneValue& value) const {
  if (SceneObject* o = FindObject(value)) {
    NoteUse(value, true, nullptr);
    return o;
  }
  if (value.IsString() && !value.AsString().empty())
    if (SceneObject* t = world_.GetResources().FindTemplate(value.AsString())) {
      NoteUse(value, true, nullptr);
      return t;
    }
  // Searches once more in vain, but through ResolveObject, which notes the failure for the
  // warning.
  return ResolveObject(value);  // neither: the load names it
}

SpritePtr SceneLoadContext::ResolveSprite(const SceneValue& value) const {
  SpritePtr s;
  bool known = false;
  if (value.IsString() && !value.AsString().empty()) {
    // A name no pack or code added is misspelt or its art is missing: the
    // placeholder keeps the widget's place, and where the art is complete
    // the load says so, with a window or without.
    Resources& res = world_.GetResources();
    // With ReportUnknownSprites off an unknown name counts as known, so no warning follows.
    known = res.HasSprite(value.AsString()) || !res.ReportUnknownSprites;
    s = res.GetSprite(value.AsString());
  }
  // An empty or absent value gets here with known still false. Its written form is empty, so
  // LoadComponent treats it as a missing key and not as a bad name.
  NoteUse(value, known, "is no sprite name");
  return s;
}

namespace {
// How a value was written, for a warning.
std::string Written(const SceneValue& value) {
  const SceneValue& v = value.IsObject() ? value["ref"] : value;
  // Empty text is a signal: LoadComponent reads it as "nothing was given".
  if (v.IsNull() || (v.IsString() && v.AsString().empty())) return {};
  if (v.IsString()) return "\"" + v.AsString() + "\"";
  return "a value of the wrong kind";
}

std::string PathOf(const SceneObject& obj) {
  std::string path = obj.Name();
  // Built from the object upwards, each parent put in front: "Core", then "Spark/Core".
  for (const SceneObject* p = obj.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}
}  // namespace

void SceneLoadContext::NoteUse(const SceneValue& value, bool resolved, const char* why) const {
  auto* reads = SceneValueReads::Current();
  // Outside LoadComponent nothing is watching, and resolving a value leaves no trace.
  if (!watching_ || !reads) return;
  // The value's text is copied now, and judged only after the component has finished loading.
  uses_.push_back({reads->KeyOf(value), Written(value), resolved, why});
}

bool SceneLoadContext::Given(const SceneValue& props, std::string_view key) const {
  if (props.Has(key)) return true;
  // The address is compared so that only the component's own keys are noted. A key absent from an
  // object nested inside them is not reported as missing.
  if (watching_ && SceneValueReads::Current() && &SceneValueReads::Current()->Watched() == &props)
    uses_.push_back({std::string(key), {}, false, nullptr});
  return false;
}

// Takes effect whether called before or after the key is looked up, since the notes are judged at
// the end. It has to be called while the component loads, because LoadComponent clears the list
// first.
void SceneLoadContext::Optional(std::initializer_list<std::string_view> keys) const {
  for (auto k : keys) optional_.emplace_back(k);
}

// Loads one component and collects four kinds of complaint: names that lead nowhere, needed keys
// left out, values of the wrong kind, and keys nothing read. None of them stops the load.
void SceneLoadContext::LoadComponent(Component& component, const SceneValue& props) {
  // Taken before the watch starts: listing them is no read.
  std::vector<std::string> given;
  // "type" and "enabled" are read by BuildObject before this, so here they would look unread.
  for (const auto& m : props.Members())
    if (m.first != "type" && m.first != "enabled") given.push_back(m.first);
  uses_.clear();
  optional_.clear();
  std::vector<std::string> unread;
  std::vector<SceneValueReads::WrongValue> wrong;
  {
    // The block sets how long reads are recorded: unread keys and wrong values must be taken out
    // before it closes, and the messages are put together after it.
    SceneValueReads reads(props);
    // Clears the flag however the block is left, an exception included.
    struct Watch {
      bool& on;
      explicit Watch(bool& b) : on(b) { on = true; }
      ~Watch() { on = false; }
    } watch(watching_);
    // Declared fields come first, so LoadProperties can build on them or override them. A key read
    // by either one counts as read.
    if (const FieldTable* table = component.DeclaredFields()) table->Load(component, props, *this);
    component.LoadProperties(props, *this);
    for (const auto& key : given)
      if (!reads.WasRead(key)) unread.push_back(key);
    wrong = reads.WrongValues();
  }
  const std::string who = std::string(component.TypeName()) + " on \"" + PathOf(component.GetSceneObject()) + "\"";
  auto isOptional = [&](const std::string& key) {
    return std::find(optional_.begin(), optional_.end(), key) != optional_.end();
  };
  std::vector<std::string> missing;
  for (const Use& u : uses_) {
    if (u.resolved) continue;
    // Something was written but did not resolve, so it is quoted: a sprite "bal" gives "... "bal"
    // is no sprite name". Being optional excuses only a key left out, not a wrong name.
    if (!u.given.empty()) {
      Warnings.push_back(who + ": \"" + u.key + "\" " + u.given + " " + (u.why ? u.why : "names no object of the scene"));
    } else if (!isOptional(u.key) && std::find(missing.begin(), missing.end(), u.key) == missing.end()) {
      missing.push_back(u.key);
      Warnings.push_back(who + " needs \"" + u.key + "\", which the scene leaves out");
    }
  }
  for (const auto& w : wrong) Warnings.push_back(who + ": \"" + w.Key + "\" " + w.Problem);
  for (const auto& key : unread) Warnings.push_back(who + ": no component reads \"" + key + "\"");
  uses_.clear();
  optional_.clear();
}

// These strings are what a description writes under "type"; renaming one breaks the scenes that
// use it.
ComponentRegistry::ComponentRegistry() {
  Register<Camera>("Camera");
  Register<Collider2D>("Collider2D");
  Register<Canvas>("Canvas");
  Register<Text>("Text");
  Register<Image>("Image");
  Register<SpriteRenderer>("SpriteRenderer");
  Register<Button>("Button");
  Register<Toggle>("Toggle");
  Register<ToggleGroup>("ToggleGroup");
  Register<InputField>("InputField");
  Register<Dropdown>("Dropdown");
  Register<LayoutGroup>("LayoutGroup");
  Register<GridLayoutGroup>("GridLayoutGroup");
  Register<ScrollArea>("ScrollArea");
  Register<AudioSource>("AudioSource");
  Register<ParticleEmitter>("ParticleEmitter");
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  // Null for an unknown name; BuildObject turns a missing component into a warning and goes on
  // with the next.
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

// Get makes a file name out of the scene name, so separators and control characters are refused,
// and a leading dot too, which covers "..". The limit of 128 counts bytes, not characters.
bool SceneLibrary::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool SceneLibrary::AddDescription(std::string_view json, std::string* error) {
  auto v = ParseSceneJson(json, error);
  if (!v) return false;
  if (!v->IsObject() || !(*v)["name"].IsString() || !IsSafeName((*v)["name"].AsString())) {
    if (error) *error = "a scene description needs a \"name\"";
    return false;
  }
  // Copied out first, because the name lives inside the value that is moved on the next line. An
  // earlier description of the same name is replaced.
  std::string name = (*v)["name"].AsString();
  descriptions_[name] = std::move(*v);
  return true;
}

// Descriptions already held come first, then the folder. A file that parses is kept and not read
// again; a failure is not kept, so a later call tries the file anew.
const SceneValue* SceneLibrary::Get(std::string_view name, std::string* error) {
  auto it = descriptions_.find(name);
  if (it != descriptions_.end()) return &it->second;
  // Has to come before the path is put together below.
  if (!IsSafeName(name)) {
    if (error) *error = "refused scene name \"" + std::string(name) + "\"";
    return nullptr;
  }
  if (folder_.empty()) {
    if (error) *error = "no scene \"" + std::string(name) + "\"";
    return nullptr;
  }
  std::ifstream in(folder_ / (std::string(name) + ".json"), std::ios::binary);
  if (!in) {
    if (error) *error = "no scene \"" + std::string(name) + "\"";
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  auto v = ParseSceneJson(ss.str(), error);
  if (!v || !v->IsObject()) {
    // The parser's own reason is kept when there is one; this text is for valid JSON that is not
    // an object.
    if (error && error->empty()) *error = "scene \"" + std::string(name) + "\" is not an object";
    return nullptr;
  }
  // Stored under the name asked for, whatever "name" the file itself gives.
  auto [pos, _] = descriptions_.emplace(std::string(name), std::move(*v));
  return &pos->second;
}

// --- building scenes in the world --------------------------------------------

bool World::LoadScene(std::string_view name) {
  std::string err;
  // The description is looked up at once even if the load has to wait, so the caller learns of a
  // bad name here. True therefore means accepted, not yet loaded.
  if (!library_.Get(name, &err)) {
    lastWarnings_ = {err};
    LogWarning(err);
    return false;
  }
  if (inFrame_) {
    // A single name is kept, so a later request replaces one still waiting.
    pendingLoad_ = std::string(name);
  } else if (callDepth_ > 0) {
    loadAtSafePoint_ = std::string(name);  // a hook's walk is under way
  } else {
    EngineCall call(*this);
    PerformLoad(std::string(name));
  }
  return true;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name) {
  // The name is not checked here. The caller and the queue share the operation, so it lives on if
  // either lets go of it.
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName_ = std::string(name);
  asyncLoads_.push_back(op);
  return op;
}

namespace {
// Keys left out keep the rectangle's present anchors, pivot, size and position, while rotation
// falls back to 0 and scale to 1. An object with a rectangle returns early, so its "transform" key
// is not read.
void ApplyPlacement(SceneObject& obj, const SceneValue& desc) {
  Transform& t = obj.GetTransform();
  if (auto* r = obj.GetRectTransform()) {
    const SceneValue& rd = desc["rect"];
    r->SetAnchorMin(rd["anchorMin"].AsVector2(r->AnchorMin()));
    r->SetAnchorMax(rd["anchorMax"].AsVector2(r->AnchorMax()));
    r->SetPivot(rd["pivot"].AsVector2(r->Pivot()));
    r->SetSizeDelta(rd["size"].AsVector2(r->SizeDelta()));
    r->SetAnchoredPosition(rd["position"].AsVector2(r->AnchoredPosition()));
    r->SetLocalRotation(rd["rotation"].AsFloat(0));
    r->SetLocalScale(rd["scale"].AsVector3(Vector3::One()));
    return;
  }
  const SceneValue& td = desc["transform"];
  t.SetLocalPosition(td["position"].AsVector3({}));
  t.SetLocalRotation(td["rotation"].AsFloat(0));
  t.SetLocalScale(td["scale"].AsVector3(Vector3::One()));
}
}  // namespace

// Makes one description's whole tree, but only lists each component with its settings for a later
// pass. The list points into the description, which must stay in place until LoadComponent has run
// on every pair.
void World::BuildObject(const SceneValue& desc, SceneObject* parent, SceneLoadContext& ctx,
                        std::vector<std::pair<Component*, const SceneValue*>>& props) {
  struct Frame {
    const SceneValue* desc;
    SceneObject* parent;
    int depth;
  };
  // Iterative, so the depth of a description cannot exhaust the stack.
  std::vector<Frame> stack{{&desc, parent, 0}};
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    const SceneValue& d = *f.desc;
    if (!d.IsObject()) {
      ctx.Warnings.push_back("an object description is not an object");
      continue;
    }
    // The top object has depth 0, so 65 levels are made. An object at depth 65 is dropped along
    // with everything below it, as its children are never pushed.
    if (f.depth > kMaxDepth) {
      ctx.Warnings.push_back("objects nested deeper than the limit were left out");
      continue;
    }
    bool rect = d.Has("rect");
    SceneObject* obj = rect ? CreateUIObject(d["name"].AsString("Object"), f.parent)
                            : CreateObject(d["name"].AsString("Object"), f.parent);
    // Roots go into the context, where FindObject looks for names.
    if (!f.parent) ctx.AddRoot(obj);
    if (d["tag"].IsString()) obj->SetTag(d["tag"].AsString());
    if (d["bindingId"].IsString()) obj->SetBindingId(d["bindingId"].AsString());
    obj->SetLayer(d["layer"].AsInt(0));
    obj->activeSelf_ = d["active"].AsBool(true);
    // The parent was finished before its children were pushed, so its state can be relied on here.
    obj->UpdateActiveInHierarchy(f.parent ? f.parent->ActiveInHierarchy() : true);
    ApplyPlacement(*obj, d);
    for (const SceneValue& cd : d["components"].Items()) {
      std::string type = cd["type"].AsString("");
      Component* c = obj->AddComponentByName(type);
      if (!c) {
        ctx.Warnings.push_back("unknown component type \"" + type + "\" on \"" + obj->Name() + "\"");
        continue;
      }
      // Without the key the component keeps its own default.
      if (cd.Has("enabled")) c->enabled_ = cd["enabled"].AsBool(true);
      props.push_back({c, &cd});
    }
    // "keep" counts only on a root.
    if (!f.parent && d["keep"].AsBool(false)) KeepAcrossLoads(obj);
    const auto& children = d["children"].Items();
    // Pushed in reverse so that children are made in file order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&*it, obj, f.depth + 1});
  }
}

// Replaces the active scene. The description is looked up before anything is torn down, so an
// unknown name leaves the running scene as it was.
bool World::PerformLoad(const std::string& name) {
  std::string err;
  const SceneValue* desc = library_.Get(name, &err);
  if (!desc) {
    lastWarnings_ = {err};
    return false;
  }
  HookDepth depth(*this);
  // The old scene goes first, with its hooks, and what they make in it
  // meanwhile goes with it; kept objects stay. This runs only at a safe
  // point (phase 2, or the end of the outermost call), so tearing down here
  // shrinks no list under a walker.
  TearDown(*activeScene_);
  activeScene_.reset(new Scene(name));

  SceneLoadContext ctx(*this);
  std::vector<std::pair<Component*, const SceneValue*>> props;
  building_ = true;
  for (const SceneValue& od : (*desc)["objects"].Items()) BuildObject(od, nullptr, ctx, props);
  // The second pass, begun only when all roots exist, so references work in both directions
  // between them.
  for (auto& [c, p] : props) ctx.LoadComponent(*c, *p);
  building_ = false;
  lastWarnings_ = std::move(ctx.Warnings);
  for (auto& warning : lastWarnings_) LogWarning("scene \"" + name + "\": " + warning);
  // Hooks run once everything exists and has its settings, roots in file
  // order (kept ones too), each tree depth first. Objects kept from before
  // the load are already live.
  std::vector<Ref<SceneObject>> roots;
  // References, not pointers: the hooks of one root may destroy another before its turn, and Get
  // then gives null.
  for (SceneObject* r : ctx.Roots()) roots.push_back(r->GetRef());
  for (auto& r : roots)
    if (auto* o = r.Get(); o && o->ActiveInHierarchy()) OnObjectActivated(*o);
  // Listeners are told last, after the objects' own hooks have run.
  SceneLoaded.Invoke(name);
  return true;
}

// Builds a description as an inactive object that scene loads leave alone. It has a context of its
// own, so its references reach its own tree and, where a component allows it, templates registered
// earlier, but not objects of the scene.
SceneObject* World::BuildTemplate(const SceneValue& desc, std::vector<std::string>& warnings) {
  if (!desc.IsObject()) {
    warnings.push_back("a template description is not an object");
    return nullptr;
  }
  SceneLoadContext ctx(*this);
  std::vector<std::pair<Component*, const SceneValue*>> props;
  // The old value is put back at the end, as a build may already be under way around this call.
  bool was = building_;
  building_ = true;
  BuildObject(desc, nullptr, ctx, props);
  SceneObject* root = ctx.Roots().empty() ? nullptr : ctx.Roots().front();
  // Inactive before any hook could run: a template never lives itself.
  if (root) {
    root->activeSelf_ = false;
    // Passes the change down, so the children count as inactive before their components get their
    // settings.
    root->UpdateActiveInHierarchy(true);
  }
  for (auto& [c, p] : props) ctx.LoadComponent(*c, *p);
  building_ = was;
  for (auto& w : ctx.Warnings) warnings.push_back(std::move(w));
  // Without this the next scene load would tear the template down with the scene around it.
  if (root) KeepAcrossLoads(root);
  return root;
}

// A trial run: builds the scene next to the active one, loads its settings, destroys it and
// returns the warnings. The active scene is not torn down, and the warnings of the last real load
// stay as they were.
std::vector<std::string> World::CheckScene(std::string_view name,
                                          const std::function<void(SceneObject& root)>& built) {
  std::string err;
  const SceneValue* desc = library_.Get(name, &err);
  if (!desc) return {err};
  EngineCall call(*this);
  SceneLoadContext ctx(*this);
  std::vector<std::pair<Component*, const SceneValue*>> props;
  bool was = building_;
  building_ = true;
  for (const SceneValue& od : (*desc)["objects"].Items()) BuildObject(od, nullptr, ctx, props);
  for (SceneObject* r : ctx.Roots()) {
    // Switched off before the settings are loaded, so the trial objects do not come to life beside
    // the real ones.
    r->activeSelf_ = false;
    r->UpdateActiveInHierarchy(true);
  }
  for (auto& [c, p] : props) ctx.LoadComponent(*c, *p);
  building_ = was;
  if (built)
    for (SceneObject* r : ctx.Roots()) built(*r);
  for (SceneObject* r : ctx.Roots()) Destroy(r);
  // The move is written out because a member of a local is not moved on return by itself.
  return std::move(ctx.Warnings);
}

}  // namespace Engine
