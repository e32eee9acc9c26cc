/*
 * Keeps an ordered, doubly linked chain of shell pointers and lets passes over it survive changes
 * made while they run. Insertions funnel through LinkBefore and removals through RemoveNode, which
 * unlinks the node and then blanks the shell in the snapshot of each registered walk. Walks form a
 * chain of their own, headed by m_Walks, innermost first. The removing methods differ in what
 * follows the unlinking: nothing, Exit, or Exit and then DestroyShell.
 */
#include "shell/LockingShellList.h"

#include "shell/Shell.h"
#include "shell/ShellCallScope.h"

CLockingShellList::~CLockingShellList() {
    // A walk can outlive the list; with its list pointer cleared, its Next returns null and its
    // destructor leaves this memory alone.
    for (Walk* w = m_Walks; w; w = w->m_Outer)
        w->m_List = nullptr;
    while (m_Head) {
        CShellListNode* next = m_Head->Next;
        delete m_Head;
        m_Head = next;
    }
}

CShell* CLockingShellList::GetNext(POSITION& pos) const {
    if (!pos)
        return nullptr;
    // The position advances before the shell is handed back, so a caller may remove the returned
    // shell's node and still continue from pos.
    CShell* shell = pos->Shell;
    pos = pos->Next;
    return shell;
}

CShell* CLockingShellList::GetPrev(POSITION& pos) const {
    if (!pos)
        return nullptr;
    CShell* shell = pos->Shell;
    pos = pos->Prev;
    return shell;
}

// A shell listed twice is found again by passing the previous result as startAfter.
POSITION CLockingShellList::Find(const CShell* shell, POSITION startAfter) const {
    for (POSITION p = startAfter ? startAfter->Next : m_Head; p; p = p->Next)
        if (p->Shell == shell)
            return p;
    return nullptr;
}

POSITION CLockingShellList::FindFromTail(const CShell* shell) const {
    for (POSITION p = m_Tail; p; p = p->Prev)
        if (p->Shell == shell)
            return p;
    return nullptr;
}

POSITION CLockingShellList::FindIndex(int index) const {
    if (index < 0 || index >= m_Count)
        return nullptr;
    POSITION p = m_Head;
    // With three nodes, index 2 takes two steps from the head and reaches the tail; index 3 was
    // already refused above.
    while (index-- > 0)
        p = p->Next;
    return p;
}

// Takes no lock itself; callers hold it. The node's old links are overwritten, so it must be new
// or already unlinked.
void CLockingShellList::LinkBefore(POSITION node, POSITION before) {
    if (!before) {
        node->Prev = m_Tail;
        node->Next = nullptr;
        if (m_Tail)
            m_Tail->Next = node;
        else
            m_Head = node;
        m_Tail = node;
    } else {
        node->Next = before;
        node->Prev = before->Prev;
        if (before->Prev)
            before->Prev->Next = node;
        else
            m_Head = node;
        before->Prev = node;
    }
    ++m_Count;
}

// The node stays allocated, so MoveBefore can link it in again. Its neighbours, or the head and
// tail, are joined around it before its own links are cleared.
void CLockingShellList::Unlink(POSITION pos) {
    if (pos->Prev)
        pos->Prev->Next = pos->Next;
    else
        m_Head = pos->Next;
    if (pos->Next)
        pos->Next->Prev = pos->Prev;
    else
        m_Tail = pos->Prev;
    pos->Prev = pos->Next = nullptr;
    --m_Count;
}

POSITION CLockingShellList::AddHead(CShell* shell) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    POSITION node = new CShellListNode{shell};
    LinkBefore(node, m_Head);
    return node;
}

POSITION CLockingShellList::AddTail(CShell* shell) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    POSITION node = new CShellListNode{shell};
    LinkBefore(node, nullptr);
    return node;
}

POSITION CLockingShellList::InsertBefore(POSITION pos, CShell* shell) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    POSITION node = new CShellListNode{shell};
    LinkBefore(node, pos);
    return node;
}

