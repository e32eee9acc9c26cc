#pragma once
// The online play screen (157): opens the online service's pages in a browser component over the
// main window, hands the pages the program's automation object, and waits. The pages' Play
// starts an internet game (134); their Quit, or a browser that cannot open, goes back to the
// front end (220).
#include <string>

#include "platform/ComDispatch.h"
#include "shell/DialogScreen.h"

class KZGameInterface;

// The browser component's one interface: the four calls the screen makes.
struct IOnlineBrowser : IDispatch {
    virtual HRESULT SetAutomationObject(IDispatch* automation) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT Open(BSTR windowName, BSTR startPage, HWND parent, LONG x, LONG y, LONG width, LONG height) = 0;
    virtual HRESULT CloseWindow(BSTR windowName) = 0;

protected:
    ~IOnlineBrowser() = default;
};

// The component's class and interface ids, and the two auxiliary components of its package
// (created once, kept for the life of the process).
extern const CLSID CLSID_OnlineBrowser;
extern const IID IID_IOnlineBrowser;
extern const CLSID CLSID_OnlineBrowserHelpers[2];

constexpr int OnlinePlay_OpenBrowser = 201;
constexpr int OnlinePlay_CloseBrowser = 202;
constexpr int OnlinePlay_Idle = 203;
constexpr int OnlinePlay_StartGame = 204;
constexpr int OnlinePlay_BrowserFailed = 221;

class OnlinePlayShell : public CDialogScreen {
public:
    OnlinePlayShell();
    ~OnlinePlayShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;

    void OpenBrowser();
    void OnlineCloseBrowser();
    void StartOnlineGame();
    void BrowserFailed();

    bool IsBrowserOpen() const { return m_Browser != nullptr; }

    // The required component's version, read from its registry value: 0.0 when the key or
    // value cannot be read or the text is not a finite number.
    static double ReadRequiredComponentVersion();
    // The page the browser opens for a start page setting: a web address as it is; a path
    // below the install folder after it; anything else (a scheme that is no web address, an
    // absolute path, ".." or control characters) the default page there.
    static std::string StartPageAddress(const std::string& installFolder, const std::string& setting);
    // The helpers created so far (tests); they stay until the process ends.
    static IUnknown* GetHelper(int index);

private:
    IOnlineBrowser* m_Browser = nullptr;
    KZGameInterface* m_Automation = nullptr;
};
