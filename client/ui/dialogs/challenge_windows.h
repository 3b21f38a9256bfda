#pragma once
// The challenge cat's windows: the row of the day's star chests, each
// opened in turn once the stars collected reach its requirement (the later
// ones through a rewarded ad where ads apply), and the small notice whose
// go button leads to the challenge mode.
//
// Sound against the original flow:
// - Without any challenge-cat configuration there is no requirement to
//   read: every chest shows opened and a tap sends nothing. That is tested
//   first; then a requirement below 1 (nothing to collect) counts as full
//   instead of dividing by it.
//
// Lifetime: request answers, the ad's callback and the chest window's
// callback hold the chest by handle; after its destruction they reach
// nothing of it.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct ChallengeCatVo;
struct ChallengeTipsVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class ChallengeBoxComponent final : public Engine::ComponentBase<ChallengeBoxComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ChallengeBoxComponent"; }
  ChallengeBoxComponent() = default;

  // Explicit values: the saves and the server number them.
  enum class BoxState : std::int32_t { UnOpened = 0, Current = 1, Opened = 2 };

  static constexpr const char* AdId = "ViewAdStarChest";

  Engine::Ref<Engine::Text> TitleText;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  Engine::Ref<Engine::Image> AdsIcon;
  // Carries an IndexedImage: 0 normal, 1 ready to open.
  Engine::Ref<Engine::Button> ChallengeButton;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProgressBar;
  std::int32_t BoxIndex = 0;
  Engine::Ref<Engine::Image> Ok;

  // Whether `stars` fill a chest whose requirement is `required`; a
  // requirement below 1 asks for nothing and is full at once.
  static bool IsFull(std::int32_t stars, std::int32_t required);
  // Whether any challenge-cat configuration exists to read requirements from.
  static bool HasConfigurations();
  // Ads allowed and this chest at or past the first ad chest.
  bool OpensThroughAd() const;

  void UpdateChallengeBoxInfo(BoxState state);
  // The tap on the chest button.
  void PressChest();
  void OnHandleChest();
  void OpenChestInternal(bool ads);
  void AdFinish();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

class ChallengeCatWindowComponent final
    : public Engine::ComponentBase<ChallengeCatWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ChallengeCatWindowComponent"; }
  ChallengeCatWindowComponent() = default;

  std::vector<Engine::Ref<ChallengeBoxComponent>> ChallengeButtonBox;

  void Handle(const std::shared_ptr<ClientModel::ChallengeCatVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateChallengeInfo();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

class ChallengeTipsWindowComponent final
    : public Engine::ComponentBase<ChallengeTipsWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ChallengeTipsWindowComponent"; }
  ChallengeTipsWindowComponent() = default;

  Engine::Ref<Engine::Button> GoButton;
  Engine::Ref<Engine::Button> OkButton;

  void Handle(const std::shared_ptr<ClientModel::ChallengeTipsVo>& vo);
  void HandleGo();
  void HandleCloseWindow();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
