#!/usr/bin/env python3
"""Writes the built-in pack: the record tables ("data"), the two language
tables ("en_us", "zh_cn", their fixed client texts from client_texts.py), the NPC names ("Text") and the pack's copy of the
rule document ("DudodDirro", taken from data/rules).

Each table is written twice, as the JSON the pack's readers understand and as
the frame the client loads (a 4-byte little-endian length, then one LZ4
block). Standard library only, so the block holds the text as literals: a
valid LZ4 block the decoder reads like any other.

Every number and text here was written for this world.

  generate.py            rewrite the files beside this script
  generate.py --out DIR  write them into DIR instead
  generate.py --check    write them into a temporary folder and fail when
                         any differs from the committed one
"""
import argparse
import json
import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing but the pack is written beside it
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import client_texts  # noqa: E402
from client_texts import TEXTS  # noqa: E402
import enum_texts  # noqa: E402
import server_samples  # noqa: E402
from traditional import to_traditional  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RULES_FOLDER = os.path.normpath(os.path.join(HERE, "..", "..", "rules"))
RULES = os.path.join(RULES_FOLDER, "DudodDirro.xml")
SERVERS = os.path.normpath(os.path.join(HERE, "..", "..", "servers"))
# The registration keys of the quest condition kinds, under which their
# texts are stored.
CONDITION_TYPES = os.path.normpath(os.path.join(HERE, "..", "..", "..", "model", "quests", "testdata",
                                                "condition_types.txt"))

M = "Vavovi.Model."


# ---- the document shape -------------------------------------------------

def rec(type_name, **fields):
    """One type-tagged component; fields keep the order they are given in.
    A name with a dot is already a full name (another family's record)."""
    out = {"@type": type_name if "." in type_name else M + type_name}
    out.update(fields)
    return out


def row(key, local_id, *components, raw=None):
    out = {"Key": key, "LocalId": str(local_id)}
    if raw is not None:
        out["RawData"] = raw
    out["Component"] = list(components)
    return out


def table(key, table_id, rows):
    return {"Key": key, "TableId": table_id, "Data": rows}


def numbered(key_type_rows):
    """Rows numbered 1, 2, ... in the order given: (key, component...)."""
    return [row(entry[0], i + 1, *entry[1:]) for i, entry in enumerate(key_type_rows)]


def document(tables):
    return {"DataCollection": tables}


# ---- curves, level-up tables and pools ---------------------------------

def curve(values, quality="None"):
    return rec("ValueLevelUpInfo", Quality=quality, LevelUps=values)


# Slot i of each list opens at the character level of entry i and costs
# entry i in gold; the first slots are open from the start and free.
CURVES = [
    ("Curve.CoreRate", curve([1.0, 1.05, 1.1, 1.16, 1.22, 1.3, 1.38, 1.46, 1.55, 1.65])),
    ("Curve.EquipPetSlotLevels", curve([1, 1, 2, 4, 6, 9])),
    ("Curve.EquipPetSlotPrices", curve([0, 0, 0, 300, 800, 1800])),
    # Eight hotpot slots, three of them open from the start; four stoves,
    # two of them.
    ("Curve.HotpotSlotLevels", curve([1, 1, 1, 2, 3, 5, 7, 9])),
    ("Curve.HotpotSlotPrices", curve([0, 0, 0, 120, 300, 600, 1000, 1600])),
    ("Curve.CookingSlotLevels", curve([1, 1, 3, 6])),
    ("Curve.CookingSlotPrices", curve([0, 0, 450, 1200])),
    ("Curve.BattleCoreRate", curve([1.0, 1.04, 1.08, 1.13, 1.18, 1.24])),
    ("Curve.GoldOffsetDown", curve([1.0, 0.9, 0.8, 0.7, 0.6])),
    ("Curve.GoldOffsetUp", curve([1.0, 1.1, 1.2, 1.3, 1.4])),
    ("Curve.RingOffsetDown", curve([1.0, 0.85, 0.7, 0.55, 0.4])),
    ("Curve.RingOffsetUp", curve([1.0, 1.15, 1.3, 1.45, 1.6])),
    ("Curve.RankAddDown", curve([20, 16, 12, 8, 4])),
    ("Curve.RankAddUp", curve([20, 24, 28, 32, 36])),
    ("Curve.StickReduceScore", curve([1.0, 0.95, 0.9, 0.85, 0.8])),
    ("Curve.SeasonChestCards", curve([0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6])),
    # The gold a fresh match costs: the first of the hour is cheap, each
    # further one dearer.
    ("Curve.RefreshBattlePrices", curve([20, 40, 80, 150, 250])),
    # The share of a deck's score a card adds at each of its levels. One
    # curve for every rarity: a rarer card reads it further along (its
    # level table's start index), so it adds more from its first level.
    ("Curve.PetScoreRate", curve([0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.12, 0.15])),
]


def card_level_up(rare, start, steps, periodic):
    """steps: (cards, gold, rings, experience) per level gained."""
    items = [{"CardNum": c, "Gold": g, "Ring": r, "Experience": e} for c, g, r, e in steps]
    return rec("CardLevelUpInfo", Rare=rare, LevelUps=items, ArrayStartIndex=start, CardPeriodic=periodic,
               HotpotPeriodic=periodic * 2, CardHotpotPoints=start + 1, SocialShareRewardCountNew=1,
               SocialInviteRewardCount=2, AdsAdditionalCount=1, GuildCardRequestEnabled=rare != "Legend")


CARD_LEVEL_UPS = [
    ("CardLevelUp.Normal", card_level_up("Normal", 0, [
        (2, 10, 0, 4), (4, 25, 0, 8), (10, 60, 5, 15), (20, 150, 10, 30), (50, 400, 20, 60),
        (100, 1000, 40, 120), (200, 2000, 80, 240), (400, 4000, 160, 480), (800, 8000, 320, 960)], 8)),
    ("CardLevelUp.Rare", card_level_up("Rare", 2, [
        (2, 60, 5, 15), (4, 150, 10, 30), (10, 400, 20, 60), (20, 1000, 40, 120), (50, 2000, 80, 240),
        (100, 4000, 160, 480), (200, 8000, 320, 960)], 6)),
    ("CardLevelUp.Epic", card_level_up("Epic", 5, [
        (2, 1000, 40, 120), (4, 2000, 80, 240), (10, 4000, 160, 480), (20, 8000, 320, 960)], 4)),
    ("CardLevelUp.Legend", card_level_up("Legend", 8, [(1, 8000, 320, 960), (2, 16000, 640, 1600)], 2)),
]


def pool_item(rate, gold=(0, 0), diamond=(0, 0), ring=(0, 0), vitality=(0, 0), hotpot=(0, 0), cards=()):
    """cards: (rarity, least, most, the share of draws that give one)."""
    out = {"PoolRate": rate, "GoldMin": gold[0], "GoldMax": gold[1], "DiamondMin": diamond[0],
           "DiamondMax": diamond[1], "RingMin": ring[0], "RingMax": ring[1], "VitalityMin": vitality[0],
           "VitalityMax": vitality[1], "HotpotMin": hotpot[0], "HotpotMax": hotpot[1]}
    if cards:
        out["Cards"] = [{"Rare": rare, "Min": least, "Max": most, "Percentage": share}
                        for rare, least, most, share in cards]
    return out


