#pragma once
// The one entry point every fuzz target defines, for libFuzzer and for the corpus replay alike.

#include <cstddef>
#include <cstdint>

// Every fuzz target defines this; it builds as a libFuzzer target under clang and, with
// replay_main.cpp, as a program that replays a corpus folder under any compiler.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
