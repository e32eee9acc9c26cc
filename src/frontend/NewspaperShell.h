#pragma once
// The newspaper page (143, 240, 253): the story of the program's story record about the
// player's golfer, with the golfer's picture, a headline and two filler columns. With enough
// video memory the page is rendered into two textures (the story soft, and sharp) and a click
// on the story zooms in on it; otherwise the page is drawn directly. OK leaves for the screen
// the story names.
#include <string>
#include <vector>

#include "interfaces/Texture.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CButtonShell;
class CHighlightBtnShell;
class ShowAnimate;
class TextInfo;

constexpr int NewspaperCmd_Story = 4052;
constexpr DWORD NewspaperFirstFiller = 32789;
constexpr int NewspaperFillers = 14;
constexpr float NewspaperZoomScale = 2.245614f;

// Centres the part of the texture a quad shows: the texture coordinates of the corners A, B, C,
// D (bottom-left, top-left, bottom-right, top-right; u then v) keep their size and move so the
// margins around them are even.
void CentreTextureCoords(float* coords);
// The point that stays put while the page point (px, py) moves to the screen's centre as the page
// is magnified by the scale; (512, 384) for a scale of 1.
void NewspaperZoomCentre(float scale, float px, float py, float& cx, float& cy);

class NewspaperShell : public CFwdBkScreen {
public:
    explicit NewspaperShell(CShell* root);
    ~NewspaperShell() override;

    void Enter() override;
    unsigned Process() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;
    void SetZoomProgress(float t) override;
    void OnTransitionDone(int mode) override;

    // Device life: a lost device drops the page textures; after a reset the page is built again
    // through screen 240 from the same story.
    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT InitDeviceObjects(Render3D* renderer) override;

    bool IsSimpleMode() const { return m_SimpleMode; }
    bool IsZoomed() const { return m_Zoomed; }
    bool HeadlineOverflows() const { return m_HeadlineOverflow; }
    int GetHeadlineHeight() const { return m_HeadlineHeight; }
    float GetZoomCentreX() const { return m_ZoomCentreX; }
    float GetZoomCentreY() const { return m_ZoomCentreY; }
    CHighlightBtnShell* GetStoryButton() const { return m_StoryButton; }
    // The golfer's picture ("InGameGolfer.tga") loaded and shown on the page.
    bool ShowsGolferPicture() const { return !m_GolferTexture.IsNull(); }
    const std::vector<int>& GetUsedFillers() const { return m_UsedFillers; }
    // The story text's rectangle on the page (moved down by an overflowing headline).
    CRect GetStoryTextRect() const { return m_StoryRect; }

    // Picks a filler headline not used yet on this page.
    int PickFillerHeadline();

private:
    void BuildPage();
    void BuildZoomView();
    HRESULT RenderPageTextures();
    void DeletePageElements();
    TextInfo* CreateStoryTextInfo(DWORD color, bool highlight);
    CRect GetStoryRect(bool local) const;
    void DeletePageTextures();

    bool m_SimpleMode = false;
    int m_PageBitmap = 0xFFFF;
    bool m_Zoomed = false;
    float m_ZoomScale = 1.0f;
    float m_ZoomCentreX = 512.0f;
    float m_ZoomCentreY = 384.0f;
    CHighlightBtnShell* m_StoryButton = nullptr; // a child control
    CButtonShell* m_StorySequence[1] = {};
    ShowAnimate* m_ZoomPicture = nullptr;
    CachableTextureC* m_FrontTexture = nullptr;
    CachableTextureC* m_BackTexture = nullptr;
    bool m_HeadlineOverflow = false;
    int m_HeadlineHeight = 0;
    std::vector<int> m_UsedFillers;
    CachableTextureC m_GolferTexture;
    ShowAnimate* m_GolferPicture = nullptr;
    ShowAnimate* m_PagePicture = nullptr;
    float m_GolferScreenQuad[8] = {};
    float m_GolferTextureQuad[8] = {};
    AnimatedText* m_FillerHeadlines[8] = {};
    AnimatedText* m_FillerBodies[8] = {};
    AnimatedText* m_DropCapitals[8] = {};
    AnimatedText* m_Headline = nullptr;
    AnimatedText* m_StoryText = nullptr;
    int m_Columns = 0;
    DWORD m_TextColor = 0;
    CRect m_StoryRect;
};
