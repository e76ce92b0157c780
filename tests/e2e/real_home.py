#!/usr/bin/env python3
"""The user's real home, as the password database names it, recorded before the Wine cases run
and compared after them. The suite gives every test a home of its own in the build folder; Wine
writes menu entries and icons for every program it runs, and none of that may reach the user's.

    real_home.py record FILE
    real_home.py compare FILE

What is compared is where a run could leave something for the user: the names right in the home,
the data and state folders of XDG at their usual places (menu entries, icons, file types), the
menus, and Wine's own prefix. Caches and settings are left out: on a desktop in use, other
programs rewrite them all the time.
"""

import json
import os
import pwd
import stat
import sys

PLACES = [".local/share", ".local/state", ".config/menus", ".wine"]


def describe(path):
    info = os.lstat(path)
    if stat.S_ISLNK(info.st_mode):
        return ["link", os.readlink(path)]
    if stat.S_ISDIR(info.st_mode):
        return ["folder"]
    return ["file", info.st_size, info.st_mtime_ns]


def snapshot(home):
    found = {name: describe(os.path.join(home, name)) for name in os.listdir(home)}
    for place in PLACES:
        top = os.path.join(home, place)
        for folder, folders, files in os.walk(top):
            for name in folders + files:
                path = os.path.join(folder, name)
                try:
                    found[os.path.relpath(path, home)] = describe(path)
                except FileNotFoundError:
                    pass  # gone while we looked: it was never there to stay
    return found


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("record", "compare"):
        sys.exit(__doc__)
    command, record = sys.argv[1:]
    home = pwd.getpwuid(os.getuid()).pw_dir
    now = snapshot(home)
    if command == "record":
        with open(record, "w", encoding="utf-8") as f:
            json.dump(now, f)
        print(f"recorded {len(now)} entries of {home}")
        return
    with open(record, encoding="utf-8") as f:
        before = json.load(f)
    os.remove(record)
    added = sorted(set(now) - set(before))
    removed = sorted(set(before) - set(now))
    changed = sorted(p for p in set(now) & set(before) if now[p] != before[p])
    for what, paths in (("added", added), ("removed", removed), ("changed", changed)):
        for path in paths[:20]:
            print(f"{what}: {os.path.join(home, path)}")
        if len(paths) > 20:
            print(f"... and {len(paths) - 20} more {what}")
    if added or removed or changed:
        sys.exit(f"the run changed {home}")
    print(f"{len(now)} entries of {home} as before")


if __name__ == "__main__":
    main()
