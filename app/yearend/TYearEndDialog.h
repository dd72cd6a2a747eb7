// What the windows the year-end window opens share: the header band titled
// with the caption of the button that opened the window (the band titles
// itself with the menu entry's caption when it first shows, so the title
// is set again after that).
#pragma once

#include <QDialog>

class QVBoxLayout;
class TBorvikaHeader;

namespace yearend {

class TYearEndDialog : public QDialog {
    Q_OBJECT
public:
    TYearEndDialog(QWidget* owner, const QString& title);

    TBorvikaHeader* BorvikaHeader1;

protected:
    void showEvent(QShowEvent* event) override;
    QVBoxLayout* Layout() const { return layout_; }

private:
    QString title_;
    QVBoxLayout* layout_;
};

} // namespace yearend
