"""Writes the gunner level 17 and the anti-aircraft level 20 into their groups of scene "1".

Level_17 (ids 170000-179999): the player mans the mounted gun in a sandbag nest against three waves
of infantry coming to their marks, with two parked supply vehicles to blow. Level_20 (ids
200000-209999): the same gun against three waves of fighters flying in over the nest, with the
planes-left counter, the escape bar and two scripted fly-bys. In both the briefing hands the level
over to the gun: the first-person rig goes, the gun, its gunner's enemies and the level's HUD come.

Run from the repository root; `--check` only reports whether the scene is up to date.
"""
import sys

from scene1_groups import write_or_check

GROUPS = {'Level_17': (2700, 2701), 'Level_20': (3000, 3001)}

RIG = 10  # the player rig instance
SAND = [0.62, 0.56, 0.4, 1]
PALE = [1, 1, 1, 1]


def box(oid, name, pos, size, color=SAND, tag='Dirt', rot=None, layer=None, children=()):
    o = {"id": oid, "name": name, "tag": tag, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                        {"type": "MeshRenderer", "fields": {"color": list(color)}}]}
    if rot is not None:
        o["rotation"] = [0, rot, 0]
    if layer is not None:
        o["layer"] = layer
    if children:
        o["children"] = list(children)
    return o


