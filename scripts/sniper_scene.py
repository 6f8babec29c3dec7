#!/usr/bin/env python3
"""Writes the sniper mode's content: the rig prefab content/prefabs/sniper/SniperRig.prefab.json
(the sniper player with its HUD and three scoped rifles) and the scene content/scenes/SniperMode.scene.json
(the level manager, the rig, the shared HUD, the twelve level groups and the pause menu and end
screens of scene "1"). Standard library only; run from anywhere:

    python3 scripts/sniper_scene.py            # writes the files
    python3 scripts/sniper_scene.py --check    # exit 1 when a written file differs from the output

Ids: the prefab uses its own 1-999; the scene 1-999 for its own objects, 1000 + 1000 * N for
level N (N = 1..12), 90000 and up for the subtrees copied from scene "1", and 95000 and up for
the slow-motion shots' rig.
"""
import copy
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
sys.path.insert(0, str(Path(__file__).resolve().parent))
import menu_scenes  # noqa: E402  (its object helpers draw ids from menu_scenes.nid)
from bullet_time_rig import bullet_time_rig  # noqa: E402
from menu_scenes import Ids, comp, find_comp, obj, ref, rt, rt_full  # noqa: E402,F401

BULLET_TIME_IDS = 95000


def call(target, method, arg=None):
    c = {"target": target if "ref" in target else {"ref": target["id"]}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def label(name, text, pos, size, font=36, anchor=(0.5, 0.5), active=True):
    return obj(name, [rt(pos, size, anchor), comp("Text", {"text": text, "fontSize": font})], active=active)


def button(name, text, pos, size, calls, anchor=(1, 0), color=(0.15, 0.17, 0.15, 0.85), active=True):
    image = comp("Image", {"color": list(color)})
    return obj(name, [rt(pos, size, anchor), image,
                      comp("Button", {"interactable": True, "targetGraphic": {"ref": image["id"]},
                                      "onClick": list(calls)})],
               [label("Label", text, (0, 0), (size[0] - 10, size[1] - 10), 28)], active=active)


def clip(name):
    return {"asset": f"audio/weapons/{name}"}


# ------------------------------------------------------------------ the rig prefab

RIFLES = [
    # name, zoom steps (fields of view), clip size, kick
    ("Scoped Kar98", [30, 18, 10], 5, 3),
    ("Scoped Mosin", [28, 15, 8, 5], 5, 3.5),
    ("Scoped Springfield", [25, 12, 6], 5, 2.5),
]


def rifle(index, name, fovs, clip_size, kick, root, gun_camera_holder):
    """One rifle: the animator-driven rifle with its spawn points, effects, sounds, zoom slider and
    slow-motion start points. Returns the rifle object, its slider container and its start points."""
    spawn = obj("Bullet Spawn", [], position=[-0.25, 0.25, 0.5])
    muzzle = obj("Muzzle", [], position=[0, 0.05, 0.9])
    flash = obj("Muzzle Flash", [comp("ParticleSystem", {"main": {"maxParticles": 6}})], active=False)
    shell_spawn = obj("Shell Spawn", [], position=[0.05, 0.04, 0.2])
    tracer = obj("Tracer Start", [], position=[0, 0.05, 1])
    trail = obj("Bullet Trail", [comp("LineRenderer")], active=False)
    zoom_trail_at = obj("Zoom Trail Spawn", [], position=[-0.25, 0.2, 1])
    zoom_trail = obj("Zoom Bullet Trail", [comp("LineRenderer")], active=False)
    starts = obj("SlowMoo Start", [], [
        obj("Start Position", [], position=[0, 0.3, 1.2]),
        obj("Pos 1", [], position=[0.6, 0.3, 0.4]), obj("Pos 2", [], position=[-0.6, 0.3, 0.4]),
        obj("Pos 3", [], position=[0, 0.8, -0.8]),
        obj("Look 1", [], position=[0, 0, 3]), obj("Look 2", [], position=[0, 0, 3]),
        obj("Look 3", [], position=[0, 0, 6]),
        obj("Bullet Trail 2", [comp("LineRenderer")], active=False)])
    audio = comp("AudioSource", {"playOnAwake": False})
    animator = comp("Animator", {"controller": {"asset": "anim/SniperRifle"}})
    gun = comp("GunMecanim", {
        "bulletSpawnTransform": {"ref": spawn["id"]},
        "shootingForce": 300, "KickPower": kick, "FireRate": 0.2, "Clip": clip_size, "ClipSize": clip_size,
        "AmmoPack": 40, "InfinityAmmo": True, "CooldownTime": 0.8, "BoltTime": 0.35,
        "Shell": {"prefab": "effects/Shell"}, "ShellSpawn": {"ref": shell_spawn["id"]},
        "MuzzleFX": {"ref": flash["id"]}, "MuzzlePoint": {"ref": muzzle["id"]},
        "SoundGunFire": clip("sniper_fire"), "SoundBoltStart": clip("sniper_bolt_start"),
        "SoundBoltEnd": clip("sniper_bolt_end"), "SoundReloadStart": clip("sniper_reload_start"),
        "SoundReloadEnd": clip("sniper_reload_end"),
        "BulletTrailObject": {"ref": trail["id"]}, "ZoomBulletTrailObject": {"ref": zoom_trail["id"]},
        "SpawnPosition_ZoomBulletTrailObject": {"ref": zoom_trail_at["id"]},
        "StartPointTracer": {"ref": tracer["id"]},
        "bulletBlueprint": {"prefab": "effects/SlowMotionBullet"},
        "CrosshairImg": {"asset": "textures/sniper/crosshair"}, "CrosshairZoom": {"asset": "textures/sniper/scope"},
        "ZoomFOVLists": fovs, "MouseSensitive": 1, "MouseSensitiveZoom": 0.3, "HideGunWhileZooming": True,
        "animator": {"ref": animator["id"]},
        "IdlePose": "Idle", "ShootPose": "Shoot", "ReloadPose": "Reload", "BoltPose": "Bolt"})
    body = obj("Model", [comp("MeshRenderer", {"color": [0.22, 0.17, 0.12, 1]})], scale=[0.06, 0.08, 1.1],
               position=[0, 0, 0.3])
    r = obj(name, [audio, animator, gun], [body, spawn, muzzle, flash, shell_spawn, tracer, trail,
                                           zoom_trail_at, zoom_trail, starts], position=[0.25, -0.25, 0.4])
    return r, gun, starts


def zoom_slider(index, rifle_gun, steps):
    """The zoom slider of one rifle: a container whose child 2 is the slider (the rifle reads it there)."""
    slider = comp("Slider", {"minValue": 0, "maxValue": steps - 1, "wholeNumbers": True, "value": 0})
    inner = obj("Slider", [rt((0, 0), (60, 360)), comp("Image", {"color": [0.1, 0.1, 0.1, 0.6]}), slider])
    slider["fields"]["onValueChanged"] = [call({"ref": rifle_gun["id"]}, "ZoomingFunc", {"ref": inner["id"], "component": "Slider"})]
    box = obj(f"Zoom Slider {index + 1}", [rt((-330, 560), (80, 440), (1, 0))], [
        label("Plus", "+", (0, 200), (60, 40), 36), label("Minus", "-", (0, -200), (60, 40), 36), inner],
        active=False)
    return box


def rig_prefab():
    menu_scenes.nid = Ids(1)
    root = {"id": menu_scenes.nid(), "name": "ControlSniper", "tag": "Player", "layer": 11}
    main_camera = comp("Camera", {"fieldOfView": 60, "farClipPlane": 170})
    camera = obj("Main Camera", [main_camera, comp("AudioListener")])
    gun_camera = comp("Camera", {"fieldOfView": 50, "depth": 1, "nearClipPlane": 0.05, "farClipPlane": 5})
    gun_view = obj("Gun Camera", [gun_camera])
    rifles, guns, starts = [], [], []
    for i, (name, fovs, clip_size, kick) in enumerate(RIFLES):
        r, g, s = rifle(i, name, fovs, clip_size, kick, root, gun_view)
        rifles.append(r), guns.append(g), starts.append(s)
    holder = obj("Rifles", [], rifles)
    look = obj("Look", [], [camera, gun_view, holder], position=[0, 1.0, 0])

    # The rig's HUD.
    health_slider = comp("Slider", {"minValue": 0, "maxValue": 100, "value": 100})
    health = obj("Healthbar", [rt((260, -60), (420, 40), (0, 1)), comp("Image", {"color": [0.6, 0.1, 0.1, 0.8]}),
                               health_slider], active=False)
    pain_image = comp("Image", {"color": [0.7, 0, 0, 0]})
    pain_fade = comp("PainFade", {"painImageComponent": {"ref": pain_image["id"]}})
    pain = obj("PainFade", [rt_full(), pain_image, pain_fade], active=False)
    scope = obj("Scope", [rt_full(), comp("Image", {"color": [1, 1, 1, 0]})])
    holder_ref = {"ref": root["id"], "component": "GunHanddle"}
    fire = button("Fire", "FIRE", (-130, 250), (200, 200), [call(holder_ref, "Shoot")])
    zoom = button("Zoom", "ZOOM", (-130, 470), (180, 120), [call(holder_ref, "Zoom")])
    reload = button("Reload", "RELOAD", (-360, 130), (200, 100), [call(holder_ref, "Reload")])
    breath = button("HoldBreath", "BREATH", (-360, 250), (200, 100), [call(holder_ref, "HoldBreath", 1)])
    switch = obj("SwitchGun", [rt((-170, -190), (320, 100), (1, 1))], [
        button(f"Rifle {i + 1}", str(i + 1), (-250 + 100 * i, 0), (90, 90), [call(holder_ref, "SwitchGun", i)],
               anchor=(0.5, 0.5)) for i in range(3)])
    sliders = [zoom_slider(i, guns[i], len(RIFLES[i][1])) for i in range(3)]
    for g, s in zip(guns, sliders):
        g["fields"]["ZOOMSlider"] = {"ref": s["id"]}
        g["fields"]["DisableObjsInZooming"] = [{"ref": switch["id"]}, {"ref": reload["id"]}]
    fader = obj("Fader", [rt_full(), comp("Image", {"color": [0, 0, 0, 0]})], active=False)
    revive_audio = comp("AudioSource", {"playOnAwake": False})
    fill = obj("Fill", [rt((0, 120), (400, 40)), comp("Image", {"fillAmount": 1})])
    count = obj("Count", [rt((0, 40), (120, 100)), comp("Text", {"fontSize": 72, "text": "5"})])
    fade = obj("Fade", [rt_full(), comp("Image", {"color": [0, 0, 0, 0]})], active=False)
    revive = obj("Revive", [comp("CanvasGroup", {"alpha": 1, "ignoreParentGroups": True}), revive_audio], active=False)
    yes = button("Yes", "REVIVE", (-170, -120), (280, 110), [call(revive, "OnYesButtonPressed")], anchor=(0.5, 0.5),
                 color=(0.2, 0.55, 0.25, 0.9))
    no = button("No", "NO", (170, -120), (280, 110), [call(revive, "OnNoButtonPressed")], anchor=(0.5, 0.5),
                color=(0.6, 0.2, 0.2, 0.9))
    panel = obj("Panel", [], [fill, count, yes, no], active=False)
    revive["children"] = [fade, panel]
    revive["components"].append(comp("ReviveCountdown", {
        "circularFillBar": {"ref": fill["id"]}, "countdownText": {"ref": count["id"]},
        "heartbeatAudioSource": {"ref": revive_audio["id"]}, "fadeImage": {"ref": fade["id"]},
        "countdownPanel": {"ref": panel["id"]}, "ObjectsWhichYouWantToDisable": [{"ref": fire["id"]}],
        "FaderObj": {"ref": fader["id"]}, "sfxAudioSource": {"ref": revive_audio["id"]},
        "playerDeathClip": {"asset": "audio/sound_effects/player_die_sound"},
        "playerReviveAudioSource": {"ref": revive_audio["id"]}}))
    canvas = obj("Canvas", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})],
                 [scope, health, pain, fire, zoom, reload, breath, switch, *sliders, fader, revive],
                 layer=5)

    records = []
    for s in starts:
        kids = {k["name"]: k for k in s["children"]}
        records.append({
            "ActiveObjForStartSlowMooPosition": {"ref": kids["Start Position"]["id"]},
            "BulletTrail2": {"ref": kids["Bullet Trail 2"]["id"]},
            "SlowMooStartPos3Positions": [{"ref": kids[f"Pos {i}"]["id"]} for i in (1, 2, 3)],
            "SlowMooStartLook3Positions": [{"ref": kids[f"Look {i}"]["id"]} for i in (1, 2, 3)]})
    fps_player = comp("FPSPlayer", {"removeBlueprintRoot": False})
    root["components"] = [
        comp("CharacterController", {"height": 1.8, "radius": 0.4, "center": [0, 0.9, 0]}),
        comp("CapsuleCollider", {"isTrigger": True, "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0]}),
        comp("CharacterMotor"),
        comp("FPSController", {"FPSCamera": {"ref": main_camera["id"]},
                               "GunView": {"ref": gun_camera["id"]}, "minimumY": -40, "maximumY": 40}),
        comp("FPSInputController"),
        comp("GunHanddle", {"FPScamera": {"ref": main_camera["id"]}, "Guns": [{"ref": g["id"]} for g in guns],
                            "GunIndex": 0, "fpsPlayer": {"ref": fps_player["id"]},
                            "targetImage": {"ref": scope["id"], "component": "Image"},
                            "respectiveGunsObjects": records}),
        comp("DamageManager", {"hp": 100, "HealthBar": {"ref": health["id"]}, "painFadeObj": {"ref": pain["id"]},
                               "painFadeComponent": {"ref": pain_fade["id"]}, "PainColor": [0.7, 0, 0, 0.5],
                               "ReviveObj": {"ref": revive["id"]}, "isReviving": True, "IsPlayer": True}),
        fps_player,
        comp("CharacterStats", {"team": 0, "health": 100}),
        comp("AudioSource", {"playOnAwake": False}),
    ]
    root["children"] = [look, canvas]
    return root


# ------------------------------------------------------------------ copies from scene "1"


def copy_from_scene_one(names, external):
    """Deep copies of scene "1"'s root objects of these names, with fresh ids from 90000; a reference
    to anything outside the copies goes through `external` (old id -> new reference)."""
    src = json.loads((CONTENT / "scenes" / "1.scene.json").read_text(encoding="utf-8"))
    picked = [copy.deepcopy(next(o for o in src["objects"] if o.get("name") == n)) for n in names]
    mapping = {}
    fresh = Ids(90000)

    def collect(o):
        mapping[o["id"]] = fresh()
        for c in o.get("components", []):
            if "id" in c:
                mapping[c["id"]] = fresh()
        for ch in o.get("children", []):
            collect(ch)

    for o in picked:
        collect(o)

    def remap(x):
        if isinstance(x, dict):
            if "ref" in x and isinstance(x["ref"], int) and set(x) <= {"ref", "path", "component"}:
                if x["ref"] in mapping:
                    x["ref"] = mapping[x["ref"]]
                else:
                    key = (x["ref"], x.get("path"), x.get("component"))
                    if key not in external:
                        raise SystemExit(f"a copied object refers to {key} outside the copies")
                    x.clear()
                    x.update(external[key])
                return
            for k, v in list(x.items()):
                if k == "id" and isinstance(v, int):
                    x[k] = mapping[v]
                else:
                    remap(v)
        elif isinstance(x, list):
            for v in x:
                remap(v)

    for o in picked:
        remap(o)
    level = next(o for o in src["objects"] if o.get("name") == "Level")
    handler = copy.deepcopy(next(c for c in level["components"] if c["type"] == "GameOverAndCompleteHandler"))
    handler.pop("id", None)
    fields = handler["fields"]
    fields.pop("ScenenodesWhichYouWantTo_Disable", None)
    remap(fields)
    return {o["name"]: o for o in picked}, fields, mapping


def button_script_fields(mapping, music):
    """The fields of scene "1"'s button script, pointed at the copies (`mapping`: old id -> new id
    from copy_from_scene_one) and at this scene's music object."""
    src = json.loads((CONTENT / "scenes" / "1.scene.json").read_text(encoding="utf-8"))
    player = next(o for o in src["objects"] if o.get("prefab") == "player/SoldierPlayer")
    fields = copy.deepcopy(next(o["fields"] for o in player["overrides"]
                                if o["path"] == "Canvas" and o["component"] == "ButtonScript"))

    def remap_refs(x):
        if isinstance(x, dict):
            if "ref" in x and set(x) <= {"ref", "path", "component"}:
                x["ref"] = music["id"] if x["ref"] == 32 else mapping[x["ref"]]
                return
            for v in x.values():
                remap_refs(v)
        elif isinstance(x, list):
            for v in x:
                remap_refs(v)

    remap_refs(fields)
    return fields


# ------------------------------------------------------------------ the levels

# Kinds: "tutorial" (the scope lesson on the target soldier "Boss"), "waves" (kill every wave; the
# clock only shows), "hold" (kill every wave before the clock runs out), "protect" (enemies go for
# a friendly soldier; an escape zone before it fills the fail bar), "hostage" (the same for a
# hostage, won when the clock runs out), "alarm" (unalerted waves with alarm cameras that set the
# field on the sniper, against the clock).
LEVELS = {
    1: ("tutorial", None, [1]),
    2: ("hold", "PointForEnemies", [2, 1]),
    3: ("waves", None, [2, 2]),
    4: ("protect", "Soldier (Player)", [2, 2]),
    5: ("alarm", "PointForEnemies", [2, 1]),
    6: ("waves", None, [1, 2, 2]),
    7: ("hostage", "Hostage", [2, 2]),
    8: ("hold", "PointForEnemies", [3, 2]),
    9: ("protect", "Soldier (Player) (1)", [2, 3]),
    10: ("alarm", "PointForEnemies", [2, 2]),
    11: ("hold", "PointForEnemies", [2, 2, 1]),
    12: ("waves", None, [3, 3]),
}

# The rig's start position (in the holder's space) and the level's look direction, as the level
# set-up places them: element, yaw.
POSITION_OF_LEVEL = {1: (0, -44.95), 2: (1, 43.7), 3: (2, -20), 4: (6, 0), 5: (4, 90), 6: (5, 48.29),
                     7: (3, -34.47), 8: (7, 97.735), 9: (8, 110.279), 10: (9, 150), 11: (10, 43.7), 12: (11, 0)}
SPAWN_DISTANCE = 50  # the enemies come in along the line the sniper looks down
BEHIND = 25  # the sniper's distance behind the middle of the field
DELAY = 3  # seconds between two enemies of a wave


def start_positions():
    """Twelve start positions, each 25 m behind the middle of the field on its level's line of fire,
    so every level plays across the same small walkable field."""
    import math
    out = [None] * 12
    for level, (element, yaw) in POSITION_OF_LEVEL.items():
        a = math.radians(yaw)
        out[element] = [round(-BEHIND * math.sin(a), 3), 0, round(-BEHIND * math.cos(a), 3)]
    return out


def ahead(level, distance, side=0.0):
    import math
    pos = start_positions()[POSITION_OF_LEVEL[level][0]]
    yaw = math.radians(POSITION_OF_LEVEL[level][1])
    fx, fz = math.sin(yaw), math.cos(yaw)
    rx, rz = math.cos(yaw), -math.sin(yaw)
    return [round(pos[0] + fx * distance + rx * side, 3), 0, round(pos[2] + fz * distance + rz * side, 3)]


def clear_of_fire(spots, margin=4):
    """Scenery must not stand on a level's line of fire."""
    import math
    for x, z in spots:
        for n in LEVELS:
            a, b = start_positions()[POSITION_OF_LEVEL[n][0]], ahead(n, SPAWN_DISTANCE + 5)
            dx, dz = b[0] - a[0], b[2] - a[2]
            t = max(0.0, min(1.0, ((x - a[0]) * dx + (z - a[2]) * dz) / (dx * dx + dz * dz)))
            if math.hypot(a[0] + t * dx - x, a[2] + t * dz - z) < margin:
                raise SystemExit(f"scenery at ({x}, {z}) stands on the line of fire of level {n}")


def level_group(n, shared):
    kind, target_name, waves = LEVELS[n]
    base = 1000 + 1000 * n
    ids = Ids(base + 1)
    saved, menu_scenes.nid = menu_scenes.nid, ids
    yaw = POSITION_OF_LEVEL[n][1]
    children = []
    mission_hud = shared["hud"]

    if kind == "tutorial":
        children += tutorial(n, shared)
    else:
        spawn = obj("Spawn 1", [], position=ahead(n, SPAWN_DISTANCE), rotation=[0, yaw + 180, 0])
        points = obj("Spawn Points", [], [spawn])
        children.append(points)
        timer = obj("Timer", [comp("TimerClass", {"txt": {"ref": shared["timer_text"]["id"], "component": "Text"}})],
                    active=False)
        children.append(timer)
        target = None
        if target_name == "PointForEnemies":
            target = obj("PointForEnemies", [comp("CharacterStats", {"team": 1, "health": 100})],
                         position=ahead(n, 12, 6))
        elif target_name and target_name.startswith("Soldier (Player)"):
            target = {"id": ids(), "name": target_name, "prefab": "soldiers/AllySoldier",
                      "position": ahead(n, 4, 12), "rotation": [0, yaw, 0]}
        elif target_name == "Hostage":
            target = {"id": ids(), "name": "Hostage", "prefab": "companions/Hostage",
                      "position": ahead(n, 8, 6), "rotation": [0, yaw, 0]}
        if target:
            children.append(target)
        escape_point = None
        # The alarm levels are lost on their clock alone.
        if kind in ("protect", "hostage", "hold", "waves"):
            # The enemies make for a point past the zone: those who get there have slipped through.
            escape_point = obj("Escape Point", [], position=ahead(n, 8))
            children.append(escape_point)
            zone_at = ahead(n, 20)
            children.append(obj("Escape Zone", [
                comp("BoxCollider", {"isTrigger": True, "size": [30, 4, 4], "center": [0, 2, 0]}),
                comp("Rigidbody", {"isKinematic": True, "useGravity": False}),
                comp("EnemyCollisionBar", {"BarGameOverAndComplete": {"ref": shared["fail_bar"]["id"]},
                                           "fillAmount": 0.5})], layer=2, position=zone_at, rotation=[0, yaw, 0]))
        if kind == "alarm":
            children.append(alarm_cameras(n))
        wave_records = []
        for count in waves:
            wave_records.append({"SlowMooEnable": [False], "GunInteriorSlowMoo": [False],
                                 "PositionsOfInstantiation": [{"ref": spawn["id"]}] * 1,
                                 "DelayBetweenInstantation": DELAY})
        # One spawn point per wave entry: a wave of k enemies lists the point k times.
        for rec, count in zip(wave_records, waves):
            rec["PositionsOfInstantiation"] = [{"ref": spawn["id"]}] * count
            rec["SlowMooEnable"] = [False] * count
            rec["GunInteriorSlowMoo"] = [False] * count
            if escape_point:
                rec["PointOfInterest"] = [{"PointOfInterest": {"ref": escape_point["id"]},
                                           "EnemyCanBeAlertingOrSeePlayer": False}] * count
        fields = {
            "enemiesInstantiation": wave_records,
            "InstantiateEnemyObj": [{"prefab": "soldiers/EnemySoldier"}],
            "Timer": {"ref": timer["id"]},
            "BarGameOverAndComplete": {"ref": shared["fail_bar"]["id"]},
            "EnemiesCounter": {"ref": shared["enemies_counter"]["id"]},
            "ActiveSniperHealth": True, "NormalSniperLevel": True, "Alert": kind != "alarm",
            "PlayerSpeakObj": [], "PlayerSpeakObj_HeadShoot": []}
        if target:
            fields["TargetOtherThenPlayer"] = {"ref": target["id"]}
        children.insert(0, obj("Mission", [comp("KillAllEnemies_EnemiesInstantiatingMission", fields)]))
    group = obj(f"Level_{n}", [], children, active=False)
    group["id"] = base
    menu_scenes.nid = saved
    return group


def alarm_cameras(n):
    cams = []
    for i, side in enumerate((-14, 14)):
        lamp = obj("Lamp", [comp("MeshRenderer", {"color": [0, 1, 0, 1]})], position=[0, 0.3, 0.2],
                   scale=[0.2, 0.2, 0.2])
        green = obj("Green Light", [])
        red = obj("Red Light", [], active=False)
        siren = comp("AudioSource", {"playOnAwake": False, "loop": True, "clip": {"asset": "audio/sound_effects/enemy_spotted"}})
        siren_obj = obj("Siren", [siren], active=False)
        blast = obj("Blast", [comp("ParticleSystem", {"main": {"maxParticles": 20}})], active=False)
        wreck = obj("Wreck", [comp("MeshRenderer", {"color": [0.1, 0.1, 0.1, 1]})], active=False,
                    scale=[0.4, 0.2, 0.4])
        model = obj("Model", [comp("BoxCollider", {"size": [0.4, 0.4, 0.6]}),
                              comp("MeshRenderer", {"color": [0.3, 0.3, 0.32, 1]})])
        # The head sweeps and, once armed, raises the alarm half-way through its first sweep.
        head = obj("Head", [
            comp("AudioSource", {"playOnAwake": False}),
            comp("SurvalanceCamera", {"LightObj": {"ref": lamp["id"]}, "GreenLight": {"ref": green["id"]},
                                      "RedLight": {"ref": red["id"]}, "AlarmSound": {"ref": siren["id"]},
                                      "BlastParticle": {"ref": blast["id"], "component": "ParticleSystem"},
                                      "DestroyedModel": {"ref": wreck["id"]}}),
            comp("FieldOfView", {"viewRadius": 80, "viewAngle": 70, "targetMask": 2048, "obstacleMask": 0}),
            comp("Animator", {"controller": {"asset": "anim/SurveillanceCamera"}})],
            [model, lamp, green, red, siren_obj, blast, wreck])
        cams.append(obj(f"Alarm Camera {i + 1}", [], [head],
                        position=[a + b for a, b in zip(ahead(n, 40, side), [0, 4, 0])],
                        rotation=[0, POSITION_OF_LEVEL[n][1] + 180, 0]))
    return obj("Alarm Cameras", [], cams)


# Whether the scope lesson's component takes its voice lines ("CharacterSpeak"); the lines are
# in the scene either way.
TUTORIAL_SPEAKS = True


def tutorial(n, shared):
    """The scope lesson: the target soldier "Boss" ahead, the enemies-left counter for him alone,
    the clock, and the tutorial's panels, pointers and voice lines."""
    yaw = POSITION_OF_LEVEL[n][1]
    # The lesson ends on a slow-motion shot at him.
    boss = {"id": menu_scenes.nid(), "name": "Boss", "prefab": "soldiers/EnemySoldier", "position": ahead(n, 45),
            "rotation": [0, yaw, 0], "overrides": [{"path": "", "component": "EnemyAI", "fields": {"SlowMoo": True}}]}
    # With the player's voice on, the lesson's end shows this line a second after the officer falls
    # and the level completes three seconds later.
    well_done = obj("Well Done", [comp("AudioSource", {"playOnAwake": False}),
                                  comp("PlayerCharacterSpeak", {"TextToSpeak_AudioClip": {"asset": "audio/sound_effects/nice"},
                                                                "OnStart_TextToSpeak": True})], active=False)
    counter = obj("Enemies", [comp("EnemyCount", {"Counter": 1, "KillAllEnemies": True, "BossLevel": True,
                                                  "EnemyLeft": {"ref": shared["enemies_text"]["id"], "component": "Text"},
                                                  "TotalEnemies": 1, "CollisionPoint": {"ref": well_done["id"]}})],
                  [well_done])
    timer = obj("Timer", [comp("TimerClass", {"time": 90, "PointForEnemies": True,
                                              "txt": {"ref": shared["timer_text"]["id"], "component": "Text"}})])
    panels = [obj(f"Panel {i}", [rt((0, -300), (900, 120)), comp("Image", {"color": [0.05, 0.06, 0.05, 0.85]})],
                  [label("Text", text, (0, 0), (860, 100), 34)], active=False)
              for i, text in enumerate(["Press ZOOM to raise the scope", "Move the slider to zoom in",
                                        "Put the crosshair on the officer and FIRE", "", "Well done"])]
    panels[4]["components"][0]["fields"]["anchoredPosition"] = [0, 180]  # clear of the fire panel
    panels[1]["children"] = [label("Hint 0", "Slide up and down", (0, 60), (600, 50), 28, active=False),
                             label("Hint 1", "", (0, 0), (600, 50), 28),
                             label("Hint 2", "Aim at the officer", (0, -60), (600, 50), 28, active=False)]
    hands = [obj(f"Hand {i}", [rt(pos, (100, 100), (1, 0)), comp("Image", {"color": [1, 0.85, 0.3, 0.9]}),
                               comp("Animator", {"controller": {"asset": "anim/TutorialHand"}})], active=False)
             for i, pos in enumerate([(-130, 470), (-260, 620), (-130, 250)])]
    voices = []
    for i in range(4):
        voices.append(obj(f"Voice {i}", [comp("AudioSource", {"playOnAwake": False}),
                                         comp("PlayerCharacterSpeak", {"TextToSpeak_AudioClip": {"asset": "audio/sound_effects/nice"}})],
                          active=False))
    canvas = obj("Tutorial Canvas", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})], [*panels, *hands], layer=5)
    rig = shared["rig"]
    # Hidden while the lesson runs; the first comes back on its own once the officer is down.
    buttons = [{"ref": rig["id"], "path": p} for p in ("Canvas/SwitchGun", "Canvas/Reload", "Canvas/HoldBreath")]
    lesson_fields = {"TutorialObjs": [{"ref": p["id"]} for p in panels], "AllHands": [{"ref": h["id"]} for h in hands],
                     "AllButtons": buttons}
    if TUTORIAL_SPEAKS:
        lesson_fields["CharacterSpeak"] = [{"ref": v["id"]} for v in voices]
    lesson = obj("Tutorial", [comp("Tutorialhandling_Sniper", lesson_fields)], [obj("Voice Lines", [], voices)])
    shared["hidden_in_cinematics"].append(canvas)  # with the HUD while a slow-motion shot plays
    return [boss, counter, timer, lesson, canvas]


