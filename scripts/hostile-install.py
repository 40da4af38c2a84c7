#!/usr/bin/env python3
"""Writes a copy of the sample install with one hostile change, for the routes' measurements:

  hostile-install.py long-lane N DIR   MX01 gains a lane of N rings in one chain, 5 km apart
  hostile-install.py holes N DIR       MX01 gains N jump holes, each to a hole of its own in MX02
                                       that leads back
  hostile-install.py absent-libraries DIR
                                       freelancer.ini lists resource libraries that are not there
"""
import pathlib
import shutil
import sys

SAMPLE = pathlib.Path(__file__).resolve().parents[1] / "samples" / "Meridian"
SYSTEMS = pathlib.Path("DATA/UNIVERSE/SYSTEMS")


def append(path, text):
    with open(path, "a", newline="") as out:
        out.write(text)


def long_lane(root, rings):
    objects = []
    for i in range(rings):
        lines = [f"nickname = MX01_Long_Ring_{i}", f"pos = {-50000 - 5000 * i}, 0, 20000",
                 "archetype = Trade_Lane_Ring"]
        if i:
            lines.append(f"prev_ring = MX01_Long_Ring_{i - 1}")
        if i + 1 < rings:
            lines.append(f"next_ring = MX01_Long_Ring_{i + 1}")
        objects.append("[Object]\n" + "\n".join(lines) + "\n")
    append(root / SYSTEMS / "MX01/mx01.ini", "\n" + "\n".join(objects))


def holes(root, count):
    there, back = [], []
    for i in range(count):
        there.append(f"[Object]\nnickname = MX01_Many_Hole_{i}\npos = {-20000 - 10 * i}, 0, -30000\n"
                     f"archetype = jumphole\ngoto = MX02, MX02_Many_Hole_{i}, mx_hole_tunnel\n")
        back.append(f"[Object]\nnickname = MX02_Many_Hole_{i}\npos = {20000 + 10 * i}, 0, 30000\n"
                    f"archetype = jumphole\ngoto = MX01, MX01_Many_Hole_{i}, mx_hole_tunnel\n")
    append(root / SYSTEMS / "MX01/mx01.ini", "\n" + "\n".join(there))
    append(root / SYSTEMS / "MX02/mx02.ini", "\n" + "\n".join(back))


def absent_libraries(root):
    for dll in (root / "EXE").glob("*.dll"):
        dll.unlink()


def main(argv):
    if len(argv) < 3 or argv[1] not in ("long-lane", "holes", "absent-libraries"):
        sys.exit(__doc__)
    root = pathlib.Path(argv[-1])
    if root.exists():
        shutil.rmtree(root)
    shutil.copytree(SAMPLE, root)
    if argv[1] == "long-lane":
        long_lane(root, int(argv[2]))
    elif argv[1] == "holes":
        holes(root, int(argv[2]))
    else:
        absent_libraries(root)


if __name__ == "__main__":
    main(sys.argv)
