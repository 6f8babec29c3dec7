"""Level 16, desert: protect the officer. He holds a field aid post just behind the player's
start; assault troopers come over the dunes ahead in three waves and make straight for him, the
last wave with a party round the right flank. The player holds the broken wall in front of the
post: every trooper who gets to the line before the post fills a third of the bar, and a full bar
loses the level. It is complete two seconds after the last wave is down."""
from level_kit import PLASTER, SANDBAG, SANDSTONE, WOOD, Script

OFFICER = (2.5, -4.5)
# Where the troopers come from.
SPAWNS = {"A": (-9, 42), "B": (-3, 44), "C": (3, 43), "D": (9, 41), "E": (0, 46),
          "F": (16, 26), "G": (17, 30)}
# (spawn points in order, seconds between troopers)
WAVES = [("ACBD", 2.6), ("BDACE", 2.2), ("AFCGD", 2.0)]
# Three troopers at the guard line lose it.
BAR_STEP = 0.34

TEMPLATE = "Assault Trooper"
TROOPER = TEMPLATE + "(Clone)"


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": [0.5, 0.5]}}


def build(lv):
    fill, bar = lv.id(), lv.id()
    hud = {"id": lv.id(), "name": "Officer HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": bar, "name": "Bar", "active": False,
         "components": [rect((0.5, 1), (0, -130), (420, 34)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}},
                        {"type": "BarForCompletingAndOverGame", "fields": {"Bar": {"ref": fill}}}],
         "children": [{"id": fill, "name": "Fill", "components": [
             rect((0.5, 0.5), (0, 0), (416, 30)),
             {"type": "Image", "fields": {"color": [0.85, 0.2, 0.12, 0.95], "fillAmount": 0}}]}]}]}
    ox, oz = OFFICER
    officer = lv.id()
    post = lv.group_of("Aid Post", [
        # The mission knows its protected soldier by this name.
        {"id": officer, "prefab": "soldiers/AllySoldier", "name": "Soldier (Player)", "position": lv.at(ox, oz),
         "rotation": [0, lv.turn(0), 0]},
        lv.solid("Stretcher", "Wood", ox - 1.2, oz - 0.5, (0.7, 0.3, 2.0), WOOD),
        lv.solid("Tent Wall Left", "Wood", ox - 2.6, oz, (0.15, 2, 4), PLASTER),
        lv.solid("Tent Wall Back", "Wood", ox, oz - 2.3, (5.2, 2, 0.15), PLASTER),
        lv.solid("Supply Crates", "Wood", ox + 2.4, oz - 1.6, (1.0, 1.0, 1.0), WOOD),
    ])
    # The troopers who get this close to him count against the player; it comes with the waves,
    # and so does its bar.
    guard_line = {
        "id": lv.id(), "name": "Guard Line", "layer": 2, "position": lv.at(ox, oz + 3), "rotation": [0, lv.turn(0), 0],
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [24, 4, 3], "center": [0, 2, 0]}},
                       {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                       {"type": "EnemyCollisionBar", "fields": {"BarGameOverAndComplete": {"ref": bar},
                                                                "fillAmount": BAR_STEP}}]}
    line = lv.group_of("Broken Wall", [
        lv.solid("Wall Left", "Concrete", -4.5, 5, (4.5, 1.1, 0.6), SANDSTONE),
        lv.solid("Wall Right", "Concrete", 4.8, 5.3, (4, 1.1, 0.6), SANDSTONE, local_yaw=6),
        lv.solid("Sandbags Gap", "Dirt", 0.2, 6.4, (1.8, 0.8, 0.6), SANDBAG),
        lv.solid("Dune Ridge Left", "Dirt", -8, 30, (8, 1.4, 2.5), SANDSTONE, local_yaw=-10),
        lv.solid("Dune Ridge Right", "Dirt", 7, 33, (7, 1.2, 2.2), SANDSTONE, local_yaw=12),
        lv.solid("Burnt Truck", "Metal", 13, 18, (2.2, 2.0, 5), (0.2, 0.19, 0.18, 1), local_yaw=35),
        lv.cover_marker("Cover Ridge", -8, 31.5, (0, 0)), lv.cover_marker("Cover Truck", 12, 20, (0, 0)),
    ])
    spawn_ids, spawns = {}, []
    for k in sorted(SPAWNS):
        spawn_ids[k] = lv.id()
        spawns.append({"id": spawn_ids[k], "name": f"Spawn {k}", "position": lv.at(*SPAWNS[k]),
                       "rotation": [0, lv.facing(SPAWNS[k], OFFICER), 0]})
    # They make for the post's back door, past the officer, and mind nothing on the way.
    door = lv.id()
    spawns.append({"id": door, "name": "Aid Post Door", "position": lv.at(OFFICER[0], OFFICER[1] - 1.5)})
    waves = [{"PositionsOfInstantiation": [{"ref": spawn_ids[k]} for k in order],
              "SlowMooEnable": [False] * len(order), "DelayBetweenInstantation": delay,
              "PointOfInterest": [{"PointOfInterest": {"ref": door}, "EnemyCanBeAlertingOrSeePlayer": False}] * len(order)}
             for order, delay in WAVES]
    template, last_man = lv.id(), lv.id()
    # The troopers' template waits in a switched-off group; its copies come out active. Bodies go
    # soon, so the next trooper in line is the one in the sights; the very last trooper has a
    # template of his own, whose body lies a while longer.
    templates = {"id": lv.id(), "name": "Templates", "active": False, "children": [
        {"id": template, "prefab": "soldiers/EnemySoldier", "name": TEMPLATE,
         "overrides": [{"path": "", "component": "CharacterStats", "fields": {"DestroyTime": 1}}]},
        {"id": last_man, "prefab": "soldiers/EnemySoldier", "name": TEMPLATE,
         "overrides": [{"path": "", "component": "CharacterStats", "fields": {"DestroyTime": LAST_BODY}}]}]}
    # The mission takes the templates in turn over all its waves, from the second entry on: with
    # one entry per trooper the first entry serves the last of them.
    troopers = sum(len(order) for order, _ in WAVES)
    in_turn = [{"ref": last_man}] + [{"ref": template}] * (troopers - 1)
    manager = lv.id()
    hand_over = {"id": lv.id(), "name": "Hand Over", "components": [{"type": "BriefingHandOver", "fields": {
        "PlayerControl": [], "MachineGunnerControl": [{"ref": manager}]}}]}
    # The troopers are sent at the officer, not the player: the mission names him as their target.
    waves_obj = {"id": manager, "name": "Waves", "active": False, "components": [
        {"type": "KillAllEnemies_EnemiesInstantiatingMission", "fields": {
            "enemiesInstantiation": waves, "InstantiateEnemyObj": in_turn,
            "TargetOtherThenPlayer": {"ref": officer}, "BarGameOverAndComplete": {"ref": bar}}}],
        "children": [guard_line]}
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -1.5, 4), lv.pickup("Health", "Health Kit", 4, 3.5)])
    return [hand_over, hud, post, line, lv.group_of("Spawn Points", spawns),
            templates, waves_obj, pickups]


