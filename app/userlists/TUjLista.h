// The two dialogs of the list window: "Új törzslista felvétele" names a new
// list and its main file; "Lista másolás" names the copy of a list.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TXButton;

class TUjLista : public QDialog {
    Q_OBJECT
public:
    explicit TUjLista(QWidget* owner);

    QLineEdit* ListaNeve;
    QComboBox* AllomanyNeve;
    QCheckBox* Tura;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
};

class TListaMasolas : public QDialog {
    Q_OBJECT
public:
    TListaMasolas(QWidget* owner, const QString& oldName);

    QLineEdit* ListaNeve;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
};
