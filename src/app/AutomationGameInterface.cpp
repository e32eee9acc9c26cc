#include "app/AutomationGameInterface.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/AutomationChecks.h"
#include "app/AutomationGameSettings.h"
#include "app/AutomationPlayerSettings.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "shell/Shell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"

namespace {

// Set by Play, never cleared.
LONG g_PlayFlag = 0;

// The server, part and name the pages last set, for the whole run.
struct PageChoiceSet {
    std::optional<std::string> Name;
    std::optional<std::string> Address;
    std::optional<DWORD> Port;
    std::optional<int> Host;
};
PageChoiceSet& PageChoices() {
    static PageChoiceSet choices;
    return choices;
}

// A course description longer than this is cut (a description is a paragraph or two).
constexpr std::uintmax_t MaxDescriptionBytes = 1u << 20;

CCourseManager* CourseManager() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->CourseManager() : nullptr;
}

// The catalogue entry named by a page's GUID text; null for text that is no GUID or a GUID the
// catalogue does not hold.
CourseInfoC* CourseFromGuidText(CCourseManager& manager, BSTR text) {
    std::string guidText;
    if (!automation::PageText(text, CGUIDUtils::GuidTextLength, guidText))
        return nullptr;
    GUID guid{};
    if (CGUIDUtils::GUIDFromString(guidText.c_str(), &guid) != S_OK)
        return nullptr;
    return manager.GetCourseInfo(guid);
}

// The whole description file as text (line ends as text reading gives them); empty when it
// cannot be read.
std::string ReadDescription(const char* path) {
    std::string native;
    if (!path || !*path || !platform::ToNativePath(path, native))
        return {};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec))
        return {};
    std::ifstream file(native, std::ios::binary);
    if (!file)
        return {};
    std::string text;
    char chunk[256];
    while (text.size() < MaxDescriptionBytes && file.read(chunk, sizeof(chunk)).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxDescriptionBytes)
        text.resize(MaxDescriptionBytes);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

// Offers a message to the root shell, as the window's own input does.
// A copy of a page string for the object to keep; the page keeps its own.
HRESULT KeepCopy(BSTR source, BSTR& target) {
    BSTR copy = nullptr;
    if (source) {
        copy = SysAllocStringLen(source, SysStringLen(source));
        if (!copy)
            return E_OUTOFMEMORY;
    }
    SysFreeString(target);
    target = copy;
    return S_OK;
}

} // namespace

HRESULT KZGameInterface::CreateInstance(KZGameInterface** object) {
    if (!object)
        return E_POINTER;
    *object = new KZGameInterface();
    (*object)->AddRef();
    return S_OK;
}

KZGameInterface::KZGameInterface() {
    KZGameSettings::CreateInstance(&m_GameSettings);
    KZPlayerSettings::CreateInstance(&m_PlayerSettings);
}

KZGameInterface::~KZGameInterface() {
    if (m_GameSettings)
        m_GameSettings->Release();
    if (m_PlayerSettings)
        m_PlayerSettings->Release();
    SysFreeString(m_UserName);
    SysFreeString(m_TeamName);
}

LONG KZGameInterface::PlayFlag() { return g_PlayFlag; }

const char* KZGameInterface::SkuForInstallLanguage(int language) {
    switch (language) {
    case 1: return "FR";
    case 2: return "DE";
    case 3: return "UK";
    default: return "NA";
    }
}

