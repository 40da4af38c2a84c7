#!/usr/bin/env python3
"""Fails on an include circle between the files of a source folder.

A file pair x.h and x.cpp is one node; x depends on y when either of its files includes
"<folder>/y.h". A circle means that no file of it can be understood or changed alone.
    python3 scripts/include-cycles.py src/browser [src/views ...]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def graph(folder: pathlib.Path):
    prefix = folder.name + "/"
    edges = {}
    for path in sorted(folder.glob("*.[ch]*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        node = edges.setdefault(path.stem, set())
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if name.startswith(prefix):
                target = pathlib.PurePosixPath(name[len(prefix):]).stem
                if target != path.stem:
                    node.add(target)
    return edges


def find_cycle(edges):
    state = {}  # absent: unseen, 1: on the path, 2: done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == 1:
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main(folders):
    failed = False
    for folder in folders:
        cycle = find_cycle(graph(pathlib.Path(folder)))
        if cycle:
            print(f"include circle in {folder}: {' -> '.join(cycle)}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
