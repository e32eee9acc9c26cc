/*
 * Looks up a sponsor's name by id, from a source the engine can install or else from a built-in
 * table.
 */
#include "interfaces/Sponsors.h"

#include <array>

#include "platform/Strings.h"

namespace {

// Our own sponsor names; id 11 is the "no sponsor" slot that callers never ask for.
constexpr std::array<const char*, 24> kSponsorNames = {
    "Verdant Outfitters", "Harrow & Finch",   "Kestrel Clubs",    "Marlow Apparel",   "Tidewater Bank",
    "Solent Timepieces",  "Brightfield Cola", "Northgate Motors", "Alder Footwear",   "Cobalt Airlines",
    "Pennant Insurance",  "",                 "Fairway Optics",   "Ridgeback Gloves", "Larkhill Water",
    "Stonebridge Golf",   "Copperline Tech",  "Halyard Sports",   "Meridian Hotels",  "Ashcombe Tees",
    "Wrenfield Bags",     "Quarry Balls",     "Sable Eyewear",    "Thistle Caps"};

// While this is null the built-in table answers.
engine::SponsorNameSource gSource = nullptr;

} // namespace

// Does nothing without a buffer or with a size below 1. An id outside 0 to 23 gives an empty name
// from the table.
void GetSponsorName(int id, char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    if (gSource) {
        gSource(id, buffer, size);
        // Ends the text inside the buffer whatever the source wrote.
        buffer[size - 1] = '\0';
        return;
    }
    const char* name = (id >= 0 && id < static_cast<int>(kSponsorNames.size())) ? kSponsorNames[id] : "";
    CopyToBuffer(buffer, static_cast<std::size_t>(size), name);
}

namespace engine {
// Passing null returns to the built-in names.
void SetSponsorNameSource(SponsorNameSource source) { gSource = source; }
} // namespace engine
