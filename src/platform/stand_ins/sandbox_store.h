#pragma once

#include <vector>

#include "engine/devices/store_device.h"

namespace sb {

class GameObject;

// Stands in for a purchase service. It offers every product it is told of and charges nothing: a purchase opens the
// view "SandboxSheet", shows the child of "Products" named after the product, and ends with "BtnBuy" or "BtnCancel".
class SandboxStore final : public StoreDevice, private StoreController, private StoreExtensions {
public:
    void Initialize(Ref<StoreListener> listener, std::span<const std::string_view> consumableIds) override;

private:
    const Product* FindProduct(std::string_view id) override;
    void InitiatePurchase(const Product& product) override;
    std::string Platform() override { return "Linux"; }
    void RestoreTransactions(std::function<void(bool)> done) override { done(false); }

    Ref<StoreListener> listener_;
    std::vector<Product> products_;
    Ref<GameObject> sheet_;
};

}  // namespace sb
