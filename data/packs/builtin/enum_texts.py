"""The texts of enumeration values the screens show, stored under the
value's full key ("Vavovi.Model.VavoviStatusCode.NotEnoughGold"): the
servers' and the account server's answers, the battle's phases, and the
skills of the pack's pets. English and simplified Chinese side by side;
a skill's description and brief take {0} (its value) and {1} (its power).
An English count stands after a label ("Pieces: {0}"), never before a
noun, so that it reads the same for one and for many."""

M = "Vavovi.Model."

# name -> (en, zh)
GAME_STATUS = {
    "None": ("No answer yet.", "暂无结果。"),
    "Unknown": ("Something went wrong.", "出了点问题。"),
    "InternalError": ("The server ran into a problem. Try again later.", "服务器出现问题，请稍后再试。"),
    "RequestIsInvalid": ("That request cannot be made.", "无法进行此请求。"),
    "ServerClosed": ("The server is closed.", "服务器已关闭。"),
    "ServerShutDown": ("The server has shut down.", "服务器已停止。"),
    "ServerStopping": ("The server is stopping. Try again soon.", "服务器正在停止，请稍后再试。"),
    "ClientVersionMismatch": ("Please update the game.", "请更新游戏版本。"),
    "NotAllowed": ("That is not allowed.", "不允许此操作。"),
    "OutOfTime": ("The time for that has passed.", "已超过时间。"),
    "SystemNotOpen": ("That is not open yet.", "该功能尚未开启。"),
    "TimeIsNotUp": ("It is not time yet.", "时间还没到。"),
    "TimesLimitExceeded": ("No tries left.", "次数已用完。"),
    "TimesLimitExceededDaily": ("No tries left today.", "今日次数已用完。"),
    "IsInCD": ("Still cooling down.", "冷却中。"),
    "GameServerNotFound": ("No game server was found.", "找不到游戏服务器。"),
    "DataNotFound": ("That was not found.", "找不到数据。"),
    "LevelNotFound": ("That level was not found.", "找不到该关卡。"),
    "LevelNotOpened": ("That level is still locked.", "该关卡尚未开启。"),
    "LevelNotStarted": ("That level was not started.", "该关卡尚未开始。"),
    "NotEnoughVitality": ("Not enough vitality.", "体力不足。"),
    "NotEnoughStar": ("Not enough stars.", "星星不足。"),
    "NotEnoughRing": ("Not enough rings.", "指环不足。"),
    "NotEnoughGold": ("Not enough gold.", "金币不足。"),
    "NotEnoughDiamond": ("Not enough gems.", "宝石不足。"),
    "NotEnoughCard": ("Not enough cards.", "卡片不足。"),
    "NotEnoughTime": ("Not enough time.", "时间不足。"),
    "NotEnoughMagicItem": ("Not enough power-ups.", "道具不足。"),
    "NotEnoughCharacterLevel": ("Your level is too low.", "等级不足。"),
    "NotEnoughBankingCurrency": ("The bank holds too little.", "存储的货币不足。"),
    "NotEnoughRank": ("Your rank is too low.", "段位不足。"),
    "StickNotFound": ("That skewer was not found.", "找不到该竹签。"),
    "PetNotFound": ("That pet was not found.", "找不到该宠物。"),
    "PetPositionInvalid": ("That pet cannot go there.", "宠物位置无效。"),
    "FullLevel": ("Already at the highest level.", "已达最高等级。"),
    "VitatlityRecoverFault": ("Vitality could not be restored.", "体力恢复失败。"),
    "NotHasUser": ("No such player.", "没有该玩家。"),
    "LoginOverTime": ("The login took too long. Try again.", "登录超时，请重试。"),
    "LoginMD5NotMatch": ("The login has expired. Sign in again.", "登录已失效，请重新登录。"),
    "OverChargeCount": ("No more purchases of that today.", "购买次数已达上限。"),
    "Equiped": ("Already equipped.", "已经装备。"),
    "CardNumberZero": ("You have none of that card.", "没有该卡片。"),
    "ChallengingByAnotherPlayer": ("Another player is challenging you. Try again shortly.", "其他玩家正在挑战你，请稍后再试。"),
    "SlotIsNotOpened": ("That slot is not open.", "该位置尚未开启。"),
    "SlotIsNotEmpty": ("That slot is busy.", "该位置已被占用。"),
    "SlotIsNotLost": ("Nothing was lost from that slot.", "该位置没有丢失的锅。"),
    "SlotIsEmpty": ("That slot is empty.", "该位置是空的。"),
    "SlotIsFull": ("Every slot is full.", "位置已满。"),
    "BattleMatchNoResult": ("No opponent was found.", "没有找到对手。"),
    "ChapterMismatch": ("That chapter does not match.", "章节不符。"),
    "PlayerIsOnline": ("That player is online.", "该玩家在线。"),
    "PlayerIsInProtection": ("That player is protected.", "该玩家处于保护中。"),
    "BattleTimeOut": ("The battle timed out.", "战斗超时。"),
    "ProtectionCatIsInCD": ("The guard cat is resting.", "守护猫正在休息。"),
    "ProtctionFailed": ("The protection failed.", "保护失败。"),
    "GoldIsFull": ("Your gold store is full.", "金币已满。"),
    "RevengeTimeUp": ("The time for revenge has passed.", "复仇时间已过。"),
    "MaxTimesReached": ("No tries left.", "次数已达上限。"),
    "BattlePhaseInvalid": ("The battle is in another phase.", "战斗阶段无效。"),
    "BattlePhaseTimeOut": ("The battle phase timed out.", "战斗阶段超时。"),
    "ScoreInvalid": ("That score cannot be right.", "分数无效。"),
    "OpenEquipPetSlotCountError": ("That slot cannot be opened now.", "现在无法开启该位置。"),
    "ShopCardStrengthenInCD": ("The power-up is cooling down.", "强化冷却中。"),
    "MaxPetStrengthen": ("That pet is fully powered up.", "宠物强化已满。"),
    "HotpotRewardIsEmpty": ("This hotpot holds nothing.", "这锅里什么都没有。"),
    "PlayerNameHadBeenUsed": ("That name is taken.", "该名字已被使用。"),
    "PlayerNameLengthInvalid": ("A name takes 1 to 16 characters.", "名字长度须为1到16个字。"),
    "MessageLengthInvalid": ("That message is too long.", "消息过长。"),
    "ConditionInvalid": ("The conditions are not met.", "条件未满足。"),
    "RewardNotFound": ("That reward was not found.", "找不到该奖励。"),
    "RewardAlreadyClaimed": ("Already claimed.", "奖励已领取。"),
    "MailNotFound": ("That mail was not found.", "找不到该邮件。"),
    "GameServerNotMatch": ("Sign in again to reach your server.", "请重新登录以连接你的服务器。"),
    "RequestNewResVersion": ("New game data is ready. Restart to load it.", "有新的游戏数据，请重新启动。"),
    "ProfessionNotUnLocked": ("That deck is still locked.", "该卡组类型尚未解锁。"),
    "PetEquipProfessionLock": ("That pet does not fit this deck.", "该宠物不适合此卡组类型。"),
    "PetEquipHeroLock": ("That pet is kept for a hero level.", "该宠物仅限英雄关卡。"),
    "ResourceIslandNotExists": ("That island is gone.", "该岛屿已不存在。"),
    "ResourceIslandTimeUp": ("The island's time is up.", "岛屿时间已到。"),
    "ResourceIslandDefending": ("The island is under attack.", "岛屿正在防守中。"),
    "RequireAds": ("Watch a video first.", "请先观看视频。"),
    "AdsTimeIsNotUp": ("The next video is not ready yet.", "下一个视频还没准备好。"),
    "AdsCoolingDown": ("Videos are cooling down.", "视频冷却中。"),
    "MaxAdsViewTimesReach": ("No more videos today.", "今日视频次数已用完。"),
    "LegendCardLimit": ("Too many legend cards in this deck.", "传说卡片数量已达上限。"),
    "CardIsSocialShared": ("That card was shared already.", "该卡片已分享。"),
    "GuildNameLengthInvalid": ("A guild name takes 2 to 16 characters.", "公会名字长度须为2到16个字。"),
    "GuildDescLengthInvalid": ("That description is too long.", "公会介绍过长。"),
    "GuildNoticeLengthInvalid": ("That notice is too long.", "公会公告过长。"),
    "GuildExist": ("That guild exists already.", "该公会已存在。"),
    "GuildNotFound": ("That guild was not found.", "找不到该公会。"),
    "GuildIsFull": ("That guild is full.", "该公会已满员。"),
    "GuildTitleExceeded": ("No more members can hold that title.", "该职位人数已满。"),
    "GuildMemberInAction": ("That member is busy.", "该成员正忙。"),
    "NotInGuild": ("You are not in a guild.", "你不在公会中。"),
    "InsufficientGuildTitle": ("Your guild title does not allow that.", "你的公会职位不足。"),
    "InvitationCodeUsed": ("That code was used already.", "该邀请码已被使用。"),
    "InvitationNotExist": ("No such invitation.", "邀请不存在。"),
    "AlreadyObtained": ("You have that already.", "你已经拥有了。"),
    "ContainsIllegalCharacter": ("That text holds a character that is not allowed.", "含有不允许的字符。"),
    "OperationTooFast": ("Slow down a little.", "操作太快了。"),
    "CardAlreadyRequested": ("You asked for a card already.", "你已经请求过卡片了。"),
}

