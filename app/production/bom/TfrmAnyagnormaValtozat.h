// "Változat": the article, variant number, kind and name of a new bill of
// materials, or the kind and name of an existing one.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

class QAction;
class TSuperIO;
class TTopMan;
class TXButton;

// What the dialog returns for a new bill of materials.
struct TBomHeaderEntry {
    QByteArray Code;  // 8 characters
    int Variant = 0;
    int Kind = 0;     // 0 "Anyagnorma", 1 "Szervíznorma"
    QString Name;
};

class TfrmAnyagnormaValtozat : public QDialog {
    Q_OBJECT
public:
    TfrmAnyagnormaValtozat(TTopMan& man, bool modify, QWidget* owner = nullptr);
    ~TfrmAnyagnormaValtozat() override;

    // The checks made on leaving each field; each true when the field may
    // be left.
    bool CikkExit();
    bool ValtozatExit();
    bool NevExit();
    void acRendbenExecute();
    void acListaExecute();

    TBomHeaderEntry Entry() const;

    TSuperIO* ioCikk = nullptr;
    TSuperIO* ioValtozat = nullptr;
    TSuperIO* ioTipus = nullptr;
    TSuperIO* ioNev = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
    TXButton* btnLista = nullptr;

private:
    // True when the article of "Cikk:" exists; shows its name or "Hibás
    // adat!" beside the field, and in new mode takes the lowest free variant.
    bool CheckArticle(bool reset);
    QByteArray Code() const;

    TTopMan& man_;
    bool modify_;
    TSuperIO* lastEntered_ = nullptr;
    std::unique_ptr<TCikkSegedLista> articleList_;
};

// Shows the dialog in new mode; true with the entry on "&Rendben".
bool NewBomHeader(TTopMan& man, QWidget* owner, TBomHeaderEntry& entry);
// Shows the dialog for the stored header of code and variant with its kind
// and name; true with the entered ones on "&Rendben". False at once when the
// header does not exist.
bool ModifyBomHeader(TTopMan& man, QWidget* owner, const QByteArray& code, int variant, int& kind, QString& name);
