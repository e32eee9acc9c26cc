/*
 * Holds the constant tables that describe three automation interfaces to script and tie each
 * described member to the C++ method behind it. The tables build on one another: parameter lists
 * go into member rows, member rows into interface descriptions, and those into the library
 * description. Each member table has a binding table with the same rows in the same order, because
 * a binding belongs to its member by position. A new member therefore needs its row, its binding
 * and its virtual method at matching places. The functions at the end hand out references and
 * spans to these static objects, so callers have nothing to free.
 */
#include "app/AutomationTypeLib.h"

// COM identifies the library and the interfaces by these values and not by their names, so a
// changed digit makes a different library or interface.
const GUID LIBID_ZeltuLib{0x74B2BA4B, 0x6E66, 0x4A05, {0x89, 0x3A, 0x68, 0xFE, 0xED, 0x3B, 0x39, 0x1D}};
const IID IID_IGameInterface{0xA4F884FD, 0x9373, 0x4351, {0xB7, 0x94, 0xF9, 0xF6, 0x2F, 0x94, 0x34, 0x60}};
const IID IID_IGameSettings{0x140984EB, 0xDBA1, 0x4AAE, {0xA1, 0xAF, 0x5D, 0x1A, 0x03, 0x48, 0xB8, 0xFD}};
const IID IID_IPlayerSettings{0x2BA692C6, 0xB6DB, 0x42D4, {0x85, 0xB1, 0xCA, 0xD1, 0x7F, 0xD4, 0xF7, 0x2C}};

