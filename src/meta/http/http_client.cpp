/*
 * Builds the game server's addresses, sends requests through the engine's HTTP device and hands
 * the outcome to a callback as a code and a reply. The static endpoints fill in a path and pass it
 * to the live client, which adds the host. SendToServer reads the answer as JSON, while a raw
 * request yields plain text; both end in Send, which turns failures into codes. Paths about a
 * player use uniqueDeviceID, so Awake has to run before those endpoints are called.
 */
#include "meta/http/http_client.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/parse.h"
#include "profile/system_helper.h"

namespace sb {
namespace {

using Callback = KyHttpClient::Callback;

// Empty both for a missing member and for text that is no number, so callers need only one check.
template <class Number>
std::optional<Number> AsNumber(const std::optional<std::string>& text) {
    return text ? ParseNumber<Number>(*text) : std::nullopt;
}

// Puts the arguments into the pattern so that none of them can change the path.
template <class... Texts>
std::string Api(std::string_view pattern, const Texts&... arguments) {
    return fmt::format(fmt::runtime(pattern), PercentEncode(arguments)...);
}

void Get(std::string_view api, Callback callback) {
    if (KyHttpClient* client = KyHttpClient::Instance()) client->Request(api, std::move(callback));
}

// The action is appended unencoded because it brings its own slashes: for the id "abc",
// "hourlygold/do" gives "vuprofile/abc/hourlygold/do".
void GetOfProfile(std::string_view action, Callback callback) {
    Get(Api("vuprofile/{}/", KyHttpClient::uniqueDeviceID).append(action), std::move(callback));
}

void Post(std::string_view api, const HttpFields& parameters, Callback callback) {
    if (KyHttpClient* client = KyHttpClient::Instance()) client->RequestPOST(api, parameters, std::move(callback));
}

}  // namespace

std::optional<std::string> ServerReply::Text(std::string_view member) const {
    const auto value = object_.find(member);
    if (value == object_.end()) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // dump() writes the value as JSON does, so 12 and "12" both read as 12, and true reads as
    // "true". An object, array or null counts as no text.
    if (value->is_number() || value->is_boolean()) return value->dump();
    return std::nullopt;
}

std::optional<std::int64_t> ServerReply::Long(std::string_view member) const {
    return AsNumber<std::int64_t>(Text(member));
}

std::optional<int> ServerReply::Int(std::string_view member) const {
    return AsNumber<int>(Text(member));
}

void KyHttpClient::Awake() {
    ManualSingletonMono::Awake();
    uniqueDeviceID = SystemHelper::DeviceUniqueID();
}

bool KyHttpClient::IsInternetReachable() {
    return Engine::Get().devices.system.IsNetworkReachable();
}

std::string KyHttpClient::GetRequestAPI(std::string_view api) const {
    return fmt::format("https://{}/{}", productionServer.host, api);
}

void KyHttpClient::Request(std::string_view api, Callback callback) {
    SendToServer({.url = GetRequestAPI(api)}, Code::FromReply, std::move(callback));
}

void KyHttpClient::RequestPOST(std::string_view api, const HttpFields& parameters, Callback callback) {
    SendToServer(FormPost(GetRequestAPI(api), parameters), Code::FromReply, std::move(callback));
}

void KyHttpClient::RequestDataPOST(std::string_view api, HttpFields headers, std::string body, Callback callback) {
    // AlwaysOk leaves the reply's code for the callback to read, but the body must still be a JSON
    // object, or the result is 902.
    SendToServer({GetRequestAPI(api), std::move(headers), std::move(body)}, Code::AlwaysOk, std::move(callback));
}

void KyHttpClient::RawRequest(std::string url, RawCallback callback) {
    // Send calls its callback without a check, and calling an empty std::function throws, so a
    // lambda that does nothing takes its place.
    if (!callback) callback = [](int, const std::string*) {};
    Send({.url = std::move(url)}, std::move(callback));
}

void KyHttpClient::SendToServer(HttpRequest request, Code code, Callback callback) {
    if (!callback) callback = [](int, const ServerReply*) {};
    // Without a host there is no address to ask. When the network is down too, the request still
    // goes on to Send, which answers 901, so a lost connection is reported as such.
    if (productionServer.host.empty() && IsInternetReachable()) return callback(KyResultCode::HTTP_ERROR, nullptr);

    Send(std::move(request), [code, callback = std::move(callback)](int failure, const std::string* text) {
        if (!text) return callback(failure, nullptr);
        // With exceptions off, broken JSON yields a discarded value, which is not an object and so
        // ends in the 902 below.
        const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
        // The reply only refers to this local tree, so a callback must copy what it wants to keep.
        const ServerReply reply(json);
        const bool statesCode = code == Code::FromReply && json.contains("code");
        // A reply {"code":"3"} gives 3, and one without a code gives 0. A code that is present but
        // not a number leaves the result empty, which counts as an unreadable reply and not as
        // success.
        const std::optional<int> result = statesCode ? reply.Int("code") : KyResultCode::OK;
        if (json.is_object() && result) return callback(*result, &reply);
        Log::Warning("[Http] The server's reply cannot be read");
        callback(KyResultCode::HTTP_ERROR, nullptr);
    });
}

void KyHttpClient::Send(HttpRequest request, RawCallback callback) {
    // This answer comes before the call returns, so a caller must be ready for its callback at
    // once.
    if (!IsInternetReachable()) return callback(KyResultCode::NOT_CONNECT, nullptr);

    Engine::Get().http.Send(*this, std::move(request), [callback = std::move(callback)](const HttpResponse& response) {
        if (response.Succeeded()) return callback(KyResultCode::OK, &response.body);
        Log::Warning("[Http] A request failed: {}", response.error);
        callback(KyResultCode::HTTP_ERROR, nullptr);
    });
}

void KyHttpClient::PeakHourlyGold(Callback callback) {
    GetOfProfile("hourlygold/peak", std::move(callback));
}

void KyHttpClient::CollectHourlyGold(Callback callback) {
    GetOfProfile("hourlygold/do", std::move(callback));
}

void KyHttpClient::PeakDailyGift(Callback callback) {
    GetOfProfile("dailygift/peak", std::move(callback));
}

void KyHttpClient::CollectDailyGift(Callback callback) {
    GetOfProfile("dailygift/do", std::move(callback));
}

void KyHttpClient::GetCurrentTimeServer(Callback callback) {
    GetOfProfile("getServerTime", std::move(callback));
}

void KyHttpClient::GetCurrentDiamond(Callback callback) {
    GetOfProfile("getCurrentDiamond", std::move(callback));
}

void KyHttpClient::ExchangeDiamond(int value, Callback callback) {
    GetOfProfile(fmt::format("exchangeDiamond/{}", value), std::move(callback));
}

void KyHttpClient::CheatDiamond(int value, Callback callback) {
    GetOfProfile(fmt::format("cheatDiamond/{}", value), std::move(callback));
}

// Both numbers travel in the path, gold first: 500 gold at level 7 is sent as storeProfile/500/7.
void KyHttpClient::StoreProfile(int gold, int level, Callback callback) {
    GetOfProfile(fmt::format("storeProfile/{}/{}", gold, level), std::move(callback));
}

void KyHttpClient::CheckProfile(Callback callback) {
    GetOfProfile("checkProfile", std::move(callback));
}

void KyHttpClient::RestoreProfile(Callback callback) {
    GetOfProfile("restoreProfile", std::move(callback));
}

// False stands alike for a server's refusal, a lost connection and an unreadable reply. The
// wrapping lambda is never empty, so the caller's own callback has to be checked inside it.
void KyHttpClient::IsPaymentEnable(std::function<void(bool enabled)> callback) {
    Get("qe4payment/isenable", [callback = std::move(callback)](int code, const ServerReply*) {
        if (callback) callback(code == KyResultCode::OK);
    });
}

void KyHttpClient::RequestTransaction(const HttpFields& parameters, std::string_view type, Callback callback) {
    Post(Api("qe4payment/{}/request", type), parameters, std::move(callback));
}

void KyHttpClient::PollTranstaction(std::string_view payID, Callback callback) {
    Get(Api("qe4payment/{}/poll", payID), std::move(callback));
}

void KyHttpClient::CloseTranstaction(std::string_view payID, Callback callback) {
    Get(Api("qe4payment/{}/close", payID), std::move(callback));
}

// Post has no room for headers or a ready body, so this goes to the client directly and must check
// for one itself.
void KyHttpClient::FakeResult(HttpFields headers, std::string body, Callback callback) {
    if (!Instance()) return;
    Instance()->RequestDataPOST("qe4payment/sms/result", std::move(headers), std::move(body), std::move(callback));
}

void KyHttpClient::GetPaidTranstactions(Callback callback) {
    Get(Api("qe4payment/paid/{}", uniqueDeviceID), std::move(callback));
}

void KyHttpClient::GetClientUpdate(std::string_view appId, Callback callback) {
    Get(Api("client/checkupdate?appid={}", appId), std::move(callback));
}

void KyHttpClient::GetShopConfig(std::string_view appId, Callback callback) {
    Get(Api("client/getshopconfig?appid={}", appId), std::move(callback));
}

void KyHttpClient::DoActionCode(std::string_view code, Callback callback) {
    Get(Api("actioncodes/{}/{}", code, uniqueDeviceID), std::move(callback));
}

void KyHttpClient::CardRestore(const HttpFields& parameters, Callback callback) {
    Post("zk/card/restore", parameters, std::move(callback));
}

void KyHttpClient::CardCharging(const HttpFields& parameters, Callback callback) {
    Post("api/Payment/cardcharging", parameters, std::move(callback));
}

void KyHttpClient::GetSetting(Callback callback) {
    Get("api/Setting/zk", std::move(callback));
}

// The url is used whole, without the server's host, and the body comes back unparsed, so it need
// not be JSON.
void KyHttpClient::GetRequest(std::string url, RawCallback callback) {
    if (Instance()) Instance()->RawRequest(std::move(url), std::move(callback));
}

}  // namespace sb
