"""Level 24, snow: the railway bridge over a frozen stream. A sentry and three men hold the
bridge, two more a radio hut on the near bank to the right. Plant the charge at the bridge's near
pier (keep the view on it while the bar fills), get clear while it counts down; the blast drops
the bridge into the stream with the men still near it. Then hack the radio in the hut; the level
is complete once its terminal is dead."""
import math

from level_kit import SNOWBANK, STONE, WOOD, Script

PIER = (-4, 18.6)    # where the charge goes, on the near bank by the bridge
BRIDGE = (-4, 23.2)  # the deck's middle; it spans the stream along the player's ahead
HUT = (12, 13)       # the radio hut, its door towards the pier
RAIL = (0.3, 0.3, 0.32, 1)
ICE = (0.78, 0.86, 0.92, 1)
STEEL = (0.32, 0.33, 0.34, 1)


def shape(lv, name, pos, scale, colour, mesh="Cube", rot=(0, 0, 0)):
    """A look with no collider, in its parent's frame."""
    return {"id": lv.id(), "name": name, "position": list(pos), "scale": list(scale), "rotation": list(rot),
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}


def part(lv, name, pos, size, colour, trigger=False, layer=None, tag=None, active=True, components=()):
    """A box in its parent's frame."""
    o = {"id": lv.id(), "name": name, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size), **({"isTrigger": True} if trigger else {})}},
                        {"type": "MeshRenderer", "fields": {"color": list(colour)}}, *components]}
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def hint(lv, key):
    """The objective's hint at the top of the screen while its point is up."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [rect((0.5, 1), (0, -40), (760, 70), (0.5, 1)),
                                                        {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
         "children": [{"id": lv.id(), "name": "Text", "components": [
             rect((0.5, 0.5), (0, 0), (740, 60)), {"type": "Text", "fields": {"text": "", "fontSize": 32}},
             {"type": "Localize", "fields": {"localizationKey": key}}]}]}]}


def line(lv, name, done):
    """An objective panel entry: child 0 shows when the level ends on it, child 1 when it goes on."""
    def text(n):
        t = {"type": "Text", "fields": {"text": "" if done.startswith("obj") else done, "fontSize": 32}}
        comps = [rect((0.5, 1), (0, -10), (460, 60), (0.5, 1)), t]
        if done.startswith("obj"):
            comps.append({"type": "Localize", "fields": {"localizationKey": done}})
        return {"id": lv.id(), "name": n, "active": False, "components": comps}
    return {"id": lv.id(), "name": name, "children": [text("Done"), text("Go On")]}


def hut_walls(lv):
    """The hut round the terminal, open towards the pier; laid out in the hut's own frame."""
    yaw = lv.facing(PIER, HUT) - lv.yaw
    a = math.radians(yaw)

    def at(dx, dz):
        return HUT[0] + dx * math.cos(a) + dz * math.sin(a), HUT[1] - dx * math.sin(a) + dz * math.cos(a)

    roof = lv.solid("Hut Roof", "Wood", *at(0, 0.2), (3.8, 0.15, 3.0), SNOWBANK, local_yaw=yaw, y=2.5)
    roof["components"] = [{"type": "MeshFilter", "fields": {"mesh": "Cube"}}, roof["components"][1]]
    roof["scale"] = [3.8, 0.15, 3.0]
    return [lv.solid("Hut Back Wall", "Wood", *at(0, 1.2), (3.4, 2.4, 0.3), WOOD, local_yaw=yaw),
            lv.solid("Hut Left Wall", "Wood", *at(-1.7, 0.1), (0.3, 2.4, 2.4), WOOD, local_yaw=yaw),
            lv.solid("Hut Right Wall", "Wood", *at(1.7, 0.1), (0.3, 2.4, 2.4), WOOD, local_yaw=yaw),
            roof]


