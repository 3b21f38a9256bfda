/*
 * Runs two pop-up windows that show a list a page at a time, one guild with its members and one
 * adventure ranking, and sends the guild window's requests to the server. Handle opens a window
 * and keeps the handed record as _data; UpdateDisplay sorts it in place and goes back to the first
 * page, and UpdateMemberPage draws that page. Both windows share ShowGuildPage and FitToRowsShown,
 * which must run in that order because the fit reads which rows the page left active. Paging
 * changes only PageIndex and draws the rows again, without sorting.
 */
#include "client/ui/dialogs/guild_dialogs.h"

#include <algorithm>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/share.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "platform/engine/application.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi {

namespace {

using GuildModel::GuildMemberTitle;
constexpr auto kGuildDefault = Vessa::Networking::NetworkDeliveryMethods::Default;

// Hands the error to the global mapper, so its display is left to the handler mapped there; a null
// error is dropped.
void HandGuildError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle(error);
}

void SetDetailShown(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* t = label.Get()) t->GetSceneObject().SetActive(shown);
}

// The view of row i, the component found first kept by handle: a page
// redraw then costs no search, and a row component destroyed since is
// looked for again.
template <class View>
View* GuildRowView(const std::vector<Engine::Ref<Engine::SceneObject>>& rows, std::vector<GuildRowKept<View>>& kept,
                   std::size_t i) {
  if (i >= rows.size()) return nullptr;
  // A changed row count drops every kept entry; a row swapped for another at the same count is
  // caught by the object comparison below.
  if (kept.size() != rows.size()) kept.assign(rows.size(), {});
  auto& k = kept[i];
  // Found is a raw pointer into the component, so it may be used only once the handle has shown
  // that the component still lives.
  if (auto* c = k.Component.Get(); c && k.Found && &c->GetSceneObject() == rows[i].Get()) return k.Found;
  // Cleared before the search, so a search that finds nothing leaves no stale pointer. Such a row
  // is searched again on the next call.
  k = {};
  if (auto* obj = rows[i].Get())
    for (auto* c : obj->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<View*>(c)) {
        k.Component = c->GetRef();
        k.Found = view;
        return view;
      }
  return nullptr;
}

// One page of `entries` on the rows: the page label, each row shown with its
// entry and its place in the whole list (from 1) or hidden and cleared, and
// the label and paging buttons only when there is more than one page.
template <class View, class Entry>
void ShowGuildPage(const std::vector<Engine::Ref<Engine::SceneObject>>& rows,
                   std::vector<GuildRowKept<View>>& kept, const std::vector<std::shared_ptr<Entry>>* entries,
                   std::int32_t pageIndex, std::int32_t totalPage, const Engine::Ref<Engine::Text>& pageLabel,
                   const Engine::Ref<Engine::Button>& previous, const Engine::Ref<Engine::Button>& next) {
  DialogFrame::SetText(pageLabel, Vessa::Format("{0}/{1}", pageIndex + 1, totalPage));
  const std::size_t n = rows.size();
  const std::size_t count = entries ? entries->size() : 0;
  // The index is clamped before the cast, as a negative one would turn into a huge unsigned
  // number. With 5 rows, page index 2 starts at entry 10, and its rows are numbered 11 to 15.
  const std::size_t start = static_cast<std::size_t>(std::max(pageIndex, 0)) * n;
  for (std::size_t i = 0; i < n; ++i) {
    auto* obj = rows[i].Get();
    auto* row = GuildRowView<View>(rows, kept, i);
    const std::size_t at = start + i;
    // A null entry is treated like a place past the end: its row is hidden, while the rows after
    // it keep their own place numbers.
    if (entries && at < count && (*entries)[at]) {
      if (obj) obj->SetActive(true);
      if (row) {
        row->Display((*entries)[at]);
        row->UpdateOrder(static_cast<std::int32_t>(at + 1));
      }
    } else {
      if (obj) obj->SetActive(false);
      if (row) row->ClearDisplay();
    }
  }
  const bool paged = totalPage > 1;
  SetDetailShown(pageLabel, paged);
  DialogFrame::SetShown(previous, paged);
  DialogFrame::SetShown(next, paged);
}

