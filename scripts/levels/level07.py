"""Level 7, desert: a village held by a garrison. Through the gate in the mud wall, across the
square past the well and the market stall, to the headman's house where the garrison's radio
stands; then out of the east end of the village to the pick-up point. Six guards hold the square,
the headman's house and the east end. Objective chain: the gate, the radio terminal, the pick-up."""
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

GREEN_ZONE = [0.2, 0.8, 0.3, 0.35]
BLUE_ZONE = [0.2, 0.5, 0.9, 0.35]


def hint(lv, key):
    """The prompt shown while its point is open."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -40],
                                                 "sizeDelta": [760, 70], "pivot": [0.5, 1]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}], "children": [
            {"id": lv.id(), "name": "Text", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                     "anchoredPosition": [0, 0], "sizeDelta": [740, 60],
                                                     "pivot": [0.5, 0.5]}},
                {"type": "Text", "fields": {"text": "", "fontSize": 32}},
                {"type": "Localize", "fields": {"localizationKey": key}}]}]}]}


def panel_line(lv, name, key):
    """An entry of the objectives panel: child 0 shown at the end of the chain, child 1 on the way."""
    def text(n):
        return {"id": lv.id(), "name": n, "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -10],
                                                 "sizeDelta": [460, 60], "pivot": [0.5, 1]}},
            {"type": "Text", "fields": {"text": "", "fontSize": 32}},
            {"type": "Localize", "fields": {"localizationKey": key}}]}
    return {"id": lv.id(), "name": name, "children": [text("Done"), text("Go On")]}


def zone(lv, x, z, size, colour, line, key, extra=None):
    fields = {"Objective_Which_Is_Completed": {"ref": line}, **(extra or {})}
    return {"id": lv.id(), "name": "Zone", "layer": 2, "position": lv.at(x, z, size[1] / 2), "components": [
        {"type": "BoxCollider", "fields": {"size": list(size), "isTrigger": True}},
        {"type": "MeshRenderer", "fields": {"color": colour}},
        {"type": "PointCollision", "id": lv.id(), "fields": fields}], "children": [hint(lv, key)]}


def build(lv):
    lines = [panel_line(lv, "Gate", "obj11_checkpoint_done"), panel_line(lv, "Radio", "obj11_terminal_done"),
             panel_line(lv, "Pick-up", "obj11_extraction_done")]
    gate_line, radio_line, pickup_line = (entry["id"] for entry in lines)
    canvas = {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Objective Panel", "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [40, -120],
                                                 "sizeDelta": [480, 80], "pivot": [0, 1]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": lines}]}]}

    gate = {"id": lv.id(), "name": "Gate", "children": [
        zone(lv, 0, 8, (3, 3, 2), GREEN_ZONE, gate_line, "obj11_reach_checkpoint")]}
    screen = lv.id()
    radio_zone = {"id": lv.id(), "name": "Zone", "components": [
        {"type": "PointCollision", "id": lv.id(), "fields": {"Objective_Which_Is_Completed": {"ref": radio_line}}}],
        "children": [hint(lv, "obj11_hack_terminal")]}
    terminal = {"id": lv.id(), "name": "Terminal", "tag": "Usable", "position": lv.at(-17, 15.3, 0.8),
                "rotation": [0, lv.turn(180), 0], "components": [
                    {"type": "BoxCollider", "fields": {"size": [1.2, 1.6, 0.6]}},
                    {"type": "MeshRenderer", "fields": {"color": [0.3, 0.33, 0.3, 1]}},
                    {"type": "HackSystem", "id": lv.id(), "fields": {"Objective_Which_Is_Completed": {"ref": radio_line},
                                                                     "SystemOff": {"ref": screen}, "speed": 0.5}}],
                "children": [{"id": screen, "name": "Screen", "layer": 2, "position": [0, 0.35, -0.32], "components": [
                    {"type": "BoxCollider", "fields": {"size": [0.9, 0.5, 0.05], "isTrigger": True}},
                    {"type": "MeshRenderer", "fields": {"color": [0.3, 0.9, 0.4, 1]}}]}]}
    radio = {"id": lv.id(), "name": "Radio", "active": False, "children": [radio_zone, terminal]}
    pickup = {"id": lv.id(), "name": "Pick-up", "active": False, "children": [
        zone(lv, 22, 12, (4, 3, 4), BLUE_ZONE, pickup_line, "obj11_reach_extraction")]}
    chain = {"id": lv.id(), "name": "Objective Chain", "components": [
        {"type": "PointsCollection", "id": lv.id(), "fields": {"Points": [{"ref": gate["id"]}, {"ref": radio["id"]},
                                                                         {"ref": pickup["id"]}]}}],
             "children": [gate, radio, pickup]}

    village = lv.group_of("Village", [
        lv.solid("Wall West", "Stone", -6, 8, (7, 2.0, 0.6), SANDSTONE),
        lv.solid("Wall East", "Stone", 6, 8, (7, 2.0, 0.6), SANDSTONE),
        lv.solid("House 1", "Stone", -8, 15.5, (4, 3, 4), PLASTER),
        lv.solid("House 2", "Stone", 8, 17, (5, 3, 4), PLASTER, local_yaw=5),
        lv.solid("Headman's House", "Stone", -17, 18.5, (5, 3.2, 4), PLASTER),
        lv.solid("Well", "Stone", 0, 17, (1.6, 0.9, 1.6), SANDSTONE),
        lv.solid("Market Stall", "Wood", 3, 20, (2.5, 1.1, 1.2), WOOD),
        lv.solid("Grain Sacks", "Sand", -13, 20.5, (2.2, 0.9, 0.9), SANDBAG),
        lv.solid("Cart", "Wood", 18.5, 15.5, (2.6, 1.2, 1.4), WOOD, local_yaw=-15),
        lv.solid("East Wall", "Stone", 25, 15.5, (4, 1.1, 0.6), SANDSTONE),
        lv.cover_marker("Cover Well", 0, 18), lv.cover_marker("Cover Stall", 3, 21),
        lv.cover_marker("Cover Sacks", -13, 21.4), lv.cover_marker("Cover Cart", 18.5, 16.6),
        lv.cover_marker("Cover East", 25, 16.4)])
    guards = lv.group_of("Guards", [
        lv.enemy("Square Guard", -1, 19), lv.enemy("Stall Guard", 4.5, 21.5),
        lv.enemy("Headman's Guard", -21, 15), lv.enemy("Sacks Guard", -13, 21.6),
        lv.enemy("Cart Guard", 18, 17), lv.enemy("East Guard", 25, 17)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1.5, 10), lv.pickup("Health", "Health Kit", -12, 12),
                                      lv.pickup("Ammo", "Ammo Box 2", 12, 12)])
    return [chain, village, guards, pickups, canvas]


def script(lv):
    s = Script(lv).briefing()
    c = "Level_7/Objective Chain"
    s.expect(10.6, f"{c}/Gate/Zone/Hint", active=True)
    s.expect(10.6, f"{c}/Radio", active=False)
    s.aim_at(10.8, f"{c}/Gate/Zone")
    t = s.walk(11.0, 1.4)
    s.expect(t + 0.5, f"{c}/Gate/Zone", active=False)
    s.expect(t + 0.5, f"{c}/Radio", active=True)
    t = s.shoot_nearest(t + 0.6, "Level_7/Guards", 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, "Level_7/Guards", 6)
    # up to the radio; the terminal stops the walk
    s.aim_at(t + 0.2, f"{c}/Radio/Terminal")
    t = s.walk(t + 0.4, 2.0)
    s.aim_at(t + 0.2, f"{c}/Radio/Terminal")
    s.expect(t + 1.2, "Level HUD/Progress Bar", active=True)
    s.expect(t + 1.2, f"{c}/Radio/Terminal", field="HackSystem.SystemHacked", equals=False)
    t += 3.5
    s.expect(t, f"{c}/Radio/Terminal", field="HackSystem.SystemHacked", equals=True)
    s.expect(t, f"{c}/Radio/Terminal/Screen", active=False)
    s.expect(t, f"{c}/Pick-up", active=True)
    s.expect(t, f"{c}/Pick-up/Zone/Hint/Panel/Text", field="Text.text", equals="Reach the extraction point")
    # a fresh magazine, round the house by the health kit, then east along the lane
    s.reload(t)
    s.aim_at(t + 0.2, "Level_7/Pickups/Health Kit")
    t = s.walk(t + 0.4, 0.8)
    s.aim_at(t + 0.2, f"{c}/Pick-up/Zone")
    t = s.walk(t + 0.4, 2.0)
    t = s.shoot_nearest(t + 0.2, "Level_7/Guards", 5)
    s.aim_at(t + 0.2, f"{c}/Pick-up/Zone")
    t = s.walk(t + 0.4, 2.5)
    s.expect(t + 0.5, f"{c}/Pick-up/Zone", active=False)
    s.expect(t + 0.5, "Level_7/Mission Canvas/Objective Panel/Lines/Pick-up/Done", field="Text.text",
             equals="Extraction point reached")
    return s.won(t + 3).steps
