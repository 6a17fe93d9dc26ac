#pragma once
// Multi-line tool tips for every control of the program: Qt's own tool-tip window is taken over
// and painted and sized here, so a tip may hold several lines (CR LF), wraps at a maximum width,
// expands tabs, and is centred ("<c>") or right-aligned ("<r>") by a mark at its start. A control's
// tip takes "&&" as one "&"; the tray icon's tip, which an XEmbed tray shows in the same window,
// shows its text as it is.
#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace shell {

// True when the tool-tip window was taken over or the watch for it was set; false when already
// installed.
bool InstallToolTips();
void RemoveToolTips();
void SetToolTipMaxWidth(int pixels);
int ToolTipMaxWidth();

// Qt's tool-tip window (a QLabel of class "QTipLabel", object name "qtooltip_label").
bool IsToolTipWindow(const QWidget* w);
// The tool-tip window currently taken over, or null.
QWidget* ToolTipWindow();
// True while the application-wide watch for the next tool-tip window is set.
bool ToolTipWatchSet();

// A tip text split into its alignment and the text to draw: "<c>" centres, "<r>" right-aligns
// (first three characters, any case); the mark is cut off. Any other text is left-aligned as is.
struct ToolTipMark {
    Qt::Alignment alignment;
    QString text;
};
ToolTipMark ParseToolTipMark(const QString& text);

// The window size a tip text needs: the text (mark cut off, CR LF and CR as line breaks, tabs
// expanded, "&&" as one "&") wrapped within `maxWidth` pixels, plus the frame and one pixel of
// space on every side.
QSize MeasureToolTip(const QString& text, const QFont& font, int maxWidth);

// Left edge of a tip `width` pixels wide, centred on the cursor and kept on the screen that spans
// screenLeft up to, not including, screenRight.
int PlaceToolTipX(int cursorX, int width, int screenLeft, int screenRight);

}  // namespace shell
