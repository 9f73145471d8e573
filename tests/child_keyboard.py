#!/usr/bin/env python3
"""Presses a key on the second keyboard of the X server, as a child's switch would.

Usage: child_keyboard.py MASTER WINDOW KEYSYM [SECONDS]

SECONDS: how long the key is held down (none: pressed and let go at once).

MASTER names a master device pair that `xinput create-master MASTER` made. The key
comes from that master's XTEST keyboard: the X server fakes a client's keys through
the XTEST device of the master that the client's pointer belongs to, so this client
takes MASTER's pointer first. The master keyboard's focus goes to WINDOW, as a second
person's keyboard that has clicked into it.
"""
import ctypes
import subprocess
import sys
import time


def device_id(name):
    return int(subprocess.check_output(["xinput", "list", "--id-only", name], text=True))


def main():
    master, window, keysym = sys.argv[1], int(sys.argv[2], 0), sys.argv[3]
    held = float(sys.argv[4]) if len(sys.argv) > 4 else 0
    pointer = device_id(master + " pointer")
    keyboard = device_id(master + " keyboard")
    x11 = ctypes.CDLL("libX11.so.6")
    xi = ctypes.CDLL("libXi.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XStringToKeysym.restype = ctypes.c_ulong
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    if not display:
        sys.exit("child_keyboard.py: no X server")
    code = x11.XKeysymToKeycode(display, ctypes.c_ulong(x11.XStringToKeysym(keysym.encode())))
    if code == 0:
        sys.exit("child_keyboard.py: no key for " + keysym)
    xi.XISetClientPointer(display, ctypes.c_ulong(0), pointer)
    xi.XISetFocus(display, keyboard, ctypes.c_ulong(window), ctypes.c_ulong(0))
    for down in (1, 0):
        xtest.XTestFakeKeyEvent(display, code, down, ctypes.c_ulong(0))
        x11.XSync(display, 0)
        if down:
            time.sleep(held)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
