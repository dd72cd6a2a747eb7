// The supplier lines of an article (SZALIT) and the customer lines (VEVOKX).
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/articlelines/ArticleLines.h"
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "app/records/articles/ArticleRecord.h"
#include "app/records/barcodes/ArticleBarCodes.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>

#include <cstring>

using ledger::GetText;
using ledger::PutText;

namespace {

TSuperIO* Number(QWidget* parent, const QString& name, const QString& caption, int decimals, const QString& unit)
{
    TSuperIO* field = MakeMasterDataField(parent, name, caption, 14, 100, 140);
    field->SetValueType(u'n');
    field->SetValueDec(decimals);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(70);
    field->SetPostScript(unit);
    return field;
}

void AddRows(QGroupBox* group, std::initializer_list<TSuperIO*> fields)
{
    auto* grid = static_cast<QGridLayout*>(group->layout());
    for (TSuperIO* field : fields)
        grid->addWidget(field, grid->rowCount(), 0);
}

template <class TLine>
std::vector<std::pair<QByteArray, bool>> Listed(TTopFile& lines, const char (&article)[8])
{
    std::vector<std::pair<QByteArray, bool>> listed;
    for (const TLine& line : articlelines::LinesOf<TLine>(lines, article))
        listed.emplace_back(QByteArray(articlelines::PartnerOf(line), 6), line.fo == 0);
    return listed;
}

} // namespace

TSzalForm::TSzalForm(QWidget* owner)
    : TArticleLinesForm(owner, QStringLiteral("SzalForm"),
                        {QStringLiteral("Szállító"), QStringLiteral("&Szállítók"), QStringLiteral("Szállító:"),
                         QStringLiteral("Fő szállító:"), QStringLiteral("&Beszerzési adatok"),
                         QStringLiteral("rsFoSzalNemTorol=A fő szállítő nem törölhető!")})
{
    vonalkod = MakeMasterDataField(IdGroup, QStringLiteral("vonalkod"), QStringLiteral("Vonalkód:"), 30, 240, 120);
    static_cast<QGridLayout*>(IdGroup->layout())->addWidget(vonalkod, 4, 0);
    fo->NextControl = vonalkod;
    katalog = Number(DataGroup, QStringLiteral("katalog"), QStringLiteral("Katalógus ár:"), 4, QString());
    szalkltg = Number(DataGroup, QStringLiteral("szalkltg"), QStringLiteral("Szállítási kltg:"), 2, QStringLiteral("%"));
    potlek = Number(DataGroup, QStringLiteral("potlek"), QStringLiteral("Vámpótlék:"), 2, QStringLiteral("%"));
    illetek = Number(DataGroup, QStringLiteral("illetek"), QStringLiteral("Statisztikai Illeték:"), 2,
                     QStringLiteral("%"));
    szalido = Number(DataGroup, QStringLiteral("szalido"), QStringLiteral("Szállítási idő"), 0,
                     QStringLiteral("munkanap"));
    AddRows(DataGroup, {katalog, szalkltg, potlek, illetek, szalido});
    katalog->NextControl = szalkltg;
    szalkltg->NextControl = potlek;
    potlek->NextControl = illetek;
    illetek->NextControl = szalido;
    CurrencyField = katalog;
    Finish();
}

void TSzalForm::NewLineBuffer() { InitSupplierLine(Line, Article); }

bool TSzalForm::ReadLineOf(const char (&code)[6])
{
    return articlelines::ReadLine(*Lines, Article.ckod, code, Line, position_);
}

void TSzalForm::ShowOwnFields()
{
    vonalkod->SetText(GetText(Line.vonalkod, 30));
    katalog->SetAsDouble(Line.katalog);
    szalkltg->SetAsDouble(Line.szalkltg);
    potlek->SetAsDouble(Line.potlek);
    illetek->SetAsDouble(Line.illetek);
    szalido->SetAsDouble(Line.szalido);
}

void TSzalForm::TakeOwnFields()
{
    // A line without a bar code keeps its zero bytes.
    if (!vonalkod->Text().trimmed().isEmpty() || Line.vonalkod[0] != '\0')
        PutText(Line.vonalkod, 30, vonalkod->Text().trimmed());
    Line.katalog = katalog->GetAsSingle();
    Line.szalkltg = szalkltg->GetAsSingle();
    Line.potlek = potlek->GetAsSingle();
    Line.illetek = illetek->GetAsSingle();
    Line.szalido = uint8_t(szalido->GetAsDouble());
}

