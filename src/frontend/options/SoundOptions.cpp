/*
 * Runs the sound tab, whose four sliders edit the ambient, music, announcer and crowd volumes in
 * the machine settings while the player drags them. ShowSettings carries the stored volumes to the
 * sliders, Process carries slider positions back through SoundPercentOf and SnapSoundVolume, and
 * ApplySettings starts or stops the music to match. The row number is the shared index into the
 * slider, label, volume and last-test arrays, so that order must stay the same everywhere. Because
 * drags are stored at once, RevertSettings relies on the settings object holding the restored
 * volumes before it is called.
 */
#include "frontend/options/OptionShell.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CameraManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

constexpr int SoundRowStep = 100;
constexpr const char* SoundTestFile = "sounds\\basic\\WdTee100.wav";

} // namespace

int SoundPercentOf(float position) {
    // The negated test also turns a NaN into 0, which a plain "less than zero" would let through
    // to the cast.
    if (!(position >= 0.0f))
        position = 0.0f;
    if (position > 1.0f)
        position = 1.0f;
    // Adding a half makes the truncating cast round to the nearest percent: 0.734 gives 73.9 and
    // so 73, 0.738 gives 74.3 and so 74.
    return static_cast<int>(position * 100.0f + 0.5f);
}

// Snapping a value twice gives the same result as once, so StoreVolumes can take volumes that were
// snapped before. 6 and 98 are the outermost values kept unchanged.
int SnapSoundVolume(int percent) {
    if (percent < 6)
        return 0;
    if (percent > 98)
        return 100;
    return percent;
}

SoundOptions::SoundOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                           float yScale)
    : PropertyTab(ownerScreen, settings, rect) {
    m_Panel = optionsui::MakePicture(ownerScreen, 2039, 223, 65, 35);
    m_Panel2 = optionsui::MakePicture(ownerScreen, 2050, 244, 194, 35);
    // The rows sit 30 lower than the layout's first row (215), centred in their frame (2050), so
    // that the first thumb clears the frame's top border.
    constexpr int RowDrop = 30;
    // The step is cut to whole pixels once and then multiplied by the row, which keeps the gaps
    // equal. With a yScale of 0.768 it is 76, so the last track lies 228 pixels below the first.
    // The labels are given in design units instead.
    const int step = static_cast<int>(SoundRowStep * yScale);
    for (int r = 0; r < 4; ++r) {
        const int d = SoundRowStep * r + RowDrop;
        m_Names[r] = optionsui::MakeText(ownerScreen, static_cast<DWORD>(29531 + r), CRect(322, 203 + d, 466, 215 + d),
                                         12, 0x2, 0, 36);
        m_Lows[r] = optionsui::MakeText(ownerScreen, 29557, CRect(505, 203 + d, 557, 215 + d), 12, 0x2, 0, 36);
        // The high-end label has room up to the panel's right edge.
        m_Highs[r] = optionsui::MakeText(ownerScreen, 29486, CRect(903, 203 + d, 990, 215 + d), 12, 0, 0, 36);
        const CRect track(static_cast<int>(572 * xScale), static_cast<int>((215 + RowDrop) * yScale) + step * r,
                          static_cast<int>(887 * xScale), static_cast<int>((218 + RowDrop) * yScale) + step * r);
        m_Sliders[r] = new CScrollBarShell(ownerScreen, this, track, ScrollBarStyle_Horizontal, 2130, m_Sliders, 4,
                                           xScale, yScale);
        m_Sliders[r]->SetSortOrder(static_cast<SortOrder>(36));
    }
}

SoundOptions::~SoundOptions() {
    // The loop variable is a reference so that the entry in m_Sliders itself is cleared; the
    // sliders were given that array when they were created. A slider still entered is taken out of
    // the shell before it is deleted.
    for (CScrollBarShell*& slider : m_Sliders) {
        if (slider && slider->IsControlEntered())
            RemoveControl(slider);
        delete slider;
        slider = nullptr;
    }
    delete m_Panel;
    delete m_Panel2;
    for (int r = 0; r < 4; ++r) {
        delete m_Names[r];
        delete m_Lows[r];
        delete m_Highs[r];
    }
}

void SoundOptions::Enter() {
    if (optionsui::InFrontEnd()) {
        CSoundCommand sound;
        sound.StartMusic(MusicState_Menu);
    }
}

bool SoundOptions::ActivateTab() {
    if (!PropertyTab::ActivateTab())
        return false;
    ShowDrawable(m_Panel);
    ShowDrawable(m_Panel2);
    for (int r = 0; r < 4; ++r) {
        ShowDrawable(m_Names[r]);
        ShowDrawable(m_Lows[r]);
        ShowDrawable(m_Highs[r]);
        AddControl(m_Sliders[r]);
        ShowControl(m_Sliders[r]);
    }
    // Runs on each successful activation, so the sliders follow settings changed while another tab
    // was shown.
    ShowSettings();
    return true;
}

bool SoundOptions::DeactivateTab() {
    if (!PropertyTab::DeactivateTab())
        return false;
    HideDrawable(m_Panel);
    HideDrawable(m_Panel2);
    for (int r = 0; r < 4; ++r) {
        HideDrawable(m_Names[r]);
        HideDrawable(m_Lows[r]);
        HideDrawable(m_Highs[r]);
        // The sliders are hidden but not removed here; the destructor removes those still entered.
        HideControl(m_Sliders[r]);
    }
    return true;
}

