#!/usr/bin/env python3
"""Writes content/scripts/campaign.json: the whole campaign from the splash of a fresh data folder,
through the menus into every level in the order the mode rotation offers them, to the all-complete
panel. Each level is played by its own script of content/scripts/campaign/ (its steps without its
stored keys and its quit, timed from its scene's load by a `waitScene` step); between levels the
run taps the real buttons: the end screen's Next (or its rate-us No first), the offered mode's
Select, the level list's Select, the weapon pages (an entry, Buy when the level's weapon is not
owned yet, Select), the kennel's Select.

The order is worked out here as the menu would work it out: the detour markers are read from the
main menu scene, and the level flow's rules (completion keys, detours closed by a completed level,
the wallet's least) are followed level by level. Where the run cannot go on it stops and the reason
is printed: a level without a script yet, or one whose script does not yet hold after the levels
before it (NOT_YET_IN_RUN; both after its scene has loaded, with its level group checked), a weapon
that cannot be had yet (at the level list), or a rotation that offers nothing new.

Standard library only; run from anywhere:

    python3 scripts/campaign_script.py            # writes the file, prints where the run ends
    python3 scripts/campaign_script.py --check    # exit 1 when the written file differs
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
OUT = CONTENT / "scripts" / "campaign.json"
LEVELS = CONTENT / "scripts" / "campaign"
MENU_SCENE = CONTENT / "scenes" / "MainMenu.scene.json"
CATALOGUE = ROOT / "game" / "showcase" / "Button_Which_Show_Weapon_OneByOne.cpp"

SOLDIER, SNIPER, TANK = "soldier", "sniper", "tank"
LAST = {SOLDIER: 36, SNIPER: 12, TANK: 10}
# Level-to-scene table of the soldier levels: 1 and 2, then 3-30 by the remainder by three, then 31-36.
SOLDIER_SCENES = ["1", "3"] + [{0: "2", 1: "3", 2: "1"}[n % 3] for n in range(3, 31)] + ["1", "3", "2", "1", "3", "2"]
SCENE = {SNIPER: "SniperMode", TANK: "TankMode"}
MODE_KEY = {SOLDIER: "SoldierMode", SNIPER: "SniperMode", TANK: "TankMode"}
DONE_KEY = {SOLDIER: "Level{}Completed", SNIPER: "SniperLevel{}Completed", TANK: "TankLevel{}Completed"}
# Detours: the family a mode's checkpoints open, and the one a completed level of the mode closes.
OPENS = {SOLDIER: "C_Level", SNIPER: "S_Level", TANK: "T_Level"}
CLOSES = {SOLDIER: ("T_Level", range(1, 11)), SNIPER: ("C_Level", (2, 4, 6, 8, 10, 12, 14, 16, 18, 29, 30)),
          TANK: ("S_Level", range(1, 11))}

LIST = {SOLDIER: "Canvas/LevelSelections", SNIPER: "Canvas/LevelSelectionSniperMode",
        TANK: "Canvas/LevelSelectionTankMode"}
CENTRE_LABEL = {SOLDIER: "Soldier", SNIPER: "Sniper", TANK: "Tank"}
# The level whose completion key puts each list in its all-done state (end entry lit, no Select).
LIST_ALL_DONE = {SOLDIER: 36, SNIPER: 11, TANK: 10}
# The levels whose completion shows the all-complete panel.
ALL_COMPLETE = {SOLDIER: 36, SNIPER: 10, TANK: 10}
ALL_MODES_BUTTON = {SOLDIER: "CenterButton", SNIPER: "LeftButton", TANK: "RightButton"}
PRIMARY = "Canvas/WeaponSelection/PrimaryWeapon/Primary Showcase"
PISTOL = "Canvas/WeaponSelection/SecondaryWeapon/Pistol Showcase"
RIFLE = "Canvas/WeaponSelectionSniper/Sniper Showcase"
END = "End Screens/GameComplete"
NEXT = END + "/InnerGameComplete/Next"
HOME = END + "/InnerGameComplete/Main Menu"
RATE_US_NO = END + "/RateUsPanel/No"

# Level scripts that win their level alone but not yet after the random state the levels before
# them leave: the run stops at them, in their scene, until they do.
NOT_YET_IN_RUN = {}

START_POINTS = 200       # the wallet of a fresh data folder
LOADING_BAR = 9.0        # from the main menu's load with the loading panel to the main menu's buttons
SCENE_WAIT = 40          # seconds a scene has to load after the tap that asks for it


def entry(panel, n):
    return f"{panel}/Scroll View/Viewport/Content/Level {n}"


def weapon_entry(showcase, n):
    return f"{showcase}/Scroll View/Viewport/Content/Weapon {n}"


# ---------------------------------------------------------------- what the game holds

def detour_markers():
    """The mode carousel's detour markers, as the main menu scene holds them."""
    scene = json.loads(MENU_SCENE.read_text())
    found = []

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "ModeSelectionAccordingToLevelComplete":
                found.append(c["fields"])
        for ch in o.get("children", []):
            walk(ch)
    for o in scene["objects"]:
        walk(o)
    if len(found) != 1:
        sys.exit(f"campaign_script: expected one mode carousel in {MENU_SCENE}, found {len(found)}")
    f = found[0]
    return {SOLDIER: f["soldierModeActive"]["OtherModeActive_AtLevels"],
            SNIPER: f["sniperModeActive"]["OtherModeActive_AtLevels"],
            TANK: f["tankModeActive"]["OtherModeActive_AtLevels"]}, f.get("ActiveModeModule", True)


