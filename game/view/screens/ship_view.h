#pragma once
// What the rank detail's ship is to it: a picture that sails to a band. The
// player card's ship implements it; the window reaches it through its scene
// object, so the battle's windows need not know the card.

namespace Vavovi::Game {

class IShipView {
public:
  virtual ~IShipView() = default;
  // Band index from 0.
  virtual void SetShipSailTransfrom(int index) = 0;
};

}  // namespace Vavovi::Game
