/*
 * Shows a career golfer's attributes as rows of bars and lets experience points be traded for
 * attribute points. The tab draws the title, the price headings and the balance, and creates one
 * bar per attribute. Each bar receives the commands of its own minus and plus buttons, changes the
 * career golfer directly, then redraws itself and has the tab show the new balance. There is no
 * working copy: a purchase or sale takes effect at once.
 */
#include "createplayer/tabs/CreatePlayerAttributes.h"

#include "createplayer/CreatePlayerShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/DialogScreen.h"
#include "shell/controls/HighlightBtnShell.h"

// The ids do not follow the order of the types: type 0 gives 31816 and type 2 gives 31814. A type
// out of range gives 0.
int AttributeNameTextId(int type) {
    static const int ids[AttributeBarCount] = {31816, 31815, 31814, 31817, 31818};
    return type >= 0 && type < AttributeBarCount ? ids[type] : 0;
}

// ---------------------------------------------------------------------------------------
// The tab

CreatePlayerAttributes::CreatePlayerAttributes(CreatePlayerShell* owner, const CRect& rect) : BaseTabShell(owner, rect) {}

CreatePlayerAttributes::~CreatePlayerAttributes() = default;

void CreatePlayerAttributes::Enter() {
    BaseTabShell::Enter();
    m_Career = dynamic_cast<CareerPlayer*>(m_Command.GetPlayer());
    AddDrawable(capui::Picture(m_Screen, 2848, 1, 1, 32));
    AddDrawable(capui::Picture(m_Screen, 2844, 64, 171, 35));
    m_Title = static_cast<AnimatedText*>(
        AddDrawable(capui::Text(m_Screen, 0, "", CRect(78, 179, 542, 207), 12, 36, 0xFFFFFF)));
    UpdateTitle();
    // These headings repeat the prices of PointCost and must change with it. Each column is 160
    // units wide and stands over a band of 20 points: k = 2 puts 750 at 458 to 618, over points 41
    // to 60.
    const int costs[5] = {250, 500, 750, 1000, 1500};
    for (int k = 0; k < 5; ++k)
        AddDrawable(capui::Text(m_Screen, 0, std::to_string(costs[k]).c_str(),
                                CRect(138 + 160 * k, 214, 298 + 160 * k, 230), 10, 37, 0xFFFFFF));
    m_ExpText = static_cast<AnimatedText*>(
        AddDrawable(capui::Text(m_Screen, 0, "", CRect(545, 179, 938, 207), 12, 38, 0xFFFFFF)));
    // A golfer without a career has no attributes to show or buy.
    if (m_Career) {
        // Rows are 83 units apart, so type 4 starts at 246 + 332 = 578. Type 2 gets a bar class of
        // its own.
        for (int type = 0; type < AttributeBarCount; ++type) {
            const CRect rect(142, 246 + 83 * type, 937, 274 + 83 * type);
            m_Bars[type] = type == 2 ? new ShotMasteryBarShell(m_Screen, this, rect, type)
                                     : new AttributeBarShell(m_Screen, this, rect, type);
            AddTabControl(m_Bars[type]);
        }
        UpdateExpText(static_cast<int>(m_Career->GetExpPoints()));
    }
}

// The balance is read again because it may have changed since the tab was last shown. Both texts
// are set before the base class shows the drawables.
bool CreatePlayerAttributes::ActivateTab() {
    UpdateTitle();
    if (m_Career)
        UpdateExpText(static_cast<int>(m_Career->GetExpPoints()));
    return BaseTabShell::ActivateTab();
}

bool CreatePlayerAttributes::DeactivateTab() { return BaseTabShell::DeactivateTab(); }

// A new golfer is named on the vitals tab after this tab was built: the title follows the name.
// Without a name yet, the title is the tab's own name.
void CreatePlayerAttributes::UpdateTitle() {
    if (!m_Title)
        return;
    // A null name is treated like an empty one, as std::string cannot be built from null.
    const std::string name = m_Command.GetName() ? m_Command.GetName() : "";
    std::string title;
    if (name.empty())
        title = TextOfId(31773);
    else
        FormatTextId(title, 31808, name);
    m_Title->SetText(title.c_str());
}

// Does nothing until Enter has created the text. For a golfer without a career it is not called
// from this tab, so the text stays blank.
void CreatePlayerAttributes::UpdateExpText(int points) {
    if (!m_ExpText)
        return;
    std::string number, text;
    PrintFormattedNumber(number, points);
    FormatTextId(text, 31811, number);
    m_ExpText->SetText(text.c_str());
}