# ------------------------------------------------------------------ the scene


def mission_hud():
    timer_text = obj("Timer", [rt((0, -60), (300, 70), (0.5, 1)), comp("Text", {"text": "", "fontSize": 48})])
    enemies_text = obj("Count", [rt((90, 0), (120, 60)), comp("Text", {"text": "", "fontSize": 40})])
    enemies = obj("Enemies Left", [rt((200, -200), (360, 70), (0, 1))],
                  [enemies_text, label("Label", "Enemies left", (-80, 0), (220, 60), 32)], active=False)
    bar_fill = obj("Fill", [rt((0, 0), (400, 30)), comp("Image", {"color": [0.8, 0.2, 0.1, 0.9], "fillAmount": 0})])
    fail_bar = obj("Fail Bar", [rt((0, -130), (420, 40), (0.5, 1)), comp("Image", {"color": [0, 0, 0, 0.5]})],
                   [bar_fill], active=False)
    fail_bar["components"].append(comp("BarForCompletingAndOverGame", {"Bar": {"ref": bar_fill["id"]}}))
    return timer_text, enemies, enemies_text, fail_bar


def scene():
    menu_scenes.nid = Ids(1)
    ids_scene = menu_scenes.nid
    level = obj("Level", [])
    rig_holder = obj("Sniper Holder", [], position=[0, 0, 0])
    rig = {"id": menu_scenes.nid(), "prefab": "sniper/SniperRig"}
    rig_holder["children"] = [rig]

    menu_buttons = obj("Menu Buttons", [])
    external = {(10, "Canvas", "ButtonScript"): {"ref": menu_buttons["id"], "component": "ButtonScript"},
                (10, "Canvas", None): {"ref": rig["id"], "path": "Canvas"},
                (10, None, None): {"ref": rig["id"]},
                (32, None, None): None}
    copies, handler_fields, mapping = None, None, None
    music = obj("Level Music", [comp("AudioSource", {"playOnAwake": False, "loop": True, "volume": 0.4})])
    external[(32, None, None)] = {"ref": music["id"]}
    copies, handler_fields, mapping = copy_from_scene_one(
        ["Sound Effects", "Settings", "Enemy Manager", "Level HUD", "GameCompleteCamera", "Pause Menu", "End Screens"],
        external)
    menu_scenes.nid = ids_scene
    copies["Enemy Manager"].pop("active", None)
    level_hud = copies["Level HUD"]
    timer_text, enemies, enemies_text, fail_bar = mission_hud()
    level_hud["children"] += [timer_text, enemies, fail_bar]

    # The pause menu's buttons and the end screens' lead back through the scene's button script.
    menu_buttons["components"].append(comp("ButtonScript", button_script_fields(mapping, music)))

    shared = {"hud": level_hud, "timer_text": timer_text, "enemies_counter": enemies, "enemies_text": enemies_text,
              "fail_bar": fail_bar, "rig": rig, "hidden_in_cinematics": []}

    # The slow-motion shots' rig takes its ids from 95000 on.
    saved, menu_scenes.nid = menu_scenes.nid, Ids(BULLET_TIME_IDS)
    bullet_time, _ = bullet_time_rig(music=music)
    menu_scenes.nid = saved
    effects = obj("Weapon Effects", [comp("WeaponEffects")])

    box = obj("Box", [])
    dialogue = obj("Dialogue", [comp("DialogueHandling", {"Text": []})], [box])
    briefing = obj("Briefing Canvas", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})],
                   [obj("Panel", [rt_full()], [dialogue])])

    ground = obj("Ground", [comp("BoxCollider", {"size": [110, 1, 110]}),
                            comp("NavMeshSurface", {"layerMask": 1, "agentRadius": 0.35, "agentHeight": 1.8}),
                            comp("MeshRenderer", {"color": [0.4, 0.38, 0.3, 1]})], position=[0, -0.5, 0],
                 tag="Dirt")
    sun = obj("Sun", [comp("Light", {"type": 1, "intensity": 1})], rotation=[50, -30, 0])

    def scenery(name, color, spots, size):
        return [obj(f"{name} {i + 1}", [comp("BoxCollider", {"size": size}), comp("MeshRenderer", {"color": color})],
                    position=[x, size[1] / 2, z]) for i, (x, z) in enumerate(spots)]

    spots = [(-38, 30), (36, -28), (40, 40), (-40, -40), (0, 44), (-46, 4), (44, -6), (6, -46)]
    clear_of_fire(spots)
    env_snow = obj("Environment Snow", [], scenery("Snowdrift", [0.92, 0.94, 0.97, 1], spots, [8, 1.5, 5]),
                   active=False)
    env_normal = obj("Environment Normal", [], scenery("Tree", [0.2, 0.35, 0.15, 1], spots, [1.2, 7, 1.2]),
                     active=False)
    snowfall = {"main": {"maxParticles": 200, "startSpeed": {"constant": 1}, "startLifetime": {"constant": 4}},
                "emission": {"rateOverTime": {"constant": 40}}}
    snow = obj("Snowfall", [comp("ParticleSystem", snowfall)], position=[0, 12, 0])
    snow_slow = obj("Snowfall SlowMoo", [comp("ParticleSystem", snowfall)], position=[0, 12, 0])

    groups = [level_group(n, shared) for n in range(1, 13)]

    manager = comp("TempGameManager", {
        "ControlSniper": {"ref": rig["id"]},
        **{f"Level_{n}": {"ref": g["id"]} for n, g in zip(range(1, 13), groups)},
        "Sniper_Player_Positions_AcordToLevel": start_positions(),
        "Skybox_According_To_Level": [{"asset": "materials/sky/Temperate"}, {"asset": "materials/sky/Snow"}],
        "Env1": {"ref": env_snow["id"]}, "Env2": {"ref": env_normal["id"]},
        "CamObj": {"ref": rig["id"], "path": "Look/Main Camera"},
        "HUDCanvas": {"ref": rig["id"], "path": "Canvas"}, "MainCanvas": {"ref": rig["id"], "path": "Canvas"},
        "CanvasesObjs": [{"ref": rig["id"], "path": "Canvas"}, {"ref": level_hud["id"]},
                         *[{"ref": o["id"]} for o in shared["hidden_in_cinematics"]]],
        "enemiesManager": {"ref": copies["Enemy Manager"]["id"], "component": "EnemiesManager"},
        "enemyMaterial": {"asset": "materials/soldiers/Enemy"},
        "EnemySnowTexture": {"asset": "textures/soldiers/EnemySnow"},
        "EnemyNormalTexture": {"asset": "textures/soldiers/EnemyNormal"},
        "JapaneseenemyMaterial": {"asset": "materials/soldiers/Japanese"},
        "JapaneseEnemySnowTexture": {"asset": "textures/soldiers/JapaneseSnow"},
        "JapaneseEnemyNormalTexture": {"asset": "textures/soldiers/JapaneseNormal"},
        "SleeveTexture": {"asset": "materials/player/Sleeve"},
        "SnowTexture": {"asset": "textures/player/SleeveSnow"},
        "NormalTexture": {"asset": "textures/player/SleeveNormal"},
        "TruckMaterial": {"asset": "materials/vehicles/Truck"},
        "TruckSnowTexture": {"asset": "textures/vehicles/TruckSnow"},
        "TruckNormalTexture": {"asset": "textures/vehicles/TruckNormal"},
        "HandMaterial": {"asset": "materials/player/Hand"},
        "SniperGunMaterial": {"asset": "materials/weapons/SniperRifle"},
        "SnowParticle": {"ref": snow["id"]}, "SnowParticle_SlowMoo": {"ref": snow_slow["id"]}})
    # The rifles test the slow-motion gate on the scene's controller.
    rig["overrides"] = [{"path": f"Look/Rifles/{name}", "component": "GunMecanim",
                         "fields": {"bulletTimeController": {"ref": bullet_time["components"][0]["id"]}}}
                        for name, _, _, _ in RIFLES]
    handler_fields["ScenenodesWhichYouWantTo_Disable"] = [{"ref": rig["id"], "path": "Canvas"},
                                                          {"ref": level_hud["id"]}]
    level["components"] = [
        manager, comp("GameOverAndCompleteHandler", handler_fields),
        comp("CodeOptimizationManager", {"bulletTimerController": {"ref": bullet_time["components"][0]["id"]},
                                         "dialogueHandling": {"ref": dialogue["components"][0]["id"]}})]
    objects = [ground, level, sun, copies["Sound Effects"], copies["Settings"], music, menu_buttons,
               copies["Enemy Manager"], effects, bullet_time, rig_holder, env_snow, env_normal, snow, snow_slow,
               briefing, level_hud, copies["GameCompleteCamera"], *groups, copies["Pause Menu"],
               copies["End Screens"]]
    return {"name": "SniperMode", "objects": objects}


