// The animator: its list of animations in draw order, the frame update and the drawing.
#include "interfaces/Animator.h"

#include <algorithm>

#include "interfaces/Animate.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/Texture.h"
#include "libs/animator/AnimatorInternal.h"
#include "interfaces/ScreenDrawList.h"

namespace animator {

struct AnimatorState {
    struct Entry {
        Animate* Animation;
        std::uint64_t Generation;
    };
    std::vector<Entry> List;   // draw order
    bool Stopped = false;      // Stop holds the clock until Play
    int Frames = 0;
    // The display's records of the last drawing to the screen, while that frame is not
    // presented yet: the renderer's present count then and the records drawn.
    int DrawnPresentCount = -1;
    std::size_t DrawnBegin = 0;
    std::size_t DrawnEnd = 0;
};

} // namespace animator

namespace {

using Entry = animator::AnimatorState::Entry;

// The first entry drawn over the animation: of a higher layer, or of its layer and a higher
// sort order.
std::vector<Entry>::iterator FirstDrawnAbove(std::vector<Entry>& list, const Animate* animation) {
    const int layer = animation->GetDrawLayer(), order = animation->GetSortOrder();
    return std::find_if(list.begin(), list.end(), [layer, order](const Entry& entry) {
        const int other = entry.Animation->GetDrawLayer();
        return other > layer || (other == layer && entry.Animation->GetSortOrder() > order);
    });
}

// Whether the animator is the one whose pause stops the animation clock.
bool IsMain(const Animator* animator) {
    CAnimationManager* manager = CAnimationManager::Get();
    return manager && manager->GetAnimator(0) == animator;
}

// The main animator's drawings so far.
std::uint64_t s_AnimatorDrawSerial = 0;

} // namespace

std::uint64_t animator::GetDrawSerial() { return s_AnimatorDrawSerial; }

Animator::Animator() : m_State(new animator::AnimatorState) {
    if (gpDisplay) {
        const CRect screen = gpDisplay->FullScreenRect();
        if (screen.Width() > 0 && screen.Height() > 0)
            SetSize(screen.Width(), screen.Height());
    }
    animator::RegisterAnimator(this);
}

Animator::~Animator() {
    animator::UnregisterAnimator(this);
    for (const Entry& entry : m_State->List)
        if (animator::IsLive(entry.Animation, entry.Generation))
            entry.Animation->RemoveFrom(this);
    delete m_State;
}

Animate* Animator::AddAnimation(Animate* animation) {
    if (!animation)
        return nullptr;
    animator::CheckLive(animation, "Animator::AddAnimation");
    if (!animator::IsLive(animation))
        return nullptr;
    // An animation added is running: a forced end from before no longer counts.
    animation->ForceDone(false);
    if (!IsRegistered(animation)) {
        // After every animation of a lower layer, or of the same layer and the same or a lower
        // sort order.
        auto& list = m_State->List;
        list.insert(FirstDrawnAbove(list, animation), Entry{animation, animation->GetGeneration()});
    }
    if (animation->GetAnimator() != this && animation->GetAnimator() &&
        animator::IsLiveAnimator(animation->GetAnimator()))
        animation->GetAnimator()->RemoveAnimation(animation);
    animation->AddTo(this);
    return animation;
}

void Animator::RemoveAnimation(Animate* animation) {
    if (!animation)
        return;
    animator::CheckLive(animation, "Animator::RemoveAnimation");
    auto& list = m_State->List;
    auto found = std::find_if(list.begin(), list.end(), [animation](const Entry& entry) {
        return entry.Animation == animation;
    });
    if (found == list.end())
        return;
    list.erase(found);
    animation->RemoveFrom(this);
}

void Animator::SortAnimation(Animate* animation) {
    if (!animation)
        return;
    animator::CheckLive(animation, "Animator::SortAnimation");
    auto& list = m_State->List;
    auto found = std::find_if(list.begin(), list.end(), [animation](const Entry& entry) {
        return entry.Animation == animation;
    });
    if (found == list.end())
        return;
    const Entry entry = *found;
    list.erase(found);
    list.insert(FirstDrawnAbove(list, animation), entry);
}

