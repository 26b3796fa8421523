#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/dialogs/message_box.h"

namespace sb {

// What a purchase is worth.
struct Credit {
    int gold = 0;
    int bonus = 0;
    // Days without ads.
    float dayoff = 0;

    Credit& operator+=(const Credit& other);
    bool operator==(const Credit&) const = default;
};

// An amount times a rate, cut to a whole number that an int can hold.
int AtRate(float amount, float rate);

// Adds gold to the profile and shows it: at the shared table on the main seat, elsewhere on the gold panel.
void CreditGold(std::int64_t amount);

// Tells the player of a payment that has gone through. From that moment it is owed: the profile holds it, saved at
// once, until it is paid, which happens exactly once: on the message's answer, after which `onAnswer` runs, when the
// message is dropped, when the game quits, or at the next start if the game died first.
void ConfirmPayment(const Credit& credit, std::function<void()> onAnswer = nullptr);
// The same for a video watched to its end. It pays gold alone, at every table the main seat's.
void ConfirmVideoReward(int gold, std::function<void()> onAnswer = nullptr);
// At start-up: shows again the message of each payment that the last run did not live to pay, and pays it as before.
void OfferOwedPayments();

// A message box under the store's caption.
void ShowPaymentMessage(std::string message, MessageCallback callback = nullptr);

// Names of analytics events.
struct StatisticDefine {
    static constexpr char REACH_LEVEL[] = "Reach Level";
    static constexpr char PAY_1ST_TIME[] = "Pay 1ST Time";
    static constexpr char PAY[] = "Pay";
};

}  // namespace sb