def level_pool(gold, card, hotpot_rate):
    """A main level's win: always gold, often a card of `card` rarity, a
    hotpot now and then (`hotpot_rate` of the draws)."""
    low, high = gold
    return rec("RewardPool", PoolItems=[
        pool_item(round(0.7 - hotpot_rate, 2), gold=(low, high)),
        pool_item(0.3, gold=(low // 2, high // 2), cards=[(card, 1, 1, 1.0)]),
        pool_item(hotpot_rate, gold=(low // 2, high // 2), hotpot=(1, 1))])


# The pool each main level draws from on a win: one a series, a better one
# for each series' boss.
LEVEL_POOLS = [
    ("Pool.Level.Meadow", level_pool((30, 60), "Normal", 0.1)),
    ("Pool.Level.Orchard", level_pool((60, 110), "Normal", 0.1)),
    ("Pool.Level.Harbour", level_pool((100, 180), "Rare", 0.15)),
    ("Pool.Level.Boss", level_pool((200, 320), "Rare", 0.3)),
]


def main_level_pool(n):
    """The key of main level n's reward pool."""
    if n % 10 == 0:
        return "Pool.Level.Boss"
    return LEVEL_POOLS[(n - 1) // 10][0]


POOLS = [
    ("Pool.TimerChest", rec("RewardPool", PoolItems=[
        pool_item(0.7, gold=(40, 80), hotpot=(1, 1)), pool_item(0.3, gold=(60, 120), ring=(5, 10))])),
    ("Pool.GoldChest", rec("RewardPool", PoolItems=[
        pool_item(0.6, gold=(150, 300), hotpot=(1, 2)), pool_item(0.4, gold=(200, 400), diamond=(1, 3))])),
    ("Pool.ChallengeChest", rec("RewardPool", PoolItems=[
        pool_item(1.0, gold=(300, 500), diamond=(5, 10), hotpot=(2, 3))])),
    ("Pool.LevelChest", rec("RewardPool", PoolItems=[
        pool_item(0.8, gold=(20, 50), vitality=(1, 2)), pool_item(0.2, diamond=(1, 2))])),
] + LEVEL_POOLS


def ring_pool_item(level):
    """The ring chest's entry for one band of character levels."""
    return {"GoldMin": 50 * level, "GoldMax": 90 * level, "RingMin": 0, "RingMax": 0, "DiamondMin": level,
            "DiamondMax": 2 * level, "VitalityMin": 0, "VitalityMax": 0, "ExperienceMin": 5 * level,
            "ExperienceMax": 8 * level, "HotpotMin": 1, "HotpotMax": 1 + level // 3, "PetCardTypeMax": 2,
            "PetCardCount": 3 + level, "PetCardMinR": 1 if level >= 3 else 0, "PetCardMinSR": 1 if level >= 6 else 0,
            "PetCardMinSSR": 0, "PetCardMaxSSR": 1 if level >= 8 else 0, "StrengthenLvMin": 0, "StrengthenLvMax": 0}


RING_POOLS = [
    ("RingPool.Sprouting", rec("RewardPoolEx", Rare="Normal", PoolItems=[ring_pool_item(n) for n in (1, 2, 3)],
                               PoolSegmentBy="ByCharacterLevel")),
    ("RingPool.Growing", rec("RewardPoolEx", Rare="Rare", PoolItems=[ring_pool_item(n) for n in (4, 5, 6)],
                             PoolSegmentBy="ByCharacterLevel")),
    ("RingPool.Ripened", rec("RewardPoolEx", Rare="Epic", PoolItems=[ring_pool_item(n) for n in (7, 8, 9, 10)],
                             PoolSegmentBy="ByCharacterLevel")),
]

STICKS = [
    ("Stick.Twig", rec("StickInfo", ImageIndex=0, StickLength=3, MatchPopMode="Normal", LimitOneEnergy=False,
                       IsStartupStick=True, ReduceScore="Curve.StickReduceScore")),
    # The stick of a player whose character abilities are not yet enabled:
    # the new player's. It holds three, the shortest run that pops.
    ("Stick.Branch", rec("StickInfo", ImageIndex=1, StickLength=3, MatchPopMode="Normal", LimitOneEnergy=True,
                         IsStartupStick=False, ReduceScore="Curve.StickReduceScore")),
]


# ---- the singletons ------------------------------------------------------

def game_config():
    return rec(
        "DudodGameConfig",
        CoreRate="Curve.CoreRate",
        OpenEquipPetSlotLevel="Curve.EquipPetSlotLevels",
        OpenEquipPetSlotPrices="Curve.EquipPetSlotPrices",
        HotpotSlotOpenLevels="Curve.HotpotSlotLevels",
        HotpotSlotOpenPrices="Curve.HotpotSlotPrices",
        CookingSlotOpenLevels="Curve.CookingSlotLevels",
        CookingSlotOpenPrices="Curve.CookingSlotPrices",
        CardLevelUpNormal="CardLevelUp.Normal",
        CardLevelUpRare="CardLevelUp.Rare",
        CardLevelUpEpic="CardLevelUp.Epic",
        CardLevelUpLegend="CardLevelUp.Legend",
        MaxLegendCard=2,
        GoldBuyingChestPrices=[80, 200, 450],
        ChallengeChestStar=12,
        TimerChestHours=4,
        ChallengeChestReward="Pool.ChallengeChest",
        TimerChestReward="Pool.TimerChest",
        GoldChestReward="Pool.GoldChest",
        LevelChestReward="Pool.LevelChest",
        # By character level: levels 1-3, 4-6, then 7 and above.
        RingChestRewards=["RingPool.Sprouting"] * 3 + ["RingPool.Growing"] * 3 + ["RingPool.Ripened"],
        GoldClearLostHotpot=60,
        HotpotGoldRate=1.25,
        HotpotLostRemainGold=[10, 25, 60, 150],
        TVRefreshTimeSpan=300,
        TVRefreshLookBackTimeSpan=86400,
        TVItemMax=20,
        DefaultStick="Stick.Twig",
        Lv0BranchStick="Stick.Branch",
        DebugTimeScale=1,
        DebugUnlimitedVitality=False,
        AchievementRefreshHours=24,
        MagicItemCardNum=3,
        MainLevelMax=len(MAIN_LEVELS),
        EnableTutorial=False,
    )


def character_level(level):
    """The numbers of one character level, grown by hand-picked steps."""
    return {"LevelUpExp": 40 * level * level + 60, "LevelUpGold": 100 * level, "ProtectionCatHours": 2 + level // 3,
            "VitalityMax": 30 + 2 * level, "GameStep": 20 + level // 2, "StepShield": 2 + level // 4,
            "GoldStorageMax": 500 * level, "GoldCatPerHour": 20 + 10 * level, "RingCatPerHour": 2 + level,
            "ExDefendPetHp": 5 * level, "MaxGrabbedHotpotCount": 2 + level // 3, "CardCount": 8 + 2 * level,
            "CardDeckCount": min(4, 1 + level // 3)}


# The character levels the table holds: every sample player's among them
# (the highest, a member of another guild, is at 18).
CHARACTER_LEVELS = 20


def player_config():
    return rec(
        "PlayerConfig",
        PlayerIdBegin=100000,
        CharacterLevelConfigs=[character_level(n) for n in range(1, CHARACTER_LEVELS + 1)],
        CardDeckProfessions=["Warrior", "Energy", "Spell", "Potion"],
        MaxNewCardDaily=5,
        VitalityRecoverTime=480,
        VitalityRecoverNum=1,
        BattleVitality=5,
        MaxMailCount=60,
        MaxCardCeckCount=4,
        ProtectionCatCdHour=8,
        GoldCatStorageMaxTimes=3,
        RingCatStorageMaxTimes=3,
        CurrencyBankingMax=600,
        CurrencyBankingStorageMax=240,
        ChallengeCatConfigs=[{"CharacterLevel": lv, "Star": star, "DiamondMin": dmin, "DiamondMax": dmax}
                             for lv, star, dmin, dmax in ((1, 6, 2, 4), (2, 10, 3, 6), (4, 15, 5, 9), (6, 21, 8, 14),
                                                          (8, 28, 12, 20))],
    )


def star(score, gold, ring, rank, protect):
    return {"ScoreRate": score, "GoldRate": gold, "RingRate": ring, "RankRate": rank, "ProtectingTime": protect}


# Twelve rank bands (the castle's twelve levels), a hundred points each: a
# new player starts at 0; each band's lower bound is its Rank.
RANK_BANDS = [(100 * n, 200 + 150 * n, 1 + n // 2, 3 + n // 3) for n in range(12)]


def battle_config():
    ranks = [{"Rank": rank, "Chapter": band_chapter(n), "NpcGoldMax": gold, "NpcTowerMin": tower,
              "NpcBattleTimes": times, "NpcBattleWinTimes": times // 2, "NpcBattleWin3StarTimes": times // 3,
              "NpcBattleProtectedTimes": 1}
             for n, (rank, gold, tower, times) in enumerate(RANK_BANDS)]
    return rec(
        "BattleConfig",
        CoreRateConfig="Curve.BattleCoreRate",
        Star1Config=star(0.3, 0.5, 0.4, 0.5, 1800),
        Star2Config=star(0.6, 0.8, 0.7, 0.8, 3600),
        Star3Config=star(0.9, 1.0, 1.0, 1.0, 7200),
        RankConfigs=ranks,
        MaxRank=1500,
        HighRankResetAt=1000,
        DiamondPerRank100=2,
        ChapterRangeInRank=100,
        LevelMaxScore=1000,
        RankRangeUp=150,
        RankRangeDown=100,
        GoldLevelOffsetDown="Curve.GoldOffsetDown",
        GoldLevelOffsetUp="Curve.GoldOffsetUp",
        RingLevelOffsetDown="Curve.RingOffsetDown",
        RingLevelOffsetUp="Curve.RingOffsetUp",
        RankAddLevelDown="Curve.RankAddDown",
        RankAddLevelUp="Curve.RankAddUp",
        GoldProtectionRate=0.2,
        GoldProtectionRateMax=0.5,
        RingProtectionRate=0.1,
        RingProtectionRateMax=0.3,
        GoldPickUpEnabled=True,
        RingPickUpEnabled=True,
        ProtectedTimesInARow=3,
        ProtectedInARowDiamond=5,
        ProtectedScoreDecreaseRate=0.1,
        GamePlayTimeInitial=40,
        GamePlayTimeStep=6,
        GamePlayTimeStepExtra=3,
        RevengeTimeLimit=86400,
        PetDefeatedScoreRate=0.05,
        StepBonusScoreRate=0.02,
        DefendScoreIncrRateA=0.1,
        DefendScoreIncrRateD=0.15,
        DefendStrengthenPetRingRate=0.05,
        StrengthenEffectRate=0.1,
    )


def resource_island_config():
    return rec("ResourceIslandConfig", RefreshTimeSpanM=60, UpdateViewTimeSpanM=5, DefendTimeSpanM=240, AttackRestM=20,
               ClaimTimeSpanH=12, RankRange=200, MaxCount=3, StartRewardIndexRate=0.25, TowerIncrRateStar1=0.05,
               TowerIncrRateStar2=0.1, TowerIncrRateStar3=0.2)


# The side levels a solo adventure is played on: the first three.
SOLO_ADVENTURE_LEVELS = ["L.1", "L.2", "L.3"]


def solo_adventure_config():
    """A won adventure pays gold, rings and two cards, more at a higher
    character level (the core rate's curve), and one of the extra
    currencies."""
    rewards = rec("ActivityRewardConfig", Gold=80, GoldCountUp="Curve.CoreRate", Ring=6, RingCountUp="Curve.CoreRate",
                  PetCardTypeMax=2, PetCardCount=2, PetCardMinR=0, PetCardPercentR=0.2, PetCardMinSR=0,
                  PetCardPercentSR=0.05, PetCardCountUp="Curve.CoreRate")
    return rec("SoloAdventureConfig", Levels=SOLO_ADVENTURE_LEVELS, StepCount=18, MaxCount=2, RefreshTimeSpanM=120,
               DurationH=8, CommonRewards=rewards, ExCurrencies=["Diamond"], ExCurrencyMin=1, ExCurrencyMax=3)


def shop_config():
    rares = ["Normal", "Rare", "Epic", "Legend"]
    card_prices = [{"Rare": rare, "Count": count, "Prices": price}
                   for rare, count, price in (("Normal", 10, 200), ("Rare", 5, 600), ("Epic", 2, 2400),
                                              ("Legend", 1, 9000))]
    strengthen = [{"Rare": rare, "Prices": [p * (i + 1) for p in (100, 250, 600, 1500)], "CoolDown": 1800 * (i + 1)}
                  for i, rare in enumerate(rares)]
    chests = [
        {"Name": "Picnic basket", "Currency": "Gold", "Value": 300, "Reward": "RingPool.Sprouting", "Rare": "Quality1",
         "DailyCountLimit": 5, "RequireAds": False, "CoolDownM": 0},
        {"Name": "Market crate", "Currency": "Diamond", "Value": 40, "Reward": "RingPool.Growing", "Rare": "Quality2",
         "DailyCountLimit": 3, "RequireAds": False, "CoolDownM": 60},
        # An advert opens it while adverts are on, else 50 gems; three a day.
        {"Name": "Banquet chest", "Currency": "Diamond", "Value": 50, "Reward": "RingPool.Ripened",
         "Rare": "Quality3", "DailyCountLimit": 3, "RequireAds": True, "CoolDownM": 30},
    ]
    packs = [{"Name": "Gems" + letter, "ProductId": "dudod.gems." + letter.lower(), "DefaultPriceText": price,
              "IconKey": "Shop/Gems" + letter, "Title": "ClientText.Title_InAppPerchase_Gems_" + letter,
              "Currency": "Diamond", "Amount": amount, "IsPromotion": False, "DurationH": 0}
             for letter, price, amount in (("A", "$0.99", 60), ("B", "$4.99", 320), ("C", "$9.99", 680),
                                           ("D", "$19.99", 1400), ("E", "$49.99", 3800), ("F", "$99.99", 8000))]
    # The local store shows these texts as the prices, currency and all.
    packs.append({"Name": "SeasonPass", "ProductId": "dudod.season.pass", "DefaultPriceText": "$7.99",
                  "IconKey": "Shop/SeasonPass", "Title": "ClientText.Button_SeasonPass", "Currency": "None",
                  "Amount": 1, "IsPromotion": True, "DurationH": 720})
    # Where the page scrolls when the player is sent to buy gems or gold:
    # the gem packs wholly between the header and the navigation bar (gold
    # is bought with gems). Without adverts the advert row above them is
    # gone and the packs stand higher; without purchases there are no
    # packs, and the page stays at its top on the advert row, whose rewards
    # are the gold and gems to be had.
    scroll = {"DiamondScrollPosition": 440, "DiamondScrollPosition_NoAd": 350, "DiamondScrollPosition_AdOnly": 0,
              "GoldScrollPosition": 440, "GoldScrollPosition_NoAd": 350, "GoldScrollPosition_AdOnly": 0}
    return rec("ShopConfig", ShopCardPrices=card_prices, ShopStrengthenPrices=strengthen, ChargeDiamondRate=10,
               DiamondGoldRate=25, DiamondRingRate=2, DiamondVitialityRate=0.5, DiamondTimeRate=120,
               DiamondCDTimeRate=180, ShopChests=chests, InAppPurchaseItems=packs, FirstChargeProductName="GemsA",
               DailySignEnabled=True, DailySignRewards=daily_sign_rewards(), DailyAdsEnabeld=True,
               DailyAdsRewardInit=daily_ads_group(0), DailyAdsRewards=[daily_ads_group(n) for n in range(1, 4)],
               **scroll)


# A week of sign-in: gold and gems by turns, a rare card on the last day.
def daily_sign_rewards():
    week = [currency_reward("Gold", 100), currency_reward("Diamond", 5), currency_reward("Gold", 200),
            currency_reward("Ring", 20), currency_reward("Gold", 300), currency_reward("Diamond", 10)]
    return week + [rec("RewardItemCard", Card="Tide", Count=3)]


def daily_ads_group(n):
    """Group n of the day's adverts: three stages, each a few adverts later;
    a later group pays a little more."""
    return rec("DailyAdsRewardConfig", DailyAdsCheckPoint1=1, DailyAdsReward1=currency_reward("Gold", 80 + 20 * n),
               DailyAdsCheckPoint2=3, DailyAdsReward2=currency_reward("Diamond", 3 + n),
               DailyAdsCheckPoint3=5, DailyAdsReward3=currency_reward("Ring", 15 + 5 * n))


def currency_reward(currency, value):
    return rec("RewardItemCurrency", Currency=currency, Value=value)


# The season's levels: twelve, so the season page shows two full pages and
# a partial one.
SEASON_LEVELS = 12


def match_config():
    """Matching: twenty battle notifications kept, the fresh-match price
    rising within the hour, computer opponents now and then with a pot."""
    return rec("MatchConfig", AssessmentTimeLimit=30, InitBattleTimeLimit=120, ProlongBattleTimeLimit=60,
               ProlongTimeSpan=20, RefreshBattleResetTimeSpan=3600, ChallengeKeepTime=600,
               RefreshingBattlePrices="Curve.RefreshBattlePrices", NotifyItemMax=20, MatchRetryCount=3,
               PlayerDefenseLevelCount=3, PlayerDefenseLevelCountElected=2, CandidateStoreMax=30,
               CandidateRefreshVal=10, NpcLevelHotpotRate=0.25, NpcTowerInitial=3, NpcTowerIncrement=1,
               NpcTowerDecrement=1, NpcTowerIncrementMax=3, NpcRankModRateUp="Curve.RankAddUp",
               NpcScoreRateUp="Curve.GoldOffsetUp", NpcScoreRateDown="Curve.GoldOffsetDown",
               NpcDifficaltyDecreaseByHours=6, NpcScoreRandomOffset=50, NpcRewardMaxTime=5,
               NpcHotpotConfig={"HotpotRate_N": 0.6, "HotpotRate_R": 0.3, "HotpotRate_SR": 0.08,
                                "HotpotRate_SSR": 0.02},
               DefendScoreIsolationRate=0.2)


def season_config():
    # Level L needs the experience of row L - 1; the pass adds the second reward.
    levels = [{"Experience": 100 * n, "Reward": currency_reward("Gold", 150 * n),
               "RewardEx": currency_reward("Diamond", 5 * n)} for n in range(1, SEASON_LEVELS + 1)]
    # The season chest opens for five spoons, which battles and islands drop.
    return rec("SeasonConfig", SeasonId="Bloom", ExpRewards=levels, ChestInventoryItem="Item.Spoon",
               ChestItemCount=5, ChestPets=["Ember", "Ripple"],
               ChestCardCountInit=3, ChestCardCountLvUp="Curve.SeasonChestCards",
               ChallengeItemReward={"Min": 1, "Max": 3}, ResourceIslandItemReward={"Min": 2, "Max": 4},
               SoloAdvantureItemReward={"Min": 1, "Max": 2}, SideQuestItemReward={"Min": 1, "Max": 2},
               SeasonPassProduct="SeasonPass")


def guild_config():
    return rec("Vavovi.GuildModel.GuildConfig", GuildNameLengthMin=2, GuildNameLengthMax=12, GuildDescLengthMax=60,
               MaxMember=30, GuildLevelConfigs=[{"Experience": 500 * n * n} for n in range(0, 8)],
               GuildFlags=GUILD_FLAGS, PointChallenge=10,
               PointChallengeStar3=20, PointResIsland=15, PointNormalLevel=5, PointSoloAdventure=10,
               PointBlackIronDefense=15, PointDailyOffer=8, PointWeeklyOffer=25, MaxPoint=1000, GuildExpRate=1,
               PointVisibility="TitledMember", TitleMaxViceCaptain=2, TitleMaxManager=4, ServerEvictTimeSpanM=30,
               ServerReloadTimeSpanS=60, ClientReloadTimeSpanS=30, ChangeLeaderTimeSpanDay=7,
               CardRequestTimesDaily=3, CardRequestNumRate=1, CardRequestCleanUpDays=3, MaxCardSupplyRate=0.5,
               CardSupplyTimesDaily=10, CardSupplyExpMul=2, CardSupplyTimeLimitH=72)


# The six flags a guild picks from (sprite names of the flag art).
GUILD_FLAGS = ["Flag/Ladle", "Flag/Pepper", "Flag/Wave", "Flag/Peak", "Flag/Anchor", "Flag/Star"]


def guild_message_config():
    """The board keeps fifty messages on screen; an own message can be
    taken back for ten minutes."""
    return rec("Vavovi.GuildModel.GuildMessageConfig", MaxMessageStorageCount=100, MaxMessageViewCount=50,
               MaxMessageLength=120, MessageRecallTimeSpanM=10, FrequencyDenseCount=5, FrequencyDenseTimeSpanS=10)


def guild_adventure_config():
    """Three days to play, a day to claim; a harder adventure pays more.
    Members start one too."""
    def difficulty(n):
        return {"MaxTowerStack": 3 + n, "CardLevel": 2 + 2 * n, "GoldReward": 300 * (n + 1),
                "DiamondReward": 5 * n, "RingReward": 20 * (n + 1), "CardNormalReward": 3, "CardRareReward": n,
                "CardEpicReward": n // 2}
    return rec("Vavovi.GuildModel.GuildAdventureConfig", AdventureDurationH=72, GameStartDurationH=24,
               OneActionDurationS=300, OneActionEndDurationS=30, ConfigEasy=difficulty(0),
               ConfigNormal=difficulty(1), ConfigHard=difficulty(2), ConfigVeryHard=difficulty(3),
               MemberCanStart=True)


def black_iron_config():
    """The black iron activity: played on the third site's side level, its
    start dialog titled by a text of its own."""
    return rec("BlackIronConfig", Site="S.3", ActivityText="ClientText.Activity_BlackIron", StepCount=20,
               Levels=["L.3"], ArmorElement="Item.IronPlate", Medal="Item.Medal", LegendShopMedalCount=30)


def ads_config():
    """The rewarded adverts the local demo mode offers: a little vitality,
    five more steps to a main level out of them, a shorter wait at the
    stove, a card's extra copy and a site chest's cards twice over, six of
    them a day in all. A bonus rate is a factor of the reward, as a
    quest's advert bonus is."""
    return rec("AdsConfig", ButtonDelayEnabled=False, DefaultButtonDelaySec=0, SiteRewardButtonDelaySec=0,
               MaxAdsViewTimesDaily=6, VitalityRecoverEnabled=True, VitalityRecoverCount=10, RespawnEnabled=True,
               AdShopChestEnabled=True, CookingSpeedUpEnabled=True, CookingSpeedUpM=30,
               SiteChestAdditionRate=2, AdditionalCardEnabled=True)


def config_table():
    return table("Config", "C", numbered([
        ("Game", game_config()),
        ("Player", player_config()),
        # Ads on, served by the domestic network's component of the first
        # scene (its stand-in network answers in the local demo mode).
        # Sharing a new epic or legendary card brings an extra copy of it.
        ("Social", rec("SocialConfig", Platform="DudodShanJia", InAppPurchaseEnabled=True, SocialShareEnabled=True)),
        ("Shop", shop_config()),
        ("Ads", ads_config()),
        ("AdNetwork", rec("IronSourceConfig")),
        ("Battle", battle_config()),
        ("Match", match_config()),
        ("ResourceIsland", resource_island_config()),
        ("SoloAdventure", solo_adventure_config()),
        ("Season", season_config()),
        ("Guild", guild_config()),
        ("GuildMessage", guild_message_config()),
        ("BlackIron", black_iron_config()),
        ("GuildAdventure", guild_adventure_config()),
    ]))


# ---- levels, pets and the rest -----------------------------------------

SERIES = [("Meadow", 1), ("Orchard", 2), ("Harbour", 3), ("Summit", 4)]


def series_table():
    return table("LevelSeries", "S", [row(name, n, rec("LevelSeries", Icon="Series/" + name)) for name, n in SERIES])


# Ten main levels in each of the first three series.
MAIN_SERIES = ["S.1", "S.2", "S.3"]
MAIN_LEVELS = ["Main%d" % n for n in range(1, 31)]
FIRST_LEVEL_SEED = 101
# Each level of the first series deals the same board every time, so a log
# of a new player's taps through the series replays: M.1's is the
# tutorial's, the others are boards the plain player wins with a new
# player's cards, stick and steps, both in the level check
# (testing/battle/sample_world_levels_test.cpp) and walked from the map in
# the client (`dudod --play-road 10`).
FIRST_SERIES_SEEDS = [FIRST_LEVEL_SEED, 1, 2, 14, 1, 1, 2, 3, 10, 4]
# The later series deal fixed boards too, each one the plain player wins
# both in the level check and walked on from the map (`dudod --play-road
# 30`): a board drawn afresh at every start is lost as often as not.
LATER_SERIES_SEEDS = [2, 2, 1, 25, 4, 1, 9, 1, 32, 1, 1, 2, 3, 1, 1, 1, 1, 1, 25, 1]
MAIN_LEVEL_SEEDS = FIRST_SERIES_SEEDS + LATER_SERIES_SEEDS
# The client names a level by its data id (table id, ".", local id): the
# board rules, the saves and the server's records use these.
MAIN_LEVEL_IDS = ["M.%d" % n for n in range(1, len(MAIN_LEVELS) + 1)]


# The levels that teach: main level n -> (the key of its script's table,
# that table's id, the script's file under data/scripts). The first shows a
# new player a move step by step, the second what breaks its stones, the
# fifth the item bar.
LEVEL_SCRIPTS = {
    1: ("Tutorial.FirstLevel", "GB", "first_level.js"),
    2: ("Tutorial.SecondLevel", "GC", "second_level.js"),
    5: ("Tutorial.ItemLevel", "GD", "item_level.js"),
}
SCRIPTS_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


def level_script_tables():
    out = []
    for key, table_id, name in LEVEL_SCRIPTS.values():
        with open(os.path.join(SCRIPTS_FOLDER, name), encoding="utf-8") as f:
            out.append(table(key, table_id, [row("Script", 1, raw=f.read())]))
    return out


def main_level_condition(n):
    """What main level n asks before it opens and what clearing it adds:
    the first two are open to all, the third pays a little gold once a
    character level the new player lacks is reached, each later series'
    first waits for a character level; the last of a series gives the
    better chest."""
    asks = {3: 2, 11: 3, 21: 5}
    fields = {}
    if n in asks:
        fields["Condition"] = rec("LvCondition_CharacterLevel", Level=asks[n])
    fields["RewardType"] = "Gold" if n == 3 else "None"
    fields["RewardValue"] = 80 if n == 3 else 0
    fields["ChestType"] = "Gold" if n == 3 else ("Quality3" if n % 10 == 0 else "Quality%d" % (1 + (n - 1) // 10))
    return rec("LevelConditionInfo", **fields)


def main_level_experience(n):
    """The experience main level n's first clear gives. The pools pay
    currencies only, so this is what lifts a new player to the character
    levels the next levels ask: M.1 and M.2 reach level 2 (M.3), the first
    series level 3 (M.11), the first two level 5 (M.21)."""
    return 110 + 10 * n


def main_level_full_score(n):
    """Main level n's three-star score. A level is won on a score of at
    least the first star's share of it (the battle configuration's rates),
    so it grows slowly: a new player who meets the goal of a late level
    with the starter cards scores about a thousand."""
    return 1200 + 60 * n


def main_levels_table():
    rows = []
    for n, key in enumerate(MAIN_LEVELS, start=1):
        # Every main level deals the same board every time: a new player's
        # first game is the one the tutorial was written for, a log of taps
        # replays the series, and the road through all three is won.
        seed = {"FixedSeed": MAIN_LEVEL_SEEDS[n - 1]} if n <= len(MAIN_LEVEL_SEEDS) else {}
        script = {"Controller": LEVEL_SCRIPTS[n][0]} if n in LEVEL_SCRIPTS else {}
        rows.append(row(key, n,
                        rec("MainLevelInfo", Tutorial="Tutorial.Main1" if n == 1 else ""),
                        rec("LevelBasicInfo", LevelType="Main", Series=MAIN_SERIES[(n - 1) // 10],
                            ScoreStar1=main_level_full_score(n) // 3, ScoreStar2=2 * main_level_full_score(n) // 3,
                            ScoreStar3=main_level_full_score(n), Rewards=main_level_pool(n),
                            FirstTimeRewards=rec("RewardInfo", Experience=main_level_experience(n)), **seed,
                            **script),
                        main_level_condition(n)))
    return table("MainLevel", "M", rows)


SIDE_LEVELS = [("Orchard%d" % n, "S.2") for n in range(1, 7)] + [("Summit1", "S.4"), ("Drifting", "S.9")]
SIDE_LEVEL_IDS = ["L.%d" % n for n in range(1, len(SIDE_LEVELS) + 1)]


def adventure_level():
    """The adventure record of a side level a solo adventure plays: its
    score grows with the rank level; no monsters, a few towers."""
    return rec("AdventureLevelInfo", MonsterConfig=[], ScoreBase=900, ScoreLevelUp="Curve.CoreRate", TowerRate=0.5)


def side_levels_table():
    # The last one sits in a series the data lacks on purpose: the readers
    # must cope with it. A level a solo adventure plays holds its adventure
    # record beside its basic one, under one id.
    rows = []
    for i, (key, series) in enumerate(SIDE_LEVELS):
        level_id = SIDE_LEVEL_IDS[i]
        components = [rec("LevelBasicInfo", LevelType="Side", Series=series)]
        if level_id in SOLO_ADVENTURE_LEVELS:
            components.append(adventure_level())
        rows.append(row(key, i + 1, *components))
    return table("SideLevel", "L", rows)


# The character level at which each card opens (the castle shows a level's
# new cards): the commons and the first rare from the start, the other
# rares and the first epics at 3, the rest at 5.
PET_CHARACTER_LEVELS = {"Saffron": 1, "Tide": 3, "Brine": 3, "Ember": 3, "Ripple": 3, "Thorn": 5, "Cinder": 5,
                        "Aurora": 5, "Zephyr": 5}


# The energy a card's skill needs before it casts, by rarity: a rarer
# skill waits longer. Without it every card is full from the first step and
# casts on every turn. A battle costs the vitality of its deck's energy, so
# a deck of four stays under a new player's vitality. The steps a card's
# levels bring alternate between a cheaper cast and a stronger one.
SKILL_ENERGY = {"Normal": 4, "Rare": 5, "Epic": 6, "Legend": 7}
SKILL_STEPS = ["Value", "Energy", "Power", "Duration", "Value", "Energy", "Power", "Attack", "Value", "Energy"]


def skill_upgrades(rare):
    return rec("SkillUpgradeInfo", SkillEnergy=SKILL_ENERGY[rare], SkillValue=1, SkillPower=1, BuffDuration=2,
               Attack=1, Items=SKILL_STEPS)


def pet(key, enabled, rare, unlock, food, attack, defend, abandoned=False):
    fields = {"Enabled": enabled}
    if abandoned:
        fields["Abandoned"] = True
    fields["Rare"] = rare
    fields["UnlockCharacterLevel"] = PET_CHARACTER_LEVELS.get(key, 1)
    fields["UnlockRankLevel"] = unlock
    fields["FavorateFood"] = food
    fields["ScoreRate"] = "Curve.PetScoreRate"
    fields["Upgrades"] = skill_upgrades(rare)
    fields["AttackSkill"] = attack
    fields["AttackSkillIcon"] = ATTACK_SKILL_ICONS[attack]
    if key in PET_BUFFS:
        fields["AttackBuff"] = PET_BUFFS[key]
    fields["DefendSkill"] = defend
    fields["DefendSkillIcon"] = DEFEND_SKILL_ICONS[defend]
    # An epic or legendary card is shared for its extra copy; a commoner
    # one brings it by an advert instead.
    if rare in SHARED_RARITIES:
        fields["SocialAdditionCardEnabled"] = True
    return rec("PetInfo", **fields)


SHARED_RARITIES = ("Epic", "Legend")


# The icon (a SkillIcons name) each skill kind shows in the card windows
# and the battle's skill window: what the skill does to the board. No two
# kinds share one, so that a player tells every skill by its icon.
ATTACK_SKILL_ICONS = {
    "Blast": "Blast", "Attack": "Attack", "Shuffle": "Shffle", "FillEmptyPlace": "Food", "CreateDishLine": "Dish",
    "BlastPenetrate": "Stick", "PopFood": "Pop", "CreateBuff": "Score", "DishToTop": "Move",
    "PopFoodLine3Hori": "PopTarget", "CreateBomb": "Bomb", "BlastAll": "MultipleAttack", "CreateRainbow": "Rainbow",
    "Pop3x3": "Match",
}
DEFEND_SKILL_ICONS = {
    "CreateStone": "Stone", "CreateGarbage": "Garbage", "Lock": "Lock", "CreateVine": "LockTarget",
    "CreateIce": "Ice", "CreateBubble": "Bubble", "LockUpper": "Floating", "PickupFoodForEnergy": "Energy",
    "FreezeFood": "SmallFood", "CreateGarbageBottom": "DishGarbage", "CreateStoneHot": "StoneHot",
    "CreateTianGou": "TianGou", "LockCross5": "Sibling", "CreateAirDropBomb": "BombGarbage",
}


# The ability the buff of a pet's buff skill grants while it stands in the
# row, at the pet's skill value: Saffron's cheer raises the score's
# multiplier.
PET_BUFFS = {"Saffron": "ScoreMultiplier"}


# key, enabled, rarity, rank level to unlock, favourite food, the skill it
# plays attacking and the one it plays defending (the kinds of both sides).
PETS = [
    ("Ember", True, "Epic", 2, "Sausage", "Blast", "CreateStone"),
    ("Pebble", True, "Normal", 5, "MeetBall", "Attack", "CreateGarbage"),
    ("Gale", False, "Normal", 1, "Sushi", "Shuffle", "Lock"),
    ("Moss", True, "Normal", 1, "Vegetable", "FillEmptyPlace", "CreateVine", True),
    ("Sprout", True, "Normal", 1, "Vegetable", "CreateDishLine", "CreateIce"),
    ("Ripple", True, "Epic", 2, "Crab", "BlastPenetrate", "CreateBubble"),
    ("Clover", True, "Normal", 1, "Gel", "PopFood", "LockUpper"),
    ("Saffron", True, "Rare", 2, "Sausage", "CreateBuff", "PickupFoodForEnergy"),
    ("Tide", True, "Rare", 3, "Crab", "DishToTop", "FreezeFood"),
    ("Brine", True, "Rare", 3, "Sushi", "PopFoodLine3Hori", "CreateGarbageBottom"),
    ("Thorn", True, "Epic", 4, "EnergyBall", "CreateBomb", "CreateStoneHot"),
    ("Cinder", True, "Legend", 5, "Sausage", "BlastAll", "CreateTianGou"),
    ("Aurora", True, "Legend", 5, "Gel", "CreateRainbow", "LockCross5"),
    ("Zephyr", True, "Legend", 6, "EnergyBall", "Pop3x3", "CreateAirDropBomb"),
]


# The cards a new player starts with: two common ones open from the first
# rank and a rare one.
STARTER_PETS = ["Sprout", "Clover", "Saffron"]


def ability(slot, kind, value, power, shown=True):
    return {"Slot": slot, "Ability": kind, "Value": value, "ValueAlt": 0, "Power": power, "DisplayValue": shown}


# The four professions of the player configuration's decks, with what
# each deck adds to a battle: the warrior shields itself on long matches,
# the energy deck fills its cards, the spell deck draws cards, the potion
# deck heals and keeps the board clear.
PROFESSIONS = [
    ("Profession.Warrior", rec("ProfessionInfo", Profession="Warrior", Stick="Stick.Twig", Abilities=[
        ability("Top", "Match45AddShield", 1, 10), ability("LeftSide", "Match6AddShield", 2, 15),
        ability("RightSide", "AddStepShieldEachStep", 1, 20), ability("Defend", "Match45AddHp", 3, 10)])),
    ("Profession.Energy", rec("ProfessionInfo", Profession="Energy", Stick="Stick.Twig", Abilities=[
        ability("Top", "EnergyEachStep", 1, 10), ability("LeftSide", "Match45AddEnergy", 2, 15),
        ability("RightSide", "EnergyBallStorage", 3, 20), ability("Defend", "Match6AddEnergy", 2, 10)])),
    ("Profession.Spell", rec("ProfessionInfo", Profession="Spell", Stick="Stick.Twig", Abilities=[
        ability("Top", "Match45DrawCard", 1, 10), ability("LeftSide", "Match6DrawCard", 2, 15),
        ability("RightSide", "AdditionalDrawCardEachStep", 1, 20),
        ability("Defend", "CastSkillAddHalfShield", 1, 10, shown=False)])),
    ("Profession.Potion", rec("ProfessionInfo", Profession="Potion", Stick="Stick.Twig", Abilities=[
        ability("Top", "AddHpEachStep", 1, 10), ability("LeftSide", "Match6AddHp", 4, 15),
        ability("RightSide", "FillEnergyFoodEachStep", 1, 20), ability("Defend", "ClearObstacleEachStep", 1, 10)])),
]

# The title and the description of each ability a profession grants, as
# the ability windows show them: {0} the ability's value, {1} its second
# value, {2} its power. Key: the ability's enumeration text key.
ABILITY_TEXTS = {
    "Match45AddShield": (("Shield on long runs", "A run of four or five gives a shield of {0}."),
                         ("长串护盾", "四连或五连获得{0}点护盾。")),
    "Match6AddShield": (("Shield on six", "A run of six gives a shield of {0}."), ("六连护盾", "六连获得{0}点护盾。")),
    "AddStepShieldEachStep": (("Move guard", "Every move adds {0} to the move shield."),
                              ("步数守护", "每一步增加{0}点步数护盾。")),
    "Match45AddHp": (("Hearty runs", "A run of four or five heals {0}."), ("丰盛连击", "四连或五连恢复{0}点生命。")),
    "EnergyEachStep": (("Steady energy", "Every move gives your cards {0} energy."),
                       ("持续能量", "每一步为你的卡片提供{0}点能量。")),
    "Match45AddEnergy": (("Energy on long runs", "A run of four or five gives {0} energy."),
                         ("长串能量", "四连或五连获得{0}点能量。")),
    "EnergyBallStorage": (("Energy store", "Keeps energy balls for later, up to {0}."),
                          ("能量储存", "最多储存{0}个能量球。")),
    "Match6AddEnergy": (("Energy on six", "A run of six gives {0} energy."), ("六连能量", "六连获得{0}点能量。")),
    "Match45DrawCard": (("Draw on long runs", "A run of four or five draws extra cards: {0}."),
                        ("长串抽牌", "四连或五连多抽{0}张卡片。")),
    "Match6DrawCard": (("Draw on six", "A run of six draws extra cards: {0}."), ("六连抽牌", "六连多抽{0}张卡片。")),
    "AdditionalDrawCardEachStep": (("Quick hands", "Every move draws extra cards: {0}."),
                                   ("快手", "每一步多抽{0}张卡片。")),
    "CastSkillAddHalfShield": (("Shield on casts", "Every skill cast raises half a shield."),
                               ("施法护盾", "每次施放技能获得半个护盾。")),
    "AddHpEachStep": (("Simmering broth", "Every move heals {0}."), ("慢煮高汤", "每一步恢复{0}点生命。")),
    "Match6AddHp": (("Feast on six", "A run of six heals {0}."), ("六连盛宴", "六连恢复{0}点生命。")),
    "FillEnergyFoodEachStep": (("Energy larder", "Every move adds energy food to the board: {0}."),
                               ("能量储备", "每一步在棋盘上补充{0}个能量食物。")),
    "ClearObstacleEachStep": (("Clean kitchen", "Every move clears obstacles from the board: {0}."),
                              ("清理厨房", "每一步清除棋盘上的{0}个障碍。")),
}


def ability_texts():
    """[(key, en fields, zh fields)] of every ability a profession grants,
    each once; an ability without its text stops the generator."""
    out = []
    for _, info in PROFESSIONS:
        for a in info["Abilities"]:
            key = M + "CharacterAbilities." + a["Ability"]
            if key in [k for k, _, _ in out]:
                continue
            if a["Ability"] not in ABILITY_TEXTS:
                raise SystemExit("ability %s has no text" % a["Ability"])
            en, zh = ABILITY_TEXTS[a["Ability"]]
            out.append((key, en + (None,), zh + (None,)))
    return out


def pets_table():
    return table("Pet", "P", numbered([(key, pet(key, enabled, rare, unlock, food, attack, defend, *rest))
                                       for key, enabled, rare, unlock, food, attack, defend, *rest in PETS]))


def effect_actors_table():
    return table("EffectActor", "E", numbered([
        ("EffectActor.FillEnergy", rec("EffectActorInfo", OrderInLayer=4, SoundEnabled=True, Main={
            "Effect": "FillEnergy", "LifeSpan": 2, "Scale": 1, "Count": 1})),
        ("EffectActor.PlacementDust", rec("EffectActorInfo", OrderInLayer=0, SoundEnabled=True, Main={
            "Effect": "PlacementDust", "LifeSpan": 1.5, "DelayTimeSpan": 0, "Scale": 1, "Count": 2,
            "AreaRange": 0.2})),
        ("EffectActor.BuffWithAbilityAura", rec("EffectActorInfo", OrderInLayer=7, SoundEnabled=False, Main={
            "Effect": "BuffAura", "Scale": 1, "Count": 1})),
    ]))


def hotpot_pool_item(level, kind):
    """What a cooked pot of `kind` adds at character level `level`."""
    gold = {"Gold": (40, 70), "Card": (10, 20), "Experience": (5, 10), "Ring": (10, 20), "Vitality": (5, 10),
            "Diamond": (5, 10)}[kind]
    ring = (3 * level, 6 * level) if kind == "Ring" else (0, 2 * level)
    diamond = (level, 2 * level) if kind == "Diamond" else (0, 1 if kind == "Gold" else 0)
    vitality = (1 + level // 3, 2 + level // 2) if kind == "Vitality" else (0, 0)
    return {"GoldMin": gold[0] * level, "GoldMax": gold[1] * level, "RingMin": ring[0], "RingMax": ring[1],
            "DiamondMin": diamond[0], "DiamondMax": diamond[1], "VitalityMin": vitality[0],
            "VitalityMax": vitality[1],
            "ExperienceMin": (6 if kind == "Experience" else 1) * level,
            "ExperienceMax": (10 if kind == "Experience" else 2) * level, "HotpotMin": 0, "HotpotMax": 0,
            "PetCardTypeMax": 2 if kind == "Card" else 0, "PetCardCount": 2 + level if kind == "Card" else 0,
            "PetCardMinR": 1 if kind == "Card" and level >= 4 else 0, "PetCardMinSR": 0, "PetCardMinSSR": 0,
            "PetCardMaxSSR": 0, "StrengthenLvMin": 0, "StrengthenLvMax": 0}


# The pools a cooked hotpot draws from, by character level; a pot's slot
# rank picks a list entry, a better one for a higher rank.
HOTPOT_POOLS = [
    ("HotpotPool.%s%d" % (kind, tier), rec("RewardPoolEx", Rare=rare, PoolSegmentBy="ByCharacterLevel",
                                            PoolItems=[hotpot_pool_item(level + tier - 1, kind)
                                                       for level in range(1, 11)]))
    for kind, rare in (("Gold", "Normal"), ("Card", "Rare"), ("Experience", "Epic"), ("Ring", "Legend"),
                       ("Vitality", "Legend"), ("Diamond", "Legend")) for tier in (1, 2)
]


def hotpot(name, image, kind, rare, duration, weight, level, fixed, pools):
    """pools: the pool kinds drawn from (one list each), by slot rank."""
    lists = {}
    for letter, pool in zip("ABCD", pools):
        lists["PooledRewards" + letter] = ["HotpotPool.%s1" % pool, "HotpotPool.%s1" % pool,
                                           "HotpotPool.%s2" % pool]
    return rec("HotpotInfo", Name=name, ImageKey=image, Type=kind, Rare=rare, CookingDuration=duration,
               RandomWeight=weight, OpenedCharacterLevel=level, FixedReward=rec("RewardInfo", **fixed), **lists)


# One hotpot of each rarity; a rarer one cooks longer (a minute, five,
# half an hour, an hour), opens later and gives more: a fixed part, then a
# draw from each of its pools. The image key picks the pot's picture
# ("Hotpot/Hotpot.Hotpot_" + key, "Hotpot/Hotpot.Empty_" + key once lost).
HOTPOTS = [
    ("Hotpot.Mushroom", hotpot("Mushroom broth", "1", "Gold", "Normal", 60, 50, 1,
                               {"Gold": 60}, ["Gold"])),
    ("Hotpot.Pepper", hotpot("Pepper pot", "2", "Card", "Rare", 300, 30, 2,
                             {"Gold": 40, "Experience": 10}, ["Card"])),
    ("Hotpot.Seafood", hotpot("Harbour seafood pot", "3", "Experience", "Epic", 1800, 15, 4,
                              {"Gold": 90, "Experience": 40}, ["Experience", "Gold"])),
    ("Hotpot.Summit", hotpot("Summit feast", "4", "All", "Legend", 3600, 5, 7,
                             {"Gold": 250, "Diamond": 5, "Experience": 60}, ["Gold", "Card", "Experience"])),
] + [
    # The summit's four courses: a pot of All previews the legendary pots
    # of the ring, vitality, experience and gem kinds together. They are
    # pots of their own too, though no weighed draw deals them.
    ("Hotpot.Summit%s" % kind, hotpot("Summit %s course" % kind.lower(), "4", kind, "Legend", 3600, 0, 7,
                                      {"Gold": 250}, [pool, "Gold"]))
    for kind, pool in (("Ring", "Ring"), ("Vitality", "Vitality"), ("Experience", "Experience"),
                       ("Diamond", "Diamond"))
]


def daily_task(rank, kind, goal, reward, value):
    return rec("DailyTaskInfo", RankLevel=rank, Type=rec("DTCondition_" + kind), TextType=kind, MaxValue=goal,
               RewardType=reward, RewardValue=value)


DAILY_TASKS = [
    ("DailyTask.ClearLevels", daily_task(1, "ClearLevel", 3, "Gold", 120)),
    ("DailyTask.CookHotpots", daily_task(1, "OpenHotpot", 2, "Gold", 100)),
    ("DailyTask.LevelUpCard", daily_task(2, "LevelUpCard", 1, "Diamond", 5)),
    ("DailyTask.WinChallenges", daily_task(3, "Challenge", 2, "Diamond", 8)),
]


Q = "Vavovi.QuestModel."


def quest(kind, text, steps, reward, site="", side_level="", extra=None, step_titles=None):
    """steps: (server condition, its fields, the count it asks) per step;
    extra: the fields of QUEST_EXTRAS; step_titles: the key of each step's
    own title, None for a step that reads its condition's text."""
    titles = step_titles or [None] * len(steps)
    items = []
    for (condition, fields, count), title in zip(steps, titles):
        item = {"GameMode": "Any", "ValueMax": count, "ServerConditions": [rec(condition, **fields)]}
        if title:
            item["Title"] = "ClientText." + title
        items.append(item)
    fields = {"Type": kind, "Text": "ClientText." + text, "OwnerSite": site, "BindingSideLevel": side_level,
              "Items": items, "Reward": rec("RewardInfo", **reward),
              # A bar on the site's row where there is more than one thing
              # to do; a single step reads done or not from its background.
              "ShowTotalPercentage": sum(count for _, _, count in steps) > 1}
    if kind in ("DailyOffer", "WeeklyOffer"):
        fields["TimeLimitDays"] = 1 if kind == "DailyOffer" else 7
        fields["Prices"] = [{"CurrencyType": "Diamond" if kind == "WeeklyOffer" else "Gold",
                             "Value": 20 if kind == "WeeklyOffer" else 150}]
    fields.update(extra or {})
    return rec(Q + "QuestInfo", **fields)


# key, kind, its text (en, zh), steps, reward, owner site (the pier, S.2,
# sells the four offers: `BuyTimeLimitedQuest` finds an offer by its site).
QUESTS = [
    ("Quest.FirstHarvest", "MainQuest", ("First harvest", "第一次丰收"),
     [("ServerCondition_Level", {"Level": "M.5"}, 1)], {"Gold": 200}, ""),
    ("Quest.OrchardPath", "MainQuest", ("The orchard path", "果园小路"),
     [("ServerCondition_Level", {"Level": "M.12"}, 1), ("ServerCondition_Level", {"Level": "M.20"}, 1)],
     {"Gold": 400, "Diamond": 10}, ""),
    ("Quest.MarketStall", "SideQuest", ("A stall at the market", "集市摊位"),
     [("ServerCondition_CookHotpot", {}, 3)], {"Gold": 150}, "S.1"),
    ("Quest.PierSupper", "SideQuest", ("Supper on the pier", "码头晚餐"),
     [("ServerCondition_WinChallenge", {}, 2), ("ServerCondition_CookHotpot", {}, 2)], {"Ring": 30}, "S.2"),
    ("Quest.IslandRescue", "SideQuest", ("The castaway cook", "落难的厨师"),
     [("ServerCondition_WinChallenge", {}, 1)], {"Gold": 250, "Diamond": 5}, "S.1"),
    ("Quest.FirstChallenge", "MainQuest", ("Your first challenge", "第一次挑战"),
     [("ServerCondition_WinChallenge", {}, 1)], {"Gold": 120}, ""),
    ("Quest.HarbourFeast", "SideQuest", ("A feast at the harbour", "海港盛宴"),
     [("ServerCondition_CookHotpot", {}, 2)], {"Gold": 300, "Ring": 20}, "S.2"),
    ("Quest.DailyStove", "DailyOffer", ("Keep the stove warm", "灶火不熄"),
     [("ServerCondition_CookHotpot", {}, 2)], {"Gold": 180, "Ring": 10}, "S.2"),
    ("Quest.DailyDuel", "DailyOffer", ("A friendly duel", "友好切磋"),
     [("ServerCondition_WinChallenge", {}, 1)], {"Diamond": 8}, "S.2"),
    ("Quest.WeeklyTraining", "WeeklyOffer", ("A week of training", "一周特训"),
     [("ServerCondition_CardLevelUp", {}, 5)], {"Gold": 600}, "S.2"),
    ("Quest.WeeklyFeast", "WeeklyOffer", ("The weekly feast", "每周盛宴"),
     [("ServerCondition_CookHotpot", {}, 10)], {"Diamond": 30}, "S.2"),
    ("Quest.Collector", "AchivementQuest", ("Card collector", "卡片收藏家"),
     [("ServerCondition_NumCardCollected", {}, 8), ("ServerCondition_NumCardCollected", {}, 14)],
     {"Diamond": 30}, ""),
    ("Quest.Champion", "AchivementQuest", ("Challenge champion", "挑战冠军"),
     [("ServerCondition_WinChallenge", {}, 10), ("ServerCondition_WinChallenge3Star", {}, 5)],
     {"Diamond": 50}, ""),
]


# What some quests carry besides their steps: the side quest of the
# first side level, found on the map at the first site's locator and
# opening with a dialog; the quest that leads into the challenge mode; the
# harbour feast's doubled reward after an advert.
QUEST_EXTRAS = {
    "Quest.IslandRescue": {"BindingSideLevel": "L.1", "BindingLocation": "Loc_S.1", "LocationMode": True,
                           "IntroDialog": "Dialog.IslandRescue", "HeroMode": "Warrior"},
    "Quest.FirstChallenge": {"GuideToChallenge": True, "FinishClosePanel": True},
    "Quest.HarbourFeast": {"AdsAdditionalReward": 2, "OutroDialog": "Dialog.HarbourFeast"},
}


# The card each quest's row and detail show: a pet card (the cards pack
# draws every built-in pet) or a hotpot of a rarity whose pot it draws
# (Normal and Epic). Every quest has one; a quest without an icon would
# show an empty slot.
QUEST_ICONS = {
    "Quest.FirstHarvest": ("Pet", "Sprout"),
    "Quest.OrchardPath": ("Pet", "Clover"),
    "Quest.MarketStall": ("Hotpot", "Gold", "Normal"),
    "Quest.PierSupper": ("Pet", "Tide"),
    "Quest.IslandRescue": ("Pet", "Saffron"),
    "Quest.FirstChallenge": ("Pet", "Ember"),
    "Quest.HarbourFeast": ("Hotpot", "Experience", "Epic"),
    "Quest.DailyStove": ("Hotpot", "Gold", "Normal"),
    "Quest.DailyDuel": ("Pet", "Pebble"),
    "Quest.WeeklyTraining": ("Pet", "Thorn"),
    "Quest.WeeklyFeast": ("Hotpot", "All", "Epic"),
    "Quest.Collector": ("Pet", "Aurora"),
    "Quest.Champion": ("Pet", "Cinder"),
}


# The steps that need a title of their own: two steps of one kind would
# read alike under their condition's text. Every other step reads its
# condition ("Win challenges: 2", "Cook hotpots"), never the quest's name.
# quest key -> (en, zh) per step, None for a step that reads its condition.
QUEST_STEP_TITLES = {
    "Quest.OrchardPath": [("Clear level 12", "通关第12关"), ("Clear level 20", "通关第20关")],
    "Quest.Collector": [("Collect 8 different cards", "收集8张不同的卡片"),
                        ("Collect 14 different cards", "收集14张不同的卡片")],
}


def quest_step_title_keys(key):
    titles = QUEST_STEP_TITLES.get(key)
    if not titles:
        return None
    return [key.replace(".", "_") + "_Step%d" % (i + 1) if t else None for i, t in enumerate(titles)]


def check_quest_steps():
    """Two steps of one quest that would read alike (the same condition kind,
    no title of their own) are a data error: the player could not tell their
    lines apart."""
    for key, _, _, steps, _, _ in QUESTS:
        titles = quest_step_title_keys(key) or [None] * len(steps)
        seen = set()
        for (condition, _, _), title in zip(steps, titles):
            if title:
                continue
            if condition in seen:
                raise SystemExit("generate.py: two steps of %s read alike (%s): give them titles in QUEST_STEP_TITLES"
                                 % (key, condition))
            seen.add(condition)


def quest_step_texts():
    """(client text key, (en, zh)) of every step's own title."""
    return [(k, t) for key, titles in QUEST_STEP_TITLES.items()
            for k, t in zip(quest_step_title_keys(key), titles) if t]


def quest_icon(key):
    kind, *values = QUEST_ICONS[key]
    if kind == "Pet":
        return rec(Q + "QuestIcon_Pet", Pet=values[0])
    return rec(Q + "QuestIcon_Hotpot", Type=values[0], Rare=values[1])


def quests_table():
    check_quest_steps()
    return table("Quest", "Q", numbered([(key, quest(kind, key.replace(".", "_"), steps, reward, site,
                                                     extra=dict(QUEST_EXTRAS.get(key, {}), Icon=quest_icon(key)),
                                                     step_titles=quest_step_title_keys(key)))
                                         for key, kind, _, steps, reward, site in QUESTS]))


# The dialogs quests open: a field-less holder in the records, which the
# links name, and under the same key in each language's pack the sequence
# the dialog window plays: (character, en line, zh line) per line.
DIALOGS = [
    ("Dialog.IslandRescue", [
        ("Traveler", "Help! My raft broke on the rocks and my pots sank with it.",
         "救命！我的木筏撞上了礁石，锅也一起沉了。"),
        ("ChiefCook", "Hold on, we will bring you and your kitchen back to the island.",
         "别担心，我们会送你和你的厨房回到岛上。"),
        ("Traveler", "Win a challenge for me and I will cook for the whole market.",
         "帮我赢一场挑战，我就为整个集市做饭。"),
    ]),
    ("Dialog.HarbourFeast", [
        ("ChiefCook", "The harbour has never smelled so good. Thank you for the pots!",
         "海港从来没有这么香过。谢谢你的火锅！"),
        ("Site_FishingVillage", "Come back soon: the fishers will keep a seat for you.",
         "早点回来，渔民们会给你留个座位。"),
    ]),
]
DIALOG_KEYS = [key for key, _ in DIALOGS]


def dialog_table(language):
    """The language's dialog sequences, one a dialog of the records; a
    language written from another converts its lines."""
    own = LANGUAGES[language]
    source = own.get("from", language)
    how = to_traditional if "from" in own else (lambda t: t)
    which = 0 if source == "en_us" else 1
    rows = []
    for i, (key, lines) in enumerate(DIALOGS, start=1):
        items = [{"Character": who, "Dialog": how(line[which]), "VAlign": "Bottom", "RightSideMode": n % 2 == 1}
                 for n, (who, *line) in enumerate(lines)]
        rows.append(row(key, i, rec("Vavovi.Functions.DialogSequenceInfo", Dialogs=items)))
    return rows

# The inventory items the sites show and the black iron activity pays.
INVENTORY_ITEMS = [("Item.Spoon", "Normal"), ("Item.Pepperoni", "Rare"), ("Item.IronPlate", "Epic"),
                   ("Item.Medal", "Legend")]


def island_reward(n):
    """Row n of the island reward table: a better chest and more won for
    a later row."""
    return rec("ResourceIslandRewardItem", ChestRare="Quality%d" % min(1 + n // 4, 4),
               RewardRare=["Normal", "Rare", "Epic", "Legend"][min(n // 4, 3)], RandomWeight=10 - n // 2,
               BattleGold=20 + 5 * n, BattleRing=2 + n // 2, BattleExp=5 + n, WinGold=100 + 40 * n,
               WinRing=10 + 4 * n, WinDiamond=n // 3, WinExp=20 + 6 * n, WinCardNormal=2 if n < 7 else 0,
               WinCardRare=1 if n >= 4 else 0, WinCardEpic=1 if n >= 10 else 0, WinCardLegend=0)


# Fourteen rows: an island's reward entry is picked by its RewardIndex.
ISLAND_REWARDS = [("IslandReward.%d" % (n + 1), island_reward(n)) for n in range(14)]


# key, its keeper (an NPC), banking (one or two currencies), favourite
# food, the pets it shows, fogged, its daily and weekly offers, the items
# its page shows. The island page finds a site's NPC at the locator
# "Loc_" + the site's key. The market banks in two currencies; the pier is
# the time-limited site (the save gives its window) with the offers; the
# lookout is still in the fog.
SITES = [
    ("S.1", "Npc.Bramble", [("Gold", 200), ("Ring", 40)], "Vegetable", ["Sprout", "Clover"], False, (0, 0),
     ["Item.Spoon"]),
    ("S.2", "Npc.Juniper", [("Ring", 40)], "Crab", ["Tide", "Brine"], False, (2, 2),
     ["Item.Spoon", "Item.Pepperoni"]),
    ("S.3", "Npc.Thistle", [("Diamond", 5)], "EnergyBall", ["Thorn", "Zephyr"], True, (0, 0), ["Item.IronPlate"]),
]


OFFER_KINDS = ("DailyOffer", "WeeklyOffer")


def site_locator(key):
    return "Loc_" + key


def sites_table():
    rows = []
    for key, npc, banking, food, pets, fog, (daily, weekly), items in SITES:
        # The offers are bought at the site, never handed out when it opens.
        site_quests = [q for q, kind, _, _, _, owner in QUESTS if owner == key and kind not in OFFER_KINDS]
        fields = {"SiteNpc": npc, "ShowUnlockNotice": True}
        for i, (currency, amount) in enumerate(banking, start=1):
            fields["BankingCurrency%d" % i] = currency
            fields["BankingAmount%d" % i] = amount
        fields.update(FavFood=food, FogEnabled=fog, PreviewPets=pets, InitialQuests=site_quests,
                      DailyQuestCount=daily, WeeklyQuestCount=weekly, InventoryItems=items)
        rows.append((key, rec(Q + "SiteInfo", **fields)))
    return table("Site", "Z", numbered(rows))


def site_shop(site_index):
    """The offers a site's shop shows the player (they live in the save).
    Each pays cards of the site's pets, whose card its row shows, on top
    of its price back in gold or gems: an offer is worth what it costs."""
    pets = SITES[site_index][4]
    offers = [("Offer.Broth", "Quality1", "Gold", 150, 5, [(pets[0], 2)], {"Gold": 150}),
              ("Offer.Spices", "Quality2", "Gold", 400, 3, [(pets[1], 3)], {"Gold": 400}),
              ("Offer.Feast", "Quality3", "Diamond", 30, 1, [(pets[0], 4), (pets[1], 4)], {"Diamond": 30})]
    items = []
    for i, (key, quality, currency, price, limit, cards, currencies) in enumerate(offers):
        currencies = {name: amount * (1 + site_index) for name, amount in currencies.items()}
        reward = dict(currencies, Cards=[{"PetCard": pet, "Count": count, "Strengthen": 0} for pet, count in cards])
        items.append({"Key": key, "Text": "ClientText." + key.replace(".", "_"), "Quality": quality,
                      "Prices": [{"CurrencyType": currency, "Value": price * (1 + site_index)}], "PriceLevelUp": "",
                      "InventoryItemCosts": [], "Reward": reward, "CustomRewardHandler": "",
                      "BuyTimes": (i + site_index) % 2, "BuyTimesLimit": limit, "FlashingLight": i == 2})
    return items


def npcs_table():
    return table("Npc", "N", numbered([(site[1], rec(Q + "NpcInfo")) for site in SITES]))


def data_document():
    return document([
        config_table(),
        table("Curve", "V", numbered(CURVES)),
        table("CardLevelUp", "U", numbered(CARD_LEVEL_UPS)),
        table("RewardPool", "W", numbered(POOLS)),
        table("RingRewardPool", "X", numbered(RING_POOLS)),
        table("HotpotRewardPool", "Y", numbered(HOTPOT_POOLS)),
        table("Stick", "K", numbered(STICKS)),
        table("Profession", "F", numbered(PROFESSIONS)),
        table("Hotpot", "H", numbered(HOTPOTS)),
        table("DailyTask", "D", numbered(DAILY_TASKS)),
        series_table(),
        main_levels_table(),
        side_levels_table(),
        pets_table(),
        quests_table(),
        sites_table(),
        npcs_table(),
        table("Dialog", "A", numbered([(key, rec("DialogHolderInfo")) for key in DIALOG_KEYS])),
        table("InventoryItem", "J", numbered([(key, rec("InventoryItemInfo", Rare=rare))
                                              for key, rare in INVENTORY_ITEMS])),
        table("ResourceIslandReward", "B", numbered(ISLAND_REWARDS)),
        table("StoryReward", "R", numbered([("Chapter1", rec("RewardInfo")), ("Chapter2", rec("RewardInfo"))])),
        effect_actors_table(),
        table("Tutorial.ClientGlobalController", "G", [row("Script", 1, raw=GLOBAL_CONTROLLER_SCRIPT)]),
        *level_script_tables(),
        challenge_chapters_table(),
        challenge_levels_table(),
        adventure_levels_table(),
    ])


# The global controller: the one script that lives for the whole session. A
# finished game login takes the player from the loading screen to the main
# screen (the loading screen's door closes over it first); a later login, a
# reconnection on the main screen, finds no loading screen and loads nothing.
GLOBAL_CONTROLLER_SCRIPT = """var Gui = GetType('VavoviScripts.Functions.GuiFunction');
var triggers = {};
function Start(ctx) {}
function Stop(ctx) {}
function Enter(ctx) {}
function Exit(ctx) {}
function DoAction(ctx) {
  if (ctx.EventKey == 'Vavovi.Functions.OnPlayerLogin') Gui.LoadMainUI(ctx);
}
"""

# ---- challenge chapters and their defence levels ----------------------------

# A rank band's defence levels are the challenge levels of the chapter it
# names: the protection cat's "Set up defence" picks one of its band's, the
# defence editor lists each band's. Four chapters of three bands each, the
# later ones harder. key, Star, InitialScore (the base of a level's starting
# score), TowerLimit (most towers a challenge game on the chapter keeps:
# above what its levels lay, so a defence raised in the editor counts),
# TowerStackMax (how high the board raises a tower; no higher than the
# tower pieces go). The seasoned player (rank 640) is in the Banquet's
# bands, whose levels lay 6 or 7 towers, within the 3 to 7 its save shows.
CHALLENGE_CHAPTERS = [
    ("Pantry", 3, 2000, 10, 2),
    ("Market", 6, 4000, 20, 2),
    ("Banquet", 9, 6000, 30, 3),
    ("Palace", 12, 9000, 40, 3),
]
CHALLENGE_CHAPTER_IDS = ["I.%d" % n for n in range(1, len(CHALLENGE_CHAPTERS) + 1)]
# The chapter's levels: key, the cells of its towers (tower piece by cell,
# rows from the top), the cells of its stones. Each keeps its towers within
# the tower pieces a chapter may raise.
CHALLENGE_LEVELS = [
    ("Pantry", "Rampart1", {19: 1, 20: 1, 43: 1}, []),
    ("Pantry", "Rampart2", {18: 1, 21: 1, 42: 1, 45: 1}, [57, 62]),
    ("Market", "Rampart3", {10: 1, 13: 1, 34: 2, 53: 1}, [26, 29]),
    ("Market", "Rampart4", {17: 1, 22: 1, 27: 1, 28: 1, 41: 1}, [49, 54]),
    ("Banquet", "Rampart5", {9: 1, 14: 1, 27: 2, 28: 1, 50: 1}, [35, 36]),
    ("Banquet", "Rampart6", {11: 2, 12: 1, 33: 1, 38: 1, 52: 2}, [18, 21, 58, 61]),
    ("Banquet", "Rampart7", {18: 1, 20: 1, 26: 1, 29: 1, 43: 1, 45: 1}, []),
    ("Palace", "Rampart8", {10: 2, 13: 2, 27: 1, 28: 1, 51: 1, 52: 1}, [34, 37]),
    ("Palace", "Rampart9", {9: 1, 11: 2, 20: 2, 22: 1, 42: 1, 44: 1, 53: 2}, [48, 55]),
]
CHALLENGE_LEVEL_IDS = ["O.%d" % n for n in range(1, len(CHALLENGE_LEVELS) + 1)]
# The tower pieces, one a stack level: a higher stack takes more hits.
TOWER_PIECES = ["Piece_Tower1", "Piece_Tower2", "Piece_Tower3"]
TOWER_GROUP = "TowerGroup"


def band_chapter(n):
    """The chapter of rank band n (0 to 11): three bands each."""
    return CHALLENGE_CHAPTERS[n // 3][0]


def challenge_chapters_table():
    return table("ChallengeChapter", "I", numbered([
        (key, rec("ChallengeChapterInfo", Star=star, InitialScore=score, TowerLimit=limit, TowerStackMax=stack))
        for key, star, score, limit, stack in CHALLENGE_CHAPTERS]))


def challenge_levels_table():
    """Each level names its chapter twice: as a challenge level and in its
    basic record, whose presence makes it a level the game server knows."""
    return table("ChallengeLevel", "O", numbered([
        (key, rec("LevelBasicInfo", LevelType="Chapter", Chapter=chapter),
         rec("LevelChallengeInfo", Version=1, Chapter=chapter))
        for chapter, key, _, _ in CHALLENGE_LEVELS]))


def challenge_board(towers, stones):
    main = ["E"] * 64
    for cell, stack in towers.items():
        main[cell] = "Tower%d" % stack
    for cell in stones:
        main[cell] = "Stone1"
    return main


def challenge_level_info(level_id, n, key, towers, stones, remark="challenge level"):
    """A defence board: the towers an attacker must bring down, the rest
    food the board draws."""
    tower_sum = sum(towers.values())
    parts = ["<Key>%s</Key>" % level_id, "<Remark>%s %s</Remark>" % (remark, key),
             "<SceneId>%d</SceneId>" % (1 + n % 3), "<BgmId>1</BgmId>",
             "<Pieces>%s</Pieces>" % food_setup(FOODS),
             "<UserStepLimit>%d</UserStepLimit>" % (16 + tower_sum),
             '<WinCondition type="LevelWinCondition_Battle" />',
             "<LayerMain>%s</LayerMain>" % board_code(challenge_board(towers, stones)),
             "<WinStarOne>%d</WinStarOne>" % (300 * tower_sum),
             "<WinStarTwo>%d</WinStarTwo>" % (600 * tower_sum),
             "<WinStarThree>%d</WinStarThree>" % (1000 * tower_sum)]
    return "    <LevelInfo>%s</LevelInfo>" % "".join(parts)


def challenge_board_levels():
    return [challenge_level_info(level_id, n, key, towers, stones)
            for n, (level_id, (_, key, towers, stones)) in enumerate(zip(CHALLENGE_LEVEL_IDS, CHALLENGE_LEVELS),
                                                                      start=1)]


# The guild adventure's levels, one a difficulty: (key, difficulty, the
# board's towers in all, the towers and stones the board lays). The harder
# the adventure, the more towers the guild brings down together and the
# higher they stack.
ADVENTURE_LEVELS = [
    ("Foothold", "Easy", 16, {18: 1, 21: 1, 42: 1, 45: 1}, []),
    ("Outpost", "Normal", 24, {10: 1, 13: 1, 27: 2, 28: 2, 50: 1, 53: 1}, [34, 37]),
    ("Bastion", "Hard", 32, {9: 2, 14: 2, 27: 2, 28: 2, 41: 1, 46: 1}, [19, 20, 43, 44]),
    ("Citadel", "VeryHard", 40, {10: 3, 13: 3, 19: 2, 20: 2, 43: 2, 44: 2, 51: 1, 52: 1}, [26, 29, 34, 37]),
]
ADVENTURE_LEVEL_IDS = ["GA.%d" % n for n in range(1, len(ADVENTURE_LEVELS) + 1)]


def adventure_levels_table():
    """Each level is a basic record of its difficulty beside its adventure
    record under one id: the pair makes it an adventure level."""
    return table("GuildAdventureLevel", "GA", numbered([
        (key, rec("LevelBasicInfo", LevelType="Activity", Diffculty=difficulty),
         rec("Vavovi.GuildModel.GuildAdventureLevelInfo", TowerCount=total))
        for key, difficulty, total, _, _ in ADVENTURE_LEVELS]))


def adventure_board_levels():
    return [challenge_level_info(level_id, n, key, towers, stones, "guild adventure level")
            for n, (level_id, (key, _, _, towers, stones)) in enumerate(zip(ADVENTURE_LEVEL_IDS, ADVENTURE_LEVELS),
                                                                        start=1)]


def tower_piece_infos():
    return ["    <PieceInfo><Key>%s</Key><Name>Tower %d</Name><Layer>Main</Layer><IsBattleTower>True</IsBattleTower>"
            "<CanPop>True</CanPop><StickTouchPop>True</StickTouchPop><HpMax>%d</HpMax></PieceInfo>" % (key, n, n)
            for n, key in enumerate(TOWER_PIECES, start=1)]


def tower_piece_groups():
    return ["    <PieceGroup><Key>%s</Key><Pieces>%s</Pieces></PieceGroup>" % (
        TOWER_GROUP, "".join("<String>%s</String>" % key for key in TOWER_PIECES))]


# ---- the languages -------------------------------------------------------

def text(value):
    """A text record: one text, or (text, description, brief) with None
    for a field the value lacks."""
    if isinstance(value, str):
        return rec("ClientTextInfo", Text=value)
    names = ("Text", "Description", "Brief")
    return rec("ClientTextInfo", **{n: v for n, v in zip(names, value) if v is not None})


def convert(value, how):
    if isinstance(value, str):
        return how(value)
    return tuple(None if v is None else how(v) for v in value)


LANGUAGES = {
    "en_us": {
        "suffix": "en",
        "tips": ["Tap two matching pieces to swap them.", "A full dish feeds your pets.",
                 "Stars unlock the next series."],
        "client": [("LanguageName", "English"), ("Bootstrap_Loading", "Loading...")],
    },
    "zh_cn": {
        "suffix": "zh",
        "tips": ["点击两个相同的棋子来交换。", "盘子装满就能喂饱宠物。", "星星能解锁下一个系列。"],
        "client": [("LanguageName", "简体中文"), ("Bootstrap_Loading", "加载中...")],
    },
    # Written from zh_cn character by character (traditional.py); only its
    # own name is its own.
    "zh_tw": {
        "suffix": "tw",
        "from": "zh_cn",
        "client": [("LanguageName", "繁體中文")],
    },
}

# What each quest asks, as its detail describes it: key -> (en, zh).
QUEST_DESCRIPTIONS = {
    "Quest.FirstHarvest": ("Clear level 5 to bring in the meadow's first harvest.", "通关第5关，迎来草地的第一次收获。"),
    "Quest.OrchardPath": ("Walk the orchard path: clear level 12, then level 20.", "走过果园小路：先通关第12关，再通关第20关。"),
    "Quest.MarketStall": ("Cook three hotpots for the market stall.", "为集市摊位煮三锅火锅。"),
    "Quest.PierSupper": ("Win two challenges and cook two hotpots for supper on the pier.",
                         "赢两场挑战，再煮两锅火锅，在码头吃晚餐。"),
    "Quest.IslandRescue": ("A cook is stranded on the rocks: win a challenge to bring the cook home.",
                           "一位厨师被困在礁石上：赢一场挑战，送厨师回家。"),
    "Quest.FirstChallenge": ("Win your first challenge against another cook.", "赢得你和另一位厨师的第一场挑战。"),
    "Quest.HarbourFeast": ("Cook two hotpots for the harbour's feast.", "为海港的盛宴煮两锅火锅。"),
    "Quest.DailyStove": ("Cook two hotpots today to keep the stove warm.", "今天煮两锅火锅，让灶火不熄。"),
    "Quest.DailyDuel": ("Win a challenge today.", "今天赢一场挑战。"),
    "Quest.WeeklyTraining": ("Level up your cards five times this week.", "本周把你的卡片升级五次。"),
    "Quest.WeeklyFeast": ("Cook ten hotpots this week.", "本周煮十锅火锅。"),
    "Quest.Collector": ("Collect eight different cards, then fourteen.", "收集八张不同的卡片，然后收集十四张。"),
    "Quest.Champion": ("Win ten challenges and five of them with three stars.", "赢得十场挑战，其中五场获得三星。"),
}


def quest_text(key, names):
    """A quest's text record: its name and its description."""
    description = QUEST_DESCRIPTIONS[key]
    return tuple((name, line, None) for name, line in zip(names, description))


# The texts the world's records name (quests, site offers): key -> (en, zh).
WORLD_TEXTS = [(key.replace(".", "_"), quest_text(key, names)) for key, _, names, _, _, _ in QUESTS] + [
    ("Offer_Broth", ("A pot of broth", "一锅高汤")),
    ("Offer_Spices", ("A bag of spices", "一袋香料")),
    ("Offer_Feast", ("The keeper's feast", "店主的盛宴")),
    # Its name and the start dialog's line.
    ("Activity_BlackIron", (("Iron raid", "Raid the lookout's iron kitchen: meet the board's goal before your moves run out.",
                             None),
                            ("黑铁突袭", "突袭瞭望台的铁厨房：在步数用完之前完成棋盘的目标。", None))),
] + quest_step_texts()


# The texts read under a record's own key rather than a client text key:
# the sites' names and their keepers' names, and the inventory items'.
KEYED_TEXTS = [
    ("S.1", ("Market isle", "集市岛")), ("S.2", ("Pier isle", "码头岛")), ("S.3", ("Lookout isle", "瞭望岛")),
    ("Npc.Bramble", ("Bramble", "荆棘")), ("Npc.Juniper", ("Juniper", "杜松")), ("Npc.Thistle", ("Thistle", "蓟草")),
    ("Item.Spoon", ("Silver spoon", "银汤匙")), ("Item.Pepperoni", ("Pepperoni", "意式辣香肠")),
    ("Item.IronPlate", ("Iron plate", "铁板")), ("Item.Medal", ("Cook's medal", "厨师奖章")),
    # The pets' names, which the card requests, tiles and windows read
    # under each pet's key.
    ("Ember", ("Ember", "余烬")), ("Pebble", ("Pebble", "石子")), ("Gale", ("Gale", "疾风")),
    ("Moss", ("Moss", "青苔")), ("Sprout", ("Sprout", "嫩芽")), ("Ripple", ("Ripple", "涟漪")),
    ("Clover", ("Clover", "三叶草")), ("Saffron", ("Saffron", "番红花")), ("Tide", ("Tide", "潮汐")),
    ("Brine", ("Brine", "海盐")), ("Thorn", ("Thorn", "尖刺")), ("Cinder", ("Cinder", "火星")),
    ("Aurora", ("Aurora", "极光")), ("Zephyr", ("Zephyr", "和风")),
] + client_texts.RECORD_NAMES


def language_texts(language):
    """(tips, [(client text key, text)]) of a language, in the client's order."""
    own = LANGUAGES[language]
    if "from" in own:
        tips, texts = language_texts(own["from"])
        named = {"ClientText." + key: value for key, value in own["client"]}
        return ([to_traditional(t) for t in tips],
                [(key, named[key] if key in named else convert(t, to_traditional)) for key, t in texts])
    # The language's own name and the loading line first, then every fixed
    # client text in the client's order, then the world's.
    which = 0 if language == "en_us" else 1
    abilities = {key for key, *_ in ability_texts()}
    texts = list(own["client"])
    named = {key for key, _ in texts}
    texts += [(key, pair[which]) for key, pair in TEXTS.items() if key not in named]
    texts += [("ClientText." + key, pair[which]) for key, pair in WORLD_TEXTS]
    return own["tips"], [(key if key.startswith("ClientText.") else "ClientText." + key, t) for key, t in texts] + [
        (key, pair[which]) for key, pair in KEYED_TEXTS] + [
        # An ability a profession grants has its description too: its own
        # text stands in place of the enumeration's bare name.
        (key, fields[which]) for key, *fields in enum_texts.entries(pet_skills()) if key not in abilities] + [
        (key, fields[which]) for key, *fields in ability_texts()] + [
        (key, fields[which]) for key, *fields in enum_texts.condition_entries(quest_condition_kinds(),
                                                                              condition_registration_keys())] + [
        (key, fields[which]) for key, *fields in enum_texts.level_condition_entries(level_condition_kinds())]


def level_condition_kinds():
    """The condition kinds the main levels ask, each once, in first use."""
    kinds = []
    for n in range(1, len(MAIN_LEVELS) + 1):
        condition = main_level_condition(n).get("Condition")
        kind = condition["@type"][len(M):] if condition else None
        if kind and kind not in kinds:
            kinds.append(kind)
    return kinds


def quest_condition_kinds():
    """The step kinds the pack's quests use, each once, in first use."""
    kinds = []
    for _, _, _, steps, _, _ in QUESTS:
        for condition, _, _ in steps:
            if condition not in kinds:
                kinds.append(condition)
    return kinds


def condition_registration_keys():
    """Condition kind -> the key of its registration."""
    keys = {}
    with open(CONDITION_TYPES, "r", encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) == 5 and not line.startswith("#"):
                keys[cells[1]] = cells[3]
    return keys


def pet_skills():
    """The attack and the defend skills the pack's pets play, each once,
    and the abilities their buffs grant."""
    attack, defend = [], []
    for _, _, _, _, _, a, d, *_ in PETS:
        if a not in attack:
            attack.append(a)
        if d not in defend:
            defend.append(d)
    buffs = []
    for key, *_ in PETS:
        if key in PET_BUFFS and PET_BUFFS[key] not in buffs:
            buffs.append(PET_BUFFS[key])
    return attack, defend, buffs


def language_document(language):
    suffix = LANGUAGES[language]["suffix"]
    tip_texts, texts = language_texts(language)
    tips = [row("Tip%d" % (i + 1), i + 1, text(t)) for i, t in enumerate(tip_texts)]
    client = [row(key, i + 1, text(t)) for i, (key, t) in enumerate(texts)]
    return document([table("LoadingTipsText", "T" + suffix, tips), table("ClientText", "X" + suffix, client),
                     table("Dialog", "A" + suffix, dialog_table(language))])


NPC_NAMES = ["Chef Bramble", "Chef Juniper", "Chef Thistle"]


def npc_text():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<data>", "  <NPCName>"]
    lines += ["    <TextInfo><Key>NPC_Name%d</Key><Text>%s</Text></TextInfo>" % (i, name)
              for i, name in enumerate(NPC_NAMES)]
    lines += ["  </NPCName>", "</data>", ""]
    return "\n".join(lines).encode("utf-8")


# ---- the board levels of the rule document ---------------------------------

FOODS = ["Tomato", "Carrot", "Eggplant", "Mushroom", "Pepper", "Corn"]


def food_setup(foods):
    rates = [100, 100, 100, 80, 60, 40]
    return "".join("<PieceSetup><Piece>Piece_%s</Piece><Rate>%d</Rate></PieceSetup>" % (f, rates[i])
                   for i, f in enumerate(foods))


def board_code(cells):
    return ",".join(cells)


def level_foods(n):
    """The foods board n draws from: the first levels leave out the last."""
    return FOODS if n > 5 else FOODS[:5]


def rare_food_count(piece, count):
    """The count a goal asks of a food: the rarest, drawn 40 times in 500,
    comes to the stick so seldom that the level check's plain player met
    no goal of it behind stones (M.17 asked twelve, M.29 ten, and eight
    was still lost): half."""
    return count // 2 if piece == "Piece_Corn" else count


def level_board(n):
    """Board n's layers and goal, the rarest food's counts lowered."""
    main, up, goal = level_layers_and_goal(n)
    return main, up, [(piece, rare_food_count(piece, count)) for piece, count in goal]


def level_layers_and_goal(n):
    """The Main and Up layers of board n, and its goal: (piece, count)
    pairs to pop. Each series' tenth level is its boss level; the others
    cycle through open food, a stone ceiling, scattered garbage, a stone
    ring and locked food. A food the goal names is one the board draws.

    Every goal is one a new player's hand and stick can meet: a goal
    counts foods only, since no stick without the stick-touch ability
    and no starter card breaks a stone or hits the boss; and no stone
    stands in the bottom row, where it would shut its column to the
    stick (M.2's floor once shut six of eight)."""
    foods = level_foods(n)
    main = ["E"] * 64
    up = []
    food = foods[n % len(foods)]
    if n % 10 == 0:
        # The boss level: the two rings of obstacles and the locked foods
        # of its series at once, and three foods to pop.
        for c in (9, 14, 49, 54):
            main[c] = "Garbage1"
        up = ["E"] * 64
        for c in (24, 31, 32, 39):
            up[c] = "Lock1" if n < 20 else "Lock2"
        return main, up, [("Piece_" + food, 12), ("Piece_" + foods[(n + 2) % len(foods)], 10),
                          ("Piece_" + foods[(n + 4) % len(foods)], 8)]
    kind = n % 5
    if kind == 1:
        return main, up, [("Piece_" + food, 12 + n % 7)]
    if kind == 2:
        cells = [c for c in range(1, 7)] + ([8 + c for c in range(2, 6)] if n > 10 else [])
        for c in cells:
            main[c] = "Stone1"
        # The second row of stones of the later series leaves the stick
        # fewer foods to reach: the plain player of the level check pops
        # twelve there within a new player's steps, not fourteen.
        return main, up, [("Piece_" + food, 14 if n <= 10 else 12)]
    if kind == 3:
        cells = [9, 14, 49, 54] + ([27, 36] if n > 10 else [])
        for c in cells:
            main[c] = "Garbage1"
        return main, up, [("Piece_" + food, 10 + n % 5)]
    if kind == 4:
        cells = [18, 19, 20, 21, 26, 29, 34, 37, 42, 43, 44, 45]
        for c in cells:
            main[c] = "Stone2" if n > 20 else "Stone1"
        # The ring keeps a third of the board from the stick: two foods
        # at twelve and eight were lost by the level check's plain player
        # on nearly every board.
        return main, up, [("Piece_" + food, 10), ("Piece_" + foods[(n + 3) % len(foods)], 6)]
    up = ["E"] * 64
    for c in (24, 25, 30, 31, 32, 33, 38, 39):
        up[c] = "Lock1" if n < 20 else "Lock2"
    return main, up, [("Piece_" + food, 14), ("Piece_" + foods[(n + 2) % len(foods)], 10)]


def level_info(key, n, remark):
    main, up, goal = level_board(n)
    foods = level_foods(n)
    parts = ["<Key>%s</Key>" % key, "<Remark>%s</Remark>" % remark, "<SceneId>%d</SceneId>" % (1 + (n - 1) // 10),
             "<BgmId>1</BgmId>"]
    if n % 10 == 0:
        parts.append("<Icon>Boss</Icon>")
    parts.append("<Pieces>%s</Pieces>" % food_setup(foods))
    parts.append("<UserStepLimit>%d</UserStepLimit>" % (22 - n % 6))
    parts.append('<WinCondition type="LevelWinCondition_PopPiece"><Pieces>%s</Pieces></WinCondition>' % "".join(
        "<PopPieceCondition><Piece>%s</Piece><Count>%d</Count></PopPieceCondition>" % g for g in goal))
    parts.append("<LayerMain>%s</LayerMain>" % board_code(main))
    if up:
        parts.append("<LayerUP>%s</LayerUP>" % board_code(up))
    parts.append("<WinStarThree>%d</WinStarThree>" % (2400 + 150 * n))
    return "    <LevelInfo>%s</LevelInfo>" % "".join(parts)


def board_levels():
    """Every main and side level of the pack as a board of the rules."""
    lines = [level_info(level_id, n, "main level %d" % n) for n, level_id in enumerate(MAIN_LEVEL_IDS, start=1)]
    lines += [level_info(level_id, 3 + 7 * i, "side level %s" % key)
              for i, (level_id, (key, _)) in enumerate(zip(SIDE_LEVEL_IDS, SIDE_LEVELS))]
    return lines


def rules_document():
    """data/rules/DudodDirro.xml with the pack's levels in its Level
    section: the hand-written levels stay, the generated ones are written
    afresh at the section's end."""
    with open(RULES, "r", encoding="utf-8") as f:
        text = f.read()
    # The generated rows, under their ids, and under the keys they once had.
    keys = set(MAIN_LEVEL_IDS) | set(SIDE_LEVEL_IDS) | set(MAIN_LEVELS) | {key for key, _ in SIDE_LEVELS}
    keys |= set(CHALLENGE_LEVEL_IDS) | set(ADVENTURE_LEVEL_IDS)
    # The tower pieces and their group are written afresh too, at the end
    # of their sections.
    generated = {"<LevelInfo><Key>": keys, "<PieceInfo><Key>": set(TOWER_PIECES),
                 "<PieceGroup><Key>": {TOWER_GROUP}}
    out = []
    for line in text.split("\n"):
        stripped = line.strip()
        opening = next((o for o in generated if stripped.startswith(o)), None)
        if opening is not None:
            key = stripped[len(opening):stripped.index("</Key>")]
            if key in generated[opening]:
                continue
        if line == "  </Level>":
            out += board_levels() + challenge_board_levels() + adventure_board_levels()
        elif line == "  </Piece>":
            out += tower_piece_infos()
        elif line == "  </PieceGroup>":
            out += tower_piece_groups()
        out.append(line)
    return "\n".join(out).encode("utf-8")


# ---- writing -------------------------------------------------------------

def lz4_frame(content):
    """The stated length, then one LZ4 block that is a single run of literals."""
    n = len(content)
    block = bytearray()
    if n < 15:
        block.append(n << 4)
    else:
        block.append(0xF0)
        rest = n - 15
        while rest >= 255:
            block.append(255)
            rest -= 255
        block.append(rest)
    block += content
    return struct.pack("<i", n) + bytes(block)


def json_bytes(doc):
    return (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def world():
    """The pack's keys the sample saves name."""
    return {
        "pets": [(key, rare) for key, enabled, rare, *_ in PETS if enabled and key != "Moss"],
        "starters": STARTER_PETS,
        "professions": player_config()["CardDeckProfessions"],
        # What each profession's rules grant, in the rules' order.
        "abilities": {info["Profession"]: [a["Ability"] for a in info["Abilities"]] for _, info in PROFESSIONS},
        "main_levels": MAIN_LEVEL_IDS,
        "challenge_levels": CHALLENGE_LEVEL_IDS,
        "adventure_levels": {difficulty: level_id for level_id, (_, difficulty, *_) in
                             zip(ADVENTURE_LEVEL_IDS, ADVENTURE_LEVELS)},
        "hotpots": [key for key, _ in HOTPOTS],
        "cooking": {key: info["CookingDuration"] for key, info in HOTPOTS},
        "sticks": [key for key, _ in STICKS],
        "daily_tasks": [key for key, _ in DAILY_TASKS],
        "quests": [(key, kind, [(count, fields.get("Level")) for _, fields, count in steps])
                   for key, kind, _, steps, _, _ in QUESTS],
        "sites": [key for key, *_ in SITES],
        "site_locators": [site_locator(key) for key, *_ in SITES],
        "items": [key for key, _ in INVENTORY_ITEMS],
        "flags": GUILD_FLAGS,
        "island_rewards": [key for key, _ in ISLAND_REWARDS],
        "site_shops": [(key, site_shop(i)) for i, (key, *_) in enumerate(SITES)],
        "season": season_config()["SeasonId"],
    }


def outputs():
    """(folder, file name) -> bytes, every file the generator owns: the
    pack's beside this script, the sample accounts in data/servers and the
    rule document in data/rules."""
    for key, language, placeholder in client_texts.missing_placeholders():
        raise SystemExit("client text %s (%s) lacks %s, which the client fills in" %
                         (key, ("en_us", "zh_cn")[language], placeholder))
    # A flag a guild may pick must have its art in the interface pack.
    with open(os.path.join(HERE, "..", "ui", "pack.json"), encoding="utf-8") as f:
        drawn = {sprite["name"] for sprite in json.load(f)["sprites"]}
    for flag in GUILD_FLAGS:
        if flag not in drawn:
            raise SystemExit("guild flag %s has no sprite in the interface pack" % flag)
    files = {}
    for name, doc in [("data", data_document())] + [(lang, language_document(lang)) for lang in sorted(LANGUAGES)]:
        source = json_bytes(doc)
        files[(HERE, name + ".json")] = source
        files[(HERE, name + ".lz4")] = lz4_frame(source)
    files[(HERE, "Text.xml")] = npc_text()
    rules = rules_document()
    files[(HERE, "DudodDirro.xml")] = rules
    files[(RULES_FOLDER, "DudodDirro.xml")] = rules
    for name, content in server_samples.outputs(world()).items():
        files[(SERVERS, name)] = content
    return files


def placed(folder, out):
    """Where a file of `folder` goes when writing into `out` instead."""
    if out is None:
        return folder
    return {HERE: out, SERVERS: os.path.join(out, "servers"), RULES_FOLDER: os.path.join(out, "rules")}[folder]


def write(out=None):
    for (folder, name), content in sorted(outputs().items()):
        path = os.path.join(placed(folder, out), name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)


def check():
    differ = []
    for (folder, name), content in sorted(outputs().items()):
        path = os.path.join(folder, name)
        committed = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                committed = f.read()
        if committed != content:
            differ.append(os.path.relpath(path, os.path.join(HERE, "..", "..", "..")))
    for path in differ:
        print("%s differs from what data/packs/builtin/generate.py writes; run it and commit the result" % path)
    return 1 if differ else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write into this folder instead of the pack's own")
    parser.add_argument("--check", action="store_true", help="fail when the committed files are not what is written")
    args = parser.parse_args()
    if args.check:
        return check()
    write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
