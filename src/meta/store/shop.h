#pragma once

#include <array>
#include <optional>

#include "meta/store/payment.h"
#include "ui/dialogs/dialog_handler.h"

namespace sb {

class InputField;
class Label;
class ServerReply;
class Sprite;

// The store dialog: gold packs for everyone and, in Vietnam where the settings allow, scratch cards and SMS.
class UIShop final : public UIBaseDialogHandler {
public:
    enum class ShopType { Card, SMS, Store };
    enum class CardType { Mobifone, Viettel, Vinaphone };

    // The cards on offer, in dong, and the operators' buttons, in the order of CardType.
    static constexpr std::array kCardAmounts{10'000, 20'000, 50'000, 100'000, 200'000, 500'000};
    static constexpr std::array kOperators{"Mobifone", "Viettel", "Vinaphone"};

    void OnInit() override;
    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    void SelectShop(ShopType type);
    void SelectCard(CardType type);
    void BuyPack(std::size_t index);

    void GoToInputCode();
    // Sends the card to the game server. The reply is acted on whenever it comes, even after the dialog has gone.
    void CardCharging();
    // One second of the wait for that reply.
    void CardWaiting();
    // Asks the server for cards that were charged but never paid out.
    static void CardRestore();
    // What a card of that many dong is worth, at the present rates.
    static Credit CalculateByAmount(std::int64_t cardAmount);

    Ref<GameObject> tabCard;
    Ref<GameObject> tabSMS;
    Ref<GameObject> tabStore;
    Ref<GameObject> tabCardContent;
    Ref<GameObject> tabSMSContent;
    Ref<GameObject> tabStoreContent;
    Ref<GameObject> checkMarkCard;
    Ref<GameObject> checkMarkSMS;
    Ref<GameObject> checkMarkStore;
    Ref<GameObject> cardContent;
    Ref<GameObject> smsContent;
    Ref<GameObject> storeContent;

    // The card page shows one of these three.
    Ref<GameObject> cardPack;
    Ref<GameObject> cardInput;
    Ref<GameObject> waitingCardPayment;

    Ref<GameObject> selectorMobi;
    Ref<GameObject> selectorViettel;
    Ref<GameObject> selectorVinaphone;
    // The PIN under the scratch layer, and the serial number.
    Ref<InputField> mathe;
    Ref<InputField> seri;
    Ref<Label> cardCounter;

    std::string amount;
    CardType cardTypeSelected = CardType::Mobifone;
    ShopType shopTypeSelected = ShopType::Store;
    bool isEnableLocalShop = false;
    int counterSecond = 0;

private:
    static void OnChargingReply(UIShop* shop, int code, const ServerReply* reply);

    void OnCardClick(std::string_view name);
    void ShowCardStep(const GameObject* step);
    void ClearInputs();
    // A message whose answer leads to `next`.
    void ShowFailure(std::string message, std::function<void()> next);
    Routine CountDown();

    Vec3 storeTabHome_{0};
    RoutineHandle countdown_;
};

// Writes what one gold pack holds, at the promotion's rate.
class ShopPack final : public Component {
public:
    void Start() override;

    int goldValue = 0;
    int bonusValue = 0;
    Ref<Label> gold;
    Ref<Label> bonus;
};

// Flips a pack's tag between two pictures.
class ShopSpecialPack final : public Component {
public:
    void OnEnable() override { flipping_ = StartRoutine(Flip()); }
    void OnDisable() override { flipping_.Stop(); }

    Ref<Sprite> tag;
    std::string DiscountPercentName;
    std::string SpecialTagName;

private:
    Routine Flip();

    RoutineHandle flipping_;
};

}  // namespace sb
