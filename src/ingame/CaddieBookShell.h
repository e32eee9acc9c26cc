#pragma once
// The caddie book: a modal screen over the running round, a picture of an open book holding the
// course notes page. The in-round panels hide while it is open; closing it with changed notes
// asks whether to save them.
#include "shell/GameScreen.h"

class CourseNotesShell;
class InterfaceControlShell;
class ShowAnimate;
class TabShell;

class CaddieBookShell : public CGameScreen {
public:
    static constexpr DWORD BookPicture = 13301;
    static constexpr DWORD PagePicture = 12350;
    static constexpr DWORD CornerPicture = 12353;
    static constexpr DWORD AskSaveText = 25190;
    static constexpr DWORD TitleText = 24000;
    static constexpr DWORD SaveFailedText = 25191;

    explicit CaddieBookShell(CShell* owner);
    ~CaddieBookShell() override;
    CaddieBookShell(const CaddieBookShell&) = delete;
    CaddieBookShell& operator=(const CaddieBookShell&) = delete;

    void SetGame(int game) { m_Game = game; }
    void Enter() override;
    int Exit() override;
    // Escape closes as the close button does.
    bool OnKey(KeyboardInput* input) override;
    // Ends the book through OnClose, so changed notes are offered for saving.
    bool OnCancel() override;

    void ShowBookPictures(bool show);
    // Asks to save changed notes; a save that fails says so and keeps the book open. True.
    bool OnClose();

    int GetGame() const { return m_Game; }
    CourseNotesShell* GetNotesPage() const { return m_NotesPage; }
    bool AreBookPicturesShown() const { return m_PicturesShown != 0; }
    ShowAnimate* GetPicture(int index) const { return index >= 0 && index < 3 ? m_Pictures[index] : nullptr; }
    CPoint GetBookOrigin() const { return m_BookOrigin; }

    // True while an open book keeps the HUD hidden: a fade-in of the round (a new turn) then
    // leaves the panels hidden until the book closes.
    static bool IsHidingHud();

private:
    TabShell* m_CurrentPage = nullptr;
    int m_Game = 0;
    CourseNotesShell* m_NotesPage = nullptr;
    CPoint m_BookOrigin;
    CPoint m_PageOrigin;
    BYTE m_PicturesShown = 0;
    ShowAnimate* m_Pictures[3] = {};
    bool m_HudHidden = false;
    bool m_Closing = false;
};
