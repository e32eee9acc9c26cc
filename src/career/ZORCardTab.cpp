/*
 * Builds the card page once, in the constructor; afterwards the tab shows or hides the finished
 * drawables. The golfer's folder gives the path of the photograph, which is rendered first if it
 * is missing and then loaded into m_Texture. BuildPhotoQuad sets the frame in page units,
 * FitPhotoCrop picks the matching part of the texture, and the owner's scale turns the frame into
 * screen coordinates. The photo picture draws with those two quads and m_Texture, all held by the
 * tab.
 */
#include "career/ZORCardTab.h"

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace cardpage {

constexpr int Text_CardLabel = 24399;
constexpr DWORD CardBlue = RGB(35, 63, 122);
constexpr DWORD CardWhite = RGB(255, 255, 255);
constexpr float PhotoLeft = 634.0f, PhotoTop = 186.0f, PhotoRight = 823.0f, PhotoBottom = 413.0f;

void LogCard(const char* what, const std::string& path) {
    TypedDebugStrings::GetInstance()->Log(0, "ZORCardTab: %s %s\n", what, path.c_str());
}

} // namespace cardpage

using namespace cardpage;

void BuildPhotoQuad(float x1, float y1, float x2, float y2, PhotoQuad& quad) {
    quad[0] = {x1, y2, 0.0f};
    quad[1] = {x1, y1, 0.0f};
    quad[2] = {x2, y2, 0.0f};
    quad[3] = {x2, y1, 0.0f};
}

// The corner order of BuildPhotoQuad matters here: corner 0 minus corner 1 is the height, corner 2
// minus corner 0 the width. When hh is cut to stay inside the texture, hw shrinks with it so that
// the picture is not stretched: with v 0.25 and hh 0.4, hh becomes 0.25 and hw 0.25 / a. Nothing
// limits the crop sideways, so u and width must fit as given. A frame of no width counts as
// square.
void FitPhotoCrop(float u, float v, float width, const PhotoQuad& quad, float* textureQuad) {
    const float wide = quad[2].X - quad[0].X;
    const float a = wide != 0.0f ? (quad[0].Y - quad[1].Y) / wide : 1.0f;
    float hw = width / 2.0f;
    float hh = width * a / 2.0f;
    if (v - hh < 0.0f) {
        hh = v;
        hw = a != 0.0f ? hh / a : hw;
    }
    if (v + hh > 1.0f) {
        hh = 1.0f - v;
        hw = a != 0.0f ? hh / a : hw;
    }
    const float corners[8] = {u - hw, v + hh, u - hw, v - hh, u + hw, v + hh, u + hw, v - hh};
    for (int i = 0; i < 8; ++i)
        textureQuad[i] = corners[i];
}

ZORCardTab::ZORCardTab(ZORTourShell* owner, const CRect& rect)
    : ZORTourTab(owner, rect), m_Tour(owner), m_Command(), m_Texture(0) {
    m_Command.Select(0);
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (golfer) {
        std::string folder;
        golfer->GetRootPlayerDirectory(folder);
        // No separator is added, so the folder has to end in one.
        m_PhotoPath = FormatString("%s%s", folder.c_str(), "photo.tga");
        // The render writes the file that the load below reads, so it has to come first. An empty
        // folder skips both steps.
        if (!folder.empty() && !PathFileExists(m_PhotoPath.c_str())) {
            golfer->PlayMotion(1, 1, 0, -1);
            m_Rendered = RenderGolferToTexture(golfer->GetBody(), m_PhotoPath.c_str(), 256, 256, 1.0f, false, false,
                                               true, 1);
            if (!m_Rendered)
                LogCard("could not render", m_PhotoPath);
        }
        // A damaged, short or odd picture is refused by the reader: the frame stays empty.
        CDirect3DTexture* texture = m_Texture;
        if (!texture || folder.empty() || FAILED(texture->Load(7, m_PhotoPath, static_cast<TextureLoadStyle>(1))))
            LogCard("could not load", m_PhotoPath);
    }

    PhotoQuad quad;
    BuildPhotoQuad(PhotoLeft, PhotoTop, PhotoRight, PhotoBottom, quad);
    // The frame is 189 by 227, so a is about 1.201 and hh about 0.495: the crop runs from about
    // 0.005 to 0.995 in height and neither limit cuts it.
    FitPhotoCrop(0.5f, 0.5f, 0.82421875f, quad, m_TextureQuad);
    for (int i = 0; i < 4; ++i) {
        m_ScreenQuad[2 * i] = static_cast<float>(owner->ScaleX(static_cast<int>(quad[i].X)));
        m_ScreenQuad[2 * i + 1] = static_cast<float>(owner->ScaleY(static_cast<int>(quad[i].Y)));
    }
    m_Photo = pagedraw::MakePicture(*owner, 0xFFFF, 150, 10, 32);
    if (!m_Texture.IsNull()) {
        m_Photo->UseFastBlt(true);
        m_Photo->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
        // The picture gets the address of the member, so the destructor deletes m_Photo while
        // m_Texture still exists.
        m_Photo->SetFastBltTexture(&m_Texture);
    }
    m_Background = pagedraw::MakePicture(*owner, 2969, 0, 0, 31);

    int month = 0, day = 0, year = 0;
    if (golfer)
        golfer->GetCurrentDate(month, day, year);
    const std::string yearText = FormatString("%d", year);
    m_Year = pagedraw::MakeText(
        *owner, pagedraw::MakeTextInfo(*owner, 0, yearText.c_str(), CRect(195, 184, 317, 221), 36, 0x25, CardWhite),
        32);
    // The name is the golfer's own text: shown as it is, never used as a format, cut to the card.
    const std::string name = golfer ? golfer->GetName() : "";
    TextInfo* nameInfo = pagedraw::MakeTextInfo(*owner, 0, "", CRect(621, 442, 835, 464), 22, 0x25, CardBlue);
    // The text is cut in place, so this is a writable copy. The added end mark also keeps the
    // buffer from being empty when there is no golfer.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    nameInfo->ClampToPixWidth(buffer.data(), nameInfo->GetRect().right - nameInfo->GetRect().left);
    nameInfo->SetText(buffer.data());
    m_Name = pagedraw::MakeText(*owner, nameInfo, 32);
    m_Label = pagedraw::MakeText(
        *owner, pagedraw::MakeTextInfo(*owner, Text_CardLabel, nullptr, CRect(735, 569, 865, 593), 26, 0x25, CardBlue),
        32);
}

ZORCardTab::~ZORCardTab() {
    delete m_Background;
    delete m_Photo;
    delete m_Year;
    delete m_Name;
    delete m_Label;
}

unsigned ZORCardTab::Process() {
    return CGolfShell::Process();
}

bool ZORCardTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    // Without a texture the picture was given no quads in the constructor, so it is not shown.
    if (!m_Texture.IsNull())
        ShowDrawable(m_Photo);
    ShowDrawable(m_Background);
    ShowDrawable(m_Year);
    ShowDrawable(m_Name);
    ShowDrawable(m_Label);
    return true;
}

bool ZORCardTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_Background);
    HideDrawable(m_Photo);
    HideDrawable(m_Year);
    HideDrawable(m_Name);
    HideDrawable(m_Label);
    return true;
}
