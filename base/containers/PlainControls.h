// The system's names for plain platform controls that add nothing.
#pragma once

#include <QCheckBox>
#include <QTabWidget>
#include <QTextEdit>

class TXMemo : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
};

class TXCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

class TXPageControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
};
