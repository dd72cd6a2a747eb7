// The form of a record-file pick list with little logic of its own: the
// list, its order box and the "Rendben", "Keres", "Pardon" buttons, the
// pick-list exit codes, and the placement kept in the user's registry.
#pragma once

#include "base/lists/TBlstd.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>

class QComboBox;
class TPickListProtocol;
class TXButton;

class TRecordPickForm : public QDialog {
    Q_OBJECT
public:
    ~TRecordPickForm() override;

    TBlstd* lista = nullptr;
    QComboBox* sorrend = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    struct TSetup {
        QString ObjectName;
        QString Title;
        QString FileName;     // "MUSZAM.BDT"
        QString Description;  // the list's columns in the description file
        QStringList Orders;   // captions of the order box; none hides it
        uint8_t KeyNumber = 0;
        unsigned FilterOptions = 0;
        // Bytes of the list's buffer the columns may show: more than the
        // record when the form puts looked-up texts after it.
        int DisplayLength = 0;
    };
    // Descendants set their filter handler on lista before calling Start.
    TRecordPickForm(QWidget* parent, const TSetup& setup);
    // Reads the description, restores the placement.
    void Start();
    // The form's own bytes kept with the placement: set their size before
    // Start, which reads them; the destructor saves them.
    QByteArray PlacementData;

private:
    TPickListProtocol* protocol_ = nullptr;
};

class TRealBankLista : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TRealBankLista(QWidget* parent = nullptr);
};

class TIrszamLista : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TIrszamLista(QWidget* parent = nullptr);
};

// The caller sets lista->OnLsFilter.
class TMtorzsLis : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TMtorzsLis(QWidget* parent = nullptr);
};
