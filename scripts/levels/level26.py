"""Level 26, temperate: the battery on the rise. Three riflemen hold a trench across the slope and
two gunners man the field guns above it. Between the guns stands their shell store: a charge
planted on it blows up both guns with it (they stand inside the blast). After the blast a relief
squad comes over the crest; the level ends at the rally point back at the start.

The downloaded model (the bundle's "1_level26_objective") lands where the store's logic stands here;
the logic carries its own stand-in box, so the level plays without it."""
from pathlib import Path

from level_kit import METAL, SANDBAG, STONE, WOOD, Script, module

parts = module(23)  # the hint, objective-line and panel builders

SET = (0.0, 28.0)           # the shell store, its face towards the start
SET_YAW = 180
GUNS = ((-3.6, 29.5), (3.6, 29.5))  # both inside the charge's 5 m blast
BUNDLE_MODEL = Path(__file__).resolve().parents[2] / "content" / "bundle" / "1_level26_objective.prefab.json"


def field_gun(lv, name, x, z, line):
    """A gun the blast wrecks: its wreck takes its place and the store's line shows."""
    wreck = {"id": lv.id(), "name": "Wreck", "active": False, "position": [0, -0.3, 0], "rotation": [20, 0, 8],
             "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 0.8, 2.6]}},
                            {"type": "MeshRenderer", "fields": {"color": [0.16, 0.15, 0.14, 1]}}]}
    return {"id": lv.id(), "name": name, "tag": "Metal", "position": lv.at(x, z, 0.7), "rotation": [0, lv.turn(180), 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 1.4, 3]}},
                           {"type": "MeshRenderer", "fields": {"color": list(METAL)}},
                           {"type": "ModelDestroy", "id": lv.id(), "fields": {
                               "DestroyBody": {"ref": wreck["id"]}, "Objective_Which_Is_Completed": {"ref": line["id"]}}}],
            "children": [wreck]}


def build(lv):
    parts.check_bundle_model(lv, BUNDLE_MODEL, SET, SET_YAW, "the shell store")
    charge_line = parts.objective_entry(lv, "Charge", "obj11_get_clear")
    rally_line = parts.objective_entry(lv, "Rally Point", "obj11_extraction_done")
    store_line = parts.objective_entry(lv, "Shell Store", "obj11_depot_done")

    relief = lv.group_of("Relief", [
        lv.enemy("Relief Rifleman 1", -6, 46), lv.enemy("Relief Rifleman 2", 1, 48), lv.enemy("Relief Rifleman 3", 7, 45)])
    relief["active"] = False

    charge_id, zone_id, beam_id = lv.id(), lv.id(), lv.id()
    battery = {"id": lv.id(), "name": "Battery", "children": [
        {"id": lv.id(), "name": "Site", "tag": "Usable", "position": lv.at(*SET), "rotation": [0, lv.turn(SET_YAW), 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.1, 0.8], "center": [0, 0.55, 0]}},
                        {"type": "bombPlanting", "id": lv.id(), "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": zone_id}}}],
         "children": [
             # Child 0 goes when the charge is on, child 1 is the charge, child 2 the beam that marks the site.
             {"id": lv.id(), "name": "Shell Store", "layer": 2, "position": [0, 0.55, 0],
              "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 1.1, 0.8], "isTrigger": True}},
                             {"type": "MeshRenderer", "fields": {"color": [0.35, 0.33, 0.25, 1]}}]},
             {"id": lv.id(), "name": "Planted Charge", "layer": 2, "active": False, "position": [0, 1.2, 0],
              "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.25, 0.35], "isTrigger": True}},
                             {"type": "MeshRenderer", "fields": {"color": [0.8, 0.2, 0.1, 1]}}]},
             {"id": beam_id, "name": "Beam", "layer": 2, "position": [0, 3, 0],
              "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 4, 0.2], "isTrigger": True}},
                             {"type": "MeshRenderer", "fields": {"color": [1, 0.85, 0.2, 0.5]}}]}]},
        {"id": zone_id, "name": "Zone", "layer": 2, "active": False, "position": lv.at(*SET, 1.5), "rotation": [0, lv.turn(0), 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [8, 3, 8], "isTrigger": True}},
                        {"type": "PointCollision", "id": lv.id(), "fields": {
                            "Objective_Which_Is_Completed": {"ref": charge_line["id"]}, "Bomb": {"ref": charge_id}}}],
         "children": [
             {"id": charge_id, "name": "Demolition Charge", "active": False, "position": [0, -1.5, 0], "children": [
                 {"id": lv.id(), "name": "Charge", "components": [
                     {"type": "Bomb", "id": lv.id(), "fields": {"timeRemaining": 10, "WaitForBoomInSec": 1,
                                                               "ShowingNextObj": {"ref": relief["id"]}}}],
                  "children": [
                      {"id": lv.id(), "name": "Body", "layer": 2, "position": [0, 1.2, 0],
                       "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.25, 0.35], "isTrigger": True}},
                                      {"type": "MeshRenderer", "fields": {"color": [0.8, 0.2, 0.1, 1]}},
                                      {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]},
                      parts.hint(lv, "obj11_get_clear")]}]}]}]}
    rally = {"id": lv.id(), "name": "Rally Point", "active": False, "children": [
        {"id": lv.id(), "name": "Zone", "layer": 2, "position": lv.at(2, -4, 1.5), "rotation": [0, lv.turn(0), 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [5, 3, 5], "isTrigger": True}},
                        {"type": "MeshRenderer", "fields": {"color": [0.2, 0.5, 0.9, 0.35]}},
                        {"type": "PointCollision", "id": lv.id(), "fields": {"Objective_Which_Is_Completed": {"ref": rally_line["id"]}}}],
         "children": [parts.hint(lv, "obj11_reach_extraction")]}]}
    chain = {"id": lv.id(), "name": "Objective Chain",
             "components": [{"type": "PointsCollection", "id": lv.id(), "fields": {
                 "Points": [{"ref": battery["id"]}, {"ref": charge_id}, {"ref": rally["id"]}]}}],
             "children": [battery, rally]}

    defenders = lv.group_of("Defenders", [
        lv.enemy("Trench Rifleman West", -6, 17.5), lv.enemy("Trench Rifleman Centre", 0.5, 18),
        lv.enemy("Trench Rifleman East", 7, 17), lv.enemy("Gunner West", -3.6, 32), lv.enemy("Gunner East", 3.6, 32)])
    cover = lv.group_of("Cover", [
        field_gun(lv, "Field Gun West", *GUNS[0], store_line), field_gun(lv, "Field Gun East", *GUNS[1], store_line),
        lv.solid("Trench Bank West", "Dirt", -5.5, 16, (5, 1, 0.9), SANDBAG, local_yaw=8),
        lv.solid("Trench Bank East", "Dirt", 5, 15.5, (6, 1, 0.9), SANDBAG, local_yaw=-6),
        lv.solid("Gun Pit Bank", "Dirt", 0, 34.5, (12, 1.2, 1), SANDBAG),
        lv.solid("Shell Crates", "Wood", -1.8, 31.5, (1.2, 0.8, 0.8), WOOD),
        lv.solid("Hedge Stump", "Wood", 9, 8, (1, 1.3, 1), WOOD),
        lv.solid("Stone Cairn", "Concrete", -7, 7, (1.5, 1.1, 1.5), STONE, local_yaw=25),
        lv.solid("Crest Rocks", "Concrete", 0, 41, (9, 1.4, 1.5), STONE, local_yaw=-5),
        lv.cover_marker("Cover 1", -6, 17), lv.cover_marker("Cover 2", 0.5, 16.8), lv.cover_marker("Cover 3", 7, 16.4),
        lv.cover_marker("Cover 4", -3, 42.3), lv.cover_marker("Cover 5", 4, 42.2)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -6, 8.5), lv.pickup("Health", "Health Kit", 9.5, 10)])
    return [chain, relief, defenders, cover, pickups, parts.mission_canvas(lv, [charge_line, store_line, rally_line])]


