/*
 * Defines, in one source file, what the view object headers can only declare: a type descriptor
 * for each view object, and the shared ready-made instances that some of them hand out. Each
 * shared instance is built by the first call that asks for it and then returned by reference, so
 * repeated calls yield the same object and not copies. Besides these, one method holds logic of
 * its own: it turns a stored pet key into the model record through the model data lookup, at the
 * time of the call.
 */
#include <memory>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "client/viewobjects/tutorial_vos.h"
#include "model/core/model_data.h"

namespace Vavovi::ClientModel {

// The arguments are the class, its full type name and the descriptor of its base. Types with
// nullptr as the last argument are defined without a base, so their descriptors do not lead to
// ViewObject's; the two kinds are interleaved, so look at the argument and not at the position
// when adding one. The base is reached through StaticType(), a call, and not by naming another
// descriptor object directly.
VESSA_DEFINE_ABSTRACT_TYPE(ViewObject, "Vavovi.ClientModel.ViewObject", nullptr)
VESSA_DEFINE_TYPE(CommonDialogVo, "Vavovi.ClientModel.CommonDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(LoginDialogVo, "Vavovi.ClientModel.LoginDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(YesNoDialogVo, "Vavovi.ClientModel.YesNoDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(WatchAdsDialogVo, "Vavovi.ClientModel.WatchAdsDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(OkDialogVo, "Vavovi.ClientModel.OkDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(MainLevelConditionDialogVo, "Vavovi.ClientModel.MainLevelConditionDialogVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(AssessmentChallengeVo, "Vavovi.ClientModel.AssessmentChallengeVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(AssessmentResourceIslandVo, "Vavovi.ClientModel.AssessmentResourceIslandVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(AssessmentGuildAdventureVo, "Vavovi.ClientModel.AssessmentGuildAdventureVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(PetLevelUpVo, "Vavovi.ClientModel.PetLevelUpVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(FingerTipsVo, "Vavovi.ClientModel.FingerTipsVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(ChestGetVo, "Vavovi.ClientModel.ChestGetVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(ChestDetailVo, "Vavovi.ClientModel.ChestDetailVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(HotpotDetailVo, "Vavovi.ClientModel.HotpotDetailVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(BuyingCardVo, "Vavovi.ClientModel.BuyingCardVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(ShopChestVo, "Vavovi.ClientModel.ShopChestVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(UserNameInputVo, "Vavovi.ClientModel.UserNameInputVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(WinVo, "Vavovi.ClientModel.WinVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(LoseVo, "Vavovi.ClientModel.LoseVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(DefenseSetupVo, "Vavovi.ClientModel.DefenseSetupVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(CharacterLevelUpVo, "Vavovi.ClientModel.CharacterLevelUpVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(CharacterRankUpVo, "Vavovi.ClientModel.CharacterRankUpVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(CardInfoVo, "Vavovi.ClientModel.CardInfoVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(SettingVo, "Vavovi.ClientModel.SettingVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(ClearStickVo, "Vavovi.ClientModel.ClearStickVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(PlayerInfoVo, "Vavovi.ClientModel.PlayerInfoVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(MyPlayerInfoVo, "Vavovi.ClientModel.MyPlayerInfoVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(StrengthenVo, "Vavovi.ClientModel.StrengthenVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(PerfectProtectVo, "Vavovi.ClientModel.PerfectProtectVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(TutorialMessageVo, "Vavovi.ClientModel.TutorialMessageVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(DialogSequenceVo, "Vavovi.ClientModel.DialogSequenceVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(PieceMessageVo, "Vavovi.ClientModel.PieceMessageVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(SetupMaskVo, "Vavovi.ClientModel.SetupMaskVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(ErrorResultVo, "Vavovi.ClientModel.ErrorResultVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(AchievementVo, "Vavovi.ClientModel.AchievementVo", nullptr)
VESSA_DEFINE_TYPE(BattleDetalVo, "Vavovi.ClientModel.BattleDetalVo", nullptr)
VESSA_DEFINE_TYPE(ChallengeTipsVo, "Vavovi.ClientModel.ChallengeTipsVo", nullptr)
VESSA_DEFINE_TYPE(ProtectCatVo, "Vavovi.ClientModel.ProtectCatVo", nullptr)
VESSA_DEFINE_TYPE(ChallengeCatVo, "Vavovi.ClientModel.ChallengeCatVo", nullptr)
VESSA_DEFINE_TYPE(RewardAssessmentVo, "Vavovi.ClientModel.RewardAssessmentVo", nullptr)
VESSA_DEFINE_TYPE(RewardDailyTaskVo, "Vavovi.ClientModel.RewardDailyTaskVo", nullptr)
VESSA_DEFINE_TYPE(AndroidCPLoginVo, "Vavovi.ClientModel.AndroidCPLoginVo", nullptr)
VESSA_DEFINE_TYPE(SiteDialogVo, "Vavovi.ClientModel.SiteDialogVo", nullptr)
VESSA_DEFINE_TYPE(QuestDetailDialogVo, "Vavovi.ClientModel.QuestDetailDialogVo", nullptr)
VESSA_DEFINE_TYPE(CharacterAbilityDialogVo, "Vavovi.ClientModel.CharacterAbilityDialogVo", nullptr)
VESSA_DEFINE_TYPE(CharacterAbilityDetailDialogVo, "Vavovi.ClientModel.CharacterAbilityDetailDialogVo", nullptr)
VESSA_DEFINE_TYPE(StickInfoTipsVo, "Vavovi.ClientModel.StickInfoTipsVo", nullptr)
VESSA_DEFINE_TYPE(SiteChestPreviewDialogVo, "Vavovi.ClientModel.SiteChestPreviewDialogVo", nullptr)
VESSA_DEFINE_TYPE(ResourceIslandVo, "Vavovi.ClientModel.ResourceIslandVo", nullptr)
VESSA_DEFINE_TYPE(ActivityStartVo, "Vavovi.ClientModel.ActivityStartVo", nullptr)
VESSA_DEFINE_TYPE(CreateGuildVo, "Vavovi.ClientModel.CreateGuildVo", nullptr)
VESSA_DEFINE_TYPE(EditGuildVo, "Vavovi.ClientModel.EditGuildVo", nullptr)
VESSA_DEFINE_TYPE(GuildDetailVo, "Vavovi.ClientModel.GuildDetailVo", nullptr)
VESSA_DEFINE_TYPE(GuildAdventureRankVo, "Vavovi.ClientModel.GuildAdventureRankVo", nullptr)
VESSA_DEFINE_TYPE(ChangeGuildMemberTitleVo, "Vavovi.ClientModel.ChangeGuildMemberTitleVo", nullptr)
VESSA_DEFINE_TYPE(SeasonPassVo, "Vavovi.ClientModel.SeasonPassVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(GuildServerVo, "Vavovi.ClientModel.GuildServerVo", &ViewObject::StaticType())
VESSA_DEFINE_TYPE(GuildChatMessageVo, "Vavovi.ClientModel.GuildChatMessageVo", &ViewObject::StaticType())

// Function-local statics: made on first use, whatever the order of static
// initialisation across files.
const std::shared_ptr<AchievementVo>& AchievementVo::Empty() {
  // The const covers the pointer and not the record behind it. A field changed through the
  // returned pointer stays changed for every later caller, so code that needs its own values must
  // make its own object.
  static const std::shared_ptr<AchievementVo> empty = std::make_shared<AchievementVo>();
  return empty;
}
const std::shared_ptr<BattleDetalVo>& BattleDetalVo::Empty() {
  // The language lets one thread run this initialisation while others arriving at the same time
  // wait for it, so two first callers still get one instance and no lock is needed here.
  static const std::shared_ptr<BattleDetalVo> empty = std::make_shared<BattleDetalVo>();
  return empty;
}
const std::shared_ptr<ChallengeCatVo>& ChallengeCatVo::Empty() {
  // If the construction throws, the static counts as not initialised and the next call tries
  // again; a null pointer is never left behind.
  static const std::shared_ptr<ChallengeCatVo> empty = std::make_shared<ChallengeCatVo>();
  return empty;
}
const std::shared_ptr<ChallengeTipsVo>& ChallengeTipsVo::Empty() {
  static const std::shared_ptr<ChallengeTipsVo> empty = std::make_shared<ChallengeTipsVo>();
  return empty;
}
const std::shared_ptr<DefenseSetupVo>& DefenseSetupVo::Empty() {
  // The reference returned is to the static pointer itself, so a call costs no reference count
  // change. A caller that copies the pointer shares ownership of the instance and can hold it past
  // the static's own destruction at exit.
  static const std::shared_ptr<DefenseSetupVo> empty = std::make_shared<DefenseSetupVo>();
  return empty;
}
const std::shared_ptr<GuildChatMessageVo>& GuildChatMessageVo::Empty() {
  static const std::shared_ptr<GuildChatMessageVo> empty = std::make_shared<GuildChatMessageVo>();
  return empty;
}
const std::shared_ptr<MyPlayerInfoVo>& MyPlayerInfoVo::Empty() {
  static const std::shared_ptr<MyPlayerInfoVo> empty = std::make_shared<MyPlayerInfoVo>();
  return empty;
}
const std::shared_ptr<ProtectCatVo>& ProtectCatVo::Empty() {
  static const std::shared_ptr<ProtectCatVo> empty = std::make_shared<ProtectCatVo>();
  return empty;
}
const std::shared_ptr<SettingVo>& SettingVo::Empty() {
  // Repeated calls return the same address, so the pointer can be compared to recognise this
  // instance; a separately made object with equal fields would not match it.
  static const std::shared_ptr<SettingVo> empty = std::make_shared<SettingVo>();
  return empty;
}
const std::shared_ptr<UserNameInputVo>& UserNameInputVo::Empty() {
  static const std::shared_ptr<UserNameInputVo> empty = std::make_shared<UserNameInputVo>();
  return empty;
}
const std::shared_ptr<WinVo>& WinVo::Empty() {
  static const std::shared_ptr<WinVo> empty = std::make_shared<WinVo>();
  return empty;
}
const std::shared_ptr<LoseVo>& LoseVo::Lose() {
  // Left exactly as the default constructor makes it. It is a different object from GiveUp()'s, so
  // the flag set there does not show here.
  static const std::shared_ptr<LoseVo> lose = std::make_shared<LoseVo>();
  return lose;
}
const std::shared_ptr<LoseVo>& LoseVo::GiveUp() {
  // The lambda is called on the spot, so building the object and setting its flag are both part of
  // the static's one-time initialisation. With the assignment placed after the static instead, it
  // would run on each call, and another thread could see the object before the flag was set.
  static const std::shared_ptr<LoseVo> giveUp = [] {
    auto v = std::make_shared<LoseVo>();
    // The one field in which this instance differs from Lose()'s: both are LoseVo, and a receiver
    // tells them apart by Cancelled.
    v->Cancelled = true;
    return v;
  }();
  return giveUp;
}

// Nothing is cached: each call looks the record up again, so a change to Pet shows in the next
// call. Callers must be ready for a null result.
std::shared_ptr<Model::PetInfo> PetLevelUpVo::GetPetObject() const {
  // A null or empty Pet means no pet is named and ends here with null, before the model data is
  // consulted.
  if (Vessa::IsNullOrEmpty(Pet)) return nullptr;
  // The template argument selects the record type and Pet is the key: with Pet "cat1" this asks
  // for the PetInfo stored under "cat1". The result is passed on unchecked.
  return Model::ModelData::GetObject<Model::PetInfo>(Pet);
}

}  // namespace Vavovi::ClientModel
