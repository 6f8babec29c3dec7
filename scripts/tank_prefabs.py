"""The tank mode's prefabs under content/prefabs/tanks/: the three player tank models, the enemy
tank, the shells, the slow-motion shell, the blasts and the falling tree. Used by tank_scene.py,
which writes them. Standard library only.

A player model is the hull itself: it carries the drive, the turret, the gun, its engine sounds and
its pain arrow, and its own collider on layer 16 (the enemy turrets' rays look for the drive on the
object they hit; the enemy shells hurt the health on the hull's parent). Each model's left track
holds as many road wheels as the drive's table expects of it (5, 5, 6).
"""
import menu_scenes
from menu_scenes import Ids, comp, obj, ref

PLAYER_TANK_LAYER = 16
ENEMY_TANK_LAYER = 12
TANK_PART_LAYER = 15
TREE_LAYER = 17
UNHIT_LAYER = 20

# name, tag, road wheels a side, hull size, colour, turret height
PLAYER_MODELS = [
    ("RussianTank", 5, [3.0, 1.3, 5.6], [0.3, 0.36, 0.22, 1], 1.2),
    ("RussianTank2", 5, [3.1, 1.4, 6.0], [0.27, 0.33, 0.2, 1], 1.25),
    ("AmericanTank2", 6, [2.9, 1.3, 6.2], [0.36, 0.38, 0.26, 1], 1.2),
]

# The player's shells and the enemies' shells do not stop at the shooter's own layers.
SHELL_RAY_MASK = ~((1 << 2) | (1 << PLAYER_TANK_LAYER) | (1 << UNHIT_LAYER)) & 0xFFFFFFFF


def _signed(mask):
    return mask - (1 << 32) if mask >= 1 << 31 else mask


def _child(name, position, comps=(), children=(), **extra):
    return obj(name, list(comps), list(children), position=list(position), **extra)


def _shape(name, mesh, position, scale, color, rotation=None, **extra):
    """A drawn part: a built-in mesh scaled on its own object, so the parts under it keep their size.
    `color` is a colour, or a material asset path for parts the mesh combine takes."""
    look = {"sharedMaterials": [{"asset": color}]} if isinstance(color, str) else {"color": color}
    o = obj(name, [comp("MeshFilter", {"mesh": mesh}), comp("MeshRenderer", look)],
            position=list(position), scale=list(scale), **extra)
    if rotation:
        o["rotation"] = list(rotation)
    return o


def materials():
    """Material asset path -> document: each model's paint and its darker trim."""
    out = {}
    for name, _, _, color, _ in PLAYER_MODELS:
        out[f"tanks/{name}"] = {"colors": {"_Color": color}}
        out[f"tanks/{name}Trim"] = {"colors": {"_Color": [round(c * 0.8, 3) for c in color[:3]] + [1]}}
    return out


def _body(name, size):
    """The hull's plates under "body.001", which the mesh combine merges 2 s after the first frame:
    one sub-mesh for the paint, one for the trim."""
    w, h, length = size
    color, dark = f"materials/tanks/{name}", f"materials/tanks/{name}Trim"
    plates = [
        _shape("Hull", "Cube", [0, 0, 0], [w - 0.5, h, length], color),
        _shape("Glacis", "Cube", [0, 0.15, length / 2 + 0.2], [w - 0.6, h * 0.6, 0.5], dark, rotation=[30, 0, 0]),
        _shape("Fender L", "Cube", [-(w / 2 - 0.2), h / 2 - 0.1, 0], [0.5, 0.1, length], dark),
        _shape("Fender R", "Cube", [w / 2 - 0.2, h / 2 - 0.1, 0], [0.5, 0.1, length], dark),
        _shape("Engine Deck", "Cube", [0, h / 2 + 0.05, -length / 2 + 0.9], [w - 1.0, 0.15, 1.4], dark),
    ]
    return obj("body.001", [comp("TankMeshCombine")], plates)


def _sound(name, clip, loop=False, volume=1.0):
    source = comp("AudioSource", {"clip": {"asset": f"audio/tanks/{clip}"}, "playOnAwake": False,
                                  "loop": loop, "volume": volume})
    return obj(name, [source]), source


