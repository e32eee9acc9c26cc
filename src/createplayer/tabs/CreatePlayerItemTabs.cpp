/*
 * Runs the golfer editor's item pages: clothing, accessories, tattoos and equipment. A shared base
 * turns a category and sub-category into list lines, and m_LineItems maps each line back to its
 * engine entry, while m_SubLines and m_EntryLines remember what was chosen. Enter builds the
 * controls, and after that Process answers their states: a category refills the lists, a line is
 * previewed, a try-on is worn for a limited time, and a purchase is paid for and then previewed as
 * owned. The derived tabs handle their own buttons first and then pass on to the base; tattoos
 * skip prices, and equipment builds its whole page itself.
 */
#include "createplayer/tabs/CreatePlayerItemTabs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "createplayer/CharacterViewerShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Body.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferData.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr DWORD ItemText_None = 29629;
constexpr DWORD ItemText_Owned = 31325;
constexpr DWORD ItemText_Locked = 31326;
constexpr DWORD ItemText_Price = 31302;
constexpr DWORD ItemText_PurseLine = 31303;
constexpr DWORD ItemText_NoMoney = 31727;
constexpr DWORD ItemText_Title = 24000;

std::string ItemMoney(int amount) {
    std::string money;
    PrintAmericanMoney(money, amount);
    return money;
}

void ItemBox(DWORD text) {
    CErrorCommand box;
    box.Show(text, ItemText_Title, 0);
}

// A category button of a tab's column.
struct ItemButtonRow {
    // Button is both the control's id and the state that Process receives when it is pressed.
    // Region matters to the tattoo rows alone, where it is the first engine sub-category of a body
    // region; the other tables leave it 0.
    int Button, Help, Category, Picture, Region;
};
const ItemButtonRow ClothingRows[] = {{31820, 20455, 0, 4080, 0},  {31821, 20456, 1, 4081, 0}, {31822, 20457, 2, 4082, 0},
                                      {31823, 20458, 7, 4083, 0},  {31824, 20459, 23, 4084, 0}};
const ItemButtonRow AccessoryRows[] = {{31826, 20465, 8, 4100, 0}, {31827, 20466, 19, 4101, 0}, {31829, 20468, 20, 4102, 0}};
const ItemButtonRow TattooRows[] = {{31831, 20472, 17, 4104, 7}, {31832, 20473, 17, 4105, 9}, {31820, 20477, 17, 4106, 3},
                                    {31821, 20478, 17, 4107, 0}, {31842, 20479, 17, 4108, 5}};

// Gives null for a button outside the table. The Process methods rely on that to tell their own
// buttons from the other states that pass through.
template <std::size_t N>
const ItemButtonRow* ItemRow(const ItemButtonRow (&rows)[N], int button) {
    for (const ItemButtonRow& row : rows)
        if (row.Button == button)
            return &row;
    return nullptr;
}

// The bitmap of a sponsor's logo (0: none).
int PartSponsorLogoId(int sponsor) {
    // Sponsor 11 yields 0, which EquipmentLogoAfter takes as "keep the logo now shown". A sponsor
    // outside 0 to 22 gets 2972 instead, so the table is never read past its ends.
    static const int logos[] = {2973, 2974, 2989, 2975, 2976, 2972, 2972, 2977, 2990, 2978, 2979, 0,
                                2980, 2981, 2982, 2987, 2986, 2984, 2988, 2985, 2991, 2994, 2995};
    return sponsor >= 0 && sponsor < static_cast<int>(std::size(logos)) ? logos[sponsor] : 2972;
}

// An item list: each line its item's thumbnail, then the columns at the stops (design units).
constexpr int ItemLineHeight = 30;
constexpr DWORD ItemStandInBitmap = 11147;
// Builds the list's layout in design units scaled to the screen. With a line height of 30 the
// thumbnail runs from 2 to 28, so it is 26 units square, and the text starts at 36. The stops are
// the column positions for the tab characters that the FillEntryList methods put between name,
// price and the other columns.
GraphicListBoxInfo* NewItemListInfo(CAnimatedDisplayShell* screen, std::initializer_list<int> stops) {
    auto* info = new GraphicListBoxInfo(capui::Scaled(screen, CRect(170, 195, 438, 645)), 12, 0, 0xFFFFFF, 0xFFFFFFFF, 0,
                                        CPoint(0, 0));
    // The thumbnail fills the line's height less 2 above and below; the text starts after it.
    const CRect line = capui::Scaled(screen, CRect(0, 0, ItemLineHeight + 6, ItemLineHeight));
    const CRect picture = capui::Scaled(screen, CRect(2, 2, ItemLineHeight - 2, ItemLineHeight - 2));
    info->SetLineOffset(line.bottom);
    info->SetGraphicOffset(picture.left, picture.top, line.right, 0);
    info->SetLinePictureSize(picture.Width(), picture.Height());
    info->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    info->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    for (int stop : stops)
        info->AddTabStop(static_cast<unsigned>(capui::Scaled(screen, CRect(0, 0, stop, 0)).right));
    return info;
}

// A region's number is its first engine sub-category and the result is how many follow on from it:
// region 0 covers 0 to 2, region 3 covers 3 and 4, region 5 covers 5 and 6, region 7 covers 7 and
// 8, region 9 covers 9 and 10. Any other region gives 0 and so an empty sub-category list.
int TattooRegionCount(int region) { return region == 0 ? 3 : (region == 3 || region == 5 || region == 7 || region == 9) ? 2 : 0; }

// Equipment pages: button, sub-category, picture, held club (-1 unchanged), view.
struct EquipmentPageRow {
    int Button, Sub, Picture, Club, View, Help;
};
const EquipmentPageRow EquipmentPages[] = {
    {31834, 1, 4070, 0, 1, 20505},  {31835, 2, 4071, 3, 1, 20506},  {31836, 3, 4072, 10, 1, 20507},
    {31837, 4, 4073, 17, 1, 20508}, {31838, 5, 4074, 20, 1, 20509}, {31839, 6, 4075, 0, 2, 20510},
    {31840, 7, 4076, -1, 0, 20511}, {31841, 8, 4077, 0, 3, 20512},  {31842, 9, 4078, 0, 4, 20513},
};

} // namespace

// ---------------------------------------------------------------------------------------
// Rules

int HiddenSubCategoryCount(int category) {
    // In these categories the engine's sub-category 0 is not offered, so a line of the
    // sub-category list is one less than its engine number. ItemSubOfLine adds the count back;
    // both must use this function or lines and sub-categories drift apart.
    switch (category) {
    case 0: case 1: case 2: case 7: case 8: case 12: case 19: case 20: case 23: case 26: case 27: case 28: case 29:
        return 1;
    default: return 0;
    }
}

bool HasNoneLine(int category, int subCategory) {
    switch (category) {
    case 0: case 8: case 17: case 19: case 20: case 23: return true;
    case 12: return subCategory == 9;
    default: return false;
    }
}

bool IsAssetHiddenForGender(bool male, int asset) {
    // Assets 3776 to 3781 are hidden from both genders. After that a male golfer loses 2649 and
    // 3839 to 3846, and a female golfer loses 3847 to 3854.
    if (asset >= 3776 && asset <= 3781)
        return true;
    if (male)
        return asset == 2649 || (asset >= 3839 && asset <= 3846);
    return asset >= 3847 && asset <= 3854;
}

int RandomSubCategory(int category) {
    // The result is a line of the sub-category list, not an engine sub-category; callers convert
    // it with ItemSubOfLine. Category 20 loses one more because its sub-category 2 is not listed:
    // with 5 engine sub-categories, 5 - 1 - 1 leaves 3 lines to draw from.
    const int n = GetNumberOfSubcategoryIndicesForCategory(category) - (category == 20 ? 1 : 0) -
                  HiddenSubCategoryCount(category);
    // A category with no listed sub-category has nothing to pick.
    if (n <= 0)
        return -1;
    int line = random(n);
    if (category == 19 && line == 1)
        line = 2;
    return line;
}

int EquipmentAttributeText(int subCategory, int asset) {
    // Each part can carry two upgrades, a kind (k) and an amount (v). The starting values of -1
    // and 0 make an upgrade that is not filled in add nothing to the sums below.
    int k1 = -1, v1 = 0, k2 = -1, v2 = 0;
    GetPartAttributeUpgrade1ByAssetID(asset, k1, v1);
    GetPartAttributeUpgrade2ByAssetID(asset, k2, v2);
    // Turns a sum into one of three texts: 0 or less, exactly 1, or more. For sub-category 2,
    // amounts of 1 and 0 give 31328, and amounts of 1 and 1 give 31327.
    auto pick = [](int sum, int zero, int one, int more) { return sum <= 0 ? zero : sum == 1 ? one : more; };
    switch (subCategory) {
    case 1: return pick((k1 == 0 || k1 == 1 ? v1 : 0) + (k2 == 0 || k2 == 1 ? v2 : 0), 31338, 31336, 31337);
    case 2: case 3: case 4: return pick(v1 + v2, 31329, 31328, 31327);
    case 6: return pick(v1 + v2, 31333, 31334, 31335);
    case 7: {
        // Kinds 0 and 1 are weighed against kind 10 and the text names the larger side. With kind
        // 0 at 2 and kind 10 at 1, a is 2 and b is 1, so the text is 31332; a tie, including no
        // upgrades at all, gives 31331.
        const int a = (k1 == 0 || k1 == 1 ? v1 : 0) + (k2 == 0 || k2 == 1 ? v2 : 0);
        const int b = (k1 == 10 ? v1 : 0) + (k2 == 10 ? v2 : 0);
        return b > a ? 31330 : a > b ? 31332 : 31331;
    }
    // 0 means no text, and the equipment list then leaves that column empty.
    default: return 0;
    }
}

