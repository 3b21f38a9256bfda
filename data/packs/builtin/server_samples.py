"""The loopback servers' sample accounts (data/servers/): a new player, a
second player for public profiles, the sample guild with its messages, a
seasoned player with a history, the replays the TV shows and the match a
fresh challenge is offered.

Every key a save names is a row key of the built-in pack (generate.py
imports the lists below to build both sides from one source). Dates are
the servers' own text form, month first.
"""
import json

import recorded_replays

NEVER = "01/01/0001 00:00:00"

GUILD_ID = "guild-loopback"
GUILD_NAME = "Loopback Cooks"
SECOND_ID = 5000000777
SECOND_NAME = "Pepper Rival"
# Below the first id the login server gives a new account, so no new
# account ever takes it.
SEASONED_ID = 4200000001
SEASONED_NAME = "Old Ladle"


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def lines_object(groups):
    """One object written a group of members per line."""
    parts = [",".join(compact(k) + ":" + compact(v) for k, v in group) for group in groups]
    return ("{" + ",\n".join(parts) + "}\n").encode("utf-8")


def pet_item(pet, level, cards, total, new=False):
    return {"Pet": pet, "Version": 1, "Level": level, "CardNum": cards, "CardNumTotal": total, "IsNew": new}


# ---- the files as they stood ---------------------------------------------

# The cats of the home page: each opened for both sample players.
CATS = ["GoldCat", "RingCat", "ChallengeCat", "ProtectCat"]

# The shop's first-charge product (ShopConfig.FirstChargeProductName): the
# new player's promotion record names it.
FIRST_CHARGE = "GemsA"

# Where the sample battles were fought: the new player's resource island
# battle names the first side level.
RESOURCE_LEVEL = "L.1"


def mail(mail_id, kind, time, language, title, content, gold=0, diamonds=0, checked=False, claimed=False,
         also=()):
    """One mail: its content listed under the language's code (the mail
    list shows only mails with content in the client's language), then the
    (language, title, content) of each other language it is written in;
    the first title and text stand on the mail itself."""
    contents = [{"Language": language, "Title": title, "Content": content}]
    contents += [{"Language": lang, "Title": t, "Content": c} for lang, t, c in also]
    return {"Id": mail_id, "Type": kind, "Time": time, "Contents": contents, "MailChecked": checked,
            "RewardGolds": gold, "RewardDiamonds": diamonds, "RewardClaimed": claimed,
            "Language": language.split("_")[0], "Title": title, "Content": content}


def shop_card(card, times, cool_down_end=NEVER, cool_down_start=NEVER):
    """A card the shop offers the player, with how often it was bought."""
    return {"Card": card, "Times": times, "CDEndTimeStamp": cool_down_end, "CDStartTimeStamp": cool_down_start}


def shop_chests(bought):
    """The player's state of each of the shop's chests, in the shop's order."""
    return [{"BuyCount": n, "BuyCountTotal": 3 * n + 1 if n else 0, "CoolDownEndTime": NEVER} for n in bought]


# The items of the battle's item bar, in its order.
MAGIC_ITEM_TYPES = ("ClearStick", "ClearOne", "AllPieceRandom", "AddStep", "ClearKind")


def magic_items(counts):
    return [{"MagicItemType": kind, "CardNum": n} for kind, n in zip(MAGIC_ITEM_TYPES, counts)]


