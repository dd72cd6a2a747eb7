// "Névjegy": the knowledge base's about window. What it shows is read each
// time it is shown: the program's version, the data folder with the
// business year, the running program file and the machine's memory.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kbas {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* lblProgramName;
    QLabel* lblVersion;
    QLabel* lblDataDir;
    QLabel* lblProgram;
    QLabel* lblMemory;
    QPushButton* BtnRendben;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace kbas
