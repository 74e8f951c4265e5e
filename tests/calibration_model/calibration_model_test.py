#!/usr/bin/env python3
"""The benchmark's model of the calibration (bench/calibration_model.py) against the rules' own
examples and the machine's: the step's whole hundredths, the elapsed minutes across year ends,
summer time and the hold before the autumn Sunday, the 6-byte reals, the zone's switches, the
drift's closed form, the loss's generator, the interpreter's wait for F5, and a start replayed
from its log."""
import io
import unittest

import calibration_model as model


def wall(year, month, day, hour=0, minute=0, second=0):
    return (model.days_from_civil(year, month, day) * model.MS_PER_DAY +
            ((hour * 60 + minute) * 60 + second) * 1000)


class Rules(unittest.TestCase):
    def test_the_step_cuts_to_whole_hundredths_toward_zero(self):
        cases = [(20, 2000), (-10, -1000), (1.5, 150), (100, 10000), (2.25, 225),
                 (0.014285714 * 700, 999), (-0.019999, -1), (0.1 * 3, 30), (1.23456, 123)]
        for correction, hundredths in cases:
            with self.subTest(correction=correction):
                self.assertEqual(model.whole_hundredths(correction), hundredths)

    def test_elapsed_minutes_by_the_corrector_and_by_the_calculator(self):
        across = model.minutes_across_year_end
        years = model.minutes_across_years
        cases = [
            (across, (1997, 1, 1, 0, 10), (1996, 12, 31, 23, 50), 20),
            (across, (1996, 1, 1, 0, 10), (1995, 12, 31, 23, 50), 20),
            (across, (1996, 6, 1, 12, 0), (1995, 5, 1, 12, 0), 46080),
            (across, (1996, 3, 10, 7, 0), (1996, 3, 10, 8, 0), None),
            (years, (1996, 6, 1, 12, 0), (1995, 5, 1, 12, 0), 571680),
            (years, (1997, 3, 1, 0, 0), (1996, 6, 1, 0, 0), 393120),
            (years, (1997, 2, 1, 0, 0), (1996, 1, 15, 0, 0), 550080),
            (years, (1997, 1, 1, 1, 0), (1996, 12, 31, 23, 0), 120),
            (years, (1996, 3, 10, 7, 0), (1996, 3, 10, 8, 0), None),
        ]
        for rule, later, earlier, minutes in cases:
            with self.subTest(rule=rule.__name__, later=later, earlier=earlier):
                self.assertEqual(rule(later, earlier), minutes)

    def test_summer_time_by_the_date_and_the_hold_before_the_autumn_sunday(self):
        # (year, month, day, weekday, summer)
        cases = [(1995, 9, 23, 6, True), (1995, 9, 24, 0, False), (1995, 3, 26, 0, True),
                 (1996, 3, 30, 6, False), (1996, 3, 31, 0, True), (1996, 3, 24, 0, False),
                 (1996, 10, 26, 6, True), (1996, 10, 27, 0, False), (1997, 3, 30, 0, True)]
        for year, month, day, weekday, summer in cases:
            with self.subTest(date=(year, month, day)):
                self.assertEqual(model.is_summer_time(year, month, day, weekday), summer)
        for text, held in [((1996, 10, 26, 22, 0), True), ((1996, 10, 26, 21, 59), False),
                           ((1996, 10, 19, 23, 0), False), ((1996, 10, 27, 1, 0), False)]:
            with self.subTest(now=text):
                now = model.Clock(wall(*text))
                self.assertEqual(model.just_before_autumn_changeover(now), held)

    def test_the_records_reals_keep_forty_significant_bits(self):
        for value in [0.0, 1.0, -2.5, 0.00142857, 1 / 3, -0.1, 2.0 ** -100]:
            with self.subTest(value=value):
                kept = model.real48(value)
                self.assertLessEqual(abs(kept - value), abs(value) * 2.0 ** -40)
                self.assertEqual(model.real48(kept), kept)
        self.assertNotEqual(model.real48(1 / 3), 1 / 3)

    def test_the_deviation_as_pc_prints_it(self):
        for ms, text in [(0, "+0.00"), (4, "+0.00"), (5, "+0.01"), (-5, "-0.01"), (-4, "+0.00"),
                         (-1080154, "-1080.15"), (199, "+0.20")]:
            with self.subTest(ms=ms):
                self.assertEqual(model.deviation_text(ms), text)


