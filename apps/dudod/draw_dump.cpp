#include "apps/dudod/draw_dump.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/engine/tooltip_trigger.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/selectable.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

std::string PathOf(const Engine::SceneObject& o) {
  std::string path = o.Name();
  for (const Engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// A text on one line, quoted: quotes, backslashes and line breaks escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

bool IsSelfOrUnder(const Engine::SceneObject* o, const Engine::SceneObject& of) {
  for (; o; o = o->Parent())
    if (o == &of) return true;
  return false;
}

// One glyph of a number drawn in pictures (a count on a badge, a cost).
bool IsDigitGlyph(const Engine::Image& image) {
  const Engine::SceneObject* parent = image.GetSceneObject().Parent();
  const auto* group = parent ? parent->GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>() : nullptr;
  if (!group) return false;
  const auto& glyphs = group->Images();
  return std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& glyph) { return glyph.Get() == &image; });
}

constexpr int kDragSteps = 12;

// Less than half opaque, an element leaves what lies under it readable: a
// button's all but clear tap area over its caption hides nothing.
constexpr float kHidingAlpha = 0.5f;

float DrawnAlpha(const Engine::DrawItem& d) {
  if (d.Type == Engine::DrawItem::Kind::Sprite) return d.Sprite->GetColor().a;
  return d.Widget ? d.Widget->DrawnColor().a : 0.0f;
}

// The topmost element at a screen point that hides what is under it: as
// Engine::TopmostDrawnAt, passing over elements too clear to hide anything.
const Engine::SceneObject* TopmostHidingAt(const std::vector<Engine::DrawItem>& list, Engine::Vector2 at,
                                           const Engine::SceneObject& owner) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!Engine::Draws(*it)) continue;
    const Engine::SceneObject* o = Engine::ItemOwner(*it);
    const bool own = o && IsSelfOrUnder(o, owner);
    const bool text = it->Type != Engine::DrawItem::Kind::Sprite && dynamic_cast<const Engine::Text*>(it->Widget);
    if (!own && (text || DrawnAlpha(*it) < kHidingAlpha)) continue;
    Engine::Rect r = Engine::ItemBounds(*it);
    if (it->Type != Engine::DrawItem::Kind::Sprite) r = Engine::Intersect(r, it->Clip);
    if (!(r.width > 0) || !(r.height > 0) || !r.Contains(at)) continue;
    return o;
  }
  return nullptr;
}

// The object a press on the element reaches: the nearest of the owner and
// its ancestors that takes a press, as the input's routing finds it.
const Engine::SceneObject* PressTaker(const Engine::SceneObject* o) {
  for (; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() &&
          Engine::HasEvent(c->HandledPointerEvents(), Engine::PointerEvents::Down))
        return o;
  return nullptr;
}

// A widget a player taps: a hit graphic whose press reaches a button or
// toggle, or a tip's trigger, on its own object or on the ancestor whose
// tap it takes (a tile's frame under a button with no picture of its own).
// The tour holds it to be on top at its centre like a caption: a picture
// over it takes the tap.
const Engine::SceneObject* TappedObject(const Engine::DrawItem& d, const Engine::SceneObject& owner) {
  const auto* graphic = d.Widget ? d.Widget->AsGraphic() : nullptr;
  if (!graphic || !graphic->RaycastTarget || dynamic_cast<const Engine::Text*>(d.Widget)) return nullptr;
  const Engine::SceneObject* taker = PressTaker(&owner);
  if (!taker) return nullptr;
  for (const auto& c : taker->Components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (dynamic_cast<const Engine::Selectable*>(c.get()) ||
        dynamic_cast<const Vessa::Extensions::Tessel::TooltipTrigger*>(c.get()))
      return taker;
  }
  return nullptr;
}