def _wheels(count, half_width, length, hub_y, radius):
    """Colliders, meshes and bones of one side, front to back."""
    step = length / max(count - 1, 1)
    out = []
    for i in range(count):
        z = round(length / 2 - i * step, 3)
        out.append((z, half_width, hub_y, radius))
    return out


def player_tank(name, wheels_a_side, size, color, turret_y):
    menu_scenes.nid = Ids(1)
    w, h, length = size
    hub_y = -h / 2 - 0.05
    left, right, left_meshes, right_meshes, left_bones, right_bones = [], [], [], [], [], []
    wheel_objects = []
    for side, sign, cols, meshes, bones in (("L", -1, left, left_meshes, left_bones),
                                            ("R", 1, right, right_meshes, right_bones)):
        for i, (z, hw, y, r) in enumerate(_wheels(wheels_a_side, w / 2 - 0.25, length - 1.2, hub_y, 0.42)):
            x = sign * hw
            collider = comp("WheelCollider", {"radius": r, "suspensionDistance": 0.3, "mass": 40,
                                              "suspensionSpring": {"spring": 90000, "damper": 9000,
                                                                   "targetPosition": 0.5}})
            col = _child(f"{side}Col{i}", [x, y, z], [collider])
            mesh = _shape(f"{side}Wheel{i}", "Cylinder", [x, y, z], [0.84, 0.15, 0.84], [0.12, 0.12, 0.1, 1])
            bone = _child(f"{side}Bone{i}", [x, y - 0.4, z])
            wheel_objects += [col, mesh, bone]
            cols.append(ref(col, component="WheelCollider"))
            meshes.append(ref(mesh))
            bones.append(ref(bone))
    left_track = _shape("LeftTrack", "Cube", [-(w / 2 - 0.25), hub_y, 0], [0.5, 0.95, length - 0.4],
                        [0.1, 0.1, 0.1, 1])
    right_track = _shape("RightTrack", "Cube", [w / 2 - 0.25, hub_y, 0], [0.5, 0.95, length - 0.4],
                         [0.1, 0.1, 0.1, 1])
    dust = [_child(f"Dust{i}", [(-1) ** i * (w / 2 - 0.3), hub_y, -length / 2],
                   [comp("ParticleSystem", {"main": {"maxParticles": 40}})]) for i in range(2)]
    exhaust = _child("Exhaust", [0.6, h / 2, -length / 2 + 0.2],
                     [comp("ParticleSystem", {"main": {"maxParticles": 30}})])
    com = _child("COM", [0, -0.45, 0])

    muzzle = _child("Muzzle", [0, 0, 3.2])
    fire_smoke = _child("Fire Smoke", [0, 0, 3.3], [comp("ParticleSystem", {"main": {"maxParticles": 10}})])
    barrel = _shape("Barrel", "Cylinder", [0, 0, 1.6], [0.22, 1.6, 0.22], color, rotation=[90, 0, 0])
    elevator = _child("Gun", [0, 0.25, 0.9], children=[barrel, muzzle, fire_smoke])
    turret_shape = _shape("Turret Shell", "Cube", [0, 0.1, -0.2], [w * 0.7, 0.85, length * 0.42], color)
    turret = _child("Turret", [0, turret_y, 0], children=[turret_shape, elevator])
    arrow = _child("Pain Arrow", [0, 2.6, 0], active=False)

    idle, idle_src = _sound("Idle Engine", "idle_engine", loop=True, volume=0.5)
    running, running_src = _sound("Running Engine", "running_engine", loop=True, volume=0.6)
    shoot, shoot_src = _sound("Shoot", "tank_shot")
    brakes, brakes_src = _sound("Brakes", "brakes")
    turn, turn_src = _sound("Turret", "turret_turn", loop=True, volume=0.4)
    sounds = obj("Sounds", [], [idle, running, shoot, brakes, turn])

    rigid = comp("Rigidbody", {"mass": 6000, "drag": 0.05, "angularDrag": 2})
    # The hull's box takes in the turret: the enemy turrets look for the drive behind it.
    components = [
        comp("BoxCollider", {"size": [w, h + 1.6, length], "center": [0, 0.8, 0]}),
        rigid,
        comp("PainDirectionIndicator", {"arrow": ref(arrow)}),
        comp("AudioHandlingScript", {"IdleEngine": {"ref": idle_src["id"]},
                                     "RunningEngine": {"ref": running_src["id"]},
                                     "Shoot": {"ref": shoot_src["id"]}, "Brakes": {"ref": brakes_src["id"]},
                                     "Turret": {"ref": turn_src["id"]}}),
        comp("TankController", {
            "LeftChainCollider": left, "rightChainCollider": right,
            "LeftChainWheel": left_meshes, "leftTrackBones": left_bones,
            "RightChainWheel": right_meshes, "rightTrackBones": right_bones,
            "wheelRadius": 0.42, "maxAccel": 9000, "COM": ref(com), "MaxSpeed": 28,
            "AccelerationSpeed": 1.5, "WheelDustParticles": [ref(d) for d in dust],
            "exhaustSmoke": [ref(exhaust)], "rightTrack": ref(right_track), "leftTrack": ref(left_track),
            "trackTextureSpeed": 0.2}),
        comp("TankTurret", {
            "ClickMovement": True, "elevator": ref(elevator), "minElevation": -6, "maxElevation": 14,
            "rotator": ref(turret), "turnSpeed": 80, "AimTurnSpeed": 40,
            "CameraRay": _signed(SHELL_RAY_MASK), "TargetMask": _signed(SHELL_RAY_MASK)}),
        comp("FireScript", {
            "ShellSlowMooBlueprint": {"prefab": "tanks/SlowMotionShell"},
            "projectile": {"prefab": "tanks/Shell"}, "bulletSpawnPosition": ref(muzzle), "Turret": ref(turret),
            "force": 160, "RecoilForce": 0.6, "groundSmoke": {"prefab": "tanks/GroundSmoke"},
            "fireSmoke": ref(fire_smoke, component="ParticleSystem"),
            "hingeJointProperties": {"rigid": {"ref": rigid["id"]}, "Anchor": [0, 0, 0], "Axis": [1, 0, 0],
                                     "SpringDamper": 20}}),
        comp("TankInput"),
    ]
    root = obj(name, components, [_body(name, size), com, turret, arrow, sounds, left_track, right_track,
                                  *dust, exhaust, *wheel_objects], tag=name, layer=PLAYER_TANK_LAYER)
    # The pain arrow turns about the hull it sits on.
    menu_scenes.find_comp(root, "PainDirectionIndicator")["fields"]["Player"] = {"ref": root["id"]}
    return root


