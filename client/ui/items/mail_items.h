#pragma once
// The mail tab of the home page: Gui_Group_MailBehavior lists the mails
// with content in the player's language (the last on top) and
// Gui_Item_MailBehavior shows one, with the button that claims its gold and
// diamonds.
//
// A claim names the mail by its position in GameData.Mails, which is how
// the server and the data cache address mails: the position among the
// shown mails differs once a mail in another language is left out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "model/player/game_data.h"
#include "model/player/mail_records.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace VavoviScripts::GuiComponent {

// The positions in `mails` of the mails shown in `language`, in list order.
std::vector<std::int32_t> ShownMailPositions(const std::vector<std::shared_ptr<Vavovi::Model::MailState>>& mails,
                                             std::string_view language);
// Whole days from `sent` to `now` (0 for a mail from the future).
std::int32_t MailDaysAgo(Vessa::DateTime sent, Vessa::DateTime now);

class Gui_Item_MailBehavior final
    : public Engine::ComponentBase<Gui_Item_MailBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::MailState>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_MailBehavior"; }
  Gui_Item_MailBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_MailBehavior(const Gui_Item_MailBehavior&) = delete;

  Engine::Ref<Engine::Text> Title, Content, Time, GetButtonText;
  Engine::Ref<Engine::Image> GoldItem, DiamondItem;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GoldItemNum, DiamondItemNum;
  Engine::Ref<Engine::Button> GetButton;
  // The mail's position among the shown mails.
  std::int32_t ItemIndex = 0;
  // Its position in GameData.Mails: what a claim sends.
  std::int32_t MailIndex = 0;

  void ShowReward(std::int32_t amount, const Engine::Ref<Engine::Image>& icon,
                  const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& digits);
  void PlaceRewards(std::int32_t golds, std::int32_t diamonds);
  void SetTimeWord();
  void OnClaimClick();

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Item_MailBehavior& o);

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
};

class Gui_Group_MailBehavior final : public Engine::ComponentBase<Gui_Group_MailBehavior, Vessa::Rez::ViewBehaviour>,
                                     public IMailList {
public:
  std::string_view TypeName() const override { return "Gui_Group_MailBehavior"; }
  Gui_Group_MailBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh list given the declared fields.
  Gui_Group_MailBehavior(const Gui_Group_MailBehavior&) = delete;

  // The template each mail item is copied from.
  Engine::Ref<Engine::SceneObject> MailItem;

  void PerformDisplay(const std::shared_ptr<Vavovi::Model::GameData>& data) override;
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  float SpanHeight() const override { return height_; }
  Vessa::Rez::RezEventHandle<>& PageUpdated() override { return pageUpdated_; }
  static bool CanMailDisplay(const std::shared_ptr<Vavovi::Model::MailState>& mail, std::string_view language);

  const std::vector<Engine::Ref<Gui_Item_MailBehavior>>& Items() const { return items_; }

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  std::shared_ptr<Vavovi::Model::GameData> data_;
  std::vector<Engine::Ref<Gui_Item_MailBehavior>> items_;
  float height_ = 0;
  Vessa::Rez::RezEventHandle<> pageUpdated_;
};

}  // namespace VavoviScripts::GuiComponent
