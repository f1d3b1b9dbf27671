// Linked into every program of a ThreadSanitizer build: a report ends the
// run at once with a status of its own, 88, never with the programs' own
// status; TSAN_OPTIONS still applies on top.
extern "C" const char* __tsan_default_options() { return "exitcode=88:halt_on_error=1:report_thread_leaks=1"; }
