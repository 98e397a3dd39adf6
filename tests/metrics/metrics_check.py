#!/usr/bin/python3
"""The metrics file of the real vudizodad, read by the real Prometheus tools.

  metrics_check.py promtool DAEMON VIRTUAL_BOARD PROMTOOL
      The file written at start-up and after the start-up feed passes `promtool check metrics`
      and holds every metric a fleet dashboard reads.
  metrics_check.py node-exporter DAEMON VIRTUAL_BOARD NODE_EXPORTER [PROMTOOL]
      node_exporter's textfile collector serves the file; across the first full feed cycle
      (60 s, a server check that fails) the scrapes show the feed and the failure; the next
      start counts the reset from its reset log.

The daemon runs in a temporary program folder of its own against a virtual board on port 3.
Exit 77 (skipped) when a tool was not found.
"""

import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

COMPUTER = "METRICS"
SAMPLE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(?:\{(.*)\})?\s+(\S+)(?:\s+\S+)?$')
LABEL = re.compile(r'([a-zA-Z_][a-zA-Z0-9_]*)="((?:[^"\\]|\\.)*)"')
CHECKS = ("memory", "disk", "server", "graphics", "process")
CAUSES = ("server", "graphics", "process", "disk")

# Every metric the file may hold, with its type.
TYPES = {
    "vudizoda_up": "gauge",
    "vudizoda_start_time_seconds": "gauge",
    "vudizoda_last_feed_time_seconds": "gauge",
    "vudizoda_feed_interval_seconds": "gauge",
    "vudizoda_serial_port": "gauge",
    "vudizoda_server_echo_status": "gauge",
    "vudizoda_server_status": "gauge",
    "vudizoda_graphics_adapters": "gauge",
    "vudizoda_feeds_total": "counter",
    "vudizoda_check_enabled": "gauge",
    "vudizoda_check_failures_total": "counter",
    "vudizoda_reset_requested_total": "counter",
    "vudizoda_last_reset_cause_info": "gauge",
    "vudizoda_last_reset_time_seconds": "gauge",
    "vudizoda_check_consecutive_failures": "gauge",
    "vudizoda_custom_check_status": "gauge",
    "vudizoda_custom_check_duration_seconds": "gauge",
    "vudizoda_reset_budget_exhausted": "gauge",
}


class Failure(Exception):
    pass


def metrics_file_name(folder):
    """One file per program folder: separators as "-", every byte but a letter, digit or dot
    as "_" and two hex digits."""
    name = "vudizoda-"
    for part in [p for p in folder.split("/") if p]:
        name += "".join(chr(b) if chr(b).isascii() and (chr(b).isalnum() or chr(b) == ".")
                        else f"_{b:02x}" for b in part.encode("utf-8")) + "-"
    return name.rstrip("-") + ".prom"


def parse(text, folder=None):
    """{(name, frozenset of label pairs): value} and {name: {"HELP": text, "TYPE": type}}.
    With folder, every sample must carry it as its folder label, which the key then leaves
    out."""
    samples, meta = {}, {}
    for line in text.splitlines():
        if line.startswith("# HELP ") or line.startswith("# TYPE "):
            name, _, rest = line[7:].partition(" ")
            meta.setdefault(name, {})[line[2:6]] = rest
        elif line and not line.startswith("#"):
            m = SAMPLE.match(line)
            if not m:
                raise Failure(f"not a sample line: {line!r}")
            labels = dict(LABEL.findall(m.group(2) or ""))
            if folder is not None and labels.pop("folder", None) != folder:
                raise Failure(f"not labelled folder=\"{folder}\": {line!r}")
            key = (m.group(1), frozenset(labels.items()))
            if key in samples:
                raise Failure(f"a second sample {line!r}\n--- metrics ---\n{text}")
            samples[key] = float(m.group(3))
    return samples, meta


def value(samples, name, **labels):
    return samples.get((name, frozenset(labels.items())))


def expect(condition, what, text):
    if not condition:
        raise Failure(f"{what}\n--- metrics ---\n{text}")


