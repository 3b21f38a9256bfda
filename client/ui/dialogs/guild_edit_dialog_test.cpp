/*
 * Runs the dialog in a test world: view objects sent through RezMapper open it, taps and clicks
 * drive it, and the tests read back its widgets, the requests sent and the cached guild. Tests
 * that need certain flags, bands or a guild set them up before the first opening, because the
 * tiles are cloned then and an edit copies the guild into the fields. Create leaves queued work
 * pending while Edit runs it, which lets a test look at the flag marks before and after the queue.
 * Server answers are played by Reply and ReplyError after the request has gone out.
 */
#include "client/ui/dialogs/guild_edit_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/guild_dialogs_fixture_test.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "framework/engine/digi_image_group.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {
namespace {

using namespace GuildDialogsTesting;

class GuildEditTest : public GuildDialogsFixture {
protected:
  void SetUp() override {
    GuildDialogsFixture::SetUp();
    world->Components().Register<FlagTileDouble>("FlagTileDouble");
  }
  // Wires by hand the references that a scene would supply. The closing Step lets OnStart run with
  // all of them set; without it no handler would be registered and no button listened to when
  // Create or Edit follows.
  void Build() {
    root = Window("GuildEdit");
    dialog = root->AddComponent<CreateEditGuildDialog>();
    auto* prefab = world->CreateUIObject("FlagTemplate", root);
    prefab->AddComponent<FlagTileDouble>();
    // Inactive like a real template, so the dialog has to switch on the clones it makes.
    prefab->SetActive(false);
    dialog->GuildFlagPrefab = prefab->GetRef();
    // Walks the addresses of the two fields, so one body can both name the object and fill the
    // right reference. Each label needs a TextBindComponent because the dialog writes its captions
    // through that component.
    for (auto* label : {&dialog->TextTitle, &dialog->TextAction}) {
      auto* obj = world->CreateUIObject(label == &dialog->TextTitle ? "Title" : "Action", root);
      *label = obj->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
      obj->AddComponent<TextBindComponent>();
    }
    dialog->ButtonClose = Widget<Engine::Button>(root, "Close");
    dialog->ButtonAction = Widget<Engine::Button>(root, "Act");
    dialog->TextGuildName = Widget<Engine::InputField>(root, "Name");
    dialog->TextGuildDesc = Widget<Engine::InputField>(root, "Desc");
    dialog->ButtonMinRankPrev = Widget<Engine::Button>(root, "Prev");
    dialog->ButtonMinRankNext = Widget<Engine::Button>(root, "Next");
    dialog->TextMinRank = Widget<Vessa::Extensions::Tessel::DigiImageGroup>(root, "MinRank");
    dialog->FlagIconSpace = world->CreateUIObject("FlagSpace", root)->GetRef();
    Step();
  }
  // Does not step, so the first flag's mark is still waiting in the queue on return. Tests that
  // need the mark call Step themselves.
  void Create() {
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CreateGuildVo>());
  }
  // Steps at once, so the marks are read after new tiles have woken and hidden theirs.
  void Edit() {
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::EditGuildVo>());
    Step();
  }
  // The cast holds because each tile is cloned from the template that Build gives a
  // FlagTileDouble.
  FlagTileDouble* Tile(std::size_t i) const { return static_cast<FlagTileDouble*>(dialog->FlagAt(i)); }
  // One entry per tile in configuration order, so a comparison also catches a second tile that
  // stayed marked.
  std::vector<bool> Marks() const {
    std::vector<bool> out;
    for (std::size_t i = 0; i < dialog->Flags().size(); ++i) out.push_back(Tile(i)->Marked);
    return out;
  }
  bool Interactable(const Engine::Ref<Engine::Button>& b) const { return b.Get()->Interactable(); }

  Engine::SceneObject* root = nullptr;
  CreateEditGuildDialog* dialog = nullptr;
};

