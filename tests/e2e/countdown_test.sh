#!/usr/bin/env bash
# End to end: a 1 minute countdown in real time. The one-minute reminder
# shows within a second, every step turns with the clock on row 1, the count
# reaches zero, the countdown menu comes back, the race information form
# shows the start time recorded (the second zero fell at), and the signals
# went to the sound device (an ALSA recorder here, so nothing is heard).
# Usage: countdown_test.sh path/to/halvex
source "$(dirname "$0")/tmux_session.sh"

recording=$WORK/recording.raw
sed "s|@OUT@|$recording|g" "$(dirname "$0")/../platform/asoundrc.in" > "$WORK/asound.conf"
export ALSA_CONFIG_PATH=$WORK/asound.conf

seconds() { IFS=: read -r h m s <<< "$1"; echo $((10#$h * 3600 + 10#$m * 60 + 10#$s)); }

# Once the count runs, the time of day on row 1 and the time left on row 12,
# read from one look at the screen, add up to the second zero falls at,
# whenever they are read: a step that came between two turns of the clock
# would show another sum until the clock caught up. Each sum seen is noted.
sums_seen=" "
note_sum() {
    local screen clock row left sum
    screen=$(screen_text)
    clock=$(sed -n 1p <<< "$screen")
    clock=${clock:72:8}
    [[ $clock =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || return 0
    row=$(sed -n 12p <<< "$screen")
    [[ $row =~ Countdown\ +([0-9]+):([0-9]{2}) ]] || return 0
    left=$((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
    sum=$(($(seconds "$clock") + left))
    [[ $sums_seen == *" $sum "* ]] || sums_seen+="$sum "
}

# The countdown's own pace: up to a minute and a bit, looking at the sum on
# the way.
wait_for_count() {
    local deadline=$((SECONDS + 75))
    until note_sum; "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

start_halvex --sound=audio
wait_for_main_menu
keys Down Down Down Down Enter
wait_for row_contains 11 "Time Sheet" || fail "the countdown menu never appeared"
keys Down Down Down Enter
wait_for row_contains 12 "Countdown  1:00" || fail "the countdown never started"
wait_for row_contains 25 "ONE MINUTE: Preparatory signal flag(s) should be down" ||
    fail "no one-minute reminder"
expect_text 10 20 "┌ CountDown Timer " "countdown window"
wait_for_count row_contains 12 "Countdown  0:30" || fail "the count does not run"
wait_for row_contains 25 "Get ready to take down class flag(s)" || fail "no thirty-second reminder"

# Zero: the countdown menu is back.
wait_for_count row_contains 11 "Time Sheet" || fail "the countdown never reached zero"
zero_clock=$(text_at 1 73 8)
keys Escape
wait_for main_menu_shown || fail "no way back to the main menu"
keys Up Up Up Enter
wait_for row_contains 14 "Start Time  :" || fail "the race information form never appeared"
start=$(text_at 14 35 8)
difference=$(($(seconds "$zero_clock") - $(seconds "$start")))
((difference == 0 || difference == 1)) ||
    fail "start time $start recorded, but zero fell at $zero_clock"
# The start recorded is a change: the recovery file keeps it, the screen
# having gone first.
start_kept() { grep -qsw -- "$(seconds "$start")" "$WORK"/state/halvex/*.HVX; }
wait_for start_kept || fail "the start time $start never reached the recovery file"
read -ra sums <<< "$sums_seen"
((${#sums[@]} == 1)) || fail "the clock and the time left added up to ${#sums[@]} different seconds:$sums_seen"
(($(seconds "$start") == ${sums[0]:-0})) ||
    fail "start time $start recorded, but the count ran to second ${sums[0]:-none} of the day"

# One minute's signals: 1000 Hz for 5 ticks, the warning beep, five times
# 500 Hz for 2 ticks and 500 Hz for 10 ticks, as 16-bit samples at 48 kHz.
expected_bytes=$(((13187 + 12000 + 5 * 5275 + 26374) * 2))
recorded_enough() { [[ -s $recording ]] && (($(stat -c %s "$recording") >= expected_bytes)); }
wait_for recorded_enough || fail "the signals were not played ($(stat -c %s "$recording" 2>/dev/null) bytes recorded)"

keys Escape
wait_for main_menu_shown || fail "the form did not close"
keys Escape
wait_for row_contains 12 "Confirm Quit" || fail "no Quit menu"
keys Enter
expect_clean_end 0 "quit after the countdown"
finish
