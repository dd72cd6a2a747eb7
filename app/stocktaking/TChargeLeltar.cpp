/*
 * Gathers the choices for a charge stock sheet, has the sheet written and lets the user print,
 * save or rework it. The constructor fills the warehouse sets and the extension fields;
 * BtnFeldolg1Click turns the choices into options and writes a new workbook, which book_ owns and
 * Sheet displays. Printing, saving and reworking act on book_ and do nothing before a first run.
 * The combo box and the check list are tied to their vectors by position alone, so neither may be
 * reordered by itself.
 */
#include "app/stocktaking/TChargeLeltar.h"
#include "app/exchangewindows/sheetservice/TService.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/records/users/UserRestrictions.h"
#include "app/stock/WarehouseSet.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stocktaking {

namespace {

// Century holds the leading digits of the year: 20 and 24 make 2024.
QDate ToQDate(const PackedDate& day) { return QDate(day.Century * 100 + day.Year, day.Month, day.Day); }

// An empty caption makes the narrow form for the second date of a pair: 80 for the edit and 10 to
// spare give 90, while a caption adds its 60 and gives 150.
TSuperIO* DateField(QWidget* parent, const QString& name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(name);
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : 60);
    field->SetEditWidth(80);
    field->setFixedWidth(caption.isEmpty() ? 90 : 150);
    field->SetMaxLength(10);
    field->SetValueType(u'y');
    field->setFixedHeight(22);
    return field;
}

TXButton* Button(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new TXButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

} // namespace

TChargeLeltar::TChargeLeltar(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("ChargeLeltar"));
    setWindowTitle(QStringLiteral("Charge leltár"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));

    auto* dates = new QHBoxLayout;
    DatTol = DateField(this, QStringLiteral("DatTol"), QStringLiteral("Dátum:"));
    DatIg = DateField(this, QStringLiteral("DatIg"), QString());
    PackedDate first{}, last{};
    TPrfStdBusinessYear::YearStartDatum(first);
    TPrfStdBusinessYear::YearEndDatum(last);
    DatTol->SetDate(first);
    DatIg->SetDate(last);
    for (TSuperIO* field : {DatTol, DatIg})
        KeepInBusinessYear(field);
    dates->addWidget(DatTol);
    dates->addWidget(DatIg);
    dates->addStretch();
    layout->addLayout(dates);

    RaktarPar = new QComboBox(this);
    RaktarPar->setObjectName(QStringLiteral("RaktarPar"));
    auto* setLabel = new QLabel(QStringLiteral("&Raktár paraméter:"), this);
    setLabel->setBuddy(RaktarPar);
    layout->addWidget(setLabel);
    layout->addWidget(RaktarPar);

    Cikk = new TSuperIO(this);
    Cikk->setObjectName(QStringLiteral("Cikk"));
    Cikk->SetEditEnabled(true);
    Cikk->SetCaptionEnabled(true);
    Cikk->SetCaption(QStringLiteral("Cikk/Gyűjtő:"));
    Cikk->SetMaxLength(8);
    Cikk->SetEditWidth(90);
    Cikk->SetPostScriptEnabled(true);
    Cikk->SetPostScriptWidth(260);
    Cikk->setFixedHeight(22);
    // The field may be left for the pick list or the cancel button with a wrong code in it;
    // otherwise the user could neither look up the right one nor give up. Any other target needs a
    // valid entry. Both buttons are created further down, which works because the members are read
    // when the handler runs, not here.
    Cikk->OnExit = [this](TCustomSuperIO*) {
        const QWidget* towards = QApplication::focusWidget();
        return towards == BtnLista1 || towards == BtnPardon1 || ArticleFieldValid();
    };
    layout->addWidget(Cikk);
    cbShowStores = new QCheckBox(QStringLiteral("Raktárkódok megjelenítése"), this);
    cbShowStores->setObjectName(QStringLiteral("cbShowStores"));
    layout->addWidget(cbShowStores);
    CikkDataObjects = new QTreeWidget(this);
    CikkDataObjects->setObjectName(QStringLiteral("CikkDataObjects"));
    CikkDataObjects->setHeaderLabels({QStringLiteral("Megnevezés")});
    CikkDataObjects->setRootIsDecorated(false);
    CikkDataObjects->setMaximumHeight(100);
    layout->addWidget(CikkDataObjects);

    ProcessBar1 = new TProcessBar(this);
    ProcessBar1->setObjectName(QStringLiteral("ProcessBar1"));
    layout->addWidget(ProcessBar1);
    Sheet = new TSheetView(this);
    Sheet->setObjectName(QStringLiteral("Sheet"));
    layout->addWidget(Sheet, 1);

    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Feldolgoz"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnLista1->setText(QStringLiteral("&Lista"));
    // Starts disabled because the focus does not begin in Cikk; entering Cikk enables the button
    // and entering a date field disables it again.
    BtnLista1->setEnabled(false);
    EnableOnEnter(BtnLista1, true, {Cikk});
    EnableOnEnter(BtnLista1, false, {DatTol, DatIg});
    BtnPrint = Button(this, QStringLiteral("BtnPrint"), QStringLiteral("Nyomtat"));
    BtnSave = Button(this, QStringLiteral("BtnSave"), QStringLiteral("Ment"));
    XButton1 = Button(this, QStringLiteral("XButton1"), QStringLiteral("Testreszab"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnFeldolg1, BtnLista1, BtnPrint, BtnSave, XButton1, BtnPardon1}));
    connect(BtnFeldolg1, &QPushButton::clicked, this, &TChargeLeltar::BtnFeldolg1Click);
    connect(BtnLista1, &QPushButton::clicked, this, &TChargeLeltar::BtnLista1Click);
    connect(BtnPrint, &QPushButton::clicked, this, &TChargeLeltar::BtnPrintClick);
    connect(BtnSave, &QPushButton::clicked, this, &TChargeLeltar::BtnSaveClick);
    connect(XButton1, &QPushButton::clicked, this, &TChargeLeltar::XButton1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);

    QStringList lines;
    PrfStd().ReadTextLines(QStringLiteral("Keszv09"), lines, 19);
    texts_ = TChargeSheetTexts::FromLines(lines);
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    // Sorted before the combo box is filled, so that its index is also the index into sets_, which
    // BtnFeldolg1Click relies on.
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    for (const auto& entry : sets_)
        RaktarPar->addItem(entry.Title);
    // The window still opens without a set, but the combo box then has no current row and
    // BtnFeldolg1Click returns at once.
    if (sets_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS02??.PAR"), true);
    else
        RaktarPar->setCurrentIndex(0);
    TTopFile* articles = man_->Ctorzs();
    articlePick_ = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [articles](QWidget* window) {
        return picklists::TPickList((new TCikkLista2(window, articles))->lista);
    });
    // The chosen code goes through the same check as a typed one, which also puts the article's
    // name beside the field.
    articlePick_->SetOnChosen([this](const QByteArray& record) {
        Cikk->SetText(articlePick_->Code(record));
        ArticleFieldValid();
    });
    ListExtensionFields();
    RaktarPar->setFocus();
    resize(900, 600);
}

