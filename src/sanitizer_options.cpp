// Settings of the sanitizers, built into the program and the test programs when the build has
// them (-DPT_SANITIZE=ON): they hold wherever these run, also for the listing of the cases.

extern "C" {

// A fault ends the case at once and fails it; leaks are looked for at exit.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks of system libraries that keep caches for the life of the process (font configuration,
// the font engine, the session bus). A leak is left out only when one of those libraries made
// the allocation: what our code or Qt allocates is still reported.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
}
