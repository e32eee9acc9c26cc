/*
 * Splits a path into drive, folder, name and extension by its text alone, without asking the file
 * system, and joins such parts again. The constructor cuts each part off one working copy, and
 * what is left at the end is the name.
 */
#include "interfaces/FilePath.h"

CFilePath::CFilePath(const std::string& path) : m_Full(path) {
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        m_Drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    // The folder must go before the dot is searched for, or "a.b\c" would yield an extension from
    // the folder name. The last slash stays with the folder.
    std::size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        m_Dir = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    // Only the last dot counts, and it stays with the extension: "x.tar.gz" gives "x.tar" and
    // ".gz".
    std::size_t dot = rest.find_last_of('.');
    if (dot != std::string::npos) {
        m_Ext = rest.substr(dot);
        rest.erase(dot);
    }
    m_Name = rest;
}

// Null or empty parts are skipped, and a separator is added only where the part lacks it: "C",
// "dir", "a", "txt" give "C:dir\a.txt".
std::string CFilePath::Make(const char* drive, const char* dir, const char* name, const char* ext) {
    std::string out;
    if (drive && *drive) {
        out += drive;
        if (out.back() != ':')
            out += ':';
    }
    if (dir && *dir) {
        out += dir;
        if (out.back() != '\\' && out.back() != '/')
            out += '\\';
    }
    if (name)
        out += name;
    if (ext && *ext) {
        if (*ext != '.')
            out += '.';
        out += ext;
    }
    return out;
}