// Produces the lines in display order as pairs of sub-category and entry, with entry -1 for the
// None line. Because entries can be skipped, a line's position says nothing about its entry
// number, which is why the tabs keep the pairs. The gender and hand filters apply to career
// golfers only; for others each entry is listed.
std::vector<std::pair<int, int>> ItemListLines(int category, int subCategory, bool male, bool career, bool lefty) {
    std::vector<std::pair<int, int>> lines;
    if (HasNoneLine(category, subCategory))
        lines.emplace_back(subCategory, -1);
    const int n = GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, subCategory);
    for (int i = 0; i < n; ++i) {
        if (career) {
            if (IsAssetHiddenForGender(male, GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, subCategory, i)))
                continue;
            // Gloves by hand: slot 9 for a right-handed golfer, the others for a left-handed one.
            if (category == 12 && subCategory == 9 && (GetSlotFromCatSubCatIndexEntryNum(12, 9, i) == 9) == lefty)
                continue;
        }
        lines.emplace_back(subCategory, i);
    }
    return lines;
}

int ChipClubAfter(int previous, const bool carried[20]) {
    // Picks the highest carried club from 8 up that does not exceed the previous choice, since the
    // loop climbs and the last match wins. With 8, 12 and 17 carried and 15 before, the answer is
    // 12. A previous value of 20 gives the highest carried club, and 20 comes back when nothing
    // fits.
    int chip = 20;
    for (int club = 8; club < 20; ++club)
        if (carried[club] && previous >= club)
            chip = club;
    return chip;
}

int EquipmentLogoAfter(int previous, bool active, bool none, int itemLogo) {
    // The None line shows the blank logo: counted as an item line, it would show the logo of
    // the list's last item.
    if (!active || none)
        return EquipmentNoLogo;
    // An item whose logo id is 0 leaves the previous logo standing.
    return itemLogo ? itemLogo : previous;
}

