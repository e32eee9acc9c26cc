#pragma once
// The HUD panel that rates a swing-control golfer's last swing: after the shot (or a practice
// swing) it slides in from the right with a small diagram of the swing path and club face and
// five rows of ratings and advice, built from the engine's trace of the swing.
#include <string>

#include "ingame/IndicatorShell.h"

class RotateScaleAnimate;
class SwingTraceInfo;

class TCSFeedbackShell : public IndicatorShell {
public:
    static constexpr int StateUpdate = 101;
    static constexpr int StateSlideOut = 102;
    static constexpr int TextIdeal = 25249;
    static constexpr int TextFaceIdeal = 25264;
    static constexpr int TextThirdIdeal = 25257;

    TCSFeedbackShell(CAnimatedDisplayShell* owner, CPoint position);
    ~TCSFeedbackShell() override;

    void Enter() override;
    unsigned Process() override; // the per-frame update
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool HitTest(POINT point) override;
    bool Show() override;
    bool Hide() override;
    // The HUD's fades of all panels slide this one out.
    void FadeIn(DWORD milliseconds) override { SlideOut(milliseconds); }
    void FadeOut(DWORD milliseconds) override { SlideOut(milliseconds); }
    void Fade(float) override {}

    void SlideIn(DWORD milliseconds);
    void SlideOut(DWORD milliseconds);
    bool IsVisible() const { return m_Visible; }

    // The evaluation's steps, run on the fetched swing record.
    void UpdateClubIcon();
    void UpdatePathDiagram();
    void UpdateFeedbackTexts();

    // The evaluation as a pure rule: the swing record, the golfer's club kind (0 wood, 1 iron-type,
    // 2 other), hand, shot type and the ball's two face rotations, at the panel's scales.
    struct Evaluation {
        CPoint IconOffset; // before any turn about the marker
        bool ShowScale = false;
        CPoint A, B, E;    // path start, end, drawn end
        int PathAngle = 0; // after the left-handed sign change
        int PathBand = 0, Percent = 0, ThirdBand = 0, FaceBand = 0;
        bool ThirdEmpty = false;
        bool RotationAdvice = false; // the advice comes from the face rotation
        float Rotation = 0.0f;
        int AdviceIds[2] = {0, 0}; // the second is 0 for a single line
    };
    static Evaluation Evaluate(const float f[6], int clubKind, bool leftHanded, int shotType, const float rotation[2],
                               float sx, float sy);
    static int PixelsPerUnitFor(int clubKind, bool negative, float sx);

    // Pure rules of the evaluation.
    static int PathBand(int pathAngle);
    static int ThirdBand(int value);
    // The face band from trunc(f3 x 100) (negated by the caller for a left-handed golfer), or
    // from f4 for shot types 8 and 9.
    static int FaceBand(int faceValue, int shotType, float height);
    static int FaceAdviceId(int faceBand);
    static int PathAdviceId(int pathBand);
    static int FaceRotationAdviceId(float rotation);
    // Degrees of the direction from B toward A, rounded half away from zero.
    static int PathAngle(CPoint a, CPoint b);
    // Where the line through A and B meets the circle, the lower of the two points; when it
    // misses the circle, the point of the circle nearest B.
    static CPoint ClipToCircle(CPoint b, CPoint a, CPoint centre, int radius);
    static int ScaleHeight(float v) { return 135 + static_cast<int>(-70.0f * v); }

    int PixelsPerUnit(bool negative);
    bool IsInCircle(int x, int y) const;
    std::string FaceRotationAdvice(bool second);
    static std::string FaceAdviceText(int band);
    static std::string PathAdviceText(int band);

    int GetPathAngle() const { return m_PathAngle; }
    AnimatedText* GetPathValue() const { return m_PathValue; }
    AnimatedText* GetPercentValue() const { return m_PercentValue; }
    AnimatedText* GetThirdValue() const { return m_ThirdValue; }
    AnimatedText* GetFaceValue() const { return m_FaceValue; }
    AnimatedText* GetAdvice() const { return m_Advice; }
    RotateScaleAnimate* GetSecondArrow() const { return m_Arrow2; }
    const std::string& GetAdviceText() const { return m_AdviceText; }
    // The record the last update used (for the rated texts to be checked against).
    SwingTraceInfo* GetSwingInfo() const { return m_SwingInfo; }

private:
    bool ConditionsHold();
    Evaluation EvaluateNow();
    int ShotTypeNow();
    void SetValue(AnimatedText* text, const std::string& value, bool ideal);
    template <typename F> void ForEachElement(F f);

    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Marker = nullptr;
    ShowAnimate* m_ScalePicture = nullptr;
    RotateScaleAnimate* m_Arrow1 = nullptr;
    RotateScaleAnimate* m_Arrow2 = nullptr;
    RotateScaleAnimate* m_ClubIcon = nullptr;
    AnimatedText* m_PathValue = nullptr;
    AnimatedText* m_PercentValue = nullptr;
    AnimatedText* m_ThirdValue = nullptr;
    AnimatedText* m_Advice = nullptr;
    AnimatedText* m_FaceValue = nullptr;
    AnimatedText* m_Labels[5] = {};    // 25239, 25268, 25269, 25270, 25271
    AnimatedText* m_ScaleLabels[2] = {}; // 25275, 25272
    CPoint m_IconOffset, m_Arrow1Offset, m_Arrow2Offset, m_MarkerOffset, m_PathOffset, m_PercentOffset,
        m_AdviceOffset, m_LabelOffsets[5], m_ScaleLabelOffsets[2], m_ThirdOffset, m_FaceOffset, m_ScaleOffset;
    bool m_Visible = true;
    SwingTraceInfo* m_SwingInfo = nullptr;
    int m_PathStartY = 0, m_PathStartX = 0;
    int m_Radius = 0, m_CentreX = 0, m_CentreY = 0;
    bool m_Armed = false;
    int m_PathAngle = 0;
    int m_PracticeLift = 0;
    std::string m_AdviceText;
    Evaluation m_Eval;
};
