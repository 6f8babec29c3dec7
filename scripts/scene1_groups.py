"""Writing level groups into scene "1", which is otherwise kept by hand: a level generator rewrites
only its own groups and leaves the file in the form the other generators' edits merge with.
Standard library only.

    from scene1_groups import replace_children, write_or_check
    write_or_check(lambda scene: replace_children(scene, "Level_31", 310000, 319999, build()),
                   "scripts/level31.py", "Level_31")
"""
import json
import sys
from pathlib import Path

PATH = Path(__file__).resolve().parent.parent / "content" / "scenes" / "1.scene.json"


def render(scene):
    return json.dumps(scene, indent=1, ensure_ascii=True) + "\n"


def replace_children(scene, group, first_id, last_id, children):
    """The group's children with ids in [first_id, last_id] give way to `children`; the others stay."""
    g = next(o for o in scene["objects"] if o.get("name") == group)
    kept = [c for c in g.get("children", []) if not first_id <= c.get("id", 0) <= last_id]
    g["children"] = kept + children


def write_or_check(rewrite, script, what, argv=None):
    """Applies `rewrite` to scene "1" and writes it; with --check exits 1 when the file differs."""
    argv = sys.argv[1:] if argv is None else argv
    text = PATH.read_text(encoding="utf-8")
    scene = json.loads(text)
    rewrite(scene)
    out = render(scene)
    if "--check" in argv:
        if out != text:
            sys.exit(f"{PATH}: {what} is not what {script} writes; run it")
        return
    PATH.write_text(out, encoding="utf-8")
