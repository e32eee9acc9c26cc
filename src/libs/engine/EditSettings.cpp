// The tree of editable settings behind the developer tweaker: the render settings and the
// machine settings, each item over a value slot of its own (the settings records are packed, so
// nothing points into them); the item's callback puts the slot's value into the settings and
// applies it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "interfaces/EditorSection.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "libs/engine/CameraScripts.h"

namespace {

// An item of ours: its value slot and how the slot takes up the settings' value.
class EngineEditorItem : public EditorItem {
public:
    // One store for the four value types; only the member that matches the item's ValueType is
    // meaningful. It starts as zero until Read fills it.
    union {
        float F;
        bool B;
        std::int32_t I;
        std::uint32_t U;
    } Slot{};
    std::function<void(EngineEditorItem&)> Read;
};

// Looked up afresh on each use instead of being kept. Without a kernel the result is null, and
// callers must allow for that.
CRenderSettings* EditRender() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->RenderSettings() : nullptr;
}

CMachineSettings* EditMachine() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel ? kernel->MachineSettings() : nullptr;
}

// The slot's value, held within the item's range (a slot is written by outside code).
float EditFloatOf(const EditorItem& item) {
    const float value = *static_cast<const float*>(item.Value);
    // NaN and infinity are caught first, since clamp would let NaN through. In a range of 0 to 1,
    // 1.7 becomes 1 and NaN becomes 0.
    return std::isfinite(value) ? std::clamp(value, item.Minimum, item.Maximum) : item.Minimum;
}
bool EditBoolOf(const EditorItem& item) { return *static_cast<const bool*>(item.Value); }
std::int32_t EditIntOf(const EditorItem& item) {
    // The float bounds are cut to whole numbers before the comparison: with a range of 0 to 3, a
    // slot holding 7 gives 3 and -2 gives 0.
    return std::clamp(*static_cast<const std::int32_t*>(item.Value), static_cast<std::int32_t>(item.Minimum),
                      static_cast<std::int32_t>(item.Maximum));
}
std::uint32_t EditUIntOf(const EditorItem& item) {
    // Both bounds must be zero or more, because converting a negative float to an unsigned type is
    // undefined.
    return std::clamp(*static_cast<const std::uint32_t*>(item.Value), static_cast<std::uint32_t>(item.Minimum),
                      static_cast<std::uint32_t>(item.Maximum));
}

// The course renderer takes up the render settings as they now stand.
void EditRefreshCourseRender() {
    if (CourseRender* render = GetCourseRender()) {
        render->UpdateFromIni();
        render->SettingsChanged();
    }
}

// A loaded camera script gives way to the one of the current camera script type.
void EditReloadCameraScript() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CScriptManager* scripts = kernel ? kernel->ScriptManager() : nullptr;
    CRenderSettings* render = EditRender();
    // An empty name means no camera script is in place, so there is none to replace and the new
    // type only stays in the settings.
    if (!scripts || !render || scripts->GetCameraScript().empty())
        return;
    const char* wanted = engine::CameraScriptForType(static_cast<int>(render->CameraScriptType()));
    if (scripts->GetCameraScript() == wanted)
        return;
    // The order matters: the old script is removed while the manager still holds its name, then
    // the name is cleared, and only then is the wanted file loaded.
    scripts->RemoveLoaded(scripts->GetCameraScript());
    scripts->SetCameraScript(std::string());
    ScriptCommand().LoadFromFile(wanted, nullptr);
}

void EditApplySound() {
    if (CMachineSettings* machine = EditMachine())
        machine->ApplySettings();
}

