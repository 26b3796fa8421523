#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/devices/http_device.h"

namespace sb {

class Component;

// The requests under way. Each belongs to a component: when that goes, the request is given up and nobody is called.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit Http(HttpDevice& device) : device_(device) {}
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The callback runs at the start of the frame in which the request is seen finished.
    void Send(Component& owner, HttpRequest request, Callback callback);
    bool IsBusy() const { return !pending_.empty(); }

    // The step of a frame, for the engine.
    void Deliver();

private:
    struct Pending {
        Ref<Component> owner;
        Callback callback;
    };

    HttpDevice& device_;
    std::map<HttpDevice::Transfer, Pending> pending_;
};

// The text as one segment of a path or one value of a query, whatever characters it holds.
std::string PercentEncode(std::string_view text);

// A POST of the fields as a form.
HttpRequest FormPost(std::string url, const HttpFields& fields);

}  // namespace sb
