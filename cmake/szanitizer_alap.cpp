// Linked into every program of a sanitizer build. A report ends the run
// with a status of its own, 86 for AddressSanitizer and 87 for
// UndefinedBehaviorSanitizer, never with the programs' own status 1,
// however the program is started; ASAN_OPTIONS and UBSAN_OPTIONS still
// apply on top.
extern "C" const char* __asan_default_options() { return "exitcode=86:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "exitcode=87:halt_on_error=1:print_stacktrace=1"; }
