#!/usr/bin/env python3
"""The Windows program, unzipped, under Wine against the virtual board.

Each test copies the unpacked zip to a folder of its own, links a virtual board's
pseudo-terminal as COM3 in the Wine prefix, runs vudizoda.exe there with the real Wine and
looks at what the board received and what the program wrote. Run by ctest, one test per run:

  program_under_wine.py --wine-run W --prefix P --zip-folder Z --virtual-board B
                        --holder H --offscreen-plugin O --work DIR TEST
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time
import zipfile

DOG_INI_SIZE = 2560
HELD_TEXT = ("端口12已打开，请关闭其它应用程序占用的端口(It has been opened, please close the port "
             "occupied by other applications)12")


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def eventually(condition, seconds, what):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(what)
        time.sleep(0.2)


class Board:
    """A virtual board linked as com<port> in a folder, printing JSON lines to a file."""

    def __init__(self, program, folder, port, log):
        self.log = log
        self.port = port
        self.out = open(log, "wb")
        self.process = subprocess.Popen(
            [program, "--ports-dir", folder, "--port", str(port), "--json"],
            stdin=subprocess.DEVNULL, stdout=self.out, stderr=subprocess.STDOUT)
        eventually(lambda: '"event":"ready"' in self.text(), 10, "the virtual board did not start")

    def text(self):
        with open(self.log, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def commands(self):
        """The hex of every command received so far, in order."""
        out = []
        for line in self.text().splitlines():
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if event.get("event") == "command":
                out.append(event["hex"])
        return out

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.out.close()


class Wine:
    def __init__(self, args):
        self.wine_run = args.wine_run
        self.prefix = args.prefix
        self.env = dict(os.environ, VUDIZODA_WINEPREFIX=self.prefix)
        # Makes the prefix if it is new and starts its server with an Xvfb of its own.
        subprocess.run([self.wine_run, "cmd", "/c", "exit"], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with open(self.prefix + ".display") as f:
            self.display = ":" + f.read().strip()
        # The environment wine-run gives every program, for programs run here directly.
        self.program_env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                                LC_ALL="zh_CN.UTF-8", DISPLAY=self.display)

    def output_of(self, *command):
        done = subprocess.run([self.wine_run, *command], env=self.env, check=True,
                              stdin=subprocess.DEVNULL, capture_output=True)
        return done.stdout.decode("utf-8", "replace").strip()

    def start(self, exe, arguments, stderr_path, extra_env=None):
        env = dict(self.program_env, **(extra_env or {}))
        err = open(stderr_path, "wb")
        process = subprocess.Popen(["wine", exe, *arguments], env=env, cwd=os.path.dirname(exe),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=err)
        return process, err


def stop_program(process):
    if process.poll() is None:
        process.kill()
        process.wait(20)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def window_named(display, name):
    done = subprocess.run(["xdotool", "search", "--name", "^" + name + "$"],
                          env=dict(os.environ, DISPLAY=display), capture_output=True)
    return done.returncode == 0 and done.stdout.strip() != b""


def dog_ini(interval=0, text2=b"", check3=0, text3=b"", language=0, check5=0):
    """Ten records of 256 bytes: numbers as 16-bit little-endian, texts as length + bytes."""
    out = bytearray(DOG_INI_SIZE)

    def record(n):
        return (n - 1) * 256

    out[record(1):record(1) + 2] = interval.to_bytes(2, "little")
    for n, text in ((4, text2), (6, text3)):
        out[record(n):record(n) + 2] = len(text).to_bytes(2, "little")
        out[record(n) + 2:record(n) + 2 + len(text)] = text
    out[record(5):record(5) + 2] = check3.to_bytes(2, "little")
    out[record(9)] = language
    out[record(10):record(10) + 2] = check5.to_bytes(2, "little")
    return bytes(out)


class Run:
    """One test's folder, board and program."""

    def __init__(self, args, name):
        self.args = args
        self.wine = Wine(args)
        self.folder = os.path.join(args.work, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(os.path.dirname(self.folder), exist_ok=True)
        shutil.copytree(args.zip_folder, os.path.join(self.folder, "program"))
        self.program = os.path.join(self.folder, "program")
        self.exe = os.path.join(self.program, "vudizoda.exe")
        self.boards = []
        self.process = None
        self.err = None

    def board(self, folder, port):
        board = Board(self.args.virtual_board, folder, port,
                      os.path.join(self.folder, "com%d.jsonl" % port))
        self.boards.append(board)
        return board

    def com3(self):
        return self.board(os.path.join(self.args.prefix, "dosdevices"), 3)

    def start(self, *arguments, env=None):
        self.process, self.err = self.wine.start(
            self.exe, list(arguments), os.path.join(self.folder, "stderr.txt"), env)

    def stderr(self):
        with open(os.path.join(self.folder, "stderr.txt"), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def file(self, name):
        with open(os.path.join(self.program, name), "rb") as f:
            return f.read()

    def close(self):
        if self.process:
            stop_program(self.process)
            self.err.close()
        for board in self.boards:
            board.stop()

    def explain(self):
        text = "program stderr:\n" + (self.stderr() if self.err else "")
        for board in self.boards:
            text += "\ncom%d received: %s" % (board.port, " | ".join(board.commands()))
        return text


def test_start_up_feed_and_the_first_dog_ini(run):
    board = run.com3()
    run.start()
    eventually(lambda: "30" in board.commands(), 90, "no start-up feed 0x30 on COM3")
    # No dog.ini yet: the 1-minute interval and nothing else, 2560 bytes.
    check(run.file("dog.ini") == dog_ini(interval=60), "dog.ini is not the first start's file")
    check(os.path.isdir(os.path.join(run.program, "log")), "no log folder")


def test_a_failed_server_check_writes_the_reset_log_under_computername_then_resets(run):
    # The server check pings 0.0.0.0 at the first 1-minute feed: it fails, the countdown runs
    # five seconds, the reset log goes into log\<COMPUTERNAME>, then 0x20 goes to the board.
    with open(os.path.join(run.program, "dog.ini"), "wb") as f:
        f.write(dog_ini(interval=60, check3=1, text3=b"0.0.0.0"))
    board = run.com3()
    run.start()
    eventually(lambda: "20" in board.commands(), 150, "no reset byte 0x20 on COM3")
    computer = run.wine.output_of("cmd", "/c", "echo", "%COMPUTERNAME%")
    check(computer and "%" not in computer, "no COMPUTERNAME under Wine: %r" % computer)
    machine = os.path.join(run.program, "log", computer)
    logs = os.listdir(machine) if os.path.isdir(machine) else []
    check(any(name.startswith("rst") for name in logs),
          "no reset log in log/%s: %s" % (computer, os.listdir(os.path.join(run.program, "log"))))
    reset_log = [name for name in logs if name.startswith("rst")][0]
    with open(os.path.join(machine, reset_log), "rb") as f:
        check(b"0.0.0.0" in f.read(), "the reset log does not name the server")


def test_dog_ini_texts_are_code_page_936_and_english_shows_its_title(run):
    # A stored interval that is not one of the four is read as 1 minute and saved at once; the
    # process name goes back in GBK, as it came.
    name = "喂狗程序.exe".encode("gbk")
    with open(os.path.join(run.program, "dog.ini"), "wb") as f:
        f.write(dog_ini(interval=77, text2=name, language=2))
    board = run.com3()
    run.start()
    eventually(lambda: "30" in board.commands(), 90, "no start-up feed 0x30 on COM3")
    eventually(lambda: run.file("dog.ini") == dog_ini(interval=60, text2=name, language=2), 10,
               "dog.ini was not saved back with the GBK process name")
    eventually(lambda: window_named(run.wine.display, "Duvova feed dog tool"), 30,
               "no window titled \"Duvova feed dog tool\" with language 2")


def test_switches_program_the_board_before_the_first_feed(run):
    board = run.com3()
    run.start("/dog:on", "/reset:15")
    eventually(lambda: "30" in board.commands(), 90, "no start-up feed 0x30 on COM3")
    check(board.commands()[:3] == ["02", "14", "30"],
          "expected 02 14 30 first, got %s" % board.commands())


def test_a_held_port_gives_its_message_and_the_scan_goes_on(run):
    # Wine keeps no serial device to one opener, so the held port is an entry of a ports folder
    # that another Windows process holds unshared; COM13 there is a virtual board. (Entries
    # com1 to com9 would name the DOS devices themselves, whatever the folder.)
    ports = os.path.join(run.folder, "ports")
    os.makedirs(ports)
    open(os.path.join(ports, "com12"), "wb").close()
    board = run.board(ports, 13)
    shutil.copy(run.args.offscreen_plugin, os.path.join(run.program, "platforms"))
    holder = subprocess.Popen(
        ["wine", run.args.holder, windows_path(os.path.join(ports, "com12")), "vudizoda-held"],
        env=run.wine.program_env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL)
    try:
        check(holder.stdout.readline().strip() == b"held", "the holder could not hold com12")
        # Wine hands no QT_ variable of Linux to Windows programs; WINEQT_ becomes QT_ there.
        run.start(env={"WINEQT_QPA_PLATFORM": "offscreen",
                       "VUDIZODA_PORTS_DIR": windows_path(ports)})
        eventually(lambda: HELD_TEXT in run.stderr(), 90, "no held-port message on stderr")
        eventually(lambda: "30" in board.commands(), 90, "no start-up feed 0x30 on COM13")
    finally:
        stop_program(holder)


BINARIES = ["Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libgcc_s_seh-1.dll",
            "libstdc++-6.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
            "styles/qwindowsvistastyle.dll", "vudizoda.exe"]
# The read-me and the licence notices of what the zip ships.
NOTICES = ["README.txt", "licenses/GPL-3.0.txt", "licenses/LGPL-3.0.txt", "licenses/README.txt",
           "licenses/gcc-mingw-w64-copyright.txt", "licenses/mingw-w64-copyright.txt",
           "licenses/qt6-base-copyright.txt"]
ZIP_FILES = sorted(BINARIES + NOTICES)


def test_the_zip_holds_the_program_and_what_it_loads_nothing_else(run):
    zip_path = run.args.zip_folder.rstrip("/") + ".zip"
    top = os.path.basename(run.args.zip_folder.rstrip("/")) + "/"
    with zipfile.ZipFile(zip_path) as z:
        files = sorted(n[len(top):] for n in z.namelist() if not n.endswith("/"))
        check(all(n.startswith(top) for n in z.namelist()), "everything in one folder: " + top)
    check(files == ZIP_FILES, "the zip holds %s" % files)
    # Every DLL they import is in the zip or comes with Windows.
    imported = set()
    for name in BINARIES:
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                               os.path.join(run.args.zip_folder, name)],
                              capture_output=True, check=True).stdout.decode()
        imported |= {line.split()[-1] for line in dump.splitlines() if "DLL Name:" in line}
    bundled = {os.path.basename(n).lower() for n in BINARIES}
    system32 = os.path.join(run.args.prefix, "drive_c", "windows", "system32")

    def with_windows(dll):
        return (dll.startswith("api-ms-win-")  # API sets: names the loader resolves
                or os.path.exists(os.path.join(system32, dll)))

    missing = sorted(d for d in imported
                     if d.lower() not in bundled and not with_windows(d.lower()))
    check(not missing, "imported but neither in the zip nor in Windows: %s" % missing)


