# Runs the parts of a build or a test run side by side: each part is a
# command in the background with its output in a log of its own. As each
# ends, one line says how it ended and how long it took; a failed part
# shows the end of its log. Source it after setting $root.
#
#   part NAME COMMAND...   starts COMMAND as the part NAME
#   parts_wait             waits for every part started; fails when any did
#
# A part leaves, in $parts_logs, NAME.log, and once it has ended
# NAME.seconds and NAME.status (its exit status); $parts_started names every
# part started.

parts_logs="$root/build/logs"
declare -A part_name=()
parts_started=()

part() {
  local name="$1"
  shift
  mkdir -p "$parts_logs"
  (
    started="$EPOCHREALTIME"
    status=0
    "$@" >"$parts_logs/$name.log" 2>&1 </dev/null || status=$?
    awk -v from="$started" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.0f", to - from }' >"$parts_logs/$name.seconds"
    echo "$status" >"$parts_logs/$name.status"
    exit "$status"
  ) &
  part_name[$!]="$name"
  parts_started+=("$name")
}

parts_wait() {
  local pid status name seconds failed=0
  while [ ${#part_name[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${!part_name[@]}" || status=$?
    name="${part_name[$pid]}"
    seconds="$(cat "$parts_logs/$name.seconds" 2>/dev/null || echo '?')"
    unset "part_name[$pid]"
    if [ "$status" -eq 0 ]; then
      printf '  %-22s ok      %4s s\n' "$name" "$seconds"
    else
      printf '  %-22s FAILED  %4s s  (exit %s; %s)\n' "$name" "$seconds" "$status" "$parts_logs/$name.log"
      tail -n 60 "$parts_logs/$name.log" | sed 's/^/    | /'
      failed=1
    fi
  done
  return "$failed"
}
