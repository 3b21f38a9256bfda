#pragma once
// CreateEditGuildDialog: one pop-up window with two modes. Create names a
// new guild with a description, a flag and a minimum rank band and sends
// CreateGuild; edit changes the own guild's description, flag and band and
// sends EditGuild, then writes the same values into the cached guild.
//
// The flag choices are cloned once from GuildFlagPrefab, one per non-empty
// name of GuildConfig.GuildFlags (a repeated name keeps both tiles; the
// later answers by name), and reached through IGuildFlagChoiceView.
//
// Checked here although the server checks again: the inputs are limited to
// GuildNameLengthMax and GuildDescLengthMax UTF-16 units, and a name shorter
// than GuildNameLengthMin is refused with an OK dialog and nothing is sent.
// A stored band index outside BattleConfig.RankConfigs is clamped into it;
// without bands the label shows "-" and both step buttons are off.
//
// Lifetime: answers hold a handle to the dialog; one that arrives after the
// dialog was destroyed changes nothing. Threads: main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}
namespace Vavovi::Model {
struct ClientTextInfo;
}
namespace Vavovi::ClientModel {
struct CreateGuildVo;
struct EditGuildVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class IGuildFlagChoiceView;

class CreateEditGuildDialog final : public Engine::ComponentBase<CreateEditGuildDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CreateEditGuildDialog"; }
  CreateEditGuildDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  CreateEditGuildDialog(const CreateEditGuildDialog&) = delete;

  // Explicit values: scenes and logs name them.
  enum class DialogMode : std::int32_t { Create = 0, Edit = 1 };

  // The refusal of a name shorter than the configured minimum.
  static constexpr std::string_view NameTooShortKey = "ClientText.Msg_GuildNameTooShort";

  // A template object carrying a component implementing IGuildFlagChoiceView.
  Engine::Ref<Engine::SceneObject> GuildFlagPrefab;
  Engine::Ref<Engine::Text> TextTitle;
  Engine::Ref<Engine::Text> TextAction;
  Engine::Ref<Engine::Button> ButtonClose;
  Engine::Ref<Engine::Button> ButtonAction;
  Engine::Ref<Engine::InputField> TextGuildName;
  Engine::Ref<Engine::InputField> TextGuildDesc;
  Engine::Ref<Engine::Button> ButtonMinRankPrev;
  Engine::Ref<Engine::Button> ButtonMinRankNext;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> TextMinRank;
  Engine::Ref<Engine::SceneObject> FlagIconSpace;

  DialogMode Mode() const { return _mode; }
  std::int32_t CurrentRankLevel() const { return _currentRankLevel; }
  // The selected choice's name; empty without a selection.
  std::string CurrentFlagName() const;
  // The choices in configuration order (objects of the clones).
  const std::vector<Engine::Ref<Engine::SceneObject>>& Flags() const { return _flags; }
  IGuildFlagChoiceView* FlagAt(std::size_t i) const;

  void Handle(const std::shared_ptr<ClientModel::CreateGuildVo>& vo);
  void Handle(const std::shared_ptr<ClientModel::EditGuildVo>& vo);
  // Its captions, rank band and flag mark drawn again as its opening draws
  // them; what the player typed stays.
  void Redisplay() override;
  void InitializeFlags();
  void UpdateMinRank();
  void NextRankLevel();
  void PreviousRankLevel();
  void FlatItem_FlagClicked(IGuildFlagChoiceView* sender);
  void OnAction();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  IGuildFlagChoiceView* Current() const;
  void SetCurrent(const Engine::Ref<Engine::SceneObject>& flag);
  void ApplyInputLimits();
  void BindLabels(const std::shared_ptr<Model::ClientTextInfo>& title,
                  const std::shared_ptr<Model::ClientTextInfo>& action);
  void CloseWindow();
  void OnEdited();

  DialogMode _mode = DialogMode::Create;
  bool _flagsBuilt = false;
  std::vector<Engine::Ref<Engine::SceneObject>> _flags;
  std::map<std::string, Engine::Ref<Engine::SceneObject>> _flagDic;
  Engine::Ref<Engine::SceneObject> _currentFlag;
  std::int32_t _currentRankLevel = 1;
};

}  // namespace Vavovi
