// Linked into every program of a sanitizer build. A report ends the run
// with a status of its own, never with the programs' own 0, 1 or 2, however
// the program is started: 86 for AddressSanitizer and 87 for
// UndefinedBehaviorSanitizer. clang builds the two into one runtime that
// has one exit status, taken from whichever of these it reads last, so
// there both say 86. ASAN_OPTIONS and UBSAN_OPTIONS still apply on top.
#if defined(__clang__)
#define MOSREL_UB_KOD "86"
#else
#define MOSREL_UB_KOD "87"
#endif
extern "C" const char* __asan_default_options() { return "exitcode=86:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() {
    return "exitcode=" MOSREL_UB_KOD ":halt_on_error=1:print_stacktrace=1";
}
