#pragma once
// Included once by each fuzz target. AddressSanitizer keeps freed memory in a
// quarantine of 256 MB by default, which alone would pass the 256 MB memory
// limit the targets run under after a few hundred thousand inputs; a smaller
// quarantine still catches use after free within one input.

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }
