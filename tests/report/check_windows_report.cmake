# Runs the Windows tovaro-report.exe under Wine and checks what a user of it would see:
#   cmake -DEMULATOR=wine-run.sh -DEXE=tovaro-report.exe -DCHECK=text|json|argument -DWORK=DIR -P this
# text: the four views, headed, in menu order; one view alone exactly as copied; the bytes as
#       written (UTF-8 bullets, line feeds without carriage returns).
# json: valid JSON with the default namespace's classes and the OS facts, typed.
# replay: this machine's recording replays to its own text and recording; the committed
#         Windows and Linux recordings show their text.
# argument: a bad argument typed with non-ASCII characters is named intact, status 2.
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C.UTF-8)  # Wine hands the arguments over in the Unix locale's encoding

# Through a file: CMake drops the CR of CRLF when it reads text, so the bytes as written are
# only seen in hexadecimal (`out_hex`).
function(run_report)
    file(MAKE_DIRECTORY ${WORK})
    execute_process(COMMAND ${EMULATOR} ${EXE} ${ARGN}
                    OUTPUT_FILE ${WORK}/stdout ERROR_FILE ${WORK}/stderr RESULT_VARIABLE status)
    file(READ ${WORK}/stdout out)
    file(READ ${WORK}/stdout out_hex HEX)
    file(READ ${WORK}/stderr err)
    set(out_hex "${out_hex}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
    set(status "${status}" PARENT_SCOPE)
endfunction()

# `condition` is if() syntax in one string ("status EQUAL 0"), parsed again here.
function(expect condition message)
    cmake_language(EVAL CODE "set(holds FALSE)\nif(${condition})\nset(holds TRUE)\nendif()")
    if(NOT holds)
        message(FATAL_ERROR "${message}\n--- stdout:\n${out}\n--- stderr:\n${err}")
    endif()
endfunction()

function(expect_in text part)
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing: ${part}\n--- stdout:\n${out}\n--- stderr:\n${err}")
    endif()
endfunction()

if(CHECK STREQUAL "text")
    run_report()
    expect("status EQUAL 0" "exit status ${status}")
    string(REGEX MATCH "^(..)*0d" cr "${out_hex}")
    expect("NOT cr" "a carriage return in the output: stdout must be binary")
    set(last -1)
    foreach(head
            "=== Hardware Information ===\nHARDWARE INFORMATION\nMODEL & MAINBOARD\n"
            "\n\n=== Network Information ===\nNetwork Summary\nHostname: "
            "\n\n=== Diagnostic ===\n1. Processor\n[ OK ]\n"
            "\n\n=== Driver Information ===\nDriver Information\n")
        string(FIND "${out}" "${head}" at)
        expect("at GREATER last" "not found after the previous view: ${head}")
        set(last ${at})
    endforeach()
    # The bullet is U+2022 as three UTF-8 bytes, not a code-page substitute.
    expect_in("${out}" "\n• USB 3.0/3.1+ (xHCI) : ")
    expect_in("${out}" "\n• LAN Port")
    expect_in("${out}" "=== Driver Information ===\nDriver Information\nNo drivers detected.\n")

    run_report(--view diagnostic)
    set(expected "")
    foreach(item "1. Processor" "2. Memory" "3. Hard drive" "4. System board"
                 "5. GPU video component" "6. I/O device" "7. Fan" "8. Temperature")
        string(APPEND expected "${item}\n[ OK ]\n\n")
    endforeach()
    string(APPEND expected "9. Battery\n[ N/A ]\n")  # Wine has no battery
    expect("status EQUAL 0" "--view diagnostic: exit status ${status}")
    expect("out STREQUAL expected" "--view diagnostic is not exactly the copied text")
elseif(CHECK STREQUAL "json")
    run_report(--json)
    expect("status EQUAL 0" "exit status ${status}")
    string(JSON version ERROR_VARIABLE error GET "${out}" schema_version)
    expect("NOT error" "not valid JSON: ${error}")
    expect("version EQUAL 2" "schema_version ${version}")
    string(JSON platform GET "${out}" machine platform)
    expect("platform STREQUAL windows" "machine.platform ${platform}")
    set(classes wmi cimv2 classes)
    string(JSON type TYPE "${out}" ${classes} Win32_Processor instances 0 Name value)
    expect("type STREQUAL STRING" "Win32_Processor Name is ${type}")
    string(JSON variant GET "${out}" ${classes} Win32_Processor instances 0 Name variant)
    expect("variant STREQUAL VT_BSTR" "Win32_Processor Name came in ${variant}")
    string(JSON type TYPE "${out}" ${classes} Win32_VideoController instances 0 AdapterRAM value)
    expect("type STREQUAL NUMBER" "AdapterRAM is ${type}")
    string(JSON variant GET "${out}" ${classes} Win32_VideoController instances 0 AdapterRAM variant)
    expect("variant STREQUAL VT_I4" "AdapterRAM came in ${variant}")
    # Wine's PnPEntity has no Service: absent, not null.
    string(JSON absent GET "${out}" ${classes} Win32_PnPEntity instances 0 Service absent)
    expect("absent STREQUAL ON" "PnPEntity Service absent: ${absent}")
    string(JSON type TYPE "${out}" ${classes} Win32_NetworkAdapterConfiguration filter value)
    expect("type STREQUAL BOOLEAN" "the filter is ${type}")
    string(JSON count LENGTH "${out}" wmi)
    expect("count EQUAL 3" "${count} namespaces")
    foreach(fact TotalPhysicalMemory Name Version HostName)
        string(JSON type TYPE "${out}" os ${fact} value)
        expect("NOT type STREQUAL NULL" "os ${fact} is null")
    endforeach()
elseif(CHECK STREQUAL "replay")
    # This machine (Wine's WMI) recorded and replayed: the same text, the same recording.
    run_report(--json)
    expect("status EQUAL 0" "--json: exit status ${status}")
    set(recorded "${out}")
    file(WRITE ${WORK}/machine.json "${recorded}")
    foreach(view "" hardware network diagnostic drivers)
        if(view)
            run_report(--view ${view})
        else()
            run_report()
        endif()
        set(live "${out}")
        if(view)
            run_report(--from ${WORK}/machine.json --view ${view})
        else()
            run_report(--from ${WORK}/machine.json)
        endif()
        expect("status EQUAL 0" "--from ${view}: exit status ${status}")
        expect("out STREQUAL live" "--from its own recording differs (${view}):\n${live}")
    endforeach()
    run_report(--from ${WORK}/machine.json --json)
    expect("out STREQUAL recorded" "the recording of a replay differs from the recording")
    # Recordings of other machines show what those machines showed: a Windows laptop and a
    # Linux laptop, the same text as on Linux.
    foreach(machine windows-laptop linux-laptop)
        run_report(--from ${FIXTURES}/recordings/${machine}.json)
        file(READ ${FIXTURES}/recordings/${machine}.txt expected)
        expect("status EQUAL 0" "--from ${machine}: exit status ${status}")
        expect("out STREQUAL expected" "--from ${machine}.json is not ${machine}.txt")
    endforeach()
    run_report(--from ${WORK}/missing.json)
    expect("status EQUAL 2" "--from a missing file: exit status ${status}")
    expect_in("${err}" "missing.json: no such file\n")
elseif(CHECK STREQUAL "argument")
    run_report(--view "💻•é")
    expect("status EQUAL 2" "exit status ${status}")
    expect("out STREQUAL \"\"" "output for a bad argument")
    expect_in("${err}" "tovaro-report: unknown view '💻•é' for --view")
else()
    message(FATAL_ERROR "CHECK must be text, json, replay or argument")
endif()
