; nowplay.mrc - the example script of nowplay.dll 1.8.0. It adds:
;   /np                          says what plays, in this channel or query
;   /npformat [template | -d]    shows, sets or resets the template /np fills in
;   /npauto [on | off]           says /np's line by itself when the song changes
;   /npupnext                    says what comes next
;   /npinfo                      shows the name, length, place in the playlist and file
;   /npfind words                shows the entries whose names hold the words
;   /npadd path                  adds a file, folder, playlist or address to the playlist
;   /npcheck                     tells whether everything works, and what to try
;   /npprev, /npplay [N], /nppause, /npstop, /npnext    the player's buttons
;   /npvol, /npseek, /npshuffle, /nprepeat               its remote
; Needs: nowplay.dll beside this file (for mIRC: win32\nowplay.dll from the archive),
;        Winamp 2.05 or later running on the same desktop, or on Windows 10 1809
;        and later any player that shows in Windows' media flyout (the
;        playlist, the file, the volume and ADD need Winamp),
;        DLL calls not locked (mIRC's Options > Other > Lock).
; It keeps one setting, the variable %np.format that /npformat sets;
; /npformat -d removes it.
; Load it with /load -rs nowplay.mrc and type /npcheck; README.md explains the rest.

alias -l np.path { return $scriptdir $+ nowplay.dll }
alias -l np.dll { return $qt($np.path) }

; When the player cannot be used, a procedure answers exactly "ERR 1", "ERR 2"
; or "ERR 3" (the buttons only "ERR 1" or "ERR 2"); the remote, the
; entries, FIND, ADD and NOWPLAYING answer "ERR 4" for an argument they do
; not take.
alias -l np.failed {
  if ($1- == ERR 1) || ($1- == ERR 2) || ($1- == ERR 3) || ($1- == ERR 4) return $true
  return $false
}
; $2, if given, says what the command typed takes: the hint for ERR 4.
alias -l np.why {
  if ($1 == ERR 1) return Winamp is not running (or this needs Winamp), and no other player tells Windows what it plays. Type /npcheck for more.
  if ($1 == ERR 2) return The player cannot be asked: busy, too old, or run as administrator. Type /npcheck for more.
  if ($1 == ERR 3) return The player is stopped or paused.
  if ($1 == ERR 4) return nowplay.dll does not take that argument. $2
  return Unexpected answer from nowplay.dll: $1
}
alias -l np.complain { echo -ac info * nowplay: $1- }

; A playlist number such as 12: a whole number of 1 or more.
alias -l np.isentry {
  if ($numtok($1, 32) != 1) || ($1 !isnum) return $false
  if ($1 < 1) || ($int($1) != $1) return $false
  return $true
}

; The template /np fills in: %np.format, which /npformat sets, or the
; default, written here with @ for % and $chr(44) for the comma, which mIRC
; would otherwise read as a variable and as the end of an argument. Each
; optional piece is a section that holds the space before it, and the
; sections nest: a stream, which has no length, shows 1:23 and not 1:23/.
alias -l np.format {
  if (%np.format != $null) return %np.format
  return $replace(np: @artist@ - @title@[ (@album@[ $+ $chr(44) @year@])][ @elapsed@[/@length@]][ @bitrate@ kbps], @, $chr(37))
}

; /np's and /npauto's one call: NOWPLAYING with "%state% #%entry% " put
; before the template. It costs Winamp no question more where the template
; has a field of the song. The answer is "ERR n", or the state ("playing",
; "paused", "stopped"), the entry ("#12", "#" when none is current) and the
; line; np.line takes the line out of it.
alias -l np.ask { return $dll($np.dll, NOWPLAYING, $+($replace(@state@ #@entry@, @, $chr(37)), $chr(32), $np.format)) }
alias -l np.line { return $right($1, $calc(-2 - $len($gettok($1, 1, 32)) - $len($gettok($1, 2, 32)))) }

; say works only in a channel or query window (and a query while
; connected); elsewhere, the status window for one, a line is only shown.
alias -l np.speaks {
  if (($active ischan) || (($query($active)) && ($status == connected))) return $true
  return $false
}
alias -l np.say {
  if ($np.speaks) say $1-
  else echo -a $1- - shown only to you: it speaks in a channel or query window.
}

; /np: "np: Artist - Song (Album, 2004) 1:23/4:05 320 kbps". While Winamp
; is stopped it tells you so, and a line that fills to nothing is not said.
; Every answer is kept with var -n: without it, var would work out a line or
; a name such as "12 / 250" or "2 - 4" as a sum.
alias np {
  var -n %reply = $np.ask
  if ($np.failed(%reply)) { np.complain $np.why(%reply, $np.formathint) | return }
  if ($gettok(%reply, 1, 32) == stopped) { np.complain The player is stopped: nothing to say. /npplay starts it. | return }
  var -n %line = $np.line(%reply)
  if ($remove(%line, $chr(32)) == $null) { np.complain The template fills to nothing for this song. See /npformat. | return }
  np.say %line
}

; /npformat shows the template; /npformat np: %name%[ %elapsed%] sets it;
; /npformat -d goes back to the default. README.md lists the fields. Type it
; with one /: with two, mIRC reads the template's %...% as variables before
; the alias sees it, and only the edit box below can tell.
alias npformat {
  if ($1 == -d) unset %np.format
  elseif ($1 != $null) set -n %np.format $1-
  echo -a nowplay: /np fills in $np.format $iif(%np.format == $null, - the default)
}
alias -l np.formathint { return See /npformat: the template has a percent sign that opens no field, or a bracket without its pair. }
; //npformat with a template: say that one / is needed rather than save
; what mIRC left of it. Ctrl+Enter sends the line as text: left alone.
on *:INPUT:*:{
  if ($1 != //npformat) || ($2 == $null) || ($2 == -d) || ($ctrlenter) return
  np.complain Nothing changed: type /npformat with one /. With two, mIRC reads the template's fields as variables and empties them.
  haltdef
}

; /npauto on, typed in a channel or query, says /np's line there whenever
; the song changes: one NOWPLAYING call every 5 seconds, silent while
; nothing plays or Winamp is not running. /npauto alone says whether it is
; on and where; /npauto off stops it, as unloading this script does.
; It stops by itself, and says why once, when the channel is left or the
; query closed (a nick may be someone else's by then), when the DLL is gone
; or DLL calls are locked (else mIRC would print its error every tick), and
; after three ERR 2 in a row (each held mIRC up to 3 seconds).
; An online timer: a disconnect stops it and says so; it is not restarted
; after a reconnect, where the channel may not be joined yet or the nick
; may belong to someone else.
; %np.auto.to is where it speaks, %np.auto.in "channel" or "query",
; %np.auto.cid its connection, %np.auto.last the song last seen and
; %np.auto.busy the ERR 2 answers in a row; all go when mIRC exits.
alias npauto {
  if ($1 == $null) {
    if ($timer(np.auto)) echo -a nowplay: /npauto is on in %np.auto.to $+ . /npauto off stops it.
    else echo -a nowplay: /npauto is off. /npauto on in a channel or query starts it there.
    return
  }
  if ($1 == off) { .timernp.auto off | unset %np.auto.* | echo -a nowplay: /npauto is off. | return }
  if ($1 != on) || (!$np.speaks) { np.complain Type /npauto on in the channel or query to speak in, /npauto off to stop, /npauto alone to see where it speaks. | return }
  unset %np.auto.*
  set -e %np.auto.to $active
  set -e %np.auto.in $iif($active ischan, channel, query)
  set -e %np.auto.cid $cid
  .timernp.auto 0 5 np.autotick
  echo -a nowplay: /npauto says the line in $active when the song changes.
}
alias -l np.autostop {
  .timernp.auto off
  np.complain /npauto stopped in %np.auto.to $+ : $1-
  unset %np.auto.*
}
; Not -l: the timer calls it.
alias np.autotick {
  var %to = %np.auto.to
  if (%to == $null) { .timernp.auto off | return }
  if (%np.auto.in == channel) && ($me !ison %to) { np.autostop you are no longer on it. | return }
  if (%np.auto.in == query) && ($query(%to) == $null) { np.autostop its query window is closed. | return }
  if (!$isfile($np.path)) { np.autostop nowplay.dll is no longer in $scriptdir $+ . | return }
  if ($lock(dll)) { np.autostop DLL calls are locked in mIRC's Options > Other > Lock. | return }
  var -n %reply = $np.ask
  if (%reply == ERR 2) {
    set -e %np.auto.busy $calc(%np.auto.busy + 1)
    if (%np.auto.busy >= 3) np.autostop The player did not answer three times in a row: it is busy or hung. Type /npauto on again once /np works.
    return
  }
  set -e %np.auto.busy 0
  if (%reply == ERR 4) { np.autostop $np.why(%reply, $np.formathint) | return }
  if ($np.failed(%reply)) || ($gettok(%reply, 1, 32) != playing) return
  ; An entry "#" alone has no number: a player other than Winamp, without
  ; a playlist, so its song's name tells when the song changes.
  var -n %song = $gettok(%reply, 2, 32)
  if (%song == $chr(35)) {
    var -n %song = $dll($np.dll, NOWPLAYING, $+($chr(37), name, $chr(37)))
    if ($np.failed(%song)) return
    var -n %song = name: $+ %song
  }
  var -n %line = $np.line(%reply)
  if (%np.auto.last != $null) && (%song != %np.auto.last) && ($remove(%line, $chr(32)) != $null) && ($status == connected) msg %to %line
  set -en %np.auto.last %song
}
on *:DISCONNECT:{ if (%np.auto.cid == $cid) np.autostop disconnected. Type /npauto on there again once you are back. }
on *:UNLOAD:{ .timernp.auto off | unset %np.auto.* }

; /npupnext: "up next: Artist - Song", the name of the entry after the one
; Winamp is on, as its playlist shows it. With shuffle on, Winamp picks
; what plays next, and that entry would be the wrong one.
alias npupnext {
  var -n %shuffle = $dll($np.dll, SHUFFLE, $null)
  if ($np.failed(%shuffle)) { np.complain $np.why(%shuffle) | return }
  if (%shuffle == 1) { np.complain Shuffle is on: the player picks what plays next, so there is no next entry to say. /npshuffle off turns it off. | return }
  var -n %next = $dll($np.dll, ENTRYNAME, +1)
  if ($np.failed(%next)) { np.complain $np.why(%next) | return }
  if (%next == $null) { np.complain Nothing comes next: Winamp is on the last entry of its playlist, or gives no names. | return }
  np.say up next: %next
}

alias npinfo {
  var -n %name = $dll($np.dll, DISPNAME, $null)
  if ($np.failed(%name)) { np.complain $np.why(%name) | return }
  var -n %info = $dll($np.dll, FILEINFO, $null)
  if ($np.failed(%info)) { np.complain $np.why(%info) | return }
  var -n %length = $gettok(%info, 1, 32)
  var -n %player = $dll($np.dll, NOWPLAYING, $+($chr(37), player, $chr(37)))
  echo -a Name: $iif(%name == $null, unknown, %name)
  if (%length < 0) echo -a Length: stream
  else echo -a Length: $duration(%length, 3) - %length seconds
  ; Another player, through Windows' media session, has no playlist or
  ; file to tell.
  if (%player != $null) && (%player != Winamp) && (!$np.failed(%player)) {
    echo -a Player: %player
    return
  }
  ; PLAYLIST answers "<entry number> <entries>", whatever Winamp's title
  ; shows.
  var -n %place = $dll($np.dll, PLAYLIST, $null)
  if ($np.failed(%place)) { np.complain $np.why(%place) | return }
  ; FILENAME's answer ends with a line feed, mostly: take it off.
  var -n %file = $remove($dll($np.dll, FILENAME, $null), $lf)
  if ($np.failed(%file)) { np.complain $np.why(%file) | return }
  echo -a Playlist number: $gettok(%place, 1, 32) of $gettok(%place, 2, 32)
  echo -a File: $iif(%file == $null, unknown - type /npcheck for why, %file)
}

; /npcheck says which player answers, then calls DISPNAME, FILEINFO,
; FILENAME and TAG artist and tells, for each answer, what it means and what
; to try, each error once. It presses no button.
alias -l np.shown { return $iif($1- == $null, nothing, $qt($1-)) }
; $1 is an answer, $2 the errors explained so far ("1 3"), returned with
; $1's. $3 is set to the player that answered in Winamp's place only for a
; procedure that needs Winamp itself, whose ERR 1 then means just that.
alias -l np.explain {
  if (!$np.failed($1)) return $2
  if ($3 != $null) && ($1 == ERR 1) { echo -a * This needs Winamp: $3 cannot answer it. | return $2 }
  var %n = $gettok($1, 2, 32)
  if ($istok($2, %n, 32)) return $2
  if (%n == 1) {
    echo -a * ERR 1: no Winamp window on this desktop, and no other player answered through Windows' media session (Windows 10 1809 and later, with a nowplay that asks it). Start Winamp. If it runs, it runs in another user's Windows session, or it is a player without a window of the class "Winamp v1.x".
  }
  elseif (%n == 2) {
    echo -a * ERR 2: the player cannot be asked. Either it did not answer within 3 seconds (it is busy or hung: wait, or end it in Task Manager; a button pressed meanwhile may still act when it recovers), or Winamp answered as one older than 2.05, or Winamp runs as administrator and mIRC does not, and Windows blocks the messages between them: start Winamp without administrator rights.
  }
  elseif (%n == 3) {
    echo -a * ERR 3: the player is stopped or paused. Start playing, for example with /npplay, and type /npcheck again.
  }
  else echo -a * ERR 4: the DLL does not take what /npcheck asks: the DLL and this script are of different versions.
  return $2 %n
}
alias -l np.titlehint {
  echo -a * Winamp gave no name from its playlist (a player that is not Winamp, security software, or a 64-bit player with the 32-bit DLL), so it was cut from Winamp's title, which must then read like "12. Artist - Song - Winamp": turn on Winamp's option to show playlist numbers in the title, and turn off "scroll song title in the Windows taskbar".
}

alias npcheck {
  echo -a nowplay check. DLL: $np.path
  if (!$isfile($np.path)) {
    echo -a * Not found. Copy win32\nowplay.dll from the archive into $scriptdir - the folder of this script - and type /npcheck again.
    return
  }
  if ($lock(dll)) {
    echo -a * DLL calls are locked: clear that lock in mIRC's Options > Other > Lock, then type /npcheck again.
    return
  }
  echo -a * If mIRC reports an error on the next call, it cannot use the DLL: mIRC needs the 32-bit one, win32\nowplay.dll.

  ; %player% names the player that answered: Winamp, or the app that
  ; answered through Windows' media session. A DLL without that field takes
  ; it for a tag and answers it empty: nothing is said then.
  var %told, %other
  var -n %player = $dll($np.dll, NOWPLAYING, $+($chr(37), player, $chr(37)))
  if (%player == Winamp) echo -a Answered by Winamp.
  elseif (%player != $null) && (!$np.failed(%player)) {
    var -n %other = %player
    echo -a Answered by %other (through Windows' media session): no Winamp window that answers as 2.05 or later was found. The file, the playlist, the volume and the track's format need Winamp.
  }

  var -n %name = $dll($np.dll, DISPNAME, $null)
  echo -a DISPNAME answered $np.shown(%name)
  var %told = $np.explain(%name, %told)
  if (!$np.failed(%name)) {
    if (%other != $null) {
      if (%name == $null) echo -a * No name: %other tells Windows none for this song.
      else echo -a * The song's name as %other tells it to Windows.
    }
    elseif (%name == $null) {
      echo -a * No display name.
      np.titlehint
    }
    else echo -a * The display name, as Winamp's playlist shows it. If it looks wrong, it was cut from Winamp's title: a title without the playlist number, or a scrolling one, mixes it up.
  }

  var -n %info = $dll($np.dll, FILEINFO, $null)
  echo -a FILEINFO answered $np.shown(%info)
  var %told = $np.explain(%info, %told)
  if (!$np.failed(%info)) {
    var -n %length = $gettok(%info, 1, 32), %number = $gettok(%info, 2-, 32)
    if (%length < 0) echo -a * Length %length $+ : a stream, or a length the player does not know.
    else echo -a * Length %length seconds: $duration(%length, 3) $+ .
    if ($np.isentry(%number)) echo -a * Playlist number %number $+ .
    elseif (%other != $null) echo -a * No playlist number: %other has no playlist that nowplay can read.
    else {
      echo -a * No playlist number from Winamp, and at the start of its title $np.shown(%number) $+ .
      np.titlehint
    }
  }

  var -n %file = $remove($dll($np.dll, FILENAME, $null), $lf)
  echo -a FILENAME answered $np.shown(%file)
  var %told = $np.explain(%file, %told, %other)
  if (!$np.failed(%file)) {
    if (%file == $null) {
      echo -a * Empty: no entry is playing, or Winamp's memory could not be read and Winamp wrote no playlist file WINAMP.m3u during this call that could be read, or it holds no entry for this track.
      echo -a * Likely, when the memory could not be read (security software, or a player that is not Winamp): a call right after another (try again in a few seconds); Winamp is not registered as the player of its files (a portable install); or the player writes no playlist file.
    }
    else echo -a * The full path of the file being played.
  }

  ; TAG works while the player is stopped or paused too.
  var -n %artist = $dll($np.dll, TAG, artist)
  echo -a TAG artist answered $np.shown(%artist)
  var %told = $np.explain(%artist, %told)
  if (!$np.failed(%artist)) {
    if (%artist != $null) echo -a * The artist, from the tags of the song playing: the tags in /np's line work.
    elseif (%other != $null) echo -a * Empty: %other tells Windows no artist for this song, so the tags in /np's line are empty too.
    else {
      echo -a * Empty: the tags in /np's line (artist, title, album, ...) will be empty too. Either the file has no artist tag (a stream, say), or nowplay cannot ask Winamp for tags at all. Likely then:
      echo -a * a 64-bit player, whose memory the 32-bit DLL that mIRC loads cannot reach; Winamp run as another Windows user, which does not let nowplay into its memory; or Windows 95, 98 or Me. Try a file that shows its artist in Winamp's file info.
    }
  }
  echo -a nowplay check done.
}

; /npfind beatles help: the first five entries whose names hold every word,
; with their numbers, and how many match in all; /npplay N plays one.
alias npfind {
  if ($1 == $null) { np.complain Usage: /npfind words, such as /npfind beatles help. | return }
  var -n %found = $dll($np.dll, FIND, $1-)
  if ($np.failed(%found)) { np.complain $np.why(%found, Type /npfind and one or more words.) | return }
  var -n %matches = $gettok(%found, 1, 32), %i = 2
  if (%matches == 0) { echo -a nowplay: no entry's name holds every word of $qt($1-) $+ . | return }
  while (%i <= 6) && ($gettok(%found, %i, 32) != $null) {
    var -n %entry = $gettok(%found, %i, 32)
    var -n %name = $dll($np.dll, ENTRYNAME, %entry)
    if ($np.failed(%name)) { np.complain No name for entry %entry $+ : $np.why(%name) | return }
    ; Ctrl+O first, so that echo cannot take the number starting the line for a colour.
    echo -a $+($chr(15), %entry, .) %name
    inc %i
  }
  echo -a nowplay: %matches $iif(%matches == 1, entry matches, entries match) $+ $iif(%matches > 5, $chr(44) the first five shown) $+ . /npplay N plays entry N.
}

; /npadd C:\Music\a.mp3 (a file, folder, playlist or http:// address) adds it
; to the end of Winamp's playlist and says where. It takes only what you
; type: a script that passes what others type to ADD lets them put any file
; or address into your playlist.
alias npadd {
  if ($1 == $null) { np.complain Usage: /npadd path, or /npadd http://address. | return }
  var -n %added = $dll($np.dll, ADD, $1-)
  if (%added == ERR 4) { np.complain Not a path: it holds a double quote or a control character. | return }
  if (%added == ERR 2) { np.complain Winamp did not answer in time: it may still be reading a large folder, which may appear in its playlist later. /npinfo shows the playlist's length. | return }
  if ($np.failed(%added)) { np.complain $np.why(%added) | return }
  if (%added == $null) { np.complain Nothing was added: Winamp did not take $qt($1-) (no file there that it plays), or the player does not know the request. | return }
  var -n %first = $gettok(%added, 1, 32), %last = $gettok(%added, 2, 32)
  echo -a nowplay: added as $iif(%first == %last, entry %first, entries %first to %last) $+ . /npplay %first plays it.
}

; The buttons answer the text passed in, unchanged, when they work; only an
; "ERR 1" or "ERR 2" answer means the button was not pressed. Of them only
; TRACKSEEK reads its argument strictly, and answers ERR 4.
alias -l np.press {
  var -n %reply = $dll($np.dll, $1, $2)
  if ($np.failed(%reply)) np.complain $np.why(%reply, Type /npseek 90 to jump to 1:30 or /npseek +10 or /npseek -10: seconds in digits.)
}

alias npprev { np.press TRACKLAST }
alias npplay {
  if ($1 != $null) && (!$np.isentry($1)) { np.complain Usage: /npplay, or /npplay N to play playlist entry N, such as 3. | return }
  np.press TRACKPLAY $1
}
alias nppause { np.press TRACKPAUSE }
alias npstop { np.press TRACKSTOP }
alias npnext { np.press TRACKNEXT }

; The remote: /npvol, /npshuffle and /nprepeat show the state after the
; call. $1 is the procedure, $2 what it works, $3 the argument, if any. A
; player other than Winamp may tell neither shuffle nor repeat: empty.
alias -l np.remote {
  var -n %reply = $dll($np.dll, $1, $3)
  if ($np.failed(%reply)) { np.complain $np.why(%reply, $np.remotehint($1, $2)) | return }
  if ($1 == VOLUME) echo -a nowplay: volume %reply percent
  elseif (%reply == $null) echo -a nowplay: the player does not tell its $2 $+ .
  else echo -a nowplay: $2 $iif(%reply, on, off)
}

alias -l np.remotehint {
  if ($1 == VOLUME) return Type /npvol alone to show the volume or /npvol 50 to set 50 percent or /npvol +10 or /npvol -10: digits only.
  return Type /np $+ $2 alone to show it or /np $+ $2 on or /np $+ $2 off or /np $+ $2 toggle.
}

; /npvol shows the volume; /npvol 50 sets 50 percent, /npvol +10 and
; /npvol -10 turn it up and down.
alias npvol { np.remote VOLUME volume $1 }

; /npseek 90 jumps to 1:30 into the track; /npseek +10 and /npseek -10 jump
; ten seconds forward and back.
alias npseek {
  if ($1 == $null) { np.complain Usage: /npseek N, /npseek +N or /npseek -N, in seconds. | return }
  np.press TRACKSEEK $1
}

; /npshuffle and /nprepeat show the state; with on, off or toggle they set it.
alias npshuffle { np.remote SHUFFLE shuffle $1 }
alias nprepeat { np.remote REPEAT repeat $1 }
