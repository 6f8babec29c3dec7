"""Level 9, snow: a ridge outpost. Five riflemen behind snowbanks and a log pile on the slope
ahead; the left is open ground, the right has a line of fir stumps to move up behind. Kill all."""
from level_kit import SNOWBANK, WOOD, Script


def build(lv):
    men = [lv.enemy("Bank Rifleman Left", -4, 18), lv.enemy("Bank Rifleman Right", 5, 19),
           lv.enemy("Log Pile Rifleman", 10, 25), lv.enemy("Ridge Rifleman", -2, 28),
           lv.enemy("Lookout", 3, 33)]
    cover = lv.group_of("Cover", [
        lv.solid("Start Snowbank", "Dirt", -1.5, 5, (3, 1, 0.8), SNOWBANK),
        lv.solid("Snowbank Left", "Dirt", -4, 16.5, (3.5, 0.9, 0.7), SNOWBANK),
        lv.solid("Snowbank Right", "Dirt", 5, 17.5, (3, 0.9, 0.7), SNOWBANK, local_yaw=-8),
        lv.solid("Log Pile", "Wood", 10, 23.5, (3, 1.1, 1.2), WOOD, local_yaw=15),
        lv.solid("Fir Stump 1", "Wood", 12, 8, (0.9, 1.4, 0.9), WOOD),
        lv.solid("Fir Stump 2", "Wood", 13, 14, (0.9, 1.4, 0.9), WOOD),
        lv.cover_marker("Cover 1", -4, 17.4), lv.cover_marker("Cover 2", 5, 18.4),
        lv.cover_marker("Cover 3", 10, 24.6)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 1.5, 3), lv.pickup("Health", "Health Kit", 12.5, 11)])
    return [lv.kill_all(men), cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    s.expect_count(10.6, "Level_9/Enemies", 5)
    t = s.shoot_nearest(11.0, "Level_9/Enemies", 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, "Level_9/Enemies", 8)
    s.expect_count(t + 2, "Level_9/Enemies", 0)
    return s.won(t + 2).steps