// A clear button laid over a picture of its own tile (a card's frame under
// the tile's button of the frame's size, which has no picture of its own):
// the drawn part whose tap the button takes. Looked for among every hit at
// the part's centre, so that a picture over both still leaves the part
// marked and is found taking its tap. A smaller part inside the button (a
// badge, a slot's hotpot) is no face of it.
const Engine::SceneObject* ClearButtonOver(Engine::World& world, const std::vector<Engine::DrawItem>& list,
                                           const Engine::DrawItem& d, const Engine::SceneObject& owner,
                                           Engine::Vector2 at) {
  if (!d.Widget || !d.Widget->AsGraphic() || dynamic_cast<const Engine::Text*>(d.Widget)) return nullptr;
  if (DrawnAlpha(d) < kHidingAlpha) return nullptr;
  const Engine::SceneObject* parent = owner.Parent();
  if (!parent) return nullptr;
  for (const Engine::SceneObject* hit : world.GetInput().RaycastAll(at)) {
    const Engine::SceneObject* button = PressTaker(hit);
    if (!button || button == &owner || button->Parent() != parent || hit != button) continue;
    const Engine::Rect part = Engine::ItemBounds(d);
    bool same = false;
    for (const auto& item : list) {
      if (Engine::ItemOwner(item) != hit || item.Type == Engine::DrawItem::Kind::Sprite) continue;
      const Engine::Rect face = Engine::ItemBounds(item);
      same = std::abs(face.x - part.x) < 1.5f && std::abs(face.y - part.y) < 1.5f &&
             std::abs(face.width - part.width) < 1.5f && std::abs(face.height - part.height) < 1.5f;
      if (same) break;
    }
    if (!same) continue;
    for (const auto& c : button->Components())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<const Engine::Selectable*>(c.get()))
        return button;
  }
  return nullptr;
}

// A button with no face of its own (its hit graphic is clear) laid over a
// picture stands for the picture: it taking the picture's tap is what the
// player means, not a cover.
bool FacelessButton(const std::vector<Engine::DrawItem>& list, const Engine::SceneObject* hit) {
  const Engine::SceneObject* button = PressTaker(hit);
  if (!button || hit != button) return false;
  bool selectable = false;
  for (const auto& c : button->Components())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<const Engine::Selectable*>(c.get()))
      selectable = true;
  if (!selectable) return false;
  for (const auto& item : list)
    if (Engine::ItemOwner(item) == hit && Engine::Draws(item) && DrawnAlpha(item) >= kHidingAlpha) return false;
  return true;
}

int CountActive(const Engine::SceneObject& o) {
  if (!o.ActiveInHierarchy()) return 0;
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountActive(*o.GetChild(i));
  return n;
}

// One "draw ..." line of DumpDraw's, with the path of the element's owner.
struct DrawnLine {
  std::string Path;
  std::string Line;
  // Whether any of it lies in the window (and its scroll area).
  bool InView = false;
  // The line without what lies over it ("top=", "cover=", "taker="): what
  // the element itself draws. An element drawn over it differs itself.
  std::string Look;
};

