#!/usr/bin/env python3
"""The figures of bench/calibration.sh from its lives, and the README's table of them.

    calibration_report.py --world pcs|seasons --days N --seed S --work DIR --repeat-after DAYS
prints the figures for people, then the table as the README holds it, between its markers.
    calibration_report.py --put-table README.md --world pcs|seasons  <printed figures
puts that table into the README in place of the one between the same markers.

A life's WORK/LIFE.all has a row per start: day, deviation, stage, kind (of the programs), the
replay's deviation and stage, and the replay's with exact values; WORK/PC-twin.rows the twin's
day and deviation. A figure the span cannot give is said to be missing, never made up.
"""
import argparse
import re
import sys

MARKERS = {"pcs": "calibration-table", "seasons": "seasons-table"}


def rows_of(path):
    with open(path) as f:
        return [line.rstrip("\n").split(",") for line in f]


class Life:
    def __init__(self, work, name):
        rows = rows_of("%s/%s.all" % (work, name))
        self.day = [float(r[0]) for r in rows]
        self.dev = [float(r[1]) for r in rows]
        self.stage = [int(r[2]) for r in rows]
        self.kind = [r[3] for r in rows]
        self.model = [float(r[4]) for r in rows]
        self.model_stage = [int(r[5]) for r in rows]
        self.exact = [float(r[6]) for r in rows]
        self.texts = [(r[1], r[4]) for r in rows]

    def first_day(self, stages, value, after=-1.0):
        for day, stage in zip(self.day, stages):
            if day > after and stage == value:
                return day
        return None

    def calibrated(self, after=-1.0):
        return self.first_day(self.stage, 3, after)

    def largest(self, values, after, until=float("inf")):
        found = [abs(v) for d, v in zip(self.day, values) if after < d <= until]
        return max(found) if found else None

    def apart(self):
        """The largest difference of programs and replay at any start, in hundredths."""
        return max(abs(round(float(a) * 100) - round(float(b) * 100)) for a, b in self.texts)

    def last_day(self):
        return self.day[-1]


def plural(count, word):
    return "%d %s%s" % (count, word, "" if count == 1 else "s")


def seconds(value, digits=1):
    return "(missing)" if value is None else "%.*f s" % (digits, value)


def days(value):
    return "(missing)" if value is None else "%.1f days" % value


def signed(value):
    return "(missing)" if value is None else ("%+.1f s" % value).replace("-", "\u2212")


def table(header, columns, rows):
    """A Markdown table: a first column of labels, then one column per PC, right-aligned."""
    width0 = max(len(header), *(len(label) for label, _ in rows))
    widths = [max(len(c), *(len(values[i]) for _, values in rows)) for i, c in enumerate(columns)]
    lines = ["| %s | %s |" % (header.ljust(width0), " | ".join(
        c.rjust(w) for c, w in zip(columns, widths)))]
    lines.append("|%s|%s|" % ("-" * (width0 + 2), "|".join("-" * (w + 1) + ":" for w in widths)))
    for label, values in rows:
        lines.append("| %s | %s |" % (label.ljust(width0), " | ".join(
            v.rjust(w) for v, w in zip(values, widths))))
    return lines


class Twin:
    def __init__(self, work, name):
        self.last = float(rows_of("%s/%s-twin.rows" % (work, name))[-1][1])


