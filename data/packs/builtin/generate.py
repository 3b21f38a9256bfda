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
import filecmp
import json
import os
import shutil
import struct
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing but the pack is written beside it
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from client_texts import TEXTS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RULES = os.path.normpath(os.path.join(HERE, "..", "..", "rules", "DudodDirro.xml"))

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
    ("Curve.HotpotSlotLevels", curve([1, 2, 4, 7])),
    ("Curve.HotpotSlotPrices", curve([0, 120, 450, 1000])),
    ("Curve.CookingSlotLevels", curve([1, 3, 6])),
    ("Curve.CookingSlotPrices", curve([0, 200, 700])),
    ("Curve.BattleCoreRate", curve([1.0, 1.04, 1.08, 1.13, 1.18, 1.24])),
    ("Curve.GoldOffsetDown", curve([1.0, 0.9, 0.8, 0.7, 0.6])),
    ("Curve.GoldOffsetUp", curve([1.0, 1.1, 1.2, 1.3, 1.4])),
    ("Curve.RingOffsetDown", curve([1.0, 0.85, 0.7, 0.55, 0.4])),
    ("Curve.RingOffsetUp", curve([1.0, 1.15, 1.3, 1.45, 1.6])),
    ("Curve.RankAddDown", curve([20, 16, 12, 8, 4])),
    ("Curve.RankAddUp", curve([20, 24, 28, 32, 36])),
    ("Curve.StickReduceScore", curve([1.0, 0.95, 0.9, 0.85, 0.8])),
    ("Curve.SeasonChestCards", curve([0, 1, 1, 2, 2, 3, 3, 4, 4, 5])),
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


def pool_item(rate, gold=(0, 0), diamond=(0, 0), ring=(0, 0), vitality=(0, 0), hotpot=(0, 0)):
    return {"PoolRate": rate, "GoldMin": gold[0], "GoldMax": gold[1], "DiamondMin": diamond[0],
            "DiamondMax": diamond[1], "RingMin": ring[0], "RingMax": ring[1], "VitalityMin": vitality[0],
            "VitalityMax": vitality[1], "HotpotMin": hotpot[0], "HotpotMax": hotpot[1]}


