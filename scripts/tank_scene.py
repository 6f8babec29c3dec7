#!/usr/bin/env python3
"""Writes the tank mode's content: the prefabs under content/prefabs/tanks/ (tank_prefabs.py), the
battlefield terrain content/terrain/Battlefield.terrain.json, the scene
content/scenes/TankMode.scene.json (the level manager, the three player tank models, the orbit
camera, the tank HUD, the briefing, the slow-motion rig, the ten level groups and the pause menu and
end screens of scene "1") and the script content/scripts/tank.json that wins all ten levels.
Standard library only; run from anywhere:

    python3 scripts/tank_scene.py            # writes the files
    python3 scripts/tank_scene.py --check    # exit 1 when a written file differs from the output

Ids: the scene uses 1-999 for its own objects, 1000 + 1000 * N for level N (N = 1..10), 90000 and
up for the subtrees copied from scene "1" and 95000 and up for the slow-motion rig.
"""
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
sys.path.insert(0, str(Path(__file__).resolve().parent))
import menu_scenes  # noqa: E402
import sniper_scene  # noqa: E402  (the copies from scene "1")
import tank_prefabs  # noqa: E402
from bullet_time_rig import bullet_time_rig  # noqa: E402
from menu_scenes import Ids, call, comp, obj, ref, rt, rt_full  # noqa: E402

BULLET_TIME_IDS = 95000
OBJECTIVE_LAYER = 18

# ------------------------------------------------------------------ the levels

# Where each level starts: the tank's world position (the set-up's list, element N - 1 for level N;
# level 1 keeps the scene's own placement, which is element 0) and the heading it starts on (the
# set-up's rotation for the level, else the scene's 0).
STARTS = {
    1: ((0, -200), 0), 2: ((-150, -200), 361.42), 3: ((150, -200), 0), 4: ((-150, -60), 0),
    5: ((150, -60), 0), 6: ((-150, 230), 195.28), 7: ((150, 230), 211.24), 8: ((0, -60), 345.4),
    9: ((0, 230), 207.471), 10: ((0, 60), 170.96),
}
MODEL_OF_LEVEL = {1: "RussianTank", 2: "RussianTank2", 3: "AmericanTank2", 4: "RussianTank", 5: "RussianTank2",
                  6: "AmericanTank2", 7: "RussianTank", 8: "RussianTank2", 9: "AmericanTank2", 10: "RussianTank2"}
TANK_Y = 1.4  # hull centre over the flat field

# Per level: the counter ("tanks" or "objects"), the enemy tanks (ahead, beside; the first one of
# level 2 may take the slow-motion shell), the objectives (ahead, beside, kind), trees and bushes.
# Enemies drive toward the player from where they stand and stop in range to fire.
LEVELS = {
    1: {"kind": "objects", "enemies": [], "objects": [(45, -12, "Fuel Depot"), (60, 10, "Ammo Dump"),
                                                         (80, -4, "Radio Mast")]},
    2: {"kind": "tanks", "enemies": [(115, -6, "slow"), (95, 22, "")], "objects": []},
    3: {"kind": "tanks", "enemies": [(90, -14, ""), (100, 16, "")], "objects": []},
    4: {"kind": "objects", "enemies": [(120, 30, "")], "objects": [(50, -20, "Fuel Depot"), (65, 14, "Bunker"),
                                                                  (78, -8, "Ammo Dump")]},
    5: {"kind": "tanks", "enemies": [(85, -20, ""), (100, 0, ""), (110, 24, "")], "objects": []},
    6: {"kind": "tanks", "enemies": [(90, 12, ""), (105, -18, "")], "objects": []},
    7: {"kind": "objects", "enemies": [], "objects": [(40, 8, "Supply Truck"), (55, -14, "Fuel Depot"),
                                                         (70, 18, "Bunker"), (85, -2, "Radio Mast")]},
    8: {"kind": "tanks", "enemies": [(85, 18, ""), (100, -12, ""), (115, 4, "")], "objects": []},
    9: {"kind": "tanks", "enemies": [(90, -22, ""), (100, 8, ""), (112, 28, "")], "objects": []},
    10: {"kind": "tanks", "enemies": [(80, -24, ""), (95, 0, ""), (105, 26, ""), (120, -8, "")], "objects": []},
}
STOP_SHORT = 45  # an enemy's path ends this far ahead of the player's start
TREES = [(25, -30), (35, 28), (60, -36), (75, 34), (100, -40), (130, 10), (20, 18)]
BUSHES = [(30, -8), (55, 30), (90, -30), (18, -20)]
OBJECTIVE_SIZES = {"Fuel Depot": [4, 3, 6], "Ammo Dump": [5, 2, 5], "Radio Mast": [2.5, 9, 2.5],
                   "Bunker": [7, 2.5, 5], "Supply Truck": [2.6, 3, 7]}


