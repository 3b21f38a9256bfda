// What every view object shares beyond the record invariants: constructors,
// reads of missing and bad nodes, clones into existing targets, equality
// with null and of classes without fields, the shared instances, the road
// through the mapper, and callbacks that outlive their builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "client/viewobjects/tutorial_vos.h"
#include "client/viewobjects/view_callbacks.h"
#include "client/viewobjects/view_object_test_support_test.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_mapper_object.h"
#include "framework/types/binary_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace Vavovi::ClientModel {
namespace {

class ViewObjects : public ::testing::Test {
protected:
  // The tests dereference RecordRegistration<T>::Info without checking it, so the families have to
  // be registered before the first of them runs.
  static void SetUpTestSuite() { Testing::RegisterFamilies(); }
};

template <class T>
Vessa::Boxed JsonRoundTrip(const std::shared_ptr<T>& v) {
  // Writes and reads through the registered type information, not through T directly. The result
  // is boxed; callers unwrap it with TryGetRef<T> and assert that it is not null before use.
  Vessa::JsonDataWriter w;
  Vessa::RecordRegistration<T>::Info->Write(&w, Vessa::Boxed(v));
  // ToString may hold no text; the reader then gets the JSON literal null instead of an empty
  // input.
  Vessa::JsonDataReader r(w.ToString().value_or("null"));
  return Vessa::RecordRegistration<T>::Info->Read(&r);
}

TEST_F(ViewObjects, ConstructorsLeaveZeroAndListsEmpty) {
  // Built directly, without registration or reader, so these values come from the member
  // initializers alone. Text starts absent, a callback starts empty and converts to false, and a
  // scene object handle starts out not alive.
  OkDialogVo ok;
  EXPECT_FALSE(ok.ForceClose);
  EXPECT_EQ(ok.Align, Functions::Valigns::Top);
  EXPECT_FALSE(ok.Message.has_value());
  EXPECT_FALSE(ok.OnOk);
  ChestDetailVo chest;
  EXPECT_EQ(chest.Pos, Vector3());
  EXPECT_EQ(chest.ChestType, Model::ChestTypes::None);
  FingerTipsVo finger;
  EXPECT_FALSE(finger.Obj.IsAlive());
  EXPECT_TRUE(SiteChestPreviewDialogVo().Pets.empty());
  EXPECT_EQ(GuildServerVo().ServerTime, Vessa::DateTime());
}

TEST_F(ViewObjects, ReadKeepsConstructorValuesForMissingNodesAndFirstValuesForUnknownNames) {
  // One input covers three cases: Message is present, Align carries a name that the enumeration
  // lacks, and ForceClose has no node at all and so keeps its false.
  Vessa::JsonDataReader r(R"({"Align":"Sideways","Message":"hi"})");
  auto ok = Vessa::RecordRegistration<OkDialogVo>::Info->Read(&r).TryGetRef<OkDialogVo>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Message, "hi");
  EXPECT_EQ(ok->Align, Functions::Valigns::Top) << "an unknown name reads as the first declared value";
  EXPECT_FALSE(ok->ForceClose);
  // FoodType is there only to make the object non-empty. Pets has no node, and the list must come
  // back empty.
  Vessa::JsonDataReader pets(R"({"FoodType":"Any"})");
  auto preview = Vessa::RecordRegistration<SiteChestPreviewDialogVo>::Info->Read(&pets).TryGetRef<SiteChestPreviewDialogVo>();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Pets.empty());
  // A date-time's node is the reader's to require: the binary reader fails
  // without it; the JSON reader reads it as the zero date-time (the
  // framework's reading of every record).
  const std::vector<std::uint8_t> none;
  // Reads from zero bytes, so the very first required node is already out of reach. The JSON case
  // below leaves out the same node and still yields a record.
  Vessa::BinaryDataReader binary(none);
  EXPECT_ANY_THROW(Vessa::RecordRegistration<GuildServerVo>::Info->Read(&binary));
  Vessa::JsonDataReader guild(R"({"GuildIp":"h"})");
  auto server = Vessa::RecordRegistration<GuildServerVo>::Info->Read(&guild).TryGetRef<GuildServerVo>();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->ServerTime, Vessa::DateTime());
}

