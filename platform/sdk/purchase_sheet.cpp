/*
 * Builds a modal purchase sheet out of engine UI objects and reports the user's choice through a
 * single callback. Show creates the canvas, a dimmer, the panel with its labels and two buttons,
 * and stores the callback in the component. Both buttons lead to Answer, which destroys the sheet
 * and then calls back; OnDestroy covers a sheet that goes away without a tap. Whichever path runs
 * first empties answer_, and that is what keeps the answer to one.
 */
#include "platform/sdk/purchase_sheet.h"

#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/sdk/store_package.h"

namespace Sdk::Store {

namespace {

// Over every canvas the app draws (its highest is a few orders up).
constexpr int kSheetSortingOrder = 100;
constexpr Engine::Vector2 kReference{720, 1280};
// As wide as the reference box. A 1080x2400 screen scales by the smaller of 1080/720 = 1.5 and
// 2400/1280 = 1.875, so the canvas is 720 units wide and the sheet just fits.
constexpr Engine::Vector2 kSheetSize{720, 440};
constexpr Engine::Vector2 kButtonSize{280, 96};

// Anchors and pivot are all centred, so position is the offset of the object's centre from its
// parent's centre.
Engine::SceneObject* Rect(Engine::World& world, std::string name, Engine::SceneObject* parent, Engine::Vector2 size,
                          Engine::Vector2 position) {
  auto* o = world.CreateUIObject(std::move(name), parent);
  auto* r = o->GetRectTransform();
  r->SetAnchorMin({0.5f, 0.5f});
  r->SetAnchorMax({0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return o;
}

Engine::Image* Fill(Engine::SceneObject& o, Engine::Color colour) {
  auto* image = o.AddComponent<Engine::Image>();
  image->SetColor(colour);
  return image;
}

Engine::Text* Label(Engine::World& world, std::string name, Engine::SceneObject* parent, Engine::Vector2 size,
                    Engine::Vector2 position, std::string text, int fontSize, Engine::Color colour) {
  auto* o = Rect(world, std::move(name), parent, size, position);
  auto* t = o->AddComponent<Engine::Text>();
  // A product's name is the app's text, never markup.
  t->RichText = false;
  t->SetText(std::move(text));
  t->FontSize = fontSize;
  t->Alignment = Engine::TextAnchor::MiddleCenter;
  t->SetColor(colour);
  // A button's caption is as large as the button, so it must not catch the taps meant for the
  // button beneath it.
  t->RaycastTarget = false;
  return t;
}

}  // namespace

// Names are matched exactly. The views point at string literals, so they stay valid after the
// call.
PurchaseSheet::Words PurchaseSheet::WordsFor(std::string_view systemLanguage) {
  if (systemLanguage == "ChineseSimplified" || systemLanguage == "Chinese") return {"确认购买", "购买", "取消"};
  if (systemLanguage == "ChineseTraditional") return {"確認購買", "購買", "取消"};
  return {"Confirm your purchase", "Buy", "Cancel"};
}

Engine::SceneObject* PurchaseSheet::Show(Engine::World& world, const Product& product, std::string_view language,
                                         std::function<void(bool)> answer) {
  const Words words = WordsFor(language.empty() ? std::string_view(world.Application().Device.SystemLanguage) : language);
  auto* root = world.CreateUIObject("StoreSheet");
  auto* canvas = root->AddComponent<Engine::Canvas>();
  canvas->Mode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas->SortingOrder = kSheetSortingOrder;
  canvas->ScaleMode = Engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->ReferenceResolution = kReference;
  // The whole reference box on the screen: matched to the height, the
  // sheet and its buttons ran past the sides of a phone longer than 9:16.
  canvas->ScreenMatchMode = Engine::CanvasScreenMatchMode::Expand;
  canvas->UpdateRect();
  auto* sheet = root->AddComponent<PurchaseSheet>();
  sheet->answer_ = std::move(answer);

  // The dimmer takes every tap beside the sheet: nothing of the app is
  // reached while the store asks.
  auto* dim = world.CreateUIObject("Dim", root);
  auto* dimRect = dim->GetRectTransform();
  // Anchors at opposite corners with a zero size delta stretch the dimmer over the whole canvas,
  // whatever its size.
  dimRect->SetAnchorMin({0, 0});
  dimRect->SetAnchorMax({1, 1});
  dimRect->SetSizeDelta({0, 0});
  dimRect->SetAnchoredPosition({0, 0});
  Fill(*dim, {0, 0, 0, 0.5f});

  auto* panel = world.CreateUIObject("Sheet", root);
  auto* panelRect = panel->GetRectTransform();
  // Anchor and pivot both sit at the bottom centre, so the panel rests on the lower edge of the
  // canvas.
  panelRect->SetAnchorMin({0.5f, 0});
  panelRect->SetAnchorMax({0.5f, 0});
  panelRect->SetPivot({0.5f, 0});
  panelRect->SetSizeDelta(kSheetSize);
  panelRect->SetAnchoredPosition({0, 0});
  Fill(*panel, {0.96f, 0.96f, 0.97f, 1});

  const Engine::Color ink{0.1f, 0.1f, 0.12f, 1};
  Label(world, "Title", panel, {660, 50}, {0, 170}, std::string(words.Title), 28, {0.35f, 0.35f, 0.4f, 1});
  // A product without a localized title is shown by its id, so the line is blank only if both are
  // empty.
  Label(world, "Product", panel, {660, 60}, {0, 100}, product.LocalizedTitle.empty() ? product.Definition.Id
                                                                                       : product.LocalizedTitle,
        34, ink);
  Label(world, "Price", panel, {660, 60}, {0, 35}, product.LocalizedPriceString, 40, ink);

  auto button = [&](std::string name, Engine::Vector2 at, Engine::Color colour, std::string_view caption,
                    Engine::Color captionColour) {
    auto* o = Rect(world, std::move(name), panel, kButtonSize, at);
    Fill(*o, colour);
    auto* b = o->AddComponent<Engine::Button>();
    Label(world, "Label", o, kButtonSize, {0, 0}, std::string(caption), 34, captionColour);
    return b;
  };
  // Offsets of 160 either side with a width of 280 put the buttons at 20 to 300 from the centre,
  // leaving a gap of 40 between them.
  auto* buy = button("BuyButton", {160, -120}, {0.15f, 0.45f, 0.95f, 1}, words.Buy, {1, 1, 1, 1});
  auto* cancel = button("CancelButton", {-160, -120}, {0.82f, 0.82f, 0.86f, 1}, words.Cancel, ink);
  sheet->BuyButton = buy->GetRefAs<Engine::Button>();
  sheet->CancelButton = cancel->GetRefAs<Engine::Button>();
  // The buttons die with the sheet, so the handles never outlive it.
  const auto self = sheet->GetRefAs<PurchaseSheet>();
  buy->OnClick.Add([self] {
    if (auto* s = self.Get()) s->Answer(true);
  });
  cancel->OnClick.Add([self] {
    if (auto* s = self.Get()) s->Answer(false);
  });
  return root;
}

void PurchaseSheet::Answer(bool buy) {
  // A second tap, or a tap on the other button after the first, finds the callback already taken
  // and stops here.
  if (!answer_) return;
  // Taken out before Destroy so that OnDestroy finds answer_ empty and does not also report a
  // cancel. The local copy also lets the last line run without touching the component.
  auto answer = std::exchange(answer_, {});
  GetWorld().Destroy(&GetSceneObject());
  answer(buy);
}

void PurchaseSheet::OnDestroy() {
  // Calls back only when no button was tapped; after Answer, or on a sheet that had no callback,
  // the exchange yields an empty function.
  if (auto answer = std::exchange(answer_, {})) answer(false);
}

}  // namespace Sdk::Store
