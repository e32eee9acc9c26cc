#pragma once
// The records that shells exchange: shell messages (MessageInput and the GM_* codes) and the
// mouse, keyboard and joystick events that the main window builds from Windows input. All of
// them are plain values owned by the code that builds them; a shell that keeps anything copies it.
#include <cstdint>

#include "platform/WinTypes.h"

#include "interfaces/MessageInput.h"
#include "platform/Joystick.h"
#include "platform/Messages.h"

// A mouse event for CShell::OnMouse and CShell::OnSetCursor. The main window fills the point in
// screen coordinates; every shell receives it in its parent's coordinates.
struct MouseInput {
    int Message = 0;       // WM_MOUSEMOVE .. WM_RBUTTONDBLCLK, or WM_MOUSEWHEEL
    int Buttons = 0;       // MK_* flags (the key-state word for the wheel)
    SHORT WheelDelta = 0;  // only WM_MOUSEWHEEL carries a distance
    POINT Point;
    // For OnSetCursor: only the pointer's shape is asked (the picture changed under a still
    // pointer), so nothing but the shape may change.
    bool ShapeOnly = false;
};

// A key event for CShell::OnKey.
struct KeyboardInput {
    int Message = 0; // WM_KEYDOWN, WM_KEYUP or WM_CHAR (or their system forms)
    int KeyData = 0; // high word of the message's lParam: scan code and flags
    int Key = 0;     // virtual-key code, or the character of WM_CHAR
};

// Joystick event kinds, one event per kind per poll.
constexpr int JoystickInput_Buttons = 1;   // at least one button is down
constexpr int JoystickInput_ButtonsUp = 2; // buttons were released since the last poll
constexpr int JoystickInput_Pov = 4;       // the hat is not centred
constexpr int JoystickInput_StickXY = 8;   // X or Y outside the dead zone
constexpr int JoystickInput_StickZR = 16;  // Z or R outside the dead zone

// A joystick event for CShell::OnJoystick: its kind and the state read by the poll.
struct JoystickInput {
    int Kind = 0;
    JOYINFOEX State;
};