TEST_F(ViewObjects, SharedAndEmptyListsTravel) {
  // GiveUp is used because its Cancelled is true. With a false value, a field lost on the way
  // would look the same as one that arrived.
  auto back = JsonRoundTrip(LoseVo::GiveUp()).TryGetRef<LoseVo>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->Cancelled);
  auto preview = std::make_shared<SiteChestPreviewDialogVo>();
  Vessa::JsonDataWriter w;
  Vessa::RecordRegistration<SiteChestPreviewDialogVo>::Info->Write(&w, Vessa::Boxed(preview));
  // An empty list is written as [] and not left out, so the text itself has to be searched;
  // reading it back would give an empty Pets in either case.
  EXPECT_NE(w.ToString().value_or("").find("\"Pets\":[]"), std::string::npos) << w.ToString().value_or("");
}

TEST_F(ViewObjects, CallbacksAndSceneObjectsAreWrittenAbsentAndVectorsByValue) {
  auto finger = std::make_shared<FingerTipsVo>();
  finger->Obj = Testing::TestWorld().CreateObject("Pet")->GetRef();
  finger->OffsetX = 1;
  auto detail = std::make_shared<ChestDetailVo>();
  detail->Pos = Vector3(2.9f, 5, 5);
  Vessa::JsonDataWriter w;
  Vessa::RecordRegistration<ChestDetailVo>::Info->Write(&w, Vessa::Boxed(detail));
  // The numbers are written in float precision: 2.9f appears as 2.9 and not as 2.9000000953674316,
  // its value widened to double. Whole numbers keep a decimal, so 5 becomes 5.0.
  EXPECT_NE(w.ToString().value_or("").find(R"("Pos":{"x":2.9,"y":5.0,"z":5.0})"), std::string::npos) << *w.ToString();
  auto fingerBack = JsonRoundTrip(finger).TryGetRef<FingerTipsVo>();
  ASSERT_NE(fingerBack, nullptr);
  EXPECT_FALSE(fingerBack->Obj.IsAlive());
  // OffsetX was set to 1 so that this can show the fields after the absent scene object still
  // being read correctly.
  EXPECT_EQ(fingerBack->OffsetX, 1.0f);

  // Clones share the callback and the scene object; equality is identity.
  auto ok = std::make_shared<OkDialogVo>();
  int runs = 0;
  // Captures the local counter by reference, which holds only because every call to the callback
  // happens inside this test.
  ok->OnOk = ViewCallback([&runs] { ++runs; });
  auto copy = Vessa::ObjectType::Clone(ok);
  // Called through the copy, yet it raises the counter captured by the original's callback: the
  // clone carries the same callback and not an empty one.
  copy->OnOk();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(ok), Vessa::Boxed(copy)));
  // The new callback has the same body and captures the same counter, but it is a separate object.
  // That is enough to make the records unequal, so replacing a callback always shows up as a
  // change.
  copy->OnOk = ViewCallback([&runs] { ++runs; });
  EXPECT_FALSE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(ok), Vessa::Boxed(copy)));
  auto fingerCopy = Vessa::ObjectType::Clone(finger);
  EXPECT_TRUE(fingerCopy->Obj == finger->Obj);
}

TEST_F(ViewObjects, CloneReplacesListsAndFollowsAutoNew) {
  auto source = std::make_shared<SiteChestPreviewDialogVo>();
  source->Pets = {"A", "B"};
  auto target = std::make_shared<SiteChestPreviewDialogVo>();
  // The target starts with more entries than the source. Appending would leave five, and
  // overwriting by position would leave a stray "Z"; only replacing the list gives exactly A and
  // B.
  target->Pets = {"X", "Y", "Z"};
  Vessa::ObjectType::Clone(source, target);
  EXPECT_EQ(target->Pets, (std::vector<Vessa::NullableString>{"A", "B"}));

  auto card = std::make_shared<CardInfoVo>();
  // The source's Pet is null in both calls. The last argument decides what the clone gets: true
  // makes a new Pet, false leaves it null.
  EXPECT_NE(Vessa::ObjectType::Clone(card, std::shared_ptr<CardInfoVo>(), true)->Pet, nullptr);
  EXPECT_EQ(Vessa::ObjectType::Clone(card, std::shared_ptr<CardInfoVo>(), false)->Pet, nullptr);
}

