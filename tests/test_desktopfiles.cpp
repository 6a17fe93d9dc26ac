// The desktop entries the program writes and ships pass the desktop's own validator.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/desktopentry.h"
#include "support/testenv.h"

namespace {

// desktop-file-validate's complaints about the file, or "" when it has none.
QString Complaints(const QString& path) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {path});
    if (!p.waitForFinished(20000)) return QStringLiteral("desktop-file-validate did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitCode() == 0 && !out.contains(QLatin1String("error")) ? QString() : out;
}

class DesktopFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    }
};

TEST_F(DesktopFiles, TheAutostartEntryIsValidForAnyProgramPath) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vellumax.desktop"));
    for (const QString& program : {QStringLiteral("/usr/bin/vellumax"), QStringLiteral("/home/a b/My \"Apps\"/v$x `y`"),
                                   QStringLiteral("/p/100%/x"), QStringLiteral("/t/back\\slash")}) {
        const QByteArray entry = platform::DesktopEntryFor(program);
        testenv::WriteFile(file, entry);
        EXPECT_EQ(Complaints(file), "") << program.toStdString();
        EXPECT_TRUE(entry.contains("\nIcon=vellumax\n")) << "the autostart entry names the program's icon";
        EXPECT_EQ(platform::DesktopEntryProgram(entry), program);
    }
}

TEST_F(DesktopFiles, TheApplicationMenuEntryIsValid) {
    const QString shipped = QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                            QStringLiteral("/../resources/icons/vellumax.desktop");
    ASSERT_TRUE(QFileInfo::exists(shipped));
    EXPECT_EQ(Complaints(shipped), "");
}

}  // namespace
