/*
 * Keeps the settings in two layers: a byte-packed base record with a fixed size of 105 bytes, and
 * a derived class that adds the machine's measurements, a word of option bits and a weak-machine
 * mark. Callers go through pairs of overloads with one name, where the form without an argument
 * reads and the form with one writes. The base setters narrow or copy the value straight into a
 * field without a range check, and the option setters go through one shared flag word. Loading,
 * saving, applying and the suggested presets are operations of the derived class, which can hand
 * out its base part through GetBase.
 */
#pragma once
// The engine's record of the options that belong to this computer rather than to a game:
// volumes, interface panels shown, detail and distance levels, the machine as the engine
// measured it, and a word of machine option flags.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "interfaces/FlagHandler.h"
#include "interfaces/GridShow.h"
#include "platform/WinTypes.h"

// The value 0 is Off, so a zeroed record reads as ready play switched off.
enum ReadyPlayOptions : int { ReadyPlay_Off = 0, ReadyPlay_On = 1 };
// The value 0 matches the initial m_OperatingSystem, so the system reads as unknown until
// something sets that field.
enum OSVerE : int { OSVer_Unknown = 0, OSVer_Linux = 1 };

#pragma pack(push, 1)
// The layout is part of this class's contract: fields are packed without padding and their order
// fixes their offsets. It has no virtual methods, which the memset in the constructor depends on,
// since that would wipe a virtual table pointer.
class CBaseMachineSettings {
public:
    // These two counts size the tables and bound their readers. The size check below repeats them
    // as the literals 28 and 14, so a changed count has to be changed there too.
    static constexpr int NumSoundFrequencies = 28;
    static constexpr int NumOtherMotionFrequencies = 14;

    // Clears the 105 bytes of the base part in one go, so each field starts at 0 and each switch
    // starts off. The size is that of the base class, so members of a derived class are not
    // touched and need initializers of their own. The cast to void* tells the compiler that
    // overwriting a class object bytewise is intended.
    CBaseMachineSettings() { std::memset(static_cast<void*>(this), 0, sizeof(CBaseMachineSettings)); }
    CBaseMachineSettings(const CBaseMachineSettings&) = default;
    CBaseMachineSettings& operator=(const CBaseMachineSettings&) = default;

    // Entry i of the table; an index outside the table reads as 0.
    unsigned char SoundFrequency(int index) const {
        // The valid range is 0 to 27: index 27 reads the last entry, while 28 and -1 both give 0.
        // A result of 0 therefore does not tell a stored 0 from a bad index.
        return index >= 0 && index < NumSoundFrequencies ? m_SoundFrequency[index] : 0;
    }
    unsigned char OtherMotionFrequency(int index) const {
        return index >= 0 && index < NumOtherMotionFrequencies ? m_OtherMotionFrequency[index] : 0;
    }

    unsigned int AutoContinueDelay() const { return m_AutoContinueDelay; }
    // One byte is stored, so the cast keeps the low eight bits: 255 survives, but 300 reads back
    // as 44 (300 - 256). The same holds for the other byte-sized settings down to CameraView, so
    // callers must keep values within 0 to 255.
    void AutoContinueDelay(unsigned int value) { m_AutoContinueDelay = static_cast<BYTE>(value); }
    unsigned int SwapFileSizeMB() const { return m_SwapFileSizeMB; }
    void SwapFileSizeMB(unsigned int value) { m_SwapFileSizeMB = static_cast<BYTE>(value); }
    unsigned int HorizonDistance() const { return m_HorizonDistance; }
    void HorizonDistance(unsigned int value) { m_HorizonDistance = static_cast<BYTE>(value); }
    unsigned int ShadowDistance() const { return m_ShadowDistance; }
    void ShadowDistance(unsigned int value) { m_ShadowDistance = static_cast<BYTE>(value); }
    unsigned int GolferDetail() const { return m_GolferDetail; }
    void GolferDetail(unsigned int value) { m_GolferDetail = static_cast<BYTE>(value); }
    unsigned int BallSize() const { return m_BallSize; }
    void BallSize(unsigned int value) { m_BallSize = static_cast<BYTE>(value); }
    unsigned int ChippingDistance() const { return m_ChippingDistance; }
    void ChippingDistance(unsigned int value) { m_ChippingDistance = static_cast<BYTE>(value); }
    // The stored byte is cast without a check, so a value that matches no enumerator is passed on
    // to the caller as it is.
    GridShowE ShowGrid() const { return static_cast<GridShowE>(m_ShowGrid); }
    void ShowGrid(GridShowE value) { m_ShowGrid = static_cast<BYTE>(value); }
    unsigned int CameraView() const { return m_CameraView; }
    void CameraView(unsigned int value) { m_CameraView = static_cast<BYTE>(value); }

