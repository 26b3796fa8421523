/*
 * Runs the shop dialog with its three tabs, and the labels on its packs. A store pack goes
 * straight to KyIAP, while a prepaid card is handled here: the player picks an amount, then enters
 * the codes, and CardCharging sends them and starts a countdown on the waiting page. The reply or
 * the end of the countdown, whichever is first, stops the counting. Card amounts, whether just
 * charged or restored from earlier, are turned into gold by CalculateByAmount and paid through
 * ConfirmPayment. The card and SMS tabs show only in Vietnam, and only while the local shop is
 * switched on.
 */
#include "meta/store/shop.h"

#include <algorithm>

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/utf8.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "framework/parse.h"
#include "meta/http/http_client.h"
#include "meta/store/iap.h"
#include "profile/player_profile.h"
#include "profile/system_helper.h"
#include "shell/bindings.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

constexpr int kNoConnectionCaption = 10002;
constexpr int kNoConnectionText = 10003;
constexpr std::size_t kShortestCardCode = 8;
constexpr int kChargingSeconds = 59;
constexpr float kTagSeconds = 0.7f;

// Cards are sold in Vietnam alone, so these have one language.
constexpr char kInvalidCard[] = "Giao dịch thất bại. Thẻ không hợp lệ.";
constexpr char kTimedOut[] = "Giao dịch thất bại.";
constexpr char kWrongCard[] = "Giao dịch thất bại. Chọn sai nhà mạng hoặc nhập sai thông tin thẻ";
constexpr char kTryAgain[] = "Giao dịch thất bại. Bạn vui lòng thử lại !";

// The gold and bonus for each `base` dong, from that amount up to the next tier's.
struct Tier {
    int base;
    float gold;
    float bonus;
};

