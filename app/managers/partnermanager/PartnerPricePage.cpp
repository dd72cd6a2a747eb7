/*
 * Fills a price list sheet for the current partner: a row for each chosen article and, for each
 * quantity break, a list price, the partner's price and the discount in percent. The breaks are
 * read from the loaded workbook itself, so the sheet is both template and result. BtnArListaClick
 * drives the run: it clears the old rows, collects the breaks, gathers the articles with
 * ArticlesToPrice and passes them one by one to WritePriceRow, which advances row_. All reading,
 * writing and editing works on the one book_ that ArF1Book displays. The article code comes from
 * typing or from the pick list, whose choice is taken over when the window becomes active again.
 */
#include "app/managers/partnermanager/PartnerPricePage.h"

#include "app/exchangewindows/sheetservice/TService.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/SpecialPrices.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/TllProcessBar.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetView.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

using PriceArticle = schema::CTORZS_Record;

// Keys, group fields and code comparisons in this unit all use this full field width, so codes
// have to be padded with spaces to it before they are compared or looked up.
constexpr int kPriceCodeLength = sizeof PriceArticle::ckod;
constexpr uint8_t kPriceGroupHead = 9;
// The isz values that the listing of the whole article file lets through. An article typed by its
// code is priced whatever its kind.
constexpr uint8_t kPriceListedKinds[] = {5, 6};
// Index numbers of the article file, each ordered by the group field named beside it. PriceGroupOf
// has to map the same numbers to the same fields, or the group walk compares the wrong one.
constexpr uint8_t kPriceGroupKeys[] = {3, 4, 5};  // csop1, csop2, csop3
// The save dialog's entries of the older formats, which the sheet model
// cannot write: "FileWorkbook 3/4/5" and "FileExcel 5/95".
constexpr int kPriceFirstOldFormatEntry = 7;

// What the sheet model reads, in the order of the older open dialog.
const QStringList kPriceOpenFilters = {QStringLiteral("All Workbook Files (*.vts *.xls *.xlsx *.txt)"),
                                  QStringLiteral("Excel 97, 2000 (*.xls *.xlsx)"),
                                  QStringLiteral("Workbook 6 (*.vts)"), QStringLiteral("Tabbed Text (*.txt)")};

QString PriceArticleText(const char* field, int width)
{
    return PrfStd().FromDbText(QByteArrayView(field, width)).trimmed();
}

// Any key other than 3 or 4 gives csop3, so a new group key needs its own case here.
const char* PriceGroupOf(const PriceArticle& article, int key)
{
    return key == 3 ? article.csop1 : key == 4 ? article.csop2 : article.csop3;
}

// The save dialog's entry that writes a workbook read as the file type.
int PriceSaveEntryOf(int fileType)
{
    // Entries count from 1. The search ends before the older formats, so a workbook read from a
    // file is never offered one that WriteWorkbook refuses.
    for (int entry = 1; entry < kPriceFirstOldFormatEntry; ++entry)
        if (sheetfilters::SheetFileType(entry) == fileType)
            return entry;
    // The fallback when none of the writable entries has this file type.
    return 2;
}

}  // namespace

// What one "Á&rlista" prices with: the empty invoice header of today, the
// price parameters and files, and the breaks of row 6.
struct TPartnerPricePage::TPriceRun {
    // A new run is made at each click, so the settings are read afresh and a change to them takes
    // effect at the next listing.
    vouchers::THeader Header = vouchers::ZeroHeader();
    vouchers::TPriceSettings Settings = vouchers::TPriceSettings::Current();
    vouchers::TPriceFiles Files;
    QList<double> Breaks;
    bool Gross = false;
};

