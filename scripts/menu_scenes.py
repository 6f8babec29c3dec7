#!/usr/bin/env python3
"""Writes the front end's scene files: content/scenes/MainMenu.scene.json, the snow and desert
soldier scenes "2" and "3" (scene "1"'s set-up with their own level groups); scripts/sniper_scene.py
writes the sniper scene and scripts/tank_scene.py the tank scene, with the briefing defined here. Standard library only; run from anywhere:

    python3 scripts/menu_scenes.py            # writes the files
    python3 scripts/menu_scenes.py --check    # exit 1 when a written file differs from the output
"""
import copy
import json
import sys
from pathlib import Path

import level_kit
import menu_downloads
from menu_ads import advert_manager

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "content" / "scenes"

# ------------------------------------------------------------------ object-building helpers


class Ids:
    def __init__(self, start=1):
        self.n = start - 1

    def __call__(self):
        self.n += 1
        return self.n


nid = Ids()


def ref(x, path=None, component=None):
    r = {"ref": x["id"]}
    if path:
        r["path"] = path
    if component:
        r["component"] = component
    return r


def comp(type_, fields=None, **extra):
    c = {"type": type_, "id": nid()}
    if fields:
        c["fields"] = fields
    c.update(extra)
    return c


def obj(name, comps=(), children=(), active=True, **extra):
    o = {"id": nid(), "name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def find_comp(o, type_):
    for c in o["components"]:
        if c["type"] == type_:
            return c
    raise KeyError(f"{o['name']} has no {type_}")


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)})


