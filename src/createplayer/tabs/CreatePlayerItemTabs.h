#pragma once
// The item tabs: the golfer dressed and equipped from the engine's catalogue. The base lists the
// sub-categories and the entries of one category with prices and locks, puts an owned entry on
// the golfer, tries an item on for five seconds or buys it with the career purse, and keeps the
// lines last applied in the tab's slice of "sp.dat" (a 30 x 25 table of entry lines and 30
// sub-category lines). Clothing, accessories and tattoos choose the category with buttons;
// equipment shows the parts of category 12 page by page with the carried clubs.
#include <map>
#include <utility>
#include <vector>

#include "createplayer/tabs/BaseTabShell.h"
#include "interfaces/Clock.h"

class CListBoxShell;
class CheckBoxShell;
class ComboBoxShell;
class CContinuousActionBtn;
class BodyC;
class CareerPlayer;

constexpr int ItemCmd_SubCategory = 242;
constexpr int ItemCmd_Entry = 2823;
constexpr int ItemCmd_TryOn = 31300;
constexpr int ItemCmd_Buy = 31301;
constexpr DWORD ItemTryOnMilliseconds = 5000;
constexpr int ItemTableCategories = 30;
constexpr int ItemTableLines = 25;

// The list rules shared by the item tabs.
int HiddenSubCategoryCount(int category);
bool HasNoneLine(int category, int subCategory);
bool IsAssetHiddenForGender(bool male, int asset);
// What each line of an item list stands for: (sub-category, entry), entry -1 for the None line.
// A career golfer's list leaves out the entries hidden for his sex, and the equipment's gloves
// list only those of his hand; other golfers see every entry.
std::vector<std::pair<int, int>> ItemListLines(int category, int subCategory, bool male, bool career, bool lefty);
// A random sub-category line of the category (one that is listed).
int RandomSubCategory(int category);
// The equipment's attribute text of an asset by sub-category (0: none).
int EquipmentAttributeText(int subCategory, int asset);
// The chip club after a change of the carried clubs: the highest carried club from 8 to 19 that
// is not above the one before, or 20 (none).
int ChipClubAfter(int previous, const bool carried[20]);
bool IsLogoTexture(const char* name);
// The golfer view an accessory shows, by its equip slot: the far hand views for the wrists,
// the head for hats, glasses and ear rings, the wide head view for a necklace.
enum class AccessoryView { FullBody, Head, WideHead, Hand0, Hand180 };
AccessoryView AccessoryViewForSlot(int slot);
// The equipment's blank sponsor logo.
constexpr int EquipmentNoLogo = 2971;
// The sponsor logo after a line is shown: the blank one on an inactive tab or for the None line,
// else the item's logo, or the one before when the item has none (0).
int EquipmentLogoAfter(int previous, bool active, bool none, int itemLogo);

class CharacterItemsTabShell : public CharacterViewTabShell {
public:
    CharacterItemsTabShell(CreatePlayerShell* owner, const CRect& rect);
    ~CharacterItemsTabShell() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void SaveUiState(int mode, BYTE* slice) override;
    void Randomize() override {}

    virtual void CancelTryOn();
    virtual void FillEntryList();
    virtual void UpdatePriceText(int category, int subCategory, int entry);
    virtual void FillSubCategories();
    virtual void PreviewSelectedEntry();
    virtual void BuyItem();
    virtual void TryOnSelectedEntry();
    virtual void OnHandednessChanged() {}
    virtual void EndTryOn();
    int GetSponsorLogo(int category, int subCategory, int entry);

    int GetCategory() const { return m_Category; }
    CListBoxShell* GetEntryList() const { return m_EntryList; }
    ComboBoxShell* GetSubCategoryList() const { return m_SubList; }
    bool IsTryingOn() const { return m_TryingOn; }
    int GetSavedAsset() const { return m_SavedAsset; }
    // Milliseconds since the try-on began.
    DWORD GetTryOnElapsed() const { return m_TryOnClock.LastStamp(0); }
    int GetEntryLine(int category, int line) const;
    int GetSubLine(int category) const;
    // What a line of the entry list stands for: (sub-category, entry), entry -1 for "None".
    std::pair<int, int> LineItem(int line) const;
    int GetLineCount() const { return static_cast<int>(m_LineItems.size()); }
    AnimatedText* GetPriceText() const { return m_PriceText; }
    AnimatedText* GetPurseText() const { return m_PurseAmount; }

