"""Level 18, snow: a flak post on a frozen lake shore. The player mans the mounted gun in a nest
of snowbanks and logs against four waves of fighters (2, 4, 5 and 3 planes) coming in low over
the ice, each wave on its own lanes: a pair wide apart, a line from the right, a line from the
left, and a closing three down the middle and both wings. Five planes through lose the level."""
import math

from level_kit import SNOWBANK, STONE, WOOD, Script

RIG = 10  # the player rig instance (the same id in every soldier scene)

ALTITUDE = 38
SPAWN_Z = 400
PLANE_SPEED = 30
# Each wave's lanes (x of its planes, in the order they come) and the seconds between them.
AIR_WAVES = [([-24, 24], 3.0), ([36, 12, -12, -36], 2.4), ([-44, -22, 0, 22, 44], 2.0), ([0, -32, 32], 2.6)]
# The gun camera (nest 3 m ahead, camera 1.7 m up and 0.6 m behind the gun) and where it waits
# for each plane: on its lane, this far ahead of the start.
CAMERA = (0.0, 1.7, 2.4)
AIM_Z = 150
GUNNER_HEALTH = 400
# When each wave's first plane takes off: at the hand-over, then once the last wave is down.
WAVE_STARTS = [10.02, 25.14, 44.54, 64.74]


def flat(lv, x, z, y=0.0):
    """World position of a local point, with no ground check (the sky and the crash field)."""
    a = math.radians(lv.yaw)
    return [round(x * math.cos(a) + z * math.sin(a), 3), round(y, 3), round(-x * math.sin(a) + z * math.cos(a), 3)]


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": [0.5, 0.5]}}


def text(t, size):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": [1, 1, 1, 1]}}


