// The program's first window until the main menu form takes its place: a
// main window titled with the program's title, the company and the year.
#pragma once

#include <QMainWindow>

class TFirstWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TFirstWindow(QWidget* parent = nullptr);
};

// "BORVIKA Dorezozei rendszer - <company> <year>".
QString FirstWindowTitle();
