"""Writes soldier level 31 of scene "1" into its group Level_31 (ids 310000-319999).

A farmyard held by seven riflemen: a low field wall across the yard, a ruined barn on the left
and a hay cart on the right, with two more men back by the farmhouse. The player starts behind
a broken cart and a stretch of wall; a hedgerow along the right edge of the yard is the flank
that walks up past the hay cart. The level is won when every rifleman is down.

    python3 scripts/level31.py          # rewrite the group
    python3 scripts/level31.py --check  # exit 1 when the scene differs from what it writes
"""
import math

from scene1_groups import replace_children, write_or_check

FIRST_ID, LAST_ID = 310000, 319999
GROUP = 'Level_31'

PLAYER_AT = (0, 0, 0)  # row 31 of the level table: the player's feet, facing a little right of +z

STONE = (0.55, 0.53, 0.5, 1)
WOOD = (0.5, 0.36, 0.2, 1)
HAY = (0.78, 0.68, 0.36, 1)
HEDGE = (0.2, 0.36, 0.16, 1)
PLASTER = (0.72, 0.68, 0.6, 1)


def yaw_towards(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 2)


def solid(oid, name, tag, pos, size, colour, yaw=0):
    """A box the player, the soldiers and the shots meet."""
    o = {"id": oid, "name": name, "tag": tag, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size)}},
                        {"type": "MeshRenderer", "fields": {"color": list(colour)}}]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def marker(oid, name, at, face):
    return {"id": oid, "prefab": "cover/CoverMarker", "name": name, "position": list(at),
            "rotation": [0, yaw_towards(at, face), 0]}


def soldier(oid, name, at):
    return {"id": oid, "prefab": "soldiers/EnemySoldier", "name": name, "position": list(at),
            "rotation": [0, yaw_towards(at, PLAYER_AT), 0]}


# Where the riflemen stand: the field wall, the barn, the hay cart, the farmhouse.
RIFLEMEN = [
    ("Wall Rifleman Left", (-3.5, 0, 19.5)),
    ("Wall Rifleman Right", (4.5, 0, 20.5)),
    ("Barn Rifleman", (-7, 0, 24)),
    ("Cart Rifleman", (13, 0, 23)),
    ("Hayloft Rifleman", (-13, 0, 20)),
    ("Farmhouse Rifleman Left", (0, 0, 31)),
    ("Farmhouse Rifleman Right", (7, 0, 32)),
]


def line(key):
    return {"CharacterTextToSpeak": {"ref": 97}, "TextToShow": "speech_level31_" + key,
            "TextToSpeak_AudioClip": {"asset": f"audio/voice/level31_{key}_en"},
            "Chinese_TextToSpeak_AudioClip": {"asset": f"audio/voice/level31_{key}_zh"}}


def speech(s):
    """Said on the way up the hedgerow: the flank, then the man the cart hides."""
    return {"id": s, "name": "Speech", "children": [
        {"id": s + 1, "name": "Hedgerow Line", "layer": 2, "position": [9, 1, 9.4], "rotation": [0, 44, 0],
         "components": [
             {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [6, 4, 2]}},
             {"type": "AudioSource", "id": s + 2, "fields": {"playOnAwake": False}},
             {"type": "PlayerCharacterSpeak", "id": s + 3, "fields": {
                 **line("hedgerow"), "ActiveNextVoiceOver": {"ref": s + 4}}}]},
        {"id": s + 4, "name": "Cart Line", "active": False, "components": [
            {"type": "AudioSource", "id": s + 5, "fields": {"playOnAwake": False}},
            {"type": "PlayerCharacterSpeak", "id": s + 6, "fields": {
                **line("cart"), "OnStart_TextToSpeak": True, "DelayOnStart_TextToSpeak": 0.5}}]},
    ]}


def build():
    b = FIRST_ID
    enemies = {"id": b + 10, "name": "Enemies", "components": [
        {"type": "EnemyCount", "id": b + 11, "fields": {
            "KillAllEnemies": True,
            "EnemyLeft": {"ref": 52},
            "ObjectiveKillAllEnemies": {"ref": 55},
            "AllObjectivesCompletes": []}}],
        # One child per rifleman: the counter starts at its number of children.
        "children": [soldier(b + 20 + i, name, at) for i, (name, at) in enumerate(RIFLEMEN)]}
    c = b + 100
    cover = {"id": c, "name": "Cover", "children": [
        # The player's own cover at the start.
        solid(c + 1, "Broken Cart", "Wood", (-2.5, 0.55, 5.5), (2.6, 1.1, 1.3), WOOD, yaw=8),
        solid(c + 2, "Yard Wall Stub", "Concrete", (3.8, 0.5, 7), (3, 1, 0.5), STONE, yaw=10),
        # The field wall across the yard, broken in the middle: low enough to fire over.
        solid(c + 3, "Field Wall West", "Concrete", (-5, 0.45, 16.5), (6, 0.9, 0.5), STONE, yaw=10),
        solid(c + 4, "Field Wall East", "Concrete", (5.5, 0.45, 18), (5, 0.9, 0.5), STONE, yaw=10),
        # The ruined barn on the left: its walls stand higher than a man.
        solid(c + 5, "Barn Wall", "Concrete", (-10.5, 1.5, 27), (7, 3, 0.6), PLASTER, yaw=10),
        solid(c + 6, "Barn Side", "Concrete", (-14, 1.5, 24), (0.6, 3, 6), PLASTER, yaw=10),
        # The hay cart the right flank walks up to.
        solid(c + 7, "Hay Cart", "Wood", (11, 0.7, 20), (2.2, 1.4, 3.4), HAY, yaw=20),
        # The right flank: a hedgerow from the start up the yard's edge.
        solid(c + 8, "Hedgerow", "Wood", (15.5, 0.9, 12), (1.2, 1.8, 14), HEDGE, yaw=10),
        # The farmhouse front, behind the last two men.
        solid(c + 9, "Farmhouse", "Concrete", (4, 2, 36), (12, 4, 3), PLASTER, yaw=10),
        solid(c + 10, "Well", "Concrete", (2, 0.5, 26), (1.4, 1, 1.4), STONE),
        marker(c + 20, "Cover 1", (-5, 0, 17.5), PLAYER_AT),
        marker(c + 21, "Cover 2", (5.3, 0, 19), PLAYER_AT),
        marker(c + 22, "Cover 3", (11.2, 0, 21.8), PLAYER_AT),
        marker(c + 23, "Cover 4", (2, 0, 27), PLAYER_AT),
    ]}
    pickups = {"id": b + 200, "name": "Pickups", "children": [
        {"id": b + 201, "prefab": "pickups/Ammo", "name": "Ammo Box", "position": [-3, 0.05, 3.5]},
        {"id": b + 202, "prefab": "pickups/Health", "name": "Health Kit", "position": [14.3, 0.05, 15]},
    ]}
    return [enemies, cover, speech(b + 300), pickups]


def main():
    write_or_check(lambda scene: replace_children(scene, GROUP, FIRST_ID, LAST_ID, build()), "scripts/level31.py", GROUP)


if __name__ == '__main__':
    main()
