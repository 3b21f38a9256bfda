#pragma once
// Small widgets that dialogs, pages and list items put on their labels,
// bars, halos and buttons. None is registered in the mapper: callers reach
// them through a scene field or the object they sit on. Main thread only.
#include <span>
#include <string>
#include <string_view>

#include "framework/foundation/format.h"
#include "model/config/client_text_info.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class FieldTable;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi {

// Shows a client text, chosen by BindKey (or handed over by code), on the
// label it sits on, scaling the label's font by the text's FontSizeRate.
// Every size starts from the size the label had when the component was
// created, so repeated updates never compound a rate.
class TextBindComponent final : public Engine::ComponentBase<TextBindComponent> {
public:
  std::string_view TypeName() const override { return "TextBindComponent"; }

  std::string BindKey;
  Model::TextBindTarget BindTarget = Model::TextBindTarget::Text;

  // A missing record's marker is drawn at this part of the base size.
  static constexpr float MissingSizeRate = 0.4f;

  void UpdateText();
  // What the start's pass does a loop turn after the start, done now: the
  // binding shows its text unless a text was written or the label no longer
  // reads its first text. For a label made during a frame that draws it (a
  // list's new row), whose first frame would otherwise read the scene's
  // English.
  void BindNow();
  void UpdateClientTextInfo(const Model::ClientTextInfo& info);
  void UpdateClientTextInfo(Model::TextBindTarget target, const Model::ClientTextInfo& info);
  // Composite formatting: "{0}" is args[0].
  void UpdateClientTextInfoFormat(const Model::ClientTextInfo& info, std::span<const Vessa::FormatArg> args);
  void UpdateClientTextInfoFormat(Model::TextBindTarget target, const Model::ClientTextInfo& info,
                                  std::span<const Vessa::FormatArg> args);

  const std::string& OriginText() const { return _originText; }
  int OriginSize() const { return _originSize; }

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnCreate() override;
  void OnStart() override;

private:
  Engine::Text* Label() const;
  void Show(std::string text, const Model::ClientTextInfo& info);
  // Remembers the label's own text and size the first time either is
  // needed: at creation, or at a write made while the label's object has
  // never been active (a window fills its captions before it shows them).
  void TakeOrigin();

  std::string _originText;
  int _originSize = 0;
  bool _originTaken = false;
  // A text was written since the binding was made, so its start leaves
  // the label as it was written.
  bool _written = false;
  // The label, looked up on the object once: the look-up casts over every
  // component of it at each write. The handle reads as absent once the
  // label is gone, and a clone's settings copy starts without it, so the
  // clone finds its own.
  struct FoundLabel {
    FoundLabel() = default;
    FoundLabel(const FoundLabel&) {}
    FoundLabel& operator=(const FoundLabel&) { return *this; }
    Engine::Ref<Engine::Text> Ref;
  };
  mutable FoundLabel _label;
};

// A small value bar: an icon by index, a sprite-digit number and a fill bar
// that gives way to a full image.
class ValueProgressComponent final : public Engine::ComponentBase<ValueProgressComponent> {
public:
  std::string_view TypeName() const override { return "ValueProgressComponent"; }

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  Engine::Ref<Engine::Image> Progress;
  Engine::Ref<Engine::Image> ProgressFull;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Text;

  // Below 1 hides the icon; otherwise shows sprite `index`.
  void SetIcon(int index);
  void SetText(std::string_view text);
  void SetTextColor(Engine::Color color);
  // Shows the bar filled to progress clamped to [0, 1] and hides the full
  // image; a value that is no number fills nothing.
  void SetProgress(float progress);
  void SetProgressFull();

  static const Engine::FieldTable& Fields();
};

// A halo turning 360 degrees about z every 3 s while it plays.
class HaloEffect final : public Engine::ComponentBase<HaloEffect> {
public:
  std::string_view TypeName() const override { return "HaloEffect"; }
  // Activates the object and turns it from the identity rotation, endlessly.
  void Play();
  // Kills the turn and deactivates the object.
  void Stop();
};

// Makes the button on its object play the click sound ("Audio.PlayClick").
class NormalButtonClick final : public Engine::ComponentBase<NormalButtonClick> {
public:
  std::string_view TypeName() const override { return "NormalButtonClick"; }

protected:
  void OnStart() override;
};

// WindowCloseButton: on a button of a pop-up window, a click closes the
// window it stands in. Windows whose own component binds no close button
// get their way out from the scene with it.
class WindowCloseButton final : public Engine::ComponentBase<WindowCloseButton> {
public:
  std::string_view TypeName() const override { return "WindowCloseButton"; }

protected:
  void OnStart() override;
};

}  // namespace Vavovi