// ---------------------------------------------------------------------------------------
// The bars

int AttributeBarShell::PointCost(int value) {
    // The value is the level the point leads to, not the level before it: going from 20 to 21
    // costs PointCost(21) = 500, while reaching 20 costs 250. Values above 100 give 0.
    if (value <= 20)
        return 250;
    if (value <= 40)
        return 500;
    if (value <= 60)
        return 750;
    if (value <= 80)
        return 1000;
    if (value <= 100)
        return 1500;
    return 0;
}

// The rectangle is in design units and is scaled here for the control, the buttons and the bars;
// capui::Text is given design units. The texts are centred or set from the row: with 142 to 937, c
// is 539, the minus button starts at 439, the name spans 489 to 589 and the plus button starts at
// 622.
AttributeBarShell::AttributeBarShell(CAnimatedDisplayShell* owner, CreatePlayerAttributes* tab, const CRect& rect,
                                     int type)
    : CAnimatedControlShell(owner), m_Type(type), m_Tab(tab) {
    PlayerCommand command;
    m_Career = dynamic_cast<CareerPlayer*>(command.GetPlayer());
    const CRect scaled = capui::Scaled(owner, rect);
    SetPosition(POINT{scaled.left, scaled.top}, SIZE{scaled.Width(), scaled.Height()});
    const int c = (rect.left + rect.right) / 2;
    m_NameText = capui::Text(owner, static_cast<DWORD>(AttributeNameTextId(type)), nullptr,
                             CRect(c - 50, rect.top, c + 50, rect.top + 25), 10, 37, 0xFFFFFF);
    m_ValueText = capui::Text(owner, 0, "", CRect(rect.right - 130, rect.top, rect.right - 10, rect.top + 25), 10, 38,
                              0xFFFFFF);
    // A locked row still shows its name, value and bars, but gets no buttons. That is why
    // ShowControl and HideControl skip null buttons.
    const bool locked = !m_Career || m_Career->IsShippedPlayer() || m_Career->IsCreatedPro();
    auto* dialog = dynamic_cast<CDialogScreen*>(owner);
    auto makeButton = [&](int command, int x, int width, DWORD up, DWORD down, int help) {
        const CRect place = capui::Scaled(owner, CRect(x, rect.top + 5, x + width, rect.top + 30));
        auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(place.left, place.top),
                                    CRect(0, 0, place.Width(), place.Height()), up, down, 0, ButtonState_Up);
        auto* button = new CHighlightBtnShell(owner, info, nullptr, nullptr, false, 1.0f, 1.0f, 0);
        button->SetHelpTextId(help);
        if (dialog)
            dialog->AddControl(button);
        // The button stays hidden until ShowControl adds it again along with the row.
        owner->HideControl(button);
        return button;
    };
    if (!locked) {
        // Help ids come in pairs, sell then buy: type 1 uses 20542 and 20543.
        m_Minus = makeButton(AttributeCmd_Sell, c - 100, 35, 2818, 2817, 20540 + 2 * type);
        m_Plus = makeButton(AttributeCmd_Buy, c + 83, 17, 2820, 2819, 20541 + 2 * type);
    }
    const int value = Value();
    // The bar spans the row (the screen's width would run it off the right edge).
    const CRect bar = capui::Scaled(owner, CRect(rect.left, rect.top + 31, rect.right, rect.top + 63));
    m_Current = new ProgressBar(2847, bar.left, bar.top, bar.right, bar.bottom, 0, 100, value);
    m_Committed = new ProgressBar(2845, bar.left, bar.top, bar.right, bar.bottom, 0, 100, value);
    m_Current->SetOODeltaVal(0.0077734f);
    m_Committed->SetOODeltaVal(0.0077734f);
    // Remembers the level at construction. SellPoint does not go below it, so only points bought
    // since then can be sold back.
    m_RefundFloor = value;
    UpdateValueText();
}

// The texts are not auto-deleted, so this class owns them. They are taken off the screen before
// deletion, as the screen would otherwise keep pointers to freed objects; the bars are hidden
// first for the same reason.
AttributeBarShell::~AttributeBarShell() {
    for (Animate* text : {static_cast<Animate*>(m_NameText), static_cast<Animate*>(m_ValueText)}) {
        if (m_Owner)
            m_Owner->RemoveAnimation(text);
        delete text;
    }
    for (ProgressBar* bar : {m_Current, m_Committed}) {
        bar->Show(false);
        delete bar;
    }
}

