# AddressSanitizer and UndefinedBehaviorSanitizer over every target of the build.
# Undefined behaviour stops the program like a memory fault does, so a test that hits
# either fails. Qt and the other system libraries are not instrumented; a report from
# inside them is suppressed in tests/sanitizers/, each with its reason, never one of ours.
option(VORDA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(VORDA_SANITIZER_TEST_ENV "")
if(VORDA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)

    set(_supp "${CMAKE_SOURCE_DIR}/tests/sanitizers")
    # Leak checking is off: Qt keeps process-wide allocations (plugins, fonts, the
    # QML engine's caches) alive to exit on purpose, and a test may end while work it
    # started still waits.
    set(VORDA_SANITIZER_TEST_ENV
        "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=1:suppressions=${_supp}/asan.supp"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${_supp}/ubsan.supp")
endif()