bool IsLogoTexture(const char* name) {
    if (!name)
        return false;
    // The comparison ignores case, so "hatlogos" matches as well. A null name is answered before
    // the loop because strcasecmp may not be given one.
    for (const char* logo : {"ArmTattoos", "LegTattoos", "ShirtLogos", "HatLogos"})
        if (strcasecmp(name, logo) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// The base

CharacterItemsTabShell::CharacterItemsTabShell(CreatePlayerShell* owner, const CRect& rect)
    : CharacterViewTabShell(owner, rect) {
    m_PanelPictureId = 2871;
}

CharacterItemsTabShell::~CharacterItemsTabShell() = default;

CareerPlayer* CharacterItemsTabShell::Career() { return m_Golfer.GetCareerPlayer(); }

BodyC* CharacterItemsTabShell::Body() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    return golfer ? golfer->GetBody() : nullptr;
}

bool CharacterItemsTabShell::IsOwned(int asset, int price) {
    // Without a career golfer nothing counts as owned, and an asset of 0 or less is never owned,
    // whatever its price.
    CareerPlayer* career = Career();
    // Free items belong to every golfer.
    return career && asset > 0 && (career->IsAssetOwned(asset) || price == 0);
}

int CharacterItemsTabShell::GetEntryLine(int category, int line) const {
    if (category < 0 || category >= ItemTableCategories || line < 0 || line >= ItemTableLines)
        return 0;
    return m_EntryLines[category][line];
}

int CharacterItemsTabShell::GetSubLine(int category) const {
    return category >= 0 && category < ItemTableCategories ? m_SubLines[category] : 0;
}

// A line outside the list gives {-1, -1}. Callers test the sub-category for "no such line" and the
// entry for "None or no such line", so a selection of -1 can be passed straight in.
std::pair<int, int> CharacterItemsTabShell::LineItem(int line) const {
    if (line < 0 || line >= static_cast<int>(m_LineItems.size()))
        return {-1, -1};
    return m_LineItems[static_cast<std::size_t>(line)];
}

void CharacterItemsTabShell::Enter() {
    CharacterViewTabShell::Enter();
    m_SubList = CreateComboBox(m_Screen, 4, 0, ItemCmd_SubCategory, 173, 150, m_Screen->GetScaleX(), m_Screen->GetScaleY(),
                               false, false);
    if (m_SubList) {
        // The chosen part shows in gold: the list's red would not read on its blue box.
        m_SubList->GetComboInfo()->SetHighlightColor(0x62C8E8);
        m_SubList->SetSortOrder(static_cast<SortOrder>(36));
        AddTabControl(m_SubList);
    }
    // The two stops serve the columns after the name: the price or the owned text, and the locked
    // text.
    GraphicListBoxInfo* info = NewItemListInfo(m_Screen, {128, 62});
    m_EntryList = new CListBoxShell(m_Screen, info, ItemCmd_Entry, 1052, nullptr, m_Screen->GetScaleX(), m_Screen->GetScaleY(),
                                    0, 1.0f);
    m_EntryList->SetSortOrder(static_cast<SortOrder>(35));
    m_EntryList->SetHelpTextId(20471);
    AddTabControl(m_EntryList);
    // Both positions must be set before CreatePriceArea, which places the plate, the two text
    // lines and the buttons relative to them.
    m_TryOnPosition = {853, 630};
    m_BuyPosition = {853, 655};
    CreatePriceArea();
    // Needs the sub-category list and the item list to exist already, since it fills the first and
    // then the second. The call is virtual, so the tattoos tab runs its own version here.
    FillSubCategories();
    // Makes the first preview of an item that may be worn reload the body, even if its line is the
    // remembered one. PreviewSelectedEntry clears the flag, so the reload happens once.
    m_ReloadPending = true;
}

void CharacterItemsTabShell::CreatePriceArea() {
    // Above the two buttons, right of the golfer panel.
    const int left = m_TryOnPosition.x - 155;
    // A dark plate under the two lines: they stand over the turning golfer.
    AddDrawable(capui::Picture(m_Screen, 2879, left - 6, m_TryOnPosition.y - 52, 35));
    m_PriceText = static_cast<AnimatedText*>(AddDrawable(capui::Text(
        m_Screen, 0, "", CRect(left, m_TryOnPosition.y - 50, left + 300, m_TryOnPosition.y - 26), 10, 36, 0xFFFFFF, 36)));
    m_StatusText = static_cast<AnimatedText*>(AddDrawable(capui::Text(
        m_Screen, 0, "", CRect(left, m_TryOnPosition.y - 26, left + 300, m_TryOnPosition.y - 2), 10, 36, 0xFFFFFF, 36)));
    m_TryOnButton = CreateTextButton(m_Screen, 1, GetBmpInstance(), ItemCmd_TryOn, ItemCmd_TryOn, m_TryOnPosition.x - 155,
                                     m_TryOnPosition.y, m_Screen->GetScaleX(), m_Screen->GetScaleY());
    m_BuyButton = CreateTextButton(m_Screen, 1, GetBmpInstance(), ItemCmd_Buy, ItemCmd_Buy, m_BuyPosition.x - 155,
                                   m_BuyPosition.y + 5, m_Screen->GetScaleX(), m_Screen->GetScaleY());
    AddTabControl(m_TryOnButton);
    AddTabControl(m_BuyButton);
    if (CareerPlayer* career = Career()) {
        std::string status;
        FormatTextId(status, 31489, ItemMoney(static_cast<int>(career->GetCurrentPurse())).c_str());
        m_StatusText->SetText(status.c_str());
    }
}

void CharacterItemsTabShell::SetBuyButtons(bool show, bool includeTryOn) {
    // The buttons are shown only while the tab is active, so a list refilled in the background
    // cannot bring them onto another tab. Passing includeTryOn as false hides the try-on button
    // while the buy button still appears.
    for (CHighlightBtnShell* button : {m_TryOnButton, m_BuyButton}) {
        if (!button)
            continue;
        const bool on = show && (button == m_BuyButton || includeTryOn) && IsActive();
        if (on) {
            ShowControl(button);
            button->EnableInState(ButtonState_Up);
        } else {
            button->DisableInState(ButtonState_Up);
            HideControl(button);
        }
    }
}

void CharacterItemsTabShell::CreatePurseBox(int x, int y) {
    m_PursePanel = AddDrawable(capui::Picture(m_Screen, 2878, x, y, 34));
    m_PurseLabel = static_cast<AnimatedText*>(
        AddDrawable(capui::Text(m_Screen, 25488, nullptr, CRect(x + 7, y + 13, x + 100, y + 28), 10, 33, 0xFFFFFF)));
    m_PurseAmount = static_cast<AnimatedText*>(
        AddDrawable(capui::Text(m_Screen, 0, "", CRect(x + 7, y + 31, x + 100, y + 44), 10, 33, 0xFFFFFF)));
    // m_PurseAmount also serves as the sign that the box exists: updating, showing and hiding all
    // return early without it. The tattoos tab never calls this method, so for it those calls do
    // nothing.
    UpdatePurseText();
}

void CharacterItemsTabShell::UpdatePurseText() {
    if (!m_PurseAmount)
        return;
    CareerPlayer* career = Career();
    m_PurseAmount->SetText(ItemMoney(career ? static_cast<int>(career->GetCurrentPurse()) : 0).c_str());
}

void CharacterItemsTabShell::ShowPurse() {
    if (!m_PurseAmount)
        return;
    UpdatePurseText();
    for (Animate* drawable : {m_PursePanel, static_cast<Animate*>(m_PurseLabel), static_cast<Animate*>(m_PurseAmount)})
        ShowDrawable(drawable);
}

void CharacterItemsTabShell::HidePurse() {
    if (!m_PurseAmount)
        return;
    for (Animate* drawable : {m_PursePanel, static_cast<Animate*>(m_PurseLabel), static_cast<Animate*>(m_PurseAmount)})
        HideDrawable(drawable);
}

// Checked against m_LineItems as well as for no selection, so a result of 0 or more always has a
// pair behind it.
int CharacterItemsTabShell::SelectedLine() {
    if (!m_EntryList)
        return -1;
    const int line = m_EntryList->GetSelection(0);
    return line >= 0 && line < static_cast<int>(m_LineItems.size()) ? line : -1;
}

int CharacterItemsTabShell::SelectedSubLine() {
    if (!m_SubList)
        return 0;
    const int line = m_SubList->GetSelection(0);
    return line < 0 ? 0 : line;
}

void CharacterItemsTabShell::SelectSubLine(int line) {
    if (m_SubList && line >= 0 && line < m_SubList->GetNumLines())
        m_SubList->SetSelection(line, true);
    else if (m_SubList && m_SubList->GetNumLines() > 0)
        m_SubList->SetSelection(0, true);
}

void CharacterItemsTabShell::FillSubCategories() {
    if (!m_SubList)
        return;
    m_SubList->SetText("");
    const int n = GetNumberOfSubcategoryIndicesForCategory(m_Category);
    // Starts after the hidden sub-category and leaves out sub-category 2 of category 20.
    // ItemSubOfLine undoes exactly these two omissions, so a change here must be matched there.
    for (int i = HiddenSubCategoryCount(m_Category); i < n; ++i)
        if (!(m_Category == 20 && i == 2))
            m_SubList->AnimatedList::AddString(GetSubCatName(m_Category, i).c_str());
    // The remembered line has to be selected before the items are filled, because FillEntryList
    // reads the selection to know which sub-category to list.
    SelectSubLine(GetSubLine(m_Category));
    FillEntryList();
}

// The engine sub-category of a sub-category line (category 20 does not list its sub-category 2).
static int ItemSubOfLine(int category, int line) {
    int sub = line + HiddenSubCategoryCount(category);
    if (category == 20 && sub >= 2)
        ++sub;
    return sub;
}

void CharacterItemsTabShell::AddNoneLine(int subCategory) {
    AddEntryLine(subCategory, -1, TextOfId(ItemText_None), "", false);
}

void CharacterItemsTabShell::AddEntryLine(int subCategory, int entry, const std::string& text, const std::string& picture,
                                          bool locked) {
    auto* graphic = dynamic_cast<GraphicListBoxInfo*>(m_EntryList->GetListInfo());
    if (!graphic) {
        m_EntryList->AnimatedList::AddString(text.c_str());
    } else {
        // The thumbnail from the screen's archive; the stand-in bitmap for a line without one.
        if (picture.empty())
            graphic->AddBitmapLine(text.c_str(), ItemStandInBitmap, locked);
        else
            graphic->AddPictureLine(text.c_str(), picture.c_str(), ItemStandInBitmap, locked, GetThumbnailArchive());
        m_EntryList->TouchAnim();
    }
    // Each line added to the list adds one pair here, in the same order. Everything that reads a
    // selection depends on that match, so lines must not be added to m_EntryList by any other
    // route.
    m_LineItems.emplace_back(subCategory, entry);
}

static std::string ItemThumbnailName(int asset) { return std::to_string(asset) + ".dds"; }

void CharacterItemsTabShell::FillEntryList() {
    if (!m_EntryList)
        return;
    if (m_PriceText)
        m_PriceText->Hide();
    // The list and its pairs are emptied together; clearing one alone would leave lines pointing
    // at the wrong entries.
    m_EntryList->SetText("");
    m_LineItems.clear();
    const int s = ItemSubOfLine(m_Category, SelectedSubLine());
    int selection = -1;
    CPlayer* golfer = m_Golfer.GetPlayer();
    CareerPlayer* career = Career();
    const bool male = !golfer || golfer->IsMale();
    for (const auto& [sub, i] : ItemListLines(m_Category, s, male, career != nullptr, false)) {
        if (i < 0) {
            AddNoneLine(s);
            selection = 0;
            continue;
        }
        const std::string name = GetSubCatElementName(m_Category, s, i);
        // Without a career golfer the lines carry a name only: prices, ownership and thumbnails
        // are left out, and no equipped item is looked for.
        if (!career) {
            AddEntryLine(s, i, name, "", false);
            continue;
        }
        const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(m_Category, s, i);
        if (GetEquippedAsset(GetSlotFromCatSubCatIndexEntryNum(m_Category, s, i)) == asset)
            selection = static_cast<int>(m_LineItems.size());
        const int price = GetPartRetailPrice(m_Category, s, i);
        const std::string owned = IsOwned(asset, price) ? TextOfId(ItemText_Owned) : ItemMoney(price);
        const std::string locked = career->IsAssetLocked(asset) ? TextOfId(ItemText_Locked) : std::string();
        AddEntryLine(s, i, name + "\t" + owned + "\t" + locked, ItemThumbnailName(asset), false);
    }
    if (selection >= 0)
        m_EntryList->SetSelection(selection, true);
    m_EntryList->ScrollToSelection();
    if (m_Category == 19)
        SelectedSubLine() == 3 ? ShowHeadCloseUp() : ShowFullBody();
    else if (m_Category == 20)
        SelectedSubLine() == 2 ? ShowHeadCloseUp() : ShowFullBody();
    // Both buttons stay hidden until PreviewSelectedEntry finds an item that can be bought.
    SetBuyButtons(false, true);
}

void CharacterItemsTabShell::UpdatePriceText(int category, int subCategory, int entry) {
    if (!m_PriceText)
        return;
    // For None, or for no item, only the price is hidden; the purse line keeps its last text.
    if (entry < 0) {
        m_PriceText->Hide();
        return;
    }
    std::string price;
    FormatTextId(price, ItemText_Price, ItemMoney(GetPartRetailPrice(category, subCategory, entry)).c_str());
    m_PriceText->SetText(price.c_str());
    if (IsActive())
        ShowDrawable(m_PriceText);
    if (CareerPlayer* career = Career()) {
        std::string status;
        FormatTextId(status, ItemText_PurseLine, ItemMoney(static_cast<int>(career->GetCurrentPurse())).c_str());
        if (m_StatusText)
            m_StatusText->SetText(status.c_str());
    }
}

void CharacterItemsTabShell::ApplyLine(int line, bool on) {
    const auto [sub, entry] = LineItem(line);
    if (sub < 0)
        return;
    // The None line is applied as entry 0 switched off, since -1 is not an entry. A line outside
    // the list has already been turned away through its sub-category of -1.
    UpdateCRaPStates(Body(), m_Category, sub, static_cast<float>(entry < 0 ? 0 : entry), on && entry >= 0);
}

// Shows the price of the selected line and, if the golfer may wear it, puts it on and remembers
// it. Items that are for sale are left off the body and get the two buttons instead; locked ones
// get neither. During a try-on it does nothing, so the tried item and the saved one are not
// disturbed.
void CharacterItemsTabShell::PreviewSelectedEntry() {
    if (m_TryingOn)
        return;
    const int line = SelectedLine();
    if (line < 0)
        return;
    const auto [s, entry] = LineItem(line);
    const bool none = entry < 0;
    const int asset = none ? -1 : GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(m_Category, s, entry);
    UpdatePriceText(m_Category, s, entry);
    CareerPlayer* career = Career();
    if (!career)
        return;
    const int price = none ? 0 : GetPartRetailPrice(m_Category, s, entry);
    const bool owned = !none && IsOwned(asset, price);
    const bool locked = !none && career->IsAssetLocked(asset);
    if (none || owned || locked) {
        if (m_PriceText)
            m_PriceText->Hide();
        SetBuyButtons(false, true);
    } else {
        SetBuyButtons(true, true);
    }
    // Only an owned, unlocked item or None is put on for good. The buttons have been settled above
    // for all cases, so returning early from here on leaves the page consistent.
    if ((owned && !locked) || none) {
        const int subLine = SelectedSubLine();
        // The line already remembered for this sub-category is not applied again, unless the first
        // body reload is still due.
        if (GetSubLine(m_Category) == subLine && GetEntryLine(m_Category, subLine) == line && !m_ReloadPending)
            return;
        // Lines are stored as bytes, and the bounds are tested first because both numbers index
        // the tables directly.
        if (m_Category < ItemTableCategories && subLine < ItemTableLines) {
            m_SubLines[m_Category] = static_cast<BYTE>(subLine);
            m_EntryLines[m_Category][subLine] = static_cast<BYTE>(line);
        }
        ApplyLine(line, !none);
        if (m_ReloadPending) {
            if (BodyC* body = Body())
                body->ReloadBody();
            m_ReloadPending = false;
        }
        if (!m_TryingOn)
            m_SavedAsset = asset;
    }
}

void CharacterItemsTabShell::TryOnSelectedEntry() {
    const int line = SelectedLine();
    if (line < 0)
        return;
    // The selection is frozen for as long as the item is tried on; EndTryOn and BuyItem release it
    // again.
    if (m_EntryList)
        m_EntryList->EnableSelection(false);
    const auto [s, entry] = LineItem(line);
    // What the slot holds has to be read before ApplyLine replaces it. If a try-on is already
    // running, the first saved piece is kept, so the tried item is never mistaken for the golfer's
    // own.
    if (!m_TryingOn)
        m_SavedAsset = entry < 0 ? -1 : GetEquippedAsset(GetSlotFromCatSubCatIndexEntryNum(m_Category, s, entry));
    m_TryOnLine = line;
    ApplyLine(line, true);
    // Starts the time that Process compares with ItemTryOnMilliseconds.
    m_TryOnClock.Stamp(0);
    m_TryingOn = true;
    SetBuyButtons(false, true);
}

// Takes the tried item off and puts the saved piece back, in that order, since both may use the
// same slot. It works from m_TryOnLine together with the current m_Category and m_LineItems, so it
// has to run before any of these change.
void CharacterItemsTabShell::EndTryOn() {
    if (m_EntryList)
        m_EntryList->EnableSelection(true);
    m_TryingOn = false;
    const auto [s, entry] = LineItem(m_TryOnLine);
    if (s >= 0 && entry >= 0 && GetSlotFromCatSubCatIndexEntryNum(m_Category, s, entry) == 16)
        UnequipSlot(16);
    if (s >= 0)
        UpdateCRaPStates(Body(), m_Category, s, static_cast<float>(std::max(entry, 0)), false);
    int category = 0, sub = 0, back = 0;
    // The saved asset is looked up again as category, sub-category and entry. With 0 or less,
    // meaning nothing was worn, or an asset the lookup does not find, the golfer is left without a
    // piece.
    if (m_SavedAsset > 0 && GetSubCatIndexAndCatAndEntryNumFromAssetID(m_SavedAsset, category, sub, back))
        UpdateCRaPStates(Body(), category, sub, static_cast<float>(back), true);
    SetBuyButtons(true, true);
}

void CharacterItemsTabShell::CancelTryOn() {
    if (m_TryingOn)
        EndTryOn();
}

void CharacterItemsTabShell::BuyItem() {
    const int line = SelectedLine();
    const auto [s, entry] = LineItem(line);
    CareerPlayer* career = Career();
    if (career && entry >= 0) {
        const int price = GetPartRetailPrice(m_Category, s, entry);
        // The purse may be spent to the last unit: a purse of 500 buys an item priced 500, while
        // 501 is refused. A refusal returns before anything changes, so a running try-on carries
        // on.
        if (career->GetCurrentPurse() < static_cast<unsigned>(price)) {
            ItemBox(ItemText_NoMoney);
            return;
        }
        const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(m_Category, s, entry);
        career->SetAssetOwned(asset, true);
        FE_SetUserAssetOwned(asset);
        career->WithdrawMoney(price);
        UpdatePurseText();
        CSoundCommand sound;
        sound.Play(static_cast<InterfaceSounds>(8));
    }
    if (m_EntryList)
        m_EntryList->EnableSelection(true);
    // Ends the try-on without EndTryOn, so the bought item is not taken off. It must be cleared
    // before PreviewSelectedEntry, which returns at once while it is set and would then not record
    // the new item.
    m_TryingOn = false;
    // The list again with the line's column reading owned; the bought line stays selected.
    FillEntryList();
    // FillEntryList selects the equipped item, which is a different line when the item was bought
    // without being tried on, so the bought line is selected again.
    if (m_EntryList && line >= 0)
        m_EntryList->SetSelection(line, true);
    // The item now counts as owned, so this call hides the buttons, puts it on and remembers its
    // line.
    PreviewSelectedEntry();
}

int CharacterItemsTabShell::GetSponsorLogo(int category, int subCategory, int entry) {
    return PartSponsorLogoId(GetPartSponsor(category, subCategory, entry));
}

// The item states count only for the active tab, while a change of hand is taken in either case,
// because it affects lists and models that are not on show. Derived tabs deal with their own
// buttons first and then call this.
unsigned CharacterItemsTabShell::Process() {
    if (IsActive()) {
        switch (GetState()) {
        case CapCmd_HandChanged: OnHandednessChanged(); break;
        case ItemCmd_SubCategory: FillEntryList(); break;
        case ItemCmd_Entry: PreviewSelectedEntry(); break;
        case ItemCmd_TryOn: TryOnSelectedEntry(); break;
        case ItemCmd_Buy: BuyItem(); break;
        default: break;
        }
    } else if (GetState() == CapCmd_HandChanged) {
        OnHandednessChanged();
    }
    // Tested outside the active check, so a try-on also runs out while another tab is in front.
    if (m_TryingOn && m_TryOnClock.LastStamp(0) > ItemTryOnMilliseconds)
        EndTryOn();
    return CharacterViewTabShell::Process();
}

bool CharacterItemsTabShell::ActivateTab() {
    ShowPurse();
    return CharacterViewTabShell::ActivateTab();
}

bool CharacterItemsTabShell::DeactivateTab() {
    HidePurse();
    return CharacterViewTabShell::DeactivateTab();
}

// The slice holds the entry-line table from its start and the sub-category lines from byte 750.
// Every mode but CapState_Save reads from it, including CapState_NoFile, for which derived tabs
// prepare beforehand. A null slice changes nothing.
void CharacterItemsTabShell::SaveUiState(int mode, BYTE* slice) {
    if (!slice)
        return;
    if (mode == CapState_Save) {
        std::memcpy(slice, m_EntryLines, sizeof(m_EntryLines));
        std::memcpy(slice + 750, m_SubLines, sizeof(m_SubLines));
        return;
    }
    std::memcpy(m_EntryLines, slice, sizeof(m_EntryLines));
    std::memcpy(m_SubLines, slice + 750, sizeof(m_SubLines));
    // Lines beyond their lists (a damaged file) are ignored: the tab keeps its default.
    for (int category = 0; category < ItemTableCategories; ++category) {
        const int subs = GetNumberOfSubcategoryIndicesForCategory(category) - HiddenSubCategoryCount(category);
        if (m_SubLines[category] >= std::max(subs, 1))
            m_SubLines[category] = 0;
        for (int line = 0; line < ItemTableLines; ++line) {
            // The tattoos tab files its lines under the engine sub-category itself, so category 17
            // needs no conversion.
            const int sub = category == 17 ? line : ItemSubOfLine(category, line);
            const int lines = GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, sub) + (HasNoneLine(category, sub) ? 1 : 0);
            if (m_EntryLines[category][line] >= std::max(lines, 1))
                m_EntryLines[category][line] = 0;
        }
    }
}

