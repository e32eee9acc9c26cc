#pragma once
// A golfer's body in the course scene (BodyC; a golfer's own body is a Golfer) and what the
// body does over time: body updates (the BodyUpdate family), run one at a time once handed to
// the body with SetUpdatable. Every update ends in a bounded time on the platform clock.
#include <cstdint>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/D3dxMath.h"
#include "interfaces/GolfShot.h"
#include "interfaces/GolferBody.h"
#include "interfaces/Position.h"
#include "platform/DrawList.h"
#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class Animator;
class BodyC;
class CPlayer;

// What a body update answers when it begins and at each update.
enum GolferStates : int {
    GolferState_Idle = 0,    // nothing to do
    GolferState_Running = 1, // under way
    GolferState_Done = 2,    // finished: the body ends the update
};

#pragma pack(push, 1)
struct BodyUpdateRecord28 {
    BYTE Data[28] = {};
};
#pragma pack(pop)
static_assert(sizeof(BodyUpdateRecord28) == 28);

// Something the body does over time. The body calls Begin once, Update each frame until it
// answers GolferState_Done, then End; it deletes the update afterwards when AutoDelete says so.
class BodyUpdate {
public:
    BodyUpdate() = default;
    BodyUpdate(const BodyUpdate&) = default;
    BodyUpdate& operator=(const BodyUpdate&) = default;
    virtual ~BodyUpdate();

    virtual GolferStates Begin();
    virtual GolferStates Update();
    virtual void End();
    virtual bool AutoDelete();
    virtual void UpdateAsyncData(Animator* animator);
    virtual bool IsPreemptable() { return true; }
    virtual bool IsHideable() { return true; }

    // Engine side: the body that runs the update (set by BodyC::SetUpdatable).
    void SetBody(BodyC* body) { m_Body = body; }
    BodyC* GetUpdateBody() const { return m_Body; }

protected:
    // Running for the duration from Begin: GolferState_Running until it has passed, then
    // GolferState_Done.
    GolferStates RunFor(DWORD milliseconds) const;

    BodyC* m_Body = nullptr;
    DWORD m_BeginTick = 0;
};

// The swing of the golfer.
class GolferSwing : public BodyUpdate {
public:
    GolferSwing() = default;
    GolferSwing(const GolferSwing&) = default;
    GolferSwing& operator=(const GolferSwing&) = default;
    ~GolferSwing() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;
    bool IsPreemptable() override { return false; }
    bool IsHideable() override { return false; }

protected:
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    DWORD m_Word3 = 0;
    BodyUpdateRecord28 m_Record;
    DWORD m_Value8[2] = {};
    DWORD m_Word6 = 0;
    BYTE m_Byte7 = 0;
    BYTE m_Byte8 = 0;
};

// A human golfer's swing.
class GolferHumanSwing : public GolferSwing {
public:
    GolferHumanSwing() = default;
    GolferHumanSwing(const GolferHumanSwing&) = default;
    GolferHumanSwing& operator=(const GolferHumanSwing&) = default;
    ~GolferHumanSwing() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    bool AutoDelete() override { return true; }
    bool IsPreemptable() override { return false; }
    bool IsHideable() override { return false; }

protected:
    DWORD m_Word = 0;
};

// The replay of a recorded swing.
class GolferReplaySwing : public GolferSwing {
public:
    GolferReplaySwing() = default;
    GolferReplaySwing(const GolferReplaySwing&) = default;
    GolferReplaySwing& operator=(const GolferReplaySwing&) = default;
    ~GolferReplaySwing() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;
    bool IsPreemptable() override { return false; }
    bool IsHideable() override { return false; }

protected:
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    DWORD m_Word3 = 0;
    BYTE m_Byte4 = 0;
};