    // Hands out the address of the field itself, so a write through the pointer changes the
    // settings, and the pointer is valid only as long as this object. The field begins at byte 55
    // of the packed record, so it need not be aligned as a GUID normally is.
    GUID* MachineGUID() { return &m_MachineGUID; }
    void MachineGUID(GUID* guid) {
        // A null pointer leaves the present identifier in place. Otherwise 16 bytes are copied,
        // and the caller keeps its own GUID.
        if (guid)
            std::memcpy(&m_MachineGUID, guid, sizeof(m_MachineGUID));
    }

    int AmbientVolume() const { return m_AmbientVolume; }
    // Volumes are stored as signed 32-bit numbers with no limit applied, so unlike the byte
    // settings a negative or large value comes back unchanged.
    void AmbientVolume(int value) { m_AmbientVolume = value; }
    int GolferVolume() const { return m_GolferVolume; }
    void GolferVolume(int value) { m_GolferVolume = value; }
    int CaddieVolume() const { return m_CaddieVolume; }
    void CaddieVolume(int value) { m_CaddieVolume = value; }
    int MusicVolume() const { return m_MusicVolume; }
    void MusicVolume(int value) { m_MusicVolume = value; }
    int TVAnnounceVolume() const { return m_TVAnnounceVolume; }
    void TVAnnounceVolume(int value) { m_TVAnnounceVolume = value; }
    int CrowdVolume() const { return m_CrowdVolume; }
    void CrowdVolume(int value) { m_CrowdVolume = value; }
    int UsrInitVolume() const { return m_UsrInitVolume; }
    void UsrInitVolume(int value) { m_UsrInitVolume = value; }

