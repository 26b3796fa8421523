/*
 * Runs purchases as an exchange with one listener. Initialize fills the product list and hands the
 * listener this store as both controller and extensions, through which products are looked up and
 * purchases started. A purchase opens a sheet that keeps its own product and reports the buyer's
 * choice to the listener itself.
 */
#include "platform/stand_ins/sandbox_store.h"

#include <algorithm>

#include "engine/ui/overlay.h"
#include "platform/stand_ins/view.h"

namespace sb {
namespace {

// Asks whether to buy one product, and tells the listener.
class PurchaseSheet final : public Overlay {
public:
    PurchaseSheet(Product product, Ref<StoreListener> listener) : product_(std::move(product)), listener_(listener) {}

    void OnClick(GameObject& clicked) override {
        if (clicked.Name() == "BtnCancel") return OnBack();
        if (clicked.Name() != "BtnBuy") return;
        Object().DestroyImmediate();
        listener_->ProcessPurchase(product_);
    }

    void OnBack() override {
        Object().DestroyImmediate();
        listener_->OnPurchaseFailed(product_, PurchaseFailureReason::UserCancelled);
    }

private:
    Product product_;
    Ref<StoreListener> listener_;
};

}  // namespace

void SandboxStore::Initialize(Ref<StoreListener> listener, std::span<const std::string_view> consumableIds) {
    listener_ = listener;
    products_.clear();
    for (const std::string_view id : consumableIds) products_.push_back({std::string(id), std::string(id), true});
    if (products_.empty()) return listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    listener_->OnInitialized(*this, *this);
}

// The pointer leads into products_, so it dangles once Initialize runs again and clears the list.
const Product* SandboxStore::FindProduct(std::string_view id) {
    const auto found = std::ranges::find(products_, id, &Product::id);
    return found == products_.end() ? nullptr : &*found;
}

void SandboxStore::InitiatePurchase(const Product& product) {
    // Nothing here resets sheet_: another purchase can start only when the Ref reads as empty.
    if (sheet_) return listener_->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
    sheet_ = OpenServiceView("SandboxSheet");
    if (!sheet_) return listener_->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
    sheet_->Add<PurchaseSheet>(product, listener_);
    // A product without a child of its own still gets a sheet, but a view without "Products"
    // throws.
    if (GameObject* offer = PartOf(*sheet_, "Products").FindChild(product.id)) offer->SetActive(true);
}

}  // namespace sb
