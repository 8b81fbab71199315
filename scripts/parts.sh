# Runs the parts of a build or a test run side by side: each part is a
# command in the background with its output in a log of its own. As each
# ends, one line says how it ended and how long it took; a failed part
# shows the end of its log. Source it after setting $root.
#
#   part NAME COMMAND...   starts COMMAND as the part NAME
#   parts_wait [NAME...]   waits for the parts named, or for every part
#                          started; fails when any of them did

parts_logs="$root/build/logs"
declare -A part_name=() part_start=()

part() {
  local name="$1"
  shift
  mkdir -p "$parts_logs"
  "$@" >"$parts_logs/$name.log" 2>&1 </dev/null &
  part_name[$!]="$name"
  part_start[$!]="$EPOCHREALTIME"
}

parts_wait() {
  local pid other status name seconds failed=0 waited=()
  for pid in "${!part_name[@]}"; do
    if [ $# -eq 0 ] || [[ " $* " == *" ${part_name[$pid]} "* ]]; then waited+=("$pid"); fi
  done
  while [ ${#waited[@]} -gt 0 ]; do
    status=0
    wait -n -p pid "${waited[@]}" || status=$?
    local still=()
    for other in "${waited[@]}"; do [ "$other" = "$pid" ] || still+=("$other"); done
    waited=("${still[@]}")
    name="${part_name[$pid]}"
    seconds="$(awk -v from="${part_start[$pid]}" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.0f", to - from }')"
    unset "part_name[$pid]" "part_start[$pid]"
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
