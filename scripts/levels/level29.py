"""Level 29, temperate: the valley roadblock. The last road out of the valley is shut by a
roadblock: an ammunition lorry parked across the road and, by the ditch, the detonator box of the
charges under the road. Shoot the lorry to blow it, and the fuel drum beside the detonator box to
take the box (and whoever stands near it) with it; each blast calls up a man from further back.
The level is won when every soldier is dead, the two called up included, so both targets must go.

The downloaded model (the bundle's "1_level29_objective") is placed 157.85 m below the group's
holder, so it cannot stand at the box; the box carries its own stand-in and destroys the holder,
model and all, when it goes."""
from level_kit import SANDBAG, STONE, WOOD, Script

DETONATOR = (-14.0, 9.0)
DETONATOR_YAW = 90
HOLDER = 27109  # the group's child that holds the downloaded model
DARK = [0.14, 0.13, 0.12, 1]


def part(lv, name, position, size, colour, active=True, rotation=(0, 0, 0), layer=None):
    o = {"id": lv.id(), "name": name, "tag": "Metal", "position": list(position), "rotation": list(rotation),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                        {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    return o


def build(lv):
    lorry_relief = lv.enemy("Lorry Relief", 19, 28, active=False)
    box_relief = lv.enemy("Culvert Relief", 5, 25.5, active=False)
    men = [lv.enemy("Box Sentry", -17.5, 13), lv.enemy("Roadblock Sentry", 5, 14.5), lv.enemy("Lorry Guard", 13, 21),
           lv.enemy("Ditch Rifleman", 0, 18.5), lv.enemy("Culvert Rifleman", 4, 23.5), lorry_relief, box_relief]
    enemies = lv.kill_all(men)

    # The detonator box: the drum's blast wrecks it and takes the holder of the downloaded model with it.
    stand_in = part(lv, "Box", [0, 0.55, 0], (1.2, 1.1, 0.8), [0.35, 0.33, 0.25, 1], layer=18)
    wreck = part(lv, "Wreck", [0, 0.2, 0], (1.3, 0.4, 0.9), DARK, active=False)
    scrap = part(lv, "Scrap", [0.9, 0.1, 0.6], (0.5, 0.2, 0.3), DARK, active=False, rotation=(0, 30, 60))
    fire = {"id": lv.id(), "name": "Fire", "active": False, "position": [0, 0.6, 0], "components": [
        {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                              "emission": {"rateOverTime": {"constant": 30}}}}]}
    detonator = {"id": lv.id(), "name": "Detonator Box", "tag": "Metal", "layer": 18,
                 "position": lv.at(*DETONATOR), "rotation": [0, lv.turn(DETONATOR_YAW), 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.1, 0.8], "center": [0, 0.55, 0]}},
                                {"type": "DestroyTank", "id": lv.id(), "fields": {
                                    "DestroyBody": {"ref": wreck["id"]}, "DestroyedTurret": {"ref": scrap["id"]},
                                    "Fire": {"ref": fire["id"]}, "ArrowObj": {"ref": stand_in["id"]}, "BlastForce": False,
                                    "EnablePoint": {"ref": box_relief["id"]}, "DestroyObj": {"ref": HOLDER}}}],
                 "children": [stand_in, wreck, scrap, fire]}
    drum = {"id": lv.id(), "prefab": "props/OilDrum", "name": "Fuel Drum",
            "position": lv.at(DETONATOR[0] + 1.5, DETONATOR[1] - 0.8, 0.5)}

    lorry_wreck = part(lv, "Lorry Wreck", [0, -0.6, 0], (2.3, 1.0, 5.2), DARK, active=False)
    lorry_fire = {"id": lv.id(), "name": "Fire", "active": False, "position": [0, 0.4, 0], "components": [
        {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                              "emission": {"rateOverTime": {"constant": 40}}}}]}
    lorry = {"id": lv.id(), "name": "Ammunition Lorry", "tag": "Metal", "layer": 18, "position": lv.at(10, 18, 1.1),
             "rotation": [0, lv.turn(75), 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 2.2, 5.5]}},
                            {"type": "MeshRenderer", "fields": {"color": [0.4, 0.42, 0.3, 1]}},
                            # Its engine's hum: a hit on it then ends nothing but the lorry.
                            {"type": "AudioSource", "fields": {"playOnAwake": False}},
                            {"type": "ModelDestroy", "id": lv.id(), "fields": {
                                "DestroyBody": {"ref": lorry_wreck["id"]}, "Fire": {"ref": lorry_fire["id"]},
                                "Tanker": True, "EnablePoint": {"ref": lorry_relief["id"]}}}],
             "children": [lorry_wreck, lorry_fire]}
    targets = lv.group_of("Targets", [detonator, drum, lorry])

    cover = lv.group_of("Cover", [
        lv.solid("Road Barrier", "Dirt", 5, 13, (4, 1, 0.8), SANDBAG),
        lv.solid("Ditch Bank", "Dirt", 0, 17, (4, 0.9, 0.8), SANDBAG, local_yaw=10),
        lv.solid("Culvert", "Concrete", 4, 22, (3, 1.1, 1), STONE),
        lv.solid("Kilometre Stone", "Concrete", 2.5, 5, (0.6, 1.1, 0.5), STONE),
        lv.solid("Felled Tree", "Wood", -4, 11, (4.5, 0.8, 0.8), WOOD, local_yaw=-25),
        lv.solid("Valley Rocks", "Concrete", 10, 7, (2.5, 1.4, 2), STONE, local_yaw=15),
        lv.solid("Rock Spur", "Concrete", -18, 11.5, (2, 1.5, 3), STONE),
        lv.solid("Hillside Rocks", "Concrete", 19, 26.5, (3, 1.5, 2), STONE),
        lv.cover_marker("Cover 1", 5, 13.9), lv.cover_marker("Cover 2", 0, 17.9),
        lv.cover_marker("Cover 3", 4, 23), lv.cover_marker("Cover 4", -18, 13.3), lv.cover_marker("Cover 5", 19, 27.6)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -3, 4.5), lv.pickup("Health", "Health Kit", 8, 4.5)])
    return [enemies, targets, cover, pickups]