// The window's height fitted to the rows shown: what the page's unused row
// places span, and on a single page the paging row, come off its foot.
// Measured in world units through the window's own scale, so a window
// caught in its opening scale fits as it does at rest.
void FitToRowsShown(Engine::SceneObject& window, const std::vector<Engine::Ref<Engine::SceneObject>>& rows,
                    const Engine::Ref<Engine::Text>& pageLabel, bool paged, GuildPagedWindowFit& fit) {
  auto* frame = window.GetRectTransform();
  // The height divides the world span below, so a window without one is left as it is.
  if (!frame || frame->GetRect().height <= 0) return;
  const auto corners = frame->GetWorldCorners();
  // Corner 1 is the upper and corner 0 the lower edge, with y growing upwards. A window 600 high
  // that spans 300 world units gives a scale of 0.5.
  const float scale = (corners[1].y - corners[0].y) / frame->GetRect().height;
  // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
  if (!(scale > 0)) return;
  // One pass finds two lower edges: slotsBottom over every row that has a rectangle, and
  // shownBottom over just the active ones. Their difference is the unused space.
  bool any = false, anyShown = false;
  float firstTop = 0, slotsBottom = 0, shownBottom = 0;
  for (const auto& ref : rows) {
    const auto* row = ref.Get();
    const auto* rect = row ? row->GetRectTransform() : nullptr;
    if (!rect) continue;
    const auto c = rect->GetWorldCorners();
    if (!any) firstTop = c[1].y;
    slotsBottom = any ? std::min(slotsBottom, c[0].y) : c[0].y;
    any = true;
    // ActiveSelf asks about the row's own switch, which ShowGuildPage has just set, so the answer
    // does not depend on whether the window above it is active.
    if (!row->ActiveSelf()) continue;
    shownBottom = anyShown ? std::min(shownBottom, c[0].y) : c[0].y;
    anyShown = true;
  }
  if (!any) return;
  // With no row shown, the whole span from the first row's top comes off.
  if (!anyShown) shownBottom = firstTop;
  // A negative FullHeight means not measured yet. Both values must be read before the first change
  // of size: later the height is already a fitted one, and the paging row, which hangs from the
  // foot, has moved with it.
  if (fit.FullHeight < 0) {
    fit.FullHeight = frame->SizeDelta().y;
    const auto* label = pageLabel.Get();
    const auto* labelRect = label ? label->GetSceneObject().GetRectTransform() : nullptr;
    fit.PagingRow = labelRect ? std::max((slotsBottom - labelRect->GetWorldCorners()[0].y) / scale, 0.f) : 0;
  }
  // Say ten rows of 40 at scale 1, with four shown: slotsBottom is -400 and shownBottom -160 from
  // the first top, so 240 comes off. On a single page with a paging row of 40 that makes 280, and
  // a full height of 700 becomes 420.
  const float removed = (shownBottom - slotsBottom) / scale + (paged ? 0 : fit.PagingRow);
  // Taken from the full height, not the present one, so repeated fits do not add up and the window
  // grows back when more rows are shown.
  const float height = std::max(fit.FullHeight - removed, 0.f);
  if (frame->SizeDelta().y != height) frame->SetSizeDelta({frame->SizeDelta().x, height});
}

}  // namespace

std::int32_t GuildPageCount(std::size_t count, std::size_t pageSize) {
  // A scene without rows would divide by zero; one row a page keeps the
  // count meaningful.
  const std::size_t n = std::max<std::size_t>(pageSize, 1);
  // Handled apart because count - 1 would wrap around for an unsigned zero.
  if (count == 0) return 1;
  // Rounds up: with 5 rows, 10 entries give 9 / 5 + 1 = 2 pages and 11 give 10 / 5 + 1 = 3.
  return static_cast<std::int32_t>((count - 1) / n + 1);
}