ACCOUNT_STATUS = {
    "None": ("No answer yet.", "暂无结果。"),
    "Successful": ("Signed in.", "登录成功。"),
    "PasswordIncorrect": ("Wrong password.", "密码错误。"),
    "RequestNewVersion": ("Please update the game.", "请更新游戏版本。"),
    "UserIdExists": ("That account exists already.", "该账号已存在。"),
    "UserIdInvalid": ("That account name cannot be used.", "账号无效。"),
    "RequestNewResource": ("New game data is ready.", "有新的游戏数据。"),
    "RequestNewAppVersion": ("A new version of the game is out. Please update.", "游戏有新版本，请更新。"),
    "RequestNewResVersion": ("New game data is ready. Restart to load it.", "有新的游戏数据，请重新启动。"),
    "NoUser": ("No such account.", "账号不存在。"),
    "OperatorFobbiden": ("Sign-in from this store is closed.", "此渠道暂停登录。"),
    "ServerClosed": ("The server is closed.", "服务器已关闭。"),
    "PublicTestEnded": ("The open test has ended. Thank you!", "公测已结束，谢谢参与！"),
    "Maintenance": ("The kitchen is being cleaned. Back soon!", "服务器维护中，请稍后再来！"),
    "InternalError": ("The server ran into a problem. Try again later.", "服务器出现问题，请稍后再试。"),
    "OperatorError": ("The store's sign-in failed.", "渠道登录失败。"),
    "OptionalNewVersion": ("A new version is out.", "有新版本可以更新。"),
    "AccountUpgradeFailed": ("The account could not be upgraded.", "账号升级失败。"),
    "AccountIsCreated": ("Your account is ready.", "账号已创建。"),
    "TokenExpired": ("Your sign-in has expired. Sign in again.", "登录已过期，请重新登录。"),
    "AccountExpired": ("That account has expired.", "账号已过期。"),
    "ValidationFailed": ("The check failed.", "验证失败。"),
}