TChargeLeltar::~TChargeLeltar() = default;

// Builds the check list of extension fields. With cikkfield off the list is hidden, fields_ stays
// null and extensionFields_ empty, so a run gets no extra columns.
void TChargeLeltar::ListExtensionFields()
{
    CikkDataObjects->setVisible(Sysr().cikkfield);
    if (!Sysr().cikkfield)
        return;
    fields_ = std::make_unique<TCtkiegx>(man_->Ctkieg(), nullptr);
    for (int index = 0; index < fields_->GetFieldCount(); ++index) {
        char code[3], caption[40];
        fields_->GetFieldCode(index, code);
        fields_->GetFieldCaption(index, caption);
        TChargeExtraField field;
        // Both buffers are read by their fixed length, 3 and 40 bytes, so no terminating zero is
        // needed.
        field.Code = QByteArray(code, 3);
        field.Caption = TPrfStdFields::FromDbText(QByteArrayView(caption, 40)).trimmed();
        field.Width = fields_->GetFieldDisplayWidth(field.Code);
        field.Type = fields_->GetFieldType(fields_->FieldIndexOfCode(field.Code));
        // Pushed in step with the tree line made below; TickedExtensionFields finds the field by
        // its line number.
        extensionFields_.push_back(field);
        auto* line = new QTreeWidgetItem(CikkDataObjects, {field.Caption});
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(0, Qt::Unchecked);
    }
}

// Returns the fields in list order, whatever the order of ticking.
std::vector<TChargeExtraField> TChargeLeltar::TickedExtensionFields() const
{
    std::vector<TChargeExtraField> ticked;
    for (int line = 0; line < CikkDataObjects->topLevelItemCount(); ++line)
        if (CikkDataObjects->topLevelItem(line)->checkState(0) == Qt::Checked)
            ticked.push_back(extensionFields_[std::size_t(line)]);
    return ticked;
}

void TChargeLeltar::BtnLista1Click()
{
    articlePick_->Open(Cikk);
}

// Checks the entry and shows the article's name as a side effect. Empty text and text with a "*"
// pass without a lookup, since they name no single article.
bool TChargeLeltar::ArticleFieldValid()
{
    const QString text = Cikk->Text().trimmed();
    // Cleared first, so that the name of an earlier article cannot stay beside a new, empty or
    // wrong entry.
    Cikk->SetPostScript(QString());
    if (text.isEmpty() || text.contains(u'*'))
        return true;
    // The key is the code in exactly 8 bytes, blank-filled or cut, followed by zeros up to the 255
    // bytes of the key buffer: "AB12" becomes "AB12" and four blanks.
    QByteArray key = TPrfStdFields::ToDbText(text).leftJustified(8, ' ', true);
    key.resize(255, '\0');
    schema::CTORZS_Record article{};
    // Finding the record is not enough: isz must be 5 or 9 and stat nonzero, otherwise the article
    // is reported as not found.
    if (man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key.data()) && (article.isz == 5 || article.isz == 9)
        && article.stat != 0) {
        Cikk->SetPostScript(TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed());
        return true;
    }
    Cikk->Activate();
    PrfStd().Alert(Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)")).arg(text));
    return false;
}

