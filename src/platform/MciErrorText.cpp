/*
 * Gives each device code a fixed English sentence. The texts are string literals, so the returned
 * pointer stays valid for the whole run and must not be freed or written to.
 */
#include "platform/Mci.h"

namespace platform {

const char* MciErrorText(uint32_t code) {
    switch (code) {
    case MCI_OK: return "The command was carried out.";
    case MCIERR_UNRECOGNIZED_COMMAND: return "The media device does not know this command.";
    case MCIERR_MISSING_PARAMETER: return "The command lacks a parameter it needs.";
    case MCIERR_BAD_PARAMETER: return "The command holds a word or a number that does not belong there.";
    case MCIERR_UNKNOWN_ALIAS: return "No media device is open under this alias.";
    case MCIERR_ALIAS_IN_USE: return "A media device is already open under this alias.";
    case MCIERR_FILE_NOT_FOUND: return "The file cannot be found or read.";
    case MCIERR_UNSUPPORTED_FILE: return "The file cannot be played: its format is not supported or it is damaged.";
    case MCIERR_NO_PICTURE: return "The track has no picture.";
    case MCIERR_OPEN_TIMEOUT: return "The file did not become ready to play in time.";
    case MCIERR_DEVICE_FAILED: return "The media engine failed.";
    case MCIERR_OUTPUT_TOO_SMALL: return "The reply does not fit into the space given for it.";
    case MCIERR_OUTSIDE_RANGE: return "The start of the play range lies after its end.";
    default: break;
    }
    // Reached for a code without a case of its own. mciGetErrorString compares against this text,
    // so no case above may return the same words, or its code would be reported as unknown.
    return "Unknown media device error.";
}

}  // namespace platform
