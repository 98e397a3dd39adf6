#!/usr/bin/env python3
"""The setup program under Wine, each test in a fresh Wine prefix of its own, on an Xvfb of
its own, with a virtual board as COM3. Run by ctest, one test per run:

  setup_under_wine.py --setup S --zip-folder Z --virtual-board B --prefix P --work DIR TEST
"""

import argparse
import datetime
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "screenshots"))
from program_under_wine import Board, Failure, check, dog_ini, eventually  # noqa: E402
from wine_shots import prepare_prefix, start_xvfb, xwd_to_png  # noqa: E402

RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vudizoda"
FOLDER = r"C:\vudizoda"
EXE = FOLDER + r"\vudizoda.exe"
# The Start Menu entry in Simplified Chinese: the prefix runs in zh_CN, and the setup speaks the
# system's language.
SHORTCUT = os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                        "Duvova喂狗器.lnk")


class Prefix:
    """A new Wine prefix with its own Xvfb (whose screen is a file, for pictures)."""

    def __init__(self, path, work):
        self.path = os.path.abspath(path)
        self.work = work
        shutil.rmtree(self.path, ignore_errors=True)
        self.fbdir = os.path.join(work, "fb")
        os.makedirs(self.fbdir)
        self.xvfb, display = start_xvfb(self.fbdir)
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEDEBUG="-all",
                        LC_ALL="zh_CN.UTF-8", DISPLAY=display)
        try:
            # wineboot -i, and Chinese fonts for the picture.
            prepare_prefix(self.env)
            # A server that stays, and Wine's own background processes, started with no
            # stream of ours: whatever they inherit they hold open.
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, check=True, **quiet)
            subprocess.run(["wineserver", "-p"], env=self.env, check=True, **quiet)
            subprocess.run(["wine", "cmd", "/c", "exit"], env=self.env, check=True, **quiet)
        except BaseException:
            self.close()
            raise

    def c_drive(self, *parts):
        return os.path.join(self.path, "drive_c", *parts)

    def run(self, *command, timeout=120):
        """Runs a command to its end; what it starts (the supervisor) is not waited for."""
        return subprocess.run(["wine", *command], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout)

    def output_of(self, *command):
        return subprocess.run(["wine", *command], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)

    def start(self, *command):
        return subprocess.Popen(["wine", *command], env=self.env, cwd=self.work,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def reg_value(self, key, name):
        """The value's text, or None when there is no such value."""
        done = self.output_of("reg", "query", key, "/v", name)
        if done.returncode != 0:
            return None
        for line in done.stdout.decode("gbk", "replace").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) == 3 and fields[0] == name and fields[1].startswith("REG_"):
                return fields[2]
        return None

    def has_key(self, key):
        return self.run("reg", "query", key).returncode == 0

    def supervisors(self):
        """Process ids of vudizoda.exe from the installed folder, in this prefix only."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    command = f.read().split(b"\0")[0].decode("utf-8", "replace")
                if command.lower() != EXE.lower():
                    continue
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if ("WINEPREFIX=" + self.path).encode() in f.read().split(b"\0"):
                        found.append(int(pid))
            except OSError:
                continue
        return found

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait(10)


class Run:
    def __init__(self, args, name):
        self.args = args
        self.work = os.path.join(args.work, name)
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.prefix = Prefix(args.prefix + "-" + name, self.work)
        self.boards = []

    def com3(self):
        board = Board(self.args.virtual_board, os.path.join(self.prefix.path, "dosdevices"), 3,
                      os.path.join(self.work, "com3.jsonl"))
        self.boards.append(board)
        return board

    def setup(self, *switches):
        done = self.prefix.run(self.args.setup, *switches)
        check(done.returncode == 0, "the setup %s ended with %d" % (switches, done.returncode))

    def installed(self, *parts):
        return self.prefix.c_drive("vudizoda", *parts)

    def close(self):
        self.prefix.close()
        for board in self.boards:
            board.stop()

    def explain(self):
        return "\n".join("com%d received: %s" % (b.port, " | ".join(b.commands()))
                         for b in self.boards)


def restart_schedule():
    """task.txt with restarts of today at this minute and the next two. A restart acts from
    10 s before to 40 s after its time, so a schedule run up to 20 s after this returns
    resets the PC: it waits while the seconds would let the run fall between two windows."""
    while 21 <= datetime.datetime.now().second <= 48:
        time.sleep(1)
    now = datetime.datetime.now().replace(second=0, microsecond=0)
    lines = []
    for slot in (1, 2, 3):
        when = now + datetime.timedelta(minutes=slot - 1)
        day = when.isoweekday() % 7 + 1  # 1 is Sunday
        lines.append('%d,%d,"%d:%02d-重启"' % (day, slot, when.hour, when.minute))
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def test_install_start_at_logon_upgrade_uninstall(run):
    prefix = run.prefix
    board = run.com3()

    # A silent install into a fresh prefix: the files, the shortcut, the Run value, the entry.
    run.setup("/S", "/D=" + FOLDER)
    for root, _, files in os.walk(run.args.zip_folder):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), run.args.zip_folder)
            with open(os.path.join(root, name), "rb") as a:
                installed = run.installed(relative)
                check(os.path.isfile(installed), "not installed: " + relative)
                with open(installed, "rb") as b:
                    check(a.read() == b.read(), "installed differently: " + relative)
    check(os.path.isfile(run.installed("uninstall.exe")), "no uninstall.exe")
    shortcut = prefix.c_drive(SHORTCUT)
    check(os.path.isfile(shortcut), "no Start Menu shortcut " + SHORTCUT)
    with open(shortcut, "rb") as f:
        link = f.read()
    check(b"vudizoda.exe" in link or "vudizoda.exe".encode("utf-16-le") in link,
          "the shortcut does not start vudizoda.exe")
    # auto_run.reg's value, so the program's own button and the setup agree.
    check(prefix.reg_value(RUN_KEY, "Duvova_watch_dog") == EXE,
          "Run value: %r" % prefix.reg_value(RUN_KEY, "Duvova_watch_dog"))
    for name, value in (("UninstallString", '"%s\\uninstall.exe"' % FOLDER),
                        ("QuietUninstallString", '"%s\\uninstall.exe" /S' % FOLDER),
                        ("InstallLocation", FOLDER), ("DisplayVersion", run.args.version)):
        check(prefix.reg_value(UNINSTALL_KEY, name) == value,
              "uninstall entry %s: %r" % (name, prefix.reg_value(UNINSTALL_KEY, name)))
    check(not prefix.supervisors(), "a fleet's silent install started the program")

    # The user's files, with the schedule switched on and a restart due now.
    settings = dog_ini(interval=60, check5=1)
    schedule = restart_schedule()
    for name, data in (("dog.ini", settings), ("task.txt", schedule)):
        with open(run.installed(name), "wb") as f:
            f.write(data)

    # A logon: Wine's wineboot starts the Run list (in C:\windows, as Windows starts it in
    # system32). The supervisor feeds, and finds task.txt beside itself: the restart is due.
    prefix.run("wineboot")
    eventually(lambda: "30" in board.commands(), 90, "no start-up feed after the logon")
    eventually(lambda: "20" in board.commands(), 60,
               "the schedule's restart did not come: task.txt was not read beside the program")
    first = eventually(prefix.supervisors, 10, "no supervisor after the logon")
    check(len(first) == 1, "supervisors: %s" % first)

    # An upgrade over the running install: it is ended, started again in its folder, and the
    # user's files are kept byte for byte.
    with open(run.installed("log", "mine.log"), "wb") as f:
        f.write(b"kept")
    run.setup("/S")
    again = eventually(lambda: [p for p in prefix.supervisors() if p not in first], 30,
                       "the supervisor was not started again after the upgrade")
    check(len(prefix.supervisors()) == 1, "two supervisors: %s" % prefix.supervisors())
    check(again and first[0] not in prefix.supervisors(), "the old supervisor still runs")
    for name, data in (("dog.ini", settings), ("task.txt", schedule)):
        with open(run.installed(name), "rb") as f:
            check(f.read() == data, name + " changed in the upgrade")
    check(os.path.isfile(run.installed("log", "mine.log")), "the upgrade lost the logs")

    # A silent uninstall ends the supervisor, removes the program, the shortcut, the Run value
    # and the entry, and keeps the user's files.
    prefix.run(FOLDER + r"\uninstall.exe", "/S")
    eventually(lambda: not os.path.exists(run.installed("vudizoda.exe")), 60,
               "vudizoda.exe is still there")
    eventually(lambda: not prefix.has_key(UNINSTALL_KEY), 30, "the uninstall entry is still there")
    check(prefix.reg_value(RUN_KEY, "Duvova_watch_dog") is None, "the Run value is still there")
    check(not os.path.exists(shortcut), "the shortcut is still there")
    check(not prefix.supervisors(), "the supervisor still runs")
    for name, data in (("dog.ini", settings), ("task.txt", schedule)):
        with open(run.installed(name), "rb") as f:
            check(f.read() == data, name + " changed in the uninstall")
    check(os.path.isfile(run.installed("log", "mine.log")), "the uninstall removed the logs")
    leftovers = sorted(os.listdir(run.installed()))
    check(leftovers == ["dog.ini", "log", "task.txt"], "left behind: %s" % leftovers)


def test_first_page_in_chinese(run):
    """The picture, to look at: build-windows/tests/windows/setup/first_page_in_chinese/."""
    prefix = run.prefix
    setup = prefix.start("explorer", "/desktop=setup,1024x768", run.args.setup)
    screen = os.path.join(prefix.fbdir, "Xvfb_screen0")

    def page_shown():
        with open(screen, "rb") as f:
            data = f.read()
        # The desktop is one colour until the setup's page is drawn on it.
        return len(set(data[len(data) // 2: len(data) // 2 + 40000: 4])) > 8

    eventually(page_shown, 60, "the setup showed nothing")
    time.sleep(3)  # the page's texts after the frame
    check(setup.poll() is None, "the setup ended by itself")
    picture = os.path.join(run.work, "setup-first-page-zh-hans.png")
    xwd_to_png(screen, picture)
    print("the setup's first page: " + picture)


TESTS = {name[len("test_"):]: f for name, f in globals().items() if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    for option in ("setup", "zip-folder", "virtual-board", "prefix", "work", "version"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("test", choices=sorted(TESTS))
    args = parser.parse_args()
    run = Run(args, args.test)
    try:
        TESTS[args.test](run)
    except Failure as failure:
        print("FAILED: %s\n%s" % (failure, run.explain()), file=sys.stderr)
        return 1
    finally:
        run.close()
    print("passed: " + args.test)
    return 0


if __name__ == "__main__":
    sys.exit(main())
