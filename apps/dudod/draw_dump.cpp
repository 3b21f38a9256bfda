#include "apps/dudod/draw_dump.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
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

int CountActive(const Engine::SceneObject& o) {
  if (!o.ActiveInHierarchy()) return 0;
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountActive(*o.GetChild(i));
  return n;
}

}  // namespace

std::string DumpDraw(const Engine::World& world) {
  using Engine::DrawItem;
  const float height = static_cast<float>(world.ScreenHeight());
  const Engine::Rect screen{0, 0, static_cast<float>(world.ScreenWidth()), height};
  const std::vector<DrawItem> list = Engine::BuildDrawList(world);
  std::string out;
  char buf[160];
  for (const DrawItem& d : list) {
    if (!Engine::Draws(d)) continue;
    const Engine::SceneObject* owner = Engine::ItemOwner(d);
    if (!owner) continue;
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
    }
    // Topmost at its own centre (other objects' texts do not cover it).
    int top = 0;
    const Engine::SceneObject* cover = nullptr;
    if (shown.width > 0 && shown.height > 0) {
      cover = Engine::TopmostDrawnAt(list, shown.Center(), owner);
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
    if (!sprite.empty()) out += " sprite=" + sprite;
    if (font) out += " font=" + std::to_string(font);
    if (!top && cover) out += " cover=" + PathOf(*cover);
    if (!text.empty()) out += " text=" + Quoted(text);
    out += '\n';
  }
  int active = 0;
  for (const Engine::Scene* s : world.LoadedScenes())
    for (const Engine::SceneObject* root : s->Roots()) active += CountActive(*root);
  out += "objects live=" + std::to_string(world.LiveObjectCount()) + " active=" + std::to_string(active) + "\n";
  return out;
}

}  // namespace Vavovi
