"""Level 19, desert: the rooftop gun. The mounted gun stands in sandbags on the flat roof of a
customs house; infantry come in three waves down the street ahead and round the right flank, and
a troop truck drives in along the left road to unload its riders by the well unless a burst
blows it on the way. A yard wall keeps the street off the foot of the house, where the gun cannot
reach; the level is complete two seconds after the last wave is down.

The gun's nest, its gunner, the hand-over and the gunner's health bar are the gunner levels'
own pieces, given this level's ids and turned into its frame."""
import math

import emplacement_level
import gunner_levels
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

ROOF = 4.0                 # height of the customs house roof
HOUSE = (0, 4)             # the house in the start's frame
NEST = (0, 6)              # the nest, near the front of the roof so the gun looks down into the street
CAMERA = (0, 5.4, ROOF + 1.7)  # the gun camera: x, z, height (the camera sits 0.6 m behind the gun)

FRONT_SPAWNS = [(-12, 40), (-6, 41), (0, 42), (6, 41), (12, 40)]
FRONT_MARKS = [(-10, 25), (-5, 27), (0, 28), (5, 27), (10, 25)]
FLANK_SPAWNS = [(22, 36), (23, 31), (22, 26)]
FLANK_MARKS = [(14, 20), (15, 16.5), (13, 13)]
# (marks by index into FRONT + FLANK, seconds between soldiers)
WAVES = [([0, 1, 2, 3, 4], 1.0), ([5, 6, 7, 1, 3], 1.0), ([0, 2, 4, 5, 6, 7], 0.8)]

TRUCK_START = (-36, 40)
TRUCK_ROUTE = [(-30, 34), (-22, 28), (-15, 23), (-9, 19)]
TRUCK_BRAKE = (-13, 21.5)


def remap(lv, objs):
    """Gives every id of `objs` one from the level's range and points their refs at the new ids."""
    ids = {}

    def collect(o):
        if isinstance(o, dict):
            if "id" in o and isinstance(o["id"], int):
                if o["id"] in ids:
                    raise SystemExit(f"level {lv.n}: working id {o['id']} given twice")
                ids[o["id"]] = lv.id()
            for v in o.values():
                collect(v)
        elif isinstance(o, list):
            for v in o:
                collect(v)

    def rewrite(o):
        if isinstance(o, dict):
            out = {}
            for k, v in o.items():
                if k == "id" and isinstance(v, int):
                    out[k] = ids[v]
                elif k == "ref" and v in ids:
                    out[k] = ids[v]
                else:
                    out[k] = rewrite(v)
            return out
        if isinstance(o, list):
            return [rewrite(v) for v in o]
        return o

    collect(objs)
    return rewrite(objs)


def truck_objects(lv, base):
    """The troop truck, its route and braking zone from the emplacement level, laid on the left road.
    Its body blows at one hit of the gun, riders and all."""
    truck = emplacement_level.truck(base)
    route = emplacement_level.route(base + 100)
    brake = emplacement_level.braking_zone(base + 200)
    truck["position"] = lv.at(*TRUCK_START, y=1)
    truck["rotation"] = [0, lv.facing(TRUCK_START, TRUCK_ROUTE[0]), 0]
    truck["tag"], truck["layer"] = "Metal", 18
    truck["components"] += [
        {"type": "BoxCollider", "fields": {"size": [2.4, 2.2, 5.4], "center": [0, 0.4, 0]}},
        {"type": "ModelDestroy", "id": base + 5, "fields": {
            "DestroyBody": {"ref": base + 60}, "Fire": {"ref": base + 61}, "Tanker": True}}]
    # The braking zone knows the truck by its body; that stays off the rays, so the shots meet
    # the truck's own box.
    for c in truck["children"]:
        if c["name"] == "Body":
            c["layer"] = 2
    truck["children"] += [
        {"id": base + 60, "name": "Truck Wreck", "tag": "Metal", "active": False, "position": [0, -0.4, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [2.5, 1.0, 5.2]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}}],
         "children": [{"id": base + 61, "name": "Fire", "position": [0, 0.8, 0], "components": [
             {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                                   "emission": {"rateOverTime": {"constant": 40}}}}]}]}]
    for node, at in zip(route["children"], TRUCK_ROUTE):
        node["position"] = lv.at(*at, y=1)
    brake["position"] = lv.at(*TRUCK_BRAKE, y=1)
    brake["layer"] = 2  # off the rays: the gun shoots through it at the truck
    brake["rotation"] = [0, lv.facing(TRUCK_ROUTE[1], TRUCK_ROUTE[3]), 0]
    return truck, route, brake