def at(level, ahead, beside=0.0, y=0.0):
    """World position `ahead` metres along the level's start heading and `beside` to its right."""
    (x0, z0), yaw = STARTS[level]
    a = math.radians(yaw)
    return [round(x0 + ahead * math.sin(a) + beside * math.cos(a), 3), y,
            round(z0 + ahead * math.cos(a) - beside * math.sin(a), 3)]


def heading(level, turn=0.0):
    return [0, round((STARTS[level][1] + turn) % 360, 3), 0]


# ------------------------------------------------------------------ the terrain


def terrain():
    """A 600 m field, flat where the levels are fought, rising into low hills at its rim."""
    n = 17
    heights = []
    for i in range(n):
        row = []
        for j in range(n):
            edge = max(abs(i - (n - 1) / 2), abs(j - (n - 1) / 2)) / ((n - 1) / 2)
            row.append(round(max(0.0, edge - 0.85) / 0.15 * 0.5, 3))
        heights.append(row)
    m = 8
    alphamaps = [[[0.7, 0.3, 0.0] if 2 <= i < 6 else [0.2, 0.8, 0.0] for j in range(m)] for i in range(m)]
    return {"size": [600, 20, 600], "heightmapResolution": n, "heights": heights, "alphamapWidth": m,
            "alphamapHeight": m, "layers": ["dirt", "grass", "stone"], "alphamaps": alphamaps}


# Lengths in seconds of the tank mode's sound clips (the clips carry no samples).
CLIPS = {"tanks/idle_engine": 3, "tanks/running_engine": 3, "tanks/tank_shot": 1.2, "tanks/brakes": 0.8,
         "tanks/turret_turn": 1.5, "tanks/shell_explosion": 1.5, "tanks/tank_explosion": 2.5, "tanks/tank_hit": 1,
         "tanks/wreck_fire": 4, "voice/tank_kill_en": 1.8}


# ------------------------------------------------------------------ the HUD


