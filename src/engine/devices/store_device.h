#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace sb {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable };
enum class PurchaseFailureReason { ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined };
// A pending purchase is one that the service is to report again.
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

struct Product {
    std::string id;
    // What the store itself calls it.
    std::string storeSpecificId;
    bool availableToPurchase = false;
};

// What a purchase service hands over once it is ready. Both last as long as the device.
class StoreController {
public:
    virtual ~StoreController() = default;

    virtual const Product* FindProduct(std::string_view id) = 0;
    // The listener hears how it ends.
    virtual void InitiatePurchase(const Product& product) = 0;
};

class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;

    // "Linux", "Android", "iPhone" or "macOS".
    virtual std::string Platform() = 0;
    // Asks for earlier purchases to be reported again, where the store leaves that to the application.
    virtual void RestoreTransactions(std::function<void(bool started)> done) = 0;
};

// The game's side of the purchase service. Called on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform's in-app purchase service.
class StoreDevice {
public:
    virtual ~StoreDevice() = default;

    virtual void Initialize(Ref<StoreListener> listener, std::span<const std::string_view> consumableIds) = 0;
};

// A platform without one.
class NoStore final : public StoreDevice {
public:
    void Initialize(Ref<StoreListener> listener, std::span<const std::string_view> /*consumableIds*/) override {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    }
};

}  // namespace sb
