; nowplay.mrc - now-playing and transport commands for Winamp, through nowplay.dll
;
; Put nowplay.dll and this file in the same folder (for example the folder of
; mirc.exe), then load the script once with:   /load -rs nowplay.mrc
;
;   /np            says in the active window what Winamp is playing
;   /npinfo        shows the display name, length, playlist number and file
;   /npprev /npplay /nppause /npstop /npnext    press Winamp's buttons
;   /npplay 3      plays playlist entry 3

alias -l np.dll { return $qt($scriptdir $+ nowplay.dll) }

; Every procedure answers "ERR 1", "ERR 2" or "ERR 3" when Winamp cannot be used.
alias -l np.failed { return $regex($1-, /^ERR [123]$/) }
alias -l np.why {
  if ($1- == ERR 1) return Winamp is not running.
  if ($1- == ERR 2) return This Winamp is too old: version 2.05 or later is needed.
  if ($1- == ERR 3) return Winamp is stopped or paused.
  return Unexpected answer from nowplay.dll: $1-
}
alias -l np.complain { echo -ac info * nowplay: $np.why($1-) }

; The display name comes with the spaces that surround it in Winamp's title.
alias -l np.name {
  var %name = $dll($np.dll, DISPNAME, $null)
  if ($np.failed(%name)) { np.complain %name | return }
  return %name
}

; FILEINFO answers "<length in seconds> <playlist number>".
alias -l np.length { return $duration($1, 3) }

alias np {
  var %name = $np.name
  if (%name == $null) return
  var %info = $dll($np.dll, FILEINFO, $null)
  if ($np.failed(%info)) { np.complain %info | return }
  say np: %name ( $+ $np.length($gettok(%info, 1, 32)) $+ )
}

alias npinfo {
  var %name = $np.name
  if (%name == $null) return
  var %info = $dll($np.dll, FILEINFO, $null)
  if ($np.failed(%info)) { np.complain %info | return }
  ; The file path ends with the line feed it had in Winamp's playlist file.
  var %file = $remove($dll($np.dll, FILENAME, $null), $lf, $cr)
  if ($np.failed(%file)) { np.complain %file | return }
  echo -a Name: %name
  echo -a Length: $np.length($gettok(%info, 1, 32)) $chr(40) $+ $gettok(%info, 1, 32) seconds $+ $chr(41)
  echo -a Playlist number: $gettok(%info, 2, 32)
  echo -a File: $iif(%file, %file, unknown)
}

; The buttons answer nothing of their own on success: the reply is the text
; passed in, so only an "ERR" reply means something went wrong.
alias -l np.press {
  var %reply = $dll($np.dll, $1, $2)
  if ($np.failed(%reply)) np.complain %reply
}

alias npprev { np.press TRACKLAST $null }
alias npplay { np.press TRACKPLAY $1 }
alias nppause { np.press TRACKPAUSE $null }
alias npstop { np.press TRACKSTOP $null }
alias npnext { np.press TRACKNEXT $null }
