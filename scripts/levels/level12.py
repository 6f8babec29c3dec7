"""Level 12, snow: a chain of objectives along a supply road, with two allies. Reach the checkpoint
by the road, hack the radio terminal in the signal hut on the right while its two guards are down,
plant the charge among the supply sledges on the left and get clear before it takes their guards
with it, then reach the extraction point at the far left."""
from level_kit import PLAYER_SPEAKER, SNOWBANK, STONE, WOOD, Script

METAL_GREY = (0.3, 0.33, 0.3, 1)


def hint(lv, key, panel=((0.5, 1), (0, -40), (760, 70), (0.5, 1)), text=((0.5, 0.5), (0, 0), (740, 60), (0.5, 0.5)),
         shade=0.45):
    """A screen line over a point: a canvas, its panel and the localised text."""
    anchor, pos, size, pivot = panel
    t_anchor, t_pos, t_size, t_pivot = text
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}},
            {"type": "Image", "fields": {"color": [0, 0, 0, shade]}}], "children": [
            {"id": lv.id(), "name": "Text", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": list(t_anchor), "anchorMax": list(t_anchor),
                                                     "anchoredPosition": list(t_pos), "sizeDelta": list(t_size),
                                                     "pivot": list(t_pivot)}},
                {"type": "Text", "fields": {"text": "", "fontSize": 32}},
                {"type": "Localize", "fields": {"localizationKey": key}}]}]}]}


def box(lv, name, pos, size, colour=None, trigger=False, layer=None, tag=None, components=(), children=(),
        active=True, rotation=None):
    comps = [{"type": "BoxCollider", "fields": {"size": list(size), **({"isTrigger": True} if trigger else {})}}]
    if colour:
        comps.append({"type": "MeshRenderer", "fields": {"color": list(colour)}})
    o = {"id": lv.id(), "name": name, "position": list(pos), "components": comps + list(components),
         "children": list(children)}
    for k, v in (("layer", layer), ("tag", tag), ("rotation", rotation)):
        if v is not None:
            o[k] = v
    if not active:
        o["active"] = False
    return o


def point(lv, name, x, z, children, active=False):
    o = {"id": lv.id(), "name": name, "position": lv.at(x, z), "rotation": [0, lv.turn(0), 0],
         "children": children}
    if not active:
        o["active"] = False
    return o


def panel_line(lv, name, key):
    """One line of the objective panel: "Done" (the chain's last step) and "Go On"."""
    def text(n):
        return {"id": lv.id(), "name": n, "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                 "anchoredPosition": [0, -10], "sizeDelta": [460, 60],
                                                 "pivot": [0.5, 1]}},
            {"type": "Text", "fields": {"text": "", "fontSize": 32}},
            {"type": "Localize", "fields": {"localizationKey": key}}]}
    return {"id": lv.id(), "name": name, "children": [text("Done"), text("Go On")]}


