"""Installed as a user gets it: the build installed into a prefix, the package in a system, the
setup program and the Windows Installer package under Wine; and the program without a display."""

import glob
import os
import re
import shutil
import subprocess
import tempfile

import harness.wine as wn
import harness.xserver as xs
from harness.readings import CountLabel
from harness.session import EXIT_TIMEOUT, RUN_TIMEOUT, Session, set_speed_by_keys

from .window import case_keyboard

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# The menu entry's, the icon's and the AppStream metadata's name.
APP_ID = "org.quendravo.Quendravo"


def check_version(command, env, version):
    done = subprocess.run(
        [*command, "--version"], env=env, capture_output=True, text=True, timeout=20
    )
    answer = (done.returncode, done.stdout, done.stderr)
    assert answer == (0, f"quendravo {version}\n", ""), f"--version: {answer}"


def run_and_close(s):
    """An installed program finds its pictures: an unshuffled two-stack run at the fastest pace
    counts 32 without an error box. Then the window is closed."""
    set_speed_by_keys(s, "Home")
    s.server.keys("Return")
    s.wait_run_end()
    count = CountLabel(s.last_image)
    assert count.glyphs == 2, f"count label after an unshuffled run: {count}"
    s.no_error_box()
    s.program.request_close()


def case_install(args):
    """Installs the build into a fresh prefix and starts the program as its menu entry does, from
    an unrelated folder and from one with pictures of its own."""
    prefix = tempfile.mkdtemp(prefix="quendravo-prefix-")
    elsewhere = tempfile.mkdtemp(prefix="quendravo-cwd-")
    mine = tempfile.mkdtemp(prefix="quendravo-own-")
    try:
        subprocess.run(
            [args.cmake, "--install", args.build, "--prefix", prefix],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        desktop = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
        expected = [
            "bin/quendravo",
            "libexec/quendravo/quendravo",
            "share/quendravo/Tamselspiel/leer1.jpg",
            "share/quendravo/Tamselspiel/herz_koenig.jpg",
            f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            f"share/applications/{APP_ID}.desktop",
            f"share/metainfo/{APP_ID}.metainfo.xml",
            "share/man/man1/quendravo.1.gz",
        ]
        for path in expected:
            assert os.path.isfile(os.path.join(prefix, path)), f"not installed: {path}"
        assert os.access(os.path.join(prefix, "bin/quendravo"), os.X_OK)
        # The launcher hands its arguments on.
        check_version([os.path.join(prefix, "bin/quendravo")], os.environ, args.project_version)
        pictures = os.listdir(os.path.join(prefix, "share/quendravo/Tamselspiel"))
        assert len([p for p in pictures if p.endswith(".jpg")]) == 36, pictures
        if shutil.which("rsvg-convert"):
            for size in (16, 22, 24, 32, 48, 64, 128, 256):
                png = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
                with open(png, "rb") as f:
                    head = f.read(24)
                assert head[:8] == b"\x89PNG\r\n\x1a\n", png
                width = int.from_bytes(head[16:20], "big")
                height = int.from_bytes(head[20:24], "big")
                assert (width, height) == (size, size), f"{png} is {width}x{height}"

        check = subprocess.run(
            ["desktop-file-validate", desktop], capture_output=True, text=True
        )
        complaints = [l for l in check.stdout.splitlines() if ": error:" in l or ": warning:" in l]
        assert check.returncode == 0 and not complaints, check.stdout + check.stderr
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        assert entry["Exec"] == "quendravo" and entry["Icon"] == APP_ID, entry

        # Started from an unrelated folder and through a symbolic link, as PATH or a menu might: the
        # installed pictures.
        link = os.path.join(elsewhere, "quendravo")
        os.symlink(os.path.join(prefix, "bin/quendravo"), link)
        args.pictures = os.path.join(prefix, "share/quendravo/Tamselspiel")
        with Session.from_args(args, "install", command=[link], cwd=elsewhere) as s:
            run_and_close(s)
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0

        # Started from a folder with pictures of its own, the name in another case: those, which
        # here lack the last card of an unshuffled run.
        own = os.path.join(mine, "tamselspiel")
        shutil.copytree(args.pictures, own)
        os.remove(os.path.join(own, "sch_bube.jpg"))
        command = [os.path.join(prefix, "bin/quendravo")]
        with Session.from_args(args, "install-own-pictures", command=command, cwd=mine) as s:
            set_speed_by_keys(s, "Home")
            s.server.keys("Return")
            xs.poll(lambda: s.server.windows("quendravo"), RUN_TIMEOUT, "the error box")
            box = s.message_box()
            missing = "Datei Tamselspiel\\sch_bube.jpg kann nicht geöffnet werden."
            assert box == ("quendravo", missing, ["OK"]), f"own pictures not shown: {box}"
            s.server.keys("Return")
            s.program.request_close()
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(elsewhere, ignore_errors=True)
        shutil.rmtree(mine, ignore_errors=True)


def case_installed_system(args):
    """The package installed into the system at --root (by scripts/check-package), started in it
    from a folder without pictures, as its menu entry starts it: it shows those it came with."""
    args.pictures = os.path.join(args.root, "usr/share/quendravo/Tamselspiel")
    command = [shutil.which("chroot"), args.root, "/usr/bin/quendravo"]
    cwd = tempfile.mkdtemp(prefix="quendravo-cwd-")
    try:
        with Session.from_args(args, "installed-system", command=command, cwd=cwd) as s:
            run_and_close(s)
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


def case_windows_install(args):
    """Makes the installer from the Windows program and the picture set with the project's
    script, installs it silently into a private Wine prefix, starts the program from its Start
    menu entry, which must start it in its own folder, and uninstalls it again."""
    work = tempfile.mkdtemp(prefix="quendravo-setup-")
    prefix_copy = wn.WinePrefix(args.wine_prefix).private_copy()
    env = wn.wine_env(os.environ, prefix_copy)
    env.pop("DISPLAY", None)  # a silent installer shows nothing
    drive = os.path.join(prefix_copy, "drive_c")
    folder = os.path.join(drive, "Program Files", "Quendravo")
    shortcut = "ProgramData/Microsoft/Windows/Start Menu/Programs/Quendravo Problem.lnk"
    key = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Quendravo]"

    def registered():
        with open(os.path.join(prefix_copy, "system.reg"), encoding="utf-8") as f:
            return any(line.startswith(key) for line in f)

    def wine(*command):
        subprocess.run(
            [env["WINELOADER"], *command],
            env=env,
            check=True,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            timeout=120,
        )
        # The uninstaller starts a copy of itself and returns at once; the registry reaches its
        # files when the wineserver ends.
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)

    try:
        dist = os.path.join(work, "dist")
        os.makedirs(dist)
        shutil.copy(args.program, os.path.join(dist, "quendravo.exe"))
        shutil.copytree(args.pictures, os.path.join(dist, "Tamselspiel"))
        setup = os.path.join(work, "quendravo-setup.exe")
        subprocess.run(
            ["makensis", "-V2", "-INPUTCHARSET", "UTF8", f"-DDIST={dist}",
             f"-DVERSION={args.project_version}", f"-DOUTFILE={setup}",
             os.path.join(ROOT, "packaging/windows/quendravo.nsi")],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        check_version_resource(env, args.version_reader, "Z:" + setup.replace("/", "\\"),
                               args.project_version)
        wine(setup, "/S")
        assert os.path.isfile(os.path.join(folder, "quendravo.exe")), os.listdir(drive)
        assert os.path.isfile(os.path.join(folder, "uninstall.exe"))
        pictures = os.listdir(os.path.join(folder, "Tamselspiel"))
        assert sorted(pictures) == sorted(os.listdir(args.pictures)), pictures
        assert os.path.isfile(os.path.join(drive, shortcut)), "no Start menu entry"
        assert registered(), "no uninstaller registered"

        # Started from a folder without pictures: only the shortcut's working folder has them.
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)
        with Session.from_args(args, "windows-install", command=["start", "C:/" + shortcut],
                               cwd=elsewhere, launcher=True, prefix_copy=prefix_copy) as s:
            run_and_close(s)
            s.program.wait_for_exit(EXIT_TIMEOUT)  # start tells nothing of the exit status

        wine("C:/Program Files/Quendravo/uninstall.exe", "/S")
        assert not os.path.exists(folder), os.listdir(folder)
        assert not os.path.exists(os.path.join(drive, shortcut)), "the Start menu entry stayed"
        assert not registered(), "the uninstaller is still registered"
        # The uninstaller ran from a copy of itself in a temporary folder, which cannot go while
        # it runs: it goes at the next start of Windows.
        wine("wineboot", "--restart")
        left = glob.glob(os.path.join(drive, "users", "*", "**", "~nsu*.tmp"), recursive=True)
        assert not left, f"the uninstaller's temporary folder stayed after a restart: {left}"
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(prefix_copy, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


def windows_version(version):
    """A version as Windows counts it, in four numbers: 1.0 is 1.0.0.0."""
    return ".".join((version.split(".") + ["0"] * 4)[:4])


def check_version_resource(env, reader, path, version):
    """The version that the Explorer shows in an executable's properties, read by reader
    (tests/wine/read_version.cpp) in the Wine prefix of env."""
    numbers, *texts = wn.run_tool(env, reader, path).splitlines()
    texts = dict(line.split("=", 1) for line in texts)
    names = ("ProductName", "ProductVersion", "FileVersion")
    shown = (numbers, *(texts.get(name) for name in names))
    expected = (windows_version(version), "Quendravo Problem", version, version)
    assert shown == expected, f"{path} shows version {shown}"


def case_msi_install(args):
    """Makes the Windows Installer package with the project's script and installs it silently,
    per machine, into a private Wine prefix; starts the program as its Start menu entry does and
    counts a run; lets a newer version replace it; and uninstalls that, leaving nothing behind."""
    work = tempfile.mkdtemp(prefix="quendravo-msi-")
    prefix_copy = wn.WinePrefix(args.wine_prefix).private_copy()
    env = wn.wine_env(os.environ, prefix_copy)
    env.pop("DISPLAY", None)  # a silent installation shows nothing
    drive = os.path.join(prefix_copy, "drive_c")
    folder = r"C:\Program Files\Quendravo"
    uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    # Windows puts a per-machine Start menu entry into the Start menu of all users; Wine's
    # msiexec puts it into the installing user's.
    start_menus = ("ProgramData", os.path.join("users", "*", "AppData", "Roaming"))
    shortcut_name = os.path.join("Microsoft", "Windows", "Start Menu", "Programs",
                                 "Quendravo Problem.lnk")

    def msiexec(*command):
        subprocess.run([env["WINELOADER"], "msiexec", *command, "/qn"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)

    def installed_apps():
        """The versions of the entries named like the program under the machine's installed apps."""
        return [values.get("DisplayVersion")
                for key, values in wn.registry_values(prefix_copy).items()
                if key.startswith(uninstall) and values.get("DisplayName") == "Quendravo Problem"]

    def prefix_state():
        files = {os.path.relpath(os.path.join(d, name), drive)
                 for d, dirs, names in os.walk(drive) for name in dirs + names}
        keys = {(hive, key) for hive in ("system.reg", "user.reg")
                for key in wn.registry_values(prefix_copy, hive)}
        return files, keys

    def make_msi(version):
        out = os.path.join(work, version, "quendravo.msi")
        os.makedirs(os.path.dirname(out))
        subprocess.run([os.path.join(ROOT, "packaging/windows/make-msi"), dist, version, out],
                       check=True, stdout=subprocess.DEVNULL)
        return "Z:" + out.replace("/", "\\")

    try:
        dist = os.path.join(work, "dist")
        os.makedirs(dist)
        shutil.copy(args.program, os.path.join(dist, "quendravo.exe"))
        shutil.copytree(args.pictures, os.path.join(dist, "Tamselspiel"))
        # A newer version: the third of the numbers that Windows Installer compares, one up.
        numbers = (args.project_version.split(".") + ["0", "0"])[:3]
        newer_version = ".".join(numbers[:2] + [str(int(numbers[2]) + 1)])
        package, newer = make_msi(args.project_version), make_msi(newer_version)
        files_before, keys_before = prefix_state()

        msiexec("/i", package)
        installed = wn.unix_path(prefix_copy, folder)
        pictures = os.listdir(os.path.join(installed, "Tamselspiel"))
        assert sorted(pictures) == sorted(os.listdir(args.pictures)), pictures
        assert installed_apps() == [args.project_version], installed_apps()
        check_version_resource(env, args.version_reader, folder + r"\quendravo.exe",
                               args.project_version)
        shortcuts = [path for menu in start_menus
                     for path in glob.glob(os.path.join(drive, menu, shortcut_name))]
        assert len(shortcuts) == 1, f"Start menu entries: {shortcuts}"
        target, working = wn.read_shortcut(shortcuts[0])
        shown = (target, working.rstrip("\\"))
        assert shown == (folder + r"\quendravo.exe", folder), f"the entry starts {shown}"

        # Started as the entry starts it: the pictures are only in its working folder.
        with Session.from_args(args, "msi-install", command=[target],
                               cwd=wn.unix_path(prefix_copy, working), log_dir=work,
                               prefix_copy=prefix_copy) as s:
            case_keyboard(s)
            s.program.request_close()
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0

        msiexec("/i", newer)
        assert installed_apps() == [newer_version], f"after the upgrade: {installed_apps()}"
        assert os.path.isfile(os.path.join(installed, "quendravo.exe"))

        msiexec("/x", newer)
        files_after, keys_after = prefix_state()
        # Windows Installer keeps its own folder and the keys that hold every product's; nothing
        # that names this one may stay.
        left = files_after - files_before - {"windows/Installer"}
        assert not left, f"left after uninstalling: {sorted(left)}"
        ours = re.compile(r"[0-9A-F]{32}|\{[0-9A-F-]{36}\}")
        # Wine records the input devices it finds when a program first opens a window, under
        # device class GUIDs of their own, at a moment of its choosing: no package writes there.
        devices = ("System\\CurrentControlSet\\Control\\DeviceClasses\\",
                   "System\\CurrentControlSet\\Enum\\")
        left = [key for key in keys_after - keys_before
                if ours.search(key[1]) and not key[1].startswith(devices)]
        assert not left, f"registry keys left after uninstalling: {left}"
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(prefix_copy, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


def case_no_display(args):
    """Without a display it can reach, the program says which one on one line and ends; asked
    for its version, it needs no display to answer."""
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DISPLAY", None)
    check_version([args.program], env, args.project_version)
    for display, shown in ((None, "DISPLAY"), (":4711", ":4711")):
        env.pop("DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        done = subprocess.run(
            [args.program], env=env, capture_output=True, text=True, timeout=20
        )
        lines = done.stderr.strip().splitlines()
        assert done.returncode == 1, f"exit status {done.returncode} for {display}: {done.stderr}"
        assert len(lines) == 1 and shown in lines[0], f"stderr for {display}: {done.stderr!r}"
