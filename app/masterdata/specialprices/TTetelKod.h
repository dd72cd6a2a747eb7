// "Keresés": the search text of the special-price grid, by code
// (TTetelKod, "Tétel kód:") or by name (TTetelNev, "Tétel név:").
// "&Rendben" gives the owner the typed text, "&Pardon" an empty one.
#pragma once

#include <QDialog>

class TSuperIO;
class TXButton;

class TTetelKod : public QDialog {
    Q_OBJECT
public:
    TTetelKod(QWidget* owner, QString& searchText);

    TSuperIO* Field = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    TTetelKod(QWidget* owner, QString& searchText, const QString& caption);
    void showEvent(QShowEvent* event) override;

private:
    QString& searchText_;
};

class TTetelNev : public TTetelKod {
    Q_OBJECT
public:
    TTetelNev(QWidget* owner, QString& searchText);
};