bool TSzalForm::CheckBeforeSave(bool isNew)
{
    if (!NumberWithin(szalido, 255))
        return false;
    const QString taken = articlelines::SupplierBarCodeTaken(*Lines, Line, isNew);
    if (taken.isEmpty())
        return true;
    PrfStd().Alert(QStringLiteral("rsLetezik=Már létezik"), taken);
    return false;
}

bool TSzalForm::WriteLine(bool isNew)
{
    return articlelines::SaveLine(*Lines, Line, isNew ? nullptr : &copy_, position_);
}

bool TSzalForm::DeleteLineOf(const char (&code)[6])
{
    return articlelines::DeleteLine<schema::SZALIT_Record>(
        *Lines, Article.ckod, code, QStringLiteral("rsFoSzalNemTorol=A fő szállítő nem törölhető!"));
}

std::vector<std::pair<QByteArray, bool>> TSzalForm::ListedLines()
{
    return Listed<schema::SZALIT_Record>(*Lines, Article.ckod);
}

void TSzalForm::FoExit()
{
    // A main line is not demoted here, only replaced by promoting another.
    if (Line.fo != 0)
        Line.fo = fo->GetItemIndex() == 0 ? 0 : 1;
    else
        fo->SetItemIndex(0);
}

void TSzalForm::ReaderData(const QByteArray& bytes)
{
    if (EditMode() == Browsing || Pages->currentIndex() != 1) {
        MessageBeep();
        return;
    }
    vonalkod->Activate();
    vonalkod->SetText(barcodes::ReaderText(bytes));
}

TVevForm::TVevForm(QWidget* owner)
    : TArticleLinesForm(owner, QStringLiteral("VevForm"),
                        {QStringLiteral("Vevők"), QStringLiteral("&Vevők"), QStringLiteral("Vevő:"),
                         QStringLiteral("Fő vevő:"), QStringLiteral("&Árképzés"),
                         QStringLiteral("rsFoVevoNemTorol=A fő vevő nem törölhető!")})
{
    minrend = Number(IdGroup, QStringLiteral("minrend"), QStringLiteral("Min. rendelés:"), 4, QString());
    static_cast<QGridLayout*>(IdGroup->layout())->addWidget(minrend, 4, 0);
    fo->NextControl = minrend;
    direct = Number(DataGroup, QStringLiteral("direct"), QStringLiteral("Direkt eladási ár:"), 4, QString());
    katalog = Number(DataGroup, QStringLiteral("katalog"), QStringLiteral("Katalógus ár:"), 4, QString());
    AddRows(DataGroup, {direct, katalog});
    direct->NextControl = katalog;
    CurrencyField = direct;
    Finish();
}

void TVevForm::NewLineBuffer() { InitCustomerLine(Line, Article); }

bool TVevForm::ReadLineOf(const char (&code)[6])
{
    return articlelines::ReadLine(*Lines, Article.ckod, code, Line, position_);
}

void TVevForm::ShowOwnFields()
{
    minrend->SetAsDouble(Line.minrend);
    direct->SetAsDouble(Line.direct);
    katalog->SetAsDouble(Line.katalog);
}

void TVevForm::TakeOwnFields()
{
    Line.minrend = minrend->GetAsSingle();
    Line.direct = direct->GetAsSingle();
    Line.katalog = katalog->GetAsSingle();
}

bool TVevForm::WriteLine(bool isNew)
{
    return articlelines::SaveLine(*Lines, Line, isNew ? nullptr : &copy_, position_);
}

bool TVevForm::DeleteLineOf(const char (&code)[6])
{
    return articlelines::DeleteLine<schema::VEVOKX_Record>(*Lines, Article.ckod, code,
                                                           QStringLiteral("rsFoVevoNemTorol=A fő vevő nem törölhető!"));
}

std::vector<std::pair<QByteArray, bool>> TVevForm::ListedLines()
{
    return Listed<schema::VEVOKX_Record>(*Lines, Article.ckod);
}

void TVevForm::FoExit()
{
    // "nem" demotes even the main line: the article may have no main customer.
    Line.fo = fo->GetItemIndex() == 1 ? 1 : 0;
    fo->SetItemIndex(Line.fo);
}