TEST_F(GuildEditTest, CreateStartsEmptyOnTheFirstFlagAndTheLowestBand) {
  Text("Title_CreateGuild", "New guild");
  Text("ButtonText_CreateGuild", "Create");
  guildConfig->GuildFlags = {std::string("Flag/A"), std::string("Flag/B")};
  Build();
  // Puts the fields in a state an earlier edit could have left, with old texts and a locked name,
  // to show that creating resets all of it.
  dialog->TextGuildName.Get()->SetText("old");
  dialog->TextGuildDesc.Get()->SetText("old");
  dialog->TextGuildName.Get()->SetInteractable(false);
  Create();
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "");
  EXPECT_EQ(dialog->TextGuildDesc.Get()->GetText(), "");
  EXPECT_TRUE(dialog->TextGuildName.Get()->Interactable());
  EXPECT_EQ(dialog->CurrentFlagName(), "Flag/A");
  // The first flag's mark comes one queue pass after the window opens.
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
  Step();
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(Open(root));
  EXPECT_EQ(dialog->TextTitle.Get()->GetText(), "New guild");
  EXPECT_EQ(dialog->TextAction.Get()->GetText(), "Create");
  EXPECT_EQ(dialog->TextMinRank.Get()->text(), "0+");
  EXPECT_FALSE(Interactable(dialog->ButtonMinRankPrev));
  EXPECT_TRUE(Interactable(dialog->ButtonMinRankNext));
}

// `storedIndex` counts from 0 and `level` from 1. `nexts` is how many presses are tried, not how
// many take effect, and `prev` and `next` tell whether each step button ends up enabled.
struct RankCase {
  const char* name;
  std::vector<std::int32_t> bands;
  std::int32_t storedIndex;
  int nexts;
  std::int32_t level;
  const char* label;
  bool prev, next;
};

class GuildEditRankCases : public GuildEditTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(GuildEditRankCases, TheBandShownAndTheStepButtons) {
  const auto& c = GetParam();
  Bands(c.bands);
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->MinRankIndex = c.storedIndex;
  Build();
  Edit();
  // Presses while the button is enabled, as a player could. Five tries from level 1 of three bands
  // make two clicks, and the other three are skipped.
  for (int i = 0; i < c.nexts; ++i)
    if (Interactable(dialog->ButtonMinRankNext)) dialog->ButtonMinRankNext.Get()->OnClick.Invoke();
  EXPECT_EQ(dialog->CurrentRankLevel(), c.level);
  EXPECT_EQ(dialog->TextMinRank.Get()->text(), c.label);
  EXPECT_EQ(Interactable(dialog->ButtonMinRankPrev), c.prev);
  EXPECT_EQ(Interactable(dialog->ButtonMinRankNext), c.next);
}

// Rows with an index outside the bands exercise the clamp: 7 becomes level 8 and then 3, and -4
// becomes -3 and then 1. With no bands the level is set to 1 whatever was stored.
const RankCase kRankCases[] = {
    {"TheStoredBand", {0, 1000, 2000}, 1, 0, 2, "1000+", true, true},
    {"StepsStopAtTheTop", {0, 1000, 2000}, 0, 5, 3, "2000+", true, false},
    {"OneBandHasNoSteps", {500}, 0, 0, 1, "500+", false, false},
    {"AnIndexPastTheBandsShowsTheTop", {0, 1000, 2000}, 7, 0, 3, "2000+", true, false},
    {"ANegativeIndexShowsTheBottom", {0, 1000, 2000}, -4, 0, 1, "0+", false, true},
    {"NoBandsShowsADash", {}, 2, 0, 1, "-", false, false},
};
// The case name becomes part of the test's name, so GoogleTest needs it to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, GuildEditRankCases, ::testing::ValuesIn(kRankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildEditTest, FlagsAreBuiltOnceSkippingEmptyNamesAndKeepingRepeats) {
  // Five entries give three tiles: the empty and the null name are skipped, and the repeated one
  // is kept.
  guildConfig->GuildFlags = {std::string("Flag/A"), std::string(""), std::nullopt, std::string("Flag/B"),
                             std::string("Flag/A")};
  Build();
  Create();
  Step();
  ASSERT_EQ(dialog->Flags().size(), 3u);
  EXPECT_EQ(Tile(0)->Name, "Flag/A");
  EXPECT_EQ(Tile(1)->Name, "Flag/B");
  EXPECT_EQ(Tile(2)->Name, "Flag/A");
  EXPECT_EQ(dialog->Flags()[0].Get()->Parent(), dialog->FlagIconSpace.Get());
  // A name added after the first opening must not produce a tile, since the second Create reuses
  // the three that exist.
  guildConfig->GuildFlags.push_back(std::string("Flag/C"));
  Create();
  Step();
  EXPECT_EQ(dialog->Flags().size(), 3u);
  // Editing by name finds the later of the repeated choices.
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->IconKey = std::string("Flag/A");
  Edit();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
}

