#include "core/ShownPlace.h"

void ShownPlaceHold::shown(QPoint at) {
    shownAt_ = at;
    phase_ = Phase::Holding;
}

std::optional<QPoint> ShownPlaceHold::noticed(const ConfigureNotice& notice, quint64 newest, QPoint widgetPlace) {
    // A newer notice has been taken already; its own turn decides.
    if (notice.serial != newest) return std::nullopt;
    switch (phase_) {
    case Phase::Settled: return std::nullopt;
    case Phase::Holding:
        if (widgetPlace == shownAt_) {
            phase_ = Phase::Settled;
            return std::nullopt;
        }
        phase_ = Phase::Asking;
        return shownAt_;
    case Phase::Asking:
        phase_ = Phase::Settled;
        // The manager's own notice states the place; a notice of the X server's makes
        // Qt ask the server, so what Qt reports then is already the place.
        if (notice.fromManager && notice.place != widgetPlace) return notice.place;
        return std::nullopt;
    }
    return std::nullopt;
}