def hud():
    """The tank HUD: health, the gun's cool-down, the fire and aim buttons, the crosshair and scope,
    the tanks-left counter and the rewarded refill."""
    button = menu_scenes.button
    health_fill = obj("Fill", [rt((0, 0), (400, 34)), comp("Image", {"color": [0.2, 0.75, 0.25, 1], "fillAmount": 1})])
    health = obj("Health Bar", [rt((260, -60), (420, 44), (0, 1)), comp("Image", {"color": [0, 0, 0, 0.6]})],
                 [health_fill])
    cool_fill = obj("Cooldown", [rt((0, 0), (150, 150)), comp("Image", {"color": [0.9, 0.8, 0.3, 0.6], "fillAmount": 0})])
    cool_fill["components"].append(comp("CooldownImage", {"speed": 0.8}))
    cool = obj("Cooldown Ring", [rt((-200, 330), (160, 160), (1, 0))], [cool_fill])
    tanks_text = obj("Tanks Left Numeric", [rt((-170, -60), (260, 60), (1, 1)),
                                            comp("Text", {"text": "", "fontSize": 40})], active=False)
    crosshair = obj("Crosshair", [rt((0, 0), (64, 64)), comp("Image", {"color": [1, 1, 1, 0.8]})])
    scope = obj("Scope", [rt_full(), comp("Image", {"color": [0, 0, 0, 0.35]})], active=False)
    joystick = obj("Joystick", [rt((220, 220), (300, 300), (0, 0)), comp("Image", {"color": [1, 1, 1, 0.15]})],
                   [obj("Stick", [rt((0, 0), (120, 120)), comp("Image", {"color": [1, 1, 1, 0.35]})])])
    holder = obj("HUD", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})])
    fire = button("Fire", "FIRE", (-200, 160), (220, 140), [call(holder, "FireButton")], font=40)
    aim = button("Aim", "AIM", (-430, 160), (180, 110), [call(holder, "AimButton")], font=34)
    for b in (fire, aim):
        b["components"][0]["fields"].update({"anchorMin": [1, 0], "anchorMax": [1, 0]})
    watch = button("Watch Ad", "Repair", (260, -140), (260, 90), [], font=30, active=False)
    watch["components"][0]["fields"].update({"anchorMin": [0, 1], "anchorMax": [0, 1]})
    holder["children"] = [joystick, health, cool, tanks_text, crosshair, scope, fire, aim, watch]
    return holder, {"health": health_fill, "cool": cool_fill, "tanks_text": tanks_text, "crosshair": crosshair,
                    "scope": scope, "joystick": joystick, "watch": watch, "fire": fire, "aim": aim}


def revive_offer(hidden):
    """The revive offer of tank levels, on its own canvas above the HUD."""
    audio = comp("AudioSource", {"playOnAwake": False})
    fill = obj("Fill", [rt((0, 120), (400, 40)), comp("Image", {"fillAmount": 1})])
    count = obj("Count", [rt((0, 40), (120, 100)), comp("Text", {"fontSize": 72, "text": "5"})])
    fade = obj("Fade", [rt_full(), comp("Image", {"color": [0, 0, 0, 0]})], active=False)
    revive = obj("Revive", [comp("CanvasGroup", {"alpha": 1, "ignoreParentGroups": True}), audio])
    yes = menu_scenes.button("Yes", "REVIVE", (-170, -120), (280, 110), [call(revive, "OnYesButtonPressed")], font=28,
                             color=(0.2, 0.55, 0.25, 0.9))
    no = menu_scenes.button("No", "NO THANKS", (170, -120), (280, 110), [call(revive, "OnNoButtonPressed")], font=28,
                            color=(0.6, 0.2, 0.2, 0.9))
    panel = obj("Panel", [], [fill, count, yes, no], active=False)
    revive["active"] = False
    revive["components"].append(comp("ReviveCountdown", {
        "circularFillBar": ref(fill, component="Image"), "countdownText": ref(count, component="Text"),
        "heartbeatAudioSource": {"ref": audio["id"]}, "fadeImage": ref(fade, component="Image"),
        "countdownPanel": ref(panel), "ObjectsWhichYouWantToDisable": [ref(o) for o in hidden],
        "FaderObj": ref(fade), "sfxAudioSource": {"ref": audio["id"]},
        "playerDeathClip": {"asset": "audio/sound_effects/player_die_sound"},
        "playerReviveAudioSource": {"ref": audio["id"]}}))
    revive["children"] = [fade, panel]
    canvas = obj("Revive Canvas", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})], [revive])
    return canvas, revive


# ------------------------------------------------------------------ a level group


def enemy(level, index, ahead, beside, flags, aim_point):
    spawn = at(level, ahead, beside, TANK_Y)
    end = at(level, STOP_SHORT, beside * 0.5, TANK_Y)
    mid = [round((a + b) / 2, 3) for a, b in zip(spawn, end)]
    path = obj(f"Path {index}", [], [obj("Point 1", [], position=mid), obj("Point 2", [], position=end)])
    tank = {"id": menu_scenes.nid(), "prefab": "tanks/EnemyTank", "name": f"Enemy Tank {index}",
            "position": spawn, "rotation": heading(level, 180)}
    fields = {"SlowMoo": "slow" in flags}
    tank["overrides"] = [
        {"component": "EnemyTankMovement", "fields": {"pathGroup": ref(path)}},
        {"component": "EnemyTankController", "fields": fields},
        {"component": "EnemyTankTurret", "fields": {"Target": ref(aim_point)}},
    ]
    return tank, path


