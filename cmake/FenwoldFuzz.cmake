# FENWOLD_FUZZ: the libFuzzer harnesses of fuzz/. They need clang's libFuzzer (Debian:
# clang and libclang-rt-14-dev); with another compiler, or without the runtime, the build
# goes on without them and says so. When they are built, every target is compiled with
# libFuzzer's coverage so the harnesses see into the game's code.
option(FENWOLD_FUZZ "Build the libFuzzer harnesses in fuzz/ (clang with libFuzzer)" OFF)
set(FENWOLD_FUZZ_HARNESSES OFF)
if(FENWOLD_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] FENWOLD_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(FENWOLD_HAVE_LIBFUZZER)
    set(FENWOLD_FUZZ_HARNESSES ON)
    # Clang 14 cannot assemble the `function` check's data beside the coverage counters in a
    # coroutine ("cannot represent a difference across sections"); the rest of
    # UndefinedBehaviorSanitizer stays on.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  else()
    message(STATUS "Fuzz harnesses not built: ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} "
                   "cannot link -fsanitize=fuzzer (needs clang and its libFuzzer runtime, "
                   "libclang-rt-14-dev; scripts/setup.sh fuzz installs them)")
  endif()
endif()
