#!/usr/bin/python3
"""The Debian package scripts/package built.

  package_check.py contents PACKAGE_DIR
      lintian passes (no error, no warning); the package holds what a system install needs
      and nothing outside its places; its maintainer scripts never start the service on
      install, restart it on upgrade, stop it on removal and purge its state folder.
  package_check.py daemon PACKAGE_DIR VIRTUAL_BOARD NODE_EXPORTER
      The packaged vudizodad, run the way its unit runs it (the unit's ExecStart, an
      unprivileged user with the one ambient capability, the state folder at its own path in a
      mount namespace of the test's, / read-only and a private /tmp, the unit's environment),
      feeds a virtual board and pings
      loopback for the server check;
      `vudizodad --set interval=5` by root and SIGHUP change the interval with no feed missed;
      node_exporter, pointed at its default textfile folder, serves the supervisor's metrics
      through the link the package puts there; SIGTERM stops it with status 0.

Exit 77 (skipped) with the reason when the package was not built, or this machine cannot run
the daemon this way (not root, no mount namespaces, no node_exporter).
"""

import datetime
import glob
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

STATE = "/var/lib/vudizoda"
MUST_HOLD = [
    "./usr/bin/vudizoda",
    "./usr/bin/vudizodad",
    "./lib/systemd/system/vudizoda.service",
    "./usr/lib/sysusers.d/vudizoda.conf",
    "./usr/lib/modules-load.d/vudizoda.conf",
    "./usr/share/applications/vudizoda.desktop",
    "./usr/share/icons/hicolor/scalable/apps/vudizoda.svg",
    "./usr/share/man/man1/vudizoda.1.gz",
    "./usr/share/man/man8/vudizodad.8.gz",
    "./usr/share/doc/vudizoda/copyright",
    "./usr/share/doc/vudizoda/changelog.Debian.gz",
    "./var/lib/prometheus/node-exporter/vudizoda.prom",
]
PLACES = ("./usr/bin/", "./usr/lib/", "./usr/share/", "./lib/systemd/system/",
          "./var/lib/prometheus/node-exporter/")


class Failure(Exception):
    pass


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(77)


def expect(condition, what):
    if not condition:
        raise Failure(what)


def the_package(folder):
    debs = glob.glob(os.path.join(folder, "vudizoda_*_amd64.deb"))
    if not debs:
        skip(f"no package in {folder}: scripts/package builds it, scripts/test passes it here")
    return debs[0]


def check_contents(deb):
    if shutil.which("lintian"):
        r = subprocess.run(["lintian", "--fail-on", "error,warning", deb], capture_output=True,
                           text=True)
        expect(r.returncode == 0, f"lintian:\n{r.stdout}{r.stderr}")
    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                             text=True).stdout
    paths = [line.split()[5] for line in listing.splitlines()]
    for path in MUST_HOLD:
        expect(path in paths, f"{path} missing from the package:\n{listing}")
    for path in paths:
        expect(path.endswith("/") or path.startswith(PLACES), f"{path}: outside its places")
    with tempfile.TemporaryDirectory() as control:
        subprocess.run(["dpkg-deb", "-e", deb, control], check=True)

        def script(name):
            with open(os.path.join(control, name), encoding="utf-8") as f:
                return f.read()
        postinst, prerm, postrm = script("postinst"), script("prerm"), script("postrm")
        expect("systemd-sysusers" in postinst and "vudizoda.conf" in postinst,
               f"postinst makes no user:\n{postinst}")
        # Enabled again only where the administrator had enabled it before.
        lines = postinst.splitlines()
        enables = [i for i, line in enumerate(lines) if "deb-systemd-helper enable" in line]
        expect("deb-systemd-invoke start" not in postinst and
               all(any("was-enabled" in l for l in lines[max(0, i - 3):i]) for i in enables),
               f"postinst starts or enables the service on install:\n{postinst}")
        expect("try-restart 'vudizoda.service'" in postinst, f"no restart on upgrade:\n{postinst}")
        expect('"$1" = "remove"' in prerm and "stop vudizoda.service" in prerm,
               f"prerm does not stop the service on removal:\n{prerm}")
        expect("rm -rf /var/lib/vudizoda" in postrm and '"$1" = "purge"' in postrm,
               f"postrm does not purge the state folder:\n{postrm}")


