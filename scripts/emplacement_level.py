"""Writes soldier level 34 of scene "1" into its group Level_34 (ids 340000-349999).

The player, on foot, silences two enemy gun positions on raised ground: a machine-gun nest on a
bank to the left and a flak gun on a mound to the right, each manned by a gunner on the counted
gunners' hit-box layer. An enemy truck drives in along its route, brakes in its zone by the flak
mound and unloads its riders. Sandbags, a wall and a hedge give cover; the hedge on the left and
the crates on the right are the flanks. The level is won when both gunners are down.

    python3 scripts/emplacement_level.py          # rewrite the group
    python3 scripts/emplacement_level.py --check  # exit 1 when the scene differs from what it writes
"""
import math

from scene1_groups import replace_children, write_or_check

FIRST_ID, LAST_ID = 340000, 349999
GROUP = 'Level_34'

PLAYER_LAYER = 11
GUNNER_LAYER = 28      # gunners the gun-position counter counts
IGNORE_RAYCAST = 2
# What an emplacement's sight ray stops at: the scenery and the player, not its own volume (2),
# the gunners (28, 29) or the soldiers (15), so only cover blocks its view.
SIGHT_MASK = (1 << 0) | (1 << PLAYER_LAYER)


def cube(oid, name, pos, scale, colour, rot=(0, 0, 0), mesh="Cube"):
    """A shape with no collider: looks only."""
    o = {"id": oid, "name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}
    if any(rot):
        o["rotation"] = list(rot)
    return o


def solid(oid, name, tag, pos, size, colour, rot=(0, 0, 0)):
    """A box the player, the soldiers and the shots meet."""
    o = {"id": oid, "name": name, "tag": tag, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                        {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}
    if any(rot):
        o["rotation"] = list(rot)
    return o


def rect(anchor, pos, size, pivot=(0, 1)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def yaw_towards(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 2)


EARTH = (0.45, 0.38, 0.26, 1)
SANDBAG = (0.62, 0.56, 0.4, 1)
GUN_GREY = (0.3, 0.33, 0.28, 1)
UNIFORM = (0.36, 0.38, 0.3, 1)
SKIN = (0.8, 0.65, 0.5, 1)

PLAYER_AT = (0, 0, 0)  # row 34 of the level table: the player's feet


def nest(base, name, tag, at, bank_height, kind):
    """One gun position: the emplacement on top of its raised ground, its gun turning on a pivot,
    the gunner behind the gun (two levels below the emplacement, so a kill finds its turret), and
    its tracking volume. The emplacement sits on layer 2 so its volume stops no shot."""
    x, z = at
    top = bank_height
    flak = kind == "flak"
    yaw = yaw_towards((x, 0, z), PLAYER_AT)
    turret = {
        "range": 34 if flak else 26,
        "FireParticle": {"ref": base + 20},
        "partToRotate": {"ref": base + 10},
        "turnSpeed": 3 if flak else 6,
        "layer": SIGHT_MASK,
        "attackRate": 1.5,
        "shootRate": 0.4 if flak else 0.2,
        "SecondshootrateForArtilar": 1.6 if flak else 0.6,
        "baseOffset": 0.3,
        "viewAngleLimit": 100,
    }
    if flak:
        turret["ExplosionParticle"] = {"prefab": "effects/Explosion"}
    gun_parts = (
        [cube(base + 11, "Carriage", (0, -0.55, 0), (2.2, 0.5, 2.6), GUN_GREY),
         cube(base + 12, "Shield", (0, 0.05, 0.7), (2.0, 1.1, 0.08), GUN_GREY),
         cube(base + 13, "Barrel", (0, 0.35, 2.2), (0.22, 0.22, 3.4), (0.22, 0.24, 0.2, 1), rot=(-18, 0, 0))]
        if flak else
        [cube(base + 11, "Tripod", (0, -0.55, 0.2), (0.5, 0.5, 0.5), GUN_GREY),
         cube(base + 12, "Receiver", (0, -0.15, 0.2), (0.22, 0.25, 0.7), GUN_GREY),
         cube(base + 13, "Barrel", (0, -0.12, 0.9), (0.08, 0.08, 0.9), (0.15, 0.15, 0.15, 1))])
    muzzle_z = 4.0 if flak else 1.4
    gunner = {
        "id": base + 30, "name": ("Flak" if flak else "MG") + " Gunner", "tag": "Flesh", "layer": GUNNER_LAYER,
        "position": [0, -0.2, -1.1],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [0.9, 1.8, 0.8]}},
            {"type": "Rigidbody", "fields": {"mass": 70, "isKinematic": True}},
            # No health of his own: a hit on his box drops him at once, whoever shoots.
            {"type": "CharacterStats", "id": base + 31, "fields": {"health": 0, "team": 2}},
            {"type": "RagdollEnable", "id": base + 32},
        ],
        "children": [
            cube(base + 33, "Body", (0, 0, 0), (0.55, 1.8, 0.45), UNIFORM),
            cube(base + 34, "Head", (0, 1.1, 0), (0.32, 0.32, 0.32), SKIN),
            cube(base + 35, "Helmet", (0, 1.3, 0), (0.4, 0.14, 0.4), (0.28, 0.3, 0.24, 1)),
        ]}
    pivot = {"id": base + 10, "name": "Pivot", "position": [0, 1.1, 0],
             "children": gun_parts + [
                 {"id": base + 20, "name": "Muzzle", "position": [0, 0.35 if flak else -0.12, muzzle_z],
                  "children": [{"id": base + 21, "name": "Flash", "components": [
                      {"type": "ParticleSystem", "fields": {
                          "main": {"duration": 0.1, "loop": False, "startLifetime": {"constant": 0.1},
                                   "startSpeed": {"constant": 2}, "maxParticles": 20},
                          "emission": {"rateOverTime": {"constant": 200}}}}]}]},
                 gunner]}
    volume = 48 if flak else 38
    emplacement = {
        "id": base, "name": name, "tag": tag, "layer": IGNORE_RAYCAST,
        "position": [x, top, z], "rotation": [0, yaw, 0],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [volume, 10, volume], "isTrigger": True}},
            {"type": "AudioSource", "fields": {"clip": {"asset": "audio/sound_effects/enemy_fire"},
                                               "playOnAwake": False, "spatialBlend": 1}},
            {"type": "Turret", "id": base + 1, "fields": turret},
        ],
        "children": [pivot]}
    ground = solid(base + 40, name + " Bank", "Dirt", (x, top / 2, z), (6 if flak else 5, top, 6 if flak else 4), EARTH)
    ground["rotation"] = [0, yaw, 0]
    # Sandbags across the front of the position, low enough for the gun to fire over.
    rad = math.radians(yaw)
    fx, fz = math.sin(rad), math.cos(rad)
    # The flak's ring sits at the mound's edge and lower: the shells it fires down at the player
    # must clear it, or every shot would also count as one into the scenery.
    reach, height = (2.8, 0.4) if flak else (1.4, 0.6)
    bags = solid(base + 41, name + " Sandbags", "Dirt",
                 (round(x + fx * reach, 3), top + height / 2, round(z + fz * reach, 3)),
                 (3.6 if flak else 3.0, height, 0.6), SANDBAG, rot=(0, yaw, 0))
    return emplacement, [ground, bags]


