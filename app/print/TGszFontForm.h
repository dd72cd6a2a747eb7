// "Sornyomtató beállítása": the line printer and its font. The fonts offered
// are the fixed-pitch ones a printer's built-in fonts stand for here.
#pragma once

#include <QDialog>

class QComboBox;

class TGszFontForm : public QDialog {
    Q_OBJECT

public:
    TGszFontForm(const QString& printerName, const QString& fontName, QWidget* parent = nullptr);

    QString PrinterName() const;
    QString FontName() const;

    QComboBox* Printerek = nullptr;
    QComboBox* Fontok = nullptr;

private:
    void PrinterekChange();
};