// Read from the career golfer each time, so the bar holds no second copy that could go stale.
// Without a career the value is 0.
int AttributeBarShell::Value() const {
    return m_Career ? m_Career->GetAttributeVal(static_cast<AttributeType>(m_Type)) : 0;
}

unsigned AttributeBarShell::Process() {
    switch (GetState()) {
    case AttributeCmd_Sell: SellPoint(); break;
    case AttributeCmd_Buy: BuyPoint(); break;
    default: break;
    }
    return CShell::Process();
}

// Texts, bars and buttons are separate from this control on the screen, so each has to be shown
// here and taken away in HideControl.
void AttributeBarShell::ShowControl(DWORD) {
    OnShown();
    m_Owner->RestartAnimation(m_NameText, 0);
    m_Owner->RestartAnimation(m_ValueText, 0);
    m_Current->Show(true);
    m_Committed->Show(true);
    for (CHighlightBtnShell* button : {m_Minus, m_Plus}) {
        if (!button)
            continue;
        m_Owner->AddControl(button, true);
        // Sends the button's command to this bar, whose Process reads it as its state. All rows
        // use the same two commands, so the target is what tells them apart.
        button->SetCommandTarget(this);
    }
}

// Takes the parts off the screen without deleting them, so ShowControl can bring them back; the
// destructor frees the texts and bars.
void AttributeBarShell::HideControl(bool) {
    OnHidden();
    m_Owner->RemoveAnimation(m_NameText);
    m_Owner->RemoveAnimation(m_ValueText);
    m_Current->Show(false);
    m_Committed->Show(false);
    for (CHighlightBtnShell* button : {m_Minus, m_Plus})
        if (button)
            m_Owner->HideControl(button);
}

void AttributeBarShell::UpdateValueText() {
    std::string text;
    FormatTextId(text, 31813, Value(), 100);
    if (m_ValueText)
        m_ValueText->SetText(text.c_str());
}

// Returns true only when a point was bought. The limit and the balance are checked before anything
// changes, so a refused purchase leaves both the attribute and the points as they were.
bool AttributeBarShell::BuyPoint() {
    if (!m_Career)
        return false;
    const int value = Value() + 1;
    if (value > MaxAttributeValue)
        return false;
    // A point at or below m_RefundFloor costs half, rounded down by integer division: 750 becomes
    // 375.
    int price = PointCost(value);
    if (value <= m_RefundFloor)
        price /= 2;
    if (m_Career->GetExpPoints() < static_cast<unsigned>(price)) {
        CErrorCommand box;
        box.Show(31728, 24000, 0);
        return false;
    }
    m_Career->SetAttributeVal(static_cast<AttributeType>(m_Type), value);
    UpdateValueText();
    m_Current->Update(Value());
    // The committed bar follows only up to m_RefundFloor. Above it, only the current bar grows,
    // and the gap between them shows the points that can still be sold.
    if (value <= m_RefundFloor)
        m_Committed->Update(Value());
    m_Career->UseExpPoints(static_cast<unsigned>(price));
    // Must follow UseExpPoints, since it shows the balance read back from the golfer.
    if (m_Tab)
        m_Tab->UpdateExpText(static_cast<int>(m_Career->GetExpPoints()));
    return true;
}

void AttributeBarShell::SellPoint() {
    if (!m_Career)
        return;
    const int current = Value();
    // Priced by the level being given up, so it returns what that point cost at full price: 40 to
    // 41 costs 750, and 41 to 40 pays 750 back.
    const int refund = PointCost(current);
    const int value = current - 1;
    // Selling stops at 0 and at m_RefundFloor. With a floor of 40, 41 can be sold but 40 cannot.
    if (value < 0 || value < m_RefundFloor)
        return;
    m_Career->SetAttributeVal(static_cast<AttributeType>(m_Type), value);
    UpdateValueText();
    m_Current->Update(Value());
    if (value <= m_RefundFloor)
        m_Committed->Update(Value());
    m_Career->AddExpPoints(refund);
    if (m_Tab)
        m_Tab->UpdateExpText(static_cast<int>(m_Career->GetExpPoints()));
}
