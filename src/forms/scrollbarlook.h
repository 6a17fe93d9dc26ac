#pragma once

class QAbstractScrollArea;
class QScrollBar;

namespace forms {

// The desktop's default style draws a scroll bar's thumb lighter than its track, so a list at its top seems to
// have its thumb at the bottom (the grey track below the thumb reads as the thumb). The program's scroll bars
// draw the thumb darker than the track, with an edge, wherever it stands.
void UseClearThumb(QScrollBar* bar);
void UseClearThumbs(QAbstractScrollArea* area);

}  // namespace forms
