/*
 * Turns each call into a Request and announces it through the class's static `asked` signal.
 * Nothing is stored or returned here, so a caller does not learn whether anyone acted on it.
 */
#include "shell/bindings.h"

namespace sb {

using Kind = NotificationBinding::Request::Kind;

void NotificationBinding::Init() {
    // Fields not named keep their defaults, so an id of 0 in such a request carries no meaning.
    asked({.kind = Kind::Init});
}

void NotificationBinding::Schedule(int notificationId, std::string_view message, DateTime dt, bool needRestore) {
    // An interval of 0 marks a notification that comes once.
    Schedule(notificationId, message, dt, 0, needRestore);
}

void NotificationBinding::Schedule(int notificationId, std::string_view message, DateTime dt,
                                   std::int64_t repeatingInterval, bool needRestore) {
    // The values follow the order of Request's fields, so reordering those means changing this
    // line. The request is a temporary: a receiver that needs it after the call must copy it.
    asked({Kind::Schedule, notificationId, std::string(message), dt, repeatingInterval, needRestore});
}

void NotificationBinding::ScheduleNotify(int notificationId, std::string_view message, DateTime dt, bool needRestore) {
    Schedule(notificationId, message, dt, needRestore);
}

void NotificationBinding::ScheduleNotify(int notificationId, std::string_view message, DateTime dt,
                                         std::int64_t repeatingInterval, bool needRestore) {
    Schedule(notificationId, message, dt, repeatingInterval, needRestore);
}

void NotificationBinding::ScheduleNotify(int notificationId, std::span<const std::byte> byteString, DateTime dt,
                                         std::int64_t repeatingInterval, bool needRestore) {
    // The bytes are taken unconverted and by length, so they need no terminating zero.
    const std::string_view message(reinterpret_cast<const char*>(byteString.data()), byteString.size());
    Schedule(notificationId, message, dt, repeatingInterval, needRestore);
}

void NotificationBinding::Cancel(int notificationId) {
    asked({.kind = Kind::Cancel, .notificationId = notificationId});
}

void NotificationBinding::CancelAll() {
    asked({.kind = Kind::CancelAll});
}

void NotificationBinding::Commit() {
    asked({.kind = Kind::Commit});
}

void NotificationBinding::ShowToast(std::string_view message) {
    asked({.kind = Kind::Toast, .message = std::string(message)});
}

void PhoneUtilityBinding::SendSMSWithMessageApp(std::string_view number, std::string_view message) {
    // The last value is viaMessageApp, the only difference from SendSMS.
    asked({std::string(number), std::string(message), true});
}

void PhoneUtilityBinding::SendSMS(std::string_view number, std::string_view message) {
    asked({std::string(number), std::string(message), false});
}

}  // namespace sb
