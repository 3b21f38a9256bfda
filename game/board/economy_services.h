#pragma once
// The two application services the battle screens ask: whether the player
// can pay (or agrees to pay diamonds instead) and the attack and defend deck
// choice. The support module in client/app implements both and provides
// them in the global mapper under these types; game/ finds them there.
//
// Threads: main thread only.
#include <cstdint>

#include "framework/foundation/callback.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "model/player/player_enums.h"

namespace Vavovi::Game {

// The answer of every economy check. Values are kept as the screens compare
// them; never renumber.
enum class ConsumeState : std::int32_t { Enough = 0, UseDiamond = 1, Cancel = 2 };

class IEconomyService {
public:
  using ResultCallback = Vessa::Callback<void(ConsumeState)>;

  virtual ~IEconomyService() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IEconomyService", Vessa::TypeKind::Interface});
    return type;
  }

  // Each check calls back at most once; a dialog the player dismisses with
  // No calls back nothing.
  virtual void TestGoldOrDiamond(std::int32_t gold, ResultCallback resultCallback, bool ask) = 0;
  virtual void TestVitalityOrDiamond(std::int32_t vitality, ResultCallback resultCallback) = 0;
  virtual void TestRingOrDiamond(std::int32_t ring, ResultCallback resultCallback, bool ask) = 0;
  virtual void TestGoldRingOrDiamond(std::int32_t gold, std::int32_t ring, ResultCallback resultCallback, bool ask) = 0;
  virtual void TestDiamond(std::int32_t diamond, const Vessa::NullableString& msg, const Vessa::NullableString& replace,
                           bool gotoShop, ResultCallback resultCallback) = 0;
  virtual bool CanUseGold(std::int32_t gold) = 0;
  virtual bool CanUseDiamond(std::int32_t diamond) = 0;
  virtual bool CanUseRing(std::int32_t ring) = 0;
};

class ICardDeckService {
public:
  virtual ~ICardDeckService() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ICardDeckService", Vessa::TypeKind::Interface});
    return type;
  }

  virtual Model::CardDeckTypes AttackCardDeck() const = 0;
  virtual Model::CardDeckTypes DefendCardDeck() const = 0;
  virtual void UpdateFocusingCardDeck() = 0;
  // False when the deck is already chosen; true once the choice is recorded
  // (the server hears it about a second after the last change).
  virtual bool RequestChangeAttackCardDeck(Model::CardDeckTypes attackCardDeck) = 0;
  virtual bool RequestChangeDefendCardDeck(Model::CardDeckTypes defendCardDeck) = 0;
};

}  // namespace Vavovi::Game