// Builds one item and hands it to the section, which takes ownership through the unique_ptr. Data
// runs both ways over the slot: read brings the setting into it, and apply is the callback that
// carries the slot's value back out.
EngineEditorItem* AddEditItem(EditorSection* section, const char* name, int type, int kind, float minimum,
                              float maximum, std::function<void(EngineEditorItem&)> read,
                              std::function<void(EditorItem&)> apply) {
    auto item = std::make_unique<EngineEditorItem>();
    item->Name = name;
    item->ValueType = type;
    item->ControlKind = kind;
    item->Minimum = minimum;
    item->Maximum = maximum;
    // The slot lies inside the heap-allocated item, so its address holds when the unique_ptr is
    // moved. All union members share that address, so the typed readers above can cast Value back.
    // A button has no value, and its callback must not read one.
    item->Value = kind == EditorControl_Button ? nullptr : static_cast<void*>(&item->Slot);
    item->Read = std::move(read);
    item->Callback = std::move(apply);
    return static_cast<EngineEditorItem*>(section->AddItem(std::move(item)));
}

// A render setting of a type, read and written through the settings' own accessors.
void AddRenderUInt(EditorSection* section, const char* name, float minimum, float maximum,
                   unsigned (*get)(const CRenderSettings&), void (*set)(CRenderSettings&, unsigned)) {
    // get and set are plain function pointers captured by copy, so the lambdas may outlive this
    // call. The settings object is fetched when they run, not when the item is built.
    AddEditItem(
        section, name, EditorValue_UInt, EditorControl_Slider, minimum, maximum,
        [get](EngineEditorItem& item) {
            if (CRenderSettings* render = EditRender())
                item.Slot.U = get(*render);
        },
        [set](EditorItem& item) {
            if (CRenderSettings* render = EditRender()) {
                set(*render, EditUIntOf(item));
                EditRefreshCourseRender();
            }
        });
}

void AddRenderFloat(EditorSection* section, const char* name, float (*get)(const CRenderSettings&),
                    void (*set)(CRenderSettings&, float)) {
    // The range is fixed at 0 to 1 here, so this helper suits only fractions; a float setting with
    // another range needs AddEditItem directly.
    AddEditItem(
        section, name, EditorValue_Float, EditorControl_Slider, 0.0f, 1.0f,
        [get](EngineEditorItem& item) {
            if (CRenderSettings* render = EditRender())
                item.Slot.F = get(*render);
        },
        [set](EditorItem& item) {
            if (CRenderSettings* render = EditRender()) {
                set(*render, EditFloatOf(item));
                EditRefreshCourseRender();
            }
        });
}

