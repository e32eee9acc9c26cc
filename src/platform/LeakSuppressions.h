#pragma once
// What the leak check of the sanitizer build passes over: memory that the system's display and
// bus libraries, loaded by SDL's x11 driver, keep in caches until the process ends. Theirs, not
// ours; the program and the tests give the check the same list, so a leak it reports is ours.
namespace platform {

inline constexpr const char* SystemLibraryLeaks = "leak:libdbus-1.so\n"
                                                  "leak:libX11.so\n"
                                                  "leak:libxcb.so\n"
                                                  "leak:libfontconfig.so\n";

} // namespace platform
