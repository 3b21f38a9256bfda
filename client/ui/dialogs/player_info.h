#pragma once
// The player card: name and public id, character level and its numbers,
// battle rank with the ship whose sail shows the rank band, the attack
// deck's pets as small tiles and the guild part. It opens for another player
// (PlayerInfoVo) and for the player (MyPlayerInfoVo). Names and guild names
// are other players' texts: they are shown as typed, never as markup.
//
// The pet tiles are the items' "GuiItems/TVPetCard", reached through
// ITvCardTileView; without the template the card shows no tiles.
//
// Lifetime: every request answer and button holds a handle to the window, so
// an answer that arrives after the window is gone reaches nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "game/view/screens/ship_view.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class Image;
class SceneObject;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::Model {
struct PlayerPublicInfo;
struct PlayerPetItem;
}  // namespace Vavovi::Model
namespace Vavovi::ClientModel {
struct PlayerInfoVo;
struct MyPlayerInfoVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

// The castle pictures of the own card stop at this level, as the level-up
// window's do.
inline constexpr std::int32_t kPlayerCardLastCastle = 12;

// Also the ship of the battle's rank detail, which sails it to the band it
// shows.
class ShipComponent final : public Engine::ComponentBase<ShipComponent, Vessa::Rez::RezBehaviour>,
                            public Game::IShipView {
public:
  std::string_view TypeName() const override { return "ShipComponent"; }
  ShipComponent() = default;

  // The local height the ship bobs around.
  float _posY = 0;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Sail;
  // Follow the player's own rank once a second.
  bool FixNowShipSail = false;
  // No bobbing.
  bool FixShipPos = false;

  void SetShipSailTransfrom(int index) override;
  void SetShipOrginPos();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnUpdate() override;

private:
  void FollowOwnRank();
};

class PlayerInfoWindow final : public Engine::ComponentBase<PlayerInfoWindow, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "PlayerInfoWindow"; }
  PlayerInfoWindow() = default;
  // A clone starts from a fresh component given the declared fields.
  PlayerInfoWindow(const PlayerInfoWindow&) = delete;

  static constexpr std::size_t kOtherPlayerPets = 6;
  static constexpr float kTileScale = 0.13f;

  Engine::Ref<Engine::Text> InfoText, TitleText;
  // Objects holding a digit display (or a plain label) among their children.
  Engine::Ref<Engine::SceneObject> WinTimes, WinStar3Times, ProtectedTimes, PerfectProtectedTimes;
  Engine::Ref<Engine::SceneObject> GoldCatPerHour, ProtectingCatMaxTimes, CharacterLevel, VitalityMax, GameStep;
  Engine::Ref<Engine::Image> BattleImage;
  Engine::Ref<ShipComponent> Ship;
  Engine::Ref<Engine::Text> Name, PubId;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Rank, Tower;
  Engine::Ref<Engine::SceneObject> BasicGroup, GuildGroup, BattleGroup, CardGroup;
  Engine::Ref<Engine::Text> GuildNameText;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> GuildFlagIcon, GuildTitle;
  Engine::Ref<Engine::Image> GuildContributionIcon;
  Engine::Ref<Engine::Text> GuildContributionText;
  Engine::Ref<Engine::Button> GuildDetailButton, ChangeGuildTitleButton, KickGuildMemberButton, CopyButton;

  void Handle(const std::shared_ptr<ClientModel::PlayerInfoVo>& vo);
  void Handle(const std::shared_ptr<ClientModel::MyPlayerInfoVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;

  void PressChangeGuildTitle();
  void PressKickGuildMember();
  void PressGuildDetail();
  void PressCopy();

  // What the card shows now, for tests and the scene check.
  const std::shared_ptr<Model::PlayerPublicInfo>& ShownInfo() const { return _info; }
  const Vessa::NullableString& ShownGuildId() const { return _guildId; }
  std::vector<Engine::SceneObject*> PetTiles() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // Another player's card from _info, the player's own from the data cache.
  void ShowOther();
  void ShowMine();
  void SetListPet(const std::vector<std::shared_ptr<Model::PlayerPetItem>>& pets);
  void ShowCharacterNumbers(std::int32_t level);
  void ShowPubId(const Vessa::NullableString& id);
  void ShowGuildTitle(std::int32_t title);
  // The card ends under the lowest of the parts it shows that hang from its
  // top, its foot as deep as its head's margin: a hidden guild part or the
  // member buttons not offered leave no empty band at its foot.
  void FitToShownParts();
  void Close();

  std::shared_ptr<Model::PlayerPublicInfo> _info;
  bool _guildMember = false;
  // Once a card was opened: a redraw before has nothing to show.
  bool _opened = false;
  Vessa::NullableString _playerPubId;
  Vessa::NullableString _guildId;
  std::vector<Engine::Ref<Engine::SceneObject>> _pets;
};

}  // namespace Vavovi