def truck(base):
    """The troop truck on four wheel colliders, driven along the route by its driver; its riders'
    seats, the ride off the back and the wheel models. The unloading waits, switched off, for the
    braking zone."""
    start = (40, 1, 62)
    first_node = (36, 1, 46)
    yaw = yaw_towards(start, first_node)
    wheels = {"FL": (-1, -0.5, 1.8), "FR": (1, -0.5, 1.8), "RL": (-1, -0.5, -1.8), "RR": (1, -0.5, -1.8)}
    wid = {k: base + 10 + i for i, k in enumerate(wheels)}
    children = [
        {"id": base + 1, "name": "Body", "tag": "AI", "components": [
            {"type": "BoxCollider", "fields": {"size": [2.4, 1, 5]}}]},
        {"id": base + 2, "name": "COM"},
    ]
    for k, at in wheels.items():
        children.append({"id": wid[k], "name": "Wheel " + k, "position": list(at),
                         "components": [{"type": "WheelCollider", "fields": {"radius": 0.5, "suspensionDistance": 0.3}}]})
    for i, k in enumerate(wheels):
        x, y, z = wheels[k]
        children.append({"id": base + 20 + i, "name": "Wheel Model " + k, "position": [x * 1.1, y, z],
                         "components": [{"type": "AIWheelScript", "fields": {"myWheelCollider": {"ref": wid[k]},
                                                                              "Offset": [0, 0, 0]}}],
                         "children": [cube(base + 30 + i, "Tyre", (0, 0, 0), (0.9, 0.15, 0.9), (0.1, 0.1, 0.1, 1),
                                           rot=(0, 0, 90), mesh="Cylinder")]})
    seats = [(-0.5, 0.45, -2.3), (0.5, 0.45, -2.3), (-0.5, 0.45, -1.3)]
    for i, at in enumerate(seats):
        children.append({"id": base + 40 + i, "name": f"Seat {i + 1}", "position": list(at)})
    children += [
        {"id": base + 45, "name": "Ride Off", "components": [{"type": "Spline", "fields": {
            "points": [[0, 0.45, -2.0], [0, 0.3, -3.2], [0, -1.0, -4.6], [0, -1.0, -6.5]], "closed": False}}]},
        cube(base + 50, "Cab", (0, 0.55, 1.9), (2.3, 1.5, 1.4), (0.32, 0.35, 0.22, 1)),
        cube(base + 51, "Windscreen", (0, 0.95, 2.62), (2.0, 0.5, 0.04), (0.2, 0.25, 0.3, 1)),
        cube(base + 52, "Bed", (0, 0.1, -0.75), (2.4, 0.5, 3.7), (0.32, 0.35, 0.22, 1)),
        cube(base + 53, "Canopy", (0, 0.95, -0.75), (2.3, 1.2, 3.5), (0.42, 0.42, 0.3, 1)),
    ]
    return {
        "id": base, "name": "Enemy Truck", "position": list(start), "rotation": [0, yaw, 0],
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 1500}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1}},
            {"type": "AICarScript", "id": base + 3, "fields": {
                # The driver sets this as the body's own centre of mass: low and a little forward.
                "COM": {"ref": base + 2}, "centerOfMass": [0, -0.4, 0.2], "pathGroup": {"ref": base + 100},
                "wheelFL": {"ref": wid["FL"]}, "wheelFR": {"ref": wid["FR"]},
                "wheelRL": {"ref": wid["RL"]}, "wheelRR": {"ref": wid["RR"]},
                "maxSteer": 25, "distFromPath": 4, "maxTorque": 1500, "topSpeed": 8, "decellarationSpeed": 400}},
            {"type": "TruckEnemyInstantiation", "id": base + 4, "enabled": False, "fields": {
                "EngineOfSound": {"asset": "audio/vehicles/truck_engine"},
                "enemiesInstantiation": {
                    "PositionsOfInstantiation": [{"ref": base + 40 + i} for i in range(len(seats))],
                    "PointOfInterest": [],
                    "DelayBetweenInstantation": 1.2,
                    "splinePath": {"ref": base + 45},
                    "HUD_Enable": False}}},
        ],
        "children": children}


