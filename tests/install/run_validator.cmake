# cmake -DTOOL=<program> -DPACKAGE=<Debian package> [-DOPTIONS=a;b] -DFILES=<glob>
#       -P run_validator.cmake
# Runs the validator on each file the glob finds. A missing validator is a
# failure, not a skip: script/bootstrap installs it.
find_program(validator NAMES ${TOOL})
if(NOT validator)
  message(FATAL_ERROR "${TOOL} is not installed (Debian package ${PACKAGE}); run script/bootstrap")
endif()
file(GLOB files ${FILES})
if(NOT files)
  message(FATAL_ERROR "nothing to validate: no file matches ${FILES}")
endif()
foreach(file IN LISTS files)
  execute_process(COMMAND ${validator} ${OPTIONS} ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} rejects ${file}")
  endif()
  message(STATUS "${TOOL} accepts ${file}")
endforeach()
