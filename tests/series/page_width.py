#!/usr/bin/env python3
"""How wide a page lays out on a phone: headless Chromium shows the page
at a phone's width (its viewport as a phone's, the page's own viewport
setting obeyed) and reports the document's scroll width. A page that needs
no sideways scrolling has a scroll width no larger than the phone's.

    page_width.py PAGE.html [WIDTH]   prints the scroll width, e.g. "375"

Chromium is driven over its debugging pipe (file descriptors 3 and 4), so
no port is opened and nothing outside the page is fetched; the page itself
runs no script: the question is asked from outside it."""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    width = int(sys.argv[2]) if len(sys.argv) > 2 else 375
    profile = tempfile.mkdtemp(prefix="halvex-chromium-")
    to_browser_read, to_browser_write = os.pipe()
    from_browser_read, from_browser_write = os.pipe()

    def give_pipes():
        # Chromium reads its commands on 3 and answers on 4, whichever
        # numbers the pipes had here; the duplicates are inherited, the
        # program's other descriptors are not.
        commands_end, answers_end = os.dup(to_browser_read), os.dup(from_browser_write)
        os.dup2(commands_end, 3)
        os.dup2(answers_end, 4)

    browser = subprocess.Popen(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
         f"--user-data-dir={profile}", f"--window-size={width},800", "about:blank"],
        close_fds=False, preexec_fn=give_pipes,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(to_browser_read)
    os.close(from_browser_write)
    commands = os.fdopen(to_browser_write, "wb", buffering=0)
    answers = os.fdopen(from_browser_read, "rb")
    pending = b""
    next_id = 0
    events = []  # what came while an answer was awaited

    def receive():
        nonlocal pending
        while b"\0" not in pending:
            chunk = answers.read1(65536)
            if not chunk:
                raise SystemExit("chromium ended without answering")
            pending += chunk
        message, pending = pending.split(b"\0", 1)
        return json.loads(message)

    def send(method, params=None, session=None):
        nonlocal next_id
        next_id += 1
        message = {"id": next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        commands.write(json.dumps(message).encode() + b"\0")
        while True:
            answer = receive()
            if answer.get("id") != next_id:
                events.append(answer)
                continue
            if "error" in answer:
                raise SystemExit(f"chromium: {method}: {answer['error']}")
            return answer.get("result", {})

    def wait_for_event(name, session):
        while True:
            event = events.pop(0) if events else receive()
            if event.get("method") == name and event.get("sessionId") == session:
                return

    try:
        target = send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        send("Page.enable", session=session)
        send("Emulation.setDeviceMetricsOverride",
             {"width": width, "height": 800, "deviceScaleFactor": 2, "mobile": True}, session)
        send("Page.navigate", {"url": page.as_uri()}, session)
        wait_for_event("Page.loadEventFired", session)
        result = send("Runtime.evaluate", {"expression": "document.documentElement.scrollWidth",
                                           "returnByValue": True}, session)
        print(result["result"]["value"])
    finally:
        try:
            send("Browser.close")
        except (SystemExit, OSError, BrokenPipeError):
            browser.kill()
        browser.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