def build(lv):
    b = 190000  # working ids, all given the level's own by remap()
    nest = gunner_levels.nest(b, [{"path": "Gun Camera", "component": "SmoothMouseLook1",
                                   "fields": {"minimumX": -120, "maximumX": 120, "minimumY": -40}}])
    nest["position"] = lv.at(NEST[0], NEST[1], y=ROOF)
    # Low side bags on the roof: the flank below is in reach of the gun.
    for c in nest["children"]:
        if c["name"] in ("Sandbags Left", "Sandbags Right", "Sandbags Front"):
            c["position"][1], c["components"][0]["fields"]["size"][1] = 0.25, 0.5
        if c["name"] == "Emplacement":
            c["position"][1], c["components"][0]["fields"]["size"][1] = 0.2, 0.4
    nest["rotation"] = [0, lv.turn(0), 0]
    look = b + 20  # the gun position: soldiers at their marks face it
    marks_at = FRONT_MARKS + FLANK_MARKS
    spawns_at = FRONT_SPAWNS + FLANK_SPAWNS
    spawns = [{"id": b + 201 + i, "name": f"Spawn {i + 1}", "position": lv.at(*p),
               "rotation": [0, lv.facing(p, HOUSE), 0]} for i, p in enumerate(spawns_at)]
    marks = [{"id": b + 251 + i, "name": f"Mark {i + 1}", "position": lv.at(*p)} for i, p in enumerate(marks_at)]
    waves = [{"PositionsOfInstantiation": [{"ref": b + 201 + i} for i in order],
              "DelayBetweenInstantation": delay,
              "TargetWaypoint": [{"targetDestination": {"ref": b + 251 + i}, "waitTime": 5, "stopList": True,
                                  "lookTowards": True, "targetToLookTo": {"ref": look}, "speedToLook": 2}
                                 for i in order]} for order, delay in WAVES]
    truck, route, brake = truck_objects(lv, b + 1000)
    riders = {"id": b + 480, "name": "Truck Riders", "components": [
        {"type": "InstantiatingEnemies", "fields": {
            "InstantiateEnemyObj": {"prefab": "soldiers/EnemySoldier"},
            "InstantiateTruckEnemyObj": {"prefab": "soldiers/EnemySoldier"}}}]}
    truck["active"] = False
    hx, hz = HOUSE
    town = {"id": b + 800, "name": "Town", "children": [
        gunner_levels.box(b + 801, "Customs House", lv.at(hx, hz + 0.5, y=ROOF / 2), [7, ROOF, 7], list(SANDSTONE),
                          tag="Concrete", rot=lv.turn(0)),
        gunner_levels.box(b + 802, "Roof Lip", lv.at(hx, hz + 3.9, y=ROOF + 0.15), [7, 0.3, 0.3], list(PLASTER),
                          tag="Concrete", rot=lv.turn(0)),
        # The yard wall keeps the street off the foot of the house, where the gun cannot reach.
        gunner_levels.box(b + 810, "Yard Wall Front", lv.at(0, 17, y=0.35), [24.4, 0.7, 0.4], list(PLASTER),
                          tag="Concrete", rot=lv.turn(0)),
        gunner_levels.box(b + 811, "Yard Wall Left", lv.at(-12, 6, y=0.35), [0.4, 0.7, 22], list(PLASTER),
                          tag="Concrete", rot=lv.turn(0)),
        gunner_levels.box(b + 812, "Yard Wall Right", lv.at(12, 6, y=0.35), [0.4, 0.7, 22], list(PLASTER),
                          tag="Concrete", rot=lv.turn(0)),
        gunner_levels.box(b + 813, "Yard Wall Back", lv.at(0, -5, y=0.35), [24.4, 0.7, 0.4], list(PLASTER),
                          tag="Concrete", rot=lv.turn(0)),
        gunner_levels.box(b + 803, "Well", lv.at(-12, 24, y=0.5), [2, 1, 2], list(SANDSTONE), tag="Concrete"),
        gunner_levels.box(b + 804, "Market Stall", lv.at(-6, 24, y=0.6), [3, 1.2, 1.2], list(WOOD), tag="Wood",
                          rot=lv.turn(10)),
        gunner_levels.box(b + 805, "Sandbags Street", lv.at(4, 25, y=0.45), [3, 0.9, 0.6], list(SANDBAG),
                          rot=lv.turn(-8)),
        gunner_levels.box(b + 806, "Garden Wall", lv.at(19, 17, y=0.6), [0.5, 1.2, 7], list(PLASTER),
                          tag="Concrete", rot=lv.turn(5)),
        gunner_levels.box(b + 807, "Shop Left", lv.at(-18, 36, y=2), [6, 4, 5], list(SANDSTONE), tag="Concrete",
                          rot=lv.turn(0)),
        gunner_levels.box(b + 808, "Shop Right", lv.at(18, 38, y=1.6), [5, 3.2, 4], list(PLASTER), tag="Concrete",
                          rot=lv.turn(0)),
    ]}
    objs = [
        gunner_levels.hand_over(b, [b + 100, b + 300, b + 700, b + 1000]),
        nest,
        {"id": b + 200, "name": "Spawn Points", "children": spawns},
        {"id": b + 250, "name": "Marks", "children": marks},
        {"id": b + 300, "name": "Waves", "active": False, "components": [
            {"type": "MachineGunner_EnemiesManager", "fields": {
                "enemiesInstantiation": waves, "InstantiateEnemyObj": [{"ref": b + 351}]}}]},
        # The raiders' template waits in a switched-off group; its copies come out active. Lightly
        # kitted, one round of the gun drops a man: none comes wounded to the foot of the house,
        # where the gun cannot reach.
        {"id": b + 350, "name": "Templates", "active": False, "children": [
            {"id": b + 351, "prefab": "soldiers/EnemySoldier", "name": "Raider",
             "overrides": [{"path": "", "component": "CharacterStats", "fields": {"health": 50}}]}]},
        gunner_levels.gunner_hud(b),
        town, riders, truck, route, brake,
    ]
    return remap(lv, objs)


