#!/usr/bin/env python3
"""The calibration replayed in plain arithmetic: the yardstick of bench/calibration.sh.

A PC whose clock drifts DRIFT seconds a day and loses LOSS seconds at each start lives through
the starts that the benchmark logged (the true time before each start, the time the machine was
off, the second the user typed). This model applies the rules of the corrector and of the
calculator's automatic steps to them, written out here from those rules and sharing nothing with
the programs: at every start the corrector adds driftFactor x minutes since its last correction
plus delayCorrection when the drift part is more than a second, and starts the calculator when a
step is due; the calculator sets the clock to the typed second and 20 hundredths and turns the
deviation it measured into the factor or the delay correction.

Starts come on standard input, one CSV row each (after a header):
    start,before_ms,gap_min,typed_ms,by_hand
before_ms is the true time just before the start (ms since 1970, a wall clock without zones),
typed_ms the second the user types and enters as the wall clock turns to it (if the calculator
comes), by_hand 1 when the user starts the factor step himself at the prompt of that start.
Out comes one row per start: start,deviation,stage (the deviation in seconds after the start).

With --exact the record holds the exact values from the moment the calibration is complete: what
the rules themselves leave when nothing was mismeasured.

The spans replayed lie within one year and within the summer-time period (the benchmark starts on
10 April), so neither the year-end rules of the elapsed minutes nor a summer/winter switch occur.
"""
import argparse
import csv
import math
import sys

MS_PER_MINUTE = 60000
MS_PER_DAY = 86400000
# Setting the clock takes hundredths: what the clock showed below a hundredth is lost at each
# step, half a hundredth on average (the model cannot know the millisecond a start reads it at).
CUT_BELOW_HUNDREDTH_MS = 4.5
# After the corrector's run the calculator comes: its information wait, tones and wait (about
# 2 s), then the minutes since the values were set are read.
CALCULATOR_READS_AFTER_MS = 2100


def trunc(x):
    return math.trunc(x)


def frac(x):
    return x - math.trunc(x)


def step_seconds(correction):
    """What StepClock adds: days, hours, minutes, seconds, hundredths, each truncated toward zero
    from the fractional rest of the one before."""
    d = correction / 86400
    h = frac(d) * 24
    m = frac(h) * 60
    s = frac(m) * 60
    p = frac(s) * 100
    return trunc(d) * 86400 + trunc(h) * 3600 + trunc(m) * 60 + trunc(s) + trunc(p) / 100


def minute_of(pc_ms):
    return math.floor(pc_ms / MS_PER_MINUTE)


def in_midnight_window(pc_ms):
    minute_of_day = minute_of(pc_ms) % 1440
    return minute_of_day >= 23 * 60 + 55 or minute_of_day <= 5


class Pc:
    def __init__(self, drift, loss, deviation_ms, true_ms):
        self.drift = drift                  # s per day of true time, positive when it gains
        self.loss = loss                    # s lost at each start
        self.true_ms = true_ms
        self.deviation_ms = deviation_ms    # PC clock minus true time
        # The record.
        self.stage = 0
        self.factor = 0.0                   # driftFactor, seconds per minute
        self.delay = 0.0                    # delayCorrection, seconds
        self.count = 0                      # correctionCount
        self.set_minute = None              # the set time stamp (its minute)
        self.stamp_minute = None            # the data file's stamp (its minute)

    def pc_ms(self):
        return self.true_ms + self.deviation_ms

    def pass_true(self, ms):
        self.true_ms += ms
        self.deviation_ms += self.drift * 1000 * ms / MS_PER_DAY

    def correct(self):
        """The corrector's run at a start; whether the calculator is due."""
        now = minute_of(self.pc_ms())
        if self.stage == 0:
            return not in_midnight_window(self.pc_ms())
        minutes = now - self.stamp_minute
        correction = self.factor * minutes + self.delay
        since_set = now - self.set_minute
        if abs(correction - self.delay) > 1:
            self.deviation_ms += step_seconds(correction) * 1000 - CUT_BELOW_HUNDREDTH_MS
            self.count = (self.count + 1) & 0xFFFF
            self.stamp_minute = minute_of(self.pc_ms())
        if in_midnight_window(self.pc_ms()):
            return False
        if self.stage == 1:
            return since_set > 10000
        if self.stage == 2:
            return self.count >= 10
        return False

    def calculate(self, step, typed_ms):
        """One automatic step of the calculator, the time entered as the wall clock shows it."""
        self.pass_true(CALCULATOR_READS_AFTER_MS)
        elapsed = minute_of(self.pc_ms()) - self.set_minute if step == 2 else 0
        if step == 2 and elapsed <= 0:
            return
        if step == 3 and self.count == 0:
            return
        self.pass_true(max(0, typed_ms - self.true_ms))
        # The reading the deviation is taken from is in hundredths.
        reading_ms = math.floor(self.pc_ms() / 10) * 10
        clock_deviation = (typed_ms - reading_ms) / 1000
        self.deviation_ms = 200  # the clock is set to the typed second and 20 hundredths
        # The clock stays set; the record only changes when the new value is plausible.
        if step == 1:
            self.factor, self.delay = 0.0, 0.0
        elif step == 2:
            factor = self.factor + clock_deviation / elapsed
            if not -0.1 <= factor <= 0.1:
                return
            self.factor = factor
        else:
            delay = self.delay + clock_deviation / self.count
            if not -7 <= delay <= 12:
                return
            self.delay = delay
        self.stage = step
        self.set_minute = minute_of(self.pc_ms())
        self.count = 0
        self.stamp_minute = minute_of(self.pc_ms())  # saved at the calculator's end


def replay(rows, drift, loss, deviation, exact):
    pc = None
    for row in rows:
        before = int(row["before_ms"])
        if pc is None:
            pc = Pc(drift, loss, deviation * 1000, before)
        pc.pass_true(before - pc.true_ms + int(row["gap_min"]) * MS_PER_MINUTE)
        pc.deviation_ms -= loss * 1000
        due = pc.correct()
        if due:
            pc.calculate({0: 1, 1: 2, 2: 3}[pc.stage], int(row["typed_ms"]))
        elif row["by_hand"] == "1" and pc.stage == 3:
            pc.calculate(2, int(row["typed_ms"]))
        if exact and pc.stage == 3:
            pc.factor = -drift / 1440 / (1 + drift / 86400)
            pc.delay = loss
        yield row["start"], pc.deviation_ms / 1000, pc.stage


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--drift", type=float, required=True, help="seconds a day, + gains")
    parser.add_argument("--loss", type=float, required=True, help="seconds lost at each start")
    parser.add_argument("--deviation", type=float, default=0.0, help="at the first row, seconds")
    parser.add_argument("--exact", action="store_true", help="exact values once calibrated")
    args = parser.parse_args()
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["start", "deviation", "stage"])
    for start, deviation, stage in replay(csv.DictReader(sys.stdin), args.drift, args.loss,
                                          args.deviation, args.exact):
        out.writerow([start, "%+.2f" % deviation, stage])


if __name__ == "__main__":
    main()
