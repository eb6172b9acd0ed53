// A reader keeps what it read of an object until it is told of a change,
// and a change of the focused object's description it would speak aloud.
// Told the focus again, on the object that has it, it reads the object
// anew when next asked (Orca's Where Am I), and says nothing now.
#pragma once

class QWidget;

namespace murkfall {

// For a widget whose description changed: when it has the focus, the
// reader is told so again; otherwise it reads the widget anew anyway when
// the focus comes to it.
void readAnewWhenAsked(QWidget& widget);

// For a widget whose accessible name changed: a reader that keeps the
// names it has read is told.
void tellNameChanged(QWidget& widget);

}  // namespace murkfall