def catalogue():
    """The weapon tables of the shop: by stored index, the list entry, ownership key, price, unlock key."""
    text = CATALOGUE.read_text()

    def table(name):
        m = re.search(name + r"(?:\[\d*\])?\s*=\s*\{(.*?)\};", text, re.S)
        if not m:
            sys.exit(f"campaign_script: no table {name} in {CATALOGUE}")
        return m.group(1)
    prim = {}
    for m in re.finditer(r'\{"[^"]+", (\d+), \d+, (nullptr|"\w+"), (?:nullptr|"[^"]*"), (nullptr|"\w+"), (\d+), (\d+)\}',
                         table("kPrimary")):
        pos, unlock, key, price, index = m.groups()
        prim[int(index)] = {"entry": int(pos) + 1, "unlock": None if unlock == "nullptr" else unlock.strip('"'),
                            "key": None if key == "nullptr" else key.strip('"'), "price": int(price)}

    def plain(name):
        out = {}
        for m in re.finditer(r'\{(?:nullptr|"[^"]*"), (nullptr|"\w+"), (\d+), (\d+)\}', table(name)):
            key, price, index = m.groups()
            out[int(index)] = {"entry": int(index), "unlock": None,
                               "key": None if key == "nullptr" else key.strip('"'), "price": int(price)}
        return out
    pistol, rifle = plain("kPistol"), plain("kRifle")
    hints = [(m.group(1), m.group(2), float(m.group(3)), int(m.group(4)))
             for m in re.finditer(r'\{"(\w+)", "(\w+)", (\d+), (\d+), \d+\}', table("kHintRules"))]
    if len(prim) != 16 or len(pistol) != 4 or len(rifle) != 3 or not hints:
        sys.exit(f"campaign_script: cannot read the weapon tables of {CATALOGUE}")
    return prim, pistol, rifle, hints


def level_script(mode, n):
    """A level's own script: its stored keys, its play steps (no keys, no quit) and its end time."""
    path = LEVELS / f"{mode}-{n:02d}.json"
    if not path.exists():
        return None
    steps = json.loads(path.read_text())["steps"]
    keys, play, end = {}, [], None
    for s in steps:
        if "setPrefs" in s:
            if s["at"] != 0:
                sys.exit(f"campaign_script: {path.name} stores keys after its start")
            keys.update(s["setPrefs"])
        elif "quit" in s:
            end = s["at"]
        else:
            play.append(s)
    if end is None:
        end = max(s["at"] for s in steps)
    return {"file": path.name, "keys": keys, "steps": play, "end": end}