// The workbook is created before the view, because SetBook receives a plain pointer to it; the
// page keeps the ownership.
TPartnerPricePage::TPartnerPricePage(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("TabAr"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    ArCikk = new TSuperIO(this);
    ArCikk->setObjectName(QStringLiteral("ArCikk"));
    ArCikk->SetCaption(QStringLiteral("Cikk"));
    ArCikk->SetCaptionEnabled(true);
    ArCikk->SetCaptionWidth(40);
    ArCikk->SetEditEnabled(true);
    ArCikk->SetEditWidth(80);
    ArCikk->SetMaxLength(kPriceCodeLength);
    ArCikk->SetPostScriptEnabled(true);
    ArCikk->SetPostScriptWidth(260);
    ArCikk->setMinimumWidth(390);
    ArCikk->OnExit = [this](TCustomSuperIO*) { return ArCikkExit(); };
    fields->addWidget(ArCikk);
    ChkBrutto = new QCheckBox(QStringLiteral("Bruttó"), this);
    ChkBrutto->setObjectName(QStringLiteral("ChkBrutto"));
    fields->addWidget(ChkBrutto);
    fields->addStretch(1);
    // An empty caption leaves the button's own text, as for BtnLista2. The buttons stand in the
    // row in the order of these calls.
    const auto button = [this, fields](TXButton* made, const char* name, const QString& caption) {
        made->setObjectName(QString::fromLatin1(name));
        if (!caption.isEmpty())
            made->setText(caption);
        made->setAutoDefault(false);
        fields->addWidget(made);
        return made;
    };
    BtnFeldolg1 = button(new TXButton(this), "BtnFeldolg1", QStringLiteral("Beolvas"));
    BtnSave = button(new TXButton(this), "BtnSave", QStringLiteral("Kiírás"));
    BtnArLista = button(new TXButton(this), "BtnArLista", QStringLiteral("Á&rlista"));
    BtnArLista->SetHotKey(Qt::Key_F10);
    XButton1 = button(new TXButton(this), "XButton1", QStringLiteral("&Kiegészít"));
    BtnLista2 = button(new TBtnLista(this), "BtnLista2", QString());
    layout->addLayout(fields);
    ArF1Book = new TSheetView(this);
    ArF1Book->setObjectName(QStringLiteral("ArF1Book"));
    ArF1Book->SetBook(book_.get());
    layout->addWidget(ArF1Book, 1);
    ProcessBar1 = new TllProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);

    connect(BtnFeldolg1, &QAbstractButton::clicked, this, &TPartnerPricePage::BtnFeldolg1Click);
    connect(BtnSave, &QAbstractButton::clicked, this, &TPartnerPricePage::BtnSaveClick);
    connect(BtnArLista, &QAbstractButton::clicked, this, &TPartnerPricePage::BtnArListaClick);
    connect(XButton1, &QAbstractButton::clicked, this, &TPartnerPricePage::XButton1Click);
    connect(BtnLista2, &QAbstractButton::clicked, this, &TPartnerPricePage::BtnLista2Click);
}

// Members are destroyed before the QWidget base deletes the child widgets, so the view would
// otherwise outlive the workbook it points to.
TPartnerPricePage::~TPartnerPricePage()
{
    // The view lets go of the workbook before it goes.
    ArF1Book->SetBook(nullptr);
}

// Only keeps the partner. Rows already in the sheet stay as they were computed until the list is
// run again.
void TPartnerPricePage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    partner_ = partner;
}

void TPartnerPricePage::OpenStoredWorkbook(const QString& fileName)
{
    // The name is kept even if the file is missing or cannot be read, so a file that is out of
    // reach for a while does not lose its place in the settings.
    workbookName_ = fileName;
    if (fileName.isEmpty())
        return;
    if (!QFileInfo(fileName).isFile()) {
        PrfStd().Alert(QStringLiteral("rsArlapNincsMunkafuzet=Az ár lap munkafüzete nem található"), fileName);
        return;
    }
    ReadWorkbook(fileName);
}

