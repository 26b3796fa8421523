/*
 * Creates the socket client on first use, destroys it on request, and turns server time into
 * seconds of play.
 */
#include "net/online/online_manager.h"

#include "net/online/socket_client.h"

namespace sb {

KySocketClient& KyOnlineManager::GetKyClient() {
    if (!socketClient_) socketClient_ = Object().Get<KySocketClient>();
    if (!socketClient_) {
        socketClient_ = Object().Add<KySocketClient>();
        socketClient_->serverIP = serverIp;
        socketClient_->serverPort = serverPort;
    }
    return *socketClient_;
}

void KyOnlineManager::ResetSocketClient() {
    KySocketClient* client = Object().Get<KySocketClient>();
    if (!client) return;
    client->Close();
    client->DestroyImmediate();
}

float KyOnlineManager::GetSecondPlayOnline(std::int64_t now) const {
    // The subtraction is done in doubles, as a float would round large millisecond stamps. 65500
    // against a start of 60000 gives 5.5.
    return static_cast<float>((static_cast<double>(now) - static_cast<double>(TimeBeginSync)) / 1000);
}

}  // namespace sb