# ------------------------------------------------------------------ writing


def target_of(n):
    return LEVELS[n][1]


# What the clock shows a moment after the mission has started it, by the protected target's name.
TIMER_TEXT = {None: "0:49", "PointForEnemies": "0:29", "Soldier (Player)": "1:09", "Soldier (Player) (1)": "1:39",
              "Hostage": "2:09"}


# Seconds from the lesson's shot to its complete screen: the slow-motion sequence (about 4 s) and
# the level's 2 s wait after the kill.
SLOW_MOTION_SHOT = 6.9


def keys(n):
    """What the level scene reads on entering sniper level n: the level test script goes through
    the three rifles in turn, without the player's voice."""
    return {"SoldierMode": 0, "SniperMode": 1, "TankMode": 0, "LevelSelected": n, "PlayerCanSpeak": 0,
            "SniperWeaponSelectedIndex": (n - 1) % 3 + 1}


def player_keys(n):
    """What a player has on entering sniper level n from the menu: the voice on (the English
    default) and the free rifle, which wins every level; the others cost more than the wallet
    holds for most of the campaign."""
    return {**keys(n), "PlayerCanSpeak": 1, "SniperWeaponSelectedIndex": 1}


# With the voice on, the lesson's end waits for its closing line: 1 s to the line, 3 s after it,
# instead of the plain 2 s.
LESSON_LINE_WAIT = 2.0