bool TPartnerPricePage::ReadWorkbook(const QString& path)
{
    TWaitCursor wait;
    try {
        // If Read throws, the assignment does not happen and saveEntry_ keeps the entry of the
        // workbook read before.
        saveEntry_ = PriceSaveEntryOf(book_->Read(path));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    // The headings and grid lines are set on the selected sheet, so the loop has to select each
    // one in turn; the sheet that was current is put back afterwards.
    const int current = book_->Sheet();
    for (int sheet = 1; sheet <= book_->NumSheets(); ++sheet) {
        book_->SetSheet(sheet);
        book_->SetShowRowHeading(false);
        book_->SetShowColHeading(false);
        book_->SetShowGridLines(false);
    }
    book_->SetSheet(current);
    return true;
}

// The entry is the 1-based place of the filter in the save dialog, hence the entry - 1 when its
// text is looked up. Returns true only when the file was written; the older formats and write
// errors are reported here, so the caller need not do it.
bool TPartnerPricePage::WriteWorkbook(const QString& typed, int entry)
{
    if (entry >= kPriceFirstOldFormatEntry) {
        PrfStd().Alert(QStringLiteral("rsArlapRegiFormatum=Ebben a régi munkafüzet-formátumban a program nem tud "
                                      "menteni, válasszon másikat"),
                       sheetfilters::DialogFilters().value(entry - 1));
        return false;
    }
    // Type 0 means that the entry has no file type, and nothing is written.
    const int fileType = sheetfilters::SheetFileType(entry);
    if (fileType == 0)
        return false;
    const QString path = sheetfilters::FileNameFor(typed, entry);
    TWaitCursor wait;
    try {
        book_->Write(path, fileType);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    return true;
}

void TPartnerPricePage::BtnFeldolg1Click()
{
    QFileDialog dialog(this, QStringLiteral("Beolvas"), PrgIni().DataDir);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(kPriceOpenFilters);
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!ReadWorkbook(path))
        return;
    // The length is measured in bytes of the code page the name is stored in. A longer name leaves
    // the workbook open in the view, but workbookName_ keeps its earlier value.
    if (ToCp1250(path).size() > StoredNameLength) {
        PrfStd().Alert(QStringLiteral("rsArlapHosszuNev=A munkafüzet neve 100 karakternél hosszabb, a program "
                                      "legközelebb nem tölti be"),
                       path);
        return;
    }
    workbookName_ = path;
}

void TPartnerPricePage::BtnSaveClick()
{
    const QStringList filters = sheetfilters::DialogFilters();
    QFileDialog dialog(this, QStringLiteral("Kiírás"), PrgIni().DataDir);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(saveEntry_ - 1));
    if (!workbookName_.isEmpty())
        dialog.selectFile(workbookName_);
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // indexOf counts from 0 and the entries from 1: the first filter, index 0, becomes entry 1.
    WriteWorkbook(dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1);
}

void TPartnerPricePage::XButton1Click()
{
    TService service(this);
    service.SetWorkBook(*book_);
    if (ShowModalScripted(&service) != QDialog::Accepted)
        return;
    // Reached only when the service window is accepted. The content is copied into the same book_
    // object, so the pointer held by the view remains valid; the view is then given the book again
    // to show the new content.
    service.CopyWorkBookTo(*book_);
    ArF1Book->SetBook(book_.get());
}

bool TPartnerPricePage::ReadArticle(const QByteArray& code, PriceArticle& article)
{
    uint8_t key[255] = {};
    // The code is padded with spaces, or cut, to exactly the field width, so the copy never reads
    // past the code and the key matches the stored form.
    std::memcpy(key, code.leftJustified(kPriceCodeLength, ' ', true).constData(), kPriceCodeLength);
    return QuietOp(Context().Data->Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key);
}