BATTLE_PHASE = {
    "None": ("Not started", "未开始"),
    "Assessment": ("Scouting", "侦察"),
    "BattleStart": ("Battle", "战斗"),
    "Extra": ("Extra time", "加时"),
    "Bonus": ("Bonus", "奖励"),
}

# The words the quest steps and the cards put into their texts.
WORDS = {
    "Vavovi.Model.RareValue": {
        "Normal": ("Common", "普通"), "Rare": ("Rare", "稀有"), "Epic": ("Epic", "史诗"), "Legend": ("Legend", "传说"),
    },
    "Vavovi.Model.PetFoodType": {
        "EnergyBall": ("Energy ball", "能量球"), "MeetBall": ("Meatball", "肉丸"), "Sushi": ("Sushi", "寿司"),
        "Sausage": ("Sausage", "香肠"), "Vegetable": ("Greens", "蔬菜"), "Crab": ("Crab", "螃蟹"),
        "Gel": ("Jelly", "果冻"), "Any": ("Any food", "任意食物"),
    },
    "Vavovi.Model.CurrencyTypes": {
        "None": ("Nothing", "无"), "Experience": ("Experience", "经验"), "Vitality": ("Vitality", "体力"),
        "Gold": ("Gold", "金币"), "Diamond": ("Gems", "宝石"), "Star": ("Stars", "星星"), "Ring": ("Rings", "指环"),
        "Rank": ("Rank", "段位"), "Wasabi": ("Wasabi", "芥末"), "Ketchup": ("Ketchup", "番茄酱"), "Beer": ("Beer", "啤酒"),
        "Sala": ("Salad oil", "沙拉油"), "SoySauce": ("Soy sauce", "酱油"), "Jam": ("Jam", "果酱"),
        "BlackIronCoin": ("Iron coins", "黑铁币"),
    },
    "Vavovi.QuestModel.GameModeConditions": {
        "Any": ("Anywhere", "任意模式"), "AnyBattle": ("Any battle", "任意战斗"), "Level": ("Levels", "关卡"),
        "Challenge": ("Challenges", "挑战"), "ResourceIsland": ("Resource islands", "资源岛"),
        "BlackIronActivity": ("Iron raid", "黑铁突袭"), "SoloAdventure": ("Solo adventures", "单人冒险"),
        "GuildAdventure": ("Guild adventures", "公会冒险"),
    },
    "Vavovi.Model.GameSystemEnum": {
        "GoldCat": ("Gold cat", "金币猫"), "RingCat": ("Ring cat", "指环猫"), "ChallengeCat": ("Challenge cat", "挑战猫"),
        "ProtectCat": ("Guard cat", "守护猫"), "PetStrengthen": ("Card power-ups", "卡片强化"),
        "ChallengeMode": ("Battles", "对战"), "ShopCard": ("Card shop", "卡片商店"),
        "ShopStrengthen": ("Power-up shop", "强化商店"), "ResourceIsland": ("Resource islands", "资源岛"),
        "BlackIronActivity": ("Iron raid", "黑铁突袭"), "SoloAdventure": ("Solo adventures", "单人冒险"),
        "Guild": ("Guilds", "公会"),
    },
    "Vavovi.Model.DailyTaskTextType": {
        "None": ("A task", "任务"), "OpenHotpot": ("Open hotpots", "打开火锅"), "LevelUpCard": ("Level up a card", "升级卡片"),
        "ClearLevel": ("Clear levels", "通关关卡"), "Challenge": ("Win battles", "赢得对战"),
    },
    "Vavovi.Model.LevelHeroMode": {
        "Normal": ("Normal", "普通"), "Warrior": ("Warrior", "勇士"), "Hero": ("Hero", "英雄"), "Master": ("Master", "大师"),
        "God": ("Legend", "传奇"),
    },
    "Vavovi.QuestModel.QuestTypes": {
        "None": ("Quest", "任务"), "MainQuest": ("Main quest", "主线任务"), "SideQuest": ("Side quest", "支线任务"),
        "AchivementQuest": ("Achievement", "成就"), "DailyOffer": ("Daily offer", "每日特惠"),
        "WeeklyOffer": ("Weekly offer", "每周特惠"), "Shop": ("Shop offer", "商店特惠"),
        "RewardQuest": ("Reward quest", "奖励任务"), "DailyAdventure": ("Daily adventure", "每日冒险"),
    },
    "Vavovi.GuildModel.GuildMemberTitle": {
        "Member": ("Member", "成员"), "Manager": ("Manager", "管理员"), "ViceCaptain": ("Vice captain", "副会长"),
        "Captain": ("Captain", "会长"),
    },
    # The character's abilities, named under their preview on the board.
    "Vavovi.Model.CharacterAbilities": {
        "FoodCount": ("More food", "更多食物"), "DishLength": ("Longer dishes", "加长盘子"),
        "DishFloating": ("Floating dishes", "浮动盘子"), "StickMakeDish": ("Skewer makes a dish", "竹签成盘"),
        "StickMakeRainbow": ("Skewer makes a rainbow", "竹签成彩虹"), "StickTouch": ("Skewer touch", "竹签触击"),
        "StickSiblingPop": ("Skewer pops neighbours", "竹签连消"), "EnergyEachStep": ("Energy each move", "每步能量"),
        "Energy2EachStep": ("Double energy each move", "每步双倍能量"),
        "CastSkillAddHalfShield": ("Skills add half a shield", "技能加半盾"),
        "Match45AddShield": ("Match 4 or 5 for a shield", "四五消加护盾"),
        "Match6AddShield": ("Match 6 for a shield", "六消加护盾"),
        "Match45AddEnergy": ("Match 4 or 5 for energy", "四五消加能量"),
        "Match6AddEnergy": ("Match 6 for energy", "六消加能量"),
        "AddStepShieldEachStep": ("A shield each step", "每步加护盾"),
        "EnergyBallStorage": ("Energy ball storage", "能量球储存"),
        "Match45DrawCard": ("Match 4 or 5 to draw a card", "四五消抽卡"),
        "Match6DrawCard": ("Match 6 to draw a card", "六消抽卡"),
        "FillEnergyFoodEachStep": ("Energy food each step", "每步补充能量食物"),
        "Match45AddHp": ("Match 4 or 5 to heal", "四五消回血"), "Match6AddHp": ("Match 6 to heal", "六消回血"),
        "AddHpEachStep": ("Heal each step", "每步回血"),
        "ClearObstacleEachStep": ("Clear an obstacle each step", "每步清除障碍"),
        "AdditionalDrawCardEachStep": ("An extra card each step", "每步额外抽卡"),
        "FoodFloatingEachStep": ("Floating food each move", "每步浮动食物"),
        "Match45FoodFloat": ("Match 4 or 5 for floating food", "四五连消生成浮动食物"),
        "Match6FoodFloat": ("Match 6 for floating food", "六消浮动食物"),
    },
    "Vavovi.Model.CardProfession": {
        "Neutral": ("Neutral", "中立"), "Cooking": ("Cook", "厨师"), "Warrior": ("Warrior", "战士"),
        "Energy": ("Energy", "能量"), "Spell": ("Spell", "法术"), "Potion": ("Potion", "药剂"),
    },
}