bool Animator::IsRegistered(const Animate* animation) const {
    return std::any_of(m_State->List.begin(), m_State->List.end(),
                       [animation](const Entry& entry) { return entry.Animation == animation; });
}

std::vector<Animate*> Animator::GetAnimations() const {
    std::vector<Animate*> animations;
    for (const Entry& entry : m_State->List)
        animations.push_back(entry.Animation);
    return animations;
}

void Animator::Clear() {
    const std::vector<Entry> list = m_State->List;
    for (const Entry& entry : list) {
        if (!animator::IsLive(entry.Animation, entry.Generation))
            continue;
        RemoveAnimation(entry.Animation);
        if (entry.Animation->Done() && entry.Animation->AutoDelete())
            delete entry.Animation;
    }
}

void Animator::Update() {
    ++m_State->Frames;
    UpdateGlobalClock();
    const std::uint64_t now = animator::ClockNow();

    // 1. Moves and fades of every live animation; then the callbacks of the moves that ended.
    struct Ended {
        animator::LiveEntry Entry;
        boost::function<void()> Done;
    };
    std::vector<Ended> ended;
    for (const animator::LiveEntry& entry : animator::LiveAnimations()) {
        if (!animator::IsLive(entry.Animation, entry.Generation))
            continue;
        boost::function<void()> done;
        if (entry.Animation->StepMotion(now, done) && done)
            ended.push_back({entry, done});
    }
    for (Ended& move : ended)
        if (animator::IsLive(move.Entry.Animation, move.Entry.Generation))
            move.Done();
    animator::RunEndedGroupMoves(now);

    // 2. Each registered animation's own frame; the done ones leave (and are deleted).
    const std::vector<Entry> list = m_State->List;
    for (const Entry& entry : list) {
        if (!animator::IsLive(entry.Animation, entry.Generation) || !IsRegistered(entry.Animation))
            continue;
        entry.Animation->RunFrame(now);
        if (!animator::IsLive(entry.Animation, entry.Generation))
            continue;
        if (entry.Animation->Done()) {
            RemoveAnimation(entry.Animation);
            if (entry.Animation->AutoDelete())
                delete entry.Animation;
        }
    }

    // 3. Draw.
    Draw();
}

void Animator::Draw() {
    const std::vector<Entry> list = m_State->List;
    auto drawAll = [&]() {
        for (const Entry& entry : list)
            if (animator::IsLive(entry.Animation, entry.Generation) && entry.Animation->IsShown())
                entry.Animation->DrawAnimation(this);
    };
    // The main animator's drawing on the screen is what the platform shows.
    const bool main = IsMain(this);
    if (main)
        ++s_AnimatorDrawSerial;
    if (!gpRenderer) {
        // No display: the frames still lay themselves out.
        drawAll();
        if (main && !GetRenderTargetTexture())
            animator::PushDrawList({});
        return;
    }
    if (FAILED(gpRenderer->BeginScene()))
        return;
    CachableTextureC* target = GetRenderTargetTexture();
    IDirect3DSurface9* surface = nullptr;
    if (target && !target->IsNull() && SUCCEEDED((*target)->GetSurfaceLevel(0, &surface)))
        gpRenderer->SetRenderTarget(surface, nullptr);
    else
        target = nullptr;
    if (m_ClearFlags)
        gpRenderer->Clear(nullptr, m_ClearFlags);
    // What the display drew on the screen this frame before the animations.
    const std::size_t before = gpRenderer->GetDrawRecords().size();
    drawAll();
    if (main && target)
        animator::RememberTargetDrawing(*target);
    if (surface) {
        gpRenderer->SetRenderTarget(nullptr, nullptr);
        surface->Release();
    }
    gpRenderer->EndScene();
    if (main && !target) {
        // Under the animations: the display's clears and pictures on the screen this frame (its
        // 3D drawing is not for the list), without what this animator drew in an earlier update
        // that was not presented.
        const std::vector<CDrawRecord>& records = gpRenderer->GetDrawRecords();
        std::vector<CDrawRecord> under;
        const std::size_t end = std::min(before, records.size());
        const bool unpresented = m_State->DrawnPresentCount == gpRenderer->GetPresentCount();
        for (std::size_t i = 0; i < end; ++i) {
            const CDrawRecord& record = records[i];
            const bool flat = record.Kind == DrawKind::Clear || record.Kind == DrawKind::FastBlt ||
                              record.Kind == DrawKind::Sprite;
            if (flat && record.TargetId == 0 && (!unpresented || i < m_State->DrawnBegin || i >= m_State->DrawnEnd))
                under.push_back(record);
        }
        animator::PushDrawList(under);
        m_State->DrawnPresentCount = gpRenderer->GetPresentCount();
        m_State->DrawnBegin = end;
        m_State->DrawnEnd = records.size();
    }
    if (m_Present && !target)
        gpRenderer->Present(nullptr, nullptr, nullptr, nullptr);
}

