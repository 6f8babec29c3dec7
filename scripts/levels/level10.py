"""Level 10, desert: the fuel dump behind the ridge. A long sandstone ridge ahead hides the
dump at its east end (a stack of fuel drums with a loose drum beside it) and two fuel trucks
waiting to the west. Two guards stand at the dump, three by the trucks and the ridge. Each target
that goes up calls out one relief soldier, and the kill-all counter counts the reliefs too, so the
level is won only once the dump, both trucks and every soldier are gone."""
from level_kit import METAL, SANDBAG, SANDSTONE, WOOD, Script, module

FIRE = {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                             "emission": {"rateOverTime": {"constant": 40}}}}
WRECK = (0.13, 0.12, 0.11, 1)


def hud_line(lv, name, key, row, tick_hidden_by_alpha):
    """A line of the targets panel; the tick is off until its target goes."""
    tick_fields = {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [14, -18 - 58 * row],
                   "sizeDelta": [34, 34], "pivot": [0, 1]}
    tick = {"id": lv.id(), "name": "Tick", "components": [{"type": "RectTransform", "fields": tick_fields},
                                                          {"type": "Image", "fields": {"color": [0.3, 0.9, 0.3, 1]}}]}
    if tick_hidden_by_alpha:
        tick["components"].append({"type": "CanvasGroup", "fields": {"alpha": 0}})
    else:
        tick["active"] = False
    label = {"id": lv.id(), "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                             "anchoredPosition": [60, -12 - 58 * row], "sizeDelta": [720, 50],
                                             "pivot": [0, 1]}},
        {"type": "Text", "fields": {"text": "", "fontSize": 30}},
        {"type": "Localize", "fields": {"localizationKey": key}}]}
    return {"id": lv.id(), "name": name, "children": [label, tick]}, tick["id"]


def truck(lv, name, x, z, local_yaw, relief, tick):
    wreck, fire = lv.id(), lv.id()
    return {"id": lv.id(), "name": name, "tag": "Metal", "layer": 18, "position": lv.at(x, z, 1.1),
            "rotation": [0, lv.turn(local_yaw), 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [2.2, 2.2, 5.5]}},
                {"type": "MeshRenderer", "fields": {"color": [0.5, 0.47, 0.32, 1]}},
                {"type": "ModelDestroy", "id": lv.id(), "fields": {"DestroyBody": {"ref": wreck}, "Fire": {"ref": fire},
                                                                   "Tanker": True, "EnablePoint": {"ref": relief},
                                                                   "DisablePoint": {"ref": tick}}}],
            "children": [
                {"id": wreck, "name": f"{name} Wreck", "tag": "Metal", "active": False, "position": [0, -0.6, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [2.4, 1.0, 5.2]}},
                                {"type": "MeshRenderer", "fields": {"color": list(WRECK)}}]},
                {"id": fire, "name": "Fire", "active": False, "position": [0, 0.4, 0], "components": [FIRE]}]}


def fuel_dump(lv, x, z, dump_down):
    hull, scraps, fire, stack = lv.id(), lv.id(), lv.id(), lv.id()
    return {"id": lv.id(), "name": "Fuel Dump", "tag": "Metal", "layer": 18, "position": lv.at(x, z),
            "rotation": [0, lv.turn(15), 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [3.4, 1.8, 2.6], "center": [0, 0.9, 0]}},
                {"type": "DestroyTank", "id": lv.id(), "fields": {
                    "DestroyBody": {"ref": hull}, "DestroyedTurret": {"ref": scraps}, "Fire": {"ref": fire},
                    "BlastForce": False, "EnablePoint": {"ref": dump_down}, "DestroyObj": {"ref": stack}}}],
            "children": [
                {"id": stack, "name": "Drum Stack", "tag": "Metal", "layer": 18, "position": [0, 0.85, 0], "components": [
                    {"type": "BoxCollider", "fields": {"size": [3.2, 1.7, 2.4], "isTrigger": True}},
                    {"type": "MeshRenderer", "fields": {"color": [0.3, 0.34, 0.3, 1]}}]},
                {"id": hull, "name": "Burnt Drums", "tag": "Metal", "active": False, "position": [0, 0.3, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [3.0, 0.6, 2.2]}},
                                {"type": "MeshRenderer", "fields": {"color": list(WRECK)}}]},
                {"id": scraps, "name": "Scattered Drums", "tag": "Metal", "active": False,
                 "position": [1.9, 0.3, 1.0], "rotation": [0, 40, 90],
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.9, 0.6]}},
                                {"type": "MeshRenderer", "fields": {"color": list(WRECK)}}]},
                {"id": fire, "name": "Fire", "active": False, "position": [0, 1.2, 0], "components": [FIRE]}]}