TEST_F(ViewObjects, EqualityWithNullAndOfClassesWithoutFields) {
  using Vessa::Boxed;
  auto* win = Vessa::RecordRegistration<WinVo>::Info;
  // The shared instance and a new object are equal because there is no field to tell them apart.
  // In the next three lines null equals null and nothing else.
  EXPECT_TRUE(win->ObjectEquals(Boxed(WinVo::Empty()), Boxed(std::make_shared<WinVo>())));
  EXPECT_FALSE(win->ObjectEquals(Boxed(WinVo::Empty()), Boxed()));
  EXPECT_FALSE(win->ObjectEquals(Boxed(), Boxed(WinVo::Empty())));
  EXPECT_TRUE(win->ObjectEquals(Boxed(), Boxed()));
  // Without fields the class is not looked at when comparing, writing or
  // exchanging; a clone checks it.
  EXPECT_TRUE(win->ObjectEquals(Boxed(WinVo::Empty()), Boxed(SettingVo::Empty())));
  Vessa::JsonDataWriter w;
  EXPECT_NO_THROW(win->Write(&w, Boxed(SettingVo::Empty())));
  // The same foreign class that passed comparing and writing is refused here, because a clone has
  // to produce a WinVo.
  EXPECT_THROW(win->Clone(Boxed(SettingVo::Empty()), Boxed(), false), Vessa::InvalidCastException);
  const auto target = std::make_shared<WinVo>();
  // With a target given, the clone returns that very object and not a new one.
  EXPECT_EQ(win->Clone(Boxed(WinVo::Empty()), Boxed(target), false).TryGetRef<WinVo>(), target);
  auto* ok = Vessa::RecordRegistration<OkDialogVo>::Info;
  // Null is settled before any cast, so this is a plain false. The next line passes a real object
  // of another class; here there are fields to read from it, so the cast is made and throws.
  EXPECT_FALSE(ok->ObjectEquals(Boxed(std::make_shared<OkDialogVo>()), Boxed()));
  EXPECT_THROW(ok->ObjectEquals(Boxed(std::make_shared<OkDialogVo>()), Boxed(WinVo::Empty())),
               Vessa::InvalidCastException);
}

TEST_F(ViewObjects, SharedInstancesAreMadeOnceAndNeverChange) {
  // Comparing shared pointers compares addresses, so this shows that both calls return one object,
  // which value equality could not show for a class without fields.
  EXPECT_EQ(WinVo::Empty(), WinVo::Empty());
  EXPECT_EQ(LoseVo::Lose(), LoseVo::Lose());
  EXPECT_NE(LoseVo::Lose(), LoseVo::GiveUp());
  EXPECT_FALSE(LoseVo::Lose()->Cancelled);
  EXPECT_TRUE(LoseVo::GiveUp()->Cancelled);
  const std::vector<const void*> empties = {
      AchievementVo::Empty().get(), BattleDetalVo::Empty().get(),  ChallengeCatVo::Empty().get(),
      ChallengeTipsVo::Empty().get(), DefenseSetupVo::Empty().get(), GuildChatMessageVo::Empty().get(),
      MyPlayerInfoVo::Empty().get(), ProtectCatVo::Empty().get(),    SettingVo::Empty().get(),
      UserNameInputVo::Empty().get(), WinVo::Empty().get()};
  // The raw pointers are only compared with null and never dereferenced, so the list does not have
  // to own the instances.
  for (const void* p : empties) EXPECT_NE(p, nullptr);
}

TEST_F(ViewObjects, PetObjectIsLookedUpAtEveryCall) {
  // An unset name and a name that no pet has both give null. A caller therefore has to test the
  // result, since nothing is thrown.
  PetLevelUpVo vo;
  EXPECT_EQ(vo.GetPetObject(), nullptr);
  vo.Pet = "";
  EXPECT_EQ(vo.GetPetObject(), nullptr);
  vo.Pet = "NoSuchPet";
  EXPECT_EQ(vo.GetPetObject(), nullptr);
}

// ---- the road through the mapper ----

template <class T>
struct Recorder final : Vessa::RootObject, Vessa::Rez::IRezHandler<T> {
  // The static is local to a class template, so each Recorder<T> has its own Type object although
  // all of them carry the same name.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.Recorder"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeps a shared reference, so a record stays alive after its sender lets go of it. The last
  // test of this file depends on that to run a callback late.
  void Handle(const std::shared_ptr<T>& value) override { Got.push_back(value); }
  std::vector<std::shared_ptr<T>> Got;
};

