"""Level 3, snow: the edge of a fir forest. Six riflemen hold the tree line ahead, among the trunks
and behind a fallen log and a rock; a boulder and a woodpile cover the approach, and the dog is sent
at the nearest of them. Kill all."""
from level_kit import SNOWBANK, STONE, WOOD, Script

# The scene's enemy manager stays off up to level 3, so this level brings its own: the soldiers'
# stepping, their tracers and their voice channel (the same clips as the scene's).
VOICES = {name: {"audioclips": [{"asset": f"audio/sound_effects/{c}"} for c in clips]} for name, clips in [
    ("seesThePlayer", ["enemy_spotted", "enemy_sound_what"]), ("attacking", ["open_fire", "attack"]),
    ("chassing", ["go_go_sound", "go_there"]), ("goingToCover", ["get_down"]), ("getOutfromCover", ["go_go_sound"]),
    ("dogAttacking", ["enemy_dog_bite_sound"]), ("meeleAttacking", ["aaa_melee_sound"]),
    ("allertingOtherEnemies", ["enemy_spotted"]), ("reloading", ["reloading"])]}
ORDER = ["seesThePlayer", "attacking", "chassing", "goingToCover", "getOutFromCover", "dogAttacking", "meeleAttack",
         "reloading", "allertingOtherEnemies"]


def enemy_manager(lv):
    fields = dict(VOICES)
    fields.update({"audioClipsToBePlayed": [{"VoiceType": i} for i in range(9)],
                   "Priority": ["dogAttacking", "seesThePlayer", "reloading", "goingToCover", "attacking", "chassing",
                                "getOutFromCover", "meeleAttack", "allertingOtherEnemies"],
                   "delayBetweenOtherSound": 1})
    fields.update({f"IndexOf_{name}": i for i, name in enumerate(ORDER)})
    return {"id": lv.id(), "name": "Enemy Manager", "components": [
        {"type": "EnemiesManager", "id": lv.id()}, {"type": "AudioSource", "id": lv.id(), "fields": {"playOnAwake": False}},
        {"type": "EnemyVoiceManager", "id": lv.id(), "fields": fields}]}

# Trunks of the forest edge (x, z): a loose line at 18-30 m with thicker forest behind.
TRUNKS = [(-14, 19), (-9, 21), (-5, 18.5), (-1, 22), (3, 19.5), (7.5, 21.5), (11, 18), (15, 20.5),
          (-12, 26), (-6, 27.5), (0, 28), (5, 26.5), (10, 28), (-3, 33), (4, 34), (12, 33)]


def build(lv):
    men = [lv.enemy("Log Rifleman", -6, 23.5), lv.enemy("Rock Rifleman", 8, 23),
           lv.enemy("Trunk Rifleman Left", -12, 21.5), lv.enemy("Trunk Rifleman Right", 13, 22),
           lv.enemy("Deep Rifleman", 1, 30), lv.enemy("Sentry", -2, 36)]
    trees = lv.group_of("Trees", [lv.solid(f"Fir Trunk {i + 1}", "Wood", x, z, (0.7, 6, 0.7), WOOD)
                                  for i, (x, z) in enumerate(TRUNKS)])
    cover = lv.group_of("Cover", [
        lv.solid("Boulder", "Stone", -3, 7, (2.4, 1.2, 1.6), STONE, local_yaw=12),
        lv.solid("Woodpile", "Wood", 6, 11, (2.6, 1.1, 1.1), WOOD, local_yaw=-20),
        lv.solid("Drift", "Dirt", -9, 12, (3.5, 0.9, 0.9), SNOWBANK, local_yaw=10),
        lv.solid("Fallen Log", "Wood", -6, 22.3, (4.5, 0.8, 0.8), WOOD, local_yaw=8),
        lv.solid("Rock", "Stone", 8, 21.8, (2.2, 1.1, 1.3), STONE),
        lv.cover_marker("Cover Log", -6, 23.3), lv.cover_marker("Cover Rock", 8, 22.9),
        lv.cover_marker("Cover Boulder", -3, 8.2, face=(0, 30)), lv.cover_marker("Cover Woodpile", 6, 12.2, face=(0, 30))])
    pickups = lv.group_of("Pickups", [lv.pickup("Ammo", "Ammo Box", -4, 5.8), lv.pickup("Health", "Health Kit", 6.5, 9.5)])
    return [enemy_manager(lv), lv.kill_all(men), trees, cover, pickups]


def script(lv):
    s = Script(lv).briefing()
    g = "Level_3/Enemies"
    s.expect_count(10.6, g, 6)
    # the dog goes for the nearest rifleman while the player fights the rest
    s.expect(10.8, "SoldierPlayer/Canvas/DogAttackButton", active=True)
    s.add(11.0, click="SoldierPlayer/Canvas/DogAttackButton")
    s.expect(11.2, "Dog", field="DogScript.AttackMode", equals=True)
    t = 12.0
    for burst in range(4):
        t = s.shoot_nearest(t, g, 10)
        s.reload(t)
        t += 2.8
    s.expect_count(t + 2, g, 0)
    return s.won(t + 2).steps
