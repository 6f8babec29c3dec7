#!/usr/bin/env python3
"""Writes content/scripts/waves.json: the player mans the Waves scene's mounted gun and sweeps it
across the field, the far line and then the near ground, holding the trigger through each sweep
and resting two seconds between sweeps so the heat gauge refills; the expectations check the
waves, the casings and the gauge. Standard library only; run from anywhere:

    python3 scripts/waves_script.py            # writes the file
    python3 scripts/waves_script.py --check    # exit 1 when the written file differs
"""
import json
import sys
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "scripts" / "waves.json"

LOOK = "Mounted Gun/Gun/Gun Camera"
FIRE = "Mounted Gun/Gun/HUD/Fire"
GAUGE = "Mounted Gun/Gun/HUD/Heat Gauge"
FIRST_SWEEP = 12.0
LAST_SWEEP_BEFORE = 237.0   # no sweep starts at or after this time
STEP = 0.25                 # seconds between two aim steps
REST = 2.0                  # trigger up between sweeps


def expect(t, path, field=None, **cond):
    e = {"path": path}
    if field:
        e["field"] = field
    e.update(cond)
    return {"at": t, "expect": e}


def manager(t, field, value):
    return expect(t, "Waves", "MachineGunner_EnemiesManager." + field, equals=value)


def checks():
    return [
        manager(0.5, "counter", -1),
        expect(0.5, "Overlook Camera", active=True),
        expect(0.5, "Mounted Gun/Gun/Casings/Casing 1", active=False),
        expect(0.5, GAUGE, "Image.fillAmount", equals=1),
        {"at": 3.0, "inspect": {"findAll": "EnemyAI"}, "fields": ["EnemyAI.aiStates", "CharacterStats.health"]},
        manager(12.0, "counter", 0),
        manager(12.0, "EnemyTargetPostion_Counter", 10),
        {"at": 12.0, "expect": {"find": "EnemyAI", "field": "CharacterStats.health", "equals": 100}},
        manager(12.0, "Index", 1),
        expect(13.0, "Mounted Gun/Gun/Casings/Casing 1", active=True),
        expect(20.0, GAUGE, "Image.fillAmount", below=0.7),
        {"at": 30.0, "inspect": {"findAll": "EnemyAI"}, "fields": ["EnemyAI.aiStates"]},
        manager(30.0, "counter", 0),
        expect(36.9, GAUGE, "Image.fillAmount", above=0.99),
        manager(70.0, "Index", 2),
        manager(120.0, "Index", 3),
        manager(160.0, "Index", 4),
        manager(185.0, "Index", 5),
        manager(215.0, "Index", 6),
        manager(238.0, "Index", 6),
        {"at": 238.0, "inspect": {"findAll": "EnemyAI"}, "fields": ["CharacterStats.health"]},
        {"at": 238.1, "quit": True},
    ]


def aim(t, yaw, pitch):
    return {"at": t, "set": {"object": LOOK, "component": "SmoothMouseLook1",
                             "fields": {"rotationX": yaw, "rotationY": pitch, "rotArrayX": [], "rotArrayY": []}}}


def trigger(t, down):
    return {"at": t, "call": {"object": FIRE, "component": "FireMachineGun",
                              "method": "OnPointerDown" if down else "OnPointerUp"}}


def sweeps():
    """Each sweep: the far line from one flank to the other a degree a step, then the near ground
    six degrees a step; every other sweep runs the other way."""
    steps = []
    t, n = FIRST_SWEEP, 0
    while t < LAST_SWEEP_BEFORE:
        far = list(range(-30, 31)) if n % 2 == 0 else list(range(30, -31, -1))
        for i, yaw in enumerate(far):
            steps.append(aim(round(t + STEP * i, 2), yaw, -2))
            if i == 0:
                steps.append(trigger(round(t + 0.02, 2), True))
        t += STEP * len(far)
        near = list(range(-90, 91, 6)) if n % 2 == 0 else list(range(90, -91, -6))
        for i, yaw in enumerate(near):
            steps.append(aim(round(t + STEP * i, 2), yaw, -15))
        steps.append(trigger(round(t + STEP * len(near), 2), False))
        t += STEP * len(near) + REST
        n += 1
    return steps


def render():
    steps = checks() + sweeps()
    return "{ \"steps\": [\n" + ",\n".join("  " + json.dumps(s) for s in steps) + " ] }\n"


def main(argv):
    text = render()
    if "--check" in argv:
        if OUT.read_text(encoding="utf-8") != text:
            print(f"{OUT} differs from what scripts/waves_script.py writes", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