def enemy_tank():
    """An enemy tank: drives the path it is given, stops in range of the player's tank, turns its
    turret on it and fires; its health bar takes the player's shells; it leaves a wreck."""
    menu_scenes.nid = Ids(1)
    size = [3.0, 1.3, 5.6]
    color = [0.42, 0.4, 0.36, 1]
    left, right, left_meshes, right_meshes, left_bones, right_bones = [], [], [], [], [], []
    wheel_objects = []
    for side, sign, cols, meshes, bones in (("L", -1, left, left_meshes, left_bones),
                                            ("R", 1, right, right_meshes, right_bones)):
        for i, z in enumerate([1.8, 0, -1.8]):
            x = sign * 1.25
            col = _child(f"{side}Col{i}", [x, -0.7, z], [comp("WheelCollider", {
                "radius": 0.42, "suspensionDistance": 0.3, "mass": 40,
                "suspensionSpring": {"spring": 90000, "damper": 9000, "targetPosition": 0.5}})])
            mesh = _shape(f"{side}Wheel{i}", "Cylinder", [x, -0.7, z], [0.84, 0.15, 0.84], [0.12, 0.12, 0.1, 1])
            bone = _child(f"{side}Bone{i}", [x, -1.1, z])
            wheel_objects += [col, mesh, bone]
            cols.append(ref(col, component="WheelCollider"))
            meshes.append(ref(mesh))
            bones.append(ref(bone))
    com = _child("COM", [0, -0.45, 0])
    muzzle = _child("Muzzle", [0, 0, 3.3])
    fire_smoke = _child("Fire Smoke", [0, 0, 3.3], [comp("ParticleSystem", {"main": {"maxParticles": 10}})])
    barrel = _shape("Barrel", "Cylinder", [0, 0, 1.6], [0.22, 1.6, 0.22], color, rotation=[90, 0, 0])
    elevator = _child("Gun", [0, 0.3, 0.9], children=[barrel, muzzle, fire_smoke])
    # The turret is a part of the tank: its hits go to the health on the hull.
    turret = _child("Turret", [0, 1.25, 0], [comp("MeshRenderer", {"color": color}),
                                             comp("BoxCollider", {"size": [2.2, 0.9, 2.6]})], [elevator],
                    layer=TANK_PART_LAYER)
    tracks = [_shape(f"Track {side}", "Cube", [x, -0.7, 0], [0.5, 0.95, 5.0], [0.1, 0.1, 0.1, 1])
              for side, x in (("L", -1.25), ("R", 1.25))]

    idle, idle_src = _sound("Idle Engine", "idle_engine", loop=True, volume=0.4)
    running, running_src = _sound("Running Engine", "running_engine", loop=True, volume=0.5)
    shoot, shoot_src = _sound("Shoot", "tank_shot")
    brakes, brakes_src = _sound("Brakes", "brakes")
    sounds = obj("Sounds", [], [idle, running, shoot, brakes])

    bar_fill = comp("Image", {"color": [0.85, 0.15, 0.1, 1], "fillAmount": 1})
    bar = obj("Health Bar", [comp("Canvas"), comp("CanvasGroup", {"alpha": 1})],
              [obj("Fill", [menu_scenes.rt((0, 0), (3, 0.3)), bar_fill])], position=[0, 3.2, 0])

    wreck_anchor = _child("Turret Anchor", [0, 1.25, 0])
    # The kill line rides on the wreck, which outlives the tank: a slow-motion kill voices it two
    # seconds after the shell has removed the tank.
    speak = _child("Kill Line", [0, 0, 0], [comp("AudioSource", {"clip": {"asset": "audio/voice/tank_kill_en"},
                                                                   "playOnAwake": True})], active=False)
    wreck = _child("Wreck", [0, 0, 0], [comp("MeshRenderer", {"color": [0.12, 0.11, 0.1, 1]})], [wreck_anchor, speak],
                   active=False, layer=2)
    wreck_turret = _child("Wreck Turret", [0, 1.25, 0], [comp("MeshRenderer", {"color": [0.1, 0.1, 0.09, 1]}),
                                                          comp("BoxCollider", {"size": [2, 0.8, 2.4]})],
                          active=False, layer=2)
    fire = _child("Fire", [0, 1.5, 0], [comp("ParticleSystem", {"main": {"maxParticles": 60}}),
                                         comp("AudioSource", {"clip": {"asset": "audio/tanks/wreck_fire"},
                                                              "playOnAwake": True, "loop": True, "volume": 0.5})],
                  active=False)

    root = obj("EnemyTank", [
        comp("BoxCollider", {"size": size}),
        comp("Rigidbody", {"mass": 6000, "drag": 0.05, "angularDrag": 2}),
        comp("MeshRenderer", {"color": color}),
        comp("AudioHandlingScript", {"IdleEngine": {"ref": idle_src["id"]},
                                     "RunningEngine": {"ref": running_src["id"]},
                                     "Shoot": {"ref": shoot_src["id"]}, "Brakes": {"ref": brakes_src["id"]}}),
        comp("EnemyHealth", {"HealthBar": {"ref": bar_fill["id"]}}),
        comp("EnemyTankController", {
            "LeftChainCollider": left, "rightChainCollider": right,
            "LeftChainWheel": left_meshes, "leftTrackBones": left_bones,
            "RightChainWheel": right_meshes, "rightTrackBones": right_bones,
            "maxAccel": 9000, "COM": ref(com), "MaxSpeed": 14, "AccelerationSpeed": 1.5, "SlowMoo": False}),
        comp("EnemyTankMovement", {"InLoop": False}),
        comp("EnemyTankTurret", {"elevator": ref(elevator), "rotator": ref(turret), "maxElevation": 10,
                                 "turnSpeed": 40, "StopWhenEnemySpotted": True, "AttackDistance": 70}),
        comp("EnemyFireScript", {"projectile": {"prefab": "tanks/EnemyShell"}, "bulletSpawnPosition": ref(muzzle),
                                 "Turret": ref(turret), "force": 70, "cooldownCounter": 3.5,
                                 "fireSmoke": ref(fire_smoke)}),
        comp("DestroyTank1", {"DestroyBody": ref(wreck), "DestroyedTurret": ref(wreck_turret), "Fire": ref(fire),
                              "HUD": ref(bar), "PlayerSpeak": ref(speak)}),
    ], [com, turret, *tracks, sounds, bar, wreck, wreck_turret, fire, *wheel_objects], tag="Fire",
        layer=ENEMY_TANK_LAYER)
    return root


