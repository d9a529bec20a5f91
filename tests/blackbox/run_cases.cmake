# Black-box cases of the command line, the run and the player's start-up, on the program and on
# the test game with the synthetic programs of tests/fixtures/run. Included from blackbox.cmake.

set(_run_expect ${CMAKE_CURRENT_LIST_DIR}/run_expect.py)
set(_run_start ${CMAKE_CURRENT_LIST_DIR}/run_start.py)
set(_run_dir ${ZO2ZORI_FIXTURE_DIR}/run)

# zo2zori_add_run_case(NAME <test> [LABELS ...] [TIMEOUT s] [WORKING_DIRECTORY dir] ARGS <run_expect.py words>)
function(zo2zori_add_run_case)
  cmake_parse_arguments(PARSE_ARGV 0 R "" "NAME;TIMEOUT;WORKING_DIRECTORY" "LABELS;ARGS")
  if(NOT R_TIMEOUT)
    set(R_TIMEOUT 60)
  endif()
  if(NOT R_WORKING_DIRECTORY)
    set(R_WORKING_DIRECTORY ${_run_dir})
  endif()
  add_test(NAME ${R_NAME}
    COMMAND ${Python3_EXECUTABLE} ${_run_expect} --timeout=${R_TIMEOUT} --cwd=${R_WORKING_DIRECTORY} ${R_ARGS})
  math(EXPR _ctest_timeout "${R_TIMEOUT} + 30")
  set_tests_properties(${R_NAME} PROPERTIES LABELS "blackbox;${R_LABELS}" TIMEOUT ${_ctest_timeout})
endfunction()

# ---- the command line ----

zo2zori_add_blackbox(NAME run_cli_unknown_option
  COMMAND kv2 --bogus
  EXPECT_STATUS 64
  STDERR_LINE "[port] Karvath 2, version 0.1" "unknown option --bogus")

# Every value option given last, without (all of) its values.
foreach(_option disc audio-wav memcard timeout budget real-time-from fast-until until-frame setting
        setting-at press key mouse record-input replay-input gs-trace-frame gs-dump-frame gs-replay frames
        frames-every frames-from frames-limit frame-times watch watch-write peek dump-ram discover limit
        sample-from vu-snapshot vu-record vu-bench)
  zo2zori_add_blackbox(NAME run_cli_last_--${_option}
    COMMAND kv2 game.elf --${_option}
    EXPECT_STATUS 64
    STDERR_LINE "unknown option --${_option}")
endforeach()
zo2zori_add_blackbox(NAME run_cli_gs_replay_one_value
  COMMAND kv2 --gs-replay record.bin
  EXPECT_STATUS 64
  STDERR_LINE "unknown option --gs-replay")
zo2zori_add_blackbox(NAME run_cli_vu_snapshot_two_values
  COMMAND kv2 --vu-snapshot snap.bin 10
  EXPECT_STATUS 64
  STDERR_LINE "unknown option --vu-snapshot")

# The test game registers no launcher: nothing to run.
zo2zori_add_blackbox(NAME run_cli_usage_without_launcher
  COMMAND zo2zori-testgame --launcher --window
  EXPECT_STATUS 64
  STDERR_REGEX "^usage: .*zo2zori-testgame <executable from the game disc> \\| --disc <image> \\[--trace\\] \
\\[--notes\\] \\[--watch addr\\] \\[--peek addr\\] \\[--budget N\\] \\[--limit N\\] \\[--timeout seconds\\]$")

# The VU bench runs instead of the game: a snapshot file it cannot read ends it at once.
zo2zori_add_blackbox(NAME run_cli_vu_bench_missing_file
  COMMAND kv2 --vu-bench no-such-snapshots.bin --sample
  EXPECT_STATUS 1
  STDERR_LINE "vu: cannot read no-such-snapshots.bin")
# The speculation analysis' model needs a worker: a setting with no worker is refused.
zo2zori_add_blackbox(NAME run_cli_vu_speculation_no_workers
  COMMAND kv2 --vu-bench no-such-snapshots.bin
  ENV ZO2ZORI_VU_SPECULATION=liveins.txt,0
  EXPECT_STATUS 1
  STDERR_LINE "vu-speculation: 0 workers: the model needs at least one")

