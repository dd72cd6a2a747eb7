#!/usr/bin/env python3
"""Checks the order of the folders of app/ (app/LAYERS) against the includes.

A folder may include only itself and the folders above it in app/LAYERS; every
folder of app/ must be listed; the libraries (folders with a CMakeLists.txt)
include each other without a circle. Prints each fault and exits with 1.

  check-app-layers.py [ROOT]             check the tree at ROOT (default: here)
  check-app-layers.py --table [ROOT]     also print the includes between folders
  check-app-layers.py --self-test [ROOT] plant a back include in a copy of the
                                         tree and expect the check to refuse it
"""
import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"app/([^"]+)"', re.MULTILINE)


def read_layers(root):
    with open(os.path.join(root, "app", "LAYERS"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def sources(root):
    app = os.path.join(root, "app")
    for folder, _, files in os.walk(app):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def library_of(root, rel):
    """The nearest folder above rel that holds a CMakeLists.txt."""
    folder = os.path.dirname(rel)
    while folder.count("/") >= 1:
        if os.path.exists(os.path.join(root, folder, "CMakeLists.txt")):
            return folder
        folder = os.path.dirname(folder)
    return None


def circles(edges):
    """The strongly connected sets of more than one library (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]
    nodes = sorted(set(edges) | {b for targets in edges.values() for b in targets})

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in nodes:
        if node not in index:
            visit(node)
    return found


def check(root, table=False):
    layers = read_layers(root)
    position = {name: i for i, name in enumerate(layers)}
    faults = []
    folders = sorted(d for d in os.listdir(os.path.join(root, "app"))
                     if os.path.isdir(os.path.join(root, "app", d)))
    for folder in folders:
        if folder not in position:
            faults.append(f"app/{folder} is not in app/LAYERS: write it where it belongs")
    for name in layers:
        if name not in folders:
            faults.append(f"app/LAYERS names {name}, which is no folder of app/")

    pairs = {}
    library_edges = {}
    for rel, path in sources(root):
        source = rel.split("/")[1]
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for target_path in INCLUDE.findall(text):
            target = target_path.split("/")[0]
            if target != source:
                pairs[(source, target)] = pairs.get((source, target), 0) + 1
                if source in position and target in position and position[target] > position[source]:
                    faults.append(f"{rel} includes app/{target_path}: {source} may not use {target}, "
                                  f"a later folder in app/LAYERS")
            mine, theirs = library_of(root, rel), library_of(root, "app/" + target_path)
            if mine and theirs and mine != theirs:
                library_edges.setdefault(mine, set()).add(theirs)
    for group in circles(library_edges):
        faults.append("these libraries include each other in a circle: " + ", ".join(group))

    if table:
        print(f"{'folder':14} {'uses':14} {'includes':>8} {'back':>5}")
        for (a, b), count in sorted(pairs.items(), key=lambda kv: (position.get(kv[0][0], 99), kv[0][1])):
            print(f"{a:14} {b:14} {count:8} {pairs.get((b, a), 0):5}")
    return faults


def self_test(root):
    """A copy of the tree with one back include must be refused, naming both folders."""
    layers = read_layers(root)
    first, last = layers[0], layers[-1]
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(root, "app"), os.path.join(scratch, "app"))
        if check(scratch):
            print("the copy of the tree is refused before anything is planted")
            return 1
        planted = next(path for rel, path in sources(scratch) if rel.split("/")[1] == first)
        with open(planted, "a", encoding="utf-8") as f:
            f.write(f'\n#include "app/{last}/Planted.h"\n')
        faults = check(scratch)
        wanted = f"{first} may not use {last}"
        if not any(wanted in fault for fault in faults):
            print(f"a planted include from {first} to {last} was not refused: {faults}")
            return 1
        os.makedirs(os.path.join(scratch, "app", "unlisted"))
        if not any("app/unlisted is not in app/LAYERS" in fault for fault in check(scratch)):
            print("a folder missing from app/LAYERS was not refused")
            return 1
    print("the planted back include and the unlisted folder are refused")
    return 0


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else "."
    if "--self-test" in argv:
        return self_test(root)
    faults = check(root, table="--table" in argv)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
