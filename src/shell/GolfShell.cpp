/*
 * Runs a tree of shells: a frame or an input event enters at a parent and is handed down to its
 * children. Process walks from tail to head and the input handlers from head to tail, so the child
 * nearest the head answers first. A child that answers 0 from Process is unlinked through
 * DetachAt, and its exit code becomes a state of this shell. Insertion, focus and bringing to
 * front work on one list ordered by layer, lowest at the head. The frame and input methods hold a
 * CShellCallScope, which keeps a removed child's memory valid until the outermost call returns.
 */
#include "shell/GolfShell.h"

#include "shell/AppServices.h"
#include "shell/ShellCallScope.h"

using Walk = CLockingShellList::Walk;

CGolfShell::CGolfShell() = default;

CGolfShell::CGolfShell(const CRect& rect) : CShell(rect) {}

CGolfShell::CGolfShell(std::intptr_t tag) {
    m_Tag = tag;
}

CGolfShell::CGolfShell(std::intptr_t tag, const CRect& rect) : CShell(rect) {
    m_Tag = tag;
}

CGolfShell::~CGolfShell() {
    // The derived part is already gone here, so the calls made from this removal reach
    // CGolfShell's own OnChildRemoved and not a screen's override.
    RemoveAllChildren();
}

void CGolfShell::Enter() {
    CShell::Enter();
    {
        // A child added with AddChild before this shell joined its parent is entered already.
        CShellCallScope scope;
        Walk walk(m_Children, Walk::TailToHead);
        while (CShell* child = walk.Next()) {
            if (child->m_Entered)
                continue;
            // Marked before the call, so a nested frame or an AddChild from inside Enter cannot
            // enter the child a second time.
            child->m_Entered = true;
            child->Enter();
        }
    }
    // Comes after the children's Enter, so a focus that one of them took meanwhile is dropped as
    // well.
    m_FocusChild = nullptr;
    if (auto* parent = dynamic_cast<CGolfShell*>(m_Parent))
        parent->BringChildToFront(this, &parent->m_Children);
}

int CGolfShell::Exit() {
    RemoveAllChildren();
    return CShell::Exit();
}

unsigned CGolfShell::RunState(int state) {
    return CShell::RunState(state);
}

unsigned CGolfShell::Process() {
    CShellCallScope scope;
    Walk walk(m_Children, Walk::TailToHead);
    while (CShell* child = walk.Next()) {
        // The state is popped before Process, so the child runs its frame with that state already
        // taken off its queue.
        child->PopState();
        // A child that someone else removed while it ran is no longer ours to remove.
        if (child->Process() == 0 && walk.IsCurrentListed())
            AddState(RemoveChild(child));
    }
    return CShell::Process();
}

// The list is asked twice: before the call to refuse a stranger, and after it because the child
// may have been removed while it ran. In that case its code is not queued here a second time.
bool CGolfShell::ProcessChild(CShell* child) {
    if (!HasChild(child))
        return false;
    CShellCallScope scope;
    child->PopState();
    if (child->Process() != 0)
        return true;
    if (HasChild(child))
        AddState(RemoveChild(child));
    return false;
}

bool CGolfShell::OnSetCursor(MouseInput* input) {
    if (!input || GetAppServices().IsReplayRunning())
        return false;
    MouseInput local = *input;
    // The conversion works on a copy, so the caller's input keeps the parent's coordinates for the
    // shells it is offered to next.
    PointToLocal(&local.Point);
    CShellCallScope scope;
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next()) {
        MouseInput copy = local;
        if (child->HitTest(local.Point) && child->OnSetCursor(&copy))
            return true;
    }
    return false;
}

bool CGolfShell::OnJoystick(JoystickInput* input) {
    if (!input || GetAppServices().IsReplayStarted())
        return false;
    CShellCallScope scope;
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->OnJoystick(input))
            return true;
    // Only when no child took the event does the shell's own handler see it; OnMessage and OnKey
    // do the same, while OnMouse and OnSetCursor answer false.
    return CShell::OnJoystick(input);
}

bool CGolfShell::OnMessage(MessageInput* input) {
    if (!input || GetAppServices().IsReplayStarted())
        return false;
    CShellCallScope scope;
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->OnMessage(input))
            return true;
    return CShell::OnMessage(input);
}

bool CGolfShell::OnKey(KeyboardInput* input) {
    if (!input || GetAppServices().IsReplayStarted())
        return false;
    CShellCallScope scope;
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->OnKey(input))
            return true;
    return CShell::OnKey(input);
}

