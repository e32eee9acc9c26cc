#include "interfaces/MachineSettings.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>

#include "interfaces/ColoredGrid.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/SoundCommand.h"
#include "libs/engine/EngineFiles.h"

namespace {

constexpr std::uint32_t MachineSettingsMagic = engine::MakeMagic('V', 'X', 'M', 'S');
constexpr std::uint32_t MachineSettingsVersion = 1;

std::filesystem::path MachineSettingsFile() { return engine::SettingsFolder() / "MachineSettings.dat"; }

// The processor speed in MHz as the system reports it; 0 when unknown.
DWORD MeasureCpuSpeed() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return static_cast<DWORD>(std::strtod(line.c_str() + colon + 1, nullptr));
        }
    }
    return 0;
}

// Physical memory in MB.
DWORD MeasureRam() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    const unsigned long long mb = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) >> 20;
    return mb > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(mb);
}

} // namespace

CMachineSettings::CMachineSettings() {
    ResetToDefaults();
    m_CPUSpeed = MeasureCpuSpeed();
    m_AvailableRAM = MeasureRam();
    m_CpuType = 686;
    m_OperatingSystem = OSVer_Linux;
}

void CMachineSettings::ResetToDefaults() {
    static_cast<CBaseMachineSettings&>(*this) = CBaseMachineSettings();
    for (BYTE& f : m_SoundFrequency)
        f = 50;
    for (BYTE& f : m_OtherMotionFrequency)
        f = 50;
    m_AutoContinueDelay = 3;
    m_HorizonDistance = 2;
    m_ShadowDistance = 2;
    m_GolferDetail = 2;
    m_BallSize = 1;
    m_ChippingDistance = 30;
    m_ShowGrid = GridShow_Auto;
    m_AmbientVolume = m_GolferVolume = m_CaddieVolume = 80;
    m_MusicVolume = m_TVAnnounceVolume = m_CrowdVolume = m_UsrInitVolume = 80;
    m_ShowOverhead = m_ShowSwingFeedback = m_ShowMiniScore = m_ShowAutoReplay = m_ShowShotRisk = 1;
    m_ReadyPlay = ReadyPlay_Off;
    MachineOptionFlags.Set(0x10 | 0x20 | 0x800 | 0x1000 | 0x2000 | 0x100000 | 0x200000);
    m_WeakMachine = false;
}

bool CMachineSettings::LoadFromRegistry() {
    std::vector<std::uint8_t> payload;
    if (engine::ReadRecordFile(MachineSettingsFile(), MachineSettingsMagic, MachineSettingsVersion, payload)) {
        engine::ByteReader reader(payload.data(), payload.size());
        CBaseMachineSettings base;
        std::uint32_t flags = 0;
        std::uint8_t weak = 0;
        reader.Bytes(&base, sizeof(base));
        reader.U32(flags);
        reader.U8(weak);
        if (reader.AtEnd()) {
            static_cast<CBaseMachineSettings&>(*this) = base;
            // Volumes are percents; anything else in a file is put back in range.
            m_AmbientVolume = std::clamp(static_cast<int>(m_AmbientVolume), 0, 100);
            m_GolferVolume = std::clamp(static_cast<int>(m_GolferVolume), 0, 100);
            m_CaddieVolume = std::clamp(static_cast<int>(m_CaddieVolume), 0, 100);
            m_MusicVolume = std::clamp(static_cast<int>(m_MusicVolume), 0, 100);
            m_TVAnnounceVolume = std::clamp(static_cast<int>(m_TVAnnounceVolume), 0, 100);
            m_CrowdVolume = std::clamp(static_cast<int>(m_CrowdVolume), 0, 100);
            m_UsrInitVolume = std::clamp(static_cast<int>(m_UsrInitVolume), 0, 100);
            if (m_ShowGrid > GridShow_Auto)
                m_ShowGrid = GridShow_Auto;
            MachineOptionFlags.Set(flags);
            m_WeakMachine = weak != 0;
            // The grid follows the saved option from the start, not only once the options are opened.
            ColoredGrid::SetShowState(ShowGrid());
            return true;
        }
    }
    ResetToDefaults();
    ColoredGrid::SetShowState(ShowGrid());
    return false;
}

bool CMachineSettings::SaveToRegistry() {
    engine::ByteWriter w;
    w.Bytes(static_cast<const CBaseMachineSettings*>(this), sizeof(CBaseMachineSettings));
    w.U32(MachineOptionFlags.GetMask(0xFFFFFFFFu));
    w.U8(m_WeakMachine ? 1 : 0);
    return engine::WriteRecordFile(MachineSettingsFile(), MachineSettingsMagic, MachineSettingsVersion, w.Data());
}

// Hands the sound switch and the music volume to the kernel's sound manager.
void CMachineSettings::ApplySettings() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel || !kernel->SoundManager())
        return;
    kernel->SoundManager()->SetSoundEnabled(SoundIsEnabled());
    kernel->SoundManager()->SetVolume(static_cast<float>(MusicVolume()));
}

unsigned char CMachineSettings::GetMotionFrequency(int kind, bool) { return OtherMotionFrequency(kind); }

void CMachineSettings::SetMotionFrequency(int kind, unsigned char frequency) {
    if (kind >= 0 && kind < NumOtherMotionFrequencies)
        m_OtherMotionFrequency[kind] = frequency;
}

// Golfer areas are drawn up to the golfer detail level.
bool CMachineSettings::GolferAreaTable(int, int detail) { return detail >= 0 && static_cast<unsigned>(detail) <= GolferDetail(); }

// Suggested values from the measured machine (RAM in MB). They go with the hardware settings
// test's memory defaults (CRenderSettings::SetDefaultRAMSettings: a hole per 16 MB of RAM,
// trees per 8 MB of video memory), so both read the same tiers:
//
//   RAM          horizon, shadows   golfer detail   motion 2 and 8   auto replay
//   < 256 MB     0                  0               0 (off)          off
//   256-511 MB   1                  1               3 (on)           on
//   >= 512 MB    2                  2               3 (on)           on
//
// Always: chipping 30 yards, grid automatic, overhead, swing feedback and risk meter shown,
// ready play off, ball size 1; volumes ambient 80, music 60, commentary 80, crowd 80.
namespace {
int MachineTier(DWORD ramMB) { return ramMB >= 512 ? 2 : ramMB >= 256 ? 1 : 0; }
} // namespace

void CMachineSettings::SuggestCourse() {
    const int tier = MachineTier(m_AvailableRAM);
    m_HorizonDistance = static_cast<BYTE>(tier);
    m_ShadowDistance = static_cast<BYTE>(tier);
}

void CMachineSettings::SuggestGolfer() {
    m_GolferDetail = static_cast<BYTE>(MachineTier(m_AvailableRAM));
    m_BallSize = 1;
}

void CMachineSettings::SuggestGame() {
    const int tier = MachineTier(m_AvailableRAM);
    m_ChippingDistance = 30;
    m_ShowGrid = GridShow_Auto;
    m_ShowOverhead = m_ShowSwingFeedback = m_ShowShotRisk = 1;
    m_ShowAutoReplay = tier > 0 ? 1 : 0;
    m_ReadyPlay = ReadyPlay_Off;
    SetMotionFrequency(2, tier > 0 ? 3 : 0);
    SetMotionFrequency(8, tier > 0 ? 3 : 0);
}

void CMachineSettings::SuggestSound() {
    m_AmbientVolume = 80;
    m_MusicVolume = 60;
    m_TVAnnounceVolume = 80;
    m_CrowdVolume = 80;
}