const Engine::FieldTable& GuildDetailDialog::Fields() {
  using C = GuildDetailDialog;
  using Engine::Field;
  // Built at the first call and shared by all instances, which works because it holds member
  // pointers and no values. The row list is the one field marked as required.
  static const Engine::FieldTable table({
      Field("TextGuildName", &C::TextGuildName),
      Field("TextGuildId", &C::TextGuildId),
      Field("TextGuildIntro", &C::TextGuildIntro),
      Field("TextPage", &C::TextPage),
      Field("ButtonClose", &C::ButtonClose),
      Field("ButtonJoinGuild", &C::ButtonJoinGuild),
      Field("ButtonExitGuild", &C::ButtonExitGuild),
      Field("ButtonEditGuild", &C::ButtonEditGuild),
      Field("ButtonInvite", &C::ButtonInvite),
      Field("ButtonPagePrevious", &C::ButtonPagePrevious),
      Field("ButtonPageNext", &C::ButtonPageNext),
      Field("ButtonCopyGuidId", &C::ButtonCopyGuidId),
      Field("GuildFlagIcon", &C::GuildFlagIcon),
      Field("GuildLevel", &C::GuildLevel),
      Field("MinRank", &C::MinRank),
      Field("GuildMemberItems", &C::GuildMemberItems).Required(),
  });
  return table;
}

// Const although it may fill the row cache, which is why _rowViews is mutable.
IGuildMemberRowView* GuildDetailDialog::Row(std::size_t i) const {
  return GuildRowView<IGuildMemberRowView>(GuildMemberItems, _rowViews, i);
}

void GuildDetailDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::GuildDetailVo>(*this);
  const auto self = GetRefAs<GuildDetailDialog>();
  // Wraps a member function with the dialog's handle, looked up at the time of the press; a press
  // after the dialog is gone does nothing.
  auto call = [self](void (GuildDetailDialog::*step)()) {
    return [self, step] {
      if (auto* me = self.Get()) (me->*step)();
    };
  };
  DialogFrame::ListenButton(*this, ButtonClose.Get(), "ButtonClose", call(&GuildDetailDialog::CloseWindow));
  DialogFrame::ListenButton(*this, ButtonJoinGuild.Get(), "ButtonJoinGuild", call(&GuildDetailDialog::JoinGuild));
  DialogFrame::ListenButton(*this, ButtonExitGuild.Get(), "ButtonExitGuild", call(&GuildDetailDialog::ExitGuild));
  DialogFrame::ListenButton(*this, ButtonEditGuild.Get(), "ButtonEditGuild", call(&GuildDetailDialog::EditGuild));
  DialogFrame::ListenButton(*this, ButtonPageNext.Get(), "ButtonPageNext", call(&GuildDetailDialog::NextPage));
  DialogFrame::ListenButton(*this, ButtonPagePrevious.Get(), "ButtonPagePrevious",
                            call(&GuildDetailDialog::PreviousPage));
  // The cache is looked up once, here. Without one at this moment the dialog does not follow
  // GuildDataUpdated, and only the action below redraws it.
  if (const auto& cache = VavoviClientGlobal::DataCache())
    Listeners += cache->GuildDataUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Protocol::GuildDataNotify>&)>(
            [self](const std::shared_ptr<Protocol::GuildDataNotify>&) {
              if (auto* me = self.Get()) me->Refresh();
            }));
  Listeners += Zozad::Get().UpdateGuildDisplay.AddActionListener([self] {
    if (auto* me = self.Get()) me->Refresh();
  });
  DialogFrame::ListenButton(*this, ButtonCopyGuidId.Get(), "ButtonCopyGuidId", call(&GuildDetailDialog::CopyGuildId));
  DialogFrame::ListenButton(*this, ButtonInvite.Get(), "ButtonInvite", call(&GuildDetailDialog::InviteGuild));
  // Rows start hidden, so nothing the scene left in them is seen before the first page is drawn.
  for (std::size_t i = 0; i < GuildMemberItems.size(); ++i) {
    if (auto* obj = GuildMemberItems[i].Get()) obj->SetActive(false);
    if (auto* row = Row(i))
      row->SetIsMyGuild([self] {
        const auto* me = self.Get();
        return me && me->IsMyGuild();
      });
  }
}

