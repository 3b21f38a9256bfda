#pragma once
// The banner of the main screen that announces a key step of the player's
// progress: a game system just opened, a new site whose character asks to
// be announced, a card profession just unlocked. It follows the data
// cache's change events (raised once the server's pushes are applied),
// slides up from below with a sound, rests three seconds and slides away.
// No queue: a new event cuts the one showing short and starts again.
//
// Lifetime: the cache subscriptions go with its Listeners; the slide's
// tweens are tied to the panel's transform, so none ends on a destroyed
// panel.
//
// Threads: main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}
namespace Vavovi::Protocol {
struct OpenGameSystemNotify;
struct ProfessionUnlockNotify;
}  // namespace Vavovi::Protocol
namespace Vavovi::QuestModel {
struct PlayerSiteItem;
}

namespace Vavovi {

class KeyEventPanel final : public Engine::ComponentBase<KeyEventPanel, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "KeyEventPanel"; }
  KeyEventPanel() = default;
  // A clone starts from a fresh component given the declared fields.
  KeyEventPanel(const KeyEventPanel&) = delete;

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> SystemIcon;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> NpcIcon;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ProfessionIcon;
  Engine::Ref<Engine::Image> RotateBG;
  Engine::Ref<Engine::Text> MessageText;

  // The shop, island, activity, adventure and guild systems open without a
  // banner.
  static bool CanGameSystemShow(Model::GameSystemEnum gameSystem);
  void ResetStatus();
  void ShowEvent();

  void OnGameSystemOpened(const std::shared_ptr<Protocol::OpenGameSystemNotify>& notify);
  void OnSiteAdded(const std::shared_ptr<QuestModel::PlayerSiteItem>& site);
  void OnProfessionUnlocked(const std::shared_ptr<Protocol::ProfessionUnlockNotify>& notify);

  Engine::Vector3 OriginPosition() const { return _originPosition; }
  Engine::Vector3 AniInPosition() const { return _aniInPosition; }

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

private:
  void Announce(Vessa::Extensions::Tessel::IndexedImage* icon, const std::string& message);

  Engine::Vector3 _originPosition;
  Engine::Vector3 _aniInPosition;
};

}  // namespace Vavovi