// Shell message codes (those that the engine's network layer hands over are in
// interfaces/MessageInput.h). GM_NET_* codes here come from the engine's network layer too, apart
// from GM_NET_LOGINCANCEL, GM_NET_STOPPOLLING, GM_NET_POLLNOW and GM_NET_SERVELINK, which the
// program sends.
constexpr int GM_DEBUGTOGGLE = 999;
constexpr int GM_COURSESETTINGSDONE = 1030;
constexpr int GM_SENDPACKET = 1032;
constexpr int GM_SENDPACKET2 = 1033;
constexpr int GM_WHOSPLAYINGCHANGED = 1040;
constexpr int GM_SESSION1049 = 1049;
constexpr int GM_SESSION1050 = 1050;
constexpr int GM_LEVELFINISHED = 1053;
constexpr int GM_MACHINEFLAGTOGGLED = 1059;
constexpr int GM_NET_LOBBYCHAT = 1065;
constexpr int GM_NET_LOBBY1066 = 1066;
constexpr int GM_NET_LOBBY1067 = 1067;
constexpr int GM_NET_LOBBY1068 = 1068;
constexpr int GM_NET_JOINREQUEST = 1069;
constexpr int GM_NET_GAMEJOINED = 1070;
constexpr int GM_NET_LOBBYPLAYERNOTICE = 1071;
constexpr int GM_NET_INVITATION = 1074;
constexpr int GM_NET_LOBBYPLAYERNOTICE2 = 1076;
constexpr int GM_SESSION1079 = 1079;
constexpr int GM_NET_ROOMJOINFAILED = 1080;
constexpr int GM_SWINGSTARTED = 1081;
constexpr int GM_NET_SEARCHRESULT = 1082;
constexpr int GM_CONTROLHOVER = 1084;
constexpr int GM_CONTROLLEAVE = 1085;
constexpr int GM_FADEIN = 1086;
constexpr int GM_FADEOUT = 1087;
constexpr int GM_FADEOUTSWING = 1088;
constexpr int GM_PLAYERLISTSENT = 1089;
constexpr int GM_FIRSTHOLESTARTED = 1090;
constexpr int GM_HOLEFINISHED = 1091;
constexpr int GM_GAMESCORED = 1092;
constexpr int GM_OVERHEADVIEWCHANGED = 1093;
constexpr int GM_TOOLTIPTEXT = 1095;
constexpr int GM_MOUSEMOVED = 1096;
constexpr int GM_MODALOPENED = 1099;
constexpr int GM_MODALCLOSED = 1100;
constexpr int GM_CAMERAMODECHANGED = 1102;
constexpr int GM_QUITCONFIRMED = 1105;
constexpr int GM_NET_RECONNECT = 1106;
constexpr int GM_CAMERAFOCUSED = 1107;
constexpr int GM_NET_ENTEREDLOBBY = 1108;
constexpr int GM_NET_LOGINCANCEL = 1109;
constexpr int GM_BALLUNPLAYABLE = 1110;
constexpr int GM_NET_PLAYERLISTREFUSED = 1111;
constexpr int GM_LOBBYGOTOROOM = 1112;
constexpr int GM_MINISCORE1113 = 1113;
constexpr int GM_AUTOREPLAYPENDING = 1114;
constexpr int GM_NET_HOSTCONNECTED = 1116;
constexpr int GM_STARTANIMATING = 1117;
constexpr int GM_STOPANIMATING = 1118;
constexpr int GM_PLAY = 1119;
constexpr int GM_QUIT = 1120;
constexpr int GM_GOLFERWALKED = 1121;
constexpr int GM_RENDERCHECK = 1122;
constexpr int GM_CAMERA1123 = 1123;
constexpr int GM_NET_GAMEABORTED = 1124;
constexpr int GM_OPTIONSAPPLY = 1125;
constexpr int GM_CLOSESCOREBOARD = 1126;
constexpr int GM_NET_CONNECTFAILED = 1127;
constexpr int GM_SWINGCOMMAND = 1128;
constexpr int GM_ALTTAB = 1129;
constexpr int GM_CAMERADEFAULTVIEW = 1130;
constexpr int GM_HOLESTARTED = 1131;
constexpr int GM_CAMERAOFF = 1132;
constexpr int GM_HOLELOADED = 1133;
constexpr int GM_PLAYERCONTROL1134 = 1134;
constexpr int GM_SWINGCAMERACURSOR = 1135;
constexpr int GM_ONLINEBROWSERSTATE = 1136;
constexpr int GM_CAMERAON = 1138;
constexpr int GM_CLOSEWAITBOXES = 1139;
constexpr int GM_REFRESHINDICATORS = 1140;
constexpr int GM_APPACTIVATED = 1142;
constexpr int GM_INACTIVEHEARTBEAT = 1143;
constexpr int GM_HOLECONCEDED = 1144;
constexpr int GM_PRACTICESWINGRESULT = 1145;
constexpr int GM_PRACTICESWINGOFF = 1146;
constexpr int GM_CAMERA1147 = 1147;
constexpr int GM_TOOLTIPSOFF = 1148;
constexpr int GM_TOOLTIPSON = 1149;
constexpr int GM_BENCHMARKSTART = 1150;
constexpr int GM_PROFILECHANGED = 1151;
constexpr int GM_INVITEDONE = 1152;
constexpr int GM_ENDGAMEDISPLAY = 1153;
constexpr int GM_NET_STOPPOLLING = 1154;
constexpr int GM_HOLECLOCKRESET = 1155;
constexpr int GM_NET_POLLNOW = 1156;
constexpr int GM_RISKMETERSETTING = 1157;
constexpr int GM_BALLPLACED = 1158;
// A blocking box waits, the frames stand still: the session keeps its network link served
// (keep-alives answered, what comes read in for later) without taking any of its messages.
constexpr int GM_NET_SERVELINK = 1159;
// The host is about to be asked whether a player may join his game (param: the player's id): a
// box saying that nobody has joined no longer holds.
constexpr int GM_NET_JOINASKED = 1160;
constexpr int GM_CONTEXTHELP = 57669;