def new_player(world):
    """A new player: the pack's three starter cards, the first stick, the
    first daily task, the first main level to play; a pot on the first
    stove (the quickest kind, a minute: the game server starts it at the
    account's first login, so it is done a minute after) and the second stove
    free; a pot waiting and two free hotpot slots; the cats open; a solo
    adventure on the first side level, open without an end; the first-charge
    offer not bought yet. Nothing a player who never played could not have:
    no battles, no mails, no hotpot lost to a raid."""
    first = world["starters"]
    hotpots = world["hotpots"]
    return lines_object([
        [("Id", 0), ("PlayerNameCreated", False), ("PlayerName", ""), ("CharacterLevel", 1), ("Experience", 0),
         ("Vitality", 30), ("Gold", 500), ("Diamond", 50), ("Star", 0), ("Ring", 0), ("BattleRank", 0),
         ("RankMax", 0)],
        [("CharacterAbility", {"Enabled": False, "BaseStick": world["sticks"][0], "Professions": ["Neutral"],
                               "Abilities": []})],
        [("OpenedGameSystem", CATS + ["ShopCard"])],
        [("CurrentLevel", world["main_levels"][0]), ("TopMainLevel", ""), ("IsLevelStarted", False)],
        [("MainLevels", [{"Level": world["main_levels"][0], "State": "New", "Star": 0, "HighScore": 0,
                          "AdsAdditionalReward": False}])],
        # Enough cards of the first for one level-up; the last just found.
        [("Pets", [pet_item(first[0], 1, 4, 4), pet_item(first[1], 1, 0, 0), pet_item(first[2], 1, 0, 0, True)])],
        [("CardDecks", [{"Profession": "Neutral", "Cards": first}])],
        [("BattleNotifyItems", [])],
        [("HotpotSlots", [
            {"State": "HasHotpot", "Hotpot": hotpots[1], "Rank": 40, "Duration": world["cooking"][hotpots[1]],
             "Protection": False},
            {"State": "Empty", "Hotpot": "", "Rank": 0, "Duration": 0, "Protection": False},
            {"State": "Empty", "Hotpot": "", "Rank": 0, "Duration": 0, "Protection": False}])],
        [("CookingSlots", [
            {"State": "HasHotPot", "Hotpot": hotpots[0], "Rank": 0, "FinishTime": NEVER,
             "ProtectionFinishTime": NEVER, "ProtectionDuration": 0},
            {"State": "Empty", "Hotpot": "", "Rank": 0, "FinishTime": NEVER, "ProtectionFinishTime": NEVER,
             "ProtectionDuration": 0}])],
        [("DailyTaskSlots", [{"DailyTask": world["daily_tasks"][0], "Value": 0, "IsClaimed": False}])],
        # The one adventure the map offers: the first side level, no end time.
        [("SoloAdventureItems", [{"Level": RESOURCE_LEVEL, "Monster": "", "DifficluteValue": 1,
                                  "FinishTime": NEVER}])],
        [("Sites", []), ("OpenedSites", [])],
        # Guilds open at a higher level: a new player is in none.
        [("Guild", None)],
        # The challenge chest holds no star yet: the challenge cat counts from
        # its first opening's none.
        [("ChallengeChest", {"Value": 0, "StartTime": NEVER, "Price": 0, "Times": 0})],
        # Two cards on offer, none bought yet; the three chests untouched.
        [("ShopCardItems", [shop_card(first[1], 0), shop_card("Pebble", 0)]), ("ShopChests", shop_chests((0, 0, 0)))],
        [("Promotions", [{"ProductName": FIRST_CHARGE, "HasEndTime": False, "EndTime": NEVER, "Purchased": False}])],
        [("Mails", []), ("NewMailFlag", False)],
        # A few of each item the battle's item bar offers, to try it with.
        [("MagicItems", magic_items((2, 1, 1, 1, 1)))],
    ])


def second_player(world):
    rare = [key for key, r in world["pets"] if r == "Rare"]
    return lines_object([
        [("PlayerId", SECOND_ID), ("PlayerName", SECOND_NAME), ("PlayerPubId", "P%d" % SECOND_ID),
         ("CharacterLevel", 12), ("BattleRank", 610), ("AverageDefendTowerCount", 5)],
        [("Brief", {"BattleTimes": 58, "WinTimes": 41, "WinStar3Times": 19, "LoseTimes": 17, "ProtectedTimes": 12,
                    "PerfectProtectedTimes": 4, "HotpotObtainTimes": 33, "HotpotGrabTimes": 15, "HotpotCookTimes": 27,
                    "HighestRank": 655})],
        [("AttackPets", [pet_item(rare[0], 4, 2, 40), pet_item(rare[1], 3, 1, 25)])],
        [("GuildId", GUILD_ID), ("GuildName", GUILD_NAME), ("GuildFlagKey", ""), ("GuildTitle", "Captain"),
         ("GuildContribution", 310)],
    ])


# The guild's members: its captain, the seasoned player and a cook of the
# TV's games.
GUILD_MEMBERS = [
    (SECOND_ID, SECOND_NAME, 12, 610, 310, "Captain", "11/20/2026 08:00:00", "12/31/2026 21:20:00"),
    (SEASONED_ID, SEASONED_NAME, 6, 640, 145, "Manager", "11/02/2026 10:30:00", "12/31/2026 08:10:00"),
    (5000000801, "Basil Bold", 9, 880, 90, "Member", "12/05/2026 17:45:00", "12/31/2026 12:00:00"),
]


def member_record(pid, name, level, rank, points, title, joined, visited):
    return {"Id": pid, "PubId": "P%d" % pid, "PlayerName": name, "CharacterLevel": level, "Rank": rank,
            "Contribution": points, "Title": title, "JoinTime": joined, "VisitTime": visited}


def guild_adventure(world):
    """The guild's adventure on the pack's Normal adventure level: started
    on the 30th, running for three days, the captain ahead, the seasoned
    player's turn not yet taken. The two plays so far brought 9 of the
    board's 24 towers down."""
    return {"Level": world["adventure_levels"]["Normal"], "Difficulty": "Normal", "Pets": [pet_item("Tide", 4, 0, 0), pet_item("Brine", 3, 0, 0)],
            "Players": [{"PlayerId": SECOND_ID, "PlayerName": SECOND_NAME, "TowerCount": 6, "Score": 820,
                         "IsFinished": True, "IsFinalWinner": False, "IsRewardClaimed": False},
                        {"PlayerId": 5000000801, "PlayerName": "Basil Bold", "TowerCount": 3, "Score": 410,
                         "IsFinished": True, "IsFinalWinner": False, "IsRewardClaimed": False}],
            "Record": {"Pieces": [], "Seed": 7301, "TowerTotal": 24, "TowerRest": 15, "Win": False},
            "StartTime": "12/30/2026 08:00:00", "EndTime": "01/02/2027 08:00:00",
            "NextStartTime": "01/03/2027 08:00:00", "CurrentPlayerId": 0, "CurrentPlayerName": "",
            "CurrentEndTime": NEVER}


