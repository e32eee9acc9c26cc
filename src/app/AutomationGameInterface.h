#pragma once
// KZGameInterface: the automation object that the online page host hands to the online
// service's pages (after IsOnlineServicePage, AutomationHost.h). It owns the two objects the
// pages reach through its GameSettings and PlayerSettings properties.
#include "app/AutomationTypeLib.h"

class KZGameSettings;
class KZPlayerSettings;

class KZGameInterface final : public CComDualImpl<IGameInterface, KZGameInterface> {
public:
    // A new object holding one reference for the caller (and a lock on the automation module
    // while it lives), with its two children.
    static HRESULT CreateInstance(KZGameInterface** object);

    static const ComInterfaceDesc& InterfaceDesc() { return GameInterfaceDesc(); }
    static std::span<const ComBinding> Bindings() { return GameInterfaceBindings(); }

    // The play flag: 0 at start, 1 once a page has called Play; never cleared.
    static LONG PlayFlag();
    // Forgets the server, name and part the pages set, as a fresh start of the program has
    // none (the program tests, between runs in one process).
    static void ForgetPageChoices();
    // What GetSKU and GetLanguage answer for an install language (GetInstallLanguage).
    static const char* SkuForInstallLanguage(int language);
    static LONG LanguageForInstallLanguage(int language);

    bool IsGameHost() const { return m_Host != 0; }
    IDispatch* GetAudioCallback() const { return m_AudioCallback; }

    HRESULT SetHostIP(BSTR Addresses) override;
    HRESULT SetHostPort(LONG Port) override;
    HRESULT SetIsGameHost(LONG bHost) override;
    HRESULT SetGameType(LONG eType) override;
    HRESULT SetQVNTGameType(LONG eType) override;
    HRESULT SetUserName(BSTR sName) override;
    HRESULT SetMyRadioMP3Path(BSTR mp3FilePath) override;
    HRESULT Play() override;
    HRESULT Quit() override;
    HRESULT GetMajorVersion(LONG* pVersion) override;
    HRESULT GetSKU(BSTR* pSKU) override;
    HRESULT GetLanguage(LONG* pLanguage) override;
    HRESULT SetAudioCallback(IDispatch* Callback) override;
    HRESULT GetQVNTState(LONG* pState) override;
    HRESULT get_GameSettings(IDispatch** pVal) override;
    HRESULT get_PlayerSettings(IDispatch** pVal) override;
    HRESULT get_GetCourseName(LONG index, BSTR* pCourseName) override;
    HRESULT get_GetCourseGuid(LONG index, BSTR* pCourseGuid) override;
    HRESULT get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) override;
    HRESULT get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) override;
    HRESULT get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) override;
    HRESULT get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) override;
    HRESULT get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) override;
    HRESULT DebugPrint(LONG channel, BSTR message) override;
    HRESULT MusicVolume(LONG* pSound) override;
    HRESULT get_TeamName(BSTR* pVal) override;
    HRESULT put_TeamName(BSTR newVal) override;

private:
    friend class CComDualImpl<IGameInterface, KZGameInterface>;

    KZGameInterface();
    ~KZGameInterface();

    IDispatch* m_AudioCallback = nullptr; // kept without a reference; never called
    BSTR m_UserName = nullptr;
    BSTR m_TeamName = nullptr;
    BYTE m_Host = 0;
    KZGameSettings* m_GameSettings = nullptr;     // one reference
    KZPlayerSettings* m_PlayerSettings = nullptr; // one reference
};