std::vector<DrawnLine> DrawnLines(Engine::World& world) {
  using Engine::DrawItem;
  const float height = static_cast<float>(world.ScreenHeight());
  const Engine::Rect screen{0, 0, static_cast<float>(world.ScreenWidth()), height};
  const std::vector<DrawItem> list = Engine::BuildDrawList(world);
  std::vector<DrawnLine> lines;
  char buf[160];
  for (const DrawItem& d : list) {
    if (!Engine::Draws(d)) continue;
    const Engine::SceneObject* owner = Engine::ItemOwner(d);
    if (!owner) continue;
    std::string out;
    const Engine::Rect r = Engine::ItemBounds(d);
    const Engine::Rect clip = d.Type == DrawItem::Kind::Sprite
                                  ? (d.Cam ? Engine::Intersect(screen, d.Cam->PixelRect()) : screen)
                                  : d.Clip;
    const Engine::Rect shown = Engine::Intersect(r, clip);
    const float area = r.width * r.height;
    const float share = area > 0 ? shown.width * shown.height / area : 0;
    // Clipped by a scroll area: its clip is smaller than the camera's view.
    const Engine::Rect view = d.Cam ? Engine::Intersect(screen, d.Cam->PixelRect()) : screen;
    const bool scrolled = clip.width < view.width - 0.5f || clip.height < view.height - 0.5f;
    const char* kind = "image";
    std::string sprite, text;
    long font = 0;
    bool digit = false;
    if (d.Type == DrawItem::Kind::Sprite) {
      kind = "sprite";
      if (auto sp = d.Sprite->GetSprite()) sprite = sp->Name;
    } else if (auto* label = dynamic_cast<const Engine::Text*>(d.Widget)) {
      kind = "text";
      text = label->DisplayedText();
      float pxPerUnit = 1;
      if (const Engine::RectTransform* rect = label->GetRectTransform()) {
        const float units = rect->GetRect().width;
        pxPerUnit = units > 0 ? r.width / units : 0;
      } else if (label->FontSize > 0) {
        pxPerUnit = r.height / static_cast<float>(label->FontSize);
      }
      font = std::lround(static_cast<float>(label->FontSize) * pxPerUnit);
    } else if (auto* image = dynamic_cast<const Engine::Image*>(d.Widget)) {
      if (auto sp = image->GetSprite()) sprite = sp->Name;
      digit = IsDigitGlyph(*image);
    }
    // Topmost at its own centre (other objects' texts and all but clear
    // elements do not cover it).
    int top = 0;
    const Engine::SceneObject* cover = nullptr;
    if (shown.width > 0 && shown.height > 0) {
      cover = TopmostHidingAt(list, shown.Center(), *owner);
      top = IsSelfOrUnder(cover, *owner) ? 1 : 0;
    }
    std::snprintf(buf, sizeof buf, " x=%ld y=%ld w=%ld h=%ld shown=%.2f scrolled=%d top=%d", std::lround(r.x),
                  std::lround(height - r.yMax()), std::lround(r.width), std::lround(r.height), share,
                  scrolled ? 1 : 0, top);
    out += "draw ";
    out += kind;
    out += ' ';
    out += PathOf(*owner);
    out += buf;
    // Too clear to hide anything (an input mask, a faded picture): what a
    // check of what the player sees passes over.
    const bool clear = DrawnAlpha(d) < kHidingAlpha;
    if (clear) out += " clear=1";
    if (!sprite.empty()) out += " sprite=" + sprite;
    if (font) out += " font=" + std::to_string(font);
    // A number drawn in glyph pictures is read as a text is: its height is
    // what a check of the smallest readable size measures.
    if (digit) out += " digit=1";
    std::string look = out.substr(0, out.rfind(" top=")) + out.substr(out.rfind(" top=") + 6);
    // A blink or a fade is no other look: the redraw is held to what it
    // draws, not to how clear it is that frame.
    if (clear) look.erase(look.find(" clear=1"), 8);
    if (!text.empty()) look += " text=" + Quoted(text);
    // A tapped widget is held to what takes the pointer at its centre, not
    // to what is drawn there: a clear picture over it does not take the tap,
    // a reward picture over a bar does.
    // Another part of the same button taking the press at its centre taps
    // the same button.
    const Engine::SceneObject* button = nullptr;
    bool clearFace = false;
    if (d.Type != DrawItem::Kind::Sprite && shown.width > 0 && shown.height > 0) {
      button = TappedObject(d, *owner);
      if (!button) {
        button = ClearButtonOver(world, list, d, *owner, shown.Center());
        clearFace = button != nullptr;
      }
    }
    if (button) {
      const Engine::SceneObject* taker = world.GetInput().RaycastTop(shown.Center());
      out += " tap=1";
      if (!IsSelfOrUnder(taker, *owner) && PressTaker(taker) != button && !(clearFace && FacelessButton(list, taker)))
        out += " taker=" + (taker ? PathOf(*taker) : std::string("nothing"));
    }
    if (!top && cover) out += " cover=" + PathOf(*cover);
    if (!text.empty()) out += " text=" + Quoted(text);
    lines.push_back({PathOf(*owner), std::move(out), share > 0, std::move(look)});
  }
  return lines;
}