int CharacterItemsTabShell::RandomOwnedEntry(int category, int line) {
    const int s = ItemSubOfLine(category, line);
    const int n = GetNumberOfEntriesForCategoryAndSubcategoryIndex(category, s);
    if (n <= 0)
        return -1;
    // Tattoos: only the listed designs (6 and up), as list lines.
    if (category == 17)
        return n > 6 ? 1 + random(n - 6) : -1;
    if (!Career())
        return -1;
    // The search starts at a random entry and goes up to the end, then from the same entry down to
    // 0, so every entry is tried before -1 is returned. With 5 entries and a start at 3, the order
    // is 3, 4, 3, 2, 1, 0.
    const int r = random(n);
    auto usable = [&](int i) {
        const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(category, s, i);
        CPlayer* golfer = m_Golfer.GetPlayer();
        return asset > 0 && !Career()->IsAssetLocked(asset) && IsOwned(asset, GetPartRetailPrice(category, s, i)) &&
               !IsAssetHiddenForGender(!golfer || golfer->IsMale(), asset);
    };
    for (int i = r; i < n; ++i)
        if (usable(i))
            return i;
    for (int i = r; i >= 0; --i)
        if (usable(i))
            return i;
    return -1;
}

// Picks and applies a random owned item and records its lines, but does not touch the lists; the
// caller refills them afterwards. If no sub-category or usable entry is found, the category stays
// as it was.
void CharacterItemsTabShell::RandomizeCategory(int category) {
    const int line = RandomSubCategory(category);
    if (line < 0)
        return;
    const int entry = RandomOwnedEntry(category, line);
    if (entry < 0 || category >= ItemTableCategories || line >= ItemTableLines)
        return;
    const int s = ItemSubOfLine(category, line);
    const bool none = HasNoneLine(category, s);
    // Categories 0 and 8 mostly go without.
    const bool off = none && (category == 0 || category == 8) && random(3) != 0;
    m_SubLines[category] = static_cast<BYTE>(line);
    // The entry whose ownership was tested is the one applied (one line further with "None").
    m_EntryLines[category][line] = static_cast<BYTE>(off ? 0 : entry + (none ? 1 : 0));
    UpdateCRaPStates(Body(), category, s, static_cast<float>(entry), !off);
}

