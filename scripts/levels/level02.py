"""Level 2, desert: a wadi ambush. The patrol walks up a dry riverbed with two allies beside it;
six riflemen wait behind the rims of both banks, three a side, staggered up the wadi. Boulders
in the bed give cover on the way up. Kill all."""
from level_kit import SANDBAG, SANDSTONE, Script

ENEMY_MANAGER = 20  # the scene's soldier dispatcher and voice channel


def patrol_start(lv):
    """Levels before 4 leave the soldier dispatcher off for their opening; this level has none, so
    it switches the dispatcher on itself when its group comes on."""
    own = lv.id()
    return {"id": own, "name": "Patrol Start", "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 0}},
        {"type": "GunRestAnimation", "fields": {"CanvasObj": {"ref": own}, "EnableObj": {"ref": ENEMY_MANAGER},
                                                 "DisableObjs": []}}]}


def build(lv):
    men = [lv.enemy("Left Bank Rifleman 1", -8.5, 13), lv.enemy("Right Bank Rifleman 1", 8.5, 16),
           lv.enemy("Left Bank Rifleman 2", -9, 22), lv.enemy("Right Bank Rifleman 2", 9, 25),
           lv.enemy("Left Bank Spotter", -8, 31), lv.enemy("Right Bank Spotter", 8.5, 34)]
    # The banks are rims of rock either side of the bed, broken where a gully comes down.
    banks = [lv.solid("Left Rim South", "Rock", -7, 13, (1.2, 0.8, 7), SANDSTONE, local_yaw=4),
             lv.solid("Left Rim Middle", "Rock", -7.5, 22.5, (1.2, 0.8, 6), SANDSTONE, local_yaw=-3),
             lv.solid("Left Rim North", "Rock", -6.8, 31, (1.2, 0.8, 5), SANDSTONE),
             lv.solid("Right Rim South", "Rock", 7, 16, (1.2, 0.8, 6.5), SANDSTONE, local_yaw=-5),
             lv.solid("Right Rim Middle", "Rock", 7.6, 25, (1.2, 0.8, 5.5), SANDSTONE, local_yaw=6),
             lv.solid("Right Rim North", "Rock", 7, 34, (1.2, 0.8, 5), SANDSTONE)]
    bed = [lv.solid("Boulder Near", "Rock", -2.5, 7, (2.2, 1.2, 1.6), SANDSTONE, local_yaw=20),
           lv.solid("Boulder Middle", "Rock", 2.5, 14, (2.4, 1.3, 1.8), SANDSTONE, local_yaw=-12),
           lv.solid("Boulder Far", "Rock", -1.5, 21, (2, 1.1, 1.5), SANDSTONE, local_yaw=35),
           lv.solid("Fallen Sandbags", "Sand", 1.5, 28, (3, 0.8, 0.8), SANDBAG, local_yaw=-8)]
    markers = [lv.cover_marker("Cover Left 1", -8.5, 13.9), lv.cover_marker("Cover Right 1", 8.5, 16.9),
               lv.cover_marker("Cover Left 2", -9, 22.9), lv.cover_marker("Cover Right 2", 9, 25.9),
               lv.cover_marker("Cover Bed 1", -2.5, 8.2, face=(0, 40)),
               lv.cover_marker("Cover Bed 2", 2.5, 15.3, face=(0, 40))]
    cover = lv.group_of("Cover", banks + bed + markers)
    allies = lv.group_of("Allies", [lv.ally("Ally Left", -2.2, -0.5), lv.ally("Ally Right", 2.2, -0.5)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -3.5, 5.5),
                                      lv.pickup("Health", "Health Kit", 3.5, 12.5)])
    return [patrol_start(lv), lv.kill_all(men), cover, allies, pickups]


MAGAZINE = 10  # the rifle the soldier levels start with


def volleys(s, start, group, shots, every=0.7, height=1.2):
    """As the kit's shoot_nearest, but the look follows the target up to each shot (riflemen leave
    their cover and run), and the magazine is changed before it runs dry; returns the end time.
    Level modules of this set share it."""
    t = start
    for k in range(shots):
        if k and k % (MAGAZINE - 1) == 0:
            s.reload(t)
            t += 2.8
        s.aim_nearest_enemy(t, group, height)
        s.aim_nearest_enemy(t + 0.38, group, height)
        s.tap(t + 0.4)
        t += every
    return t


def script(lv):
    s = Script(lv).briefing()
    g = "Level_2/Enemies"
    s.expect_count(10.6, g, 6)
    t = volleys(s, 11.0, g, 9)
    # riflemen come down into the bed behind the near boulder: step right for an angle on them
    s.reload(t)
    t = s.walk(t + 0.2, 0.6, forward=0, right=1.0)
    t = volleys(s, t + 2.4, g, 18)
    s.expect_count(t + 2, g, 0)
    return s.won(t + 2).steps
