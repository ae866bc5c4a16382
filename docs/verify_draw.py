#!/usr/bin/env python3
"""Recomputes the balls of every card of a keno card history from its seed and
word, with nothing but Python's hashlib and hmac; see docs/ARCHITECTURE.md,
"The card's draw". Prints each card it checks; exits 1 on the first that differs.

    python3 docs/verify_draw.py SAVE_DIR/cardhistory.txt
"""
import hashlib, hmac, sys

def balls(key, play):  # candidates HMAC(key, [play, counter]) until 20 differ
    drawn, counter = [], 0
    while len(drawn) < 20:
        value = int.from_bytes(hmac.new(key, bytes([play]) + counter.to_bytes(4, "big"), hashlib.sha256).digest()[:4], "big")
        counter += 1
        if value < 80 * 53687091 and value % 80 + 1 not in drawn:
            drawn.append(value % 80 + 1)
    return drawn

key = None
for line in open(sys.argv[1]).read().splitlines():
    w = line.rsplit(" *", 1)[0].split()  # c CARD BET DENOM PAID CREDIT TOPUP MARKS BALLS SEED COMMITMENT WORD, or b CARD PAID BALLS
    if w[:1] not in (["c"], ["b"]): continue  # the header and the tallies
    if w[0] == "c":
        card, play, key = w[1] if len(w) == 12 else None, 0, None
        if card:  # cards of earlier versions carry no commitment, and are passed over
            seed = bytes.fromhex(w[9])
            if hashlib.sha256(seed).hexdigest() != w[10]: sys.exit("card %s: the commitment is not the seed's SHA-256" % card)
            key = hmac.new(seed, w[11].strip("-").encode() + int(card).to_bytes(8, "big"), hashlib.sha256).digest()
    else:
        play += 1
    recorded = [int(w[8 if w[0] == "c" else 3][i:i + 2]) for i in range(0, 40, 2)]
    if key and recorded != balls(key, play): sys.exit("card %s, play %d: the balls are not the draw's" % (card, play))
    if key: print("card %s play %d: %s" % (card, play, " ".join(map(str, recorded))))