def unit_values(root):
    values = {}
    with open(os.path.join(root, "lib/systemd/system/vudizoda.service"), encoding="utf-8") as f:
        for line in f:
            key, eq, value = line.strip().partition("=")
            if eq and not key.startswith("#"):
                values.setdefault(key, []).append(value)
    return values


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def feed_times(board_out):
    times = []
    with open(board_out, encoding="utf-8") as f:
        for line in f:
            if '"hex":"30"' in line:
                t = line.split('"t":"')[1].split('"')[0]
                times.append(datetime.datetime.strptime(t, "%H:%M:%S.%f"))
    return times


def wait(what, condition, seconds, processes=()):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        for p in processes:
            if p.poll() is not None:
                raise Failure(f"{p.args[0]} ended ({p.returncode}) while waiting for {what}")
        time.sleep(0.2)
    raise Failure(f"no {what} within {seconds} s")


def sandboxed(unit, argv):
    """argv in a mount namespace of its own with the unit's file system sandbox, as near as
    a namespace without systemd comes: ProtectSystem=strict makes / read-only (the test's
    /var/lib stays writable: it holds the state folder), PrivateTmp= an empty /tmp."""
    steps = ["mount --rbind / /"]
    if unit.get("ProtectSystem") == ["strict"]:
        steps.append("mount -o remount,bind,ro /")
    if unit.get("PrivateTmp") == ["yes"]:
        steps.append("mount -t tmpfs tmpfs /tmp")
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            " && ".join(steps) + ' && exec "$@"', "sandbox", *argv]


