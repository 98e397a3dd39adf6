#!/usr/bin/env python3
"""Pictures of the Windows program under Wine: the main window and the setup dialog in
Simplified Chinese, to check by eye that the captions are characters, not boxes.

  wine_shots.py --zip-folder Z --virtual-board B --prefix P --out DIR

It starts an Xvfb of its own that writes its screen to a file, a Wine prefix for pictures (made
on first use, with a Chinese font from the system mapped to the names Windows programs ask
for), a virtual board linked as COM3 there, and the unzipped program in a Wine desktop.
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Windows asks for these by name; WenQuanYi Micro Hei (fonts-wqy-microhei) stands in for each.
CJK_FONT = "WenQuanYi Micro Hei"
FONT_NAMES = ["SimSun", "宋体", "NSimSun", "新宋体", "Microsoft YaHei", "微软雅黑", "SimHei", "黑体",
              "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Segoe UI"]
SIZE = (1024, 768)
SETUP_BUTTON = (427, 539)  # 设置 (看门狗设置) on the Chinese main window, on that desktop


def xwd_to_png(xwd_path, png_path):
    """Xvfb -fbdir writes its screen as an XWD image (32 bits per pixel, ZPixmap)."""
    with open(xwd_path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        raise SystemExit("unexpected XWD depth %d" % bits_per_pixel)
    pixels = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[pixels + y * bytes_per_line: pixels + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(png_path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
        f.write(chunk(b"IEND", b""))


def start_xvfb(fbdir):
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-fbdir", fbdir,
         "-screen", "0", "%dx%dx24" % SIZE], pass_fds=[write],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        part = os.read(read, 16)
        if not part:
            raise SystemExit("Xvfb did not start")
        number += part
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def prepare_prefix(env):
    if not os.path.exists(os.path.join(env["WINEPREFIX"], "system.reg")):
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, check=True)
    for name in FONT_NAMES:
        for key in (r"HKCU\Software\Wine\Fonts\Replacements",):
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/d", CJK_FONT, "/f"],
                           env=env, check=True, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def dog_ini(language):
    out = bytearray(2560)
    out[0:2] = (60).to_bytes(2, "little")
    out[2048] = language
    return bytes(out)


def main():
    parser = argparse.ArgumentParser()
    for option in ("zip-folder", "virtual-board", "prefix", "out"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="vudizoda-wine-shots.")
    fbdir = os.path.join(work, "fb")
    os.makedirs(fbdir)
    xvfb, display = start_xvfb(fbdir)
    env = dict(os.environ, WINEPREFIX=os.path.abspath(args.prefix), WINEDEBUG="-all",
               LC_ALL="zh_CN.UTF-8", DISPLAY=display)
    board = program = None
    try:
        prepare_prefix(env)
        program_folder = os.path.join(work, "program")
        shutil.copytree(args.zip_folder, program_folder)
        with open(os.path.join(program_folder, "dog.ini"), "wb") as f:
            f.write(dog_ini(1))
        board_log = open(os.path.join(work, "board.jsonl"), "wb")
        board = subprocess.Popen(
            [args.virtual_board, "--ports-dir", os.path.join(env["WINEPREFIX"], "dosdevices"),
             "--port", "3", "--json"], stdout=board_log, stderr=subprocess.STDOUT)
        program = subprocess.Popen(
            ["wine", "explorer", "/desktop=vudizoda,%dx%d" % SIZE,
             os.path.join(program_folder, "vudizoda.exe")],
            env=env, cwd=program_folder, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 90
        while b'"hex":"30"' not in open(os.path.join(work, "board.jsonl"), "rb").read():
            if time.monotonic() > end:
                raise SystemExit("the program did not feed the board within 90 s")
            time.sleep(0.5)
        time.sleep(4)  # the first paint after the feed
        shot = os.path.join(args.out, "windows-formdog-zh-hans.png")
        xwd_to_png(os.path.join(fbdir, "Xvfb_screen0"), shot)
        print("saved " + shot)
        # The setup button where the main window shows it, centred on the Wine desktop.
        x, y = SETUP_BUTTON
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env,
                       check=True)
        time.sleep(4)
        shot = os.path.join(args.out, "windows-form1-zh-hans.png")
        xwd_to_png(os.path.join(fbdir, "Xvfb_screen0"), shot)
        print("saved " + shot)
    finally:
        if program and program.poll() is None:
            subprocess.run(["wineserver", "-k"], env=env)
            program.wait(20)
        if board:
            board.send_signal(signal.SIGTERM)
            board.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
