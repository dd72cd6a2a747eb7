// The window of the code "CF": the standard header and a process bar, with
// no behaviour of its own.
#pragma once

#include <QWidget>

class TBorvikaHeader;
class TProcessBar;

class TFrmCF : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCF(QWidget* owner = nullptr);

    TBorvikaHeader* Header = nullptr;
    TProcessBar* ProcessBar = nullptr;
};