def build(lv):
    # The dump's blast reaches 15 m: its own two guards go with it, the trucks' guards stand clear.
    guards = [lv.enemy("Dump Guard 1", 21.5, 27), lv.enemy("Dump Guard 2", 26, 27),
              lv.enemy("West Truck Guard", -4, 16.5), lv.enemy("Centre Truck Guard", 7, 22),
              lv.enemy("Ridge Sentry", 3, 15.5)]
    reliefs = [lv.enemy("Dump Relief", 20, 25, active=False), lv.enemy("West Relief", -6, 19.5, active=False),
               lv.enemy("Centre Relief", 10, 22.5, active=False)]
    dump_relief, west_relief, centre_relief = (r["id"] for r in reliefs)
    enemies = lv.kill_all(guards + reliefs)

    dump_line, dump_tick = hud_line(lv, "Fuel Line", "leveltet", 0, True)
    west_line, west_tick = hud_line(lv, "West Truck Line", "level14_objective_tanker", 1, False)
    centre_line, centre_tick = hud_line(lv, "Centre Truck Line", "level14_objective_tanker", 2, False)
    hud = {"id": lv.id(), "name": "Targets HUD", "components": [{"type": "Canvas"},
                                                               {"type": "CanvasGroup", "fields": {"alpha": 1}}],
           "children": [{"id": lv.id(), "name": "Targets", "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                    "anchoredPosition": [40, -230], "sizeDelta": [800, 186],
                                                    "pivot": [0, 1]}},
               {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}], "children": [dump_line, west_line, centre_line]}]}

    dump_down = {"id": lv.id(), "name": "Dump Down", "active": False, "components": [
        {"type": "GunRestAnimation", "fields": {"CanvasObj": {"ref": dump_tick}, "EnableObj": {"ref": dump_relief},
                                                 "DisableObjs": []}}]}
    targets = lv.group_of("Targets", [
        fuel_dump(lv, 24, 30, dump_down["id"]),
        truck(lv, "West Truck", -3, 19.5, 80, west_relief, west_tick),
        truck(lv, "Centre Truck", 8, 25.5, -70, centre_relief, centre_tick)])
    drum = {"id": lv.id(), "prefab": "props/OilDrum", "name": "Loose Drum", "position": lv.at(22, 28.3, 0.5)}

    cover = lv.group_of("Cover", [
        lv.solid("Ridge West", "Dirt", 1, 12, (9, 1.3, 1.6), SANDSTONE, local_yaw=-4),
        lv.solid("Ridge East", "Dirt", 12.5, 13, (8, 1.3, 1.6), SANDSTONE, local_yaw=6),
        lv.solid("Ridge Boulder", "Rock", -6, 9, (2.2, 1.2, 1.6), SANDSTONE, local_yaw=25),
        lv.solid("Jerrycan Crates", "Wood", 2.5, 18.5, (2.2, 1.0, 1.0), WOOD, local_yaw=10),
        lv.solid("Sandbag Nest", "Sand", 15, 19.5, (2.8, 0.9, 0.8), SANDBAG, local_yaw=-12),
        lv.solid("Fuel Pump", "Metal", 12, 27, (0.8, 1.6, 0.8), METAL),
        lv.cover_marker("Cover Crates", 2.5, 19.5), lv.cover_marker("Cover Nest", 15, 20.4),
        lv.cover_marker("Cover Ridge", 7, 11, face=(8, 22))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -2, 8), lv.pickup("Health", "Health Kit", 9, 9.5)])
    return [enemies, targets, drum, dump_down, hud, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_10/Enemies"
    s.expect_count(10.6, g, 8)
    s.expect(10.6, "Level HUD/Enemies/EnemyLeft", field="Text.text", equals="8")
    s.expect(10.6, "Level_10/Targets HUD/Targets/Fuel Line/Tick", field="CanvasGroup.alpha", equals=0)
    s.expect(10.6, "Level_10/Targets HUD/Targets/West Truck Line/Tick", active=False)
    for r in ("Dump Relief", "West Relief", "Centre Relief"):
        s.expect(10.6, f"{g}/{r}", active=False)
    # up to the ridge, then the loose drum beside the dump
    s.aim_at(10.8, "Level_10/Cover/Ridge West")
    t = s.walk(11.0, 1.4)
    # a shot may fly wide of the drum: more of them (each hit lights its one-second fuse again)
    for k in range(3):
        s.aim_at(t + 0.3 + 0.5 * k, "Level_10/Loose Drum", (0, 0.1, 0))
        s.tap(t + 0.7 + 0.5 * k)
    t += 3.5
    s.expect(t, "Level_10/Targets/Fuel Dump", field="DestroyTank.Destroyed", equals=True)
    s.expect(t, "Burnt Drums", active=True)
    s.expect(t, "Level_10/Targets HUD/Targets/Fuel Line/Tick", field="CanvasGroup.alpha", equals=1)
    s.expect(t, f"{g}/Dump Guard 1", field="CharacterStats.health", below=0.01)
    s.expect(t, f"{g}/Dump Relief", active=True)
    s.expect(t, f"{g}/West Relief", active=False)
    # the guards come for the ridge: meet them first, then the trucks while nobody is in the way
    volleys = module(2).volleys
    t = volleys(s, t + 0.2, g, 9)
    s.reload(t)
    t += 2.8
    # one hit each; more shots, lower on the tank, should something take the first
    for name, relief in (("West Truck", "West Relief"), ("Centre Truck", "Centre Relief")):
        for k, height in enumerate((0.8, 0.3, -0.2)):
            s.aim_at(t + 0.2 + 0.6 * k, f"Level_10/Targets/{name}", (0, height, 0))
            s.tap(t + 0.6 + 0.6 * k)
        t += 2.7
        s.expect(t, f"Level_10/Targets/{name}", active=False)
        s.expect(t, f"{name} Wreck", active=True)
        s.expect(t, f"Level_10/Targets HUD/Targets/{name} Line/Tick", active=True)
        s.expect(t, f"{g}/{relief}", active=True)
    s.expect(t, "End Screens/GameComplete", active=False)
    t = volleys(s, t + 0.2, g, 5)
    # along the ridge, by the health kit, for an angle on the last of them
    s.reload(t)
    s.aim_at(t + 0.2, "Level_10/Pickups/Health Kit")
    t = s.walk(t + 0.4, 1.0)
    s.aim_at(t + 0.2, "Level_10/Cover/Ridge East")
    t = s.walk(t + 0.4, 0.5)
    t = volleys(s, t + 1.2, g, 18)
    s.expect_count(t, g, 0)
    return s.won(t + 2.5).steps
