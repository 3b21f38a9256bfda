#pragma once
// The card image module the suites of one test program share. A module lives
// for the rest of the process once made (the global mapper keeps it and it
// hears every start), so a second one made by another suite would answer the
// mapper's look-up for the factory in the first one's place, depending on
// which suite ran first.
#include <memory>

#include "client/entry/card_image_sub_system.h"
#include "framework/engine/rez_module.h"

namespace Vavovi {

inline CardImageSubSystem* SharedCardImageModule() {
  static const std::shared_ptr<CardImageSubSystem> module =
      Vessa::Rez::RezModule::Create<CardImageSubSystem>();
  return module.get();
}

}  // namespace Vavovi