POSITION CLockingShellList::InsertAfter(POSITION pos, CShell* shell) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    POSITION node = new CShellListNode{shell};
    // After the tail, pos->Next is null, which LinkBefore takes as an append.
    LinkBefore(node, pos ? pos->Next : m_Head);
    return node;
}

void CLockingShellList::MoveBefore(POSITION pos, POSITION before) {
    // Moving a node before itself must stop here: once unlinked, it would be linked to itself.
    if (!pos || pos == before)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    Unlink(pos);
    LinkBefore(pos, before);
}

// Walks hold shells rather than nodes, so their entries are matched by shell pointer after the
// node is gone.
CShell* CLockingShellList::RemoveNode(POSITION pos) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    CShell* shell = pos->Shell;
    Unlink(pos);
    delete pos;
    // A shell that leaves the list is skipped by every walk under way.
    for (Walk* w = m_Walks; w; w = w->m_Outer)
        for (CShell*& s : w->m_Shells)
            if (s == shell)
                s = nullptr;
    return shell;
}

POSITION CLockingShellList::RemoveAtNext(POSITION pos) {
    if (!pos)
        return nullptr;
    // Read first, because RemoveNode deletes the node.
    POSITION next = pos->Next;
    RemoveNode(pos);
    return next;
}

POSITION CLockingShellList::RemoveAtPrev(POSITION pos) {
    if (!pos)
        return nullptr;
    POSITION prev = pos->Prev;
    RemoveNode(pos);
    return prev;
}

int CLockingShellList::RemoveAndExit(POSITION pos) {
    if (!pos)
        return 0;
    // The lock is released when RemoveNode returns, so Exit runs without it.
    CShell* shell = RemoveNode(pos);
    return shell ? shell->Exit() : 0;
}

POSITION CLockingShellList::RemoveExitDeleteNext(POSITION pos) {
    if (!pos)
        return nullptr;
    POSITION next = pos->Next;
    CShell* shell = RemoveNode(pos);
    if (shell) {
        CShellCallScope scope; // the shell's Exit may run a nested loop
        shell->Exit();
        DestroyShell(shell);
    }
    return next;
}

POSITION CLockingShellList::RemoveExitDeletePrev(POSITION pos) {
    if (!pos)
        return nullptr;
    POSITION prev = pos->Prev;
    CShell* shell = RemoveNode(pos);
    if (shell) {
        CShellCallScope scope;
        shell->Exit();
        DestroyShell(shell);
    }
    return prev;
}

CLockingShellList::Walk::Walk(const CLockingShellList& list, Direction direction)
    : m_List(&list), m_Outer(list.m_Walks) {
    m_Shells.reserve(static_cast<std::size_t>(list.m_Count));
    if (direction == HeadToTail)
        for (POSITION p = list.m_Head; p; p = p->Next)
            m_Shells.push_back(p->Shell);
    else
        for (POSITION p = list.m_Tail; p; p = p->Prev)
            m_Shells.push_back(p->Shell);
    // Registered only once the snapshot is complete; m_Outer already holds the walk that was
    // innermost before.
    list.m_Walks = this;
}

CLockingShellList::Walk::~Walk() {
    if (!m_List)
        return;
    // Following the address of each link lets one assignment unhook this walk whether it is the
    // innermost or further out.
    Walk** link = &m_List->m_Walks;
    while (*link && *link != this)
        link = &(*link)->m_Outer;
    if (*link)
        *link = m_Outer;
}

CShell* CLockingShellList::Walk::Next() {
    while (m_List && m_Index < m_Shells.size()) {
        // The index moves past the entry before it is returned, which is why IsCurrentListed looks
        // at m_Index - 1. Shells added after the walk began are not in the snapshot and are not
        // visited.
        CShell* shell = m_Shells[m_Index++];
        if (shell)
            return shell;
    }
    return nullptr;
}