def test_the_program_carries_its_icon_version_and_manifest(run):
    # Explorer, the taskbar and shortcuts take the first icon group; Properties > Details the
    # version; Windows the manifest (common controls, DPI awareness as Qt sets it).
    version = os.path.basename(run.args.zip_folder.rstrip("/")).split("-")[1]
    numbers = (version.split(".") + ["0", "0", "0"])[:4]
    with open(os.path.join(run.program, "README.txt"), "rb") as f:
        check(("vudizoda) " + version).encode() in f.read(), "the read-me has no version")
    rc = subprocess.run(["x86_64-w64-mingw32-windres", "-i", run.exe, "-O", "rc"],
                        capture_output=True, check=True).stdout.decode("utf-8", "replace")
    check("RT_GROUP_ICON" in rc and "Has 5 elements" in rc, "no icon group of five sizes")
    check("FILEVERSION %s" % ", ".join(numbers) in rc, "no FILEVERSION %s" % version)
    for name in ("FileVersion", "ProductVersion"):
        check('VALUE "%s", "%s"' % (name, version) in rc, "no %s %s" % (name, version))
    check('VALUE "ProductName", L"Duvova\\x5582\\x72d7\\x5668"' in rc,
          "the product is not named Duvova喂狗器")
    check("RT_MANIFEST" in rc, "no manifest")
    manifest = rc[rc.index("RT_MANIFEST"):]
    manifest = manifest[:manifest.index("\nEND")]
    for part in ("PerMonitorV2", "Microsoft.Windows.Common-Controls", "asInvoker"):
        check(part in manifest, "the manifest lacks " + part)


TESTS = {name[len("test_"):]: f for name, f in globals().items() if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    for option in ("wine-run", "prefix", "zip-folder", "virtual-board", "holder",
                   "offscreen-plugin", "work"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("test", choices=sorted(TESTS))
    args = parser.parse_args()
    run = Run(args, args.test)
    try:
        TESTS[args.test](run)
    except Failure as failure:
        run.close()
        print("FAILED: %s\n%s" % (failure, run.explain()), file=sys.stderr)
        return 1
    run.close()
    print("passed: " + args.test)
    return 0


if __name__ == "__main__":
    sys.exit(main())
