// The status-bar sizing dialog: the widths of the first two panels of a
// status bar, each captioned with the panel's own caption.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QSpinBox;

class TStatSize : public QDialog {
    Q_OBJECT
public:
    TStatSize(QWidget* owner, const std::array<QLabel*, 2>& panels, const std::array<QString, 2>& captions);
    std::array<QSpinBox*, 2> Widths{};

    // The widths of the spin boxes become the panels' widths.
    void accept() override;

private:
    std::array<QLabel*, 2> panels_;
};
