// Part of every program that is built with the sanitizers. ASAN_OPTIONS and UBSAN_OPTIONS override these.

// GCC 12's runtime guesses the size of a loaded library's thread-local block from the bytes before it, whenever the
// block happens to begin 16 bytes into a page. The leak check then scans that made-up range at exit, and crashes. It
// has no need to know those blocks: whatever the dynamic linker has allocated counts as reachable.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