def run_daemon(deb, board, node_exporter, work):
    # The state folder and node_exporter's folder at their own paths, in this namespace only;
    # everything of the test's beside them, outside the private /tmp.
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", "/var/lib"], check=True)
    os.makedirs(work, mode=0o755)
    root = os.path.join(work, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    unit = unit_values(root)
    user = pwd.getpwnam("nobody")  # stands in for the package's own user
    shutil.copytree(os.path.join(root, "var/lib/prometheus"), "/var/lib/prometheus",
                    symlinks=True)
    for folder in unit["StateDirectory"][0].split():  # as systemd makes them
        os.makedirs(os.path.join("/var/lib", folder), mode=0o755)
        os.chown(os.path.join("/var/lib", folder), user.pw_uid, user.pw_gid)
    daemon_bin = os.path.join(root, "usr/bin/vudizodad")

    ports = os.path.join(work, "ports")
    os.mkdir(ports)
    board_out = os.path.join(work, "board.out")
    processes = []

    def start(argv, out, **kw):
        p = subprocess.Popen(argv, stdout=open(out, "wb"), stderr=subprocess.STDOUT,
                             stdin=subprocess.DEVNULL, **kw)
        processes.append(p)
        return p

    try:
        start([board, "--json", "--ports-dir", ports, "--port", "3"], board_out)
        wait("virtual board", lambda: os.path.exists(os.path.join(ports, "com3")), 10, processes)
        # The user's serial port: a real one is group dialout's; here the board's terminal.
        os.chown(os.path.realpath(os.path.join(ports, "com3")), user.pw_uid, user.pw_gid)
        exec_start = unit["ExecStart"][0].replace("/usr/bin/vudizodad", daemon_bin).split()
        env = {"PATH": "/usr/bin:/bin", "VUDIZODA_PORTS_DIR": ports}
        for line in unit.get("Environment", []):
            key, _, value = line.partition("=")
            env[key] = value
        caps = unit["AmbientCapabilities"][0].lower().replace("cap_", "")
        # Set up before the first start, as the administrator does: the server check pings
        # loopback, which needs the unit's one capability (Debian's ping_group_range lets no
        # group use unprivileged ICMP sockets).
        r = subprocess.run([daemon_bin, "--set", "interval=60", "server=127.0.0.1",
                            "server_check=on"], capture_output=True, text=True)
        expect(r.returncode == 0, f"--set: {r.stdout}{r.stderr}")
        daemon_out = os.path.join(work, "daemon.out")
        daemon = start(sandboxed(unit, [
            "setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups",
            f"--inh-caps=-all,+{caps}", f"--ambient-caps=-all,+{caps}",
            f"--bounding-set=-all,+{caps}", "--no-new-privs", *exec_start]), daemon_out,
            cwd=unit["WorkingDirectory"][0], env=env)
        wait("start-up feed", lambda: feed_times(board_out), 30, processes)
        wait("start-up line", lambda: "started in /var/lib/vudizoda" in open(daemon_out).read(),
             10, processes)

        metrics = os.path.join(STATE, "metrics", "vudizoda-var-lib-vudizoda.prom")

        def pinged():
            try:
                return 'vudizoda_server_echo_status{folder="/var/lib/vudizoda"} 0' in \
                    open(metrics).read()
            except FileNotFoundError:
                return False
        wait("a server check answered (echo status 0)", pinged, 90, processes)

        # The administrator's change, as root, into the packaged default folder.
        r = subprocess.run([daemon_bin, "--set", "interval=5"], capture_output=True, text=True)
        expect(r.returncode == 0, f"--set: {r.stdout}{r.stderr}")
        expect(os.stat(os.path.join(STATE, "dog.ini")).st_size == 2560, "dog.ini not written")
        before = len(feed_times(board_out))
        daemon.send_signal(signal.SIGHUP)
        wait("feeds at the new interval", lambda: len(feed_times(board_out)) >= before + 3, 40,
             processes)
        times = feed_times(board_out)
        gaps = [(b - a).total_seconds() for a, b in zip(times, times[1:])]
        # No feed missed: never more than the old interval between two; then the new one
        # (5 s, and about 2 s for each byte sent).
        expect(max(gaps) < 60 + 10, f"a gap of {max(gaps)} s between feeds: {gaps}")
        expect(all(g < 5 + 4 for g in gaps[-2:]), f"not at the new interval: {gaps}")
        expect("settings reread: interval 5 s" in open(daemon_out).read(),
               f"no reread line:\n{open(daemon_out).read()}")

        # node_exporter at Debian's default folder reads the file through the package's link.
        port = free_port()
        start([node_exporter, f"--web.listen-address=127.0.0.1:{port}",
               "--collector.disable-defaults", "--collector.textfile",
               "--collector.textfile.directory=/var/lib/prometheus/node-exporter"],
              os.path.join(work, "node_exporter.out"))

        def scrape():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/metrics", timeout=5) as r:
                    text = r.read().decode("utf-8")
            except OSError:
                return None
            return text if 'vudizoda_up{folder="/var/lib/vudizoda"} 1' in text else None
        text = wait("vudizoda's metrics from node_exporter", scrape, 30, processes)
        expect("vudizoda_feed_interval_seconds{folder=\"/var/lib/vudizoda\"} 5" in text, text)
        expect("node_textfile_scrape_error 0" in text, text)

        daemon.send_signal(signal.SIGTERM)
        expect(daemon.wait(15) == 0, f"SIGTERM: status {daemon.returncode}")
        out = open(daemon_out).read()
        expect(out.count("stopped by SIGTERM") == 1, f"the stop line:\n{out}")
        expect(os.stat(os.path.join(STATE, "dog.ini")).st_uid in (0, user.pw_uid), "dog.ini")
    finally:
        for p in reversed(processes):
            if p.poll() is None:
                p.kill()
                p.wait()
        # Qt's lock for the board's terminal, left when the daemon was killed with the port open.
        lock = "/var/lock/LCK.." + os.path.join(ports, "com3").replace("/", "_")
        if os.path.exists(lock):
            os.remove(lock)
        for name in ("daemon.out", "board.out", "node_exporter.out"):
            path = os.path.join(work, name)
            if os.path.exists(path) and os.environ.get("PACKAGE_CHECK_FAILED"):
                print(f"--- {name} ---\n{open(path, errors='replace').read()}")


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("contents", "daemon"):
        sys.exit(__doc__)
    mode, deb = sys.argv[1], the_package(sys.argv[2])
    try:
        if mode == "contents":
            check_contents(deb)
        elif os.environ.get("PACKAGE_CHECK_NAMESPACE") != "1":
            board, node_exporter = (sys.argv[3:] + ["", ""])[:2]
            if not node_exporter:
                skip("node_exporter not found: scripts/test fetches it")
            if os.geteuid() != 0:
                skip("the service's user and state folder need root")
            r = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                               capture_output=True)
            if r.returncode != 0:
                skip("no mount namespace for the state folder at its own path")
            env = dict(os.environ, PACKAGE_CHECK_NAMESPACE="1")
            sys.exit(subprocess.run(["unshare", "--mount", "--propagation", "private",
                                     sys.executable, *sys.argv], env=env).returncode)
        else:
            try:
                run_daemon(deb, sys.argv[3], sys.argv[4], "/var/lib/vudizoda-test")
            except Failure:
                os.environ["PACKAGE_CHECK_FAILED"] = "1"
                raise
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)


if __name__ == "__main__":
    main()