def build(lv):
    # The objective panel: the bridge's line (the blast reports it) and the terminal's.
    bridge_line = line(lv, "Bridge", "Bridge destroyed")
    terminal_line = line(lv, "Terminal", "obj11_terminal_done")
    canvas = {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Objective Panel", "active": False,
         "components": [rect((0, 1), (40, -120), (480, 80), (0, 1)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": [bridge_line, terminal_line]}]}]}

    # The charge: planted at the pier, it shows its zone, which the player is standing in.
    zone_id, charge_id = lv.id(), lv.id()
    charge = {"id": charge_id, "name": "Demolition Charge", "active": False, "children": [
        {"id": lv.id(), "name": "Charge", "components": [
            {"type": "Bomb", "fields": {"timeRemaining": 10, "WaitForBoomInSec": 1}}], "children": [
            {"id": lv.id(), "name": "Body", "layer": 2, "position": [0, 0.25, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [0.6, 0.4, 0.4], "isTrigger": True}},
                {"type": "MeshRenderer", "fields": {"color": [0.15, 0.15, 0.15, 1]}},
                {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]},
            hint(lv, "obj11_get_clear")]}]}
    site_id = lv.id()
    pier = {"id": lv.id(), "name": "Pier", "position": lv.at(*PIER), "rotation": [0, lv.turn(0), 0], "children": [
        {"id": site_id, "name": "Site", "tag": "Usable", "components": [
            {"type": "BoxCollider", "fields": {"size": [1.4, 1, 1.4], "center": [0, 0.5, 0]}},
            {"type": "bombPlanting", "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": zone_id}}}], "children": [
            {**part(lv, "Charge Spot", [0, 0.5, 0], [1.4, 1, 1.4], STONE, trigger=True, layer=2),
             "children": [hint(lv, "chaptereleven")]},
            part(lv, "Planted Charge", [0, 1.1, 0], [0.6, 0.3, 0.4], (0.15, 0.15, 0.15, 1), trigger=True, layer=2,
                 active=False),
            part(lv, "Beam", [0, 3, 0], [0.2, 4, 0.2], (1, 0.85, 0.2, 0.5), trigger=True, layer=2)]},
        {"id": zone_id, "name": "Zone", "layer": 2, "active": False, "position": [0, 1.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [8, 3, 8], "isTrigger": True}},
            {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": bridge_line["id"]},
                                                  "Bomb": {"ref": charge_id}}}],
         "children": [charge]}]}

    terminal_id = lv.id()
    screen = part(lv, "Screen", [0, 0.35, -0.32], [0.9, 0.5, 0.05], (0.3, 0.9, 0.4, 1), trigger=True, layer=2)
    hut = {"id": lv.id(), "name": "Radio Hut", "active": False, "position": lv.at(*HUT),
           "rotation": [0, lv.facing(PIER, HUT), 0], "children": [
               {"id": lv.id(), "name": "Zone", "components": [
                   {"type": "PointCollision", "fields": {"Objective_Which_Is_Completed": {"ref": terminal_line["id"]}}}],
                "children": [hint(lv, "obj11_hack_terminal")]},
               {"id": terminal_id, "name": "Terminal", "tag": "Usable", "position": [0, 0.8, 0], "components": [
                   {"type": "BoxCollider", "fields": {"size": [1.2, 1.6, 0.6]}},
                   {"type": "MeshRenderer", "fields": {"color": [0.3, 0.33, 0.3, 1]}},
                   {"type": "HackSystem", "fields": {"Objective_Which_Is_Completed": {"ref": terminal_line["id"]},
                                                     "SystemOff": {"ref": screen["id"]}, "speed": 0.5}}],
                "children": [screen]}]}
    chain = {"id": lv.id(), "name": "Objective Chain",
             "components": [{"type": "PointsCollection", "fields": {
                 "Points": [{"ref": pier["id"]}, {"ref": charge_id}, {"ref": hut["id"]}]}}],
             "children": [pier, hut]}

    # The bridge: a blast by the pier drops the deck, its rails and railings; the wreck lies in the ice.
    wreck_id, fire_id = lv.id(), lv.id()
    bx, bz = BRIDGE
    deck = {"id": lv.id(), "name": "Bridge Deck", "tag": "Wood", "position": lv.at(bx, bz, 0.15),
            "rotation": [0, lv.turn(0), 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [3.2, 0.3, 9]}},
                {"type": "MeshRenderer", "fields": {"color": list(WOOD)}},
                {"type": "ModelDestroy", "fields": {"DestroyBody": {"ref": wreck_id}, "Fire": {"ref": fire_id},
                                                    "Objective_Which_Is_Completed": {"ref": bridge_line["id"]}}}],
            "children": [
                shape(lv, "Rail Left", [-0.7, 0.2, 0], [0.1, 0.12, 9], RAIL),
                shape(lv, "Rail Right", [0.7, 0.2, 0], [0.1, 0.12, 9], RAIL),
                part(lv, "Girder Left", [-1.7, 0.55, 0], [0.2, 1.1, 9], STEEL, tag="Metal"),
                part(lv, "Girder Right", [1.7, 0.55, 0], [0.2, 1.1, 9], STEEL, tag="Metal"),
                {"id": wreck_id, "name": "Bridge Wreck", "active": False, "children": [
                    part(lv, "Fallen Span Near", [0.3, -0.1, -2.4], [3.4, 0.3, 4.2], (0.2, 0.17, 0.14, 1), tag="Wood"),
                    part(lv, "Fallen Span Far", [-0.4, -0.1, 2.6], [3.2, 0.3, 3.8], (0.2, 0.17, 0.14, 1), tag="Wood")]},
                {"id": fire_id, "name": "Fire", "active": False, "position": [0, 0.4, -2], "components": [
                    {"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1.2}},
                                                          "emission": {"rateOverTime": {"constant": 45}}}}]}]}
    stream = {"id": lv.id(), "name": "Frozen Stream", "position": lv.at(0, bz, 0.02), "rotation": [0, lv.turn(0), 0],
              "scale": [40, 0.04, 5], "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                                      {"type": "MeshRenderer", "fields": {"color": list(ICE)}}]}

    guards = lv.group_of("Guards", [
        lv.enemy("Pier Sentry", -1, 16.5, face=(0, 0)),
        lv.enemy("Bridge Guard", -3.5, 26.5, face=(0, 0)),
        lv.enemy("Far Bank Rifleman Left", -8, 29, face=(0, 0)),
        lv.enemy("Far Bank Rifleman Right", 0, 30, face=(0, 0)),
        lv.enemy("Hut Guard Front", 10, 17, face=(0, 0)),
        lv.enemy("Hut Guard Back", 14.5, 16, face=(0, 0))])
    props = lv.group_of("Props", [
        *hut_walls(lv),
        lv.solid("Snowbank Near", "Dirt", 2.5, 7, (3.4, 1.0, 0.8), SNOWBANK),
        lv.solid("Snowbank Right", "Dirt", 5, 10, (3, 0.9, 0.8), SNOWBANK, local_yaw=-12),
        lv.solid("Sleeper Pile", "Wood", -9, 13, (2.6, 0.9, 1.2), WOOD, local_yaw=8),
        lv.solid("Far Bank Boulder", "Stone", -7, 31, (2, 1.2, 1.4), STONE),
        lv.solid("Far Bank Drift", "Dirt", 1, 31.5, (3, 0.9, 0.8), SNOWBANK),
        lv.cover_marker("Cover 1", -7, 32), lv.cover_marker("Cover 2", 1, 32.3),
        lv.cover_marker("Cover 3", -9, 13.8, face=(0, 0))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1.5, 3), lv.pickup("Health", "Health Kit", 7, 8)])
    return [chain, canvas, lv.group_of("Bridge", [deck, stream]), guards, props, pickups]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_24/Objective Chain"
    s.expect(10.6, f"{g}/Pier/Site/Charge Spot/Hint/Panel/Text", field="Text.text", equals="Blow up the railway bridge.")
    s.expect(10.6, f"{g}/Radio Hut", active=False)
    s.expect(10.6, "Level_24/Bridge/Bridge Deck", active=True)
    t = s.shoot_nearest(11.0, "Level_24/Guards", 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, "Level_24/Guards", 6)
    spot = f"{g}/Pier/Site/Charge Spot"
    s.aim_at(t, spot)
    t = s.walk(t + 0.2, 2.2)
    s.aim_at(t + 0.3, spot)
    s.expect(t + 1.3, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.2)
    s.expect(t + 1.3, f"{g}/Pier/Site", field="bombPlanting.bombIsPlanted", equals=False)
    planted = t + 3.0
    s.expect(planted, f"{g}/Pier/Site/Planted Charge", active=True)
    s.expect(planted, "Level HUD/Progress Bar", active=False)
    # The charge shows 1.8 s after the zone is entered and counts down from 10.
    s.expect(planted + 1.5, "Demolition Charge", active=True)
    s.expect(planted + 1.5, "Level HUD/Bomb Countdown", active=True)
    s.expect(planted + 1.5, "Demolition Charge/Charge/Hint/Panel/Text", field="Text.text",
             equals="Get clear! The charge is about to blow")
    s.aim_at(planted + 1.6, f"{g}/Radio Hut/Terminal")
    s.walk(planted + 1.8, 1.72)
    blown = planted + 12.5
    s.expect(blown, "Level_24/Bridge/Bridge Deck", active=False)
    s.expect(blown, "Bridge Wreck", active=True)
    s.expect(blown, "Level_24/Mission Canvas/Objective Panel/Lines/Bridge/Done", field="Text.text",
             equals="Bridge destroyed")
    s.expect(blown, f"{g}/Radio Hut", active=True)
    s.expect(blown, f"{g}/Radio Hut/Zone/Hint/Panel/Text", field="Text.text", equals="Hack the radio terminal")
    s.expect(blown, "FPS Player", field="FPSPlayer.hitPoints", above=25)
    s.aim_at(blown + 0.2, f"{g}/Radio Hut/Terminal")
    s.expect(blown + 1.2, "Level HUD/Progress Bar", field="Image.fillAmount", above=0.3)
    hacked = blown + 3.0
    s.expect(hacked, f"{g}/Radio Hut/Terminal", field="HackSystem.SystemHacked", equals=True)
    s.expect(hacked, f"{g}/Radio Hut/Terminal/Screen", active=False)
    s.expect(hacked, "Level_24/Mission Canvas/Objective Panel/Lines/Terminal/Done", field="Text.text",
             equals="Radio terminal hacked")
    s.expect(hacked, "End Screens/GameComplete", active=False)
    return s.won(hacked + 2.5).steps
