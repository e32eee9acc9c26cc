/*
 * Lets the player adjust the stored camera views against the live scene. Enter hides the
 * indicators, builds the panel and loads the first view; LoadView fills the working record, which
 * the pads change through AdjustOnce and SaveView writes back. The command codes of the lists and
 * buttons are handled as states in Process, while pad presses come through OnMouse and repeat from
 * Process until released. Closing goes through OnCancel, which shows the indicators again.
 */
#include "round/CameraEditShell.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ScrollBarShell.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr unsigned EditLayer = 49;
constexpr int EditDepth = 34;
constexpr DWORD EditTitleText = 24150;
constexpr DWORD EditSaveFailedText = 24212;
constexpr DWORD EditAppTitleText = 24000;
constexpr DWORD EditHighlightMs = 100;
constexpr int EditSixEntries = 6;
constexpr int EditFourEntries = 4;
constexpr float EditDegrees = std::numbers::pi_v<float> / 180.0f;

// The pads before the panel offset and the scale; pads 4, 7 and 12 are empty.
const CRect s_PadRects[CameraEditShell::PadCount] = {
    CRect(55, 93, 85, 118),   CRect(85, 62, 113, 94),   CRect(110, 93, 141, 118), CRect(85, 118, 113, 151),
    CRect(0, 0, 0, 0),        CRect(191, 65, 222, 94),  CRect(191, 110, 222, 147), CRect(0, 0, 0, 0),
    CRect(263, 100, 294, 129), CRect(320, 100, 351, 129), CRect(296, 66, 323, 97), CRect(296, 122, 323, 155),
    CRect(0, 0, 0, 0),
};

// One NaN or infinite coordinate is enough to make the place unusable.
bool FinitePlace(const APosition& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Takes the words from text when it is given, otherwise from the text id; callers pass 0 as the id
// when they bring their own words.
AnimatedText* EditText(DWORD textId, const char* text, const CRect& rect, DWORD color = 0xFFFFFF) {
    TextInfo* info = text ? new TextInfo(text, rect, 12, 36, color, 0xFFFFFFFF, false, 0.0f)
                          : new TextInfo(textId, rect, 12, 36, color, 0xFFFFFFFF, false, 0.0f);
    auto* drawable = new AnimatedText(info);
    // The editor deletes its drawables in its destructor, so they must not delete themselves as
    // well.
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(EditDepth));
    return drawable;
}

// The picture scaled as the layout is, so that the editor fits the screen at every size.
ShowAnimate* EditPicture(DWORD pictureId, CPoint position, float scaleX, float scaleY) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, position, scaleX, scaleY, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(EditDepth), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

} // namespace

CameraEditShell::CameraEditShell(CShell* owner, GameLevelShell* level)
    : CGameScreen(owner, owner ? CRect(*owner->GetRect()) : CRect(0, 0, 1024, 768)), m_Level(level) {}

// Frees the drawables made in BuildLayout. Exit has to take them off the animation list before
// this, or the list would be left with dangling pointers. The lists, slider and buttons were
// handed to AddControl and are not deleted here.
CameraEditShell::~CameraEditShell() {
    for (ShowAnimate*& picture : m_Frames) {
        delete picture;
        picture = nullptr;
    }
    for (ShowAnimate*& picture : m_PadPictures) {
        delete picture;
        picture = nullptr;
    }
    for (AnimatedText*& label : m_Labels) {
        delete label;
        label = nullptr;
    }
    delete m_Title;
    m_Title = nullptr;
}

// Null without a level; Enter and OnCancel test for that before they use the links.
CShell* CameraEditShell::InterfaceShell() const {
    // The interface control shell is a shell of single descent, seen here only as declared.
    return m_Level ? reinterpret_cast<CShell*>(m_Level->GetInterfaceControl()) : nullptr;
}

unsigned CameraEditShell::GetLayer() { return EditLayer; }
int CameraEditShell::QueryAtPoint(POINT, int) { return 0; }

void CameraEditShell::Enter() {
    InitScreen(true, 0);
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (CShell* hud = InterfaceShell(); hud && links.HideAllIndicators)
        links.HideAllIndicators(hud, 0, true, true);
    // The layout comes before the view: LoadView writes into the number label, lists and slider,
    // and silently passes over those that do not exist yet.
    BuildLayout();
    LoadView(0);
    m_Camera.Select(0);
    PlayAnimations();
}