# The processor check, under Debian's qemu-user: before anything else, in one write.
find_program(ZO2ZORI_QEMU_X86_64 qemu-x86_64)
if(ZO2ZORI_QEMU_X86_64 AND NOT ZO2ZORI_SANITIZE)
  zo2zori_add_run_case(NAME run_cpu_without_sse41
    ARGS --status=70 "--stderr-exact=This build needs a processor with SSE4.1 (2008 or later).\\n" --stdout-empty
         -- ${ZO2ZORI_QEMU_X86_64} -cpu Conroe $<TARGET_FILE:kv2> --bogus)
  zo2zori_add_run_case(NAME run_cpu_with_sse41
    ARGS --status=64 "--stderr-has=unknown option --bogus\\n"
         -- ${ZO2ZORI_QEMU_X86_64} -cpu Nehalem $<TARGET_FILE:kv2> --bogus)
elseif(NOT ZO2ZORI_SANITIZE)
  zo2zori_tool_missing(run_cpu_without_sse41 "qemu-x86_64 (qemu-user)")
  zo2zori_tool_missing(run_cpu_with_sse41 "qemu-x86_64 (qemu-user)")
endif()

# ---- the run on synthetic programs ----

if(ZO2ZORI_FIXTURE_run-programs_FOUND)
  set(_game $<TARGET_FILE:zo2zori-testgame>)

  zo2zori_add_run_case(NAME run_exit5
    ARGS "--stdout-starts=\\n=== host report ===\\nthe guest exited with code 5\\nfunctions executed: 1 distinct\\n"
         "--stderr-has=[port] zo2zori test game, version 0.0\\n" "--stderr-has=[call] 0x00100400\\n"
         "--stderr-has=[host] entry 0x00100400\\n"
         -- ${_game} exit5.elf --virtual-time)

  zo2zori_add_run_case(NAME run_bad_limit
    ARGS --status=64 "--stderr-has=--limit abc: not a number\\n" --stdout-empty
         -- ${_game} --limit abc exit5.elf)

  # Boot failures: the stop text, status 2 and the whole report.
  foreach(_case
      "missing.elf|stopped: cannot open the executable missing.elf"
      "short.bin|stopped: short.bin is not an ELF file"
      "highseg.elf|stopped: a segment of highseg.elf lies outside guest memory"
      "bad_filesz.elf|stopped: a segment of bad_filesz.elf lies outside guest memory"
      "bad_offset.elf|stopped: a segment of bad_offset.elf lies outside guest memory"
      "bad_phoff.elf|stopped: bad_phoff.elf has a program header table outside the file"
      "bad_phnum.elf|stopped: bad_phnum.elf has a program header table outside the file")
    string(REPLACE "|" ";" _fields "${_case}")
    list(GET _fields 0 _file)
    list(GET _fields 1 _stop)
    zo2zori_add_run_case(NAME run_boot_${_file}
      ARGS --status=2 "--stdout-starts=\\n=== host report ===\\n${_stop}\\nfunctions executed: 0 distinct\\nthreads:\\n"
           "--stdout-has=\\nkernel services used:\\nmost called:\\ndevice registers read: 0\\n\
device registers written: 0\\n"
           -- ${_game} ${_file} --virtual-time)
  endforeach()

  zo2zori_add_run_case(NAME run_disc_missing
    ARGS --status=2
         "--stdout-starts=\\n=== host report ===\\nstopped: cannot open the disc image nothere.iso\\n\
functions executed: 0 distinct\\n"
         -- ${_game} --disc nothere.iso --virtual-time)

  # The until frame ends a virtual-time run of an idle loop with status 0.
  zo2zori_add_run_case(NAME run_until_frame
    ARGS "--stdout-starts=\\n=== host report ===\\nstopped: frame 600 reached (--until-frame)\\n"
         -- ${_game} idle.elf --until-frame 600 --virtual-time --timeout 10)

  # Real time: the watchdog's poke reaches the loop head of a busy loop.
  zo2zori_add_run_case(NAME run_timeout_in_loop
    ARGS --status=2 --max-seconds=4
         "--stdout-starts=\\n=== host report ===\\nstopped: the time limit, in the loop at 0x00100200\\n"
         -- ${_game} loop.elf --timeout 2)

  zo2zori_add_run_case(NAME run_budget
    ARGS --status=2
         "--stdout-starts=\\n=== host report ===\\n\
stopped: a loop that did not finish within the budget at 0x00100104\\n"
         -- ${_game} count.elf --budget 1000)
  zo2zori_add_run_case(NAME run_budget_enough
    ARGS "--stdout-starts=\\n=== host report ===\\nthe guest exited with code 0\\n"
         -- ${_game} count.elf --budget 6000)

  # A host function that never reaches a loop head: the watchdog gives up after 20 s more.
  zo2zori_add_run_case(NAME run_watchdog_stuck LABELS slow TIMEOUT 60
    ARGS --status=3 --stdout-empty
         "--stderr-has=\\n=== host report ===\\n\
stuck: the run did not stop 20 s after its time limit - the host is in a loop of its own\\n\
guest call stack (innermost first):\\n"
         "--stderr-has=EE RAM written to stuck_ram.bin\\n" --file-size=stuck_ram.bin=33554432
         --env=ZO2ZORI_STUCK_RAM=stuck_ram.bin
         -- ${_game} spin.elf --timeout 1)

  zo2zori_add_run_case(NAME run_dump_ram
    ARGS "--stdout-has=\\nEE RAM written to ram.bin\\n" --file-size=ram.bin=33554432
         --file-word=ram.bin@0x100800=12345678
         -- ${_game} store.elf --virtual-time --dump-ram ram.bin)

  zo2zori_add_run_case(NAME run_peek
    ARGS "--stdout-has=\\nmemory at 0x00100800:\\n\
  +00  12345678  00000000  00000000  00000000\\n\
  +10  00000000  00000000  00000000  00000000\\n\
  +20  00000000  00000000  00000000  00000000\\n\
  +30  00000000  00000000  00000000  00000000\\n\
VIF1 commands:; VU: 0 instruction pairs (0 AOT, 0 JIT: 0 entered, 0 stale, 0 MB checked), 0 XGKICKs; started at\\n"
         "--stdout-has=\\nmost called:\\ndevice registers read: 0\\ndevice registers written: 0\\n"
         -- ${_game} store.elf --virtual-time --peek 100800 --limit 0)

  zo2zori_add_blackbox(NAME run_watch
    COMMAND zo2zori-testgame store.elf --virtual-time --watch 100000
    WORKING_DIRECTORY ${_run_dir}
    STDERR_REGEX "^\\[watch\\] 0x00100000 a0=0000000000000000 .* ra=00100030 .* sp=01FFFFE0 "
                 "^\\[watch\\] 0x00100000 returned v0=0000000000000001 "
    STDOUT_LINE "the guest exited with code 0")

  # Malformed scripts say how they are written, a press without its "@" is dropped silently, and a
  # replay or recording that cannot be had says so; the run still starts.
  zo2zori_add_blackbox(NAME run_script_messages
    COMMAND zo2zori-testgame --setting-at a@b=c --key x --key f1@3 --mouse q --press bogus@3 --press cross
            --replay-input no/such/input.txt --record-input no/such/record.txt exit5.elf --virtual-time
    WORKING_DIRECTORY ${_run_dir}
    STDERR_LINE "--setting-at a@b=c: KEY=VALUE@FRAME" "--key x: KEY@FROM[-TO]" "--key f1@3: KEY@FROM[-TO]"
                "--mouse q: FRAME:X,Y[,L|R|U|D]" "--press: no button bogus"
                "--replay-input: nothing to read in no/such/input.txt" "--record-input: cannot write no/such/record.txt"
    NOT_STDERR_LINE "--press: no button cross"
    STDOUT_LINE "the guest exited with code 5")

  # Options asking for what is not built yet say so, and the run goes on without it; so does a
  # run whose audio device cannot open (SDL's disk driver with a file it cannot create). The window
  # opens on the plain SDL display (SDL's dummy video driver here) and says why it has no Vulkan one.
  zo2zori_add_blackbox(NAME run_not_built_features
    COMMAND zo2zori-testgame exit5.elf --virtual-time --window --gpu --audio --press cross@10
    WORKING_DIRECTORY ${_run_dir}
    # No Vulkan driver to be found and a video driver without Vulkan windows: the window has no GPU
    # display (SDL's text says why), so the software GS draws.
    ENV SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${_run_dir}/no/such/folder/audio.raw SDL_VIDEODRIVER=dummy
        VK_ICD_FILENAMES=${_run_dir}/no/such/icd.json VK_DRIVER_FILES=${_run_dir}/no/such/icd.json
    STDERR_LINE "[host] window: SDL on SDL's software renderer (no GPU display) (no GPU display: SDL_CreateWindow: \
Vulkan support is either not configured in SDL or not available in current SDL video driver (dummy) or platform)"
                "--gpu: the window has no GPU display: the software GS draws" "no sound device: running silent"
                "[audio] no audio device: Couldn't open ${_run_dir}/no/such/folder/audio.raw"
    STDOUT_LINE "the guest exited with code 5")