// A replayed swing that also puts the ball where the record says.
class GolferFlushSwingRam : public GolferReplaySwing {
public:
    GolferFlushSwingRam() = default;
    GolferFlushSwingRam(const GolferFlushSwingRam& other)
        : GolferReplaySwing(other),
          m_Byte1(other.m_Byte1),
          m_Word2(other.m_Word2),
          m_Position(other.m_Position),
          m_Byte4(other.m_Byte4) {}
    GolferFlushSwingRam& operator=(const GolferFlushSwingRam& other) {
        GolferReplaySwing::operator=(other);
        m_Byte1 = other.m_Byte1;
        m_Word2 = other.m_Word2;
        m_Position = other.m_Position; // 178 plain bytes
        m_Byte4 = other.m_Byte4;
        return *this;
    }
    ~GolferFlushSwingRam() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    bool AutoDelete() override { return false; }
    bool IsPreemptable() override { return false; }
    bool IsHideable() override { return false; }

protected:
    BYTE m_Byte1 = 0;
    DWORD m_Word2 = 0;
    Position m_Position;
    BYTE m_Byte4 = 0;
};

// A turn of the body on the spot.
class BodyRotate : public BodyUpdate {
public:
    BodyRotate() = default;
    // Turns to the heading in the time.
    BodyRotate(float heading, DWORD milliseconds);
    BodyRotate(const BodyRotate&) = default;
    BodyRotate& operator=(const BodyRotate&) = default;
    ~BodyRotate() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;

protected:
    DWORD m_Words[7] = {};
};

// A walk of the body to a place.
class BodyMove : public BodyUpdate {
public:
    BodyMove() = default;
    // Walks to the place, facing the heading at the end.
    BodyMove(const APosition& target, float heading);
    BodyMove(const BodyMove&) = default;
    BodyMove& operator=(const BodyMove&) = default;
    ~BodyMove() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;
    // Engine side: where the walk began and where it ends.
    const APosition& GetStart() const { return m_Start; }
    const APosition& GetTarget() const { return m_Target; }

protected:
    APosition m_Start;
    APosition m_Target;
    float m_Heading = 0.0f;
    DWORD m_Duration = 0;
    std::vector<void*> m_Surfaces; // the engine's surface records under the walk (none here)
};

// The impact of the club on the ball.
class GolferImpact : public BodyUpdate {
public:
    GolferImpact() = default;
    GolferImpact(const GolferImpact&) = default;
    GolferImpact& operator=(const GolferImpact&) = default;
    ~GolferImpact() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;

protected:
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    BYTE m_Byte3 = 0;
};

// A motion clip played by the body.
class BodyMotion : public BodyUpdate {
public:
    // The motion of that number on the body; the flag is the engine's.
    BodyMotion(BodyC* body, int motion, bool loop);
    BodyMotion(const BodyMotion&) = default;
    BodyMotion& operator=(const BodyMotion&) = default;
    ~BodyMotion() override;

    GolferStates Begin() override;
    GolferStates Update() override;
    void End() override;
    int GetMotion() const { return static_cast<int>(m_Motion); }

protected:
    DWORD m_Motion = 0;
    BodyUpdateRecord28 m_Record;
    DWORD m_Word3 = 0;
    DWORD m_Duration = 0;
    BYTE m_Loop = 0;
    BYTE m_Byte6 = 0;
    BYTE m_Byte7 = 0;
    DWORD m_Word8 = 0;
};

// The bones of a body. While stance checks are allowed, a new aim is checked against the
// ground the golfer would stand on.
class SkeletonC {
public:
    void AllowCheckStance(bool allow) { m_CheckStance = allow; }
    bool IsCheckStanceAllowed() const { return m_CheckStance; }
    // Begins a swing of the bones at the phase (0: the address); the stance is taken again.
    void BegSwing(int phase);
    int GetSwingPhase() const { return m_SwingPhase; }
    // The aim the bones stand at: the heading the body was last turned or placed to.
    float GetAimAngle() const { return m_AimAngle; }
    // Engine side: the body turns the bones with it.
    void SetAimAngle(float angle) { m_AimAngle = angle; }
    // The set-up the next swing is played with (a human's swing reads it).
    void SetShot(const GolfShotC& shot) { m_Shot = shot; }
    const GolfShotC& GetShot() const { return m_Shot; }
    // Engine side: the share of a full swing the next swing is (chips and pitches are shorter).
    void SetSwingPower(float power) { m_SwingPower = power; }
    float GetSwingPower() const { return m_SwingPower; }

