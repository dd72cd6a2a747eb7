// The twin windows of an article's partner lines, opened from the article
// card: "Szállító" (TSzalForm, the supplier lines) and "Vevők" (TVevForm,
// the customer lines). Each lists the article's lines, shows one in detail,
// creates, changes and deletes lines and keeps one main line.
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <QDialog>

#include <utility>
#include <vector>

class QGroupBox;
class QTabWidget;
class QTreeWidget;
class TBorvikaHeader;
class TSuperIO;
class TTopFile;
class TUgyfLis;
class TXButton;

using TPartnerCode = char[6];
using TLineCode = char[15];
using TLineName = char[50];

class TArticleLinesForm : public QDialog {
    Q_OBJECT
public:
    enum TMode { Browsing = 0, NewLine = 1, ModifyLine = 2 };
    TMode EditMode() const { return mode_; }

    // The card's article and the files it hands over.
    schema::CTORZS_Record Article{};
    TTopFile* Lines = nullptr;
    TTopFile* Partners = nullptr;

    TBorvikaHeader* Header = nullptr;
    // The title the card gives the header ("Szállítók", "Vevők"); it stands
    // over the function's title the header takes when first shown.
    QString Title;
    QTabWidget* Pages = nullptr;
    QTreeWidget* List = nullptr;
    QGroupBox* IdGroup = nullptr;
    QGroupBox* DataGroup = nullptr;
    TSuperIO* szkod = nullptr;
    TSuperIO* sznev = nullptr;
    TSuperIO* partner = nullptr;
    TSuperIO* fo = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorles = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Shows the line; with refill the list is read from the file first.
    void FormOut(bool refill);
    void BtnUjClick();
    void BtnModosClick();
    void BtnTorlesClick();
    void BtnListaClick();
    void BtnRendbenClick();
    void BtnPardonClick();

protected:
    struct TTexts {
        QString Caption, ListPage, PartnerCaption, MainCaption, DataGroup, MainRefusal;
    };
    TArticleLinesForm(QWidget* owner, const QString& name, const TTexts& texts);
    // Built by the kind once its own fields are in DataGroup.
    void Finish();

    // The line buffer of the kind.
    virtual TPartnerCode& LinePartner() = 0;
    virtual uint8_t& LineFo() = 0;
    virtual TLineCode& LineCode() = 0;
    virtual TLineName& LineName() = 0;
    virtual void NewLineBuffer() = 0;
    virtual void KeepCopy() = 0;
    virtual void RestoreCopy() = 0;
    // Reads the article's line of the partner into the buffer (and the copy
    // and position for a change).
    virtual bool ReadLineOf(const char (&code)[6]) = 0;
    virtual void ShowOwnFields() = 0;
    virtual void TakeOwnFields() = 0;
    // Writes the buffer (the copy is the start image of a change).
    virtual bool WriteLine(bool isNew) = 0;
    virtual bool DeleteLineOf(const char (&code)[6]) = 0;
    // The partners of the article's lines with their main flags.
    virtual std::vector<std::pair<QByteArray, bool>> ListedLines() = 0;
    // The supplier window checks the bar code before it saves.
    virtual bool CheckBeforeSave(bool) { return true; }
    // The choice of "Fő ..." on exit.
    virtual void FoExit() = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

    int32_t position_ = 0;
    // The field the partner's currency stands beside.
    TSuperIO* CurrencyField = nullptr;

private:
    bool PartnerExit();
    void ShowPartnerName();
    void SelectRow();
    TTexts texts_;
    TMode mode_ = Browsing;
    TUgyfLis* partnerList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
};

class TSzalForm : public TArticleLinesForm {
    Q_OBJECT
public:
    explicit TSzalForm(QWidget* owner);
    schema::SZALIT_Record Line{};
    TSuperIO* vonalkod = nullptr;
    TSuperIO* katalog = nullptr;
    TSuperIO* szalkltg = nullptr;
    TSuperIO* potlek = nullptr;
    TSuperIO* illetek = nullptr;
    TSuperIO* szalido = nullptr;

    // Bar-code reader data: into "Vonalkód:" while a line is edited on
    // "&Adatok", else only a beep.
    void ReaderData(const QByteArray& bytes);

protected:
    TPartnerCode& LinePartner() override { return Line.szallito; }
    uint8_t& LineFo() override { return Line.fo; }
    TLineCode& LineCode() override { return Line.szkod; }
    TLineName& LineName() override { return Line.sznev; }
    void NewLineBuffer() override;
    void KeepCopy() override { copy_ = Line; }
    void RestoreCopy() override { Line = copy_; }
    bool ReadLineOf(const char (&code)[6]) override;
    void ShowOwnFields() override;
    void TakeOwnFields() override;
    bool WriteLine(bool isNew) override;
    bool DeleteLineOf(const char (&code)[6]) override;
    std::vector<std::pair<QByteArray, bool>> ListedLines() override;
    bool CheckBeforeSave(bool isNew) override;
    void FoExit() override;

private:
    schema::SZALIT_Record copy_{};
};

class TVevForm : public TArticleLinesForm {
    Q_OBJECT
public:
    explicit TVevForm(QWidget* owner);
    schema::VEVOKX_Record Line{};
    TSuperIO* minrend = nullptr;
    TSuperIO* direct = nullptr;
    TSuperIO* katalog = nullptr;

protected:
    TPartnerCode& LinePartner() override { return Line.vevo; }
    uint8_t& LineFo() override { return Line.fo; }
    TLineCode& LineCode() override { return Line.szkod; }
    TLineName& LineName() override { return Line.sznev; }
    void NewLineBuffer() override;
    void KeepCopy() override { copy_ = Line; }
    void RestoreCopy() override { Line = copy_; }
    bool ReadLineOf(const char (&code)[6]) override;
    void ShowOwnFields() override;
    void TakeOwnFields() override;
    bool WriteLine(bool isNew) override;
    bool DeleteLineOf(const char (&code)[6]) override;
    std::vector<std::pair<QByteArray, bool>> ListedLines() override;
    void FoExit() override;

private:
    schema::VEVOKX_Record copy_{};
};
