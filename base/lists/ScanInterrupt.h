// A long search of a list (a filter that matches few records of a large
// table) runs on the window thread. While it runs, Poll() keeps the window
// painted and lets Esc stop the search; every other key and mouse input is
// held back, so nothing reenters the list meanwhile.
#pragma once

#include <QObject>

class TScanInterrupt : public QObject {
public:
    TScanInterrupt();
    ~TScanInterrupt() override;

    TScanInterrupt(const TScanInterrupt&) = delete;
    TScanInterrupt& operator=(const TScanInterrupt&) = delete;

    // Handles pending events; false once Esc was pressed.
    bool Poll();
    bool Interrupted() const { return interrupted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool interrupted_ = false;
    bool cursorShown_ = false;
};
