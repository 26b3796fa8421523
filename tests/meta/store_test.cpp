/*
 * Tests buying gold, through the store's packs and through cards with a pin and a serial, up to
 * the moment it reaches the profile. CompletePurchase hands a bought product to the listener,
 * while ChargeCard leaves a request waiting that Reply then answers. A confirmed payment is first
 * owed and shown in a message; the gold comes when that message is answered or dropped, or when
 * the game quits. Gained() counts from the gold held after SetUp, so its sums run on across
 * reboots within a test.
 */
#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/time.h"
#include "engine/ui/input_field.h"
#include "meta/http/http_client.h"
#include "meta/store/iap.h"
#include "meta/store/shop.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "support/game_test.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// The first product pays 2000 gold and a bonus of 200.
constexpr int kFirstPack = 2000 + 200;

class StoreTest : public test::GameTest {
protected:
    void SetUp() override {
        devices.settings.gameServerHost = "game.example";
        Boot();
        goldBefore = Profile().Gold();
    }

    int Gained() const { return Profile().Gold() - goldBefore; }
    static std::string Message() { return TextAt("messageText"); }
    void Answer() { Click("UIMessageDialog/Btn01"); }

    void OpenShop() {
        GuiManager::ShowPanel(GuiManager::Instance().guiShopHandler);
        Wait(0.5);
    }

    void OpenLocalShop() {
        Profile().SetGeo(1);
        KySystem::Instance().isActiveVnShop = 1;
        OpenShop();
    }

    void CompletePurchase() { devices.store.listener->ProcessPurchase(devices.store.products.front()); }

    void SubmitCard(const std::string& pin, const std::string& serial) {
        Find("Pin")->Get<InputField>()->SetText(pin);
        Find("Serial")->Get<InputField>()->SetText(serial);
        Click("BtnOk");
    }

    // Both codes have eight characters, the shortest length accepted. The request stays open until
    // Reply, which lets a test close the shop or change scene in between.
    void ChargeCard() {
        OpenLocalShop();
        Click("CardPack/Pack1");
        SubmitCard("12345678", "87654321");
    }

    void Reply(std::string body) {
        devices.http.Answer(std::move(body));
        Step();
    }

    int goldBefore = 0;
};

