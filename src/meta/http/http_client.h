#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/devices/http_device.h"
#include "framework/singleton.h"

namespace sb {

// How a request ended. The client itself gives 901 and 902; any other code is the server's.
struct KyResultCode {
    static constexpr int OK = 0;
    static constexpr int FAILED = 1;
    static constexpr int NOT_CONNECT = 901;
    static constexpr int HTTP_ERROR = 902;
};

struct ServerHost {
    std::string host;
    // In no address: a server off the usual port is named "host:port" above.
    std::string port;
};

// The JSON object that the game server answered with. Servers differ in whether they quote their numbers, so a member
// reads the same either way.
class ServerReply {
public:
    explicit ServerReply(const nlohmann::json& object) : object_(object) {}

    const nlohmann::json& Json() const { return object_; }
    // The plain text of a member that is a text, a number or a boolean.
    std::optional<std::string> Text(std::string_view member) const;
    std::optional<std::int64_t> Long(std::string_view member) const;
    std::optional<int> Int(std::string_view member) const;

private:
    const nlohmann::json& object_;
};

// The client of the game server's API. Requests belong to the client and end with it, so a callback that may outlive
// its caller holds the caller by Ref. A callback may be empty; the request still runs.
class KyHttpClient final : public ManualSingletonMono<KyHttpClient> {
public:
    // There is a reply unless the code is one of the client's own. It lasts for the call.
    using Callback = std::function<void(int code, const ServerReply* reply)>;
    using RawCallback = std::function<void(int code, const std::string* text)>;

    static bool IsInternetReachable();

    std::string GetRequestAPI(std::string_view api) const;
    // These two answer with the reply's "code", or 0 when it has none.
    void Request(std::string_view api, Callback callback);
    void RequestPOST(std::string_view api, const HttpFields& parameters, Callback callback);
    // Answers 0 whatever the reply's "code".
    void RequestDataPOST(std::string_view api, HttpFields headers, std::string body, Callback callback);
    void RawRequest(std::string url, RawCallback callback);

    // The endpoints. With no client in the world they do nothing, and never call back.

    static void PeakHourlyGold(Callback callback);
    static void CollectHourlyGold(Callback callback);
    static void PeakDailyGift(Callback callback);
    static void CollectDailyGift(Callback callback);
    static void GetCurrentTimeServer(Callback callback);
    static void GetCurrentDiamond(Callback callback);
    static void ExchangeDiamond(int value, Callback callback);
    static void CheatDiamond(int value, Callback callback);
    static void StoreProfile(int gold, int level, Callback callback);
    static void CheckProfile(Callback callback);
    static void RestoreProfile(Callback callback);

    static void IsPaymentEnable(std::function<void(bool enabled)> callback);
    static void RequestTransaction(const HttpFields& parameters, std::string_view type, Callback callback);
    static void PollTranstaction(std::string_view payID, Callback callback);
    static void CloseTranstaction(std::string_view payID, Callback callback);
    static void FakeResult(HttpFields headers, std::string body, Callback callback);
    static void GetPaidTranstactions(Callback callback);

    static void GetClientUpdate(std::string_view appId, Callback callback);
    static void GetShopConfig(std::string_view appId, Callback callback);
    static void DoActionCode(std::string_view code, Callback callback);
    static void CardRestore(const HttpFields& parameters, Callback callback);
    static void CardCharging(const HttpFields& parameters, Callback callback);
    static void GetSetting(Callback callback);
    static void GetRequest(std::string url, RawCallback callback);

    void Awake() override;

    // The player's name in the API's paths.
    static inline std::string uniqueDeviceID;

    ServerHost productionServer;
    ServerHost developmentServer;

private:
    enum class Code { FromReply, AlwaysOk };

    void SendToServer(HttpRequest request, Code code, Callback callback);
    void Send(HttpRequest request, RawCallback callback);
};

}  // namespace sb
