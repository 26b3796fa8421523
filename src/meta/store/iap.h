#pragma once

#include <array>

#include "engine/devices/store_device.h"
#include "framework/singleton.h"

namespace sb {

// Buys gold packs through the platform's purchase service, and listens to it. It lives for the whole run.
class KyIAP final : public SingletonMono<KyIAP>, public StoreListener {
public:
    // In the order of the store's buttons.
    static constexpr std::array<std::string_view, 6> productIdentifiers{"gold.2000",  "gold.6000",  "gold.10000",
                                                                        "gold.14000", "gold.20000", "gold.40000"};

    void Init();
    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }

    void PurchaseConsumableProduct(std::size_t index) { BuyProductID(productIdentifiers.at(index)); }
    void BuyProductID(std::string_view id);
    // Pays the pack as the shop table has it, whatever the promotion.
    void BuyCompleted(const std::string& prodId);
    void BuyError(std::string text);
    void RestorePurchases();

    void OnInitialized(StoreController& controller, StoreExtensions& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const Product& purchased) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

private:
    StoreController* m_StoreController = nullptr;
    StoreExtensions* m_StoreExtensionProvider = nullptr;
};

}  // namespace sb
