#pragma once
// The message-box manager that the engine shows every box through. The program derives its
// own manager from this class, replaces all eleven operations and hands it to
// CGolfKernel::BootStrap; the engine's CErrorCommand then routes each request to the
// operation with the same argument kinds.
//
// Styles follow the Windows message-box styles; the low four bits choose the buttons:
// 0 OK; 1 OK and Cancel; 3 Yes, No and Cancel; 4 Yes and No; 5 Retry and Cancel; 6 Cancel;
// 9 Yes, Retry and Cancel; any other value no buttons. Results are the Windows button ids.
#include "platform/WinTypes.h"

constexpr int MessageBoxResult_OK = 1;
constexpr int MessageBoxResult_Cancel = 2;
constexpr int MessageBoxResult_Retry = 4;
constexpr int MessageBoxResult_Yes = 6;
constexpr int MessageBoxResult_No = 7;

constexpr DWORD MessageBoxStyle_OK = 0;
constexpr DWORD MessageBoxStyle_OKCancel = 1;
constexpr DWORD MessageBoxStyle_YesNoCancel = 3;
constexpr DWORD MessageBoxStyle_YesNo = 4;

class CMessageManager {
public:
    explicit CMessageManager(HINSTANCE instance = nullptr);
    CMessageManager(const CMessageManager& other) : m_Instance(other.m_Instance) {}
    CMessageManager& operator=(const CMessageManager& other) {
        m_Instance = other.m_Instance;
        return *this;
    }
    virtual ~CMessageManager() {}

    // The standard box. The defaults show the box through the language library's MB.
    virtual int Show(const char* text, const char* title, DWORD style);
    virtual int Show(const char* text, DWORD titleId, DWORD style);
    virtual int Show(DWORD textId, const char* title, DWORD style);
    virtual int Show(DWORD textId, DWORD titleId, DWORD style);
    // The large box.
    virtual int ShowBig(const char* text, const char* title, DWORD style);
    virtual int ShowBig(const char* text, DWORD titleId, DWORD style);
    virtual int ShowBig(DWORD textId, const char* title, DWORD style);
    virtual int ShowBig(DWORD textId, DWORD titleId, DWORD style);
    // The box whose modal loop keeps only the animations and the message pump running.
    // Note the order of argument kinds differs from Show.
    virtual int ShowBlocked(const char* text, DWORD titleId, DWORD style);
    virtual int ShowBlocked(DWORD textId, DWORD titleId, DWORD style);
    virtual int ShowBlocked(const char* text, const char* title, DWORD style);

protected:
    HINSTANCE m_Instance = nullptr;
};
