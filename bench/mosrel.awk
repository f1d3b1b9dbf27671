# Mosrel's job in awk, for comparison: the trace of every evaluation of a
# day, the qualifying labels and the weakest day. Prices as -v ar="p0 ... p9".
BEGIN { n = split(ar, p, " ") }
function nyom(   i) { for (i = 2; i <= 11; i++) print (i - 2) "," ($i + 0) }
{
    jo = 1; s = 0
    for (i = 2; i <= 11; i++) { if ($i + 0 <= 99) jo = 0; s += ($i + 0) * p[i - 1] }
    nyom()
    if (!jo) next
    nyom(); print $1
    if (l) { nyom(); if (s < mini) { nyom(); leg = $1; nyom(); mini = s } }
    else { l = 1; nyom(); leg = $1; nyom(); mini = s }
}
END { if (l) print "A leggyerebb nap:" leg }
