# Mosrel2's job in Python 3, for comparison: python3 mosrel2.py FILE P0 ... P9
import sys

ar = [int(a) for a in sys.argv[2:12]]
db = 0
ki = sys.stdout
with open(sys.argv[1], "rb") as f:
    for sor in f:
        t = sor.split()
        q = [int(x) for x in t[1:11]]
        if max(q) - min(q) <= 50:
            ki.write(t[0].decode("latin-1") + "\n")
            if sum(a * b for a, b in zip(q, ar)) > 5000:
                db += 1
print("Nagy forgalmu napok szama:%d" % db)
