"""Level 35, desert, a night raid on the ground of level 25: the depot's compound at the head of the
wadi, its fuel tanks burned-out wrecks, now a stronghold. Lanterns show the two sentries on the
wadi's rims, a brazier the pair at the gate; three riflemen sleep among the wrecks by the tent and a
lookout keeps the tower. Alone, no charge this time: kill all eight. Level 35 shares level 25's
group for the content bundle's model, so that model stays hidden with level 25's group here."""
from level_kit import SANDSTONE, Script, module

LANTERN = (1.0, 0.72, 0.35, 1)
CANVAS = (0.6, 0.55, 0.42, 1)
WRECK = (0.13, 0.12, 0.11, 1)


def lamp(lv, name, x, z, height=1.6, reach=7.0):
    """A lantern on a post: a small light the raid is seen by."""
    post = lv.solid(name, "Wood", x, z, (0.12, height, 0.12), (0.3, 0.22, 0.14, 1))
    post["children"] = [{"id": lv.id(), "name": "Light", "position": [0, height / 2 + 0.1, 0], "layer": 2,
                         "components": [{"type": "BoxCollider", "fields": {"size": [0.25, 0.3, 0.25], "isTrigger": True}},
                                        {"type": "MeshRenderer", "fields": {"color": list(LANTERN)}},
                                        {"type": "Light", "fields": {"type": 2, "color": list(LANTERN),
                                                                     "intensity": 1.6, "range": reach}}]}]
    return post


def build(lv):
    men = [lv.enemy("Rim Sentry Left", -14, 22), lv.enemy("Rim Sentry Right", 19, 19),
           lv.enemy("Gate Sentry Left", 3.5, 24.5), lv.enemy("Gate Sentry Right", 9.5, 24.5),
           lv.enemy("Sleeper By The Tent", 9, 30.5), lv.enemy("Sleeper By The Wrecks", 4, 36),
           lv.enemy("Sleeper At The Wall", 1, 33), lv.enemy("Tower Lookout", 16, 36.5)]
    ground = module(25).ground(lv)
    camp = lv.group_of("Camp", ground + [
        lv.solid("Tank Wreck West", "Metal", 2.5, 33, (2.4, 1.0, 2.4), WRECK),
        lv.solid("Tank Wreck East", "Metal", 9.5, 33, (2.4, 1.0, 2.4), WRECK),
        lv.solid("Tank Wreck North", "Metal", 6, 35.5, (2.4, 1.0, 2.4), WRECK),
        lv.solid("Tent", "Wood", 10, 28.5, (2.6, 1.6, 2.0), CANVAS),
        lv.solid("Burned Truck", "Metal", -6, 16, (2.2, 1.6, 4.6), WRECK, local_yaw=35),
        lv.solid("Rim Rocks Left", "Dirt", -15, 20, (3, 1.1, 1.4), SANDSTONE, local_yaw=10),
        lv.solid("Rim Rocks Right", "Dirt", 18, 17, (3, 1.1, 1.4), SANDSTONE, local_yaw=-20),
        lv.cover_marker("Cover Rim Left", -15, 20.8), lv.cover_marker("Cover Rim Right", 18, 17.8),
        lv.cover_marker("Cover Gate Left", 1.5, 26.8), lv.cover_marker("Cover Gate Right", 11, 26.8),
        lv.cover_marker("Cover Wreck West", 2.5, 34.4), lv.cover_marker("Cover Wreck East", 9.5, 34.4)])
    lamps = lv.group_of("Lamps", [lamp(lv, "Lantern Left", -13, 23), lamp(lv, "Lantern Right", 20, 20),
                                  lamp(lv, "Brazier", 6.5, 23.2, height=0.9, reach=9.0),
                                  lamp(lv, "Camp Lamp", 7, 30.5, reach=8.0)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -4, 12), lv.pickup("Health", "Health Kit", -9, 18)])
    return [lv.kill_all(men), camp, lamps, pickups]


def script(lv):
    e = "Level_35/Enemies"
    s = Script(lv).briefing()
    s.expect_count(10.6, e, 8)
    s.expect(10.6, "Level_25", active=False)
    t = s.shoot_nearest(11.0, e, 10)
    # The rest keep behind the rim rocks and the gate: up the wadi to the ammunition for an angle.
    s.aim_at(t, "Level_35/Pickups/Ammo Box")
    t = s.walk(t + 0.2, 2.3)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    # Two hold the right rim by the rocks: across towards the brazier to see past them.
    s.aim_at(t, "Level_35/Lamps/Brazier")
    t = s.walk(t + 0.2, 1.8)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    # Whoever still stands keeps behind the tent, the tower's rocks or the left rim: along the
    # compound's front to the right, where each of them is in the open, then back across to the
    # health kit below the left rim.
    brazier = "Level_35/Lamps/Brazier"
    s.reload(t)
    t = s.walk_to(t + 0.2, brazier, 1.4, offset=s.local_offset(7.5, -1.2, -0.45))
    t = s.shoot_nearest_reloading(t + 0.3, e, 14, clip=10)
    # The right gate sentry keeps behind the gate post and the tent: in through the gate and round
    # the tent's far side, from where he is in the open.
    s.reload(t)
    for dx, dz, seconds in ((1.5, 0.8, 1.0), (1.4, 3.6, 0.4), (1.4, 7.2, 0.45), (5.5, 7.2, 0.5)):
        t = s.walk_to(t + 0.1, brazier, seconds, offset=s.local_offset(dx, dz, -0.45))
    t = s.shoot_nearest_reloading(t + 0.3, e, 8, clip=10)
    s.reload(t)
    t = s.walk_to(t + 0.2, brazier, 1.2, offset=s.local_offset(-6.5, -2.2, -0.45))
    t = s.walk_to(t, brazier, 1.4, offset=s.local_offset(-15.5, -4.9, -0.45))
    t = s.shoot_nearest_reloading(t + 0.3, e, 10, clip=10)
    s.expect_count(t + 2, e, 0)
    return s.won(t + 2).steps
