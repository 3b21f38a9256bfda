/*
 * Keeps a position in a sprite list within bounds and hands the sprite there to the Image
 * component. UpdateIndex and UpdateName just set currentSprite, then leave the bounds and the
 * drawing to UpdateSprite.
 */
#include "framework/engine/indexed_image.h"

#include <utility>

#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {

void IndexedImage::UpdateSprite() {
  if (sprites.empty()) return;
  const int count = static_cast<int>(sprites.size());
  // The drawn index is stored, so later updates keep that sprite until a negative index is set
  // again. Too large an index becomes the last one: with 3 sprites, 7 turns into 2.
  if (currentSprite < 0) currentSprite = GetWorld().Random().Range(0, count);
  else if (currentSprite >= count) currentSprite = count - 1;
  if (auto* image = GetComponent<Engine::Image>()) image->SetSprite(sprites[static_cast<std::size_t>(currentSprite)]);
}

void IndexedImage::UpdateIndex(int index) {
  currentSprite = index;
  UpdateSprite();
}

const Engine::FieldTable& IndexedImage::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("sprites", &IndexedImage::sprites).Required(),
      Engine::Field("currentSprite", &IndexedImage::currentSprite),
  });
  return table;
}

bool IndexedImage::UpdateName(std::string_view name) {
  // Null entries are passed over, and of two sprites with the same name the first wins.
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i] && sprites[i]->Name == name) {
      currentSprite = static_cast<int>(i);
      UpdateSprite();
      return true;
    }
  }
  return false;
}

}  // namespace Vessa::Extensions::Tessel
