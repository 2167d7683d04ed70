# Includes that check_rooms.cmake must reject, each written into a small
# layer of its own whose other files include nothing, so that the check can
# fail on that line alone. Run as
#   cmake -DCHECK=<check_rooms.cmake> -DWORK=<a scratch folder> -P rooms_rejected.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the room of the including file, then its include line.
set(cases
    number [[#include "console/stream/input.hpp"]]
    number [[#include "../stream/input.hpp"]]
    number [[#include <console/format/space.hpp>]]
    stream [[#include "../format/space.hpp"]]
    stream [[ # include <console/format/space.hpp>]]
    format [[#include "../console.hpp"]]
    number [[#include <cstdio>]]
    number [[#include <sys/uio.h>]])

function(make_layer bad_room bad_line)
    file(REMOVE_RECURSE ${WORK})
    set(rooms number stream format)
    set(files wrapping.hpp input.hpp space.hpp)
    foreach(room file IN ZIP_LISTS rooms files)
        if(room STREQUAL bad_room)
            file(WRITE ${WORK}/${room}/${file} "#pragma once\n${bad_line}\n")
        else()
            file(WRITE ${WORK}/${room}/${file} "#pragma once\n")
        endif()
    endforeach()
    file(WRITE ${WORK}/console.hpp "#pragma once\n")
endfunction()

function(run_check result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER=${WORK} -P ${CHECK}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(missed "")
make_layer(none "")
run_check(code out)
if(NOT code EQUAL 0)
    list(APPEND missed "a layer with no includes is rejected:\n${out}")
endif()
list(LENGTH cases length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET cases ${i} room)
    list(GET cases ${j} line)
    make_layer(${room} "${line}")
    run_check(code out)
    if(code EQUAL 0)
        list(APPEND missed "${room}: ${line}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(missed)
    list(JOIN missed "\n" text)
    message(FATAL_ERROR "Not rejected:\n${text}")
endif()
