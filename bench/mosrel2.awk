# Mosrel2's job in awk, for comparison: the listed labels and the count.
# Prices come in as -v ar="p0 p1 ... p9".
BEGIN { n = split(ar, p, " ") }
{
    mx = $2 + 0; mn = mx; s = 0
    for (i = 2; i <= 11; i++) {
        q = $i + 0
        if (q > mx) mx = q
        if (q < mn) mn = q
        s += q * p[i - 1]
    }
    if (mx - mn <= 50) { print $1; if (s > 5000) db++ }
}
END { print "Nagy forgalmu napok szama:" db + 0 }