bool GuildDetailDialog::IsMyGuild() const {
  const auto& cache = VavoviClientGlobal::DataCache();
  // Because of the nullptr branch the conditional yields a shared_ptr of its own, and binding it
  // to the reference keeps it, and so the guild, alive to the end of the function.
  const auto& mine = cache ? cache->Guild() : nullptr;
  return mine && _data && mine->Id == _data->Id;
}

void GuildDetailDialog::Handle(const std::shared_ptr<ClientModel::GuildDetailVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _data = vo ? vo->Guild : nullptr;
  UpdateDisplay();
}

void GuildDetailDialog::Redisplay() { UpdateDisplay(); }

// The full redraw: order, texts, page count, buttons, then the rows. Without a guild it returns
// before touching anything.
void GuildDetailDialog::UpdateDisplay() {
  if (!_data) return;
  auto& members = _data->Members;
  // Sorts the record itself, so whoever shares it sees the new order. Being stable, it keeps
  // members the sorter holds equal in place from one redraw to the next.
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
    return GuildModel::GuildData::GuildMemberSorter(a, b) < 0;
  });
  // The name and description are the guild founder's texts.
  SetEscaped(TextGuildName, {}, _data->Name ? std::string_view(*_data->Name) : std::string_view(), _nameText);
  SetEscaped(TextGuildId, "ID : ", _data->Id ? std::string_view(*_data->Id) : std::string_view(), _idText);
  SetEscaped(TextGuildIntro, {}, _data->Description ? std::string_view(*_data->Description) : std::string_view(),
             _introText);
  TotalPage = GuildPageCount(members.size(), GuildMemberItems.size());
  // Back to the first page, so an index from a longer list cannot point past the end after a
  // refresh.
  PageIndex = 0;
  const auto& cache = VavoviClientGlobal::DataCache();
  DialogFrame::SetShown(ButtonJoinGuild, !cache || !cache->Guild());
  // The three buttons for members are switched off first and come back only in the branch below,
  // so nothing is left over from the guild shown before.
  DialogFrame::SetShown(ButtonExitGuild, false);
  DialogFrame::SetShown(ButtonEditGuild, false);
  DialogFrame::SetShown(ButtonInvite, false);
  // The member record is checked as well as the guild, since its Title is read inside.
  if (cache && cache->IsMyGuild(_data->Id) && cache->MyGuildMember()) {
    DialogFrame::SetShown(ButtonExitGuild, true);
    const auto social = Model::SocialConfig::Default();
    DialogFrame::SetShown(ButtonInvite, social && social->SocialShareEnabled);
    DialogFrame::SetShown(ButtonEditGuild, cache->MyGuildMember()->Title == GuildMemberTitle::Captain);
  }
  if (auto* flag = GuildFlagIcon.Get()) flag->UpdateName(_data->IconKey.value_or(""));
  if (auto* level = GuildLevel.Get()) level->UpdateText(std::to_string(_data->GuildLevel));
  // A minimum rank of 5 reads "5+".
  if (auto* rank = MinRank.Get()) rank->UpdateText(Vessa::Format("{0}+", _data->MinRank));
  UpdateMemberPage();
}

void GuildDetailDialog::SetEscaped(const Engine::Ref<Engine::Text>& label, std::string_view lead, std::string_view raw,
                                   EscapedText& memo) {
  // Known tells a memo never filled from one filled with an empty text; without it an empty id
  // would match at the first draw and its lead would never be put together.
  if (!memo.Known || memo.Raw != raw) {
    memo.Raw = raw;
    // The lead is neither escaped nor compared, so a memo belongs to one label with one fixed
    // lead.
    memo.Shown = std::string(lead) + Client::StringHelper::EscapeRichText(raw);
    memo.Known = true;
  }
  // Compared with the label itself, not just the memo, so a text changed elsewhere is put back and
  // an unchanged one is not set again.
  if (auto* t = label.Get(); t && t->GetText() != memo.Shown) t->SetText(memo.Shown);
}

// Without a guild the list is null and every row is hidden. The fit comes second because it reads
// the row states set here.
void GuildDetailDialog::UpdateMemberPage() {
  ShowGuildPage<IGuildMemberRowView>(GuildMemberItems, _rowViews, _data ? &_data->Members : nullptr, PageIndex,
                                     TotalPage, TextPage, ButtonPagePrevious, ButtonPageNext);
  FitToRowsShown(GetSceneObject(), GuildMemberItems, TextPage, TotalPage > 1, _fit);
}

