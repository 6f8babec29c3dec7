"""Level 30, snow: a retreating column halted at a crossroads in the snow, with two of our men
beside the player. Six soldiers hold the halt around the column's field radio, a fuel sled and an
ammunition sled. Any hit wrecks a target, and each wreck calls a man up from the rear; the level is
won when every soldier is dead, the called-up ones included, so all three targets must go.

The field radio's model comes with the content bundle into the group's child "Objective"; the site
moves that holder onto the radio's crate, and the radio's wreck puts it away. The radio's collider
(crate and set), its crate and its wreck stand here with or without the bundle."""
from level_kit import SNOWBANK, STONE, WOOD, Script

RADIO = (14.0, 23.0)  # the objective, in the start's frame
RADIO_CRATE = 0.6  # the radio stands on its crate


def objective_holder(lv):
    """The id of the group's child 1, where the set-up puts the downloaded objective."""
    return 10000 + lv.n * 10 + 2


def objective_site(lv, at, yaw, y=0.0):
    """Moves the holder, and with it the downloaded model, onto the objective on the first frame."""
    return {"id": lv.id(), "name": "Objective Site", "components": [
        {"type": "ChangePositionAndRotationOfObj", "fields": {
            "Obj": {"ref": objective_holder(lv)}, "PositionOfObj": lv.at(*at, y), "RotationOfObj": [0, yaw, 0]}}]}


def target(lv, name, at, size, colour, relief_id, wreck_extra=(), crate=None):
    """A target any hit wrecks: the model goes, its wreck and fire show, a man is called up. With
    `crate` only the crate of that height is drawn and the rest of the box is left for a model that
    stands on it."""
    wreck_id, fire_id = lv.id(), lv.id()
    yaw = lv.facing(at, (0, 0))
    looks = []
    if crate is None:
        drawn = [{"type": "MeshRenderer", "fields": {"color": list(colour)}}]
    else:
        drawn = []
        looks = [{"id": lv.id(), "name": "Crate", "position": [0, (crate - size[1]) / 2, 0],
                  "scale": [size[0], crate, size[2]],
                  "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                                 {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}]
    return {"id": lv.id(), "name": name, "tag": "Metal", "layer": 18, "position": lv.at(*at, size[1] / 2),
            "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": list(size)}}, *drawn,
                           {"type": "ModelDestroy", "fields": {"DestroyBody": {"ref": wreck_id}, "Fire": {"ref": fire_id},
                                                               "Tanker": True, "EnablePoint": {"ref": relief_id}}}],
            "children": [*looks,
                {"id": lv.id(), "name": "Arrow", "layer": 2, "position": [0, size[1] / 2 + 1.6, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [0.9, 0.15, 0.1, 1]}}]},
                {"id": wreck_id, "name": name + " Wreck", "tag": "Metal", "active": False,
                 "position": [0, -size[1] / 4, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [size[0] + 0.2, size[1] / 2, size[2] + 0.2]}},
                                {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}},
                                *wreck_extra]},
                {"id": fire_id, "name": "Fire", "active": False, "position": [0, 0.3, 0],
                 "components": [{"type": "ParticleSystem", "fields": {
                     "main": {"loop": True, "startLifetime": {"constant": 1}},
                     "emission": {"rateOverTime": {"constant": 40}}}}]}]}


