/*
 * Centres a fixed-size box in the root shell and runs it as a modal layer. ShowModal pushes the
 * box on the focus stack, announces it and links it under the root; CloseModal undoes these steps
 * in the same order and returns the exit code, so the two belong in pairs.
 */
#include "shell/DisplayBox.h"

#include "platform/Input.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr unsigned BoxLayer = 10;
constexpr unsigned short BackgroundTextureCategory = 7;
constexpr DWORD BackgroundFrameFlags = 8;

} // namespace

CDisplayBox::CDisplayBox(const CRect& size) : CAnimatedDisplayShell(size, 0), m_Texture(0) {
    m_Origin = CentredOrigin(size.Width(), size.Height());
}

CDisplayBox::~CDisplayBox() = default;

CPoint CDisplayBox::CentredOrigin(int width, int height) {
    CShell* root = GetRootShell();
    if (!root)
        return CPoint(0, 0);
    const CRect rootRect(root->GetRect());
    // A 400 x 300 box in a 1024 x 768 root gets (312, 234); a box larger than the root gets a
    // negative origin.
    return CPoint((rootRect.Width() - width) / 2, (rootRect.Height() - height) / 2);
}

bool CDisplayBox::OnSetCursor(MouseInput*) {
    SetCursor(LoadProgramCursor());
    return true;
}

unsigned CDisplayBox::GetLayer() {
    return BoxLayer;
}

void CDisplayBox::ShowModal(unsigned short backgroundId) {
    PushFocusShell(this);
    SendRootMessage(GM_MODALOPENED);
    if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell()))
        root->AddChild(this);
    if ((backgroundId & 0xFFFF) != 0) {
        if (CDirect3DTexture* texture = m_Texture)
            texture->Load(BackgroundTextureCategory, static_cast<int>(backgroundId), static_cast<TextureLoadStyle>(1));
        SetBackground(backgroundId, BackgroundFrameFlags, nullptr);
    }
}

int CDisplayBox::CloseModal() {
    RemoveFocusShell(this);
    SendRootMessage(GM_MODALCLOSED);
    // A box that someone else took out of the tree meanwhile has been exited already.
    int code = GetExitCode();
    // The parent test prevents a second unlinking, so a box removed earlier keeps the code read
    // above.
    if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell()); root && GetParent() == root)
        code = root->UnlinkChild(this);
    SendRootMessage(GM_NET_POLLNOW);
    return code;
}
