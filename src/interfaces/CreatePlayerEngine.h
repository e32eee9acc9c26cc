#pragma once
// The engine's create-a-player calls outside the golfer and its commands: the preview pose of
// the golfer views, the motions the look items trigger, the look features (the feature table),
// the item catalogue, the golfer's look and the golfer the console edits.
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/MfcTypes.h"
#include "platform/WinTypes.h"

class BodyC;
class CPlayer;

// The golfer views' still pose (on for close-ups of the head and the club).
void EnablePreviewPose(bool on);
bool IsPreviewPoseEnabled();

// The name of the create-a-player motion a look item triggered last (empty: none), and its
// reset once the screen played it.
const char* GetCurrentAnimName();
void ResetLastTriggeredCrAPAnim();

// ---------------------------------------------------------------------------------------
// Look features (1000 to 1127, and 50 for the club view), from the install's feature table.

// The number of category states (0: a continuous feature).
int GetNumCatStates(int feature);
// True when the feature reaches the golfer only when its slider is released.
bool IsSlowSlider(int feature, int index);
// The value of the feature on the golfer create-a-player works on, 0 to 1 (the table's default
// when the golfer has none).
float ReverseLookupCRaPStates(int feature, int index);
// A feature's value as words for the slider's label.
std::string GetCRaPStateDesc(BodyC* body, int feature, int index, float value);
// A feature (1000 to 1127, 50) takes the value (0 to 1); any other first number is a category of
// the catalogue: the entry of (category, sub-category) goes on (apply) or that sub-category's
// item comes off. The body's golfer keeps it and is drawn with it. Each call is counted.
void UpdateCRaPStates(BodyC* body, int feature, int index, float value, bool apply);
// Puts the asset on the body's golfer (in its slot).
void UpdateCRaPStates(BodyC* body, int asset);
int GetCRaPStateUpdates();
// A look slider's value, 0 to 100.
int GetCRAPSlider(int slider);

// ---------------------------------------------------------------------------------------
// The item catalogue, from the install's catalogue file.

int GetNumberOfSubcategoryIndicesForCategory(int category);
int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int category, int subCategory);
// Names in UTF-8 (empty for an unknown item).
std::string GetSubCatName(int category, int subCategory);
std::string GetSubCatElementName(int category, int subCategory, int entry);
int GetPartRetailPrice(int category, int subCategory, int entry);
int GetPartSponsor(int category, int subCategory, int entry);
short GetSlotFromCatSubCatIndexEntryNum(int category, int subCategory, int entry);
// The asset id (above 0), or -1 for an unknown item.
int GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(int category, int subCategory, int entry);
bool GetSubCatIndexAndCatAndEntryNumFromAssetID(int asset, int& category, int& subCategory, int& entry);
// An item's colour (0x00BBGGRR) and shape kind, -1 for an unknown asset.
int GetAssetColour(int asset);
int GetAssetShape(int asset);
// The two attribute upgrades of an asset: kind -1 and value 0 when absent.
void GetPartAttributeUpgrade1ByAssetID(int asset, int& kind, int& value);
void GetPartAttributeUpgrade2ByAssetID(int asset, int& kind, int& value);
// The asset the create-a-player golfer wears in the slot (-1: none), and the slot emptied.
int GetEquippedAsset(short slot);
void UnequipSlot(short slot);
// Marks the asset owned by the front-end golfer (a career golfer).
void FE_SetUserAssetOwned(int asset);
// The shirt of category 1, sub-category 0 that the create-a-player golfer wears (0: none).
int GetCurrentProGolferShirtIndex();
// The glove may change hands with the golfer.
void SetCanSwapGloveFlag(BodyC* body, bool on);
// A new career golfer owns the free items (price 0).
void GiveFreeLookItems(CPlayer* golfer);

// The golfer whose body it is (a body create-a-player or the front end made), or null.
CPlayer* GetLookGolfer(BodyC* body);
// The drawn body's record (height, build, colours) made again from the golfer's look.
void ApplyGolferLook(CPlayer* golfer);

// The tables, read once from the install folder (or again after ReloadLookTables); readers of
// the texts for tests and fuzzing: bad lines are skipped and logged with the name and line.
// False when nothing usable was read.
bool ReadFeatureTable(const std::string& text, const char* name);
bool ReadItemCatalogue(const std::string& text, const char* name);
void ReloadLookTables();
bool LookTablesLoaded();

// The body the console's look commands edit (null: none).
void SetConsoleCrapPlayer(BodyC* body);
BodyC* GetConsoleCrapPlayer();
// Loads the render settings of a screen (99: create-a-player); the last one asked is kept.
void LoadIniRenderSettings(int screen);
int GetLoadedIniRenderSettings();

// Engine side: the golfer whose own body it is (null: the body is gone).
void RegisterLookBody(const BodyC* body, CPlayer* golfer);
// The golfer's look (made empty on first use), kept until the golfer is gone.
struct GolferLookData;
GolferLookData& GetGolferLookData(const CPlayer* golfer);
const GolferLookData* FindGolferLookData(const CPlayer* golfer);
void DropGolferLookData(const CPlayer* golfer);

// The golfer drawn by the golfer views' camera into the viewer's rectangle (the same camera as
// the views' framing): his feet at (x, y, z) in inches before the camera, turned to the facing
// (pi/2 faces the player), mirrored for a left-handed golfer, the body and the club as the
// flags say. Nothing without a golfer or the golfer's model.
void DrawGolferFramed(CPlayer* player, const CRect& viewer, float x, float y, float z, float facing, bool mirrored,
                      bool drawBody, bool drawClub, std::vector<platform::DrawItem>& items);
