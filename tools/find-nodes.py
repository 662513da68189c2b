#!/usr/bin/env python3
"""Lists the nodes of a scene dump (velvetlantern --headless --dump-at T:FILE) whose picture or
class name holds one of the given words, with where they are on the screen: what a playthrough
script needs to aim its touches.

    tools/find-nodes.py scene.json LS_Next Level1.png
"""
import json
import sys


def walk(node, words, depth=0):
    name = node.get("file") or node.get("class") or ""
    if any(word in name for word in words):
        print(f"{'  ' * depth}{node.get('type')} {name} pos {node.get('pos')} scale {node.get('scale')} "
              f"bbox {node.get('bbox')} opacity {node.get('opacity')} visible {node.get('visible')}")
    for child in node.get("children", []):
        walk(child, words, depth + 1)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as dump_file:
        dump = json.load(dump_file)
    print(f"t {dump['t']} scene {dump['scene']} whichLevel {dump.get('whichLevel')}")
    walk(dump["root"], sys.argv[2:])


if __name__ == "__main__":
    main()