void GuildDetailDialog::NextPage() {
  // The index counts from 0: with 3 pages it stops at 2.
  if (PageIndex >= TotalPage - 1) return;
  ++PageIndex;
  UpdateMemberPage();
}

void GuildDetailDialog::PreviousPage() {
  if (PageIndex <= 0) return;
  --PageIndex;
  UpdateMemberPage();
}

// Closes only the window and keeps _data, which is why Refresh has to ask whether the window is
// active.
void GuildDetailDialog::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

void GuildDetailDialog::JoinGuild() {
  const auto& cache = VavoviClientGlobal::DataCache();
  // Asked again at the press, since the button's visibility dates from the last redraw and the
  // player may have gained a guild in the meantime.
  if (!_data || (cache && cache->Guild())) return;
  auto request = std::make_shared<Protocol::JoinGuild>();
  request->GuildId = _data->Id;
  const auto self = GetRefAs<GuildDetailDialog>();
  VavoviClientGlobal::Sender()
      ->SendJoinGuild(request, kGuildDefault, 1)
      ->OnResult([self](const std::shared_ptr<Protocol::GuildLocationResult>&) {
        auto* me = self.Get();
        if (!me) return;
        me->CloseWindow();
        // Handed to QueuedAction instead of being invoked inside the answer. It captures nothing,
        // so it does not need this dialog to be alive when it runs.
        Vessa::QueuedAction::Do([] { Zozad::Get().UpdateGuildDisplay.Invoke(); });
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) HandGuildError(error);
      });
}

void GuildDetailDialog::ExitGuild() {
  // The exit request is sent with no field filled in, so nothing in it names the guild shown. This
  // check keeps the question from being asked over a guild that is not the player's.
  if (!IsMyGuild()) return;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::ClientText::AskExitGuild();
  const auto self = GetRefAs<GuildDetailDialog>();
  // Nothing is sent until the player agrees, and by then the dialog may be gone, so the handle is
  // read again in here.
  vo->OnYes = ClientModel::ViewCallback([self] {
    if (!self.Get()) return;
    VavoviClientGlobal::Sender()
        ->SendExitGuild(std::make_shared<Protocol::ExitGuild>(), kGuildDefault, 1)
        ->OnResult([self](const std::shared_ptr<Protocol::ExitGuildResult>&) {
          if (auto* me = self.Get()) me->CloseWindow();
        })
        .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (self.Get()) HandGuildError(error);
        });
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void GuildDetailDialog::EditGuild() {
  // The view object is sent empty, so its handler has to find the guild to edit by itself.
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::EditGuildVo>());
}

void GuildDetailDialog::CopyGuildId() {
  if (!_data || Vessa::IsNullOrEmpty(_data->Id)) return;
  // Copies the plain id, without the lead and the escaping the label shows.
  GetWorld().Application().SetClipboard(*_data->Id);
  Zozad::Get().GuiShowCenterNotifyText.Invoke(Vessa::NullableString(Client::ClientText::Notice_TextCopied()));
}

void GuildDetailDialog::InviteGuild() {
  auto share = Get<Vessa::Social::IShare>();
  // Looked up before the request, so no invitation code is asked for when there is no way to share
  // it.
  if (!share) return;
  const auto social = Model::SocialConfig::Default();
  const auto self = GetRefAs<GuildDetailDialog>();
  VavoviClientGlobal::Sender()
      ->SendGetGuildInvitationCode(std::make_shared<Protocol::GetGuildInvitationCode>(), kGuildDefault, 1)
      ->OnResult([self, share, social](const std::shared_ptr<Protocol::GetInvitationCodeResult>& result) {
        if (!self.Get()) return;
        // The arguments view their texts: each text is held for the call.
        const std::string code = result ? result->Code.value_or("") : std::string();
        const std::string prefix = social ? social->InvitaionPrefix.value_or("") : std::string();
        const std::string url = social ? social->InvitationAppUrl.value_or("") : std::string();
        const std::string suffix = social ? social->InvitaionSuffix.value_or("") : std::string();
        // The order fixes the pattern's placeholders: {0} prefix, {1} code, {2} address, {3}
        // suffix. A missing value goes in as an empty text.
        const Vessa::FormatArg args[] = {prefix, code, url, suffix};
        // The pattern is data: one that does not format is logged and sent
        // as it is rather than ending the answer's continuation.
        share->Invite(Client::ClientText::GetInviteMessage_Guild()->GetTextFormat(args));
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) HandGuildError(error);
      });
}

