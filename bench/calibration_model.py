#!/usr/bin/env python3
"""The calibration replayed in plain arithmetic: the yardstick of bench/calibration.sh.

A PC lives through the starts that the benchmark logged, on a virtual true time: for each start
the true time before it (a UTC instant, to the ms), the minutes it was off, what the user typed
(and which second, as a wall-clock value) and the instant the start's run ended. The model
replays, written out here from the rules and sharing nothing with the programs:

- the machine: the PC clock in whole ms from its last setting on, its drift (with the yearly swing,
  in closed form) floored over each span between two settings, the start-up loss drawn from its
  generator, and the German wall clock of the true time with its summer time;
- the headless run's time: each clock read and input poll takes 1 ms, waits take their length;
  the TIMING table below says when the programs read and set the clock within a start;
- the rules: the corrector's minutes since the stamp (whole minutes; the file stamp has a
  two-second grain), driftFactor x minutes + delayCorrection, its summer/winter switch, the step
  when the drift part is more than a second (the clock read in hundredths, the step in whole
  hundredths, cut toward zero), the calculator's due rules and its midnight window; the
  calculator's measurement against the clock read in hundredths, the clock set to the typed second
  and 20 hundredths, the factor and the delay step, the record's reals as 6-byte reals.

Starts come on standard input, one CSV row each (after a header):
    start,before_utc_ms,gap_min,kind,typed_wall_ms,after_utc_ms
kind is what the key script holds: none; auto0, auto1, auto2 (the answer to the calculator of that
stage, should it come); hand1, hand2 (JUSTAKT at the prompt, step 1 or 2). Out comes one row per
start: start,deviation,stage (the deviation after the start's run, as `pc clock deviation`
prints it). A start the model cannot replay exactly (a path of the programs the TIMING table does
not hold) stops it with an error naming the start.

With --exact the record holds the exact values from the moment the calibration is complete: what
the rules themselves leave when nothing was mismeasured (for a drift without a yearly swing).
"""
import argparse
import csv
import math
import sys

MS_PER_MINUTE = 60000
MS_PER_HOUR = 3600000
MS_PER_DAY = 86400000

# When the programs read and set the clock, in ms of the run's time (each read or poll 1 ms).
TIMING = {
    # The command interpreter reads the clock 1 ms into the start; with keys to come it waits two
    # seconds for F5 or F8, reading the clock (in hundredths) at every second ms.
    "shell_first_read": 1,
    "start_key_wait_ms": 2000,
    # From its last read, the corrector's reads of the time and then the date.
    "corrector_time_read": 8,
    # The step reads the time 1 ms after that date (after a summer/winter message's two tones,
    # 50 and 90 ms, 141 ms after it) and the date 1 ms later, and sets the clock then.
    "step_read": 1,
    "step_read_after_switch": 141,
    # The step's tone (15 ms), then the record's save, which stamps the file.
    "step_stamp": 15,
    # The calculator's first read, after the corrector's last event: its waits of 1000 ms (above
    # stage 0), its tones (35 and 60 ms) and 1000 ms.
    "calculator_after_stage0": 1096,
    "calculator_after": 2096,
    # By hand: from the corrector's stamp, the rest of AUTOEXEC.BAT, the prompt and the command.
    "calculator_by_hand_after_stamp": 26,
    # The calculator reads the minutes since the set time (step 2) this long after its start.
    "elapsed_read": 15,
    # After the <Until> has brought the typed second: the clock line's two reads, two polls for
    # Enter, then the read the deviation is measured against, and the clock is set at once.
    "measure_read": 5,
    # Then: the set time read (the date entry first at stage 0), and the record's save.
    "set_time_read": 4,
    "set_time_read_stage0": 35,
    "calculator_stamp": 11,
    "calculator_stamp_stage0": 42,
    # The calculator's entry field is up within this of its start; a typed second before it has
    # passed by the time <Until> is read.
    "entry_field_up": 200,
}


class CannotReplay(Exception):
    pass


# --- The civil calendar (proleptic Gregorian) and the German wall clock ---

def days_from_civil(y, m, d):
    y -= m <= 2
    era = y // 400
    yoe = y - era * 400
    doy = (153 * ((m + 9) % 12) + 2) // 5 + d - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe - 719468