def scene_of(mode, n):
    return SOLDIER_SCENES[n - 1] if mode == SOLDIER else SCENE[mode]


def rate_us_level(mode, n):
    """The levels whose complete screen asks for a rating first (until the player rated the game)."""
    return (mode != SNIPER and n == 3) or n in (7, 9, 11, 13, 15)


# ---------------------------------------------------------------- the player's progress

class Progress:
    """The keys the menu and the level flow read, followed as the run writes them."""

    def __init__(self, markers, rotation_on):
        self.markers = markers
        self.rotation_on = rotation_on
        # A first start on an English device: the language with its voice.
        self.keys = {"Points": START_POINTS, "Language": "English", "PlayerCanSpeak": 1}
        self.mode = None
        self.opened = None  # the detour the last rotation offered

    def get(self, key):
        return self.keys.get(key, 0)

    def done(self, mode, n):
        return self.get(DONE_KEY[mode].format(n))

    def newest(self, mode):
        """The level the mode's list selects: one past the highest completed (None: the list is all done)."""
        all_done = LIST_ALL_DONE[mode]
        if self.done(mode, all_done) == 1:
            # The sniper list's last entry is level 12 and its end entry at once: still tappable.
            if mode == SNIPER and self.done(SNIPER, 12) != 1:
                return 12
            return None
        highest = max([k for k in range(1, all_done) if self.done(mode, k) == 1], default=0)
        return highest + 1

    def all_complete(self):
        return all(self.done(m, n) == 1 for m, n in ALL_COMPLETE.items())

    def set_mode(self, mode):
        self.mode = mode
        for m, k in MODE_KEY.items():
            self.keys[k] = 1 if m == mode else 0

    def rotation(self, after_level):
        """The main menu's rotation: ("list", mode) or ("offer", mode) or ("all", None)."""
        mode = self.mode
        self.opened = None
        if not self.rotation_on:
            return ("list" if after_level else "offer", mode)
        soldier_key = self.done(SOLDIER, 29 if after_level else 30)

        def due(m, levels):
            for n in levels:
                if self.markers[m][n - 1] == self.done(m, n) and self.get(f"{OPENS[m]}{n}Completed") != 1:
                    return n
            return 0

        def offer(m, n, offered):
            self.keys[f"{OPENS[m]}{n}Completed_InProgress"] = 1
            self.opened = f"{OPENS[m]}{n}Completed"
            self.set_mode(offered)
            return ("offer", offered)

        if mode == SOLDIER:
            if self.done(SNIPER, 10) != 1:
                n = due(SOLDIER, [2, 4, 6, 8, 10, 12, 14, 16, 18, 29] + ([] if after_level else [30]))
                if n:
                    return offer(SOLDIER, n, SNIPER)
                return ("list" if after_level else "offer", SOLDIER)
            if self.done(TANK, 10) == 0:
                self.set_mode(TANK)
                return ("offer", TANK)
            return ("all", None)
        if mode == SNIPER:
            if self.done(TANK, 10) != 1:
                n = due(SNIPER, range(1, 11))
                if n:
                    return offer(SNIPER, n, TANK)
                return ("list" if after_level else "offer", SNIPER)
            if soldier_key != 0:
                return ("all", None)
            self.set_mode(SOLDIER)
            return ("offer", SOLDIER)
        if soldier_key != 1:
            n = due(TANK, range(1, 11))
            if n:
                return offer(TANK, n, SOLDIER)
            return ("list" if after_level else "offer", TANK)
        if self.done(SNIPER, 10) == 0:
            self.set_mode(SNIPER)
            return ("offer", SNIPER)
        if self.done(SOLDIER, 30) != 0:
            return ("all", None)
        self.set_mode(SOLDIER)
        return ("offer", SOLDIER)

    def complete(self, mode, n):
        """The level flow at a level's end: its points, its key, one open detour of the family
        closed; returns the closed detour's key, or None."""
        self.keys["Points"] = self.get("Points") + (1000 if n > 22 else 350)
        self.keys[DONE_KEY[mode].format(n)] = 1
        family, numbers = CLOSES[mode]
        for k in numbers:
            if self.get(f"{family}{k}Completed_InProgress"):
                self.keys[f"{family}{k}Completed"] = 1
                self.keys[f"{family}{k}Completed_InProgress"] = 0
                return f"{family}{k}Completed"
        return None


