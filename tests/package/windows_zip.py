#!/usr/bin/env python3
"""The archive for use without installing, made with the project's script from the Windows
program and the picture set: one folder that holds the program beside its pictures, byte for
byte, and the same bytes each time it is made from the same files.

    windows_zip.py --program EXE --pictures DIR
"""

import argparse
import os
import shutil
import subprocess
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--pictures", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="quendravo-zip-") as work:
        dist = os.path.join(work, "dist")
        os.makedirs(dist)
        shutil.copy(args.program, os.path.join(dist, "quendravo.exe"))
        shutil.copytree(args.pictures, os.path.join(dist, "Tamselspiel"))
        archives = [os.path.join(work, f"{n}.zip") for n in (1, 2)]
        for archive in archives:
            subprocess.run([os.path.join(ROOT, "packaging/windows/make-zip"), dist, archive],
                           check=True)

        expected = {"Quendravo/quendravo.exe": args.program} | {
            f"Quendravo/Tamselspiel/{name}": os.path.join(args.pictures, name)
            for name in os.listdir(args.pictures)
        }
        with zipfile.ZipFile(archives[0]) as archive:
            names = archive.namelist()
            assert sorted(names) == sorted(expected), f"the archive holds {names}"
            for name, source in expected.items():
                with open(source, "rb") as f:
                    assert archive.read(name) == f.read(), f"{name} differs from {source}"
        with open(archives[0], "rb") as first, open(archives[1], "rb") as second:
            assert first.read() == second.read(), "the same files gave another archive"
    print(f"the archive holds the program and {len(expected) - 1} pictures")


if __name__ == "__main__":
    main()
