#pragma once
// GuildDetailDialog: one guild in a pop-up window: name, id, description,
// flag, level, minimum rank and its members a page at a time. From it the
// player joins the guild (when in none), leaves or edits the own guild
// (edit: captain only), copies the guild id and shares an invitation.
//
// The members are sorted in place in the shown record (title, then rank high
// first, then join time early first); the rows are the scene's, reached
// through IGuildMemberRowView, and their count is the page size (no rows is
// a page size of 1, so the page count never divides by zero). Guild names,
// descriptions and member names are other players' texts: escaped before a
// rich-text label shows them.
//
// The window ends under the rows it shows: the page's unused rows, and the
// paging row of a single page, take no room (its head and rows hang from
// its top, the paging row and buttons from its foot). The adventure ranking
// below fits itself the same way.
//
// The own guild redraws on GuildDataUpdated and "Scene.Actions.UpdateGuildDisplay"
// while the window is shown; another guild, or a closed window, ignores both.
//
// Lifetime: every answer holds a handle to the dialog, so one that arrives
// after the dialog was destroyed does nothing (its error included).
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_records.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi::ClientModel {
struct GuildDetailVo;
struct GuildAdventureRankVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi {

class IGuildMemberRowView;
class IGuildAdventurePlayerRowView;

// The number of pages of `count` entries shown `pageSize` at a time: 1 for
// none; a page size below 1 counts as 1.
std::int32_t GuildPageCount(std::size_t count, std::size_t pageSize);

// A row's view, found once: valid while its component's handle reads alive
// and the component is still on the row's object.
template <class View>
struct GuildRowKept {
  Engine::Ref<Engine::Component> Component;
  View* Found = nullptr;
};

// What a paged window's fit to its rows keeps, read at its first fit: the
// height the scene gave it and how far its paging row reaches under the
// last row's place (in the window's units).
struct GuildPagedWindowFit {
  float FullHeight = -1;
  float PagingRow = 0;
};

class GuildDetailDialog final : public Engine::ComponentBase<GuildDetailDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GuildDetailDialog"; }
  GuildDetailDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  GuildDetailDialog(const GuildDetailDialog&) = delete;

  Engine::Ref<Engine::Text> TextGuildName;
  Engine::Ref<Engine::Text> TextGuildId;
  Engine::Ref<Engine::Text> TextGuildIntro;
  Engine::Ref<Engine::Text> TextPage;
  Engine::Ref<Engine::Button> ButtonClose;
  Engine::Ref<Engine::Button> ButtonJoinGuild;
  Engine::Ref<Engine::Button> ButtonExitGuild;
  Engine::Ref<Engine::Button> ButtonEditGuild;
  Engine::Ref<Engine::Button> ButtonInvite;
  Engine::Ref<Engine::Button> ButtonPagePrevious;
  Engine::Ref<Engine::Button> ButtonPageNext;
  Engine::Ref<Engine::Button> ButtonCopyGuidId;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> GuildFlagIcon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GuildLevel;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> MinRank;
  // The row objects; each carries a component implementing IGuildMemberRowView.
  std::vector<Engine::Ref<Engine::SceneObject>> GuildMemberItems;

  std::int32_t TotalPage = 1;
  std::int32_t PageIndex = 0;
  const std::shared_ptr<GuildModel::GuildData>& Shown() const { return _data; }
  // The player has a guild, one is shown, and the two ids are equal.
  bool IsMyGuild() const;

  void Handle(const std::shared_ptr<ClientModel::GuildDetailVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateDisplay();
  void UpdateMemberPage();
  void NextPage();
  void PreviousPage();
  void JoinGuild();
  void ExitGuild();
  void EditGuild();
  void CopyGuildId();
  void InviteGuild();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  IGuildMemberRowView* Row(std::size_t i) const;
  void Refresh();
  void CloseWindow();

  // A label's other player's text and its escaped form, escaped again only
  // when the text changes.
  struct EscapedText {
    bool Known = false;
    std::string Raw, Shown;
  };
  void SetEscaped(const Engine::Ref<Engine::Text>& label, std::string_view lead, std::string_view raw,
                  EscapedText& memo);

  std::shared_ptr<GuildModel::GuildData> _data;
  mutable std::vector<GuildRowKept<IGuildMemberRowView>> _rowViews;
  EscapedText _nameText, _idText, _introText;
  GuildPagedWindowFit _fit;
};

// GuildAdventureRankDialog: the players of one guild adventure, most
// towers first, a page at a time. It sorts the handed record's players in
// place (GuildAdventureInfo::SortPlayers, stable, so a redraw keeps the
// order of equal counts) and shows the record as it was handed over: it
// follows no data change. Rows are the scene's, reached through
// IGuildAdventurePlayerRowView; their count is the page size.
class GuildAdventureRankDialog final : public Engine::ComponentBase<GuildAdventureRankDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GuildAdventureRankDialog"; }
  GuildAdventureRankDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  GuildAdventureRankDialog(const GuildAdventureRankDialog&) = delete;

  Engine::Ref<Engine::Text> TextPage;
  Engine::Ref<Engine::Button> ButtonClose;
  Engine::Ref<Engine::Button> ButtonPagePrevious;
  Engine::Ref<Engine::Button> ButtonPageNext;
  // The row objects; each carries a component implementing
  // IGuildAdventurePlayerRowView.
  std::vector<Engine::Ref<Engine::SceneObject>> PlayerItems;
  std::int32_t TotalPage = 1;
  std::int32_t PageIndex = 0;

  const std::shared_ptr<GuildModel::GuildAdventureInfo>& Shown() const { return _data; }
  void Handle(const std::shared_ptr<ClientModel::GuildAdventureRankVo>& vo);
  // The page shown drawn again from the ranking it holds.
  void Redisplay() override;
  void UpdateDisplay();
  void UpdateMemberPage();
  void NextPage();
  void PreviousPage();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void CloseWindow();

  std::shared_ptr<GuildModel::GuildAdventureInfo> _data;
  mutable std::vector<GuildRowKept<IGuildAdventurePlayerRowView>> _rowViews;
  GuildPagedWindowFit _fit;
};

}  // namespace Vavovi