def route(base):
    """The truck's route: in from the far corner, past the flak mound, toward the road's end."""
    nodes = [(36, 1, 46), (29, 1, 34), (22, 1, 24), (16, 1, 12)]
    return {"id": base, "name": "Truck Route",
            "components": [{"type": "PathScript3", "fields": {"RayColor": [1, 0.8, 0.2, 1]}}],
            "children": [{"id": base + 1 + i, "name": f"Node {i + 1}", "position": list(at)}
                         for i, at in enumerate(nodes)]}


def braking_zone(oid):
    return {"id": oid, "name": "Braking Zone", "position": [25, 1, 28.5], "rotation": [0, -32, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [8, 4, 5], "isTrigger": True}},
                           {"type": "BrakingSectorScript", "fields": {"maxBreakTorque": 5000}}]}


def mission_canvas(base):
    """The guns-left counter and the objective line it ticks."""
    return {"id": base, "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": base + 1, "name": "Guns", "active": False, "components": [
            rect((0, 1), (40, -40), (420, 60)), {"type": "Text", "fields": {"text": "Guns left : ", "fontSize": 40}}],
         "children": [{"id": base + 2, "name": "GunsLeft", "components": [
             rect((1, 1), (40, 0), (80, 60), (1, 1)), {"type": "Text", "fields": {"text": "2", "fontSize": 40}}]}]},
        {"id": base + 3, "name": "Objective Panel", "active": False, "components": [
            rect((0, 1), (40, -120), (520, 90)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}],
         "children": [{"id": base + 4, "name": "Objectives", "children": [
             {"id": base + 5, "name": "Silence The Guns", "children": [
                 {"id": base + 6, "name": "Label", "components": [
                     rect((0, 1), (60, -20), (440, 50)),
                     {"type": "Text", "fields": {"text": "Silence both gun positions", "fontSize": 34}}]},
                 {"id": base + 7, "name": "Tick", "active": False, "components": [
                     rect((0, 1), (14, -24), (36, 36)), {"type": "Image"}]}]}]}]},
    ]}