// ---------------------------------------------------------------------------------------
// Clothing

CreatePlayerClothing::CreatePlayerClothing(CreatePlayerShell* owner, const CRect& rect) : CharacterItemsTabShell(owner, rect) {}

void CreatePlayerClothing::Enter() {
    CharacterItemsTabShell::Enter();
    m_SectionPicture = AddDrawable(capui::Picture(m_Screen, 4080, 24, 175, 34));
    if (m_PanelHeading)
        m_PanelHeading->SetText(TextOfId(31319).c_str());
    int y = 257;
    CPlayer* golfer = m_Golfer.GetPlayer();
    // For a shipped golfer only button 31821, category 1, stays usable, and it starts pressed in
    // place of 31820.
    const bool shipped = golfer && golfer->IsShippedPlayer();
    for (const ItemButtonRow& row : ClothingRows) {
        CRadioButtonShell* button =
            CreateTabRadioButton(m_Screen, row.Button, POINT{m_Screen->ScaleX(25), m_Screen->ScaleY(y)}, &m_TabRadioGroup);
        button->SetHelpTextId(row.Help);
        AddTabControl(button);
        if (shipped && row.Button != 31821)
            button->DisableInState(ButtonState_Up);
        if (row.Button == (shipped ? 31821 : 31820))
            button->SetButtonState(ButtonState_Down);
        y += 31;
    }
    if (m_RandomizeButton)
        m_RandomizeButton->SetHelpTextId(20841);
    m_Category = shipped ? 1 : 0;
    // Queues the first page's button state, which Process picks up to fill the lists before the
    // tab is first shown.
    if (!shipped)
        AddState(31820);
    // The height follows from the buttons: five of them, 31 apart from 257, end at 412.
    CreatePurseBox(25, 412);
}

void CreatePlayerClothing::SelectCategory(int button) {
    const ItemButtonRow* row = ItemRow(ClothingRows, button);
    if (!row)
        return;
    if (m_SectionPicture)
        m_SectionPicture->SwapAnim(static_cast<DWORD>(row->Picture));
    // The category must be set before the fill, which reads it to list the sub-categories and to
    // find the remembered line.
    m_Category = row->Category;
    FillSubCategories();
    m_Category == 0 ? ShowHeadCloseUp() : ShowFullBody();
}

unsigned CreatePlayerClothing::Process() {
    const int state = GetState();
    if (IsActive() && ItemRow(ClothingRows, state)) {
        // A running try-on is ended before the page changes: EndTryOn resolves the tried line
        // through m_Category and m_LineItems, and SelectCategory replaces both.
        CancelTryOn();
        SelectCategory(state);
    } else if (!IsActive() && state == 31820) {
        // The first page is chosen without showing anything yet.
        m_Category = 0;
        FillSubCategories();
    }
    return CharacterItemsTabShell::Process();
}

bool CreatePlayerClothing::ActivateTab() {
    const bool changed = CharacterItemsTabShell::ActivateTab();
    m_Category == 0 ? ShowHeadCloseUp() : ShowFullBody();
    FillEntryList();
    return changed;
}

void CreatePlayerClothing::SaveUiState(int mode, BYTE* slice) {
    // With no saved file, four starting pieces are put on and their lines written into the slice.
    // The base call must follow, as it loads its tables from that slice.
    if (mode == CapState_NoFile && slice) {
        UpdateCRaPStates(Body(), 7, 1, 0.0f, true);
        UpdateCRaPStates(Body(), 23, 0, 1.0f, true);
        UpdateCRaPStates(Body(), 1, 1, 0.0f, true);
        UpdateCRaPStates(Body(), 2, 1, 0.0f, true);
        // The offsets fit 25 lines per category: 176 is 7 * 25 + 1, 575 is 23 * 25, 26 is 25 + 1
        // and 51 is 2 * 25 + 1. The loop's offsets are 750 plus categories 7, 23, 1 and 2.
        slice[176] = 0;
        slice[575] = 2;
        slice[26] = 0;
        slice[51] = 0;
        for (int at : {757, 773, 751, 752})
            slice[at] = 0;
    }
    CharacterItemsTabShell::SaveUiState(mode, slice);
}

void CreatePlayerClothing::Randomize() {
    for (int category : {0, 1, 2, 7, 23})
        RandomizeCategory(category);
    // Refills the lists so that they show the lines RandomizeCategory has just recorded.
    FillSubCategories();
}

// ---------------------------------------------------------------------------------------
// Accessories

CreatePlayerAccessories::CreatePlayerAccessories(CreatePlayerShell* owner, const CRect& rect)
    : CharacterItemsTabShell(owner, rect) {
    m_Category = 8;
}

void CreatePlayerAccessories::Enter() {
    CharacterItemsTabShell::Enter();
    m_SectionPicture = AddDrawable(capui::Picture(m_Screen, 4100, 24, 175, 34));
    if (m_PanelHeading)
        m_PanelHeading->SetText(TextOfId(31323).c_str());
    int y = 257;
    for (const ItemButtonRow& row : AccessoryRows) {
        CRadioButtonShell* button =
            CreateTabRadioButton(m_Screen, row.Button, POINT{m_Screen->ScaleX(25), m_Screen->ScaleY(y)}, &m_TabRadioGroup);
        button->SetHelpTextId(row.Help);
        AddTabControl(button);
        if (row.Button == 31826)
            button->SetButtonState(ButtonState_Down);
        y += 31;
    }
    if (m_RandomizeButton)
        m_RandomizeButton->SetHelpTextId(20845);
    m_Category = 8;
    AddState(31826);
    // Three buttons, 31 apart from 257, end at 350.
    CreatePurseBox(25, 350);
}

void CreatePlayerAccessories::SelectCategory(int button) {
    const ItemButtonRow* row = ItemRow(AccessoryRows, button);
    if (!row)
        return;
    if (m_SectionPicture)
        m_SectionPicture->SwapAnim(static_cast<DWORD>(row->Picture));
    m_Category = row->Category;
    FillSubCategories();
    if (m_Category == 8)
        ShowHeadCloseUp();
    else if (m_Category == 20)
        GetSubLine(20) == 2 ? ShowHeadCloseUp() : ShowFullBody();
}

unsigned CreatePlayerAccessories::Process() {
    const int state = GetState();
    if (IsActive() && ItemRow(AccessoryRows, state)) {
        CancelTryOn();
        SelectCategory(state);
    } else if (!IsActive() && state == 31826) {
        m_Category = 8;
        FillSubCategories();
    }
    return CharacterItemsTabShell::Process();
}

bool CreatePlayerAccessories::ActivateTab() {
    const bool changed = CharacterItemsTabShell::ActivateTab();
    m_Category == 8 ? ShowHeadCloseUp() : ShowFullBody();
    // Runs after the view has been chosen, because for categories 19 and 20 the fill sets the view
    // again from the sub-category line and its choice is the one that should stand.
    FillEntryList();
    return changed;
}

// Adds the camera to the base preview: the item's equip slot decides whether a hand, the head or
// the whole golfer is shown. None and an empty selection pass slot -1, which gives the full body.
void CreatePlayerAccessories::PreviewSelectedEntry() {
    const int line = SelectedLine();
    if (m_Category == 19 && SelectedSubLine() == 1 && line == 0)
        UnequipSlot(16);
    CharacterItemsTabShell::PreviewSelectedEntry();
    const auto [s, entry] = LineItem(line);
    switch (AccessoryViewForSlot(s >= 0 && entry >= 0 ? GetSlotFromCatSubCatIndexEntryNum(m_Category, s, entry) : -1)) {
    case AccessoryView::Hand180: ShowHandView180(false); break;
    case AccessoryView::Hand0: ShowHandView0(false); break;
    case AccessoryView::Head: ShowHeadCloseUp(); break;
    case AccessoryView::WideHead: ShowWideHead(); break;
    default: ShowFullBody(); break;
    }
}

