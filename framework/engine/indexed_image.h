#pragma once
// An image widget that shows one sprite of a list, by index or by name.
//
// Threads: main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/sprite.h"

namespace Vessa::Extensions::Tessel {

class IndexedImage : public Engine::ComponentBase<IndexedImage> {
public:
  std::string_view TypeName() const override { return "IndexedImage"; }

  std::vector<Engine::SpritePtr> sprites;
  // Negative: a random sprite is picked on the next update.
  int currentSprite = -1;

  void UpdateSprite();
  void UpdateIndex(int index);
  // False, changing nothing, when no sprite has exactly that name.
  bool UpdateName(std::string_view name);

  // A scene sets "sprites" (sprite names, in index order) and
  // "currentSprite"; a list without an index draws from the effect random
  // when the image starts.
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { UpdateSprite(); }
};

}  // namespace Vessa::Extensions::Tessel