def objective(level, index, ahead, beside, kind):
    size = OBJECTIVE_SIZES[kind]
    wreck = obj("Wreck", [comp("MeshRenderer", {"color": [0.1, 0.1, 0.09, 1]})], active=False, layer=2,
                position=[0, -size[1] / 2 + 0.4, 0])
    fire = obj("Fire", [comp("ParticleSystem", {"main": {"maxParticles": 60}})], active=False)
    model = obj(kind if index == 1 else f"{kind} ({index})", [
        comp("BoxCollider", {"size": size}), comp("MeshRenderer", {"color": [0.42, 0.36, 0.25, 1]}),
        comp("ModelDestroy", {"DestroyBody": None, "Fire": None})],
        [wreck, fire], position=at(level, ahead, beside, size[1] / 2), rotation=heading(level), layer=OBJECTIVE_LAYER)
    model["components"][2]["fields"] = {"DestroyBody": ref(wreck), "Fire": ref(fire)}
    return model


def scenery(level):
    trees = []
    for i, (ahead, beside) in enumerate(TREES, 1):
        trunk = obj("Trunk", [comp("CapsuleCollider", {"radius": 0.45, "height": 8, "center": [0, 4, 0]})],
                    layer=tank_prefabs.TREE_LAYER)
        trees.append(obj(f"Tree {i}", [comp("MeshRenderer", {"color": [0.18, 0.32, 0.14, 1]})], [trunk],
                         position=at(level, ahead, beside)))
    bushes = [obj(f"Bush {i}", [comp("MeshRenderer", {"color": [0.25, 0.38, 0.18, 1]})],
                  position=at(level, ahead, beside, 0.6)) for i, (ahead, beside) in enumerate(BUSHES, 1)]
    return obj("Trees", [], trees), obj("Bushes", [], bushes)


def level_group(n, shared):
    menu_scenes.nid = Ids(1000 + 1000 * n)
    plan = LEVELS[n]
    children = []
    mission = obj("Mission", [])
    if plan["enemies"]:
        tanks, paths = [], []
        for i, (ahead, beside, flags) in enumerate(plan["enemies"], 1):
            t, p = enemy(n, i, ahead, beside, flags, shared["enemy_target"])
            tanks.append(t)
            paths.append(p)
        counted = plan["kind"] == "tanks"
        group = obj("Enemy Tanks", [], tanks)
        if counted:
            group["components"].append(comp("EnemyTankCount1", {"TextObj": ref(shared["tanks_text"])}))
        mission["children"] = mission.get("children", []) + [group]
        children.append(obj("Paths", [], paths))
    if plan["objects"]:
        models = [objective(n, i, a, b, k) for i, (a, b, k) in enumerate(plan["objects"], 1)]
        group = obj("Objectives", [comp("ObjCount")], models)
        mission["children"] = mission.get("children", []) + [group]
    trees, bushes = scenery(n)
    children = [mission] + children + [trees, bushes]
    return obj(f"Level_{n}", [], children, active=False)


# ------------------------------------------------------------------ the scene

def player_tanks():
    """The three player models under one holder whose health the enemy shells find on the hull's
    parent. The first model is the one the scene shows; level 1 keeps it."""
    (x, z), yaw = STARTS[1]
    models = []
    for name, *_ in tank_prefabs.PLAYER_MODELS:
        models.append({"id": menu_scenes.nid(), "prefab": f"tanks/{name}", "position": [x, TANK_Y, z],
                       "rotation": [0, yaw, 0], **({} if name == "RussianTank" else {"active": False})})
    target = obj("Enemy Target", [], position=[x, TANK_Y + 1.44, z])
    holder = obj("Player Tank", [], models + [target])
    return holder, models, target


