#include "forms/scrollbarlook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace forms {

namespace {

class ClearThumbStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider rest(*bar);
        rest.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
        if (!thumb.isValid() || !(bar->state & State_Enabled) || bar->minimum == bar->maximum) return;
        const QColor face = bar->palette.color(QPalette::Button);
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        painter->save();
        painter->setPen(face.darker(190));
        painter->setBrush(face.darker(active ? 160 : 135));
        painter->drawRect(thumb.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

QStyle* ClearThumbs() {
    // One style for every scroll bar, kept until the application ends.
    static QStyle* style = [] {
        auto* s = new ClearThumbStyle;
        s->setParent(QApplication::instance());
        return s;
    }();
    return style;
}

}  // namespace

void UseClearThumb(QScrollBar* bar) {
    if (bar) bar->setStyle(ClearThumbs());
}

void UseClearThumbs(QAbstractScrollArea* area) {
    UseClearThumb(area->verticalScrollBar());
    UseClearThumb(area->horizontalScrollBar());
}

}  // namespace forms
