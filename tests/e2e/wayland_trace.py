#!/usr/bin/python3
"""What a Wayland client asked of its compositor, read from the trace that WAYLAND_DEBUG=1
makes the client write on its stderr. One line for each toplevel window, in the order the
client made them, numbered from 1:

  toplevel N open|closed parent=M|- modal=yes|no app_id=ID title=TITLE

then the window that has the keyboard ("keyboard N", or "keyboard -"), how many menus are
open and hold the keyboard and the pointer ("popups N"), whether the compositor
offers the dialog protocol (xdg_wm_dialog_v1) and whether the client took it:

  dialogs offered=yes|no bound=yes|no

and every app id the client gave anything, one "app_id ID" line each.

  wayland_trace.py TRACE
"""
import re
import sys

# "[   1234.567]  -> wl_surface@9.commit()" or an event without the arrow. Newer versions of
# the library name the queue after the time ("{Default Queue}") and write "wl_surface#9".
LINE = re.compile(r"^\[\s*[0-9.]+\]\s+(?:\{[^}]*\}\s+)?(->\s+)?([A-Za-z_0-9]+)[@#]([0-9]+)\.([A-Za-z_0-9]+)\((.*)\)\s*$")
OBJECT = re.compile(r"(?:new id )?([A-Za-z_0-9]+|\[unknown\])[@#]([0-9]+)")


def arguments(text):
    """The arguments as strings: a quoted string without its quotes, an object as (interface,
    id), anything else as written."""
    found = []
    at = 0
    while at < len(text):
        if text[at] == '"':
            end = text.index('"', at + 1)
            found.append(text[at + 1:end])
            at = end + 1
        else:
            end = text.find(",", at)
            end = len(text) if end < 0 else end
            part = text[at:end].strip()
            match = OBJECT.fullmatch(part)
            found.append((match.group(1), int(match.group(2))) if match else part)
            at = end
        at = text.find(",", at)
        at = len(text) if at < 0 else at + 1
        while at < len(text) and text[at] == " ":
            at += 1
    return found


def main():
    toplevels = []  # dicts, in the order made
    by_id = {}  # xdg_toplevel id -> its dict, while it lives
    xdg_surfaces = {}  # xdg_surface id -> wl_surface id
    on_surface = {}  # wl_surface id -> toplevel dict
    dialogs = {}  # xdg_dialog_v1 id -> toplevel dict
    focus = None
    popups = set()  # xdg_popup ids that took their grab and are not done
    offered = bound = False
    app_ids = []
    with open(sys.argv[1], "rb") as trace:
        for raw in trace:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            match = LINE.match(line)
            if not match:
                continue
            interface, number, message = match.group(2), int(match.group(3)), match.group(4)
            args = arguments(match.group(5))
            if interface == "wl_registry" and message in ("global", "bind") and len(args) > 1:
                if args[1] == "xdg_wm_dialog_v1":
                    offered = offered or message == "global"
                    bound = bound or message == "bind"
            elif interface == "xdg_wm_base" and message == "get_xdg_surface":
                xdg_surfaces[args[0][1]] = args[1][1]
            elif interface == "xdg_surface" and message == "get_toplevel":
                window = {"number": len(toplevels) + 1, "open": True, "parent": None,
                          "modal": False, "app_id": "", "title": "",
                          "surface": xdg_surfaces.get(number)}
                toplevels.append(window)
                by_id[args[0][1]] = window
                on_surface[window["surface"]] = window
            elif interface == "xdg_toplevel" and number in by_id:
                window = by_id[number]
                if message == "set_title":
                    window["title"] = args[0]
                elif message == "set_app_id":
                    window["app_id"] = args[0]
                elif message == "set_parent":
                    parent = args[0]
                    window["parent"] = by_id[parent[1]]["number"] if isinstance(parent, tuple) and parent[1] in by_id else None
                elif message == "destroy":
                    window["open"] = False
                    del by_id[number]
                    if on_surface.get(window["surface"]) is window:
                        del on_surface[window["surface"]]
            elif interface == "xdg_wm_dialog_v1" and message == "get_xdg_dialog":
                if args[1][1] in by_id:
                    dialogs[args[0][1]] = by_id[args[1][1]]
            elif interface == "xdg_dialog_v1" and number in dialogs:
                if message in ("set_modal", "unset_modal"):
                    dialogs[number]["modal"] = message == "set_modal"
            elif interface == "xdg_popup" and message == "grab":
                popups.add(number)
            elif interface == "xdg_popup" and message in ("popup_done", "destroy"):
                popups.discard(number)
            elif interface == "wl_keyboard" and message == "enter":
                focus = args[1][1] if isinstance(args[1], tuple) else None
            elif interface == "wl_keyboard" and message == "leave":
                focus = None
            if message == "set_app_id":
                app_ids.append(args[0])
    for window in toplevels:
        print("toplevel %d %s parent=%s modal=%s app_id=%s title=%s" % (
            window["number"], "open" if window["open"] else "closed",
            window["parent"] if window["parent"] else "-", "yes" if window["modal"] else "no",
            window["app_id"], window["title"]))
    focused = on_surface.get(focus)
    print("keyboard %s" % (focused["number"] if focused else "-"))
    print("popups %d" % len(popups))
    print("dialogs offered=%s bound=%s" % ("yes" if offered else "no", "yes" if bound else "no"))
    for app_id in app_ids:
        print("app_id %s" % app_id)


if __name__ == "__main__":
    main()