// The views and windows of the loaded scenes (every framework component)
// that are started and active, in the order of the hierarchy, a window
// before the views in it, held so that one destroyed by another's redraw
// is still there to be passed over.
void CollectViews(const Engine::SceneObject& o, std::vector<std::shared_ptr<Engine::Component>>& views) {
  if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
  for (const auto& c : o.Components())
    if (dynamic_cast<Vessa::Rez::RezBehaviour*>(c.get()) && c->IsStarted() && c->IsActiveAndEnabled())
      views.push_back(c);
  for (int i = 0; i < o.ChildCount(); ++i) CollectViews(*o.GetChild(i), views);
}

// Every framework component that has started, shown or not: a loop that
// reads the clock runs whether its object shows or not.
void CollectStarted(const Engine::SceneObject& o, std::vector<std::shared_ptr<Engine::Component>>& out) {
  if (o.IsPendingDestroy()) return;
  for (const auto& c : o.Components())
    if (dynamic_cast<Vessa::Rez::RezBehaviour*>(c.get()) && c->IsStarted()) out.push_back(c);
  for (int i = 0; i < o.ChildCount(); ++i) CollectStarted(*o.GetChild(i), out);
}

// Each loop that reads the clock once a second reads it now.
void ReadClocks(Engine::World& world) {
  std::vector<std::shared_ptr<Engine::Component>> started;
  for (const Engine::Scene* s : world.LoadedScenes())
    for (const Engine::SceneObject* root : s->Roots()) CollectStarted(*root, started);
  for (const auto& c : started)
    if (!c->IsDestroyed() && !c->IsPendingDestroy()) dynamic_cast<Vessa::Rez::RezBehaviour&>(*c).ReadClock();
}

void RedisplayViews(Engine::World& world, const Engine::SceneObject* scope) {
  std::vector<std::shared_ptr<Engine::Component>> views;
  if (scope)
    CollectViews(*scope, views);
  else
    for (const Engine::Scene* s : world.LoadedScenes())
      for (const Engine::SceneObject* root : s->Roots()) CollectViews(*root, views);
  for (const auto& c : views)
    if (!c->IsDestroyed() && !c->IsPendingDestroy() && c->IsActiveAndEnabled())
      dynamic_cast<Vessa::Rez::RezBehaviour&>(*c).Redisplay();
}

// Each path's lines that a player may see, in drawing order: what lies
// outside the window (a page beside the one shown) draws for no one.
std::map<std::string, std::vector<std::string>> ByPath(const std::vector<DrawnLine>& lines) {
  std::map<std::string, std::vector<std::string>> out;
  for (const DrawnLine& l : lines)
    if (l.InView) out[l.Path].push_back(l.Look);
  return out;
}

// The paths whose lines differ between the two lists, each with its first
// difference.
std::map<std::string, std::string> Differences(const std::vector<DrawnLine>& before,
                                               const std::vector<DrawnLine>& after) {
  const auto a = ByPath(before), b = ByPath(after);
  std::map<std::string, std::string> out;
  const std::vector<std::string> none;
  auto note = [&](const std::string& path) {
    const auto ia = a.find(path), ib = b.find(path);
    const std::vector<std::string>& la = ia == a.end() ? none : ia->second;
    const std::vector<std::string>& lb = ib == b.end() ? none : ib->second;
    if (la == lb || out.count(path)) return;
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    out[path] = "first draws" + (i < la.size() ? " \"" + la[i] + "\"" : std::string(" nothing more")) +
                ", after a redraw" + (i < lb.size() ? " \"" + lb[i] + "\"" : std::string(" nothing more"));
  };
  for (const auto& [path, _] : a) note(path);
  for (const auto& [path, _] : b) note(path);
  return out;
}

}  // namespace

