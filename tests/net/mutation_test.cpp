// Feeds the readers of outside text with seeded mutations of good input. It bites hardest under the sanitizers.

#include <array>

#include "net/capture.h"
#include "net/online/socket_client.h"
#include "support/engine_test.h"

namespace sb {
namespace {

constexpr int kRounds = 20'000;

class Mutation : public test::EngineTest {
protected:
    // Takes one line of the corpus and edits it a few times, each edit working on the result of
    // the one before. Damage can pile up, while much of the line often stays well formed and gets
    // past the first checks of a reader.
    std::string Mutate(std::span<const std::string_view> corpus) {
        static constexpr std::array kTokens{":",          "$",
                                            "$$",         "+",
                                            "?",          "[",
                                            "]",          "{",
                                            "}",          "\"",
                                            "\\",         ",",
                                            "-",          "null",
                                            "1e39",       "1e999",
                                            "2147483648", "-2147483648",
                                            "0.5",        "\\ud800",
                                            "\xff",       "18446744073709551615"};
        std::string text(corpus[Draw(corpus.size())]);
        for (int edits = random_.Range(1, 4); edits > 0; --edits) {
            // The end of the text is a valid position too: there a replacement appends and an
            // erase does nothing.
            const std::size_t at = Draw(text.size() + 1);
            const std::size_t digit = text.find_first_of("0123456789", at);
            switch (random_.Next(6)) {
                case 0: text.replace(at, 1, 1, static_cast<char>(random_.Next(256))); break;
                case 1: text.erase(at, Draw(8)); break;
                case 2: text.insert(at, kTokens[Draw(kTokens.size())]); break;
                case 3: text.insert(at, text.substr(Draw(text.size()), Draw(24))); break;
                // Aims at a number, which a random position would often miss. From position 1,
                // "3:1:/e:text" can become "3:1e999:/e:text". If no digit follows, digit is npos,
                // for which replace would throw, so it is cut to the size and the token is
                // appended.
                case 4: text.replace(std::min(digit, text.size()), 1, kTokens[Draw(kTokens.size())]); break;
                default: text.replace(std::min(digit, text.size()), 1, std::to_string(Draw(10))); break;
            }
        }
        return text;
    }

private:
    std::size_t Draw(std::size_t bound) { return random_.Next(static_cast<int>(bound)); }

    // The seed is fixed, so a failing round comes back in the next run.
    Random random_{20270105};
};

TEST_F(Mutation, NoFrameBreaksTheCodecOrTheClient) {
    constexpr std::array<std::string_view, 9> kCorpus{
        "0::/room",
        "1::/room?user=7",
        "3:1:/e:text",
        R"(4:2::{"name":"a","args":[1]})",
        R"(5:::{"name":"2","args":[{"roomName":"r","roomType":3,"result":true}]})",
        R"(5:1+:/e:{"name":"5","args":[{"SID":"1","timeServer":1700000000000,"CountReady":2}]})",
        R"(5:::{"name":"6","args":[{"SID":"2","listEvents":"{\"eventName\":104}$"}]})",
        R"(6:::12+["a",1])",
        "7:::1+0",
    };
    auto& client = GameObject::Create("Client").Add<KySocketClient>();
    int readyReports = 0;
    // Counts the reports that get as far as a handler, so the last check can tell when nearly
    // everything was refused early.
    client.checkedUserOnlineReady.Connect(client, [&](int) { ++readyReports; });
    for (int round = 0; round < kRounds; ++round) {
        const auto frame = KyNetSocket::M_Message::Factory(Mutate(kCorpus));
        if (!frame) continue;
        // A refused frame is a good outcome, but an accepted one must survive being encoded and
        // parsed again with its type unchanged.
        const auto again = KyNetSocket::M_Message::Factory(frame->Encoded());
        ASSERT_TRUE(again && again->MessageType == frame->MessageType) << frame->RawMessage;
        if (frame->Json() && frame->Json()->name == "4") continue;  // that would ask for a scene
        client.OnMessageEvent(*frame);
        client.OnDispatchMessage({});
    }
    EXPECT_GT(readyReports, 100) << "the mutations no longer reach the handlers";
}

TEST_F(Mutation, WhateverAPackageReaderAcceptsItCanWriteAndReadAgain) {
    constexpr std::array<std::string_view, 4> kCorpus{
        R"({"eventName":104,"eventTime":3.25,"rA":12.5,"gID":2}${"eventName":107,"eventTime":3.25,"cMoney":990}$)",
        R"({"eventName":105,"eventTime":1,"rA":0,"gID":1,"fDieID":[7001,7002],"lX":0,"lY":0,"lZ":0})",
        R"({"eventName":103,"eventTime":1,"rA":-80})",
        R"({"eventName":106,"eventTime":1,"gID":3})",
    };
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = Mutate(kCorpus);
        // The reader may drop broken parts, so the second count is compared with what it accepted
        // and not with the text. An action that is accepted but written in a form the reader
        // refuses would make that count smaller.
        const ActionMap actions = KyOnlineCapturePackage::Deserialize(text);
        const std::string written = KyOnlineCapturePackage("", actions).jsonMsgs;
        ASSERT_EQ(KyOnlineCapturePackage::Deserialize(written).size(), actions.size()) << text;

        // The LAN reader takes bytes and yields a single action, or null for what it refuses.
        // Refusals are passed over, and what it accepts has to be readable again once serialized.
        if (const auto action =
                KyLanCapturePackage::Deserialize(KyLanCapturePackage::Bytes(text.begin(), text.end()))) {
            ++accepted;
            ASSERT_TRUE(KyLanCapturePackage::Deserialize(KyLanCapturePackage::Serialize(*action))) << text;
        }
    }
    EXPECT_GT(accepted, 1000) << "the mutations no longer reach the fields";
}

}  // namespace
}  // namespace sb
