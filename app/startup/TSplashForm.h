// The splash window: the picture "splash.bmp" of the program folder with the
// program's version over it, shown while the start-up windows are made.
#pragma once

#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    // Loads the picture and sizes the window to it.
    explicit TSplashForm(const QString& pictureFile, QWidget* parent = nullptr);

    QLabel* Image = nullptr;
    QLabel* verzio = nullptr;
};

// "major.minor  verzió" of the program.
QString VersionCaption();