LONG KZGameInterface::LanguageForInstallLanguage(int language) {
    switch (language) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

void KZGameInterface::ForgetPageChoices() {
    PageChoices() = PageChoiceSet{};
}

HRESULT KZGameInterface::SetHostIP(BSTR Addresses) {
    std::string addresses;
    if (!automation::PageText(Addresses, automation::MaxAddressBytes, addresses) ||
        !automation::IsPageAddress(addresses))
        return E_FAIL;
    NetworkCommand network;
    network.SetServerAddress(addresses.c_str());
    PageChoices().Address = addresses;
    return S_OK;
}

HRESULT KZGameInterface::SetHostPort(LONG Port) {
    if (!automation::Ports.Holds(Port))
        return E_FAIL;
    NetworkCommand network;
    network.SetServerPort(static_cast<DWORD>(Port));
    PageChoices().Port = static_cast<DWORD>(Port);
    return S_OK;
}

HRESULT KZGameInterface::SetIsGameHost(LONG bHost) {
    m_Host = bHost == 1 ? 1 : 0;
    // The internet session's engine takes the part: the host makes the game, the other joins it.
    NetworkCommand network;
    network.SetHostMode(m_Host);
    PageChoices().Host = m_Host;
    return S_OK;
}

HRESULT KZGameInterface::SetGameType(LONG) { return S_OK; }

HRESULT KZGameInterface::SetQVNTGameType(LONG eType) {
    CSystemCommand system;
    if (CGameSettings* settings = system.GetGameSettings())
        settings->Tournament(eType == 2);
    return S_OK;
}

HRESULT KZGameInterface::SetUserName(BSTR sName) {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (!settings)
        return E_FAIL;
    std::string name;
    if (!automation::PageText(sName, automation::MaxNameBytes, name))
        return E_FAIL;
    if (HRESULT hr = KeepCopy(sName, m_UserName); FAILED(hr))
        return hr;
    if (!name.empty()) {
        settings->Login(name);
        PageChoices().Name = name;
    }
    return S_OK;
}

HRESULT KZGameInterface::SetMyRadioMP3Path(BSTR mp3FilePath) {
    // The sound command opens only audio files inside the install folder or the user's music
    // folders; anything else a page names is refused.
    std::string path;
    if (!automation::PageText(mp3FilePath, automation::MaxPathBytes, path) || path.empty())
        return E_FAIL;
    CSoundCommand sound;
    return sound.StartMusic(path.c_str()) ? S_OK : E_FAIL;
}

HRESULT KZGameInterface::Play() {
    // A connection takes the server and part when it is made and forgets them after, a session's
    // end forgets the name, and the pages come back afresh after a game or a refused login: the
    // last ones the pages set are given again for this one.
    const PageChoiceSet& choices = PageChoices();
    CSystemCommand system;
    if (CGameSettings* settings = system.GetGameSettings(); settings && choices.Name)
        settings->Login(*choices.Name);
    NetworkCommand network;
    if (choices.Address)
        network.SetServerAddress(choices.Address->c_str());
    if (choices.Port)
        network.SetServerPort(*choices.Port);
    if (choices.Host) {
        m_Host = static_cast<BYTE>(*choices.Host);
        network.SetHostMode(m_Host);
    }
    g_PlayFlag = 1;
    SendRootMessage(GM_PLAY);
    return S_OK;
}

HRESULT KZGameInterface::Quit() {
    SendRootMessage(GM_QUIT);
    return S_OK;
}

HRESULT KZGameInterface::GetMajorVersion(LONG* pVersion) {
    if (!pVersion)
        return E_POINTER;
    *pVersion = 1;
    return S_OK;
}

HRESULT KZGameInterface::GetSKU(BSTR* pSKU) {
    return automation::ReturnText(SkuForInstallLanguage(GetInstallLanguage()), pSKU);
}

HRESULT KZGameInterface::GetLanguage(LONG* pLanguage) {
    if (!pLanguage)
        return E_POINTER;
    *pLanguage = LanguageForInstallLanguage(GetInstallLanguage());
    return S_OK;
}

HRESULT KZGameInterface::SetAudioCallback(IDispatch* Callback) {
    m_AudioCallback = Callback;
    return S_OK;
}

HRESULT KZGameInterface::GetQVNTState(LONG* pState) {
    if (!pState)
        return E_POINTER;
    *pState = g_PlayFlag;
    return S_OK;
}

HRESULT KZGameInterface::get_GameSettings(IDispatch** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!m_GameSettings)
        return E_FAIL;
    return m_GameSettings->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
}

HRESULT KZGameInterface::get_PlayerSettings(IDispatch** pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!m_PlayerSettings)
        return E_FAIL;
    return m_PlayerSettings->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
}

HRESULT KZGameInterface::get_GetCourseName(LONG index, BSTR* pCourseName) {
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = manager->GetCourseInfo(static_cast<int>(index));
    return automation::ReturnText(info ? info->GetName() : "", pCourseName);
}

HRESULT KZGameInterface::get_GetCourseGuid(LONG index, BSTR* pCourseGuid) {
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = manager->GetCourseInfo(static_cast<int>(index));
    return automation::ReturnText(info ? CGUIDUtils::StringFromGUID(info->GetGuid()) : std::string(), pCourseGuid);
}

HRESULT KZGameInterface::get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) {
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = CourseFromGuidText(*manager, pCourseGuid);
    return automation::ReturnText(info ? info->GetName() : "", pCourseName);
}

HRESULT KZGameInterface::get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) {
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = CourseFromGuidText(*manager, pCourseGuid);
    return automation::ReturnText(info ? ReadDescription(info->GetTextFile()) : std::string(), pDescription);
}

HRESULT KZGameInterface::get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) {
    CSystemCommand system;
    if (!system.GetGameSettings())
        return E_FAIL;
    std::string text;
    GetString(static_cast<DWORD>(GameDescriptionTextIdEx(static_cast<TYPEOFPLAY>(playType))), text);
    return automation::ReturnText(text, pDescription);
}

HRESULT KZGameInterface::get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) {
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = CourseFromGuidText(*manager, pCourseGuid);
    return automation::ReturnText(info ? info->GetPictureFile() : "", pImagePath);
}

HRESULT KZGameInterface::get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) {
    if (!pStock)
        return E_POINTER;
    CCourseManager* manager = CourseManager();
    if (!manager)
        return E_FAIL;
    const CourseInfoC* info = CourseFromGuidText(*manager, pCourseGuid);
    *pStock = info && info->InHouseCourse() ? 1 : 0;
    return S_OK;
}

HRESULT KZGameInterface::DebugPrint(LONG, BSTR message) {
    // Page text is only ever data here: written as it is, never used as a format.
    std::string text;
    if (!automation::PageText(message, automation::MaxDebugBytes, text))
        return E_FAIL;
    OutputDebugString(text.c_str());
    return S_OK;
}

HRESULT KZGameInterface::MusicVolume(LONG* pSound) {
    if (!pSound)
        return E_POINTER;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CMachineSettings* machine = kernel ? kernel->MachineSettings() : nullptr;
    if (!machine)
        return E_FAIL;
    *pSound = machine->MusicVolume();
    return S_OK;
}

HRESULT KZGameInterface::get_TeamName(BSTR* pVal) {
    if (!pVal)
        return E_POINTER;
    // The stored name goes to the caller; a second read gives a null string.
    *pVal = m_TeamName;
    m_TeamName = nullptr;
    return S_OK;
}

HRESULT KZGameInterface::put_TeamName(BSTR newVal) {
    std::string name;
    if (!automation::PageText(newVal, automation::MaxNameBytes, name))
        return E_FAIL;
    return KeepCopy(newVal, m_TeamName);
}
