#include "platform/DrawList.h"

#include <utility>

namespace platform {

namespace {

DrawList& Current() {
    static DrawList list;
    return list;
}

} // namespace

void SetDrawList(DrawList list) { Current() = std::move(list); }

const DrawList& GetDrawList() { return Current(); }

void ClearDrawList() { Current() = DrawList(); }

} // namespace platform
