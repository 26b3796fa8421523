#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/scene/signal.h"

// Facades of a phone's services. Nothing stands behind them on a desktop: each only announces what it was asked, to
// whoever connects a real service or a test.
namespace sb {

// Local notifications. Callers cancel an id before they schedule it again, and commit afterwards.
class NotificationBinding {
public:
    struct Request {
        enum class Kind { Init, Schedule, Cancel, CancelAll, Commit, Toast };

        Kind kind = Kind::Init;
        int notificationId = 0;
        std::string message;
        DateTime time;
        // Milliseconds; 0 for a notification that comes once.
        std::int64_t repeatingInterval = 0;
        // It should survive a restart of the device.
        bool needRestore = false;
    };

    static void Init();
    static void Schedule(int notificationId, std::string_view message, DateTime dt, bool needRestore);
    static void Schedule(int notificationId, std::string_view message, DateTime dt, std::int64_t repeatingInterval,
                         bool needRestore);
    static void ScheduleNotify(int notificationId, std::string_view message, DateTime dt, bool needRestore);
    static void ScheduleNotify(int notificationId, std::string_view message, DateTime dt,
                               std::int64_t repeatingInterval, bool needRestore);
    static void ScheduleNotify(int notificationId, std::span<const std::byte> byteString, DateTime dt,
                               std::int64_t repeatingInterval, bool needRestore);
    static void Cancel(int notificationId);
    static void CancelAll();
    static void Commit();
    static void ShowToast(std::string_view message);

    static inline Signal<const Request&> asked;
};

// Text messages.
class PhoneUtilityBinding final : public Component {
public:
    struct Request {
        std::string number;
        std::string message;
        bool viaMessageApp = false;
    };

    static void Init() {}
    // Opens the messaging app with the message ready to send.
    static void SendSMSWithMessageApp(std::string_view number, std::string_view message);
    static void SendSMS(std::string_view number, std::string_view message);
    // The platform's answer.
    void phone_sms(std::string_view /*status*/) {}

    static inline Signal<const Request&> asked;
};

}  // namespace sb
