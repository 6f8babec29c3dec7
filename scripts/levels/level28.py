"""Level 28, desert: an artillery park by an oasis. Round the fire-control post (the content bundle's
model lands on it) stand two field guns behind sandbag walls, each with a fuel drum beside it, and an
ammunition truck; five gunners guard the park and two of our men come up with you from the palms.
Shoot the drums to blow the guns, shoot the truck and the post; each target lost calls up one more
man from the far side, and the level is won when every target is down and no enemy is left."""
import sys
from pathlib import Path

from level_kit import SANDBAG, SANDSTONE, STONE, WOOD, Script

if str(Path(__file__).resolve().parent) not in sys.path:
    sys.path.append(str(Path(__file__).resolve().parent))  # the chain parts beside this module
from chain_parts import objective_holder, on_target_down  # noqa: E402

POST = (10.0, 32.0)


def arrow(lv, y):
    """The red marker over a target, gone with it."""
    return {"id": lv.id(), "name": "Arrow", "layer": 2, "position": [0, y, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5], "isTrigger": True}},
                           {"type": "MeshRenderer", "fields": {"color": [0.9, 0.15, 0.1, 1]}}]}


def fire(lv, y):
    return {"id": lv.id(), "name": "Fire", "active": False, "position": [0, y, 0],
            "components": [{"type": "ParticleSystem", "fields": {"main": {"loop": True, "startLifetime": {"constant": 1}},
                                                                "emission": {"rateOverTime": {"constant": 40}}}}]}


def field_gun(lv, name, x, z, relief):
    """A gun only an explosion takes out (the drum beside it)."""
    gun_id, intact_id, hull_id, barrel_id = lv.id(), lv.id(), lv.id(), lv.id()
    fire_obj, arrow_obj = fire(lv, 1.0), arrow(lv, 3.0)
    return {"id": gun_id, "name": name, "tag": "Metal", "layer": 18, "position": lv.at(x, z),
            "rotation": [0, lv.facing((x, z), (x, 0)), 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [2.0, 1.6, 3.4], "center": [0, 0.8, 0]}},
                           {"type": "DestroyTank", "id": lv.id(),
                            "fields": {"DestroyBody": {"ref": hull_id}, "DestroyedTurret": {"ref": barrel_id},
                                       "Fire": {"ref": fire_obj["id"]}, "ArrowObj": {"ref": arrow_obj["id"]},
                                       "BlastForce": False, "EnablePoint": {"ref": relief["id"]},
                                       "DestroyObj": {"ref": intact_id}}}],
            "children": [
                {"id": intact_id, "name": "Intact Gun", "tag": "Metal", "layer": 18, "position": [0, 0.7, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 1.4, 3.0], "isTrigger": True}},
                                {"type": "MeshRenderer", "fields": {"color": [0.5, 0.45, 0.32, 1]}}],
                 "children": [{"id": lv.id(), "name": "Barrel", "tag": "Metal", "layer": 18,
                               "position": [0, 0.6, 2.0], "rotation": [-15, 0, 0],
                               "components": [{"type": "BoxCollider", "fields": {"size": [0.22, 0.22, 3.0], "isTrigger": True}},
                                              {"type": "MeshRenderer", "fields": {"color": [0.42, 0.4, 0.3, 1]}}]}]},
                {"id": hull_id, "name": "Gun Wreck", "tag": "Metal", "active": False, "position": [0, 0.3, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 3.0]}},
                                {"type": "MeshRenderer", "fields": {"color": [0.14, 0.13, 0.12, 1]}}]},
                {"id": barrel_id, "name": "Barrel Wreck", "tag": "Metal", "active": False,
                 "position": [1.2, 0.2, 1.0], "rotation": [0, 30, 80],
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.22, 0.22, 2.6]}},
                                {"type": "MeshRenderer", "fields": {"color": [0.12, 0.12, 0.1, 1]}}]},
                fire_obj, arrow_obj]}


def shot_target(lv, name, x, z, size, colour, on_down, local_yaw=0.0):
    """A target the player's shots set ablaze."""
    wreck_id = lv.id()
    fire_obj, arrow_obj = fire(lv, 0.3), arrow(lv, size[1] / 2 + 1.6)
    o = lv.solid(name, "Metal", x, z, size, colour, local_yaw=local_yaw, layer=18, components=[
        {"type": "ModelDestroy", "id": lv.id(),
         "fields": {"DestroyBody": {"ref": wreck_id}, "Fire": {"ref": fire_obj["id"]}, "Tanker": True,
                    "EnablePoint": {"ref": on_down["id"]}}}])
    o["children"] = [
        {"id": wreck_id, "name": f"{name} Wreck", "tag": "Metal", "active": False,
         "position": [0, -size[1] / 2 + 0.3, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [size[0] + 0.2, 0.6, size[2] + 0.2]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.13, 0.12, 0.11, 1]}}]},
        fire_obj, arrow_obj]
    return o


