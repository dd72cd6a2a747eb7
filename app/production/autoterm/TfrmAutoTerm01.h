// "Automatikustermelés" (AUTOTERM): one production order stated and started.
// The stores, the plant, the article, the quantity and the job number are
// checked as they are left, each with its name or "Hibás adat!" beside it;
// "&Renben" (F10) is enabled only for a complete order and hands it to the
// engine (TAutoTerm05) with the program's dialogs.
#pragma once

#include <QDialog>

#include <memory>

class QMenuBar;
class TBorvikaHeader;
class TRadioGroup;
class TSuperIO;
class TTopMan;
class TXButton;

namespace picklists {
class TCodePick;
}

class TfrmAutoTerm01 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutoTerm01(QWidget* owner);
    ~TfrmAutoTerm01() override;

    TBorvikaHeader* P1;
    TRadioGroup* rgIrany;
    TSuperIO* ioAlapanyag;
    TSuperIO* ioKeszaru;
    TSuperIO* ioUzem;
    TSuperIO* ioCikk;
    TSuperIO* ioMennyiseg;
    TSuperIO* ioMunkaszam;
    TXButton* btnLista;
    TXButton* btnRendben;
    TXButton* btnPardon;
    QMenuBar* MainMenu1;

    void UpdateState();
    // F6: the pick list of the field left last (stores, plant, article, job number).
    void alListaExecute();
    void alRendbenExecute();
    QWidget* CurrentControl() const { return current_; }

private:
    bool CheckStore(TSuperIO* field, bool emptyAllowed);
    bool CheckArticle();
    void CheckJobNumber();
    bool PartnerOffered(const void* record) const;
    bool ArticleOffered(const void* record) const;
    bool JobOffered(const void* record) const;
    TSuperIO* Field(const char* name, const QString& caption, int tag, int length);

    std::unique_ptr<TTopMan> man_;
    QWidget* current_ = nullptr;
    picklists::TCodePick* partners_ = nullptr;
    picklists::TCodePick* articles_ = nullptr;
    picklists::TCodePick* jobs_ = nullptr;
};