bool TPartnerPricePage::ArCikkExit()
{
    const QString typed = ArCikk->Text().trimmed();
    // Moving to the list button skips the check, so that a partly typed code can be taken along to
    // the pick list instead of being refused as unknown.
    if (typed.isEmpty() || BtnLista2->hasFocus())
        return true;
    PriceArticle article{};
    if (!ReadArticle(PrfStd().ToDbText(typed), article)) {
        PrfStd().Alert(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"), typed, true);
        return false;
    }
    ArCikk->SetPostScript(PriceArticleText(article.cnev, sizeof article.cnev));
    return true;
}

void TPartnerPricePage::BtnLista2Click()
{
    // The list is created at its first use and kept, so the partner has to be handed over again
    // before each call.
    if (!articleList_)
        articleList_ = new TCikkLista(this, Context().Data->TopMan);
    articleList_->Params().Partner = partner_;
    // The record is a member because the choice is read from it later, in ArticlePicked, after
    // this method has returned. It is emptied first so that nothing of an earlier choice remains
    // beside the typed code.
    chosenArticle_ = {};
    const QByteArray code = PrfStd().ToDbText(ArCikk->Text().trimmed()).leftJustified(kPriceCodeLength, ' ', true);
    std::memcpy(chosenArticle_.ckod, code.constData(), kPriceCodeLength);
    articleList_->Execute(&chosenArticle_);
}

bool TPartnerPricePage::ArticlePicked()
{
    // Runs at every activation of the window, so it has to do nothing when no list was ever opened
    // or no choice is waiting.
    if (!articleList_ || !TakePickListChoice(articleList_->lista->ExitCode))
        return false;
    ArCikk->SetText(PriceArticleText(chosenArticle_.ckod, kPriceCodeLength));
    ArCikk->SetPostScript(PriceArticleText(chosenArticle_.cnev, sizeof chosenArticle_.cnev));
    return true;
}

void TPartnerPricePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ArticlePicked();
    TPartnerPage::changeEvent(event);
}

// Appends the articles whose group field for this key equals the head's code. The walk starts at
// the first record not below that code and stops at the first one with another group, so a group
// without members adds nothing.
void TPartnerPricePage::ListGroupArticles(int key, const PriceArticle& head, QList<PriceArticle>& articles)
{
    TTopFile& file = Context().Data->Ctorzs();
    uint8_t keyBuffer[255] = {};
    std::memcpy(keyBuffer, head.ckod, kPriceCodeLength);
    PriceArticle article{};
    for (bool found = QuietOp(file, engine::op::kGetGreaterOrEqual, &article, sizeof article, uint8_t(key), keyBuffer);
         found && std::memcmp(PriceGroupOf(article, key), head.ckod, kPriceCodeLength) == 0;
         found = QuietOp(file, engine::op::kGetNext, &article, sizeof article, uint8_t(key), keyBuffer))
        articles << article;
}

// The articles are gathered before any is priced, so that the price reads
// never move the walk's cursor.
QList<PriceArticle> TPartnerPricePage::ArticlesToPrice()
{
    QList<PriceArticle> articles;
    const QString typed = ArCikk->Text().trimmed();
    if (!typed.isEmpty()) {
        PriceArticle article{};
        if (!ReadArticle(PrfStd().ToDbText(typed), article))
            return articles;
        // An ordinary article is priced alone. A group head is not priced itself: its members are
        // gathered through the three group indexes, in the order of the keys.
        if (article.isz != kPriceGroupHead) {
            articles << article;
            return articles;
        }
        for (const uint8_t key : kPriceGroupKeys)
            ListGroupArticles(key, article, articles);
        return articles;
    }
    // Padded to the field width because the comparison below covers the whole field; a shorter
    // code would never be equal to it.
    const QByteArray excluded = Sysr().tckod.leftJustified(kPriceCodeLength, ' ', true);
    TTopFile& file = Context().Data->Ctorzs();
    uint8_t key[255] = {};
    PriceArticle article{};
    for (bool found = QuietOp(file, engine::op::kGetFirst, &article, sizeof article, 0, key); found;
         found = QuietOp(file, engine::op::kGetNext, &article, sizeof article, 0, key))
        if (std::find(std::begin(kPriceListedKinds), std::end(kPriceListedKinds), article.isz) != std::end(kPriceListedKinds)
            && QByteArrayView(article.ckod, kPriceCodeLength) != excluded)
            articles << article;
    return articles;
}

