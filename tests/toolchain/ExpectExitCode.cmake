# cmake -DPROGRAM=<path> -DEXPECTED=<code> -P ExpectExitCode.cmake
# Runs the program and fails unless it exits with the expected code.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE result)
if(NOT result STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "${PROGRAM} ended with \"${result}\" instead of exit code ${EXPECTED}: "
    "an exception thrown in optimised cold code was not caught by its handler. The linker "
    "wrote a frame lookup table in which an empty function's entry hides the entry of the "
    "function that starts at the same address (LLVM's lld does this); link with mold or GNU ld.")
endif()
