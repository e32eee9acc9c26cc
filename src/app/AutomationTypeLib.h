#pragma once
// The automation interfaces that the online pages call, and the program's type library
// "ZeltuLib" that describes them. All three are dual interfaces: C++ callers use the methods,
// script in a page reaches the same members by name through IDispatch. Every member returns an
// HRESULT; an [out, retval] parameter is what a page sees as the member's value.
#include <span>

#include "platform/ComDispatch.h"

extern const GUID LIBID_ZeltuLib;
extern const IID IID_IGameInterface;
extern const IID IID_IGameSettings;
extern const IID IID_IPlayerSettings;

// The game as a whole: the server, the user, play and quit, the course catalogue.
struct IGameInterface : IDispatch {
    virtual HRESULT SetHostIP(BSTR Addresses) = 0;
    virtual HRESULT SetHostPort(LONG Port) = 0;
    virtual HRESULT SetIsGameHost(LONG bHost) = 0;
    virtual HRESULT SetGameType(LONG eType) = 0;
    virtual HRESULT SetQVNTGameType(LONG eType) = 0;
    virtual HRESULT SetUserName(BSTR sName) = 0;
    virtual HRESULT SetMyRadioMP3Path(BSTR mp3FilePath) = 0;
    virtual HRESULT Play() = 0;
    virtual HRESULT Quit() = 0;
    virtual HRESULT GetMajorVersion(LONG* pVersion) = 0;
    virtual HRESULT GetSKU(BSTR* pSKU) = 0;
    virtual HRESULT GetLanguage(LONG* pLanguage) = 0;
    virtual HRESULT SetAudioCallback(IDispatch* Callback) = 0;
    virtual HRESULT GetQVNTState(LONG* pState) = 0;
    virtual HRESULT get_GameSettings(IDispatch** pVal) = 0;
    virtual HRESULT get_PlayerSettings(IDispatch** pVal) = 0;
    virtual HRESULT get_GetCourseName(LONG index, BSTR* pCourseName) = 0;
    virtual HRESULT get_GetCourseGuid(LONG index, BSTR* pCourseGuid) = 0;
    virtual HRESULT get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) = 0;
    virtual HRESULT get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) = 0;
    virtual HRESULT get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) = 0;
    virtual HRESULT get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) = 0;
    virtual HRESULT get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) = 0;
    virtual HRESULT DebugPrint(LONG channel, BSTR message) = 0;
    virtual HRESULT MusicVolume(LONG* pSound) = 0;
    virtual HRESULT get_TeamName(BSTR* pVal) = 0;
    virtual HRESULT put_TeamName(BSTR newVal) = 0;

protected:
    ~IGameInterface() = default;
};

// The game settings of the next game.
struct IGameSettings : IDispatch {
    virtual HRESULT SetCourse(BSTR courseGuid) = 0;
    virtual HRESULT SetGreensCondition(LONG greenType) = 0;
    virtual HRESULT SetRoughLength(LONG roughType) = 0;
    virtual HRESULT SetWeatherType(LONG weatherType) = 0;
    virtual HRESULT SetTimeType(LONG timeType) = 0;
    virtual HRESULT SetSkyType(LONG skyType) = 0;
    virtual HRESULT SetWindSpeed(LONG windType) = 0;
    virtual HRESULT SetTypeOfPlay(LONG playType) = 0;
    virtual HRESULT SetTeeType(LONG teeType) = 0;
    virtual HRESULT SetNumberOfHoles(LONG holeType) = 0;
    virtual HRESULT SetMulligansAllowed(LONG numMulligans) = 0;
    virtual HRESULT SetGimmieDistance(LONG gimmieDistance) = 0;
    virtual HRESULT SetPinPlacement(LONG pinType) = 0;
    virtual HRESULT SetTournamentSetting(LONG Enable) = 0;
    virtual HRESULT SetAllowReadyPlay(LONG Enable) = 0;
    virtual HRESULT SetUseHandicaps(LONG Enable) = 0;
    virtual HRESULT SetUseSideGame(LONG sideGameType, LONG Enable, LONG Points) = 0;
    virtual HRESULT SetSkinsDistribution(LONG nType, LONG nPurseTotal) = 0;
    virtual HRESULT SetResumeInfo(BSTR resumeInfo) = 0;
    virtual HRESULT SetClockTimeType(LONG nType) = 0;

protected:
    ~IGameSettings() = default;
};

// The local golfer of the next game (the first selected golfer).
struct IPlayerSettings : IDispatch {
    virtual HRESULT SetGroupOrder(LONG orderNum) = 0;
    virtual HRESULT SetSwing(LONG type) = 0;
    virtual HRESULT SetAbility(LONG type) = 0;
    virtual HRESULT SetPlayerName(BSTR playerName) = 0;
    virtual HRESULT GetSwing(LONG* pVal) = 0;
    virtual HRESULT GetAbility(LONG* pVal) = 0;

protected:
    ~IPlayerSettings() = default;
};

// The type library: "ZeltuLib" 1.0, locale 1033, the three interfaces with their members'
// names, dispatch ids (0x60020000 upward in declaration order) and parameters.
const ComTypeLibDesc& ZeltuTypeLib();
const ComInterfaceDesc& GameInterfaceDesc();
const ComInterfaceDesc& GameSettingsDesc();
const ComInterfaceDesc& PlayerSettingsDesc();

// The bindings of each interface's members to its methods, in the order of its description.
std::span<const ComBinding> GameInterfaceBindings();
std::span<const ComBinding> GameSettingsBindings();
std::span<const ComBinding> PlayerSettingsBindings();
