// Mesa's software driver keeps a few hundred bytes from its shader compiler until the
// process ends, allocated from code LeakSanitizer cannot unwind (no frame pointers, or
// JIT-made), so no suppression can name it. The sanitizer build of this binary therefore
// runs without the leak check; the address and undefined-behaviour checks stay on, and
// every other test binary keeps the leak check.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