def build(lv):
    column = [lv.enemy("Radio Guard", 10, 22.5), lv.enemy("Sled Guard Left", 5, 18.5),
              lv.enemy("Sled Guard Right", 20, 18), lv.enemy("Rear Guard", 17.5, 24.5),
              lv.enemy("Wall Rifleman", 26, 15), lv.enemy("Forward Scout", 2, 12)]
    relief = [lv.enemy("Radio Relief", 16, 27, active=False), lv.enemy("Fuel Relief", 1, 21, active=False),
              lv.enemy("Ammunition Relief", 27, 21, active=False)]
    enemies = lv.kill_all(column + relief)
    radio_relief, fuel_relief, ammo_relief = (r["id"] for r in relief)

    # the radio's wreck takes the downloaded model away with the radio
    put_away = {"type": "ChangePositionAndRotationOfObj", "fields": {"DisableObj": [{"ref": objective_holder(lv)}]}}
    targets = lv.group_of("Targets", [
        target(lv, "Field Radio", RADIO, (1.3, 1.7, 0.9), WOOD, radio_relief, [put_away], crate=RADIO_CRATE),
        target(lv, "Fuel Sled", (6, 20.5), (1.6, 1.2, 3), (0.45, 0.42, 0.25, 1), fuel_relief),
        target(lv, "Ammunition Sled", (21.5, 20), (1.6, 1, 2.8), (0.36, 0.4, 0.3, 1), ammo_relief)])
    cover = lv.group_of("Cover", [
        lv.solid("Start Snowbank", "Dirt", 4, 5, (3, 1, 0.8), SNOWBANK),
        lv.solid("Snowbank Middle", "Dirt", 12, 10, (3, 0.9, 0.8), SNOWBANK, local_yaw=-10),
        lv.solid("Snowbank Right", "Dirt", 19, 9, (2.5, 0.9, 0.8), SNOWBANK, local_yaw=15),
        lv.solid("Broken Cart", "Wood", 6, 14.5, (2.2, 1.1, 1.4), WOOD, local_yaw=30),
        lv.solid("Field Wall", "Concrete", 26, 13.5, (4, 1.2, 0.5), STONE, local_yaw=-20),
        lv.solid("Radio Snowbank", "Dirt", 9.5, 21, (2.5, 0.9, 0.7), SNOWBANK),
        lv.solid("Fir Stump", "Wood", -3, 9, (0.9, 1.4, 0.9), WOOD),
        lv.cover_marker("Cover 1", 9.5, 21.8), lv.cover_marker("Cover 2", 26, 14.3),
        lv.cover_marker("Cover 4", 19, 9.8)])
    allies = lv.group_of("Allies", [lv.ally("Ally Left", -2, 2, face=(10, 20)), lv.ally("Ally Right", 7, 1.5, face=(14, 20))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 2, 3.5), lv.pickup("Health", "Health Kit", 12, 8.5),
                                      lv.pickup("Ammo", "Cart Ammo", 4.5, 13)])
    return [objective_site(lv, RADIO, lv.facing(RADIO, (0, 0)), RADIO_CRATE), enemies, targets, cover, allies, pickups]


def script(lv):
    s = Script(lv).briefing()
    e, tg = "Level_30/Enemies", "Level_30/Targets"
    s.expect_count(1.0, e, 9)  # before the allies open up on the scout during the briefing
    for name in ("Radio Relief", "Fuel Relief", "Ammunition Relief"):
        s.expect(10.6, f"{e}/{name}", active=False)
    # low on the body: they crouch behind the sleds and the snowbanks (a shot that goes wide may take a
    # sled, and call up its relief, early: the counts below allow for that)
    t = s.shoot_nearest_reloading(11.0, e, 16, clip=10, height=0.9)
    s.reload(t)
    t += 2.8
    for name in ("Field Radio", "Fuel Sled", "Ammunition Sled"):
        for _ in range(3):  # a shot may fly wide at this range; the spare ones go into the wreck
            s.aim_at(t, f"{tg}/{name}")
            s.tap(t + 0.4)
            t += 0.7
        s.expect(t, f"{tg}/{name}", active=False)
        s.expect(t, f"{name} Wreck", active=True)
    s.expect(t, "Level_30/Objective", active=False)
    # every target down, but the called-up men still count
    s.expect(t, e, field="EnemyCount.Counter", above=0)
    s.expect(t, "End Screens/GameComplete", active=False)
    # The rest keep low behind the field wall and the snowbanks: over to the health kit behind the
    # middle snowbank, from where the wall's end is open.
    t = s.walk_to(t, "Level_30/Cover/Snowbank Middle", 2.0, offset=s.local_offset(0, -1.5, -0.45))
    s.reload(t)
    t = s.shoot_nearest_reloading(t + 2.8, e, 30, clip=10, height=0.9)
    s.expect_count(t, e, 0)
    s.expect(t, "FPS Player", field="FPSPlayer.hitPoints", above=25)  # a longer fight on a bad day
    return s.won(t + 4).steps
