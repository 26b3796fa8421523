/*
 * Takes a gold pack from the button to the payment, through the store device's callbacks. Init
 * hands the product list to the store, and OnInitialized later brings the two objects that buying
 * and restoring need; until then those calls only log. BuyProductID just starts a purchase: the
 * outcome arrives in ProcessPurchase, which passes the pack's worth to ConfirmPayment, or in
 * OnPurchaseFailed, which shows a message.
 */
#include "meta/store/iap.h"

#include "data/config_manager.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "meta/store/payment.h"
#include "shell/system.h"

namespace sb {

void KyIAP::Init() {
    // Can be called again: once the store has answered, this does nothing.
    if (!m_StoreController) InitializePurchasing();
}

void KyIAP::InitializePurchasing() {
    if (!IsInitialized()) Engine::Get().devices.store.Initialize(this, productIdentifiers);
}

void KyIAP::BuyProductID(std::string_view id) {
    if (!IsInitialized()) return Log::Info("BuyProductID FAIL. Not initialized.");
    const Product* product = m_StoreController->FindProduct(id);
    if (!product || !product->availableToPurchase) {
        return Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
    Log::Info("Purchasing product asychronously: '{0}'", product->id);
    m_StoreController->InitiatePurchase(*product);
}

void KyIAP::BuyCompleted(const std::string& prodId) {
    const ConfigShopRecord* pack = ConfigManager::configShop ? ConfigManager::configShop->GetShop(prodId) : nullptr;
    // A table that is not loaded ends here too, with nothing owed to the player.
    if (!pack) return Log::Error("The shop table has no product '{}'", prodId);
    // Only the days without ads are scaled: at a rate of 2, a pack of 3 days gives 6.
    ConfirmPayment({pack->gold, pack->bonus, pack->dayOff * KySystem::Instance().rateTurnOffDay});
}

void KyIAP::BuyError(std::string text) {
    ShowPaymentMessage(std::move(text));
}

void KyIAP::RestorePurchases() {
    if (!IsInitialized()) return Log::Info("RestorePurchases FAIL. Not initialized.");
    const std::string platform = m_StoreExtensionProvider->Platform();
    if (platform != "iPhone" && platform != "macOS") {
        return Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platform);
    }
    Log::Info("RestorePurchases started ...");
    // The callback only logs whether the restore began; it pays nothing itself.
    m_StoreExtensionProvider->RestoreTransactions([](bool started) {
        Log::Info("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                  started ? "True" : "False");
    });
}

void KyIAP::OnInitialized(StoreController& controller, StoreExtensions& extensions) {
    Log::Info("OnInitialized: PASS");
    // Kept by address and not owned, so both objects must live as long as this one uses them.
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void KyIAP::OnInitializeFailed(InitializationFailureReason reason) {
    // Both pointers are left alone, so if none was set, a later Init tries again.
    Log::Info("OnInitializeFailed InitializationFailureReason:{}", ToString(reason));
}

PurchaseProcessingResult KyIAP::ProcessPurchase(const Product& purchased) {
    // Before the return: for a pack in the table, the payment is saved in the profile by the time
    // Complete is reported to the store.
    BuyCompleted(purchased.id);
    return PurchaseProcessingResult::Complete;
}

void KyIAP::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    BuyError(KySystem::Instance().isVNese ? "Giao dịch thất bại !" : "Purchase Failed !");
    Log::Info("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.storeSpecificId,
              ToString(reason));
}

}  // namespace sb
