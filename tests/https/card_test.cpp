#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>

#include "https/loopback_server.h"
#include "play/driver.h"
#include "play/script.h"
#include "shell/system.h"
#include "support/sandbox.h"

namespace sb {
namespace {

using test::LoopbackServer;

// The PIN picks the outcome.
LoopbackServer::Reply Serve(const LoopbackServer::Request& request) {
    if (request.target == "/zk/card/restore") {
        return {R"({"code": 0, "listAmountSuccessful": "10000;20000", "transactionIdFailed": "False"})"};
    }
    const std::string& pin = request.fields.at("Pin");
    if (pin == "11112222") return {fmt::format(R"({{"code": 0, "amount": "{}"}})", request.fields.at("Amount"))};
    if (pin == "50005000") return {.status = 500};
    return {R"({"code": 1, "message": "no such card"})"};
}

// Plays the card shop, which the built-in settings hide, by finger against a real server. Screenshots land in the
// build folder.
class CardTest : public testing::TestWithParam<std::string> {
protected:
    CardTest() {
        Play("set profile.lastTimeDaily 700000000000000000");
        Play("until scene == MainMenu\nwait 2\nset profile.gold 100\nset profile.geo 1");
        KySystem::Instance().isActiveVnShop = 1;
    }

    play::Options MakeOptions() const {
        return {
            .settings = fmt::format(R"({{"gameServerHost": "{}", "caFile": "{}"}})", server.Host(), server.CaFile()),
            .language = GetParam()};
    }

    void Play(std::string_view script) { play::Script(script).Run(driver, std::cout); }

    void Screenshot(std::string_view name) {
        Play(fmt::format("wait 0.4\nscreenshot {}/card_{}_{}.png", SEABRAWL_BAKED_ASSETS "/..", name, GetParam()));
    }

    void Enter(std::string_view pin) { Play(fmt::format("click Pin\ntype {}\nclick Serial\ntype 99887766", pin)); }

    test::LogCapture log;
    LoopbackServer server{Serve};
    play::Driver driver{MakeOptions()};
};

TEST_P(CardTest, AWrongCardCanBeCorrectedAndThenPays) {
    Play("click AddGoldBtn");
    Screenshot("amounts");
    Play("click TabSMS");
    Screenshot("sms");
    Play("click TabCard\nclick Pack3\nclick Viettel");
    Screenshot("form");
    Enter("1234567");
    Play(R"(
        click BtnOk
        until text:messageText == Giao dịch thất bại. Thẻ không hợp lệ.
    )");
    Screenshot("invalid");
    Play("click UIMessageDialog/Btn01\nexpect visible:CardInput == 1");
    Enter("33334444");
    Play(R"(
        click BtnOk
        until text:messageText == Giao dịch thất bại. Chọn sai nhà mạng hoặc nhập sai thông tin thẻ
    )");
    Screenshot("wrong");
    Play("click UIMessageDialog/Btn01");
    Enter("11112222");
    Play(R"(
        click BtnOk
        until text:messageText contains 1500
        expect profile.gold == 100
        click UIMessageDialog/Btn01
        expect profile.gold == 6600
        wait 61
        expect visible:UIShop == 0
        expect visible:UIMessageDialog == 0
    )");

    EXPECT_EQ(server.Requests().back().fields.at("CardType"), "viettel");
    EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::ContainsRegex("33334444|11112222|99887766"))));
}

TEST_P(CardTest, AServerErrorClosesTheStore) {
    Play("click AddGoldBtn\nclick Pack1");
    Enter("50005000");
    Play(R"(
        click BtnOk
        until text:messageText == Giao dịch thất bại. Bạn vui lòng thử lại !
        click UIMessageDialog/Btn01
        until visible:UIShop == 0
        expect profile.gold == 100
    )");
}

TEST_P(CardTest, AReplyAfterTheCountdownStillPays) {
    server.Hold(true);
    Play("click AddGoldBtn\nclick Pack2");
    Enter("11112222");
    Play("click BtnOk\nexpect text:CardCounter == 59");
    Screenshot("waiting");
    Play(R"(
        wait 58
        expect text:CardCounter == 1
        until text:messageText == Giao dịch thất bại.
    )");
    Screenshot("timeout");
    Play("click UIMessageDialog/Btn01\nexpect visible:CardPack == 1");
    server.Hold(false);
    Play(R"(
        until text:messageText contains 2000
        click UIMessageDialog/Btn01
        expect profile.gold == 2600
    )");
}

TEST_P(CardTest, RestoredCardsArePaidTogetherAndAskedForOnce) {
    KySystem::Instance().enableCardRestore = 1;
    Play(R"(
        set profile.cardRestore 1
        click AddGoldBtn
        until text:messageText contains 3000
    )");
    Screenshot("restored");
    Play(R"(
        click UIMessageDialog/Btn01
        expect profile.gold == 3800
        click UIShop/BtnClose
        click AddGoldBtn
        wait 1
    )");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].fields.at("playerId").size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Language, CardTest, testing::Values("en", "vi"), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace sb
