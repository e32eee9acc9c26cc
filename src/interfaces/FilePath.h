#pragma once
// A Windows-style path split into drive, directory, name and extension.
#include <string>

#include "platform/Files.h"
#include "platform/WinTypes.h"

class CFilePath {
public:
    CFilePath() = default;
    // Splits a path: "C:\dir\sub\name.ext" -> drive "C:", directory "\dir\sub\", name "name",
    // extension ".ext". Forward slashes count as separators too.
    explicit CFilePath(const std::string& path);
    CFilePath(const CFilePath&) = default;
    CFilePath& operator=(const CFilePath&) = default;

    std::string Drive() const { return m_Drive; }
    std::string Path() const { return m_Dir; }
    std::string Name() const { return m_Name; }
    std::string Ext() const { return m_Ext; }
    std::string FullPath() const { return m_Full; }
    std::string GetFileNameNoExt() const { return m_Name; }
    std::string GetFileName() const { return Make(nullptr, nullptr, m_Name.c_str(), m_Ext.c_str()); }
    std::string GetPathName() const { return Make(m_Drive.c_str(), m_Dir.c_str(), nullptr, nullptr); }

    std::string ReplaceExt(const std::string& ext) {
        m_Ext = ext;
        return RemakeFullPath();
    }
    std::string ReplaceName(const std::string& name) {
        m_Name = name;
        return RemakeFullPath();
    }
    std::string ReplacePath(const std::string& dir) {
        m_Dir = dir;
        return RemakeFullPath();
    }
    std::string ReplaceNameExt(const char* name, const char* ext) {
        m_Ext = ext ? ext : "";
        m_Name = name ? name : "";
        return RemakeFullPath();
    }

    bool DoesFileExist() const { return GetFileAttributes(m_Full.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // True when the full path holds a separator anywhere; a drive letter alone does not count.
    bool IsFullPath() const { return m_Full.find_first_of("\\/") != std::string::npos; }

    // Joins the parts; any may be null or empty. A drive gets its colon, a directory a trailing
    // backslash and an extension a leading dot when missing.
    static std::string Make(const char* drive, const char* dir, const char* name, const char* ext);

protected:
    std::string RemakeFullPath() {
        m_Full = Make(m_Drive.c_str(), m_Dir.c_str(), m_Name.c_str(), m_Ext.c_str());
        return m_Full;
    }

private:
    std::string m_Full;
    std::string m_Drive;
    std::string m_Dir;
    std::string m_Name;
    std::string m_Ext;
};