bool CGolfShell::OnMouse(MouseInput* input) {
    if (!input || GetAppServices().IsReplayStarted())
        return false;
    MouseInput local = *input;
    PointToLocal(&local.Point);
    const int message = local.Message;
    CShellCallScope scope;
    // The walk keeps the order it began with, so when a press moves the focused child to the
    // front of its layer the walk goes on with the child that followed it before the move.
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next()) {
        // Moves go to the children wherever the pointer is. A left button release also goes to the
        // focus child when the pointer has left its rectangle, so a drag begun inside it gets its
        // end.
        bool offer = message == WM_MOUSEMOVE || child->HitTest(local.Point) ||
                     (message == WM_LBUTTONUP && child == m_FocusChild);
        if (offer && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
            // The focus moves before the child sees the press. The SetFocused calls may remove the
            // child, hence the test that it is still listed.
            SetFocusChild(child);
            if (!walk.IsCurrentListed())
                continue;
        }
        // The wheel is offered to each child in turn, hit or not, until one takes it.
        if (!offer && message == WM_MOUSEWHEEL)
            offer = true;
        if (!offer)
            continue;
        MouseInput copy = local; // each child gets the event as this shell passed it on
        if (child->OnMouse(&copy))
            return true;
    }
    return false;
}

void CGolfShell::SetPosition(POINT topLeft, SIZE size) {
    CShell::SetPosition(topLeft, size);
    CShellCallScope scope;
    Walk walk(m_Children, Walk::TailToHead);
    while (CShell* child = walk.Next())
        child->OnParentResized(topLeft, size);
}

void CGolfShell::BeforeExit() {
    CShellCallScope scope;
    Walk walk(m_Children, Walk::TailToHead);
    while (CShell* child = walk.Next())
        child->BeforeExit();
}

// The largest unsigned value: a shell that keeps this default sorts behind every child with a
// smaller layer.
unsigned CGolfShell::GetLayer() {
    return static_cast<unsigned>(-1);
}

// The first child hit from the head decides alone; when it has no answer, the children behind it
// are not asked. GetToolTip and IsShellAt follow the same rule.
int CGolfShell::QueryAtPoint(POINT point, int defaultValue) {
    PointToLocal(&point);
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->HitTest(point))
            return child->QueryAtPoint(point, defaultValue);
    return defaultValue;
}

bool CGolfShell::GetToolTip(POINT point, std::string& text) {
    PointToLocal(&point);
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->HitTest(point))
            return child->GetToolTip(point, text);
    return false;
}

bool CGolfShell::IsShellAt(POINT point, CShell* shell) {
    // The shell itself is tested first, while the point is still in the parent's coordinates.
    if (CShell::IsShellAt(point, shell))
        return true;
    PointToLocal(&point);
    Walk walk(m_Children, Walk::HeadToTail);
    while (CShell* child = walk.Next())
        if (child->HitTest(point))
            return child->IsShellAt(point, shell);
    return false;
}

void CGolfShell::AddChild(CShell* child) {
    if (!child)
        return;
    InsertChild(child);
    // InsertChild may refuse the child, for example an ancestor of this shell. A child moved from
    // another parent is still marked as entered and is not entered again.
    if (!HasChild(child) || child->m_Entered)
        return;
    CShellCallScope scope; // Enter may run a modal loop that removes the child again
    child->m_Entered = true;
    child->Enter();
}

int CGolfShell::RemoveChild(CShell* child) {
    if (!child)
        return 0;
    if (m_FocusChild == child)
        m_FocusChild = nullptr;
    POSITION pos = m_Children.FindFromTail(child);
    return pos ? DetachAt(pos, true) : 0;
}

int CGolfShell::UnlinkChild(CShell* child) {
    if (!child)
        return 0;
    if (m_FocusChild == child)
        m_FocusChild = nullptr;
    POSITION pos = m_Children.FindFromTail(child);
    return pos ? DetachAt(pos, false) : 0;
}

// The node leaves the list before Exit runs, so a nested RemoveChild for the same child finds
// nothing, gives 0 and cannot exit it twice. The exit code is fetched before the child is given up
// for deletion.
int CGolfShell::DetachAt(POSITION pos, bool destroy) {
    CShell* child = CLockingShellList::GetAt(pos);
    if (m_FocusChild == child)
        m_FocusChild = nullptr;
    m_Children.RemoveAtNext(pos); // under the lock; walks under way drop the child
    CShellCallScope scope;        // the child's Exit runs outside the lock
    OnChildRemoved(child);
    int code = child->Exit();
    if (child->m_Parent == this) { // an Exit that did not reach CShell::Exit
        child->m_Parent = nullptr;
        child->m_Entered = false;
    }
    if (destroy)
        DestroyShell(child);
    return code;
}

