#pragma once
// Digits drawn with sprite renderers in the battle scene (the combo count):
// one clone of a sample renderer per digit, plus the combo word.
//
// Threads: main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/sprite.h"

namespace Vessa::Extensions::Tessel {

class DigiSprite : public Engine::ComponentBase<DigiSprite> {
public:
  std::string_view TypeName() const override { return "DigiSprite"; }

  Engine::SpritePtr Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9, Number0;
  Engine::SpritePtr Font_Combo;
  Engine::Ref<Engine::SpriteRenderer> DigiFontImage;
  std::vector<Engine::Ref<Engine::SpriteRenderer>> AllDigi;
  int InitValue = 0;

  // Shows a non-negative value; a negative one or the value already shown
  // changes nothing.
  void UpdateDigi(int value);
  void SetDigiInfo(int i, float x);
  void ShowImage();
  void ClearArtFont();

  Engine::SpriteRenderer* ComboImage() const { return _comboImage.Get(); }
  int CloneNum() const { return _cloneNum; }
  int CloneComboNum() const { return _cloneComboNum; }
  int LastValue() const { return _lastValue; }
  Engine::SpritePtr DigitSprite(int digit) const;

  // A scene sets the sample renderer ("DigiFontImage", a path to an object
  // with a SpriteRenderer) and "InitValue"; the digit sprites are filled by
  // whoever makes the display, from the resources it draws with.
  static const Engine::FieldTable& Fields();

protected:
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  Engine::SpriteRenderer* CloneRenderer();

  Engine::Ref<Engine::SpriteRenderer> _comboImage;
  int _cloneNum = 0;
  int _cloneComboNum = 0;
  int _lastValue = -1;
};

}  // namespace Vessa::Extensions::Tessel
