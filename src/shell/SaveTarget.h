#pragma once
// A save screen that can write the running game, or its replay, to a file without being shown.
class CSaveTarget {
public:
    CSaveTarget() = default;
    CSaveTarget(const CSaveTarget&) = delete;
    CSaveTarget& operator=(const CSaveTarget&) = delete;
    virtual ~CSaveTarget() = default;
    // Writes to the path (Windows-style); true on success. Shows no box itself.
    virtual bool SaveAs(const char* path) = 0;
};

// The screen factory's variant of the save-replay screen (137) that is built only to save.
constexpr int SaveScreenVariant_SaveOnly = 1;
