/*
 * Shows a picture in a frameless window that stays on top, fixed to the picture's size and centred
 * on the primary screen, with the version caption near its lower edge.
 */
#include "app/startup/TSplashForm.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

QString VersionCaption()
{
    int major = 0, minor = 0, release = 0, build = 0;
    PrfStd().GetFileVersion(major, minor, release, build);
    return QStringLiteral("%1.%2  ").arg(major).arg(minor) + Tr("rsVerzio=verzió");
}

TSplashForm::TSplashForm(const QString& pictureFile, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    const QPixmap picture(pictureFile);
    Image = new QLabel(this);
    Image->setPixmap(picture);
    Image->resize(picture.size());
    setFixedSize(picture.size());
    verzio = new QLabel(VersionCaption(), this);
    verzio->setAlignment(Qt::AlignCenter);
    // Relies on the fixed size set above: with a picture 300 high the caption covers 270 to 294.
    verzio->setGeometry(0, height() - 30, width(), 24);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