endif()

# ---- the disc road of a direct run ----

if(ZO2ZORI_FIXTURE_run-discs_FOUND)
  foreach(_case
      "test.iso|0|[host] entry 0x00100008 entry|the guest exited with code 0"
      "other.iso|0|[host] entry 0x00100400|the guest exited with code 5"
      "nocnf.iso|2||stopped: the disc image has no executable to boot (SYSTEM.CNF)")
    string(REPLACE "|" ";" _fields "${_case}")
    list(GET _fields 0 _iso)
    list(GET _fields 1 _status)
    list(GET _fields 2 _entry)
    list(GET _fields 3 _stop)
    set(_entry_check "")
    if(_entry)
      set(_entry_check "--stderr-has=${_entry}\\n")
    endif()
    zo2zori_add_run_case(NAME run_disc_${_iso}
      ARGS --status=${_status} "--stdout-starts=\\n=== host report ===\\n${_stop}\\n" ${_entry_check}
           -- $<TARGET_FILE:zo2zori-testgame> --disc ${_iso} --virtual-time)
  endforeach()
endif()

# ---- the player's start ----

add_test(NAME run_start_no_disc COMMAND ${Python3_EXECUTABLE} ${_run_start} no-disc $<TARGET_FILE:zo2zori-testgame>)
add_test(NAME run_start_launcher_fails
         COMMAND ${Python3_EXECUTABLE} ${_run_start} launcher-fails $<TARGET_FILE:zo2zori-testgame>)