# ---------------------------------------------------------------- the run

class Run:
    def __init__(self):
        self.steps = []

    def add(self, at, **step):
        self.steps.append({"at": round(at, 3), **step})

    def expect(self, at, path, **what):
        self.add(at, expect={"path": path, **what})

    def pref(self, at, key, value):
        self.add(at, expect={"pref": key, "equals": value})

    def wait(self, at, scene, within=SCENE_WAIT):
        self.add(at, waitScene=scene, within=within)


class Stop(Exception):
    """The run cannot go on past this point; the message says why."""


def buy_hint(progress, hints):
    """The list position the shop's buy hint points at when a weapon page is made, or None."""
    for key, level_key, wallet, cross in hints:
        if progress.get(key) != 1 and progress.get(level_key) == 1 and progress.get("Points") >= wallet:
            return cross
    return None


STORED = {PRIMARY: "WeaponSelectedIndex", PISTOL: "SWeaponSelectedIndex", RIFLE: "SniperWeaponSelectedIndex"}
# Keys a level script stores that the run takes from the player's choices instead.
CHOSEN = ("WeaponSelectedIndex", "SWeaponSelectedIndex", "SniperWeaponSelectedIndex", "Language", "PlayerCanSpeak")


def differences(level, progress, keys=CHOSEN):
    """What the level's script stores that the run, reaching the level, holds otherwise."""
    return [f"{k} is {json.dumps(level['keys'][k])} in {level['file']}, {json.dumps(progress.get(k))} in the run"
            for k in keys if k in level["keys"] and level["keys"][k] != progress.get(k)]


def buy_and_select(run, t, showcase, table, index, progress, hint=None):
    """Shows the weapon the level plays with, buys it when it is not owned, and selects it.
    `hint`: the list position the page's buy hint points at (a cross on that button, which is then
    the only one that takes a tap); the cross declines it unless that is the weapon wanted."""
    w = table.get(index)
    if w is None:
        raise Stop(f"no weapon with index {index} on {showcase}")
    owned = w["key"] is None or progress.get(w["key"]) == 1
    if not owned and w["unlock"] and progress.get(w["unlock"]) != 1:
        raise Stop(f"the weapon of index {index} is locked until {w['unlock']}")
    if not owned and progress.get("Points") < w["price"]:
        raise Stop(f"the weapon of index {index} costs {w['price']} and the wallet holds {progress.get('Points')}")
    if hint is not None and hint != w["entry"] - 1:
        run.add(t, click=weapon_entry(showcase, hint + 1) + "/CrossBuyButton")
        t += 0.5
    run.add(t, click=weapon_entry(showcase, w["entry"]))
    t += 0.5
    if not owned:
        run.add(t, click=f"{showcase}/Buy")
        progress.keys["Points"] = progress.get("Points") - w["price"]
        progress.keys[w["key"]] = 1
        t += 0.5
        run.expect(t, f"{showcase}/Select", active=True)
    run.add(t, click=f"{showcase}/Select")
    progress.keys[STORED[showcase]] = index
    return t


def soldier_weapons(run, t, keys, progress, weapons):
    """The primary page, then the pistol page; returns the time of the pistol page's Select."""
    prim, pistol, _, hints = weapons
    primary_index = keys.get("WeaponSelectedIndex", 1)
    pistol_index = keys.get("SWeaponSelectedIndex", 1)
    t = buy_and_select(run, t, PRIMARY, prim, primary_index, progress, buy_hint(progress, hints))
    t += 1.0
    run.expect(t, "Canvas/WeaponSelection/SecondaryWeapon", active=True)
    # The buy hint is the primary page's own: the pistol page opens with every button.
    run.expect(t, f"{PISTOL}/Select", active=True)
    return buy_and_select(run, t + 0.5, PISTOL, pistol, pistol_index, progress)


