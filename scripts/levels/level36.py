"""Level 36, snow: hold the aid post. A wounded officer lies on a stretcher in a log shelter ahead
on the player's right; seven enemies close in on it in three parties, one after the other: over
the rise ahead, up a gully from the far right and round a fir line behind the right, each
walking its route to the shelter. The player and two allies hold the snowbanks by it; any enemy
who reaches the shelter kills the officer and loses the level. Kill all seven."""
from level_kit import SNOWBANK, STONE, WOOD, Script

AID_POST = (8, 10)
# Each party: its men's start places, how long they wait there, and the stops on their way in (the
# shelter comes last). The parties set off one after the other.
PARTIES = [
    ("Ridge", [(4, 21), (-5, 20), (10, 20.5)], 10, [(4, 16)]),
    ("Gully", [(38, 14), (40, 8)], 20, [(22, 14)]),
    ("Fir Line", [(30, -20), (34, -14)], 35, [(24, -2), (15, 4)]),
]
# In the driving snow a man on his way in sees only this far: a party left alone walks on to the
# shelter instead of stopping to fight the line.
SIGHT = 10


def shape(lv, name, pos, scale, colour, mesh="Cube", yaw=0.0):
    """A look with no collider, in its parent's frame."""
    return {"id": lv.id(), "name": name, "position": list(pos), "scale": list(scale), "rotation": [0, yaw, 0],
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size),
                                                 "pivot": [0.5, 0.5]}}


def build(lv):
    ax, az = AID_POST
    routes, men = [], []
    for party, starts, wait, route in PARTIES:
        stops = [{"id": lv.id(), "name": f"{party} Stop {i + 1}", "position": lv.at(x, z)}
                 for i, (x, z) in enumerate(route)]
        last = {"id": lv.id(), "name": f"{party} Shelter", "position": lv.at(ax - 0.5, az + 0.3)}
        holds = [{"id": lv.id(), "name": f"{party} Hold {i + 1}", "position": lv.at(x, z)}
                 for i, (x, z) in enumerate(starts)]
        routes.append(lv.group_of(f"{party} Route", holds + stops + [last]))
        on_way = [{"targetDestination": {"ref": s["id"]}, "waitTime": 0} for s in stops]
        on_way.append({"targetDestination": {"ref": last["id"]}, "stopList": True})
        for i, (x, z) in enumerate(starts):
            # Each man waits where he stands before his party sets off.
            waypoints = [{"targetDestination": {"ref": holds[i]["id"]}, "waitTime": wait}] + on_way
            man = lv.enemy(f"{party} Rifleman {i + 1}", x, z, face=route[0])
            man["overrides"] = [{"path": "", "component": "CommonBehavior", "fields": {"waypoints": waypoints}},
                                {"path": "Sight", "component": "SphereCollider", "fields": {"radius": SIGHT}}]
            men.append(man)

    fill = lv.id()
    hud = {"id": lv.id(), "name": "Aid Post HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": lv.id(), "name": "Fail Bar", "active": False,
         "components": [rect((0.5, 1), (0, -130), (420, 40)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}},
                        {"type": "BarForCompletingAndOverGame", "fields": {"Bar": {"ref": fill}}}],
         "children": [{"id": fill, "name": "Fill", "components": [
             rect((0.5, 0.5), (0, 0), (400, 30)),
             {"type": "Image", "fields": {"color": [0.8, 0.2, 0.1, 0.9], "fillAmount": 0}}]}]}]}
    bar = hud["children"][0]["id"]

    shelter = {"id": lv.id(), "name": "Aid Post", "position": lv.at(ax, az), "rotation": [0, lv.turn(0), 0],
               "children": [
                   shape(lv, "Stretcher", [0, 0.35, 0], [0.7, 0.12, 2.0], WOOD),
                   shape(lv, "Officer", [0, 0.55, -0.1], [0.45, 0.28, 1.6], [0.4, 0.36, 0.3, 1], mesh="Capsule"),
                   shape(lv, "Blanket", [0, 0.62, 0.25], [0.6, 0.08, 0.9], [0.75, 0.72, 0.66, 1]),
                   shape(lv, "Roof", [0, 2.3, 0], [5.2, 0.15, 4.4], [0.82, 0.84, 0.86, 1]),
                   # Whoever walks in here has reached the officer; one is enough.
                   {"id": lv.id(), "name": "Officer Reached", "layer": 2, "components": [
                       {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [5, 4, 4.4], "center": [0, 2, 0]}},
                       {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                       {"type": "EnemyCollisionBar", "fields": {"BarGameOverAndComplete": {"ref": bar},
                                                                "fillAmount": 1}}]}]}
    walls = [
        lv.solid("Shelter Front Wall", "Wood", ax, az + 2.4, (5.2, 1.8, 0.4), WOOD),
        lv.solid("Shelter Side Wall", "Wood", ax - 2.7, az, (0.4, 1.8, 4.8), WOOD),
    ]
    cover = lv.group_of("Cover", [
        lv.solid("Line Snowbank", "Dirt", 2, 5.5, (3.6, 1.0, 0.8), SNOWBANK),
        lv.solid("Snowbank Right", "Dirt", 5.5, 1, (3.2, 1.0, 0.8), SNOWBANK, local_yaw=70),
        lv.solid("Boulder", "Stone", 15, 16, (1.8, 1.3, 1.6), STONE, local_yaw=25),
        lv.solid("Gully Rocks", "Stone", 27, 12, (1.2, 1.1, 2.6), STONE, local_yaw=-20),
        lv.solid("Log Pile", "Wood", -2, 15, (3.2, 1.0, 1.1), WOOD, local_yaw=10),
        lv.solid("Drift", "Dirt", 22, -6, (3.5, 0.9, 0.8), SNOWBANK, local_yaw=-35),
        lv.solid("Fir Stump 1", "Wood", 28, -10, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Fir Stump 2", "Wood", 33, -5, (0.9, 1.4, 0.9), WOOD),
        lv.cover_marker("Cover 1", 15, 17.1), lv.cover_marker("Cover 2", 28.1, 12),
        lv.cover_marker("Cover 3", -2, 16.1), lv.cover_marker("Cover 4", 22.6, -6.8)])
    allies = lv.group_of("Allies", [lv.ally("Line Ally Left", 4, 8, face=(20, 16)),
                                    lv.ally("Line Ally Right", 9, 4, face=(30, -10))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1, 2),
                                      lv.pickup("Health", "Health Kit", ax - 1.5, az - 1.2)])
    return [lv.kill_all(men), lv.group_of("Routes", routes), shelter, lv.group_of("Shelter Walls", walls),
            cover, allies, pickups, hud]


def script(lv):
    s = Script(lv).briefing()
    s.expect_count(10.6, "Level_36/Enemies", 7)
    s.expect(10.6, "Level_36/Aid Post HUD/Fail Bar", active=True)
    s.expect(10.6, "Level_36/Aid Post HUD/Fail Bar/Fill", field="Image.fillAmount", equals=0)
    s.expect(10.6, "Level_36/Aid Post/Officer Reached", field="EnemyCollisionBar.fillAmount", equals=1)
    t = 11.0
    for clip in range(4):
        t = s.shoot_nearest(t, "Level_36/Enemies", 10)
        s.reload(t)
        t += 2.8
    s.expect_count(t + 2, "Level_36/Enemies", 0)
    s.expect(t + 2, "Level_36/Aid Post HUD/Fail Bar/Fill", field="Image.fillAmount", equals=0)
    return s.won(t + 2).steps
