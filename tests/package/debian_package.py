#!/usr/bin/env python3
"""The Debian package, built from the build tree and read as dpkg, apt and software centres read it.

    debian_package.py build --build DIR --cpack PATH --out DIR
    debian_package.py contents --out DIR --version VERSION
    debian_package.py lintian --out DIR

`build` writes the package into --out, where the other cases read it.
"""

import argparse
import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.quendravo.Quendravo"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PICTURES = {
    f"{suit}_{rank}.jpg"
    for suit in ("herz", "karo", "kreuz", "sch")
    for rank in ("koenig", "dame", "bube", "ass", "zehn", "neun", "acht", "sieben")
} | {"stapel1.jpg", "stapel2.jpg", "stapel3.jpg", "leer1.jpg"}
PICTURE_DIR = "usr/share/quendravo/Tamselspiel"
EXECUTABLES = {"usr/bin/quendravo", "usr/libexec/quendravo/quendravo"}
# The libraries the program links directly, which dpkg-shlibdeps must name with a least version.
LINKED_PACKAGES = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")
# All the package may depend on: names that Debian 12, Debian 13 and Ubuntu 24.04 LTS all have,
# as a package or as what a renamed one provides. libjpeg is not among them: Debian and Ubuntu
# name theirs differently, so the program carries its own.
PORTABLE_PACKAGES = {*LINKED_PACKAGES, "libgcc-s1", "libxcb1"}


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def the_package(out):
    packages = glob.glob(os.path.join(out, "*.deb"))
    assert len(packages) == 1, f"expected one package in {out}, found {packages}"
    return packages[0]


def case_build(args):
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    config = os.path.join(args.build, "CPackConfig.cmake")
    run(args.cpack, "-G", "DEB", "-B", args.out, "--config", config, cwd=args.build)
    print(f"built {the_package(args.out)}")


def listing(package):
    """Path (without the leading ./ and trailing /) to mode and owner, for every entry."""
    entries = {}
    for line in run("dpkg-deb", "--contents", package).splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        entries[path.removeprefix("./").rstrip("/")] = (mode, owner)
    return entries


def control_fields(package):
    fields = {}
    for line in run("dpkg-deb", "--info", package, "control").splitlines():
        if line and not line.startswith(" "):
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def check_files(package):
    entries = listing(package)
    entries.pop("", None)
    outside = [path for path in entries if path != "usr" and not path.startswith("usr/")]
    assert not outside, f"installed outside /usr: {outside}"
    for path, (mode, owner) in entries.items():
        if mode.startswith("d"):
            expected = "drwxr-xr-x"
        else:
            expected = "-rwxr-xr-x" if path in EXECUTABLES else "-rw-r--r--"
        assert (mode, owner) == (expected, "root/root"), f"{path} is {mode} {owner}"

    pictures = {os.path.basename(p) for p in entries if p.startswith(PICTURE_DIR + "/")}
    assert pictures == PICTURES, f"missing {PICTURES - pictures}, extra {pictures - PICTURES}"
    expected = [
        *EXECUTABLES,
        f"usr/share/applications/{APP_ID}.desktop",
        f"usr/share/metainfo/{APP_ID}.metainfo.xml",
        f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "usr/share/man/man1/quendravo.1.gz",
        "usr/share/doc/quendravo/copyright",
        "usr/share/doc/quendravo/changelog.gz",
    ]
    # The bitmap icons are rendered only where rsvg-convert is installed.
    if shutil.which("rsvg-convert"):
        expected += [f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    missing = [path for path in expected if path not in entries]
    assert not missing, f"not in the package: {missing}"


def check_control(package, version):
    fields = control_fields(package)
    architecture = run("dpkg", "--print-architecture").strip()
    identity = (fields["Package"], fields["Version"], fields["Architecture"])
    assert identity == ("quendravo", version, architecture), fields
    depends = dict(
        re.fullmatch(r"(\S+)(?: \((.+)\))?", entry).groups()
        for entry in fields["Depends"].split(", ")
    )
    for name in LINKED_PACKAGES:
        versioned = name in depends and depends[name].startswith(">= ")
        assert versioned, f"Depends lacks a versioned {name}: {fields['Depends']}"
    unportable = set(depends) - PORTABLE_PACKAGES
    assert not unportable, f"Depends names {sorted(unportable)}: {fields['Depends']}"


def check_metadata(root, version):
    desktop = os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")
    check = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    complaints = [l for l in check.stdout.splitlines() if re.search(r": (error|warning): ", l)]
    assert check.returncode == 0 and not complaints, check.stdout + check.stderr
    with open(desktop, encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    assert (entry["Exec"], entry["Icon"]) == ("quendravo", APP_ID), entry

    metainfo = os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
    check = subprocess.run(
        ["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True
    )
    complaints = [l for l in check.stdout.splitlines() if re.match(r"[EW]: ", l)]
    assert check.returncode == 0 and not complaints, check.stdout + check.stderr
    component = ET.parse(metainfo).getroot()
    assert component.findtext("id") == APP_ID
    assert component.findtext("launchable[@type='desktop-id']") == f"{APP_ID}.desktop"
    assert component.findtext("provides/binary") == "quendravo"
    newest = component.find("releases/release").get("version")
    assert newest == version, f"the metadata's newest release is {newest}"

    with gzip.open(os.path.join(root, "usr/share/doc/quendravo/changelog.gz"), "rt") as f:
        head = f.readline()
    assert re.match(rf"quendravo \({re.escape(version)}\) ", head), f"changelog begins {head!r}"
    with gzip.open(os.path.join(root, "usr/share/man/man1/quendravo.1.gz"), "rt") as f:
        head = f.readline()
    header = rf'\.TH QUENDRAVO 1 "[^"]+" "Quendravo Problem {re.escape(version)}" '
    assert re.match(header, head), f"the manual page begins {head!r}"


def case_contents(args):
    package = the_package(args.out)
    check_files(package)
    check_control(package, args.version)
    with tempfile.TemporaryDirectory(prefix="quendravo-deb-") as root:
        run("dpkg-deb", "--extract", package, root)
        check_metadata(root, args.version)
    print(f"{os.path.basename(package)}: contents and metadata as expected")


def case_lintian(args):
    package = the_package(args.out)
    # Lintian leaves a database file of its own behind in the temporary folder on every run.
    with tempfile.TemporaryDirectory(prefix="quendravo-lintian-") as scratch:
        check = subprocess.run(
            ["lintian", "--fail-on", "error,warning", "--display-info", package],
            capture_output=True,
            text=True,
            env=dict(os.environ, TMPDIR=scratch),
        )
    print(check.stdout, end="")
    assert check.returncode == 0, f"lintian found errors or warnings (status {check.returncode})"


CASES = {"build": case_build, "contents": case_contents, "lintian": case_lintian}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--out", required=True)
    parser.add_argument("--build")
    parser.add_argument("--cpack")
    parser.add_argument("--version")
    args = parser.parse_args()
    CASES[args.case](args)


if __name__ == "__main__":
    main()
