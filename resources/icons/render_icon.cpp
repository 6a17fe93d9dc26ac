// Build tool: writes the program icon, as the tray shows it, as a PNG of the given size.
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "forms/pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon SIZE OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = QString::fromLocal8Bit(argv[1]).toInt();
    const QPixmap pm = forms::ProgramIcon().pixmap(size, size);
    if (pm.width() != size || !pm.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