def level_steps(n, t, stored=None):
    """The steps that win sniper level n in a scene loaded at time t with the keys `stored` (by
    default keys(n)), to its complete screen and its stored key; returns them and the time of the
    end checks. The enemies come one at a time along the sniper's line of sight, every DELAY
    seconds from 1 s after the scene's first frame; each is shot half a second after it appears."""
    stored = keys(n) if stored is None else stored
    speaks = stored.get("PlayerCanSpeak", 0) == 1
    steps = []
    hold = "Sniper Holder/ControlSniper"
    kind, _, waves = LEVELS[n]
    steps.append({"at": round(t + 0.3, 2), "expect": {"path": f"Level_{n}", "active": True}})
    steps.append({"at": round(t + 0.3, 2), "expect": {"path": hold, "field": "GunHanddle.GunIndex",
                                                        "equals": stored["SniperWeaponSelectedIndex"] - 1}})
    if kind == "tutorial":
        # The lesson starts a second after the briefing hands over: the zoom button, the
        # slider, then the officer in the crosshair.
        rig_hud = hold + "/Canvas"
        lesson, panels = "Level_1/Tutorial", "Level_1/Tutorial Canvas"
        flag = "Tutorialhandling_Sniper."
        rifle = hold + "/Look/Rifles/Scoped Kar98"

        def at(dt, step):
            steps.append({"at": round(t + dt, 2), **step})

        at(1.4, {"expect": {"path": panels + "/Panel 0", "active": True}})
        at(1.4, {"expect": {"path": panels + "/Hand 0", "active": True}})
        at(1.4, {"expect": {"path": rig_hud + "/Reload", "active": False}})
        at(1.5, {"click": rig_hud + "/Zoom"})
        at(1.6, {"expect": {"path": lesson, "field": flag + "SniperZoomInAndZoomOutSlider", "equals": True}})
        at(1.6, {"expect": {"path": rifle, "field": "GunMecanim.Zooming", "equals": True}})
        at(1.6, {"expect": {"path": rig_hud + "/Zoom Slider 1", "active": True}})
        at(2.7, {"expect": {"path": panels + "/Panel 1", "active": True}})
        at(2.7, {"expect": {"path": panels + "/Hand 1", "active": True}})
        at(2.8, {"set": {"object": rig_hud + "/Zoom Slider 1/Slider", "component": "Slider", "fields": {"value": 2}}})
        at(2.8, {"call": {"object": rifle, "component": "GunMecanim", "method": "ZoomingFunc",
                          "args": [{"object": rig_hud + "/Zoom Slider 1/Slider"}]}})
        at(2.9, {"expect": {"path": rifle, "field": "GunMecanim.IndexZoom", "equals": 2}})
        at(2.9, {"expect": {"path": lesson, "field": flag + "SniperZoomInAndZoomOutSlider", "equals": False}})
        at(3.0, {"expect": {"path": lesson, "field": flag + "SniperFireButton", "equals": True}})
        at(4.0, {"expect": {"path": panels + "/Hand 2", "active": True}})
    shots = [4.1] if kind == "tutorial" else [1.5 + DELAY * k for k in range(sum(waves))]
    for s in shots:
        steps.append({"at": round(t + s, 2), "click": hold + "/Canvas/Fire"})
    end = t + shots[-1] + (SLOW_MOTION_SHOT + (LESSON_LINE_WAIT if speaks else 0) if kind == "tutorial"
                           else DELAY + 3.0)
    if kind == "tutorial":
        # The shot at the officer is a slow-motion bullet: the rail camera takes over from the
        # frozen scope view, follows the bullet to him, the hit camera holds on him until the
        # bullet strikes, and the sniper gets his scope and HUD back before the level completes.
        bullet_time, rail_camera = "Bullet Time", "Bullet Time/Rail Camera"
        view, rig_canvas = hold + "/Look/Main Camera", hold + "/Canvas"
        ctrl = "BulletTimeController."

        def shot_at(dt, step):
            steps.append({"at": round(t + 4.1 + dt, 2), **step})

        shot_at(0.5, {"expect": {"path": rail_camera, "active": True}})
        shot_at(0.5, {"expect": {"path": view, "field": "Camera.farClipPlane", "equals": 0.2}})
        shot_at(0.5, {"expect": {"path": rig_canvas, "field": "CanvasGroup.alpha", "equals": 0}})
        shot_at(0.5, {"expect": {"path": bullet_time, "field": ctrl + "HowManySlowMooIsActivated", "equals": 1}})
        shot_at(1.5, {"expect": {"path": bullet_time, "field": ctrl + "isLastCameraActive", "equals": True}})
        shot_at(1.5, {"expect": {"path": bullet_time, "field": ctrl + "HitAnEnemy", "equals": False}})
        shot_at(3.1, {"expect": {"path": bullet_time, "field": ctrl + "HitAnEnemy", "equals": True}})
        shot_at(3.1, {"expect": {"path": bullet_time, "field": ctrl + "ChangeCameraBeforeBulletHit",
                                 "equals": False}})
        shot_at(4.9, {"expect": {"path": rail_camera, "active": False}})
        shot_at(4.9, {"expect": {"path": view, "field": "Camera.farClipPlane", "equals": 170}})
        shot_at(4.9, {"expect": {"path": rig_canvas, "field": "CanvasGroup.alpha", "equals": 1}})
        shot_at(4.9, {"expect": {"path": "Level_1/Boss", "field": "CharacterStats.dead", "equals": True}})
        if speaks:
            steps.append({"at": round(end - 2.0, 2), "expect": {"path": "Level_1/Enemies/Well Done", "active": True}})
            steps.append({"at": round(end - 2.0, 2), "expect": {"path": "End Screens/GameComplete", "active": False}})
    if kind != "tutorial":
        mission = f"Level_{n}/Mission"
        field = "KillAllEnemies_EnemiesInstantiatingMission.HowManyEnemies"
        steps.append({"at": round(t + 1.3, 2), "expect": {"path": mission, "field": field, "equals": sum(waves)}})
        steps.append({"at": round(end - 0.1, 2), "expect": {"path": mission, "field": field, "equals": 0}})
        steps.append({"at": round(t + 1.3, 2), "expect": {"path": "Level HUD/Timer", "field": "Text.text",
                                                            "equals": TIMER_TEXT[target_of(n)]}})
    if kind == "alarm":
        steps.append({"at": round(t + 4.6, 2), "expect": {
            "path": f"Level_{n}/Alarm Cameras/Alarm Camera 1/Head/Red Light", "active": True}})
    steps.append({"at": round(end, 2), "expect": {"path": "End Screens/GameComplete", "active": True}})
    steps.append({"at": round(end, 2), "expect": {"pref": f"SniperLevel{n}Completed", "equals": 1}})
    steps.append({"at": round(end, 2), "prefs": True})
    return steps, end