def soldier(oid, name, at, face):
    return {"id": oid, "prefab": "soldiers/EnemySoldier", "name": name, "position": list(at),
            "rotation": [0, yaw_towards(at, face), 0]}


def build():
    b = FIRST_ID
    mg, mg_ground = nest(b + 100, "MG Nest", "Untagged", (-10, 20), 1.6, "mg")
    flak, flak_ground = nest(b + 200, "Flak Nest", "Flak88", (9, 36), 2.4, "flak")
    canvas = mission_canvas(b + 900)
    emplacements = {"id": b + 10, "name": "Emplacements", "components": [
        {"type": "EnemyCount1", "id": b + 11, "fields": {
            "KillAllEnemies": True,
            "EnemyLeft": {"ref": b + 902},
            "ObjectiveKillAllEnemies": {"ref": b + 905},
            "AllObjectivesCompletes": []}}],
        # One child per counted gunner: the counter starts at its number of children.
        "children": [mg, flak]}
    spawner = {"id": b + 20, "name": "Truck Riders", "components": [
        {"type": "InstantiatingEnemies", "id": b + 21, "fields": {
            "InstantiateEnemyObj": {"prefab": "soldiers/EnemySoldier"},
            "InstantiateTruckEnemyObj": {"prefab": "soldiers/EnemySoldier"}}}]}
    cover = {"id": b + 30, "name": "Cover", "children": [
        *mg_ground, *flak_ground,
        solid(b + 31, "Sandbags Near", "Dirt", (-4.6, 0.4, 9.2), (3.2, 0.8, 0.6), SANDBAG, rot=(0, -26.6, 0)),
        solid(b + 32, "Broken Wall", "Concrete", (4, 0.8, 16), (4.5, 1.6, 0.5), (0.55, 0.53, 0.5, 1), rot=(0, 15, 0)),
        # The left flank: a hedge that covers the walk up to the machine-gun bank's side.
        solid(b + 33, "Hedge", "Wood", (-17, 0.9, 11), (1.2, 1.8, 9), (0.2, 0.36, 0.16, 1), rot=(0, 12, 0)),
        # The right flank: crates on the way to the flak mound.
        solid(b + 34, "Crates", "Wood", (15, 0.6, 20), (2.4, 1.2, 1.6), (0.5, 0.38, 0.22, 1), rot=(0, 30, 0)),
        solid(b + 35, "Crate Top", "Wood", (15.2, 1.5, 20.1), (1.2, 0.6, 1.2), (0.55, 0.42, 0.25, 1), rot=(0, 40, 0)),
        {"id": b + 36, "name": "Cover 1", "prefab": "cover/CoverMarker", "position": [-4.3, 0, 8.6],
         "rotation": [0, 153.4, 0]},
        {"id": b + 37, "name": "Cover 2", "prefab": "cover/CoverMarker", "position": [4.2, 0, 16.8],
         "rotation": [0, 195, 0]},
    ]}
    enemies = {"id": b + 40, "name": "Riflemen", "children": [
        soldier(b + 41, "Bank Rifleman", (-12.5, 0, 18.5), PLAYER_AT),
        soldier(b + 42, "Mound Rifleman", (12.5, 0, 33), PLAYER_AT),
    ]}
    return [emplacements, cover, enemies, spawner, truck(b + 500), route(b + 600), braking_zone(b + 700), canvas]


def main():
    write_or_check(lambda scene: replace_children(scene, GROUP, FIRST_ID, LAST_ID, build()), "scripts/emplacement_level.py", GROUP)


if __name__ == '__main__':
    main()