def build(lv):
    lines = {n: panel_line(lv, n, k) for n, k in [("Checkpoint", "obj11_checkpoint_done"),
                                                  ("Terminal", "obj11_terminal_done"),
                                                  ("Extraction", "obj11_extraction_done")]}
    canvas = {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Objective Panel", "active": False, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                 "anchoredPosition": [40, -120], "sizeDelta": [480, 80],
                                                 "pivot": [0, 1]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": list(lines.values())}]}]}
    closing = {"id": lv.id(), "name": "Closing Line", "active": False, "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "PlayerCharacterSpeak", "fields": {
            "CharacterTextToSpeak": {"ref": PLAYER_SPEAKER}, "TextToShow": "speech_level11_done",
            "TextToSpeak_AudioClip": {"asset": "audio/voice/level11_done_en"},
            "Chinese_TextToSpeak_AudioClip": {"asset": "audio/voice/level11_done_zh"}, "OnStart_TextToSpeak": True}}]}

    checkpoint = point(lv, "Checkpoint", 6, 9, [
        box(lv, "Zone", [0, 1.5, 0], (4, 3, 4), (0.2, 0.8, 0.3, 0.35), trigger=True, layer=2, components=[
            {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": lines["Checkpoint"]["id"]}}}],
            children=[hint(lv, "obj11_reach_checkpoint")])], active=True)

    # The hack moves the chain on through this point; it is never walked into, so it is marked done
    # beforehand, or the chain's tick would bring its hint back while the depot waits.
    radio_zone = {"id": lv.id(), "name": "Zone", "components": [
        {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": lines["Terminal"]["id"]},
                                              "OnlyOnce": False}}],
        "children": [hint(lv, "obj11_hack_terminal")]}
    screen = box(lv, "Screen", [0, 0.35, -0.32], (0.9, 0.5, 0.05), (0.3, 0.9, 0.4, 1), trigger=True, layer=2)
    terminal = box(lv, "Terminal", [0, 0.8, 0], (1.2, 1.6, 0.6), METAL_GREY, tag="Usable", components=[
        {"type": "HackSystem", "fields": {"Objective_Which_Is_Completed": {"ref": lines["Terminal"]["id"]},
                                          "SystemOff": {"ref": screen["id"]}, "speed": 0.5}}], children=[screen])
    radio = point(lv, "Signal Hut", 21, 16, [
        radio_zone, terminal,
        box(lv, "Hut Back", [0, 1.3, 1.6], (4, 2.6, 0.3), WOOD, tag="Wood"),
        box(lv, "Hut Side", [1.9, 1.3, 0.3], (0.3, 2.6, 2.6), WOOD, tag="Wood"),
        box(lv, "Hut Roof", [0, 2.75, 0.3], (4.4, 0.3, 3.2), SNOWBANK, tag="Wood"),
        box(lv, "Aerial", [1.2, 4.2, 1.2], (0.12, 3, 0.12), METAL_GREY, tag="Metal")])

    blast_line = hint(lv, "obj11_depot_done", panel=((0, 1), (40, -120), (480, 80), (0, 1)),
                      text=((0.5, 1), (0, -10), (460, 60), (0.5, 1)), shade=0.55)
    blast_line["name"] = "Blast Line"
    blast_line["active"] = False
    charge = {"id": lv.id(), "name": "Demolition Charge", "active": False, "children": [
        {"id": lv.id(), "name": "Charge", "components": [
            {"type": "Bomb", "fields": {"timeRemaining": 10, "WaitForBoomInSec": 1, "TickObj": {"ref": blast_line["id"]}}}],
         "children": [box(lv, "Body", [0, 0.25, 0], (0.6, 0.4, 0.4), (0.15, 0.15, 0.15, 1), trigger=True, layer=2,
                          components=[{"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]),
                      hint(lv, "obj11_get_clear")]},
        blast_line]}
    depot_zone = box(lv, "Zone", [0, 1.5, 0], (8, 3, 8), trigger=True, layer=2, active=False, components=[
        {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": lines["Checkpoint"]["id"]},
                                              "Bomb": {"ref": charge["id"]}}}], children=[charge])
    site = box(lv, "Site", [0, 0, 0], (1.4, 1, 1.4), tag="Usable", components=[
        {"type": "bombPlanting", "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": depot_zone["id"]}}}],
        children=[box(lv, "Crates", [0, 0.5, 0], (1.4, 1, 1.4), WOOD, trigger=True, layer=2,
                      children=[hint(lv, "obj11_plant_charge")]),
                  box(lv, "Planted Charge", [0, 1.1, 0], (0.6, 0.3, 0.4), (0.15, 0.15, 0.15, 1), trigger=True,
                      layer=2, active=False),
                  box(lv, "Beam", [0, 3, 0], (0.2, 4, 0.2), (1, 0.85, 0.2, 0.5), trigger=True, layer=2)])
    site["components"][0]["fields"]["center"] = [0, 0.5, 0]
    depot = point(lv, "Supply Depot", -13, 15.5, [site, depot_zone])

    extraction = point(lv, "Extraction", -27, 5, [
        box(lv, "Zone", [0, 1.5, 0], (4, 3, 4), (0.2, 0.5, 0.9, 0.35), trigger=True, layer=2, components=[
            {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": lines["Extraction"]["id"]},
                                                  "PlayerCharacterSpeakObj": {"ref": closing["id"]}}}],
            children=[hint(lv, "obj11_reach_extraction")])])

    chain = {"id": lv.id(), "name": "Objective Chain", "components": [
        {"type": "PointsCollection", "fields": {"Points": [{"ref": p["id"]} for p in
                                                           (checkpoint, radio, depot, charge, extraction)]}}],
        "children": [checkpoint, radio, depot, extraction]}

    props = lv.group_of("Road", [
        lv.solid("Road Bank Left", "Dirt", 2.8, 11.2, (0.9, 0.8, 5), SNOWBANK, local_yaw=34),
        lv.solid("Road Bank Right", "Dirt", 9.2, 6.8, (0.9, 0.8, 5), SNOWBANK, local_yaw=34),
        lv.solid("Milestone", "Stone", 9, 12, (0.5, 0.9, 0.3), STONE),
        lv.solid("Supply Sledge 1", "Wood", -16.5, 18, (1.6, 1.0, 3.2), WOOD, local_yaw=25),
        lv.solid("Supply Sledge 2", "Wood", -10, 18.5, (1.6, 1.0, 3.2), WOOD, local_yaw=-15),
        lv.solid("Crate Stack", "Wood", -16, 13, (1.5, 1.5, 1.5), WOOD),
        lv.solid("Depot Drift", "Dirt", -7.5, 9, (3, 0.9, 0.8), SNOWBANK, local_yaw=10),
        lv.solid("Hut Rock", "Stone", 16, 12, (2, 1.1, 1.4), STONE),
        lv.solid("Extraction Logs", "Wood", -24, 9.5, (3, 0.8, 0.8), WOOD, local_yaw=30),
        lv.cover_marker("Cover Sledge", -10, 19.7), lv.cover_marker("Cover Crates", -16, 14.2),
        lv.cover_marker("Cover Hut Rock", 16, 13.1)])
    hut_guards = lv.group_of("Hut Guards", [lv.enemy("Hut Guard 1", 18, 18), lv.enemy("Hut Guard 2", 23.5, 13.5)])
    depot_guards = lv.group_of("Depot Guards", [
        lv.enemy("Depot Guard 1", -11, 17), lv.enemy("Depot Guard 2", -14.5, 19), lv.enemy("Depot Guard 3", -17, 15)])
    allies = lv.group_of("Allies", [lv.ally("Ski Scout 1", -2, -2, face=(0, 20)), lv.ally("Ski Scout 2", 2.5, -2.5)])
    pickups = lv.group_of("Pickups", [lv.pickup("Health", "Health Kit", 15, 10.5), lv.pickup("Ammo", "Ammo Box", -8, 10.8)])
    # where the player waits out the charge, clear of its blast and of the crates
    clear = {"id": lv.id(), "name": "Clear Spot", "position": lv.at(-6, 12.5)}
    return [chain, props, clear, hut_guards, depot_guards, allies, pickups, closing, canvas]