void CGolfShell::InsertChild(CShell* child) {
    if (!child || HasChild(child))
        return;
    // Never under itself: a shell cannot be its own ancestor.
    for (CShell* s = this; s; s = s->m_Parent)
        if (s == child)
            return;
    // A shell has one owner; one that still hangs in another list leaves it first.
    if (child->m_Parent)
        ForgetChild(child->m_Parent, child);
    // Lower layers stand nearer the head. With layers 1, 3, 3, 5 a new 3 goes before the first 3,
    // or before the 5 when appending. If the loop finds no place, pos ends null, as it does for an
    // empty list.
    const unsigned layer = child->GetLayer();
    const bool append = AppendsWithinLayer();
    POSITION pos = m_Children.GetHeadPosition();
    for (; pos; pos = pos->Next) {
        unsigned other = pos->Shell->GetLayer();
        if (append ? other > layer : other >= layer)
            break;
    }
    m_Children.InsertBefore(pos, child);
    child->m_Parent = this;
    child->SetTag(m_Tag);
}

void CGolfShell::RemoveAllChildren() {
    m_FocusChild = nullptr;
    // The tail is fetched afresh each time instead of walking, so a child that some Exit adds
    // meanwhile is removed too.
    while (POSITION tail = m_Children.GetTailPosition())
        DetachAt(tail, true);
}

bool CGolfShell::AppendsWithinLayer() {
    return false;
}

POSITION CGolfShell::BringChildToFront(CShell* child, CLockingShellList* list) {
    if (!list || list->IsEmpty() || !child)
        return nullptr;
    POSITION pos = list->Find(child);
    if (!pos)
        return nullptr;
    const unsigned layer = child->GetLayer();
    POSITION front = list->GetHeadPosition();
    // Needs no null test, because pos is in this list and stops the loop at the latest.
    while (front != pos && front->Shell->GetLayer() < layer)
        front = front->Next;
    if (front == pos)
        return pos;
    // Noted before the move changes the links. With A B C D in one layer and C brought forward,
    // the plain move gives C A B D; the rotation then moves D before A and gives C D A B.
    POSITION follower = pos->Next;
    list->MoveBefore(pos, front);
    if (AppendsWithinLayer()) {
        // The layer group becomes a rotation: the child, the children that followed it, then
        // those that preceded it. Higher layers keep their order.
        while (follower && follower->Shell->GetLayer() == layer) {
            POSITION next = follower->Next;
            list->MoveBefore(follower, front);
            follower = next;
        }
    }
    return pos;
}

POSITION CGolfShell::SetFocusChild(CShell* child) {
    if (!child) {
        CShell* old = m_FocusChild;
        m_FocusChild = nullptr;
        if (old)
            old->SetFocused(false);
        return nullptr;
    }
    // Null also means that the child has the focus already, in which case its place in the list
    // does not change either.
    if (child == m_FocusChild || !HasChild(child) || !child->CanFocus())
        return nullptr;
    POSITION pos = BringChildToFront(child, &m_Children);
    if (!pos)
        return nullptr;
    CShell* old = m_FocusChild;
    if (old)
        old->SetFocused(false);
    // The old child hears of its loss before the new one is recorded and told, so two children are
    // not focused at once.
    m_FocusChild = child;
    child->SetFocused(true);
    return pos;
}

void CGolfShell::OnChildRemoved(CShell*) {}

bool CGolfShell::FocusNextChild() {
    if (m_Children.GetCount() < 2)
        return false;
    // Assumes the focused child at the head. In one layer with AppendsWithinLayer, A B C becomes B
    // C A and then C A B; without it, repeated calls swap the first two.
    return SetFocusChild(GetChildAt(1)) != nullptr;
}

bool CGolfShell::FocusPrevChild() {
    if (m_Children.GetCount() < 2)
        return false;
    // The tail comes to the front of its layer: with one layer, A B C becomes C A B, then B C A.
    return SetFocusChild(m_Children.GetTail()) != nullptr;
}

void CGolfShell::ForgetChild(CShell* parent, CShell* child) {
    auto* golf = dynamic_cast<CGolfShell*>(parent);
    if (!golf)
        return;
    if (golf->m_FocusChild == child)
        golf->m_FocusChild = nullptr;
    if (POSITION pos = golf->m_Children.FindFromTail(child)) {
        golf->m_Children.RemoveAtNext(pos);
        // The hook runs while m_Parent still names the old parent; the link is cleared afterwards
        // and Exit is not called.
        golf->OnChildRemoved(child);
    }
    child->m_Parent = nullptr;
}
