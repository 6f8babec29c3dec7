"""The slow-motion shots' rig for a level scene: the bullet-time controller with its template rails
and carts, the rail camera that shows them, the hit-camera anchor and the shot sounds. A scene
generator places the returned object among its roots and points its level dispatcher at the
returned controller. Standard library only.

    from bullet_time_rig import bullet_time_rig
    rig, controller = bullet_time_rig(music=music_object)
"""
from menu_scenes import comp, obj, ref

# Rails are waypoints in their own space. A flight or start rail's placement is its offset from the
# projectile or the start anchor it is copied under; a hit rail's space is turned to the bullet's
# heading (+z runs on past the target), and its cameras stand beside the target to see the bullet
# come in and strike.
START_RAILS = [
    ("DollyTrackStart1", [0.35, 0.12, -0.4], [[0, 0, 0], [-0.5, 0.05, 0.9]]),
    ("DollyTrackStart2", [-0.35, 0.1, -0.3], [[0, 0, 0], [0.45, 0.08, 0.8]]),
    ("DollyTrackStart3", [0, 0.3, -0.5], [[0, 0, 0], [0.3, -0.1, 1.0]]),
]
FLIGHT_RAILS = [
    ("DollyTrack1", [0.9, 0.25, -1.2], [[0, 0, 0], [-0.6, 0.05, 2.6]]),
    ("DollyTrack2", [-0.9, 0.3, -1.0], [[0, 0, 0], [0.5, 0.0, 2.4]]),
    ("DollyTrack3", [0.2, 0.9, -1.5], [[0, 0, 0], [0.1, -0.5, 2.8]]),
]
HIT_RAILS = [
    ("DollyTrackEnemy1", [[2.4, 0.3, -1.0], [2.0, 0.4, 0.8]]),
    ("DollyTrackEnemy2", [[-2.4, 0.5, -0.8], [-1.8, 0.3, 1.0]]),
    ("DollyTrackEnemy3", [[1.8, 1.0, -2.0], [1.2, 0.7, -0.8]]),
]
SKELETON_RAIL = ("DollyTrackSkeleton", [[1.2, 0.2, -0.6], [1.2, 0.2, 0.6]])


def _rail(name, waypoints, variant, position=(0, 0, 0)):
    path = comp("SmoothPath", {"m_Waypoints": waypoints})
    controller = comp(variant)
    controller["fields"] = {"path": {"ref": path["id"]}}
    return obj(name, [path, controller], position=list(position))


def _cart(name, speed):
    camera = obj("Virtual Camera", [comp("VirtualCamera")])
    return obj(name, [comp("DollyCart", {"m_Speed": speed}), comp("CameraCartController")], [camera])


def _sound(name, clip, loop=False, volume=1.0, active=True):
    source = comp("AudioSource", {"clip": {"asset": f"audio/bullet_time/{clip}"}, "playOnAwake": False,
                                  "loop": loop, "volume": volume})
    return obj(name, [source], active=active), source


def _setup(rail, cart, bounded):
    s = {"avaliableTrack": ref(rail), "avaliableDolly": ref(cart)}
    if bounded:
        s.update({"minDistance": 0, "maxDistance": 500})
    return s


def bullet_time_rig(music=None):
    """The rig's root object and its BulletTimeController component (for the dispatcher's field)."""
    rail_camera = obj("Rail Camera", [
        comp("Camera", {"fieldOfView": 45, "nearClipPlane": 0.05, "farClipPlane": 600, "depth": 7}),
        comp("CameraBrain"),
        comp("DepthOfField", {"focus": 1, "aperture": 0.05, "blurAmount": 0.5, "bloomSoftness": 0}, enabled=False),
    ], active=False)

    starts = [_rail(n, w, "RailcamBulletPathController", p) for n, p, w in START_RAILS]
    flights = [_rail(n, w, "RailcamBulletPathController", p) for n, p, w in FLIGHT_RAILS]
    hits = [_rail(n, w, "RailcamEnemyPathController") for n, w in HIT_RAILS]
    skeleton = _rail(SKELETON_RAIL[0], SKELETON_RAIL[1], "RailcamEnemyPathController")
    start_carts = [_cart(f"DollyCartStart{i}", 1.5) for i in range(1, 4)]
    flight_carts = [_cart(f"DollyCart{i}", 3) for i in range(1, 4)]
    hit_carts = [_cart(f"DollyCartEnemy{i}", 0.6) for i in range(1, 4)]
    skeleton_cart = _cart("DollyCartSkeleton", 0.4)

    flying, flying_src = _sound("Flying Sound", "flying", volume=0.8)
    loop_end, loop_end_src = _sound("Flying End Sound", "flying_end")
    hit, hit_src = _sound("Hit Sound", "hit")
    hit_skeleton, hit_skeleton_src = _sound("Hit Skeleton Sound", "hit_skeleton")
    hit_metal, hit_metal_src = _sound("Hit Metal Sound", "hit_metal")
    fire, _ = _sound("Fire Sound", "fire_loop", loop=True, volume=0.6, active=False)
    fire["components"][0]["fields"]["playOnAwake"] = True
    normal_cam = obj("Normal Virtual Camera", [
        comp("VirtualCamera", {"Priority": 20}),
        comp("AudioSource", {"clip": {"asset": "audio/bullet_time/whoosh"}, "playOnAwake": False})], active=False)
    speed_lines = obj("Speed Lines", [], active=False)
    anchor = obj("Hit Camera Anchor", [])

    fields = {
        "TankShellSlowMoo": False,
        "cameraBrain": ref(rail_camera, component="CameraBrain"),
        "bulletStartTackingSetup": [_setup(r, c, True) for r, c in zip(starts, start_carts)],
        "bulletTackingSetup": [_setup(r, c, True) for r, c in zip(flights, flight_carts)],
        "enemyTrackingSetup": [_setup(r, c, False) for r, c in zip(hits, hit_carts)],
        "skeletonTrackingSetup": [_setup(skeleton, skeleton_cart, False)],
        "distanceToChangeCamera": 4,
        "finishingCameraDuration": 2,
        "SecondRailcam_Pos": ref(anchor),
        "BulletStartingAndFlyingSound": {"ref": flying_src["id"]},
        "BulletLoopEndFlyingSoundEffect": {"ref": loop_end_src["id"]},
        "BulletHitSound": {"ref": hit_src["id"]},
        "BulletHitSkeletonSound": {"ref": hit_skeleton_src["id"]},
        "BulletHitMetalSound": {"ref": hit_metal_src["id"]},
        "FireSoundEffect": ref(fire),
        "NormalVirtualCamera": ref(normal_cam),
        "SpeedLines": ref(speed_lines),
        "AmountofSpeedToAdd": 2,
        "AmmountOfTimeScaleToAdd": 0.002,
        "TimeToEnableNextSlowMoo": 10,
        "HowManySlowMooCanBeActiveInLevel": 4,
    }
    if music is not None:
        fields["MusicObj"] = ref(music)
    controller = comp("BulletTimeController", fields)
    rails = obj("Rails", [], starts + flights + hits + [skeleton])
    carts = obj("Carts", [], start_carts + flight_carts + hit_carts + [skeleton_cart])
    sounds = obj("Sounds", [], [flying, loop_end, hit, hit_skeleton, hit_metal, fire])
    root = obj("Bullet Time", [controller, comp("TimeScaleController", {"slowTimeScale": 0.2})],
               [rail_camera, rails, carts, sounds, normal_cam, speed_lines, anchor])
    return root, controller
