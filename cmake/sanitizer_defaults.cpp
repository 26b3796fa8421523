// Part of every program that is built with the sanitizers. ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS override these.

// GCC 12's runtime guesses the size of a loaded library's thread-local block from the bytes before it, whenever the
// block happens to begin 16 bytes into a page. The leak check then scans that made-up range at exit, and crashes. It
// has no need to know those blocks: whatever the dynamic linker has allocated counts as reachable.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// SDL asks the system's D-Bus library about the desktop, and that library keeps about a kilobyte to the end of the
// process on purpose. Only leaks reached through it are forgiven, so that the game's own still fail a run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