// Collects the options, writes the workbook and puts it on display. Every early return comes
// before book_ is touched, so the sheet of the last run then stays as it was.
void TChargeLeltar::BtnFeldolg1Click()
{
    const int chosen = RaktarPar->currentIndex();
    // The article is checked again because the focus can leave Cikk for the pick list button
    // unchecked.
    if (chosen < 0 || chosen >= int(sets_.size()) || !ArticleFieldValid())
        return;
    stock::TWarehouseSet set;
    if (!stock::ReadWarehouseSet(sets_[size_t(chosen)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")),
                       sets_[size_t(chosen)].File.FileName);
        return;
    }
    TChargeSheetOptions options;
    options.Filter = {ToQDate(DatTol->GetDate()), ToQDate(DatIg->GetDate()), Cikk->Text()};
    options.ShowWarehouses = cbShowStores->isChecked();
    options.Paginate = listings::CurrentListingOptions().pageFeed;
    options.Decimals = Sysr().kpmenytiz;
    options.Extras = TickedExtensionFields();
    options.Fields = fields_.get();
    // The ticks have been read by now, and hiding the list does not clear them, so a later run
    // takes the same extension columns.
    CikkDataObjects->hide();
    // Written apart from book_, so that Sheet keeps its present workbook until the new one is
    // ready to replace it.
    auto book = std::make_unique<TF1Book6>();
    // Keeps clicks from starting a second run or closing the window while the rows are being
    // written.
    setEnabled(false);
    try {
        WriteChargeStocktaking(*book, *man_, set, options, texts_,
                               [this](const QByteArray& warehouse, const QByteArray& article) {
                                   ProcessBar1->SetInfo(QStringLiteral("Raktar: %1  Cikk: %2")
                                                            .arg(QString::fromLatin1(warehouse).trimmed(),
                                                                 QString::fromLatin1(article).trimmed()));
                                   ProcessBar1->StepIt();
                               });
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    setEnabled(true);
    ProcessBar1->Reset();
    ProcessBar1->SetInfo(QString());
    book->SetSheet(1);
    // Sheet must get the new workbook before book_ takes it over, because that assignment destroys
    // the old one, which Sheet would otherwise still point to.
    Sheet->SetBook(book.get());
    book_ = std::move(book);
}

void TChargeLeltar::BtnPrintClick()
{
    if (book_)
        PrintF1Book(*book_, this);
}

void TChargeLeltar::BtnSaveClick()
{
    if (!book_)
        return;
    // Pairs each filter text with its file type. The dialog gives back only the text, and the
    // suffix could not decide: *.txt stands for both tabbed text and tabbed values.
    struct TFormat {
        QString Filter;
        int Type;
    };
    const std::vector<TFormat> formats{{QStringLiteral("Excel munkafüzet (*.xlsx)"), SheetFileXlsx},
                                       {QStringLiteral("Munkafüzet (*.vts)"), SheetFileNative},
                                       {QStringLiteral("Tabulált szöveg (*.txt)"), SheetFileTabbedText},
                                       {QStringLiteral("Tabulált értékek (*.txt)"), SheetFileTabbedValues},
                                       {QStringLiteral("HTML (*.htm)"), SheetFileHtml}};
    QStringList filters;
    for (const TFormat& format : formats)
        filters << format.Filter;
    QString chosen = filters.first();
    const QString path = QFileDialog::getSaveFileName(this, Tr(QStringLiteral("rsSave=Mentés")), PrgIni().DataDir,
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    const auto format = std::find_if(formats.begin(), formats.end(),
                                     [&chosen](const TFormat& entry) { return entry.Filter == chosen; });
    try {
        // A filter text not found in the table falls back to xlsx. A failed write is reported and
        // leaves book_ in place for another try.
        book_->Write(path, format == formats.end() ? SheetFileXlsx : format->Type);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// The workbook reworked on a copy in the sheet exchange window, taken back
// with "&Rendben" only.
void TChargeLeltar::XButton1Click()
{
    if (!book_)
        return;
    TService editor(this);
    editor.setWindowTitle(windowTitle());
    editor.SetWorkBook(*book_);
    if (ShowModalScripted(&editor) != QDialog::Accepted)
        return;
    editor.CopyWorkBookTo(*book_);
    // The workbook is the same object as before, but its content was replaced, so it is set again
    // for the view to take it up.
    Sheet->SetBook(book_.get());
}

// The parent is the owner's top-level window, not the inner widget that asked; without an owner
// the dialog has no parent.
QWidget* CreateChargeLeltar(QWidget* owner) { return new TChargeLeltar(owner ? owner->window() : nullptr); }

} // namespace stocktaking