def script(lv):
    s = Script(lv).briefing()
    c = "Level_12/Objective Chain"
    lines = "Level_12/Mission Canvas/Objective Panel/Lines"
    s.expect(10.6, f"{c}/Checkpoint/Zone/Hint/Panel/Text", field="Text.text", equals="Reach the checkpoint by the road")
    s.expect(10.6, f"{c}/Signal Hut", active=False)
    s.aim_at(10.8, f"{c}/Checkpoint/Zone")
    t = s.walk(11.0, 2.0)
    s.expect(t + 0.5, f"{c}/Checkpoint/Zone", active=False)
    s.expect(t + 0.5, f"{lines}/Checkpoint/Go On", field="Text.text", equals="Checkpoint reached")
    s.expect(t + 0.5, f"{c}/Signal Hut/Zone/Hint/Panel/Text", field="Text.text", equals="Hack the radio terminal")
    # the hut's two guards first, from the road
    t = s.shoot_nearest(t + 0.6, "Level_12/Hut Guards", 8)
    s.reload(t)
    # (one who went round the hut may still be up: the chain does not wait for him)
    s.aim_at(t + 2.6, f"{c}/Signal Hut/Terminal")
    t = s.walk(t + 2.8, 2.6)
    s.aim_at(t + 0.2, f"{c}/Signal Hut/Terminal")
    s.expect(t + 1.2, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    s.expect(t + 3.5, f"{c}/Signal Hut/Terminal", field="HackSystem.SystemHacked", equals=True)
    s.expect(t + 3.5, f"{lines}/Terminal/Go On", field="Text.text", equals="Radio terminal hacked")
    s.expect(t + 3.5, f"{c}/Signal Hut/Zone", active=False)
    s.expect(t + 3.5, f"{c}/Supply Depot/Site/Crates/Hint/Panel/Text", field="Text.text",
             equals="Plant the charge at the ammunition depot")
    t += 3.6
    # halfway to the depot, then its guards
    s.aim_at(t, f"{c}/Supply Depot/Site/Crates")
    t = s.walk(t + 0.2, 3.0)
    t = s.shoot_nearest(t + 0.3, "Level_12/Depot Guards", 10)
    s.reload(t)
    s.aim_at(t + 2.6, f"{c}/Supply Depot/Site/Crates")
    t = s.walk(t + 2.8, 2.6)
    s.aim_at(t + 0.2, f"{c}/Supply Depot/Site/Crates")
    s.expect(t + 1.2, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    s.expect(t + 3.0, f"{c}/Supply Depot/Site/Planted Charge", active=True)
    s.expect(t + 3.0, f"{c}/Signal Hut/Zone", active=False)
    t += 3.0
    s.expect(t + 1.5, "Demolition Charge", active=True)
    s.expect(t + 1.5, "Level HUD/Bomb Countdown", active=True)
    s.expect(t + 1.5, "Demolition Charge/Charge/Hint/Panel/Text", field="Text.text",
             equals="Get clear! The charge is about to blow")
    # clear of the blast, towards the extraction
    s.aim_at(t + 1.6, "Level_12/Clear Spot")
    s.walk(t + 1.8, 1.0)
    s.expect(t + 10.5, f"{c}/Extraction", active=False)
    t += 15.0
    s.expect(t, "Demolition Charge/Blast Line/Panel/Text", field="Text.text", equals="Ammunition depot destroyed")
    s.expect(t, f"{c}/Extraction/Zone/Hint/Panel/Text", field="Text.text", equals="Reach the extraction point")
    s.expect(t, "FPS Player", field="FPSPlayer.hitPoints", above=20)
    s.aim_at(t + 0.1, f"{c}/Extraction/Zone")
    t = s.walk(t + 0.3, 4.0)
    s.expect(t + 0.3, f"{lines}/Extraction/Done", field="Text.text", equals="Extraction point reached")
    s.expect(t + 0.3, "Level_12/Closing Line", active=True)
    return s.won(t + 8).steps
