"""Level 32, desert: the fort. A walled desert fort stands ahead and to the right, its gate shut and
two sentries behind sandbags before it. The player plants the charge at the foot of the gate,
gets clear before it blows the gate in, goes through the breach past the yard guards and hacks
the terminal in the command post at the back of the yard; the level is complete once it is
hacked. The palm stumps on the left of the approach and the well give cover on the way."""
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

FORT_X = (1, 15)     # the fort's side walls
FORT_Z = (14, 26)    # its front (gate) wall and back wall
GATE_X = 8
WALL_H = 3.0
DARK = (0.15, 0.15, 0.15, 1)


def rect(anchor, pos, size, pivot=(0.5, 1)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": list(pivot)}}


def hint(lv, key):
    """The floating objective hint over a point, as the objective chain shows them."""
    return {"id": lv.id(), "name": "Hint", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Panel", "components": [rect((0.5, 1), (0, -40), (760, 70)),
                                                          {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
         "children": [{"id": lv.id(), "name": "Text", "components": [
             rect((0.5, 0.5), (0, 0), (740, 60), (0.5, 0.5)),
             {"type": "Text", "fields": {"text": "", "fontSize": 32}},
             {"type": "Localize", "fields": {"localizationKey": key}}]}]}]}


def local(lv, name, x, z, y=0.0, components=(), children=(), active=True, yaw=0.0):
    o = {"id": lv.id(), "name": name, "position": lv.at(x, z, y), "rotation": [0, lv.turn(yaw), 0],
         "components": list(components), "children": list(children)}
    if not active:
        o["active"] = False
    return o


def child(lv, name, pos, components=(), children=(), active=True, tag=None, layer=None):
    """A child placed in its parent's own frame."""
    o = {"id": lv.id(), "name": name, "position": list(pos), "components": list(components),
         "children": list(children)}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    return o


def box(size, colour=None, trigger=False, center=None):
    f = {"size": list(size)}
    if trigger:
        f["isTrigger"] = True
    if center:
        f["center"] = list(center)
    out = [{"type": "BoxCollider", "fields": f}]
    if colour:
        out.append({"type": "MeshRenderer", "fields": {"color": list(colour)}})
    return out


