#pragma once
// The guild's message board (Gui_GuildMessageBehavior) and its four rows:
// chat lines, system notices, shared battle replays and card requests,
// newest first. The board shows the list the guild connection keeps,
// inserts pushed messages at the top, replaces a message it already shows
// in place (an updated card request), removes withdrawn ones and keeps at
// most the configured number of rows. Withdrawing goes to the guild server;
// supplying cards to the game server, then to the guild server.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/guild/guild_messages.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
}  // namespace Vavovi

namespace VavoviScripts::GuiComponent {

class Gui_Item_TVBattleBehavior;

using GuildMessageView = Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMessageItem>;
using GuildMessageList = std::vector<std::shared_ptr<Vavovi::GuildModel::GuildMessageItem>>;

// The rules the rows share, kept apart so they read (and test) as rules.
struct GuildMessageRules {
  // Whether the sender may still withdraw a message posted at `posted`:
  // while no more than `recallMinutes` whole minutes have passed.
  static bool WithdrawOpen(Vessa::DateTime posted, Vessa::DateTime now, std::int32_t recallMinutes);
  // The sender's message: the player's own (a message is shown).
  static bool IsSelf(const Vavovi::GuildModel::GuildMessageItem* item);
  // The name a row shows, unescaped: the player's own name for the own
  // message, else SenderPlayerName, else the member's name in the cached
  // guild, else the id in decimal.
  static std::string SenderName(const Vavovi::GuildModel::GuildMessageItem& item);
};

class Gui_GuildMsgItem_ChatBehavior final
    : public Engine::ComponentBase<Gui_GuildMsgItem_ChatBehavior, GuildMessageView> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMsgItem_ChatBehavior"; }
  Gui_GuildMsgItem_ChatBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMsgItem_ChatBehavior(const Gui_GuildMsgItem_ChatBehavior&) = delete;

  Engine::Ref<Engine::Text> PlayerName;
  Engine::Color SelfPlayerColor = Engine::Color::White();
  Engine::Ref<Engine::Text> Message;
  Engine::Ref<Engine::Text> TimeText;
  Engine::Ref<Engine::Button> RemoveButton;

  bool IsSelf() const { return GuildMessageRules::IsSelf(DisplayedData().get()); }
  void OnRemoveClick();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
};

class Gui_GuildMsgItem_NoticeBehavior final
    : public Engine::ComponentBase<Gui_GuildMsgItem_NoticeBehavior, GuildMessageView> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMsgItem_NoticeBehavior"; }
  Gui_GuildMsgItem_NoticeBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMsgItem_NoticeBehavior(const Gui_GuildMsgItem_NoticeBehavior&) = delete;

  Engine::Ref<Engine::Text> Title;
  Engine::Ref<Engine::Text> Message;
  Engine::Ref<Engine::Text> TimeText;

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplay() override;
};

class Gui_GuildMsgItem_ReplayBehavior final
    : public Engine::ComponentBase<Gui_GuildMsgItem_ReplayBehavior, GuildMessageView> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMsgItem_ReplayBehavior"; }
  Gui_GuildMsgItem_ReplayBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMsgItem_ReplayBehavior(const Gui_GuildMsgItem_ReplayBehavior&) = delete;

  Engine::Ref<Engine::Text> PlayerName;
  Engine::Color SelfPlayerColor = Engine::Color::White();
  Engine::Ref<Engine::Text> TimeText;
  Engine::Ref<Engine::Button> RemoveButton;
  Engine::Ref<Gui_Item_TVBattleBehavior> TV;

  bool IsSelf() const { return GuildMessageRules::IsSelf(DisplayedData().get()); }
  void ShowBriefInfo(std::int64_t playerId);
  void OnRemoveClick();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
};

class Gui_GuildMsgItem_CardRequestBehavior final
    : public Engine::ComponentBase<Gui_GuildMsgItem_CardRequestBehavior, GuildMessageView> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMsgItem_CardRequestBehavior"; }
  Gui_GuildMsgItem_CardRequestBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMsgItem_CardRequestBehavior(const Gui_GuildMsgItem_CardRequestBehavior&) = delete;

  Engine::Ref<Engine::Text> PlayerName;
  Engine::Color SelfPlayerColor = Engine::Color::White();
  Engine::Ref<Engine::Text> TimeText;
  Engine::Ref<Engine::SceneObject> CardSpace;
  Engine::Ref<Engine::Text> Message;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Engine::SceneObject> SupplyGroup;
  Engine::Ref<Engine::Button> SupplyButton;
  Engine::Ref<Engine::Text> RewardText;

  bool IsSelf() const { return GuildMessageRules::IsSelf(DisplayedData().get()); }
  // The supply step; one press counts until its answer is in.
  void OnSupplyClick();
  bool IsSupplying() const { return _supplying; }
  const Engine::Ref<Vavovi::CardImageComponent>& CardItem() const { return _cardItem; }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  void UpdateTime();
  void SetSupplying(bool on);

  Engine::Ref<Vavovi::CardImageComponent> _cardItem;
  Vessa::TimeSpan _supplyPeriod;
  bool _supplying = false;
};

class Gui_GuildMessageBehavior final : public Engine::ComponentBase<Gui_GuildMessageBehavior, Vessa::Rez::ViewBehaviour> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMessageBehavior"; }
  Gui_GuildMessageBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMessageBehavior(const Gui_GuildMessageBehavior&) = delete;

  Engine::Ref<Engine::Button> AddChatButton;
  Engine::Ref<Engine::SceneObject> ItemSpace;
  // Template names of the rows by kind ("GuiItems/...").
  std::string NoticeItemType, ChatItemType, ReplayItemType, CardRequestItemType;

  void PerformDisplay(GuildMessageList messages);
  void ClearDisplay();
  void AddMessage(const std::shared_ptr<Vavovi::GuildModel::GuildMessageItem>& item, bool insertFirst);
  void RemoveMessage(const Vessa::NullableString& id);

  const GuildMessageList& DisplayedData() const { return _messages; }
  // The rows in display order, top first.
  const std::vector<Engine::Ref<GuildMessageView>>& Views() const { return _viewObjects; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplay() override;

private:
  void OnMessageAdded(const std::shared_ptr<Vavovi::GuildModel::GuildMessageItem>& item);
  void Relayout();
  void DestroyView(const Engine::Ref<GuildMessageView>& view);

  GuildMessageList _messages;
  std::vector<Engine::Ref<GuildMessageView>> _viewObjects;
};

void RegisterGuildMessages(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
