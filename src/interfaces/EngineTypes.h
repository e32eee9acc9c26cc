#pragma once
// Names the engine's command objects and settings pass around but that other class families
// define: forward declarations of their classes, and their enums as opaque declarations.
// Each enum here has the fixed underlying type int; the header that lists its enumerators
// must declare it with the same ": int" (an enum may be redeclared only that way).
#include <string>
#include <vector>

#include "platform/WinTypes.h"

using _GUID = GUID;

// Engine objects of the players, golf, course, camera and network families.
class CPlayer;
class CareerPlayer;
class CTeam;
class CHole;
class CCourse;
class CourseInfoC;
class PlayerReference;
class NetworkPacket;
class Position;
class PlayerInformation;
class SwingMessageCallBackC;
class SwingTraceInfo;
class Camera;
class ViewSettings;
class BackgroundFrame;
class SituationEvent;
class EditorSection;

// Managers the kernel holds.
class CCourseManager;
class CCameraManager;
class CEditSettingsManager;
class CGameManager;
class CStatsManager;
class CSoundManager;
class CScriptManager;
class CModelManager;
class CMachineSettings;
class CRenderSettings;
class CMessageManager;
class CGolferData;
class NetworkKernel;
class RenderKernel;
class CareerKernel;
class PlayerKernel;

// Display and animation library objects.
class CachableTextureC;
class Animate;
class Animator;
class CAnimationManager;
class AnimatedText;
class RotateScaleAnimate;

// Shell message record carried by network messages (interfaces/MessageInput.h).
struct MessageInput;

// Enums of other families, opaque here.
enum PLAYERTYPE : int;          // golfer kinds (players)
enum ShotType : int;            // shot kinds chosen at address (players)
enum TourStatus : int;          // career tour levels (players)
enum NETSERVICE : int;          // connection kinds (network)
enum ObjectType : int;          // what a camera attaches to or targets (cameras)
enum PathType : int;            // camera move paths (cameras)
enum TransitionStartType : int; // how a camera move starts (cameras)
enum ScreenModeE : int;         // numbered screen modes (display)
enum BitDepthE : int;           // 0 is 16 bits per pixel, 1 is 32 (display)
enum RippleShaderVersion : int; // water ripple shader level (render)

// The engine's own array of golfer references (the game settings' selected and available golfers).
using PlayerReferenceArray = std::vector<PlayerReference*>;