def build(lv):
    x0, x1 = FORT_X
    z0, z1 = FORT_Z
    width, depth = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2

    # The objective lines the chain ticks: the terminal, then the level's end.
    panel, terminal_line = lv.id(), lv.id()
    canvas = {"id": lv.id(), "name": "Mission Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": panel, "name": "Objective Panel", "active": False,
         "components": [rect((0, 1), (40, -120), (480, 80), (0, 1)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.55]}}],
         "children": [{"id": lv.id(), "name": "Lines", "children": [
             {"id": terminal_line, "name": "Terminal", "children": [
                 {"id": lv.id(), "name": line, "active": False, "components": [
                     rect((0.5, 1), (0, -10), (460, 60)), {"type": "Text", "fields": {"text": "", "fontSize": 32}},
                     {"type": "Localize", "fields": {"localizationKey": "obj11_terminal_done"}}]}
                 for line in ("Done", "Go On")]}]}]}]}

    # The gate: blown in by the charge (anything with a wreck inside the blast goes).
    gate, rubble, reserve = lv.id(), lv.id(), lv.id()
    gate_obj = {"id": gate, "name": "Fort Gate", "tag": "Wood", "position": lv.at(GATE_X, z0, 1.3),
                "rotation": [0, lv.turn(0), 0],
                "components": box((3, 2.6, 0.4), WOOD) + [{"type": "ModelDestroy", "fields": {
                    "DestroyBody": {"ref": rubble}, "Tanker": True, "EnablePoint": {"ref": reserve}}}],
                "children": [{"id": rubble, "name": "Gate Rubble", "tag": "Wood", "active": False,
                              "position": [0, -1.1, 0.8], "components": box((3.2, 0.4, 1.4), (0.3, 0.24, 0.16, 1))}]}
    half_front = (width - 3) / 2
    walls = lv.group_of("Fort", [
        lv.solid("Front Wall Left", "Concrete", x0 + half_front / 2, z0, (half_front, WALL_H, 0.6), SANDSTONE),
        lv.solid("Front Wall Right", "Concrete", x1 - half_front / 2, z0, (half_front, WALL_H, 0.6), SANDSTONE),
        lv.solid("Back Wall", "Concrete", cx, z1, (width, WALL_H, 0.6), SANDSTONE),
        lv.solid("Left Wall", "Concrete", x0, cz, (0.6, WALL_H, depth), SANDSTONE),
        lv.solid("Right Wall", "Concrete", x1, cz, (0.6, WALL_H, depth), SANDSTONE),
        lv.solid("Gate Tower Left", "Concrete", GATE_X - 2.1, z0, (1.2, WALL_H + 1.2, 1.2), PLASTER),
        lv.solid("Gate Tower Right", "Concrete", GATE_X + 2.1, z0, (1.2, WALL_H + 1.2, 1.2), PLASTER),
        gate_obj,
        lv.solid("Yard Crates", "Wood", 4.5, 19, (1.4, 1.1, 1.4), WOOD, local_yaw=20),
        lv.solid("Yard Cart", "Wood", 11.5, 18.5, (1.6, 1.2, 2.6), WOOD, local_yaw=-10),
    ])

    # The chain: the gate's charge, the charge itself, the command post terminal.
    gate_point, charge, post_point = lv.id(), lv.id(), lv.id()
    site_zone = lv.id()
    gate_site = local(lv, "Gate Charge", GATE_X, z0 - 1.2, children=[
        child(lv, "Site", (0, 0, 0), box((1.0, 0.6, 0.6), center=(0, 0.3, 0)) + [
            {"type": "bombPlanting", "fields": {"speed": 0.5, "ActiveNextObjective": {"ref": site_zone}}}], tag="Usable",
            children=[
            # The use ray looks through these to the site.
            child(lv, "Charge Spot", (0, 0.3, 0), box((1.0, 0.6, 0.6), (0.5, 0.36, 0.2, 1), trigger=True),
                  children=[hint(lv, "chaptertwentyfive")], layer=2),
            child(lv, "Planted Charge", (0, 0.7, 0), box((0.6, 0.3, 0.4), DARK, trigger=True), active=False, layer=2),
            child(lv, "Beam", (0, 3, 0), box((0.2, 4, 0.2), (1, 0.85, 0.2, 0.5), trigger=True), layer=2)]),
        {"id": site_zone, "name": "Zone", "active": False, "layer": 2, "position": [0, 1.5, 0],
         "components": box((8, 3, 8), trigger=True) + [{"type": "PointCollision", "fields": {
             "Objective_Which_Is_Completed": {"ref": terminal_line}, "Bomb": {"ref": charge}}}],
         "children": [
             {"id": charge, "name": "Demolition Charge", "active": False, "position": [0, -1.5, 0], "children": [
                 {"id": lv.id(), "name": "Charge", "components": [{"type": "Bomb", "fields": {
                     "timeRemaining": 10, "WaitForBoomInSec": 1}}], "children": [
                     child(lv, "Body", (0, 0.25, 0), box((0.6, 0.4, 0.4), DARK, trigger=True) + [
                         {"type": "AudioSource", "fields": {"playOnAwake": False, "loop": True}}]),
                     hint(lv, "obj11_get_clear")]}]}]}])
    gate_site["id"] = gate_point
    post_zone = lv.id()
    hut_x, hut_z = 11.5, 23.8
    screen = child(lv, "Screen", (0, 0.35, -0.32), box((0.9, 0.5, 0.05), (0.3, 0.9, 0.4, 1), trigger=True), layer=2)
    terminal = child(lv, "Terminal", (0, 0.8, 0), box((1.2, 1.6, 0.6), (0.3, 0.33, 0.3, 1)) + [
        {"type": "HackSystem", "fields": {"Objective_Which_Is_Completed": {"ref": terminal_line},
                                          "SystemOff": {"ref": screen["id"]}, "speed": 0.5}}], children=[screen],
                     tag="Usable")
    post = local(lv, "Command Post", hut_x - 2.2, hut_z - 1.6, active=False, children=[
        {"id": post_zone, "name": "Zone", "components": [{"type": "PointCollision", "fields": {
            "Objective_Which_Is_Completed": {"ref": terminal_line}}}], "children": [hint(lv, "chaptertwentysix")]},
        terminal])
    post["id"] = post_point
    hut = lv.solid("Command Hut", "Concrete", hut_x, hut_z, (4, 2.6, 3), PLASTER)
    chain = {"id": lv.id(), "name": "Objective Chain", "components": [{"type": "PointsCollection", "fields": {
        "Points": [{"ref": gate_point}, {"ref": charge}, {"ref": post_point}]}}], "children": [gate_site, post]}

    guards = lv.group_of("Guards", [
        lv.enemy("Gate Sentry Left", GATE_X - 4, z0 - 3.2), lv.enemy("Gate Sentry Right", GATE_X + 4, z0 - 3.4),
        lv.enemy("Yard Guard", 5, 22.5, (GATE_X, z0)), lv.enemy("Post Guard", 12.5, 21, (GATE_X, z0)),
        lv.enemy("Terminal Guard", 13.5, 24.6, (GATE_X, z0)), lv.enemy("Wall Lookout", 2.4, 24.6, (GATE_X, z0))])
    # The garrison's reserve comes out of the command post when the gate goes.
    reserve_group = {"id": reserve, "name": "Reserve", "active": False, "children": [
        lv.enemy("Reserve Rifleman 1", 13.6, 20.4, (GATE_X, z0)), lv.enemy("Reserve Rifleman 2", 3.5, 23.5, (GATE_X, z0))]}
    cover = lv.group_of("Cover", [
        lv.solid("Sentry Sandbags Left", "Dirt", GATE_X - 4, z0 - 4.2, (2.4, 0.9, 0.6), SANDBAG),
        lv.solid("Sentry Sandbags Right", "Dirt", GATE_X + 4, z0 - 4.4, (2.4, 0.9, 0.6), SANDBAG),
        lv.solid("Well", "Concrete", 1.5, 7, (1.8, 1.0, 1.8), SANDSTONE),
        lv.solid("Palm Stump 1", "Wood", -3, 5, (0.8, 1.6, 0.8), WOOD),
        lv.solid("Palm Stump 2", "Wood", -2, 10, (0.8, 1.6, 0.8), WOOD),
        lv.cover_marker("Cover Sentry Left", GATE_X - 4, z0 - 3.6, (GATE_X, 0)),
        lv.cover_marker("Cover Sentry Right", GATE_X + 4, z0 - 3.8, (GATE_X, 0)),
        lv.cover_marker("Cover Crates", 4.5, 19.9, (GATE_X, z0)),
    ])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1.5, 5.5), lv.pickup("Health", "Health Kit", -2.5, 8.5)])
    return [chain, walls, hut, guards, reserve_group, cover, pickups, canvas]


