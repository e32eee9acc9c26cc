#pragma once
// The hardware settings test: a long-lived child of the root that keeps the render quality
// within the machine's means. Before the first round it sets default settings from the memory;
// at every hole load it renders unseen test frames and searches the settings levels for the
// richest one that still reaches the target frame rate; during play its animation adjusts the
// level. It also runs the speed test, chooses which golfers are drawn and shows an optional
// frame-rate overlay.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/GolfShell.h"

class AnimatedText;
class BodyC;
class CMachineSettings;
class CRenderSettings;
class HSTSampleTable;
class RenderSettingsAnim;

// States of the test shell.
constexpr int RENDERSET_PREGAMEHST = 101;
constexpr int RENDERSET_STARTHOLELOADHST = 102;
constexpr int RENDERSET_CONTINUEHOLELOADHST = 103;
constexpr int RENDERSET_INITIALHSTRENDERS = 106;
constexpr int RENDERSET_BENCHMARK = 107;

class RenderSettingsShell : public CGolfShell {
public:
    static constexpr int NumSamples = 6;
    static constexpr int NumOverlayLines = 4;

    explicit RenderSettingsShell(int unused = 0);
    // A test cut short gives back its count and turns presenting on again.
    ~RenderSettingsShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;

    void PregameHST();
    void StartHoleLoadHST();
    void ContinueHoleLoadHST();
    void EndHoleLoadHST();
    void InitialHSTRenders();
    void HSTFrameTest();
    void UpdateGolferShader();
    void RunSpeedTest();
    void UpdateVisibleGolfers();

    // The visible-golfer choice on its own: one entry per golfer of the watched game.
    struct GolferEntry {
        BodyC* Body = nullptr;
        std::int32_t Score = 0;
        bool Hidden = false;
    };
    // Sorts the entries by score, highest first, keeping equal scores in order (unless frozen),
    // then shows the first visible slots and lets the first moving slots move.
    static void ApplyVisibleGolfers(std::vector<GolferEntry>& entries, int numVisible, int numMoving, bool frozen);
    // The score of one golfer: in front, distance, the local-human bonus, followed, quitter.
    static std::int32_t ScoreGolfer(bool inFront, float distance, bool soleLocalHumanInFront, bool followed,
                                    bool quitter);

    RenderSettingsAnim* GetAnimation() const { return m_Animation; }
    bool IsTesting() const { return m_Testing; }
    int GetOverlayMode() const { return m_OverlayMode; }
    AnimatedText* GetOverlayLine(int index) const {
        return index >= 0 && index < NumOverlayLines ? m_OverlayTexts[index] : nullptr;
    }
    bool AreGolfersFrozen() const { return m_GolfersFrozen; }
    void SetGolfersFrozen(bool frozen) { m_GolfersFrozen = frozen; }
    int GetSearchLow() const { return m_SearchLow; }
    int GetSearchHigh() const { return m_SearchHigh; }
    // The levels measured in the current (or last) hole-load test, in order.
    const std::vector<int>& GetLevelsMeasured() const { return m_LevelsMeasured; }

private:
    void CreateOverlayTexts();
    void DeleteOverlayTexts();
    // Applies the render settings' current level and refreshes what it touches.
    void ApplyLevel(int level);
    // Renders one frame without the high-resolution terrain shadows.
    void RenderTestFrame();
    bool IsTestInFrontEnd() const;

    RenderSettingsAnim* m_Animation = nullptr;
    bool m_GolfersFrozen = false;
    std::uint32_t m_VideoMemory = 0;
    CRenderSettings* m_RenderSettings = nullptr;
    CMachineSettings* m_MachineSettings = nullptr;
    std::uint32_t m_LastStamp = 0;
    std::uint32_t m_FrameSamples[NumSamples] = {};
    std::int32_t m_SampleIndex = -1;
    std::vector<unsigned char> m_LevelsTested; // empty outside a test
    bool m_Testing = false;
    std::int32_t m_SearchLow = 0;
    std::int32_t m_SearchHigh = 0;
    AnimatedText* m_OverlayTexts[NumOverlayLines] = {};
    std::int32_t m_OverlayMode = 0;
    bool m_LessonTarget = false;
    bool m_AnimationAdded = false;
    std::vector<int> m_LevelsMeasured;
};

