/*
 * Creates the shop dialog with its three tabs: scratch cards, SMS and the store. BuildShop makes
 * each tab through AddTab, hands the resulting objects to the fields of UIShop and then fills the
 * tab's content. Card amounts and store packs share the same tile and the same pair of gold and
 * bonus labels, but take their figures from different places. UIShop holds the references and
 * decides what is visible; the builders set layout and starting values.
 */
#include <fmt/core.h>

#include "data/config_manager.h"
#include "engine/resources.h"
#include "engine/ui/spin.h"
#include "meta/store/iap.h"
#include "meta/store/shop.h"
#include "scenes/common/theme.h"
#include "scenes/store/store.h"

namespace sb {
namespace {

using theme::Candy;
using theme::Tone;

// The ids count up from 23000 to 23015 in this order, so a new name belongs at the end, or it
// shifts the texts of those below it.
enum Words : int {
    kTitle = 23000,
    kCardTab,
    kSmsTab,
    kStoreTab,
    kBonus,
    kPickOperator,
    kPin,
    kPinHint,
    kSerial,
    kSerialHint,
    kBack,
    kCharge,
    kChecking,
    kSmsText,
    kSendSms,
    kBiggerBonus,
};

constexpr Vec2 kDialogSize{1000, 640};
constexpr Vec2 kPageCentre{0, -54};
constexpr Vec2 kPageSize{932, 460};
constexpr Vec2 kTabSize{220, 60};
// Three packs with two gaps take 902 of the page's 932 in width, and two rows with one gap take
// 434 of its 460 in height. A larger pack has to fit both.
constexpr Vec2 kPackSize{294, 212};
constexpr float kTabsY = 214;
constexpr float kGap = 10;
constexpr std::size_t kLongestCardCode = 24;

// Carries references from AddTab to BuildShop and owns nothing; the objects themselves belong to
// the scene.
struct Tab {
    GameObject& button;
    GameObject& checkMark;
    GameObject& page;
    GameObject& content;
};

Tab AddTab(GameObject& frame, const std::string& name, int caption, float column) {
    // Lines up the first tab with the page's left edge. Columns 0, 1 and 2 give x -356, -126 and
    // 104, and the first tab begins at -466, as the page does.
    const Vec2 at{(kTabSize.x - kPageSize.x) / 2 + column * (kTabSize.x + kGap), kTabsY};
    GameObject& button = theme::PictureButton(frame, "Tab" + name, "button_blue", at, kTabSize);
    GameObject& face = theme::FaceOf(button);
    // The golden picture has the tab's full size, so it hides the blue one when it is shown.
    GameObject& checkMark = theme::Picture(face, "CheckMark", "button_gold", Vec2(0), kTabSize).Object();
    theme::Caption(face, "staticText", caption, {.at = {0, 3}, .box = kTabSize - Vec2(36, 12)});
    // The page is centred on the inset panel, so what is placed in it is measured from that
    // panel's middle and not from the dialog's.
    GameObject& page = theme::Group(frame, name + "Page", kPageCentre);
    return {button, checkMark, page, theme::Group(page, name + "Content")};
}

// One of six tiles in two rows, with a picture and a price. Returns its face.
GameObject& AddTile(GameObject& page, std::size_t index, std::string_view tile, std::string_view picture,
                    const std::string& price) {
    // Columns become -1, 0 or 1 and rows half a step up or down. Index 4 gives {0, -0.5}, which
    // lands at {0, -111}. The index must stay below 6, since 6 would fall on the same place as 3.
    const Vec2 cell{static_cast<float>(index % 3) - 1, index < 3 ? 0.5f : -0.5f};
    const std::string name = fmt::format("Pack{}", index + 1);
    GameObject& face = theme::FaceOf(theme::PictureButton(page, name, tile, cell * (kPackSize + kGap), kPackSize));
    theme::Icon(face, "Picture", picture, {-74, 32}, Vec2(120));
    theme::Picture(face, "PricePlate", "button_green", {0, -64}, {kPackSize.x - 44, 58});
    theme::Caption(face, "Price", price, {.at = {0, -61}, .box = {200, 40}, .size = 28});
    return face;
}

// The labels are returned empty, so that a card tile can write its figures at once and a store
// tile can pass them to its ShopPack.
struct Worth {
    Label& gold;
    Label& bonus;
};

Worth AddWorth(GameObject& face) {
    // Hung from its top, as a pack's text ends in a line break.
    Label& gold = theme::Caption(face, "Gold", "", {.at = {62, 84}, .box = {140, 0}, .size = 38, .tone = Tone::Gold});
    // With the pivot at the top and a box of no height, y 84 is the upper edge of the text. An
    // extra line then grows downwards and does not push the number up.
    gold.pivot.y = 1;
    gold.verticalAlign = Label::VerticalAlign::Top;
    Label& bonus = theme::Caption(face, "Bonus", "", {.at = {62, 20}, .box = {140, 34}, .tone = Tone::Green});
    theme::Caption(face, "BonusWord", kBonus, {.at = {62, -7}, .box = {140, 24}, .size = 18, .tone = Tone::Soft});
    return {gold, bonus};
}

void AddSpecialTag(GameObject& face) {
    // Centred 14 inside the tile's top left corner and 58 wide, the tag sticks out by 15 on both
    // sides.
    Sprite& tag = theme::Picture(face, "Tag", "tag_special", {14 - kPackSize.x / 2, kPackSize.y / 2 - 14}, Vec2(58));
    auto& special = tag.Object().Add<ShopSpecialPack>();
    special.tag = tag;
    // These are sprite names that the component can choose between; the tag starts with the
    // special one.
    special.DiscountPercentName = "tag_discount";
    special.SpecialTagName = "tag_special";
}

void AddGoldPacks(GameObject& page) {
    // The hint shares the row of the tabs but belongs to the page, so the page's centre is
    // subtracted: 214 + 54 gives y 268. Aligned right with a width of 232, it begins 10 after the
    // last tab.
    const Vec2 besideTabs{kPageSize.x / 2 - kGap, kTabsY - kPageCentre.y};
    theme::Caption(page, "Hint", kBiggerBonus,
                   {.at = besideTabs,
                    .box = {232, 54},
                    .size = 20,
                    .tone = Tone::Soft,
                    .align = Label::Align::Right,
                    .wraps = true});

    const auto& products = KyIAP::productIdentifiers;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const ConfigShopRecord* record = ConfigManager::configShop->GetShop(std::string(products[i]));
        // The tile's place comes from the product's index, so a missing record leaves a gap and
        // the others stay where they are.
        if (!record) continue;
        // Goes by the place in the product list, not by price: the last product gets the golden
        // card and the tag.
        const bool isBest = i + 1 == products.size();
        GameObject& face =
            AddTile(page, i, isBest ? "card_gold" : "card", PackSprite(i), fmt::format("${:.2f}", record->cash));
        const Worth worth = AddWorth(face);
        // The numbers go to the component along with the labels, as a store pack's text is written
        // by ShopPack and not here.
        auto& pack = face.Add<ShopPack>();
        pack.goldValue = record->gold;
        pack.bonusValue = record->bonus;
        pack.gold = worth.gold;
        pack.bonus = worth.bonus;
        if (isBest) AddSpecialTag(face);
    }
}

// The credit comes from UIShop's own calculation, so there is no second table of rates to keep in
// step. These figures are written once, while the dialog is built.
GameObject& AddCardAmounts(GameObject& page) {
    GameObject& amounts = theme::Group(page, "CardPack");
    for (std::size_t i = 0; i < UIShop::kCardAmounts.size(); ++i) {
        const int dong = UIShop::kCardAmounts[i];
        const Credit credit = UIShop::CalculateByAmount(dong);
        // The last three digits are written as fixed zeros: 20000 shows as "20.000 đ". Amounts
        // therefore have to be whole thousands.
        const Worth worth = AddWorth(AddTile(amounts, i, "card", "scratch_card", fmt::format("{}.000 đ", dong / 1000)));
        worth.gold.SetText(std::to_string(credit.gold));
        worth.bonus.SetText(fmt::format("+{}", credit.bonus));
    }
    return amounts;
}

// Returns the mark that shows it is the chosen one.
GameObject& AddOperator(GameObject& form, UIShop::CardType type) {
    // The type's number picks both the name and the column, so the enum and the list of operators
    // must keep the same order. Types 0, 1 and 2 stand at x -250, 0 and 250, and a number beyond
    // the list makes at() throw.
    const auto index = static_cast<std::size_t>(type);
    const std::string name = UIShop::kOperators.at(index);
    const Vec2 size{230, 76};
    const Vec2 at{(static_cast<float>(index) - 1) * (size.x + 2 * kGap), 112};
    GameObject& face = theme::FaceOf(theme::PictureButton(form, name, "card", at, size));
    GameObject& selector = theme::Picture(face, "Selector", "card_gold", Vec2(0), size).Object();
    // The tick is a child of the selector, so marking an operator needs just one object to be
    // switched.
    theme::Picture(selector, "Tick", "check_badge", size / 2.0f - 10.0f, Vec2(44));
    theme::Caption(face, "staticText", name, {.box = size - 28.0f, .size = 30});
    return selector;
}

InputField& AddCodeField(GameObject& form, const std::string& name, int caption, int hint, float y) {
    // The caption starts at x -362 and may reach -162; the field begins at -145, so the two stay
    // clear of each other.
    theme::Caption(form, name + "Caption", caption, {.at = {-362, y}, .box = {200, 40}, .align = Label::Align::Left});
    InputField& field = theme::TextField(form, name, hint, {110, y}, 510);
    field.maxLength = kLongestCardCode;
    return field;
}

void AddCardForm(GameObject& page, UIShop& shop) {
    GameObject& form = theme::Group(page, "CardInput");
    // The amounts, this form and the waiting view are siblings in the same area of the card tab.
    // UIShop gets each of them separately, so that it can show one in place of another.
    shop.cardInput = form;
    theme::Caption(form, "Prompt", kPickOperator, {.at = {0, 186}, .box = {800, 40}, .tone = Tone::Soft});
    shop.selectorMobi = AddOperator(form, UIShop::CardType::Mobifone);
    shop.selectorViettel = AddOperator(form, UIShop::CardType::Viettel);
    shop.selectorVinaphone = AddOperator(form, UIShop::CardType::Vinaphone);
    shop.mathe = AddCodeField(form, "Pin", kPin, kPinHint, 14);
    shop.seri = AddCodeField(form, "Serial", kSerial, kSerialHint, -60);
    theme::TextButton(form, "BtnBack", kBack, {-120, -162});
    theme::TextButton(form, "BtnOk", kCharge, {120, -162}, Candy::Green);
}

void AddWaitingPage(GameObject& page, UIShop& shop) {
    GameObject& waiting = theme::Group(page, "WaitingCardPayment");
    shop.waitingCardPayment = waiting;
    theme::Picture(waiting, "Spinner", "spinner", {0, 50}, Vec2(150)).Object().Add<Spin>(300);
    // It has the spinner's centre, so the count stands in the middle of the turning ring.
    shop.cardCounter = theme::Caption(waiting, "CardCounter", "", {.at = {0, 50}, .size = 44, .tone = Tone::Gold});
    theme::Caption(waiting, "Prompt", kChecking, {.at = {0, -84}, .box = {800, 44}, .size = 28});
}

void AddSmsPage(GameObject& page) {
    theme::Icon(page, "Phone", "sms_phone", {0, 104}, Vec2(170));
    theme::Caption(page, "Prompt", kSmsText, {.at = {0, -40}, .box = {720, 80}, .size = 28, .wraps = true});
    theme::TextButton(page, "BtnSMS", kSendSms, {0, -150}, Candy::Green, {260, 64});
}

void BuildShop(GameObject& root) {
    auto& shop = root.Add<UIShop>();
    GameObject& frame = theme::DialogFrame(root, kDialogSize, kTitle);
    theme::Picture(frame, "Well", "panel_inset", kPageCentre, kPageSize);
    theme::CloseButton(frame, "BtnClose");

    const Tab card = AddTab(frame, "Card", kCardTab, 0);
    shop.tabCard = card.button;
    shop.checkMarkCard = card.checkMark;
    // Mind the names: tabCardContent is the outer page and cardContent the group inside it. The
    // other two tabs follow the same pattern.
    shop.tabCardContent = card.page;
    shop.cardContent = card.content;
    shop.cardPack = AddCardAmounts(card.content);
    AddCardForm(card.content, shop);
    AddWaitingPage(card.content, shop);

    const Tab sms = AddTab(frame, "SMS", kSmsTab, 1);
    shop.tabSMS = sms.button;
    shop.checkMarkSMS = sms.checkMark;
    shop.tabSMSContent = sms.page;
    shop.smsContent = sms.content;
    AddSmsPage(sms.content);

    const Tab store = AddTab(frame, "Store", kStoreTab, 2);
    shop.tabStore = store.button;
    shop.checkMarkStore = store.checkMark;
    shop.tabStoreContent = store.page;
    shop.storeContent = store.content;
    AddGoldPacks(store.content);
}

}  // namespace

void RegisterShopDialog(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UIShop", BuildShop);
}

}  // namespace sb