# Skill -> (en text, en description, en brief), (zh text, zh description, zh brief).
ATTACK_SKILLS = {
    "Blast": (("Blast", "Blasts a dish at the target: {0} damage, power {1}.", "Blast {0}"),
              ("爆破", "向目标爆破一个盘子：造成{0}点伤害，威力{1}。", "爆破{0}")),
    "Attack": (("Strike", "Strikes the target for {0} damage.", "Strike {0}"),
               ("攻击", "攻击目标，造成{0}点伤害。", "攻击{0}")),
    "Shuffle": (("Shuffle", "Shuffles the board's food.", "Shuffle"), ("洗牌", "打乱棋盘上的食物。", "洗牌")),
    "FillEmptyPlace": (("Fill up", "Fills empty cells with food. Cells: {0}.", "Fill {0}"),
                       ("填满", "用食物填满{0}个空格。", "填满{0}")),
    "CreateDishLine": (("Line dish", "Lays line dishes. Dishes: {0}.", "Dish {0}"), ("直线盘", "放下{0}个直线盘。", "盘子{0}")),
    "BlastPenetrate": (("Piercing blast", "A blast that pierces the board. Cells: {0}, power {1}.", "Pierce {0}"),
                       ("穿透爆破", "穿透{0}格的爆破，威力{1}。", "穿透{0}")),
    "PopFood": (("Pick food", "Pops food. Pieces: {0}.", "Pop {0}"), ("吃食物", "消除{0}个食物。", "消除{0}")),
    # The buff's own description follows this one on the same line.
    "CreateBuff": (("Cheer", "Cheers the team on. Moves: {0}. ", "Cheer {0}"),
                   ("鼓舞", "鼓舞队伍{0}步。", "鼓舞{0}")),
    "DishToTop": (("Dish up", "Moves dishes to the top. Dishes: {0}.", "Up {0}"), ("盘子上移", "把{0}个盘子移到顶部。", "上移{0}")),
    "PopFoodLine3Hori": (("Row of three", "Pops three in a row. Rows: {0}.", "Row {0}"),
                         ("横排三连", "消除横排三个食物，共{0}次。", "横排{0}")),
    "CreateBomb": (("Bomb", "Lays bombs. Bombs: {0}, power {1}.", "Bomb {0}"), ("炸弹", "放下{0}个炸弹，威力{1}。", "炸弹{0}")),
    "BlastAll": (("Blast all", "Blasts every target: {0} damage each.", "All {0}"),
                 ("全体爆破", "爆破所有目标，各造成{0}点伤害。", "全体{0}")),
    "CreateRainbow": (("Rainbow", "Makes rainbows. Rainbows: {0}.", "Rainbow {0}"), ("彩虹", "制造{0}个彩虹。", "彩虹{0}")),
    "Pop3x3": (("Square pop", "Pops a 3 x 3 square, power {1}.", "Square"), ("九宫消除", "消除3乘3的方块，威力{1}。", "九宫")),
}