POOLS = [
    ("Pool.TimerChest", rec("RewardPool", PoolItems=[
        pool_item(0.7, gold=(40, 80), hotpot=(1, 1)), pool_item(0.3, gold=(60, 120), ring=(5, 10))])),
    ("Pool.GoldChest", rec("RewardPool", PoolItems=[
        pool_item(0.6, gold=(150, 300), hotpot=(1, 2)), pool_item(0.4, gold=(200, 400), diamond=(1, 3))])),
    ("Pool.ChallengeChest", rec("RewardPool", PoolItems=[
        pool_item(1.0, gold=(300, 500), diamond=(5, 10), hotpot=(2, 3))])),
    ("Pool.LevelChest", rec("RewardPool", PoolItems=[
        pool_item(0.8, gold=(20, 50), vitality=(1, 2)), pool_item(0.2, diamond=(1, 2))])),
]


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
    ("Stick.Branch", rec("StickInfo", ImageIndex=1, StickLength=2, MatchPopMode="Normal", LimitOneEnergy=True,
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
        MainLevelMax=3,
        EnableTutorial=False,
    )


def character_level(level):
    """The numbers of one character level, grown by hand-picked steps."""
    return {"LevelUpExp": 40 * level * level + 60, "LevelUpGold": 100 * level, "ProtectionCatHours": 2 + level // 3,
            "VitalityMax": 30 + 2 * level, "GameStep": 20 + level // 2, "StepShield": 2 + level // 4,
            "GoldStorageMax": 500 * level, "GoldCatPerHour": 20 + 10 * level, "RingCatPerHour": 2 + level,
            "ExDefendPetHp": 5 * level, "MaxGrabbedHotpotCount": 2 + level // 3, "CardCount": 8 + 2 * level,
            "CardDeckCount": min(4, 1 + level // 3)}


def player_config():
    return rec(
        "PlayerConfig",
        PlayerIdBegin=100000,
        CharacterLevelConfigs=[character_level(n) for n in range(1, 11)],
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
                             for lv, star, dmin, dmax in ((1, 6, 2, 4), (2, 10, 3, 6), (4, 15, 5, 9), (6, 21, 8, 14))],
    )


def star(score, gold, ring, rank, protect):
    return {"ScoreRate": score, "GoldRate": gold, "RingRate": ring, "RankRate": rank, "ProtectingTime": protect}


# Rank bands: a new player starts at 0; each band's lower bound is its Rank.
RANK_BANDS = [(0, 200, 1, 3), (150, 400, 2, 4), (400, 800, 3, 5), (800, 1500, 4, 6), (1400, 2500, 5, 7),
              (2200, 4000, 6, 8)]


def battle_config():
    ranks = [{"Rank": rank, "NpcGoldMax": gold, "NpcTowerMin": tower, "NpcBattleTimes": times,
              "NpcBattleWinTimes": times // 2, "NpcBattleWin3StarTimes": times // 3, "NpcBattleProtectedTimes": 1}
             for rank, gold, tower, times in RANK_BANDS]
    return rec(
        "BattleConfig",
        CoreRateConfig="Curve.BattleCoreRate",
        Star1Config=star(0.3, 0.5, 0.4, 0.5, 1800),
        Star2Config=star(0.6, 0.8, 0.7, 0.8, 3600),
        Star3Config=star(0.9, 1.0, 1.0, 1.0, 7200),
        RankConfigs=ranks,
        MaxRank=5000,
        HighRankResetAt=3000,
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


def solo_adventure_config():
    return rec("SoloAdventureConfig", Levels=["L.1", "L.2", "L.3"], StepCount=18, MaxCount=2, RefreshTimeSpanM=120,
               DurationH=8, ExCurrencies=[], ExCurrencyMin=1, ExCurrencyMax=3)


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
        {"Name": "Banquet chest", "Currency": "Diamond", "Value": 120, "Reward": "RingPool.Ripened",
         "Rare": "Quality3", "DailyCountLimit": 1, "RequireAds": False, "CoolDownM": 240},
    ]
    packs = [{"Name": "Gems" + letter, "ProductId": "dudod.gems." + letter.lower(), "DefaultPriceText": price,
              "IconKey": "Shop/Gems" + letter, "Title": "ClientText.Title_InAppPerchase_Gems_" + letter,
              "Currency": "Diamond", "Amount": amount, "IsPromotion": False, "DurationH": 0}
             for letter, price, amount in (("A", "0.99", 60), ("B", "4.99", 320), ("C", "9.99", 680),
                                           ("D", "19.99", 1400), ("E", "49.99", 3800), ("F", "99.99", 8000))]
    packs.append({"Name": "SeasonPass", "ProductId": "dudod.season.pass", "DefaultPriceText": "7.99",
                  "IconKey": "Shop/SeasonPass", "Title": "ClientText.Button_SeasonPass", "Currency": "None",
                  "Amount": 1, "IsPromotion": True, "DurationH": 720})
    return rec("ShopConfig", ShopCardPrices=card_prices, ShopStrengthenPrices=strengthen, ChargeDiamondRate=10,
               DiamondGoldRate=25, DiamondRingRate=2, DiamondVitialityRate=0.5, DiamondTimeRate=120,
               DiamondCDTimeRate=180, ShopChests=chests, InAppPurchaseItems=packs, FirstChargeProductName="GemsA",
               DailySignEnabled=False, DailyAdsEnabeld=False)


def currency_reward(currency, value):
    return rec("RewardItemCurrency", Currency=currency, Value=value)


def season_config():
    # Level L needs the experience of row L - 1; the pass adds the second reward.
    levels = [{"Experience": 100 * n, "Reward": currency_reward("Gold", 150 * n),
               "RewardEx": currency_reward("Diamond", 5 * n)} for n in range(1, 11)]
    return rec("SeasonConfig", SeasonId="Bloom", ExpRewards=levels, ChestItemCount=0, ChestPets=["Ember", "Ripple"],
               ChestCardCountInit=3, ChestCardCountLvUp="Curve.SeasonChestCards",
               ChallengeItemReward={"Min": 1, "Max": 3}, ResourceIslandItemReward={"Min": 2, "Max": 4},
               SoloAdvantureItemReward={"Min": 1, "Max": 2}, SideQuestItemReward={"Min": 1, "Max": 2},
               SeasonPassProduct="SeasonPass")


def guild_config():
    return rec("Vavovi.GuildModel.GuildConfig", GuildNameLengthMin=2, GuildNameLengthMax=16, GuildDescLengthMax=80,
               MaxMember=30, GuildLevelConfigs=[{"Experience": 500 * n * n} for n in range(0, 8)],
               GuildFlags=["Flag/Ladle", "Flag/Pepper", "Flag/Wave", "Flag/Peak"], PointChallenge=10,
               PointChallengeStar3=20, PointResIsland=15, PointNormalLevel=5, PointSoloAdventure=10,
               PointBlackIronDefense=15, PointDailyOffer=8, PointWeeklyOffer=25, MaxPoint=1000, GuildExpRate=1,
               PointVisibility="TitledMember", TitleMaxViceCaptain=2, TitleMaxManager=4, ServerEvictTimeSpanM=30,
               ServerReloadTimeSpanS=60, ClientReloadTimeSpanS=30, ChangeLeaderTimeSpanDay=7,
               CardRequestTimesDaily=3, CardRequestNumRate=1, CardRequestCleanUpDays=3, MaxCardSupplyRate=0.5,
               CardSupplyTimesDaily=10, CardSupplyExpMul=2, CardSupplyTimeLimitH=8)


def config_table():
    return table("Config", "C", numbered([
        ("Game", game_config()),
        ("Player", player_config()),
        ("Social", rec("SocialConfig", Platform="None")),
        ("Shop", shop_config()),
        ("Ads", rec("AdsConfig")),
        ("AdNetwork", rec("IronSourceConfig")),
        ("Battle", battle_config()),
        ("ResourceIsland", resource_island_config()),
        ("SoloAdventure", solo_adventure_config()),
        ("Season", season_config()),
        ("Guild", guild_config()),
    ]))


# ---- levels, pets and the rest -----------------------------------------

SERIES = [("Meadow", 1), ("Orchard", 2), ("Harbour", 3), ("Summit", 4)]


def series_table():
    return table("LevelSeries", "S", [row(name, n, rec("LevelSeries", Icon="Series/" + name)) for name, n in SERIES])


# What each main level asks before it opens and what clearing it adds:
# the first is open to all, the second waits for character level 2, the
# third pays a little gold.
MAIN_LEVEL_CONDITIONS = {
    1: rec("LevelConditionInfo", RewardType="None", RewardValue=0, ChestType="Quality1"),
    2: rec("LevelConditionInfo", Condition=rec("LvCondition_CharacterLevel", Level=2), RewardType="None",
           RewardValue=0, ChestType="Quality1"),
    3: rec("LevelConditionInfo", RewardType="Gold", RewardValue=80, ChestType="Gold"),
}


def main_levels_table():
    rows = []
    for n in (1, 2, 3):
        rows.append(row("Main%d" % n, n,
                        rec("MainLevelInfo", Tutorial="Tutorial.Main1" if n == 1 else ""),
                        rec("LevelBasicInfo", LevelType="Main", Series="S.1", ScoreStar1=100 * n,
                            ScoreStar2=200 * n, ScoreStar3=300 * n),
                        MAIN_LEVEL_CONDITIONS[n]))
    return table("MainLevel", "M", rows)


def side_levels_table():
    # The last one sits in a series the data lacks on purpose: the readers
    # must cope with it.
    placed = [("Orchard%d" % n, "S.2") for n in range(1, 7)] + [("Summit1", "S.4"), ("Drifting", "S.9")]
    return table("SideLevel", "L", [row(key, i + 1, rec("LevelBasicInfo", LevelType="Side", Series=series))
                                    for i, (key, series) in enumerate(placed)])


def pet(enabled, rare, unlock, abandoned=False):
    fields = {"Enabled": enabled}
    if abandoned:
        fields["Abandoned"] = True
    fields["Rare"] = rare
    fields["UnlockRankLevel"] = unlock
    return rec("PetInfo", **fields)


def pets_table():
    return table("Pet", "P", numbered([
        ("Ember", pet(True, "Epic", 2)),
        ("Pebble", pet(True, "Normal", 5)),
        ("Gale", pet(False, "Normal", 1)),
        ("Moss", pet(True, "Normal", 1, abandoned=True)),
        ("Sprout", pet(True, "Normal", 1)),
        ("Ripple", pet(True, "Epic", 2)),
    ]))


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


# One hotpot of each rarity; a rarer one cooks longer and opens later.
HOTPOTS = [
    ("Hotpot.Mushroom", rec("HotpotInfo", Name="Mushroom broth", ImageKey="Hotpot/Mushroom", Type="Gold", Rare="Normal",
                            CookingDuration=1800, RandomWeight=50, OpenedCharacterLevel=1)),
    ("Hotpot.Pepper", rec("HotpotInfo", Name="Pepper pot", ImageKey="Hotpot/Pepper", Type="Card", Rare="Rare",
                          CookingDuration=5400, RandomWeight=30, OpenedCharacterLevel=2)),
    ("Hotpot.Seafood", rec("HotpotInfo", Name="Harbour seafood pot", ImageKey="Hotpot/Seafood", Type="Experience",
                           Rare="Epic", CookingDuration=14400, RandomWeight=15, OpenedCharacterLevel=4)),
    ("Hotpot.Summit", rec("HotpotInfo", Name="Summit feast", ImageKey="Hotpot/Summit", Type="All", Rare="Legend",
                          CookingDuration=28800, RandomWeight=5, OpenedCharacterLevel=7)),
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


def data_document():
    return document([
        config_table(),
        table("Curve", "V", numbered(CURVES)),
        table("CardLevelUp", "U", numbered(CARD_LEVEL_UPS)),
        table("RewardPool", "W", numbered(POOLS)),
        table("RingRewardPool", "X", numbered(RING_POOLS)),
        table("Stick", "K", numbered(STICKS)),
        table("Hotpot", "H", numbered(HOTPOTS)),
        table("DailyTask", "D", numbered(DAILY_TASKS)),
        series_table(),
        main_levels_table(),
        side_levels_table(),
        pets_table(),
        table("StoryReward", "R", numbered([("Chapter1", rec("RewardInfo")), ("Chapter2", rec("RewardInfo"))])),
        effect_actors_table(),
        table("Tutorial.ClientGlobalController", "G", [row("Script", 1, raw="var triggers = {};\n")]),
    ])


# ---- the languages -------------------------------------------------------

def text(value):
    return rec("ClientTextInfo", Text=value)


LANGUAGES = {
    "en_us": {
        "suffix": "en",
        "tips": ["Tap two matching pieces to swap them.", "A full dish feeds your pets.",
                 "Stars unlock the next series."],
        "client": [("LanguageName", "English"), ("Bootstrap_Loading", "Loading...")],
    },
    "zh_cn": {
        "suffix": "zh",
        "tips": ["点击两个相同的棋子来交换。", "盘子装满就能喂饱宠物。"],
        "client": [("LanguageName", "简体中文"), ("Bootstrap_Loading", "加载中...")],
    },
}


def language_document(language):
    language_texts = LANGUAGES[language]
    tips = [row("Tip%d" % (i + 1), i + 1, text(t)) for i, t in enumerate(language_texts["tips"])]
    # The language's own name and the loading line first, then every fixed
    # client text in the client's order.
    which = 0 if language == "en_us" else 1
    texts = list(language_texts["client"])
    named = {key for key, _ in texts}
    texts += [(key, pair[which]) for key, pair in TEXTS.items() if key not in named]
    client = [row("ClientText." + key, i + 1, text(t)) for i, (key, t) in enumerate(texts)]
    return document([table("LoadingTipsText", "T" + language_texts["suffix"], tips),
                     table("ClientText", "X" + language_texts["suffix"], client)])


NPC_NAMES = ["Chef Bramble", "Chef Juniper", "Chef Thistle"]


def npc_text():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<data>", "  <NPCName>"]
    lines += ["    <TextInfo><Key>NPC_Name%d</Key><Text>%s</Text></TextInfo>" % (i, name)
              for i, name in enumerate(NPC_NAMES)]
    lines += ["  </NPCName>", "</data>", ""]
    return "\n".join(lines).encode("utf-8")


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


def outputs():
    """File name -> bytes, every file the generator owns."""
    files = {}
    for name, doc in [("data", data_document())] + [(lang, language_document(lang)) for lang in sorted(LANGUAGES)]:
        source = json_bytes(doc)
        files[name + ".json"] = source
        files[name + ".lz4"] = lz4_frame(source)
    files["Text.xml"] = npc_text()
    with open(RULES, "rb") as f:
        files["DudodDirro.xml"] = f.read()
    return files


def write(folder):
    os.makedirs(folder, exist_ok=True)
    for name, content in sorted(outputs().items()):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


def check():
    folder = tempfile.mkdtemp(prefix="builtin-pack-")
    try:
        write(folder)
        differ = [name for name in sorted(outputs())
                  if not os.path.exists(os.path.join(HERE, name))
                  or not filecmp.cmp(os.path.join(folder, name), os.path.join(HERE, name), shallow=False)]
    finally:
        shutil.rmtree(folder)
    for name in differ:
        print("data/packs/builtin/%s differs from what generate.py writes; run it and commit the result" % name)
    return 1 if differ else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="write into this folder instead of the pack's own")
    parser.add_argument("--check", action="store_true", help="fail when the committed files are not what is written")
    args = parser.parse_args()
    if args.check:
        return check()
    write(args.out or HERE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