class Machine(unittest.TestCase):
    def test_the_zone_switches_on_the_last_sundays_at_one_utc(self):
        hour = model.MS_PER_HOUR
        cases = [(wall(1996, 3, 31, 0, 59), hour), (wall(1996, 3, 31, 1, 0), 2 * hour),
                 (wall(1996, 10, 27, 0, 59), 2 * hour), (wall(1996, 10, 27, 1, 0), hour),
                 (wall(1997, 3, 30, 1, 0), 2 * hour), (wall(1996, 1, 1), hour)]
        for utc, offset in cases:
            with self.subTest(utc=utc):
                self.assertEqual(model.zone_offset_ms(utc), offset)
        self.assertEqual(model.utc_of_wall(wall(1996, 4, 10, 9)), wall(1996, 4, 10, 7))
        with self.assertRaises(model.CannotReplay):
            model.utc_of_wall(wall(1996, 10, 27, 2, 30))  # twice that night

    def test_the_drift_over_a_span(self):
        day = model.MS_PER_DAY
        self.assertEqual(model.drift_over_ms(0, 10 * day, -14400, 0), -144000)
        self.assertEqual(model.drift_over_ms(0, day // 2, -14400, 0), -7200)
        self.assertEqual(model.drift_over_ms(0, 1, -14400, 0), -1)  # floored
        # Four whole years, a leap year's round, to S·1461 days; a day about the peak gains A.
        self.assertAlmostEqual(model.drift_over_ms(wall(1996, 1, 1), 1461 * day, -10000, 10000),
                               -10000 * 1461, delta=20)
        self.assertAlmostEqual(model.drift_over_ms(wall(1995, 7, 14, 12), day, 0, 10000), 10000,
                               delta=2)
        # Across New Year, the two parts add up.
        whole = model.drift_over_ms(wall(1996, 12, 1), 62 * day, 0, 5000)
        parts = (model.drift_over_ms(wall(1996, 12, 1), 31 * day, 0, 5000) +
                 model.drift_over_ms(wall(1997, 1, 1), 31 * day, 0, 5000))
        self.assertLessEqual(abs(whole - parts), 1)

    def test_the_loss_generator_is_splitmix64(self):
        self.assertEqual(model.splitmix64_at(0, 0), 0xE220A8397B1DCDAF)
        self.assertEqual(model.splitmix64_at(0, 1), 0x6E789E6AA1B965F4)
        losses = [model.start_up_loss_ms(2000, 1000, 1996, n) for n in range(2000)]
        self.assertEqual((min(losses), max(losses)), (1000, 3000))
        self.assertEqual(model.start_up_loss_ms(2000, 0, 1996, 5), 2000)

    def test_the_interpreter_waits_until_its_hundredths_have_gone_on_two_seconds(self):
        # A clock without drift at a given ms phase: the wait ends at the first read (every
        # second ms) whose hundredths are 2000 ms on from those of the first read.
        for phase, last in [(0, 2002), (1, 2001), (3, 1998), (8, 1994), (9, 1993)]:
            with self.subTest(phase=phase):
                replay = model.Replay(Args())
                replay.pc = model.PcClock(0, wall(1996, 4, 10, 9) + phase - 1, 0, 0)
                self.assertEqual(replay.shell_wait(0, keys=True), last)
                self.assertEqual(replay.shell_wait(0, keys=False), 1)


class Args:
    drift = 0
    swing = 0
    loss = 0
    spread = 0
    seed = 0
    exact = False


class AStart(unittest.TestCase):
    def test_the_first_start_measures_and_sets_the_clock_to_twenty_hundredths(self):
        # 10 April 1996, 09:00 German summer time (07:00 UTC): off 60 minutes, then the
        # calculator comes (stage 0) and the user types 10:00:07 as the wall clock shows it.
        before = wall(1996, 4, 10, 7)
        log = ("start,before_utc_ms,gap_min,kind,typed_wall_ms,after_utc_ms\n"
               "0,%d,60,auto0,%d,%d\n" % (before, wall(1996, 4, 10, 10, 0, 7),
                                          wall(1996, 4, 10, 8, 0, 7) + 50))
        replay = model.Replay(Args())
        rows = list(model.csv.DictReader(io.StringIO(log)))
        deviation = replay.start(rows[0])
        # Set 5 ms after the typed second to it and 20 hundredths; 45 ms of the run since.
        self.assertEqual(deviation, 195)
        self.assertEqual(replay.record.stage, 1)
        self.assertEqual(replay.record.summer, 1)
        self.assertEqual(replay.record.set_time, (1996, 4, 10, 10, 0))


if __name__ == "__main__":
    unittest.main()
