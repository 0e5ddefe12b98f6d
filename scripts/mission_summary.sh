#!/usr/bin/env bash
# Summarises a flown mission from hostsim's flight record and event log:
#   mission_summary.sh RECORD.csv EVENTS.jsonl VESSEL
# phases with their times, peak load factor and dynamic pressure, and the
# touchdown's vertical and ground speed.
set -euo pipefail
record="$1" events="$2" vessel="$3"

# Event lines as "t type name [vspeed groundspeed]".
sed -n 's/^{"t":\([-0-9.e]*\),"type":"\([a-z_]*\)"\(,"name":"\([^"]*\)"\)\{0,1\}.*/\1 \2 \4/p' "$events" \
    >"$record.events.tmp"
touchdown=$(grep -m1 "\"type\":\"touchdown\",\"name\":\"$vessel\"" "$events" || true)

awk -F, -v v="$vessel" -v td="$touchdown" -v evfile="$record.events.tmp" '
function num(line, key,   m) {
    if (match(line, "\"" key "\":[-0-9.e+]+")) return substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 3)
    return ""
}
function phase(t, what) { if (t != "") printf "    %9.1f s  %s\n", t, what }
BEGIN {
    while ((getline line < evfile) > 0) {
        split(line, e, " ")
        t = e[1]; type = e[2]; name = substr(line, length(e[1] e[2]) + 3)
        if (type == "message" && engaged == "") engaged = t
        if (type == "created" && name == v "-Transtage") upper = t
        if (type == "created" && name == v "-Centaur") upper = t
        if (type == "created" && name == v "-Chariot") upper = t
        if (type == "created" && name == v "-Deorbit Stage") deorbitOff = t
        if (type == "created" && name == v "-Shield") shield = t
    }
}
NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
$col["vessel"] != v { next }
{
    t = $col["t"]; main = $col["main"]; g = $col["g"]; q = $col["dynp"]
    if (engaged != "" && t > engaged && main > 0) burning = 1
    if (burning && cutoff == "" && main == 0) cutoff = t
    if (upper != "" && t > upper && burnStart == "" && main > 0) burnStart = t
    if (burnStart != "" && deorbitOff == "" && g > 0.5) burnEnd = t
    if (deorbitOff != "" && t > deorbitOff && entry == "" && $col["alt"] < 120000) entry = t
    if (deorbitOff != "" && t > deorbitOff && mach1 == "" && $col["mach"] < 1) mach1 = t
    if (rest == "" && $col["status"] == 1) rest = t
    if (g > peakG) { peakG = g; peakGt = t }
    if (q > peakQ) { peakQ = q; peakQt = t }
    last = t
}
END {
    print "mission: phases"
    phase(0, "on the launch stack")
    phase(engaged, "ascent autopilot engaged")
    phase(cutoff, "autopilot cut-off in orbit")
    phase(upper, "upper stage dropped at apoapsis")
    phase(burnStart, "deorbit burn")
    phase(burnEnd, "deorbit thrust terminated")
    phase(deorbitOff, "deorbit stage dropped")
    phase(entry, "entry interface (120 km)")
    phase(shield, "entry shield gone")
    phase(mach1, "subsonic")
    phase(num(td, "t"), "touchdown")
    phase(rest, "at rest")
    printf "mission: peak load factor %.2f g at %.0f s, peak dynamic pressure %.1f kPa at %.0f s\n",
        peakG, peakGt, peakQ / 1000, peakQt
    if (td != "")
        printf "mission: touchdown at %.2f m/s down, %.1f m/s over the ground\n",
            -num(td, "vspeed"), num(td, "groundspeed")
    else
        print "mission: no touchdown"
}' "$record"
rm -f "$record.events.tmp"