std::string DumpDraw(Engine::World& world) {
  std::string out;
  for (const DrawnLine& l : DrawnLines(world)) out += l.Line + '\n';
  int active = 0;
  for (const Engine::Scene* s : world.LoadedScenes())
    for (const Engine::SceneObject* root : s->Roots()) active += CountActive(*root);
  out += "objects live=" + std::to_string(world.LiveObjectCount()) + " active=" + std::to_string(active) + "\n";
  return out;
}

HoldableUtcClock::TimePoint HoldableUtcClock::Now() const {
  const std::int64_t held = held_.load();
  return held == kRunning ? std::chrono::system_clock::now() : TimePoint(TimePoint::duration(held));
}

void HoldableUtcClock::Hold() { held_ = std::chrono::system_clock::now().time_since_epoch().count(); }

void HoldableUtcClock::Release() { held_ = kRunning; }

std::string CheckRedraw(Engine::World& world, HoldableUtcClock* clock, const std::string& scope) {
  // Held by its path: a redraw may destroy and build objects anew.
  auto inScope = [&scope](const std::string& path) {
    return scope.empty() || path == scope || path.rfind(scope + "/", 0) == 0;
  };
  if (clock) clock->Hold();
  // A loop that reads the clock once a second last read it up to a second
  // ago, and the redraw reads it now: each reads it now first, so what the
  // clock decides (a countdown's second, a cooking that ended) is read at
  // one time on both sides.
  ReadClocks(world);
  // Frames of no time first, so what a frame does by itself (a clone's
  // start, a layout's pass) is in the lists on both sides; what still
  // moves from one such frame to the next (a page coasting on by the
  // frame) moves without the redraw, and is left out.
  world.Step(0.0);
  const std::vector<DrawnLine> settled = DrawnLines(world);
  world.Step(0.0);
  const std::vector<DrawnLine> before = DrawnLines(world);
  const std::map<std::string, std::string> moving = Differences(settled, before);
  const Engine::SceneObject* scoped = scope.empty() ? nullptr : world.Find(scope);
  if (scoped || scope.empty()) RedisplayViews(world, scoped);
  world.Step(0.0);
  std::map<std::string, std::string> found = Differences(before, DrawnLines(world));
  std::erase_if(found, [&](const auto& entry) { return moving.count(entry.first) > 0 || !inScope(entry.first); });
  if (clock) clock->Release();
  std::string out;
  for (const auto& [path, what] : found) out += "redraw " + path + " " + what + "\n";
  return out;
}

std::string TapAtTourFrame(Engine::World& world, const std::string& tap, std::int64_t frame) {
  const std::size_t at = tap.rfind('@');
  if (at == std::string::npos || at == 0) return "a tap is PATH@FRAME or PATH@FRAME+DX,DY, not \"" + tap + "\"";
  std::int64_t when = 0;
  long dx = 0, dy = 0;
  bool drag = false;
  try {
    const std::string when_text = tap.substr(at + 1);
    std::size_t used = 0;
    when = std::stoll(when_text, &used);
    if (when < 1) throw std::invalid_argument("frame");
    if (used < when_text.size()) {
      if (when_text[used] != '+') throw std::invalid_argument("drag");
      const std::string by = when_text.substr(used + 1);
      const std::size_t comma = by.find(',');
      if (comma == std::string::npos) throw std::invalid_argument("drag");
      std::size_t usedX = 0, usedY = 0;
      dx = std::stol(by.substr(0, comma), &usedX);
      dy = std::stol(by.substr(comma + 1), &usedY);
      if (usedX != comma || usedY != by.size() - comma - 1) throw std::invalid_argument("drag");
      drag = true;
    }
  } catch (const std::exception&) {
    return "the tap \"" + tap + "\" is not PATH@FRAME or PATH@FRAME+DX,DY with a positive frame";
  }
  Engine::Input& input = world.GetInput();
  if (drag) {
    // The finger moves in even steps, then rests a frame before it lifts, so
    // the release carries no speed and the dragged page does not fling on.
    if (frame > when && frame <= when + kDragSteps) {
      const Engine::Vector2 step{static_cast<float>(dx) / kDragSteps, -static_cast<float>(dy) / kDragSteps};
      input.MovePointer(input.PointerPosition() + step);
      return {};
    }
    if (frame == when + kDragSteps + 2) {
      input.ReleasePointer();
      return {};
    }
    if (frame != when) return {};
  } else if (frame != when && frame != when + 2) {
    return {};
  }
  const std::string path = tap.substr(0, at);
  Engine::SceneObject* target = world.Find(path);
  if (!target) return "the tap \"" + tap + "\" names no object";
  const std::optional<Engine::Vector2> centre = DrawnCentre(world, *target);
  if (!centre) return "the tap \"" + tap + "\" finds nothing drawn at " + path;
  if (frame == when)
    input.PressPointer(*centre);
  else
    input.ReleasePointer(*centre);
  return {};
}

