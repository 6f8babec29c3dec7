"""Level 27, snow: a mountain camp behind a log fence. Five riflemen hold the fence, the store and
the flank; the camp's ammunition store stands in the middle. Plant the charge on it, get clear,
and when it blows the barracks turn out three more men: fight back to the extraction point by the
start.

The store's model comes with the content bundle into the group's child "Objective"; the site moves
that holder onto the store, and the store's wreck puts it away. The charge, the store's collider
and its wreck stand here with or without the bundle."""
import sys
from pathlib import Path

from level_kit import SNOWBANK, STONE, WOOD, Script

if str(Path(__file__).resolve().parent) not in sys.path:
    sys.path.append(str(Path(__file__).resolve().parent))  # the site parts beside this module
from site_parts import hint, line, mission_canvas, objective_holder, text_block  # noqa: E402

STORE = (8.0, 30.0)  # the objective, in the start's frame
CHARGE = (8.0, 28.4)  # where the charge goes, in front of the store
EXTRACTION = (-6.0, 6.0)
FUSE = 8  # seconds on the charge's clock


def objective_site(lv, at, yaw):
    """Moves the holder, and with it the downloaded model, onto the objective on the first frame."""
    return {"id": lv.id(), "name": "Objective Site", "components": [
        {"type": "ChangePositionAndRotationOfObj", "fields": {
            "Obj": {"ref": objective_holder(lv)}, "PositionOfObj": lv.at(*at), "RotationOfObj": [0, yaw, 0]}}]}