def guild_record(guild_id, name, description, flag, level, experience, min_rank_index, members, created,
                 adventure=None):
    return {"Id": guild_id, "GuildServerId": "loopback", "Name": name, "Description": description,
            "IconKey": flag, "Experience": experience, "GuildLevel": level, "MinRank": 100 * min_rank_index,
            "MinRankIndex": min_rank_index, "Members": [member_record(*m) for m in members],
            "CreateTime": created, "UpdateTime": "12/31/2026 21:20:00", "GuildAdventure": adventure}


def guild(world):
    return (compact(guild_record(GUILD_ID, GUILD_NAME, "The guild of the loopback servers", "Flag/Ladle", 1, 320,
                                 0, GUILD_MEMBERS, "11/20/2026 08:00:00", guild_adventure(world))) + "\n").encode("utf-8")


# One message of each kind, newest first: a chat line, a notice, a
# replay of the captain's game and Basil's card request, which the captain
# supplied to and the seasoned player (holding spare Tide cards) still can,
# for the three days the request runs (GuildConfig.CardSupplyTimeLimitH).
CARD_REQUEST = {"Id": "CR-sample-1", "PlayerId": 5000000801, "Time": "01/01/2027 06:00:00", "Card": "Tide",
                "CardNumRequest": 6, "CardNumSupply": 2, "CardNumReceive": 0, "SuppliedPlayers": [SECOND_ID]}
# The seasoned player's own request: the captain and Basil have supplied
# three Brine cards it has not received yet, so the player receives them.
OWN_CARD_REQUEST = {"Id": "CR-sample-2", "PlayerId": SEASONED_ID, "Time": "01/01/2027 05:00:00", "Card": "Brine",
                    "CardNumRequest": 6, "CardNumSupply": 3, "CardNumReceive": 0,
                    "SuppliedPlayers": [SECOND_ID, 5000000801]}


def guild_messages(world):
    mains = world["main_levels"]
    rival = (SECOND_ID, SECOND_NAME, 12, 610)
    basil = (5000000801, "Basil Bold", 9, 880)
    theirs = [("Tide", 4), ("Brine", 3)]
    his = [("Ember", 6), ("Saffron", 4)]
    replay = notify("guild-replay-1", "12/31/2026 19:00:00", "Attack", mains[7], True, 210, 15,
                    [p for p, _ in theirs], [p for p, _ in his], replay_item(rival, basil, (theirs, his), 3, 930))
    notice = {"Contents": [{"Language": "en_us", "Title": "Guild news", "Content": "Basil Bold joined the guild."},
                           {"Language": "zh_cn", "Title": "公会消息", "Content": "Basil Bold 加入了公会。"},
                           {"Language": "zh_tw", "Title": "公會訊息", "Content": "Basil Bold 加入了公會。"}]}
    items = [
        {"Id": "msg-sample-4", "Time": "01/01/2027 06:00:00", "SenderPlayerId": 5000000801,
         "SenderPlayerName": "Basil Bold", "MessageType": "CardRequest", "CardRequest": CARD_REQUEST},
        {"Id": "msg-sample-5", "Time": "01/01/2027 05:00:00", "SenderPlayerId": SEASONED_ID,
         "SenderPlayerName": SEASONED_NAME, "MessageType": "CardRequest", "CardRequest": OWN_CARD_REQUEST},
        {"Id": "msg-sample-3", "Time": "12/31/2026 19:05:00", "SenderPlayerId": SECOND_ID,
         "SenderPlayerName": SECOND_NAME, "MessageType": "Replay", "Replay": replay},
        {"Id": "msg-sample-2", "Time": "12/28/2026 09:00:00", "SenderPlayerId": 0, "SenderPlayerName": "",
         "MessageType": "SystemNotice", "Notice": notice},
        {"Id": "msg-sample-1", "Time": "12/28/2026 08:00:00", "SenderPlayerId": SECOND_ID,
         "SenderPlayerName": SECOND_NAME, "MessageType": "Chat", "Message": "Who wants a rematch?"},
    ]
    return ('{"Messages":[\n' + ",\n".join(compact(m) for m in items) + "\n]}\n").encode("utf-8")