def pcs_report(args):
    out, cells, agreement, count = [], {}, [], 0
    for pc, label in (("loses", "loses 10 s/day"), ("gains", "gains 10 s/day")):
        plain = Life(args.work, pc + "-plain")
        repeat = Life(args.work, pc + "-repeat")
        quiet = Life(args.work, pc + "-quiet")
        twin = Twin(args.work, pc)
        calibrated = plain.calibrated()
        replayed = plain.first_day(plain.model_stage, 3)
        largest = plain.largest(plain.dev, calibrated) if calibrated is not None else None
        model = plain.largest(plain.model, replayed) if replayed is not None else None
        exact = plain.largest(plain.exact, replayed) if replayed is not None else None
        apart = max(life.apart() for life in (plain, repeat, quiet))
        starts = sum(len(life.day) for life in (plain, repeat, quiet))
        count += starts
        agreement.append(apart)
        out.append("%s: %d starts in %.1f days; uncorrected (the twin): %+.2f s" % (
            pc, len(plain.day), plain.last_day(), twin.last))
        out.append("  calibrated after %s (the rules replayed: %s)" % (days(calibrated),
                                                                     days(replayed)))
        out.append("  largest |deviation| after the calibration: %s; the rules replayed: %s; "
                   "with exact values: %s" % (seconds(largest, 2), seconds(model, 2),
                                              seconds(exact, 2)))
        out.append("  programs and replay apart by at most %.2f s at any of the %d starts of "
                   "its three lives" % (apart / 100, starts))
        # The repeat: from where step 3 is done again, against as many days after the first.
        by_hand = next((d for d, k in zip(repeat.day, repeat.kind) if k == "hand2"), None)
        again = repeat.calibrated(by_hand) if by_hand is not None else None
        if again is not None and calibrated is not None:
            span = repeat.last_day() - again
            after_repeat = repeat.largest(repeat.dev, again)
            first = plain.largest(plain.dev, calibrated, calibrated + span)
            out.append("  steps 2 and 3 repeated (step 2 on day %.1f, step 3 on day %.1f): in "
                       "the %.1f days after, at most %s; in the first %.1f days after the "
                       "calibration: %s" % (by_hand, again, span, seconds(after_repeat, 2),
                                            span, seconds(first, 2)))
        else:
            span = after_repeat = first = None
            out.append("  (steps 2 and 3 not repeated within %s: missing)" % plural(args.days, "day"))
        quiet_at = quiet.calibrated()
        quiet_largest = quiet.largest(quiet.dev, quiet_at) if quiet_at is not None else None
        quiet_span = quiet.last_day() - quiet_at if quiet_at is not None else None
        out.append("  no start in the week between steps 1 and 2: calibrated after %s, then at "
                   "most %s" % (days(quiet_at), seconds(quiet_largest, 2)))
        cells[pc] = {
            "uncorrected": signed(twin.last),
            "calibrated": days(calibrated),
            "largest": seconds(largest),
            "model": seconds(model),
            "exact": seconds(exact),
            "repeat": seconds(after_repeat),
            "first": seconds(first),
            "quiet": seconds(quiet_largest),
            "span": span,
            "quiet_span": quiet_span,
        }
    span = cells["loses"]["span"]
    quiet_span = cells["loses"]["quiet_span"]
    def in_days(d):
        return plural(round(d), "day")

    rows = [
        ("uncorrected", "uncorrected"),
        ("calibration complete (stage 3) after", "calibrated"),
        ("largest deviation after it, with Taktwerk", "largest"),
        ("the rules replayed on the same starts", "model"),
        ("the rules replayed with exact values", "exact"),
        ("steps 2 and 3 repeated after %d days: the %s after" % (
            args.repeat_after, in_days(span) if span is not None else "days"), "repeat"),
        ("the first %s after the calibration, for comparison" % (
            in_days(span) if span is not None else "days"), "first"),
        ("no start in the week after step 1: the %s after" % (
            in_days(quiet_span) if quiet_span is not None else "days"), "quiet"),
    ]
    lines = table("seed %d, %s" % (args.seed, plural(args.days, "day")),
                  ["loses 10 s/day", "gains 10 s/day"],
                  [(label, [cells["loses"][key], cells["gains"][key]]) for label, key in rows])
    lines.append("")
    lines.append("On this virtual true time the programs and the rules replayed agree to %.2f s at "
                 "every one of the %d starts of the six lives (the largest difference of the "
                 "deviations after a start, as `pc clock deviation` prints them)." % (
                     max(agreement) / 100, count))
    return out, lines


