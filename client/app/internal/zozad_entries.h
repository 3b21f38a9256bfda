#pragma once
// The catalogue of Zozad, in creation order (the No. of each entry):
//   X(No, Field, (Handle type), "path")            an entry without an initial value
//   I(No, Field, (Handle type), "path", initial)   an entry with one
// Only zozad.h and zozad.cpp include it. Keep testdata/zozad_entries.txt in step.
#define DUDOD_ZOZAD_ENTRIES(X, I) \
  X(1, VersionCode, (Vessa::Rez::RezPropertyCached<Vessa::NullableString>), "App.VersionCode") \
  X(2, ForceReboot, (Vessa::Rez::RezAction<>), "GameConnection.Actions.ForceReboot") \
  X(3, TargetResUrl, (Vessa::Rez::RezPropertyCached<Vessa::NullableString>), "App.TargetResUrl") \
  X(4, TargetAppUrl, (Vessa::Rez::RezPropertyCached<Vessa::NullableString>), "App.TargetAppUrl") \
  X(5, GameResVersion, (Vessa::Rez::RezPropertyCached<Vessa::NullableString>), "App.GameResVersion") \
  X(6, StartLoading, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.StartLoading") \
  X(7, StartBoot, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.StartBoot") \
  I(8, BootstrapLoginAvailable, (Vessa::Rez::RezProperty<bool>), "Bootstrap.Values.LoginAvailable", true) \
  I(9, BootStatus, (Vessa::Rez::RezProperty<BootStatusCode>), "Bootstrap.Values.BootStatus", BootStatusCode::None) \
  X(10, SetLoginUserName, (Vessa::Rez::RezAction<Vessa::NullableString>), "Bootstrap.Actions.SetLoginUserName") \
  X(11, OnNetworkError, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.OnNetworkError") \
  X(12, OnRequestNewAppVersion, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.DoDownloadApp") \
  X(13, OnRequestNewResVersion, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.DoDownloadVersionInfo") \
  X(14, OnCheckVersionOK, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.OnCheckVersionOK") \
  X(15, ShowSocialLoginDialog, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.ShowSocialLoginDialog") \
  X(16, DoLoginAccount, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.DoLoginAccount") \
  X(17, OnLoginAccountFailed, (Vessa::Rez::RezAction<Model::AccountStatusCode, Vessa::NullableString>), "Bootstrap.Actions.OnLoginAccountFailed") \
  X(18, OnLoginAccountFinished, (Vessa::Rez::RezAction<std::int64_t>), "Bootstrap.Actions.OnLoginAccountFinished") \
  X(19, DoLoginGame, (Vessa::Rez::RezAction<>), "Bootstrap.Actions.DoLoginGame") \
  X(20, OnLoginGameFailed, (Vessa::Rez::RezAction<Vessa::NullableString>), "Bootstrap.Actions.OnLoginGameFailed") \
  I(21, ConsoleVisible, (Vessa::Rez::RezProperty<bool>), "Bootstrap.DebugConsoleVisible", false) \
  X(22, AccountEndPoint, (Vessa::Rez::RezPropertyCached<std::shared_ptr<ServerEndPoint>>), "Account.EndPoint") \
  X(23, AccountClearUser, (Vessa::Rez::RezPropertyCached<bool>), "Account.ClearUser") \
  X(24, CPUserInfo, (Vessa::Rez::RezPropertyCached<std::shared_ptr<ClientModel::AndroidCPLoginVo>>), "Account.CPUserInfo") \
  X(25, UserId, (Vessa::Rez::RezPropertyCached<Vessa::NullableString>), "Account.UserId") \
  I(26, Login_NonResMode, (Vessa::Rez::RezPropertyCached<bool>), "Account.ServerNonResMode", false) \
  I(27, Login_ResPrompt, (Vessa::Rez::RezPropertyCached<bool>), "Account.ResPrompt", false) \
  X(28, AccountCheckServerVersion, (Vessa::Rez::RezAction<>), "Account.Actions.AccountCheckServerVersion") \
  X(29, AccountMD5Login, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString>), "Account.Actions.AccountMD5Login") \
  X(30, AccountPasswordLogin, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString>), "Account.Actions.AccountPasswordLogin") \
  X(31, AccountAndroidMachineCodeLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountAndroidMachineCodeLogin") \
  X(32, AccountAndroidCPLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountAndroidCPLogin") \
  X(33, AccountIosGameCenterLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountGameCenterLogin") \
  X(34, AccountFaceBookLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountFaceBookLogin") \
  X(35, AccountGooglePlayLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountGooglePlayLogin") \
  X(36, AccountUWPLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountUWPLogin") \
  X(37, AccountLumaroLogin, (Vessa::Rez::RezAction<>), "Account.Actions.AccountLumaroLogin") \
  X(38, AccountMobLogin, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString>), "Account.Actions.AccountMobLoginWithUpgradeOption") \
  X(39, AccountFastLogin, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString>), "Account.Actions.AccountMobFastLogin") \
  X(40, AccountRegister, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString>), "Account.Actions.AccountRegister") \
  X(41, AccountServerNotice, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Account.AccountServerNotice") \
  X(42, NoticeDisplayIndex, (Vessa::Rez::RezPropertyCached<std::int32_t>), "Account.NoticeDisplayIndex") \
  X(43, InAppPurchaseInitialized, (Vessa::Rez::RezProperty<bool>), "InAppPurchase.Initialized") \
  X(44, InAppProductPurchased, (Vessa::Rez::RezAction<Vessa::NullableString, std::shared_ptr<Model::RewardInfo>>), "InAppPurchase.ProductPurchased") \
  I(45, SwitchAccountEnabled, (Vessa::Rez::RezPropertyCached<bool>), "Account.SwitchAccountEnabled", false) \
  X(46, SwitchAccount, (Vessa::Rez::RezAction<>), "Account.Actions.SwtichAccount") \
  I(47, BindGuestEnabled, (Vessa::Rez::RezPropertyCached<bool>), "Account.BindGuestEnabled", false) \
  X(48, BindGuest, (Vessa::Rez::RezAction<>), "Account.Actions.BindGuest") \
  X(49, DebugGameEndPoint, (Vessa::Rez::RezPropertyCached<std::shared_ptr<ServerEndPoint>>), "GameConnection.DebugEndPoint") \
  X(50, TargetGameServerConfig, (Vessa::Rez::RezPropertyCached<std::shared_ptr<LoginModel::UserLoginResultV2>>), "GameConnection.TargetGameServerConfig") \
  X(51, GameLogin, (Vessa::Rez::RezAction<>), "GameConnection.Actions.GameLogin") \
  X(52, GameLoginStatus, (Vessa::Rez::RezPropertyCached<std::shared_ptr<Vessa::ErrorResult>>), "GameConnection.GameLoginStatus") \
  X(53, GameDebugLogin, (Vessa::Rez::RezAction<std::int32_t>), "GameConnection.Actions.GameDebugLogin") \
  X(54, IsInGameServer, (Vessa::Rez::RezPropertyCached<bool>), "GameConnection.IsInGameServer") \
  X(55, GameLoggedIn, (Vessa::Rez::RezAction<>), "GameConnection.GameLoggedIn") \
  X(56, IsGameSignalWeak, (Vessa::Rez::RezPropertyCached<bool>), "GameConnection.IsGameSignalWeak") \
  X(57, IsInProtectTime, (Vessa::Rez::RezPropertyCached<bool>), "GameConnection.IsInProtectTime") \
  X(58, PerfectProtect, (Vessa::Rez::RezPropertyCached<std::shared_ptr<Model::PerfectProtectInfo>>), "GameConnection.PerfectProtect") \
  X(59, IsGameServerStopping, (Vessa::Rez::RezPropertyCached<bool>), "GameConnection.IsGameServerStopping") \
  X(60, Latency, (Vessa::Rez::RezProperty<float>), "GameConnection.Latency") \
  X(61, CardSupplies, (Vessa::Rez::RezPropertyCached<std::vector<std::shared_ptr<Model::CardSupplyNotifyItem>>>), "GameConnection.CardSupplies") \
  X(62, ReceiveCardSupply, (Vessa::Rez::RezAction<std::shared_ptr<Model::CardSupplyNotifyItem>>), "GameConnection.ReceiveCardSupply") \
  X(63, DownloadAssetbundle, (Vessa::Rez::RezAction<>), "Data.Actions.DownloadAssetbundle") \
  X(64, IsAssetBundleLoaded, (Vessa::Rez::RezPropertyCached<bool>), "Data.IsAssetBundleLoaded") \
  X(65, InitializeLocalData, (Vessa::Rez::RezAction<>), "Data.Actions.InitializeLocalData") \
  X(66, LocalLevelRequest, (Vessa::Rez::RezProperty<Vessa::Boxed>), "LocalStorage.LevelRequest") \
  X(67, ApplicationStarted, (Vessa::Rez::RezPropertyCached<bool>), "System.ApplicationStarted") \
  X(68, HandleApplicationQuit, (Vessa::Rez::RezAction<>), "App.Actions.HandleApplicationQuit") \
  X(69, OnApplicationQuit, (Vessa::Rez::RezAction<>), "App.Actions.OnApplicationQuit") \
  X(70, OnApplicationPause, (Vessa::Rez::RezAction<bool>), "App.Actions.OnApplicationPause") \
  X(71, OnApplicationFocus, (Vessa::Rez::RezAction<bool>), "App.Actions.OnApplicationFocus") \
  X(72, UpdateControllerFromMainLine, (Vessa::Rez::RezAction<>), "Controller.Actions.UpdateController") \
  X(73, LevelController, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Controller.Actions.LevelController") \
  X(74, DoControllerAction, (Vessa::Rez::RezAction<std::shared_ptr<Vessa::FunctionContext>>), "Controller.Actions.DoControllerAction") \
  X(75, DoControllerEvent, (Vessa::Rez::RezAction<Vessa::NullableString>), "Controller.Actions.DoControllerEvent") \
  X(76, SecondAction, (Vessa::Rez::RezAction<>), "Controller.Actions.SecondAction") \
  X(77, QueueSlowAction, (Vessa::Rez::RezAction<Vessa::Callback<void()>>), "Controller.Actions.QueueSlowAction") \
  X(78, SetGlobalTriggerEnabled, (Vessa::Rez::RezAction<Vessa::NullableString, bool>), "Controller.Actions.SetGlobalTriggerEnabled") \
  X(79, LoadingScreenLock, (Vessa::Rez::RezProperty<bool>), "Gui.LoadingScreenLock") \
  X(80, PerformGuiDisplay, (Vessa::Rez::RezAction<>), "Gui.Actions.PerformGuiDisplay") \
  X(81, RequireCharacterLevelUpPop, (Vessa::Rez::RezPropertyCached<bool>), "Gui.RequireCharacterLevelUpPop") \
  X(82, RequireCharacterRankUpPop, (Vessa::Rez::RezPropertyCached<bool>), "Gui.RequireCharacterRankUpPop") \
  I(83, GuiInputEnabled, (Vessa::Rez::RezPropertyCached<bool>), "Gui.InputEnabled", true) \
  I(84, GuiInputEnabledCustom, (Vessa::Rez::RezPropertyCached<bool>), "Gui.GuiInputEnabledCustom", true) \
  I(85, GuiScreenDragEnabled, (Vessa::Rez::RezPropertyCached<bool>), "Gui.ScreenDragEnabled", true) \
  X(86, AddUiLog, (Vessa::Rez::RezAction<Vessa::LogMessageType, Vessa::NullableString>), "Gui.Actions.AddUiLog") \
  X(87, AddUiResLog, (Vessa::Rez::RezAction<Vessa::LogMessageType, Vessa::NullableString>), "Gui.Actions.AddResLog") \
  X(88, LoginDialog, (Vessa::Rez::RezPropertyCached<std::shared_ptr<ClientModel::LoginDialogVo>>), "Gui.Panel.LoginDialog") \
  X(89, CountDownDialog, (Vessa::Rez::RezPropertyCached<std::shared_ptr<Vessa::Extensions::Tessel::EmptyVo>>), "Gui.Panel.CountDownDialog") \
  I(90, YesNoDialog_EnableCancel, (Vessa::Rez::RezPropertyCached<bool>), "Gui.Panel.YesNoDialog_EnableCancel", true) \
  X(91, ClosePopupWindows, (Vessa::Rez::RezAction<>), "Gui.ClosePopupWindows") \
  X(92, IsAnyWindowPopped, (Vessa::Rez::RezProperty<bool>), "Gui.IsAnyWindowPopped") \
  X(93, NormalButton_Click, (Vessa::Rez::RezAction<Engine::Ref<Engine::Button>>), "TesselRez.Class.NormalButton.Click") \
  X(94, CloseButton_Click, (Vessa::Rez::RezAction<Engine::Ref<Engine::Button>>), "TesselRez.Class.CloseButton.Click") \
  X(95, FingerTips, (Vessa::Rez::RezPropertyCached<std::shared_ptr<ClientModel::FingerTipsVo>>), "Gui.FingerTips") \
  X(96, CustomCastle, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Gui.CustomCastle") \
  X(97, GuiEquipPet, (Vessa::Rez::RezAction<Vessa::NullableString>), "Gui.EquipPet") \
  X(98, GuiSwapPet, (Vessa::Rez::RezAction<std::int32_t, Vessa::NullableString>), "Gui.EquipPet") \
  X(99, GuiSwapEquipPetToIndex, (Vessa::Rez::RezAction<std::int32_t>), "Gui.GuiSwapEquipPetToIndex") \
  X(100, FocusingPetCard, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Gui.FocusingPetCard") \
  X(101, GuiCookHotpot, (Vessa::Rez::RezAction<std::int32_t>), "Gui.GuiCookHotpot") \
  X(102, DisableHotpotLostNotice, (Vessa::Rez::RezPropertyCached<bool>), "Gui.DisableHotpotLostNotice") \
  X(103, GuiOpenIsland, (Vessa::Rez::RezAction<>), "Gui.GuiOpenIsland") \
  X(104, GuiBackHomePage, (Vessa::Rez::RezAction<>), "Gui.BackHomePage") \
  X(105, GuiOpenCastlePage, (Vessa::Rez::RezAction<>), "Gui.OpenCastlePage") \
  X(106, GuiHighlightGameSystem, (Vessa::Rez::RezAction<Model::GameSystemEnum>), "Gui.HighlightGameSystem") \
  X(107, GuiTweenToPage, (Vessa::Rez::RezAction<std::int32_t>), "Gui.GuiTweenToPage") \
  X(108, GuiOpenSetting, (Vessa::Rez::RezAction<>), "Gui.OpenSetting") \
  X(109, GuiShowCenterNotifyText, (Vessa::Rez::RezAction<Vessa::NullableString>), "Gui.GuiShowCenterNotifyText") \
  X(110, GuiTweenToSeasonActivity, (Vessa::Rez::RezAction<>), "Gui.GuiTweenToSeasonActivity") \
  X(111, GuiTweenToHotpot, (Vessa::Rez::RezAction<>), "Gui.GuiTweenToHotpot") \
  X(112, GuiTweenToHotpotSlow, (Vessa::Rez::RezAction<>), "Gui.GuiTweenToHotpotSlow") \
  X(113, GuiCheckTweenToHotpot, (Vessa::Rez::RezAction<>), "Gui.GuiCheckTweenToHotpot") \
  X(114, GuiScaleUpHotpot, (Vessa::Rez::RezAction<>), "Gui.GuiScaleUpHotpot") \
  X(115, GuiNavigateToDiamondShop, (Vessa::Rez::RezAction<>), "Gui.GuiNavigateToDiamondShop") \
  X(116, GuiNavigateToGoldShop, (Vessa::Rez::RezAction<>), "Gui.GuiNavigateToGoldShop") \
  X(117, RequestStartChallenge, (Vessa::Rez::RezAction<>), "Gui.RequestStartChallenge") \
  X(118, ShowTurnDialog, (Vessa::Rez::RezAction<Model::PlayerSides>), "Gui.ShowTurnDialog") \
  X(119, UpdateVitalityRecoverProgress, (Vessa::Rez::RezAction<float>), "Gui.UpdateVitalityProgress") \
  X(120, UpdateVitality, (Vessa::Rez::RezAction<>), "Gui.UpdateVitality") \
  X(121, CharacterAbilityUnlockEffect, (Vessa::Rez::RezAction<Model::CharacterAbilities, float>), "Gui.CharacterAbilityUnlockEffect") \
  X(122, ProfessionUnlockEffect, (Vessa::Rez::RezAction<Model::CardProfession, float>), "Gui.ProfessionUnlockEffect") \
  X(123, LevelSortMode, (Vessa::Rez::RezPropertyCached<LevelSortModes>), "Gui.LevelPage.LevelSortMode") \
  X(124, SubPageShowing, (Vessa::Rez::RezPropertyCached<bool>), "Gui.LevelPage.SubPageShowing") \
  X(125, ShowLevelKeyText, (Vessa::Rez::RezPropertyCached<bool>), "Gui.LevelPage.ShowLevelKeyText") \
  X(126, StartLevel, (Vessa::Rez::RezAction<Vessa::NullableString>), "Gui.LevelPage.StartLevel") \
  X(127, LoadScene, (Vessa::Rez::RezAction<Vessa::NullableString>), "Scene.Actions.LoadScene") \
  X(128, SceneEntered, (Vessa::Rez::RezAction<>), "Scene.Actions.SceneEntered") \
  X(129, MainSceneEntered, (Vessa::Rez::RezAction<>), "Scene.Actions.MainSceneEntered") \
  X(130, LoadSceneAdditive, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::Callback<void()>>), "Scene.Actions.LoadSceneAdditive") \
  X(131, UnloadScenen, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::Callback<void()>>), "Scene.Actions.UnloadScenen") \
  X(132, ActiveScenen, (Vessa::Rez::RezAction<Vessa::NullableString>), "Scene.Actions.ActiveScenen") \
  X(133, LoadMainUI, (Vessa::Rez::RezAction<>), "Scene.Action.LoadMainUI") \
  X(134, OpenDoorTargetPage, (Vessa::Rez::RezPropertyCached<Functions::PageId>), "Scene.OpenDoorTargetPage") \
  X(135, OpenDoor, (Vessa::Rez::RezAction<Vessa::Callback<void()>>), "Scene.Actions.OpenDoor") \
  X(136, CloseDoor, (Vessa::Rez::RezAction<Vessa::Callback<void()>>), "Scene.Actions.CloseDoor") \
  X(137, CloseDoorToMainScene, (Vessa::Rez::RezAction<Functions::PageId>), "Scene.Actions.CloseDoorToMainScene") \
  X(138, CloseDoorToGameScene, (Vessa::Rez::RezAction<>), "Scene.Actions.CloseDoorToGameScene") \
  X(139, OpenDoorEnterMainUI, (Vessa::Rez::RezAction<>), "Scene.Actions.OpenDoorEnterMainUI") \
  X(140, DelayRewards, (Vessa::Rez::RezPropertyCached<std::shared_ptr<Model::RewardInfo>>), "Delay.Rewards") \
  X(141, DelayStar, (Vessa::Rez::RezPropertyCached<std::int32_t>), "Delay.Star") \
  X(142, DelayRank, (Vessa::Rez::RezPropertyCached<std::int32_t>), "Delay.Rank") \
  X(143, GameData, (Vessa::Rez::RezPropertyCached<std::shared_ptr<Model::GameData>>), "GameData") \
  X(144, ShopPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.ShopPage") \
  X(145, MainPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.MainPage") \
  X(146, CardPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.CardPage") \
  X(147, GuildPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.GuildPage") \
  X(148, LevelPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.LevelPage") \
  X(149, SeasonPageTodoCount, (Vessa::Rez::RezProperty<std::int32_t>), "Todo.SeasonPage") \
  X(150, StartGameMode, (Vessa::Rez::RezAction<Model::GameModeEnum>), "StartGameMode") \
  X(151, FinishGameMode, (Vessa::Rez::RezAction<Model::GameModeEnum, std::shared_ptr<Game::DudodGameSimpleStat>>), "FinishGameMode") \
  X(152, PlayBGMLoop, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.PlayBGMLoop") \
  X(153, PlayBGMOnce, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.PlayBGMOnce") \
  X(154, PlayBGM_MainUI, (Vessa::Rez::RezAction<>), "Audio.PlayBGM_MainUI") \
  X(155, PlayBGM_Game, (Vessa::Rez::RezAction<>), "Audio.PlayBGM_Game") \
  X(156, PlayBGM_Game_Id, (Vessa::Rez::RezAction<std::int32_t>), "Audio.PlayBGM_Game_Id") \
  X(157, PlaySound, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.PlaySound") \
  X(158, PlaySoundOverlap, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.PlaySoundOverlap") \
  X(159, PlayClick, (Vessa::Rez::RezAction<>), "Audio.PlayClick") \
  X(160, PlayRare, (Vessa::Rez::RezAction<Model::RareValue>), "Audio.PlayRare") \
  X(161, PlaySoundLoop, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.PlaySoundLoop") \
  X(162, StopSoundLoop, (Vessa::Rez::RezAction<Vessa::NullableString>), "Audio.StopSoundLoop") \
  X(163, StopAllBgm, (Vessa::Rez::RezAction<>), "Audio.StopAllBgm") \
  X(164, StopAllSound, (Vessa::Rez::RezAction<>), "Audio.StopAllSound") \
  X(165, SoundEnabled, (Vessa::Rez::RezProperty<bool>), "Audio.SoundEnabled") \
  X(166, BGMEnabled, (Vessa::Rez::RezProperty<bool>), "Audio.BGMEnabled") \
  X(167, TutorialHoldOn, (Vessa::Rez::RezAction<float>), "Tutortial.Board.TutorialHoldOn") \
  X(168, ChallengeInvite, (Vessa::Rez::RezPropertyCached<bool>), "Tutortial.ChallengeInvite") \
  X(169, TutorialShowStickUpgrade, (Vessa::Rez::RezAction<>), "Tutortial.TutorialShowStickUpgrade") \
  I(170, TimeScale, (Vessa::Rez::RezPropertyCached<float>), "GameSystem.TimeScale", 1.0f) \
  X(171, IsMySkillPanelOpened, (Vessa::Rez::RezProperty<bool>), "GameSystem.IsMySkillPanelOpened") \
  X(172, IsDefenderSkillPanelOpened, (Vessa::Rez::RezProperty<bool>), "GameSystem.IsDefenderSkillPanelOpened") \
  X(173, UseCurrentSkill, (Vessa::Rez::RezAction<>), "GameSystem.UseCurrentSkill") \
  X(174, CloseSkillPanel, (Vessa::Rez::RezAction<>), "GameSystem.CloseSkillPanel") \
  X(175, ManualSkillCasting, (Vessa::Rez::RezProperty<bool>), "GameSystem.ManualSkillCasting") \
  I(176, ManualSkillSettingEnabled, (Vessa::Rez::RezProperty<bool>), "GameSystem.ManualSkillSettingEnabled", true) \
  X(177, LastUnlockedSite, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Quest.LastUnlockedSite") \
  X(178, LastClickedSite, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Quest.LastClickedSite") \
  X(179, LastUnlockedLevel, (Vessa::Rez::RezProperty<Vessa::NullableString>), "Quest.LastUnlockedLevel") \
  X(180, DoSiteUnlockAnimation, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.DoSiteUnlockAnimation") \
  X(181, DoSiteHighlightAnimation, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.DoSiteHighlightAnimation") \
  X(182, DoLevelUnlockAnimation, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.DoLevelUnlockAnimation") \
  X(183, ShipPositionUpdated, (Vessa::Rez::RezAction<>), "Quest.ShipPositionUpdated") \
  X(184, MoveIslandScreenGlobal, (Vessa::Rez::RezAction<Engine::Vector3, float>), "Quest.MoveIslandScreenGlobal") \
  X(185, QuestAdded, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.QuestAdded") \
  X(186, QuestRemoved, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.QuestRemoved") \
  X(187, QuestProgress, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.QuestProgress") \
  X(188, QuestCompleted, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.QuestCompleted") \
  X(189, QuestClaimed, (Vessa::Rez::RezAction<Vessa::NullableString>), "QuestClaimed") \
  X(190, QuestIsNewUpdated, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.QuestIsNewUpdated") \
  X(191, NavigateToQuestLocation, (Vessa::Rez::RezAction<Vessa::NullableString, bool>), "Quest.NavigateToQuestLocation") \
  X(192, RequestStartQuestSideLevel, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.RequestStartQuestSideLevel") \
  X(193, GuiOnNpcIconUpdated, (Vessa::Rez::RezAction<Vessa::NullableString>), "Quest.GuiOnNpcIconUpdated") \
  X(194, CloseAllQuestIslandFinger, (Vessa::Rez::RezAction<>), "Quest.CloseAllQuestIslandFinger") \
  X(195, AniUnlockQuests, (Vessa::Rez::RezAction<QuestModel::QuestTypes, Vessa::NullableString>), "Quest.AniUnlockQuests") \
  X(196, QuestTypeVisibilityChanged, (Vessa::Rez::RezAction<>), "Quest.QuestTypeVisibilityChanged") \
  X(197, HandleAdRespawn, (Vessa::Rez::RezAction<Vessa::Callback<void(bool)>>), "Ads.HandleAdRespawn") \
  X(198, AdButtonShow, (Vessa::Rez::RezAction<Vessa::NullableString>), "Ads.AdButtonShow") \
  X(199, AddStat, (Vessa::Rez::RezAction<Vessa::NullableString, ObjectMap>), "Stat.AddStat") \
  X(200, AddCustomStat, (Vessa::Rez::RezAction<Vessa::NullableString, Vessa::NullableString, ObjectMap>), "Stat.AddCustomStat") \
  X(201, AddTutorialStat, (Vessa::Rez::RezAction<Vessa::NullableString, std::int32_t, Vessa::NullableString, ObjectMap>), "Stat.AddCustomStat") \
  X(202, OnInAppPurchaseResult, (Vessa::Rez::RezAction<Vessa::NullableString, bool>), "Stat.OnInAppPurchaseResult") \
  X(203, OnCardUpgraded, (Vessa::Rez::RezAction<std::shared_ptr<Model::PlayerPetItem>>), "Stat.OnCardUpgraded") \
  X(204, OnPvpResult, (Vessa::Rez::RezAction<Game::GameResults, std::int32_t>), "Stat.OnPvpResult") \
  X(205, OnStageResult, (Vessa::Rez::RezAction<Game::GameResults>), "Stat.OnStageResult") \
  X(206, UpdateGuildDisplay, (Vessa::Rez::RezAction<>), "Scene.Actions.UpdateGuildDisplay") \
  X(207, GuildServer, (Vessa::Rez::RezProperty<std::shared_ptr<ClientModel::GuildServerVo>>), "Guild.GuildServerAddress") \
  X(208, IsInGuildServer, (Vessa::Rez::RezPropertyCached<bool>), "Guild.IsInGuildServer") \
  X(209, GuildLoggedIn, (Vessa::Rez::RezAction<>), "Guild.GuildLoggedIn") \
  X(210, GuildMessages, (Vessa::Rez::RezProperty<std::vector<std::shared_ptr<GuildModel::GuildMessageItem>>>), "Guild.GuildMessages") \
  X(211, GuildMessageRefreshed, (Vessa::Rez::RezAction<>), "Guild.GuildMessageRefreshed") \
  X(212, GuildMessageAdded, (Vessa::Rez::RezAction<std::shared_ptr<GuildModel::GuildMessageItem>>), "Guild.GuildMessageAdded") \
  X(213, GuildMessageRemoved, (Vessa::Rez::RezAction<Vessa::NullableString>), "Guild.GuildMessageRemoved") \
  X(214, ShareReplay, (Vessa::Rez::RezAction<Vessa::NullableString>), "Guild.ShareReplay") \
  X(215, RequestCard, (Vessa::Rez::RezAction<Vessa::NullableString>), "Guild.RequestCard") \
  X(216, InvitationCode, (Vessa::Rez::RezProperty<Vessa::NullableString>), "App.InvitationCode")