    // Create-a-player's view of the bones. The world place of a body segment as the golfer
    // stands (6 the head, 54 the right hand; any other segment the pelvis), in inches above
    // the feet from the golfer's height; false for no segment of ours.
    bool GetBodyPartWorldPos(int segment, dx81::D3DXVECTOR3& position, bool, void*) const;
    // The kind of club held: 0 and 1 woods, 2 and 3 long and short irons, 4 wedges, 5 the
    // putter; -1 without a club.
    int GetClubType() const;
    // 0 until a motion was begun, then the last motion's number plus one.
    DWORD GetMostRecentMotionBegun() const { return m_MotionBegun; }
    // Engine side: the golfer's height in inches, the club held and the motion begun.
    void SetHeightInches(float inches) { m_HeightInches = inches; }
    float GetHeightInches() const { return m_HeightInches; }
    void SetClub(int club) { m_Club = club; }
    void NoteMotionBegun(int motion) { m_MotionBegun = static_cast<DWORD>(motion) + 1; }

private:
    GolfShotC m_Shot;
    float m_SwingPower = 1.0f;
    bool m_CheckStance = false;
    int m_SwingPhase = -1;
    float m_AimAngle = 0.0f;
    float m_HeightInches = 70.0f;
    int m_Club = -1;
    DWORD m_MotionBegun = 0;
};

// A body in the course scene.
class BodyC {
public:
    BodyC();
    // A body runs updates and owns some of them: never copied.
    BodyC(const BodyC&) = delete;
    BodyC& operator=(const BodyC&) = delete;
    virtual ~BodyC();

    void LoadBody(int model, bool reload);
    void ReloadBody();
    void ChangeModel();
    int GetModelId() const { return m_ModelId; }
    void ChangeClub(int club);
    int GetClub() const { return m_Club; }
    void UpdateTextures(bool, bool);
    void SetDrawBodyFlag(bool draw) { m_DrawBody = draw; }
    void SetDrawClubFlag(bool draw) { m_DrawClub = draw; }
    bool GetDrawBodyFlag() const { return m_DrawBody; }
    bool GetDrawClubFlag() const { return m_DrawClub; }
    // Moves the body to the place facing the heading: walking there (in a bounded time) or at
    // once.
    void MoveGolfer(const APosition* position, float heading, bool walk, bool);
    // Turns the body to the heading in the time.
    void Rotate(float heading, DWORD milliseconds);
    void Hide(bool hide) { m_Hidden = hide; }
    bool IsHidden() const { return m_Hidden; }
    void CanMove(bool can) { m_CanMove = can; }
    // True when no update runs (the one running is brought up to date first).
    bool IsIdle();
    // Runs the current update to its end at once.
    void WaitForIdle();
    const Position* GetPosition() const { return &m_Position; }
    float GetHeading() const { return m_Heading; }
    SkeletonC* GetSkeleton() { return &m_Skeleton; }
    // Where the body shows on screen from the main camera as it stands now (empty while hidden
    // or off the screen, or without a renderer).
    const CRect& GetMainDirtyRect();
    // Where the body shows in the view last set, the main camera left where it stands: what a
    // still pointer rests on between frames (asking moves nothing).
    CRect GetShownRect();
    // Engine side: the screen rectangle the body was last drawn over.
    void SetMainDirtyRect(const CRect& rect) { m_DirtyRect = rect; }
    // Hands the body an update, which begins at once. The running update is ended first (and
    // deleted when it auto-deletes); an update that is not preemptable keeps running unless
    // force is set, and the new one is then refused (deleted when it auto-deletes).
    void SetUpdatable(BodyUpdate* update, bool force);
    // Notes that the skin shader changed; the body picks it up when next drawn.
    void ShaderChanged() { ++m_ShaderChanges; }
    int GetShaderChanges() const { return m_ShaderChanges; }
    bool CanMove() const { return m_CanMove; }
    // Engine side: the bodies that exist and are not hidden (the frame cost counts them).
    static int CountDrawnBodies();
    // The body whose shadow is drawn: game and golfer.
    static void SetShadowOwner(int game, int player);
    static void GetShadowOwner(int& game, int& player);