GUN = "Level_19/Gun Nest/Gun"


def angles(x, z, y=1.2):
    """The gun camera's yaw and pitch (degrees, right and up positive) towards a point in the frame."""
    dx, dz, dy = x - CAMERA[0], z - CAMERA[1], y - CAMERA[2]
    return round(math.degrees(math.atan2(dx, dz)), 2), round(math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2)


def look(s, at, x, z, y=1.2):
    yaw, pitch = angles(x, z, y)
    return s.add(at, set={"object": f"{GUN}/Gun Camera", "component": "SmoothMouseLook1",
                          "fields": {"rotationX": yaw, "rotationY": pitch, "rotArrayX": [], "rotArrayY": []}})


def fire(s, at, hold):
    s.add(at, call={"object": f"{GUN}/HUD/Fire", "component": "FireMachineGun", "method": "OnPointerDown"})
    return s.add(at + hold, call={"object": f"{GUN}/HUD/Fire", "component": "FireMachineGun", "method": "OnPointerUp"})


SWEEP = (-1.8, -1.2, -0.6, 0, 0.6, 1.2, 1.8)  # degrees either side of a mark, a shot each
STEP = 0.1
YARD = [(-10, 17.6), (-5, 17.6), (0, 17.6), (5, 17.6), (10, 17.6), (12.6, 10), (-12.6, 10)]
TRUCK_AIM = (-21.4, 27.3, 1.4)  # where the truck's middle passes at about 17.5 s
TRUCK_WINDOW = (17.0, 18.2)


def script(lv):
    s = Script(lv)
    s.expect(5.0, f"{GUN}", active=False)
    s.expect(5.0, "Level_19/Enemy Truck", active=False)
    s.briefing()
    s.expect(10.5, "FPS Player", active=False)
    s.expect(10.5, f"{GUN}/HUD/Fire", active=True)
    s.expect(10.5, "Level_19/Waves", active=True)
    s.expect(10.5, "Level_19/Enemy Truck", active=True)
    # The marks, then along the yard wall, where the soldiers close in from them.
    marks = FRONT_MARKS + FLANK_MARKS + YARD
    t, k = 12.0, 0
    end = 97.5  # the last soldier falls at about 95.5 s
    while t < end:
        if TRUCK_WINDOW[0] <= t < TRUCK_WINDOW[1] + 0.8:
            t = max(t, TRUCK_WINDOW[0])
            look(s, t, *TRUCK_AIM)
            fire(s, t + 0.1, TRUCK_WINDOW[1] - t)
            t = TRUCK_WINDOW[1] + 1.0
            s.expect(t, "Truck Wreck", active=True)
            continue
        # Soldiers stop a little off their marks: each burst walks across one; the pause between
        # bursts lets the gun cool.
        x, z = marks[k % len(marks)]
        yaw, pitch = angles(x, z)
        fire(s, t, STEP * len(SWEEP))
        for off in SWEEP:
            s.add(t, set={"object": f"{GUN}/Gun Camera", "component": "SmoothMouseLook1",
                          "fields": {"rotationX": round(yaw + off, 2), "rotationY": pitch,
                                     "rotArrayX": [], "rotArrayY": []}})
            t = round(t + STEP, 3)
        t = round(t + 0.25, 3)
        k += 1
    waves = "MachineGunner_EnemiesManager.Index"
    s.expect(13.0, "Level_19/Waves", field=waves, equals=0)
    s.expect(30.0, "Level_19/Waves", field=waves, equals=1)
    s.expect(60.0, "Level_19/Waves", field=waves, equals=2)
    s.expect(85.0, "Level_19/Waves", field=waves, equals=3)
    # The bursts leave the gun cool enough to go on firing.
    s.expect(60.0, f"{GUN}/HUD/Heat Gauge", field="Image.fillAmount", above=0.5)
    s.expect(96.0, "End Screens/GameComplete", active=False)
    # The gunner is under fire from the street the whole time, and holds.
    s.expect(96.0, GUN, field="GunnerHealth.health", below=400)
    s.expect(96.0, GUN, field="GunnerHealth.health", above=200)
    return s.won(end + 1.5).steps