def box(lv, name, pos, size, colour, tag="Dirt", yaw=0.0):
    """A box in the nest's own frame (the nest is turned with the level)."""
    return {"id": lv.id(), "name": name, "tag": tag, "position": list(pos), "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                           {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}


def shape(lv, name, pos, scale, colour, mesh="Cube"):
    return {"id": lv.id(), "name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}


def build(lv):
    ids = {k: lv.id() for k in ("hand", "nest", "gun", "gunner", "look", "rgrip", "lgrip", "hud", "health_bar",
                                "health", "lanes", "manager", "crash", "escape", "sky", "panel", "caption",
                                "left", "bar", "escaped")}
    gunner_hud = {"id": ids["hud"], "name": "Gunner HUD", "active": False, "components": [{"type": "Canvas"}],
                  "children": [{"id": ids["health_bar"], "name": "Health Bar",
                                "components": [rect((1, 0), (-200, 410), (220, 26)),
                                               {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
                                "children": [{"id": ids["health"], "name": "Health", "components": [
                                    rect((0.5, 0.5), (0, 0), (216, 22)),
                                    {"type": "Image", "fields": {"color": [0.3, 0.75, 0.25, 0.95],
                                                                 "fillAmount": 1}}]}]}]}
    gun = {"id": ids["gun"], "prefab": "vehicles/MountedGun", "name": "Gun", "active": False, "overrides": [
        {"path": "", "component": "BoxCollider", "fields": {"center": [0, 0.95, 0.3], "size": [4.2, 1.9, 3.8]}},
        {"path": "", "component": "GunnerHealth", "fields": {
            "health": GUNNER_HEALTH, "HealthBar": {"ref": ids["health"]}, "Gunner": {"ref": ids["gunner"]}}},
        # Low planes come in wide: the gun swings far and looks high.
        {"path": "Gun Camera", "component": "SmoothMouseLook1", "fields": {"minimumX": -85, "maximumX": 85,
                                                                          "maximumY": 60}},
        {"path": "Gun Camera", "component": "Camera", "fields": {"farClipPlane": 700}}]}
    gunner = {
        "id": ids["gunner"], "name": "Gunner", "tag": "Player", "position": [0, 0, -1.1],
        "components": [
            {"type": "Animator", "fields": {"controller": {"asset": "anim/Gunner"}}},
            {"type": "CharacterStats", "fields": {"team": 1, "CanDogKill": False, "EnemyNotDied": False}},
            {"type": "IKControlS", "fields": {"ikActive": True, "rightHandObj": {"ref": ids["rgrip"]},
                                              "leftHandObj": {"ref": ids["lgrip"]}, "lookObj": {"ref": ids["look"]}}},
            {"type": "MachineGunCharacterAnimationHandling"},
            {"type": "PlayerDead", "fields": {"IfCarMachineGunner": {"ref": ids["gunner"]},
                                              "AnimationControl": {"ref": ids["gunner"]},
                                              "ControlPanel": {"ref": ids["gun"], "path": "HUD"}}}],
        "children": [shape(lv, "Body", [0, 1, 0], [0.6, 0.9, 0.6], [0.82, 0.84, 0.86, 1], mesh="Capsule"),
                     shape(lv, "Helmet", [0, 1.95, 0], [0.42, 0.2, 0.42], [0.9, 0.9, 0.92, 1])]}
    nest = {"id": ids["nest"], "name": "Gun Nest", "position": lv.at(0, 3), "rotation": [0, lv.turn(0), 0],
            "children": [
                box(lv, "Gun Platform", [0, 0.4, 0], [3.2, 0.8, 2.4], WOOD, tag="Wood"),
                box(lv, "Snowbank Front", [0, 0.5, 1.9], [4.6, 1.0, 0.9], SNOWBANK),
                box(lv, "Log Wall Left", [-2.5, 0.45, 0.2], [0.6, 0.9, 3.4], WOOD, tag="Wood"),
                box(lv, "Snowbank Right", [2.6, 0.45, 0.5], [0.9, 0.9, 3.0], SNOWBANK, yaw=6),
                {"id": ids["look"], "name": "Gun Position", "position": [0, 1.6, 0]},
                {"id": ids["rgrip"], "name": "Right Grip", "position": [0.18, 1.3, -0.35]},
                {"id": ids["lgrip"], "name": "Left Grip", "position": [-0.18, 1.3, -0.35]},
                gun, gunner]}

    lanes, waves = [], []
    for w, (xs, delay) in enumerate(AIR_WAVES):
        points = []
        for i, x in enumerate(xs):
            sid = lv.id()
            lanes.append({"id": sid, "name": f"Wave {w + 1} Plane {i + 1}",
                          "position": flat(lv, x, SPAWN_Z, ALTITUDE), "rotation": [0, lv.turn(180), 0]})
            points.append({"ref": sid})
        waves.append({"Pos": points, "DelayBetweenInstantation": delay, "Speed": PLANE_SPEED})

    sky_hud = {"id": ids["sky"], "name": "Sky HUD", "active": False, "components": [{"type": "Canvas"}], "children": [
        {"id": ids["panel"], "name": "Planes Panel", "active": False,
         "components": [rect((0, 1), (170, -230), (300, 70)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [
             {"id": ids["caption"], "name": "Caption", "components": [rect((0.5, 0.5), (-45, 0), (190, 60)),
                                                                        text("Planes left", 28)]},
             {"id": ids["left"], "name": "Planes Left", "components": [rect((0.5, 0.5), (105, 0), (80, 60)),
                                                                         text("0", 40)]}]},
        {"id": ids["bar"], "name": "Escape Bar",
         "components": [rect((0, 1), (170, -285), (300, 26)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [
             {"id": ids["escaped"], "name": "Escaped", "components": [
                 rect((0.5, 0.5), (0, 0), (296, 22)),
                 {"type": "Image", "fields": {"color": [0.85, 0.2, 0.12, 0.95], "fillAmount": 0}}]}]}]}

    shore = lv.group_of("Shore", [
        lv.solid("Boathouse", "Wood", -14, 12, (5, 3, 4), WOOD, local_yaw=20),
        lv.solid("Ice Rocks", "Stone", 11, 16, (3, 1.2, 2.2), STONE, local_yaw=-30),
        lv.solid("Drift", "Dirt", 7, -4, (6, 0.8, 1.5), SNOWBANK, local_yaw=10),
        lv.solid("Ammo Crates", "Wood", -3.5, 1.5, (1.2, 0.8, 0.8), WOOD)])
    return [
        {"id": ids["hand"], "name": "Hand Over", "components": [{"type": "BriefingHandOver", "fields": {
            "PlayerControl": [{"ref": RIG, "path": "FPS Player"}, {"ref": RIG, "path": "Canvas"}],
            "MachineGunnerControl": [{"ref": r} for r in (ids["gun"], ids["manager"], ids["sky"], ids["hud"])]}}]},
        nest,
        {"id": ids["lanes"], "name": "Air Lanes", "children": lanes},
        {"id": ids["manager"], "name": "Aircraft Manager", "active": False, "components": [
            {"type": "AircraftsManager", "fields": {
                "Aircraft": {"prefab": "vehicles/Fighter"}, "AircraftNumber": {"ref": ids["left"]},
                "instantiationPositions": waves}}]},
        # Downed planes blow up where they meet this box ("Plane" names the ground they hit); on the
        # layer no ray and no walkable mesh sees, so only the planes meet it.
        {"id": ids["crash"], "name": "Plane", "layer": 2, "position": flat(lv, 0, 100, -0.45),
         "rotation": [0, lv.turn(0), 0], "components": [{"type": "BoxCollider", "fields": {"size": [900, 1, 1000]}}]},
        # Planes that get this far behind the nest have got through.
        {"id": ids["escape"], "name": "Escape Line", "position": flat(lv, 0, -230, ALTITUDE),
         "rotation": [0, lv.turn(0), 0], "components": [
             {"type": "BoxCollider", "fields": {"size": [600, 40, 20], "isTrigger": True}},
             {"type": "AircraftMissionFail", "fields": {"img": {"ref": ids["escaped"]}}}]},
        sky_hud, gunner_hud, shore]


GUN = "Level_18/Gun Nest/Gun"


def gun_aim(x):
    """The gun camera's turn and lift that put the sight on lane x where it waits for its plane."""
    dx, dy, dz = x - CAMERA[0], ALTITUDE - CAMERA[1], AIM_Z - CAMERA[2]
    return round(math.degrees(math.atan2(dx, dz)), 2), round(math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2)


def script(lv):
    s = Script(lv).briefing((6.0, 10.0))
    s.expect(9.0, "Level_18/Aircraft Manager", active=False)
    planes = sum(len(xs) for xs, _ in AIR_WAVES)
    s.expect(10.5, "Level_18/Sky HUD/Planes Panel/Planes Left", field="Text.text", equals=str(planes))
    s.expect(10.5, "Level_18/Sky HUD/Escape Bar/Escaped", field="Image.fillAmount", equals=0)
    s.expect(10.5, "Level_18/Gun Nest/Gun", field="GunnerHealth.health", equals=GUNNER_HEALTH)
    s.expect(10.5, "FPS Player", active=False)
    left = planes
    for (xs, delay), start in zip(AIR_WAVES, WAVE_STARTS):
        # The sight waits on each lane a little before its plane crosses it, with the button held.
        passes = [start + i * delay + (SPAWN_Z - AIM_Z) / PLANE_SPEED for i in range(len(xs))]
        hold_fire(s, passes[0] - 1.4, True)
        for x, t in zip(xs, passes):
            aim_gun(s, t - 1.2, x)
        hold_fire(s, passes[-1] + 1.0, False)
        left -= len(xs)
        s.expect(passes[-1] + 4.0, "Level_18/Sky HUD/Planes Panel/Planes Left", field="Text.text", equals=str(left))
    end = passes[-1] + 6.0
    s.expect(end, "Level_18/Sky HUD/Escape Bar/Escaped", field="Image.fillAmount", equals=0)
    s.expect(end, "Level_18/Gun Nest/Gun", field="GunnerHealth.health", equals=GUNNER_HEALTH)
    return s.won(end).steps


def hold_fire(s, at, down):
    s.add(at, call={"object": f"{GUN}/HUD/Fire", "component": "FireMachineGun",
                    "method": "OnPointerDown" if down else "OnPointerUp"})


def aim_gun(s, at, x):
    yaw, pitch = gun_aim(x)
    s.add(at, set={"object": f"{GUN}/Gun Camera", "component": "SmoothMouseLook1",
                   "fields": {"rotationX": yaw, "rotationY": pitch, "rotArrayX": [], "rotArrayY": []}})
