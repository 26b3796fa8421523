/*
 * Ties each HTTP transfer to the component that asked for it and encodes form posts. Send files
 * the callback under the device's transfer, and Deliver, run once a frame, calls it when the
 * transfer finishes, unless its owner has gone.
 */
#include "engine/net/http.h"

#include "engine/core/guard.h"
#include "engine/scene/component.h"

namespace sb {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

Http::~Http() {
    for (const auto& [transfer, request] : pending_) device_.Cancel(transfer);
}

void Http::Send(Component& owner, HttpRequest request, Callback callback) {
    pending_.emplace(device_.Begin(std::move(request)), Pending{owner, std::move(callback)});
}

void Http::Deliver() {
    std::erase_if(pending_, [this](const auto& entry) {
        if (entry.second.owner) return false;
        device_.Cancel(entry.first);
        return true;
    });

    std::vector<HttpDevice::Finished> finished;
    device_.Poll(finished);
    for (const HttpDevice::Finished& done : finished) {
        // Taken out of the map before the callback runs, so the callback may Send again while its
        // own entry stays alive in the node.
        const auto entry = pending_.extract(done.transfer);
        if (!entry) continue;
        const Pending& request = entry.mapped();
        // The owner is tested again, as an earlier callback in this loop may have destroyed it.
        if (request.owner) Guard(*request.owner, [&] { request.callback(done.response); });
    }
}

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    // Dots are harmless, except as the whole of a segment.
    const bool stepsThroughPath = text == "." || text == "..";
    std::string encoded;
    for (const char c : text) {
        // A plain char may be negative, which would spoil the digit lookup. Byte 0xC3 is 195,
        // giving 12 and 3, so %C3.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(c) && !stepsThroughPath) {
            encoded += c;
        } else {
            encoded += {'%', kHexDigits[byte / 16], kHexDigits[byte % 16]};
        }
    }
    return encoded;
}

HttpRequest FormPost(std::string url, const HttpFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Fields a = 1 and b = "x y" give a=1&b=x%20y.
        if (!body.empty()) body += '&';
        body += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return {std::move(url), {{"Content-Type", "application/x-www-form-urlencoded"}}, std::move(body)};
}

}  // namespace sb