void CameraEditShell::BuildLayout() {
    const CPoint o = m_Origin;
    // Both helpers add the panel's origin first and scale afterwards, so the layout numbers below
    // are all unscaled panel coordinates.
    auto at = [this, o](int x, int y) { return CPoint(ScaleX(o.x + x), ScaleY(o.y + y)); };
    auto box = [this, o](const CRect& r) {
        return CRect(ScaleX(o.x + r.left), ScaleY(o.y + r.top), ScaleX(o.x + r.right), ScaleY(o.y + r.bottom));
    };
    m_Frames[0] = EditPicture(13301, at(-60, -100), GetScaleX(), GetScaleY());
    m_Frames[1] = EditPicture(13302, at(272, -60), GetScaleX(), GetScaleY());
    // The title stands on the light strip of the second frame picture: dark words.
    m_Title = EditText(EditTitleText, nullptr, box(CRect(510, -55, 690, -43)), 0);
    const CPoint padPictures[3] = {CPoint(47, 63), CPoint(186, 63), CPoint(262, 63)};
    for (int i = 0; i < 3; ++i)
        m_PadPictures[i] =
            EditPicture(12203 + static_cast<DWORD>(i), at(padPictures[i].x, padPictures[i].y), GetScaleX(), GetScaleY());
    // Kept in scaled screen coordinates, ready for the hit test in OnMouse. Empty pads stay empty,
    // which is how OnMouse knows to pass over them.
    for (int i = 0; i < PadCount; ++i)
        m_PadRects[i] = s_PadRects[i].IsRectEmpty() ? CRect(0, 0, 0, 0) : box(s_PadRects[i]);
    for (Animate* drawable : {static_cast<Animate*>(m_Frames[0]), static_cast<Animate*>(m_Frames[1]),
                              static_cast<Animate*>(m_Title), static_cast<Animate*>(m_PadPictures[0]),
                              static_cast<Animate*>(m_PadPictures[1]), static_cast<Animate*>(m_PadPictures[2])})
        AddAnimation(drawable);

    // Labels: the pads, the lists, the slider and the view shown.
    for (int i = 0; i < 8; ++i)
        m_Labels[i] = EditText(24153 + static_cast<DWORD>(i), nullptr, box(CRect(20, 175 + 20 * i, 200, 187 + 20 * i)));
    // Two texts share the ninth label, in the row after the eight above: 175 + 20 * 8 = 335.
    std::string pair;
    std::string first, second;
    GetString(24161, first);
    GetString(24162, second);
    pair = first + "/" + second;
    m_Labels[8] = EditText(0, pair.c_str(), box(CRect(20, 335, 200, 347)));
    m_Labels[9] = EditText(24165, nullptr, box(CRect(20, 355, 200, 367)));
    // The "1" is a placeholder; LoadView replaces it with the number of the view shown.
    m_Labels[10] = EditText(0, "1", box(CRect(210, 355, 260, 367)));
    for (AnimatedText* label : m_Labels)
        AddAnimation(label);

    // The lists and buttons are given unscaled positions together with the two factors, so the
    // helpers above must not be applied to them. The slider differs: its rectangle is already
    // scaled.
    const float sx = GetScaleX(), sy = GetScaleY();
    m_ViewList = CreateComboBox(this, 0, 0, CameraEditCmd_View, o.x + 380, o.y + 170, sx, sy, false, false);
    m_SixList = CreateComboBox(this, 0, 0, CameraEditCmd_SixList, o.x + 380, o.y + 230, sx, sy, false, false);
    m_FourList = CreateComboBox(this, 0, 0, CameraEditCmd_FourList, o.x + 380, o.y + 290, sx, sy, false, false);
    struct ListFill {
        ComboBoxShell* list;
        DWORD first;
        int count;
    };
    // Each list takes consecutive text ids from its first one. The six entries end at 24190, right
    // before the 24191 that starts the next list, so a seventh entry would show that list's first
    // text.
    for (const ListFill& fill : {ListFill{m_ViewList, 24169, 10}, ListFill{m_SixList, 24185, EditSixEntries},
                                 ListFill{m_FourList, 24191, EditFourEntries}}) {
        if (!fill.list)
            continue;
        fill.list->SetCommandTarget(this);
        for (int i = 0; i < fill.count; ++i)
            fill.list->AnimatedList::AddString(fill.first + static_cast<DWORD>(i));
        AddControl(fill.list);
    }
    // Matches the LoadView(0) that Enter makes after the layout; the two must name the same entry.
    if (m_ViewList)
        m_ViewList->SetSelection(0, true);
    m_SliderControl = new CPlayerScrollBarShell(this, this, box(CRect(380, 345, 560, 357)), "", nullptr, 0, sx, sy,
                                                false, 0.0f, 1.0f, true);
    AddControl(m_SliderControl);

    const struct {
        unsigned text;
        int command;
        int x, y;
        int style;
    } buttons[3] = {
        {24211, CameraEditCmd_Reset, 225, 390, 1},
        {24163, CameraEditCmd_Save, 391, 390, 1},
        {24164, CameraEditCmd_Close, 555, 390, 0},
    };
    for (int i = 0; i < 3; ++i) {
        m_Buttons[i] = CreateTextButton(this, buttons[i].style, nullptr, buttons[i].text, buttons[i].command,
                                        o.x + buttons[i].x, o.y + buttons[i].y, sx, sy);
        if (m_Buttons[i])
            AddControl(m_Buttons[i]);
    }
}

