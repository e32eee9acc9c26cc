#pragma once
// The in-round tool bar's command ids. Each is at the same time the text id of its button's
// label, the command a tool-bar button, HUD button or key sends, and the payload of a command
// packet (PKT_COMMAND); the round applies them in its level shell.

enum ToolBarCommandId : int {
    ToolBarCommand_First = 28200, // the lowest id; labels the tool bar itself
    ToolBarCommand_TakeDrop = 28201,
    ToolBarCommand_ShowFlag = 28202,
    ToolBarCommand_GreenGrid = 28203,
    ToolBarCommand_PlayRemainingHoles = 28205, // ends the end-of-hole delay, else the turn
    ToolBarCommand_EndTurn = 28206,            // in practice: the next ball
    ToolBarCommand_Mulligan = 28207,
    ToolBarCommand_TakeGimme = 28208,
    ToolBarCommand_Replay = 28209,
    ToolBarCommand_SaveShot = 28210,
    ToolBarCommand_DropBall = 28211,
    ToolBarCommand_DropForward = 28212,
    ToolBarCommand_DropBack = 28213,
    ToolBarCommand_ConcedeHole = 28216,
    ToolBarCommand_PracticeSwing = 28217,
    ToolBarCommand_Done = 28218,
    ToolBarCommand_WalkToBall = 28219,
    ToolBarCommand_ViewGolfer = 28220,
    // Replay the shot, each with its replay camera (the camera's id is the command's).
    ToolBarCommand_ReplayShot = 28221,
    ToolBarCommand_BallView = 28222,
    ToolBarCommand_FlightView = 28223,
    ToolBarCommand_SideView = 28224,
    ToolBarCommand_GreenView = 28225,
    ToolBarCommand_TeePlacement = 28226,
    ToolBarCommand_Cameras = 28227,
    ToolBarCommand_CameraViews = 28228,
    ToolBarCommand_CameraSet1 = 28229,
    ToolBarCommand_CameraSet2 = 28230,
    ToolBarCommand_Camera1 = 28231,
    ToolBarCommand_Camera2 = 28232,
    ToolBarCommand_Camera3 = 28233,
    ToolBarCommand_Camera4 = 28234,
    // Shot types 0 to 4, then 6 and 7.
    ToolBarCommand_NormalShot = 28235,
    ToolBarCommand_Punch = 28236,
    ToolBarCommand_Flop = 28237,
    ToolBarCommand_Chip = 28238,
    ToolBarCommand_Pitch = 28239,
    ToolBarCommand_Putt = 28240,
    ToolBarCommand_BumpAndRun = 28241,
    ToolBarCommand_CancelDrop = 28245,
    ToolBarCommand_SuggestSwing = 28246,
    ToolBarCommand_LeaveReplay = 28247,
    ToolBarCommand_CaddieBook = 28248,
    ToolBarCommand_Help = 28249,
    ToolBarCommand_Tips = 28250,
    ToolBarCommand_Options = 28252,
    ToolBarCommand_QuitRound = 28254,
    ToolBarCommand_Scorecard = 28255,
    ToolBarCommand_LeaderBoard = 28256,
    ToolBarCommand_CameraEditor = 28257,
    ToolBarCommand_SaveGame = 28258,
    ToolBarCommand_More = 28259,
    ToolBarCommand_ZoomToFlag = 28260,
    ToolBarCommand_Rehit = 28261,
    ToolBarCommand_DropHere = 28262,
    // Practice: the hole list, holes 1 to 18 in order, then the three practice holes.
    ToolBarCommand_ChooseHole = 28263,
    ToolBarCommand_Hole1 = 28264,
    ToolBarCommand_Hole18 = 28281,
    ToolBarCommand_PracticeHole20 = 28282,
    ToolBarCommand_PracticeHole21 = 28283,
    ToolBarCommand_PracticeHole19 = 28284,
    ToolBarCommand_GameMenu = 28285,
    ToolBarCommand_QuitGame = 28286,
    // The swing control methods 0 to 3.
    ToolBarCommand_SwingMethod = 28287,
    ToolBarCommand_ClickSwing = 28288,
    ToolBarCommand_MouseSwing = 28289,
    ToolBarCommand_MeterSwing = 28290,
    ToolBarCommand_PadSwing = 28291,
    ToolBarCommand_OverheadView = 28292,
    ToolBarCommand_SwingFeedback = 28293,
    ToolBarCommand_ShotTarget = 28294,
    ToolBarCommand_HoleFlyby = 28295,
    ToolBarCommand_EventInfo = 28296,
    // Practice: where the next ball is placed.
    ToolBarCommand_PlayItWhereItLies = 28297,
    ToolBarCommand_SameSpotAgain = 28298,
    ToolBarCommand_ResetAim = 28300,
    ToolBarCommand_LeaveGame = 28301, // the highest id
};

// Whether a window command or state id is one of the tool bar's commands.
inline bool IsToolBarCommand(int id) { return id >= ToolBarCommand_First && id <= ToolBarCommand_LeaveGame; }

// Commands that act on this machine's own view, settings or session: a peer may not give them,
// and they are not sent to the other machines of a network game.
inline bool IsLocalOnlyCommand(int command) {
    switch (command) {
    case ToolBarCommand_GreenGrid:
    case ToolBarCommand_Replay:
    case ToolBarCommand_DropBall:
    case ToolBarCommand_QuitRound:
    case ToolBarCommand_DropHere:
    case ToolBarCommand_QuitGame:
    case ToolBarCommand_LeaveGame:
        return true;
    default:
        return command >= ToolBarCommand_ReplayShot && command <= ToolBarCommand_GreenView;
    }
}
