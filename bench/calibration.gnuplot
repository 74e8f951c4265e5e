# The plot of bench/calibration.sh: above, the whole span with and without Taktwerk; below, the
# corrected clocks at the scale of seconds, with the calculator steps marked, the calibration's
# rules replayed on the same starts, and the two other lives (a quiet one from its step 2 on: it
# has no start in the week before, so nothing to show there).
#   gnuplot -e "csv='...'; marks='...'; out='....svg'; days=90" bench/calibration.gnuplot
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
set yrange [-30:30]
set ytics 10
set key bottom right Left reverse samplen 2 maxrows 3 opaque box lc rgb "#cccccc"
plot steps("loses") using 2:(-30):(0):(60) with vectors nohead dt 2 lc rgb "#999999", \
     steps("loses") using 2:(27):(sprintf("step %d", $3)) with labels left offset 0.3,0 font ",11" tc rgb "#555555", \
     steps("loses-repeat") using ($4 > 0 ? $2 : 1/0):(-30):(0):(60) with vectors nohead dt 3 lc rgb "#bbbbbb", \
     steps("loses-repeat") using ($4 > 0 ? $2 : 1/0):(27):(sprintf("%d again", $3)) with labels left offset 0.3,0 font ",11" tc rgb "#777777", \
     rows("loses") using 2:3 with lines lw 3 lc rgb loses title "loses 10 s/day", \
     rows("gains") using 2:3 with lines lw 1.5 dt (6,4) lc rgb gains title "gains 10 s/day", \
     rows("loses") using 2:6 with points pt 7 ps 0.3 lc rgb "#000000" title "the rules replayed", \
     rows("gains") using 2:6 with points pt 7 ps 0.3 lc rgb "#000000", \
     rows("loses-repeat") using 2:3 with lines lw 2 lc rgb "#9ecae1" title "steps 2 and 3 repeated", \
     rows("gains-repeat") using 2:3 with lines lw 1 dt (6,4) lc rgb "#74c476", \
     rows("loses-quiet") using 2:($5 >= 2 ? $3 : 1/0) with lines lw 2 lc rgb "#9467bd" title "no start in the week after step 1", \
     rows("gains-quiet") using 2:($5 >= 2 ? $3 : 1/0) with lines lw 1 dt (6,4) lc rgb "#c5b0d5"

unset multiplot