def scene():
    menu_scenes.nid = Ids(1)
    ids_scene = menu_scenes.nid
    level = obj("Level", [])
    menu_buttons = obj("Menu Buttons", [])
    music = obj("Level Music", [comp("AudioSource", {"playOnAwake": False, "loop": True, "volume": 0.4})])
    external = {(10, "Canvas", "ButtonScript"): {"ref": menu_buttons["id"], "component": "ButtonScript"},
                (32, None, None): {"ref": music["id"]}}
    copies, handler_fields, mapping = sniper_scene.copy_from_scene_one(
        ["Sound Effects", "Settings", "Level HUD", "GameCompleteCamera", "Pause Menu", "End Screens"], external)
    menu_scenes.nid = ids_scene

    holder, models, target = player_tanks()
    aim_marker = obj("Aim Marker", [])  # where the turret aims: the centre of the view's hit
    camera = obj("Main Camera", [comp("Camera", {"fieldOfView": 60, "farClipPlane": 900}), comp("AudioListener")],
                 rotation=[0, 8, 0], tag="MainCamera")
    orbit = obj("Tank Camera", [comp("KrellCamera", {
        "tank": {"ref": models[0]["id"]}, "distance": 15, "yMinLimit": -20, "yMaxLimit": 40, "heightOffset": 3.5,
        "CameraObj": ref(camera), "CheckCamCollision": False,
        # yaw then pitch for levels 1, 3, 5, 7, 9, 10 and 6 (the pairs are read yaw first)
        "xv": STARTS[1][1], "yv": 8, "xv2": STARTS[3][1], "yv2": 8, "xv3": STARTS[5][1], "yv3": 8,
        "xv4": STARTS[7][1], "yv4": 8, "xv5": STARTS[9][1], "yv5": 8, "xv7": STARTS[6][1], "yv7": 8,
        "xv8": STARTS[10][1], "yv8": 8}, enabled=False)])  # the briefing frames the view first, then hands it over
    tank_hud, parts = hud()
    level_hud = copies["Level HUD"]
    revive_canvas, revive = revive_offer([tank_hud, level_hud])
    tanks_manager = comp("TanksManager", {
        **{m["prefab"].split("/")[1]: {"ref": m["id"]} for m in models},
        "EnemyTarget": ref(target), "CameraObj": ref(orbit), "PlayerTank": {"ref": models[0]["id"]}})
    holder["components"] = [
        comp("PlayerHealth1", {"HealthBar": ref(parts["health"], component="Image"), "ReviveObj": ref(revive)}),
        tanks_manager]
    tank_hud["components"].append(comp("TankButtonHandler", {
        "aimButtoninfo": {"Aim": False, "AimImage": ref(parts["scope"]), "CameraObj": ref(camera),
                          "Cursor": ref(parts["crosshair"]), "AimFOV": 25},
        "DefaultLayer": -1, "AimLayer": -1, "AimActiveAndDeactiveObjs": [ref(parts["tanks_text"])]}))

    # The pause menu's buttons, the end screens' and the refill lead back through the scene's button script.
    script_fields = sniper_scene.button_script_fields(mapping, music)
    script_fields.update({"WatchAddButton": ref(parts["watch"]), "EarnTankHealth_ButtonShow": True})
    menu_buttons["components"].append(comp("ButtonScript", script_fields))
    parts["watch"]["components"][2]["fields"]["onClick"] = [call(menu_buttons, "WatchAdd")]

    saved, menu_scenes.nid = menu_scenes.nid, Ids(BULLET_TIME_IDS)
    bullet_time, controller = bullet_time_rig(music=music)
    controller["fields"]["TankShellSlowMoo"] = True
    menu_scenes.nid = saved
    # Each model's gun tests the slow-motion gate on the scene's controller.
    for m in models:
        m["overrides"] = [{"component": "FireScript", "fields": {"bulletTimeController": {"ref": controller["id"]}}},
                          {"component": "TankTurret", "fields": {"CameraObj": ref(camera), "Target": ref(aim_marker),
                                                                 "tankCamera": ref(camera)}}]

    briefing = menu_scenes.tank_briefing(camera, [tank_hud, level_hud, orbit])
    dialogue = find_dialogue(briefing)
    menu_scenes.find_comp(dialogue, "DialogueHandling2")["fields"]["tankTurret"] = {"ref": models[0]["id"], "component": "TankTurret"}

    env_normal = obj("Environment Normal", [], [
        obj(f"Rock {i}", [comp("BoxCollider", {"size": [6, 3, 5]}), comp("MeshRenderer", {"color": [0.45, 0.43, 0.4, 1]})],
            position=[x, 1.5, z]) for i, (x, z) in enumerate([(-230, -230), (230, -230), (-230, 250), (230, 250)], 1)],
        active=False)
    env_fog = obj("Environment Fog", [], [
        obj(f"Ruin {i}", [comp("BoxCollider", {"size": [8, 5, 3]}), comp("MeshRenderer", {"color": [0.35, 0.33, 0.32, 1]})],
            position=[x, 2.5, z]) for i, (x, z) in enumerate([(-240, 0), (240, 0), (0, -250), (0, 260)], 1)],
        active=False)
    dust = {"main": {"maxParticles": 120, "startSpeed": {"constant": 0.5}, "startLifetime": {"constant": 5}},
            "emission": {"rateOverTime": {"constant": 20}}}
    snow = obj("Ash Fall", [comp("ParticleSystem", dust)], position=[0, 15, 0])
    snow_slow = obj("Ash Fall SlowMoo", [comp("ParticleSystem", dust)], position=[0, 15, 0])
    ground = {"id": menu_scenes.nid(), "prefab": "world/Terrain", "name": "Terrain", "position": [-300, 0, -300],
              "overrides": [{"component": "Terrain", "fields": {"terrainData": {"asset": "terrain/Battlefield"}}},
                            {"component": "TerrainCollider",
                             "fields": {"terrainData": {"asset": "terrain/Battlefield"}}}]}
    sun = obj("Sun", [comp("Light", {"type": 1, "intensity": 1})], rotation=[50, -30, 0])

    shared = {"tanks_text": parts["tanks_text"], "enemy_target": target}
    groups = [level_group(n, shared) for n in range(1, 11)]
    menu_scenes.nid = saved

    manager = comp("TempGameManager", {
        **{f"Level_{n}": {"ref": g["id"]} for n, g in zip(range(1, 11), groups)},
        "Player_Positions_AcordToLevel": [[STARTS[n][0][0], TANK_Y, STARTS[n][0][1]] for n in range(1, 11)],
        "Skybox_According_To_Level": [{"asset": "materials/sky/Temperate"}, {"asset": "materials/sky/Desert"}],
        "Env1": ref(env_normal), "Env2": ref(env_fog),
        "HUDCanvas": ref(tank_hud), "MainCanvas": ref(tank_hud), "CanvasesObjs": [ref(tank_hud), ref(level_hud)],
        "tanksManagerScript": {"ref": holder["id"], "component": "TanksManager"},
        "Krell_CameraRef": {"ref": orbit["id"], "component": "KrellCamera"},
        "SnowParticle": ref(snow), "SnowParticle_SlowMoo": ref(snow_slow), "WheelDust": True})
    handler_fields["ScenenodesWhichYouWantTo_Disable"] = [ref(tank_hud), ref(level_hud), ref(revive_canvas)]
    level["components"] = [
        manager, comp("GameOverAndCompleteHandler", handler_fields),
        comp("CodeOptimizationManager", {"bulletTimerController": {"ref": controller["id"]},
                                         "TreeObj": {"prefab": "tanks/FallingTree"}, "TankSnowEnv": False})]
    objects = [ground, level, sun, copies["Sound Effects"], copies["Settings"], music, menu_buttons, bullet_time,
               holder, aim_marker, orbit, camera, env_normal, env_fog, snow, snow_slow, level_hud, tank_hud, revive_canvas,
               *briefing, copies["GameCompleteCamera"], *groups, copies["Pause Menu"], copies["End Screens"]]
    return {"name": "TankMode", "objects": objects}


