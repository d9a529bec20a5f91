"""What the launcher's window tests share: the failures found so far and the check that records
one, the refusal when a tool they need is missing (a failure under CI or with
ZO2ZORI_REQUIRE_FIXTURES=1, a skip with status 77 elsewhere), and the X display an Xvfb state file
names."""
import os
import sys

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def missing(what):
    required = os.environ.get("CI") == "true" or os.environ.get("ZO2ZORI_REQUIRE_FIXTURES") == "1"
    print("%s: %s" % ("FAIL" if required else "SKIP", what))
    sys.exit(1 if required else 77)


def display_of(state):
    try:
        for line in open(state):
            if line.startswith("DISPLAY="):
                return line.strip().split("=", 1)[1]
    except OSError:
        pass
    return None