def shell():
    menu_scenes.nid = Ids(1)
    return obj("Shell", [
        comp("Rigidbody", {"mass": 1, "useGravity": False}),
        comp("BoxCollider", {"size": [0.25, 0.25, 0.7], "isTrigger": True}),
        comp("MeshRenderer", {"color": [0.8, 0.65, 0.3, 1]}),
        comp("AudioSource", {"playOnAwake": False, "volume": 0.9}),
        comp("ShellScript", {"ExplosionParticle": {"prefab": "tanks/ShellBlast"},
                             "ShellExplosion": {"asset": "audio/tanks/shell_explosion"},
                             "TankExplosion": {"asset": "audio/tanks/tank_explosion"},
                             "layerMask": _signed(SHELL_RAY_MASK)}),
    ], layer=UNHIT_LAYER)


def enemy_shell():
    menu_scenes.nid = Ids(1)
    return obj("EnemyShell", [
        comp("Rigidbody", {"mass": 1, "useGravity": False}),
        comp("BoxCollider", {"size": [0.25, 0.25, 0.7], "isTrigger": True}),
        comp("MeshRenderer", {"color": [0.9, 0.4, 0.2, 1]}),
        comp("AudioSource", {"playOnAwake": False, "volume": 0.8}),
        comp("EnemyShellScript", {"ExplosionParticle": {"prefab": "tanks/ShellBlast"},
                                  "ShellExplosion": {"asset": "audio/tanks/shell_explosion"},
                                  "TankExplosion": {"asset": "audio/tanks/tank_hit"}}),
    ], layer=UNHIT_LAYER)


