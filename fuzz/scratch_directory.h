// Every fuzz target plays in a directory of its own, so that the settings
// file it reads and writes is its own and never the developer's.
#pragma once

namespace murkfall::fuzz {

// Makes path arguments absolute, points crash files at the directory the
// fuzzer was started from unless told otherwise, then moves into a fresh
// temporary directory (removed at exit). Call from LLVMFuzzerInitialize.
void enterScratchDirectory(int* argc, char*** argv);

// Reports a broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void violated(const char* what);

}  // namespace murkfall::fuzz
