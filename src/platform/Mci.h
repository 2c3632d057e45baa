#pragma once
// The media device: an interpreter of the MCI command strings the player sends,
// one GStreamer playbin per alias. Everything here runs on the caller's (GUI) thread;
// the pipeline's bus is serviced inside these calls, so no callback reaches the
// caller from another thread.
//
// Commands understood (keywords case-insensitive; the alias is a single word; the full
// grammar is in MciCommand.h):
//   open "<path>" type MPEGVideo Alias A parent H Style S   (path may be unquoted if it has no blanks;
//                                                            a quote inside the quotes is doubled)
//   play A from X to Y      Pause A      Resume A      Close A
//   status A mode|position|length      set A time format ms|frames
//   Where A destination     -> "0 0 W H"
// Times are milliseconds in both time formats. Modes: "playing", "paused", "stopped"
// (opened and not yet started, or the play range has ended), "not ready".
// open is synchronous: it returns once the file is ready to play (length and picture
// size known) or has failed within a bounded wait of a few seconds; a failed open
// leaves no device under the alias.

#include <cstdint>
#include <functional>

namespace platform {

// Error codes of the device; 0 is success. Every code has a text (MciErrorText).
enum MciError : uint32_t {
    MCI_OK = 0,
    MCIERR_UNRECOGNIZED_COMMAND = 257,  // the first word is no command
    MCIERR_MISSING_PARAMETER,           // a command lacks a needed word
    MCIERR_BAD_PARAMETER,               // a word or a number that does not belong there
    MCIERR_UNKNOWN_ALIAS,               // no device is open under that alias
    MCIERR_ALIAS_IN_USE,                // open on an alias already open
    MCIERR_FILE_NOT_FOUND,              // the path names no readable file
    MCIERR_UNSUPPORTED_FILE,            // not a file the engine can play (or corrupt)
    MCIERR_NO_PICTURE,                  // Where on a track without video
    MCIERR_OPEN_TIMEOUT,                // the file did not become ready within the bounded wait
    MCIERR_DEVICE_FAILED,               // the engine failed while playing or seeking
    MCIERR_OUTPUT_TOO_SMALL,            // the reply does not fit the given buffer
    MCIERR_OUTSIDE_RANGE,               // play from a position after its "to" position
};

// The text of a code (never null; unknown codes give a text that says so).
const char* MciErrorText(uint32_t code);

// mciSendStringA's contract: sends one command; when reply is non-null and
// replyLength > 0, copies the reply into it NUL-terminated (at most replyLength - 1
// characters). Returns 0 or an error code. The callback window is unused.
uint32_t mciSendString(const char* command, char* reply, unsigned replyLength);

// Where the notify flag's message would go: notice is called on one of the engine's
// threads as soon as a device's play range ends, so the caller can ask the device at
// once instead of at its next poll; it must only pass the news to its own thread. An
// empty function removes it (once that returns it no longer runs).
void mciSetEndNotice(std::function<void()> notice);

// mciGetErrorStringA's contract: fills text (NUL-terminated, at most length - 1
// characters) with the text of the code; returns false for an unknown code.
bool mciGetErrorString(uint32_t code, char* text, unsigned length);

// GetShortPathNameA's contract on Linux: copies the path unchanged when it names an
// existing file or folder and returns its length; returns 0 when it does not exist
// (or does not fit into length characters plus NUL, returning the needed size).
unsigned getShortPathName(const char* longPath, char* shortPath, unsigned length);

}  // namespace platform
