/*
 * Gives the store's failure reasons as text spelled like their enumerators. The views point at
 * string literals, so they stay valid for the whole run.
 */
#include "engine/devices/store_device.h"

namespace sb {

std::string_view ToString(InitializationFailureReason reason) {
    // With no default label, a compiler that checks enum switches can report a reason left out; a
    // value outside the enum reaches the final return.
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    }
    return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    }
    return "Unknown";
}

}  // namespace sb
