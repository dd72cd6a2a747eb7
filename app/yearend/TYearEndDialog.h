// What the windows the year-end window opens share: the header band titled
// with the caption of the button that opened the window (the band titles
// itself with the menu entry's caption when it first shows, so the title
// is set again after that).
#pragma once

#include <QDialog>

#include <functional>

class QVBoxLayout;
class TBorvikaHeader;
class TBtnFeldolg;
class TBtnPardon;

namespace yearend {

class TYearEndDialog : public QDialog {
    Q_OBJECT
public:
    TYearEndDialog(QWidget* owner, const QString& title);

    TBorvikaHeader* BorvikaHeader1;

protected:
    void showEvent(QShowEvent* event) override;
    QVBoxLayout* Layout() const { return layout_; }
    // "&Feldolgozás" (BtnFeldolg1) running process and "&Pardon" (BtnPardon1)
    // closing the window, centred at its foot.
    void AddProcessButtons(TBtnFeldolg*& run, TBtnPardon*& cancel, std::function<void()> process);

private:
    QString title_;
    QVBoxLayout* layout_;
};

} // namespace yearend