bool Animator::Play() {
    const bool changed = m_PauseCount != 0;
    m_PauseCount = 0;
    m_State->Stopped = false;
    if (IsMain(this))
        animator::SetClockPaused(false);
    return changed;
}

bool Animator::Pause() {
    const bool changed = m_PauseCount == 0;
    ++m_PauseCount;
    if (IsMain(this))
        animator::SetClockPaused(true);
    return changed;
}

bool Animator::Stop() {
    const bool changed = m_PauseCount == 0;
    if (m_PauseCount == 0)
        m_PauseCount = 1;
    m_State->Stopped = true;
    if (IsMain(this))
        animator::SetClockPaused(true);
    return changed;
}

void Animator::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        m_Width = width;
        m_Height = height;
    }
}

int Animator::GetFrameCount() const { return m_State->Frames; }

// --- AnimatorSurfaces, FontManager ------------------------------------------------------------

void AnimatorSurfaces::RefreshRect(const CRect* rect) {
    if (!rect) {
        m_Rect = gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 1024, 768);
        return;
    }
    if (m_Rect.IsRectEmpty())
        m_Rect = *rect;
    else
        m_Rect.UnionRect(&m_Rect, rect);
}

Render3D* AnimatorSurfaces::GetRenderer() { return gpRenderer; }

Render3D* AnimatorSurfaces::GetSurface() { return gpRenderer; }

FontManager::FontManager() = default;

void FontManager::ClearResources() {
    // The library's text has no font objects of its own; the pictures it drew with go here.
}

// --- drawing helpers --------------------------------------------------------------------------

namespace animator {

CachableTextureC* PictureTexture(DWORD pictureId, HINSTANCE instance) {
    if (!gpRenderer || pictureId == 0 || pictureId == 0xFFFF)
        return nullptr;
    CachableTextureC* texture = GetTextureCache()->GetTexture(pictureId, instance, 0);
    return texture && !texture->IsNull() ? texture : nullptr;
}

bool DrawQuads(CachableTextureC* texture, const float* textureQuad, const float* screenQuad, float alpha, DWORD color,
               DWORD textureWrap, DWORD destinationBlend) {
    if (!gpRenderer || !texture || !textureQuad || !screenQuad || alpha <= 0.0f)
        return false;
    return SUCCEEDED(gpRenderer->FastBlt(*texture, textureQuad, screenQuad, alpha, 0.0f, 0.0f, 0, false, color,
                                         textureWrap, destinationBlend));
}

bool DrawTexture(CachableTextureC* texture, const CRect& source, const CRect& destination, float alpha) {
    if (!gpRenderer || !texture || alpha <= 0.0f || destination.IsRectEmpty())
        return false;
    float textureQuad[8], ignored[8];
    texture->GetFastBltQuadsFromRect(float(source.left), float(source.top), float(source.right), float(source.bottom),
                                     textureQuad, ignored);
    const float screenQuad[8] = {float(destination.left),  float(destination.bottom), float(destination.left),
                                 float(destination.top),   float(destination.right),  float(destination.bottom),
                                 float(destination.right), float(destination.top)};
    return DrawQuads(texture, textureQuad, screenQuad, alpha);
}

bool PictureSize(HINSTANCE instance, DWORD pictureId, int& width, int& height) {
    SIZE size{};
    if (pictureId == 0 || !GetBitmapSize(instance, pictureId, &size)) {
        width = height = 0;
        return false;
    }
    width = size.cx;
    height = size.cy;
    return true;
}

} // namespace animator