TEST_F(StoreTest, CardsAreWorthTheirTierOrTheirRecordAtThePromotionsRate) {
    // Gold is a tenth of the amount. The bonus share grows with the tier, from 100 on 500 (a
    // fifth) to 25,000 on 50,000 (a half). INT64_MAX must be held to INT_MAX instead of wrapping.
    const std::tuple<std::int64_t, int, int> cases[] = {
        {5'000, 500, 100},        {10'000, 1'000, 200},      {20'000, 2'000, 500},
        {30'000, 3'000, 750},     {50'000, 5'000, 1'500},    {100'000, 10'000, 3'500},
        {200'000, 20'000, 8'000}, {500'000, 50'000, 25'000}, {INT64_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& [amount, gold, bonus] : cases) {
        EXPECT_EQ(UIShop::CalculateByAmount(amount), (Credit{gold, bonus, 0})) << amount;
    }

    devices.files.overrides["Config/ConfigShop.tsv"] = "prodId\tgold\tbonus\tcash\tdayOff\ncard.20000\t777\t11\t0\t3\n";
    ConfigManager::configShop.reset();
    ConfigManager::Init2();
    KySystem::Instance().rateCashShopPromote = 1.5f;
    KySystem::Instance().rateTurnOffDay = 2;
    // A record replaces the tier, and fractions are cut: 777 * 1.5 = 1165.5 gives 1165, 11 * 1.5 =
    // 16.5 gives 16, and 3 days * 2 gives 6. Without a record, 50,000 takes its tier times the
    // rate: 5,000 and 1,500 become 7,500 and 2,250.
    EXPECT_EQ(UIShop::CalculateByAmount(20'000), (Credit{1165, 16, 6}));
    EXPECT_EQ(UIShop::CalculateByAmount(50'000), (Credit{7'500, 2'250, 1}));
    // The table is static, so the overridden row would otherwise outlive this test.
    ConfigManager::configShop.reset();
}

TEST_F(StoreTest, APromotionDoublesTheLabelsButAPackPaysItsRecordOnOk) {
    KySystem::Instance().rateCashShopPromote = 2;
    KySystem::Instance().rateTurnOffDay = 0.5f;
    OpenShop();
    // The label shows the bonus at the doubled rate, 900 * 2. The payment below is 6900, which is
    // 6000 gold and the plain 900.
    EXPECT_EQ(TextAt("Pack2/Bonus"), "+1800");
    Click("Pack2");
    ASSERT_EQ(devices.store.started.size(), 1u);
    EXPECT_EQ(devices.store.listener->ProcessPurchase(devices.store.started[0]), PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gained(), 0);

    const int writes = devices.preferences.writes;
    Answer();
    EXPECT_EQ(Gained(), 6900);
    EXPECT_GT(devices.preferences.writes, writes);
    EXPECT_FLOAT_EQ(Profile().TurnOffAds(), 1.5f);
    EXPECT_NEAR(Profile().DateTurnOffAds(), Time::Now().ticks, DateTime::kTicksPerMillisecond * 100);
    Reboot();
    EXPECT_EQ(Gained(), 6900);
}

TEST_F(StoreTest, APaymentIsPaidOnceWhenItsMessageIsDroppedOrTheGameQuits) {
    CompletePurchase();
    // Three further messages push the payment's message out, which pays it at once without an
    // answer.
    for (int i = 0; i < 3; ++i) GUIMessageDialog::Show(nullptr, "Something else");
    EXPECT_EQ(Gained(), kFirstPack);
    for (int i = 0; i < 3; ++i) Answer();

    CompletePurchase();
    // Quitting with the message unanswered pays it too, and the second reboot must not pay it
    // again.
    Reboot();
    EXPECT_EQ(Gained(), 2 * kFirstPack);
    Reboot();
    EXPECT_EQ(Gained(), 2 * kFirstPack);
}

TEST_F(StoreTest, AConfirmedPaymentOutlivesAKillAndIsPaidOnceAtTheNextStart) {
    const std::tuple<const char*, std::function<void()>, int, int> cases[] = {
        {"a pack bought", [this] { CompletePurchase(); }, 2000, 200},
        {"a card charged",
         [this] {
             ChargeCard();
             Reply(R"({"code": 0, "amount": 10000})");
         },
         1000, 200},
    };
    int paid = 0;
    for (const auto& [what, confirm, gold, bonus] : cases) {
        // In the language of the moment: a card is sold in Vietnam, and the game starts again in Vietnamese.
        const auto paymentMessage = [&] { return Text(kPaymentDoneText, gold, bonus); };
        confirm();
        EXPECT_EQ(Message(), paymentMessage()) << what;
        // Two kills in a row: neither start may pay or lose what is owed, since gold moves when
        // the message is answered.
        RebootAfterKill();
        RebootAfterKill();
        EXPECT_EQ(Message(), paymentMessage()) << what << ": it is shown again, until it is answered";
        EXPECT_EQ(Gained(), paid) << what;
        Answer();
        EXPECT_EQ(Gained(), paid += gold + bonus) << what;
        RebootAfterKill();
        EXPECT_EQ(Message(), "") << what;
        EXPECT_EQ(Gained(), paid) << what;
    }

    // One that is dropped is paid, and saved, at once.
    CompletePurchase();
    for (int i = 0; i < 3; ++i) GUIMessageDialog::Show(nullptr, "Something else");
    RebootAfterKill();
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Gained(), paid + kFirstPack);
}

TEST_F(StoreTest, OwedPaymentsThatCannotBeReadAreLeftOutAndTheRestArePaid) {
    // One entry can be paid, the one with id 4: 300 + 30 gold. The others are a bare number, a
    // text id, the largest 64-bit id and a negative amount of gold. The days of 1e300 are held to
    // 1e7.
    Profile().SetOwedPayments(R"([7, {"id": "one"}, {"id": 9223372036854775807, "gold": 5},
        {"id": 4, "kind": 5, "gold": 300, "bonus": 30, "dayoff": 1e300}, {"id": 5, "gold": -9, "bonus": 1e3}])");
    // A kill keeps just what was written, so the planted list must be saved first.
    Profile().ForceSave();
    RebootAfterKill();
    EXPECT_EQ(Message(), Text(kPaymentDoneText, 300, 30));
    Answer();
    Wait(1);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Gained(), 330);
    EXPECT_EQ(Profile().OwedPayments(), "[]");
    EXPECT_EQ(Profile().TurnOffAds(), 1e7f);
}

TEST_F(StoreTest, APaymentsMessageFollowsThePlayerToTheNextScene) {
    CompletePurchase();
    Enter(KyScenes::Single);
    EXPECT_EQ(Gained(), 0);
    Answer();
    EXPECT_EQ(Gained(), kFirstPack);
}

TEST_F(StoreTest, APaymentLeftAtTheSharedTableSurvivesTheQuit) {
    Enter(KyScenes::Multi);
    CompletePurchase();
    Reboot();
    EXPECT_EQ(Gained(), kFirstPack);
}

TEST_F(StoreTest, NothingIsStartedOrPaidForAPackThatCannotBeBought) {
    OpenShop();
    devices.store.products[2].availableToPurchase = false;
    Click("Pack3");
    KyIAP::Instance().BuyProductID("gold.1");
    KyIAP::Instance().BuyCompleted("gold.1");
    Step();
    EXPECT_EQ(Logged("Not purchasing product"), 2);
    EXPECT_EQ(Message(), "");

    devices.system.reachable = false;
    Click("Pack1");
    EXPECT_EQ(Message(), Text(10003));
    EXPECT_TRUE(devices.store.started.empty());
}

TEST_F(StoreTest, PurchasesAreRestoredOnlyWhereTheStoreAsksForIt) {
    KyIAP::Instance().RestorePurchases();
    EXPECT_EQ(Logged("Not supported on this platform. Current = Linux"), 1);
    devices.store.platform = "iPhone";
    KyIAP::Instance().RestorePurchases();
    EXPECT_EQ(Logged("RestorePurchases continuing: True."), 1);
}

TEST_F(StoreTest, TheLocalShopNeedsBothVietnamAndItsSwitch) {
    Profile().SetGeo(1);
    OpenShop();
    EXPECT_FALSE(IsVisible("TabCard") || IsVisible("TabSMS") || IsVisible("CardPack"));
    const UIShop& shop = *World::Get().Find<UIShop>();
    // With the card tab hidden, the store tab moves into its place.
    EXPECT_EQ(shop.tabStore->LocalPosition(), shop.tabCard->LocalPosition());
    Click("UIShop/BtnClose");

    OpenLocalShop();
    EXPECT_TRUE(IsVisible("CardPack"));
    std::string sent;
    PhoneUtilityBinding::asked.Connect(Profile(), [&](const auto& sms) { sent = sms.number + ": " + sms.message; });
    Click("TabSMS");
    Click("BtnSMS");
    EXPECT_EQ(sent, "12345678: sms text");
    Click("TabStore");
    Click("Pack6");
    EXPECT_EQ(devices.store.started.at(0).id, "gold.40000");
}

TEST_F(StoreTest, ACardNeedsEightCharactersInBothCodes) {
    OpenLocalShop();
    Click("CardPack/Pack3");
    Click("Vinaphone");
    // The length is counted in characters, not bytes: seven đ take 14 bytes in UTF-8 and are still
    // too short.
    for (const auto& [pin, serial] : {std::pair{"1234567", "12345678"}, {"12345678", "đđđđđđđ"}}) {
        SubmitCard(pin, serial);
        EXPECT_EQ(Message(), "Giao dịch thất bại. Thẻ không hợp lệ.");
        Answer();
        EXPECT_EQ(Find("Pin")->Get<InputField>()->Text(), "");
    }
    EXPECT_TRUE(devices.http.requests.empty());

    SubmitCard("12345678", "87654321");
    EXPECT_EQ(devices.http.requests.at(0).body,
              "PlayerId=012345678&CardType=vinaphone&Pin=12345678&Serial=87654321&Amount=50000");
}

TEST_F(StoreTest, ASuccessWithoutAPositiveAmountIsAFailure) {
    // A code of 0 is not enough: a missing, unreadable, zero or negative amount is reported as a
    // failure and pays nothing.
    for (const char* body : {R"({"code": 0})", R"({"amount": "ten"})", R"({"amount": 0})", R"({"amount": "-10000"})"}) {
        ChargeCard();
        Reply(body);
        EXPECT_EQ(Message(), "Giao dịch thất bại. Bạn vui lòng thử lại !") << body;
        Answer();
        Wait(1);
        EXPECT_FALSE(IsVisible("UIShop"));
    }
    EXPECT_EQ(Gained(), 0);
}

TEST_F(StoreTest, AReplyIsHonouredAfterTheStoreAndItsSceneHaveGone) {
    // Two requests are left open, one outliving its closed shop and the other its scene. One then
    // fails and the other pays 1000 + 200.
    ChargeCard();
    Click("UIShop/BtnClose");
    ChargeCard();
    Enter(KyScenes::Single);
    Reply(R"({"code": 1})");
    Reply(R"({"code": 0, "amount": 10000})");
    Answer();
    Answer();
    EXPECT_EQ(Gained(), 1200);
}

TEST_F(StoreTest, RestoreSkipsWhatItCannotReadAndKeepsItsFlagUnlessTold) {
    KySystem::Instance().enableCardRestore = 1;
    OpenLocalShop();
    EXPECT_TRUE(devices.http.requests.empty());

    Profile().SetCardRestore(true);
    UIShop::CardRestore();
    // A code of 1 makes the whole reply count for nothing, though its list and flag are readable.
    Reply(R"({"code": 1, "listAmountSuccessful": "10000", "transactionIdFailed": "False"})");
    UIShop::CardRestore();
    Reply(R"({"listAmountSuccessful": "", "transactionIdFailed": "perhaps"})");
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(Profile().CardRestore());

    UIShop::CardRestore();
    // Unreadable and negative pieces are skipped: 10000 gives 1000 + 200 and 20000 gives 2000 +
    // 500, together 3700. The flag is cleared whatever the case of its letters.
    Reply(R"({"listAmountSuccessful": "10000;x;-50000;20000;", "transactionIdFailed": "fALSE"})");
    EXPECT_FALSE(Profile().CardRestore());
    // The messages of both payments are left unanswered; quitting pays them.
    Reboot();
    EXPECT_EQ(Gained(), 3700);
}

}  // namespace
}  // namespace sb