def script(lv):
    g = "Level_26/Objective Chain"
    s = Script(lv).briefing()
    s.expect(10.6, f"{g}/Battery/Zone", active=False)
    s.expect(10.6, f"{g}/Rally Point", active=False)
    t = s.shoot_nearest(11.0, "Level_26/Defenders", 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, "Level_26/Defenders", 8)
    s.aim_at(t, f"{g}/Battery/Site/Shell Store")
    t = s.walk(t + 0.2, 5.0)
    s.aim_at(t + 0.2, f"{g}/Battery/Site/Shell Store")
    s.expect(t + 1.2, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    t += 3.0
    s.expect(t, f"{g}/Battery/Site/Planted Charge", active=True)
    s.expect(t, "Level_26/Cover/Field Gun West", active=True)
    s.expect(t + 2.5, "Demolition Charge", active=True)
    s.expect(t + 2.5, "Level HUD/Bomb Countdown", active=True)
    # Clear of the blast, back down the slope.
    s.aim_at(t + 2.6, f"{g}/Rally Point/Zone")
    s.walk(t + 2.8, 2.0)
    s.expect(t + 15, "Level_26/Cover/Field Gun West", active=False)
    s.expect(t + 15, "Level_26/Cover/Field Gun East", active=False)
    s.expect(t + 15, "Wreck", active=True)
    s.expect(t + 15, "Level_26/Mission Canvas/Objective Panel/Lines/Shell Store/Done", field="Text.text",
             equals="Ammunition depot destroyed")
    s.expect(t + 15, f"{g}/Rally Point", active=True)
    s.expect(t + 15.5, "Level_26/Relief", active=True)
    t = s.shoot_nearest(t + 16, "Level_26/Relief", 12, every=1.0)
    s.aim_at(t, f"{g}/Rally Point/Zone")
    t = s.walk(t + 0.2, 4.0)
    s.expect(t + 0.5, f"{g}/Rally Point/Zone", active=False)
    return s.won(t + 4).steps