def menu_to_level(run, t, mode, n, level, progress, weapons):
    """From the mode's list on screen (or about to open) at `t` to the level's scene load."""
    _, _, rifle, _ = weapons
    panel = LIST[mode]
    run.expect(t, panel, active=True)
    run.expect(t, entry(panel, n) + "/Highlight", active=True)
    run.expect(t, entry(panel, n), field="Button.interactable", equals=True)
    if n < LAST[mode]:
        run.expect(t, entry(panel, n + 1), field="Button.interactable", equals=False)
    # Levels pay more than their completion (kills, head shots): the wallet holds at least this.
    run.add(t, expect={"pref": "Points", "above": progress.get("Points") - 0.5})
    if progress.done(mode, LIST_ALL_DONE[mode]) == 1:
        # An all-done list hides its Select until an entry is tapped.
        run.expect(t, f"{panel}/Select", active=False)
        t += 0.5
        run.add(t, click=entry(panel, n))
    t += 0.5
    run.add(t, click=f"{panel}/Select")
    keys = level["keys"]
    if mode == SOLDIER:
        t += 1.5
        run.expect(t, "Canvas/WeaponSelection/PrimaryWeapon", active=True)
        t = soldier_weapons(run, t + 0.5, keys, progress, weapons)
        run.pref(t + 0.2, "WeaponSelectedIndex", keys.get("WeaponSelectedIndex", 1))
        run.pref(t + 0.2, "SWeaponSelectedIndex", keys.get("SWeaponSelectedIndex", 1))
        t += 2.0
        run.expect(t, "Canvas/DogSelection", active=True)
        run.expect(t, "Canvas/DogSelection/Lock", active=False)
        t += 0.5
        run.add(t, click="Canvas/DogSelection/Select")
    elif mode == SNIPER:
        t += 1.5
        run.expect(t, "Canvas/WeaponSelectionSniper", active=True)
        t = buy_and_select(run, t + 0.5, RIFLE, rifle, keys.get("SniperWeaponSelectedIndex", 1), progress)
        run.pref(t + 0.2, "SniperWeaponSelectedIndex", keys.get("SniperWeaponSelectedIndex", 1))
    else:
        t += 0.5
    run.pref(t + 0.2, "LevelSelected", n)
    run.pref(t + 0.2, "LevelName", scene_of(mode, n))
    run.wait(t + 0.2, scene_of(mode, n))


def play_level(run, mode, n, level):
    """The level's own steps, timed from its scene's load; returns the time its own run ends."""
    run.expect(0, f"Level_{n}", active=True)
    run.pref(0, MODE_KEY[mode], 1)
    for s in level["steps"]:
        run.steps.append(s)
    return level["end"]


def level_done(run, end, mode, n, progress):
    """The level's key stored, and the detour it took closed."""
    closed = progress.complete(mode, n)
    run.pref(end + 0.1, DONE_KEY[mode].format(n), 1)
    if closed:
        run.pref(end + 0.1, closed, 1)
        run.pref(end + 0.1, closed + "_InProgress", 0)


def level_end(run, t, mode, n, progress, home):
    """The complete screen's buttons: No to the rating first where it asks; then Next or home."""
    if rate_us_level(mode, n) and progress.get("UserRateIt") != 1:
        run.expect(t, END + "/RateUsPanel", active=True)
        run.add(t + 0.1, click=RATE_US_NO)
        t += 1.0
    run.expect(t, END + "/InnerGameComplete", active=True)
    run.add(t + 0.1, click=HOME if home else NEXT)
    return t + 0.1


def missing(mode, n):
    return f"content/scripts/campaign/{mode}-{n:02d}.json is not written yet"


def stop_at(run, t, mode, n, why):
    """The run ends where the menu took it: the level's scene with its level group on."""
    run.wait(t, scene_of(mode, n))
    run.expect(0, f"Level_{n}", active=True)
    run.pref(0, "LevelSelected", n)
    run.add(0.5, prefs=True)
    return f"the run stops at {mode} level {n}: {why}"


