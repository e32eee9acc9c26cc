#pragma once
// Helpers shared by every test executable.
#include <filesystem>
#include <string>

namespace vxtest {

// The per-process user data folder that the test main made (VERDANIX_HOME).
std::filesystem::path HomeDir();

// A fresh empty folder under the per-process home, removed with it.
std::filesystem::path MakeTempDir(const std::string& stem);

// Reads a whole file as bytes; empty when missing.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
private:
    std::string m_name;
    bool m_had = false;
    std::string m_old;
};

} // namespace vxtest
