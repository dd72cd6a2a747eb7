// "Mennyiségek": the small always-on-top window of the item window that
// shows a row's quantity in the article's unit (Def) beside the quantity
// as typed in another unit (Alt). It has no behaviour of its own.
#pragma once

#include <QWidget>

class TSuperIO;

class TMeShow : public QWidget {
    Q_OBJECT
public:
    explicit TMeShow(QWidget* owner);

    TSuperIO* Def = nullptr;
    TSuperIO* Alt = nullptr;
};