def build():
    markers, rotation_on = detour_markers()
    weapons = catalogue()
    progress = Progress(markers, rotation_on)
    run = Run()
    # The splash, the language scene (the device's English is taken on a first start), then the
    # main menu's loading panel, whose full bar starts the content download.
    run.add(2.0, expect={"find": "VideoEndFind", "active": True})
    run.wait(2.0, "MainMenu")
    run.expect(0.5, "Canvas/LoadingPanel", active=True)
    run.pref(0.5, "FirstTime", 1)
    t = LOADING_BAR
    run.expect(t, "Canvas/MainMenuPanel", active=True)
    run.expect(t, "Canvas/LoadingPanel", active=False)
    run.pref(t, "AssetBundleDownloaded", 1)
    run.pref(t, "Language", "English")
    run.add(t + 0.5, click="Canvas/MainMenuPanel/Play")
    t += 2.0
    # A fresh install lays out the soldier carousel.
    progress.set_mode(SOLDIER)
    run.expect(t, "Canvas/ModeSelection", active=True)
    run.add(t + 0.5, click="Canvas/ModeSelection/Select")
    t += 2.0
    mode, n = SOLDIER, 1
    played = []
    acknowledged = False  # the all-complete panel's OK tapped
    notes = []  # what the level scripts assume that the run holds otherwise
    while True:
        level = level_script(mode, n)
        if level is None:
            return run, played, notes, stop_at(run, t + 0.5, mode, n, missing(mode, n))
        mark = len(run.steps)
        try:
            menu_to_level(run, t, mode, n, level, progress, weapons)
        except Stop as why:
            del run.steps[mark:]
            run.expect(t, LIST[mode], active=True)
            run.expect(t, entry(LIST[mode], n) + "/Highlight", active=True)
            run.add(t + 0.5, prefs=True)
            return run, played, notes, f"the run stops before {mode} level {n}: {why}"
        progress.set_mode(mode)
        progress.keys["LevelSelected"] = n
        notes += differences(level, progress)
        if (mode, n) in NOT_YET_IN_RUN:
            run.expect(0, f"Level_{n}", active=True)
            run.pref(0, "LevelSelected", n)
            run.add(0.5, prefs=True)
            return run, played, notes, f"the run stops at {mode} level {n}: {NOT_YET_IN_RUN[(mode, n)]}"
        end = play_level(run, mode, n, level)
        level_done(run, end, mode, n, progress)
        played.append((mode, n))
        # Soldier level 1's Next goes straight on to level 2 in its scene.
        if mode == SOLDIER and n == 1:
            t = level_end(run, end + 0.3, mode, n, progress, home=False)
            mode, n = SOLDIER, 2
            level = level_script(mode, n)
            if level is None:
                return run, played, notes, stop_at(run, t, mode, n, missing(mode, n))
            # No menu on the way: level 2 is played with the weapons chosen for level 1.
            weapons_differ = differences(level, progress, CHOSEN[:2])
            if weapons_differ:
                return run, played, notes, stop_at(run, t, mode, n, "; ".join(weapons_differ))
            notes += differences(level, progress, CHOSEN[3:])
            run.wait(t, scene_of(mode, n))
            progress.keys["LevelSelected"] = n
            end = play_level(run, mode, n, level)
            level_done(run, end, mode, n, progress)
            played.append((mode, n))
        if progress.all_complete():
            t = level_end(run, end + 0.3, mode, n, progress, home=False)
            run.wait(t, "MainMenu")
            if not acknowledged:
                # Every campaign done: the main menu shows only the all-complete panel.
                run.expect(1.5, "Canvas/GameCompletedPanel", active=True)
                run.expect(1.5, "Canvas/MainMenuPanel", active=False)
                run.expect(1.5, "Canvas/ModeSelection", active=False)
                left = [f"{m} {k}" for m in (SOLDIER, SNIPER, TANK) for k in range(1, LAST[m] + 1)
                        if (m, k) not in played]
                if not left:
                    run.add(2.0, prefs=True)
                    return run, played, notes, "the run reaches the all-complete panel"
                # Levels left that the panel does not wait for: its OK leads to the main menu.
                run.add(2.0, click="Canvas/GameCompletedPanel/Ok")
                run.pref(2.2, "OkButtonPressed", 1)
                acknowledged = True
                t = 2.5
            else:
                # Acknowledged: every return shows the main menu itself.
                t = 1.5
            run.expect(t, "Canvas/MainMenuPanel", active=True)
            run.expect(t, "Canvas/GameCompletedPanel", active=False)
            run.add(t + 0.5, click="Canvas/MainMenuPanel/Play")
            kind, offered = progress.rotation(after_level=False)
            t += 2.0
        else:
            # Back in the menu: Next runs the rotation; where it would only show a list that is all
            # done, the home button and Play run the Play button's rotation instead.
            trial = Progress(markers, rotation_on)
            trial.keys, trial.mode = dict(progress.keys), progress.mode
            kind, offered = trial.rotation(after_level=True)
            home = kind == "list" and trial.newest(offered) is None
            t = level_end(run, end + 0.3, mode, n, progress, home)
            run.wait(t, "MainMenu")
            if home:
                run.expect(0.5, "Canvas/LoadingPanel", active=True)
                run.expect(LOADING_BAR, "Canvas/MainMenuPanel", active=True)
                run.add(LOADING_BAR + 0.5, click="Canvas/MainMenuPanel/Play")
                kind, offered = progress.rotation(after_level=False)
                t = LOADING_BAR + 2.0
            else:
                kind, offered = progress.rotation(after_level=True)
                t = 1.5
        if kind == "all":
            # Every mode open (no Select): the carousel button of a mode with a level left, first
            # one whose campaign the all-complete panel still waits for.
            open_modes = sorted((m for m in (SOLDIER, SNIPER, TANK) if progress.newest(m) is not None),
                                key=lambda m: progress.done(m, ALL_COMPLETE[m]) == 1)
            if not open_modes:
                if acknowledged:
                    run.expect(t, "Canvas/ModeSelection", active=True)
                    run.add(t + 0.5, prefs=True)
                    return run, played, notes, ("the run reaches the all-complete panel, then plays the "
                                                "levels the panel does not wait for")
                return run, played, notes, "the rotation opens every mode, and none has a level left"
            offered = open_modes[0]
            run.expect(t, "Canvas/ModeSelection", active=True)
            run.expect(t, "Canvas/ModeSelection/Select", active=False)
            run.add(t + 0.5, click=f"Canvas/ModeSelection/{ALL_MODES_BUTTON[offered]}")
            progress.set_mode(offered)
            t += 2.0
        elif kind == "offer":
            run.expect(t, "Canvas/ModeSelection", active=True)
            run.expect(t, f"Canvas/ModeSelection/CenterButton/{CENTRE_LABEL[offered]}", active=True)
            run.pref(t, MODE_KEY[offered], 1)
            if progress.opened:
                run.pref(t, progress.opened + "_InProgress", 1)
            run.add(t + 0.5, click="Canvas/ModeSelection/Select")
            t += 2.0
        mode = offered
        n = progress.newest(mode)
        if n is None:
            run.expect(t, LIST[mode], active=True)
            run.add(t + 0.5, prefs=True)
            return run, played, notes, f"the rotation offers no level any more: the {mode} list is all done"


def render(steps):
    body = ",\n".join("  " + json.dumps(s) for s in steps)
    return "{ \"steps\": [\n" + body + "\n] }\n"


def main(argv):
    check = "--check" in argv[1:]
    unknown = [a for a in argv[1:] if a != "--check"]
    if unknown:
        sys.exit(f"campaign_script: unknown argument {unknown[0]} (only --check)")
    run, played, notes, end = build()
    text = render(run.steps)
    if check:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT.relative_to(ROOT)} differs from what scripts/campaign_script.py writes", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    levels = ", ".join(f"{m} {n}" for m, n in played) or "none"
    print(f"{OUT.relative_to(ROOT)}: {len(played)} levels played ({levels}); {end}")
    for note in notes:
        print(f"  note: {note}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
