#!/usr/bin/env python3
"""Builds the content bundle: copies the assets of content/bundle/ into a folder beside its
manifest (each file's name, size and SHA-256), the folder a content server publishes.

  scripts/make_bundle.py OUT_FOLDER   build; fails when content/bundle.json pins another digest
  scripts/make_bundle.py --pin        write the manifest's digest into content/bundle.json

The manifest is written the same way every time, so its digest changes only with the assets."""
import hashlib
import json
import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "content", "bundle")
SETTINGS = os.path.join(ROOT, "content", "bundle.json")


def manifest_text():
    files = []
    for name in sorted(os.listdir(SOURCES)):
        if not name.endswith(".prefab.json"):
            continue
        data = open(os.path.join(SOURCES, name), "rb").read()
        files.append({"name": name, "size": len(data), "sha256": hashlib.sha256(data).hexdigest()})
    return json.dumps({"files": files}, indent=1) + "\n"


def main(argv):
    text = manifest_text()
    digest = hashlib.sha256(text.encode()).hexdigest()
    if argv[1:] == ["--pin"]:
        settings = json.load(open(SETTINGS))
        settings["digest"] = digest
        open(SETTINGS, "w").write(json.dumps(settings, indent=2) + "\n")
        print(digest)
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    pinned = json.load(open(SETTINGS)).get("digest")
    if pinned != digest:
        print("content/bundle.json pins %s but the bundle's manifest is %s: run scripts/make_bundle.py --pin"
              % (pinned, digest), file=sys.stderr)
        return 1
    out = argv[1]
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for entry in json.loads(text)["files"]:
        shutil.copyfile(os.path.join(SOURCES, entry["name"]), os.path.join(out, entry["name"]))
    with open(os.path.join(out, "manifest.json"), "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
