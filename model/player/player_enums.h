#pragma once
// The enumerations of the player-state records. Written by value name; saves
// and packets depend on the names and the values: never rename or renumber.
#include <cstdint>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

// The card decks by letter: deck n is entry n of the save's CardDecks.
enum class CardDeckTypes : std::int32_t { A = 0, B = 1, C = 2, D = 3, E = 4 };

enum class MailTypes : std::int32_t { SystemAnnouncement = 0, System = 1, Charge = 2, Message = 3 };

// Development authorities of an account.
enum class DevAuthority : std::int32_t {
  None = 0, InfinityVitality = 1, OpenAllLevels = 2, OpenAllPets = 3, ManyCardsAndMoney = 4, PreEntry = 5,
  ModifyCurrency = 6, TestA = 7,
};

// Which text describes a daily task; independent of the task's condition
// class, although the names match.
enum class DailyTaskTextType : std::int32_t { None = 0, OpenHotpot = 1, LevelUpCard = 2, ClearLevel = 3, Challenge = 4 };

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::CardDeckTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::MailTypes)
VESSA_DECLARE_ENUM(Vavovi::Model::DevAuthority)
VESSA_DECLARE_ENUM(Vavovi::Model::DailyTaskTextType)