DEFEND_SKILLS = {
    "CreateStone": (("Stone wall", "Drops stones on the board. Stones: {0}.", "Stone {0}"),
                    ("石墙", "在棋盘上放下{0}块石头。", "石头{0}")),
    "CreateGarbage": (("Scraps", "Throws scraps on the board. Scraps: {0}.", "Scraps {0}"),
                      ("垃圾", "向棋盘扔{0}个垃圾。", "垃圾{0}")),
    "Lock": (("Lock", "Locks pieces. Pieces: {0}.", "Lock {0}"), ("上锁", "锁住{0}个棋子。", "上锁{0}")),
    "CreateVine": (("Vines", "Grows vines. Vines: {0}.", "Vines {0}"), ("藤蔓", "长出{0}条藤蔓。", "藤蔓{0}")),
    "CreateIce": (("Frost", "Freezes cells. Cells: {0}.", "Frost {0}"), ("冰冻", "冻住{0}个格子。", "冰冻{0}")),
    "CreateBubble": (("Bubbles", "Blows bubbles. Bubbles: {0}.", "Bubble {0}"), ("泡泡", "吹出{0}个泡泡。", "泡泡{0}")),
    "LockUpper": (("High lock", "Locks pieces near the top. Pieces: {0}.", "Lock {0}"),
                  ("上方上锁", "锁住上方{0}个棋子。", "上锁{0}")),
    "PickupFoodForEnergy": (("Snack", "Eats food for energy. Pieces: {0}.", "Snack {0}"),
                            ("吃点心", "吃掉{0}个食物获得能量。", "点心{0}")),
    "FreezeFood": (("Chill", "Chills pieces of food. Pieces: {0}.", "Chill {0}"), ("冷藏", "冷藏{0}个食物。", "冷藏{0}")),
    "CreateGarbageBottom": (("Bottom scraps", "Throws scraps on the bottom row. Scraps: {0}.", "Scraps {0}"),
                            ("底部垃圾", "在最下排扔{0}个垃圾。", "垃圾{0}")),
    "CreateStoneHot": (("Hot stones", "Drops hot stones. Stones: {0}.", "Hot {0}"), ("热石", "放下{0}块热石头。", "热石{0}")),
    "CreateTianGou": (("Sky hound", "Calls a sky hound with {0} health.", "Hound {0}"),
                      ("天狗", "召唤一只有{0}点生命的天狗。", "天狗{0}")),
    "LockCross5": (("Cross lock", "Locks a cross of five pieces.", "Cross"), ("十字上锁", "锁住十字形的五个棋子。", "十字")),
    "CreateAirDropBomb": (("Air drop", "Drops bombs from the sky. Bombs: {0}, power {1}.", "Drop {0}"),
                          ("空投", "从天上投下{0}个炸弹，威力{1}。", "空投{0}")),
}