def slow_motion_shell():
    menu_scenes.nid = Ids(1)
    spin = _child("Spin", [0, 0, 0], [comp("MeshRenderer", {"color": [0.85, 0.7, 0.3, 1]})])
    flash = _child("Muzzle Flash", [0, 0, 0.4], [comp("ParticleSystem", {"main": {"maxParticles": 12}})],
                   active=False)
    return obj("SlowMotionShell", [
        comp("AudioSource", {"playOnAwake": False}),
        comp("TankShellSlowMoo", {"ExplosionParticle": {"prefab": "tanks/ShellBlast"},
                                  "TankExplosion": {"asset": "audio/tanks/tank_explosion"},
                                  "rotationSpeed": [0, 0, 720], "FireMuzzleEffect": ref(flash)}),
    ], [spin, flash], layer=UNHIT_LAYER)


def blast(name, particles, lifetime):
    menu_scenes.nid = Ids(1)
    return obj(name, [comp("ParticleSystem", {"main": {"maxParticles": particles, "duration": lifetime, "loop": False},
                                              "emission": {"rateOverTime": {"constant": particles}}})], layer=2)


def falling_tree():
    menu_scenes.nid = Ids(1)
    return obj("FallingTree", [
        comp("Rigidbody", {"mass": 300}),
        comp("CapsuleCollider", {"radius": 0.4, "height": 8, "center": [0, 4, 0]}),
        comp("MeshRenderer", {"color": [0.2, 0.33, 0.15, 1]}),
        comp("TreeHandlingScript", {"Force": 600}),
    ], layer=TREE_LAYER)


def prefabs():
    """Path under content/prefabs -> prefab document."""
    out = {f"tanks/{name}": player_tank(name, n, size, color, ty) for name, n, size, color, ty in PLAYER_MODELS}
    out.update({
        "tanks/EnemyTank": enemy_tank(),
        "tanks/Shell": shell(),
        "tanks/EnemyShell": enemy_shell(),
        "tanks/SlowMotionShell": slow_motion_shell(),
        "tanks/ShellBlast": blast("ShellBlast", 40, 2),
        "tanks/GroundSmoke": blast("GroundSmoke", 20, 1.5),
        "tanks/FallingTree": falling_tree(),
    })
    return out
