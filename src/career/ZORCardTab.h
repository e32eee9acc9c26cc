#pragma once
// The tour card page of the career tour screen: a card with the golfer's photograph, the
// current career year, the golfer's name and a label. The photograph is "photo.tga" in the
// golfer's folder; the page renders the golfer into it first when it is not there.
#include <string>

#include "career/ZORTourShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Texture.h"

class AnimatedText;
class ShowAnimate;

struct PhotoCorner {
    float X, Y, Z;
};
// The photograph's screen corners, in fast-blit order: bottom-left, top-left, bottom-right,
// top-right.
using PhotoQuad = PhotoCorner[4];

void BuildPhotoQuad(float x1, float y1, float x2, float y2, PhotoQuad& quad);
// Texture coordinates (u, v per corner, in the quad's order) of a crop of the texture around
// the centre, width wide, with the quad's aspect, kept within the texture's height.
void FitPhotoCrop(float centreU, float centreV, float width, const PhotoQuad& quad, float* textureQuad);

class ZORCardTab : public ZORTourTab {
public:
    ZORCardTab(ZORTourShell* owner, const CRect& rect);
    ~ZORCardTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    ShowAnimate* GetPhoto() const { return m_Photo; }
    bool HasPhotoTexture() const { return !m_Texture.IsNull(); }
    bool RenderedPhoto() const { return m_Rendered; }
    const std::string& GetPhotoPath() const { return m_PhotoPath; }
    AnimatedText* GetYear() const { return m_Year; }
    AnimatedText* GetName() const { return m_Name; }
    AnimatedText* GetLabel() const { return m_Label; }
    const float* GetScreenQuad() const { return m_ScreenQuad; }
    const float* GetTextureQuad() const { return m_TextureQuad; }

private:
    ZORTourShell* m_Tour;
    ShowAnimate* m_Background = nullptr;
    TourneyCommand m_Command;
    ShowAnimate* m_Photo = nullptr;
    CachableTextureC m_Texture;
    AnimatedText* m_Year = nullptr;
    AnimatedText* m_Name = nullptr;
    AnimatedText* m_Label = nullptr;
    float m_TextureQuad[8] = {};
    float m_ScreenQuad[8] = {};
    std::string m_PhotoPath;
    bool m_Rendered = false;
};