def civil_from_days(z):
    z += 719468
    era = z // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    d = doy - (153 * mp + 2) // 5 + 1
    m = mp + 3 if mp < 10 else mp - 9
    return yoe + era * 400 + (m <= 2), m, d


class Clock:
    """A wall-clock value in ms, as DOS gives it: date, weekday, time in hundredths."""

    def __init__(self, ms):
        days = ms // MS_PER_DAY
        of_day = ms - days * MS_PER_DAY
        self.year, self.month, self.day = civil_from_days(days)
        self.weekday = (days + 4) % 7
        self.hour = of_day // MS_PER_HOUR
        self.minute = of_day // MS_PER_MINUTE % 60
        self.second = of_day // 1000 % 60
        self.hundredths = of_day // 10 % 100
        self.days = days

    def day_ms(self):  # the time of day as read in hundredths
        return ((self.hour * 60 + self.minute) * 60 + self.second) * 1000 + self.hundredths * 10

    def moment(self):
        return (self.year, self.month, self.day, self.hour, self.minute)


def last_sunday_utc_ms(year, month):
    last = days_from_civil(year, month, 31)
    return (last - (last + 4) % 7) * MS_PER_DAY + MS_PER_HOUR  # 01:00 UTC


def zone_offset_ms(utc_ms):
    """Central European time, summer time from the last Sunday of March to the last Sunday of
    October, both at 01:00 UTC (the rule of the EU since 1996)."""
    year = civil_from_days(utc_ms // MS_PER_DAY)[0]
    summer = last_sunday_utc_ms(year, 3) <= utc_ms < last_sunday_utc_ms(year, 10)
    return 2 * MS_PER_HOUR if summer else MS_PER_HOUR


def wall_of(utc_ms):
    return utc_ms + zone_offset_ms(utc_ms)


def utc_of_wall(wall_ms):
    found = [wall_ms - o for o in (MS_PER_HOUR, 2 * MS_PER_HOUR) if wall_of(wall_ms - o) == wall_ms]
    if len(found) != 1:
        raise CannotReplay("the typed time falls into an hour of a summer-time switch")
    return found[0]


# --- The machine's clocks ---

def swing_over_ms(from_ms, to_ms, swing):
    """The yearly swing's integral over [from_ms, to_ms] of the true time's wall clock, in ms:
    the cosine integrates to a sine, piece by piece between New Years (d starts again at 1)."""
    def year_start(ms):
        return days_from_civil(civil_from_days(ms // MS_PER_DAY)[0], 1, 1) * MS_PER_DAY

    def phase(ms, start):
        day = 1 + (ms - start) / MS_PER_DAY
        return 2 * math.pi * (day - 196) / 365.25

    sines = 0.0
    at = from_ms
    while at < to_ms:
        start = year_start(at)
        next_year = year_start(start + 366 * MS_PER_DAY + MS_PER_DAY // 2)
        end = min(to_ms, next_year)
        sines += math.sin(phase(end, start)) - math.sin(phase(at, start))
        at = end
    return swing * 365.25 / (2 * math.pi) * sines


def drift_over_ms(from_wall_ms, span_ms, drift, swing):
    """What the drift (ms a day) and its yearly swing add over a span, floored."""
    constant = span_ms * drift // MS_PER_DAY
    if swing == 0 or span_ms == 0:
        return constant
    if span_ms > 0:
        part = swing_over_ms(from_wall_ms, from_wall_ms + span_ms, swing)
    else:
        part = -swing_over_ms(from_wall_ms + span_ms, from_wall_ms, swing)
    return constant + math.floor(part)


def splitmix64_at(seed, position):
    mask = (1 << 64) - 1
    z = (seed + (position + 1) * 0x9E3779B97F4A7C15) & mask
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
    return z ^ (z >> 31)


def start_up_loss_ms(loss, spread, seed, position):
    if spread <= 0:
        return loss
    return loss - spread + (((splitmix64_at(seed, position) >> 32) * (2 * spread + 1)) >> 32)


class PcClock:
    """The battery clock: it showed `pc` at the UTC instant `anchor` and has run on since."""

    def __init__(self, anchor, pc, drift, swing):
        self.anchor, self.pc, self.drift, self.swing = anchor, pc, drift, swing

    def at(self, utc_ms):
        return self.pc + (utc_ms - self.anchor) + drift_over_ms(
            wall_of(self.anchor), utc_ms - self.anchor, self.drift, self.swing)

    def read(self, utc_ms):
        return Clock(self.at(utc_ms))

    def set(self, utc_ms, pc_ms):
        self.anchor, self.pc = utc_ms, pc_ms


# --- The rules ---

def real48(x):
    """The 6-byte real of the record: 40 significant bits, rounded to nearest, halves away."""
    if x == 0:
        return 0.0
    m, e = math.frexp(abs(x))
    significand = math.floor(math.ldexp(m, 40) + 0.5)
    return math.copysign(math.ldexp(significand, e - 40), x)


def days_in_month(year, month):
    if month == 2:
        return 29 if year % 4 == 0 else 28
    return 30 if month in (4, 6, 9, 11) else 31


def minute_of_year(y, m, d, h, mi):
    return 1440 * sum(days_in_month(y, k) for k in range(1, m)) + 1440 * (d - 1) + 60 * h + mi


def minutes_across_year_end(later, earlier):
    """The corrector's rule; None where it stops with "Fehler!"."""
    d = minute_of_year(*later) - minute_of_year(*earlier)
    if d >= 0:
        return d
    if later[0] <= earlier[0]:
        return None
    return d + 525600 + (1440 if earlier[0] % 4 == 0 else 0)


def minutes_across_years(now, set_time):
    """The calculator's rule; None where it stops with " Fehler"."""
    d = minute_of_year(*now) - minute_of_year(*set_time)
    if d < 0:
        if now[0] <= set_time[0]:
            return None
        if set_time[0] % 4 == 0:
            d += 1440
    return d + (now[0] - set_time[0]) * 525600


def on_or_after_last_sunday(day, weekday, days):
    return days - day + weekday < 7


def summer_time_end_month(year):
    return 9 if year <= 1995 else 10


def is_summer_time(year, month, day, weekday):
    end = summer_time_end_month(year)
    winter = ((month == end and on_or_after_last_sunday(day, weekday, days_in_month(year, end)))
              or month > end or month < 3
              or (month == 3 and not on_or_after_last_sunday(day, weekday, 31)))
    return not winter


def just_before_autumn_changeover(now):
    """The corrector holds a forward switch back on the Saturday evening (from 22:00) before the
    last Sunday of the end month: the switch back early that Sunday lands there."""
    end = summer_time_end_month(now.year)
    n = days_in_month(now.year, end)
    return (now.month == end and now.weekday == 6 and now.hour >= 22 and now.day < n
            and on_or_after_last_sunday(now.day + 1, 0, n))


def whole_hundredths(correction):
    """The step's whole hundredths, cut toward zero; a product within a rounding error of a whole
    number counts as it."""
    hundredths = correction * 100.0
    nearest = math.copysign(math.floor(abs(hundredths) + 0.5), hundredths)
    if abs(hundredths - nearest) <= 1e-9 * max(1.0, abs(hundredths)):
        return int(nearest)
    return int(hundredths)


def in_midnight_window(hour, minute):
    return (hour == 23 and minute >= 55) or (hour == 0 and minute <= 5)


def seconds_of_day(clock):
    return clock.hour * 3600 + clock.minute * 60 + clock.second


class Record:
    def __init__(self):
        self.stage = 0
        self.factor = 0.0      # driftFactor, seconds per minute
        self.delay = 0.0       # delayCorrection, seconds
        self.count = 0         # correctionCount
        self.summer = 0
        self.set_time = None   # the set time stamp: year, month, day, hour, minute
        self.stamp = None      # the data file's stamp, the same five


def stamp_of(clock_ms):
    """The file stamp a save gives: the clock's time in two-second steps."""
    return Clock(clock_ms - clock_ms % 2000).moment()


class Replay:
    def __init__(self, args):
        self.drift = round(args.drift * 1000)
        self.swing = round(args.swing * 1000)
        self.loss = round(args.loss * 1000)
        self.spread = round(args.spread * 1000)
        self.seed = args.seed
        self.draws = 0
        self.exact = args.exact
        self.pc = None
        self.record = Record()

    def start(self, row):
        before = int(row["before_utc_ms"])
        if self.pc is None:  # the benchmark set the PC clock to the true time
            self.pc = PcClock(before, wall_of(before), self.drift, self.swing)
        pc = self.pc
        # The time off, then the start-up loss.
        gap = int(row["gap_min"]) * MS_PER_MINUTE
        at_off = pc.at(before)
        start = before + gap
        clock_ms = at_off + gap + drift_over_ms(wall_of(before), gap, self.drift, self.swing)
        clock_ms -= start_up_loss_ms(self.loss, self.spread, self.seed, self.draws)
        if self.spread > 0:
            self.draws += 1
        pc.set(start, clock_ms)

        kind = row["kind"]
        keys = kind != "none"
        last = self.shell_wait(start, keys)
        last, stepped, due = self.corrector(last)
        step = None
        if kind.startswith("auto") and due:
            if int(kind[4]) != self.record.stage:
                raise CannotReplay("the keys answer another stage")
            step = self.record.stage + 1
            began = last + (TIMING["calculator_after_stage0"] if step == 1
                            else TIMING["calculator_after"])
        elif kind.startswith("hand"):
            if not stepped:
                raise CannotReplay("by hand, a start without a step")
            step = int(kind[4])
            began = last + TIMING["calculator_by_hand_after_stamp"]
        if step is not None:
            self.calculator(step, began, int(row["typed_wall_ms"]))

        after = int(row["after_utc_ms"])
        deviation = pc.at(after) - wall_of(after)
        if self.exact and self.record.stage == 3:
            drift = self.drift / 1000
            self.record.factor = real48(-drift / 1440 / (1 + drift / 86400))
            self.record.delay = real48(self.loss / 1000)
        return deviation

    def shell_wait(self, start, keys):
        """The command interpreter's first read, and its wait for F5 or F8; its last read."""
        first = start + TIMING["shell_first_read"]
        if not keys:
            return first
        begun = self.pc.read(first).day_ms()
        wait = TIMING["start_key_wait_ms"]

        def waited(at):
            return (self.pc.read(at).day_ms() + MS_PER_DAY - begun) % MS_PER_DAY >= wait

        at = first + 1
        while True:  # the loop's test, a poll for F5, the test within, a poll for F8
            if waited(at):
                return at
            if waited(at + 2):
                return at + 3
            at += 4

    def corrector(self, last):
        """TAKTWERK.EXE from AUTOEXEC.BAT: its last event, whether it stepped, whether the
        calculator is due."""
        pc, record = self.pc, self.record
        time_read = last + TIMING["corrector_time_read"]
        date_read = time_read + 1
        now_time, now_date = pc.read(time_read), pc.read(date_read)
        now = (now_date.year, now_date.month, now_date.day, now_time.hour, now_time.minute)
        if record.stage == 0:
            return date_read, False, not in_midnight_window(now_time.hour, now_time.minute)
        minutes = minutes_across_year_end(now, record.stamp)
        if minutes is None:
            raise CannotReplay("the corrector stops: the clock stands before its stamp")
        correction = record.factor * minutes + record.delay
        since_set = minutes_across_year_end(now, record.set_time) if record.stage == 1 else 0
        if since_set is None:
            raise CannotReplay("the corrector stops: the clock stands before the set time")
        summer = is_summer_time(now_date.year, now_date.month, now_date.day, now_date.weekday)
        switched = False
        today = now_date
        today.hour, today.minute = now_time.hour, now_time.minute
        if not summer and record.summer != 0:
            record.summer, correction, switched = 0, correction - 3600, True
        elif summer and record.summer == 0 and not just_before_autumn_changeover(today):
            record.summer, correction, switched = 1, correction + 3600, True
        hour, minute = now_time.hour, now_time.minute
        stepped = abs(correction - record.delay) > 1.0
        if stepped:
            hundredths = whole_hundredths(correction)
            if abs(hundredths) >= 100 * 86400:
                raise CannotReplay("a step of a day or more")
            read = date_read + (TIMING["step_read_after_switch"] if switched
                                else TIMING["step_read"])
            while pc.read(read).day_ms() >= (23 * 3600 + 59 * 60 + 58) * 1000:
                read += 1  # never in the last two seconds before midnight
            clock = pc.read(read)
            set_at = read + 1
            date = pc.read(set_at)
            new = date.days * MS_PER_DAY + clock.day_ms() + hundredths * 10
            pc.set(set_at, new)
            hour, minute = Clock(new).hour, Clock(new).minute
            record.count = (record.count + 1) & 0xFFFF
            last = set_at + TIMING["step_stamp"]
            record.stamp = stamp_of(pc.at(last))
        else:
            last = date_read
            if switched:  # not saved without a step
                record.summer = 1 - record.summer
        if in_midnight_window(hour, minute):
            return last, stepped, False
        due = ((record.stage == 1 and since_set > 10000) or
               (record.stage == 2 and record.count >= 10))
        return last, stepped, due

    def calculator(self, step, began, typed_wall):
        """One step of JUSTAKT.EXE, the time entered as the wall clock turns to it."""
        pc, record = self.pc, self.record
        elapsed = None
        if step == 2:
            read = began + TIMING["elapsed_read"]
            now_time, now_date = pc.read(read), pc.read(read - 1)
            elapsed = minutes_across_years(
                (now_date.year, now_date.month, now_date.day, now_time.hour, now_time.minute),
                record.set_time)
            if elapsed is None or elapsed <= 0:
                raise CannotReplay("the factor step finds no time since the set time")
        if step == 3 and record.count == 0:
            raise CannotReplay("the delay step finds no correction")
        typed = utc_of_wall(typed_wall)
        if typed < began + TIMING["entry_field_up"]:
            raise CannotReplay("the typed second came before the entry field")
        read = typed + TIMING["measure_read"]
        clock = pc.read(read)
        typed_clock = Clock(typed_wall)
        deviation = float(seconds_of_day(typed_clock)) - (
            float(seconds_of_day(clock)) + clock.hundredths * 0.01)
        pc.set(read, clock.days * MS_PER_DAY + seconds_of_day(typed_clock) * 1000 + 200)
        if step == 1 and record.stage == 0:
            if (clock.year, clock.month, clock.day) != (
                    typed_clock.year, typed_clock.month, typed_clock.day):
                raise CannotReplay("the date typed is not the PC clock's")
            record.summer = int(is_summer_time(clock.year, clock.month, clock.day,
                                               clock.weekday))
            set_read, stamp_after = TIMING["set_time_read_stage0"], TIMING["calculator_stamp_stage0"]
        else:
            set_read, stamp_after = TIMING["set_time_read"], TIMING["calculator_stamp"]
        if step == 1:
            record.factor, record.delay = 0.0, 0.0
        elif step == 2:
            factor = record.factor + deviation / elapsed
            if not -0.1 <= factor <= 0.1:
                raise CannotReplay("an unrealistic factor")
            record.factor = real48(factor)
        else:
            delay = record.delay + deviation / record.count
            if not -7 <= delay <= 12:
                raise CannotReplay("an unrealistic delay correction")
            record.delay = real48(delay)
        record.stage = step
        record.count = 0
        record.set_time = pc.read(read + set_read).moment()
        record.stamp = stamp_of(pc.at(read + stamp_after))


def deviation_text(ms):
    """As `pc clock deviation` prints it: hundredths, halves away from zero."""
    hundredths = (abs(ms) + 5) // 10
    sign = "-" if ms < 0 and hundredths != 0 else "+"
    return "%s%d.%02d" % (sign, hundredths // 100, hundredths % 100)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--drift", type=float, required=True, help="seconds a day, + gains")
    parser.add_argument("--swing", type=float, default=0.0, help="the drift's yearly swing")
    parser.add_argument("--loss", type=float, required=True, help="seconds lost at each start")
    parser.add_argument("--spread", type=float, default=0.0, help="the loss's spread, either way")
    parser.add_argument("--seed", type=int, default=0, help="the loss generator's seed")
    parser.add_argument("--exact", action="store_true", help="exact values once calibrated")
    args = parser.parse_args()
    replay = Replay(args)
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["start", "deviation", "stage"])
    for row in csv.DictReader(sys.stdin):
        try:
            deviation = replay.start(row)
        except CannotReplay as why:
            sys.exit("calibration_model: start %s: %s" % (row["start"], why))
        out.writerow([row["start"], deviation_text(deviation), replay.record.stage])


if __name__ == "__main__":
    main()