// Stops a held pad and takes the drawables off the animation list while they still exist. They
// stay allocated until the destructor runs.
int CameraEditShell::Exit() {
    StopPad();
    for (ShowAnimate* picture : m_Frames)
        RemoveAnimation(picture);
    for (ShowAnimate* picture : m_PadPictures)
        RemoveAnimation(picture);
    for (AnimatedText* label : m_Labels)
        RemoveAnimation(label);
    RemoveAnimation(m_Title);
    return CGameScreen::Exit();
}

// A missing list or one without a selected line gives the fallback. Callers pass the current
// choice, so an empty selection changes nothing.
int CameraEditShell::ListChoice(ComboBoxShell* list, int fallback) const {
    const int line = list ? list->GetSelection(0) : -1;
    return line < 0 ? fallback : line;
}

// Reverses the division by 6 in SaveView: choice 3 is stored as 0.5 and comes back as 3, while a
// stored 1.0 gives 6 and is held to 5. NaN is caught first because clamp would let it through, and
// the clamp comes before the cast so that a huge value cannot overflow the int.
int CameraEditShell::SixChoiceOf(const ViewSettings& record) {
    const float value = record.ViewValue * 6.0f;
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, 0.0f, float(EditSixEntries - 1)));
}

// The stored number is the list line itself; one outside the list goes to the nearest end, so 7
// becomes 3.
int CameraEditShell::FourChoiceOf(const ViewSettings& record) {
    return std::clamp(static_cast<int>(record.ListChoice), 0, EditFourEntries - 1);
}

// The record holds the slider in steps of 1/300: 150 gives 0.5, and values beyond 0 to 300 end at
// the nearest end.
float CameraEditShell::SliderOf(const ViewSettings& record) {
    return std::clamp(static_cast<float>(record.SliderValue) / 300.0f, 0.0f, 1.0f);
}

// A single non-finite angle or coordinate replaces the whole record with the view's default. This
// changes the record in memory only; the stored value stays until a save.
void CameraEditShell::Sanitize(int view, ViewSettings& record, CCameraCommand& camera) {
    const APosition location = record.Location;
    const APosition second = record.SecondPosition;
    const float pitch = record.Param1, pan = record.Param2;
    if (!std::isfinite(pitch) || !std::isfinite(pan) || !FinitePlace(location) || !FinitePlace(second))
        camera.GetDefaultViewSettings(view, &record);
}

// Sets the kept position and the control together, so a later ReadSlider finds the same value. A
// position that is not finite becomes 0.
void CameraEditShell::SetSlider(float position) {
    m_Slider = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    if (m_SliderControl)
        m_SliderControl->SetScrollPosition(m_Slider);
}

// Unlike SetSlider, a reading that is not finite leaves the last good position in place, as does a
// missing control.
void CameraEditShell::ReadSlider() {
    if (!m_SliderControl)
        return;
    const float position = m_SliderControl->GetScrollPosition();
    m_Slider = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : m_Slider;
}

void CameraEditShell::ShowChoices() {
    if (m_SixList)
        m_SixList->SetSelection(m_SixChoice, true);
    if (m_FourList)
        m_FourList->SetSelection(m_FourChoice, true);
}

// Replaces the working record, so pad changes not yet saved are lost. The record is read and made
// usable before the choices, slider and camera are set from it. An entry outside 0 to 9 goes to
// the nearest one.
void CameraEditShell::LoadView(int entry) {
    m_ViewEntry = std::clamp(entry, 0, 9);
    m_ViewNumber = ViewOfEntry(m_ViewEntry);
    // A missing or damaged value (not exactly 58 bytes) gives the engine's default, written back.
    if (!ViewSettings::ReadStoredView(m_ViewNumber, m_Record)) {
        m_Camera.GetDefaultViewSettings(m_ViewNumber, &m_Record);
        ViewSettings::WriteStoredView(m_ViewNumber, m_Record);
    }
    Sanitize(m_ViewNumber, m_Record, m_Camera);
    if (m_Labels[10]) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", m_ViewNumber);
        m_Labels[10]->SetText(number);
    }
    m_SixChoice = SixChoiceOf(m_Record);
    m_FourChoice = FourChoiceOf(m_Record);
    SetSlider(SliderOf(m_Record));
    ShowChoices();
    m_Camera.Select(0);
    m_Camera.MoveToView(&m_Record);
}