# The other guilds of the loopback world, as the guild page lists and finds
# them; their whole records are in guilds/<id>.json (no guild server serves
# their messages). id, name, level, flag, the band index a member needs,
# description, members (name, level, rank), founded.
OTHER_GUILDS = [
    ("guild-sample-2", "Spice Brigade", 3, "Flag/Pepper", 2, "Hot pots only.",
     [("Chilli Max", 14, 920), ("Saffron Sue", 11, 760)], "10/01/2026 12:00:00"),
    ("guild-sample-3", "Midnight Noodles", 2, "Flag/Star", 1, "We cook after dark.",
     [("Ramen Ray", 9, 540), ("Udon Ida", 7, 430), ("Soba Sam", 6, 380)], "10/15/2026 23:00:00"),
    ("guild-sample-4", "Dumpling Lords", 5, "Flag/Peak", 4, "Top ranks, full steamers.",
     [("Bao Boss", 18, 1380)], "09/03/2026 09:00:00"),
    ("guild-sample-5", "Tofu Tacticians", 1, "Flag/Anchor", 0, "",
     [("Bean Curd", 3, 90), ("Miso Mo", 2, 40)], "12/20/2026 18:00:00"),
]


def other_guild_record(n, entry):
    guild_id, name, level, flag, band, description, members, created = entry
    titles = ["Captain", "ViceCaptain", "Manager", "Member"]
    rows = [(6000000000 + 100 * n + i, who, lv, rank, 40 * (len(members) - i), titles[min(i, 3)], created,
             "12/31/2026 12:00:00") for i, (who, lv, rank) in enumerate(members)]
    return guild_record(guild_id, name, description, flag, level, 500 * level * level, band, rows, created)


def other_guilds():
    items = [compact({"Id": e[0], "Name": e[1], "GuildLevel": e[2], "IconKey": e[3], "MemberCount": len(e[6])})
             for e in OTHER_GUILDS]
    return ('{"Guilds":[\n' + ",\n".join(items) + "\n]}\n").encode("utf-8")


# A resource island each way for the seasoned player: one it holds (the
# defend phase: the rival attacks until 04:00, the player defends until
# 26:03:04 after the day began) and one it attacks. The server moves the
# times to the account's first login (ISLAND_REFERENCE there).
ISLAND_REFERENCE = "01/01/2027 00:00:00"
# The seasoned player's protection ends six hours after that reference.
PROTECTION_END = "01/01/2027 06:00:00"


def resource_islands(world):
    me = {"PlayerId": SEASONED_ID, "PlayerName": SEASONED_NAME, "CharacterLevel": 6, "Rank": 640,
          "Profession": "Warrior", "Cards": [pet_item("Ember", 8, 0, 0), pet_item("Tide", 6, 0, 0)]}
    rival = {"PlayerId": SECOND_ID, "PlayerName": SECOND_NAME, "CharacterLevel": 12, "Rank": 610,
             "Profession": "Energy", "Cards": [pet_item("Brine", 3, 0, 0)]}
    rewards = world["island_rewards"]
    held = {"Id": "island-sp-1", "RewardIndex": 4, "RewardKey": rewards[4], "BattleRound": 1, "DefendSide": "FactionA",
            "AttackEndTime": "01/01/2027 04:00:00", "DefendEndTime": "01/02/2027 02:03:04",
            "ClaimEndTime": "01/02/2027 14:03:04", "Level": "L.1", "TowerCount": 5, "TowerIncrement": 1,
            "Score": 640, "PlayerIdA": SEASONED_ID, "PlayerLocationA": "Res.North", "PlayerSetupA": me,
            "PlayerIdB": SECOND_ID, "PlayerLocationB": "Res.South", "PlayerSetupB": rival, "DataVersion": 1}
    attacked = dict(held, Id="island-sp-2", RewardIndex=9, RewardKey=rewards[9], DefendSide="FactionB",
                    AttackEndTime="01/01/2027 06:00:00", DefendEndTime="01/01/2027 20:00:00",
                    ClaimEndTime="01/02/2027 08:00:00", Level="L.2", Score=0, PlayerLocationA="Res.South",
                    PlayerLocationB="Res.North")
    return lines_object([[("ResourceIslands", [held, attacked])]])


# ---- the seasoned player -------------------------------------------------

def main_level_items(cleared, main_keys):
    """Cleared levels with their stars, the next one played, none after."""
    stars = [2, 3, 3, 1, 3, 3, 2, 3, 1, 2, 3, 2, 1, 3, 2]
    items = []
    for n, key in enumerate(main_keys[:cleared + 1]):
        done = n < cleared
        items.append({"Level": key, "State": "Cleared" if done else "Played", "Star": stars[n % len(stars)] if done
                      else 0, "HighScore": (900 + 37 * n) * (stars[n % len(stars)] if done else 1),
                      "AdsAdditionalReward": n % 4 == 1})
    return items


def replay_item(attacker, defender, pets, star, score, strengthened=None):
    """strengthened: pet key -> its strengthening, for the cards that have one."""
    def card(p, lv):
        item = pet_item(p, lv, 0, 0)
        if strengthened and p in strengthened:
            item["Strengthen"] = strengthened[p]
        return item
    return {"PlayerId": attacker[0], "PlayerName": attacker[1], "PlayerCharLevel": attacker[2],
            "PlayerRank": attacker[3], "PlayerPets": [card(p, lv) for p, lv in pets[0]],
            "DefenderId": defender[0], "DefenderName": defender[1], "DefenderCharLevel": defender[2],
            "DefenderRank": defender[3], "DefenderPets": [card(p, lv) for p, lv in pets[1]],
            "TowerCount": 5, "TowerIncrement": 1, "ScoreMax": 1000, "Score": score, "ScoreBase": 100,
            "Cleared": star > 0, "Star": star}