def rt_full():
    return rt((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def call(target, method, arg=None):
    c = {"target": {"ref": target["id"]}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def label(name, text, pos, size, font=40, key=None, color=None, active=True):
    comps = [rt(pos, size), comp("Text", {"text": text, "fontSize": font, **({"color": color} if color else {})})]
    if key:
        comps.append(comp("Localize", {"localizationKey": "menu_" + key}))
    return obj(name, comps, active=active)


def button(name, text, pos, size=(380, 100), calls=(), key=None, font=40, color=(0.16, 0.2, 0.16, 0.92),
           interactable=True, first_children=(), active=True, label_name="Label"):
    """A button with its label; `first_children` come before the label (a highlight at child 0)."""
    image = comp("Image", {"color": list(color)})
    # The image is what the button tints, so a locked entry looks locked.
    b = {"interactable": interactable, "targetGraphic": {"ref": image["id"]}, "onClick": list(calls)}
    children = list(first_children)
    w, h = size
    children.append(label(label_name, text, (0, 0), (w - 30, h - 20), font, key))
    return obj(name, [rt(pos, size), image, comp("Button", b)], children, active=active)


def panel(name, fade=None, children=(), active=False, bg=(0.08, 0.1, 0.09, 0.96), alpha=0):
    """A menu panel: full screen, its canvas group, raycaster and transition."""
    comps = [rt_full()]
    if bg is not None:
        comps.append(comp("Image", {"color": list(bg)}))
    comps += [comp("CanvasGroup", {"alpha": alpha, "interactable": True}), comp("GraphicRaycaster"),
              comp("FadeCanvas", dict({"Speed": 2, "time": 1, "defaulttime": 1}, **(fade or {})))]
    return obj(name, comps, children, active=active)


def popup(name, title, title_key, children, clip_on, clip_off, size=(1100, 640)):
    """A small panel over the main menu that opens and closes by its clips (it stays active when closed)."""
    anim = comp("Animation", {"playAutomatically": False, "clips": [
        {"asset": f"anim/menu/{clip_on}"}, {"asset": f"anim/menu/{clip_off}"}]})
    kids = [label("Title", title, (0, size[1] / 2 - 70), (size[0] - 80, 80), 56, title_key)] + list(children)
    # left of the main menu's button column and below its title, which it leaves readable
    return obj(name, [rt((-280, -90), size), comp("Image", {"color": [0.1, 0.12, 0.1, 0.97]}),
                      comp("CanvasGroup", {"alpha": 1, "interactable": True}), comp("GraphicRaycaster"), anim],
               kids, active=False)


def box(name, pos, scale, color, children=(), active=True, extra=()):
    return obj(name, [comp("MeshFilter", {"mesh": "Cube"}), comp("MeshRenderer", {"color": list(color)})] +
               list(extra), children, active=active, position=list(pos), scale=list(scale))


def clip(name):
    return {"asset": f"anim/menu/{name}"}


# ------------------------------------------------------------------ the main menu

# The soldier campaign's detour checkpoints: a 1 offers sniper mode once that level is complete, a
# 2 never offers anything. Levels 4, 10, 18 and 30 are the checkpoints.
SOLDIER_MARKERS = [1 if n in (4, 10, 18, 30) else 2 for n in range(1, 37)]
# After sniper levels 3, 6, 9 and 10 the menu offers a tank level; after tank levels 2, 5 and 8 a soldier
# one. The detour after sniper level 10 is the only way to tank levels 9 and 10: once the soldier
# campaign is past level 29 the tank rotation offers no soldier detour, and sniper mode keeps to its
# own list until the tank campaign is done.
SNIPER_MARKERS = [1 if n in (3, 6, 9, 10) else 2 for n in range(1, 13)]
TANK_MARKERS = [1 if n in (2, 5, 8) else 2 for n in range(1, 11)]

DOG_NAMES = ["German Shepherd", "Doberman", "Pit Bull", "Wolf"]


def level_list(name, entries, end_label, end_key, select_method, back_method, focus_flag, title, title_key,
               handler_holder):
    """One level list: a horizontal scroll view of entries, each calling ButtonLevelSelected(i)."""
    entry_w, gap = 300, 40
    items = []
    for i in range(entries):
        is_end = (name == "LevelSelections" and i == 36) or (name == "LevelSelectionTankMode" and i == 10)
        # The sniper list's last entry is level 12 and its end entry at once: no refresh ever makes
        # it tappable (an all-done list keeps the flags the scene gives), so the scene does.
        tappable = i == 0 or (name == "LevelSelectionSniperMode" and i == entries - 1)
        text = end_label if is_end else str(i + 1)
        highlight = obj("Highlight", [rt((0, 0), (entry_w + 24, 244)),
                                      comp("Image", {"color": [1.0, 0.78, 0.2, 0.9], "raycastTarget": False})],
                        active=False)
        entry = button(f"Level {i + 1}" if not is_end else "End", text, (i * (entry_w + gap) + entry_w / 2, 0),
                       (entry_w, 220), [call(handler_holder, "ButtonLevelSelected", i)],
                       key=end_key if is_end else None, font=34 if is_end else 96,
                       color=(0.22, 0.26, 0.2, 1), interactable=tappable, first_children=[highlight])
        items.append(entry)
    content_w = entries * (entry_w + gap)
    content = obj("Content", [rt((0, 0), (content_w, 260), (0, 0.5), (0, 0.5))], items)
    viewport = obj("Viewport", [rt_full()], [content])
    scroll = obj("Scroll View", [rt((0, 0), (1800, 300)),
                                 comp("ScrollRect", {"content": ref(content), "viewport": ref(viewport),
                                                     "horizontal": True, "vertical": False})], [viewport])
    select = button("Select", "Select", (0, -340), (420, 110), [call(handler_holder, select_method)], "select")
    back = button("Back", "Back", (-760, 440), (260, 90), [call(CANVAS_HANDLER_HOLDER, back_method)], "back")
    fade_fields = {}
    # the scroll view is child 0: the loading bar prepares the list through child 0 three times (the entries)
    p = panel(name, fade_fields, [scroll, label("Title", title, (150, 400), (1300, 100), 64, title_key), select, back])
    p["components"].append(comp("FocusOnNewlyActive", {focus_flag: True}))
    p["components"].append(comp("LevelSelectionAnimation"))
    return p, items, scroll, select


# ------------------------------------------------------------------ the weapon shop

SHOP_TINT = (0.05, 0.06, 0.05, 0.35)

# By weapon index: display name (as the shop writes it), list position and model colour.
PRIMARY_WEAPONS = [("M1 Grand", 0), ("Kar 98", 1), ("Thomson", 2), ("MP 40", 3), ("Trench Gun", 5), ("Sten", 6),
                   ("PPSH", 4), ("STG 44", 7), ("Bar", 8), ("FG 42", 9), ("MG 42", 10), ("SVT", 11), ("Mosin", 12),
                   ("Bren", 13), ("Arisaka", 14), ("Type 100", 15)]
PRIMARY_PRICES = [0, 300, 650, 1000, 1720, 2050, 1400, 2360, 2430, 2800, 3150, 290, 500, 2950, 600, 1200]
PISTOLS = ["M1911", "Dual M1911", "Luger", "Revolver"]
PISTOL_PRICES = [0, 200, 560, 150]
RIFLES = ["Springfield", "Mosin", "Kar 98"]
RIFLE_PRICES = [0, 1800, 3600]
# The lock markers of list positions 4 and 6 are swapped: marker 4 sits on the button at 6.
MARKER_ON_POSITION = {4: 6, 6: 4}
# Stat bars per weapon index (damage, accuracy, range), 0..1.
PRIMARY_STATS = [[0.45, 0.7, 0.6], [0.6, 0.8, 0.75], [0.4, 0.5, 0.35], [0.38, 0.55, 0.4], [0.85, 0.3, 0.2],
                 [0.35, 0.5, 0.35], [0.42, 0.45, 0.4], [0.5, 0.6, 0.55], [0.62, 0.55, 0.6], [0.58, 0.62, 0.6],
                 [0.7, 0.5, 0.65], [0.5, 0.65, 0.6], [0.62, 0.8, 0.8], [0.66, 0.6, 0.65], [0.58, 0.75, 0.75],
                 [0.4, 0.5, 0.38]]
PISTOL_STATS = [[0.3, 0.5, 0.25], [0.45, 0.4, 0.25], [0.3, 0.6, 0.3], [0.5, 0.55, 0.3]]
RIFLE_STATS = [[0.8, 0.85, 0.8], [0.85, 0.8, 0.85], [0.9, 0.9, 0.9]]


def _shop_list(entries, method, arg_of, entry_h=76):
    """The list buttons by list position in a vertical scroll view; each button's children are
    its label, its lock marker, its pointing hand (child 2) and its highlight (child 3)."""
    buttons, markers = [], {}
    for pos, (text, _) in enumerate(entries):
        marker = obj("Lock", [rt((170, 0), (40, 40)), comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": False})])
        hand = obj("Hand", [rt((150, 0), (70, 70)), comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": False})],
                   [label("Arrow", "\u25c4", (0, 0), (60, 60), 50, color=[1, 0.8, 0.2, 1])], active=False)
        highlight = obj("Highlight", [rt((0, 0), (410, entry_h - 4)),
                                      comp("Image", {"color": [1.0, 0.78, 0.2, 0.35], "raycastTarget": False})],
                        active=False)
        image = comp("Image", {"color": [0.2, 0.24, 0.2, 0.95]})
        b = obj(f"Weapon {pos + 1}", [rt((0, -pos * (entry_h + 8) - entry_h / 2), (400, entry_h), (0.5, 1), (0.5, 0.5)),
                                      image, comp("Button", {"targetGraphic": {"ref": image["id"]},
                                                              "onClick": [{"target": None, "method": method,
                                                                          "arg": arg_of(pos)}]})],
                [label("Label", text, (-30, 0), (300, entry_h - 16), 34), marker, hand, highlight])
        buttons.append(b)
        markers[pos] = marker
    height = len(entries) * (entry_h + 8)
    content = obj("Content", [rt((0, 0), (420, height), (0.5, 1), (0.5, 1))], buttons)
    viewport = obj("Viewport", [rt_full()], [content])
    scroll = obj("Scroll View", [rt((-620, -40), (440, 700)), comp("Image", {"color": [0, 0, 0, 0.35]}),
                                 comp("ScrollRect", {"content": ref(content), "viewport": ref(viewport),
                                                     "horizontal": False, "vertical": True})], [viewport])
    return scroll, buttons, markers


def _stats_panel(name_prefix, names, stats):
    bars = []
    rows = []
    for i, stat in enumerate(["Damage", "Accuracy", "Range"]):
        fill = obj("Fill", [rt((0, 0), (0, 0), (0, 0), (0, 0.5), (1, 1)),
                            comp("Image", {"color": [0.85, 0.62, 0.16, 1], "fillAmount": 0})])
        bars.append(fill)
        rows.append(obj(stat, [rt((60, 40 - i * 60), (300, 30)), comp("Image", {"color": [0.15, 0.15, 0.15, 1]})],
                        [label("Label", stat, (-250, 0), (180, 40), 30, stat.lower()), fill]))
    pictures = [obj(f"{name_prefix} {n}", [rt((0, 120), (440, 70)), comp("Image", {"color": [0.3, 0.3, 0.26, 1]})],
                    [label("Name", n, (0, 0), (420, 60), 36)], active=False) for n in names]
    info = comp("WeaponInfo", dict({"Bar1": {"ref": find_comp(bars[0], "Image")["id"]},
                                    "Bar2": {"ref": find_comp(bars[1], "Image")["id"]},
                                    "Bar3": {"ref": find_comp(bars[2], "Image")["id"]}},
                                   **{f"Weapon{i + 1}Range": v for i, v in enumerate(stats)}))
    panel_ = obj("Stats", [rt((620, 0), (560, 340)), comp("Image", {"color": [0.06, 0.07, 0.06, 0.85]}), info],
                 pictures + rows)
    return panel_, pictures


def _showcase(name, entries, list_method, arg_of, soldier, anchor, models, in_hand, ik_targets, stats, pictures_names,
              select_method, buy_method, browse, sniper=False, extra=()):
    scroll, buttons, markers = _shop_list(entries, list_method, arg_of)
    stats_panel, pictures = _stats_panel("Picture", pictures_names, stats)
    weapon_name = label("WeaponName", entries[0][0] if not sniper else RIFLES[0], (200, 330), (800, 90), 64)
    lock_text = label("Text", "", (0, 0), (150, 44), 30, color=[1, 0.85, 0.3, 1])
    price = obj("Price", [rt((0, 0), (160, 50)), comp("Image", {"color": [0.05, 0.05, 0.05, 0.9],
                                                                 "raycastTarget": False})], [lock_text], active=False)
    lock_icon = obj("LockIcon", [rt((200, 240), (200, 60)), comp("Image", {"color": [0.5, 0.1, 0.08, 0.9]}),
                                 comp("TweenAnimation", {"kind": 2, "from": [0.6, 0.6, 0.6], "to": [1, 1, 1],
                                                         "duration": 0.3, "delay": 0.1, "ease": 3, "autoPlay": False})],
                    [label("Label", "Locked", (0, 0), (190, 50), 34, "locked")], active=False)
    select = button("Select", "Select", (200, -380), (380, 110), [], "select")
    buy = button("Buy", "Buy", (200, -380), (380, 110), [], "buy", color=(0.55, 0.35, 0.1, 0.95), active=False)
    buy["children"].append(obj("Hand", [rt((0, 90), (80, 80)), comp("Image", {"color": [0, 0, 0, 0],
                                                                              "raycastTarget": False})],
                               [label("Arrow", "\u25bc", (0, 0), (70, 70), 60, color=[1, 0.8, 0.2, 1])],
                               active=False))
    cross = obj("CrossBuyButton", [rt((40, 50), (35, 35)), comp("Image", {"color": [0.7, 0.1, 0.1, 1]}),
                                   comp("Button", {"onClick": []})],
                [label("X", "x", (0, 0), (30, 30), 26)], active=False)
    kids = [scroll, weapon_name, lock_icon, stats_panel, select, buy, price, cross]
    if browse:
        kids += [button("Previous", "<", (-60, -380), (120, 110), [], None, 70),
                 button("Next", ">", (460, -380), (120, 110), [], None, 70)]
    kids += list(extra)
    show = obj(name, [rt_full()], kids)
    fields = {
        "ButtonWeaponObj": [ref(b) for b in buttons],
        "WeaponLock": [ref(markers[MARKER_ON_POSITION.get(e, e)] if not sniper and len(entries) == 16 else markers[e])
                       for e in range(len(entries))],
        "WeaponImgInMainDisplay": [ref(m) for m in models],
        "WeaponImgInWeaponInfo": [ref(p) for p in pictures],
        "WeaponInHand": list(in_hand),
        "WeaponIk": [ref(t) for t in ik_targets],
        "SelectedWeaponName": {"ref": find_comp(weapon_name, "Text")["id"]},
        "PlayerWeaponHolder": ref(soldier),
        "LockText": {"ref": find_comp(lock_text, "Text")["id"]},
        "BuyButtonObj": ref(buy), "SelectButtonObj": ref(select), "LockObj": ref(lock_icon),
        "rect": {"ref": find_comp(scroll, "ScrollRect")["id"]}, "CrossBuyButton": ref(cross)}
    if sniper:
        fields["SniperWeaponPanel"] = True
    c = comp("Button_Which_Show_Weapon_OneByOne", fields)
    show["components"].append(c)
    for b in buttons:
        find_comp(b, "Button")["fields"]["onClick"][0]["target"] = {"ref": show["id"]}
    find_comp(select, "Button")["fields"]["onClick"] = [call(show, select_method)]
    find_comp(buy, "Button")["fields"]["onClick"] = [call(show, buy_method)]
    find_comp(cross, "Button")["fields"]["onClick"] = [call(show, "DoNotWantToBuyWeaponFunctionality")]
    if browse:
        find_comp(find_child(show, "Previous"), "Button")["fields"]["onClick"] = [call(show, "PreviousButton")]
        find_comp(find_child(show, "Next"), "Button")["fields"]["onClick"] = [call(show, "NextButton")]
    return show


def _menu_soldier(kennel_x):
    """The soldier of the weapon panels, in front of the kennel camera: a small skeleton whose left
    hand the inverse-kinematics pass holds on the weapon's fore-grip."""
    def part(name, pos, scale, color=(0.33, 0.38, 0.26, 1)):
        return box(name, pos, scale, color)

    primary_hand = obj("Hand_PrimaryWeapon", [], position=[0, -0.05, 0.05])
    secondary_hand = obj("Hand_SecondaryWeapon", [], position=[0, -0.05, 0.05])
    right_hand = obj("RightHand", [], [primary_hand, secondary_hand], position=[0, -0.26, 0])
    right_lower = obj("RightLowerArm", [], [part("Forearm", (0, -0.13, 0), (0.08, 0.26, 0.08)), right_hand],
                      position=[0, -0.28, 0])
    right_upper = obj("RightUpperArm", [], [part("Arm", (0, -0.14, 0), (0.1, 0.28, 0.1)), right_lower],
                      position=[0.05, 0, 0])
    left_hand = obj("LeftHand", [], [part("Glove", (0, -0.04, 0), (0.07, 0.08, 0.07), (0.3, 0.22, 0.15, 1))],
                    position=[0, -0.26, 0])
    left_lower = obj("LeftLowerArm", [], [part("Forearm", (0, -0.13, 0), (0.08, 0.26, 0.08)), left_hand],
                     position=[0, -0.28, 0])
    left_upper = obj("LeftUpperArm", [], [part("Arm", (0, -0.14, 0), (0.1, 0.28, 0.1)), left_lower],
                     position=[-0.05, 0, 0])
    head = obj("Head", [], [part("Helmet", (0, 0.12, 0), (0.24, 0.24, 0.26), (0.28, 0.32, 0.22, 1))],
               position=[0, 0.15, 0])
    chest = obj("Chest", [], [part("Torso", (0, 0.05, 0), (0.42, 0.4, 0.24)),
                              obj("Neck", [], [head], position=[0, 0.2, 0]),
                              obj("LeftShoulder", [], [left_upper], position=[-0.18, 0.15, 0]),
                              obj("RightShoulder", [], [right_upper], position=[0.18, 0.15, 0])],
                position=[0, 0.25, 0])
    hips = obj("Hips", [], [part("Belt", (0, 0, 0), (0.36, 0.2, 0.22), (0.25, 0.22, 0.15, 1)),
                            obj("Spine", [], [chest], position=[0, 0.2, 0]),
                            part("Legs", (0, -0.5, 0), (0.34, 0.9, 0.2), (0.3, 0.34, 0.24, 1))],
               position=[0, 1.0, 0])
    grip = obj("Left Hand Target", [], position=[-0.05, 1.25, 0.3])
    soldier = obj("Menu Soldier", [comp("Animator", {"controller": {"asset": "anim/menu/MenuSoldier"}}),
                                   comp("WeaponSelectionIK", {"leftHandIkTarget": ref(grip)})],
                  [hips, grip], position=[kennel_x - 5.7, 0, -2.2], rotation=[0, 200, 0])

    def gun(name, length, color, hand, active=False):
        # held from the right hand towards the left hand's grip
        return box(name, (-0.3, 0.15, 0.22), (0.06, 0.09, length), color, active=active) | {
            "rotation": [-15, -75, 0]} if hand is primary_hand else box(
            name, (0, 0.02, 0.12), (0.05, 0.09, 0.22), color, active=active)

    shades = [(0.62, 0.42, 0.22, 1), (0.5, 0.5, 0.54, 1), (0.58, 0.5, 0.32, 1), (0.4, 0.4, 0.45, 1)]
    primary_models = [gun(n, 0.8 + 0.02 * (i % 4), shades[i % 4], primary_hand, active=(i == 0))
                      for i, (n, _) in enumerate(PRIMARY_WEAPONS)]
    rifle_models = [gun("Sniper " + n, 1.0, shades[i % 4], primary_hand) for i, n in enumerate(RIFLES)]
    pistol_models = [gun(n, 0.2, shades[i % 4], secondary_hand) for i, n in enumerate(PISTOLS)]
    # the in-hand slots stay empty until the downloaded arm models fill them
    primary_slots = [None] * 11
    pistol_slots = [None] * 3
    primary_hand["children"] = primary_models + rifle_models
    secondary_hand["children"] = pistol_models
    return {"soldier": soldier, "grip": grip, "primary_models": primary_models, "rifle_models": rifle_models,
            "pistol_models": pistol_models, "primary_slots": primary_slots, "pistol_slots": pistol_slots}


def weapon_shop(chp, hands, kennel_x):
    """The primary, pistol and sniper panels of the shop with the points panels they open."""
    s = _menu_soldier(kennel_x)
    soldier = s["soldier"]
    primary_entries = [None] * 16
    for name, pos in PRIMARY_WEAPONS:
        primary_entries[pos] = (name, None)
    primary_show = _showcase(
        "Primary Showcase", primary_entries, "WeaponActive", lambda pos: pos + 1, soldier, None,
        s["primary_models"], s["primary_slots"], [s["grip"]], PRIMARY_STATS, [n for n, _ in PRIMARY_WEAPONS],
        "SecondaryWeaponActive", "BuyButton", True, extra=[hands[4]])
    # the panel's name shows the weapon of index 0, whose button sits first
    pistol_show = _showcase(
        "Pistol Showcase", [(n, None) for n in PISTOLS], "WeaponActive2", lambda pos: pos + 1, soldier, None,
        s["pistol_models"], s["pistol_slots"], [s["grip"]], PISTOL_STATS, PISTOLS, "SelectButton", "BuyButton",
        True, extra=[hands[5]])
    sniper_show = _showcase(
        "Sniper Showcase", [(n, None) for n in RIFLES], "SniperWeaponActive", lambda pos: pos + 1, soldier, None,
        s["rifle_models"], [], [s["grip"]], RIFLE_STATS, RIFLES, "SniperWeaponActive", "SniperBuyButton", False,
        sniper=True)
    # pistols have no display names: the page's title says it
    find_child(pistol_show, "WeaponName")["components"][1]["fields"]["text"] = ""
    primary_page = obj("PrimaryWeapon", [rt_full()], [
        label("Title", "Primary weapon", (150, 420), (1300, 100), 64, "primaryweapon"), primary_show])
    pistol_page = obj("SecondaryWeapon", [rt_full()], [
        label("Title", "Pistol", (150, 420), (1300, 100), 64, "pistol"), pistol_show,
        button("Back", "Back", (-760, 440), (260, 90), [call(chp, "BackPrimaryWeapon")], "back")], active=False)
    find_comp(primary_show, "Button_Which_Show_Weapon_OneByOne")["fields"]["SecondaryWeapon"] = ref(pistol_page)

    points_text = label("Value", "0", (90, 0), (200, 60), 44)
    points = obj("Points", [rt((700, 440), (420, 70))], [label("Label", "Points", (-110, 0), (200, 60), 40, "points"),
                                                         points_text])
    sniper_points_text = label("Value", "0", (90, 0), (200, 60), 44)
    sniper_points = obj("Points", [rt((700, 440), (420, 70))], [
        label("Label", "Points", (-110, 0), (200, 60), 40, "points"), sniper_points_text])

    def points_panel(name):
        return obj(name, [rt((0, 0), (900, 420)), comp("Image", {"color": [0.08, 0.09, 0.08, 0.97]})], [
            label("Title", "Not enough points", (0, 120), (820, 90), 56, "notenoughpoints"),
            button("Earn", "Watch an advert: +200", (-200, -100), (440, 110), [], "watchadvert", 34),
            button("Close", "Close", (240, -100), (300, 110), [], "close")], active=False)

    score_panel = points_panel("ScorePanel")
    sniper_score_panel = points_panel("ScorePanel_Sniper")
    earn = button("EarnPoints", "Earn points", (700, 350), (380, 80), [], "earnpoints", 34,
                  color=(0.2, 0.4, 0.2, 0.95), active=False)
    black = obj("BlackRewardedPanel", [rt_full(), comp("Image", {"color": [0, 0, 0, 1]})], active=False)
    rewarded = obj("RewardedPointsPanel", [rt((0, 0), (700, 200)), comp("Image", {"color": [0.1, 0.2, 0.1, 0.95]})],
                   [label("Text", "+200 points", (0, 0), (600, 100), 60, "rewardedpoints")], active=False)
    return {"primary_page": primary_page, "pistol_page": pistol_page, "primary_show": primary_show,
            "pistol_show": pistol_show,
            "sniper_show": sniper_show, "soldier": soldier, "points": points, "sniper_points": sniper_points,
            "sniper_score_panel": sniper_score_panel, "overlays": [score_panel, earn, black, rewarded],
            "wallet_buttons": {"earn": [earn, find_child(score_panel, "Earn"), find_child(sniper_score_panel, "Earn")],
                               "close": [find_child(score_panel, "Close"), find_child(sniper_score_panel, "Close")]},
            "wallet_fields": {
                "PointsText": {"ref": find_comp(points_text, "Text")["id"]},
                "SniperPointsText": {"ref": find_comp(sniper_points_text, "Text")["id"]},
                "ScorePanel": ref(score_panel), "ScorePanel_Sniper": ref(sniper_score_panel),
                "EarnPointsObj": ref(earn), "RewardedPointsPanel": ref(rewarded),
                "BlackRewardedPanel": ref(black)}}


def main_menu():
    global CANVAS_HANDLER_HOLDER
    nid.n = 0

    # Objects other parts refer to are made first so their ids exist; the tree is put together below.
    CANVAS_HANDLER_HOLDER = obj("Panel Handler", [])
    handler_holder = CANVAS_HANDLER_HOLDER
    lists_holder = obj("Level Lists", [])
    button_script_holder = obj("Menu Buttons", [])
    sound = obj("Sound Effects", [])
    chp = handler_holder

    # ---- live backdrop: the soldier and the dog before their own camera
    soldier_model = box("Model", (0, 0.9, 0), (0.6, 1.8, 0.4), (0.33, 0.38, 0.26, 1))
    player = obj("Player", [], [soldier_model], position=[-1.7, 0, 4], rotation=[0, 20, 0])
    backdrop_dog = box("Dog", (-0.6, 0.3, 3.4), (0.3, 0.5, 0.9), (0.45, 0.33, 0.2, 1), extra=[
        comp("Animation", {"playAutomatically": False,
                           "clips": [clip(c) for c in ("SimpleIdle", "Smell", "LieDown", "Rest")]})])
    backdrop_camera = obj("Backdrop Camera", [comp("Camera", {"fieldOfView": 50, "depth": 0})],
                          position=[0, 1.6, -2.5], rotation=[6, 0, 0])
    env = obj("Env", [], [box("Ground", (0, -0.05, 20), (80, 0.1, 60), (0.3, 0.33, 0.24, 1)),
                          box("Sandbags", (-1, 0.3, 7), (7, 0.6, 0.8), (0.55, 0.5, 0.36, 1)),
                          box("Crate", (2.4, 0.4, 6), (0.8, 0.8, 0.8), (0.45, 0.35, 0.2, 1)),
                          box("Ruined Wall", (-6, 1.5, 14), (6, 3, 0.5), (0.55, 0.52, 0.48, 1)),
                          box("Far Ridge", (0, 2, 40), (80, 4, 2), (0.26, 0.3, 0.22, 1)),
                          player, backdrop_dog, backdrop_camera], position=[0, 0, 0])
    other_camera = obj("Menu Camera", [comp("Camera", {"depth": -2})], active=False, position=[0, 50, 0])
    backdrop = obj("Backdrop Handler", [comp("PlayerAndFriendly_AnimationHandlingAtMainMenu", {
        "Player": ref(player), "Dog": ref(backdrop_dog), "Env": ref(env),
        "CameraForOtherCanvas": ref(other_camera), "CameraForthisCanvas": ref(backdrop_camera)})])

    # ---- the kennel: four cages with gates, their dogs, its camera (drawn while the backdrop is hidden)
    kx = 200
    cage_x = [kx - 6, kx - 2, kx + 2, kx + 6]
    kennel_camera = obj("Kennel Camera", [comp("Camera", {"fieldOfView": 55, "depth": -1})],
                        position=[cage_x[0], 2.2, -6], rotation=[10, 0, 0])
    dogs, gates, cages = [], [], []
    dog_clips = {0: ["Run", "Idled", "Attack"], 1: ["Run", "Idled", "Barking", "SimpleIdle"],
                 2: ["Run", "Idled", "Attack"], 3: ["Run", "Idled", "StartHowling", "Howling", "EndHowling"]}
    colors = [(0.45, 0.33, 0.2, 1), (0.15, 0.12, 0.1, 1), (0.6, 0.55, 0.5, 1), (0.5, 0.5, 0.52, 1)]
    for i in range(4):
        d = box(f"Dog {i + 1}", (cage_x[i], 0.35, 2), (0.35, 0.6, 1.0), colors[i], extra=[
            comp("Animation", {"playAutomatically": False, "clips": [clip(c) for c in dog_clips[i]]})])
        g = box(f"Gate {i + 1}", (cage_x[i], 1, 0.5), (3, 2, 0.1), (0.35, 0.35, 0.38, 1), extra=[
            comp("Animator", {"controller": {"asset": "anim/menu/KennelGate"}}),
            comp("AudioSource", {"playOnAwake": False, "clip": {"asset": "audio/menu/gate_open"}})])
        c = box(f"Cage {i + 1}", (cage_x[i], 1.2, 2.5), (3.4, 0.1, 3), (0.25, 0.22, 0.2, 1))
        dogs.append(d)
        gates.append(g)
        cages.append(c)
    kennel_world = obj("Kennel", [], [box("Kennel Floor", (kx, -0.05, 0), (20, 0.1, 12), (0.35, 0.3, 0.25, 1)),
                                      kennel_camera] + cages + gates + dogs)

    # ---- the canvas and its panels
    # the first-run pointers; the panel handler shows them on a fresh install
    hands = [obj(f"Hand {i}", [rt(p, (90, 90)), comp("Image", {"color": [0, 0, 0, 0], "raycastTarget": False})],
                 [label("Arrow", "\u25ba", (0, 0), (80, 80), 60, color=[1, 0.8, 0.2, 1])], active=False)
             for i, p in enumerate([(330, 170), (-330, -330), (-220, 0), (-270, -340), (-270, -380), (-270, -380)])]

    # loading panel: bar, its frame (the bar's grandparent is the panel)
    bar = obj("Bar", [rt((0, 0), (0, 0), (0, 0), (0, 0.5), (1, 1)),
                      comp("Image", {"color": [0.85, 0.62, 0.16, 1], "fillAmount": 0})])
    analytics = obj("Analytics", [], active=False)
    bar_frame = obj("Bar Frame", [rt((0, -360), (1200, 40)), comp("Image", {"color": [0.2, 0.2, 0.2, 1]}),
                                  comp("DisableLoadingPanel")], [bar])
    loading_text = label("Loading", "Loading...", (0, -290), (600, 70), 44, "loading")

    main_menu_panel_ref = {}
    mode_selection_ref = {}

    # settings, rate, store, quit popups (ButtonScript's menu handlers)
    def diff_button(name, text, key, x, y, method):
        return button(name, text, (x, y), (280, 90), [call(BS, method)], key, 36)

    BS = button_script_holder
    setting_panel = popup("SettingPanel", "Settings", "settings", [
        label("Difficulty", "Difficulty", (-400, 150), (300, 60), 40, "difficulty"),
        diff_button("EasyButton", "Easy", "easy", -100, 150, "Easy_Setting"),
        diff_button("MediumButton", "Medium", "medium", 200, 150, "Medium_Setting"),
        diff_button("HardButton", "Hard", "hard", 500, 150 - 0, "Hard_Setting"),
        label("Graphics", "Graphics", (-400, 30), (300, 60), 40, "graphics"),
        diff_button("NormalButton", "Normal", "normal", -100, 30, "Normal_Setting"),
        diff_button("HighButton", "High", "high", 200, 30, "High_Setting"),
        diff_button("UltraButton", "Ultra", "ultra", 500, 30, "Ultra_Setting"),
    ], "SettingPanelOn", "SettingPanelOf", (1300, 640))
    def toggle(name, text, key, x, method):
        mark = obj("Checkmark", [rt((110, 0), (50, 50)), comp("Image", {"color": [0.9, 0.75, 0.2, 1],
                                                                         "raycastTarget": False})])
        t = obj(name, [rt((x, -110), (320, 80)), comp("Image", {"color": [0.2, 0.26, 0.2, 1]})],
                [label("Label", text, (-30, 0), (250, 60), 36, key), mark])
        t["components"].append(comp("Toggle", {"isOn": True, "graphic": {"ref": find_comp(mark, "Image")["id"]},
                                               "onValueChanged": [call(BS, method, 0)]}))
        return t

    sound_toggle = toggle("SoundToggle", "Sound", "sound", -200, "SoundToggleButton")
    music_toggle = toggle("MusicToggle", "Music", "music", 200, "MusicToggleButton")
    setting_panel["children"] += [sound_toggle, music_toggle,
                                  button("Close", "Close", (0, -260), (300, 90), [call(BS, "SettingMenu")], "close")]
    rate_panel = popup("RateUsPanel", "Enjoying the game?", "rateus_title", [
        button("Rate", "Rate us", (-200, -150), (340, 100), [call(BS, "RateUsButton")], "rateus"),
        button("Later", "Later", (200, -150), (340, 100), [call(BS, "RateUsMenu")], "later")],
        "ChildMainPanelOn", "ChildMainPanelOf")
    store_panel = popup("StorePanel", "More games from us?", "store_title", [
        button("Yes", "Yes", (-200, -150), (300, 100), [call(BS, "Yes_VisitStore")], "yes"),
        button("No", "No", (200, -150), (300, 100), [call(BS, "No_VisitStore")], "no")],
        "ChildMainPanelOn", "ChildMainPanelOf")
    quit_panel = popup("QuitPanel", "Leave the game?", "quit_title", [
        button("Yes", "Yes", (-200, -150), (300, 100), [call(BS, "Quit_Yes")], "yes"),
        button("No", "No", (200, -150), (300, 100), [call(BS, "Quit_No")], "no")],
        "ChildMainPanelOn", "ChildMainPanelOf")
    helmet_panel = obj("HelmetAndArmorPanel", [rt((0, 0), (800, 400)), comp("Image", {"color": [0.1, 0.1, 0.1, 0.95]})],
                       [label("Title", "Helmet and armour", (0, 100), (700, 80), 48, "helmet")], active=False)

    points_value = label("PointsText", "0", (820, 470), (200, 70), 48)

    # main menu
    col_x = 600
    play_btn = button("Play", "Play", (col_x, 170), (420, 130), [call(chp, "PlayButton"), call(BS, "PlayButton")],
                      "play", 60, color=(0.55, 0.35, 0.1, 0.95))
    # the carousel is laid out by the rotation first, or its buttons would have no action yet
    mode_btn = button("Mode", "Modes", (col_x, 20), (420, 100),
                      [call(chp, "ModesLogicPlayButton"), call(chp, "Mode")], "modes")
    settings_btn = button("Settings", "Settings", (col_x, -100), (420, 100), [call(BS, "SettingMenu")], "settings")
    rate_btn = button("RateUs", "Rate us", (col_x, -220), (420, 100), [call(BS, "RateUsMenu")], "rateus")
    store_btn = button("Store", "More games", (col_x, -340), (420, 100), [call(BS, "VisitStorePanel")], "moregames")
    quit_btn = button("Quit", "Quit", (col_x, -460), (420, 90), [call(BS, "Quit")], "quit")
    language_btn = button("Language", "Language", (-760, -460), (340, 90), [call(chp, "MainMenuToLocalization")],
                          "language")
    main_menu_panel = panel("MainMenuPanel", {"MenuToModeSelection": True}, [
        label("Title", "KESTREL", (-560, 400), (760, 130), 110),
        label("Subtitle", "Frontline 1944", (-560, 300), (760, 70), 48, "subtitle"),
        label("Points", "Points", (640, 470), (220, 70), 44, "points"), points_value,
        play_btn, mode_btn, settings_btn, rate_btn, store_btn, quit_btn, language_btn,
        hands[0]], bg=(0, 0, 0, 0.25))

    # mode selection: the carousel
    def mode_group(name, title, key, img_color):
        return obj(name, [rt((0, -70), (300, 70))], [label("Label", title, (0, 0), (300, 70), 46, key)])

    soldier_group = mode_group("Soldier", "Soldier", "soldier", None)
    sniper_group = mode_group("Sniper", "Sniper", "sniper", None)
    tank_group = mode_group("Tank", "Tank", "tank", None)

    def carousel_button(name, x, w, h):
        return obj(name, [rt((x, 60), (w, h)), comp("Image", {"color": [0.3, 0.3, 0.25, 1]}),
                          comp("Button", {"onClick": []})])

    center_btn = carousel_button("CenterButton", 0, 520, 420)
    left_btn = carousel_button("LeftButton", -620, 380, 320)
    right_btn = carousel_button("RightButton", 620, 380, 320)
    # the groups start under their default buttons; the layouts move them
    center_btn["children"] = [soldier_group]
    left_btn["children"] = [sniper_group]
    right_btn["children"] = [tank_group]
    full_soldier = obj("FullImg_Soldier", [rt((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
                                           comp("Image", {"color": [0.22, 0.25, 0.18, 1], "raycastTarget": False})],
                       active=False)
    full_sniper = obj("FullImg_Sniper", [rt((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
                                         comp("Image", {"color": [0.18, 0.22, 0.27, 1], "raycastTarget": False})],
                      active=False)
    full_tank = obj("FullImg_Tank", [rt((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
                                     comp("Image", {"color": [0.27, 0.22, 0.16, 1], "raycastTarget": False})],
                    active=False)
    mode_select_btn = button("Select", "Select", (0, -330), (420, 110), [], "select")
    mode_complete = obj("GameCompletePanel", [rt((0, 0), (900, 300)), comp("Image", {"color": [0, 0, 0, 0.9]})],
                        [label("Text", "Every mode is complete", (0, 0), (800, 100), 48, "allmodes")], active=False)
    mode_back = button("Back", "Back", (-760, 440), (260, 90), [call(chp, "ModeBack")], "back")
    mode_selection = panel("ModeSelection", {}, [
        full_soldier, full_sniper, full_tank,
        label("Title", "Choose a mode", (150, 420), (1300, 100), 64, "choosemode"),
        left_btn, right_btn, center_btn, mode_select_btn, mode_back, mode_complete, hands[1]])
    carousel = comp("ModeSelectionAccordingToLevelComplete", {
        "SelectButton": ref(mode_select_btn), "CenterButton": ref(center_btn), "LeftButton": ref(left_btn),
        "RightButton": ref(right_btn),
        "Solider_ModeImgesAndText": ref(soldier_group), "Sniper_ModeImgesAndText": ref(sniper_group),
        "Tank_ModeImgesAndText": ref(tank_group),
        "FullImg_Soldier": ref(full_soldier), "FullImg_Sniper": ref(full_sniper), "FullImg_Tank": ref(full_tank),
        "GameCompletePanel": ref(mode_complete), "DeactiveOtherModes": True, "ActiveModeModule": True,
        "soldierModeActive": {"OtherModeActive_AtLevels": SOLDIER_MARKERS},
        "sniperModeActive": {"OtherModeActive_AtLevels": SNIPER_MARKERS},
        "tankModeActive": {"OtherModeActive_AtLevels": TANK_MARKERS}})
    mode_selection["components"].append(carousel)

    # the three level lists
    soldier_list, soldier_items, soldier_scroll, soldier_select = level_list(
        "LevelSelections", 37, "More levels soon", "comingsoon", "CityLevel_1", "LevelSelectionBack",
        "SoldierMode", "Soldier campaign", "soldiercampaign", lists_holder)
    soldier_list["children"] += [hands[2], hands[3]]
    # the kennel is seen by its own camera only while the backdrop is hidden, which Play does;
    # the soldier Select hides it too, for the way in from the Modes button or after a level
    find_comp(soldier_select, "Button")["fields"]["onClick"].append(
        {"target": ref(env), "method": "SetActive", "arg": False})
    sniper_list, sniper_items, sniper_scroll, sniper_select = level_list(
        "LevelSelectionSniperMode", 12, "", None, "SniperModeLevels", "SniperLevelSelectionBack",
        "SniperMode", "Sniper missions", "snipercampaign", lists_holder)
    tank_list, tank_items, tank_scroll, tank_select = level_list(
        "LevelSelectionTankMode", 11, "More levels soon", "comingsoon", "TankModeLevels", "TankLevelSelectionBack",
        "TankMode", "Tank battles", "tankcampaign", lists_holder)

    # weapon panels: the shop's three lists, the menu soldier holding the shown weapon
    shop = weapon_shop(chp, hands, kennel_x=kx)
    primary_page, pistol_page = shop["primary_page"], shop["pistol_page"]
    primary_show, pistol_show = shop["primary_show"], shop["pistol_show"]
    sniper_show = shop["sniper_show"]
    kennel_world["children"].append(shop["soldier"])

    # kennel panel (its 3D part is the Kennel object); the DogSelection component lives on the panel
    lock_text = label("Text", "", (0, -40), (300, 80), 56)
    lock = obj("Lock", [rt((0, 60), (460, 260)), comp("Image", {"color": [0, 0, 0, 0.75]})],
               [label("Locked", "Locked", (0, 50), (400, 80), 52, "locked"), lock_text], active=False)
    next_btn = button("Next", ">", (780, 0), (140, 140), [], None, 80)
    prev_btn = button("Previous", "<", (-780, 0), (140, 140), [], None, 80)
    dog_select = button("Select", "Select", (0, -380), (420, 110), [], "select")
    dog_panel = panel("DogSelection", {}, [
        label("Title", "Choose your dog", (150, 420), (1300, 100), 64, "choosedog"),
        lock, next_btn, prev_btn, dog_select], bg=None)
    dog_comp = comp("DogSelection", {
        "CameraObj": ref(kennel_camera), "Lock": ref(lock), "Dog": [ref(d) for d in dogs],
        "MainGate": [ref(g) for g in gates],
        "CameraTarget": [[x, 2.2, -6] for x in cage_x], "CageInPos": [[x, 0.35, 2.5] for x in cage_x],
        "CageOutPos": [[x, 0.35, -1.2] for x in cage_x],
        "NextButtonObj": ref(next_btn), "PrevButtonObj": ref(prev_btn), "TextObj": ref(lock_text)})
    dog_panel["components"].append(dog_comp)
    next_btn["components"][2]["fields"]["onClick"] = [call(dog_panel, "NextButton")]
    prev_btn["components"][2]["fields"]["onClick"] = [call(dog_panel, "PreviousButton")]
    dog_select["components"][2]["fields"]["onClick"] = [call(dog_panel, "SelectButton")]

    # the level loading screen (also the loading screen of the sniper and tank lists)
    hint = label("Hint", "", (0, -300), (1400, 70), 40)
    hint["components"].append(comp("RandomTextAtLoading"))
    loading_level = panel("LoadingLevelSelection", {"LoadingToLevel": True}, [
        label("Title", "Loading the mission...", (0, 60), (1400, 200), 72, "loadingmission"), hint],
        bg=(0.02, 0.02, 0.02, 1))
    difficulty_loading = panel("DifficultyLevelLoading", {}, [
        label("Title", "Loading...", (0, 0), (800, 100), 72, "loading")], bg=(0.02, 0.02, 0.02, 1))

    # the menu soldier stands behind the weapon panels, seen through their light tint
    weapon_selection = panel("WeaponSelection", {"WeaponSelectionToDogSelection": True}, [
        primary_page, pistol_page, shop["points"],
        button("Back", "Back", (-760, 440), (260, 90), [call(chp, "Mode_Back")], "back")], bg=SHOP_TINT)
    weapon_selection_sniper = panel("WeaponSelectionSniper", {}, [
        label("Title", "Sniper rifle", (150, 420), (1300, 100), 64, "sniperrifle"), sniper_show,
        shop["sniper_points"], shop["sniper_score_panel"],
        button("Back", "Back", (-760, 440), (260, 90), [call(chp, "SniperWeaponSelection_BackButton")], "back")],
        bg=SHOP_TINT)

    localization_panel = panel("LocalizationPanel", {}, [
        label("Title", "Language", (0, 300), (1300, 100), 64, "language"),
        button("Choose", "Choose a language", (0, 0), (600, 120), [call(BS, "MainMenuBackButton")], "chooselanguage"),
        button("Back", "Back", (-760, 440), (260, 90), [call(chp, "LocalizationToMainMenu")], "back")],
        alpha=1)
    game_completed = panel("GameCompletedPanel", {}, [
        label("Title", "Every campaign is complete!", (0, 150), (1400, 100), 72, "gamecomplete"),
        button("Ok", "OK", (0, -150), (300, 110), [call(chp, "GameCompleteOkButton")], "ok")], alpha=1)
    zoo = panel("ModeLevel_Zoo", {})
    # The chapter carousel: soldier levels 1-31 as chapters on two sliding cards; the panel number 6
    # opens it, and its Select is the soldier list's, which starts the chapter shown.
    def card(name, x, localized):
        label_comps = [rt((0, -200), (900, 150)), comp("Text", {"text": "", "fontSize": 40})]
        if localized:
            label_comps.append(comp("Localize", {"localizationKey": "chapterone"}))
        return obj(name, [rt((x, 40), (1000, 560)), comp("Image", {"color": [0.2, 0.22, 0.18, 1]}),
                          comp("Animation", {"playAutomatically": False, "clips": [
                              clip("CenterToRight"), clip("LeftToCenter"), clip("CenterToLeft"),
                              clip("RightToCenter")]})], [
            obj("Picture", [rt((0, 90), (940, 340)), comp("Image", {"color": [0.35, 0.36, 0.3, 1],
                                                                    "raycastTarget": False})]),
            obj("Label", label_comps),
            obj("Number", [rt((-420, 220), (120, 100)), comp("Image", {"color": [0.55, 0.35, 0.1, 1]})],
                [label("Text", "", (0, 0), (100, 80), 56)]),
            obj("Lock", [rt((380, 220), (180, 80)), comp("Image", {"color": [0, 0, 0, 0.8]})],
                [label("Text", "Locked", (0, 0), (170, 60), 34, "locked")], active=False)])

    first_card = card("FirstButton", 0, False)
    second_card = card("SecondButton", -1500, True)
    chapters_prev = button("Previous", "<", (-780, 40), (140, 140), [], None, 80, active=False)
    chapters_next = button("Next", ">", (780, 40), (140, 140), [], None, 80)
    chapters_select = button("Select", "Select", (0, -400), (420, 110), [call(lists_holder, "CityLevel_1")], "select")
    mountain = panel("ModeLevel_Mountain", {}, [first_card, second_card, chapters_prev, chapters_next,
                                                 chapters_select])
    chapters_back = button("Back", "Back", (-760, 440), (260, 90), [
        {"target": ref(mountain), "method": "SetActive", "arg": False},
        {"target": ref(main_menu_panel), "method": "SetActive", "arg": True}], "back")
    mountain["children"].append(chapters_back)
    typing = comp("TypeWriterEffect", {"delay": 0.03})
    carousel_comp = comp("StagesSelectionWithAnimation", {
        "FirstButton": ref(first_card), "SecondButton": ref(second_card), "StagesTextures": [None] * 31,
        "PreviousButton": ref(chapters_prev), "NextButton": ref(chapters_next)})
    mountain["components"] += [typing, carousel_comp]
    find_comp(chapters_prev, "Button")["fields"]["onClick"] = [call(mountain, "PreviousButtonFunc")]
    find_comp(chapters_next, "Button")["fields"]["onClick"] = [call(mountain, "NextButtonFunc")]

    privacy_text = label("FullText", "We keep your progress on this device only. Adverts may use your device's "
                         "advertising id. Read the whole policy before you go on.", (0, 80), (1300, 260), 40,
                         "privacytext")
    privacy_scrollbar = obj("Scrollbar", [rt((700, 80), (30, 260)), comp("Image", {"color": [0.4, 0.4, 0.4, 1]}),
                                          comp("Scrollbar", {"value": 1, "size": 0.4})])
    privacy_link = button("PrivacyFullLink", "Read the policy", (-250, -250), (460, 100),
                          [call(chp, "PrivacyLinkButton")], "privacylink", active=False)
    privacy_accept = button("Accept", "Accept", (250, -250), (360, 100), [call(chp, "LoadingPanelActive")], "accept",
                            active=False)
    privacy_panel = panel("PrivacyPolicyPanel", {}, [
        label("Title", "Privacy policy", (0, 330), (1300, 100), 64, "privacy"), privacy_text, privacy_scrollbar,
        privacy_link, privacy_accept], active=False, alpha=1)
    privacy_panel["components"].append(comp("PrivacyLinkActive", {
        "scrollbarObj": ref(privacy_scrollbar), "PrivacyFullLinkButtonObj": ref(privacy_link),
        "BackButtonObj": ref(privacy_accept), "FullText": ref(privacy_text)}))

    loading_panel = panel("LoadingPanel", {"LoadingToMenu": True}, [
        label("Title", "KESTREL", (0, 120), (900, 220), 130), loading_text, bar_frame, analytics],
        bg=(0.05, 0.06, 0.05, 1))
    bar["components"].append(comp("LoadingBar", {"loadingbar": {"ref": bar["components"][1]["id"]}, "speed": 0.5,
                                                 "LevelSelectionLackProblemFix": ref(soldier_list),
                                                 "AnalyticsManagerObj": ref(analytics)}))

    # transitions' targets
    def fade(p):
        return find_comp(p, "FadeCanvas")["fields"]

    fade(loading_panel)["MainMenu"] = ref(main_menu_panel)
    find_comp(bar_frame, "DisableLoadingPanel")["fields"] = {"MainMenu": ref(main_menu_panel)}
    fade(main_menu_panel)["ModeSelection"] = ref(mode_selection)
    fade(mode_selection).update({"LevelSelection": ref(soldier_list), "LevelSelection_SniperMode": ref(sniper_list),
                                 "LevelSelection_TankMode": ref(tank_list)})
    fade(weapon_selection)["DogSelection"] = ref(dog_panel)
    fade(dog_panel).update({"DogSelectionToLoading": True, "LoadingLevel": ref(loading_level)})
    fade(main_menu_panel)["LevelSelection"] = ref(soldier_list)

    canvas = obj("Canvas", [comp("Canvas")], [
        loading_panel, main_menu_panel, mode_selection, soldier_list, mountain, sniper_list, tank_list,
        weapon_selection, weapon_selection_sniper] + shop["overlays"] + [dog_panel, localization_panel, game_completed, zoo,
        difficulty_loading,
        setting_panel, rate_panel, store_panel, quit_panel, helmet_panel, loading_level, privacy_panel])

    # components of the holders
    handler_holder["components"].append(comp("CanvasPanelHandler", {
        "PrivacyPolicyPanel": ref(privacy_panel), "LoadingPanel": ref(loading_panel),
        "MainMenuPanel": ref(main_menu_panel), "ModeSelection": ref(mode_selection),
        "LevelSelections": ref(soldier_list), "LevelSelectionSniperMode": ref(sniper_list),
        "LevelSelectionTankMode": ref(tank_list), "WeaponSelection": ref(weapon_selection),
        "WeaponSelectionSniper": ref(weapon_selection_sniper), "PrimaryWeapon": ref(primary_page),
        "SecondaryWeapon": ref(pistol_page), "PrimaryWeaponSelectButtonScript": ref(shop["primary_show"]),
        "DogSelection": ref(dog_panel), "LoadingToGamePlay": ref(loading_level),
        "DifficultyLevelLoading": ref(difficulty_loading), "LocalizationPanel": ref(localization_panel),
        "ModeLevel_Zoo": ref(zoo), "ModeLevel_Mountain": ref(mountain), "GameCompletedPanel": ref(game_completed),
        "Env": ref(env), "Tutorial_Hands": [ref(h) for h in hands],
        "ModeSelectionAccordingToLevelComplete": {"ref": carousel["id"]},
        "MainMenuObjs_ForSwaylo": [], "ModeSelectionObjs_ForSwaylo": []}))
    lists_holder["components"] += [
        comp("LevelSelection", {
            "Objs": [{"LevelButton": ref(e)} for e in soldier_items],
            "SniperLevelObjs": [{"LevelButton": ref(e)} for e in sniper_items],
            "TanksLevelObjs": [{"LevelButton": ref(e)} for e in tank_items],
            "rect": ref(soldier_scroll), "Sniperrect": ref(sniper_scroll), "Tankrect": ref(tank_scroll)}),
        comp("LevelButtonHandler", {
            "Buttons": [], "LoadingPanels": [ref(loading_level)],
            "SelectButton": ref(soldier_select), "SelectButtonSniper": ref(sniper_select),
            "SelectButtonTank": ref(tank_select)})]
    button_script_holder["components"].append(comp("ButtonScript", {
        "RateUsPanel": ref(rate_panel), "StorePanel": ref(store_panel), "QuitPanel": ref(quit_panel),
        "SettingPanel": ref(setting_panel), "HelmetAndArmorPanel": ref(helmet_panel),
        "EasyButton": ref(find_child(setting_panel, "EasyButton")),
        "MediumButton": ref(find_child(setting_panel, "MediumButton")),
        "HardButton": ref(find_child(setting_panel, "HardButton")),
        "NormalButton": ref(find_child(setting_panel, "NormalButton")),
        "HighButton": ref(find_child(setting_panel, "HighButton")),
        "UltraButton": ref(find_child(setting_panel, "UltraButton")),
        "SoundToggleObj": ref(sound_toggle), "MusicToggleObj": ref(music_toggle), "MusicObjs": []}))
    audio = comp("AudioSource", {"playOnAwake": False})
    sound["components"] += [audio, comp("SoundEffectsHelper", {
        "audioSource": {"ref": audio["id"]},
        "ButtonClick": {"asset": "audio/sound_effects/button_click"},
        "GermanShepherdBark": {"asset": "audio/sound_effects/german_shepherd_bark"},
        "DobermanBark": {"asset": "audio/sound_effects/doberman_bark"},
        "PitbullBark": {"asset": "audio/sound_effects/pitbull_bark"},
        "WolfHowl": {"asset": "audio/sound_effects/wolf_howl"}})]
    wallet = obj("Points Wallet", [comp("ScorePoints", dict(
        {"MainMenuPointText": {"ref": find_comp(points_value, "Text")["id"]}}, **shop["wallet_fields"]))])
    for b in shop["wallet_buttons"]["earn"]:
        find_comp(b, "Button")["fields"]["onClick"] = [call(wallet, "EarnPoints")]
    for b in shop["wallet_buttons"]["close"]:
        find_comp(b, "Button")["fields"]["onClick"] = [call(wallet, "DeactivePanel")]

    return {"name": "MainMenu", "objects": [
        sound, button_script_holder, lists_holder, wallet, handler_holder, env, other_camera, backdrop,
        advert_manager(obj, comp, rt, label, "Menu Adverts"),
        kennel_world, canvas] + menu_downloads.add_downloads(locals(), globals())}


def find_child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


# ------------------------------------------------------------------ level scenes

soldier_scene = level_kit.soldier_scene


def add_snow(objects):
    """The snow environment's hut: outdoors the snow rides with the camera; the doorway volumes
    switch it for the snow outside the hut while the player is inside."""
    env = next(o for o in objects if o.get("name") == "Environment Snow")

    def snow(oid, name, max_particles, active=True, position=None):
        o = {"id": oid, "name": name, "components": [
            {"type": "ParticleSystem", "fields": {"main": {"maxParticles": max_particles, "startSpeed": {"constant": 1},
                                                           "startLifetime": {"constant": 4}},
                                                  "emission": {"rateOverTime": {"constant": 40}}}}]}
        if not active:
            o["active"] = False
        if position:
            o["position"] = position
        return o

    def doorway(oid, name, position, outdoor):
        # layer 2: shots and sight rays pass through the volume
        return {"id": oid, "name": name, "layer": 2, "position": position, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2, 2.5, 1]}},
            {"type": "SnowActiveOrDeactive", "fields": {"SnowActive": outdoor, "SnowDeactive": not outdoor}}]}

    hut = [-12, 0, 20]
    env["children"].append({
        "id": 20000, "name": "Snow Switch",
        "components": [{"type": "SnowingAdjustIndoorAndOutdoor", "fields": {
            "ParticleSystem_Ref": {"ref": 20001}, "ParticleSystemObj": [{"ref": 20001}],
            "SnowOutsidePosition": {"ref": 20002}}}],
        "children": [
            snow(20001, "Camera Snow", 100, position=[0, 6, 0]),
            snow(20002, "Snow Outside Hut", 300, active=False, position=[hut[0], 6, hut[2] - 6]),
            {"id": 20003, "name": "Hut", "position": hut, "components": [
                {"type": "BoxCollider", "fields": {"center": [0, 3, 2.5], "size": [8, 0.3, 5]}},
                {"type": "MeshRenderer", "fields": {"color": [0.45, 0.36, 0.28, 1]}}]},
            doorway(20004, "Doorway Outside", [hut[0], 1.25, hut[2] - 1.2], True),
            doorway(20005, "Doorway Inside", [hut[0], 1.25, hut[2] + 0.6], False)]})


def soldier_level_scene(name):
    """Scene "1"'s set-up (player, dog, HUD, end screens, environments) with this scene's level
    groups; the levels' own content comes with their missions."""
    src = json.loads((SCENES / "1.scene.json").read_text(encoding="utf-8"))
    levels = [n for n in range(1, 37) if soldier_scene(n) == name]
    used_ids = set()

    def collect(o):
        if "id" in o:
            used_ids.add(o["id"])
        for c in o.get("components", []):
            if "id" in c:
                used_ids.add(c["id"])
        for ch in o.get("children", []):
            collect(ch)

    kept = [o for o in src["objects"] if not o.get("name", "").startswith("Level_")]
    if name == "2":
        add_snow(kept)
    # the shared ground takes the scene's own colour: snow or sand, not scene "1"'s grass
    ground = next(o for o in kept if o.get("name") == "Ground")
    find_comp(ground, "MeshRenderer").setdefault("fields", {})["color"] = \
        [0.72, 0.75, 0.8, 1] if name == "2" else [0.8, 0.69, 0.5, 1]
    for o in kept:
        collect(o)
    groups = []
    for n in levels:
        gid = 10000 + n * 10
        # child 1 holds the objective that levels 21-30 take from the content bundle
        groups.append({"id": gid, "name": f"Level_{n}", "active": False,
                       "children": [{"id": gid + 1, "name": "Mission Marker"}] +
                       ([{"id": gid + 2, "name": "Objective"}] if 21 <= n <= 30 else []) +
                       level_kit.level_children(n)})
    # The level groups stand where scene "1" has them: before the pause menu and the end screens,
    # which must draw over every level's own canvases.
    at = next((i for i, o in enumerate(kept) if o.get("name") == "Pause Menu"), len(kept))
    scene = {"name": name, "objects": kept[:at] + groups + kept[at:]}
    manager = None
    for o in kept:
        for c in o.get("components", []):
            if c["type"] == "TempGameManager":
                manager = c
    fields = manager["fields"]
    for n in range(1, 37):
        fields.pop(f"Level_{n}", None)
    for n, g in zip(levels, groups):
        fields[f"Level_{n}"] = {"ref": g["id"]}
    for g in groups:
        collect(g)
    dumped = json.dumps(scene)
    # nothing may still point at a removed object
    for token in dumped.split('"ref": ')[1:]:
        rid = int(token.split(",")[0].split("}")[0])
        if rid not in used_ids:
            raise SystemExit(f"scene {name}: reference {rid} points into a removed level group")
    return scene


def tank_briefing(camera, hidden):
    """The tank levels' briefing: a dialogue box typed and voiced line by line over the field, the
    camera jumping between fixed points per line; the HUD and the notice come back after it."""
    def anim(*clips):
        return comp("Animation", {"playAutomatically": False,
                                  "clips": [{"asset": f"anim/tank_briefing/{c}"} for c in clips]})
    image = obj("Speaker", [rt((-560, 0), (220, 220)), comp("Image", {"color": [0.55, 0.5, 0.4, 1]}),
                            anim("ImageOn", "ImageOff")])
    heading = obj("Heading", [rt((0, 110), (900, 60)),
                              comp("Text", {"text": "Tank commander", "fontSize": 40}),
                              comp("Localize", {"localizationKey": "Theading"}), anim("HeadingOn", "HeadingOff")])
    line = obj("Line", [rt((60, -10), (1000, 160)), comp("Text", {"text": "", "fontSize": 38}),
                        comp("Localize", {"localizationKey": "Tleveloo"})])
    dialogue = obj("Dialogue", [])
    next_button = button("Next", "Next", (520, -120), (260, 90), [call(dialogue, "NextButton")], active=False)
    next_button["components"].append(anim("NextOn", "NextOff"))
    box_ = obj("Dialogue Box", [rt((0, -330), (1500, 340)), comp("Image", {"color": [0.05, 0.06, 0.05, 0.9]})],
               [image, heading, line, next_button])
    dialogue["children"] = [box_]
    typing_sound = comp("AudioSource", {"playOnAwake": False, "loop": True})
    loading = obj("Loading", [rt_full(), comp("Image", {"color": [0.04, 0.05, 0.04, 1]})], [
        label("Text", "Loading...", (0, 0), (600, 80), 48, "loading")], active=False)
    black = obj("BlackScreen", [rt_full(), comp("Image", {"color": [0, 0, 0, 1]})])
    points = []
    for i, poses in enumerate([[([0, 4, -10], [10, 0, 0]), ([-8, 3, 2], [8, 60, 0]), ([8, 3, 8], [8, -120, 0])],
                               [([0, 9, -18], [22, 0, 0])], [([6, 2.5, -6], [5, -30, 0])]], 1):
        points.append(obj(f"Line {i}", [], [obj(f"Point {k}", [], position=p, rotation=r)
                                            for k, (p, r) in enumerate(poses, 1)]))
    framing = obj("Briefing Camera", [comp("CameraPositioningAccordingToDialogue2", {
        "DialoguePositions": [ref(g) for g in points], "CameraObj": ref(camera)})], points)
    music = obj("Tank Music", [comp("AudioSource", {"playOnAwake": False, "volume": 0.2})])
    lines = 2
    dialogue["components"] = [
        typing_sound,
        comp("TypeWriterEffect", {"delay": 0.03}),
        comp("DialogueHandling2", {
            "ImageObj": ref(image), "TextObj": ref(line), "NextButtonObj": ref(next_button),
            "HeadingObj": ref(heading), "CameraObjPos": ref(framing), "Text": [""] * lines,
            "Clip": [{"asset": f"audio/voice/tank_briefing_{i}_en"} for i in range(1, lines + 1)],
            "ChineseClip": [{"asset": f"audio/voice/tank_briefing_{i}_zh"} for i in range(1, lines + 1)],
            "ObjectWhichYouWantToDisable": [ref(o) for o in hidden], "Loading": ref(loading),
            "BlackScreen": ref(black), "OkTexture": {"asset": "sprites/tank_briefing/ok"},
            "MusicObj": ref(music), "MusicVolume": 0.6})]
    canvas = obj("Briefing Canvas", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})], [
        obj("Panel", [rt_full()], [dialogue]), loading, black])
    return [framing, music, canvas]


# ------------------------------------------------------------------ writing


def outputs():
    return {
        "MainMenu": main_menu(),
        "2": soldier_level_scene("2"),
        "3": soldier_level_scene("3"),
    }


def render(scene):
    return json.dumps(scene, ensure_ascii=False, indent=1) + "\n"


def write_or_check(files, argv, writer):
    """Writes each document of `files` (path: document) in the content format, or with --check in
    `argv` only compares; 1 when a file differs. `writer` names the generator in the messages."""
    check = "--check" in argv
    bad = False
    for path, doc in files.items():
        text = render(doc)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                print(f"{path.relative_to(ROOT)} is not what {writer} writes")
                bad = True
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
    return 1 if bad else 0


def main(argv):
    files = {SCENES / f"{name}.scene.json": scene for name, scene in outputs().items()}
    return write_or_check(files, argv, Path(__file__).name)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
