"""Level 25, desert: a fuel depot in a walled compound at the head of a dry wadi. Plant the charge at
the depot's pump (the content bundle's model lands there), get clear before it blows and takes the
fuel tanks with it, then escape down the wadi to the extraction point while the relief squad comes
over the dunes on the left, across the way out. Level 35 is a night raid on the same ground."""
import sys
from pathlib import Path

from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

if str(Path(__file__).resolve().parent) not in sys.path:
    sys.path.append(str(Path(__file__).resolve().parent))  # the chain parts beside this module
from chain_parts import extraction_point, hint, mission_canvas, objective_holder, objective_line, on_target_down  # noqa: E402

CHARGE = (6.0, 30.0)
EXTRACTION = (-16.0, 4.0)
TANKS = [("Fuel Tank West", 2.5, 33.0), ("Fuel Tank East", 9.5, 33.0), ("Fuel Tank North", 6.0, 35.5)]


def fuel_tank(lv, name, x, z, depot_line):
    """A tank the charge's blast sets ablaze (it stands inside the blast's reach)."""
    wreck_id, fire_id = lv.id(), lv.id()
    tank = lv.solid(name, "Metal", x, z, (2.2, 2.6, 2.2), (0.55, 0.52, 0.36, 1), components=[
        {"type": "ModelDestroy", "id": lv.id(),
         "fields": {"DestroyBody": {"ref": wreck_id}, "Fire": {"ref": fire_id},
                    "Objective_Which_Is_Completed": {"ref": depot_line["id"]}}}])
    tank["children"] = [
        {"id": wreck_id, "name": "Tank Wreck", "tag": "Metal", "active": False, "position": [0, -0.8, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [2.4, 1.0, 2.4]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}}]},
        {"id": fire_id, "name": "Fire", "active": False, "position": [0, 0.4, 0],
         "components": [{"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                                             "emission": {"rateOverTime": {"constant": 40}}}}]}]
    return tank


def ground(lv):
    """The wadi's rocks and the compound's walls (level 35 fights on the same ground)."""
    return [
        lv.solid("Wadi Rock 1", "Dirt", -3, 8, (2.5, 1.2, 2), SANDSTONE, local_yaw=30),
        lv.solid("Wadi Rock 2", "Dirt", -12, 20, (3, 1.4, 2.2), SANDSTONE, local_yaw=-15),
        lv.solid("Wadi Rock 3", "Dirt", 7, 14, (2.2, 1.1, 1.8), SANDSTONE, local_yaw=10),
        lv.solid("Compound Wall West", "Concrete", -0.5, 31, (0.5, 1.8, 10), PLASTER),
        lv.solid("Compound Wall East", "Concrete", 13, 31, (0.5, 1.8, 10), PLASTER),
        lv.solid("Compound Wall North", "Concrete", 6.25, 38.75, (14, 1.8, 0.5), PLASTER),
        lv.solid("Gate Post Left", "Concrete", 1.5, 26, (2.5, 1.8, 0.5), PLASTER),
        lv.solid("Gate Post Right", "Concrete", 11, 26, (3.5, 1.8, 0.5), PLASTER),
        lv.solid("Watch Tower", "Wood", 16, 34, (2, 3.2, 2), WOOD)]


def build(lv):
    depot_line = objective_line(lv, "Depot", "obj11_depot_done")
    done_extraction = objective_line(lv, "Extraction", "obj11_extraction_done")

    relief = lv.group_of("Relief", [lv.enemy("Relief Rifleman 1", -26, 22, face=CHARGE),
                                    lv.enemy("Relief Rifleman 2", -29, 15, face=CHARGE),
                                    lv.enemy("Relief Rifleman 3", -23, 29, face=CHARGE)])
    relief["active"] = False

    blast_line = {"id": lv.id(), "name": "Blast Line", "active": False, "components": [{"type": "Canvas"}],
                  "children": [{"id": lv.id(), "name": "Panel",
                                "components": [{"type": "RectTransform", "fields": {
                                    "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [40, -120],
                                    "sizeDelta": [480, 80], "pivot": [0, 1]}},
                                    {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
                                "children": [{"id": lv.id(), "name": "Text", "components": [
                                    {"type": "RectTransform", "fields": {
                                        "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -10],
                                        "sizeDelta": [460, 60], "pivot": [0.5, 1]}},
                                    {"type": "Text", "fields": {"text": "", "fontSize": 32}},
                                    {"type": "Localize", "fields": {"localizationKey": "obj11_depot_done"}}]}]}]}
    tick_id = blast_line["id"]
    charge_obj = {"id": lv.id(), "name": "Demolition Charge", "active": False, "children": [
        {"id": lv.id(), "name": "Charge",
         "components": [{"type": "Bomb", "id": lv.id(),
                         "fields": {"timeRemaining": 10, "WaitForBoomInSec": 1, "TickObj": {"ref": tick_id},
                                    "ShowingNextObj": {"ref": relief["id"]}}}],
         "children": [{"id": lv.id(), "name": "Body", "position": [0, 0.25, 0], "layer": 2,
                       "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.4, 0.4], "isTrigger": True}},
                                      {"type": "MeshRenderer", "fields": {"color": [0.15, 0.15, 0.15, 1]}},
                                      {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]},
                      hint(lv, "obj11_get_clear")]},
        blast_line]}
    zone = {"id": lv.id(), "name": "Zone", "position": [0, 1.5, 0], "layer": 2, "active": False,
            "components": [{"type": "BoxCollider", "fields": {"size": [8, 3, 8], "isTrigger": True}},
                           {"type": "PointCollision", "id": lv.id(),
                            "fields": {"Objective_Which_Is_Completed": {"ref": depot_line["id"]},
                                       "Bomb": {"ref": charge_obj["id"]}}}],
            "children": [charge_obj]}
    site = {"id": lv.id(), "name": "Site", "tag": "Usable",
            "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 1.4], "center": [0, 0.5, 0]}},
                           {"type": "bombPlanting", "id": lv.id(),
                            "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": zone["id"]}}}],
            "children": [
                {"id": lv.id(), "name": "Charge Spot", "position": [0, 1.02, 0], "layer": 2,
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.04, 0.4], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [0.9, 0.75, 0.2, 1]}}],
                 "children": [hint(lv, "obj11_plant_charge")]},
                {"id": lv.id(), "name": "Planted Charge", "position": [0, 1.1, 0], "layer": 2, "active": False,
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.3, 0.4], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [0.15, 0.15, 0.15, 1]}}]},
                {"id": lv.id(), "name": "Beam", "position": [0, 3, 0], "layer": 2,
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 4, 0.2], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [1, 0.85, 0.2, 0.5]}}]}]}
    # The pump goes up with the tanks, and the bundle's model of it with it.
    depot_down = on_target_down(lv, "Depot Down", None, [objective_holder(lv)])
    pump_wreck = lv.id()
    pump = {"id": lv.id(), "name": "Pump House", "tag": "Metal", "layer": 2, "position": [0, 0.5, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.0, 0.8], "isTrigger": True}},
                           {"type": "MeshRenderer", "fields": {"color": [0.3, 0.3, 0.28, 1]}},
                           {"type": "ModelDestroy", "id": lv.id(),
                            "fields": {"DestroyBody": {"ref": pump_wreck}, "EnablePoint": {"ref": depot_down["id"]},
                                       "Objective_Which_Is_Completed": {"ref": depot_line["id"]}}}],
            "children": [{"id": pump_wreck, "name": "Pump Wreck", "active": False, "position": [0, -0.35, 0],
                          "components": [{"type": "BoxCollider", "fields": {"size": [1.3, 0.3, 0.9]}},
                                         {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}}]}]}
    depot = {"id": lv.id(), "name": "Depot", "position": lv.at(*CHARGE),
             "rotation": [0, lv.facing(CHARGE, (0, 0)), 0], "children": [site, zone, pump, depot_down]}
    extraction = extraction_point(lv, EXTRACTION, done_extraction)
    chain = {"id": lv.id(), "name": "Objective Chain",
             "components": [{"type": "PointsCollection", "id": lv.id(),
                             "fields": {"Points": [{"ref": depot["id"]}, {"ref": charge_obj["id"]},
                                                   {"ref": extraction["id"]}]}}],
             "children": [depot, extraction]}

    guards = lv.group_of("Guards", [
        lv.enemy("Gate Guard Left", 1.5, 27.5), lv.enemy("Gate Guard Right", 11, 27.5),
        lv.enemy("Pump Guard", 3, 30.5), lv.enemy("Tank Guard", 11, 35), lv.enemy("Tower Lookout", 15, 36),
        lv.enemy("Wadi Picket", -6, 20)])

    cover = lv.group_of("Cover", ground(lv) + [
        lv.solid("Gate Sandbags", "Dirt", 9, 22.5, (2.5, 0.9, 0.7), SANDBAG),
        lv.solid("Dune Sandbags", "Dirt", -22, 18, (3.5, 0.9, 0.7), SANDBAG, local_yaw=60),
        lv.cover_marker("Cover Gate Left", 1.5, 26.8), lv.cover_marker("Cover Gate Right", 11, 26.8),
        lv.cover_marker("Cover Gate Sandbags", 9, 23.3), lv.cover_marker("Cover Dunes", -22.6, 17.4, (-6, 12))])
    tanks = lv.group_of("Fuel Tanks", [fuel_tank(lv, n, x, z, depot_line) for n, x, z in TANKS])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -2, 10), lv.pickup("Health", "Health Kit", -10, 12)])
    return [chain, guards, relief, tanks, cover, pickups, mission_canvas(lv, [depot_line, done_extraction])]


