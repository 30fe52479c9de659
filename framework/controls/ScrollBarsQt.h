#pragma once
// Framework-internal: the toolkit's scroll bars of a scrolling control, and the square where
// they meet, inside its native window. They go with that window; QPointer notices.

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace dsp {

struct TScrollBarWidgets {
    QPointer<QScrollBar> horz;
    QPointer<QScrollBar> vert;
    // The square where both bars meet, in the control's own colour.
    QPointer<QWidget> corner;
};

}  // namespace dsp
