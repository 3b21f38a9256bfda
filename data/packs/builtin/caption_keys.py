"""The client text each caption means, by the caption's path, for the
captions whose generator's helper writes them without a key. A path is
the document's prefix (the pack or scene the generator passes to
`captions.bind_all`), then, in a pack, the template's name and ":", then
each object's name from the root, "/" before each. The English in the
comment is the scene's literal, shown before the binding applies.

`captions.bind_all` stops the generator on a caption with letters that
neither names its key where it is written nor has its path here, and on a
path here that the generator no longer writes without a key: moving or
renaming a caption moves its line. Standard library only."""

KEYS = {
    # The ui pack's templates (data/packs/ui/generate.py and its window modules).
    "ui: Dialogs/ActivityStart:/ActivityStart/StartButton/Label": "ButtonText_Start",  # "Start"
    "ui: Dialogs/ActivityStart:/ActivityStart/CloseButton/Label": "ButtonText_Close",  # "Close"
    "ui: Dialogs/BuyingCard:/BuyingCard/BuyOneButton/Label": "ButtonText_BuyOne",  # "Buy one"
    "ui: Dialogs/BuyingCard:/BuyingCard/BuyAllButton/Label": "ButtonText_BuyAll",  # "Buy all"
    "ui: Dialogs/CardInfo:/CardInfo/Numbers/ScoreRow/Caption": "Label_Score",  # "Score"
    "ui: Dialogs/CardInfo:/CardInfo/Numbers/AttackRow/Caption": "Attack",  # "Attack"
    "ui: Dialogs/CardInfo:/CardInfo/Numbers/DefendRow/Caption": "Label_Defend",  # "Defence"
    "ui: Dialogs/CardInfo:/CardInfo/LevelupBox/ExpCaption": "Label_EXP",  # "Experience"
    "ui: Dialogs/CardInfo:/CardInfo/SubmitButton/Label": "ButtonText_LevelUp",  # "Level up"
    "ui: Dialogs/CardInfo:/CardInfo/CloseButton/Label": "ButtonText_Close",  # "Close"
    "ui: Dialogs/ChallengeCat:/ChallengeCat/Title": "Title_StarChests",  # "Star chests"
    "ui: Dialogs/ChallengeTips:/ChallengeTips/Message": "Label_ChallengeAwaits",
    "ui: Dialogs/ChallengeTips:/ChallengeTips/GoButton/Label": "ButtonText_Goto",  # "Go"
    "ui: Dialogs/ChallengeTips:/ChallengeTips/OkButton/Label": "ButtonText_Later",  # "Later"
    "ui: Dialogs/CharacterAbility:/CharacterAbility/Title": "Title_Character",  # "Character"
    "ui: Dialogs/CharacterAbilityDetail:/CharacterAbilityDetail/CloseButton/Label": "ButtonText_OK",  # "OK"
    "ui: Dialogs/ChestGet:/ChestGet/Title0": "Title_FirstClear",  # "First clear!"
    "ui: Dialogs/ChestGet:/ChestGet/Title1": "ChallengeSuccess",  # "Challenge won!"
    "ui: Dialogs/ChestGet:/ChestGet/Title2": "Title_ThreeStars",  # "Three stars!"
    "ui: Dialogs/ChestGet:/ChestGet/Title3": "Title_Rewards",  # "Rewards"
    "ui: Dialogs/ChestGet:/ChestGet/Title4": "Title_HotpotRewards",  # "Hotpot rewards"
    "ui: Dialogs/ChestGet:/ChestGet/CardSlot/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/ChestGet:/ChestGet/NextButton/Label": "ButtonText_Next",  # "Next"
    "ui: Dialogs/ChestGet:/ChestGet/OkButton/Label": "ButtonText_OK",  # "OK"
    "ui: Dialogs/DailyTask:/DailyTask/Title": "Label_DailyTask",  # "Daily tasks"
    "ui: Dialogs/DefenseSetup:/DefenseSetup/Builder/CreateLevelButton/Label": "ButtonText_Create",  # "Create"
    "ui: Dialogs/DefenseSetup:/DefenseSetup/Bar/SetupDefendButton/Label": "ButtonText_Save",  # "Save"
    "ui: Dialogs/DefenseSetup:/DefenseSetup/Bar/ChangeCardDeckButton/Label": "ButtonText_Deck",  # "Deck"
    "ui: Dialogs/DefenseSetup:/DefenseSetup/Bar/ExitButton/Label": "ButtonText_Exit",  # "Exit"
    "ui: Dialogs/DetailTip:/DetailTip/Box/HotpotRow/Caption": "Label_Hotpots",  # "Hotpots"
    "ui: Dialogs/DetailTip:/DetailTip/Box/CardRow/Caption": "Label_Shop_Card",  # "Cards"
    "ui: Dialogs/DetailTip:/DetailTip/Box/GoldRow/Caption": "Type_Gold",  # "Gold"
    "ui: Dialogs/DetailTip:/DetailTip/Box/RingRow/Caption": "Type_Ring",  # "Rings"
    "ui: Dialogs/DetailTip:/DetailTip/Box/VitalityRow/Caption": "Type_Vitality",  # "Vitality"
    "ui: Dialogs/DetailTip:/DetailTip/Box/ExperienceRow/Caption": "Label_Exp",  # "Experience"
    "ui: Dialogs/DetailTip:/DetailTip/Box/DiamondRow/Caption": "Type_Diamond",  # "Gems"
    "ui: Dialogs/DetailTip:/DetailTip/Box/RCardRow/Caption": "Label_RCards",  # "Rare cards"
    "ui: Dialogs/DetailTip:/DetailTip/Box/SRCardRow/Caption": "Label_SRCards",  # "Epic cards"
    "ui: Dialogs/DetailTip:/DetailTip/Box/SSRCardRow/Caption": "Label_SSRCards",  # "Legend cards"
    "ui: Dialogs/Levelup:/Levelup/CardPanel/NextButton/Label": "ButtonText_OK",  # "OK"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row0/Caption": "Type_Vitality",  # "Vitality"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row1/Caption": "Label_GoldStorage",  # "Gold storage"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row2/Caption": "Vavovi.Model.GameSystemEnum.GoldCat",
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row3/Caption": "Vavovi.Model.GameSystemEnum.RingCat",
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row4/Caption": "Label_Protection",  # "Protection"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row5/Caption": "CharPropLabel_StepShield",  # "Move shield"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/Page/Row6/Caption": "Label_DefenderHP",  # "Defender HP"
    "ui: Dialogs/Levelup:/Levelup/CharacterPanel/NextButton/Label": "ButtonText_OK",  # "OK"
    "ui: Dialogs/PerfectProtect:/PerfectProtect/SubmitButton/Label": "ButtonText_OK",  # "OK"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/CopyButton/Label": "ButtonText_Copy",  # "Copy"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/WinTimes/Caption": "CharPropLabel_WinTimes",  # "Wins"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/WinStar3Times/Caption": "Label_ThreeStars",  # "3 stars"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/ProtectedTimes/Caption": "Label_Defended",  # "Defended"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/PerfectProtectedTimes/Caption": "Label_Perfect",  # "Perfect"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/CharacterLevel/Caption": "Type_Level",  # "Level"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/GoldCatPerHour/Caption": "Label_GoldPerHour",  # "Gold/h"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/ProtectingCatMaxTimes/Caption": "Label_ProtectHours",  # "Protection h"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/VitalityMax/Caption": "Type_Vitality",  # "Vitality"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/Figures/GameStep/Caption": "CharPropLabel_Step",  # "Moves"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/BattleGroup/RankCaption": "Vavovi.Model.CurrencyTypes.Rank",  # "Rank"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/BattleGroup/TowerCaption": "Label_TowerCount",  # "Towers"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/GuildGroup/DetailButton/Label": "ButtonText_Guild",  # "Guild"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/ChangeTitleButton/Label": "ButtonText_Title",  # "Title"
    "ui: Dialogs/PlayerInfo:/PlayerInfo/KickButton/Label": "ButtonText_Kick",  # "Kick"
    "ui: Dialogs/ProtectCat:/ProtectCat/Title": "Vavovi.Model.GameSystemEnum.ProtectCat",  # "Guard cat"
    "ui: Dialogs/ProtectCat:/ProtectCat/Range/Caption": "Label_TowerCount",  # "Towers"
    "ui: Dialogs/ProtectCat:/ProtectCat/SetDefendButton/Label": "ButtonText_SetUpDefence",  # "Set up defence"
    "ui: Dialogs/QuestDetail:/QuestDetail/Prices/Price0/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/Prices/Price1/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/Prices/Price2/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/Prices/Price3/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/RewardTitle": "Title_Reward",  # "Reward"
    "ui: Dialogs/QuestDetail:/QuestDetail/Rewards/Reward0/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/Rewards/Reward1/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/Rewards/Reward2/New/Label": "Label_NewMark",  # "NEW"
    "ui: Dialogs/QuestDetail:/QuestDetail/AdsButtonNormal/Label": "ButtonText_NoThanks",  # "No thanks"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Towers/Caption": "Label_TowerCount",  # "Towers"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Score/Caption": "Label_Score",  # "Score"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyGold/Caption": "Type_Gold",  # "Gold"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyRing/Caption": "Type_Ring",  # "Rings"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyExp/Caption": "Label_Exp",  # "Experience"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyDiamond/Caption": "Type_Diamond",  # "Gems"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyWasabi/Caption": "Vavovi.Model.CurrencyTypes.Wasabi",
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyKetchup/Caption": "Vavovi.Model.CurrencyTypes.Ketchup",
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyBeer/Caption": "Vavovi.Model.CurrencyTypes.Beer",
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencySala/Caption": "Label_Salad",  # "Salad oil"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencySoySauce/Caption":
        "Vavovi.Model.CurrencyTypes.SoySauce",
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CurrencyJam/Caption": "Vavovi.Model.CurrencyTypes.Jam",  # "Jam"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CardNormal/Caption": "Label_Shop_Card",  # "Cards"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CardRare/Caption": "Label_RCards",  # "Rare cards"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CardEpic/Caption": "Label_SRCards",  # "Epic cards"
    "ui: Dialogs/ResourceIsland:/ResourceIsland/Rewards/CardLegend/Caption": "Label_SSRCards",  # "Legend cards"
    "ui: Dialogs/SeasonPass:/SeasonPass/Title": "Button_SeasonPass",  # "Season pass"
    "ui: Dialogs/SeasonPass:/SeasonPass/Body": "Label_SeasonPassMore",  # "More rewards every season level"
    "ui: Dialogs/ShopChest:/ShopChest/Title": "Type_Chest",  # "Chest"
    "ui: Dialogs/ShopChest:/ShopChest/CurrencyGold/Caption": "Type_Gold",  # "Gold"
    "ui: Dialogs/ShopChest:/ShopChest/CurrencyRing/Caption": "Type_Ring",  # "Rings"
    "ui: Dialogs/ShopChest:/ShopChest/CurrencyExp/Caption": "Label_Exp",  # "Experience"
    "ui: Dialogs/ShopChest:/ShopChest/CurrencyDiamond/Caption": "Type_Diamond",  # "Gems"
    "ui: Dialogs/ShopChest:/ShopChest/CardNormal/Caption": "Label_Shop_Card",  # "Cards"
    "ui: Dialogs/ShopChest:/ShopChest/CardRare/Caption": "Label_RCards",  # "Rare cards"
    "ui: Dialogs/ShopChest:/ShopChest/CardEpic/Caption": "Label_SRCards",  # "Epic cards"
    "ui: Dialogs/ShopChest:/ShopChest/CardLegend/Caption": "Label_SSRCards",  # "Legend cards"
    "ui: Dialogs/Site:/Site/Banking/Preview/Label": "ButtonText_Preview",  # "Preview"
    "ui: Dialogs/Site:/Site/MainTab/Label": "ButtonText_Quest",  # "Quests"
    "ui: Dialogs/Site:/Site/OfferTab/Label": "Tab_Offers",  # "Offers"
    "ui: Dialogs/Strengthen:/Strengthen/BuyButton/Label": "ButtonText_Strengthen",  # "Power up"
    # The main screen's scene (data/packs/mainui/generate.py and its item modules).
    "MainUI.json: /Templates/StickUpgrade/Caption": "Title_StickUpgrade",  # "Skewer upgrade"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/Title": "ButtonText_Guild",  # "Guild"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildNavi/ButtonCreateGuild/Caption": "ButtonText_Create",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildNavi/ButtonSearch/Caption": "ButtonText_Search",  # "Search"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildNavi/TextSearchResult": "Title_RecommendedGuilds",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Brief/Detail/Caption": "ButtonText_Detail",  # "Detail"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Level/Caption": "Label_Lv",  # "Lv"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressChallenge/TextClaimNotice":
        "Label_ClaimedThisWeek",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressChallenge/ClaimButton/Caption":
        "ButtonText_Claim",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressResIsland/TextClaimNotice":
        "Label_ClaimedThisWeek",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressResIsland/ClaimButton/Caption":
        "ButtonText_Claim",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressAdventure/TextClaimNotice":
        "Label_ClaimedThisWeek",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressAdventure/ClaimButton/Caption":
        "ButtonText_Claim",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressOfferQuest/TextClaimNotice":
        "Label_ClaimedThisWeek",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressOfferQuest/ClaimButton/Caption":
        "ButtonText_Claim",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Adventure/PrepareGroup/StartEasyButton/Caption":
        "ButtonText_Easy",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Adventure/PrepareGroup/StartNormalButton/Caption":
        "ButtonText_Normal",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Adventure/PrepareGroup/StartHardButton/Caption":
        "ButtonText_Hard",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Adventure/AdventureGroup/ClaimButton/Caption":
        "ButtonText_Claim",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/Message/AddChatButton/Caption": "ButtonText_Chat",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CardPage/Top/Decks/DefendButton/Caption": "Label_Defend",  # "Defence"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CardPage/Top/Figures/ScoreRate/Caption": "Label_Score",  # "Score"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CardPage/Top/Figures/Vitality/Caption": "Type_Vitality",  # "Vitality"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CardPage/Top/Figures/Step/Caption": "CharPropLabel_Step",  # "Moves"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/CharacterLevelBar/LevelCaption": "Label_Lv",  # "Lv"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/PlayBtn/Caption": "ButtonText_Play",  # "Play"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/ChallengeUnlockNotice": "Label_BattlesOpenLater",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/ChallengeBtn/Caption": "ButtonText_Battle",  # "Battle"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/IslandBtn/Caption": "Title_Islands",  # "Islands"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/BlackIronEntry/Button/Caption": "ButtonText_IronRaid",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/DefenseSetupButton/Caption": "Label_DefendInfo",  # "Defence"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/Tabs/SeasonBtn/Caption": "Tab_Season",  # "Season"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/Tabs/BattleStateBtn/Caption": "Label_PlayerInfo_Battle",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/Tabs/TVBattleStateBtn/Caption": "Tab_Replays",  # "Replays"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/Tabs/MailButton/Caption": "Tab_Mail",  # "Mail"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/Pass/Caption": "Button_SeasonPass",  # "Season pass"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/Chest/Preview/Caption": "ButtonText_Preview",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/Chest/Claim/Caption": "ButtonText_Claim",  # "Claim"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/CatSlots/GoldCat/Msg": "Vavovi.Model.GameSystemEnum.GoldCat",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/CatSlots/RingCat/Msg": "Vavovi.Model.GameSystemEnum.RingCat",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/CatSlots/ChallengeCat/Caption": "Vavovi.Model.GameSystemEnum.ChallengeCat",  # "Challenge cat"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/CatSlots/ProtectCat/Caption": "Label_GuardCat",  # "Guard cat"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/HomePage/ProtectBar/Caption": "ProtectEndTime",  # "Protected for"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/ShopPage/Layout/CardsCaption": "Label_Shop_Card",  # "Cards"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/ShopPage/Layout/ChestsCaption": "Label_Shop_Chest",  # "Chests"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/ShopPage/Layout/Chests/Chest0/Buy/AdText": "ButtonText_Ad",  # "Ad"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/ShopPage/Layout/Chests/Chest1/Buy/AdText": "ButtonText_Ad",  # "Ad"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/ShopPage/Layout/Chests/Chest2/Buy/AdText": "ButtonText_Ad",  # "Ad"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/LevelPage/Title": "Title_Islands",  # "Islands"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/LevelIsland/ButtonBack/Caption": "ButtonText_Back",  # "Back"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/LevelIsland/Templates/QuestIsland/LevelButton/Caption":
        "ButtonText_SideLevel",
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CastlePage/Title": "Title_Castles",  # "Kitchens"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/EmptyPage/Title": "Castle",  # "Kitchen"
    "MainUI.json: /Canvas/MainUI/Pages/Strip/CastlePage/ButtonBack/Caption": "ButtonText_Back",  # "Back"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button0/Title": "ButtonText_Guild",  # "Guild"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button1/Title": "Label_Shop_Card",  # "Cards"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button2/Title": "Title_Home",  # "Home"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button3/Title": "Title_Shop",  # "Shop"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button4/Title": "Castle",  # "Kitchen"
    "MainUI.json: /Canvas/MainUI/NaviBar/Button5/Title": "Title_Islands",  # "Islands"
    # The mainui pack's templates (data/packs/mainui/generate.py, its item modules and the guild windows).
    "mainui: Dialogs/GuildAdventureRank:/GuildAdventureRank/Title": "Title_AdventureRanking",  # "Adventure ranking"
    "mainui: Dialogs/GuildAdventureRank:/GuildAdventureRank/ButtonClose/Label": "ButtonText_Close",  # "Close"
    "mainui: Dialogs/GuildChatInput:/GuildChatInput/Send/Label": "ButtonText_Send",  # "Send"
    "mainui: Dialogs/GuildChatInput:/GuildChatInput/Close/Label": "ButtonText_Close",  # "Close"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonCopy/Label": "ButtonText_Copy",  # "Copy"
    "mainui: Dialogs/GuildDetail:/GuildDetail/LevelRow/Caption": "Label_Lv",  # "Lv"
    "mainui: Dialogs/GuildDetail:/GuildDetail/MinRankRow/Caption": "Title_InputMinRank",  # "Lowest rank to join"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonJoin/Label": "ButtonText_JoinGuild",  # "Join"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonExit/Label": "ButtonText_ExitGuild",  # "Leave guild"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonEdit/Label": "ButtonText_Edit",  # "Edit"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonInvite/Label": "ButtonText_Invite",  # "Invite"
    "mainui: Dialogs/GuildDetail:/GuildDetail/ButtonClose/Label": "ButtonText_Close",  # "Close"
    "mainui: Dialogs/GuildEdit:/GuildEdit/ButtonClose/Label": "ButtonText_Close",  # "Close"
    "mainui: Dialogs/GuildTitle:/GuildTitle/ButtonCaptain/Label": "Vavovi.GuildModel.GuildMemberTitle.Captain",
    "mainui: Dialogs/GuildTitle:/GuildTitle/ButtonManager/Label": "Vavovi.GuildModel.GuildMemberTitle.Manager",
    "mainui: Dialogs/GuildTitle:/GuildTitle/ButtonBoatman/Label": "Vavovi.GuildModel.GuildMemberTitle.Member",
    "mainui: GuiItems/GuildBrief:/GuildBrief/Detail/Caption": "ButtonText_Detail",  # "Detail"
    "mainui: GuiItems/GuildMsgChat:/GuildMsgChat/RemoveButton/Caption": "ButtonText_Undo",  # "Undo"
    "mainui: GuiItems/GuildMsgReplay:/GuildMsgReplay/RemoveButton/Caption": "ButtonText_Undo",  # "Undo"
    "mainui: GuiItems/GuildMsgReplay:/GuildMsgReplay/SlotBattleTV/DefendStatus": "Label_Defended",  # "Defended"
    "mainui: GuiItems/GuildMsgReplay:/GuildMsgReplay/SlotBattleTV/ReplayButton/Caption": "ButtonText_Replay",
    "mainui: GuiItems/GuildMsgReplay:/GuildMsgReplay/SlotBattleTV/ShareButton/Caption": "ButtonText_Share",
    "mainui: GuiItems/PetCard:/PetCard/NewImage/Label": "Label_NewMark",  # "NEW"
    "mainui: GuiItems/ShopChest:/ShopChest/Buy/AdText": "ButtonText_Ad",  # "Ad"
    "mainui: LevelList/Page:/LevelList/Sort/All/Caption": "ButtonText_SortAll",  # "All"
    "mainui: LevelList/Page:/LevelList/Sort/Side/Caption": "ButtonText_SortSide",  # "Side"
    "mainui: LevelList/Page:/LevelList/Sort/Uncleared/Caption": "New",  # "New"
    "mainui: LevelList/Page:/LevelList/Sort/Uncollected/Caption": "ButtonText_SortGifts",  # "Gifts"
    "mainui: LevelList/Page:/LevelList/Templates/Title/Caption": "Title_MainLevels",  # "Main levels"
    "mainui: GuiItems/Hotpot:/Hotpot/Selected/CookingBtn/Caption": "ButtonText_Cook",  # "Cook"
    "mainui: GuiItems/Hotpot:/Hotpot/Selected/ProtectBtn/Caption": "ButtonText_Guard",  # "Guard"
    "mainui: GuiItems/Hotpot:/Hotpot/Selected/DiamondOpenBtn/Caption": "ButtonText_Open",  # "Open"
    "mainui: GuiItems/Hotpot:/Hotpot/Selected/SpeedUpBtn/Caption": "ButtonText_Speed",  # "Speed"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/HotpotRow/Caption": "Label_Hotpots",  # "Hotpots"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/CardRow/Caption": "Label_Shop_Card",  # "Cards"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/GoldRow/Caption": "Type_Gold",  # "Gold"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/RingRow/Caption": "Type_Ring",  # "Rings"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/VitalityRow/Caption": "Type_Vitality",  # "Vitality"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/ExperienceRow/Caption": "Label_Exp",  # "Experience"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/DiamondRow/Caption": "Type_Diamond",  # "Gems"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/RCardRow/Caption": "Label_RCards",  # "Rare cards"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/SRCardRow/Caption": "Label_SRCards",  # "Epic cards"
    "mainui: GuiItems/Hotpot:/Hotpot/DetailWindow/Box/SSRCardRow/Caption": "Label_SSRCards",  # "Legend cards"
    "mainui: GuiItems/SlotBattleHistory:/SlotBattleHistory/RevengeBtn/RevengeButton/Caption": "ButtonText_Revenge",
    "mainui: GuiItems/SlotBattleHistory:/SlotBattleHistory/ReplayButton/Caption": "ButtonText_Replay",  # "Replay"
    "mainui: GuiItems/SlotBattleHistory:/SlotBattleHistory/ShareButton/Caption": "ButtonText_Share",  # "Share"
    "mainui: GuiItems/SlotBattleTV:/SlotBattleTV/DefendStatus": "Label_Defended",  # "Defended"
    "mainui: GuiItems/SlotBattleTV:/SlotBattleTV/ReplayButton/Caption": "ButtonText_Replay",  # "Replay"
    "mainui: GuiItems/SlotBattleTV:/SlotBattleTV/ShareButton/Caption": "ButtonText_Share",  # "Share"
    "mainui: GuiItems/GuildAdventurePanel:/GuildAdventurePanel/PrepareGroup/StartEasyButton/Caption":
        "ButtonText_Easy",
    "mainui: GuiItems/GuildAdventurePanel:/GuildAdventurePanel/PrepareGroup/StartNormalButton/Caption":
        "ButtonText_Normal",
    "mainui: GuiItems/GuildAdventurePanel:/GuildAdventurePanel/PrepareGroup/StartHardButton/Caption":
        "ButtonText_Hard",
    "mainui: GuiItems/GuildAdventurePanel:/GuildAdventurePanel/AdventureGroup/ClaimButton/Caption":
        "ButtonText_Claim",
}