namespace {

// Ids count up from here in hexadecimal: FirstId + 10 is 0x6002000A and FirstId + 25 is
// 0x60020019. Script that has looked a name up calls by this number.
constexpr DISPID FirstId = 0x60020000;
constexpr WORD In = PARAMFLAG_FIN;
// The result travels as an output argument because the C++ return value is already taken by the
// HRESULT.
constexpr WORD RetVal = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
// The kind tells how script uses a member: a method is called, a property is read or assigned. One
// name can have a row for reading and another for assigning.
constexpr WORD Method = DISPATCH_METHOD;
constexpr WORD Get = DISPATCH_PROPERTYGET;
constexpr WORD Put = DISPATCH_PROPERTYPUT;

// Parameter lists, shared where members take the same.
constexpr ComParamDesc AddressesIn[] = {{"Addresses", VT_BSTR, In}};
// VT_I4 is the 32-bit signed integer that the methods take as LONG; the two must agree, or the
// argument would not fit the method's parameter.
constexpr ComParamDesc PortIn[] = {{"Port", VT_I4, In}};
// The flag is described as a 32-bit integer and not as VT_BOOL, because SetIsGameHost takes a
// LONG.
constexpr ComParamDesc HostIn[] = {{"bHost", VT_I4, In}};
// Serves both SetGameType and SetQVNTGameType, so a change here alters both.
constexpr ComParamDesc TypeIn[] = {{"eType", VT_I4, In}};
constexpr ComParamDesc NameIn[] = {{"sName", VT_BSTR, In}};
constexpr ComParamDesc PathIn[] = {{"mp3FilePath", VT_BSTR, In}};
// An output is listed with the type of the value itself: the method's LONG* stands here as VT_I4
// with the RetVal flags.
constexpr ComParamDesc VersionOut[] = {{"pVersion", VT_I4, RetVal}};
constexpr ComParamDesc SkuOut[] = {{"pSKU", VT_BSTR, RetVal}};
constexpr ComParamDesc LanguageOut[] = {{"pLanguage", VT_I4, RetVal}};
constexpr ComParamDesc CallbackIn[] = {{"Callback", VT_DISPATCH, In}};
constexpr ComParamDesc StateOut[] = {{"pState", VT_I4, RetVal}};
// Both settings properties hand out a plain IDispatch, so a page goes on to their members by name.
constexpr ComParamDesc DispatchOut[] = {{"pVal", VT_DISPATCH, RetVal}};
// Parameters stand in the order of the C++ method, inputs first and the result last:
// get_GetCourseName(index, pCourseName).
constexpr ComParamDesc CourseNameAt[] = {{"index", VT_I4, In}, {"pCourseName", VT_BSTR, RetVal}};
constexpr ComParamDesc CourseGuidAt[] = {{"index", VT_I4, In}, {"pCourseGuid", VT_BSTR, RetVal}};
constexpr ComParamDesc NameFromGuid[] = {{"pCourseGuid", VT_BSTR, In}, {"pCourseName", VT_BSTR, RetVal}};
constexpr ComParamDesc DescriptionFromGuid[] = {{"pCourseGuid", VT_BSTR, In}, {"pDescription", VT_BSTR, RetVal}};
constexpr ComParamDesc DescriptionFromId[] = {{"playType", VT_I4, In}, {"pDescription", VT_BSTR, RetVal}};
constexpr ComParamDesc ImageFromGuid[] = {{"pCourseGuid", VT_BSTR, In}, {"pImagePath", VT_BSTR, RetVal}};
constexpr ComParamDesc StockFromGuid[] = {{"pCourseGuid", VT_BSTR, In}, {"pStock", VT_I4, RetVal}};
constexpr ComParamDesc DebugIn[] = {{"channel", VT_I4, In}, {"message", VT_BSTR, In}};
constexpr ComParamDesc SoundOut[] = {{"pSound", VT_I4, RetVal}};
constexpr ComParamDesc TextOut[] = {{"pVal", VT_BSTR, RetVal}};
constexpr ComParamDesc TextIn[] = {{"newVal", VT_BSTR, In}};

// The table has 27 rows but only 26 ids, because reading and assigning TeamName share FirstId +
// 25. The last row therefore has index 26 and id offset 25, so an id is not a safe row index here.
// The rows from GetCourseName to IsStockCourse are properties that take arguments.
constexpr ComMemberDesc GameInterfaceMembers[] = {
    {"SetHostIP", FirstId + 0, Method, AddressesIn},
    {"SetHostPort", FirstId + 1, Method, PortIn},
    {"SetIsGameHost", FirstId + 2, Method, HostIn},
    {"SetGameType", FirstId + 3, Method, TypeIn},
    {"SetQVNTGameType", FirstId + 4, Method, TypeIn},
    {"SetUserName", FirstId + 5, Method, NameIn},
    {"SetMyRadioMP3Path", FirstId + 6, Method, PathIn},
    {"Play", FirstId + 7, Method, {}},
    {"Quit", FirstId + 8, Method, {}},
    {"GetMajorVersion", FirstId + 9, Method, VersionOut},
    {"GetSKU", FirstId + 10, Method, SkuOut},
    {"GetLanguage", FirstId + 11, Method, LanguageOut},
    {"SetAudioCallback", FirstId + 12, Method, CallbackIn},
    {"GetQVNTState", FirstId + 13, Method, StateOut},
    {"GameSettings", FirstId + 14, Get, DispatchOut},
    {"PlayerSettings", FirstId + 15, Get, DispatchOut},
    {"GetCourseName", FirstId + 16, Get, CourseNameAt},
    {"GetCourseGuid", FirstId + 17, Get, CourseGuidAt},
    {"GetCourseNameFromGuid", FirstId + 18, Get, NameFromGuid},
    {"GetCourseDescriptionFromGuid", FirstId + 19, Get, DescriptionFromGuid},
    {"GetGameDescriptionFromId", FirstId + 20, Get, DescriptionFromId},
    {"GetCourseImagePath", FirstId + 21, Get, ImageFromGuid},
    {"IsStockCourse", FirstId + 22, Get, StockFromGuid},
    {"DebugPrint", FirstId + 23, Method, DebugIn},
    {"MusicVolume", FirstId + 24, Method, SoundOut},
    {"TeamName", FirstId + 25, Get, TextOut},
    {"TeamName", FirstId + 25, Put, TextIn},
};

// The parameter names are part of the description that script tools can see, which is why lists of
// the same shape are kept apart by name.
constexpr ComParamDesc CourseIn[] = {{"courseGuid", VT_BSTR, In}};
constexpr ComParamDesc GreenIn[] = {{"greenType", VT_I4, In}};
constexpr ComParamDesc RoughIn[] = {{"roughType", VT_I4, In}};
constexpr ComParamDesc WeatherIn[] = {{"weatherType", VT_I4, In}};
constexpr ComParamDesc TimeIn[] = {{"timeType", VT_I4, In}};
constexpr ComParamDesc SkyIn[] = {{"skyType", VT_I4, In}};
constexpr ComParamDesc WindIn[] = {{"windType", VT_I4, In}};
constexpr ComParamDesc PlayIn[] = {{"playType", VT_I4, In}};
constexpr ComParamDesc TeeIn[] = {{"teeType", VT_I4, In}};
constexpr ComParamDesc HolesIn[] = {{"holeType", VT_I4, In}};
constexpr ComParamDesc MulligansIn[] = {{"numMulligans", VT_I4, In}};
constexpr ComParamDesc GimmieIn[] = {{"gimmieDistance", VT_I4, In}};
constexpr ComParamDesc PinIn[] = {{"pinType", VT_I4, In}};
// Shared by SetTournamentSetting, SetAllowReadyPlay and SetUseHandicaps.
constexpr ComParamDesc EnableIn[] = {{"Enable", VT_I4, In}};
// Three integers in the order of SetUseSideGame: which side game, whether it is on, and its
// points.
constexpr ComParamDesc SideGameIn[] = {{"sideGameType", VT_I4, In}, {"Enable", VT_I4, In}, {"Points", VT_I4, In}};
constexpr ComParamDesc SkinsIn[] = {{"nType", VT_I4, In}, {"nPurseTotal", VT_I4, In}};
constexpr ComParamDesc ResumeIn[] = {{"resumeInfo", VT_BSTR, In}};
constexpr ComParamDesc ClockIn[] = {{"nType", VT_I4, In}};

// Twenty methods and no properties, so row index and id offset agree throughout: SetClockTimeType
// is row 19 with id 0x60020013.
constexpr ComMemberDesc GameSettingsMembers[] = {
    {"SetCourse", FirstId + 0, Method, CourseIn},
    {"SetGreensCondition", FirstId + 1, Method, GreenIn},
    {"SetRoughLength", FirstId + 2, Method, RoughIn},
    {"SetWeatherType", FirstId + 3, Method, WeatherIn},
    {"SetTimeType", FirstId + 4, Method, TimeIn},
    {"SetSkyType", FirstId + 5, Method, SkyIn},
    {"SetWindSpeed", FirstId + 6, Method, WindIn},
    {"SetTypeOfPlay", FirstId + 7, Method, PlayIn},
    {"SetTeeType", FirstId + 8, Method, TeeIn},
    {"SetNumberOfHoles", FirstId + 9, Method, HolesIn},
    {"SetMulligansAllowed", FirstId + 10, Method, MulligansIn},
    {"SetGimmieDistance", FirstId + 11, Method, GimmieIn},
    {"SetPinPlacement", FirstId + 12, Method, PinIn},
    {"SetTournamentSetting", FirstId + 13, Method, EnableIn},
    {"SetAllowReadyPlay", FirstId + 14, Method, EnableIn},
    {"SetUseHandicaps", FirstId + 15, Method, EnableIn},
    {"SetUseSideGame", FirstId + 16, Method, SideGameIn},
    {"SetSkinsDistribution", FirstId + 17, Method, SkinsIn},
    {"SetResumeInfo", FirstId + 18, Method, ResumeIn},
    {"SetClockTimeType", FirstId + 19, Method, ClockIn},
};

constexpr ComParamDesc OrderIn[] = {{"orderNum", VT_I4, In}};
// Shared by SetSwing and SetAbility; the accepted values differ and are checked in the methods,
// not here.
constexpr ComParamDesc KindIn[] = {{"type", VT_I4, In}};
constexpr ComParamDesc PlayerNameIn[] = {{"playerName", VT_BSTR, In}};
constexpr ComParamDesc ValueOut[] = {{"pVal", VT_I4, RetVal}};

// The ids start again at FirstId, as an id has meaning only within its interface: 0x60020000 is
// SetGroupOrder here, SetCourse in the game settings and SetHostIP in the game interface.
constexpr ComMemberDesc PlayerSettingsMembers[] = {
    {"SetGroupOrder", FirstId + 0, Method, OrderIn},
    {"SetSwing", FirstId + 1, Method, KindIn},
    {"SetAbility", FirstId + 2, Method, KindIn},
    {"SetPlayerName", FirstId + 3, Method, PlayerNameIn},
    {"GetSwing", FirstId + 4, Method, ValueOut},
    {"GetAbility", FirstId + 5, Method, ValueOut},
};

// The dual flag announces both the direct method table and IDispatch. The automation flag promises
// parameter types that Automation can marshal, which the integers, BSTRs and IDispatch pointers
// used here fulfil.
constexpr WORD DualFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION;

// Objects of one source file are initialised from top to bottom, so the descriptions have to stay
// below the ids and member tables they are built from.
const ComInterfaceDesc GameInterface{"IGameInterface", IID_IGameInterface, "IGameInterface Interface", DualFlags,
                                     GameInterfaceMembers};
const ComInterfaceDesc GameSettings{"IGameSettings", IID_IGameSettings, "IGameSettings Interface", DualFlags,
                                    GameSettingsMembers};
const ComInterfaceDesc PlayerSettings{"IPlayerSettings", IID_IPlayerSettings, "IPlayerSettings Interface",
                                      DualFlags, PlayerSettingsMembers};

// An interface missing from this list would not be part of the library, even with its description
// and bindings in place.
const ComInterfaceDesc* const Interfaces[] = {&GameInterface, &GameSettings, &PlayerSettings};

// The 1 and 0 are the major and minor version, which the title text repeats, so a new version has
// to change both.
const ComTypeLibDesc ZeltuLib{"ZeltuLib", LIBID_ZeltuLib, 1, 0, 1033, "Zeltu 1.0 Type Library", Interfaces};

// The order must follow GameInterfaceMembers row by row. If the entry for Play were left out, the
// name Play would reach Quit and each later name would slip by one method as well. TeamName needs
// two entries, the getter before the putter, as in its two rows.
const ComBinding GameInterfaceCalls[] = {
    ComBind<&IGameInterface::SetHostIP>(),
    ComBind<&IGameInterface::SetHostPort>(),
    ComBind<&IGameInterface::SetIsGameHost>(),
    ComBind<&IGameInterface::SetGameType>(),
    ComBind<&IGameInterface::SetQVNTGameType>(),
    ComBind<&IGameInterface::SetUserName>(),
    ComBind<&IGameInterface::SetMyRadioMP3Path>(),
    ComBind<&IGameInterface::Play>(),
    ComBind<&IGameInterface::Quit>(),
    ComBind<&IGameInterface::GetMajorVersion>(),
    ComBind<&IGameInterface::GetSKU>(),
    ComBind<&IGameInterface::GetLanguage>(),
    ComBind<&IGameInterface::SetAudioCallback>(),
    ComBind<&IGameInterface::GetQVNTState>(),
    ComBind<&IGameInterface::get_GameSettings>(),
    ComBind<&IGameInterface::get_PlayerSettings>(),
    ComBind<&IGameInterface::get_GetCourseName>(),
    ComBind<&IGameInterface::get_GetCourseGuid>(),
    ComBind<&IGameInterface::get_GetCourseNameFromGuid>(),
    ComBind<&IGameInterface::get_GetCourseDescriptionFromGuid>(),
    ComBind<&IGameInterface::get_GetGameDescriptionFromId>(),
    ComBind<&IGameInterface::get_GetCourseImagePath>(),
    ComBind<&IGameInterface::get_IsStockCourse>(),
    ComBind<&IGameInterface::DebugPrint>(),
    ComBind<&IGameInterface::MusicVolume>(),
    ComBind<&IGameInterface::get_TeamName>(),
    ComBind<&IGameInterface::put_TeamName>(),
};

// Twenty entries against the twenty rows of GameSettingsMembers. Many of these methods share one
// signature, so two swapped entries would still compile and quietly set the wrong thing.
const ComBinding GameSettingsCalls[] = {
    ComBind<&IGameSettings::SetCourse>(),
    ComBind<&IGameSettings::SetGreensCondition>(),
    ComBind<&IGameSettings::SetRoughLength>(),
    ComBind<&IGameSettings::SetWeatherType>(),
    ComBind<&IGameSettings::SetTimeType>(),
    ComBind<&IGameSettings::SetSkyType>(),
    ComBind<&IGameSettings::SetWindSpeed>(),
    ComBind<&IGameSettings::SetTypeOfPlay>(),
    ComBind<&IGameSettings::SetTeeType>(),
    ComBind<&IGameSettings::SetNumberOfHoles>(),
    ComBind<&IGameSettings::SetMulligansAllowed>(),
    ComBind<&IGameSettings::SetGimmieDistance>(),
    ComBind<&IGameSettings::SetPinPlacement>(),
    ComBind<&IGameSettings::SetTournamentSetting>(),
    ComBind<&IGameSettings::SetAllowReadyPlay>(),
    ComBind<&IGameSettings::SetUseHandicaps>(),
    ComBind<&IGameSettings::SetUseSideGame>(),
    ComBind<&IGameSettings::SetSkinsDistribution>(),
    ComBind<&IGameSettings::SetResumeInfo>(),
    ComBind<&IGameSettings::SetClockTimeType>(),
};

// SetSwing and SetAbility have the same signature, as do GetSwing and GetAbility, so here too only
// the order keeps them apart.
const ComBinding PlayerSettingsCalls[] = {
    ComBind<&IPlayerSettings::SetGroupOrder>(),
    ComBind<&IPlayerSettings::SetSwing>(),
    ComBind<&IPlayerSettings::SetAbility>(),
    ComBind<&IPlayerSettings::SetPlayerName>(),
    ComBind<&IPlayerSettings::GetSwing>(),
    ComBind<&IPlayerSettings::GetAbility>(),
};

} // namespace

const ComTypeLibDesc& ZeltuTypeLib() { return ZeltuLib; }
const ComInterfaceDesc& GameInterfaceDesc() { return GameInterface; }
const ComInterfaceDesc& GameSettingsDesc() { return GameSettings; }
const ComInterfaceDesc& PlayerSettingsDesc() { return PlayerSettings; }

// The span takes its length from the array, so a new entry needs no count to be changed.
std::span<const ComBinding> GameInterfaceBindings() { return GameInterfaceCalls; }
std::span<const ComBinding> GameSettingsBindings() { return GameSettingsCalls; }
std::span<const ComBinding> PlayerSettingsBindings() { return PlayerSettingsCalls; }