add_test(NAME run_start_unwritable_home
         COMMAND ${Python3_EXECUTABLE} ${_run_start} unwritable-home $<TARGET_FILE:zo2zori-testgame>)
add_test(NAME run_start_appimage_no_disc
         COMMAND ${Python3_EXECUTABLE} ${_run_start} appimage-no-disc $<TARGET_FILE:kv2>)
set(_run_start_tests run_start_no_disc run_start_launcher_fails run_start_unwritable_home run_start_appimage_no_disc)
if(ZO2ZORI_FIXTURE_run-discs_FOUND)
  add_test(NAME run_start_game
           COMMAND ${Python3_EXECUTABLE} ${_run_start} game-start $<TARGET_FILE:zo2zori-testgame>
                   ${ZO2ZORI_FIXTURE_DIR})
  add_test(NAME run_start_appimage
           COMMAND ${Python3_EXECUTABLE} ${_run_start} appimage $<TARGET_FILE:zo2zori-testgame> ${ZO2ZORI_FIXTURE_DIR})
  add_test(NAME run_start_settings_saves
           COMMAND ${Python3_EXECUTABLE} ${_run_start} settings-saves $<TARGET_FILE:zo2zori-testgame>
                   ${ZO2ZORI_FIXTURE_DIR})
  add_test(NAME run_start_refused_beside
           COMMAND ${Python3_EXECUTABLE} ${_run_start} refused-beside $<TARGET_FILE:zo2zori-testgame>
                   ${ZO2ZORI_FIXTURE_DIR})
  add_test(NAME run_start_card_in_use
           COMMAND ${Python3_EXECUTABLE} ${_run_start} card-in-use $<TARGET_FILE:zo2zori-testgame>
                   ${ZO2ZORI_FIXTURE_DIR})
  list(APPEND _run_start_tests run_start_game run_start_appimage run_start_settings_saves run_start_refused_beside
       run_start_card_in_use)
endif()
set_tests_properties(${_run_start_tests} PROPERTIES LABELS blackbox TIMEOUT 120)