def build(lv):
    # The relief comes from beyond the palms at the far side, out of the guns' blast.
    relief = [lv.enemy(f"Relief Gunner {i}", x, z, active=False) for i, (x, z) in
              enumerate([(2, 45), (12, 49), (24, 53), (34, 44)], 1)]
    guards = [lv.enemy("West Gun Crew", 0, 33), lv.enemy("East Gun Crew", 20, 33),
              lv.enemy("Post Sentry", 13, 35), lv.enemy("Truck Driver", 6, 42),
              lv.enemy("Palm Picket", 26, 24)]
    enemies = lv.kill_all(guards + relief)

    truck_down = on_target_down(lv, "Truck Down", {"ref": relief[2]["id"]}, [])
    post_down = on_target_down(lv, "Post Down", {"ref": relief[3]["id"]}, [objective_holder(lv)])
    targets = lv.group_of("Targets", [
        field_gun(lv, "West Field Gun", 2, 29, relief[0]),
        field_gun(lv, "East Field Gun", 18, 29, relief[1]),
        shot_target(lv, "Ammunition Truck", 10, 41, (2.2, 2.2, 5.0), (0.45, 0.42, 0.3, 1), truck_down, local_yaw=80),
        shot_target(lv, "Fire-Control Post", *POST, (1.2, 1.6, 0.8), (0.3, 0.3, 0.28, 1), post_down,
                    local_yaw=lv.facing(POST, (0, 0)) - lv.yaw),
        truck_down, post_down])
    # Each drum sits in a group of its own, so a shot can look for it there without naming it once
    # it has gone up.
    drums = lv.group_of("Fuel Drums", [
        lv.group_of(f"{side} Drum Site", [{"id": lv.id(), "prefab": "props/OilDrum", "name": f"{side} Drum",
                                          "position": lv.at(x, 26.8, 0.5)}])
        for side, x in (("West", 4.4), ("East", 15.6))])

    cover = lv.group_of("Cover", [
        lv.solid("West Gun Sandbags", "Dirt", 2, 26, (3.4, 0.9, 0.7), SANDBAG),
        lv.solid("East Gun Sandbags", "Dirt", 18, 26, (3.4, 0.9, 0.7), SANDBAG),
        lv.solid("Post Sandbags", "Dirt", 12.5, 30.5, (0.7, 0.9, 2.5), SANDBAG),
        lv.solid("Well", "Concrete", 14, 21, (2, 0.9, 2), STONE),
        lv.solid("Palm 1", "Wood", -3, 8, (0.6, 4, 0.6), WOOD),
        lv.solid("Palm 2", "Wood", 6, 9, (0.6, 4, 0.6), WOOD),
        lv.solid("Palm 3", "Wood", 15, 10, (0.6, 4, 0.6), WOOD),
        lv.solid("Palm 4", "Wood", 24, 18, (0.6, 4, 0.6), WOOD),
        lv.solid("Dune Ridge", "Dirt", 8, 14, (5, 1.1, 1.4), SANDSTONE, local_yaw=-6),
        lv.solid("Low Rocks", "Dirt", -6, 20, (3, 1, 1.5), SANDSTONE, local_yaw=25),
        lv.solid("Far Palms", "Wood", 12, 50, (6, 3, 0.6), WOOD),
        lv.cover_marker("Cover West Gun", 2, 26.8), lv.cover_marker("Cover East Gun", 18, 26.8),
        lv.cover_marker("Cover Post", 13.2, 30.5), lv.cover_marker("Cover Well", 14, 22.2),
        lv.cover_marker("Cover Far Palms", 12, 50.7)])
    allies = lv.group_of("Allies", [lv.ally("Rifleman Hale", -2.5, 1.5), lv.ally("Rifleman Brook", 2.5, 1)])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", 7, 12.6), lv.pickup("Health", "Health Kit", -5, 18.5)])
    return [enemies, targets, drums, cover, allies, pickups]


def script(lv):
    e = "Level_28/Enemies"
    t_ = "Level_28/Targets"
    s = Script(lv).briefing()
    s.expect_count(10.6, e, 9)
    s.expect(10.6, "Level HUD/Enemies/EnemyLeft", field="Text.text", equals="9")
    s.expect(10.6, f"{e}/Relief Gunner 1", active=False)
    t = s.shoot_nearest(11.0, e, 10)
    s.reload(t)
    # A man left standing by a drum takes the shot meant for it: a second clip at whoever is still
    # up before the drums.
    t = s.shoot_nearest(t + 2.8, e, 10)
    s.reload(t)
    t += 3.5  # the clip ran dry on the last shot: its reload is under way already
    # Each target gets a second shot, as a soldier or an ally stepping into the first one's way
    # takes it; a drum a stray shot set off already is not there to aim at.
    for side, gun, relief in (("West", "West Field Gun", 1), ("East", "East Field Gun", 2)):
        drum = {"nearest": f"Level_28/Fuel Drums/{side} Drum Site", "field": "OilDrum.NoSlowMoo", "equals": True}
        for shot in (0, 0.5, 1.0):
            s.aim_at(t + shot, drum, (0, 0.1, 0))
            s.tap(t + shot + 0.4)
        # A hit on a burning drum lights its one-second fuse again.
        s.expect(t + 2.8, f"{t_}/{gun}", field="DestroyTank.Destroyed", equals=True)
        s.expect(t + 2.8, f"{t_}/{gun}/Arrow", active=False)
        s.expect(t + 2.8, f"{e}/Relief Gunner {relief}", active=True)
        t += 3.0
    for target, relief in (("Ammunition Truck", 3), ("Fire-Control Post", 4)):
        for shot in (0, 0.5):
            s.aim_at(t + shot, f"{t_}/{target}")
            s.tap(t + shot + 0.4)
        s.expect(t + 1.5, f"{t_}/{target}", active=False)
        s.expect(t + 1.5, f"{target} Wreck", active=True)
        s.expect(t + 1.5, f"{e}/Relief Gunner {relief}", active=True)
        t += 2.0
    s.expect(t, "Level_28/Objective", active=False)
    s.expect(t, "End Screens/GameComplete", active=False)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 2.8, e, 10)
    s.reload(t)
    t = s.shoot_nearest(t + 3.5, e, 8)  # for a relief gunner who keeps low behind the far palms
    s.expect_count(t + 1, e, 0)
    return s.won(t + 4).steps