// Reads the lists and the slider afresh instead of relying on Process having seen their last
// change.
void CameraEditShell::SaveView() {
    m_SixChoice = ListChoice(m_SixList, m_SixChoice);
    m_FourChoice = ListChoice(m_FourList, m_FourChoice);
    ReadSlider();
    m_Record.ViewValue = static_cast<float>(m_SixChoice) / 6.0f;
    m_Record.ListChoice = static_cast<SHORT>(m_FourChoice);
    // The cast cuts off the fraction, so the position read back can be lower by less than 1/300.
    m_Record.SliderValue = static_cast<LONG>(m_Slider * 300.0f);
    APosition location;
    float pitch = 0.0f, pan = 0.0f;
    // Place and angles come from the camera as calculated now. This replaces the pitch in the
    // record, including one that AdjustOnce let grow past the limit.
    m_Camera.CalculateCameraParamsFromCurrent(location, pitch, pan);
    m_Record.Location = location;
    m_Record.Param1 = pitch;
    m_Record.Param2 = pan;
    m_Record.SecondPosition = APosition(0.0f, 0.0f, 0.0f);
    // A save the registry refuses is told, not passed off as done.
    if (!ViewSettings::WriteStoredView(m_ViewNumber, m_Record)) {
        CErrorCommand error;
        error.Show(EditSaveFailedText, EditAppTitleText, MessageBoxStyle_OK);
    }
    // Done after a refused save too: the edited record stays in memory, so the player can try
    // again.
    m_Camera.MoveToView(&m_Record);
}

// Puts the default of the view chosen in the list into the record and on the camera. Nothing is
// stored here, so the saved view survives until SaveView overwrites it.
void CameraEditShell::ResetView() {
    m_ViewEntry = ListChoice(m_ViewList, m_ViewEntry);
    m_ViewNumber = ViewOfEntry(m_ViewEntry);
    m_Camera.GetDefaultViewSettings(m_ViewNumber, &m_Record);
    m_Camera.MoveToView(&m_Record);
    m_SixChoice = SixChoiceOf(m_Record);
    m_FourChoice = FourChoiceOf(m_Record);
    ShowChoices();
}

// Makes one step of the held pad, then copies the camera's new state into the record. OnMouse
// calls it at the press and Process on each pass while the pad is held, so the speed depends on
// how often Process runs.
void CameraEditShell::AdjustOnce() {
    if (m_HeldPad < 0 || m_HeldPad >= PadCount)
        return;
    ObjectType attachment = CameraObject_Absolute, target = CameraObject_Absolute;
    APosition attachmentPosition, targetPosition;
    float pan = 0.0f, pitch = 0.0f, orbitPitch = 0.0f, orbitYaw = 0.0f;
    m_Camera.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, pan, pitch, orbitPitch,
                               orbitYaw);
    // The step is the slider plus 0.1, so this runs from 1 at the left end to 11 at the right:
    // degrees for the turning pads, distance for the moving ones.
    const float a = 10.0f * m_Step;
    bool pitchTurn = false;
    // Pitch turns go on from the record's pitch: it follows the camera up to the limit and keeps
    // growing past it while the camera stands still.
    const float recordPitch = m_Record.Param1;
    if (std::isfinite(recordPitch))
        pitch = recordPitch;
    float newPitch = pitch;
    switch (m_HeldPad) {
    case 0: m_Camera.Pan(pan + a * EditDegrees, 0.0f, CameraStart_Now); break;
    case 1: pitchTurn = true; newPitch = pitch + a * EditDegrees; break;
    case 2: m_Camera.Pan(pan - a * EditDegrees, 0.0f, CameraStart_Now); break;
    case 3: pitchTurn = true; newPitch = pitch - a * EditDegrees; break;
    case 5: m_Camera.MoveForward(a, 0.0f); break;
    case 6: m_Camera.MoveBackward(a, 0.0f); break;
    case 8: m_Camera.MoveLeft(a, 0.0f); break;
    case 9: m_Camera.MoveRight(a, 0.0f); break;
    case 10: m_Camera.MoveUp(a, 0.0f); break;
    case 11: m_Camera.MoveDown(a, 0.0f); break;
    default: return;
    }
    // Past the limit the camera stops turning; the record keeps the pitch asked for.
    if (pitchTurn && newPitch > -PitchLimit && newPitch < PitchLimit)
        m_Camera.Pitch(newPitch, 0.0f, CameraStart_Now);
    // Read again because the move has changed the camera. This overwrites the local pitch, which
    // is why the pitch asked for is held separately in newPitch.
    m_Camera.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, pan, pitch, orbitPitch,
                               orbitYaw);
    m_Record.Engine1C = static_cast<WORD>(attachment);
    m_Record.Engine1E = static_cast<WORD>(target);
    m_Record.Location = attachmentPosition;
    m_Record.Param2 = pan;
    // Any pad other than the two pitch pads sets the record back to the camera's own pitch, which
    // ends an overshoot past the limit.
    m_Record.Param1 = pitchTurn ? newPitch : pitch;
}