def sniper_script():
    """Plays sniper levels 1 to 12 in turn to their complete screens, each from a fresh scene (the
    pause menu's retry reloads it with the next level stored), then loses level 5 on the clock."""
    steps = []
    t = 0.0
    for n in range(1, 13):
        if n == 1:
            steps.append({"at": 0, "setPrefs": keys(n)})
        else:
            steps.append({"at": t, "setPrefs": keys(n)})
            steps.append({"at": t, "call": {"find": "ButtonScript", "method": "Retry"}})
            t += 0.1  # the scene reloads on the next frame
        level, end = level_steps(n, t)
        steps += level
        t = end + 0.2
    # Level 5 again, no shot fired: the clock runs out with the enemies alive.
    steps.append({"at": round(t, 2), "setPrefs": keys(5)})
    steps.append({"at": round(t, 2), "call": {"find": "ButtonScript", "method": "Retry"}})
    steps.append({"at": round(t + 31.5, 2), "expect": {"path": "End Screens/GameOver", "active": True}})
    steps.append({"at": round(t + 31.5, 2), "expect": {"path": "End Screens/GameComplete", "active": False}})
    steps.append({"at": round(t + 32, 2), "quit": True})
    return {"steps": steps}


def campaign_script(n):
    """Sniper level n alone, from the keys a player has on reaching it through the menu: the earlier
    sniper levels complete, the mode, the level and its rifle chosen."""
    stored = {**player_keys(n), "LevelName": "SniperMode", **{f"SniperLevel{k}Completed": 1 for k in range(1, n)}}
    level, end = level_steps(n, 0.0, stored)
    return {"steps": [{"at": 0, "setPrefs": stored}, *level, {"at": round(end + 0.2, 2), "quit": True}]}


def outputs():
    return {
        CONTENT / "scripts" / "sniper.json": sniper_script(),
        **{CONTENT / "scripts" / "campaign" / f"sniper-{n:02d}.json": campaign_script(n) for n in range(1, 13)},
        CONTENT / "prefabs" / "sniper" / "SniperRig.prefab.json": rig_prefab(),
        CONTENT / "scenes" / "SniperMode.scene.json": scene(),
    }


def main(argv):
    return menu_scenes.write_or_check(outputs(), argv, Path(__file__).name)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