def dog_ini(interval, server=None):
    """dog.ini's ten 256-byte records: the interval in record 1, the server check's switch in
    record 5 and its address (16-bit length, then the bytes) in record 6."""
    data = bytearray(2560)
    struct.pack_into("<h", data, 0, interval)
    if server is not None:
        struct.pack_into("<h", data, 1024, 1)
        struct.pack_into("<h", data, 1280, len(server))
        data[1282:1282 + len(server)] = server.encode("ascii")
    return bytes(data)


class Rig:
    """A program folder with the daemon, a ports folder with the virtual board, a metrics
    folder; every process it starts ends with it."""

    def __init__(self, daemon, board):
        self.root = tempfile.mkdtemp(prefix="vudizoda-metrics-")
        self.program = os.path.join(self.root, "program")
        self.ports = os.path.join(self.root, "ports")
        self.metrics = os.path.join(self.root, "metrics")
        for d in (self.program, self.ports, self.metrics):
            os.mkdir(d)
        shutil.copy(daemon, os.path.join(self.program, "vudizodad"))
        self.board_bin = board
        self.processes = []

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def start(self, name, argv, **kw):
        out = open(self.path(name + ".out"), "wb")
        p = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             **kw)
        self.processes.append(p)
        return p

    def log(self, name):
        try:
            with open(self.path(name + ".out"), encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait(self, what, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            for p in self.processes:
                if p.poll() is not None:
                    raise Failure(f"{p.args[0]} ended ({p.returncode}) while waiting for {what}")
            time.sleep(0.2)
        raise Failure(f"no {what} within {seconds} s")

    def start_board_and_daemon(self):
        self.start("board", [self.board_bin, "--json", "--ports-dir", self.ports, "--port", "3"])
        self.wait("ready board", lambda: '"event":"ready"' in self.log("board"), 10)
        self.start_daemon()

    def start_daemon(self):
        env = dict(os.environ, VUDIZODA_PORTS_DIR=self.ports, COMPUTERNAME=COMPUTER)
        self.daemon = self.start("daemon", [os.path.join(self.program, "vudizodad"),
                                            "--metrics-dir", self.metrics],
                                 cwd=self.program, env=env)

    def stop(self, p):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        # A daemon ended while its port was open leaves Qt's lock file for it.
        lock = "/var/lock/LCK.." + os.path.join(self.ports, "com3").replace("/", "_")
        if os.path.exists(lock):
            os.remove(lock)
        self.processes.remove(p)

    def feeds_seen(self):
        return self.log("board").count('"hex":"30"')

    def parse_scrape(self, text):
        """The vudizoda samples of a node_exporter scrape, keyed without the folder label."""
        lines = [l for l in text.splitlines() if "vudizoda_" in l and not l.startswith("node_")]
        return self.parse("\n".join(lines))[0]

    def prom_name(self):
        return metrics_file_name(self.program)

    def parse(self, text):
        return parse(text, folder=self.program)

    def prom_file(self):
        try:
            with open(os.path.join(self.metrics, self.prom_name()), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def close(self, keep):
        for p in reversed(list(self.processes)):
            self.stop(p)
        if keep:
            print(f"kept for a look: {self.root}")
            for name in ("board", "daemon", "node_exporter"):
                print(f"--- {name} ---\n{self.log(name)}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)


def promtool_check(promtool, text):
    """promtool's lint: it exits non-zero on errors and prints warnings it exits 0 for."""
    r = subprocess.run([promtool, "check", "metrics"], input=text, capture_output=True,
                       text=True)
    expect(r.returncode == 0 and not (r.stdout + r.stderr).strip(),
           f"promtool check metrics (exit {r.returncode}):\n{r.stdout}{r.stderr}", text)


def check_declared(samples, meta, text):
    for name in {n for n, _ in samples}:
        expect(name in TYPES, f"unknown metric {name}", text)
        expect(meta.get(name, {}).get("TYPE") == TYPES[name], f"no '# TYPE {name} {TYPES[name]}'",
               text)
        expect(meta[name].get("HELP"), f"no '# HELP {name}'", text)


def run_promtool(rig, promtool):
    rig.start_board_and_daemon()
    first = rig.wait("metrics file", rig.prom_file, 30)
    promtool_check(promtool, first)
    # The start-up feed goes out after the port scan; the file is rewritten after it.
    rig.wait("start-up feed", rig.feeds_seen, 30)

    def fed():
        text = rig.prom_file()
        return text if text and (value(rig.parse(text)[0], "vudizoda_feeds_total") or 0) >= 1 \
            else None
    text = rig.wait("file after the start-up feed", fed, 30)
    promtool_check(promtool, text)
    samples, meta = rig.parse(text)
    check_declared(samples, meta, text)
    # Replaced whole through a temporary file that is gone after the rename; node_exporter
    # would read any other *.prom left here.
    expect(os.listdir(rig.metrics) == [rig.prom_name()], f"files: {os.listdir(rig.metrics)}",
           text)
    now = time.time()
    cases = [  # (name, labels, what the sample must satisfy)
        ("vudizoda_up", {}, lambda v: v == 1),
        # Seconds since the epoch (not milliseconds, not local time).
        ("vudizoda_start_time_seconds", {}, lambda v: abs(v - now) < 3600),
        ("vudizoda_last_feed_time_seconds", {}, lambda v: abs(v - now) < 3600),
        ("vudizoda_feed_interval_seconds", {}, lambda v: v == 60),  # no dog.ini: 60 s
        ("vudizoda_serial_port", {}, lambda v: v == 3),
        ("vudizoda_graphics_adapters", {}, lambda v: v >= 0),
        ("vudizoda_feeds_total", {}, lambda v: v == 1),
        # The self-tests run before every feed of the longer intervals; the rest are off.
        *[("vudizoda_check_enabled", {"check": c}, (lambda v: v == 1) if c in ("memory", "disk")
           else (lambda v: v == 0)) for c in CHECKS],
        *[("vudizoda_check_failures_total", {"check": c}, lambda v: v == 0) for c in CHECKS],
        *[("vudizoda_reset_requested_total", {"cause": c}, lambda v: v == 0) for c in CAUSES],
    ]
    for name, labels, ok in cases:
        v = value(samples, name, **labels)
        expect(v is not None and ok(v), f"{name}{labels} is {v}", text)
    expect(not any(n == "vudizoda_last_reset_cause_info" for n, _ in samples),
           "a last reset cause with no reset log", text)

    # Asked to stop, it ends with status 0 and leaves the file saying so.
    rig.stop(rig.daemon)
    expect(rig.daemon.returncode == 0, f"stopped with status {rig.daemon.returncode}",
           rig.log("daemon"))
    stopped = rig.parse(rig.prom_file())[0]
    expect(value(stopped, "vudizoda_up") == 0 and
           value(stopped, "vudizoda_feeds_total") == value(samples, "vudizoda_feeds_total"),
           "vudizoda_up not 0 after the stop", rig.prom_file())
    promtool_check(promtool, rig.prom_file())


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run_node_exporter(rig, node_exporter, promtool):
    with open(os.path.join(rig.program, "dog.ini"), "wb") as f:
        f.write(dog_ini(60, server="0.0.0.0"))  # 0.0.0.0 is never pinged: the check fails
    rig.start_board_and_daemon()
    port = free_port()
    rig.start("node_exporter", [
        node_exporter, f"--web.listen-address=127.0.0.1:{port}", "--collector.disable-defaults",
        "--collector.textfile", f"--collector.textfile.directory={rig.metrics}"])
    url = f"http://127.0.0.1:{port}/metrics"

    def scrape():
        try:
            with urllib.request.urlopen(url, timeout=10) as r:
                text = r.read().decode("utf-8")
        except OSError:
            return None
        # node_exporter drops a file it cannot parse and says so in this gauge.
        expect(value(parse(text)[0], "node_textfile_scrape_error") == 0,
               "node_exporter could not read the file", text)
        return text

    def scraped(condition):
        def attempt():
            text = scrape()
            return text if text and condition(rig.parse_scrape(text)) else None
        return attempt

    rig.wait("start-up feed", rig.feeds_seen, 30)
    before_text = rig.wait("scrape after the start-up feed", scraped(
        lambda s: (value(s, "vudizoda_feeds_total") or 0) >= 1), 30)
    before = rig.parse_scrape(before_text)

    # The first full cycle: self-tests, the failing ping, the reset byte, then the feed.
    rig.wait("first full feed cycle", lambda: rig.feeds_seen() >= 2, 150)
    expect('"hex":"20"' in rig.log("board"), "no reset byte before the feed", rig.log("board"))
    after_text = rig.wait("scrape after the first full feed cycle", scraped(
        lambda s: (value(s, "vudizoda_feeds_total") or 0) > value(before, "vudizoda_feeds_total")),
        30)
    after = rig.parse_scrape(after_text)

    cases = [  # (name, labels, what the sample must satisfy)
        ("vudizoda_feed_interval_seconds", {}, lambda v: v == 60),
        ("vudizoda_check_enabled", {"check": "server"}, lambda v: v == 1),
        ("vudizoda_check_failures_total", {"check": "server"}, lambda v: v >= 1),
        ("vudizoda_server_echo_status", {}, lambda v: v != 0),
        ("vudizoda_server_status", {"server": "0.0.0.0"}, lambda v: v != 0),
        ("vudizoda_last_feed_time_seconds", {},
         lambda v: v > (value(before, "vudizoda_last_feed_time_seconds") or 0)),
        ("vudizoda_reset_requested_total", {"cause": "server"}, lambda v: v >= 1),
    ]
    for name, labels, ok in cases:
        v = value(after, name, **labels)
        expect(v is not None and ok(v), f"{name}{labels} is {v}", after_text)
    last = [dict(l) for n, l in after if n == "vudizoda_last_reset_cause_info"]
    expect(len(last) == 1 and last[0].get("cause") == "server" and last[0].get("time"),
           f"last reset cause: {last}", after_text)
    if promtool:
        promtool_check(promtool, rig.prom_file())  # now with the reset cause's labels

    # The next start knows the resets from the reset logs on disk alone.
    logs = os.path.join(rig.program, "log", COMPUTER)
    reset_logs = [f for f in os.listdir(logs) if f.startswith("rst")]
    rig.stop(rig.daemon)
    os.remove(os.path.join(rig.metrics, rig.prom_name()))
    rig.start_daemon()
    text = rig.wait("metrics file of the next start", rig.prom_file, 30)
    samples = rig.parse(text)[0]
    expect(reset_logs and
           value(samples, "vudizoda_reset_requested_total", cause="server") == len(reset_logs),
           f"reset logs: {reset_logs}", text)
    expect(value(samples, "vudizoda_check_failures_total", check="server") == 0,
           "failures counted before this start", text)
    expect([dict(l)["cause"] for n, l in samples if n == "vudizoda_last_reset_cause_info"]
           == ["server"], "no last reset cause", text)


def main():
    # A tool CMake did not find comes as an empty argument, or none.
    args = sys.argv[1:] + [""] * 2
    if len(sys.argv) < 4 or args[0] not in ("promtool", "node-exporter"):
        sys.exit(__doc__)
    mode, daemon, board, tool, promtool = args[:5]
    if not tool:
        print(f"{mode.replace('-', '_')} not found: scripts/test fetches it "
              "(scripts/fetch-prometheus-tools) and configures with "
              "-DVUDIZODA_PROMETHEUS_TOOLS=<its folder>")
        sys.exit(77)
    rig = Rig(daemon, board)
    ok = False
    try:
        if mode == "promtool":
            run_promtool(rig, tool)
        else:
            run_node_exporter(rig, tool, promtool)
        ok = True
    except Failure as e:
        print(f"FAILED: {e}")
    finally:
        rig.close(keep=not ok)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