void TPartnerPricePage::BtnArListaClick()
{
    // Clearing starts at the first price row, so the break quantities above it survive and can be
    // read below. Without it, a shorter list would leave rows of the previous one at its end.
    if (book_->LastRow() >= FirstPriceRow)
        book_->ClearRange(FirstPriceRow, 1, book_->LastRow(), book_->LastCol(), SheetClearValues);
    row_ = FirstPriceRow;
    TPriceRun run;
    vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), run.Header, true);
    run.Header.btip = 1;
    run.Files = vouchers::TPriceFiles::Of(Context().Data->TopMan);
    // A break is taken only if all its columns fit in the sheet. The first zero quantity ends the
    // breaks, so quantities of 1, 10, 0 and 50 give just two.
    for (int col = FirstBreakCol; col + ColumnsPerBreak - 1 <= book_->MaxCol(); col += ColumnsPerBreak) {
        const double quantity = book_->Number(BreakRow, col);
        if (quantity == 0)
            break;
        run.Breaks << quantity;
    }
    run.Gross = ChkBrutto->isChecked();
    const QList<PriceArticle> articles = ArticlesToPrice();
    // The maximum has to be known before the first row, because WritePriceRow steps the bar once
    // for each article.
    ProcessBar1->SetMax(articles.size());
    for (const PriceArticle& article : articles)
        WritePriceRow(article, run);
    ProcessBar1->Reset();
}

void TPartnerPricePage::WritePriceRow(const PriceArticle& article, const TPriceRun& run)
{
    ProcessBar1->StepIt();
    const QString code = PriceArticleText(article.ckod, kPriceCodeLength);
    ProcessBar1->SetPanels({code});
    book_->SetText(row_, 1, code);
    book_->SetText(row_, 2, PriceArticleText(article.cnev, sizeof article.cnev));
    TDMFkw32& data = *Context().Data;
    // The list price does not depend on the quantity, so it is computed once for the row and
    // repeated at each break.
    const double listPrice =
        vouchers::GetPartnerArticlePrice(article, partner_, run.Header.kdatum, &data.Vevokx(), &data.Deviza(),
                                         &data.Ugyfel(), nullptr, nullptr, run.Settings);
    // With a VAT rate of 27 the factor is (27 + 100) / 100.0 = 1.27; a net list uses 1.0 and does
    // not look up the rate.
    const double grossFactor =
        run.Gross ? (GetArticleVatCode(article, data.Vamtar(), data.CtorzsAux()) + 100) / 100.0 : 1.0;
    const schema::MOZGAS_Record movement{};
    int col = FirstBreakCol;
    for (const double quantity : run.Breaks) {
        // Each break starts from new copies of the article and header and an empty bonus list, so
        // whatever the calculation changes in them cannot carry over to the next quantity.
        PriceArticle priced = article;
        vouchers::THeader header = run.Header;
        vouchers::TDiscountEntries bonus;
        // Priced as the item window prices a row of that quantity, so that
        // quantity breaks of the discount rules apply as on the invoice.
        const double price = vouchers::WUgystd().CalcItemPrice(priced, header, partner_, movement, float(quantity),
                                                               double(article.ar) * quantity, run.Files, nullptr,
                                                               bonus);
        // In the price decimals, as the item window shows a row's unit price;
        // the discount rules' single-precision rates leave digits past them.
        const int decimals = Sysr().kpartiz;
        book_->SetNumber(row_, col, TPrfStdNumbers::RoundTo(listPrice * grossFactor, decimals));
        book_->SetNumber(row_, col + 1, TPrfStdNumbers::RoundTo(price * grossFactor, decimals));
        // A list price of 200 and a partner price of 150 give (200 - 150) / 200 * 100 = 25. The
        // VAT factor is left out because it would cancel, and the unrounded prices are used.
        // Without a positive list price there is nothing to divide by and the cell stays empty.
        if (listPrice > 0)
            book_->SetNumber(row_, col + 2, TPrfStdNumbers::RoundTo((listPrice - price) / listPrice * 100, 2));
        col += ColumnsPerBreak;
    }
    // The next call writes below this row, so BtnArListaClick has to set row_ back before each
    // run.
    ++row_;
}
