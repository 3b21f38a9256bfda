/*
 * Holds the effect actor keys as compile-time string views, together with an array of them all and
 * three functions that pick or build a key from game values. The views point at string literals,
 * so they stay valid for the whole run and can be stored or returned freely. Two of the functions
 * hand back one of these constants; the confetti one returns an owning string, because it joins
 * its text at run time. The struct has no data of its own per object and is used purely as a
 * scope.
 */
#pragma once
// The names of the effect actors ("EffectActor." keys) the client starts by
// name, and the three choices between them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules/rule_enums.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Infos {
// A forward declaration is enough here because the header only takes a pointer to it; the source
// file includes board_kinds.h, where it needs the type's IsBoss member.
struct PieceInfo;
}

namespace Vavovi::Game {

// A new key has to be added in three places: as a constant, in All with its size raised, and in
// the name list of the test. An array size larger than its list would compile and leave empty
// views at the end, while one too small does not compile.
struct EffectActorKeys {
  // GetConfettiBlast builds the same text as these four for the counts 0 to 3, for example 2 gives
  // "EffectActor.ConfettiBlast2". Renaming one of them therefore means changing the prefix
  // ConfettiBlast_ as well.
  static constexpr std::string_view ConfettiBlast0 = "EffectActor.ConfettiBlast0";
  static constexpr std::string_view ConfettiBlast1 = "EffectActor.ConfettiBlast1";
  static constexpr std::string_view ConfettiBlast2 = "EffectActor.ConfettiBlast2";
  static constexpr std::string_view ConfettiBlast3 = "EffectActor.ConfettiBlast3";
  // The Combine keys have Line and Cross forms with "Dish" in their names, but the Rainbow form
  // has none, so the key cannot be derived by swapping the last word.
  static constexpr std::string_view CombineDishLine = "EffectActor.CombineDishLine";
  static constexpr std::string_view CombineDishCross = "EffectActor.CombineDishCross";
  static constexpr std::string_view CombineRainbow = "EffectActor.CombineRainbow";
  static constexpr std::string_view BlastLine = "EffectActor.BlastLine";
  static constexpr std::string_view BlastCross = "EffectActor.BlastCross";
  static constexpr std::string_view BlastRainbow = "EffectActor.BlastRainbow";
  static constexpr std::string_view ShowRainbow = "EffectActor.ShowRainbow";
  // This family ends in Yellow where the FireBall, MagicSoft and Nova families have Fire, so a
  // colour word cannot be carried over from one family to another.
  static constexpr std::string_view CardReadyGreen = "EffectActor.CardReadyGreen";
  static constexpr std::string_view CardReadyBlue = "EffectActor.CardReadyBlue";
  static constexpr std::string_view CardReadyPink = "EffectActor.CardReadyPink";
  static constexpr std::string_view CardReadyYellow = "EffectActor.CardReadyYellow";
  // GetDishBonusKey returns this for None, Line, Horizontal and Vertical when the side is not the
  // defender's.
  static constexpr std::string_view DishBonusLine = "EffectActor.DishBonusLine";
  // The default branch of GetDishBonusKey, so a dish type added to the enum later gets this key
  // until it has a case of its own.
  static constexpr std::string_view DishBonusCross = "EffectActor.DishBonusCross";
  // GetDishBonusKey does not return this one, whatever the dish type; a caller that wants it has
  // to name it.
  static constexpr std::string_view DishBonusRainbow = "EffectActor.DishBonusRainbow";
  // The defender's answer from GetDishBonusKey both for a null changeInfo and for one whose IsBoss
  // is false.
  static constexpr std::string_view DishGarbage = "EffectActor.DishGarbage";
  static constexpr std::string_view DishDark = "EffectActor.DishDark";
  // Needs both the defender's side and a changeInfo with IsBoss set; a boss change on the other
  // side still gives a DishBonus key.
  static constexpr std::string_view DishBoss = "EffectActor.DishBoss";
  // GetStickTouch returns the four numbered keys through a switch and not by joining text, which
  // lets it return a view without allocating.
  static constexpr std::string_view StickTouch1 = "EffectActor.StickTouch1";
  static constexpr std::string_view StickTouch2 = "EffectActor.StickTouch2";
  static constexpr std::string_view StickTouch3 = "EffectActor.StickTouch3";
  // Also the answer for powers outside 1 to 4: 0, 9 and -7 all end here.
  static constexpr std::string_view StickTouch4 = "EffectActor.StickTouch4";
  static constexpr std::string_view TowerHit = "EffectActor.TowerHit";
  static constexpr std::string_view BossHit = "EffectActor.BossHit";
  static constexpr std::string_view GarbageHit = "EffectActor.GarbageHit";
  static constexpr std::string_view PlantHit = "EffectActor.PlantHit";
  static constexpr std::string_view PlacementDust = "EffectActor.PlacementDust";
  static constexpr std::string_view BuffWithAbilityAura = "EffectActor.BuffWithAbilityAura";
  static constexpr std::string_view BuffDestroyed = "EffectActor.BuffDestroyed";
  static constexpr std::string_view BuffHighLight = "EffectActor.BuffHighLight";
  static constexpr std::string_view EnergyHighLight = "EffectActor.EnergyHighLight";
  static constexpr std::string_view FillEnergy = "EffectActor.FillEnergy";
  static constexpr std::string_view EnergyBall = "EffectActor.EnergyBall";
  static constexpr std::string_view StickFootAttack = "EffectActor.StickFootAttack";
  static constexpr std::string_view Bomb = "EffectActor.Bomb";
  static constexpr std::string_view BombGarbage = "EffectActor.BombGarbage";
  static constexpr std::string_view FireBallGreenOBJ = "EffectActor.FireBallGreenOBJ";
  static constexpr std::string_view FireBallBlueOBJ = "EffectActor.FireBallBlueOBJ";
  static constexpr std::string_view FireBallPinkOBJ = "EffectActor.FireBallPinkOBJ";
  static constexpr std::string_view FireBallFireOBJ = "EffectActor.FireBallFireOBJ";
  static constexpr std::string_view FireBallGreenOBJ1_Slow = "EffectActor.FireBallGreenOBJ1_Slow";
  static constexpr std::string_view FireBallBlueOBJ1_Slow = "EffectActor.FireBallBlueOBJ1_Slow";
  // The pink key of this group ends in _Fast while the other three end in _Slow, so building the
  // name from a colour and one fixed suffix would miss it.
  static constexpr std::string_view FireBallPinkOBJ1_Fast = "EffectActor.FireBallPinkOBJ1_Fast";
  static constexpr std::string_view FireBallFireOBJ1_Slow = "EffectActor.FireBallFireOBJ1_Slow";
  static constexpr std::string_view MagicSoftGreenOBJ = "EffectActor.MagicSoftGreenOBJ";
  static constexpr std::string_view MagicSoftBlueOBJ = "EffectActor.MagicSoftBlueOBJ";
  static constexpr std::string_view MagicSoftPinkOBJ = "EffectActor.MagicSoftPinkOBJ";
  static constexpr std::string_view MagicSoftFireOBJ = "EffectActor.MagicSoftFireOBJ";
  static constexpr std::string_view NovaGreenOBJ = "EffectActor.NovaGreenOBJ";
  static constexpr std::string_view NovaBlueOBJ = "EffectActor.NovaBlueOBJ";
  static constexpr std::string_view NovaPinkOBJ = "EffectActor.NovaPinkOBJ";
  static constexpr std::string_view NovaFireOBJ = "EffectActor.NovaFireOBJ";
  static constexpr std::string_view SingleBeamOBJ = "EffectActor.SingleBeamOBJ";
  static constexpr std::string_view NinjaSmall = "EffectActor.NinjaSmall";
  static constexpr std::string_view NinjaMedium = "EffectActor.NinjaMedium";
  static constexpr std::string_view NinjaBig = "EffectActor.NinjaBig";
  static constexpr std::string_view BowSmall = "EffectActor.BowSmall";
  static constexpr std::string_view BowMedium = "EffectActor.BowMedium";
  static constexpr std::string_view BowBig = "EffectActor.BowBig";
  // There is no Small form here, unlike the Ninja and Bow families, so a size word cannot be
  // appended blindly.
  static constexpr std::string_view FighterMedium = "EffectActor.FighterMedium";
  static constexpr std::string_view FighterBig = "EffectActor.FighterBig";
  static constexpr std::string_view Panda = "EffectActor.Panda";
  static constexpr std::string_view GunSmall = "EffectActor.GunSmall";
  static constexpr std::string_view Mouse = "EffectActor.Mouse";
  static constexpr std::string_view Fox = "EffectActor.Fox";
  static constexpr std::string_view Samurai = "EffectActor.Samurai";
  static constexpr std::string_view BronzeSword = "EffectActor.BronzeSword";
  static constexpr std::string_view BronzeWarrior = "EffectActor.BronzeWarrior";
  static constexpr std::string_view BlackIronBullet = "EffectActor.BlackIronBullet";
  static constexpr std::string_view BlackIronFire = "EffectActor.BlackIronFire";
  static constexpr std::string_view BlackIronRocket = "EffectActor.BlackIronRocket";
  static constexpr std::string_view EarthShieldSimple = "EffectActor.EarthShieldSimple";
  static constexpr std::string_view LightSource = "EffectActor.LightSource";
  static constexpr std::string_view Dark = "EffectActor.Dark";
  static constexpr std::string_view HolyShield = "EffectActor.HolyShield";
  static constexpr std::string_view SmoothShield = "EffectActor.SmoothShield";
  static constexpr std::string_view SmoothShield2 = "EffectActor.SmoothShield2";
  static constexpr std::string_view AirShield = "EffectActor.AirShield";
  static constexpr std::string_view ShadowShield = "EffectActor.ShadowShield";
  static constexpr std::string_view EarthDome = "EffectActor.EarthDome";
  // The prefix for GetConfettiBlast. The underscore belongs to the C++ name only and is not in the
  // text, which is why the test treats this name separately.
  static constexpr std::string_view ConfettiBlast_ = "EffectActor.ConfettiBlast";
  // The text without a number. GetStickTouch does not use it. It is also the last entry of All,
  // which must stay below the constants because its initialiser can only name members already
  // declared.
  static constexpr std::string_view StickTouch = "EffectActor.StickTouch";

