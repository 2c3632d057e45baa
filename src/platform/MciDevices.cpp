/*
 * Holds the process-wide table of open devices, built on first use, and makes its lower-case keys.
 */
#include "platform/MciDevices.h"

namespace platform {

MciDeviceTable& OpenMciDevices() {
    static MciDeviceTable devices;
    return devices;
}

std::string MciAliasKey(std::string_view alias) {
    std::string key(alias);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return key;
}

}  // namespace platform
