/*
 * Stands in for the store and the ad network in tests. Calls are noted in public fields or
 * answered at once from them, and nothing happens later by itself. The test drives the rest: it
 * answers a purchase through `listener`, opens placements through `ready`, and ends a video by
 * calling its stored callback.
 */
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/devices/ads_device.h"
#include "engine/devices/store_device.h"

// Purchase and ads services that note what they are asked, and leave the answers to the test.
namespace sb::test {

class TestStore final : public StoreDevice, public StoreController, public StoreExtensions {
public:
    void Initialize(Ref<StoreListener> game, std::span<const std::string_view> consumableIds) override {
        listener = game;
        // Clearing first makes a second Initialize replace the products instead of adding to them.
        products.clear();
        for (const std::string_view id : consumableIds) products.push_back({std::string(id), std::string(id), true});
        // The listener is told before Initialize returns, so the products have to be in place by
        // this line.
        listener->OnInitialized(*this, *this);
    }
    const Product* FindProduct(std::string_view id) override {
        const auto found = std::ranges::find(products, id, &Product::id);
        // The pointer leads into `products` and lasts until that vector next changes.
        return found == products.end() ? nullptr : &*found;
    }
    void InitiatePurchase(const Product& product) override { started.push_back(product); }
    std::string Platform() override { return platform; }
    void RestoreTransactions(std::function<void(bool)> done) override { done(true); }

    Ref<StoreListener> listener;
    std::vector<Product> products;
    std::vector<Product> started;
    std::string platform = "Linux";
};

// No placement is ready until the test says so. The default placement is "".
class TestAds final : public AdsDevice, public AdContent {
public:
    bool IsSupported(Side) override { return true; }
    bool IsInitialized(Side side) override { return initialized.contains(side); }
    void Initialize(Side side, std::string_view, bool) override { initialized.insert(side); }
    bool IsReady() override { return IsReady(""); }
    bool IsReady(std::string_view placement) override { return ready.contains(placement); }
    void SetBannerPosition(BannerPosition) override {}
    void LoadBanner(std::string_view, Action onLoad, std::function<void(std::string_view)> onError) override {
        ++bannerLoads;
        // Either callback runs inside LoadBanner, so a test sets `failsToLoad` before the call.
        failsToLoad ? onError("no fill") : onLoad();
    }
    void ShowBanner(std::string_view, Action onShow, Action) override {
        showsBanner = true;
        onShow();
    }
    void HideBanner(bool) override { showsBanner = false; }
    // One object serves as the content of all placements, so `videos` does not tell which
    // placement was shown.
    AdContent* GetPlacementContent(std::string_view) override { return this; }
    void Show(std::function<void(ShowResult)> onFinish) override { videos.push_back(std::move(onFinish)); }

    std::set<Side> initialized;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> ready;
    bool failsToLoad = false;
    int bannerLoads = 0;
    bool showsBanner = false;
    // Call one to end that video.
    std::vector<std::function<void(ShowResult)>> videos;
};

}  // namespace sb::test