  // Every constant in declaration order, for tables and checks.
  static constexpr std::array<std::string_view, 85> All = {
      ConfettiBlast0, ConfettiBlast1, ConfettiBlast2, ConfettiBlast3, CombineDishLine, CombineDishCross,
      CombineRainbow, BlastLine, BlastCross, BlastRainbow, ShowRainbow, CardReadyGreen, CardReadyBlue,
      CardReadyPink, CardReadyYellow, DishBonusLine, DishBonusCross, DishBonusRainbow, DishGarbage, DishDark,
      DishBoss, StickTouch1, StickTouch2, StickTouch3, StickTouch4, TowerHit, BossHit, GarbageHit, PlantHit,
      PlacementDust, BuffWithAbilityAura, BuffDestroyed, BuffHighLight, EnergyHighLight, FillEnergy,
      EnergyBall, StickFootAttack, Bomb, BombGarbage, FireBallGreenOBJ, FireBallBlueOBJ, FireBallPinkOBJ,
      FireBallFireOBJ, FireBallGreenOBJ1_Slow, FireBallBlueOBJ1_Slow, FireBallPinkOBJ1_Fast,
      FireBallFireOBJ1_Slow, MagicSoftGreenOBJ, MagicSoftBlueOBJ, MagicSoftPinkOBJ, MagicSoftFireOBJ,
      NovaGreenOBJ, NovaBlueOBJ, NovaPinkOBJ, NovaFireOBJ, SingleBeamOBJ, NinjaSmall, NinjaMedium, NinjaBig,
      BowSmall, BowMedium, BowBig, FighterMedium, FighterBig, Panda, GunSmall, Mouse, Fox, Samurai,
      BronzeSword, BronzeWarrior, BlackIronBullet, BlackIronFire, BlackIronRocket, EarthShieldSimple,
      LightSource, Dark, HolyShield, SmoothShield, SmoothShield2, AirShield, ShadowShield, EarthDome,
      ConfettiBlast_, StickTouch,
  };

  // "EffectActor.ConfettiBlast" and the star count in decimal, for any count.
  static std::string GetConfettiBlast(std::int32_t star);
  // 1 to 3 give their own strength; everything else the strongest, 4.
  static std::string_view GetStickTouch(std::int32_t power);
  // The defender's side: the boss dish for a boss change, else garbage;
  // the player's: line dishes for None to Vertical, cross dishes otherwise.
  static std::string_view GetDishBonusKey(Infos::DishTypes dishType, Model::PlayerSides side,
                                          const Infos::PieceInfo* changeInfo);
};

}  // namespace Vavovi::Game
