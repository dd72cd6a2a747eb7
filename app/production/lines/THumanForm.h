// "HumanForm": the profession and the number of workers of one capacity.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class TSuperIO;
class TXButton;

class THumanForm : public QDialog {
    Q_OBJECT
public:
    explicit THumanForm(QWidget* owner);

    // The professions with their identifiers; selected -1 selects none.
    void Fill(const QList<QPair<QString, qint32>>& professions, int workers, int selected);
    // "&Rendben": refuses with a message without a profession and with a
    // number of workers outside 0 to 255.
    void Confirm();
    int SelectedIndex() const;
    int Workers() const;

    TSuperIO* ioSzakma = nullptr;
    TSuperIO* ioDolgozo = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
};
