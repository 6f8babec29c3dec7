"""Writes the soldier levels kept as modules in scripts/levels/: their groups in scene "1" (scenes
"2" and "3" take theirs from scripts/menu_scenes.py, which builds those scenes) and each module's
campaign script, content/scripts/campaign/soldier-NN.json.

    python3 scripts/soldier_levels.py          # rewrite
    python3 scripts/soldier_levels.py --check  # exit 1 when a written file differs
"""
import sys
from pathlib import Path

import level_kit
from scene1_groups import replace_children, write_or_check

CAMPAIGN = Path(__file__).resolve().parent.parent / "content" / "scripts" / "campaign"


def scene1(scene):
    for n in range(1, 37):
        if level_kit.soldier_scene(n) == "1" and level_kit.module(n):
            lv = level_kit.Level(n)
            replace_children(scene, lv.group, lv.first_id, lv.last_id, level_kit.level_children(n))


def main(argv):
    write_or_check(scene1, "scripts/soldier_levels.py", "a level group", argv)
    bad = False
    for n in range(1, 37):
        text = level_kit.level_script(n)
        if text is None:
            continue
        path = CAMPAIGN / f"soldier-{n:02d}.json"
        if "--check" in argv:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                print(f"{path}: not what scripts/soldier_levels.py writes; run it")
                bad = True
        else:
            path.write_text(text, encoding="utf-8")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