def seasons_report(args):
    out = []
    lives = [("plain", "left alone"), ("refit", "step 2 again above 5 s"),
             ("reinit", "step 1 again above 5 s")]
    twin = Twin(args.work, "seasons")
    found = {name: Life(args.work, "seasons-" + name) for name, _ in lives}
    apart = max(life.apart() for life in found.values())
    count = sum(len(life.day) for life in found.values())
    plain = found["plain"]
    out.append("seasons: %d starts in %.1f days; uncorrected (the twin): %+.2f s" % (
        len(plain.day), plain.last_day(), twin.last))
    out.append("  programs and replay apart by at most %.2f s at any of the %d starts of its "
               "three lives" % (apart / 100, count))
    quarter = 365.25 / 4
    labels = ["April to early July", "July to early October", "October to early January",
              "January to early April"]
    cells = {}
    for name, _ in lives:
        life = found[name]
        at = life.calibrated()
        kept = [(d, abs(v)) for d, v in zip(life.day, life.dev) if at is not None and d > at]
        quarters = []
        for q in range(4):
            part = [v for d, v in kept if q * quarter < d <= (q + 1) * quarter]
            quarters.append(max(part) if part else None)
        last = [v for d, v in kept if d > life.last_day() - 30]
        off = sum(1 for _, v in kept if v > 5)
        again = sum(1 for k in life.kind if k.startswith("hand"))
        cells[name] = {
            "calibrated": days(at),
            "largest": seconds(max(v for _, v in kept) if kept else None),
            "quarters": [seconds(q) for q in quarters],
            "last": seconds(max(last) if last else None),
            "off": "%d of %d" % (off, len(kept)) if kept else "(missing)",
            "again": str(again),
        }
        out.append("  %s: calibrated after %s; largest |deviation| after it %s; more than 5 s off "
                   "at %s starts; measured again %d times" % (
                       name, days(at), cells[name]["largest"], cells[name]["off"], again))
    keys = [name for name, _ in lives]
    rows = [("calibration complete (stage 3) after", [cells[k]["calibrated"] for k in keys]),
            ("largest deviation after it", [cells[k]["largest"] for k in keys])]
    for q, label in enumerate(labels):
        rows.append(("... in %s" % label, [cells[k]["quarters"][q] for k in keys]))
    rows.append(("... in the last 30 days", [cells[k]["last"] for k in keys]))
    rows.append(("starts more than 5 s off, after it", [cells[k]["off"] for k in keys]))
    rows.append(("measured again by hand", [cells[k]["again"] for k in keys]))
    lines = table("seed %d, %s" % (args.seed, plural(args.days, "day")),
                  [label for _, label in lives], rows)
    lines.append("")
    lines.append("Uncorrected, the clock is %s off after the %s. On this virtual true time the "
                 "programs and the rules replayed agree to %.2f s at every one of the %d starts "
                 "of the three lives." % (signed(twin.last), plural(args.days, "day"),
                                          apart / 100, count))
    return out, lines


def put_table(readme, world, printed):
    marker = MARKERS[world]
    found = re.search(r"<!-- %s -->\n.*?<!-- /%s -->\n" % (marker, marker), printed, re.S)
    if not found:
        sys.exit("calibration_report: no table among the figures")
    with open(readme) as f:
        text = f.read()
    pattern = re.compile(r"<!-- %s -->\n.*?<!-- /%s -->\n" % (marker, marker), re.S)
    if not pattern.search(text):
        sys.exit("calibration_report: %s has no <!-- %s --> markers" % (readme, marker))
    text = pattern.sub(lambda _: found.group(0), text)
    with open(readme, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--world", choices=sorted(MARKERS), required=True)
    parser.add_argument("--days", type=int)
    parser.add_argument("--seed", type=int)
    parser.add_argument("--work")
    parser.add_argument("--repeat-after", type=int, default=30)
    parser.add_argument("--put-table", metavar="README")
    args = parser.parse_args()
    if args.put_table:
        put_table(args.put_table, args.world, sys.stdin.read())
        return
    out, lines = (seasons_report if args.world == "seasons" else pcs_report)(args)
    marker = MARKERS[args.world]
    print("\n".join(out))
    print("<!-- %s -->" % marker)
    print("\n".join(lines))
    print("<!-- /%s -->" % marker)


if __name__ == "__main__":
    main()