// The accessors are wrapped in lambdas without captures, which convert to the plain function
// pointers the helpers take and give the unsigned getters one return type.
void BuildRenderSection(EditorSection* render) {
    AddRenderUInt(
        render, "Target frame rate", 10.0f, 60.0f, [](const CRenderSettings& r) -> unsigned { return r.TargetFrameRate(); },
        [](CRenderSettings& r, unsigned v) { r.SetTargetFrameRate(v); });
    // The setter takes an unsigned char; the upper bound of 54 keeps the clamped value within its
    // 255, so the narrowing loses nothing.
    AddRenderUInt(
        render, "Settings level", 0.0f, 54.0f, [](const CRenderSettings& r) -> unsigned { return r.SettingsLevel(); },
        [](CRenderSettings& r, unsigned v) { r.SettingsLevel(static_cast<unsigned char>(v)); });
    AddRenderUInt(
        render, "Tree distance 1", 0.0f, 20000.0f, [](const CRenderSettings& r) { return r.TreeLOD1Dist(); },
        [](CRenderSettings& r, unsigned v) { r.TreeLOD1Dist(v); });
    AddRenderUInt(
        render, "Tree distance 2", 0.0f, 20000.0f, [](const CRenderSettings& r) { return r.TreeLOD2Dist(); },
        [](CRenderSettings& r, unsigned v) { r.TreeLOD2Dist(v); });
    AddRenderUInt(
        render, "Tree distance 3", 0.0f, 20000.0f, [](const CRenderSettings& r) { return r.TreeLOD3Dist(); },
        [](CRenderSettings& r, unsigned v) { r.TreeLOD3Dist(v); });
    AddRenderFloat(
        render, "Grass detail", [](const CRenderSettings& r) { return r.GrassDetail(); },
        [](CRenderSettings& r, float v) { r.GrassDetail(v); });
    AddRenderFloat(
        render, "Course life density", [](const CRenderSettings& r) { return r.CLSDensity(); },
        [](CRenderSettings& r, float v) { r.CLSDensity(v); });
    AddRenderFloat(
        render, "Gallery density", [](const CRenderSettings& r) { return r.GalleryDensity(); },
        [](CRenderSettings& r, float v) { r.GalleryDensity(v); });
    AddRenderUInt(
        render, "Visible golfers", 1.0f, 4.0f,
        [](const CRenderSettings& r) -> unsigned { return r.NumberVisibleGolfers(); },
        [](CRenderSettings& r, unsigned v) { r.NumberVisibleGolfers(static_cast<unsigned char>(v)); });
    AddRenderUInt(
        render, "Moving golfers", 0.0f, 4.0f,
        [](const CRenderSettings& r) -> unsigned { return r.NumberMovingGolfers(); },
        [](CRenderSettings& r, unsigned v) { r.NumberMovingGolfers(static_cast<unsigned char>(v)); });
    AddEditItem(
        render, "Dynamic cameras", EditorValue_Bool, EditorControl_CheckBox, 0.0f, 1.0f,
        [](EngineEditorItem& item) {
            if (CRenderSettings* r = EditRender())
                item.Slot.B = r->DynamicCameras();
        },
        [](EditorItem& item) {
            if (CRenderSettings* r = EditRender())
                r->DynamicCameras(EditBoolOf(item));
        });
    AddEditItem(
        render, "Camera script type", EditorValue_Int, EditorControl_Slider, 0.0f, 3.0f,
        [](EngineEditorItem& item) {
            if (CRenderSettings* r = EditRender())
                item.Slot.I = static_cast<std::int32_t>(r->CameraScriptType());
        },
        [](EditorItem& item) {
            // EditIntOf holds the number to 0 to 3 before the cast to the enum, so a slot of 9 is
            // stored as type 3.
            if (CRenderSettings* r = EditRender()) {
                r->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(EditIntOf(item)));
                // Runs after the new type is stored, because the reload reads the type from the
                // settings to choose the script.
                EditReloadCameraScript();
            }
        });
    AddEditItem(
        render, "Refresh course", EditorValue_Bool, EditorControl_Button, 0.0f, 0.0f, nullptr,
        [](EditorItem&) { EditRefreshCourseRender(); });
}

// The getter and the setter share one name in CBaseMachineSettings; the two parameter types pick
// the right overload when that name is passed twice.
void AddEditVolume(EditorSection* section, const char* name, int (CBaseMachineSettings::*get)() const,
               void (CBaseMachineSettings::*set)(int)) {
    AddEditItem(
        section, name, EditorValue_Int, EditorControl_Slider, 0.0f, 100.0f,
        [get](EngineEditorItem& item) {
            if (CMachineSettings* m = EditMachine())
                item.Slot.I = (m->*get)();
        },
        [set](EditorItem& item) {
            if (CMachineSettings* m = EditMachine()) {
                (m->*set)(EditIntOf(item));
                EditApplySound();
            }
        });
}

// Unlike the volumes, these flags are only stored; the callback makes no ApplySettings call.
void AddEditScreenOption(EditorSection* section, const char* name, bool (CBaseMachineSettings::*get)() const,
                     void (CBaseMachineSettings::*set)(bool)) {
    AddEditItem(
        section, name, EditorValue_Bool, EditorControl_CheckBox, 0.0f, 1.0f,
        [get](EngineEditorItem& item) {
            if (CMachineSettings* m = EditMachine())
                item.Slot.B = (m->*get)();
        },
        [set](EditorItem& item) {
            if (CMachineSettings* m = EditMachine())
                (m->*set)(EditBoolOf(item));
        });
}