def script(lv):
    e = "Level_29/Enemies"
    s = Script(lv).briefing()
    s.expect_count(10.6, e, 7)
    s.expect(10.6, f"{e}/Lorry Relief", active=False)
    s.expect(10.6, f"{e}/Culvert Relief", active=False)
    # The drum first: its blast takes the detonator box and the sentry beside it.
    s.aim_at(11.0, "Level_29/Targets/Fuel Drum")
    s.tap(11.4)
    s.expect(13.5, "Level_29/Targets/Detonator Box", field="DestroyTank.Destroyed", equals=True)
    s.expect(13.5, "Level_29/Targets/Detonator Box/Box", active=False)
    s.expect(13.5, f"{e}/Culvert Relief", active=True)
    # A shot may fly wide of the lorry: fire a few, the spare ones go into its wreck.
    s.expect(13.5, "Level_29/Targets/Ammunition Lorry", active=True)
    for t in (13.6, 14.2, 14.8, 15.4):
        s.aim_at(t, "Level_29/Targets/Ammunition Lorry", (0, 0.7, 0))
        s.tap(t + 0.4)
    s.expect(16.4, "Level_29/Targets/Ammunition Lorry", active=False)
    s.expect(16.4, "Lorry Wreck", active=True)
    s.expect(16.4, f"{e}/Lorry Relief", active=True)
    t = s.shoot_nearest(16.6, e, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 3.5, e, 8)  # for one who kept his head down behind the culvert
    s.expect_count(t + 2, e, 0)
    return s.won(t + 2).steps
