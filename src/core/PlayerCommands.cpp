// The player's commands that have no button of the design: the seek keys and the sort
// by file name. GUI thread only, as the rest of the player.

#include "core/Player.h"

#include "common/Globals.h"
#include "playlist/PlaylistStore.h"
#include "playlist/SortByTitle.h"

#include <algorithm>

void Player::seekBy(int32_t deltaMs) {
    const QString state = mode();
    if (state != QLatin1String("playing") && state != QLatin1String("paused")) return;
    const int64_t to = int64_t(positionMs()) + deltaMs;
    const int64_t end = TrackLengthMs() > 0 ? TrackLengthMs() : INT32_MAX;
    seekToMs(static_cast<int32_t>(std::clamp<int64_t>(to, 0, end)));
}

void Player::sortByFileName() {
    const std::vector<int> placeOf = SortByFileName(*store_);
    const auto follow = [&placeOf](int index) { return index >= 0 && size_t(index) < placeOf.size() ? placeOf[size_t(index)] : index; };
    g::CurrentTrack = static_cast<int16_t>(follow(g::CurrentTrack));
    if (shownTrack_ > 0 && size_t(shownTrack_) <= placeOf.size()) {
        shownTrack_ = follow(shownTrack_ - 1) + 1;
        emit trackNumberChanged(shownTrack_);
    }
}
