// The Qt window placed on the nearest screen and its place kept in the settings.
#include "qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "window/screen_fit.h"
#include "window/window_layout.h"

namespace velgarin {

namespace {

// Beside the dialogs' last folders.
const QString kPlaceKey = "window/place";

constexpr QSize kLayoutSize{layout::kClientWidth, layout::kClientHeight};

layout::Geometry geometry_of(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect rect_of(const layout::Geometry& geometry) {
    return {geometry.left, geometry.top, geometry.width, geometry.height};
}

QMargins frame_of(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The layout's size, or the free area of the window's screen inside the frame where that is
// smaller: the window scrolls its contents, not the screen's edge.
QSize least_size(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry().marginsRemoved(frame_of(window));
    return kLayoutSize.boundedTo(area.size());
}

}  // namespace

void place_on_screen(QWidget& window) {
    const QMargins frame = frame_of(window);
    const QRect remembered = QSettings().value(kPlaceKey).toRect();
    const QRect client =
        remembered.isValid()
            ? remembered
            : QRect(QPoint(layout::kLeft + frame.left(), layout::kTop + frame.top()), kLayoutSize);
    const QRect wanted = client.marginsAdded(frame);
    std::vector<layout::Geometry> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(geometry_of(screen->availableGeometry()));
    const layout::Geometry area = areas[layout::nearest_area(geometry_of(wanted), areas)];
    const QSize least_frame = kLayoutSize.grownBy(frame);
    const QRect fitted = rect_of(layout::fit_in_area(
        geometry_of(wanted), {least_frame.width(), least_frame.height()}, area));
    const QRect fitted_client = fitted.marginsRemoved(frame);
    window.setMinimumSize(kLayoutSize.boundedTo(fitted_client.size()));
    window.setGeometry(fitted_client);
    // Moved to a screen of another size, the window may be made as small as that one allows.
    QObject::connect(window.windowHandle(), &QWindow::screenChanged, &window,
                     [&window] { window.setMinimumSize(least_size(window)); });
}

void remember_place(const QWidget& window) {
    QSettings().setValue(kPlaceKey, window.normalGeometry());
}

}  // namespace velgarin
