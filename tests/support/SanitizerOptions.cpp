// Sanitizer settings for every test program, read by the runtimes before main.

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1"
#ifdef FARROWBY_SYMBOLIZER
           ":external_symbolizer_path=" FARROWBY_SYMBOLIZER
#endif
        ;
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks to forgive, named by the function that allocated them, never by library: LeakSanitizer matches
// each pattern against every frame of an allocation's stack, so a library's name would forgive every
// leak its code calls back into (each slot, timer and event handler). The one-off allocations of Qt and
// the system libraries stay reachable and draw no report, so the list is empty.
extern "C" const char* __lsan_default_suppressions() { return ""; }