def build(lv):
    store_yaw = lv.facing(STORE, (0, 0))
    store_line, extraction_line = lv.id(), lv.id()
    target_id, charge_id, extraction_id = lv.id(), lv.id(), lv.id()
    zone_id, blast_line_id, relief_id = lv.id(), lv.id(), lv.id()

    site = {"id": lv.id(), "name": "Site", "tag": "Usable", "position": [0, 0, 0], "rotation": [0, store_yaw, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 1], "center": [0, 0.5, 0]}},
                           {"type": "bombPlanting", "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": zone_id}}}],
            # children in the order planting reads them: what goes, what comes, the beam
            "children": [
                {"id": lv.id(), "name": "Crates", "layer": 2, "position": [0, 0.5, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1, 1], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": list(WOOD)}}],
                 "children": [hint(lv, "obj11_plant_charge")]},
                {"id": lv.id(), "name": "Planted Charge", "layer": 2, "position": [0, 1.1, 0], "active": False,
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.3, 0.4], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [0.15, 0.15, 0.15, 1]}}]},
                {"id": lv.id(), "name": "Beam", "layer": 2, "position": [0, 3, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 4, 0.2], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [1, 0.85, 0.2, 0.5]}}]}]}
    charge = {"id": charge_id, "name": "Demolition Charge", "active": False, "children": [
        {"id": lv.id(), "name": "Charge", "components": [
            {"type": "Bomb", "fields": {"timeRemaining": FUSE, "WaitForBoomInSec": 1, "TickObj": {"ref": blast_line_id}}}],
         "children": [
             {"id": lv.id(), "name": "Body", "layer": 2, "position": [0, 1.1, 0],
              "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.3, 0.4], "isTrigger": True}},
                             {"type": "MeshRenderer", "fields": {"color": [0.15, 0.15, 0.15, 1]}},
                             {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]},
             hint(lv, "obj11_get_clear")]},
        {"id": blast_line_id, "name": "Blast Line", "active": False, "components": [{"type": "Canvas"}], "children": [
            {"id": lv.id(), "name": "Panel",
             "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                                 "anchoredPosition": [40, -120],
                                                                 "sizeDelta": [480, 80], "pivot": [0, 1]}},
                            {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
             "children": [text_block(lv, "Text", "obj11_depot_done", (0, -10), (460, 60), (0.5, 1))]}]}]}
    target = {"id": target_id, "name": "Store", "position": lv.at(*CHARGE), "children": [
        site,
        {"id": zone_id, "name": "Zone", "layer": 2, "active": False, "position": [0, 1.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [8, 3, 8], "isTrigger": True}},
                        {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": store_line},
                                                              "Bomb": {"ref": charge_id}}}],
         "children": [charge]}]}
    extraction = {"id": extraction_id, "name": "Extraction", "active": False, "position": lv.at(*EXTRACTION),
                  "children": [
        {"id": lv.id(), "name": "Zone", "layer": 2, "position": [0, 1.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [4, 3, 4], "isTrigger": True}},
                        {"type": "MeshRenderer", "fields": {"color": [0.2, 0.5, 0.9, 0.35]}},
                        {"type": "PointCollision", "fields": {
                            "Objective_Which_Is_Completed": {"ref": extraction_line}}}],
         "children": [hint(lv, "obj11_reach_extraction")]}]}
    chain = {"id": lv.id(), "name": "Objective Chain", "components": [
        {"type": "PointsCollection", "fields": {"Points": [{"ref": target_id}, {"ref": charge_id},
                                                           {"ref": extraction_id}]}}],
             "children": [target, extraction]}

    wreck_id, fire_id = lv.id(), lv.id()
    store = {"id": lv.id(), "name": "Ammunition Store", "tag": "Metal", "position": lv.at(*STORE, 0.55),
             "rotation": [0, store_yaw, 0],
             "components": [{"type": "BoxCollider", "fields": {"size": [1.3, 1.1, 0.9]}},
                            {"type": "ModelDestroy", "fields": {
                                "DestroyBody": {"ref": wreck_id}, "Fire": {"ref": fire_id},
                                "Objective_Which_Is_Completed": {"ref": store_line},
                                "EnablePoint": {"ref": relief_id}}}],
             "children": [
                 {"id": lv.id(), "name": "Plinth", "layer": 2, "position": [0, -0.5, 0],
                  "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 0.1, 1.2], "isTrigger": True}},
                                 {"type": "MeshRenderer", "fields": {"color": list(STONE)}}]},
                 {"id": wreck_id, "name": "Store Wreck", "tag": "Metal", "active": False, "position": [0, -0.3, 0],
                  "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.5, 1.4]}},
                                 {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}},
                                 # the wreck takes the downloaded model away with the store
                                 {"type": "ChangePositionAndRotationOfObj", "fields": {
                                     "DisableObj": [{"ref": objective_holder(lv)}]}}]},
                 {"id": fire_id, "name": "Fire", "active": False, "position": [0, 0.2, 0],
                  "components": [{"type": "ParticleSystem", "fields": {
                      "main": {"loop": True, "startLifetime": {"constant": 1}},
                      "emission": {"rateOverTime": {"constant": 40}}}}]}]}

    canvas = mission_canvas(lv, lambda: [line(lv, store_line, "Store", "obj11_depot_done"),
                                          line(lv, extraction_line, "Extraction", "obj11_extraction_done")])

    guards = lv.group_of("Guards", [
        lv.enemy("Fence Rifleman Left", 3.5, 25.5), lv.enemy("Fence Rifleman Right", 12.5, 25.5),
        lv.enemy("Store Guard", 10.5, 31.5), lv.enemy("Hut Rifleman", 16, 30),
        lv.enemy("Flank Rifleman", -4, 29)])
    relief = lv.group_of("Relief", [
        lv.enemy("Relief 1", -3, 36.5), lv.enemy("Relief 2", 7, 37), lv.enemy("Relief 3", -2, 39)])
    relief["id"] = relief_id
    relief["active"] = False
    camp = lv.group_of("Camp", [
        lv.solid("Fence Left", "Wood", 1.5, 24, (6, 1.2, 0.5), WOOD),
        lv.solid("Fence Right", "Wood", 14, 24, (6, 1.2, 0.5), WOOD),
        lv.solid("Barracks", "Concrete", 2, 35.5, (7, 2.6, 3), STONE),
        lv.solid("North Hut", "Wood", 16, 33, (4, 2.6, 3.5), WOOD),
        lv.solid("Woodpile", "Wood", -4, 27.5, (2.5, 1.1, 1), WOOD, local_yaw=-15)])
    cover = lv.group_of("Cover", [
        lv.solid("Start Snowbank", "Dirt", -1.5, 5, (3, 1, 0.8), SNOWBANK),
        lv.solid("Log Pile", "Wood", -2.5, 14, (3, 1.1, 1.2), WOOD, local_yaw=10),
        lv.solid("Fir Stump 1", "Wood", 11, 10, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Fir Stump 2", "Wood", -2, 17, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Snowbank Gate", "Dirt", 10, 19, (2.5, 0.9, 0.7), SNOWBANK, local_yaw=-8),
        lv.cover_marker("Cover 1", 3.5, 24.8), lv.cover_marker("Cover 2", 12.5, 24.8),
        lv.cover_marker("Cover 3", -4, 28.4)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 0, 4), lv.pickup("Health", "Health Kit", -4.5, 12.5),
                                      lv.pickup("Ammo", "Camp Ammo", 14, 28)])
    return [objective_site(lv, STORE, store_yaw), chain, store, canvas, guards, relief, camp, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    g, site = "Level_27/Guards", "Level_27/Objective Chain/Store/Site"
    s.expect(10.6, site + "/Crates/Hint/Panel/Text", field="Text.text", equals="Plant the charge at the ammunition depot")
    s.expect(10.6, "Level_27/Relief", active=False)
    t = s.shoot_nearest(11.0, g, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, g, 4)
    t += 15.5  # the fallen lie for 15 s, some of them in the gate
    for k in range(6):
        s.aim_at(t + k * 0.8, site + "/Crates")
    s.walk(t + 0.2, 4.0)
    t += 4.2
    s.aim_at(t, site + "/Crates")
    s.expect(t + 1, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    s.expect(t + 1, site, field="bombPlanting.bombIsPlanted", equals=False)
    t += 2.6
    s.expect(t, site + "/Planted Charge", active=True)
    s.expect(t, site + "/Crates", active=False)
    s.expect(t, "Level_27/Objective Chain/Store/Zone", active=False)
    # get clear, back towards the start
    s.aim_at(t + 0.2, "Level_27/Cover/Start Snowbank")
    s.walk(t + 0.4, 1.6)
    s.expect(t + 2.2, "Demolition Charge", active=True)
    s.expect(t + 2.2, "Level HUD/Bomb Countdown", active=True)
    s.expect(t + 2.2, "Level_27/Ammunition Store", active=True)
    s.expect(t + 2.2, "Level_27/Objective Chain/Extraction", active=False)
    s.expect(t + 6.6, "Level HUD/Bomb Countdown/Time", field="Text.text", equals="3")
    t += 12.5  # the blast
    s.expect(t, "Level_27/Ammunition Store", active=False)
    s.expect(t, "Store Wreck", active=True)
    s.expect(t, "Demolition Charge/Blast Line/Panel/Text", field="Text.text", equals="Ammunition depot destroyed")
    s.expect(t, "Level_27/Relief", active=True)
    s.expect(t, "Level_27/Objective Chain/Extraction", active=True)
    s.expect(t, "Level_27/Objective Chain/Extraction/Zone/Hint/Panel/Text", field="Text.text",
             equals="Reach the extraction point")
    s.expect(t, "Level_27/Objective", active=False)
    s.expect(t, "FPS Player", field="FPSPlayer.hitPoints", above=60)
    t = s.shoot_nearest(t + 0.2, "Level_27/Relief", 8)
    for k in range(4):
        s.aim_at(t + k * 0.8, "Level_27/Objective Chain/Extraction/Zone")
    s.walk(t + 0.2, 3)
    s.expect(t + 4, "Level_27/Objective Chain/Extraction/Zone", active=False)
    s.expect(t + 4, "Level_27/Mission Canvas/Objective Panel/Lines/Extraction/Done", field="Text.text",
             equals="Extraction point reached")
    return s.won(t + 8).steps