    // Any nonzero byte reads as true, while the setter writes just 0 or 1, so a record filled from
    // elsewhere still gives a proper bool.
    bool ShowOverhead() const { return m_ShowOverhead != 0; }
    void ShowOverhead(bool on) { m_ShowOverhead = on ? 1 : 0; }
    bool ShowSwingFeedback() const { return m_ShowSwingFeedback != 0; }
    void ShowSwingFeedback(bool on) { m_ShowSwingFeedback = on ? 1 : 0; }
    bool ShowMiniScore() const { return m_ShowMiniScore != 0; }
    void ShowMiniScore(bool on) { m_ShowMiniScore = on ? 1 : 0; }
    bool ShowAutoReplay() const { return m_ShowAutoReplay != 0; }
    void ShowAutoReplay(bool on) { m_ShowAutoReplay = on ? 1 : 0; }
    bool ShowShotRisk() const { return m_ShowShotRisk != 0; }
    void ShowShotRisk(bool on) { m_ShowShotRisk = on ? 1 : 0; }
    // Kept in a byte beside the switches but read as an enumeration, so it is cast rather than
    // compared with 0.
    ReadyPlayOptions ReadyPlay() const { return static_cast<ReadyPlayOptions>(m_ReadyPlay); }
    void ReadyPlay(ReadyPlayOptions value) { m_ReadyPlay = static_cast<BYTE>(value); }

protected:
    // Takes the first four bytes, so the sound table starts at offset 4. Removing it would shift
    // every later field.
    DWORD m_Engine0;
    BYTE m_SoundFrequency[NumSoundFrequencies];
    BYTE m_OtherMotionFrequency[NumOtherMotionFrequencies];
    BYTE m_AutoContinueDelay;
    BYTE m_SwapFileSizeMB;
    BYTE m_HorizonDistance;
    BYTE m_ShadowDistance;
    BYTE m_GolferDetail;
    BYTE m_BallSize;
    BYTE m_ChippingDistance;
    BYTE m_ShowGrid;
    BYTE m_CameraView;
    GUID m_MachineGUID;
    // The volumes start at byte 71 (4 + 28 + 14 + 9 + 16). Without the packing, the compiler would
    // insert padding before the GUID and move them.
    std::int32_t m_AmbientVolume;
    std::int32_t m_GolferVolume;
    std::int32_t m_CaddieVolume;
    std::int32_t m_MusicVolume;
    std::int32_t m_TVAnnounceVolume;
    std::int32_t m_CrowdVolume;
    std::int32_t m_UsrInitVolume;
    BYTE m_ShowOverhead; // bool bytes
    BYTE m_ShowSwingFeedback;
    BYTE m_ShowMiniScore;
    BYTE m_ShowAutoReplay;
    BYTE m_ShowShotRisk;
    BYTE m_ReadyPlay;
};
#pragma pack(pop)
// The terms follow the field order: the leading word, the two tables, nine byte settings, the
// GUID, seven volumes and six closing bytes, 105 in all. A field added, removed or resized stops
// the build here until the sum is adjusted.
static_assert(sizeof(CBaseMachineSettings) == 4 + 28 + 14 + 9 + 16 + 7 * 4 + 6);

class CMachineSettings : public CBaseMachineSettings {
public:
    CMachineSettings();
    CMachineSettings(const CMachineSettings&) = default;
    CMachineSettings& operator=(const CMachineSettings&) = default;

    // Returns this same object seen as its base, not a copy, so changes made through the pointer
    // show up here at once.
    CBaseMachineSettings* GetBase() { return this; }

    // Measured by the engine.
    DWORD CPUSpeed() const { return m_CPUSpeed; }
    DWORD AvailableRAM() const { return m_AvailableRAM; }
    // Reads the same field as AvailableRAM, so the two cannot disagree.
    DWORD AvailableRame() const { return m_AvailableRAM; }
    DWORD CpuType() const { return m_CpuType; }
    OSVerE OperatingSystem() const { return static_cast<OSVerE>(m_OperatingSystem); }

