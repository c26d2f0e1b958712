# Reads `season_bench scripts` output (run file, typed lines, label), then one
# `strace -f -k -s 0` trace per run of the season, and prints the system call
# figures: console writes per answer read, fsyncs per data file replaced, and
# the data files opened by each phase. A call belongs to the phase whose
# function stands right below the run loop in its stack. POSIX awk (mawk).

BEGIN {
  split("RunOpening RunDataFileTest RunFirstTimeSetUp RunCompletenessTest RunTeamEntry " \
        "RunLoad RunPoolPhase RunConsensus RunOutcomeEntry RunRoundWeights " \
        "RunIndividualResults RunResultSummary RunClosing", fns, " ")
  split("opening screen|data-file test|first-time set-up|completeness test|team entry|" \
        "load step|pool phase|consensus report|outcome entry|round weights|" \
        "individual results|result summary|closing", names, "|")
  for (i = 1; i in fns; i++) { name[fns[i]] = names[i]; order[names[i]] = i }
}

FNR == NR { lines[++runs] = $2; next }

FNR == 1 { finish(); run++; split("", fd_name); fd_name[1] = "console" }

/^[0-9]+ +[a-z0-9_]+\(/ { finish(); call = $0; phase = "outside the run loop"; outer = ""; next }

/^ > / {
  if (index($0, "dribloto::Run(dribloto::Io&)")) {
    phase = outer != "" ? outer : "run loop"
  } else if (match($0, /dribloto::Run[A-Z][A-Za-z]*\(/)) {
    fn = substr($0, RSTART + 10, RLENGTH - 11)
    outer = (fn in name) ? name[fn] : fn
  }
  next
}

# A data file's name, with the fifteen picks files as one.
function group(file) {
  if (file == ".") return "the folder"
  sub(/^dribloto\.0[0-9][0-9]/, "dribloto.0NN", file)
  return file
}

function finish(    s, file, fd) {
  if (call == "") return
  s = call
  if (s ~ /openat\(AT_FDCWD, "/ && s ~ /\) = [0-9]+$/) {
    file = s; sub(/^[^"]*"/, "", file); sub(/".*/, "", file)
    fd = s; sub(/.*= /, "", fd)
    fd_name[fd + 0] = file
    if (file ~ /^dribloto\.[a-z0-9]+$/ && s ~ /O_RDONLY/) {
      key = phase SUBSEP group(file)
      opens[key]++
      if (!((key, run) in seen)) { seen[key, run] = 1; runs_with[key]++ }
    }
  } else if (s ~ /[ (]write\([0-9]+,/) {
    fd = s; sub(/.*write\(/, "", fd); sub(/,.*/, "", fd)
    if (fd + 0 == 1) { writes[run]++; phase_writes[phase]++ }
    else if (fd_name[fd + 0] == "printer.txt") printed[run]++
  } else if (s ~ /fsync\([0-9]+\)/) {
    fd = s; sub(/.*fsync\(/, "", fd); sub(/\).*/, "", fd)
    fsyncs[run]++
    synced[group(fd_name[fd + 0])]++
  } else if (s ~ /rename(at2?)?\(/ && s ~ /= 0$/) {
    renames[run]++
  }
  call = ""
}

# Keys of `a` in the order `less` gives, into `out`; returns their number.
function sorted(a, out,    n, k, i, j, t) {
  n = 0
  for (k in a) out[++n] = k
  for (i = 2; i <= n; i++) {
    t = out[i]
    for (j = i - 1; j >= 1 && less(t, out[j]); j--) out[j + 1] = out[j]
    out[j + 1] = t
  }
  return n
}
function rank(p) { return (p in order) ? order[p] : 99 }
function less(a, b,    pa, pb) {
  split(a, pa, SUBSEP); split(b, pb, SUBSEP)
  if (rank(pa[1]) != rank(pb[1])) return rank(pa[1]) < rank(pb[1])
  return a < b
}

END {
  finish()
  print "| run | typed lines | console writes | writes per answer | files replaced | fsyncs | fsyncs per file replaced | printer writes |"
  print "|-----|-------------|----------------|-------------------|----------------|--------|--------------------------|----------------|"
  for (r = 1; r <= run; r++) {
    printf "| %d | %d | %d | %.3f | %d | %d | %s | %d |\n", r, lines[r], writes[r],
      writes[r] / lines[r], renames[r], fsyncs[r],
      renames[r] ? sprintf("%.2f", fsyncs[r] / renames[r]) : "-", printed[r]
    tl += lines[r]; tw += writes[r]; tr += renames[r]; tf += fsyncs[r]; tp += printed[r]
  }
  printf "| all | %d | %d | %.3f | %d | %d | %.2f | %d |\n\n", tl, tw, tw / tl, tr, tf, tf / tr, tp

  print "Console writes by phase, over the whole season:"
  print ""
  print "| phase | console writes |"
  print "|-------|----------------|"
  n = sorted(phase_writes, keys)
  for (i = 1; i <= n; i++) printf "| %s | %d |\n", keys[i], phase_writes[keys[i]]
  print ""

  print "Data files opened for reading, by phase, over the whole season (dribloto.0NN: the picks files):"
  print ""
  print "| phase | file | opens | runs | opens per run |"
  print "|-------|------|-------|------|---------------|"
  n = sorted(opens, keys)
  for (i = 1; i <= n; i++) {
    split(keys[i], part, SUBSEP)
    printf "| %s | %s | %d | %d | %.1f |\n", part[1], part[2], opens[keys[i]], runs_with[keys[i]],
      opens[keys[i]] / runs_with[keys[i]]
  }
  print ""
  print "fsyncs by what they force, over the whole season:"
  print ""
  print "| synced | fsyncs |"
  print "|--------|--------|"
  n = sorted(synced, keys)
  for (i = 1; i <= n; i++) printf "| %s | %d |\n", keys[i], synced[keys[i]]
}
