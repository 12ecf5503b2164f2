"""The simulator's wall clock: the broker's local time, a frozen time that tests set, or a time
that tests set and that runs on from there at the pace of the real clock.

The broker keeps exchange time of a fixed offset from UTC (UTC+8 by default, without daylight
saving), whatever the zone of the machine the simulator runs on.
"""

import datetime
import time

TIME_FORMAT = "%Y-%m-%d %H:%M:%S"


def parse_time(text):
    try:
        return datetime.datetime.strptime(text.strip(), TIME_FORMAT)
    except ValueError as error:
        raise ValueError("time %r is not YYYY-MM-DD HH:MM:SS" % (text,)) from error


class Clock:
    def __init__(self, frozen=None, utc_offset_hours=8):
        self.frozen = parse_time(frozen) if isinstance(frozen, str) else frozen
        self.zone = datetime.timezone(datetime.timedelta(hours=utc_offset_hours))
        # Set by run_from: the moment and the monotonic reading it was set at.
        self.start = None
        self.started_at = 0.0

    def now(self):
        """The current time as a naive datetime of the broker's zone, whole seconds."""
        if self.frozen is not None:
            return self.frozen
        if self.start is not None:
            elapsed = int(time.monotonic() - self.started_at)
            return self.start + datetime.timedelta(seconds=elapsed)
        return datetime.datetime.now(self.zone).replace(tzinfo=None, microsecond=0)

    def freeze(self, moment):
        self.frozen = moment
        self.start = None

    def run_from(self, moment):
        """From now on the clock reads `moment` plus the real time passed since this call."""
        self.frozen = None
        self.start = moment
        self.started_at = time.monotonic()

    def unfreeze(self):
        self.frozen = None
        self.start = None