void GuildDetailDialog::Refresh() {
  if (!GetSceneObject().ActiveSelf() || !IsMyGuild()) return;
  // The cache needs no check here, as IsMyGuild is true only when there is one. Its record
  // replaces the one held because the cache may by now hold a different object with the same id.
  _data = VavoviClientGlobal::DataCache()->Guild();
  UpdateDisplay();
}

// ---- the adventure ranking ---------------------------------------------------------

const Engine::FieldTable& GuildAdventureRankDialog::Fields() {
  using C = GuildAdventureRankDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("TextPage", &C::TextPage),
      Field("ButtonClose", &C::ButtonClose),
      Field("ButtonPagePrevious", &C::ButtonPagePrevious),
      Field("ButtonPageNext", &C::ButtonPageNext),
      Field("PlayerItems", &C::PlayerItems).Required(),
  });
  return table;
}

void GuildAdventureRankDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::GuildAdventureRankVo>(*this);
  const auto self = GetRefAs<GuildAdventureRankDialog>();
  auto call = [self](void (GuildAdventureRankDialog::*step)()) {
    return [self, step] {
      if (auto* me = self.Get()) (me->*step)();
    };
  };
  DialogFrame::ListenButton(*this, ButtonClose.Get(), "ButtonClose", call(&GuildAdventureRankDialog::CloseWindow));
  DialogFrame::ListenButton(*this, ButtonPageNext.Get(), "ButtonPageNext", call(&GuildAdventureRankDialog::NextPage));
  DialogFrame::ListenButton(*this, ButtonPagePrevious.Get(), "ButtonPagePrevious",
                            call(&GuildAdventureRankDialog::PreviousPage));
}

// A null view object leaves no ranking. Unlike the guild dialog this one still redraws then, as an
// empty single page with every row hidden.
void GuildAdventureRankDialog::Handle(const std::shared_ptr<ClientModel::GuildAdventureRankVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _data = vo ? vo->GuildAdventure : nullptr;
  UpdateDisplay();
}

void GuildAdventureRankDialog::UpdateDisplay() {
  TotalPage = GuildPageCount(_data ? _data->Players.size() : 0, PlayerItems.size());
  PageIndex = 0;
  // Sorted before the page is drawn, since the rows take their entries and place numbers from this
  // order.
  if (_data) _data->SortPlayers();
  UpdateMemberPage();
}

// Keeps the current page and the order, where UpdateDisplay would sort again and go back to the
// first page.
void GuildAdventureRankDialog::Redisplay() { UpdateMemberPage(); }

void GuildAdventureRankDialog::UpdateMemberPage() {
  ShowGuildPage<IGuildAdventurePlayerRowView>(PlayerItems, _rowViews, _data ? &_data->Players : nullptr, PageIndex,
                                              TotalPage, TextPage, ButtonPagePrevious, ButtonPageNext);
  // With an empty ranking no row is active, so the whole span of the rows and the paging row come
  // off the window's height.
  FitToRowsShown(GetSceneObject(), PlayerItems, TextPage, TotalPage > 1, _fit);
}

void GuildAdventureRankDialog::NextPage() {
  if (PageIndex >= TotalPage - 1) return;
  ++PageIndex;
  UpdateMemberPage();
}

// Stops at index 0, so the index handed to ShowGuildPage does not go negative through paging.
void GuildAdventureRankDialog::PreviousPage() {
  if (PageIndex <= 0) return;
  --PageIndex;
  UpdateMemberPage();
}

void GuildAdventureRankDialog::CloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

}  // namespace Vavovi
