#pragma once
// Small components that the battle scene's templates carry: a sprite chosen
// by index or at random, an endless small shake about a rest pose, a rising
// smoke puff, a sprite lookup by name, the stick's four-way burst and a
// floating score. Random choices come from the world's effect random.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/view/stick/stick_board_view.h"
#include "game/view/tile_view/tile_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Vavovi::Game {

class RandomSprite : public Engine::ComponentBase<RandomSprite>, public ISpriteByIndex, public IStickShape {
public:
  std::string_view TypeName() const override { return "RandomSprite"; }

  std::vector<Engine::SpritePtr> sprites;
  // A negative index asks for a random pick; one past the end shows the last.
  int currentSprite = -1;

  void UpdateIndex(std::int32_t index) override;
  std::int32_t Index() const override { return currentSprite; }
  // The stick's picture takes its sprite index the same way.
  void SetIndex(std::int32_t index) override { UpdateIndex(index); }
  // Shows the current index on the object's sprite renderer; nothing
  // without sprites (the index is kept then).
  void UpdateSprite();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { UpdateSprite(); }
};

class ShakeEffect : public Engine::ComponentBase<ShakeEffect>, public IShakeLook {
public:
  std::string_view TypeName() const override { return "ShakeEffect"; }

  float Strengh = 0.05f;
  float Rotate = 5;
  float Vibrator = 0.03f;

  // Remembers the rest pose, the first time only.
  void MarkOrigin();
  void StartEffect() override;
  // Kills the object's tweens and, once the rest pose is known, restores it.
  void StopEffect() override;
  void SetShake(float strengh, float rotate, float vibrator) override {
    Strengh = strengh;
    Rotate = rotate;
    Vibrator = vibrator;
  }

  bool OriginMarked() const { return _originMarked; }
  Engine::Vector3 OriginPosition() const { return _originPos; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { MarkOrigin(); }
  void OnDestroy() override { StopEffect(); }

private:
  void Shake();
  bool _originMarked = false;
  Engine::Vector3 _originPos;
  float _originRotate = 0;
};

// On a child of the smoke effect object: fades, rises and grows, then
// removes the whole effect.
class SmokeUpdater : public Engine::ComponentBase<SmokeUpdater> {
public:
  std::string_view TypeName() const override { return "SmokeUpdater"; }

  float Scale = 2;
  float DistanceY = 1;
  float Duration = 3;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void Finish();
};

class SpriteLibraryComponent : public Engine::ComponentBase<SpriteLibraryComponent> {
public:
  std::string_view TypeName() const override { return "SpriteLibraryComponent"; }

  std::vector<Engine::SpritePtr> SpriteLibrary;

  // Builds the name map once; a later sprite of the same name wins.
  void Inititialize();
  // The sprite of that name, or null.
  Engine::SpritePtr GetSprite(std::string_view name);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override { Inititialize(); }

private:
  std::optional<std::map<std::string, Engine::SpritePtr, std::less<>>> _dic;
};

class StickSiblingPopEffect : public Engine::ComponentBase<StickSiblingPopEffect> {
public:
  std::string_view TypeName() const override { return "StickSiblingPopEffect"; }

  Engine::Ref<Engine::SpriteRenderer> SiblingEffectUp, SiblingEffectDown, SiblingEffectLeft, SiblingEffectRight;

  // Plays the burst from its beginning, whatever a previous one was doing.
  void SiblingPopEffect();

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;

private:
  Engine::Vector3 _siblingEffectOriginPosUp, _siblingEffectOriginPosDown, _siblingEffectOriginPosLeft,
      _siblingEffectOriginPosRight;
};

class PopScoreComponent : public Engine::ComponentBase<PopScoreComponent> {
public:
  std::string_view TypeName() const override { return "PopScoreComponent"; }

  Engine::Ref<Engine::Text> ScoreText;
  float DistanceY = 10;
  float Duration = 2;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi::Game