TEST_F(GuildEditTest, TappingMovesTheMarkAndTheSelectedTileAgainChangesNothing) {
  guildConfig->GuildFlags = {std::string("Flag/A"), std::string("Flag/B"), std::string("Flag/C")};
  Build();
  Create();
  Step();
  // Create has already selected this tile, so the tap must leave its mark on. The tap on the third
  // tile then has to move both mark and selection.
  Tile(0)->Tap();
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
  Tile(2)->Tap();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(dialog->CurrentFlagName(), "Flag/C");
}

// One attempt at creating a guild: the configured flags, the typed name, and whether a request
// should go out. When `sent` is false the case expects the refusal message instead, and `flagKey`
// is not looked at.
struct CreateCase {
  const char* name;
  std::vector<Vessa::NullableString> flags;
  const char* typed;
  bool sent;
  const char* flagKey;  // null: no key
};

class GuildCreateCases : public GuildEditTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(GuildCreateCases, WhatCreateSends) {
  const auto& c = GetParam();
  Text("Msg_GuildNameTooShort", "Too short");
  guildConfig->GuildFlags = c.flags;
  Build();
  Create();
  Step();
  dialog->TextGuildName.Get()->SetText(c.typed);
  dialog->TextGuildDesc.Get()->SetText("We cook");
  // One step from level 1 to level 2, which is why the request is expected to carry index 1.
  dialog->ButtonMinRankNext.Get()->OnClick.Invoke();
  dialog->ButtonAction.Get()->OnClick.Invoke();
  const auto sent = Sent<Protocol::CreateGuild>();
  ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
  if (!c.sent) {
    // Shows the configured text and not the key, so the lookup was used and not its fallback.
    EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"ok Too short"}));
    return;
  }
  EXPECT_EQ(sent[0]->Name.value_or(""), c.typed);
  EXPECT_EQ(sent[0]->Description.value_or(""), "We cook");
  EXPECT_EQ(sent[0]->MinRankIndex, 1);
  // Tells an absent key from an empty one, which comparing with value_or alone would not.
  EXPECT_EQ(sent[0]->FlagKey.has_value(), c.flagKey != nullptr);
  if (c.flagKey) {
    EXPECT_EQ(sent[0]->FlagKey.value_or(""), c.flagKey);
  }
  // The window closes on the answer, so the reply has to come before this check.
  Reply(std::make_shared<Protocol::GuildLocationResult>());
  EXPECT_FALSE(Open(root));
}

// Together the rows fix the minimum at two units: one letter is refused, while a single character
// that takes two units passes.
const CreateCase kCreateCases[] = {
    {"WithTheFirstFlag", {std::string("Flag/A"), std::string("Flag/B")}, "Cooks", true, "Flag/A"},
    {"WithoutFlagsNoKey", {}, "Cooks", true, nullptr},
    {"ANameBelowTheMinimumIsRefused", {}, "C", false, nullptr},
    {"AnEmptyNameIsRefused", {}, "", false, nullptr},
    // One code point, two UTF-16 units: the minimum counts units.
    {"AnAstralCharacterCountsTwo", {}, "\xF0\x9F\x8D\xB2", true, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Table, GuildCreateCases, ::testing::ValuesIn(kCreateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildEditTest, TheInputsTakeTheConfiguredLimitsInUtf16Units) {
  Build();
  Create();
  EXPECT_EQ(dialog->TextGuildName.Get()->CharacterLimit, 12);
  EXPECT_EQ(dialog->TextGuildDesc.Get()->CharacterLimit, 60);
  // Sixteen letters are cut to the twelve allowed, so the limit also holds for text set by code.
  dialog->TextGuildName.Get()->SetText("abcdefghijklmnop");
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "abcdefghijkl");
}

TEST_F(GuildEditTest, EditWithoutAGuildOpensNothing) {
  Build();
  Edit();
  EXPECT_FALSE(Open(root));
  // Create is the mode a new dialog starts in; finding it here shows that the edit was given up
  // before it changed the mode.
  EXPECT_EQ(dialog->Mode(), CreateEditGuildDialog::DialogMode::Create);
}

TEST_F(GuildEditTest, EditFillsTheGuildAndItsAnswerUpdatesTheCache) {
  Text("Title_EditGuild", "Edit guild");
  Text("ButtonText_OK", "OK");
  guildConfig->GuildFlags = {std::string("Flag/A"), std::string("Flag/B")};
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->Description = std::string("old words");
  guild->IconKey = std::string("Flag/B");
  guild->MinRankIndex = 0;
  Build();
  Edit();
  EXPECT_TRUE(Open(root));
  EXPECT_EQ(dialog->TextGuildName.Get()->GetText(), "Loopback Cooks");
  EXPECT_FALSE(dialog->TextGuildName.Get()->Interactable());
  EXPECT_EQ(dialog->TextGuildDesc.Get()->GetText(), "old words");
  EXPECT_EQ(dialog->TextTitle.Get()->GetText(), "Edit guild");
  EXPECT_EQ(dialog->TextAction.Get()->GetText(), "OK");
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
  dialog->TextGuildDesc.Get()->SetText("new words");
  // Two steps from level 1 reach level 3, so the request carries index 2 and the cached rank
  // becomes that of the third band, 2000.
  dialog->ButtonMinRankNext.Get()->OnClick.Invoke();
  dialog->ButtonMinRankNext.Get()->OnClick.Invoke();
  dialog->ButtonAction.Get()->OnClick.Invoke();
  const auto sent = Sent<Protocol::EditGuild>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Description.value_or(""), "new words");
  EXPECT_EQ(sent[0]->MinRankIndex, 2);
  EXPECT_EQ(sent[0]->FlagKey.value_or(""), "Flag/B");
  // What the inputs hold when the answer comes is what the cache keeps.
  dialog->TextGuildDesc.Get()->SetText("newer words");
  // The redraw is queued behind the close and the cache update.
  std::string atRedraw;
  // Records the description and the window state at the moment of the redraw. Checking them after
  // Reply alone would not show that both were settled before the listeners ran.
  onGuildDisplay = [&] { atRedraw = guild->Description.value_or("") + (Open(root) ? " open" : " closed"); };
  Reply(Vessa::EmptyResult::Empty());
  EXPECT_EQ(guild->Description.value_or(""), "newer words");
  EXPECT_EQ(guild->MinRankIndex, 2);
  EXPECT_EQ(guild->MinRank, 2000);
  EXPECT_EQ(guild->IconKey.value_or(""), "Flag/B");
  EXPECT_EQ(guildDisplays, 1);
  EXPECT_EQ(atRedraw, "newer words closed");
  EXPECT_FALSE(Open(root));
}

