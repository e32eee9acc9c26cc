/*
 * Runs the open book from entry to close. Enter hides the round's indicators, adds the pictures
 * and makes the notes page a child; OnCancel and Escape both lead to OnClose, which deals with
 * unsaved notes. A file-wide count backs IsHidingHud, and m_HudHidden marks this book's share in
 * it, given back once, by OnClose or else by the destructor. SetGame has to come before Enter,
 * which hands the game number to the page.
 */
#include "ingame/CaddieBookShell.h"

#include "app/AppShell.h"
#include "ingame/CourseNotesShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Image.h"
#include "interfaces/MessageManager.h"
#include "platform/Input.h"

namespace {

constexpr int BookDepth = 36;

// Books open that hid the HUD (one at most in practice).
int s_BooksHidingHud = 0;

ShowAnimate* BookPictureAt(DWORD pictureId, CPoint at, float scaleX, float scaleY) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, at, scaleX, scaleY, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(BookDepth), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

// Depth-first search for the round's interface, null when there is none. Depth starts at 0 and 8
// is still looked at, so nine levels at most are covered.
InterfaceControlShell* BookFindInterface(CShell* shell, int depth) {
    if (!shell || depth > 8)
        return nullptr;
    if (auto* hud = dynamic_cast<InterfaceControlShell*>(shell))
        return hud;
    auto* parent = dynamic_cast<CGolfShell*>(shell);
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (InterfaceControlShell* hud = BookFindInterface(parent->GetChildAt(i), depth + 1))
            return hud;
    return nullptr;
}

CRect BookScreenRect() {
    return gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 1024, 768);
}

} // namespace

CaddieBookShell::CaddieBookShell(CShell* owner) : CGameScreen(owner, BookScreenRect()) {}

CaddieBookShell::~CaddieBookShell() {
    // Still set only when the book dies without OnClose having finished; the count would otherwise
    // stay above zero and IsHidingHud would stay true.
    if (m_HudHidden)
        --s_BooksHidingHud;
    // AutoDelete(false) leaves the pictures to this class, so each is detached from the animations
    // before it is deleted.
    for (ShowAnimate*& picture : m_Pictures) {
        DetachAnimation(picture);
        delete picture;
        picture = nullptr;
    }
}

bool CaddieBookShell::IsHidingHud() { return s_BooksHidingHud > 0; }

InterfaceControlShell* CaddieBookShell::FindRoundInterface() {
    CAppShell* root = GetAppShell();
    return root ? BookFindInterface(root->GetSessionShell(), 0) : nullptr;
}

void CaddieBookShell::Enter() {
    InitScreen(true, 0);
    if (InterfaceControlShell* hud = FindRoundInterface()) {
        hud->HideAllIndicators(0, true, true);
        m_HudHidden = true;
        ++s_BooksHidingHud;
    }
    const float sx = GetScaleX(), sy = GetScaleY();
    m_BookOrigin = CPoint(ScaleX(115), ScaleY(110));
    m_PageOrigin = CPoint(m_BookOrigin.x + ScaleX(40), m_BookOrigin.y + ScaleY(40));
    m_Pictures[0] = BookPictureAt(BookPicture, m_BookOrigin, sx, sy);
    m_Pictures[1] = BookPictureAt(PagePicture, m_PageOrigin, sx, sy);
    m_Pictures[2] = BookPictureAt(CornerPicture, CPoint(m_PageOrigin.x + ScaleX(NotesTableAt.x), m_PageOrigin.y + ScaleY(NotesTableAt.y)), sx, sy);
    for (ShowAnimate* picture : m_Pictures)
        AddAnimation(picture);
    m_PicturesShown = 1;

    m_NotesPage = new CourseNotesShell(this, BookScreenRect());
    m_NotesPage->SetGame(m_Game);
    AddChild(m_NotesPage);
    m_CurrentPage = m_NotesPage;
    m_NotesPage->ActivateTab();
    PlayAnimations();
}

int CaddieBookShell::Exit() {
    m_NotesPage = nullptr;
    m_CurrentPage = nullptr;
    return CGameScreen::Exit();
}

// The flag makes a repeated call do nothing, so no picture is added twice. Detached pictures stay
// allocated for the next showing.
void CaddieBookShell::ShowBookPictures(bool show) {
    if (m_PicturesShown && !show) {
        for (ShowAnimate* picture : m_Pictures)
            DetachAnimation(picture);
    } else if (!m_PicturesShown && show) {
        for (ShowAnimate* picture : m_Pictures)
            AddAnimation(picture);
    }
    m_PicturesShown = show ? 1 : 0;
}

bool CaddieBookShell::OnClose() {
    if (m_Closing)
        return true;
    if (m_NotesPage && m_NotesPage->IsModified()) {
        CErrorCommand box;
        // SaveNotes runs only after a yes. Declining goes on to close; a failed save returns
        // before m_Closing is set, so the next attempt asks again.
        if (box.ReallyDo(AskSaveText, TitleText) && !m_NotesPage->SaveNotes()) {
            // The notes could not be written: they stay in the open book.
            CErrorCommand failed;
            failed.Show(SaveFailedText, TitleText, MessageBoxStyle_OK);
            return true;
        }
    }
    m_Closing = true;
    CGameScreen::OnCancel();
    if (m_HudHidden) {
        // Given back before the indicators are shown, so IsHidingHud no longer counts this book by
        // then.
        m_HudHidden = false;
        --s_BooksHidingHud;
        if (InterfaceControlShell* hud = FindRoundInterface())
            hud->ShowAllIndicators(0);
    }
    return true;
}

bool CaddieBookShell::OnCancel() { return OnClose(); }

bool CaddieBookShell::OnKey(KeyboardInput* input) {
    if (CGameScreen::OnKey(input))
        return true;
    if (input && input->Message == WM_KEYDOWN && input->Key == VK_ESCAPE) {
        OnClose();
        return true;
    }
    return false;
}