# The last trooper falls at about 56.6 s, later should he dodge the first shots; the sights stay on
# his body until the fire stops.
CEASE_FIRE = 63.0
LAST_BODY = 14
BAR = "Level_16/Officer HUD/Bar/Fill"
MISSION = "KillAllEnemies_EnemiesInstantiatingMission"


def script(lv):
    s = Script(lv)
    s.expect(5.0, "Level_16/Waves", active=False)
    s.expect(5.0, "Level_16/Officer HUD/Bar", active=False)
    s.briefing()
    s.expect(10.6, "Level_16/Waves", active=True)
    s.expect(10.6, "Level_16/Officer HUD/Bar", active=True)
    s.aim_at(10.8, "Level_16/Broken Wall/Sandbags Gap", (0, 0, 0))
    t = s.walk(11.0, 0.5) + 1.5
    # The losing rule is armed: fourteen troopers on their way, the bar empty.
    s.expect(12.5, "Level_16/Waves", field=f"{MISSION}.HowManyEnemies", equals=14)
    s.expect(12.5, BAR, field="Image.fillAmount", equals=0)
    s.expect(12.5, "Level_16/Waves/Guard Line", field="EnemyCollisionBar.fillAmount", equals=0.34)
    shots = 0
    while t < CEASE_FIRE:
        s.aim_at(t, TROOPER, (0, 1.2, 0))
        s.tap(t + 0.1)
        t += 0.5
        shots += 1
        if shots % 10 == 0:
            s.reload(t)
            t += 2.8
    s.expect(36.0, "Level_16/Waves", field=f"{MISSION}.Index", equals=2)
    s.expect(CEASE_FIRE, BAR, field="Image.fillAmount", below=0.5)  # one may reach the line as he falls
    s.expect(54.0, "End Screens/GameComplete", active=False)  # the last wave is still on its way
    return s.won(CEASE_FIRE + 2).steps
