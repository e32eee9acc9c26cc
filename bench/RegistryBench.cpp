// Setting a registry value as the panels and settings do, with the frame's end (the flush)
// after each: a value set to what it holds, and a value that changes every time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Registry.h"

namespace {

// A key with a few dozen values beside the one set, as the program's interface key holds.
HKEY BenchKey() {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                   nullptr);
    for (DWORD i = 0; i < 40; ++i) {
        const std::string name = "Value" + std::to_string(i);
        RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), sizeof i);
    }
    return key;
}

void SetAndEndFrame(HKEY key, DWORD value) {
    const LONG xy[2] = {static_cast<LONG>(value), 7};
    RegSetValueEx(key, "IndicatorPos", 0, REG_BINARY, reinterpret_cast<const BYTE*>(xy), sizeof xy);
    platform::FlushRegistry();
}

void BM_RegistrySetUnchanged(benchmark::State& state) {
    HKEY key = BenchKey();
    SetAndEndFrame(key, 1);
    const std::uint64_t before = platform::RegistryStoreWrites();
    for (auto _ : state)
        SetAndEndFrame(key, 1);
    state.counters["writes/set"] = static_cast<double>(platform::RegistryStoreWrites() - before) /
                                   static_cast<double>(state.iterations());
    RegCloseKey(key);
}
BENCHMARK(BM_RegistrySetUnchanged)->Unit(benchmark::kMicrosecond);

void BM_RegistrySetChanged(benchmark::State& state) {
    HKEY key = BenchKey();
    DWORD value = 0;
    const std::uint64_t before = platform::RegistryStoreWrites();
    for (auto _ : state)
        SetAndEndFrame(key, ++value);
    state.counters["writes/set"] = static_cast<double>(platform::RegistryStoreWrites() - before) /
                                   static_cast<double>(state.iterations());
    RegCloseKey(key);
}
BENCHMARK(BM_RegistrySetChanged)->Unit(benchmark::kMicrosecond);

} // namespace