    // From here to HelpTips, each option is one bit of MachineOptionFlags, and its reader and
    // writer must use the same mask. The masks 0x2, 0x400 and 0x80000 have no accessor here, so
    // check for other uses of the public flag word before giving them a meaning.
    bool GeneralOptionChanges() const { return MachineOptionFlags.GetFlag(0x1); }
    void GeneralOptionChanges(bool on) { MachineOptionFlags.SetFlag(0x1, on); }
    bool GolferOptionChanges() const { return MachineOptionFlags.GetFlag(0x4); }
    void GolferOptionChanges(bool on) { MachineOptionFlags.SetFlag(0x4, on); }
    bool SoundOptionChanges() const { return MachineOptionFlags.GetFlag(0x8); }
    void SoundOptionChanges(bool on) { MachineOptionFlags.SetFlag(0x8, on); }
    bool SoundIsEnabled() const { return MachineOptionFlags.GetFlag(0x10); }
    void SoundIsEnabled(bool on) { MachineOptionFlags.SetFlag(0x10, on); }
    bool UsePanorama() const { return MachineOptionFlags.GetFlag(0x20); }
    void UsePanorama(bool on) { MachineOptionFlags.SetFlag(0x20, on); }
    bool HighDetailPanorama() const { return MachineOptionFlags.GetFlag(0x40); }
    void HighDetailPanorama(bool on) { MachineOptionFlags.SetFlag(0x40, on); }
    bool HighDetailObject() const { return MachineOptionFlags.GetFlag(0x80); }
    void HighDetailObject(bool on) { MachineOptionFlags.SetFlag(0x80, on); }
    bool VaryConditions() const { return MachineOptionFlags.GetFlag(0x100); }
    void VaryConditions(bool on) { MachineOptionFlags.SetFlag(0x100, on); }
    bool AlwaysVary() const { return MachineOptionFlags.GetFlag(0x200); }
    void AlwaysVary(bool on) { MachineOptionFlags.SetFlag(0x200, on); }
    bool CrowdSounds() const { return MachineOptionFlags.GetFlag(0x800); }
    void CrowdSounds(bool on) { MachineOptionFlags.SetFlag(0x800, on); }
    bool PlayByPlay() const { return MachineOptionFlags.GetFlag(0x1000); }
    void PlayByPlay(bool on) { MachineOptionFlags.SetFlag(0x1000, on); }
    bool UseHardware() const { return MachineOptionFlags.GetFlag(0x2000); }
    void UseHardware(bool on) { MachineOptionFlags.SetFlag(0x2000, on); }
    bool SaveDebris() const { return MachineOptionFlags.GetFlag(0x4000); }
    void SaveDebris(bool on) { MachineOptionFlags.SetFlag(0x4000, on); }
    bool AmIHost() const { return MachineOptionFlags.GetFlag(0x8000); }
    // Host and client are the two states of the single bit 0x8000: this sets it and MakeMeClient
    // clears it, so the last call decides and AmIHost is false for a client.
    void MakeMeHost() { MachineOptionFlags.SetFlag(0x8000, true); }
    void MakeMeClient() { MachineOptionFlags.SetFlag(0x8000, false); }
    bool OnlineScoring() const { return MachineOptionFlags.GetFlag(0x10000); }
    void SetOnlineScoring(bool on) { MachineOptionFlags.SetFlag(0x10000, on); }
    bool HighLatency() const { return MachineOptionFlags.GetFlag(0x20000); }
    void HighLatency(bool on) { MachineOptionFlags.SetFlag(0x20000, on); }
    bool AntiAliasing() const { return MachineOptionFlags.GetFlag(0x40000); }
    void AntiAliasing(bool on) { MachineOptionFlags.SetFlag(0x40000, on); }
    bool BallTracer() const { return MachineOptionFlags.GetFlag(0x100000); }
    void BallTracer(bool on) { MachineOptionFlags.SetFlag(0x100000, on); }
    bool HelpTips() const { return MachineOptionFlags.GetFlag(0x200000); }
    void HelpTips(bool on) { MachineOptionFlags.SetFlag(0x200000, on); }

    // Records the mark in a bool of its own, outside the option word, and changes no other
    // setting.
    void PatheticLooserMachine(bool weak) { m_WeakMachine = weak; }

    // Persistence in the user data folder; a missing or damaged file leaves the defaults.
    bool LoadFromRegistry();
    bool SaveToRegistry();
    void ApplySettings();
    // The frequency of a motion kind (0 to 13); an unknown kind reads 0 and is never written.
    unsigned char GetMotionFrequency(int kind, bool saved);
    void SetMotionFrequency(int kind, unsigned char frequency);
    bool GolferAreaTable(int area, int detail);
    void SuggestCourse();
    void SuggestGolfer();
    void SuggestGame();
    void SuggestSound();

    // Back to the engine's defaults (what a first run sees).
    void ResetToDefaults();

protected:
    // These fields lie beyond the bytes that the base constructor clears, so their initializers
    // are what makes them start at 0.
    DWORD m_Engine1 = 0;
    DWORD m_CPUSpeed = 0;
    DWORD m_AvailableRAM = 0;
    DWORD m_CpuType = 0;
    DWORD m_OperatingSystem = 0;

public:
    // Public, so code can reach bits directly and bypass the named accessors. A change to a mask
    // above must take such uses into account.
    FlagHandler MachineOptionFlags; // the machine option bits

protected:
    bool m_WeakMachine = false;
};