void BuildMachineSection(EditorSection* machine) {
    EditorSection* sound = machine->AddChild("Sound");
    AddEditVolume(sound, "Ambient volume", &CBaseMachineSettings::AmbientVolume, &CBaseMachineSettings::AmbientVolume);
    AddEditVolume(sound, "Golfer volume", &CBaseMachineSettings::GolferVolume, &CBaseMachineSettings::GolferVolume);
    AddEditVolume(sound, "Caddie volume", &CBaseMachineSettings::CaddieVolume, &CBaseMachineSettings::CaddieVolume);
    AddEditVolume(sound, "Music volume", &CBaseMachineSettings::MusicVolume, &CBaseMachineSettings::MusicVolume);
    AddEditVolume(sound, "Announcer volume", &CBaseMachineSettings::TVAnnounceVolume,
              &CBaseMachineSettings::TVAnnounceVolume);
    AddEditVolume(sound, "Crowd volume", &CBaseMachineSettings::CrowdVolume, &CBaseMachineSettings::CrowdVolume);
    AddEditItem(sound, "Apply sound", EditorValue_Bool, EditorControl_Button, 0.0f, 0.0f, nullptr,
                [](EditorItem&) { EditApplySound(); });

    EditorSection* screen = machine->AddChild("On-screen");
    AddEditScreenOption(screen, "Overhead view", &CBaseMachineSettings::ShowOverhead, &CBaseMachineSettings::ShowOverhead);
    AddEditScreenOption(screen, "Swing feedback", &CBaseMachineSettings::ShowSwingFeedback,
                    &CBaseMachineSettings::ShowSwingFeedback);
    AddEditScreenOption(screen, "Mini score", &CBaseMachineSettings::ShowMiniScore, &CBaseMachineSettings::ShowMiniScore);
    AddEditScreenOption(screen, "Automatic replay", &CBaseMachineSettings::ShowAutoReplay,
                    &CBaseMachineSettings::ShowAutoReplay);
    AddEditScreenOption(screen, "Shot risk", &CBaseMachineSettings::ShowShotRisk, &CBaseMachineSettings::ShowShotRisk);
}

// Every item of ours takes up its setting's current value.
void ReadEditValues(EditorSection* section) {
    if (!section)
        return;
    // Only Read runs here, not Callback, so refreshing the tree does not write to the settings or
    // apply them.
    for (int i = 0; i < section->GetNumItems(); ++i) {
        // The cast gives null for an item of another class, which is then passed over; so are
        // buttons, whose Read is empty.
        auto* item = dynamic_cast<EngineEditorItem*>(section->GetItem(i));
        if (item && item->Read)
            item->Read(*item);
    }
    for (int i = 0; i < section->GetNumChildren(); ++i)
        ReadEditValues(section->GetChild(i));
}

} // namespace

CEditSettingsManager::CEditSettingsManager() {}

// GetRoot makes the tree with new and hands out a plain pointer, so the root belongs to the
// manager and callers must not use it beyond the manager's life.
CEditSettingsManager::~CEditSettingsManager() { delete m_Root; }

// The tree is built on the first call made with a kernel present and then reused, with its slots
// refreshed on each call. Without a kernel it is returned as it stands.
EditorSection* CEditSettingsManager::GetRoot() {
    if (!CGolfKernel::GetKernel())
        return m_Root;
    if (!m_Root) {
        m_Root = new EditorSection("Settings", nullptr);
        BuildRenderSection(m_Root->AddChild("Render"));
        BuildMachineSection(m_Root->AddChild("Machine"));
    }
    ReadEditValues(m_Root);
    return m_Root;
}

bool CEditSettingsManager::Save(const char* path, bool) {
    // Only the registry is written: a named file is refused, while null and an empty path both go
    // on to the save.
    if (path && *path)
        return false;
    CRenderSettings* render = EditRender();
    CMachineSettings* machine = EditMachine();
    if (!render || !machine)
        return false;
    // Both saves run before the results are combined: writing them straight into the && would skip
    // the machine settings when the render settings fail. A false result can therefore still mean
    // that one of the two was saved.
    const bool renderSaved = render->SaveToRegistry();
    const bool machineSaved = machine->SaveToRegistry();
    return renderSaved && machineSaved;
}