const Engine::SceneObject* TopmostSeenAt(const Engine::World& world, Engine::Vector2 at,
                                         const Engine::SceneObject& owner) {
  return TopmostHidingAt(Engine::BuildDrawList(world), at, owner);
}

std::optional<DrawnPlace> DrawnPlaceOf(const Engine::World& world, const Engine::SceneObject& target) {
  const Engine::Rect window{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
  std::optional<DrawnPlace> drawn;
  for (const Engine::DrawItem& d : Engine::BuildDrawList(world)) {
    if (Engine::ItemOwner(d) != &target || !Engine::Draws(d)) continue;
    const Engine::Rect whole = Engine::ItemBounds(d);
    if (!(whole.width > 0) || !(whole.height > 0)) continue;
    // A sprite is clipped by its camera's view alone.
    const Engine::Rect clip = d.Type == Engine::DrawItem::Kind::Sprite
                                  ? (d.Cam ? Engine::Intersect(window, d.Cam->PixelRect()) : window)
                                  : Engine::Intersect(window, d.Clip);
    const Engine::Rect in = Engine::Intersect(whole, clip);
    const bool shows = in.width > 0 && in.height > 0;
    // One that shows in the window wins over any that does not.
    if (shows || !drawn || !(drawn->InWindow.width > 0)) drawn = DrawnPlace{whole, shows ? in : Engine::Rect{}};
  }
  if (drawn) return drawn;
  const Engine::RectTransform* rect = target.GetRectTransform();
  if (!rect) return std::nullopt;
  const auto* canvas = target.GetComponentInParent<Engine::Canvas>();
  const Engine::Rect whole = Engine::ScreenBounds(*rect, canvas ? canvas->GetCamera() : nullptr);
  if (!(whole.width > 0) || !(whole.height > 0)) return std::nullopt;
  return DrawnPlace{whole, Engine::Intersect(whole, window)};
}

bool SeenInView(const Engine::World& world, const Engine::SceneObject& target) {
  const Engine::Rect window{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
  const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(world);
  for (const Engine::DrawItem& d : list) {
    const Engine::SceneObject* owner = Engine::ItemOwner(d);
    if (!Engine::Draws(d) || !owner || !IsSelfOrUnder(owner, target)) continue;
    const Engine::Rect clip = d.Type == Engine::DrawItem::Kind::Sprite
                                  ? (d.Cam ? Engine::Intersect(window, d.Cam->PixelRect()) : window)
                                  : Engine::Intersect(window, d.Clip);
    const Engine::Rect in = Engine::Intersect(Engine::ItemBounds(d), clip);
    if (in.width > 0 && in.height > 0 && IsSelfOrUnder(TopmostHidingAt(list, in.Center(), *owner), target))
      return true;
  }
  return false;
}

std::optional<Engine::Vector2> DrawnCentre(const Engine::World& world, const Engine::SceneObject& target) {
  const std::optional<DrawnPlace> place = DrawnPlaceOf(world, target);
  if (!place || !(place->InWindow.width > 0) || !(place->InWindow.height > 0)) return std::nullopt;
  return place->InWindow.Center();
}

}  // namespace Vavovi
