// Walks of the bone-joint tree, each over an explicit stack: the child link is taken before
// the sibling link, which gives the depth-first, children-before-siblings order.
#include "interfaces/BoneJoint.h"

#include <cstring>
#include <vector>

BoneJointC::~BoneJointC() {
    delete[] m_Name;
    // Unlink every node below before deleting it, so no destructor recurses.
    std::vector<BoneJointC*> pending;
    if (m_Child)
        pending.push_back(m_Child);
    if (m_Sibling)
        pending.push_back(m_Sibling);
    m_Child = m_Sibling = nullptr;
    while (!pending.empty()) {
        BoneJointC* node = pending.back();
        pending.pop_back();
        if (node->m_Child)
            pending.push_back(node->m_Child);
        if (node->m_Sibling)
            pending.push_back(node->m_Sibling);
        node->m_Child = node->m_Sibling = nullptr;
        delete node;
    }
}

void BoneJointC::SetName(const char* name) {
    delete[] m_Name;
    m_Name = nullptr;
    if (name) {
        const std::size_t length = std::strlen(name);
        m_Name = new char[length + 1];
        std::memcpy(m_Name, name, length + 1);
    }
}

BoneJointC* BoneJointC::FindFrame(const char* name) {
    if (!name)
        return nullptr;
    std::vector<BoneJointC*> pending{this};
    while (!pending.empty()) {
        BoneJointC* node = pending.back();
        pending.pop_back();
        if (node->m_Name && std::strcmp(node->m_Name, name) == 0)
            return node;
        // The sibling goes under the child so that the child's subtree is searched first.
        if (node->m_Sibling)
            pending.push_back(node->m_Sibling);
        if (node->m_Child)
            pending.push_back(node->m_Child);
    }
    return nullptr;
}

void BoneJointC::ResetMatrix() {
    std::vector<BoneJointC*> pending{this};
    while (!pending.empty()) {
        BoneJointC* node = pending.back();
        pending.pop_back();
        node->m_Transform = node->m_ReferenceTransform;
        node->m_CombinedTransform.Identity();
        if (node->m_Sibling)
            pending.push_back(node->m_Sibling);
        if (node->m_Child)
            pending.push_back(node->m_Child);
    }
}
