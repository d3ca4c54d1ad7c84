// The libFuzzer entry of one harness, FENWOLD_FUZZ_TARGET (a FuzzTarget name). A broken
// property is reported and aborts, so libFuzzer keeps the input as a crash.
//
//   save_reader_fuzz CORPUS -max_total_time=60   the fuzzer (see scripts/fuzz.sh)
//   save_reader_fuzz --print-seeds               the seed files, one a line

#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const Fenwold::FuzzTarget& Target() {
    static const Fenwold::FuzzTarget* target = Fenwold::FuzzTarget::Find(FENWOLD_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "fuzz: no target %s\n", FENWOLD_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc == 2 && std::strcmp((*argv)[1], "--print-seeds") == 0) {
        for (const std::string& file : Target().SeedFiles(Fenwold::FuzzContent::SourceRoot().string())) {
            std::printf("%s\n", file.c_str());
        }
        std::exit(0);
    }
    // What every input needs is loaded before the first, so it is not counted in its time.
    Target().check("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> failure = Target().check(bytes)) {
        std::fprintf(stderr, "fuzz %s: %s\n", FENWOLD_FUZZ_TARGET, failure->c_str());
        std::abort();
    }
    return 0;
}