// The members are snapped even when there is no settings object to write to. The index order must
// match the one in ShowSettings and RevertSettings.
void SoundOptions::StoreVolumes() {
    for (int& volume : m_Volumes)
        volume = SnapSoundVolume(volume);
    if (!m_MachineSettings)
        return;
    m_MachineSettings->AmbientVolume(m_Volumes[0]);
    m_MachineSettings->MusicVolume(m_Volumes[1]);
    m_MachineSettings->TVAnnounceVolume(m_Volumes[2]);
    m_MachineSettings->CrowdVolume(m_Volumes[3]);
}

void SoundOptions::ShowSettings() {
    if (m_MachineSettings) {
        const int volumes[4] = {m_MachineSettings->AmbientVolume(), m_MachineSettings->MusicVolume(),
                                m_MachineSettings->TVAnnounceVolume(), m_MachineSettings->CrowdVolume()};
        for (int r = 0; r < 4; ++r) {
            // A stored volume outside 0 to 100 is clamped before it becomes a slider position, so
            // 130 is shown as 1.0.
            m_Volumes[r] = volumes[r] < 0 ? 0 : volumes[r] > 100 ? 100 : volumes[r];
            // Records the shown volume, on the percent scale, as the value last tested, the
            // reference for deciding on a test sound at the next thumb release.
            m_LastTest[r] = static_cast<float>(m_Volumes[r]);
            m_Sliders[r]->SetScrollPosition(static_cast<float>(m_Volumes[r]) / 100.0f);
        }
    }
    if (optionsui::InFrontEnd()) {
        const int help[4] = {20120, 20123, 20124, 20125};
        for (int r = 0; r < 4; ++r)
            m_Sliders[r]->SetHelpTextId(help[r]);
    }
    // ApplySettings starts the front end's music only with this flag set. The flag stays set
    // afterwards until a thumb release clears it.
    m_MusicChanged = true;
    ApplySettings();
}

unsigned SoundOptions::Process() {
    if (!IsActive() || !m_MachineSettings)
        return CGolfShell::Process();
    switch (GetState()) {
    case ScrollCmd_ThumbMoved: {
        const int music = SnapSoundVolume(SoundPercentOf(m_Sliders[1]->GetScrollPosition()));
        // The snapped music percent tells what moved. If it equals the stored one, all four
        // volumes are stored; otherwise this step stores the music alone and changes the playing
        // volume at once.
        if (music == m_MachineSettings->MusicVolume()) {
            for (int r = 0; r < 4; ++r)
                m_Volumes[r] = SoundPercentOf(m_Sliders[r]->GetScrollPosition());
            StoreVolumes();
            ClearDefaultsFlag();
        } else {
            m_MachineSettings->MusicVolume(music);
            m_MusicChanged = true;
            CSoundCommand sound;
            if (optionsui::InFrontEnd())
                sound.StartMusic(MusicState_Menu);
            sound.SetVolume(static_cast<float>(music));
        }
        break;
    }
    case ScrollCmd_ThumbReleased:
        // Music dragged below 6 percent has so far only been set to volume 0; ApplySettings is
        // what stops it, once the thumb is let go.
        if (m_MusicChanged) {
            ApplySettings();
            m_MusicChanged = false;
        }
        for (int r = 0; r < 4; ++r) {
            const float position = m_Sliders[r]->GetScrollPosition();
            // Only sliders that moved since their last test play the sample, at their own
            // position.
            if (position * 100.0f != m_LastTest[r]) {
                CSoundCommand sound;
                sound.Play(SoundTestFile, false, position);
                ++m_TestSounds;
                m_LastTest[r] = position * 100.0f;
            }
        }
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}

// Deals with the music only, since Process has already stored the volumes. Below 6 percent, the
// same limit as in SnapSoundVolume, the music stops even during a round; above it, a round's music
// is left alone.
void SoundOptions::ApplySettings() {
    const float position = m_Sliders[1]->GetScrollPosition();
    CSoundCommand sound;
    if (SoundPercentOf(position) < 6) {
        sound.StopMusic();
    } else if (m_MusicChanged && optionsui::InFrontEnd()) {
        sound.TurnOn();
        sound.StartMusic(MusicState_Menu);
        sound.SetVolume(position * 100.0f + 0.5f);
    }
}

void SoundOptions::AfterApply() {
    ScriptCommand script(0);
    CCameraCommand camera;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr;
    // Reports the first camera's position as a camera change. Without a kernel, a camera manager
    // or a camera that can be selected, nothing is sent.
    if (cameras && cameras->GetNumCameras() > 0 && camera.Select(0))
        script.CameraChange(camera.GetPosition());
}

void SoundOptions::RestoreDefaults() {
    if (!optionsui::AskDefaults())
        return;
    if (m_MachineSettings)
        m_MachineSettings->SuggestSound();
    // Must follow SuggestSound, because it reads the new volumes back from the settings to place
    // the sliders.
    ShowSettings();
    PropertyTab::RestoreDefaults();
}

// Takes the volumes from the machine settings, not from a copy of its own, and sets the playing
// volume to the music value. The sliders are not moved.
void SoundOptions::RevertSettings() {
    if (!m_MachineSettings)
        return;
    m_Volumes[0] = m_MachineSettings->AmbientVolume();
    m_Volumes[1] = m_MachineSettings->MusicVolume();
    m_Volumes[2] = m_MachineSettings->TVAnnounceVolume();
    m_Volumes[3] = m_MachineSettings->CrowdVolume();
    CSoundCommand sound;
    sound.SetVolume(static_cast<float>(m_Volumes[1]));
    StoreVolumes();
}