AccessoryView AccessoryViewForSlot(int slot) {
    switch (slot) {
    case 5: case 7: return AccessoryView::Hand180;
    case 6: case 8: return AccessoryView::Hand0;
    case 11: case 12: case 13: case 16: return AccessoryView::Head;
    case 14: return AccessoryView::WideHead;
    default: return AccessoryView::FullBody;
    }
}

void CreatePlayerAccessories::Randomize() {
    for (int category : {8, 19, 20})
        RandomizeCategory(category);
    FillSubCategories();
}

// ---------------------------------------------------------------------------------------
// Tattoos

CreatePlayerTattoos::CreatePlayerTattoos(CreatePlayerShell* owner, const CRect& rect) : CharacterItemsTabShell(owner, rect) {}

void CreatePlayerTattoos::Enter() {
    CharacterItemsTabShell::Enter();
    m_SectionPicture = AddDrawable(capui::Picture(m_Screen, 4104, 24, 175, 34));
    if (m_PanelHeading)
        m_PanelHeading->SetText(TextOfId(31324).c_str());
    int y = 257;
    for (const ItemButtonRow& row : TattooRows) {
        CRadioButtonShell* button =
            CreateTabRadioButton(m_Screen, row.Button, POINT{m_Screen->ScaleX(25), m_Screen->ScaleY(y)}, &m_TabRadioGroup);
        button->SetHelpTextId(row.Help);
        AddTabControl(button);
        if (row.Button == 31831)
            button->SetButtonState(ButtonState_Down);
        y += 31;
    }
    AddDrawable(capui::Picture(m_Screen, 2878, 25, 412, 34));
    if (m_RandomizeButton)
        m_RandomizeButton->SetHelpTextId(20846);
    m_Category = 17;
    m_Region = 7;
    // Queues the first region's button, which Process accepts even while the tab is not active, so
    // the lists are filled for region 7 before the tab is shown.
    AddState(31831);
}

void CreatePlayerTattoos::SelectRegion(int button) {
    const ItemButtonRow* row = ItemRow(TattooRows, button);
    if (!row)
        return;
    if (m_SectionPicture)
        m_SectionPicture->SwapAnim(static_cast<DWORD>(row->Picture));
    m_Category = 17;
    m_Region = row->Region;
    FillSubCategories();
    if (m_Region == 3)
        ShowHeadCloseUp();
    else if (m_Region == 5)
        SelectedSubLine() == 1 ? ShowHandView0(false) : ShowHandView180(false);
    else
        ShowFullBody();
}

void CreatePlayerTattoos::FillSubCategories() {
    if (!m_SubList)
        return;
    m_SubList->SetText("");
    for (int k = 0; k < TattooRegionCount(m_Region); ++k)
        m_SubList->AnimatedList::AddString(TextOfId(static_cast<DWORD>(32536 + m_Region + k)).c_str());
    SelectSubLine(0);
    FillEntryList();
}

void CreatePlayerTattoos::FillEntryList() {
    if (!m_EntryList)
        return;
    m_EntryList->SetText("");
    m_LineItems.clear();
    const int s = SelectedSubLine() + m_Region;
    const int n = GetNumberOfEntriesForCategoryAndSubcategoryIndex(17, s);
    AddNoneLine(s);
    // Entries 0 to 5 are never listed; the names come from the region's first sub-category.
    for (int i = 6; i < n; ++i) {
        const std::string name = GetSubCatElementName(17, m_Region, i);
        AddEntryLine(s, i, name, name + "(" + std::to_string(i) + ").dds", false);
    }
    const int remembered = GetEntryLine(17, std::max(s, 0));
    // A remembered line the list no longer reaches falls back to None.
    m_EntryList->SetSelection(remembered < static_cast<int>(m_LineItems.size()) ? remembered : 0, true);
    m_EntryList->ScrollToSelection();
    SetBuyButtons(false, true);
}

// Tattoos have no price, ownership or try-on here: the selected line is remembered and applied at
// once, for career golfers and others alike. No selection counts as None.
void CreatePlayerTattoos::PreviewSelectedEntry() {
    SetBuyButtons(false, true);
    const int line = std::max(SelectedLine(), 0);
    const int s = SelectedSubLine() + m_Region;
    if (s < ItemTableLines)
        m_EntryLines[17][s] = static_cast<BYTE>(line);
    UpdateCRaPStates(Body(), 17, s, static_cast<float>(line > 0 ? line + 5 : 0), line > 0);
    if (m_Region == 5)
        SelectedSubLine() == 1 ? ShowHandView0(false) : ShowHandView180(false);
}

unsigned CreatePlayerTattoos::Process() {
    const int state = GetState();
    // While the tab is not active only 31831, the state queued by Enter, is taken. Other ids are
    // shared, 31820 and 31821 with the clothing buttons and 31842 with an equipment page, so a
    // hidden tab must not react to them.
    if (ItemRow(TattooRows, state) && (IsActive() || state == 31831))
        SelectRegion(state);
    return CharacterItemsTabShell::Process();
}

bool CreatePlayerTattoos::ActivateTab() {
    const bool changed = CharacterItemsTabShell::ActivateTab();
    FillEntryList();
    if (m_Region == 3)
        AddState(CapCmd_HeadCloseUp);
    else if (m_Region == 5)
        SelectedSubLine() == 1 ? ShowHandView0(false) : ShowHandView180(false);
    else
        AddState(CapCmd_FullBody);
    SetBuyButtons(false, true);
    return changed;
}

void CreatePlayerTattoos::Randomize() {
    // Everything remembered and worn is cleared first, so the new tattoos do not mix with the old
    // ones.
    std::memset(m_EntryLines[17], 0, sizeof(m_EntryLines[17]));
    for (int i = 0; i < GetNumberOfSubcategoryIndicesForCategory(17); ++i)
        UpdateCRaPStates(Body(), 17, i, 0.0f, false);
    int count = 5;
    if (!IsActive()) {
        const int r = random(100);
        // Off screen, a draw of 0 to 59 gives no tattoo, 60 to 84 one, 85 to 94 two and the rest
        // three; on the active tab it is five tries. The count is an upper limit, since the same
        // sub-category can be drawn twice and the later design then takes its place.
        count = r < 60 ? 0 : r < 85 ? 1 : r < 95 ? 2 : 3;
    }
    for (int k = 0; k < count; ++k) {
        const int s = RandomSubCategory(17);
        if (s < 0 || s >= ItemTableLines)
            continue;
        m_SubLines[17] = static_cast<BYTE>(s);
        // A listed design: line k is entry k + 5.
        const int line = std::max(RandomOwnedEntry(17, s), 0);
        m_EntryLines[17][s] = static_cast<BYTE>(line);
        UpdateCRaPStates(Body(), 17, s, static_cast<float>(line > 0 ? line + 5 : 0), line > 0);
    }
    FillSubCategories();
}

// ---------------------------------------------------------------------------------------
// Equipment

CreatePlayerEquipment::CreatePlayerEquipment(CreatePlayerShell* owner, const CRect& rect)
    : CharacterItemsTabShell(owner, rect) {
    m_Category = 12;
    // Enter bypasses the shared bases' page building, so every control this tab uses has to be
    // created there.
    m_BuildsOwnPage = true;
}

CheckBoxShell* CreatePlayerEquipment::GetClubBox(int club) const {
    auto it = m_ClubBoxes.find(club);
    return it == m_ClubBoxes.end() ? nullptr : it->second;
}

