#pragma once

#include <cstdint>
#include <string>

#include "framework/singleton.h"

namespace sb {

class KySocketClient;

// Owns the socket client. It lives across scenes, as the room is filled in the main menu and played in the next scene.
class KyOnlineManager final : public SingletonMono<KyOnlineManager> {
public:
    // The server's time, in milliseconds, at which the match began.
    static inline std::int64_t TimeBeginSync = 0;

    // The client; a fresh one, with an empty room, after the last was destroyed.
    KySocketClient& GetKyClient();
    // Closes and destroys the client, if there is one.
    void ResetSocketClient();

    // The seconds of play at a server time.
    float GetSecondPlayOnline(std::int64_t now) const;

    std::string serverIp = "127.0.0.1";
    int serverPort = 8080;

private:
    Ref<KySocketClient> socketClient_;
};

}  // namespace sb