// Must stay in rising order, as CalculateByAmount keeps the last tier that the amount reaches.
constexpr std::array<Tier, 6> kTiers{{
    {10'000, 1'000, 200},
    {20'000, 2'000, 500},
    {50'000, 5'000, 1'500},
    {100'000, 10'000, 3'500},
    {200'000, 20'000, 8'000},
    {500'000, 50'000, 25'000},
}};

// 0 for "Pack1", and so on.
std::optional<std::size_t> PackIndex(std::string_view name) {
    // At five characters, the text order between the two bounds leaves just "Pack1" to "Pack6".
    // "Pack4" gives 3, and no index goes past the six product identifiers.
    if (name.size() != 5 || name < "Pack1" || name > "Pack6") return std::nullopt;
    return name.back() - '1';
}

// Tells the player when there is no network.
bool CheckConnection() {
    if (KyHttpClient::IsInternetReachable()) return true;
    GUIMessageDialog::Show(nullptr, Text(kNoConnectionText), Text(kNoConnectionCaption));
    return false;
}

void HideShop() {
    GuiManager::HidePanel(GuiManager::Instance().guiShopHandler);
}

void OnRestoreReply(int code, const ServerReply* reply) {
    // The reply is read only under OK.
    if (code != KyResultCode::OK) return;
    Credit total;
    const std::string amounts = reply->Text("listAmountSuccessful").value_or("");
    for (const std::string_view piece : Split(amounts, ";")) {
        // A piece that is not a number gives an empty optional, which compares below 0 and is
        // skipped: "10000;x;20000" adds up two cards.
        if (const auto amount = ParseNumber<std::int64_t>(piece); amount > 0)
            total += UIShop::CalculateByAmount(*amount);
    }
    // All the restored cards make one payment, and so one message.
    if (total.gold > 0) ConfirmPayment(total);

    const std::string failed = ToLower(reply->Text("transactionIdFailed").value_or(""));
    // Anything but a clear true or false leaves the flag as it is. "true" keeps CardRestore asking
    // the next time the shop opens; "false" ends that.
    if (failed != "true" && failed != "false") return;
    KyPlayerProfile::Instance().SetCardRestore(failed == "true");
    KyPlayerProfile::Instance().ForceSave();
}

}  // namespace

void UIShop::OnInit() {
    // Noted before OnBeginShow can move the tab, so that the place can be given back later.
    storeTabHome_ = tabStore->LocalPosition();
}

void UIShop::OnBeginShow(const std::any& /*parameter*/) {
    isEnableLocalShop = KySystem::IsInVietnam() && KySystem::Instance().isActiveVnShop != 0;
    for (const auto& local : {tabCard, tabSMS, tabCardContent, tabSMSContent}) local->SetActive(isEnableLocalShop);
    // Without the local shop, the store tab moves into the place of the hidden card tab.
    tabStore->SetLocalPosition(isEnableLocalShop ? storeTabHome_ : tabCard->LocalPosition());
    if (isEnableLocalShop) CardRestore();
    SelectShop(isEnableLocalShop ? ShopType::Card : ShopType::Store);
}

void UIShop::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "BtnClose") return HideShop();
    if (name == "TabStore") return SelectShop(ShopType::Store);
    if (name == "TabSMS") return SelectShop(ShopType::SMS);
    if (name == "TabCard") return SelectShop(ShopType::Card);

    // Names below depend on the open tab: "Pack1" is a store product under one and a card amount
    // under another.
    switch (shopTypeSelected) {
        case ShopType::Store:
            if (const auto pack = PackIndex(name)) BuyPack(*pack);
            break;
        case ShopType::SMS:
            if (name == "BtnSMS") PhoneUtilityBinding::SendSMS("12345678", "sms text");
            break;
        case ShopType::Card: OnCardClick(name); break;
    }
}

void UIShop::OnCardClick(std::string_view name) {
    if (const auto pack = PackIndex(name)) {
        amount = std::to_string(kCardAmounts[*pack]);
        GoToInputCode();
    } else if (const auto picked = std::ranges::find(kOperators, name); picked != kOperators.end()) {
        // The position in kOperators is the CardType, and CardCharging casts it back to get the
        // name, so both must keep the same order.
        SelectCard(static_cast<CardType>(picked - kOperators.begin()));
    } else if (name == "BtnBack") {
        ShowCardStep(cardPack);
    } else if (name == "BtnOk") {
        cardPack->SetActive(false);
        CardCharging();
    }
}

void UIShop::SelectShop(ShopType type) {
    shopTypeSelected = type;
    for (const auto& part : {cardContent, checkMarkCard}) part->SetActive(type == ShopType::Card);
    for (const auto& part : {smsContent, checkMarkSMS}) part->SetActive(type == ShopType::SMS);
    for (const auto& part : {storeContent, checkMarkStore}) part->SetActive(type == ShopType::Store);
    // The card tab starts over whenever it is selected, with empty inputs and the choice of
    // amount; a timed-out charge comes back this way too.
    if (type != ShopType::Card) return;
    ClearInputs();
    ShowCardStep(cardPack);
}

void UIShop::SelectCard(CardType type) {
    cardTypeSelected = type;
    selectorMobi->SetActive(type == CardType::Mobifone);
    selectorViettel->SetActive(type == CardType::Viettel);
    selectorVinaphone->SetActive(type == CardType::Vinaphone);
}

void UIShop::BuyPack(std::size_t index) {
    if (CheckConnection()) KyIAP::Instance().PurchaseConsumableProduct(index);
}

void UIShop::GoToInputCode() {
    ShowCardStep(cardInput);
    ClearInputs();
    // An operator is preselected, so a charge has a card type even if the player picks none.
    SelectCard(CardType::Mobifone);
}

void UIShop::CardCharging() {
    if (!CheckConnection()) return;
    const std::string pin = mathe->Text();
    const std::string serial = seri->Text();
    // Counts characters, not UTF-8 bytes, and the shorter entry decides: a pin of 12 with a serial
    // of 7 is refused before anything is sent.
    if (std::min(DecodeUtf8(pin).size(), DecodeUtf8(serial).size()) < kShortestCardCode) {
        return ShowFailure(kInvalidCard, [this] { ClearInputs(); });
    }

    ShowCardStep(waitingCardPayment);
    counterSecond = kChargingSeconds;
    cardCounter->SetText(std::to_string(counterSecond));
    // A countdown still running would take its own second off the same counter, and the time would
    // run at double speed.
    countdown_.Stop();
    countdown_ = StartRoutine(CountDown());

    KyHttpClient::CardCharging(
        {{"PlayerId", SystemHelper::DeviceUniqueID()},
         {"CardType", ToLower(kOperators.at(static_cast<std::size_t>(cardTypeSelected)))},
         {"Pin", pin},
         {"Serial", serial},
         {"Amount", amount}},
        [shop = Ref<UIShop>(this)](int code, const ServerReply* reply) { OnChargingReply(shop, code, reply); });
}

Routine UIShop::CountDown() {
    // Has no end of its own: it runs until countdown_ is stopped, by CardWaiting or by the reply.
    while (true) {
        co_await Seconds(1);
        CardWaiting();
    }
}

void UIShop::CardWaiting() {
    // Lowered before it is shown: the label goes from 59 to 58 after the first second, and the
    // failure comes after 59 seconds.
    cardCounter->SetText(std::to_string(--counterSecond));
    if (counterSecond > 0) return;
    // Without this the count would go below 0 and show the failure again each second. The request
    // itself is not cancelled, so a charge confirmed later is still paid by OnChargingReply.
    countdown_.Stop();
    ShowFailure(kTimedOut, [this] { SelectShop(ShopType::Card); });
}

void UIShop::OnChargingReply(UIShop* shop, int code, const ServerReply* reply) {
    if (shop) shop->countdown_.Stop();
    const std::optional<std::int64_t> charged = code == KyResultCode::OK ? reply->Long("amount") : std::nullopt;
    // An empty optional compares below 0, so a reply without an amount goes on as a failure. The
    // payment does not need the dialog, and HideShop runs once the player has answered.
    if (charged > 0) return ConfirmPayment(CalculateByAmount(*charged), HideShop);

    const bool isWrongCard = code == KyResultCode::FAILED;
    const char* message = isWrongCard ? kWrongCard : kTryAgain;
    // With no dialog to go back to, the message stands alone.
    if (!shop) return ShowPaymentMessage(message);
    shop->ShowFailure(message, [shop, isWrongCard] {
        // Only a wrong card returns to the inputs for another try; after other failures the shop
        // closes.
        if (!isWrongCard) return HideShop();
        shop->ShowCardStep(shop->cardInput);
        shop->ClearInputs();
    });
}

void UIShop::CardRestore() {
    // Asks only while the feature is on and the profile's flag is set, which OnRestoreReply
    // updates.
    if (KySystem::Instance().enableCardRestore == 0 || !KyPlayerProfile::Instance().CardRestore()) return;
    KyHttpClient::CardRestore({{"playerId", SystemHelper::DeviceUniqueID()}}, OnRestoreReply);
}

Credit UIShop::CalculateByAmount(std::int64_t cardAmount) {
    const KySystem& system = KySystem::Instance();
    const float rate = system.rateCashShopPromote;
    const auto& table = ConfigManager::configShop;
    // A row for exactly this amount wins over the tiers, so the table can set the price of a
    // single card.
    if (const ConfigShopRecord* card = table ? table->GetShop("card." + std::to_string(cardAmount)) : nullptr) {
        return {AtRate(static_cast<float>(card->gold), rate), AtRate(static_cast<float>(card->bonus), rate),
                card->dayOff * system.rateTurnOffDay};
    }

    // An amount below every tier uses the first: 5,000 dong is half a unit, so 500 gold and 100
    // bonus before the rate.
    Tier tier = kTiers.front();
    for (const Tier& higher : kTiers) {
        if (cardAmount >= higher.base) tier = higher;
    }
    const auto dong = static_cast<float>(cardAmount);
    // 30,000 dong falls in the 20,000 tier and makes 1.5 units: 3,000 gold and 750 bonus before
    // the promotion, and 0.3 days before the day rate.
    const float units = dong / static_cast<float>(tier.base);
    return {AtRate(units * tier.gold, rate), AtRate(units * tier.bonus, rate),
            dong / 10'000 * 0.1f * system.rateTurnOffDay};
}

void UIShop::ShowCardStep(const GameObject* step) {
    // At most one page is active, and a null step would hide all three.
    for (const auto& page : {cardPack, cardInput, waitingCardPayment}) page->SetActive(page == step);
}

void UIShop::ClearInputs() {
    mathe->SetText("");
    seri->SetText("");
}

void UIShop::ShowFailure(std::string message, std::function<void()> next) {
    const auto answer = [next = std::move(next)](DialogResult) {
        next();
        return true;
    };
    // The shop is passed along with the answer as its owner, because `next` works on the shop's
    // widgets.
    ShowPaymentMessage(std::move(message), {*this, answer});
}

void ShopPack::Start() {
    // Read once, at the start: a rate that changes later does not reach these labels. At 1.5, a
    // goldValue of 2,000 shows as 3,000.
    const float rate = KySystem::Instance().rateCashShopPromote;
    gold->SetText(std::to_string(AtRate(static_cast<float>(goldValue), rate)) + "\n");
    bonus->SetText("+" + std::to_string(AtRate(static_cast<float>(bonusValue), rate)));
}

Routine ShopSpecialPack::Flip() {
    while (true) {
        co_await Seconds(kTagSeconds);
        // Whatever sprite the tag starts with, the first flip gives one of the two names, and from
        // then on they take turns.
        tag->SetSprite(tag->SpriteName() == DiscountPercentName ? SpecialTagName : DiscountPercentName);
    }
}

}  // namespace sb