void CreatePlayerEquipment::Enter() {
    // The page is built here whole: the shared bases' pages are not used.
    BaseTabShell::Enter();
    AddDrawable(capui::Picture(m_Screen, 2871, 0, 0, 34));
    m_SectionPicture = AddDrawable(capui::Picture(m_Screen, 4070, 24, 175, 34));
    AddDrawable(capui::Text(m_Screen, 31318, nullptr, CRect(193, 122, 429, 143), 10, 38, 0xFFFFFF));
    m_TryOnPosition = {853, 430};
    m_BuyPosition = {853, 455};
    CreatePriceArea();
    int y = 260;
    for (const EquipmentPageRow& row : EquipmentPages) {
        CRadioButtonShell* button =
            CreateTabRadioButton(m_Screen, row.Button, POINT{m_Screen->ScaleX(25), m_Screen->ScaleY(y)}, &m_TabRadioGroup);
        button->SetHelpTextId(row.Help);
        AddTabControl(button);
        // Kept in the order of EquipmentPages, because ActivateTab uses a button's index to find
        // its page.
        m_PageButtons.push_back(button);
        y += 31;
    }
    m_SponsorLogo = AddDrawable(capui::Picture(m_Screen, 2971, 874, 320, 35));
    m_Viewer = new CharacterViewerShell(capui::Scaled(m_Screen, CRect(497, 162, 1024, 480)));
    AddChild(m_Viewer);
    m_Viewer->SetCharacterRotation(GolferViewAngle);
    // The golfer view's caption and the buttons that turn the golfer (the base tab's turn).
    m_ViewCaption =
        static_cast<AnimatedText*>(AddDrawable(capui::Text(m_Screen, 31806, nullptr, CRect(549, 130, 784, 158), 12, 37, 0xFFFFFF)));
    for (const auto& [command, x, up, down] : {std::tuple{CapCmd_RotateLeft, 521, 2807, 2806},
                                               std::tuple{CapCmd_RotateRight, 773, 2809, 2808}}) {
        auto* label = new TextInfo(29016u, CRect(0, 0, 39, 35), 15, 4, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(m_Screen->ScaleX(x), m_Screen->ScaleY(130)),
                                    CRect(0, 0, m_Screen->ScaleX(39), m_Screen->ScaleY(35)), static_cast<DWORD>(up),
                                    static_cast<DWORD>(down), 0, ButtonState_Up);
        auto* button = new CContinuousActionBtn(m_Screen, info, nullptr, label, false, 1.0f, 1.0f, 0);
        AddTabControl(button);
        (command == CapCmd_RotateLeft ? m_RotateLeft : m_RotateRight) = button;
    }
    GraphicListBoxInfo* info = NewItemListInfo(m_Screen, {86, 50, 76});
    m_EntryList = new CListBoxShell(m_Screen, info, ItemCmd_Entry, 1052, nullptr, m_Screen->GetScaleX(), m_Screen->GetScaleY(), 0,
                                    1.0f);
    m_EntryList->SetSortOrder(static_cast<SortOrder>(35));
    AddTabControl(m_EntryList);
    AddDrawable(capui::Picture(m_Screen, 2860, 502, 477, 34));
    m_ClubCount = static_cast<AnimatedText*>(AddDrawable(capui::Text(m_Screen, 0, "", CRect(541, 496, 987, 519), 10, 38, 0xFFFFFF)));
    CPlayer* golfer = m_Golfer.GetPlayer();
    for (int club = 0; club < 20; ++club) {
        // The boxes stand in four rows: clubs 0 and 1, 2 to 7, 8 to 16, and 17 to 19, with first
        // as the row's leftmost club. Club 10 is in row 2, so x is 535 + 55 * 2 = 645 and top is
        // 543 + 38 * 2 = 619.
        const int row = club < 2 ? 0 : club < 8 ? 1 : club < 17 ? 2 : 3;
        const int first = club < 2 ? 0 : club < 8 ? 2 : club < 17 ? 8 : 17;
        const int x = 535 + 55 * (club - first), top = 543 + 38 * row;
        // The box shows the club's short name: the full names run into the next box.
        auto* label = new TextInfo(static_cast<DWORD>(38240 + club), CRect(0, 0, m_Screen->ScaleX(52), m_Screen->ScaleY(20)), 10,
                                   36, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        // The command is 29330 plus the club number; Process subtracts the same base to get the
        // club back.
        auto* box = new CheckBoxShell(m_Screen, static_cast<WORD>(29330 + club),
                                      capui::Scaled(m_Screen, CRect(x, top, x + 52, top + 20)),
                                      golfer && golfer->ClubExists(club) ? ButtonState_Down : ButtonState_Up, nullptr, label,
                                      1033, 1032, m_Screen->GetScaleX(), m_Screen->GetScaleY());
        box->SetHelpTextId(20483 + club);
        AddTabControl(box);
        m_ClubBoxes[club] = box;
    }
    AddDrawable(capui::Text(m_Screen, 29318, nullptr, CRect(656, 540, 835, 573), 10, 38, 0xFFFFFF));
    m_ChipList = CreateComboBox(m_Screen, 0, 0, 29318, 851, 540, m_Screen->GetScaleX(), m_Screen->GetScaleY(), false, false);
    if (m_ChipList) {
        m_ChipList->SetHelpTextId(20504);
        AddTabControl(m_ChipList);
    }
    FillChipClubs();
    if (m_ClubCount && golfer) {
        std::string count;
        FormatTextId(count, 29319, golfer->NumClubs());
        m_ClubCount->SetText(count.c_str());
    }
    if (!m_PageButtons.empty())
        m_PageButtons.front()->SetButtonState(ButtonState_Down);
    // Nine page buttons, 31 apart from 260, end at 539.
    CreatePurseBox(25, 539);
}

// Brings the chip club and its list in line with the clubs now carried, so it must run after each
// change to them. The golfer's chip club is replaced when it is no longer carried, and
// m_ChipChoices keeps the club behind each line.
void CreatePlayerEquipment::FillChipClubs() {
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer || !m_ChipList)
        return;
    bool carried[20] = {};
    for (int club = 0; club < 20; ++club)
        carried[club] = golfer->ClubExists(club);
    const int chip = ChipClubAfter(golfer->GetChipClub(), carried);
    golfer->SetChipClub(chip);
    m_ChipList->SetText("");
    m_ChipChoices.clear();
    int line = -1;
    for (int club = 8; club < 20; ++club)
        if (carried[club]) {
            m_ChipList->AnimatedList::AddString(TextOfId(static_cast<DWORD>(29330 + club)).c_str());
            m_ChipChoices.push_back(club);
            if (club == chip)
                line = static_cast<int>(m_ChipChoices.size()) - 1;
        }
    // When no club fits, the golfer's chip club is 20 and no line is selected.
    if (line >= 0)
        m_ChipList->SetSelection(line, true);
}

void CreatePlayerEquipment::ClubClicked(int club) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    CheckBoxShell* box = GetClubBox(club);
    if (!golfer || !box)
        return;
    const bool adding = !golfer->ClubExists(club);
    // The count as it would be after the click. With 13 clubs a new one makes 14 and is accepted;
    // with 14 it would make 15 and is refused. Taking a club away is not limited here.
    const int count = golfer->NumClubs() + (adding ? 1 : -1);
    if (adding && count > 14) {
        ItemBox(29326);
        // A refused click sets the box back up, so it keeps showing what the golfer really
        // carries.
        box->SetButtonState(ButtonState_Up);
    } else if (adding && ((club == 0 && golfer->ClubExists(1)) || (club == 1 && golfer->ClubExists(0)))) {
        ItemBox(29200);
        box->SetButtonState(ButtonState_Up);
    } else {
        golfer->MarkClubExists(club, adding);
        FillChipClubs();
    }
    if (m_ClubCount) {
        std::string text;
        FormatTextId(text, 29319, golfer->NumClubs());
        m_ClubCount->SetText(text.c_str());
    }
}

void CreatePlayerEquipment::ShowPage(int page) {
    const EquipmentPageRow* row = nullptr;
    for (const EquipmentPageRow& r : EquipmentPages)
        if (r.Button == page)
            row = &r;
    if (!row)
        return;
    if (m_SectionPicture)
        m_SectionPicture->SwapAnim(static_cast<DWORD>(row->Picture));
    // A page with club -1 leaves the held club as it is.
    if (row->Club >= 0)
        if (BodyC* body = Body())
            body->ChangeClub(row->Club);
    m_Category = 12;
    // Must be set before FillEntryList, and it also steers later behaviour: 7 turns off the try-on
    // and names the bag's picture, 9 handles the glove flag.
    m_SubCategory = row->Sub;
    FillEntryList();
    // View 0 takes the golfer view off the page together with its caption and turn buttons; the
    // other views put them back.
    m_ViewerShown = row->View != 0;
    if (m_Viewer) {
        if (m_ViewerShown)
            m_Viewer->AddAnimation();
        else
            m_Viewer->RemoveAnimation();
    }
    ShowViewControls(m_ViewerShown);
    CPlayer* golfer = m_Golfer.GetPlayer();
    switch (row->View) {
    case 1: ShowClub(); break;
    case 2: ShowSecondClub(); break;
    case 3: ShowThirdClub(); break;
    // The glove page shows a different hand view for a left-handed golfer, as its list holds
    // gloves for one hand only.
    case 4: golfer && golfer->IsLefty() ? ShowHandView0(true) : ShowHandView180(true); break;
    default: break;
    }
}