    // Engine side: the motion the body plays (a number of the golfer's motions) since when, and
    // the one it blends out of.
    void SetMotion(int motion);
    int GetMotion() const { return m_Motion; }
    DWORD GetMotionTick() const { return m_MotionTick; }
    int GetPreviousMotion() const { return m_PreviousMotion; }
    DWORD GetPreviousMotionTick() const { return m_PreviousMotionTick; }
    // Engine side: the golfer's look (the body record's engine bytes), sex and hand.
    void SetLook(const tagGolferBody& look, bool male, bool leftHanded) {
        m_Look = look;
        m_Male = male;
        m_LeftHanded = leftHanded;
    }
    const tagGolferBody& GetLook() const { return m_Look; }
    bool IsMale() const { return m_Male; }
    bool IsLeftHanded() const { return m_LeftHanded; }

    // Engine side.
    BodyUpdate* GetUpdatable() const { return m_Update; }
    void SetPlace(const APosition& position, float heading);
    // Runs one step of the current update.
    void UpdateBody();

private:
    void EndUpdate();

    Position m_Position;
    float m_Heading = 0.0f;
    SkeletonC m_Skeleton;
    int m_ModelId = 0;
    int m_Club = -1;
    bool m_DrawBody = true;
    bool m_DrawClub = true;
    bool m_Hidden = false;
    bool m_CanMove = true;
    int m_ShaderChanges = 0;
    CRect m_DirtyRect;
    BodyUpdate* m_Update = nullptr;
    int m_Motion = 0;
    DWORD m_MotionTick = 0;
    int m_PreviousMotion = -1;
    DWORD m_PreviousMotionTick = 0;
    tagGolferBody m_Look;
    bool m_Male = true;
    bool m_LeftHanded = false;
    // Engine side: a walk asked for while a motion that may not be cut (a swing) still ran; it
    // starts when that motion ends.
    bool m_HasPendingWalk = false;
    APosition m_PendingWalkTo;
    float m_PendingWalkHeading = 0.0f;
};

// A golfer's body.
class Golfer : public BodyC {
public:
    Golfer() = default;
};

#pragma pack(push, 1)
struct BodyFrameRecord {
    BYTE Data[577] = {};
};
#pragma pack(pop)
static_assert(sizeof(BodyFrameRecord) == 577);

// The frame that draws a golfer's body on the 2D animation layer: it covers the body's place on
// screen (nothing while the body is hidden or not drawn) and tells the body that rectangle.
class BodyFrame : public AnimFrame {
public:
    explicit BodyFrame(BodyC* body = nullptr) : m_Body(body) {}
    BodyFrame(const BodyFrame&) = default;
    BodyFrame& operator=(const BodyFrame&) = default;
    ~BodyFrame() override;

    using AnimFrame::Move;
    void Erase(Animator* animator, const CRect& area, std::vector<CRect*>& rects) override;
    CRect& Draw(Animator* animator) override;
    // Where the body stands (the origin without a body).
    APosition CPos() const override;
    bool IsGolfer() override { return true; }

    // Engine side: the body drawn.
    void SetBody(BodyC* body) { m_Body = body; }
    BodyC* GetBody() const { return m_Body; }

protected:
    // Stands the body at the place, keeping its heading.
    bool Move(const APosition& position) override;
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }

private:
    BodyC* m_Body = nullptr; // the first word: the body drawn
    BodyFrameRecord m_Record;
};

// Draws the body, posed as it stands, into a width x height 32-bit TGA picture at the path (the
// file is replaced atomically). The engine writes portraits only inside the career golfers'
// folder: any other path, a null body or a size outside 1 to 2048 fails (false).
bool RenderGolferToTexture(BodyC* body, const char* path, int width, int height, float scale, bool transparent,
                           bool, bool, int pose);

// Draws the golfer (his look, and the pose of his body, or his idle motion without one) in front
// of the fixed camera of the golfer views, into the screen rectangle: the camera stands at the
// origin looking along +z, the golfer's feet at (x, y, z) in inches, turned by the rotation
// (radians; pi/2 faces the camera). The same drawing as the portraits'. Nothing without a
// golfer or the golfer's model.
void DrawGolferInView(CPlayer* player, const CRect& rect, float x, float y, float z, float rotation,
                      std::vector<platform::DrawItem>& items);