def find_dialogue(objects):
    for o in objects:
        stack = [o]
        while stack:
            x = stack.pop()
            if any(c["type"] == "DialogueHandling2" for c in x.get("components", [])):
                return x
            stack += x.get("children", [])
    raise SystemExit("the briefing has no dialogue")


# ------------------------------------------------------------------ the script


CYCLE = 1.8  # seconds from the first aim at a target to the shot, and from shot to shot
SLOW_MOTION_HOLD = 7.0  # the slow-motion sequence, from the trigger to the tank back in the player's hands
COMPLETE_AFTER = 4.5  # from the last shot: the shell's flight and the counter's 3 s wait
# The briefing's first line starts typing at 3 s; its next button shows once the line is typed (the
# longest, 69 characters at 0.03 s, by 5.1 s). The player taps it then, and at once again for the
# second line.
BRIEFING_NEXT = 5.3
BRIEFING_OVER = BRIEFING_NEXT + 0.3


def shots_of(n):
    """The shots a level takes, each as (what to aim at, slow-motion shot or not): the nearest
    objective still standing; or each enemy tank by name, two shots each, the nearest at the start
    first. Aiming at whichever tank is nearest would let the orbiting camera swing between two that
    stand about as far from it, and the shot go between them."""
    plan = LEVELS[n]
    if plan["kind"] == "objects":
        return [({"nearest": f"Level_{n}/Mission/Objectives", "active": True}, False)] * (len(plan["objects"]) + 1)
    tanks = f"Level_{n}/Mission/Enemy Tanks"
    shots = []
    # Level 2 opens with its slow-motion shell.
    order = sorted(range(len(plan["enemies"])),
                   key=lambda i: ("slow" not in plan["enemies"][i][2], plan["enemies"][i][0], i))
    for i in order:
        slow = "slow" in plan["enemies"][i][2]
        shots += [(f"{tanks}/Enemy Tank {i + 1}", slow)] * (1 if slow else 2)
    # A far target may take a miss: one shot more, as a player would fire again.
    return shots + [({"nearest": tanks, "active": True}, False)]


