#pragma once
// The readers of outside input, each behind one entry function that feeds bytes through the
// program's own entry point (as a file where the program reads a file). The libFuzzer mains
// and the replay test both run these.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using EntryFunction = void (*)(const std::uint8_t* data, std::size_t size);
// A few small inputs made by the program's own writers: the seed corpus.
using SeedFunction = std::vector<std::string> (*)();

struct FuzzTarget {
    const char* Name;
    EntryFunction Entry;
    SeedFunction Seeds;
};

// Every target, in the order of the table in FuzzTargets.cpp.
const std::vector<FuzzTarget>& AllTargets();
// The target of that name; null when there is none.
const FuzzTarget* FindTarget(const std::string& name);

// A scratch folder of this process (native path, made on first use and removed at exit). Each
// entry call points the user data folder at <scratch>/home.
std::string ScratchFolder();
// Points the user data folder at the scratch home (made when missing) and gives its path.
std::string UseScratchHome();
// Writes the bytes to a file of that name (native path, may contain folders) below the scratch
// home and gives its native path.
std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);
// Reads a file whole (empty when missing): for seeds read back from what a writer wrote.
std::string ReadBack(const std::string& nativePath);

} // namespace fuzz
