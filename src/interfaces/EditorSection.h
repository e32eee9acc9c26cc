#pragma once
// The engine's tree of editable settings, as the developer tweaker walks it: sections with a
// name, a parent, child sections and items; an item names one setting with its value type,
// the control that edits it, where its value lives, its range and what applies a change.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum EditorValueType : int {
    EditorValue_Float = 0,
    EditorValue_Bool = 1,
    EditorValue_Int = 2,  // 32-bit signed
    EditorValue_UInt = 3, // 32-bit unsigned
};

enum EditorControlKind : int {
    EditorControl_Slider = 1,
    EditorControl_CheckBox = 2,
    EditorControl_Button = 3,
};

class EditorItem {
public:
    virtual ~EditorItem() = default;

    std::string Name;
    int ValueType = EditorValue_Float;
    int ControlKind = EditorControl_Slider;
    // Points at a float, a bool, an int32 or a uint32 by the value type; null for an item
    // without a value (a button).
    void* Value = nullptr;
    float Minimum = 0.0f;
    float Maximum = 1.0f;
    // Applies the item's value where it takes effect; may be empty.
    std::function<void(EditorItem&)> Callback;
};

class EditorSection {
public:
    EditorSection(std::string name, EditorSection* parent) : m_Name(std::move(name)), m_Parent(parent) {}
    EditorSection(const EditorSection&) = delete;
    EditorSection& operator=(const EditorSection&) = delete;
    virtual ~EditorSection() = default;

    const std::string& GetName() const { return m_Name; }
    // Null at the root.
    EditorSection* GetParent() const { return m_Parent; }
    int GetNumChildren() const { return static_cast<int>(m_Children.size()); }
    // Null for an index outside the children.
    EditorSection* GetChild(int index) const {
        return index >= 0 && index < GetNumChildren() ? m_Children[static_cast<std::size_t>(index)].get() : nullptr;
    }
    int GetNumItems() const { return static_cast<int>(m_Items.size()); }
    EditorItem* GetItem(int index) {
        return index >= 0 && index < GetNumItems() ? m_Items[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // The section owns what it is given.
    EditorSection* AddChild(const std::string& name) {
        m_Children.push_back(std::make_unique<EditorSection>(name, this));
        return m_Children.back().get();
    }
    EditorItem* AddItem(std::unique_ptr<EditorItem> item) {
        m_Items.push_back(std::move(item));
        return m_Items.back().get();
    }

private:
    std::string m_Name;
    EditorSection* m_Parent;
    std::vector<std::unique_ptr<EditorSection>> m_Children;
    std::vector<std::unique_ptr<EditorItem>> m_Items; // by pointer: items never move
};