# The quest step kinds the pack's quests use: a kind's text is stored under
# the key of its registration (model/quests/testdata/condition_types.txt);
# {0} is the step's count where the kind formats one.
CONDITION_KINDS = {
    "ServerCondition_Level": ("Clear the level", "通关关卡"),
    "ServerCondition_CookHotpot": ("Cook hotpots", "烹饪火锅"),
    "ServerCondition_CardLevelUp": ("Level up cards", "升级卡片"),
    "ServerCondition_NumCardCollected": ("Collect different cards", "收集不同的卡片"),
    "ServerCondition_WinChallenge": ("Win challenges: {0}", "赢得{0}场挑战"),
    "ServerCondition_WinChallenge3Star": ("Win challenges with three stars", "三星赢得挑战"),
}


# The main levels' unlock conditions: a kind's text is stored under the key
# of its registration (model/pets/pets_formatter.cpp); the description's {0}
# is what the condition asks ("2": a character level).
LEVEL_CONDITION_KINDS = {
    "LvCondition_CharacterLevel": ("468ec70d-5f20-42aa-a256-e980ea309961",
                                   ("Character level", "Reach character level {0}", None),
                                   ("角色等级", "角色等级达到{0}级", None)),
}

# The abilities a pet's buff grants on the player's side, as the buff
# skill's description goes on to name them: (en text, en description, en
# brief), (zh text, zh description, zh brief); {0} is the ability's value.
ATTACK_ABILITIES = {
    "ScoreMultiplier": (("Score bonus", "Score multiplier +{0}.", "Score +{0}x"),
                        ("得分加成", "得分倍率+{0}。", "得分+{0}倍")),
}


