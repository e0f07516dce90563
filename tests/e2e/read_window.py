#!/usr/bin/python3
"""Reads the running program's window as a screen reader does, over AT-SPI.

read_window.py dump            one line per object: role|name|x,y,width,height (screen coordinates)
read_window.py press NAME...   performs the default action of the first object named NAME, in turn
"""
import sys
import time

import pyatspi


def application(timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "vantorel":
                return app
        time.sleep(0.2)
    sys.exit("no application named vantorel on the accessibility bus")


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def extents(node):
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return f"{e.x},{e.y},{e.width},{e.height}"
    except NotImplementedError:
        return ""


def main():
    app = application()
    if sys.argv[1] == "dump":
        for node, depth in walk(app):
            print(f"{node.getRoleName()}|{node.name}|{extents(node)}")
    elif sys.argv[1] == "press":
        for name in sys.argv[2:]:
            target = next((n for n, _ in walk(app) if n.name == name), None)
            if target is None:
                sys.exit(f"nothing named {name!r}")
            target.queryAction().doAction(0)
            time.sleep(0.3)


main()