def keys(n):
    """What the level scene reads on entering tank level n from the menu."""
    return {"SoldierMode": 0, "SniperMode": 0, "TankMode": 1, "LevelSelected": n, "PlayerCanSpeak": 0}


def level_steps(n, t):
    """The steps that win tank level n in a scene loaded at time t, to its complete screen and its
    stored key; returns them and the time of the end checks. The briefing is passed, then the camera
    is turned on the nearest target still standing and the gun fires once it has turned; level 2
    opens with the slow-motion shell at its far tank."""
    steps = []

    def step(at_, **kw):
        steps.append({"at": round(at_, 2), **kw})

    dialogue = "Briefing Canvas/Panel/Dialogue"
    plan = LEVELS[n]
    step(t + 0.3, expect={"path": f"Level_{n}", "active": True})
    step(t + 0.3, expect={"path": f"Player Tank/{MODEL_OF_LEVEL[n]}", "active": True})
    if plan["kind"] == "tanks":
        count = len(plan["enemies"])
        step(t + 0.3, expect={"path": "HUD/Tanks Left Numeric", "field": "Text.text",
                              "equals": f" {count} / {count}"})
    else:
        step(t + 0.3, expect={"path": f"Level_{n}/Mission/Objectives", "field": "ObjCount.HowManyObj",
                              "equals": len(plan["objects"])})
        step(t + 0.3, expect={"path": "HUD/Tanks Left Numeric", "active": False})
    step(t + BRIEFING_NEXT, click=dialogue + "/Dialogue Box/Next")
    step(t + BRIEFING_NEXT + 0.1, click=dialogue + "/Dialogue Box/Next")
    step(t + BRIEFING_NEXT + 0.2, expect={"path": "Briefing Canvas", "active": False})
    c = t + BRIEFING_OVER
    for target, slow in shots_of(n):
        for k in range(5):
            step(c + 0.3 * k, aim={"object": "Tank Camera", "component": "KrellCamera",
                                   "method": "CameraRotationAccordingToTankPosition", "euler": True,
                                   "target": target, "offset": [0, 0 if plan["kind"] == "objects" else 0.5, 0]})
        fire = c + 1.5
        step(fire, click="HUD/Fire")
        if slow:
            # The shell flies in slow motion under the rail camera, the tank frozen; the hit
            # camera holds on the wreck and the tank comes back.
            step(fire + 0.5, expect={"path": "Bullet Time/Rail Camera", "active": True})
            step(fire + 0.5, expect={"path": "Bullet Time", "field": "BulletTimeController.TankSlowMooStart",
                                     "equals": True})
            step(fire + 0.5, expect={"path": "HUD", "field": "CanvasGroup.alpha", "equals": 0})
            step(fire + SLOW_MOTION_HOLD - 0.2, expect={"path": "Bullet Time/Rail Camera", "active": False})
            step(fire + SLOW_MOTION_HOLD - 0.2, expect={"path": "HUD", "field": "CanvasGroup.alpha", "equals": 1})
            step(fire + SLOW_MOTION_HOLD - 0.2, expect={"path": "Wreck", "active": True})
            count = len(plan["enemies"])
            step(fire + SLOW_MOTION_HOLD - 0.2, expect={"path": "HUD/Tanks Left Numeric", "field": "Text.text",
                                                       "equals": f" {count - 1} / {count}"})
            c = fire + SLOW_MOTION_HOLD - 1.5
        else:
            c = fire + CYCLE - 1.5
    end = fire + COMPLETE_AFTER
    step(end, expect={"path": "End Screens/GameComplete", "active": True})
    step(end, expect={"path": "HUD", "field": "CanvasGroup.alpha", "equals": 0})
    step(end, expect={"pref": f"TankLevel{n}Completed", "equals": 1})
    step(end, prefs=True)
    return steps, end