void CreatePlayerEquipment::FillEntryList() {
    if (!m_EntryList)
        return;
    m_EntryList->SetText("");
    m_LineItems.clear();
    const int S = m_SubCategory;
    int selection = -1;
    CPlayer* golfer = m_Golfer.GetPlayer();
    CareerPlayer* career = Career();
    const bool male = !golfer || golfer->IsMale();
    const bool lefty = golfer && golfer->IsLefty();
    for (const auto& [sub, i] : ItemListLines(12, S, male, career != nullptr, lefty)) {
        if (i < 0) {
            AddNoneLine(S);
            selection = 0;
            continue;
        }
        const std::string name = GetSubCatElementName(12, S, i);
        if (!career) {
            AddEntryLine(S, i, name, "", false);
            continue;
        }
        const int asset = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, S, i);
        if (GetEquippedAsset(GetSlotFromCatSubCatIndexEntryNum(12, S, i)) == asset)
            selection = static_cast<int>(m_LineItems.size());
        const int price = GetPartRetailPrice(12, S, i);
        const int attribute = EquipmentAttributeText(S, asset);
        const bool locked = career->IsAssetLocked(asset);
        AddEntryLine(S, i, name + "\t" + (IsOwned(asset, price) ? TextOfId(ItemText_Owned) : ItemMoney(price)) + "\t" +
                               (attribute ? TextOfId(static_cast<DWORD>(attribute)) : std::string()) + "\t" +
                               (locked ? TextOfId(ItemText_Locked) : std::string()),
                     ItemThumbnailName(asset), locked);
    }
    if (selection >= 0)
        m_EntryList->SetSelection(selection, true);
    m_EntryList->ScrollToSelection();
    // With no equipped item selection is still -1, so LineItem gives entry -1 and the price is
    // hidden.
    const auto [sub, entry] = LineItem(selection);
    UpdatePriceText(12, S, entry);
    SetBuyButtons(false, true);
}

void CreatePlayerEquipment::GloveFlag(int line) {
    if (m_SubCategory == 9)
        SetCanSwapGloveFlag(Body(), LineItem(line).second >= 0);
}

// Follows the base preview but adds the sponsor logo, the glove flag and the bag picture. There is
// no shortcut for an unchanged line, so the item is applied again each time the line is previewed.
void CreatePlayerEquipment::PreviewSelectedEntry() {
    if (m_TryingOn)
        return;
    const int line = SelectedLine();
    if (line < 0)
        return;
    const auto [s, entry] = LineItem(line);
    const bool none = entry < 0;
    const int asset = none ? -1 : GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, s, entry);
    UpdatePriceText(12, s, entry);
    ShowSponsorLogo(EquipmentLogoAfter(m_SponsorLogoId, IsActive(), none, none ? 0 : GetSponsorLogo(12, s, entry)));
    CareerPlayer* career = Career();
    if (!career)
        return;
    const int price = none ? 0 : GetPartRetailPrice(12, s, entry);
    const bool owned = !none && IsOwned(asset, price);
    const bool locked = !none && career->IsAssetLocked(asset);
    if (none || owned || locked) {
        if (m_PriceText)
            m_PriceText->Hide();
        SetBuyButtons(false, true);
    } else {
        // The bag page offers no try-on.
        SetBuyButtons(true, m_SubCategory != 7);
    }
    if (m_SubCategory < ItemTableLines)
        m_EntryLines[12][m_SubCategory] = static_cast<BYTE>(line);
    // Items that are for sale or locked stop here: the price and logo have been updated, but the
    // body is left alone.
    if (!none && (!owned || locked))
        return;
    ApplyLine(line, !none);
    // The piece in equip slot 50 goes back on over what was just applied.
    if (CGolferData* data = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GolferData() : nullptr) {
        const int kept = data->GetAssetInEquipSlot(50);
        if (kept >= 0)
            UpdateCRaPStates(Body(), kept);
    }
    GloveFlag(line);
    if (!m_TryingOn)
        m_SavedAsset = asset;
    if (m_SubCategory == 7)
        CopyBagTextureName(asset);
}

void CreatePlayerEquipment::TryOnSelectedEntry() {
    if (m_SubCategory == 7)
        return;
    CharacterItemsTabShell::TryOnSelectedEntry();
    // The flag is set from m_TryOnLine, which the base call has just stored, so this has to come
    // second.
    GloveFlag(m_TryOnLine);
}

void CreatePlayerEquipment::EndTryOn() {
    CharacterItemsTabShell::EndTryOn();
    // By now the base call has put the saved glove back, or left the hand bare, and the flag
    // follows that instead of the glove tried on.
    if (m_SubCategory == 9)
        SetCanSwapGloveFlag(Body(), m_SavedAsset > 0);
}

void CreatePlayerEquipment::ShowViewControls(bool show) {
    for (CContinuousActionBtn* button : {m_RotateLeft, m_RotateRight}) {
        if (!button)
            continue;
        if (show) {
            // A turn button is enabled before it is shown and disabled before it is hidden, so a
            // hidden one does not go on answering clicks.
            button->Enable();
            AddControl(button);
        } else {
            button->Disable();
            HideControl(button);
        }
    }
    if (m_ViewCaption)
        show ? ShowDrawable(m_ViewCaption) : HideDrawable(m_ViewCaption);
}

// A bag is drawn with its own picture: the golfer's body record names it.
void CreatePlayerEquipment::CopyBagTextureName(int asset) {
    CPlayer* golfer = m_Golfer.GetPlayer();
    if (!golfer || asset < 0)
        return;
    tagGolferBody& body = golfer->GetBodyTable();
    // Asset 3000 would give "3000.dds". snprintf stops at the size of the field, so the name
    // cannot run past it; an asset below 0 leaves the old name.
    std::snprintf(body.TextureName, sizeof body.TextureName, "%d.dds", asset);
}

void CreatePlayerEquipment::BuyItem() {
    const int line = SelectedLine();
    const auto [s, entry] = line >= 0 ? LineItem(line) : std::pair<int, int>{0, -1};
    const int asset = entry < 0 ? -1 : GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(12, s, entry);
    CareerPlayer* career = Career();
    // Read before the base call, which marks the asset as owned and rebuilds the lines. Comparing
    // before and after shows whether this call really bought the item, since the base may refuse
    // it for lack of money.
    const bool ownedBefore = career && asset >= 0 && career->IsAssetOwned(asset);
    CharacterItemsTabShell::BuyItem();
    if (m_SubCategory == 7 && career && asset >= 0 && !ownedBefore && career->IsAssetOwned(asset))
        CopyBagTextureName(asset);
}

void CreatePlayerEquipment::OnHandednessChanged() {
    SetCanSwapGloveFlag(Body(), false);
    m_EntryLines[12][9] = 0;
    PlayerCommand golfer;
    for (const char* model : {"woods", "irons", "putters"})
        golfer.SetModelTexture(model, 0, m_Golfer.IsLeftHanded() ? 1 : 0, 0, IsLogoTexture(model));
}

unsigned CreatePlayerEquipment::Process() {
    const int state = GetState();
    if (IsActive()) {
        // Pages are 31834 to 31842 and club boxes 29330 to 29349, that is clubs 0 to 19. They are
        // read only while the tab is active, as 31842 is also a tattoo button.
        if (state >= 31834 && state <= 31842)
            ShowPage(state);
        else if (state >= 29330 && state <= 29349)
            ClubClicked(state - 29330);
        else if (state == 29318 && m_ChipList) {
            const int line = m_ChipList->GetSelection(0);
            CPlayer* golfer = m_Golfer.GetPlayer();
            if (golfer && line >= 0 && line < static_cast<int>(m_ChipChoices.size()))
                golfer->SetChipClub(m_ChipChoices[static_cast<std::size_t>(line)]);
        }
    }
    return CharacterItemsTabShell::Process();
}

bool CreatePlayerEquipment::ActivateTab() {
    const bool changed = CharacterItemsTabShell::ActivateTab();
    // The pressed page button decides which page comes back, with the first page as the fallback.
    int page = 31834;
    for (std::size_t i = 0; i < m_PageButtons.size() && i < std::size(EquipmentPages); ++i)
        if (m_PageButtons[i]->IsSelected())
            page = EquipmentPages[i].Button;
    ShowPage(page);
    return changed;
}

bool CreatePlayerEquipment::DeactivateTab() {
    ShowSponsorLogo(EquipmentNoLogo);
    return CharacterItemsTabShell::DeactivateTab();
}

void CreatePlayerEquipment::ShowSponsorLogo(int logo) {
    // Does nothing when the logo is already showing, so the picture is not swapped on every
    // preview.
    if (!m_SponsorLogo || logo == m_SponsorLogoId)
        return;
    m_SponsorLogo->SwapAnim(static_cast<DWORD>(logo));
    m_SponsorLogoId = logo;
}

void CreatePlayerEquipment::SaveUiState(int mode, BYTE* slice) {
    if (mode == CapState_NoFile && slice) {
        // Applies the lines held in m_EntryLines, so it has to run before the base call, which
        // overwrites that table from the slice.
        for (int k = 1; k <= 8; ++k)
            UpdateCRaPStates(Body(), 12, k, static_cast<float>(m_EntryLines[12][k]), true);
        UpdateCRaPStates(Body(), 12, 9, static_cast<float>(m_EntryLines[12][8]), false);
    }
    CharacterItemsTabShell::SaveUiState(mode, slice);
}