template <class... T>
void HandEveryClass(std::tuple<T...>*) {
  // One mapper serves all the classes in turn, so a registration left behind by one would be seen
  // by those that follow. Each class runs in its own lambda, called at once, and a fatal assertion
  // leaves only that lambda: the remaining classes are still checked.
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  (([&] {
     SCOPED_TRACE(Testing::FullName(Vessa::TypeOf<T>()));
     auto recorder = std::make_shared<Recorder<T>>();
     auto registration = mapper->ProvideHandler<T>(recorder);
     auto value = std::make_shared<T>();
     mapper->Handle(value);
     ASSERT_EQ(recorder->Got.size(), 1u);
     EXPECT_EQ(recorder->Got[0], value) << "handed as it is, never copied";
     // Null is refused even with a handler registered. The handler must not be called for it
     // either, since the final count is still 1.
     EXPECT_THROW(mapper->Handle(std::shared_ptr<T>()), Vessa::ArgumentNullException);
     // The handler's component ended: its registration went with it.
     registration->Dispose();
     // The same record is handed over again without a handler. The mapper does not throw, and the
     // recorder stays at the one record from before.
     mapper->Handle(value);
     EXPECT_EQ(recorder->Got.size(), 1u);
   }()),
   ...);
}

TEST_F(ViewObjects, EveryClassReachesItsHandlerUntilTheRegistrationEnds) {
  using Every = std::tuple<CommonDialogVo, LoginDialogVo, YesNoDialogVo, WatchAdsDialogVo, OkDialogVo,
      MainLevelConditionDialogVo, AssessmentChallengeVo, AssessmentResourceIslandVo, AssessmentGuildAdventureVo,
      PetLevelUpVo, FingerTipsVo, ChestGetVo, ChestDetailVo, HotpotDetailVo, BuyingCardVo, ShopChestVo,
      UserNameInputVo, WinVo, LoseVo, DefenseSetupVo, CharacterLevelUpVo, CharacterRankUpVo, CardInfoVo, SettingVo,
      ClearStickVo, PlayerInfoVo, MyPlayerInfoVo, StrengthenVo, PerfectProtectVo, TutorialMessageVo,
      DialogSequenceVo, PieceMessageVo, SetupMaskVo, ErrorResultVo, AchievementVo, BattleDetalVo, ChallengeTipsVo,
      ProtectCatVo, ChallengeCatVo, RewardAssessmentVo, RewardDailyTaskVo, AndroidCPLoginVo, SiteDialogVo,
      QuestDetailDialogVo, CharacterAbilityDialogVo, CharacterAbilityDetailDialogVo, StickInfoTipsVo,
      SiteChestPreviewDialogVo, ResourceIslandVo, ActivityStartVo, CreateGuildVo, EditGuildVo, GuildDetailVo,
      GuildAdventureRankVo, ChangeGuildMemberTitleVo, SeasonPassVo, GuildServerVo, GuildChatMessageVo>;
  // Ties the list to the size of the family, so a class dropped from it stops the build instead of
  // going untested.
  static_assert(std::tuple_size_v<Every> == 58);
  HandEveryClass(static_cast<Every*>(nullptr));
}

TEST_F(ViewObjects, HandlersTakeTheExactClassAndAClassWithoutOneIsOnlyReported) {
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  auto ok = std::make_shared<Recorder<OkDialogVo>>();
  auto registration = mapper->ProvideHandler<OkDialogVo>(ok);
  int unsolved = 0;
  auto listening = mapper->HandlerUnsolved.Add(
      [&](const Vessa::Rez::RezMapper&, const Vessa::Rez::RezMapperUnsolvedEventArgs&) { ++unsolved; });
  // The only handler is for OkDialogVo. The record is not given to it and nothing is thrown; the
  // mapper raises HandlerUnsolved once.
  mapper->Handle(std::make_shared<YesNoDialogVo>());
  EXPECT_EQ(unsolved, 1);
  EXPECT_TRUE(ok->Got.empty());
  registration->Dispose();
  listening->Dispose();
}