def notify(storage, time, kind, level, win, gold, rank, attack, defend, replay, revenge_end=NEVER):
    replay = recorded_replays.with_record(storage, level, replay)
    return {"StorageId": storage, "Time": time, "BattleType": kind, "Level": level, "AttackerWin": win,
            "GoldMod": gold, "RingMod": gold // 10, "DiamondMod": 0, "RankMod": rank, "ProtectedTimesInARow": 0,
            "Hotpot": None, "Replay": replay, "RevengeStarted": False, "RevengeEndTime": revenge_end,
            "OnStageAttackPets": attack, "OnStageDefendPets": defend, "DefeatedAttackPets": [],
            "DefeatedDefendPets": []}


NEW_QUESTS = ["Quest.IslandRescue", "Quest.OrchardPath"]
DONE_QUESTS = ["Quest.HarbourFeast"]


def seasoned_player(world):
    """`world`: the pack's keys (generate.py's lists), so each one the save
    names exists there."""
    me = (SEASONED_ID, SEASONED_NAME, 6, 640)
    rival = (SECOND_ID, SECOND_NAME, 12, 610)
    pets = world["pets"]  # (key, rarity) of every enabled pet
    by_rare = {}
    for key, rare in pets:
        by_rare.setdefault(rare, []).append(key)
    owned = []
    # Every rarity, at several levels and card counts: the first of each
    # high, the later ones lower, one just found.
    levels = {"Normal": (5, 3, 1), "Rare": (6, 4, 3), "Epic": (8, 7, 6), "Legend": (10, 9, 9)}
    for rare in ("Normal", "Rare", "Epic", "Legend"):
        for i, key in enumerate(by_rare[rare]):
            level = levels[rare][min(i, 2)]
            owned.append(pet_item(key, level, (7 * i + 3) % 11, 20 + 15 * i + 12 * level, new=i == 2))
    # The first epic card strengthened once, its cool-down over.
    for item in owned:
        if item["Pet"] == by_rare["Epic"][0]:
            item.update({"Strengthen": 1, "CDStartTimeStamp": "12/27/2026 10:00:00",
                         "CDEndTimeStamp": "12/27/2026 10:30:00"})
    decks = []
    pool = [p["Pet"] for p in owned]
    for i, profession in enumerate(world["professions"]):
        decks.append({"Profession": profession, "Cards": [pool[(i * 3 + k) % len(pool)] for k in range(5)]})
    mains = world["main_levels"]
    cleared = 15  # the first series and half of the second
    hotpots = world["hotpots"]
    cooking = world["cooking"]  # hotpot key -> its cooking seconds
    mine = [(pool[0], 5), (pool[5], 5), (pool[9], 8)]
    theirs = [("Pebble", 4), ("Ripple", 6)]
    notifies = [
        notify("replay-sp-1", "12/30/2026 18:20:00", "Attack", mains[4], True, 240, 18, [p for p, _ in mine],
               [p for p, _ in theirs], replay_item(me, rival, (mine, theirs), 3, 910)),
        notify("replay-sp-2", "12/30/2026 21:05:00", "Defend", mains[6], True, -120, -9, [p for p, _ in theirs],
               [p for p, _ in mine], replay_item(rival, me, (theirs, mine), 2, 640), "12/31/2026 21:05:00"),
        notify("replay-sp-3", "12/31/2026 07:45:00", "Defend", mains[2], False, 60, 6, [p for p, _ in theirs],
               [p for p, _ in mine], replay_item(rival, me, (theirs, mine), 0, 310)),
    ]
    sites = world["sites"]
    quests = world["quests"]  # (key, type, [(count, the level it asks cleared or None)])
    in_progress = []
    for n, (key, kind, steps) in enumerate(quests):
        if kind in ("MainQuest", "SideQuest", "AchivementQuest") or n % 2 == 0:
            # Some first steps done, the later ones part of the way.
            # A level step counts the clear the save holds.
            values = [(1 if mains.index(level) < cleared else 0) if level else
                      s if i == 0 and n % 2 == 0 else (n // 2 + i) % s for i, (s, level) in enumerate(steps)]
            progress = [{"Progress": v, "Completed": v >= s} for v, (s, _) in zip(values, steps)]
            # The harbour feast is done, waiting for its claim (with the
            # advert's bonus); the castaway cook is new, its dialog unseen.
            if key in DONE_QUESTS:
                progress = [{"Progress": s, "Completed": True} for s, _ in steps]
            in_progress.append({"Quest": key, "ShopItem": None, "StartTime": "12/28/2026 06:00:00",
                                "EndTime": NEVER, "IsNew": key in NEW_QUESTS, "Progress": progress})
    offers = lambda kind: [key for key, k, _ in quests if k == kind]  # noqa: E731
    mails = [
        mail("mail-sp-1", "SystemAnnouncement", "12/24/2026 12:00:00", "en_us", "Winter stew week",
             "Every hotpot cooks a little faster until the new year.", gold=300, diamonds=10, checked=True,
             claimed=True),
        # Written in every language: each client has a gift to claim.
        mail("mail-sp-2", "System", "12/29/2026 09:00:00", "zh_cn", "新年礼物", "感谢一整年的陪伴，这是给你的宝石。",
             diamonds=25, also=[("en_us", "A new year's gift", "Thank you for a whole year of cooking: these gems are yours."),
                                ("zh_tw", "新年禮物", "感謝一整年的陪伴，這是給你的寶石。")]),
        mail("mail-sp-3", "Message", "12/31/2026 08:10:00", "en_us", "From Pepper Rival",
             "Your defence held. Rematch at the harbour?", checked=True),
        # A client in traditional Chinese sees this one.
        mail("mail-sp-4", "SystemAnnouncement", "12/31/2026 10:00:00", "zh_tw", "年終小宴",
             "今晚港口有火鍋宴，帶上你的寵物一起來吧！", gold=100),
    ]
    daily = [{"DailyTask": key, "Value": value, "IsClaimed": claimed}
             for key, value, claimed in zip(world["daily_tasks"], (3, 1, 0, 2), (True, False, False, False))]
    return lines_object([
        [("Id", SEASONED_ID), ("PlayerNameCreated", True), ("PlayerName", SEASONED_NAME), ("CharacterLevel", 6),
         ("Experience", 520), ("Vitality", 27), ("Gold", 2600), ("Diamond", 185), ("Star", 36), ("Ring", 600),
         ("BattleRank", 640), ("RankMax", 690)],
        [("AverageDefendTowerCount", 5), ("DefendTowerMin", 3), ("DefendTowerMax", 7)],
        # The figures of a player who has played for two months; its recent
        # battles (above) are among them.
        [("Stats", {"BattleTimes": 26, "WinTimes": 17, "WinStar3Times": 8, "LoseTimes": 9, "ProtectedTimes": 6,
                    "PerfectProtectedTimes": 2, "HotpotObtainTimes": 14, "HotpotGrabTimes": 5, "HotpotCookTimes": 11,
                    "HighestRank": 690})],
        # A protection of six hours from the island reference, which the
        # server moves to the account's first login: the bar counts down.
        [("BattleProtectEndTime", PROTECTION_END)],
        # Every ability the unlocked professions' rules grant, each once.
        [("CharacterAbility", {"Enabled": True, "BaseStick": world["sticks"][0], "Professions": world["professions"],
                               "Abilities": list(dict.fromkeys(
                                   a for p in world["professions"] for a in world["abilities"].get(p, [])))})],
        [("OpenedGameSystem", CATS + ["ChallengeMode", "ShopCard", "Guild", "ResourceIsland", "BlackIronActivity",
                                      "SoloAdventure"])],
        # A challenge chest filling up, a ring chest ready (the rings held
        # reach the banking mark), a timer chest still running and a gold
        # chest bought twice today.
        [("ChallengeChest", {"Value": 7, "StartTime": "12/30/2026 08:00:00", "Price": 0, "Times": 2})],
        [("RingChest", {"Value": 12, "StartTime": "12/29/2026 08:00:00", "Price": 0, "Times": 1})],
        [("TimerChest", {"Value": 1, "StartTime": "12/31/2026 22:30:00", "Price": 0, "Times": 3})],
        [("GoldBuyingChest", {"Value": 2, "StartTime": "12/31/2026 09:00:00", "Price": 200, "Times": 2})],
        [("CurrentLevel", mains[cleared]), ("TopMainLevel", mains[cleared - 1]), ("IsLevelStarted", False)],
        [("MainLevels", main_level_items(cleared, mains))],
        [("Pets", owned)],
        # Five cards a deck: the three free slots and the two bought since.
        [("EquipPetAttackSlots", 5)],
        [("CardDecks", decks)],
        [("BattleNotifyItems", notifies)],
        # Each slot state: a pot waiting, one being opened, one lost to a
        # raid, and a free slot.
        [("HotpotSlots", [
            {"State": "HasHotpot", "Hotpot": hotpots[0], "Rank": 120, "Duration": cooking[hotpots[0]],
             "Protection": False},
            {"State": "SlotOpening", "Hotpot": hotpots[1], "Rank": 260, "Duration": cooking[hotpots[1]],
             "Protection": True},
            {"State": "HotpotLost", "Hotpot": hotpots[2], "Rank": 480, "Duration": cooking[hotpots[2]],
             "Protection": False},
            {"State": "Empty", "Hotpot": "", "Rank": 0, "Duration": 0, "Protection": False}])],
        # Each stove state: one cooking, a free one, one lost to a raid and,
        # last, one being opened. The home page draws a stove being opened
        # like a free one, but nothing cooks on it: put before the free
        # stove, it looked free while a pot went past it to the free one.
        [("CookingSlots", [
            {"State": "HasHotPot", "Hotpot": hotpots[0], "Rank": 0, "FinishTime": "12/31/2026 23:30:00",
             "ProtectionFinishTime": "01/01/2027 01:00:00", "ProtectionDuration": 1800},
            {"State": "Empty", "Hotpot": "", "Rank": 1, "FinishTime": NEVER, "ProtectionFinishTime": NEVER,
             "ProtectionDuration": 0},
            {"State": "HotpotLost", "Hotpot": hotpots[3], "Rank": 2, "FinishTime": "12/31/2026 19:00:00",
             "ProtectionFinishTime": NEVER, "ProtectionDuration": 0},
            {"State": "SlotOpening", "Hotpot": hotpots[1], "Rank": 3, "FinishTime": "12/31/2026 20:00:00",
             "ProtectionFinishTime": NEVER, "ProtectionDuration": 0}])],
        [("OpenedSites", sites[:2])],
        # The second site is the time-limited one: open until the 11th.
        [("Sites", [{"Site": key, "TimeEnabled": i == 1, "StartTime": "12/28/2026 00:00:00",
                     "EndTime": "01/11/2027 00:00:00", "OfferEnabled": True, "ShopItems": shop}
                    for i, (key, shop) in enumerate(world["site_shops"][:2])])],
        [("ShipPosition", {"Type": "Site", "Key": sites[0]})],
        [("InventoryItems", [{"Item": world["items"][0], "Count": 4}, {"Item": world["items"][1], "Count": 1}])],
        # Items of the battle's item bar, the stick's used up.
        [("MagicItems", magic_items((0, 3, 2, 4, 2)))],
        [("DailyTaskSlots", daily)],
        [("Quests", in_progress)],
        [("DailyQuestsOffer", offers("DailyOffer")), ("WeeklyQuestsOffer", offers("WeeklyOffer"))],
        [("DataCreateTime", "11/02/2026 10:15:00"), ("LastVitalityRecoverTime", "12/31/2026 22:00:00"),
         ("DailyResetTime", "12/31/2026 00:00:00"), ("WeeklyResetTime", "12/28/2026 00:00:00")],
        [("ShopChests", shop_chests((2, 1, 0)))],
        # Two cards on offer, one bought twice already; one card to
        # strengthen in the shop, its cool-down running.
        [("ShopCardItems", [shop_card(by_rare["Rare"][0], 2), shop_card(by_rare["Epic"][1], 0)]),
         ("ShopCardStrengthen", [shop_card(by_rare["Rare"][1], 1, "01/01/2027 12:00:00", "12/31/2026 12:00:00")])],
        [("Guild", {"GuildId": GUILD_ID, "GuildName": GUILD_NAME, "GuildIconKey": "", "GuildTitle": "Manager",
                    "GuildContribution": 145, "ChallengePoint": 60, "ResIslandPoint": 15, "AdventurePoint": 0,
                    "OfferQuestPoint": 8, "ChallengeClaimable": True, "ResIslandClaimable": False,
                    "AdventureClaimable": False, "OfferQuestClaimable": False,
                    "RewardEndTime": "01/04/2027 00:00:00", "TotalGuildContribution": 610})],
        # One adventure waiting on the second side level, the other slot free.
        [("SoloAdventureItems", [{"Level": "L.2", "Monster": "", "DifficluteValue": 2,
                                  "FinishTime": "01/08/2027 00:00:00"},
                                 {"Level": "", "Monster": "", "DifficluteValue": 0, "FinishTime": NEVER}])],
        # Level 6 reached and level 7 (700) part way; the free rewards
        # claimed to 4, the pass's to 2: both rows have claimable levels left.
        [("SeasonData", {"SeasonId": world["season"], "Level": 6, "Experience": 450, "ClaimedLevel": 4,
                         "ClaimedLevelEx": 2})],
        [("Mails", mails), ("NewMailFlag", True)],
    ])


def tv_replays(world):
    """The TV's replays: other players' games, in the notification form."""
    mains = world["main_levels"]
    a = (5000000801, "Basil Bold", 9, 880)
    b = (5000000802, "Nori Knot", 8, 850)
    c = (SECOND_ID, SECOND_NAME, 12, 610)
    first = [("Cinder", 9), ("Thorn", 6), ("Saffron", 4)]
    second = [("Ember", 6), ("Tide", 4)]
    # Every replay listed is one whose record was kept: a game without one
    # would only answer that it is gone.
    items = [
        notify("tv-1", "12/31/2026 12:00:00", "Attack", mains[9], True, 410, 22, [p for p, _ in first],
               [p for p, _ in second], replay_item(a, b, (first, second), 3, 980, strengthened={"Cinder": 2})),
        notify("tv-2", "12/31/2026 15:30:00", "Attack", mains[12], False, 0, -11, [p for p, _ in second],
               [p for p, _ in first], replay_item(c, a, (second, first), 0, 280)),
    ]
    return lines_object([[("Replays", items)]])


# ---- the other players' profiles -----------------------------------------

def brief(battles, wins, three_stars, held, perfect, highest):
    return {"BattleTimes": battles, "WinTimes": wins, "WinStar3Times": three_stars, "LoseTimes": battles - wins,
            "ProtectedTimes": held, "PerfectProtectedTimes": perfect, "HotpotObtainTimes": wins // 2,
            "HotpotGrabTimes": wins // 4, "HotpotCookTimes": battles // 2, "HighestRank": highest}


def profile(pid, name, level, rank, towers, pets, figures, standing=None):
    record = {"PlayerId": pid, "PlayerName": name, "PlayerPubId": "P%d" % pid, "CharacterLevel": level,
              "BattleRank": rank, "AverageDefendTowerCount": towers,
              "AttackPets": [pet_item(p, lv, 0, 0) for p, lv in pets], "Brief": figures}
    if standing:
        guild_id, guild_name, flag, title, points = standing
        record.update({"GuildId": guild_id, "GuildName": guild_name, "GuildFlagKey": flag, "GuildTitle": title,
                       "GuildContribution": points})
    return record


def other_players(world):
    """The profile each other player the samples name answers with (the
    guild's members, the replays' players, the other guilds' members), so
    the window a tap on one opens reads their pets and figures, not zeros
    beside a row that lists their win. Basil's hold the games the samples
    list: his three-star win over Nori, the captain's attack he held and
    the captain's win over him; Nori's their loss to Basil."""
    basil = next(m for m in GUILD_MEMBERS if m[0] == 5000000801)
    players = [
        profile(basil[0], basil[1], basil[2], basil[3], 4, [("Cinder", 9), ("Thorn", 6), ("Saffron", 4)],
                brief(31, 20, 9, 7, 2, 905), (GUILD_ID, GUILD_NAME, "Flag/Ladle", basil[5], basil[4])),
        profile(5000000802, "Nori Knot", 8, 850, 4, [("Ember", 6), ("Tide", 4)], brief(24, 13, 4, 5, 1, 870)),
    ]
    keys = [key for key, _ in world["pets"]]
    for n, entry in enumerate(OTHER_GUILDS):
        guild_id, guild_name, _, flag, _, _, members, _ = entry
        record = other_guild_record(n, entry)
        for i, member in enumerate(record["Members"]):
            level, rank = member["CharacterLevel"], member["Rank"]
            battles = 4 * level + 3
            wins = battles * 3 // 5
            pets = [(keys[(7 * n + 3 * i + k) % len(keys)], max(1, level // 2 - k)) for k in range(2)]
            players.append(profile(member["Id"], member["PlayerName"], level, rank, 3 + level % 3, pets,
                                   brief(battles, wins, wins // 3, level, level // 4, rank + 25),
                                   (guild_id, guild_name, flag, member["Title"], member["Contribution"])))
    return players


def battle_match(world):
    """The match the game server offers for a fresh challenge: the second
    player's defence on a challenge level of the Banquet, the chapter of the
    seasoned player's rank, with a pot on one of its stoves to win. A match
    names a challenge level: the client finds no board for any other."""
    rival = [("Tide", 4), ("Brine", 3)]
    return lines_object([
        [("BattleType", "Challenge"), ("PlayerId", SECOND_ID), ("PlayerName", SECOND_NAME), ("PlayerCharLevel", 12),
         ("PlayerPets", [pet_item(p, lv, 0, 0) for p, lv in rival]), ("Profession", "Warrior"), ("Rank", 610)],
        [("Level", world["challenge_levels"][4]), ("Seed", 4821), ("Score", 1200), ("Towers", []), ("Gold", 120),
         ("Ring", 12), ("MyDefendScore", 0), ("RankMod", 14), ("TowerIncrement", 1), ("TowerCount", 5)],
        [("Hotpots", [{"IsCookingHotpot": True, "Index": 0, "Hotpot": world["hotpots"][1], "HasFinishTime": False,
                       "FinishTime": NEVER, "Duration": world["cooking"][world["hotpots"][1]]}])],
    ])


def outputs(world):
    """File name -> bytes, every file of data/servers."""
    files = {
        "battle_match.json": battle_match(world),
        "guild.json": guild(world),
        "guild_messages.json": guild_messages(world),
        "new_player.json": new_player(world),
        "other_guilds.json": other_guilds(),
        "resource_islands.json": resource_islands(world),
        "second_player.json": second_player(world),
        "seasoned_player.json": seasoned_player(world),
        "tv_replays.json": tv_replays(world),
    }
    for n, entry in enumerate(OTHER_GUILDS):
        files["guilds/%s.json" % entry[0]] = (compact(other_guild_record(n, entry)) + "\n").encode("utf-8")
    for record in other_players(world):
        files["players/%d.json" % record["PlayerId"]] = (compact(record) + "\n").encode("utf-8")
    return files