    void RandomizeCategory(int category);
    int RandomOwnedEntry(int category, int line);

protected:
    void CreatePriceArea();
    void SetBuyButtons(bool show, bool includeTryOn);
    void CreatePurseBox(int x, int y);
    void UpdatePurseText();
    void ShowPurse();
    void HidePurse();
    void SelectSubLine(int line);
    int SelectedLine();
    int SelectedSubLine();
    bool IsOwned(int asset, int price);
    CareerPlayer* Career();
    BodyC* Body();
    // The line's item on the golfer (or the sub-category's item off for "None").
    void ApplyLine(int line, bool on);
    // A line of the entry list for (sub-category, entry): its text, its thumbnail's name in the
    // archive ("" for none: the stand-in bitmap) and whether it is locked (dimmed).
    void AddEntryLine(int subCategory, int entry, const std::string& text, const std::string& picture, bool locked);
    void AddNoneLine(int subCategory);

    CListBoxShell* m_EntryList = nullptr;
    ComboBoxShell* m_SubList = nullptr;
    int m_Category = 0;
    BYTE m_EntryLines[ItemTableCategories][ItemTableLines] = {};
    BYTE m_SubLines[ItemTableCategories] = {};
    std::vector<std::pair<int, int>> m_LineItems;
    AnimatedText* m_PriceText = nullptr;
    AnimatedText* m_StatusText = nullptr;
    CHighlightBtnShell* m_TryOnButton = nullptr;
    CHighlightBtnShell* m_BuyButton = nullptr;
    StampClock m_TryOnClock;
    bool m_TryingOn = false;
    int m_SavedAsset = -1;
    int m_TryOnLine = 0;
    AnimatedText* m_PurseAmount = nullptr;
    Animate* m_PursePanel = nullptr;
    AnimatedText* m_PurseLabel = nullptr;
    POINT m_TryOnPosition{853, 430};
    POINT m_BuyPosition{853, 455};
    bool m_ReloadPending = true;
    bool m_BuildsOwnPage = false;
};

class CreatePlayerClothing : public CharacterItemsTabShell {
public:
    CreatePlayerClothing(CreatePlayerShell* owner, const CRect& rect);
    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void SaveUiState(int mode, BYTE* slice) override;
    void Randomize() override;
    void SelectCategory(int button);
};

class CreatePlayerAccessories : public CharacterItemsTabShell {
public:
    CreatePlayerAccessories(CreatePlayerShell* owner, const CRect& rect);
    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void Randomize() override;
    void PreviewSelectedEntry() override;
    void SelectCategory(int button);
};

class CreatePlayerTattoos : public CharacterItemsTabShell {
public:
    CreatePlayerTattoos(CreatePlayerShell* owner, const CRect& rect);
    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    void Randomize() override;
    void FillEntryList() override;
    void FillSubCategories() override;
    void PreviewSelectedEntry() override;
    void SelectRegion(int button);
    int GetRegion() const { return m_Region; }

private:
    int m_Region = 0;
};

class CreatePlayerEquipment : public CharacterItemsTabShell {
public:
    CreatePlayerEquipment(CreatePlayerShell* owner, const CRect& rect);
    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void SaveUiState(int mode, BYTE* slice) override;
    void SetViewAngle(float) override {}
    void FillEntryList() override;
    void PreviewSelectedEntry() override;
    void BuyItem() override;
    void TryOnSelectedEntry() override;
    void OnHandednessChanged() override;
    void EndTryOn() override;
    void ShowPage(int page);
    void ClubClicked(int club);
    void FillChipClubs();
    int GetSponsorLogoId() const { return m_SponsorLogoId; }

    int GetSubCategory() const { return m_SubCategory; }
    CheckBoxShell* GetClubBox(int club) const;
    ComboBoxShell* GetChipList() const { return m_ChipList; }
    const std::vector<int>& GetChipChoices() const { return m_ChipChoices; }
    bool IsViewerShown() const { return m_ViewerShown; }
    CContinuousActionBtn* GetRotateButton(bool left) const { return left ? m_RotateLeft : m_RotateRight; }
    AnimatedText* GetViewCaption() const { return m_ViewCaption; }

private:
    void GloveFlag(int line);
    std::map<int, CheckBoxShell*> m_ClubBoxes;
    int m_SubCategory = 0;
    std::vector<int> m_ChipChoices;
    ComboBoxShell* m_ChipList = nullptr;
    AnimatedText* m_ClubCount = nullptr;
    void ShowSponsorLogo(int logo);
    Animate* m_SponsorLogo = nullptr;
    int m_SponsorLogoId = EquipmentNoLogo;
    std::vector<CRadioButtonShell*> m_PageButtons;
    bool m_ViewerShown = true;
    CContinuousActionBtn* m_RotateLeft = nullptr;
    CContinuousActionBtn* m_RotateRight = nullptr;
    AnimatedText* m_ViewCaption = nullptr;
    void ShowViewControls(bool show);
    void CopyBagTextureName(int asset);
};