// A dialog component as the views have them: it files itself as the
// handler of its record, the registration going into its Listeners.
struct OkDialogComponent final : Vessa::Rez::RezMapperObject, Vessa::Rez::IRezHandler<OkDialogVo> {
  // mapper_ belongs to the base class, so it can only be assigned in the body and not set in the
  // initializer list.
  explicit OkDialogComponent(std::shared_ptr<Vessa::Rez::RezMapper> mapper) { mapper_ = std::move(mapper); }
  // Separate from the constructor because shared_from_this works only once a shared pointer owns
  // the object; called during construction it would throw. The cast leads from the base's pointer
  // type back to this class, which is the one that implements the handler.
  void Open() { ProvideHandler<OkDialogVo>(std::static_pointer_cast<OkDialogComponent>(shared_from_this())); }
  void End() { Destroy(); }
  void Handle(const std::shared_ptr<OkDialogVo>& value) override {
    // Ends the component first and touches its member Got afterwards, the hardest order for the
    // mapper: its registration disappears in the middle of the call that it started.
    if (endWhileHandling) End();
    Got.push_back(value);  // after ending: must still be alive for the call
  }
  bool endWhileHandling = false;
  std::vector<std::shared_ptr<OkDialogVo>> Got;
};

TEST_F(ViewObjects, AHandlerWhoseComponentEndedReceivesNothing) {
  for (const bool endsWhileHandling : {false, true}) {
    SCOPED_TRACE(endsWhileHandling ? "ends while it handles" : "ended before");
    auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
    int unsolved = 0;
    auto listening = mapper->HandlerUnsolved.Add(
        [&](const Vessa::Rez::RezMapper&, const Vessa::Rez::RezMapperUnsolvedEventArgs&) { ++unsolved; });
    auto dialog = std::make_shared<OkDialogComponent>(mapper);
    dialog->Open();
    const auto first = std::make_shared<OkDialogVo>();
    mapper->Handle(first);
    ASSERT_EQ(dialog->Got.size(), 1u);
    if (endsWhileHandling) {
      dialog->endWhileHandling = true;
      // The component ends inside this call, and the call still completes, so Got grows from 1 to
      // 2.
      mapper->Handle(first);
      EXPECT_EQ(dialog->Got.size(), 2u);
    } else {
      dialog->End();
    }
    // Taken after both branches, as the count differs: 2 if the component ended while handling, 1
    // if it ended before.
    const auto before = dialog->Got.size();
    mapper->Handle(std::make_shared<OkDialogVo>());
    EXPECT_EQ(dialog->Got.size(), before) << "the ended component is not reached";
    // One in both variants: the earlier records found a handler, including the one during which
    // the component ended, so only the last is reported.
    EXPECT_EQ(unsolved, 1) << "the record is only reported";
  }
}

// ---- callbacks that outlive their builder ----

// A builder's state, as a component holds it.
struct Builder {
  int Confirmed = 0;
  std::vector<std::string> Log;
};

TEST_F(ViewObjects, ACallbackRunAfterItsBuilderIsGoneDoesNothing) {
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  auto dialog = std::make_shared<Recorder<OkDialogVo>>();  // keeps the record, as a dialog does
  auto registration = mapper->ProvideHandler<OkDialogVo>(dialog);
  auto builder = std::make_shared<Builder>();
  {
    // The inner block drops the sender's reference, so from its end on the record lives only
    // through the dialog's Got.
    auto vo = std::make_shared<OkDialogVo>();
    vo->Message = "Saved";
    // WhileAlive keeps only a weak reference to builder. A lambda holding the shared pointer
    // itself would keep the Builder alive as long as the dialog keeps the record, and the reset
    // below would end nothing.
    vo->OnOk = WhileAlive(builder, [](Builder& b) { b.Log.push_back("ok"); ++b.Confirmed; });
    mapper->Handle(vo);
  }
  ASSERT_EQ(dialog->Got.size(), 1u);
  // The builder still lives, so the lock succeeds and Confirmed goes from 0 to 1. Without this
  // step, a callback that never did anything would pass the test as well.
  dialog->Got[0]->OnOk();
  EXPECT_EQ(builder->Confirmed, 1);
  builder.reset();  // the building component ends
  // Under the address sanitizer a callback that captured its builder by
  // reference would read freed memory here.
  EXPECT_NO_THROW(dialog->Got[0]->OnOk());
  registration->Dispose();
}

}  // namespace
}  // namespace Vavovi::ClientModel