def script(lv):
    g = "Level_25/Guards"
    depot = "Level_25/Objective Chain/Depot"
    s = Script(lv).briefing()
    s.expect(10.6, f"{depot}/Site/Charge Spot/Hint/Panel/Text", field="Text.text",
             equals="Plant the charge at the ammunition depot")
    s.expect(10.6, "Level_25/Relief", active=False)
    s.expect(10.6, "Level_25/Objective Chain/Extraction", active=False)
    t = s.shoot_nearest(11.0, g, 8)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, g, 6)
    s.aim_at(t, f"{depot}/Site")
    t = s.walk(t + 0.2, 5.0)
    s.aim_at(t + 0.2, f"{depot}/Site")
    s.expect(t + 1.2, "Level HUD/Progress Bar", active=True)
    s.expect(t + 3.2, f"{depot}/Site/Planted Charge", active=True)
    s.expect(t + 5.5, "Demolition Charge", active=True)
    s.expect(t + 5.5, "Level HUD/Bomb Countdown", active=True)
    s.aim_at(t + 5.6, "Level_25/Objective Chain/Extraction")
    t = s.walk(t + 5.8, 5.0)
    s.expect(t + 7.0, "Level HUD/Bomb Countdown", active=False)
    for name, _, _ in TANKS:
        s.expect(t + 7.5, f"Level_25/Fuel Tanks/{name}", active=False)
    s.expect(t + 7.5, f"{depot}/Pump House", active=False)
    s.expect(t + 7.5, "Level_25/Objective", active=False)
    s.expect(t + 7.5, "Demolition Charge/Blast Line/Panel/Text", field="Text.text", equals="Ammunition depot destroyed")
    s.expect(t + 9.0, "Level_25/Relief", active=True)
    s.expect(t + 9.0, "Level_25/Objective Chain/Extraction", active=True)
    # The relief comes over the dunes across the way out.
    t = s.shoot_nearest(t + 9.0, "Level_25/Relief", 8)
    s.aim_at(t, "Level_25/Objective Chain/Extraction/Zone")
    t = s.walk(t + 0.2, 3.0)
    s.expect(t + 0.3, "Level_25/Objective Chain/Extraction/Zone", active=False)
    return s.won(t + 3).steps