G = "Level_32/Guards"
CHAIN = "Level_32/Objective Chain"
SPOT = f"{CHAIN}/Gate Charge/Site/Charge Spot"


def shoot(s, t, target, shots, every=0.6):
    for _ in range(shots):
        s.aim_at(t, target, (0, 1.2, 0))
        s.tap(t + 0.15)
        t += every
    return t


def script(lv):
    s = Script(lv).briefing()
    s.expect(10.6, f"{CHAIN}/Gate Charge", active=True)
    s.expect(10.6, f"{CHAIN}/Command Post", active=False)
    t = shoot(s, 10.8, f"{G}/Gate Sentry Left", 4)
    t = shoot(s, t, f"{G}/Gate Sentry Right", 4)
    s.aim_at(t, SPOT)
    t = s.walk(t + 0.2, 1.6)
    s.aim_at(t + 0.3, SPOT)
    s.expect(t + 1.3, "Level HUD/Progress Bar", active=True)
    s.expect(t + 1.3, f"{CHAIN}/Gate Charge/Site/Planted Charge", active=False)
    s.expect(t + 3.5, f"{CHAIN}/Gate Charge/Site/Planted Charge", active=True)
    s.expect(t + 3.5, f"{CHAIN}/Gate Charge/Site/Charge Spot", active=False)
    s.expect(t + 4.5, "Demolition Charge", active=True)
    s.expect(t + 4.5, "Level HUD/Bomb Countdown", active=True)
    # Get clear of the blast, back towards the well.
    s.aim_at(t + 4.6, "Level_32/Cover/Well")
    s.walk(t + 4.8, 1.0)
    blast = t + 4.3 + 11
    s.expect(blast - 2, "Level HUD/Bomb Countdown/Time", field="Text.text", equals="1")
    s.expect(blast - 2, "Level_32/Fort/Fort Gate", active=True)
    s.expect(blast + 1.5, "Demolition Charge/Charge", field="Bomb.OnlyOnce", equals=False)
    s.expect(blast + 1.5, "FPS Player", field="FPSPlayer.hitPoints", above=80)
    s.expect(blast + 1.5, "Gate Rubble", active=True)
    s.expect(blast + 1.5, "Level_32/Fort/Fort Gate", active=False)
    s.expect(blast + 1.5, f"{CHAIN}/Command Post", active=True)
    s.expect(blast + 1.5, f"{CHAIN}/Command Post/Zone/Hint/Panel/Text", field="Text.text",
             equals="Hack the command post's terminal.")
    t = blast + 1.6
    # The guards who ran to the gate lie dead just inside it, left of its middle: go in by its right
    # edge, where they do not block the way, and on into the yard.
    tower = "Level_32/Fort/Gate Tower Right"
    t = s.walk_to(t, tower, 0.5, offset=s.local_offset(-1.2, -2.0))
    t = s.walk_to(t, tower, 0.7, offset=s.local_offset(-1.1, 3.0))
    s.expect(t, "Level_32/Reserve", active=True)
    t = s.shoot_nearest(t + 0.3, "Level_32/Reserve", 14)
    s.expect(t, "Level_32/Reserve/Reserve Rifleman 1", field="CharacterStats.health", below=1)
    s.expect(t, "Level_32/Reserve/Reserve Rifleman 2", field="CharacterStats.health", below=1)
    terminal = f"{CHAIN}/Command Post/Terminal"
    t = s.walk_to(t, terminal, 1.2)
    s.aim_at(t + 0.3, terminal)
    s.expect(t + 0.6, "Level HUD/Progress Bar", active=True)
    s.expect(t + 0.6, terminal, field="HackSystem.SystemHacked", equals=False)
    s.expect(t + 2.5, terminal, field="HackSystem.SystemHacked", equals=True)
    s.expect(t + 2.5, f"{terminal}/Screen", active=False)
    s.expect(t + 2.5, "Level_32/Mission Canvas/Objective Panel", active=True)
    s.expect(t + 2.5, "Level_32/Mission Canvas/Objective Panel/Lines/Terminal/Done", field="Text.text",
             equals="Radio terminal hacked")
    s.expect(t + 2.5, "End Screens/GameComplete", active=False)
    return s.won(t + 6.2).steps
