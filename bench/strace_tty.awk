# Reads an `strace -f -s 300 -e trace=read,write` trace of a terminal session
# (pty_bench with strace as its wrapper) and prints what the program writes
# between each Enter and its next read of the keyboard: the writes that draw
# the next screen (standard output) and the line editor's own writes (its
# echo, on another descriptor), with the game screens on their own.
# POSIX awk (mawk).

function result(line,    n) { n = line; sub(/.*= /, "", n); return n + 0 }

function close_interval() {
  if (!after_enter) return
  if (game) { games++; game_writes += writes; game_bytes += bytes }
  else { others++; other_writes += writes }
  after_enter = 0
}

/ read\(0, / {
  close_interval()
  if ($0 ~ /read\(0, "(\\n|\\r)", /) {
    after_enter = 1; enters++; writes = 0; bytes = 0; game = 0
  }
  next
}

# The session ends by Ctrl-C; its report is no screen of the dialogue.
/ write\(1, "[^"]*\*Break\*/ { close_interval(); next }

/ write\([0-9]+, / {
  if (!after_enter) next
  fd = $0; sub(/.* write\(/, "", fd); sub(/,.*/, "", fd)
  if (fd + 0 == 1) {
    writes++; bytes += result($0)
    if ($0 ~ /1 or 2\? ", [0-9]+\)/) game = 1
  } else {
    editor_writes++; editor_bytes += result($0)
  }
}

END {
  close_interval()
  print "| after each Enter | Enters | writes | per Enter |"
  print "|------------------|--------|--------|-----------|"
  printf "| the next screen, when it is a game screen | %d | %d | %.2f |\n", games, game_writes,
    games ? game_writes / games : 0
  printf "| the next screen, any other | %d | %d | %.2f |\n", others, other_writes,
    others ? other_writes / others : 0
  printf "| the line editor's echo of the typed line | %d | %d | %.2f |\n", enters, editor_writes,
    editor_writes / enters
  print ""
  printf "A game screen is drawn by %.1f bytes of writes; the echo adds %.1f bytes per Enter.\n",
    games ? game_bytes / games : 0, editor_bytes / enters
}
