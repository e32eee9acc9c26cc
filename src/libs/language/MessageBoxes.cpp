#include <cstdio>

#include "interfaces/Language.h"
#include "platform/Backend.h"

namespace {
HWND s_Window = nullptr;
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

void SetMBWindow(HWND window) { s_Window = window; }
HWND GetMBWindow() { return s_Window; }
void SetMBHandler(const MessageBoxHandler& handler) { Handler() = handler; }

int MB(const char* text, const char* title, DWORD style) {
    const std::string body = text ? text : "";
    const std::string caption = title ? title : "";
    if (Handler())
        return Handler()(body, caption, style);
    // No box of the program's own yet: the terminal hears it, and a windowed run shows the
    // system's box as well.
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), body.c_str());
    return platform::GetBackend().ShowSystemMessageBox(caption, body, style);
}

int MB(const char* text, DWORD titleId, DWORD style) {
    std::string title;
    GetString(titleId, title);
    return MB(text, title.c_str(), style);
}

int MB(DWORD textId, DWORD titleId, DWORD style) {
    std::string text;
    GetString(textId, text);
    return MB(text.c_str(), titleId, style);
}
