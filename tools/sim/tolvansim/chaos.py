"""A day of faults drawn from a seed: each request of a trading connection meets a fate.

"chaos <seed>" switches it on. From then on every order, cancel and query the terminal sends
draws its fate from the seed's own random sequence, in the order the requests come: carried
out as asked, refused at once, refused late (after the terminal has given up waiting), refused
twice, left unanswered, carried out and then the connection dropped, dropped before it is
read, a cancel taken as "PendingCancel" and confirmed later, a resting order partly filled
later, a query answered after a stall. The same seed and the same requests make the same day.

Every fate is logged with the request it met ("chaos" alone shows them), and what is still to
come (late refusals, fills, confirmations) is counted, so a test knows when the day is quiet.
"""

import random

# Fates, with their weights per kind of request.
NORMAL = "normal"
DENY = "deny"                  # "status:-1" at once, the request not carried out
LATE_DENY = "late-deny"        # no answer now; "status:-1" some seconds later
DOUBLE_DENY = "double-deny"    # two refusals for the one request
MUTE = "mute"                  # taken, neither carried out nor answered
DROP_BEFORE = "drop-before"    # the connections of the role dropped before it is read
DROP_AFTER = "drop-after"      # carried out, then the connections of the role dropped
PENDING_CANCEL = "pending-cancel"  # "PendingCancel" now, "Cancelled" some seconds later
PARTIAL = "partial"            # placed; a part of it filled some seconds later
STALL = "stall"                # the role's connections stall a moment before the answer

ORDER_FATES = ((NORMAL, 40), (DENY, 8), (LATE_DENY, 8), (DOUBLE_DENY, 6), (MUTE, 4),
               (DROP_AFTER, 10), (DROP_BEFORE, 4), (PARTIAL, 20))
CANCEL_FATES = ((NORMAL, 40), (PENDING_CANCEL, 30), (DENY, 6), (LATE_DENY, 6), (DROP_AFTER, 10),
                (MUTE, 4), (DROP_BEFORE, 4))
QUERY_FATES = ((NORMAL, 70), (STALL, 20), (DROP_AFTER, 5), (DROP_BEFORE, 5))

FATES_BY_COMMAND = {
    "neworder": ORDER_FATES,
    "cancleorder": CANCEL_FATES,
    "querystateorders": QUERY_FATES,
    "queryposition": QUERY_FATES,
    "querysummary": QUERY_FATES,
}

# Seconds: a late refusal comes after the terminal's own wait for an answer has run out.
LATE_DENY_SECONDS = (4.0, 8.0)
CONFIRM_SECONDS = (0.5, 3.0)
PARTIAL_SECONDS = (0.3, 2.0)
STALL_SECONDS = (0.5, 2.0)


class Chaos:
    def __init__(self, seed):
        self.seed = seed
        self.random = random.Random(seed)
        self.fates = []        # {"request": text, "fate": name}, in the order met
        self.outstanding = 0   # later events not yet happened

    def fate(self, command):
        """The fate of the next request of this command; normal for commands it leaves alone."""
        table = FATES_BY_COMMAND.get(command)
        if table is None:
            return NORMAL
        names = [name for name, _ in table]
        weights = [weight for _, weight in table]
        return self.random.choices(names, weights)[0]

    def delay(self, bounds):
        return round(self.random.uniform(*bounds), 3)

    def note(self, request, fate):
        self.fates.append({"request": request, "fate": fate})

    def describe(self):
        return {"seed": self.seed, "outstanding": self.outstanding, "fates": list(self.fates)}
