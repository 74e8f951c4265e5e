# The plot of bench/calibration.sh. The world of two PCs: above, the whole span with and without
# Taktwerk; below, the corrected clocks at the scale of seconds, with the calculator steps marked,
# the calibration's rules replayed on the same starts, and the two other lives (a quiet one from
# its step 2 on: it has no start in the week before, so nothing to show there). The world of the
# seasons: above, the uncorrected clock and the three lives; below, the three lives at the scale
# of seconds, and the drift through the year.
#   gnuplot -e "csv='...'; marks='...'; out='....svg'; days=90; world='pcs'" calibration.gnuplot
set terminal svg size 960,760 dynamic font "sans,13" background "white"
set output out
set datafile separator ","
set key noautotitle
set grid lc rgb "#dddddd"
set xrange [0:days]

loses = "#1f77b4"
gains = "#2ca02c"
loses_twin = "#d62728"
gains_twin = "#ff7f0e"
rows(pc) = "< grep '^" . pc . ",' " . csv
steps(pc) = "< grep '^" . pc . ",' " . marks

if (world eq "seasons") {
  set multiplot layout 2,1 title "A PC clock that drifts with the seasons, with and without Taktwerk\n{/*0.8 from 10 April: -12 + 4 cos(2 pi (d - 196) / 365.25) s a day, 1 to 3 s lost at each start, starts every 4 to 48 hours}"
  set size 1,0.42
  set origin 0,0.52
  set ylabel "deviation from the true time (s)"
  set format x ""
  set key bottom left Left reverse samplen 2
  plot rows("seasons") using 2:4 with lines lw 2 lc rgb loses_twin title "uncorrected", \
       rows("seasons") using 2:3 with lines lw 2 lc rgb loses title "Taktwerk, left alone", \
       rows("seasons-refit") using 2:3 with lines lw 2 lc rgb gains title "step 2 again when more than 5 s off", \
       rows("seasons-reinit") using 2:3 with lines lw 1.5 lc rgb "#9467bd" title "step 1 again when more than 5 s off"

  set size 1,0.52
  set origin 0,0
  set format x "%g"
  set xlabel "days from 10 April"
  set ylabel "with Taktwerk, after each start (s)"
  set yrange [-20:20]
  set ytics 5
  set y2label "drift (s a day)"
  set y2range [-20:0]
  set y2tics 4
  set key bottom right Left reverse samplen 2 maxrows 2 opaque box lc rgb "#cccccc"
  # Day 0 is 10 April 1996, day 101 of a leap year.
  drift(x) = -12 + 4 * cos(2 * pi * ((x + 101 <= 366 ? x + 101 : x + 101 - 366) - 196) / 365.25)
  plot rows("seasons") using 2:3 with lines lw 2 lc rgb loses title "left alone", \
       rows("seasons-refit") using 2:3 with lines lw 2.5 lc rgb gains title "step 2 again", \
       rows("seasons-reinit") using 2:3 with lines lw 1 lc rgb "#9467bd" title "step 1 again", \
       rows("seasons-refit") using 2:6 with points pt 7 ps 0.45 lc rgb "#000000" title "the rules replayed", \
       drift(x) axes x1y2 with lines dt 2 lw 1.5 lc rgb "#777777" title "drift"
  unset multiplot
  exit
}

set multiplot layout 2,1 title "A drifting PC clock with and without Taktwerk\n{/*0.8 starts every 4 to 48 hours, 2 s lost at each}"

set size 1,0.42
set origin 0,0.52
set ylabel "deviation from the true time (s)"
set format x ""
set key top left Left reverse samplen 2
plot rows("loses") using 2:4 with lines lw 2 lc rgb loses_twin title "loses 10 s/day, uncorrected", \
     rows("gains") using 2:4 with lines lw 2 lc rgb gains_twin title "gains 10 s/day, uncorrected", \
     rows("loses") using 2:3 with lines lw 2 lc rgb loses title "loses 10 s/day, with Taktwerk", \
     rows("gains") using 2:3 with lines lw 2 lc rgb gains title "gains 10 s/day, with Taktwerk"

set size 1,0.52
set origin 0,0
unset title
set format x "%g"
set xlabel "days"
set ylabel "with Taktwerk, after each start (s)"
set yrange [-12:12]
set ytics 4
set key bottom right Left reverse samplen 2 maxrows 3 opaque box lc rgb "#cccccc"
plot steps("loses") using 2:(-12):(0):(24) with vectors nohead dt 2 lc rgb "#999999", \
     steps("loses") using 2:(10.5):(sprintf("step %d", $3)) with labels left offset 0.3,0 font ",11" tc rgb "#555555", \
     steps("loses-repeat") using ($4 > 0 ? $2 : 1/0):(-12):(0):(24) with vectors nohead dt 3 lc rgb "#bbbbbb", \
     steps("loses-repeat") using ($4 > 0 ? $2 : 1/0):(10.5):(sprintf("%d again", $3)) with labels left offset 0.3,0 font ",11" tc rgb "#777777", \
     rows("loses") using 2:3 with lines lw 3 lc rgb loses title "loses 10 s/day", \
     rows("gains") using 2:3 with lines lw 1.5 dt (6,4) lc rgb gains title "gains 10 s/day", \
     rows("loses") using 2:6 with points pt 7 ps 0.45 lc rgb "#000000" title "the rules replayed", \
     rows("gains") using 2:6 with points pt 7 ps 0.45 lc rgb "#000000", \
     rows("loses-repeat") using 2:3 with lines lw 2 lc rgb "#9ecae1" title "steps 2 and 3 repeated", \
     rows("gains-repeat") using 2:3 with lines lw 1 dt (6,4) lc rgb "#74c476", \
     rows("loses-quiet") using 2:($5 >= 2 ? $3 : 1/0) with lines lw 2 lc rgb "#9467bd" title "no start in the week after step 1", \
     rows("gains-quiet") using 2:($5 >= 2 ? $3 : 1/0) with lines lw 1 dt (6,4) lc rgb "#c5b0d5"

unset multiplot
