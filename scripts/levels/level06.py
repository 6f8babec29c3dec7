"""Level 6, snow: a frozen village square. A short street between two houses opens on a square
with a well, a sledge and a woodpile; seven riflemen hold it at close quarters, two of them in the
doorways at the far side. A lane behind the west houses is the flank: it comes out beside the
well, behind the men who watch the street. Kill all."""
from level_kit import SNOWBANK, STONE, WOOD, Script


def waypoint(lv, name, x, z):
    return {"id": lv.id(), "name": name, "position": lv.at(x, z)}


def build(lv):
    men = [lv.enemy("Well Rifleman", -1, 18.6), lv.enemy("Sledge Rifleman", 4, 20.2),
           lv.enemy("Woodpile Rifleman", -7, 21.2), lv.enemy("Doorway Rifleman East", 7.5, 14.5),
           lv.enemy("Doorway Rifleman North", 1, 24.5), lv.enemy("Square Rifleman", -4, 23.5),
           lv.enemy("Lane Watcher", -13, 19, face=(-13, 2))]
    houses = lv.group_of("Houses", [
        lv.solid("House West", "Stone", -7.5, 8, (6, 4, 7), STONE),
        lv.solid("House West Roof", "Wood", -7.5, 8, (6.6, 0.4, 7.6), WOOD, y=4.2),
        lv.solid("House East", "Stone", 6.5, 8, (6, 4, 7), STONE),
        lv.solid("House East Roof", "Wood", 6.5, 8, (6.6, 0.4, 7.6), WOOD, y=4.2),
        lv.solid("House Far East", "Stone", 11, 16, (4, 4, 6), STONE),
        lv.solid("Chapel Wall", "Stone", -1, 27, (10, 5, 1.2), STONE),
        lv.solid("Barn West", "Wood", -10, 25.5, (5, 3.5, 4), WOOD),
        lv.solid("Lane Fence", "Wood", -16, 11, (0.3, 1.4, 16), WOOD),
        lv.solid("Lane Shed", "Wood", -11, 14.5, (2.2, 2.4, 2.2), WOOD)])
    cover = lv.group_of("Cover", [
        lv.solid("Well", "Stone", -1, 17, (1.8, 1.0, 1.8), STONE),
        lv.solid("Sledge", "Wood", 4, 18.8, (2.8, 1.1, 1.3), WOOD, local_yaw=-10),
        lv.solid("Woodpile", "Wood", -7, 19.8, (2.6, 1.2, 1.0), WOOD, local_yaw=15),
        lv.solid("Drift Street", "Dirt", 1.5, 11, (1.8, 0.9, 0.8), SNOWBANK),
        lv.solid("Drift Lane", "Dirt", -12.5, 9, (1.6, 1.0, 0.8), SNOWBANK),
        lv.cover_marker("Cover Well", -1, 18.4), lv.cover_marker("Cover Sledge", 4, 20),
        lv.cover_marker("Cover Woodpile", -7, 21), lv.cover_marker("Cover Street", 1.5, 10.2, face=(0, 20)),
        lv.cover_marker("Cover Lane", -12.5, 8.2, face=(-12, 20))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -12, 4),
                                      lv.pickup("Health", "Health Kit", -13.5, 12.5)])
    route = lv.group_of("Flank Route", [waypoint(lv, "Lane Mouth", -12.5, 3.5), waypoint(lv, "Lane End", -13, 17)])
    return [lv.kill_all(men), houses, cover, pickups, route]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_6/Enemies"
    s.expect_count(10.6, g, 7)
    t = s.shoot_nearest(11.0, g, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, g, 6)
    # the flank: out of the street into the lane behind the west houses
    s.aim_at(t, "Level_6/Flank Route/Lane Mouth")
    t = s.walk(t + 0.2, 2.4)
    s.aim_at(t, "Level_6/Flank Route/Lane End")
    t = s.walk(t + 0.2, 2.3)
    for burst in range(3):
        t = s.shoot_nearest(t + 0.3, g, 10)
        s.reload(t)
        t += 2.8
    s.expect_count(t, g, 0)
    return s.won(t).steps