TEST_F(GuildEditTest, AnUnknownFlagSelectsNoneAndSavingClearsTheCachedKey) {
  guildConfig->GuildFlags = {std::string("Flag/A")};
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  // No tile has this name, so the edit opens without a selection. Saving must then write a null
  // key over the cached one instead of keeping the old name.
  guild->IconKey = std::string("Flag/Gone");
  Build();
  Edit();
  EXPECT_EQ(Marks(), (std::vector<bool>{false}));
  dialog->OnAction();
  ASSERT_EQ(Sent<Protocol::EditGuild>().size(), 1u);
  EXPECT_FALSE(Sent<Protocol::EditGuild>()[0]->FlagKey.has_value());
  Reply(Vessa::EmptyResult::Empty());
  EXPECT_FALSE(guild->IconKey.has_value());
}

TEST_F(GuildEditTest, ReopeningCreateAfterAnEditMarksTheFirstFlagAlone) {
  guildConfig->GuildFlags = {std::string("Flag/A"), std::string("Flag/B")};
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->IconKey = std::string("Flag/B");
  Build();
  Edit();
  Create();
  // The second opening has already hidden the mark that the edit left on B, while the mark for A
  // is still queued. After the step just A is marked.
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
  Step();
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
}

TEST_F(GuildEditTest, AFailedSaveShowsTheErrorAndChangesNothing) {
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->Description = std::string("kept");
  Build();
  Edit();
  dialog->TextGuildDesc.Get()->SetText("lost");
  dialog->OnAction();
  // The failure goes to the error handler alone: OnEdited does not run, so the cached text stays
  // and the window remains open.
  ReplyError("NoRight");
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"error NoRight"}));
  EXPECT_EQ(guild->Description.value_or(""), "kept");
  EXPECT_TRUE(Open(root));
}

TEST_F(GuildEditTest, AnEditAnswerAfterTheDialogIsDestroyedChangesNothing) {
  auto guild = OwnGuild(GuildMemberTitle::Captain);
  guild->Description = std::string("kept");
  Build();
  Edit();
  dialog->TextGuildDesc.Get()->SetText("lost");
  dialog->OnAction();
  // Destroyed between the request and its answer, so the answer's callback finds an empty handle.
  // Neither the cache write nor the queued redraw may happen, which the last two checks confirm.
  world->Destroy(root);
  Step();
  Reply(Vessa::EmptyResult::Empty());
  EXPECT_EQ(guild->Description.value_or(""), "kept");
  EXPECT_EQ(guildDisplays, 0);
}

}  // namespace
}  // namespace Vavovi
