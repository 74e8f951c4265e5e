#!/usr/bin/env python3
"""The benchmark's model of the calibration (bench/calibration_model.py) against the rules' own
examples: the clock step's parts, the one-second rule, when the calculator is due, and the factor
and delay steps."""
import calendar
import unittest

import calibration_model as model


def wall_ms(year, month, day, hour, minute, second=0):
    return calendar.timegm((year, month, day, hour, minute, second)) * 1000


def calibrated_pc(factor, delay, stage=3, count=0):
    """A PC whose record was last written and set at 10 May 1996 12:00, its clock right then."""
    pc = model.Pc(drift=0, loss=0, deviation_ms=0, true_ms=wall_ms(1996, 5, 10, 12, 0))
    pc.stage, pc.factor, pc.delay, pc.count = stage, factor, delay, count
    pc.set_minute = pc.stamp_minute = model.minute_of(pc.pc_ms())
    return pc


class StepClock(unittest.TestCase):
    def test_each_part_is_cut_from_the_rest_of_the_one_before(self):
        cases = [(20, 20), (-10, -10), (5400, 5400), (-675, -675), (90000, 90000), (2.25, 2.25),
                 (1.5, 1.49), (100, 99.99)]  # the last two: the rests of double arithmetic
        for correction, added in cases:
            with self.subTest(correction=correction):
                self.assertAlmostEqual(model.step_seconds(correction), added, places=9)


class Corrector(unittest.TestCase):
    def test_only_a_drift_part_of_more_than_a_second_steps_the_clock(self):
        # (driftFactor, delayCorrection, minutes since the last correction, seconds stepped)
        cases = [(1 / 600, 0.8, 600, None), (-1.2 / 600, 0.8, 600, -0.39), (0.01, 0.0, 2880, 28.79),
                 (0.0, 5.0, 2880, None)]
        for factor, delay, minutes, stepped in cases:
            with self.subTest(factor=factor, delay=delay):
                pc = calibrated_pc(factor, delay)
                pc.pass_true(minutes * model.MS_PER_MINUTE)
                before = pc.deviation_ms
                pc.correct()
                if stepped is None:
                    self.assertEqual(pc.deviation_ms, before)
                    self.assertEqual(pc.count, 0)
                else:
                    self.assertAlmostEqual((pc.deviation_ms - before) / 1000,
                                           stepped - model.CUT_BELOW_HUNDREDTH_MS / 1000, places=6)
                    self.assertEqual(pc.count, 1)

    def test_the_calculator_is_due_by_stage_and_never_around_midnight(self):
        # (stage, corrections before, minutes since set, clock after the start, due)
        cases = [(1, 0, 10000, (12, 0), False), (1, 0, 10001, (12, 0), True),
                 (2, 9, 600, (12, 0), True), (2, 8, 600, (12, 0), False),
                 (3, 50, 20000, (12, 0), False),
                 (1, 0, 10001, (23, 54), True), (1, 0, 10001, (23, 55), False),
                 (1, 0, 10001, (0, 5), False), (1, 0, 10001, (0, 6), True)]
        for stage, count, minutes, (hour, minute), due in cases:
            with self.subTest(stage=stage, count=count, minutes=minutes, at=(hour, minute)):
                # Each start of stage 2 steps the clock (a drift part of 6 s).
                pc = calibrated_pc(0.01 if stage == 2 else 0.0, 0.0, stage, count)
                start = wall_ms(1996, 6, 30, hour, minute)
                pc.set_minute = model.minute_of(start) - minutes
                pc.stamp_minute = pc.set_minute
                pc.true_ms = start
                self.assertEqual(pc.correct(), due)


class Calculator(unittest.TestCase):
    def test_the_factor_step_adds_the_deviation_per_minute_since_the_set_time(self):
        pc = calibrated_pc(0.0, 0.0, stage=1)
        pc.pass_true(10080 * model.MS_PER_MINUTE - model.CALCULATOR_READS_AFTER_MS)
        pc.deviation_ms = -14400  # 14.4 s slow
        pc.calculate(2, typed_ms=pc.true_ms + 5000)
        self.assertAlmostEqual(pc.factor * 1440, 2.057, places=3)
        self.assertEqual((pc.stage, pc.count, pc.deviation_ms), (2, 0, 200))

    def test_the_delay_step_adds_the_deviation_per_correction(self):
        pc = calibrated_pc(0.0, 0.25, stage=2, count=10)
        pc.deviation_ms = -2500
        pc.calculate(3, typed_ms=pc.true_ms + 5000)
        self.assertAlmostEqual(pc.delay, 0.5, places=6)
        self.assertEqual((pc.stage, pc.count), (3, 0))

    def test_an_unrealistic_factor_leaves_the_record_but_not_the_clock(self):
        pc = calibrated_pc(0.0, 0.0, stage=1)
        pc.pass_true(2000 * model.MS_PER_MINUTE)
        pc.deviation_ms = -220000  # 0.11 s a minute
        set_before = pc.set_minute
        pc.calculate(2, typed_ms=pc.true_ms + 5000)
        self.assertEqual((pc.stage, pc.factor, pc.set_minute), (1, 0.0, set_before))
        self.assertEqual(pc.deviation_ms, 200)


if __name__ == "__main__":
    unittest.main()
