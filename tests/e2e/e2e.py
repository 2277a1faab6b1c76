#!/usr/bin/env python3
"""Runs one end-to-end scenario of the game: the real executable on a display server of its
own, driven by input events from outside and watched from outside (window properties,
screenshots, the files it writes). Exit status 0 when the scenario holds."""

import argparse
import os
import shutil
import signal
import sys
import time

import atspi
import cenarios
import imagem
import sessao

SCENARIO_LIMIT = 75  # seconds; CTest's TIMEOUT for each scenario is 90


class Context:
    """What a scenario works with; everything it starts is stopped when it ends."""

    def __init__(self, app, resources, work):
        self.app, self.resources, self.work = app, resources, work
        self._art = {}
        self._closers = []
        self._finishers = []
        self._bus = None
        self.home = self.owned(sessao.Home(work))

    def owned(self, thing):
        """Stopped when the scenario ends; what has a finish() (the game) is first judged by
        it once the scenario has held."""
        self._closers.append(thing.close if hasattr(thing, "close") else thing.stop)
        if hasattr(thing, "finish"):
            self._finishers.append(thing.finish)
        return thing

    def finish(self):
        for finish in self._finishers:
            finish()

    def bus(self):
        """The scenario's session bus, started on first use, with the accessibility bus
        behind it."""
        if self._bus is None:
            self._bus = self.owned(atspi.Bus(self.work, self.home))
        return self._bus

    def leave_screens(self):
        """The whole screen of each X server still running, for whoever reads a failure."""
        for n, close in enumerate(self._closers):
            server = getattr(close, "__self__", None)
            if isinstance(server, sessao.X11):
                try:
                    server.screenshot().save(os.path.join(self.work, f"screen-at-failure-{n}.png"))
                except (sessao.Failure, OSError, ValueError):
                    pass

    def art(self, scale):
        if scale not in self._art:
            self._art[scale] = imagem.Art(self.resources, scale)
        return self._art[scale]

    def close(self):
        for close in reversed(self._closers):
            close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True, help="the tolvena executable")
    parser.add_argument("--resources", required=True, help="the resources folder (card art)")
    parser.add_argument("--work", required=True, help="a folder for this run; emptied first")
    parser.add_argument("scenario", choices=sorted(cenarios.SCENARIOS))
    args = parser.parse_args()

    # Ends the scenario from inside well before CTest's timeout would kill this process
    # and leave its servers running.
    def stopped(signum, frame):
        signal.alarm(0)
        raise sessao.Failure(f"the scenario ran past {SCENARIO_LIMIT} s" if signum == signal.SIGALRM
                             else f"the scenario was ended by signal {signum}")

    signal.signal(signal.SIGALRM, stopped)
    signal.signal(signal.SIGTERM, stopped)
    signal.alarm(SCENARIO_LIMIT)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    started = time.monotonic()
    ctx = Context(os.path.abspath(args.app), os.path.abspath(args.resources), os.path.abspath(args.work))
    try:
        cenarios.SCENARIOS[args.scenario](ctx)
        ctx.finish()
    except sessao.Failure as failure:
        signal.alarm(0)
        ctx.leave_screens()
        print(f"FAILED {args.scenario}: {failure}\n(logs and screenshots in {args.work})", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        ctx.close()
    print(f"passed {args.scenario} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