def tank_script():
    """Plays tank levels 1 to 10 in turn to their complete screens, each from a fresh scene (the
    pause menu's retry reloads it with the next level stored)."""
    steps = []
    t = 0.0
    for n in range(1, 11):
        steps.append({"at": round(t, 2), "setPrefs": keys(n)})
        if n > 1:
            steps.append({"at": round(t, 2), "call": {"find": "ButtonScript", "method": "Retry"}})
            t += 0.1  # the scene reloads on the next frame
        level, end = level_steps(n, t)
        steps += level
        t = end + 0.2
    steps.append({"at": round(t, 2), "quit": True})
    return {"steps": steps}


def campaign_script(n):
    """Tank level n alone, from the keys a player has on reaching it through the menu: the earlier
    tank levels complete, the mode and the level chosen."""
    # A player has the voice on (the English default).
    stored = {**keys(n), "PlayerCanSpeak": 1, "LevelName": "TankMode",
              **{f"TankLevel{k}Completed": 1 for k in range(1, n)}}
    level, end = level_steps(n, 0.0)
    return {"steps": [{"at": 0, "setPrefs": stored}, *level, {"at": round(end + 0.2, 2), "quit": True}]}


def outputs():
    files = {CONTENT / "prefabs" / f"{path}.prefab.json": doc for path, doc in tank_prefabs.prefabs().items()}
    files[CONTENT / "terrain" / "Battlefield.terrain.json"] = terrain()
    for path, doc in tank_prefabs.materials().items():
        files[CONTENT / "materials" / f"{path}.material.json"] = doc
    for name, length in CLIPS.items():
        files[CONTENT / "audio" / f"{name}.clip.json"] = {"length": length}
    files[CONTENT / "scenes" / "TankMode.scene.json"] = scene()
    files[CONTENT / "scripts" / "tank.json"] = tank_script()
    for n in range(1, 11):
        files[CONTENT / "scripts" / "campaign" / f"tank-{n:02d}.json"] = campaign_script(n)
    return files


def main(argv):
    return menu_scenes.write_or_check(outputs(), argv, Path(__file__).name)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