def condition_entries(kinds_used, registration_keys):
    """[(key, en, zh)] of the step kinds `kinds_used`; a kind without its
    text or its registration stops the generator."""
    return [(registration_keys[kind], CONDITION_KINDS[kind][0], CONDITION_KINDS[kind][1]) for kind in kinds_used]


def entries(skills_used):
    """[(key, (en fields), (zh fields))]: fields are (Text, Description,
    Brief), None where the value has only a text. `skills_used`: (attack
    skills, defend skills, attack buffs) of the pack's pets, which must all
    have texts."""
    out = []
    for family, table in (("VavoviStatusCode", GAME_STATUS), ("AccountStatusCode", ACCOUNT_STATUS),
                          ("BattlePhase", BATTLE_PHASE)):
        for name, (en, zh) in table.items():
            out.append((M + family + "." + name, (en, None, None), (zh, None, None)))
    for family, table in WORDS.items():
        for name, (en, zh) in table.items():
            out.append((family + "." + name, (en, None, None), (zh, None, None)))
    attack, defend, buffs = skills_used
    for family, table, used in (("AttackSkillTypes", ATTACK_SKILLS, attack), ("DefendSkillTypes", DEFEND_SKILLS, defend),
                                ("AttackAbilities", ATTACK_ABILITIES, buffs)):
        for name in used:
            en, zh = table[name]  # a pet's skill without its text stops the generator
            out.append((M + family + "." + name, en, zh))
    return out


def level_condition_entries(kinds_used):
    """[(key, (en fields), (zh fields))] of the level condition kinds
    `kinds_used`; a kind without its text stops the generator."""
    return [LEVEL_CONDITION_KINDS[kind] for kind in kinds_used]
