#pragma once
// The open devices of the media device, one per alias (aliases compare without case).
// Shared by the command interpreter and the wave-out volume. Caller's thread only.

#include "platform/MediaDevice.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

using MciDeviceTable = std::map<std::string, std::unique_ptr<MediaDevice>>;

MciDeviceTable& OpenMciDevices();
std::string MciAliasKey(std::string_view alias);   // the alias in lower case

}  // namespace platform
