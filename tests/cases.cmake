# The cases of the fifteen programs and the running of programs as real
# processes, with no GoogleTest in them: the conformance suite's checks and
# grade's judging are both made from these. The tables add their rows as
# they are loaded, so they are linked as object files, each one kept.
set(cases_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(program_running STATIC
    ${cases_dir}/support/cases.cpp
    ${cases_dir}/support/gbk.cpp
    ${cases_dir}/support/process.cpp
    ${cases_dir}/support/program_facts.cpp
    ${cases_dir}/support/programs.cpp
    ${cases_dir}/support/report.cpp)
target_include_directories(program_running PUBLIC ${cases_dir})
target_link_libraries(program_running PUBLIC console_flags)

add_library(conformance_tables OBJECT
    ${cases_dir}/conformance/chars.cpp
    ${cases_dir}/conformance/digits.cpp
    ${cases_dir}/conformance/integer.cpp
    ${cases_dir}/conformance/real.cpp
    ${cases_dir}/conformance/streams.cpp
    ${cases_dir}/conformance/text_mode.cpp)
target_link_libraries(conformance_tables PUBLIC program_running)
