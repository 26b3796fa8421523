#pragma once

#include "engine/net/peers.h"

// Every call that LAN peers make: its arguments, where it runs, and who may make it.
namespace sb::LanCalls {

inline constexpr RemoteCall<NetworkPlayer, std::string> kAddPlayer{"addPlayer", CallTo::AllBuffered,
                                                                   CallFrom::ItsPlayer};
// Whether there is a password, the most players, and the server's name.
inline constexpr RemoteCall<bool, int, std::string> kSetServerSettings{"setServerSettings", CallTo::AllBuffered,
                                                                       CallFrom::Host};
inline constexpr RemoteCall<NetworkPlayer> kPlayerLeft{"playerLeft", CallTo::All, CallFrom::Host};
inline constexpr RemoteCall<> kLaunchGame{"launchGame", CallTo::All, CallFrom::Host};

inline constexpr RemoteCall<std::string> kTellServerOurName{"TellServerOurName", CallTo::Server};
// The speaker's name, and the text.
inline constexpr RemoteCall<std::string, std::string> kApplyGlobalChatText{"ApplyGlobalChatText", CallTo::Others};

inline constexpr RemoteCall<> kPlayerReadyToPlay{"playerReadyToPlay", CallTo::All};
inline constexpr RemoteCall<> kStartGame{"StartGame", CallTo::All, CallFrom::Host};
inline constexpr RemoteCall<NetworkPlayer, Bytes> kSycnData{"SycnData", CallTo::Others, CallFrom::ItsPlayer};

}  // namespace sb::LanCalls
