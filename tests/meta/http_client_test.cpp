#include "meta/http/http_client.h"

#include "profile/system_helper.h"
#include "support/engine_test.h"

namespace sb {
namespace {

class HttpClientTest : public test::EngineTest {
protected:
    HttpClientTest() {
        SystemHelper::ComputeDeviceUniqueID();
        client = GameObject::Create("Client").Add<KyHttpClient>();
        client->productionServer.host = "game.example";
    }

    KyHttpClient::Callback Record() {
        return [this](int code, const ServerReply* reply) {
            EXPECT_EQ(reply == nullptr, code > 900);
            codes.push_back(code);
        };
    }

    std::string LastPath() const {
        return devices.http.requests.back().url.substr(std::string_view("https://game.example/").size());
    }

    Ref<KyHttpClient> client;
    std::vector<int> codes;
};

TEST_F(HttpClientTest, AnswersWithTheCodeOfAReadableReplyAnd902ForAnyOther) {
    const std::pair<const char*, int> cases[] = {
        {R"({"code": 7})", 7},
        {R"({"code": "1"})", 1},
        {R"({"gold": 5})", 0},
        {"[0]", 902},
        {"<html>", 902},
        {"", 902},
        {R"({"code": 0)", 902},
        {R"({"code": "no"})", 902},
        {R"({"code": 4294967296})", 902},
    };
    for (const auto& [body, expected] : cases) {
        codes.clear();
        KyHttpClient::GetSetting(Record());
        devices.http.Answer(body);
        EXPECT_TRUE(codes.empty());
        Step();
        EXPECT_EQ(codes, std::vector{expected}) << body;
    }
}

TEST_F(HttpClientTest, ARawPostIgnoresTheCodeButStillNeedsAnObject) {
    for (const char* body : {R"({"code": 5})", "5"}) {
        KyHttpClient::FakeResult({{"X-Sign", "abc"}}, "thẻ", Record());
        devices.http.Answer(body);
        Step();
    }
    EXPECT_EQ(codes, (std::vector{0, 902}));
    EXPECT_EQ(devices.http.requests.back().body, "thẻ");
}

TEST_F(HttpClientTest, SendsNothingWithoutAHostANetworkOrAClient) {
    client->productionServer.host.clear();
    KyHttpClient::CardCharging({}, Record());
    devices.system.reachable = false;
    KyHttpClient::CardCharging({}, Record());
    client->DestroyImmediate();
    KyHttpClient::CardCharging({}, Record());

    EXPECT_EQ(codes, (std::vector{902, 901}));
    EXPECT_TRUE(devices.http.requests.empty());
}

TEST_F(HttpClientTest, NoArgumentCanChangeThePathOrAddAField) {
    KyHttpClient::StoreProfile(1500, 7, nullptr);
    EXPECT_EQ(devices.http.requests.back().url, "https://game.example/vuprofile/012345678/storeProfile/1500/7");
    KyHttpClient::DoActionCode("../a b?é#{}", nullptr);
    EXPECT_EQ(LastPath(), "actioncodes/..%2Fa%20b%3F%C3%A9%23%7B%7D/012345678");
    KyHttpClient::PollTranstaction("..", nullptr);
    EXPECT_EQ(LastPath(), "qe4payment/%2E%2E/poll");
    KyHttpClient::GetShopConfig("a.b&admin=1", nullptr);
    EXPECT_EQ(LastPath(), "client/getshopconfig?appid=a.b%26admin%3D1");
    KyHttpClient::CardCharging({{"Pin", "1&Amount=9"}, {"Amount", "1"}}, nullptr);
    EXPECT_EQ(devices.http.requests.back().body, "Pin=1%26Amount%3D9&Amount=1");

    devices.http.Answer("{}");
    devices.http.Fail();
    Step();
}

TEST_F(HttpClientTest, RequestsOverlapAndEndWithTheirClient) {
    for (int i = 0; i < 3; ++i) KyHttpClient::CheckProfile(Record());
    devices.http.Answer(R"({"code": 3})");
    Step();
    devices.http.Answer(R"({"code": 2})");
    client->DestroyImmediate();
    Step();

    EXPECT_EQ(codes, std::vector{3});
    EXPECT_TRUE(devices.http.underWay.empty());
}

}  // namespace
}  // namespace sb
