/*
 * Shows message boxes by handing a text and a title, each given as a string or as an id, to MB.
 * The Show forms do the work, and ShowBig and ShowBlocked forward to the Show with the same
 * argument types, so here they behave just like it.
 */
#include "interfaces/MessageManager.h"

#include <string>

#include "interfaces/Language.h"

// The engine's own boxes, for a kernel booted without the program's manager: each form
// resolves its ids and shows the box through the language library.

namespace {
// Turns null into an empty string, so MB is not handed a null pointer.
const char* SafeText(const char* text) { return text ? text : ""; }
} // namespace

CMessageManager::CMessageManager(HINSTANCE instance) : m_Instance(instance) {}

int CMessageManager::Show(const char* text, const char* title, DWORD style) { return MB(SafeText(text), SafeText(title), style); }
int CMessageManager::Show(const char* text, DWORD titleId, DWORD style) { return MB(SafeText(text), titleId, style); }
int CMessageManager::Show(DWORD textId, const char* title, DWORD style) {
    // The text is looked up here because only the title is a string. The temporary string lives
    // until MB returns, so its pointer stays valid throughout.
    return MB(TextOfId(textId).c_str(), SafeText(title), style);
}
int CMessageManager::Show(DWORD textId, DWORD titleId, DWORD style) { return MB(textId, titleId, style); }
int CMessageManager::ShowBig(const char* text, const char* title, DWORD style) { return Show(text, title, style); }
int CMessageManager::ShowBig(const char* text, DWORD titleId, DWORD style) { return Show(text, titleId, style); }
int CMessageManager::ShowBig(DWORD textId, const char* title, DWORD style) { return Show(textId, title, style); }
int CMessageManager::ShowBig(DWORD textId, DWORD titleId, DWORD style) { return Show(textId, titleId, style); }
int CMessageManager::ShowBlocked(const char* text, DWORD titleId, DWORD style) { return Show(text, titleId, style); }
int CMessageManager::ShowBlocked(DWORD textId, DWORD titleId, DWORD style) { return Show(textId, titleId, style); }
int CMessageManager::ShowBlocked(const char* text, const char* title, DWORD style) { return Show(text, title, style); }
