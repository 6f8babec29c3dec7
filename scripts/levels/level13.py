"""Level 13, desert: a crossroads held against waves. The player stands in a sandbag ring where a
track crosses the road; the waves come in from the left and then the right down the road, the
last from both at once, to marks behind the walls and wrecks at the ends of the road. The level
is complete two seconds after the last wave is down."""
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

CENTRE = (0, 10)
# Spawn points far down the road either side; marks where the road meets the ruins.
LEFT_SPAWNS = [(-26, 6), (-26, 10), (-26, 14), (-28, 8), (-28, 12)]
RIGHT_SPAWNS = [(26, 6), (26, 10), (26, 14), (28, 8), (28, 12)]
LEFT_MARKS = [(-15, 6.5), (-16, 10.5), (-15, 14), (-18, 8.5), (-18, 12.5)]
RIGHT_MARKS = [(15, 6.5), (16, 10.5), (15, 14), (18, 8.5), (18, 12.5)]
# (side, soldiers, seconds between them): left, right, then both.
WAVES = [("L", 4, 1.2), ("R", 5, 1.0), ("LR", 6, 0.8)]


def build(lv):
    look = lv.id()
    ring = lv.group_of("Crossroads", [
        {"id": look, "name": "Look Point", "position": lv.at(*CENTRE, y=1.5)},
        lv.solid("Sandbags North", "Dirt", 0, 12.2, (3.2, 0.9, 0.7), SANDBAG),
        lv.solid("Sandbags South", "Dirt", 0, 7.8, (3.2, 0.9, 0.7), SANDBAG),
        lv.solid("Sandbags West", "Dirt", -2.2, 10, (0.7, 0.9, 2.6), SANDBAG),
        lv.solid("Sandbags East", "Dirt", 2.2, 10, (0.7, 0.9, 2.6), SANDBAG),
        lv.solid("Signpost", "Wood", 1.6, 12.9, (0.2, 2.4, 0.2), WOOD),
    ])
    ruins = lv.group_of("Ruins", [
        lv.solid("West Wall", "Concrete", -14, 8.5, (0.6, 1.2, 3.5), PLASTER),
        lv.solid("West Wreck", "Metal", -14.5, 13, (2, 1.3, 1.2), (0.35, 0.33, 0.3, 1)),
        lv.solid("West House", "Concrete", -19, 18, (5, 3, 4), SANDSTONE),
        lv.solid("East Wall", "Concrete", 14, 12, (0.6, 1.2, 3.5), PLASTER),
        lv.solid("East Crates", "Wood", 14.2, 7, (1.2, 1.1, 1.2), WOOD),
        lv.solid("East House", "Concrete", 19, 3, (5, 3, 4), SANDSTONE),
        lv.cover_marker("Cover West", -14.5, 8.5, CENTRE), lv.cover_marker("Cover East", 14.5, 12, CENTRE),
    ])
    spawn_ids, mark_ids = {}, {}
    spawns, marks = [], []
    for side, pts, mks in (("L", LEFT_SPAWNS, LEFT_MARKS), ("R", RIGHT_SPAWNS, RIGHT_MARKS)):
        for i, (p, m) in enumerate(zip(pts, mks)):
            sid, mid = lv.id(), lv.id()
            spawn_ids[(side, i)], mark_ids[(side, i)] = sid, mid
            spawns.append({"id": sid, "name": f"Spawn {side}{i + 1}", "position": lv.at(*p),
                           "rotation": [0, lv.facing(p, CENTRE), 0]})
            marks.append({"id": mid, "name": f"Mark {side}{i + 1}", "position": lv.at(*m)})
    waves = []
    for sides, size, delay in WAVES:
        order = [(s, i) for i in range(5) for s in sides][:size]
        waves.append({
            "PositionsOfInstantiation": [{"ref": spawn_ids[k]} for k in order],
            "DelayBetweenInstantation": delay,
            "TargetWaypoint": [{"targetDestination": {"ref": mark_ids[k]}, "waitTime": 5, "stopList": True,
                                "lookTowards": True, "targetToLookTo": {"ref": look}, "speedToLook": 2}
                               for k in order]})
    # The raiders' template waits in a switched-off group; its copies come out active. Bodies go
    # soon, so the next raider in line is the one in the sights.
    # The last man of the last wave has a template of his own: his body stays on the road to the end.
    template, last_man = lv.id(), lv.id()
    templates = {"id": lv.id(), "name": "Templates", "active": False, "children": [
        {"id": template, "prefab": "soldiers/EnemySoldier", "name": "Raider",
         "overrides": [{"path": "", "component": "CharacterStats", "fields": {"DestroyTime": 1}}]},
        {"id": last_man, "prefab": "soldiers/EnemySoldier", "name": "Raider",
         "overrides": [{"path": "", "component": "CharacterStats", "fields": {"DestroyTime": 600}}]}]}
    # A wave's men take the templates in turn from the first: only the last wave reaches the last one.
    last_wave = WAVES[-1][1]
    assert all(size < last_wave for _, size, _ in WAVES[:-1])
    in_turn = [{"ref": template}] * (last_wave - 1) + [{"ref": last_man}]
    manager = lv.id()
    hand_over = {"id": lv.id(), "name": "Hand Over", "components": [{"type": "BriefingHandOver", "fields": {
        "PlayerControl": [], "MachineGunnerControl": [{"ref": manager}]}}]}
    waves_obj = {"id": manager, "name": "Waves", "active": False, "components": [
        {"type": "MachineGunner_EnemiesManager", "fields": {
            "enemiesInstantiation": waves, "InstantiateEnemyObj": in_turn}}]}
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -1, 9), lv.pickup("Health", "Health Kit", 1, 11)])
    return [hand_over, ring, ruins, lv.group_of("Spawn Points", spawns), lv.group_of("Marks", marks),
            templates, waves_obj, pickups]


RAIDER = "Raider(Clone)"


# The last raider falls between about 50 s and 64 s, as the shots fall; his body stays in the sights.
CEASE_FIRE = 68


def script(lv):
    s = Script(lv)
    s.expect(5.0, "Level_13/Waves", active=False)
    s.briefing()
    s.expect(10.6, "Level_13/Waves", active=True)
    s.aim_at(10.8, "Level_13/Crossroads/Look Point", (0, -1.5, 0))
    t = s.walk(11.0, 1.2) + 1.5
    shots = 0
    while t < CEASE_FIRE:
        # Every other shot at the head, over the walls a raider at the far marks stands behind.
        s.aim_at(t, RAIDER, (0, 1.2 if shots % 2 == 0 else 1.6, 0))
        s.tap(t + 0.1)
        t += 0.5
        shots += 1
        if shots % 10 == 0:
            s.reload(t)
            t += 2.8
    s.expect(22.0, "Level_13/Waves", field="MachineGunner_EnemiesManager.Index", equals=1)
    s.expect(36.0, "Level_13/Waves", field="MachineGunner_EnemiesManager.Index", equals=2)
    s.expect(55.0, "Level_13/Waves", field="MachineGunner_EnemiesManager.Index", equals=3)
    s.expect(47.0, "End Screens/GameComplete", active=False)
    s.expect(CEASE_FIRE, "FPS Player", field="FPSPlayer.hitPoints", above=50)
    return s.won(CEASE_FIRE + 0.5).steps