// Clears only the held flag; the highlight is left for Process to put out once its time is over.
void CameraEditShell::StopPad() { m_PadHeld = 0; }

unsigned CameraEditShell::Process() {
    switch (GetState()) {
    case CameraEditCmd_View: LoadView(ListChoice(m_ViewList, m_ViewEntry)); break;
    case CameraEditCmd_SixList: m_SixChoice = ListChoice(m_SixList, m_SixChoice); break;
    case CameraEditCmd_FourList: m_FourChoice = ListChoice(m_FourList, m_FourChoice); break;
    case CameraEditCmd_Save: SaveView(); break;
    case CameraEditCmd_Close: OnCancel(); break;
    case CameraEditCmd_Reset: ResetView(); break;
    default: break;
    }
    // While a pad is held its highlight never runs out, so the release in OnMouse still finds a
    // highlighted pad. Once let go, it goes out when more than 100 ms have passed since the press.
    if (m_PadHeld)
        AdjustOnce();
    else if (m_HighlightedPad >= 0 && m_Clock.LastStamp(0) > EditHighlightMs)
        m_HighlightedPad = -1;
    // The cursor stays visible over the scene.
    ShowCursorFully();
    return CGameScreen::Process();
}

bool CameraEditShell::OnKey(KeyboardInput* input) {
    // Keys 1 to 9 choose entries 0 to 8, so '5' loads entry 4; the tenth entry can be reached only
    // through the list. The base class gets the key as well.
    if (input && input->Message == WM_KEYDOWN && input->Key >= '1' && input->Key <= '9') {
        const int entry = input->Key - '1';
        if (m_ViewList)
            m_ViewList->SetSelection(entry, true);
        LoadView(entry);
    }
    return CGameScreen::OnKey(input);
}

bool CameraEditShell::OnMouse(MouseInput* input) {
    if (input && input->Message == WM_LBUTTONDOWN) {
        for (int pad = 0; pad < 12; ++pad) {
            if (m_PadRects[pad].IsRectEmpty() || !m_PadRects[pad].PtInRect(input->Point))
                continue;
            m_HighlightedPad = pad;
            m_Clock.Stamp(0);
            m_PadHeld = 1;
            // The slider is read at the press, so the step stays the same for as long as the pad
            // is held.
            ReadSlider();
            m_Step = m_Slider + 0.1f;
            m_HeldPad = pad;
            // The first step is made at once, so a click released before the next Process still
            // moves the camera.
            AdjustOnce();
            return true;
        }
    } else if (input && input->Message == WM_LBUTTONUP && m_HighlightedPad >= 0) {
        m_PadHeld = 0;
        return true;
    }
    return CGameScreen::OnMouse(input);
}

bool CameraEditShell::OnMessage(MessageInput* input) {
    // The opened dialog may take the button release, and without this the pad would go on moving
    // the camera behind it.
    if (input && input->Code == GM_MODALOPENED)
        StopPad();
    return CGameScreen::OnMessage(input);
}

// Counterpart of the hiding in Enter. The indicators come back here and not in Exit, so a new way
// of closing the editor has to pass through this method.
bool CameraEditShell::OnCancel() {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (CShell* hud = InterfaceShell(); hud && links.ShowAllIndicators)
        links.ShowAllIndicators(hud, 0);
    return CGameScreen::OnCancel();
}

// Accept closes as Close does; back does nothing.
bool CameraEditShell::OnAccept() { return OnCancel(); }
bool CameraEditShell::OnBack() { return true; }