def shape(oid, name, pos, scale, color, mesh="Cube", rot=None):
    o = {"id": oid, "name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"color": list(color)}}]}
    if rot is not None:
        o["rotation"] = list(rot)
    return o


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def gunner_hud(b):
    """The gunner's health over the heat gauge; shown with the gun, it stays up to show the end."""
    return {"id": b + 700, "name": "Gunner HUD", "active": False, "components": [{"type": "Canvas"}], "children": [
        {"id": b + 710, "name": "Health Bar",
         "components": [rect((1, 0), (-200, 410), (220, 26)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [
             {"id": b + 712, "name": "Health", "components": [
                 rect((0.5, 0.5), (0, 0), (216, 22)),
                 {"type": "Image", "fields": {"color": [0.3, 0.75, 0.25, 0.95], "fillAmount": 1}}]}]}]}


def hand_over(oid, shown):
    """The level's own end of the briefing: the first-person rig and its HUD go, the gun comes."""
    return {"id": oid, "name": "Hand Over", "components": [{"type": "BriefingHandOver", "fields": {
        "PlayerControl": [{"ref": RIG, "path": "FPS Player"}, {"ref": RIG, "path": "Canvas"}],
        "MachineGunnerControl": [{"ref": r} for r in shown]}}]}


# A gunner who keeps the field clear loses less than half of it; five soldiers left to stand and
# fire take it all in about a minute and a half.
GUNNER_HEALTH = 400


def nest(base, gun_overrides=()):
    """A sandbag nest 3 m ahead of the player's start, the gun on it facing +z, its gunner behind."""
    gun, gunner = base + 100, base + 50
    gun_obj = {"id": gun, "prefab": "vehicles/MountedGun", "name": "Gun", "active": False}
    gun_obj["overrides"] = [
        # Enemy fire at the gun finds the gunner over the front sandbags and wears him down.
        {"path": "", "component": "BoxCollider", "fields": {"center": [0, 0.95, 0.3], "size": [4.2, 1.9, 3.8]}},
        {"path": "", "component": "GunnerHealth", "fields": {
            "health": GUNNER_HEALTH, "HealthBar": {"ref": base + 712}, "Gunner": {"ref": gunner}}},
    ] + list(gun_overrides)
    gunner_obj = {
        "id": gunner, "name": "Gunner", "tag": "Player", "position": [0, 0, -1.1],
        "components": [
            {"type": "Animator", "fields": {"controller": {"asset": "anim/Gunner"}}},
            {"type": "CharacterStats", "fields": {"team": 1, "CanDogKill": False, "EnemyNotDied": False}},
            {"type": "IKControlS", "fields": {"ikActive": True,
                                              "rightHandObj": {"ref": base + 61}, "leftHandObj": {"ref": base + 62},
                                              "lookObj": {"ref": base + 20}}},
            {"type": "MachineGunCharacterAnimationHandling"},
            {"type": "PlayerDead", "fields": {"IfCarMachineGunner": {"ref": gunner},
                                              "AnimationControl": {"ref": gunner},
                                              "ControlPanel": {"ref": gun, "path": "HUD"}}}],
        "children": [
            shape(base + 51, "Body", [0, 1, 0], [0.6, 0.9, 0.6], [0.35, 0.38, 0.26, 1], mesh="Capsule"),
            shape(base + 52, "Helmet", [0, 1.95, 0], [0.42, 0.2, 0.42], [0.28, 0.32, 0.22, 1], mesh="Cube")]}
    return {"id": base + 10, "name": "Gun Nest", "position": [0, 0, 3], "children": [
        box(base + 11, "Emplacement", [0, 0.5, 0], [3, 1, 2]),
        box(base + 12, "Sandbags Front", [0, 0.45, 1.8], [4.2, 0.9, 0.7]),
        box(base + 13, "Sandbags Left", [-2.4, 0.45, 0.4], [0.7, 0.9, 3.2]),
        box(base + 14, "Sandbags Right", [2.4, 0.45, 0.4], [0.7, 0.9, 3.2]),
        {"id": base + 20, "name": "Gun Position", "position": [0, 1.6, 0]},
        {"id": base + 61, "name": "Right Grip", "position": [0.18, 1.3, -0.35]},
        {"id": base + 62, "name": "Left Grip", "position": [-0.18, 1.3, -0.35]},
        gun_obj, gunner_obj]}


# ------------------------------------------------------------------------------------ level 17

FIELD_Z = 3  # the field's marks are laid out from the nest
SPAWNS = [[-18 + 4 * i, 0, 45] for i in range(10)]
MARKS = [[-13.5 + 3 * i, 0, 24.0 if i % 2 == 0 else 25.5] for i in range(10)]
INFANTRY_WAVES = [(5, 1.2), (7, 1.0), (10, 0.9)]  # soldiers, seconds between them


def tanker(oid, name, pos, rot, size, color):
    """A parked supply vehicle: one hit of the gun blows it into its burning wreck."""
    return {"id": oid, "name": name, "tag": "Metal", "layer": 18, "position": list(pos), "rotation": [0, rot, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                           {"type": "MeshRenderer", "fields": {"color": list(color)}},
                           {"type": "ModelDestroy", "id": oid + 5, "fields": {
                               "DestroyBody": {"ref": oid + 1}, "Fire": {"ref": oid + 2}, "Tanker": True}}],
            "children": [
                {"id": oid + 1, "name": name + " Wreck", "tag": "Metal", "active": False, "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [size[0] + 0.2, size[1] * 0.45, size[2]]}},
                                {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}}]},
                {"id": oid + 2, "name": "Fire", "active": False, "position": [0, 0.4, 0],
                 "components": [{"type": "ParticleSystem", "fields": {
                     "main": {"loop": True, "startLifetime": {"constant": 1}},
                     "emission": {"rateOverTime": {"constant": 40}}}}]}]}


def level17():
    b = 170000
    gun_look = b + 20
    spawns = [{"id": b + 201 + i, "name": f"Spawn {i + 1}", "position": p, "rotation": [0, 180, 0]}
              for i, p in enumerate(SPAWNS)]
    marks = [{"id": b + 251 + i, "name": f"Mark {i + 1}", "position": p} for i, p in enumerate(MARKS)]
    waves = []
    for size, delay in INFANTRY_WAVES:
        # The middle spawn points first: a short wave comes down the centre.
        order = sorted(range(10), key=lambda i: (abs(i - 4.5), i))[:size]
        order.sort()
        waves.append({
            "PositionsOfInstantiation": [{"ref": b + 201 + i} for i in order],
            "DelayBetweenInstantation": delay,
            "TargetWaypoint": [{"targetDestination": {"ref": b + 251 + i}, "waitTime": 5, "stopList": True,
                                "lookTowards": True, "targetToLookTo": {"ref": gun_look}, "speedToLook": 2}
                               for i in order]})
    cover = [box(b + 501 + i, f"Sandbags {i + 1}", p, [2.5, 1, 0.6])
             for i, p in enumerate([[-12, 0.5, 28], [-4, 0.5, 30], [6, 0.5, 29], [14, 0.5, 27]])]
    return [
        hand_over(b, [b + 100, b + 300, b + 700]),
        # Soldiers who reach the nest come round its flanks: the gun turns far enough to meet them.
        nest(b, [{"path": "Gun Camera", "component": "SmoothMouseLook1", "fields": {"minimumX": -110,
                                                                                  "maximumX": 110}}]),
        {"id": b + 200, "name": "Spawn Points", "position": [0, 0, FIELD_Z], "children": spawns},
        {"id": b + 250, "name": "Marks", "position": [0, 0, FIELD_Z], "children": marks},
        {"id": b + 500, "name": "Cover", "position": [0, 0, FIELD_Z], "children": cover},
        {"id": b + 300, "name": "Waves", "active": False, "components": [
            {"type": "MachineGunner_EnemiesManager", "fields": {
                "enemiesInstantiation": waves, "InstantiateEnemyObj": [{"prefab": "soldiers/EnemySoldier"}]}}]},
        gunner_hud(b),
        {"id": b + 400, "name": "Vehicles", "children": [
            tanker(b + 410, "Fuel Truck", [-22, 1.1, 38], 70, [2.2, 2.2, 5.5], [0.5, 0.47, 0.3, 1]),
            tanker(b + 420, "Supply Truck", [21, 1.2, 41], -60, [2.4, 2.4, 6], [0.38, 0.4, 0.3, 1])]},
    ]


# ------------------------------------------------------------------------------------ level 20

ALTITUDE = 45
SPAWN_Z = 420
PLANE_SPEED = 30
# Each wave's lanes (x of its planes, in the order they come) and the seconds between them.
AIR_WAVES = [([-30, 0, 30], 2.5), ([-45, -15, 15, 45], 2.0), ([-50, -30, -10, 10, 30, 50], 1.6)]


def text(t, size, color=PALE):
    return {"type": "Text", "fields": {"text": t, "fontSize": size, "color": list(color)}}


def sky_hud(b):
    """The planes-left counter (its panel is shown by the spawner) and the escape bar."""
    return {"id": b + 500, "name": "Sky HUD", "active": False, "components": [{"type": "Canvas"}], "children": [
        {"id": b + 510, "name": "Planes Panel", "active": False,
         "components": [rect((0, 1), (170, -230), (300, 70)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [
             {"id": b + 511, "name": "Caption", "components": [rect((0.5, 0.5), (-45, 0), (190, 60)),
                                                                 text("Planes left", 28)]},
             {"id": b + 512, "name": "Planes Left", "components": [rect((0.5, 0.5), (105, 0), (80, 60)),
                                                                     text("0", 40)]}]},
        {"id": b + 520, "name": "Escape Bar",
         "components": [rect((0, 1), (170, -285), (300, 26)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [
             {"id": b + 521, "name": "Escaped", "components": [
                 rect((0.5, 0.5), (0, 0), (296, 22)),
                 {"type": "Image", "fields": {"color": [0.85, 0.2, 0.12, 0.95], "fillAmount": 0}}]}]}]}


def flybys(b):
    """A bomber flight that passes high over the nest after the hand-over and shrinks away, and a
    scout that crosses later and vanishes at full size."""
    def plane_model(oid, scale):
        return [shape(oid, "Fuselage", [0, 0, 0], [1.6 * scale, 1.6 * scale, 11 * scale], [0.25, 0.27, 0.25, 1]),
                shape(oid + 1, "Wings", [0, 0, 1], [16 * scale, 0.3 * scale, 2.6 * scale], [0.23, 0.25, 0.23, 1])]

    engine = {"type": "AudioSource", "fields": {"clip": {"asset": "audio/tanks/running_engine"}, "loop": True,
                                                "playOnAwake": True}}
    return {"id": b + 600, "name": "Fly-bys", "children": [
        {"id": b + 610, "name": "Bomber Switch", "active": False, "components": [
            {"type": "EnablePlaneObj", "fields": {"planeObj": {"ref": b + 620}, "time": 2}}]},
        {"id": b + 620, "name": "Bomber Flight", "active": False, "position": [-120, 110, 260], "rotation": [0, 160, 0],
         "components": [engine, {"type": "PlaneTranslateForward", "fields": {
             "Speed": 40, "SizeDecreaseAfterSec": 9, "NoSizeDecrease": False, "Planes": [{"ref": b + 621}],
             "delayInSound": 0.5}}],
         "children": [{"id": b + 621, "name": "Formation", "children": [
             {"id": b + 622, "name": "Lead", "children": plane_model(b + 623, 1.4)},
             {"id": b + 626, "name": "Left Wing", "position": [-22, 0, -18], "children": plane_model(b + 627, 1.4)},
             {"id": b + 630, "name": "Right Wing", "position": [22, 0, -18], "children": plane_model(b + 631, 1.4)}]}]},
        {"id": b + 640, "name": "Scout", "active": False, "position": [260, 80, 60], "rotation": [0, 265, 0],
         "components": [engine, {"type": "PlaneTranslateForward", "fields": {
             "Speed": 55, "SizeDecreaseAfterSec": 10, "NoSizeDecrease": True, "Planes": [{"ref": b + 641}],
             "delayInActivation": 20, "delayInSound": 0}}],
         "children": [{"id": b + 641, "name": "Model", "children": plane_model(b + 642, 1.0)}]}]}


def level20():
    b = 200000
    lanes, sid = [], b + 201
    waves = []
    for w, (xs, delay) in enumerate(AIR_WAVES):
        points = []
        for i, x in enumerate(xs):
            lanes.append({"id": sid, "name": f"Wave {w + 1} Plane {i + 1}", "position": [x, ALTITUDE, SPAWN_Z],
                          "rotation": [0, 180, 0]})
            points.append({"ref": sid})
            sid += 1
        waves.append({"Pos": points, "DelayBetweenInstantation": delay, "Speed": PLANE_SPEED})
    gun_overrides = [
        {"path": "Gun Camera", "component": "SmoothMouseLook1", "fields": {"minimumX": -80, "maximumX": 80,
                                                                          "maximumY": 60}},
        {"path": "Gun Camera", "component": "Camera", "fields": {"farClipPlane": 700}}]
    return [
        hand_over(b, [b + 100, b + 300, b + 500, b + 610, b + 640, b + 700]),
        nest(b, gun_overrides),
        {"id": b + 200, "name": "Air Lanes", "children": lanes},
        {"id": b + 300, "name": "Aircraft Manager", "active": False, "components": [
            {"type": "AircraftsManager", "fields": {
                "Aircraft": {"prefab": "vehicles/Fighter"}, "AircraftNumber": {"ref": b + 512},
                "instantiationPositions": waves}}]},
        # Downed planes blow up where they meet it; the engine names the ground it hits by this name.
        # On the layer no ray and no walkable mesh sees, so only the planes meet it.
        {"id": b + 400, "name": "Plane", "layer": 2, "position": [0, -0.45, 100],
         "components": [{"type": "BoxCollider", "fields": {"size": [900, 1, 1000]}}]},
        # Planes that get this far have got through; downed ones have crashed long before.
        {"id": b + 450, "name": "Escape Line", "position": [0, ALTITUDE, -230], "components": [
            {"type": "BoxCollider", "fields": {"size": [600, 40, 20], "isTrigger": True}},
            {"type": "AircraftMissionFail", "fields": {"img": {"ref": b + 521}}}]},
        sky_hud(b),
        gunner_hud(b),
        flybys(b),
    ]


# ------------------------------------------------------------------------------------ the file

def find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


def rewrite(scene):
    for name, children in (('Level_17', level17()), ('Level_20', level20())):
        group = find(scene["objects"], name)
        gid, marker = GROUPS[name]
        if not group or group.get("id") != gid:
            sys.exit(f"scene \"1\": no group {name} with id {gid}")
        keep = [c for c in group.get("children", []) if c.get("id") == marker]
        group["children"] = keep + children


def main():
    write_or_check(rewrite, "scripts/gunner_levels.py", "Level_17 or Level_20")


if __name__ == '__main__':
    main()
